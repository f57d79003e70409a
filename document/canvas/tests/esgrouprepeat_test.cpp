// The repeat grid of a group: cells under a point, sides snapped to whole cells, the walk over
// the cells of every mode (rings, damaged pitches), and the group rectangle's drags that set the
// cell counts or scale the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/canvas/esshapegroup.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"

namespace
{
esShapeRepeater Grid(int cell, short gap, WORD cols, WORD rows)
{
    esShapeRepeater grid(gap, gap);
    grid.m_nCellWidth = cell;
    grid.m_nCellHeight = cell;
    grid.m_wCols = cols;
    grid.m_wRows = rows;
    return grid;
}

std::unique_ptr<esShapeGroup> RepeatGroup(DWORD mode, RECT member)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    auto* line = new esShapeLine();
    line->Insert(new esSegRect(&member), nullptr, 0);
    group->Append(line);
    group->RecalcLayout();
    group->InitGroupInfo(mode, 0, 0);
    group->Regroup(0, 0);
    return group;
}
} // namespace

TEST(GroupRepeat, APointMapsToItsCellOrToNoneOutsideAndInsideARing)
{
    esShapeRepeater grid = Grid(1000, 100, 3, 3);
    struct Case
    {
        DWORD mode;
        POINT p;
        int hit;
        POINT offset;
    } cases[] = {
        {0x1000, {10, 10}, 1, {0, 0}},
        {0x1000, {2150, 50}, 1, {2200, 0}},  // the third column
        {0x1000, {1060, 1060}, 1, {1100, 1100}},  // half a gap before a cell counts for it
        {0x1000, {3400, 0}, 0, {}},  // past the last column
        {0x7000, {1500, 1500}, 0, {}},  // the ring's inner cell
        {0x7000, {2500, 1500}, 1, {2200, 1100}},
    };
    for (const Case& c : cases)
    {
        POINT p = c.p;
        EXPECT_EQ(grid.MapPoint(c.mode, p), c.hit) << c.p.x << "," << c.p.y;
        if (c.hit)
        {
            EXPECT_EQ(p.x, c.offset.x);
            EXPECT_EQ(p.y, c.offset.y);
        }
    }
    esShapeRepeater flat = Grid(100, -100, 3, 3);
    POINT p{0, 0};
    EXPECT_EQ(flat.MapPoint(0x1000, p), 0) << "no positive pitch, no cell";
}

TEST(GroupRepeat, ADraggedSideSnapsToWholeCellsAndSetsTheCount)
{
    struct Case
    {
        int pos, side;
        short gap;
        int result;
        WORD cols;
    } cases[] = {
        {2600, 1, 0, 3000, 3},    // 2.6 pitches: 3 columns
        {2400, 1, 0, 2000, 2},    // 2.4 pitches: 2
        {100, 1, 0, 1000, 1},     // never fewer than one
        {-2600, 0, 0, -3000, 4},  // the left side: 3.6 pitches from the right one
        {2150, 1, 100, 2100, 2},  // a gap of 100: pitch 1100, width 2 x 1100 - 100
        {5000, -1, 0, 5000, 7},   // a negative side changes nothing
    };
    for (const Case& c : cases)
    {
        esShapeRepeater grid = Grid(1000, c.gap, 7, 1);
        EXPECT_EQ(grid.AdjustHorz(c.pos, 0, 1000, c.side), c.result) << c.pos;
        EXPECT_EQ(grid.m_wCols, c.cols) << c.pos;
    }
    esShapeRepeater rows = Grid(500, 0, 1, 1);
    EXPECT_EQ(rows.AdjustVert(1300, 0, 500, 1), 1500);
    EXPECT_EQ(rows.m_wRows, 3);
    esShapeRepeater damaged = Grid(0, 0, 4, 4);
    EXPECT_EQ(damaged.AdjustHorz(900, 0, 0, 1), 900) << "a zero pitch: nothing to divide by";
    EXPECT_EQ(damaged.m_wCols, 4);
}

TEST(GroupRepeat, TheWalkVisitsEveryCellOrTheRingAndNoneWithoutAPitch)
{
    EXPECT_EQ(Grid(100, 0, 3, 3).GetCellOffsets(0x7000).size(), 8u) << "a 3 x 3 ring";
    EXPECT_EQ(Grid(100, 0, 3, 3).GetCellOffsets(0x3000).size(), 9u);
    EXPECT_EQ(Grid(100, 0, 1, 4).GetCellOffsets(0x7000).size(), 4u) << "one column: every row whole";
    EXPECT_TRUE(Grid(100, 0, 3, 3).GetCellOffsets(0).empty());
    EXPECT_TRUE(Grid(100, -100, 3, 3).GetCellOffsets(0x1000).empty()) << "pitch 0";
    EXPECT_TRUE(Grid(100, -300, 3, 3).GetCellOffsets(0x1000).empty()) << "a negative pitch";
    const std::vector<POINT> ring = Grid(100, 10, 4, 3).GetCellOffsets(0x7000);
    std::vector<std::pair<LONG, LONG>> at;
    for (const POINT& p : ring) at.emplace_back(p.x, p.y);
    EXPECT_EQ(at, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 110}, {330, 110},
                                                      {0, 220}, {110, 220}, {220, 220}, {330, 220}}));
}

TEST(GroupRepeat, DraggingTheRightSideOfARepeatGroupAddsCells)
{
    auto group = RepeatGroup(0x1000, RECT{0, 0, 1000, 500});
    esSegGroupRect* frame = group->GetRectObject();
    ASSERT_NE(group->GetGroupInfo(), nullptr);
    ASSERT_EQ(frame->GetRect(), zRect(0, 0, 1000, 500));
    // Handle 4 + 1: the right side.
    frame->MovePoint(zPoint(2600, 250), 5, 0, nullptr);
    EXPECT_EQ(group->GetGroupInfo()->m_wCols, 3);
    EXPECT_EQ(frame->GetRect(), zRect(0, 0, 3000, 500));
    float e[6];
    frame->GetMatrix()->GetElements(e);
    EXPECT_EQ(e[0], 1) << "no scaling across in repeat mode";
}

TEST(GroupRepeat, WithoutRepeatADragScalesTheContentThroughTheMatrix)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    auto* line = new esShapeLine();
    const RECT member{0, 0, 1000, 500};
    line->Insert(new esSegRect(&member), nullptr, 0);
    group->Append(line);
    group->RecalcLayout();
    esSegGroupRect* frame = group->GetRectObject();
    const zRect before = frame->GetRect();
    frame->MovePoint(zPoint(2000, 500), 1, 0, nullptr);
    EXPECT_EQ(frame->GetRect(), before) << "the corners stay; the matrix scales";
    float e[6];
    frame->GetMatrix()->GetElements(e);
    EXPECT_FLOAT_EQ(e[0], 2.0f);
    EXPECT_FLOAT_EQ(e[3], 1.0f);
}

// A ring of 4 x 3 squares drawn: the two inner cells stay empty; a stored gap that makes the
// pitch negative draws no copy at all instead of stacking them.
TEST(GroupRepeat, ARingDrawsItsBorderCellsAndADamagedPitchDrawsNone)
{
    const DWORD white = 0xFFFFFFFF;
    auto draw = [&](short gap, const char* picture) {
        auto group = std::make_unique<esShapeGroup>();
        group->SetRectObject();
        auto* square = new esShapeLine();
        square->GetPenInfo()->m_crColor = 0xFF000000;
        square->GetPenInfo()->m_nWidth = 100;
        const RECT r{0, 0, 1000, 1000};
        square->Insert(new esSegRect(&r), nullptr, 0);
        group->Append(square);
        group->RecalcLayout();
        group->InitGroupInfo(0x7000, gap, gap);
        group->Regroup(0, 0);
        group->GetGroupInfo()->m_wCols = 4;
        group->GetGroupInfo()->m_wRows = 3;
        group->GetRectObject()->Normalize(0);
        group->RecalcLayout();
        auto dib = std::make_unique<testsupport::DibSurface>(320, 240);
        dib->Fill(white);
        {
            eg_graphics::egGraphics graphics(dib->dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, nullptr, 0.05f, 0.05f);
            group->Draw(&render);
        }
        if (picture)
        {
            std::filesystem::create_directories(testsupport::OutputDir() + "/segments");
            EXPECT_TRUE(dib->SavePng(testsupport::OutputDir() + "/segments/" + picture));
        }
        return dib;
    };
    auto ring = draw(500, "repeater.png");
    // Pitch 1500 units, 75 pixels: the left edge of each cell's square.
    auto edgeInked = [&](testsupport::DibSurface& d, int col, int row) {
        return d.Count(white, col * 75, row * 75 + 20, col * 75 + 3, row * 75 + 30) < 30;
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
        {
            const bool inner = row == 1 && (col == 1 || col == 2);
            EXPECT_EQ(edgeInked(*ring, col, row), !inner) << col << "," << row;
        }
    auto damaged = draw(-1500, nullptr);
    EXPECT_EQ(damaged->Count(white, 0, 0, 320, 240), 320 * 240) << "no cells for a negative pitch";
}
