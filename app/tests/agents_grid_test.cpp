// The view's snapping grid: the step follows the zoom (finer or coarser with the zoom-step
// flag), a point goes to the nearest grid point around the origin, and an oblique projection
// has narrower columns with every other column shifted by half a step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "document/core/esmatrix.h"

TEST(ViewGrid, TheStepFollowsTheZoomAndAPointGoesToTheNearestGridPoint)
{
    epUIViewAgent agent;
    const struct
    {
        int zoom, fine, step;
        POINT at, origin, snapped;
    } cases[] = {
        {100, 0, 200, {250, 130}, {0, 0}, {200, 200}},
        {50, 1, 800, {1300, -500}, {0, 0}, {1600, -800}},
        {50, 0, 400, {-590, 610}, {0, 0}, {-400, 800}},
        {100, 1, 400, {650, 190}, {50, 0}, {850, 0}},
        {300, 0, 200, {299, 301}, {0, 0}, {200, 400}},
        {400, 0, 100, {149, -151}, {0, 0}, {100, -200}},
        {400, 1, 200, {310, 90}, {10, 10}, {410, 10}},
    };
    for (const auto& c : cases)
    {
        agent.SetZoom(c.zoom, 0);
        ASSERT_EQ(agent.GetZoom(), c.zoom);
        EXPECT_EQ(agent.GridStepAt(c.fine), c.step) << c.zoom << " " << c.fine;
        const POINT p = agent.SnapToGrid(c.at.x, c.at.y, c.origin.x, c.origin.y, 0, c.fine);
        EXPECT_EQ(p.x, c.snapped.x) << c.zoom << " " << c.fine;
        EXPECT_EQ(p.y, c.snapped.y) << c.zoom << " " << c.fine;
    }
}

TEST(ViewGrid, AnObliqueProjectionShiftsEveryOtherColumnByHalfAStep)
{
    epUIViewAgent agent;
    agent.SetZoom(100, 0);
    // The narrow columns come with the standard angles (the simple factors keep full steps).
    esMatrix::m_bStd_Zdc = 1;
    // Step 400: columns 400 x sqrt(0.75) (about 346.4) wide; odd columns' rows at 200 + 400 k.
    const struct
    {
        POINT at, snapped;
    } cases[] = {
        {{350, 100}, {346, 200}},   // column 1: the row nearest above the half step
        {{350, -700}, {346, -600}}, // the sign of the offset stays
        {{700, 100}, {693, 0}},     // column 2 is not shifted
        {{700, 500}, {693, 400}},
        {{0, 150}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        const POINT p = agent.SnapToGrid(c.at.x, c.at.y, 0, 0, 1, 1);
        EXPECT_EQ(p.x, c.snapped.x) << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.y, c.snapped.y) << c.at.x << "," << c.at.y;
    }
    esMatrix::m_bStd_Zdc = 0;
}
