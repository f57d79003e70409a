// Cells over their text and styles: copying a range in, marking the styles a cell uses, the
// column nearest a point, and the vertical alignment the flags word carries.
#include <gtest/gtest.h>

#include <string>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/text/epos.h"
#include "document/text/erange.h"
#include "document/tables/tests/box_texts.h"

namespace
{
// The box's texts; every line must be a paragraph.
std::string Texts(const esLineBox& box)
{
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext)
        EXPECT_TRUE(line->isKindOf(esPara::ID()));
    return tabletest::BoxTexts(box);
}

// A cell whose laid-out columns are given by hand.
struct ColumnCell : esCell
{
    esColumn* Add(int left, int top, int right, int bottom)
    {
        const RECT rc{left, top, right, bottom};
        auto* column = new esColumn(nullptr, &rc, 0);
        // A new column is empty at its top: give it its laid-out extent.
        column->m_rcColumn = rc;
        LinkColumn(column);
        return column;
    }
};
} // namespace

// A range within one paragraph becomes one paragraph; a range over several paragraphs becomes
// one per paragraph, cut at the range's ends.
TEST(CellText, AppendedRangesBecomeParagraphs)
{
    esCell source;
    linetest::Build(source, {u"alpha", u"beta", u"gamma"}, true);
    esTextLine* first = source.GetFirst();
    esTextLine* last = source.GetLast();

    esCell one;
    one.AppendText(eRange(first, 1, 4), nullptr);
    EXPECT_EQ(Texts(one), "lph");

    esCell many;
    many.AppendText(eRange(ePos(first, 3, ES_TRIM_BEFORE), ePos(last, 2, ES_TRIM_BEFORE)), nullptr);
    EXPECT_EQ(Texts(many), "ha|beta|ga");

    // Appending keeps what the cell holds.
    many.AppendText(eRange(last), nullptr);
    EXPECT_EQ(Texts(many), "ha|beta|ga|gamma");

    // Plain lines are no paragraphs: nothing is copied from them.
    esCell plain;
    linetest::Build(plain, {u"xyz"}, false);
    esCell target;
    target.AppendText(eRange(plain.GetFirst()), nullptr);
    EXPECT_EQ(target.GetFirst(), nullptr);
}

// A cell marks its own style and its paragraphs' styles; the range form marks the style too.
TEST(CellText, CellsMarkTheirStyleAndTheirText)
{
    esStyleSheet sheet(nullptr);
    esCellStyle* red = new esCellStyle();
    red->m_crBack = 0xFFFF0000;
    const WORD style = (WORD)sheet.m_cellSheet.GetIndex(red);
    esParaStyle* paraStyle = new esParaStyle();
    paraStyle->m_dwCompos = 0x4321;
    const WORD para = (WORD)sheet.m_paraSheet.GetIndex(paraStyle);

    esCell cell;
    linetest::Build(cell, {u"a", u"b"}, true);
    static_cast<esPara*>(cell.GetLast())->SetStyleIdx(para);
    cell.m_wStyle = style;

    ASSERT_EQ(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    cell.CollectStyles(&sheet, 255);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(style), 1);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(1), 0);
    EXPECT_EQ(sheet.m_paraSheet.GetMark(para), 1);
    sheet.EndSerilize();

    // Only the first paragraph selected: its style, not the second's; the cell's style always.
    ASSERT_EQ(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    const eRange firstOnly(cell.GetFirst());
    cell.ColloctStyleForSel(&sheet, &firstOnly);
    EXPECT_EQ(sheet.m_cellSheet.GetMark(style), 1);
    EXPECT_EQ(sheet.m_paraSheet.GetMark(para), 0);
    sheet.EndSerilize();

    ASSERT_EQ(sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    cell.ColloctStyleForSel(&sheet, nullptr);
    EXPECT_EQ(sheet.m_paraSheet.GetMark(para), 1) << "no range: the whole text";
    sheet.EndSerilize();
}

// New cells take the sheet's solid frame, page-table cells too. The vertical alignment lives in
// the flags word and so travels with the stored form and copies.
TEST(CellText, DefaultStyleAndVerticalAlignment)
{
    EXPECT_EQ(esCell().m_wStyle, 1);
    EXPECT_EQ(esCell(3, 4).m_wStyle, 1);
    EXPECT_EQ(esCellEx().m_wStyle, 1);

    esCell cell;
    linetest::Build(cell, {u"x"}, true);
    cell.SetAlignment(nullptr, 0x20);
    EXPECT_EQ(cell.GetFlags() & ES_BOX_VALIGN, 0x20);
    zMemory m(128);
    {
        zArchive out(&m, 0);
        cell.Serialize(out, nullptr, 0);
    }
    zArchive in(&m, 1);
    in.ReadWord();
    esCell back;
    back.Serialize(in, nullptr, 0);
    EXPECT_EQ(back.GetFlags() & ES_BOX_VALIGN, 0x20);
    esCell copy;
    copy.CopyFrom(&cell, nullptr);
    EXPECT_EQ(copy.GetFlags() & ES_BOX_VALIGN, 0x20);
}

// The nearest column within the band, the vertical distance first; a column that starts in the
// band and runs below it ends the search.
TEST(CellText, TheNearestColumnWithinTheBand)
{
    ColumnCell cell;
    EXPECT_EQ(cell.GetColumnNearby(zPoint(0, 0), 0, 1000), nullptr) << "no columns";
    esColumn* upper = cell.Add(0, 0, 1000, 400);
    esColumn* lower = cell.Add(0, 500, 1000, 900);
    esColumn* beyond = cell.Add(0, 950, 1000, 2000);
    esColumn* after = cell.Add(0, 2100, 1000, 2200);
    (void)beyond;
    EXPECT_EQ(cell.GetColumnNearby(zPoint(500, 100), 0, 3000), upper) << "the column holding the point";
    EXPECT_EQ(cell.GetColumnNearby(zPoint(5000, 450), 0, 1000), upper) << "equal distances: the earlier";
    EXPECT_EQ(cell.GetColumnNearby(zPoint(-50, 480), 0, 1000), lower);
    EXPECT_EQ(cell.GetColumnNearby(zPoint(500, 2150), 0, 1000), lower)
        << "the column running below the band ends the search before the later one";
    EXPECT_EQ(cell.GetColumnNearby(zPoint(500, 2150), 0, 3000), after);
    EXPECT_EQ(cell.GetColumnNearby(zPoint(500, 0), 450, 920), lower) << "the first column starts above the band";
    EXPECT_EQ(cell.GetColumnNearby(zPoint(500, 0), 410, 440), nullptr);
}
