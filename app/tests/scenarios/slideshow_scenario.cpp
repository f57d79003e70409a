// A new user plays a document of three coloured pages as a slideshow: F5 shows the first page
// with the text typed on it in a window of its own over the whole monitor, where neither the
// frame's caption nor its ribbon is seen any more; Page Down the next one, a right-click opens
// the show's menu, a click beside it closes the menu and Escape ends the show; the editor is
// back, on the page played last and with the keys. The timeline then shows at the page's left,
// and its edge dragged 100 pixels widens it. Every picture is read from the screen.
#include "app/tests/scenarios/scenario.h"

#include "app/tests/shownchild.h"

#include <filesystem>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epchildframe.h"
#include "app/shell/eptoolbartabs.h"
#include "app/slideshow/epdlgshowoption.h"
#include "app/slideshow/epdlgslidepageoption.h"
#include "app/slideshow/epdlgtransitioneffect.h"
#include "app/slideshow/epplayview.h"
#include "app/slideshow/eptimlinepanel.h"
#include "app/view/epdocview.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"

using scenario::Scenario;

namespace
{
const DWORD kFills[3] = {0xFFD02020, 0xFF20A040, 0xFF2040D0};

// The share of a picture's pixels within the area that are near the colour.
double Share(const ui::Image& shot, const RECT& area, DWORD colour)
{
    long near = 0, all = 0;
    for (int y = area.top; y < area.bottom; y += 4)
        for (int x = area.left; x < area.right; x += 4)
        {
            ++all;
            near += testsupport::NearColor(shot.Pixel(x, y) | 0xFF000000, colour, 24) ? 1 : 0;
        }
    return all ? (double)near / all : 0;
}

using apptest::ShownChild;

std::u16string WindowText(HWND wnd)
{
    WCHAR text[64] = {};
    ::GetWindowTextW(wnd, text, 64);
    return text;
}

// Dark pixels (every channel below 0x50) within the area: text ink on the coloured pages.
int Ink(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, [](DWORD p) { return scenario::DarkerThan(p, 0x50); });
}

} // namespace

TEST_F(Scenario, Slideshow)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"First page");
    AddNumberedPages(doc, 3);
    epDocument* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    // Each page has a colour of its own, so the screen tells which one plays.
    esDocPage* page = list->GetFirstPage();
    for (int i = 0; i < 3 && page; ++i, page = page->GetNext())
        page->SetFillStyle(
            (WORD)document->GetStyleSheet()->m_brushSheet.GetIndex(new esFillStyle(new esSolidBrush(kFills[i], 255))), 0);
    // Laid out through the document, as after any command that adds pages, so the views follow.
    document->AdjustLayoutPages(0);
    ASSERT_EQ(3, list->GetPaperCount());
    session.PumpUntilIdle();
    const ui::Image editor = Shot("editor");

    // Shift+F7: the page-play dialog on the page being edited; "Next Page " and "Click to Next Page"
    // picked with clicks, OK: the page keeps them, and Page Down in the show still goes on.
    int asked = 0;
    session.OnModal(IDD_SLIDE_PAGE_OPTION, [&](HWND dialog) {
        ++asked;
        const ui::Image picture = session.Snapshot(dialog);
        std::filesystem::create_directories(std::string(VARNICA_BUILD_DIR) + "/test-output/slideshow");
        EXPECT_TRUE(picture.SavePng(std::string(VARNICA_BUILD_DIR) + "/test-output/slideshow/page-play-" +
                                    scenario::g_screen + ".png"));
        for (int id : {IDC_PAGEPLAY_NEXT_FIRST + 1, IDC_PAGEPLAY_SWITCH_FIRST, IDOK})
        {
            HWND control = ::GetDlgItem(dialog, id);
            RECT box{};
            ::GetClientRect(control, &box);
            session.Click(control, POINT{8, box.bottom / 2});
            session.PumpUntilIdle();
            if (id != IDOK) { EXPECT_EQ(::IsDlgButtonChecked(dialog, id), (UINT)BST_CHECKED) << id; }
        }
    });
    Key(VK_F7, ui::kShift);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(asked, 1) << "Shift+F7 opened the page-play dialog";
    esDocPage* active = list->GetActivePage();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetSkipCode(), 1);
    EXPECT_EQ(active->GetSlideInfo()->GetNextMode(), 0);

    // The Slideshow tab's transition button: the dialog lists the transitions; "Blinds" picked with
    // a click plays in the preview; "All Pages" and OK: every page is entered with blinds.
    // The frame takes the keys back from the closed page-play dialog first.
    EXPECT_TRUE(WaitUntil([&] { return ::GetActiveWindow() == frame; }, 5000));
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabSlideshow));
    int transitions = 0;
    session.OnModal(IDD_TRANSITION_EFFECT, [&](HWND dialog) {
        ++transitions;
        HWND names = ShownChild(dialog, IDC_SWITCHING_LIST);
        ASSERT_NE(names, nullptr);
        RECT item{};
        ::SendMessageW(names, LB_GETITEMRECT, 1, (LPARAM)&item);
        WCHAR name[64] = {};
        ::SendMessageW(names, LB_GETTEXT, 1, (LPARAM)name);
        EXPECT_EQ(std::u16string(name), u"Blinds");
        session.Click(names, scenario::Centre(item));
        session.PumpUntilIdle();
        EXPECT_EQ(::SendMessageW(names, LB_GETCURSEL, 0, 0), 1);
        for (int id : {IDC_TRANSITION_ALL_PAGES, IDOK})
        {
            if (id == IDOK) Shot("transition-dialog", dialog);
            HWND control = ::GetDlgItem(dialog, id);
            RECT box{};
            ::GetClientRect(control, &box);
            session.Click(control, id == IDOK ? scenario::Centre(box) : POINT{8, box.bottom / 2});
            session.PumpUntilIdle();
        }
    });
    // The tab's buttons are laid out once the tab shows.
    EXPECT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kTransition) != nullptr; }, 3000));
    EXPECT_TRUE(ClickMainToolButton(epcmd::kTransition));
    EXPECT_TRUE(WaitUntil([&] { return transitions == 1; }, 5000)) << "the transition button opened no dialog";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(transitions, 1) << "the ribbon's transition button opened no dialog";
    for (esDocPage* p = list->GetFirstPage(); p; p = p->GetNext()) EXPECT_EQ(p->GetSlideInfo()->wEffect & 0xFF, 1);

    // The options button: a transparency typed and OK; opened again, the dialog shows it, and the
    // first value goes back (the settings file is the user's).
    std::u16string firstTransparency;
    for (int round = 0; round < 2; ++round)
    {
        std::u16string shownTransparency;
        session.OnModal(IDD_SHOW_OPTION, [&](HWND dialog) {
            HWND edit = ShownChild(dialog, IDC_SHOWOPT_TRANSPARENCY);
            ASSERT_NE(edit, nullptr);
            shownTransparency = WindowText(edit);
            if (round == 0) firstTransparency = shownTransparency;
            RECT box{};
            ::GetClientRect(edit, &box);
            session.Click(edit, scenario::Centre(box));
            ::SendMessageW(edit, EM_SETSEL, 0, -1);
            session.Type(round == 0 ? std::u16string(u"40") : firstTransparency);
            session.PumpUntilIdle();
            if (round == 0) Shot("show-options", dialog);
            HWND button = ::GetDlgItem(dialog, IDOK);
            RECT face{};
            ::GetClientRect(button, &face);
            session.Click(button, scenario::Centre(face));
            session.PumpUntilIdle();
        });
        // The frame takes the keys back from the closed dialog before its button is clicked again.
        EXPECT_TRUE(WaitUntil([&] { return ::GetActiveWindow() == frame; }, 5000));
        EXPECT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kPlayOptions) != nullptr; }, 3000));
        EXPECT_TRUE(ClickMainToolButton(epcmd::kPlayOptions));
        EXPECT_TRUE(WaitUntil([&] { return round == 0 ? !shownTransparency.empty() : shownTransparency == u"40"; }, 5000))
            << "round " << round << ": the options button opened no dialog";
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        if (round == 1)
        {
            EXPECT_EQ(shownTransparency, u"40") << "the typed transparency was not kept";
        }
    }

    // Where the frame's caption and ribbon are, and the caption's colour there, which neither the
    // show's background nor its first page has: a row near the caption's top, above the title
    // centred in it.
    RECT frameBox{};
    ::GetWindowRect(frame, &frameBox);
    const POINT captionAt{(frameBox.right - frameBox.left) / 2, 7};
    const DWORD captionColour = editor.Pixel(captionAt.x, captionAt.y) | 0xFF000000;
    ASSERT_FALSE(testsupport::NearColor(captionColour, 0xFF000000, 24) ||
                 testsupport::NearColor(captionColour, kFills[0], 24))
        << std::hex << captionColour;
    MONITORINFO monitorInfo{};
    monitorInfo.cbSize = sizeof monitorInfo;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitorInfo));
    const RECT monitor = monitorInfo.rcMonitor;

    // F5: the show from the first page, over the whole monitor.
    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    EXPECT_EQ(eShowPresentation, main->GetShowMode());
    EXPECT_EQ(1, document->IsPlaying());
    const HWND show = play->m_hWnd;
    // The show's window is a top-level window over the whole monitor, above the frame, with the
    // keys: the frame's caption and ribbon are under it.
    EXPECT_EQ(show, ::GetAncestor(show, GA_ROOT)) << "the show plays inside the frame";
    const RECT placed = WindowRectOf(show);
    EXPECT_TRUE(placed.left == monitor.left && placed.top == monitor.top && placed.right == monitor.right &&
                placed.bottom == monitor.bottom)
        << "the show covers " << placed.left << "," << placed.top << " - " << placed.right << "," << placed.bottom;
    EXPECT_EQ(show, ::WindowFromPoint(POINT{frameBox.left + captionAt.x, frameBox.top + captionAt.y}));
    EXPECT_EQ(show, ::GetFocus());
    // Pictures of the show are of its window, which is the whole monitor.
    const RECT area{0, 0, placed.right - placed.left, placed.bottom - placed.top};
    // The middle of the screen shows the first page's colour once a frame is presented.
    const RECT middle{area.left + (area.right - area.left) / 4, area.top + (area.bottom - area.top) / 4,
                      area.right - (area.right - area.left) / 4, area.bottom - (area.bottom - area.top) / 4};
    ui::Image shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("show-first-page", show);
            return Share(shown, middle, kFills[0]) > 0.5;
        },
        10000))
        << "the first page is not on the screen";
    // Where the frame's caption and ribbon were, the monitor shows the show, and no caption: on
    // the X11 screen read from the server over the whole monitor (headless the window tree
    // answered above).
    if (session.Road())
    {
        const ui::Image whole(session.Road()->ReadScreen(monitor));
        ASSERT_TRUE(whole.valid());
        whole.SavePng(PicturePath("show-monitor"));
        const RECT bars{std::max(frameBox.left, monitor.left) - monitor.left,
                        std::max(frameBox.top, monitor.top) - monitor.top,
                        std::min(frameBox.right, monitor.right) - monitor.left,
                        std::min(frameBox.top + 150, monitor.bottom) - monitor.top};
        EXPECT_EQ(0, Share(whole, bars, captionColour)) << "the frame's caption or ribbon shows beside the show";
        EXPECT_GT(Share(whole, bars, 0xFF000000) + Share(whole, bars, kFills[0]), 0.95)
            << "the caption and ribbon's place shows neither the show's background nor its page";
    }
    // The text typed on it plays too: ink near the top of the page as the screen shows it, and
    // none in the rest of the page once the page's transition has brought all of it in (until
    // then the show's dark background stands between its bands).
    const zRect onView = play->GetStage()->GetCurLamp()->GetPageRectOnView();
    ASSERT_GT(onView.Height(), 0);
    // The part of the page inside the show's window (a page fitted to its width runs past it).
    const RECT page1{std::max(area.left, area.left + onView.left) + 4, std::max(area.top, area.top + onView.top) + 4,
                     std::min(area.right, area.left + onView.right) - 4,
                     std::min(area.bottom, area.top + onView.bottom) - 4};
    const RECT top{page1.left, page1.top, page1.right,
                   std::min(page1.bottom, area.top + onView.top + onView.Height() / 4)};
    const RECT rest{page1.left, top.bottom, page1.right, page1.bottom};
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            shown = Shot("show-first-page-text", show);
            return Ink(shown, top) > 20 && Ink(shown, rest) == 0;
        },
        10000))
        << "the typed text is not on the screen alone: " << Ink(shown, top) << " in the top, "
        << Ink(shown, rest) << " below";
    EXPECT_EQ(0, Ink(shown, rest)) << "ink where the page holds no text";

    // Page Down: the next page.
    Key(VK_NEXT);
    EXPECT_TRUE(WaitUntil(
        [&] {
            elfPPage* now = play->GetActivePage();
            return now && now->GetPPage() == 1;
        },
        10000));
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = Shot("show-second-page", show);
            return Share(shown, middle, kFills[1]) > 0.5;
        },
        10000))
        << "the second page is not on the screen";

    // A right-click opens the show's menu; a click beside it closes it.
    const POINT at{(area.right - area.left) / 2, (area.bottom - area.top) / 2};
    session.Click(play->m_hWnd, at, ui::Button::Right);
    EXPECT_TRUE(WaitUntil([&] { return xPopupMenu::GetActiveMenu() != nullptr; }, 5000)) << "no menu";
    Shot("show-menu", show);
    session.Click(play->m_hWnd, POINT{20, 20});
    EXPECT_TRUE(WaitUntil([&] { return xPopupMenu::GetActiveMenu() == nullptr; }, 5000)) << "the menu stays";

    // Escape ends the show: the editor is back on the page played.
    EndShow();
    session.PumpUntilIdle();
    EXPECT_EQ(0, document->IsPlaying());
    EXPECT_NE(eShowPresentation, main->GetShowMode());
    EXPECT_EQ(1, list->GetActivePPage()) << "the editor shows the page played last";
    EXPECT_FALSE(::IsWindow(show)) << "the show's window stays";
    EXPECT_EQ(ActiveView(), ::GetFocus()) << "the keys do not go to the editor";
    const ui::Image back = Shot("editor-after-show");
    EXPECT_GT(Share(back, RECT{captionAt.x - 40, captionAt.y, captionAt.x + 40, captionAt.y + 1}, captionColour), 0.5)
        << "the frame's caption is not back";
    // A typed key lands in the document.
    Type(u"Z");
    session.PumpUntilIdle();
    EXPECT_NE(std::u16string::npos, Text(doc).find(u'Z')) << Text(doc).size();
    Shot("editor-typed");

    // The Slideshow tab's timeline button shows the timeline at the page's left; the edge
    // between them dragged 100 pixels to the right widens it by as much, on the screen.
    EXPECT_TRUE(WaitUntil([&] { return ::GetActiveWindow() == frame; }, 5000));
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabSlideshow));
    EXPECT_TRUE(WaitUntil([&] { return MainToolButton(epcmd::kAnimationTimeline) != nullptr; }, 3000));
    epDocView* editorView = ActiveDocView();
    ASSERT_NE(editorView, nullptr);
    auto* child = dynamic_cast<epChildFrame*>(editorView->GetParentFrame());
    ASSERT_NE(child, nullptr);
    epTimlinePanel* bar = child->GetTimeLineBar();
    ASSERT_NE(bar, nullptr);
    SendUnlessClicked(ClickMainToolButtonFace(epcmd::kAnimationTimeline), epcmd::kAnimationTimeline);
    WaitUntil([&] { return bar->GetShownSide() != 0; }, 5000);
    session.PumpUntilIdle();
    ASSERT_TRUE(bar->GetShownSide() == 0x1000u) << "the timeline does not show at the page's left: " << (bar ? bar->IsBarVisible() : -1) << " " << (bar ? bar->m_nExtent : -1) << " " << std::hex << (bar ? bar->GetAlignment() : 0) << " type " << editorView->GetAgent()->GetDocument()->GetViewType();
    const HWND childWnd = child->GetSafeHwnd();
    const HWND pageWnd = child->GetClientWindow()->GetSafeHwnd();
    const auto inChild = [&](HWND wnd) {
        RECT r{};
        ::GetWindowRect(wnd, &r);
        ::MapWindowPoints(nullptr, childWnd, (POINT*)&r, 2);
        return r;
    };
    const RECT pageBefore = inChild(pageWnd);
    const int widthBefore = bar->m_nExtent;
    const POINT edge{pageBefore.left - 2, (pageBefore.top + pageBefore.bottom) / 2};
    ASSERT_EQ(child->HitTestEdge(CPoint(edge.x, edge.y)), 0x1000u);
    session.PumpUntilIdle();
    const ui::Image narrow = Shot("timeline-left", childWnd);
    HeldDrag(childWnd, edge, {POINT{edge.x + 50, edge.y}, POINT{edge.x + 100, edge.y}}, 300);
    // Measured inside the frame's two-pixel rim.
    const int widthAfter = edge.x + 100 - zPixel(2);
    EXPECT_TRUE(WaitUntil([&] { return bar->m_nExtent == widthAfter; }, 5000))
        << "the drag left the timeline " << bar->m_nExtent << " wide, not " << widthAfter << " (was " << widthBefore
        << ")";
    const RECT pageAfter = inChild(pageWnd);
    EXPECT_EQ(pageAfter.left - pageBefore.left, bar->m_nExtent - widthBefore) << "the page did not give way";
    EXPECT_EQ(bar->GetShownSide(), 0x1000u) << "the timeline left the page's left";
    // The strip the timeline took shows other pixels than before: the timeline, not the page.
    session.PumpUntilIdle();
    const ui::Image wide = Shot("timeline-wider", childWnd);
    int changed = 0, all = 0;
    for (int y = pageBefore.top + 20; y < pageBefore.bottom - 20; y += 4)
        for (int x = pageBefore.left + 10; x < pageBefore.left + 90; x += 4)
        {
            ++all;
            changed += (narrow.Pixel(x, y) | 0xFF000000) != (wide.Pixel(x, y) | 0xFF000000) ? 1 : 0;
        }
    EXPECT_GT(changed * 2, all) << "the screen shows no wider timeline: " << changed << " of " << all;
}
