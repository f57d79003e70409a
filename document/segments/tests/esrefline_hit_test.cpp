// Finding the guide line under a point, and a line moved with its undo record on the canvas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"

namespace
{
// Free-standing lines: horizontal ones at y 100 and 500, vertical ones at x 300 and 104.
void Fill(esRefLine& lines)
{
    lines.SetLines(1, {100, 500});
    lines.SetLines(0, {300, 104});
}
} // namespace

TEST(GuideLineHit, TheNearestLineWithinTheToleranceWinsHorizontalFirstOnATie)
{
    esRefLine lines(nullptr);
    Fill(lines);
    // Table: the point and tolerance; whether a line is hit, which, and the point moved onto it.
    const struct
    {
        POINT pt;
        int tol;
        int hit;
        int horizontal;
        int index;
        POINT onto;
    } cases[] = {
        {{1000, 102}, 10, 1, 1, 0, {1000, 100}},
        // Horizontal 100 and vertical 104 both 4 away: the horizontal line wins.
        {{108, 104}, 10, 1, 1, 0, {108, 100}},
        // Nearer to the vertical line than to any horizontal one.
        {{301, 450}, 60, 1, 0, 0, {300, 450}},
        // Exactly the tolerance away is no hit, one less is.
        {{1000, 110}, 10, 0, 0, 0, {1000, 110}},
        {{1000, 109}, 10, 1, 1, 0, {1000, 100}},
        {{1000, 300}, 10, 0, 0, 0, {1000, 300}},
    };
    for (const auto& c : cases)
    {
        POINT pt = c.pt;
        int horizontal = -1, index = -1;
        EXPECT_EQ(lines.HitTestRefline(pt, horizontal, index, c.tol), c.hit) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(pt.x, c.onto.x) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(pt.y, c.onto.y) << c.pt.x << "," << c.pt.y;
        if (c.hit)
        {
            EXPECT_EQ(horizontal, c.horizontal) << c.pt.x << "," << c.pt.y;
            EXPECT_EQ(index, c.index) << c.pt.x << "," << c.pt.y;
        }
        else
        {
            // Nothing is written on a miss.
            EXPECT_EQ(horizontal, -1);
            EXPECT_EQ(index, -1);
        }
    }
}

TEST(GuideLineHit, ACanvassLinesAreHitInItsOwnCoordinates)
{
    esCanvas canvas(4000, 3000);
    canvas.SetOffset(10000, 2000);
    canvas.GetRefLine()->SetLines(0, {1000});
    Gdiplus::Point on(1000, 500);
    canvas.ToExternal(&on, 1);
    POINT pt{on.X + 5, on.Y};
    int horizontal = -1, index = -1;
    ASSERT_EQ(canvas.GetRefLine()->HitTestRefline(pt, horizontal, index, 20), 1);
    EXPECT_EQ(horizontal, 0);
    EXPECT_EQ(pt.x, on.X);
    EXPECT_EQ(pt.y, on.Y);
}

TEST(GuideLineMove, AMovedLineRecordsItsOldPlaceAndTheRecordPutsItBack)
{
    esCanvas canvas(4000, 3000);
    esRefLine* lines = canvas.GetRefLine();
    lines->SetLines(1, {100, 500});
    esUndo history;
    // An index past the lines changes nothing and records nothing.
    EXPECT_EQ(lines->SetAt(1, 2, 700, &history), 0);
    EXPECT_TRUE(!history.GetCurRec() || !history.GetCurRec()->GetFirst());
    ASSERT_EQ(lines->SetAt(1, 1, 700, &history), 1);
    EXPECT_EQ(lines->GetLines(1)[1], 700);
    ASSERT_NE(history.GetCurRec(), nullptr);
    auto* item = static_cast<esUnData*>(history.GetCurRec()->GetFirst());
    ASSERT_NE(item, nullptr);
    // The record: the index and the old position.
    EXPECT_EQ(item->GetCode(), ES_UNDO_REFLINE_POS_H);
    ASSERT_EQ(item->GetLength(), 8);
    int32_t record[2];
    memcpy(record, item->GetData(), sizeof record);
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[1], 500);
    // The canvas reads it back: the old place returns and the reverse record holds the new one.
    void* block = malloc(8);
    memcpy(block, record, 8);
    WORD code = item->GetCode();
    int size = 8;
    void* reverse = canvas.Undata(code, block, size);
    EXPECT_EQ(lines->GetLines(1)[1], 500);
    ASSERT_EQ(reverse, block);
    EXPECT_EQ(code, ES_UNDO_REFLINE_POS_H);
    memcpy(record, reverse, sizeof record);
    EXPECT_EQ(record[1], 700);
    free(block);
}

TEST(GuideLineOption, NewLinesShowTheOriginArrowsAndTheDefaultGridStyle)
{
    const int kept = esRefLine::m_def_grid_state;
    // Table: the default grid style; the new lines' option word (only its two low bits count).
    const struct
    {
        int grid;
        DWORD option;
    } cases[] = {{1, 0x10010}, {0, 0x10000}, {3, 0x10030}, {6, 0x10020}};
    for (const auto& c : cases)
    {
        esRefLine::m_def_grid_state = c.grid;
        esRefLine lines(nullptr);
        EXPECT_EQ(lines.GetRefLine(), c.option) << c.grid;
    }
    esRefLine::m_def_grid_state = kept;
}

// An old file's flag word gives the origin kind from its three low bits (bit 3 of the kind
// field becomes 0) and the axis directions from bits 6-7; every other bit of the option word
// (grid style, mode, arrows) stays as it was.
TEST(GuideLineOption, OldCoordinateFlagsSetTheOriginKindAndAxesOnly)
{
    const struct
    {
        DWORD before;
        WORD flags;
        DWORD after;
    } cases[] = {
        {0x1FF3F, 0x0000, 0x1FF30}, // kind and axes cleared, grid style, mode and arrows kept
        {0x00000, 0x000F, 0x00007}, // bit 3 of the old flags is not part of the kind
        {0x10010, 0x00FF, 0x100D7}, // bits 4-5 of the old flags do not reach the grid style
        {0x00008, 0x0045, 0x00045},
        {0x02300, 0xFF85, 0x02385}, // the high byte of the flags is ignored
    };
    for (const auto& c : cases)
    {
        esRefLine lines(nullptr);
        lines.SetRefLine(c.before);
        lines.SetCoorInfo_forOld(POINT{-30, 4500}, c.flags);
        EXPECT_EQ(lines.GetRefLine(), c.after) << std::hex << c.before << " " << c.flags;
        tag_REFLINE_OPTION option;
        lines.GetRefLine(option);
        EXPECT_EQ(option.xOrigin, -30.0f);
        EXPECT_EQ(option.yOrigin, 4500.0f);
    }
}
