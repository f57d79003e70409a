// A user types a line of large capitals, gives its paragraph an entrance that fades the text in
// letter by letter, and plays the page with F5 and the step key. While the entrance plays, the
// screen shows the first letters inked and the last ones still blank; at its end every letter
// shows, where the whole line stands.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tplykpr.h"
#include "document/style/esstylesheet.h"

using scenario::Scenario;

namespace
{
// A fade (no clip: a clipping effect is not spread over parts), and the film's option that
// spreads its show over the letters of the text one after another. The whole line fading in
// would turn every letter dark at once; letter by letter the first ones are dark while the last
// are still faint.
const DWORD kFade = 0x40000000;
const DWORD kByLetter = 1u << 19;
// Frames of the film: long enough that the X server's slower pictures still catch the letters
// on their way.
const int kFrames = 600;

// The play status of the paragraph's film: 1 waits for its step, 3 plays, 4 played; 0 without.
DWORD LettersStatus(epPlayView* play)
{
    elfPPage* page = play ? play->GetActivePage() : nullptr;
    TPlyKpr* keeper = page ? page->GetPlayKpr() : nullptr;
    eaActScene* scene = keeper ? keeper->GetScene() : nullptr;
    if (!scene) return 0;
    DWORD status = 0;
    scene->EnumAllRoleActs([&status](eaAct* act) {
        const WCHAR* name = act->GetActor()->GetRoleName();
        if (!name || std::u16string(name) != u"letters") return;
        eaFilm* film = act->GetActor()->GetFirstFilm();
        status = film ? film->GetPlayState() & 7 : 0;
    });
    return status;
}

} // namespace

TEST_F(Scenario, SlideshowLetters)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(TypeInMainSizeBox(u"48"));
    Type(u"HHHHHHHH");
    const std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_FALSE(paras.empty());
    esStyleSheet* sheet = doc->GetDocument()->GetStyleSheet();
    ASSERT_NE(paras[0]->SetRole(sheet, u"letters"), 0);
    esRole* role = paras[0]->GetRole();
    ASSERT_NE(role, nullptr);
    anFilm* film = new anFilm(0, kFrames);
    film->m_dwRepeat = kByLetter;
    auto* effect = new anEffect();
    effect->ResetPos(kFrames - 1);
    effect->ResetLength(kFrames / 2);
    effect->m_dwEffect = kFade;
    film->Add(effect);
    // Trigger kind 2: the film waits for a step.
    film->m_stop.dwStop = 2;
    role->AddFilm(film);
    doc->SetModifiedFlag(TRUE);
    session.PumpUntilIdle();
    Shot("editor");

    epPlayView* play = StartShowUntil([](epPlayView* shown) { return LettersStatus(shown) == 1; });
    ASSERT_NE(play, nullptr) << "no show started, or the letters do not wait for their step";
    const HWND show = play->m_hWnd;
    // The upper part of the page on the window, inside its edge line: the line of text is there,
    // the toolbar's buttons below it.
    const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    RECT area{};
    ::GetClientRect(show, &area);
    area = RECT{std::max<LONG>(onView.left, area.left), std::max<LONG>(onView.top, area.top),
                std::min<LONG>(onView.right, area.right), std::min<LONG>(onView.bottom, area.bottom)};
    area = RECT{area.left + 8, area.top + 8, area.right - 8, area.top + (area.bottom - area.top) * 3 / 5};
    // The page comes on the screen with its text hidden until the step.
    int inkBefore = -1;
    WaitUntil(
        [&] {
            inkBefore = InkIn(Shot("show-before-step", show), area).dark;
            return inkBefore == 0;
        },
        10000);

    // The step key; sent without the screen check that follows other keys, which would let the
    // first frames pass unseen.
    session.Key(VK_RIGHT, ui::kNone);
    // The ink of the page on the frames while the letters come in.
    std::vector<scenario::Ink> onTheWay;
    const bool played = WaitUntil(
        [&] {
            const DWORD status = LettersStatus(play);
            const scenario::Ink ink = InkIn(Shot("show-letters", show), area);
            if (status == 3) onTheWay.push_back(ink);
            return status == 4;
        },
        20000);
    // The line at rest, every letter shown: where it stands.
    scenario::Ink whole;
    ui::Image after;
    WaitUntil(
        [&] {
            after = Shot("show-after-letters", show);
            const scenario::Ink now = InkIn(after, area);
            const bool same = now.dark > 0 && now.dark == whole.dark;
            whole = now;
            return same;
        },
        10000);
    EndShow();

    EXPECT_EQ(inkBefore, 0) << "the text shows before its step";
    ASSERT_TRUE(played) << "the step did not play the letters to their end";
    ASSERT_GT(whole.width(), 0) << "no letter shows after the entrance";
    // Every letter at the end: ink in the line's first and last quarters.
    const LONG quarter = whole.width() / 4;
    EXPECT_GT(InkIn(after, RECT{whole.box.left, whole.box.top, whole.box.left + quarter, whole.box.bottom}).dark, 0);
    EXPECT_GT(InkIn(after, RECT{whole.box.right - quarter, whole.box.top, whole.box.right, whole.box.bottom}).dark, 0)
        << "the last letters do not show after the entrance";
    // Some frame on the way shows ink in the line's first half and none in its last quarter.
    int partly = 0;
    std::string seen;
    for (const scenario::Ink& ink : onTheWay)
    {
        if (!ink.dark) continue;
        seen += std::to_string(ink.box.left) + "-" + std::to_string(ink.box.right) + " ";
        partly += ink.box.left < whole.box.left + 2 * quarter && ink.box.right < whole.box.right - quarter;
    }
    EXPECT_GT(partly, 0) << "no frame showed the first letters before the last; the line spans " << whole.box.left
                         << "-" << whole.box.right << ", frames on the way inked " << seen;
}
