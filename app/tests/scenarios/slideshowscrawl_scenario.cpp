// A teacher writes on a playing page and keeps it: F5, the pen, a stroke on the page shows on
// the screen; Ctrl+Z takes it back off; written again, the stage toolbar's undo button clicked
// on the screen takes it off too; a second stroke is written; Escape ends the show and the
// ink is kept; the document is saved and reopened, and F5 shows the second stroke again where
// it was written, without the first. Until the stage hands its pointer samples to the ink
// input, the pen's samples go straight to it, timed by the program clock; every picture is read
// from the screen.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "app/view/epdocview.h"
#include "document/core/essettings.h"
#include "document/doc/espagelist.h"
#include "document/ink/esscriptbuilder.h"
#include "document/player/esstage.h"
#include "document/player/esstagetoolbar.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elftabula.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
const DWORD kPen = 0xFF1070C0;

bool IsPen(DWORD p)
{
    return testsupport::NearColor(p | 0xFF000000, kPen, 40);
}

// Columns from x0 to x1 (every 20 pixels) with the pen's ink within 12 pixels of row y.
int InkedColumns(const ui::Image& shot, int x0, int x1, int y)
{
    int n = 0;
    for (int x = x0; x <= x1; x += 20)
    {
        bool on = false;
        for (int r = std::max(0, y - 12); r < std::min(shot.height(), y + 12) && !on; r++)
            on = IsPen(shot.Pixel(x, r));
        n += on ? 1 : 0;
    }
    return n;
}

// A horizontal pen stroke from x0 to x1 at row y, one sample every 16 ms on the program clock.
void Stroke(const std::function<void(DWORD)>& advance, epStage* stage, int x0, int x1, int y)
{
    auto* builder = static_cast<esScriptBuilder*>(stage->GetBuilder());
    builder->OnPreWrite(stage->GetCurLamp());
    builder->DownEvent((float)x0, (float)y, GetTickCount());
    for (int x = x0 + 12; x <= x1; x += 12)
    {
        advance(16);
        builder->MoveEvent((float)x, (float)y, GetTickCount());
    }
    advance(16);
    builder->UpEvent((float)x1, (float)y, GetTickCount());
}
} // namespace

TEST_F(Scenario, SlideshowScrawl)
{
    epDoc* doc = StartInkDocument();
    ASSERT_NE(doc, nullptr);
    auto advance = [this](DWORD ms) { session.Advance(ms); };

    Key(VK_F5);
    epPlayView* play = WaitForShowOnFirstPage();
    ASSERT_NE(play, nullptr) << "no show started";
    ASSERT_TRUE(WaitUntil([&] { return play->GetStage() && play->GetStage()->GetCurLamp(); }, 10000));
    HWND show = play->m_hWnd;
    epStage* stage = play->GetStage();
    ASSERT_NE(nullptr, dynamic_cast<esScriptBuilder*>(stage->GetBuilder())) << "no ink input installed";
    const zRect onView = stage->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(onView.Width(), 600);
    ASSERT_GT(onView.Height(), 400);
    const int left = std::max(0, (int)onView.left) + 80, right = left + 400;
    const int first = std::max(0, (int)onView.top) + 100, second = first + 160;
    const int columns = (right - 20 - (left + 20)) / 20 + 1;

    // The pen, and a stroke across the page: its ink on the screen.
    stage->SetBaton(5);
    stage->SetPenColor(kPen);
    stage->SetPenSize(600);
    Stroke(advance, stage, left, right, first);
    elfTabula* ink = stage->GetCurLamp()->GetCurTabula(nullptr);
    ASSERT_NE(nullptr, ink);
    ASSERT_EQ(1, ink->GetInkBox(0)->GetCount()) << "the stroke is not on the page";
    ui::Image shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("scrawl-first", show);
            return InkedColumns(shot, left + 20, right - 20, first) == columns;
        },
        10000))
        << "the stroke shows at " << InkedColumns(shot, left + 20, right - 20, first) << " of " << columns;

    // Ctrl+Z takes it back: the page shows no ink there, and the layer can bring it again.
    Key('Z', ui::kCtrl);
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("scrawl-undone", show);
            return InkedColumns(shot, left + 20, right - 20, first) == 0;
        },
        10000))
        << "the undone stroke still shows at " << InkedColumns(shot, left + 20, right - 20, first) << " columns";
    EXPECT_EQ(1, ink->IsEmpty());
    EXPECT_EQ(1, ink->CanRedo());

    // Written again, and taken back by the stage toolbar's undo, clicked on the screen as a hand
    // would: the main button opens the menu, a second click turns it to the ink tools, and their
    // undo button takes the stroke back. The clicks are quick ones (press and release together),
    // so that the program clock the show's pacing moves makes no long press of them.
    Stroke(advance, stage, left, right, first);
    ASSERT_EQ(1, ink->GetInkBox(0)->GetCount()) << "the stroke written again is not on the page";
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("scrawl-again", show);
            return InkedColumns(shot, left + 20, right - 20, first) == columns;
        },
        10000))
        << "the stroke written again shows at " << InkedColumns(shot, left + 20, right - 20, first);
    esStageToolbar* bar = stage->GetTollbar();
    ASSERT_GT(bar->GetGroupCount(), 1) << "the stage toolbar is not laid out";
    auto handClick = [&](POINT at) {
        session.MoveTo(show, at);
        QuickClick(show, at);
        session.PumpUntilIdle();
    };
    auto settled = [&](int group) {
        return bar->IsOpen() && bar->GetGroupIndex() == group && !bar->GetMain()->IsAnimating() &&
               std::none_of(bar->GetGroup(group)->items.begin(), bar->GetGroup(group)->items.end(),
                            [](const std::unique_ptr<esToolItem>& item) { return item->IsAnimating(); });
    };
    // Under load a quick click now and then reaches the stage as nothing (the menu stays as it was): it
    // is sent again, three times at most; one the toolbar took is waited out.
    auto clickUntil = [&](POINT at, const std::function<bool()>& changed) {
        for (int attempt = 0; attempt < 3; attempt++)
        {
            handClick(at);
            if (WaitUntil(
                    [&] {
                        session.Advance(50);
                        return changed();
                    },
                    3000))
                return true;
        }
        return false;
    };
    const POINT mainButton{bar->GetMain()->centre.x, bar->GetMain()->centre.y};
    for (int group = 0; group < 2; group++)
    {
        const int wasOpen = bar->IsOpen(), wasGroup = bar->GetGroupIndex();
        clickUntil(mainButton, [&] { return bar->IsOpen() != wasOpen || bar->GetGroupIndex() != wasGroup; });
        EXPECT_TRUE(WaitUntil(
            [&] {
                session.Advance(50);
                return settled(group);
            },
            10000))
            << "the toolbar's menu did not open on page " << group << " (open " << bar->IsOpen() << ", page "
            << bar->GetGroupIndex() << ")";
    }
    ASSERT_TRUE(settled(1));
    const esToolItem* undo = bar->GetGroup(1)->items[6].get();
    ASSERT_EQ(15, undo->index) << "the ink tools' undo button";
    const POINT undoButton{mainButton.x + undo->centre.x, mainButton.y + undo->centre.y};
    Shot("scrawl-toolbar", show);
    clickUntil(undoButton, [&] { return ink->IsEmpty() == 1; });
    EXPECT_TRUE(WaitUntil(
        [&] {
            session.Advance(50);
            shot = Shot("scrawl-toolbar-undone", show);
            return ink->IsEmpty() && InkedColumns(shot, left + 20, right - 20, first) == 0;
        },
        10000))
        << "the toolbar's undo left the stroke: " << InkedColumns(shot, left + 20, right - 20, first) << " columns";
    EXPECT_EQ(1, ink->CanRedo());
    // The menu closes again before the next stroke.
    clickUntil(mainButton, [&] { return !bar->IsOpen(); });

    // A second stroke, lower down: it shows, the first does not come back.
    Stroke(advance, stage, left, right, second);
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("scrawl-second", show);
            return InkedColumns(shot, left + 20, right - 20, second) == columns;
        },
        10000))
        << "the second stroke shows at " << InkedColumns(shot, left + 20, right - 20, second);
    EXPECT_EQ(0, InkedColumns(shot, left + 20, right - 20, first)) << "the undone stroke came back";
    EXPECT_EQ(0, ink->CanRedo()) << "writing cut the undone stroke";

    // Escape; the ink is kept.
    EndShowAnsweringInk(IDYES);
    EXPECT_TRUE(WaitUntil([&] { return doc->GetDocument()->get_ppl()->IsHasInkTrance() != 0; }, 5000))
        << "the ink was not kept";
    Shot("scrawl-editor");

    // Saved, closed and opened again: the kept ink comes with the file.
    epDoc* again = SaveNewAndReopen(UserFile("scrawl.qrd"));
    ASSERT_NE(again, nullptr) << "the document did not reopen";
    session.PumpUntilIdle();
    EXPECT_EQ(1, again->GetDocument()->get_ppl()->IsHasInkTrance()) << "the reopened document has no ink";

    // F5 again: the second stroke where it was written, the first nowhere.
    Key(VK_F5);
    play = WaitForShowOnFirstPage();
    ASSERT_NE(play, nullptr) << "no second show started";
    show = play->m_hWnd;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("scrawl-reopened", show);
            return InkedColumns(shot, left + 20, right - 20, second) == columns;
        },
        10000))
        << "the kept stroke shows at " << InkedColumns(shot, left + 20, right - 20, second) << " of " << columns;
    EXPECT_EQ(0, InkedColumns(shot, left + 20, right - 20, first)) << "the undone stroke was kept";

    // The show ends; asked again, the ink stays with the document.
    session.AnswerMessageBox(IDYES);
    Key(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return ActiveDocView() != nullptr; }, 10000)) << "the second show did not end";
    session.PumpUntilIdle();
}
