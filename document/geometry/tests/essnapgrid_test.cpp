// Snapping onto the grid where an object crosses it, on the plain grid and on the grids of the
// projected view modes, and the view-mode matrices those grids are seen through.
#include <gtest/gtest.h>

#include <cmath>

#include "document/core/esmatrix.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/tests/snapprobe_fixture.h"

using Gdiplus::PointF;
using snaptest::ExpectNear;

namespace
{
PointF Mapped(const Gdiplus::Matrix& m, PointF p)
{
    m.TransformPoints(&p, 1);
    return p;
}
} // namespace

// Each mode's images of one step along x and one along y from the centre, which stays fixed;
// the true-angle switch changes only the proportions of modes 1, 2, 4 and 8.
TEST(ViewModeMatrix, EachModeProjectsThePlaneAboutItsFixedCentre)
{
    struct Case
    {
        DWORD mode;
        int trueAngles;
        PointF alongX, alongY;
    };
    const float c30 = 86.6025f;
    const Case cases[] = {
        {0, 0, {100, 0}, {0, 100}},       {3, 0, {100, 0}, {0, 100}},
        {1, 0, {100, 50}, {-100, 50}},    {1, 1, {c30, 50}, {-c30, 50}},
        {2, 0, {100, -50}, {100, 50}},    {2, 1, {c30, -50}, {c30, 50}},
        {4, 0, {100, -50}, {0, 100}},     {4, 1, {c30, -50}, {0, 100}},
        {8, 0, {100, 50}, {0, 100}},      {8, 1, {c30, 50}, {0, 100}},
        {16, 0, {100, 0}, {-25, 25}},     {16, 1, {100, 0}, {-25, 25}},
        {32, 0, {25, -25}, {0, 100}},     {32, 1, {25, -25}, {0, 100}},
    };
    const int kept = esMatrix::m_bStd_Zdc;
    const PointF c(1000, 2000);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " true angles " << k.trueAngles);
        esMatrix::m_bStd_Zdc = k.trueAngles;
        esMatrix m;
        m.SetViewMode(k.mode, zPoint(1000, 2000));
        ExpectNear(Mapped(m, c), c, 1e-3);
        ExpectNear(Mapped(m, PointF(c.X + 100, c.Y)), PointF(c.X + k.alongX.X, c.Y + k.alongX.Y), 1e-2);
        ExpectNear(Mapped(m, PointF(c.X, c.Y + 100)), PointF(c.X + k.alongY.X, c.Y + k.alongY.Y), 1e-2);
        EXPECT_TRUE(m.IsInvertible());
    }
    esMatrix::m_bStd_Zdc = kept;

    // A matrix that held anything before starts over.
    esMatrix m(2, 0, 0, 2, 5, 5);
    m.SetViewMode(0, zPoint(10, 10));
    EXPECT_TRUE(m.IsIdentity());
}

// A line passing near a grid point snaps where it crosses a grid line through that point. Under
// a view mode the grid is the projected one: the slanted grid lines cross the object where the
// plain grid's would not, and without a grid the point on the line is the foot of the pointer.
TEST(SnapGrid, AnObjectSnapsWhereItCrossesTheGridOfTheViewMode)
{
    struct Case
    {
        DWORD mode;
        int grid;
        POINT a, b, pointer;
        PointF want;
    };
    // The grid origin is (1000, 2000) and its pitch 100; the points are offsets from the origin.
    const Case cases[] = {
        // The plain grid's line x = 300 crosses the horizontal line.
        {0, 100, {0, 90}, {1000, 90}, {306, 93}, {300, 90}},
        // Mode 16: the plain column x = 400 is the slanted line x + y = 400 on the page.
        {16, 100, {0, 90}, {1000, 90}, {306, 93}, {310, 90}},
        // Mode 32: the plain row y = 400 is the slanted line x + y = 400.
        {32, 100, {90, 0}, {90, 1000}, {93, 306}, {90, 310}},
        // No grid: the foot of the pointer on the line.
        {16, 0, {0, 90}, {1000, 90}, {306, 93}, {306, 90}},
    };
    const int kept = esMatrix::m_bStd_Zdc;
    esMatrix::m_bStd_Zdc = 0;
    esSnapManager::SetSnapOption(0x0FFFFFFE);
    const POINT o{1000, 2000};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " grid " << c.grid);
        esSnapManager mgr;
        mgr.InitSnap(1, 0);
        mgr.Initialize(nullptr, nullptr, zPoint(o.x + c.pointer.x, o.y + c.pointer.y), c.mode,
                       PointF((float)o.x, (float)o.y), c.grid);
        mgr.OnBeginSnap(8);
        const POINT line[2] = {{o.x + c.a.x, o.y + c.a.y}, {o.x + c.b.x, o.y + c.b.y}};
        mgr.SnapLines(line, 2, ES_SNAP_OUTLINE);
        mgr.OnEndSnap(zRect(), 0, nullptr);
        ExpectNear(mgr.GetSnapPointF(0), PointF((float)o.x + c.want.X, (float)o.y + c.want.Y), 0.5);
        EXPECT_EQ(mgr.GetOutPointType(), 14u);
    }
    esMatrix::m_bStd_Zdc = kept;
}
