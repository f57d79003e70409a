// The view's snap entry and its feedback: the capture distance at each zoom, Shift for the raw
// point, the grid alignment of moved rectangles, and the alignment lines and coordinate tip drawn
// into an off-screen surface.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/tests/pagesurface.h"
#include "app/agents/epsnapmanager.h"
#include "app/tests/canvasview.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
class Snapping : public viewtest::CanvasView
{
protected:
    Snapping()
    {
        Canvas()->SetActive();
        agent->SetZoom(100, 0);
    }
};

// An agent shown on a presentation page.
class ShowAgent : public epUIViewAgent
{
public:
    int IsProjectMode() override { return 1; }
};

// A manager whose alignment guides a test sets, and whose last snap a test ends.
class Marks : public epSnapManager
{
public:
    using epSnapManager::epSnapManager;
    void Horizontal(float y, float x0, float x1) { m_aAlign[0].SetHorz(y, x0, x1); }
    void Vertical(float x, float y0, float y1) { m_aAlign[1].SetVert(x, y0, y1); }
    // A finished snap at the point (a point of a shape being created: the tip may show).
    void SnappedAt(POINT pt)
    {
        Initialize(nullptr, nullptr, zPoint(pt), 0, Gdiplus::PointF(0, 0), 400);
        OnBeginSnap(1000);
        OnEndSnap(zRect(pt, pt), 0x8000000, nullptr);
    }
};

bool OrangeRed(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r >= 230 && b < 110 && g > b + 25;
}
bool Blue(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return b >= 230 && r < 110 && g > r + 25;
}
int CountWhere(const testsupport::DibSurface& s, const RECT& r, bool (*test)(DWORD))
{
    int n = 0;
    for (int y = std::max((LONG)0, r.top); y < std::min((LONG)s.height(), r.bottom); y++)
        for (int x = std::max((LONG)0, r.left); x < std::min((LONG)s.width(), r.right); x++)
            n += test(s.Pixel(x, y) & 0xFFFFFF);
    return n;
}

// The manager's feedback drawn on white with pixels as world units.
void DrawMarks(epDocument* doc, Marks& marks, testsupport::DibSurface& s)
{
    apptest::DrawThroughPageRender(s, doc->GetStyleSheet(), 0xFFFFFFFF,
                                   [&](eg_graphics::egGraphics* g) { marks.DrawSnapMarks(g, 1); });
}
} // namespace

TEST_F(Snapping, TheToleranceIsTenPixelsAndOneMoreForEveryFurtherFiveHundredPercent)
{
    ShowAgent show;
    const struct
    {
        int zoom, canvas, presentation;
    } cases[] = {{100, 1000, 500}, {200, 500, 250}, {50, 2000, 1000}, {600, 183, 100}};
    for (const auto& c : cases)
    {
        agent->SetZoom(c.zoom, 0);
        show.SetZoom(c.zoom, 0);
        EXPECT_EQ(agent->SnapTolerance(), c.canvas) << c.zoom;
        EXPECT_EQ(show.SnapTolerance(), c.presentation) << c.zoom;
    }
}

TEST_F(Snapping, ShiftKeepsTheRawPointAndNothingIsLoaded)
{
    AddSquare(1000, 1000, 2000);
    epSnapManager* m = agent->GetSnapManager();
    m->InitSnap(1, 0);
    // Next to the square's corner: without Shift the corner takes the point.
    const POINT near = Doc(POINT{1030, 1020});
    agent->SnapPoint(near.x, near.y, 0, nullptr);
    POINT p = m->GetSnapPoint(0);
    EXPECT_EQ(p.x, 1000);
    EXPECT_EQ(p.y, 1000);
    agent->SnapPoint(near.x, near.y, 4, nullptr);
    p = m->GetSnapPoint(0);
    EXPECT_EQ(p.x, 1030);
    EXPECT_EQ(p.y, 1020);
    EXPECT_EQ(m->GetSnapKind(), 0u) << "no target won";
    for (int i = 0; i < 6; i++)
        EXPECT_FALSE(m->GetAlignGuide(i).IsVisible()) << "no guide was loaded";
}

TEST_F(Snapping, AMovedAreaIsCorrectedByItsNearerEdgeOnTheGrid)
{
    // Zoom 100 without Alt: grid step 200 around the origin (0, 0).
    Canvas()->GetRefLine()->SetOrigin(0, 0);
    const struct
    {
        RECT area;
        WORD kind;
        float dx, dy;
    } cases[] = {
        // Top 3 off, bottom 1 off: the bottom's 1 corrects; left and right tie at 2: the left's.
        {{198, 203, 402, 399}, 0, 2, 1},
        {{198, 203, 402, 399}, 1, 2, 0},
        {{198, 203, 402, 399}, 2, 0, 1},
        {{198, 203, 402, 399}, 3, 0, 0},
        // A point goes onto the grid.
        {{390, -190, 390, -190}, 0, 10, -10},
    };
    for (const auto& c : cases)
    {
        Gdiplus::PointF pt(1000, 1000);
        agent->AlignAreaToGrid(zRect(c.area), c.kind, pt, 0);
        EXPECT_FLOAT_EQ(pt.X, 1000 + c.dx) << c.area.left << " " << c.kind;
        EXPECT_FLOAT_EQ(pt.Y, 1000 + c.dy) << c.area.left << " " << c.kind;
    }
}

TEST(SnapTip, TheTipFlipsLeftAtTheRightEdgeAndBelowAtTheTop)
{
    const RECT client{0, 0, 400, 300};
    const SIZE box{60, 11};
    const struct
    {
        POINT at;
        RECT tip;
    } cases[] = {
        {{100, 100}, {110, 84, 170, 95}},
        // Less than the box and its room to the right: left of the point.
        {{340, 100}, {275, 84, 335, 95}},
        // Less than the box's height and room above: below the point.
        {{100, 15}, {110, 20, 170, 31}},
        {{390, 5}, {325, 10, 385, 21}},
        // Room on the right and above: right of and above the point.
        {{30, 100}, {40, 84, 100, 95}},
    };
    for (const auto& c : cases)
    {
        const RECT r = epSnapManager::PlaceTip(c.at, box, client);
        EXPECT_EQ(r.left, c.tip.left) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.top, c.tip.top) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.right, c.tip.right) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.bottom, c.tip.bottom) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Snapping, TheTipShowsXInOrangeRedAndYInBlueBesideTheSnappedPoint)
{
    Marks marks(agent);
    RECT client;
    agent->GetClientRect(&client);
    ASSERT_GT(client.right, 200);
    ASSERT_GT(client.bottom, 100);
    testsupport::DibSurface s(client.right, client.bottom);
    const POINT at{60, 80};
    marks.SnappedAt(at);
    ASSERT_TRUE(marks.CanDrawPointTip());
    DrawMarks(doc, marks, s);
    s.SavePng(testsupport::OutputDir() + "/snap_tip.png");
    // Right of and above the point: x on the left of the box, y on its right.
    const RECT box = epSnapManager::PlaceTip(at, SIZE{200, 11}, client);
    const RECT left{box.left, box.top - 2, box.left + 40, box.bottom + 2};
    EXPECT_GT(CountWhere(s, left, OrangeRed), 0);
    EXPECT_EQ(CountWhere(s, RECT{0, 0, at.x, client.bottom}, OrangeRed), 0) << "nothing left of the point";
    EXPECT_EQ(CountWhere(s, RECT{0, at.y, client.right, client.bottom}, OrangeRed), 0) << "nothing below it";
    EXPECT_GT(CountWhere(s, RECT{at.x, 0, client.right, at.y}, Blue), 0);
    EXPECT_EQ(marks.GetLastTipPoint().x, at.x);

    // At the right edge the tip stands left of the point.
    const POINT edge{client.right - 4, 80};
    marks.SnappedAt(edge);
    DrawMarks(doc, marks, s);
    EXPECT_GT(CountWhere(s, RECT{0, 0, edge.x, edge.y}, OrangeRed), 0);
    EXPECT_EQ(CountWhere(s, RECT{edge.x, 0, client.right, client.bottom}, OrangeRed), 0);
    // At the top it stands below.
    const POINT top{60, 3};
    marks.SnappedAt(top);
    DrawMarks(doc, marks, s);
    EXPECT_GT(CountWhere(s, RECT{top.x, top.y, client.right, client.bottom}, OrangeRed), 0);
}

TEST_F(Snapping, AlignmentLinesAreRedAndMovedOnePixelOffTheEdge)
{
    const DWORD red = 0xFFFF0000;
    // Where a plain one-pixel line at y 50 and one at x 100 land on this surface.
    testsupport::DibSurface plain(300, 200);
    ASSERT_NO_FATAL_FAILURE(apptest::DrawThroughPageRender(plain, doc->GetStyleSheet(), 0xFFFFFFFF, [&](eg_graphics::egGraphics* g) {
        g->SetSmoothingMode((Gdiplus::SmoothingMode)0);
        eg_graphics::egPen pen(red, 1);
        g->DrawLine(&pen, 20, 50, 250, 50);
        g->DrawLine(&pen, 100, 10, 100, 180);
    }));
    auto fullestRow = [&](const testsupport::DibSurface& s) {
        int best = -1, most = 0;
        for (int y = 0; y < 200; y++)
            if (const int n = s.Count(red, 20, y, 250, y + 1); n > most) most = n, best = y;
        return best;
    };
    auto fullestColumn = [&](const testsupport::DibSurface& s) {
        int best = -1, most = 0;
        for (int x = 0; x < 300; x++)
            if (const int n = s.Count(red, x, 10, x + 1, 180); n > most) most = n, best = x;
        return best;
    };
    const int edgeRow = fullestRow(plain), edgeColumn = fullestColumn(plain);
    ASSERT_GE(edgeRow, 0);
    ASSERT_GE(edgeColumn, 0);

    Marks marks(agent);
    testsupport::DibSurface s(300, 200);
    marks.Horizontal(50, 20, 250);
    marks.Vertical(100, 10, 180);
    DrawMarks(doc, marks, s);
    s.SavePng(testsupport::OutputDir() + "/snap_align_lines.png");
    EXPECT_EQ(fullestRow(s), edgeRow + 1) << "one pixel below the edge it aligns";
    EXPECT_EQ(fullestColumn(s), edgeColumn + 1) << "one pixel right of it";
    const int along = s.Count(red, 20, edgeRow + 1, 250, edgeRow + 2);
    EXPECT_GT(along, 20);
    EXPECT_LT(along, 200) << "dotted, not solid";
    // No guide, no line.
    Marks none(agent);
    DrawMarks(doc, none, s);
    EXPECT_EQ(s.Count(red, 0, 0, 300, 200), 0);
}

TEST_F(Snapping, RedrawingTheMarksPutsThemOnTheScreenAtOnce)
{
    ShowCanvasAround(POINT{3000, 3000});
    RECT client;
    ::GetClientRect(hwnd, &client);
    // The window's picture holds its frame: the client area starts inside it.
    RECT window;
    ::GetWindowRect(hwnd, &window);
    POINT inside{0, 0};
    ::ClientToScreen(hwnd, &inside);
    const int ox = inside.x - window.left, oy = inside.y - window.top;
    // A guide across the middle of the view, in page coordinates (no reference matrix).
    const POINT mid = agent->ClientToDoc(POINT{client.right / 2, client.bottom / 2}, -1);
    const POINT left = agent->ClientToDoc(POINT{client.right / 4, client.bottom / 2}, -1);
    const POINT right = agent->ClientToDoc(POINT{client.right * 3 / 4, client.bottom / 2}, -1);
    Marks marks(agent);
    marks.Horizontal((float)mid.y, (float)left.x, (float)right.x);
    const ui::Image before = session.Snapshot(hwnd);
    marks.RedrawMarks(0);
    const ui::Image after = session.Snapshot(hwnd);
    const int y = agent->DocToClient(mid, -1).y;
    auto redIn = [&](const ui::Image& shot, int row) {
        int n = 0;
        for (int x = client.right / 4; x < client.right * 3 / 4; x++)
            n += (shot.Pixel(ox + x, oy + row) & 0xFFFFFF) == 0xFF0000;
        return n;
    };
    int redBefore = 0, redAround = 0;
    for (int row = y - 3; row <= y + 3; row++)
    {
        redBefore += redIn(before, row);
        redAround += redIn(after, row);
    }
    EXPECT_EQ(redBefore, 0);
    EXPECT_GT(redAround, client.right / 8) << "a dotted red line across half the view, at the guide";
}

// Tab held turns the snapping to the shapes' lines round for the point taken meanwhile; the
// next point without it snaps as before.
TEST_F(Snapping, TabTurnsLineSnappingRoundForOnePoint)
{
    AddSquare(1110, 1110, 2000);
    epSnapManager* m = agent->GetSnapManager();
    auto snapped = [&](POINT internal) {
        m->InitSnap(1, 0);
        const POINT at = Doc(internal);
        agent->SnapPoint(at.x, at.y, 0, nullptr);
        return m->GetSnapPoint(0);
    };
    // Level with the square's top edge, far beside it: only the edge's line can take the point.
    const POINT nearEdge{6050, 1135};
    const POINT plain = snapped(nearEdge);
    session.KeyDown(VK_TAB);
    const POINT turned = snapped(nearEdge);
    session.KeyUp(VK_TAB);
    const POINT again = snapped(nearEdge);
    // Line snapping is off by default: the grid takes the point; with Tab the edge's line does.
    EXPECT_EQ(plain.x, 6000);
    EXPECT_EQ(plain.y, 1200);
    EXPECT_EQ(turned.y, 1110) << "Tab did not turn line snapping on";
    EXPECT_EQ(again.x, plain.x) << "Tab's turn outlived the key";
    EXPECT_EQ(again.y, plain.y);
}
