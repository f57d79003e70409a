// Pen outlines: widths from the pen's speed, side points and their Bezier chains, the closed
// outline with its cap, and the bridge to a quickly following stroke.
#include <gtest/gtest.h>

#include "document/brushes/esscript.h"
#include "document/ink/esscrawl.h"

#include <vector>

namespace
{
// The join window is taken from the settings when an outline builder is made: set it after.
struct JoinWindow
{
    explicit JoinWindow(DWORD ms) : saved(esScrawl::m_dwJoinWindow) { esScrawl::m_dwJoinWindow = ms; }
    ~JoinWindow() { esScrawl::m_dwJoinWindow = saved; }
    DWORD saved;
};

// A tap at the origin from 1000 to 1100 ms, cleared, then a new stroke of the same pen started:
// the last lift stays for a join.
void TapThenStartAgain(esScrawl& s, int highlighter)
{
    s.Start(highlighter, 200);
    s.AddPoint(POINT{0, 0}, 1000, eTouchDown);
    s.AddPoint(POINT{0, 0}, 1100, eTouchUp);
    s.Clear();
    s.Start(highlighter, 200);
}
} // namespace

TEST(PenOutline, ConstructionAndStartWidths)
{
    esScrawl s;
    EXPECT_FLOAT_EQ(100.0f, s.GetStartHalf());
    EXPECT_FLOAT_EQ(300.0f, s.GetMaxHalf());
    EXPECT_FLOAT_EQ(30.0f, s.GetEndHalf());
    EXPECT_FLOAT_EQ(1.0f, s.GetMinRatio());
    s.Start(0, 200);
    EXPECT_FLOAT_EQ(52.5f, s.GetStep());
    EXPECT_FLOAT_EQ(87.5f, s.GetSpeedLimit());
    EXPECT_FLOAT_EQ(100.0f, s.GetMaxHalf());
    EXPECT_FLOAT_EQ(20.0f, s.GetMinHalf());
    EXPECT_FLOAT_EQ(30.0f, s.GetEndHalf()) << "H - 70 beats H / 5";
    EXPECT_FLOAT_EQ(86.0f, s.GetStartHalf());
    EXPECT_FLOAT_EQ(0.45f, s.GetMinRatio()) << "the default hardness 50";
    s.Start(1, 200);
    EXPECT_FLOAT_EQ(0.8f, s.GetMinRatio());
}

// A single node: each side holds its node point and the tail, so the outline is one cubic
// across the pen end; pen ink whose start points lie 10 or more apart gets a 3-point cap.
TEST(PenOutline, SingleNodeOutlineAndCap)
{
    struct Case
    {
        int width;
        UINT points;
    } cases[] = {{200, 7}, {8, 4}};
    for (const Case& c : cases)
    {
        esScrawl s;
        s.Start(0, c.width);
        s.AddPoint(POINT{0, 0}, 1000, eTouchDown);
        s.AddPoint(POINT{30, 0}, 1010, eTouchMove);
        ASSERT_EQ(1u, s.GetNodeCount());
        esScript script;
        ASSERT_EQ(1, s.BuildScript(&script)) << c.width;
        EXPECT_EQ(4, script.GetKind());
        EXPECT_EQ(c.points, script.GetCount()) << c.width;
        EXPECT_EQ(0xA0, script.GetFlags()) << "closed Bezier chain";
        const POINT* p = script.GetPoints();
        EXPECT_EQ(p[0].x, 0);
        EXPECT_EQ(p[3].x, 0) << "the last side point is the right side's node point";
        if (c.points == 7) { EXPECT_TRUE(p[6].x == p[0].x && p[6].y == p[0].y) << "the cap ends at the start"; }
    }
}

TEST(PenOutline, NothingBeforeBothSidesAreReady)
{
    esScrawl s;
    s.Start(0, 200);
    s.AddPoint(POINT{0, 0}, 1000, eTouchDown);
    esScript script;
    EXPECT_EQ(0, s.BuildScript(&script));
    EXPECT_EQ(0, script.GetKind());
}

TEST(PenOutline, TwoPointSideHasTwoControlsAndNoTail)
{
    esScriptSide side;
    side.SetFactors(0.25f, 0.75f);
    side.AddSidePoint(0, 1, Gdiplus::PointF(0, 0), Gdiplus::PointF(7, 9));
    ASSERT_EQ(2u, side.GetControls().size());
    EXPECT_EQ(7, side.GetControls()[1].x) << "one point: the tail closes the chain";
    side.AddSidePoint(0, 2, Gdiplus::PointF(100, 40), Gdiplus::PointF(500, 500));
    const std::vector<POINT>& c = side.GetControls();
    ASSERT_EQ(2u, c.size());
    EXPECT_TRUE(c[0].x == 0 && c[0].y == 0);
    EXPECT_TRUE(c[1].x == 75 && c[1].y == 30) << c[1].x << "," << c[1].y;
    EXPECT_EQ(1, side.IsReady());
}

// The chain is rebuilt in place from the last two points on: after any sequence of appends and
// replacements it equals the chain of a side given its final points one by one.
TEST(PenOutline, InPlaceChainMatchesAFreshOne)
{
    const Gdiplus::PointF pts[] = {{0, 0}, {100, 10}, {180, 90}, {260, 60}, {300, 200}, {420, 210}, {500, 90}};
    const int n = (int)(sizeof(pts) / sizeof(pts[0]));
    esScriptSide grown;
    grown.SetFactors(0.25f, 0.75f);
    for (int i = 1; i <= n; i++)
    {
        // A provisional point first, then the node's final one, as the pen moves on.
        grown.AddSidePoint(0, (UINT)i, Gdiplus::PointF(pts[i - 1].X + 33, pts[i - 1].Y - 17), Gdiplus::PointF(1, 1));
        grown.AddSidePoint(0, (UINT)i, pts[i - 1], Gdiplus::PointF(9, 9));
    }
    esScriptSide fresh;
    fresh.SetFactors(0.25f, 0.75f);
    for (int i = 1; i <= n; i++)
        fresh.AddSidePoint(0, (UINT)i, pts[i - 1], Gdiplus::PointF(9, 9));
    ASSERT_EQ(fresh.GetControls().size(), grown.GetControls().size());
    EXPECT_EQ(3u * (n - 2) + 2, grown.GetControls().size());
    for (size_t i = 0; i < fresh.GetControls().size(); i++)
        EXPECT_TRUE(fresh.GetControls()[i].x == grown.GetControls()[i].x && fresh.GetControls()[i].y == grown.GetControls()[i].y)
            << i;
}

// Speed from the last sample: equal times count as standing still (the widest line), a fast
// move narrows it (86 less the per-sample limit of a fifth of the maximum); never past the maximum.
TEST(PenOutline, WidthFollowsSpeed)
{
    struct Case
    {
        DWORD dt;
        float half;
    } cases[] = {{0, 100.0f}, {1, 66.0f}, {2000, 70.0f * (87.5f - 0.1f) / 87.5f + 30.0f}};
    for (const Case& c : cases)
    {
        esScrawl s;
        s.Start(0, 200);
        s.AddPoint(POINT{0, 0}, 1000, eTouchDown);
        ASSERT_FLOAT_EQ(86.0f, s.GetNode(0).w);
        s.AddPoint(POINT{200, 0}, 1000 + c.dt, eTouchMove);
        ASSERT_EQ(2u, s.GetNodeCount()) << c.dt;
        EXPECT_NEAR(c.half, s.GetNode(1).w, 1e-3) << c.dt;
    }
}

TEST(PenOutline, StartWidthRampsInTheFirst200Ms)
{
    esScrawl s;
    TapThenStartAgain(s, 0);
    s.AddPoint(POINT{500, 500}, 1200, eTouchDown);
    ASSERT_EQ(1u, s.GetNodeCount());
    EXPECT_FLOAT_EQ(20.0f + 66.0f * 100 / 200, s.GetNode(0).w);
}

// A new stroke within the join window bridges from the last lift: within 200 ms the bridge
// point lies toward the old end, later on the far side of the new point.
TEST(PenOutline, JoinBridgesToTheLastStroke)
{
    struct Case
    {
        DWORD dt;
        UINT nodes;
        float bridgeX;
    } cases[] = {{100, 2, 50.0f}, {300, 2, 150.0f}, {700, 1, 100.0f}};
    for (const Case& c : cases)
    {
        esScrawl s;
        JoinWindow window(600);
        TapThenStartAgain(s, 0);
        s.AddPoint(POINT{100, 0}, 1100 + c.dt, eTouchDown);
        ASSERT_EQ(c.nodes, s.GetNodeCount()) << c.dt;
        EXPECT_FLOAT_EQ(c.bridgeX, s.GetNode(0).x) << c.dt;
        EXPECT_FLOAT_EQ(100.0f, s.GetNode(c.nodes - 1).x);
        if (c.nodes == 2) { EXPECT_FLOAT_EQ(s.GetMinHalf(), s.GetNode(0).w); }
    }
}

TEST(PenOutline, HighlighterHasNoBridgeAndASquareEnd)
{
    esScrawl s;
    JoinWindow window(600);
    TapThenStartAgain(s, 1);
    s.AddPoint(POINT{100, 0}, 1200, eTouchDown);
    EXPECT_EQ(1u, s.GetNodeCount());
    s.AddPoint(POINT{130, 0}, 1210, eTouchMove);
    esScript script;
    ASSERT_EQ(1, s.BuildScript(&script));
    EXPECT_EQ(7u, script.GetCount()) << "a straight closing segment";
    EXPECT_EQ(0xB0, script.GetFlags());
    EXPECT_EQ(1, script.IsHighlighter());
}

// A long stroke: nodes advance every step, the outline stays a closed chain of 3k + 1 points.
TEST(PenOutline, LongStrokeStaysAWellFormedChain)
{
    esScrawl s;
    s.Start(0, 200);
    s.AddPoint(POINT{0, 0}, 0, eTouchDown);
    esScript script;
    for (int i = 1; i <= 200; i++)
    {
        s.AddPoint(POINT{i * 20, (i % 7) * 15}, (DWORD)(i * 16), eTouchMove);
        if (s.BuildScript(&script)) { ASSERT_EQ(1u, script.GetCount() % 3) << i; }
    }
    s.AddPoint(POINT{4000, 0}, 4000, eTouchUp);
    EXPECT_GT(s.GetNodeCount(), 40u);
    EXPECT_EQ(s.GetNodeCount(), s.GetLeft().GetSideCount());
}
