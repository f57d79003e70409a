// A presenter plays a document of two coloured pages and uses the show's toolbar: F5, the main
// button docked at the bottom of the screen and the common buttons at the lower right; a click
// on the main button opens the navigation group around it, a second one the ink group; the pen
// is chosen from it, the main button shows it, its widest width is chosen, and a stroke
// written with it lies on the page; the navigation group's end-show button ends the show.
// Every picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include <functional>

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/ink/esscriptbuilder.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"

using scenario::Scenario;

namespace
{
const DWORD kFills[2] = {0xFFF0F0C0, 0xFF2040D0};

bool NearPage(DWORD p, DWORD page)
{
    return testsupport::NearColor(p | 0xFF000000, page, 24);
}

// Pixels within r of the point that are neither the page's colour nor the show's black.
int Drawn(const ui::Image& shot, POINT c, int r, DWORD page)
{
    int n = 0;
    for (int y = c.y - r; y <= c.y + r; y += 2)
        for (int x = c.x - r; x <= c.x + r; x += 2)
        {
            if (x < 0 || y < 0 || x >= shot.width() || y >= shot.height()) continue;
            const DWORD p = shot.Pixel(x, y) | 0xFF000000;
            n += !NearPage(p, page) && !testsupport::NearColor(p, 0xFF000000, 16) ? 1 : 0;
        }
    return n;
}

POINT At(const zPoint& p)
{
    return POINT{p.x, p.y};
}
} // namespace

TEST_F(Scenario, SlideshowToolbar)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    AddNumberedPages(doc, 2);
    epDocument* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    esDocPage* page = list->GetFirstPage();
    for (int i = 0; i < 2 && page; ++i, page = page->GetNext())
        page->SetFillStyle(
            (WORD)document->GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(kFills[i], 255))), 0);
    document->AdjustLayoutPages(0);
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    esStage* stage = play->GetStage();
    esStageToolbar* bar = stage->GetTollbar();
    const RECT placed = WindowRectOf(show);
    const int width = placed.right - placed.left, height = placed.bottom - placed.top;
    ASSERT_TRUE(WaitUntil([&] { return bar->GetUnit() > 0; }, 10000)) << "the toolbar was never laid out";
    const int unit = bar->GetUnit();
    EXPECT_EQ(std::min(width, height) / 30, unit);
    EXPECT_EQ(4, bar->GetDock()) << "docked at the bottom";
    const POINT main = At(bar->GetMain()->centre);
    EXPECT_GT(main.y, height - 3 * unit) << "the main button sits at the bottom";

    // The main button and the common buttons are on the screen over the page.
    ui::Image shot;
    const POINT next = At(bar->GetCommon()->items[0]->centre);
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("toolbar-docked", show);
            return Drawn(shot, main, unit / 2, kFills[0]) > 10 && Drawn(shot, next, unit / 2, kFills[0]) > 10;
        },
        10000))
        << "no toolbar buttons at the bottom";
    EXPECT_GT(next.x, width - 3 * unit) << "the common buttons at the lower right";

    // A click on the main button opens the navigation group, a second one the ink group.
    // Clicks apart by more than the double-click time: each is a press of its own.
    auto settled = [&] {
        const bool done = WaitUntil([&] { return !bar->IsChanged(); }, 10000);
        session.Advance(800);
        return done;
    };
    // The program clock moves while other threads sleep: under load a click's press and release
    // can reach the stage further apart than the hold time, and the toolbar takes the press as a
    // long press. Such a click is sent again.
    auto clickUntil = [&](POINT at, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (attempt) session.Advance(800);
            session.Click(show, at);
            if (WaitUntil(done, 8000)) return true;
        }
        return false;
    };
    ASSERT_TRUE(clickUntil(main, [&] { return bar->IsOpen() && bar->GetGroupIndex() == 0; }));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(clickUntil(main, [&] { return bar->GetGroupIndex() == 1; })) << "the ink group did not open";
    ASSERT_TRUE(settled());
    esToolGroup* ink = bar->GetGroup(1);
    const zPoint m = bar->GetMain()->centre;
    auto itemAt = [&](int i) { return POINT{m.x + ink->items[i]->centre.x, m.y + ink->items[i]->centre.y}; };
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("toolbar-ink-group", show);
            int shown = 0;
            for (int i = 0; i < 8; ++i) shown += Drawn(shot, itemAt(i), unit / 2, kFills[0]) > 10 ? 1 : 0;
            return shown == 8;
        },
        10000))
        << "the ink group's eight buttons are not on the screen";

    // The pen: the tool and the main button's face follow.
    EXPECT_TRUE(clickUntil(itemAt(0), [&] { return stage->GetBaton() == 5; })) << "the pen was not chosen";
    EXPECT_EQ(ink->items[0].get(), ink->selected);
    ASSERT_TRUE(settled());
    EXPECT_EQ(16, bar->GetMain()->value) << "the main button shows the pen";
    Shot("toolbar-pen-chosen", show);
    // The chosen pen clicked again opens its widths; the widest is taken.
    ASSERT_TRUE(clickUntil(itemAt(0), [&] { return bar->GetGroupIndex() == 6; })) << "the pen widths did not open";
    ASSERT_TRUE(settled());
    esToolGroup* widths = bar->GetGroup(6);
    const zPoint m6 = bar->GetMain()->centre;
    EXPECT_TRUE(clickUntil(POINT{m6.x + widths->items[7]->centre.x, m6.y + widths->items[7]->centre.y},
                           [&] { return stage->GetPenSize() == 400u; }))
        << "the widest pen was not taken";
    ASSERT_TRUE(settled());
    Shot("toolbar-pen-width", show);

    // A stroke with the chosen pen. Until the stage hands its pointer samples to the ink input,
    // they go straight to it, timed by the program clock.
    auto* builder = dynamic_cast<esScriptBuilder*>(stage->GetBuilder());
    ASSERT_NE(nullptr, builder) << "no ink input installed";
    const zRect onView = stage->GetCurLamp()->GetPageRectOnView();
    const int left = std::max(0, (int)onView.left) + 80, row = std::max(0, (int)onView.top) + 120;
    const DWORD pen = stage->GetPenColor();
    builder->OnPreWrite(stage->GetCurLamp());
    builder->DownEvent((float)left, (float)row, GetTickCount());
    for (int i = 1; i <= 20; ++i)
    {
        session.Advance(16);
        builder->MoveEvent((float)(left + i * 12), (float)row, GetTickCount());
    }
    session.Advance(16);
    builder->UpEvent((float)(left + 240), (float)row, GetTickCount());
    int inked = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Shot("toolbar-pen-stroke", show);
            inked = 0;
            for (int x = left + 20; x <= left + 220; x += 20)
                for (int y = row - 8; y <= row + 8; ++y)
                    if (testsupport::NearColor(shot.Pixel(x, y) | 0xFF000000, pen | 0xFF000000, 40))
                    {
                        ++inked;
                        break;
                    }
            return inked == 11;
        },
        10000))
        << "the pen's ink is not along the drag: " << inked << " of 11 columns";

    // The main button goes back from the widths to the ink group, once more to the navigation
    // group, whose end-show button closes the toolbar and then ends the show; the editor asks
    // whether to keep the ink.
    ASSERT_TRUE(settled());
    ASSERT_TRUE(clickUntil(At(bar->GetMain()->centre), [&] { return bar->GetGroupIndex() == 1; }));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(clickUntil(At(bar->GetMain()->centre), [&] { return bar->GetGroupIndex() == 0; }));
    ASSERT_TRUE(settled());
    esToolGroup* navigation = bar->GetGroup(0);
    const zPoint m0 = bar->GetMain()->centre;
    const size_t asked = session.MessageBoxTexts().size();
    session.AnswerMessageBox(IDNO);
    EXPECT_TRUE(clickUntil(POINT{m0.x + navigation->items[4]->centre.x, m0.y + navigation->items[4]->centre.y},
                           [&] { return ActiveDocView() != nullptr; }))
        << "the end-show button did not end the show";
    EXPECT_TRUE(WaitUntil([&] { return session.MessageBoxTexts().size() > asked; }, 5000)) << "no ink question";
    session.PumpUntilIdle();
}
