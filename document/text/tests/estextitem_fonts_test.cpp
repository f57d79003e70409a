// Formatting a formula item: its own font and every character of its boxes, narrowed by the kind
// of item, with undo.
#include <gtest/gtest.h>
#include <string>
#include "document/core/esundo.h"
#include "document/layout/tests/layout_testfont.h"
#include "document/text/estextitem.h"
#include "document/text/tests/eseq_fixture.h"
#include "document/text/tests/esline_fixture.h"

using namespace eqtest;

namespace
{
class KindItem : public esTextItem
{
public:
    explicit KindItem(WORD type) { m_wType = type; }
};

struct FontFixture
{
    // Boxes "ab" and "c", every character in font 0.
    void Build(esTextItem& item)
    {
        item.AddChild(2, 0);
        item.box(0)->GetFirst()->InsertString(u"ab", 2, 0, -1);
        item.box(1)->GetFirst()->InsertString(u"c", 1, 0, -1);
    }
    const esFont* FontOf(esTextItem& item, int box, int i) { return ts.sheet.GetStyleObj(item.box(box)->GetFirst()->GetFontAt(i)); }
    layouttest::TestSheet ts;
};
} // namespace

// Size (0x10) and colour (0x8) reach every character and the item itself; a blank box passes on
// only the size, and a mask left with no bits below 31 changes no character.
TEST(TextItemFonts, ModifyFontsNarrowsTheMaskByKind)
{
    const struct
    {
        WORD type;
        bool colour;
    } cases[] = {{17, true}, {30, true}, {16, false}};
    for (const auto& c : cases)
    {
        FontFixture f;
        const DWORD before = f.ts.sheet.GetStyleObj(0)->m_crColor;
        KindItem item(c.type);
        f.Build(item);
        esFont format;
        format.m_nHeight = 2000;
        format.m_crColor = 0x00FF0000;
        item.ModifyFonts(&format, 0x18, 0, &f.ts.sheet, nullptr);
        for (int box = 0; box < 2; box++)
            for (int i = 0; i < item.box(box)->GetFirst()->length(); i++)
            {
                const esFont* got = f.FontOf(item, box, i);
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(got->m_nHeight, 2000) << c.type;
                EXPECT_EQ(got->m_crColor, c.colour ? 0x00FF0000u : before) << c.type;
            }
        EXPECT_EQ(f.ts.sheet.GetStyleObj(item.GetFont())->m_nHeight, 2000);
    }
    FontFixture f;
    KindItem blank(16);
    f.Build(blank);
    esFont format;
    format.m_crColor = 0x00FF0000;
    blank.ModifyFonts(&format, 0x8, 0, &f.ts.sheet, nullptr);
    EXPECT_EQ(blank.box(0)->GetFirst()->GetFontAt(0), 0);
}

// Nested items change too, and one undo set puts every font back; redo formats again.
TEST(TextItemFonts, ModifyFontsUndoesAndRedoes)
{
    FontFixture f;
    KindItem item(17);
    f.Build(item);
    auto* inner = new KindItem(17);
    inner->AddChild(1, 0);
    inner->box(0)->GetFirst()->InsertString(u"z", 1, 0, -1);
    item.box(1)->GetFirst()->AppendChrObj(inner);
    esFont format;
    format.m_nHeight = 3000;
    linetest::OpenHistory history;
    item.ModifyFonts(&format, 0x10, 0, &f.ts.sheet, esObject::GetUndo());
    const WORD changed = item.box(0)->GetFirst()->GetFontAt(0);
    EXPECT_NE(changed, 0);
    EXPECT_EQ(f.ts.sheet.GetStyleObj(inner->box(0)->GetFirst()->GetFontAt(0))->m_nHeight, 3000);
    history.UndoLast();
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(1), 0);
    EXPECT_EQ(item.box(1)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(inner->box(0)->GetFirst()->GetFontAt(0), 0);
    EXPECT_EQ(item.GetFont(), 0);
    history.RedoLast();
    EXPECT_EQ(item.box(0)->GetFirst()->GetFontAt(1), changed);
    EXPECT_EQ(f.ts.sheet.GetStyleObj(inner->box(0)->GetFirst()->GetFontAt(0))->m_nHeight, 3000);
}
