// Reference-line coordinates of the view and the grid they snap to: the inverse of the reference
// point, the projection steps of the oblique modes, and where inserted objects go.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <cmath>

#include "app/tests/canvasview.h"
#include "document/core/esmatrix.h"
#include "document/segments/esrefline.h"

namespace
{
class RefGrid : public viewtest::CanvasView
{
protected:
    RefGrid()
    {
        Canvas()->SetActive();
        agent->SetZoom(100, 0);
    }
    ~RefGrid() override { esMatrix::m_bStd_Zdc = 0; }
    esRefLine* Lines() { return Canvas()->GetRefLine(); }
    void SetMode(DWORD mode) { Lines()->SetRefLine((Lines()->GetRefLine() & ~ES_REFLINE_MODE) | (mode << 8)); }
};
} // namespace

TEST_F(RefGrid, DocumentPointsGoBackToReferenceUnitsHalvesAwayFromZero)
{
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    Lines()->SetOrigin(1000, 2000);
    // A specified origin: the point itself, not a corner of the page.
    Lines()->SetRefLine((Lines()->GetRefLine() &
                         ~(ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED | ES_REFLINE_MODE | ES_REFLINE_ORIGIN_KIND)) |
                        ES_REFLINE_ORG_CUSTOM);
    POINT p = agent->RefLineToDoc(1, 1);
    EXPECT_EQ(p.x, 1004);
    EXPECT_EQ(p.y, 2004);
    // 1.5 goes to 2 and 0.5 to 1; -1.5 to -2.
    p = agent->DocToRefLine(POINT{1006, 2002});
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 1);
    p = agent->DocToRefLine(POINT{994, 1998});
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, -1);
    Lines()->SetRefLine(Lines()->GetRefLine() | ES_REFLINE_X_REVERSED);
    p = agent->RefLineToDoc(1, 0);
    EXPECT_EQ(p.x, 996);
    EXPECT_EQ(p.y, 2000);
    p = agent->DocToRefLine(POINT{992, 2008});
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 2);
}

TEST_F(RefGrid, InAProjectionModeTheInverseUndoesTheReferencePoint)
{
    Lines()->SetOrigin(1000, 2000);
    for (DWORD mode : {1u, 2u, 4u, 8u, 16u, 32u})
    {
        SetMode(mode);
        for (POINT ref : {POINT{10, 0}, POINT{0, 10}, POINT{-7, 25}})
        {
            const POINT doc = agent->RefLineToDoc(ref.x, ref.y);
            const POINT back = agent->DocToRefLine(doc);
            EXPECT_EQ(back.x, ref.x) << mode;
            EXPECT_EQ(back.y, ref.y) << mode;
        }
    }
}

TEST_F(RefGrid, ObliqueColumnsAreAFullStepWideUnlessTheStandardAnglesAreOn)
{
    const struct
    {
        int standard;
        POINT at, snapped;
    } cases[] = {
        // Simple factors: columns of 400; column 1 rows at 200 + 400 k, column 2 at 400 k.
        {0, {350, 100}, {400, 200}},
        {0, {350, -700}, {400, -600}},
        {0, {790, 100}, {800, 0}},
        {0, {790, 500}, {800, 400}},
        // Standard angles: columns of 400 x sqrt(0.75).
        {1, {350, 100}, {346, 200}},
        {1, {700, 500}, {693, 400}},
    };
    for (const auto& c : cases)
    {
        esMatrix::m_bStd_Zdc = c.standard;
        const POINT p = agent->SnapToGrid(c.at.x, c.at.y, 0, 0, 1, 1);
        EXPECT_EQ(p.x, c.snapped.x) << c.standard << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(p.y, c.snapped.y) << c.standard << " " << c.at.x << "," << c.at.y;
    }
}

TEST_F(RefGrid, TheProjectionStepFollowsTheModeAndDirection)
{
    const double t60 = std::tan(M_PI / 3), c30 = std::cos(M_PI / 6), t30 = std::tan(M_PI / 6);
    // The point (100, 40) through each mode and direction: the new point, the kind, the step.
    const struct
    {
        int standard;
        DWORD mode;
        int direction;
        float x, y;
        int kind;
        double step;
    } cases[] = {
        {0, 1, 1, 180, 40, 0, 800},        {0, 1, 0, 100, -10, 0, 400},
        {1, 1, 1, (float)(100 + 40 * t60), 40, 0, 400 * t60},
        {0, 2, 1, 20, 40, 0, 800},         {0, 2, 0, 100, 90, 0, 400},
        {0, 4, 1, 100, 40, 0, 400},        {1, 4, 1, 100, 40, 0, 400 * c30},
        {0, 4, 0, 100, 90, 0, 400},        {1, 4, 0, 100, (float)(40 + 100 * t30), 0, 400},
        {0, 8, 0, 100, -10, 0, 400},       {1, 8, 0, 100, (float)(40 - 100 * t30), 0, 400},
        {0, 16, 1, 140, 40, 0, 400},       {0, 16, 0, 100, 40, 5, 200},
        {0, 32, 1, 100, 40, 5, 200},       {0, 32, 0, 100, 140, 0, 400},
        {0, 0, 1, 100, 40, 0, 400},        {0, 64, 0, 100, 40, 0, 400},
    };
    for (const auto& c : cases)
    {
        esMatrix::m_bStd_Zdc = c.standard;
        SetMode(c.mode);
        Gdiplus::PointF pt(100, 40);
        int kind = 0;
        const double step = agent->GetProjectionStep(c.direction, pt, kind);
        EXPECT_NEAR(step, c.step, 1e-3) << c.mode << " " << c.direction << " " << c.standard;
        EXPECT_NEAR(pt.X, c.x, 1e-3) << c.mode << " " << c.direction << " " << c.standard;
        EXPECT_NEAR(pt.Y, c.y, 1e-3) << c.mode << " " << c.direction << " " << c.standard;
        EXPECT_EQ(kind, c.kind) << c.mode << " " << c.direction;
    }
}

TEST_F(RefGrid, WithOnlyThePagesCanvasAndThePageCornerInViewObjectsGoOneMarginAndOneStepIn)
{
    // Only the page's own canvas, which is fixed: the page decides, not the canvas's frame.
    ASSERT_TRUE(Canvas()->IsFixed());
    Lines()->SetOrigin(0, 0);
    agent->ScrollToDocPoint(0, 0, 1);
    // The client's corner lies left of and above the page's corner.
    RECT client;
    agent->GetClientRect(&client);
    const POINT corner = agent->ClientToDoc(POINT{client.left, client.top}, -1);
    ASSERT_LT(corner.x, 400);
    ASSERT_LT(corner.y, 400);
    // (400, 400) + the margin, snapped with the fine step (400 at 100 %), + one grid step.
    POINT offset = agent->GetInsertPosition(POINT{0, 0});
    EXPECT_EQ(offset.x, 1200);
    EXPECT_EQ(offset.y, 1200);
    offset = agent->GetInsertPosition(POINT{150, -30});
    EXPECT_EQ(offset.x, 1050);
    EXPECT_EQ(offset.y, 1230);
}
