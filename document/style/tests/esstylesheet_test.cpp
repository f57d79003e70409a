#include <gtest/gtest.h>
#include "document/doc/esbasedoc.h"
#include "document/style/esstylesheet.h"

TEST(StyleSheet, ANewSheetHoldsSchemeZeroAndEachListsDefaultEntry)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.m_colorSheet.GetCount(), 1);
    EXPECT_EQ(sheet.m_colorSheet[0]->m_wIndex, 0);
    const esColorScheme palette;
    EXPECT_TRUE(sheet.m_colorSheet[0]->IsEqual(&palette)) << "the default palette";
    EXPECT_EQ(sheet.GetSheetFlags() & 1, 0) << "no document: no automatic headings";
    EXPECT_EQ(sheet.version(), 0x02000837u);
    EXPECT_EQ(esStyleSheet::version(nullptr), 0x02000837u);
    EXPECT_EQ(sheet.GetDefaultExamFontheight(), 1050);
    EXPECT_EQ(sheet.GetDocValue(0), 200);
    EXPECT_EQ(sheet.GetDocValue(1), 150);
    EXPECT_EQ(sheet.GetExamStyle()->m_dwLayout[0], 0x11431414u);
    // Lists whose index 0 must exist have it; the others start empty.
    const struct
    {
        const char* list;
        int count;
    } rows[] = {
        {"fills", sheet.m_brushSheet.GetCount()},     {"indents", sheet.m_indentSheet.GetCount()},
        {"tabs", sheet.m_tabSheet.GetCount()},         {"bullets", sheet.m_bulletSheet.GetCount()},
        {"blocks", sheet.m_blockSheet.GetCount()},     {"drop caps", sheet.m_dropcapSheet.GetCount()},
        {"strings", sheet.m_stringSheet.GetCount()},   {"questions", sheet.m_quesSheet.GetCount()},
        {"paragraphs", sheet.m_paraSheet.GetCount() + 1}, {"edges", sheet.m_edgeSheet.GetCount() + 1},
        {"images", sheet.m_imageSheet.GetCount() + 1}, {"master pages", sheet.m_mstPageSheet.GetCount() + 1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.count, 1) << r.list;
    EXPECT_EQ(sheet.m_bulletSheet[0]->m_wCode, u' ');
    EXPECT_EQ(sheet.m_brushSheet[0]->GetBrush(), nullptr);
    EXPECT_EQ(std::u16string(sheet.m_stringSheet.GetText(9)), u"") << "entry 0 beyond the list";
}

TEST(StyleSheet, ADocumentsSheetAppliesAutomaticHeadings)
{
    esBaseDoc doc(nullptr);
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->GetEpDocument(), &doc);
    EXPECT_EQ(sheet->GetSheetFlags() & 1, 1);
    EXPECT_EQ(sheet->m_colorSheet.GetCount(), 1);
}

TEST(StyleSheet, CloneModeSwitchesOnceAndEndsAnyPass)
{
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01090528), 1);
    sheet.m_tabSheet.CreateBuffer(0);
    sheet.SetLoadFixFlags(1);
    EXPECT_EQ(sheet.SetAsCloneMode(1), 0);
    EXPECT_EQ(sheet.version(), 0x02000837u);
    EXPECT_EQ(sheet.GetSerialMode(), 0);
    EXPECT_EQ(sheet.GetLoadFixFlags(), 0);
    EXPECT_EQ(sheet.m_tabSheet.GetBufferSize(), 0) << "use buffers emptied";
    EXPECT_EQ(sheet.GetSerialIdMap().IsActive(), 0);
    EXPECT_EQ(sheet.SetAsCloneMode(1), 1) << "the second call changes nothing";
    EXPECT_EQ(sheet.BeginSerilize(2, 0x02000837), 0) << "no pass begins while cloning";
    EXPECT_EQ(sheet.SetAsCloneMode(0), 1);
    EXPECT_EQ(sheet.IsCloneMode(), 0);
}

TEST(StyleSheet, SerialModesAnswerTheirGroups)
{
    // Each row: mode, write, read, copy, file, exam.
    const int rows[][6] = {{1, 1, 0, 1, 0, 0}, {2, 0, 1, 1, 0, 0}, {3, 1, 0, 0, 1, 0},
                           {4, 0, 1, 0, 1, 0}, {5, 1, 0, 0, 0, 1}, {6, 0, 1, 0, 0, 1}};
    esStyleSheet sheet(nullptr);
    for (const auto& r : rows)
    {
        ASSERT_EQ(sheet.BeginSerilize(r[0], 0x0200012F), 1) << r[0];
        EXPECT_EQ(sheet.BeginSerilize(r[0], 0x0200012F), 0) << "one pass at a time";
        EXPECT_EQ(sheet.IsWriteMode(), r[1]) << r[0];
        EXPECT_EQ(sheet.IsReadMode(), r[2]) << r[0];
        EXPECT_EQ(sheet.IsCopyMode(), r[3]) << r[0];
        EXPECT_EQ(sheet.IsFileMode(), r[4]) << r[0];
        EXPECT_EQ(sheet.IsExamMode(), r[5]) << r[0];
        EXPECT_EQ(sheet.IsLocked(), 1);
        EXPECT_EQ(sheet.GetSerialIdMap().IsActive(), r[2]) << "the ID map runs while reading";
        EXPECT_EQ(sheet.version(), 0x0200012Fu);
        sheet.EndSerilize();
        EXPECT_EQ(sheet.IsLocked(), 0);
        EXPECT_EQ(sheet.version(), 0x02000837u);
    }
}

TEST(StyleSheetConvert, ShortCutsWithinOneSheetAndForNoEdge)
{
    esStyleSheet sheet(nullptr);
    esStyleSheet other(nullptr);
    other.m_edgeSheet.GetIndex(new esEdgeStyle());
    EXPECT_EQ(sheet.ConvertEdgeIndex(0xFFFF, &other), 0xFFFF);
    EXPECT_EQ(sheet.m_edgeSheet.GetCount(), 0) << "neither sheet touched";
    EXPECT_EQ(other.m_edgeSheet.GetCount(), 1);
    // Within one sheet these answer the index as it is, whether or not it names a style.
    for (WORD index : {0, 5, 0x7FFF})
    {
        EXPECT_EQ(sheet.ConvertImageIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertStringIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertBoxIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertCellIndex(index, &sheet), index);
        EXPECT_EQ(sheet.ConvertDimeIndex(index, &sheet), index);
    }
    EXPECT_EQ(sheet.m_stringSheet.GetCount(), 1) << "nothing cloned";
    // The tab list has no short cut: the clone is found equal to itself.
    DWORD stops[] = {100, 200};
    const int tab = sheet.m_tabSheet.GetIndex(new esTabStyle(stops, 2));
    EXPECT_EQ(sheet.ConvertTabIndex((WORD)tab, &sheet), tab);
    EXPECT_EQ(sheet.m_tabSheet.GetCount(), 2);
}

TEST(StyleSheetConvert, StylesOfAnotherSheetAreClonedWithTheIndexesTheyHold)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    EXPECT_EQ(dst.ConvertParaIndex(3, &src, nullptr), 0) << "an empty source list gives 0";
    EXPECT_EQ(dst.m_paraSheet.GetCount(), 0);

    esEdgeStyle* edge = new esEdgeStyle();
    edge->m_wOption = 7;
    src.m_edgeSheet.GetIndex(new esEdgeStyle());
    const WORD srcEdge = (WORD)src.m_edgeSheet.GetIndex(edge);
    esBultStyle* bullet = new esBultStyle(u'•');
    bullet->m_wEdge = srcEdge;
    const WORD srcBullet = (WORD)src.m_bulletSheet.GetIndex(bullet);
    esIndentStyle* indent = new esIndentStyle();
    indent->m_nLeft = 300;
    const WORD srcIndent = (WORD)src.m_indentSheet.GetIndex(indent);
    esParaStyle* para = new esParaStyle();
    para->m_wBullet = srcBullet;
    para->m_wIndent = srcIndent;
    src.m_paraSheet.GetIndex(new esParaStyle());
    const WORD srcPara = (WORD)src.m_paraSheet.GetIndex(para);

    int adjusted = 0;
    const WORD got = dst.ConvertParaIndex(srcPara, &src, [&](esParaStyle* s) {
        adjusted++;
        s->m_wStyle |= 0x1000;
    });
    ASSERT_EQ(dst.m_paraSheet.GetCount(), 1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(adjusted, 1);
    const esParaStyle* copy = dst.m_paraSheet[got];
    EXPECT_EQ(copy->m_wStyle, 0x10E4);
    EXPECT_EQ(dst.m_indentSheet[copy->m_wIndent]->m_nLeft, 300);
    const esBultStyle* copiedBullet = dst.m_bulletSheet[copy->m_wBullet];
    EXPECT_EQ(copiedBullet->m_wCode, u'•');
    ASSERT_NE(copiedBullet->m_wEdge, 0xFFFF);
    EXPECT_EQ(dst.m_edgeSheet[copiedBullet->m_wEdge]->m_wOption, 7) << "the bullet's edge came along";
    EXPECT_EQ(dst.ConvertParaIndex(srcPara, &src, [](esParaStyle* s) { s->m_wStyle |= 0x1000; }), got)
        << "converting again finds the first copy";
    EXPECT_EQ(dst.m_paraSheet.GetCount(), 1);
    EXPECT_EQ(dst.ConvertIndentIndex(999, &src), 0) << "outside the source list: its style 0, equal to ours";
}

TEST(StyleSheet, ExamStyleCopiesFromAnotherSheet)
{
    esStyleSheet src(nullptr);
    esStyleSheet dst(nullptr);
    src.GetExamStyle()->m_dwLayout[3] = 0x1234;
    dst.CopyExamStyleFrom(&src);
    EXPECT_EQ(dst.GetExamStyle()->m_dwLayout[3], 0x1234u);
}
