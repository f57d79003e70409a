// A teacher types a choice question (F9, Tab before each option), puts a choice box after its
// first line and plays it with F5: a click on the second option's label ticks it, and the
// ticked choice's loop and the answer it gives show on the screen; the box that was empty
// shows the ticked letter. Escape ends the show. Pixels are read from the screen, on the
// headless screen and through the X server.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/slideshow/epplayview.h"
#include "document/para/espara.h"
#include "document/player/esstage.h"
#include "document/scene/elfclickarea.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/extestitem.h"
#include "document/tables/esintext.h"

using scenario::Scenario;

namespace
{
// The tick's colour, as the screen shows it.
bool TickBlue(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r < 0x60 && g > 0x60 && g < 0xB0 && b > 0xC0;
}

int CountIn(const ui::Image& shot, const RECT& area, bool (*is)(DWORD))
{
    return scenario::PixelsWhere(shot, area, [&](DWORD p) { return is(p | 0xFF000000); });
}

bool Inked(DWORD p)
{
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r < 0xC0 || g < 0xC0 || b < 0xC0;
}

// The areas of that kind on the play page, in load order.
template <class T> std::vector<T*> Areas(elfPPage* page)
{
    std::vector<T*> out;
    for (int i = 0; page && i < page->GetItemCount(); i++)
        if (auto* a = dynamic_cast<T*>(page->GetItem((WORD)i))) out.push_back(a);
    return out;
}

RECT OnScreen(elfLamp* lamp, const zRect& rc)
{
    const zPoint a = lamp->PtoV(POINT{rc.left, rc.top}), b = lamp->PtoV(POINT{rc.right, rc.bottom});
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
} // namespace

TEST_F(Scenario, SlideshowAnswers)
{
    epDoc* question = StartWithNewDocument();
    ASSERT_NE(question, nullptr);
    TypeChoiceQuestion({u"four", u"seven", u"nine"});
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END);
    session.PumpUntilIdle();
    auto* main = dynamic_cast<epMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(main, nullptr);
    main->SendMessage(WM_COMMAND, epcmd::kChoiceBox, 0);
    session.Advance(1000);
    session.PumpUntilIdle();
    std::vector<esPara*> stem = Paragraphs(question);
    ASSERT_EQ(stem.size(), 2u);
    bool boxed = false;
    for (int i = 0; i < stem[0]->length() && !boxed; i++)
        boxed = stem[0]->GetChrObj(i) && stem[0]->GetChrObj(i)->isKindOf(esChoiBox::ID());
    ASSERT_TRUE(boxed) << "no choice box in the question";

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    elfPPage* page = play->GetActivePage();
    ASSERT_NE(page, nullptr);
    elfLamp* lamp = play->GetStage()->GetCurLamp();
    std::vector<elfChoiceArea*> marks;
    std::vector<elfChoiceBox*> boxes;
    ASSERT_TRUE(WaitUntil(
        [&] {
            marks = Areas<elfChoiceArea>(page);
            boxes = Areas<elfChoiceBox>(page);
            return marks.size() == 3 && boxes.size() == 1;
        },
        10000))
        << "the played page has " << marks.size() << " choice marks and " << boxes.size() << " boxes";
    const RECT second = OnScreen(lamp, marks[1]->GetRect());
    const RECT box = OnScreen(lamp, boxes[0]->GetRect());
    ASSERT_GT(second.right, second.left);
    ui::Image before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Once the show's first picture is on the screen: the paper below the question.
            before = Shot("answers-before", show);
            return before.valid() && (before.Pixel(box.left, box.bottom + 4 * (box.bottom - box.top)) | 0xFF000000) == 0xFFFFFFFF &&
                   CountIn(before, box, Inked) > 0;
        },
        5000));
    const LONG w = second.right - second.left, h = second.bottom - second.top;
    const RECT around{second.left - w, second.top - h, second.right + w, second.bottom + h};
    EXPECT_EQ(0, CountIn(before, around, TickBlue)) << "nothing ticked yet";
    const int boxInk = CountIn(before, box, Inked);

    auto* answer = dynamic_cast<exChoiceBox*>(boxes[0]->GetBox());
    ASSERT_NE(answer, nullptr);
    // The show's frame pacing sleeps on the program clock and so moves it: a press and a
    // release sent apart, with the X server's round trip waited for between them, reach the
    // stage as a long press, which ticks nothing. A hand's quick click sends both at once, and
    // the stage handles one right after the other. Under load a click is sent again (three
    // times at most); a click the box took is never sent twice.
    const POINT onMark{(second.left + second.right) / 2, (second.top + second.bottom) / 2};
    for (int attempt = 0; attempt < 3 && answer->GetMask() == 0; ++attempt)
    {
        session.Advance(attempt ? 800 : 1000);
        session.MoveTo(show, onMark);
        QuickClick(show, onMark);
        WaitUntil(
            [&] {
                session.Advance(50);
                return answer->GetMask() != 0;
            },
            3000);
    }
    ui::Image after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            session.Advance(50);
            after = Shot("answers-ticked", show);
            return CountIn(after, around, TickBlue) > 10;
        },
        10000))
        << "the tick's loop is not on the screen";
    EXPECT_EQ(1u << marks[1]->GetChoice()->GetValue(), answer->GetMask()) << "the box took the tick";
    EXPECT_TRUE(WaitUntil(
        [&] {
            after = Shot("answers-ticked", show);
            return CountIn(after, box, Inked) > boxInk;
        },
        10000))
        << "the box does not show the ticked answer: " << boxInk << " then " << CountIn(after, box, Inked);

    EndShow();
}
