// Table segments: the factory, the rectangle a description gives, the margins around the table,
// the stored form read back byte for byte, hit kinds and drawing the table's text in place.
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegtable.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segscene_fixture.h"
#include "document/segments/tests/segtable_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
using segtest::TableSeg;
using segtest::TableSheet;

int TableHitKind(esSeg& seg, POINT at, int flag = 0)
{
    esHitTest test;
    test.Initialize(at, 0, 100, 0);
    if (!seg.HitTest(&test, flag)) return 0;
    return test.GetSelType();
}
} // namespace

TEST(SegmentTable, TheFactoryMakesItAsAHolder)
{
    std::unique_ptr<esSeg> made(esSeg::Create(0xA001));
    ASSERT_TRUE(made->isOf(u"esSegTable"));
    EXPECT_TRUE(made->isKindOf(esSegHolder::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegHolder");
    EXPECT_EQ(made->type(), 0xA001);
    ASSERT_NE(static_cast<esSegTable*>(made.get())->GetTable(), nullptr);
    EXPECT_EQ(static_cast<esSegTable*>(made.get())->GetTable()->GetParent(), made.get());
}

// Columns in bits 16-23 (0 as 1), rows in bits 0-15: 30000 wide unless the columns need 5000 each.
TEST(SegmentTable, TheDescriptionGivesTheRectangle)
{
    const struct
    {
        DWORD size;
        LONG width, height;
    } cases[] = {{0x30005, 30000, 5000}, {0x80002, 40000, 2000}, {0x00003, 30000, 3000},
                 {0x60001, 30000, 1000}, {0x70004, 35000, 4000}, {0x20003, 30000, 3000}};
    TableSheet s;
    for (const auto& c : cases)
    {
        TableSeg seg(&s.sheet, c.size);
        const zRect r = seg.GetRect();
        EXPECT_EQ(r.left, 0) << std::hex << c.size;
        EXPECT_EQ(r.top, 0) << std::hex << c.size;
        EXPECT_EQ(r.right, c.width) << std::hex << c.size;
        EXPECT_EQ(r.bottom, c.height) << std::hex << c.size;
        EXPECT_EQ(seg.type(), 0xA001);
        EXPECT_EQ(seg.GetTable()->m_nWidth, c.width) << std::hex << c.size;
        EXPECT_EQ(seg.GetTable()->m_nHeight, c.height) << std::hex << c.size;
    }
}

// The corners grow by the margins around the table; the next layout puts the table back inside.
TEST(SegmentTable, MarginsLieBetweenTheCornersAndTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(40, 60);
    seg.CreateTable(&s.sheet, 0x20003);
    const zRect r = seg.GetRect();
    EXPECT_EQ(r.left, -40);
    EXPECT_EQ(r.top, -60);
    EXPECT_EQ(r.right, 30040);
    EXPECT_EQ(r.bottom, 3060);
    seg.Build(0);
    const RECT b = seg.GetTable()->GetBounds();
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.right, 30000);
    const std::vector<POINT> outline = BuiltPoints(seg);
    ASSERT_EQ(outline.size(), 5u);
    EXPECT_EQ(outline[0], (POINT{-40, -60}));
    EXPECT_EQ(outline[2].x, 30040);
}

// Holder, margins, then the table with its text; reading it back stores the same bytes.
TEST(SegmentTable, TheStoredFormReadsBackByteForByte)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(12, 34);
    seg.CreateTable(&s.sheet, 0x20003);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"cell", 0);
    const std::vector<BYTE> once = Stored(seg, 1);
    ASSERT_GT(once.size(), 6u);
    TableSeg back;
    Load(back, std::vector<BYTE>(once.begin() + 2, once.end()), 1);
    EXPECT_EQ(back.GetMarginX(), 12);
    EXPECT_EQ(back.GetMarginY(), 34);
    EXPECT_EQ(back.GetTable()->GetParent(), &back);
    EXPECT_EQ(Stored(back, 1), once);
    EXPECT_TRUE(back.IsEqual(&seg, nullptr));
    back.SetMargins(12, 35);
    EXPECT_FALSE(back.IsEqual(&seg, nullptr));

    // A record cut inside the table is damaged data, not a table.
    TableSeg cut;
    EXPECT_ANY_THROW(Load(cut, std::vector<BYTE>(once.begin() + 2, once.end() - 8), 1));
}

TEST(SegmentTable, HitKindsTellTheOutlineFromTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.Build(0);
    EXPECT_EQ(TableHitKind(seg, POINT{0, 500}), ES_HIT_OUTLINE);
    // Inside the first cell's text column; the cell margin beside it is no column.
    EXPECT_EQ(TableHitKind(seg, POINT{7000, 500}), 27);
    EXPECT_EQ(TableHitKind(seg, POINT{7000, 500}, 1), 25);
    EXPECT_EQ(TableHitKind(seg, POINT{15000, 500}), 25);
    EXPECT_EQ(TableHitKind(seg, POINT{15000, 9000}), 0);
}

// The table's text drawn inside the segment's rectangle through a shrinking view matrix.
TEST(SegmentTable, DrawsTheTableTextInsideItsRectangle)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"Table text", 0);
    seg.GetTable()->SetModifiedFlags(0);
    testsupport::DibSurface dib(400, 200);
    segtest::DrawOnWhite(dib, &s.sheet, seg, Gdiplus::Matrix(0.01f, 0, 0, 0.01f, 50, 50), "segtable.png");
    const RECT b = seg.GetTable()->GetBounds();
    const int bottom = 50 + (int)(b.bottom * 0.01f) + 2;
    EXPECT_LT(dib.Count(0xFFFFFFFF, 50, 50, 350, bottom), 300 * (bottom - 50)) << "the text inside";
    EXPECT_EQ(dib.Count(0xFFFFFFFF, 0, 0, 400, 48), 400 * 48) << "nothing above the rectangle";
    EXPECT_EQ(dib.Count(0xFFFFFFFF, 0, bottom + 2, 400, 200), 400 * (200 - bottom - 2)) << "nothing below";
}

// Copies own a table of their own, with the source's margins and text.
TEST(SegmentTable, CopiesCopyTheTableDeeply)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(8, 16);
    seg.GetTable()->SetCellStyle(1);
    linetest::Fill(*seg.GetTable()->GetCell()->GetFirst(), u"abc", 0);
    TableSeg copy;
    copy.CopyFrom(&seg, nullptr);
    EXPECT_NE(copy.GetTable(), seg.GetTable());
    EXPECT_EQ(copy.GetTable()->GetParent(), &copy);
    EXPECT_EQ(copy.GetMarginX(), 8);
    EXPECT_EQ(copy.GetMarginY(), 16);
    EXPECT_EQ(Stored(copy, 1), Stored(seg, 1));
    EXPECT_EQ(copy.GetTable()->GetStyleSheet(), &s.sheet);
}

// The right-edge handle widens the segment, and the table follows it.
TEST(SegmentTable, TheRightHandleWidensTheTable)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.Build(0);
    seg.MovePoint(zPoint(40000, 1500), 5, 0, nullptr);
    EXPECT_EQ(seg.GetRect().right, 40000);
    EXPECT_EQ(seg.GetRect().left, 0);
    EXPECT_EQ(seg.GetTable()->m_nWidth, 40000);
    EXPECT_TRUE(seg.GetTable()->IsModified());
}

// The description's grid: every cell its own, the columns sharing the table's width; a column
// count of 0 makes one column.
TEST(SegmentTable, TheDescriptionMakesItsGridOfCells)
{
    const struct
    {
        DWORD size;
        int cols, rows;
        LONG width, height;
    } cases[] = {{0x30005, 3, 5, 30000, 5000}, {0x80002, 8, 2, 40000, 2000}, {0x00003, 1, 3, 30000, 3000}};
    TableSheet s;
    for (const auto& c : cases)
    {
        TableSeg seg(&s.sheet, c.size);
        esFrameTable* table = seg.GetTable();
        EXPECT_EQ(table->GetColCount(), c.cols) << std::hex << c.size;
        EXPECT_EQ(table->GetRowCount(), c.rows) << std::hex << c.size;
        int cells = 0;
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext) ++cells;
        EXPECT_EQ(cells, c.cols * c.rows) << std::hex << c.size;
        seg.Build(0);
        EXPECT_EQ(table->GetWidth(), c.width) << std::hex << c.size;
        EXPECT_GE(table->GetHeight(), c.height) << "the segment's height is kept, or grown by the text";
        EXPECT_FALSE(table->IsModified());
        for (int i = 0; i <= c.cols; ++i)
            EXPECT_NEAR(table->GetColPos(i), (int)(c.width / c.cols) * i, 1) << std::hex << c.size << " " << i;
    }
}

// The margins in the dialog are quarters: 10 stores 40, the corners stay and the next layout
// puts the table 40 inside them; undo takes the old margin back.
TEST(SegmentTable, TheDialogsMarginIsStoredTimesFourAndUndone)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20003);
    seg.SetMargins(8, 0);
    seg.Build(0);
    esPropManager bag(&s.sheet);
    seg.LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x2200);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->Find(0x2203), nullptr);
    EXPECT_EQ(group->Find(0x2203)->GetIntValue(), 2);
    EXPECT_EQ(group->Find(0x2204)->GetIntValue(), 0);
    group->UpdateItem((WORD)0x2203, 10, 1);
    const zRect corners = seg.GetRect();
    {
        estest::OpenUndo open;
        seg.SaveProp(&bag, 0);
        EXPECT_EQ(seg.GetMarginX(), 40);
        EXPECT_EQ(seg.GetMarginY(), 0);
        EXPECT_TRUE(seg.GetTable()->IsModified());
        EXPECT_EQ(seg.GetRect(), corners) << "the corners stay";
        seg.Build(0);
        EXPECT_EQ(seg.GetTable()->GetBounds().left, corners.left + 40);
        EXPECT_EQ(seg.GetTable()->GetWidth(), corners.Width() - 80);
        esUnRecoder* set = open.undo.GetCurRec();
        ASSERT_EQ(set->GetCount(), 1);
        delete set->GetFirst()->Undo(&open.undo);
        EXPECT_EQ(seg.GetMarginX(), 8);
        EXPECT_TRUE(seg.GetTable()->IsModified());
    }
}

// A column dragged wider widens the table and moves the segment's right edge; undoing the
// records puts the edge and the column back. Narrower than 800 it is 800.
TEST(SegmentTable, AColumnMovedWiderMovesTheRightEdgeAndUndoRestoresIt)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x20001);
    seg.SetMargins(40, 0);
    seg.CreateTable(&s.sheet, 0x20001);
    seg.Build(0);
    esFrameTable* table = seg.GetTable();
    ASSERT_EQ(table->GetColPos(1), 15000);
    const LONG right = seg.GetRect().right;
    const int stored = table->GetColWidth(0);
    {
        estest::OpenUndo open;
        EXPECT_EQ(table->OnMoveCol(1, 2000), 1);
        EXPECT_EQ(seg.GetRect().right, right + 2000);
        EXPECT_EQ(table->GetWidth(), 32000);
        seg.Build(0);
        // The stored widths are scaled and truncated: the edge may fall one unit short.
        EXPECT_NEAR(table->GetColPos(1), 17000, 1);
        EXPECT_EQ(table->GetColPos(2), 32000);
        EXPECT_NEAR(table->GetColPos(2) - table->GetColPos(1), 15000, 1) << "the other column keeps its width";
        esUnRecoder* set = open.undo.GetCurRec();
        ASSERT_EQ(set->GetCount(), 2);
        for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    }
    EXPECT_EQ(seg.GetRect().right, right);
    EXPECT_EQ(table->GetColWidth(0), stored);
    seg.Build(0);
    EXPECT_EQ(table->GetColPos(1), 15000);
    EXPECT_EQ(table->GetWidth(), 30000);

    const float scale = table->GetColScale();
    EXPECT_EQ(table->OnMoveCol(1, -20000), 1);
    EXPECT_EQ(table->GetColWidth(0), (int)(800.0f * scale));
    EXPECT_EQ(seg.GetRect().right, right - 14200);
    EXPECT_EQ(table->OnMoveCol(0, 500), 1);
    EXPECT_EQ(seg.GetRect().right, right - 14200) << "line 0 changes nothing";

    esFrameTable free;
    free.Initialize(&s.sheet, 5000, 1000);
    EXPECT_EQ(free.OnMoveCol(1, 500), 0) << "only a segment's table";
}

// A mini table of three columns and two rows draws its grid: four vertical and three
// horizontal lines, counted across the picture.
TEST(SegmentTable, AThreeByTwoTableDrawsItsGridLines)
{
    TableSheet s;
    TableSeg seg(&s.sheet, 0x30002);
    seg.GetTable()->SetSolidLineStyle();
    seg.GetTable()->SetModifiedFlags(0);
    testsupport::DibSurface dib(400, 200);
    segtest::DrawOnWhite(dib, &s.sheet, seg, Gdiplus::Matrix(0.01f, 0, 0, 0.01f, 20, 20),
                         "segtable_grid.png");
    const RECT b = seg.GetTable()->GetBounds();
    ASSERT_EQ(b.right, 30000);
    // Runs of dark pixels along a line of the picture.
    auto runs = [&](bool across, int at, int from, int to)
    {
        int count = 0;
        bool dark = false;
        for (int i = from; i < to; ++i)
        {
            const DWORD p = across ? dib.Pixel(i, at) : dib.Pixel(at, i);
            const bool d = (p & 0xFF) < 0x80 && ((p >> 8) & 0xFF) < 0x80 && ((p >> 16) & 0xFF) < 0x80;
            if (d && !dark) ++count;
            dark = d;
        }
        return count;
    };
    const int midRow0 = 20 + (int)(b.top * 0.01f) + (int)((seg.GetTable()->GetRowPos(1) - seg.GetTable()->GetRowPos(0)) * 0.005f);
    const int midCol0 = 20 + 50;
    EXPECT_EQ(runs(true, midRow0, 0, 400), 4) << "vertical lines";
    EXPECT_EQ(runs(false, midCol0, 0, 200), 3) << "horizontal lines";
}

// The table's background fills the segment's whole rectangle, margins included; nothing beyond.
TEST(SegmentTable, TheTablesBackgroundFillsTheRectangle)
{
    TableSheet s;
    const RECT area{0, 0, 30000, 6000};
    TableSeg seg(&area);
    seg.SetMargins(1000, 1000);
    seg.CreateTable(&s.sheet, 0x20001);
    seg.GetTable()->m_crBack = 0xFFFF0000;
    seg.GetTable()->SetModifiedFlags(0);
    testsupport::DibSurface dib(400, 200);
    // The corners at (-1000, -1000) and (31000, 7000) land at (10, 10) and (330, 90).
    segtest::DrawOnWhite(dib, &s.sheet, seg, Gdiplus::Matrix(0.01f, 0, 0, 0.01f, 20, 20),
                         "segtable_back.png");
    ASSERT_LE(seg.GetTable()->GetHeight(), 6000) << "the text fits the rectangle";
    const DWORD red = 0xFFFF0000;
    EXPECT_EQ(dib.Pixel(12, 12) | 0xFF000000, red) << "inside the margin";
    EXPECT_EQ(dib.Pixel(100, 50) | 0xFF000000, red) << "inside the table";
    EXPECT_EQ(dib.Pixel(328, 88) | 0xFF000000, red) << "the far corner";
    EXPECT_EQ(dib.Count(red, 0, 0, 400, 8), 0) << "nothing above";
    EXPECT_EQ(dib.Count(red, 0, 92, 400, 200), 0) << "nothing below";
    EXPECT_EQ(dib.Count(red, 332, 0, 400, 200), 0) << "nothing right";
}

// In the scene every cell is a subject of its own inside the segment's subject; without a
// parent the segment loads nothing.
TEST(SegmentTable, TheSceneHasASubjectForEveryCell)
{
    TableSheet s;
    Shape shape;
    TableSeg seg(&s.sheet, 0x30002);
    auto cells = [&seg]()
    {
        return LoadedWithNoPen(seg,
                               [&seg](elfSubject& subject)
                               {
                                   int n = 0;
                                   for (int i = 0; i < subject.GetChildCount(); i++)
                                       if (subject.GetChild(i)->GetOwner() == seg.GetTable()) n++;
                                   return n;
                               });
    };
    EXPECT_EQ(cells(), 0);
    seg.SetParent(&shape);
    EXPECT_EQ(cells(), 6);
    seg.SetParent(nullptr);
}

// A handle dragged to the low end of the coordinate range (a damaged figure can hold such a
// point) gives the table the largest width, not a wrapped one.
TEST(SegmentTable, AnEdgeAtTheRangesEndGivesTheLargestWidth)
{
    int atTheEnd = 0;
    for (int handle = 0; handle < 9; handle++)
    {
        TableSheet s;
        TableSeg seg(&s.sheet, 0x20003);
        seg.Build(0);
        seg.MovePoint(zPoint(INT_MIN, 1500), handle, 0, nullptr);
        EXPECT_GE(seg.GetTable()->m_nWidth, 1000) << handle;
        if (seg.GetRect().left == INT_MIN)
        {
            EXPECT_EQ(seg.GetTable()->m_nWidth, INT_MAX) << handle;
            ++atTheEnd;
        }
    }
    EXPECT_GT(atTheEnd, 0) << "no handle moved the left edge";
}
