// The grid figure: made by the factory and the line shape, the points it builds for its counts,
// its drawing on a surface, the node it offers as snap target, storage, properties with undo and
// the ignored Control drag.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggrid.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
// A grid from (l, t) to (r, b) with the counts.
std::unique_ptr<esSegGrid> Grid(POINT lt, POINT rb, int cols, int rows)
{
    auto grid = std::make_unique<esSegGrid>(zPoint(lt.x, lt.y), (DWORD)((cols << 16) | rows));
    grid->MovePoint(zPoint(rb.x, rb.y), 1, 0, nullptr);
    grid->SetModifiedFlags(0);
    return grid;
}

std::vector<BYTE> BuiltTypes(esSeg& seg)
{
    int n = 0;
    seg.GetPoints(n);
    const BYTE* t = seg.GetTypes();
    return t ? std::vector<BYTE>(t, t + n) : std::vector<BYTE>();
}
} // namespace

TEST(GridSegment, TheFactoryAndTheLineShapeMakeGrids)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_GRID));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegGrid::ID()));
    EXPECT_TRUE(made->isKindOf(esSegRect::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegRect");
    EXPECT_EQ(made->GetVertexCount(), 0);
    EXPECT_EQ(static_cast<esSegGrid*>(made.get())->GetCols(), 0);

    // The line shape's grid: 2 by 2 at the point, the line-style attribute added to its flags.
    esShapeLine shape(POINT{300, 400}, ES_SEG_GRID, 0);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegGrid::ID()));
    auto* grid = static_cast<esSegGrid*>(shape.GetSeg());
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(grid->GetParent(), &shape);
    EXPECT_EQ(shape.m_dwFlags, 0x04000005u | 0x20002u);
    EXPECT_EQ(VerticesOf(*grid), (std::vector<POINT>{{300, 400}, {300, 400}}));

    // Only the low byte of each half of the layout word counts.
    esSegGrid packed(zPoint(0, 0), 0xFF03FF04);
    EXPECT_EQ(packed.GetCols(), 3);
    EXPECT_EQ(packed.GetRows(), 4);
}

// The frame first, then each inner line as its own two-point figure, from vertex 0 towards
// vertex 1 even when the corners are given the other way round.
TEST(GridSegment, TheBuiltPointsAreTheFrameThenTheInnerLines)
{
    auto grid = Grid({0, 0}, {300, 200}, 3, 2);
    EXPECT_EQ(BuiltPoints(*grid), (std::vector<POINT>{{0, 0},
                                                      {300, 0},
                                                      {300, 200},
                                                      {0, 200},
                                                      {0, 0},
                                                      {100, 0},
                                                      {100, 200},
                                                      {200, 0},
                                                      {200, 200},
                                                      {0, 100},
                                                      {300, 100}}));
    EXPECT_EQ(BuiltTypes(*grid), (std::vector<BYTE>{0, 1, 1, 1, 1, 0, 1, 0, 1, 0, 1}));

    // Counts of 0 and 1 draw no inner line.
    for (int cols : {0, 1})
        for (int rows : {0, 1})
        {
            auto frame = Grid({0, 0}, {300, 200}, cols, rows);
            EXPECT_EQ(BuiltPoints(*frame).size(), 5u) << cols << " " << rows;
        }

    // Reversed corners: the inner lines run from vertex 0; divisions truncate towards zero.
    auto reversed = Grid({100, 100}, {0, 0}, 3, 1);
    const std::vector<POINT> pts = BuiltPoints(*reversed);
    ASSERT_EQ(pts.size(), 9u);
    EXPECT_EQ(pts[5], (POINT{67, 100}));
    EXPECT_EQ(pts[7], (POINT{34, 100}));
}

// A 3 by 2 grid drawn through its line shape: the frame and the inner lines are inked, the
// cells stay clear.
TEST(GridSegment, AGridDrawsItsFrameAndInnerLines)
{
    esShapeLine shape(POINT{1000, 1000}, ES_SEG_GRID, 0);
    auto* grid = static_cast<esSegGrid*>(shape.GetSeg());
    ASSERT_NE(grid, nullptr);
    grid->MovePoint(zPoint(7000, 5000), 1, 0, nullptr);
    esPropManager manager;
    grid->LoadProp(&manager, 0);
    manager.FindGroup(ES_PROP_GRID)->UpdateItem(ES_PROP_GRID_COLS, 3, 1);
    grid->SaveProp(&manager, 0);
    shape.GetPenInfo()->m_crColor = 0xFF000000;
    shape.GetPenInfo()->m_nWidth = 30;
    shape.SetModifiedFlags(0);

    testsupport::DibSurface dib(800, 600);
    dib.Fill(kWhite);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        shape.Draw(&render);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-grid.png"));
    // Columns at x = 1000, 3000, 5000, 7000 (94.5, 283.5, 472.4, 661.4 pixels); rows at
    // y = 1000, 3000, 5000 (94.5, 283.5, 472.4 pixels).
    const int columns[] = {94, 283, 472, 661};
    const int rows[] = {94, 283, 472};
    for (int x : columns)
        EXPECT_GT(dib.Count(0xFF000000, x - 2, 150, x + 3, 230), 0) << "column at " << x;
    for (int y : rows)
        EXPECT_GT(dib.Count(0xFF000000, 150, y - 2, 230, y + 3), 0) << "row at " << y;
    // Inside each of the six cells: nothing.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 2; j++)
        {
            const int l = columns[i] + 6, r = columns[i + 1] - 5, t = rows[j] + 6, b = rows[j + 1] - 5;
            EXPECT_EQ(dib.Count(kWhite, l, t, r, b), (r - l) * (b - t)) << i << " " << j;
        }
    // Outside the frame: nothing.
    EXPECT_EQ(dib.Count(kWhite, 670, 0, 800, 600), 130 * 600);
}

// The node nearest the pointer is offered, through the segment's matrix; a pointer more than
// half a cell outside the frame gets none.
TEST(GridSegment, TheNearestNodeIsASnapTarget)
{
    const struct
    {
        POINT pointer;
        bool snaps;
        POINT node;
    } cases[] = {
        {{1400, 600}, true, {1000, 1000}}, {{3400, 100}, true, {3000, 0}},  {{-450, 1900}, true, {0, 2000}},
        {{3600, 100}, false, {}},          {{1000, -600}, false, {}},
    };
    for (const auto& c : cases)
    {
        auto grid = Grid({0, 0}, {3000, 2000}, 3, 2);
        const Gdiplus::Matrix shift(1, 0, 0, 1, 500, 0);
        grid->AppendMatrix(&shift, nullptr);
        grid->RecalcLayout();
        esSnapManager manager;
        const POINT pointer{c.pointer.x + 500, c.pointer.y};
        manager.PlatformBeginSnap(pointer, 5000, 2);
        grid->SnapPoint(&manager);
        const POINT at = manager.GetSnapPoint(0);
        if (c.snaps)
            EXPECT_EQ(at, (POINT{c.node.x + 500, c.node.y})) << c.pointer.x << "," << c.pointer.y;
        else
            EXPECT_EQ(at, pointer) << c.pointer.x << "," << c.pointer.y;
    }
    // A manager that takes no point snaps gets nothing.
    auto grid = Grid({0, 0}, {3000, 2000}, 3, 2);
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{1400, 600}, 5000, 0);
    grid->SnapPoint(&manager);
    EXPECT_EQ(manager.GetSnapPoint(0), (POINT{1400, 600}));
}

// The counts follow the rectangle's record as two bytes and come back through the factory.
TEST(GridSegment, TheCountsAreTwoTrailingBytes)
{
    auto grid = Grid({0, 0}, {300, 200}, 5, 7);
    esSegRect rect(zPoint(0, 0), 0x4281);
    rect.MovePoint(zPoint(300, 200), 1, 0, nullptr);
    const std::vector<BYTE> bytes = Stored(*grid, 1);
    const std::vector<BYTE> rectBytes = Stored(rect, 1);
    ASSERT_EQ(bytes.size(), rectBytes.size() + 2);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 2, bytes.end() - 2),
              std::vector<BYTE>(rectBytes.begin() + 2, rectBytes.end()))
        << "the rectangle's record comes first";
    EXPECT_EQ(bytes[bytes.size() - 2], 5);
    EXPECT_EQ(bytes[bytes.size() - 1], 7);

    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_GRID));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    auto* read = static_cast<esSegGrid*>(back.get());
    EXPECT_EQ(read->GetCols(), 5);
    EXPECT_EQ(read->GetRows(), 7);
    EXPECT_TRUE(read->IsEqual(grid.get(), nullptr));
    auto other = Grid({0, 0}, {300, 200}, 5, 6);
    EXPECT_FALSE(other->IsEqual(grid.get(), nullptr));
    esSegGrid copy;
    copy.CopyFrom(grid.get(), nullptr);
    EXPECT_EQ(copy.GetCols(), 5);
    EXPECT_EQ(copy.GetRows(), 7);
}

// Each changed count is its own undo step; undoing brings the old counts and points back.
TEST(GridSegment, TheCountsArePropertiesWithUndo)
{
    estest::OpenUndo open;
    auto grid = Grid({0, 0}, {300, 200}, 2, 2);
    {
        esPropManager manager;
        grid->LoadProp(&manager, 0);
        esPropGroup* group = manager.FindGroup(ES_PROP_GRID);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->Find(ES_PROP_GRID_COLS), nullptr);
        EXPECT_EQ(group->Find(ES_PROP_GRID_COLS)->GetIntValue(), 2);
        group->UpdateItem(ES_PROP_GRID_COLS, 4, 1);
        group->UpdateItem(ES_PROP_GRID_ROWS, 3, 1);
        grid->SaveProp(&manager, 0);
    }
    EXPECT_EQ(grid->GetCols(), 4);
    EXPECT_EQ(grid->GetRows(), 3);
    EXPECT_EQ(BuiltPoints(*grid).size(), 5u + 6u + 4u);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCount(), 2);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetRows(), 2);
    EXPECT_EQ(BuiltPoints(*grid).size(), 5u + 2u + 2u);
}

// A corner dragged with Control held leaves the grid as it is; without, it follows.
TEST(GridSegment, AControlDragLeavesTheGridAlone)
{
    auto grid = Grid({0, 0}, {300, 200}, 2, 2);
    grid->MovePoint(zPoint(900, 900), 1, 8, nullptr);
    EXPECT_EQ(VerticesOf(*grid), (std::vector<POINT>{{0, 0}, {300, 200}}));
    grid->MovePoint(zPoint(400, 250), 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(*grid)[1], (POINT{400, 250}));
}

// Loading the movement record records each changed count for undo and takes the stored one.
TEST(GridSegment, TheMovementRecordPutsChangedCountsBackWithUndo)
{
    auto grid = Grid({0, 0}, {300, 200}, 3, 4);
    segtest::DragSnapshot snapshot(*grid);
    auto changed = Grid({0, 0}, {300, 200}, 6, 4);
    estest::OpenUndo open;
    snapshot.Replay(*changed);
    EXPECT_EQ(changed->GetCols(), 3);
    EXPECT_EQ(changed->GetRows(), 4);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    int records = 0;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) records++;
    EXPECT_GE(records, 1);
}
