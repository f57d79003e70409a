// A user moves an animated square's motion on its presentation page: a new document holds a
// red square whose role carries a motion; the Slideshow tab's timeline button shows the page
// alone with the animation timeline, a click in the timeline opens the page's animation, a click
// on the square selects its frame, the rotation mode's button gives the frame its handles, and a
// drag inside the frame moves it: the screen's frame outline stands further right and down. The
// square's role number stands at its corner. One Ctrl+Z puts the outline back.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/eptoolbartabs.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/tests/scenarios/colourbox.h"
#include "app/tests/scenarios/effectfilm.h"
#include "app/view/epdocview.h"
#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

using scenario::Box;
using scenario::Scenario;

namespace
{
const DWORD kSquareInk = 0xFFD02020;
// The dotted line of the selection's outline.
const COLORREF kOutlineDots = RGB(0, 127, 127);

Box Outline(const ui::Image& shot, const RECT& area)
{
    Box b = scenario::Where(shot, [](DWORD p) {
        return testsupport::NearColor(p, 0xFF000000u | (GetRValue(kOutlineDots) << 16) | (GetGValue(kOutlineDots) << 8) |
                                             GetBValue(kOutlineDots),
                                      30);
    });
    // Only what lies in the view counts.
    if (b.left < area.left || b.right > area.right) return Box{};
    return b;
}

} // namespace

TEST_F(Scenario, AnimationTransform)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    DrawingDesk desk;
    ASSERT_TRUE(DeskOfActiveView(desk));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    esDocument* document = doc->GetDocument();
    // The square in the middle of the page's upper half, on the view as it stands.
    const RECT square = CanvasRectAt(agent, canvas, client, {45, 50}, {55, 65});
    // Its motion turns about the square's centre.
    ASSERT_NE(effectfilm::AddMovingSquare(canvas, document->GetStyleSheet(), square, kSquareInk,
                                          scenario::Centre(square)),
              nullptr);
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();

    // The Slideshow tab's timeline button: the page alone, the timeline beside it.
    ASSERT_TRUE(ClickTimelineButton());
    ASSERT_TRUE(document->IsSinglePageMode()) << "the timeline button did not show the page alone";
    epWndTimeLine* timeline = view->GetTimeLineWnd(1);
    ASSERT_NE(timeline, nullptr) << "no timeline shows";
    RECT line{};
    ::GetClientRect(timeline->GetSafeHwnd(), &line);
    QuickClick(timeline->GetSafeHwnd(), scenario::Centre(line));
    ASSERT_TRUE(WaitUntil([&] { return agent->IsProjectMode() != 0; }, 5000)) << "a click in the timeline opened no animation";
    elfXPage* xpage = document->GetXPage(1);
    ASSERT_NE(xpage, nullptr);
    TProKpr* keeper = xpage->GetProKpr();
    ASSERT_NE(keeper, nullptr);

    // A click on the square selects its frame.
    Gdiplus::Point mid((square.left + square.right) / 2, (square.top + square.bottom) / 2);
    canvas->ToExternal(&mid, 1);
    QuickClick(viewWnd, agent->DocToClient(POINT{mid.X, mid.Y}, -1));
    ASSERT_TRUE(WaitUntil([&] { return keeper->IsCapableTransform() != 0; }, 5000))
        << "the click did not select the square's frame: state " << keeper->CheckSelState(0xFFFF);

    // Nearer, as the status bar's zoom takes the view (the editor's marks show from 30 % up),
    // with the square in the middle.
    agent->SetZoom(100, 1);
    agent->ScrollToDocPoint(mid.X, mid.Y, 1);
    session.PumpUntilIdle();

    // The rotation mode: the frame's handles.
    SendUnlessClicked(ClickMainToolButton(epcmd::kRotate), epcmd::kRotate);
    session.PumpUntilIdle();
    ASSERT_NE(agent->GetEditMode(2), 0u) << "the rotation mode is not on";
    agent->Invalidate();
    session.PumpUntilIdle();
    const RECT onFrame = ViewOnFrame();
    const ui::Image first = Shot("frame-before-drag");
    const Box before = Outline(first, onFrame);
    ASSERT_GT(before.n, 20) << "the selection's outline does not show";
    // The square's role number: a blue circle at its corner, left of and above the frame's middle.
    const Box number = scenario::Where(first, [](DWORD p) { return testsupport::NearColor(p, 0xFF6F6FF8, 40); });
    EXPECT_GT(number.n, 20) << "no role number over the page";
    EXPECT_LT(number.CentreX(), (before.left + before.right) / 2);

    // A drag inside the frame, away from its centre, 60 pixels right and 30 down.
    const zRect bounds = keeper->GetBoundsRect();
    const POINT grab = agent->DocToClient(
        POINT{bounds.left + (bounds.right - bounds.left) / 4, bounds.top + (bounds.bottom - bounds.top) / 4}, -1);
    std::vector<POINT> moves;
    for (int i = 1; i <= 6; i++) moves.push_back(POINT{grab.x + 10 * i, grab.y + 5 * i});
    HeldDrag(viewWnd, grab, moves, 50);
    session.PumpUntilIdle();
    Box after;
    WaitUntil(
        [&] {
            after = Outline(Shot("frame-after-drag"), onFrame);
            return after.n > 20 && after.left > before.left + 30;
        },
        5000);
    EXPECT_GT(after.left, before.left + 40) << "the outline did not move right: " << before.left << " -> " << after.left;
    EXPECT_GT(after.top, before.top + 15) << "the outline did not move down: " << before.top << " -> " << after.top;

    // One undo puts the motion, and the outline, back.
    Key('Z', ui::kCtrl);
    Box undone;
    WaitUntil(
        [&] {
            undone = Outline(Shot("frame-after-undo"), onFrame);
            return undone.n > 20 && std::abs(undone.left - before.left) <= 2;
        },
        5000);
    EXPECT_NEAR(undone.left, before.left, 2) << "the undo did not take the drag back";
    EXPECT_NEAR(undone.top, before.top, 2);
}
