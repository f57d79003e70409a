// A user plays a drawing as a slideshow: a dashed rectangle, a rectangle filled red to blue, a
// hatched one and an arrow, saved and opened again with Ctrl+O, then F5. The show's pixels, read
// from the screen, have the dashes' gaps along the dashed outline, red at the gradient's left
// and blue at its right, the hatch's ink with the paper between, and an arrow head that is
// filled and far wider than its line.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/core/esbrushinfo.h"
#include "document/scene/elfpage.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

using scenario::Box;
using scenario::BlueOf;
using scenario::GreenOf;
using scenario::RedOf;
using scenario::Scenario;
using scenario::Where;

namespace
{
const DWORD kDashInk = 0xFFFF00FF;
const DWORD kHatchInk = 0xFF00A000;
const DWORD kArrowInk = 0xFFFF8000;

bool Reddish(DWORD p)
{
    return RedOf(p) > 0xC0 && GreenOf(p) < 0x50 && BlueOf(p) < 0x60;
}
bool Bluish(DWORD p)
{
    return BlueOf(p) > 0xC0 && GreenOf(p) < 0x50 && RedOf(p) < 0x60;
}

// A closed rectangle path through four internal points of the canvas.
esShapePath* RectanglePath(esCanvas* canvas, const RECT& r)
{
    esShapePath* path = scenario::NewRectanglePath(r);
    canvas->AddItem(path, 1);
    return path;
}
} // namespace

TEST_F(Scenario, SlideshowShapes)
{
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    // The page's own drawing layer.
    auto& [viewWnd, view, agent, canvas, client] = desk;
    // Places on the view, in percent of its client area, as the canvas's internal points.
    auto inside = [&](int px0, int py0, int px1, int py1)
    {
        return CanvasRectAt(agent, canvas, client, {px0, py0}, {px1, py1});
    };

    // A dashed outline without a fill.
    esShapePath* dashed = RectanglePath(canvas, inside(30, 40, 45, 55));
    dashed->GetPenInfo()->m_crColor = kDashInk;
    dashed->GetPenInfo()->m_nWidth = 80;
    dashed->GetPenInfo()->m_dwStyle = 1;
    // Red to blue from left to right, no outline.
    esShapePath* gradient = RectanglePath(canvas, inside(50, 40, 65, 55));
    gradient->GetPenInfo()->m_crColor = 0;
    gradient->SetBrush(scenario::RedToBlueGradient());
    // A green cross hatch on the paper, no outline.
    esShapePath* hatched = RectanglePath(canvas, inside(70, 40, 85, 55));
    hatched->GetPenInfo()->m_crColor = 0;
    hatched->SetBrush(new esHatchBrush(Gdiplus::HatchStyleCross, kHatchInk, 0xFFFFFFFF));
    // A line with a filled arrow head at its right end.
    const RECT line = inside(30, 70, 80, 70);
    esShapePath* arrow = shapetest::PolylinePath({{line.left, line.top}, {line.right, line.top}});
    canvas->AddItem(arrow, 1);
    arrow->GetPenInfo()->m_crColor = kArrowInk;
    arrow->GetPenInfo()->m_nWidth = 40;
    arrow->SetCaps(0x0400, 0x0801);
    for (esShapePath* s : {dashed, gradient, hatched, arrow})
        s->RecalcLayout();
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();
    Shot("editor");

    // Kept in the document and opened again with Ctrl+O.
    epDoc* again = SaveNewAndReopen(UserFile("shapes.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();
    Shot("reopened");

    // F5: the page plays over the whole screen.
    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    // Judged once two pictures in a row agree, so that a frame still being presented is not
    // taken for the page.
    ui::Image shot, last;
    Box red, blue;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            last = std::move(shot);
            shot = Shot("show-shapes", show);
            red = Where(shot, Reddish);
            blue = Where(shot, Bluish);
            return red.n > 50 && blue.n > 50 && scenario::SamePixels(shot, last);
        },
        10000))
        << "the gradient is not on the screen: " << red.n << " red, " << blue.n << " blue";
    // The show ends before the picture is judged, so that no failure leaves it running.
    EndShow();

    // The gradient's ends at their places: red at the left, blue at the right, in one band.
    EXPECT_LT(red.left, blue.left);
    EXPECT_LT(red.right, blue.right);
    EXPECT_LT(std::abs(red.top - blue.top), 6) << "the two ends lie in one band";
    const Box dashes = Where(shot, [](DWORD p) { return testsupport::NearColor(p, kDashInk, 40); });
    const Box hatch = Where(shot, [](DWORD p) { return testsupport::NearColor(p, kHatchInk, 50); });
    // The arrow's orange, anti-aliased edges included: its thin line is never fully covered.
    auto orange = [](DWORD p)
    { return RedOf(p) > 0xE0 && GreenOf(p) - BlueOf(p) > 0x20 && GreenOf(p) < 0xE0; };
    const Box arrowInk = Where(shot, orange);
    ASSERT_FALSE(dashes.Empty()) << "no dashed outline";
    ASSERT_FALSE(hatch.Empty()) << "no hatch";
    ASSERT_FALSE(arrowInk.Empty()) << "no arrow";
    ASSERT_FALSE(red.Empty() || blue.Empty()) << "no gradient";
    // Left to right as drawn: the dashed outline, the gradient, the hatch.
    EXPECT_LT(dashes.right, red.left);
    EXPECT_LT(blue.right, hatch.left);
    EXPECT_GT(arrowInk.top, red.bottom) << "the arrow lies below the rectangles";

    // The dashes: ink and gaps alternate along the outline's top edge.
    int runs = 0, inkCount = 0;
    for (int dy = 0; dy < 3 && !runs; dy++)
    {
        const int y = dashes.top + dy;
        bool last = false;
        int n = 0, ink = 0;
        for (int x = dashes.left; x <= dashes.right; x++)
        {
            const bool now = testsupport::NearColor(shot.Pixel(x, y) | 0xFF000000, kDashInk, 60);
            ink += now;
            if (now && !last) n++;
            last = now;
        }
        if (n >= 4) runs = n, inkCount = ink;
    }
    EXPECT_GE(runs, 4) << "no gaps between the dashes";
    EXPECT_LT(inkCount, dashes.Width() * 9 / 10) << "the top edge is drawn solid";

    // The hatch: its ink and the paper between its lines.
    int paper = 0;
    for (int y = hatch.top; y <= hatch.bottom; y++)
        for (int x = hatch.left; x <= hatch.right; x++)
            paper += testsupport::NearColor(shot.Pixel(x, y) | 0xFF000000, 0xFFFFFFFF, 30) ? 1 : 0;
    EXPECT_GT(hatch.n, 30);
    EXPECT_GT(paper, hatch.n / 4) << "the hatch is a solid fill";

    // The arrow: its head at the right end is filled solid in the pen's colour and stands far
    // above and below its line.
    auto column = [&](int x, bool solid)
    {
        int n = 0;
        for (int y = arrowInk.top; y <= arrowInk.bottom; y++)
        {
            const DWORD p = shot.Pixel(x, y) | 0xFF000000;
            n += (solid ? testsupport::NearColor(p, kArrowInk, 40) : orange(p)) ? 1 : 0;
        }
        return n;
    };
    const int stem = column((arrowInk.left + arrowInk.right) / 2, false);
    int head = 0, solid = 0;
    for (int x = arrowInk.right - 40; x <= arrowInk.right; x++)
    {
        head = std::max(head, column(x, false));
        solid = std::max(solid, column(x, true));
    }
    EXPECT_GT(arrowInk.Width(), 400) << "the arrow's line";
    EXPECT_GT(stem, 0) << "no line between the ends";
    EXPECT_GE(head, 3 * stem) << "no arrow head: " << head << " against the line's " << stem;
    EXPECT_GE(solid, 6) << "the arrow head is not filled";

    EXPECT_EQ(Finish(), 0);
}
