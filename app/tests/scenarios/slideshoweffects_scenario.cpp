// A user plays a page whose green square flies in from the left at the first step and whose
// blue square is wiped in at the second: saved, opened again with Ctrl+O, then F5 and the step
// key. The green square, read from the screen, lies left of its place at the fly-in's first
// frames and rests at its place after them; a click on the page takes the second step, which
// plays the wipe, and the step-back key makes the wipe wait again with the screen as it was
// before that step.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/effectfilm.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/tests/scenarios/colourbox.h"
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
#include "document/scene/elfpage.h"
#include "document/scene/elflamp.h"
#include "document/scene/tplykpr.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

using scenario::Box;
using scenario::Scenario;

namespace
{
const DWORD kFlyInk = 0xFF00B000;
const DWORD kWipeInk = 0xFF0030E0;
// Effect words: kind in bits 8-15, direction in 4-7, options in the high half (bit 0 motion,
// bit 1 clip). A fly-in from the left (kind 3, direction 1) and a wipe from the left (clear,
// kind 1, direction 1).
const DWORD kFlyIn = 0x00010310;
const DWORD kWipe = 0x00020110;
// Frames of each effect: long enough that the X server's slower pictures (a second apiece in
// a sanitized build) still catch the fly-in on its way.
const int kEffectFrames = 300;

// Where the ink shows, within 40 levels a channel.
Box Where(const ui::Image& shot, DWORD ink)
{
    return scenario::Where(shot, [ink](DWORD p) { return testsupport::NearColor(p, ink, 40); });
}

// Enough of the ink for a square to count as shown.
bool Shown(const Box& b)
{
    return b.n >= 50;
}

// A filled square path without outline through the canvas's internal points of r.
esShapePath* Square(esCanvas* canvas, const RECT& r, DWORD ink)
{
    esShapePath* path = scenario::NewRectanglePath(r);
    canvas->AddItem(path, 1);
    path->GetPenInfo()->m_crColor = 0;
    path->SetBrush(new esSolidBrush(ink, 255));
    path->RecalcLayout();
    return path;
}

// The shape's role gets one click-started film holding one effect over kEffectFrames frames.
void AddEffect(esShapePath* shape, esStyleSheet* sheet, const WCHAR* name, DWORD word)
{
    effectfilm::AddEffect(shape, sheet, name, word, kEffectFrames, 2);
}

// The play page's act and the acts of the two squares on it.
struct PageAct
{
    eaActScene* scene = nullptr;
    eaAct* fly = nullptr;
    eaAct* wipe = nullptr;
    explicit PageAct(epPlayView* play)
    {
        elfPPage* page = play ? play->GetActivePage() : nullptr;
        TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
        scene = keeper ? keeper->GetScene() : nullptr;
        if (!scene) return;
        scene->EnumAllRoleActs([this](eaAct* act) {
            const WCHAR* name = act->GetActor()->GetRoleName();
            if (!name) return;
            if (std::u16string(name) == u"fly") fly = act;
            if (std::u16string(name) == u"wipe") wipe = act;
        });
    }
    // The play status of an act's film: 1 waits for its step, 3 plays, 4 played; 0 without one.
    // The act moves past its last film when that ends: the film is the actor's first.
    static DWORD Status(const eaAct* act)
    {
        eaFilm* film = act ? act->GetActor()->GetFirstFilm() : nullptr;
        return film ? film->GetPlayState() & 7 : 0;
    }
    DWORD Fly() const { return Status(fly); }
    DWORD Wipe() const { return Status(wipe); }
};
} // namespace

TEST_F(Scenario, SlideshowEffects)
{
    DrawingDesk desk;
    epDoc* doc = nullptr;
    ASSERT_TRUE(StartDrawingDesk(desk, DrawOn::FirstPage, &doc));
    auto& [viewWnd, view, agent, canvas, client] = desk;
    auto inside = [&](int px0, int py0, int px1, int py1) {
        return CanvasRectAt(agent, canvas, client, {px0, py0}, {px1, py1});
    };
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    AddEffect(Square(canvas, inside(55, 35, 65, 50), kFlyInk), sheet, u"fly", kFlyIn);
    AddEffect(Square(canvas, inside(70, 35, 80, 50), kWipeInk), sheet, u"wipe", kWipe);
    if (HasFatalFailure()) return;
    doc->SetModifiedFlag(TRUE);
    agent->Invalidate();
    session.PumpUntilIdle();
    Shot("editor");

    epDoc* again = SaveNewAndReopen(UserFile("effects.qrd"));
    ASSERT_NE(again, nullptr);
    session.PumpUntilIdle();

    epPlayView* play = StartShowUntil([](epPlayView* shown) {
        const PageAct act(shown);
        return act.Fly() == 1 && act.Wipe() == 1;
    });
    ASSERT_NE(play, nullptr) << "no show started, or the effects do not wait for their steps";
    const HWND show = play->m_hWnd;
    Shot("show-before-steps", show);

    // The step key (Right, as a new user finds the keys; a click takes the same step): the
    // fly-in plays its frames, the wipe waits for the next step. The key goes without the
    // screen check that follows other keys, which would let the first frames pass unseen.
    session.Key(VK_RIGHT, ui::kNone);
    std::vector<int> centres;
    const bool flown = WaitUntil(
        [&] {
            const DWORD status = PageAct(play).Fly();
            const Box fly = Where(Shot("show-fly-in", show), kFlyInk);
            if (Shown(fly)) centres.push_back(fly.CentreX());
            return status == 4;
        },
        15000);
    ui::Image beforeWipe;
    Box landed;
    const bool settled = WaitUntil(
        [&] {
            beforeWipe = Shot("show-after-fly-in", show);
            const Box now = Where(beforeWipe, kFlyInk);
            const bool same = Shown(now) && now.left == landed.left && now.right == landed.right;
            landed = now;
            return same;
        },
        10000);
    const DWORD wipeAfterFly = PageAct(play).Wipe();

    // The second step is a click on the page above the squares: it plays the wipe, and turns
    // no page while a step is left. Through the X server the press and the release go back to
    // back (the program clock moves while the show's threads sleep, and a press held longer
    // than a tap is no click); a click the stage made no click of (no ripple) is sent again.
    const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    RECT shownArea{};
    ::GetClientRect(show, &shownArea);
    // The page may run past the window: the part of it on the screen.
    const LONG shownTop = std::max(onView.top, shownArea.top), shownBottom = std::min(onView.bottom, shownArea.bottom);
    const POINT above{(onView.left + onView.right) / 2, shownTop + (shownBottom - shownTop) / 6};
    bool clicked = false;
    for (int attempt = 0; attempt < 3 && !clicked; ++attempt)
    {
        if (attempt) session.Advance(800);
        const size_t ripples = play->GetStage()->GetRipples().size();
        HandClick(show, above);
        clicked = WaitUntil([&] { return play->GetStage()->GetRipples().size() > ripples; }, 8000);
    }
    const bool wiped = clicked && WaitUntil([&] { return PageAct(play).Wipe() == 4; }, 15000);
    const int pageAfterClick = play->GetActivePage() ? play->GetActivePage()->GetPPage() : -1;
    const int stateAfterClick = play->GetStage()->GetState();
    Shot("show-after-wipe", show);
    // The step back (Left; Page Up and Page Down go to the pages) takes the wipe back: it waits
    // again and the screen shows the page before it.
    Key(VK_LEFT);
    const bool back = WaitUntil([&] { return PageAct(play).Wipe() == 1; }, 10000);
    const DWORD flyAfterBack = PageAct(play).Fly();
    const Box wipeBefore = Where(beforeWipe, kWipeInk);
    bool same = false;
    WaitUntil(
        [&] {
            const Box now = Where(Shot("show-step-back", show), kWipeInk);
            same = now.n == wipeBefore.n && now.left == wipeBefore.left && now.right == wipeBefore.right;
            return same;
        },
        10000);
    // The show ends before the results are judged, so that no failure leaves it running.
    EndShow();

    ASSERT_TRUE(flown) << "the step did not play the fly-in to its end";
    EXPECT_EQ(wipeAfterFly, 1u) << "the wipe waits for its own step";
    ASSERT_TRUE(settled && Shown(landed)) << "the green square does not rest on the screen after its effect";
    ASSERT_FALSE(centres.empty());
    // The frames on the way show the square left of its place, coming in from the stage's left.
    EXPECT_LT(*std::min_element(centres.begin(), centres.end()), landed.CentreX() - 20)
        << "the square did not start outside its place: first seen at x " << centres.front() << ", landed at "
        << landed.CentreX() << "; seen at " << [&] {
               std::string all;
               for (int x : centres) all += std::to_string(x) + " ";
               return all;
           }();
    ASSERT_TRUE(clicked) << "the click did not reach the show";
    ASSERT_TRUE(wiped) << "the click did not play the wipe";
    EXPECT_EQ(0, pageAfterClick) << "the click turned the page";
    EXPECT_EQ(ePlayPlaying, stateAfterClick) << "the click on a page with a step left ended the show";
    EXPECT_TRUE(back) << "the step back did not make the wipe wait again";
    EXPECT_EQ(flyAfterBack, 4u) << "the step back keeps the fly-in played";
    EXPECT_TRUE(same) << "after the step back the screen does not show the page as it was before the wipe";
}
