// The table's drawing layers: the walk's edge masks and rectangles, the background rows, and a
// 3 x 3 table with a merged and a coloured cell drawn into an off-screen surface and checked by
// its pixels.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escellwalk.h"
#include "document/tables/estable.h"
#include "document/testing/layout_canvas.h"
#include "document/text/escaret.h"
#include "table_pictures.h"
#include "testsupport/testsupport.h"

using namespace tablepic;

namespace
{
// The picture's table with columns of width and rows of height laid out from 0, no margins.
void LayOut(esTable& table, const std::string& picture, int width, int height)
{
    Build(table, picture);
    table.m_wLeftMargin = table.m_wRightMargin = table.m_wTopMargin = table.m_wBottomMargin = 0;
    for (int c = 0; c < table.GetColCount(); ++c) table.SetColWidth(c, width);
    table.ResetColPos(0);
    for (int r = 0; r <= table.GetRowCount(); ++r) table.SetRowPos(r, r * height);
    table.EraseModifyFlags(0);
}

struct Line
{
    std::string text;
    RECT rc;
    int mask;
};

std::vector<Line> Lines(esTable& table, int ox, int oy, RECT area)
{
    std::vector<Line> out;
    table.EnumLineCells(ox, oy, &area, [&](esCell* cell, RECT& rc, BYTE mask) {
        out.push_back(Line{TextOf(cell), rc, mask});
    });
    return out;
}
} // namespace

// Drawn whole at spacing 0 the cells of a 2 x 2 table share their inner lines: masks 3, 7, 11
// and 15; at spacing 200 every cell draws all four edges, inset by 100.
TEST(TableDrawing, EdgeMasksShareInnerLinesAndSpacingDrawsEveryEdge)
{
    esTable table;
    LayOut(table, "AB/CD", 1000, 1000);
    std::vector<Line> lines = Lines(table, 0, 0, RECT{0, 0, 2000, 2000});
    ASSERT_EQ(lines.size(), 4u);
    std::vector<int> masks;
    for (const Line& l : lines) masks.push_back(l.mask);
    EXPECT_EQ(masks, (std::vector<int>{3, 7, 11, 15}));
    EXPECT_EQ(lines[3].rc.left, 1000);
    EXPECT_EQ(lines[3].rc.bottom, 2000);

    // The area's own edges close the cells it cuts.
    lines = Lines(table, 0, 0, RECT{0, 0, 1000, 1000});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].mask, 15);

    table.m_wCellSpacing = 200;
    lines = Lines(table, 50, 70, RECT{0, 0, 3000, 3000});
    ASSERT_EQ(lines.size(), 4u);
    for (const Line& l : lines) EXPECT_EQ(l.mask, 15) << l.text;
    EXPECT_EQ(lines[0].rc.left, 150);
    EXPECT_EQ(lines[0].rc.top, 170);
    EXPECT_EQ(lines[0].rc.right, 950);
    EXPECT_EQ(lines[0].rc.bottom, 970);
}

// A cell whose top lies 500 above the drawn area is continued from an earlier page: bit 16;
// 300 above is not.
TEST(TableDrawing, ACellBeginningFarAboveTheAreaIsMarkedContinued)
{
    esTable table;
    LayOut(table, "A/B", 1000, 2000);
    std::vector<Line> lines = Lines(table, 0, 0, RECT{0, 500, 1000, 1500});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].mask & 16, 16);
    lines = Lines(table, 0, 0, RECT{0, 300, 1000, 1500});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].mask & 16, 0);

    // The walk starts with the row the area reaches and ends below it.
    esCellWalk walk;
    RECT area{0, 2500, 1000, 3000};
    walk.Start(&table, &area, 0, 0);
    RECT shown;
    esCell* cell = walk.Next(&shown);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(TextOf(cell), "B");
    EXPECT_EQ(walk.Next(&shown), nullptr);
    RECT below{0, 5000, 1000, 6000};
    walk.Start(&table, &below, 0, 0);
    EXPECT_EQ(walk.Next(&shown), nullptr);
}

// Only cell styles with a background colour make background rows.
TEST(TableDrawing, BackgroundRowsFollowTheColouredStyles)
{
    esStyleSheet sheet(nullptr);
    esTable table;
    LayOut(table, "AB/CD/EF", 1000, 1000);
    table.ResetBackgroundArea(&sheet.m_cellSheet);
    EXPECT_GT(table.m_wFirstBackRow, table.m_wLastBackRow) << "no coloured style: nothing to fill";
    table.GetGUCell(1, 1)->m_wStyle = sheet.m_cellSheet.ModifyBackColor(1, 0xFFFF0000);
    table.ResetBackgroundArea(&sheet.m_cellSheet);
    EXPECT_EQ(table.m_wFirstBackRow, 1);
    EXPECT_EQ(table.m_wLastBackRow, 1);
}

namespace
{
const DWORD kFill = 0xFF20C040;

bool IsDark(DWORD argb)
{
    return testsupport::Channel(argb, 16) < 128 && testsupport::Channel(argb, 8) < 128 &&
           testsupport::Channel(argb, 0) < 128;
}

// Dark pixels in the box.
int Dark(const testsupport::DibSurface& s, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (IsDark(s.Pixel(x, y))) ++n;
    return n;
}

// A 3 x 3 table of 3000 x 2000 cells, "AAB/CDE/FGH" (A merged over two columns), E coloured,
// drawn at (300, 300) onto a surface where 10 units are one pixel.
struct Drawn : layouttest::LogicalCanvas
{
    esStyleSheet sheet{nullptr};
    esTable table;
    Drawn() : LogicalCanvas(1000, 700, 10000, 7000)
    {
        LayOut(table, "AAB/CDE/FGH", 3000, 2000);
        table.GetGUCell(2, 1)->m_wStyle = sheet.m_cellSheet.ModifyBackColor(1, kFill);
        table.ResetBackgroundArea(&sheet.m_cellSheet);
    }
    void Draw()
    {
        esRender render(&dc, &sheet);
        zRect area(0, 0, 10000, 7000);
        table.DrawCellBack(&render, 300, 300, area);
        table.DrawTableLines(&render, 300, 300, &area);
        render.ReleaseGraphics();
    }
};
} // namespace

// The lines are dark on the grid lines, the colour fills the coloured cell, and no line runs
// through the merged cell.
TEST(TableDrawing, AMergedAndAColouredCellReachThePixels)
{
    Drawn d;
    d.Draw();
    const std::string dir = testsupport::OutputDir() + "/tables";
    std::filesystem::create_directories(dir);
    d.surface.SavePng(dir + "/table-merged.png");
    const auto px = [](int units) { return (units + 300) / 10; };
    // The outline and the inner lines where cells meet.
    EXPECT_GT(Dark(d.surface, px(1000), px(0) - 2, px(2000), px(0) + 3), 0) << "top edge";
    EXPECT_GT(Dark(d.surface, px(0) - 2, px(2500), px(0) + 3, px(3500)), 0) << "left edge";
    EXPECT_GT(Dark(d.surface, px(9000) - 2, px(2500), px(9000) + 3, px(3500)), 0) << "right edge";
    EXPECT_GT(Dark(d.surface, px(1000), px(6000) - 2, px(2000), px(6000) + 3), 0) << "bottom edge";
    EXPECT_GT(Dark(d.surface, px(3000) - 2, px(2500), px(3000) + 3, px(3500)), 0) << "between C and D";
    EXPECT_GT(Dark(d.surface, px(1000), px(2000) - 2, px(2000), px(2000) + 3), 0) << "under A";
    // Through the merged cell the column line is not drawn.
    EXPECT_EQ(Dark(d.surface, px(3000) - 3, px(300), px(3000) + 4, px(1700)), 0) << "inside A";
    // The colour inside E, white inside D.
    EXPECT_TRUE(testsupport::NearColor(d.surface.Pixel(px(7500), px(3000)), kFill, 8));
    EXPECT_TRUE(testsupport::NearColor(d.surface.Pixel(px(4500), px(3000)), 0xFFFFFFFF, 8));
}

// While the table is modified its layout is not current: no line is drawn.
TEST(TableDrawing, AModifiedTableDrawsNoLines)
{
    Drawn d;
    d.table.SetModifiedFlags(0);
    d.Draw();
    EXPECT_EQ(Dark(d.surface, 0, 0, 1000, 700), 0);
}

// A table that is not a data table resets the caret before the cell under the point places it;
// a cell without laid-out columns leaves it reset.
TEST(TableDrawing, TheCaretHitTestStartsFromAnEmptyCaret)
{
    esTable table;
    LayOut(table, "AB/CD", 1000, 1000);
    esTable other;
    Build(other, "X");
    esCaret caret(other.GetFirstCell()->GetFirst(), 1, ES_TRIM_NORMAL);
    table.HitTestCaretEx(zPoint(1500, 500), &caret);
    EXPECT_EQ(caret.Owner(), nullptr);
    EXPECT_EQ(caret.Pos(), 0);
}
