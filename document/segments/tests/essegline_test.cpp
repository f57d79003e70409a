// The straight line: its horizontal form with the turn in the matrix, placement from the first
// click, drags, the part between two parameters, and the construction codes that never reach
// a document.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqline.h"
#include "document/segments/essegline.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esvertexlist.h"

using namespace segtest;

namespace
{
// The ends in owner coordinates.
std::vector<POINT> EndsOf(esSeg& seg)
{
    std::vector<POINT> out = VerticesOf(seg);
    seg.TransformPoints(out.data(), (int)out.size());
    return out;
}

void ExpectElements(esSeg& seg, std::vector<float> want)
{
    const float* e = seg.GetMatrix()->Elements();
    for (int i = 0; i < 6; i++) EXPECT_NEAR(e[i], want[(size_t)i], 1e-4) << i;
}

// The raised value of storing, or -1 when it stored.
int StoreRaises(esSeg& seg)
{
    zMemory block;
    zArchive ar(&block, 0);
    try
    {
        seg.Serialize(ar, nullptr, 0);
        ar.Close();
        return -1;
    }
    catch (int e)
    {
        return e;
    }
}
} // namespace

TEST(StraightLine, ALineFromTwoPointsIsHorizontalWithTheTurnInTheMatrix)
{
    esSegLine line(zPoint(0, 0), zPoint(30, 40), nullptr);
    EXPECT_EQ(line.type(), 0x4701);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {50, 0}}));
    ExpectElements(line, {0.6f, 0.8f, -0.8f, 0.6f, 0, 0});
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{0, 0}, {30, 40}}));

    // A given matrix is taken as it is, the vertices too.
    Gdiplus::Matrix m(1, 0, 0, 1, 5, 5);
    esSegLine kept(zPoint(0, 0), zPoint(30, 40), &m);
    EXPECT_EQ(VerticesOf(kept), (std::vector<POINT>{{0, 0}, {30, 40}}));
    ExpectElements(kept, {1, 0, 0, 1, 5, 5});
    EXPECT_TRUE(line.isOf(u"esSegLine"));
    EXPECT_TRUE(line.isKindOf(u"esSegGon"));
}

// Placement: the first click anchors the line; with Control the line grows both ways from it.
TEST(StraightLine, PlacementGrowsFromTheFirstClickAndSymmetricallyWithControl)
{
    esSnapManager manager;
    esSegLine line(zPoint(0, 0), 0x4701);
    manager.PlatformBeginSnap(POINT{100, 50}, 0, 0);
    EXPECT_EQ(line.SetPointPos(&manager, 1, MK_CONTROL, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{-100, -50}, {100, 50}}));
    manager.PlatformBeginSnap(POINT{60, 80}, 0, 0);
    EXPECT_EQ(line.SetPointPos(&manager, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {60, 80}}));
    EXPECT_EQ(line.SetPointPos(&manager, 2, 0, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {100, 0}}));
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{0, 0}, {60, 80}}));
}

// The anchor belongs to the line that set it: a line placed after another, not fresh, never
// starts at the other's first click.
TEST(StraightLine, ALineNeverTakesTheAnchorOfAnotherLine)
{
    esSnapManager manager;
    esSegLine first(zPoint(500, 500), 0x4701);
    manager.PlatformBeginSnap(POINT{600, 500}, 0, 0);
    first.SetPointPos(&manager, 1, 0, nullptr);
    esSegLine second(zPoint(0, 0), zPoint(10, 0), nullptr);
    manager.PlatformBeginSnap(POINT{20, 0}, 0, 0);
    second.SetPointPos(&manager, 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(second), (std::vector<POINT>{{0, 0}, {20, 0}}));
}

TEST(StraightLine, GetClipLineCutsTheLineInItsOwnSpace)
{
    esSegLine line(zPoint(0, 0), zPoint(100, 0), nullptr);
    std::unique_ptr<esSegLine> part(line.GetClipLine(0.25, 0.75));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(VerticesOf(*part), (std::vector<POINT>{{25, 0}, {75, 0}}));
    EXPECT_EQ(line.GetClipLine(0.5, 0.5), nullptr);
    // Parameters closer than one unit give one point: nothing.
    EXPECT_EQ(line.GetClipLine(0.5, 0.501), nullptr);

    esSegLine slanted(zPoint(0, 0), zPoint(30, 40), nullptr);
    std::unique_ptr<esSegLine> half(slanted.GetClipLine(0, 0.5));
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(EndsOf(*half), (std::vector<POINT>{{0, 0}, {15, 20}}));
}

// The kernel's line piece of a straight line hands back the line's own part; of a polyline
// (or when the part is empty) the two-point polyline.
TEST(StraightLine, ALinePieceOfAStraightLineCutsTheLineItself)
{
    esSegLine line(zPoint(0, 0), zPoint(30, 40), nullptr);
    wqLine piece(&line, 0, 0, 30, 40);
    std::unique_ptr<esSeg> part(piece.CreateSeg(0, 0.5, Gdiplus::PointF(0, 0), Gdiplus::PointF(15, 20), 0));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->type(), 0x4701);
    EXPECT_TRUE(part->isOf(u"esSegLine"));
    EXPECT_EQ(VerticesOf(*part), (std::vector<POINT>{{0, 0}, {25, 0}}));

    esSegGon gon(zPoint(0, 0), zPoint(30, 40));
    wqLine other(&gon, 0, 0, 30, 40);
    std::unique_ptr<esSeg> road(other.CreateSeg(0, 0.5, Gdiplus::PointF(0, 0), Gdiplus::PointF(15, 20), 0));
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->type(), 0x4702);
    EXPECT_EQ(VerticesOf(*road), (std::vector<POINT>{{0, 0}, {15, 20}}));

    // A part too short for the line's own space falls back to the polyline between the points.
    esSegLine tiny(zPoint(0, 0), zPoint(1, 0), nullptr);
    wqLine small(&tiny, 0, 0, 1, 0);
    std::unique_ptr<esSeg> fallback(small.CreateSeg(0.1, 0.2, Gdiplus::PointF(0, 0), Gdiplus::PointF(5, 0), 0));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->type(), 0x4702);
}

TEST(StraightLine, DraggingAnEndKeepsTheFormAndControlKeepsTheDirection)
{
    esSegLine line(zPoint(0, 0), zPoint(30, 40), nullptr);
    line.MovePoint(zPoint(0, 100), 1, 0, nullptr);
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{0, 0}, {0, 100}}));
    EXPECT_EQ(VerticesOf(line)[0].y, VerticesOf(line)[1].y);

    esSegLine lone(zPoint(0, 0), zPoint(30, 40), nullptr);
    lone.MovePoint(zPoint(100, 0), 1, MK_CONTROL, nullptr);
    // The end slides to the pointer's projection on the line: (36, 48).
    const std::vector<POINT> ends = EndsOf(lone);
    EXPECT_EQ(ends[0], (POINT{0, 0}));
    EXPECT_NEAR(ends[1].x, 36, 1);
    EXPECT_NEAR(ends[1].y, 48, 1);
}

TEST(StraightLine, MoveAcmePointsMovesOneEndAtATime)
{
    esSegLine line(zPoint(0, 0), zPoint(100, 0), nullptr);
    esVertexGroup group;
    group.AddAcme(1, 0);
    POINT two[2] = {{10, 10}, {20, 20}};
    EXPECT_EQ(line.MoveAcmePoints(&group, two, 2), 0);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {100, 0}}));
    POINT one[1] = {{0, 50}};
    EXPECT_EQ(line.MoveAcmePoints(&group, one, 1), 1);
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{0, 0}, {0, 50}}));
}

// A line that took a vertex is a polyline for good, and edits as one.
TEST(StraightLine, AnInsertedVertexMakesThePolyline)
{
    esSegLine line(zPoint(0, 0), zPoint(1000, 0), nullptr);
    EXPECT_EQ(line.AddPoint(zPoint(500, 3), 0, 10), 1);
    EXPECT_EQ(line.type(), 0x4702);
    line.MovePoint(zPoint(500, 200), 1, 0, nullptr);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{0, 0}, {500, 200}, {1000, 0}}));
}

// A construction in progress is never stored: the save fails whole.
TEST(StraightLine, AToolCodeIsNeverStored)
{
    for (WORD code = 0xE100; code <= 0xE10B; code++)
    {
        esSegLine tool(zPoint(10, 10), code);
        EXPECT_EQ(StoreRaises(tool), 0) << std::hex << code;
    }
    esSegLine plain(zPoint(10, 10), 0x4701);
    EXPECT_EQ(StoreRaises(plain), -1);
}

// The morph outline runs from the other figure's built points to this line's ends.
TEST(StraightLine, BuildExInterpolatesInOwnerCoordinates)
{
    esSegLine from(zPoint(0, 0), zPoint(100, 0), nullptr);
    esSegLine to(zPoint(0, 100), zPoint(0, 300), nullptr);
    to.BuildEx(&from, 0.5f);
    int n = 0;
    const POINT* pts = to.GetPoints(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pts[0], (POINT{0, 50}));
    EXPECT_EQ(pts[1], (POINT{50, 150}));
}

namespace
{
// A snapping cycle at p as the view runs one for each pointer move.
void Cycle(esSnapManager& mgr, POINT p)
{
    mgr.Initialize(nullptr, nullptr, zPoint(p), 0, Gdiplus::PointF(), 0);
    mgr.OnBeginSnap(10);
    mgr.OnEndSnap(zRect(), 0, nullptr);
}

class ConstructionLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        option = esSnapManager::GetSnapOption();
        esSnapManager::SetSnapOption(0x0FFFFFFE);
        mgr.InitSnap(1, 0);
    }
    void TearDown() override { esSnapManager::SetSnapOption(option); }

    DWORD option = 0;
    esSnapManager mgr;
};
} // namespace

// The perpendicular bisector: two committed clicks save the points, the line starts at their
// midpoint and finishes on the bisector under the pointer as a plain line.
TEST_F(ConstructionLine, TheBisectorToolFinishesOnTheBisectorOfItsTwoClicks)
{
    esSegLine line(zPoint(0, 0), ES_LINE_TOOL_BISECTOR);
    Cycle(mgr, POINT{0, 0});
    EXPECT_EQ(line.SetPointPos(&mgr, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(line.SetPointPos(&mgr, 1, 0x10, nullptr), ES_CREATE_TAKEN_ADVANCE);
    Cycle(mgr, POINT{100, 0});
    EXPECT_EQ(line.SetPointPos(&mgr, 2, 0x10, nullptr), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{50, 0}, {50, 0}}));
    Cycle(mgr, POINT{80, 60});
    EXPECT_EQ(line.SetPointPos(&mgr, 3, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{50, 0}, {50, 60}}));
    EXPECT_EQ(line.type(), ES_LINE_TOOL_BISECTOR);
    EXPECT_EQ(line.SetPointPos(&mgr, 3, 0x10, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(line.type(), 0x4701);
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{50, 0}, {50, 60}}));
    EXPECT_EQ(VerticesOf(line)[0].y, VerticesOf(line)[1].y);
}

// A step whose target cannot be saved (the same point again) stays where it is.
TEST_F(ConstructionLine, AStepThatCannotSaveItsTargetDoesNotAdvance)
{
    esSegLine line(zPoint(0, 0), ES_LINE_TOOL_PERPENDICULAR_AT);
    Cycle(mgr, POINT{40, 40});
    EXPECT_EQ(line.SetPointPos(&mgr, 1, 0x10, nullptr), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(line.SetPointPos(&mgr, 2, 0x10, nullptr), ES_CREATE_TAKEN);
    // The perpendicular at the second click.
    Cycle(mgr, POINT{140, 40});
    EXPECT_EQ(line.SetPointPos(&mgr, 2, 0x10, nullptr), ES_CREATE_TAKEN_ADVANCE);
    EXPECT_EQ(VerticesOf(line), (std::vector<POINT>{{140, 40}, {140, 40}}));
    Cycle(mgr, POINT{170, 90});
    EXPECT_EQ(line.SetPointPos(&mgr, 3, 0x10, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(EndsOf(line), (std::vector<POINT>{{140, 40}, {140, 90}}));
}
