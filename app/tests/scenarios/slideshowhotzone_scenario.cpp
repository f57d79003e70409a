// A teacher gives a square an effect that waits for a click on the square itself, saves,
// reopens and plays with F5: a click on the page beside the square leaves the effect waiting;
// a click on the square plays it (the square is wiped in) and turns no page. Escape ends the
// show.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/effectfilm.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tplykpr.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
const DWORD kInk = 0xFF0030E0;
// A wipe from the left.
const DWORD kWipe = 0x00020110;
const int kEffectFrames = 30;

// The square's act: its film's play status (1 waits, 3 plays, 4 played; 0 without one).
DWORD SquareStatus(epPlayView* play)
{
    elfPPage* page = play ? play->GetActivePage() : nullptr;
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    eaActScene* scene = keeper ? keeper->GetScene() : nullptr;
    if (!scene) return 0;
    DWORD status = 0;
    scene->EnumAllRoleActs([&](eaAct* act) {
        const WCHAR* name = act->GetActor()->GetRoleName();
        if (!name || std::u16string(name) != u"square") return;
        eaFilm* film = act->GetActor()->GetFirstFilm();
        status = film ? film->GetPlayState() & 7 : 0;
    });
    return status;
}

// A square of the ink over r on the canvas, whose role "square" gets an effect film that
// stops as `stop` says (trigger kind and what follows).
void AddSquare(esCanvas* canvas, esStyleSheet* sheet, const RECT& r, DWORD stop)
{
    auto* square = scenario::NewRectanglePath(r);
    canvas->AddItem(square, 1);
    square->GetPenInfo()->m_crColor = 0;
    square->SetBrush(new esSolidBrush(kInk, 255));
    square->RecalcLayout();
    ASSERT_NO_FATAL_FAILURE(effectfilm::AddEffect(square, sheet, u"square", kWipe, kEffectFrames, stop));
}
} // namespace

TEST_F(Scenario, SlideshowHotZone)
{
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const RECT r = CanvasRectAt(agent, canvas, client, {55, 40}, {70, 60});
    // Trigger kind 4: the film waits for a click on its own object.
    ASSERT_NO_FATAL_FAILURE(AddSquare(canvas, doc->GetDocument()->GetStyleSheet(), r, 4));
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();
    epDoc* again = SaveNewAndReopen(UserFile("hotzone.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();

    epPlayView* play = StartShowUntil([](epPlayView* shown) { return SquareStatus(shown) == 1; });
    ASSERT_NE(play, nullptr) << "no show started, or the square's effect does not wait: "
                             << SquareStatus(ActivePlayView());
    // A click that ended the show leaves no play view behind to ask.
    epPlayView* const shown = play;
    auto status = [&] { return ActivePlayView() == shown ? SquareStatus(shown) : 0u; };
    const HWND show = play->m_hWnd;
    esStage* stage = play->GetStage();
    const zRect onView = stage->GetCurLamp()->GetPageRectOnView();
    RECT shownArea{};
    ::GetClientRect(show, &shownArea);
    // The square on the screen: its middle as the play page maps it.
    const zPoint middle = stage->GetCurLamp()->PtoV(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    const LONG shownTop = std::max(onView.top, shownArea.top), shownBottom = std::min(onView.bottom, shownArea.bottom);
    const POINT beside{onView.left + (onView.right - onView.left) / 5, shownTop + (shownBottom - shownTop) / 6};
    // A click the stage made nothing of (through the X server a press and its release can reach
    // it further apart than a tap) is sent again, three times at most.
    auto click = [&](POINT at, auto taken) {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            session.Advance(800);
            HandClick(show, at);
            if (WaitUntil(taken, 5000)) return true;
        }
        return false;
    };
    const size_t ripples = stage->GetRipples().size();
    const bool besideClicked = click(beside, [&] { return stage->GetRipples().size() > ripples; });
    session.Advance(500);
    session.PumpUntilIdle();
    const DWORD afterBeside = status();
    const bool played = click(POINT{middle.x, middle.y}, [&] { return status() >= 3; }) &&
                        WaitUntil([&] { return status() == 4; }, 15000);
    const DWORD afterSquare = status();
    const int pageAfter = ActivePlayView() == shown && play->GetActivePage() ? play->GetActivePage()->GetPPage() : -1;
    Shot("show-after-square", show);
    EndShow();

    ASSERT_TRUE(besideClicked) << "the click beside the square did not reach the show";
    EXPECT_EQ(1u, afterBeside) << "a click beside the square played its effect";
    EXPECT_TRUE(played) << "the click on the square did not play its effect: " << afterSquare;
    EXPECT_EQ(0, pageAfter) << "the click on the square turned the page";
}

// A teacher makes the square of a one-page document a button: its effect waits for a click on
// the square, and when it has played the show goes on to the next page. Played with F5, a
// click on the square plays the effect, and as there is no next page the show's end page
// comes.
TEST_F(Scenario, SlideshowHotZoneJump)
{
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    const RECT r = CanvasRectAt(agent, canvas, client, {55, 40}, {70, 60});
    // Trigger kind 4 with the action "next page" (1) in bits 4 to 6.
    ASSERT_NO_FATAL_FAILURE(AddSquare(canvas, doc->GetDocument()->GetStyleSheet(), r, 4 | (1 << 4)));
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();

    epPlayView* play = StartShowUntil([](epPlayView* shown) { return SquareStatus(shown) == 1; });
    ASSERT_NE(play, nullptr) << "no show started, or the square's effect does not wait: "
                             << SquareStatus(ActivePlayView());
    epPlayView* const shown = play;
    const HWND show = play->m_hWnd;
    esStage* stage = play->GetStage();
    const int before = stage->GetState();
    const zPoint middle = stage->GetCurLamp()->PtoV(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // A click the stage made nothing of is sent again, three times at most.
    bool ended = false;
    for (int attempt = 0; attempt < 3 && !ended; ++attempt)
    {
        session.Advance(800);
        HandClick(show, POINT{middle.x, middle.y});
        ended =
            WaitUntil([&] { return ActivePlayView() == shown && stage->GetState() == ePlayEndPage; }, 8000);
    }
    const int after = ActivePlayView() == shown ? stage->GetState() : -1;
    Shot("show-after-jump", show);
    EndShow();

    EXPECT_EQ(ePlayPlaying, before);
    EXPECT_TRUE(ended) << "the square's effect did not lead on: the show stays in state " << after;
}
