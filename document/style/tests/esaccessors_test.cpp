// The one-line accessors other areas rely on: look-ups by index at the list's edges, the
// composition word's parts, bullet kinds and paragraph style bits.
#include <gtest/gtest.h>
#include "document/style/esbultstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esstylelists.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

TEST(StyleAccessors, AnIndexOutsideTheListYieldsStyleZeroAndAnEmptyListNothing)
{
    esStyleSheet sheet(nullptr);
    esStyleList<esTabStyle> tabs(&sheet);
    EXPECT_EQ(tabs[0], nullptr);
    EXPECT_EQ(tabs.GetObj(40), nullptr);
    for (DWORD i = 0; i < 3; i++)
    {
        const DWORD stop = 1000 * (i + 1);
        tabs.GetIndex(new esTabStyle(&stop, 1));
    }
    ASSERT_EQ(tabs.GetCount(), 3);
    EXPECT_EQ(tabs.GetObj(40), tabs.GetObj(0));
    EXPECT_EQ(tabs.GetStyleObj(-1), tabs.GetObj(0));
    EXPECT_EQ(tabs.GetObj(2), tabs[2]);
    EXPECT_NE(tabs.GetObj(2), tabs.GetObj(0));
    // The sheet's own lists answer the same way.
    EXPECT_EQ(sheet.m_tabSheet.GetObj(40), sheet.m_tabSheet.GetObj(0));
}

TEST(StyleAccessors, TheCompositionWordsParts)
{
    struct Row
    {
        DWORD word;
        WORD feature;
        int title;
        int choice;
        int exam;
    };
    const Row rows[] = {
        {0x00000000, 0x0000, 0, 0, 0},
        {0x00000001, 0x0000, 1, 0, 0},
        {0x00000007, 0x0000, 1, 0, 0},
        {0x00000008, 0x0000, 0, 0, 0},
        {0xC8000058, 0x050C, 0, 1, 1},
        {0xB0A00031, 0x530B, 1, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.word);
        const ESCOMPOS c(row.word);
        EXPECT_EQ(c.feature(), row.feature);
        EXPECT_EQ(c.IsTitle() ? 1 : 0, row.title);
        EXPECT_EQ(c.IsChoiPara() ? 1 : 0, row.choice);
        EXPECT_EQ(c.IsExam() ? 1 : 0, row.exam);
        ESCOMPOS copy;
        copy = c;
        EXPECT_EQ(copy.feature(), row.feature);
    }
}

TEST(StyleAccessors, BulletKinds)
{
    struct Row
    {
        WORD code;
        int number;
        int automatic;
        int tag;
        BYTE multi;
    };
    const Row rows[] = {
        {0, 1, 0, 0, 0x44}, {30, 1, 0, 0, 0x44}, {31, 0, 1, 1, 0x44}, {32, 0, 0, 0, 0}, {127, 0, 0, 1, 0}, {0x25CF, 0, 0, 0, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.code);
        esBultStyle b(0x25CF);
        b.m_wCode = row.code;
        b.m_byFlags = 0xFF;
        EXPECT_EQ(b.IsNumber() ? 1 : 0, row.number);
        EXPECT_EQ(b.IsAutomatic() ? 1 : 0, row.automatic);
        EXPECT_EQ(b.IsTag() ? 1 : 0, row.tag);
        EXPECT_EQ(b.GetMultiType(), row.multi);
        EXPECT_EQ(b.GetAttrib(0x30), 0x30);
    }
    esBultStyle b(0x25CF);
    b.m_byFlags = 0xF0;
    b.SetAlign(7);
    EXPECT_EQ(b.m_byFlags, 0xF3) << "two bits of the alignment, the rest kept";
    b.SetAlign(1);
    EXPECT_EQ(b.m_byFlags, 0xF1);
}

TEST(StyleAccessors, ParagraphStyleBits)
{
    esParaStyle p;
    const WORD start = p.GetStyle();
    p.Set(0x0300);
    EXPECT_EQ(p.GetStyle(), start | 0x0300);
    p.Remove(0x0100);
    EXPECT_EQ(p.GetStyle() & 0x0300, 0x0200);
    p.Set(0x0100, 0);
    EXPECT_EQ(p.GetStyle() & 0x0100, 0);
    p.Set(0x0100, 1);
    EXPECT_EQ(p.GetStyle() & 0x0100, 0x0100);
    p.SetHorzAlign(13);
    EXPECT_EQ(p.GetHorzAlign(), 5) << "three bits";
    p.SetHorzAlign(2);
    EXPECT_EQ(p.GetHorzAlign(), 2);
}
