// A user reorders pages in the page pane: a click on page 2's thumbnail shows page 2, page 3 held
// and dragged above page 1 becomes the first page (the pane shows its picture first), Ctrl+Z
// puts it back, Escape during a drag leaves the order, and the find box, opened by its button in
// the bar's caption row, finds a page by its name from the keyboard.
//
// The drag runs the program's own drag loop; the hand that moves and lets go is played from
// inside that loop once it waits for input, as a user's hand comes while the loop runs.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "app/dialogs/page/epdlgfindsection.h"
#include "app/panes/eppagebars.h"
#include "app/panes/epwndfrontpagelist.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "platform/user/include/user_backend.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
const char16_t* const kNames[] = {u"Numbers", u"Shapes", u"Fractions"};

// The pages' names in paper order, joined by "/".
std::u16string Order(esPageList* list)
{
    std::u16string order;
    for (int i = 0; i < list->GetPaperCount(); ++i)
    {
        const tag_EPPAPER* paper = list->GetPaper(i);
        zwstr name;
        if (paper && paper->pPage) paper->pPage->GetSliceName(name, -1, nullptr);
        if (i) order += u"/";
        order += std::u16string(name.GetString(), (size_t)name.GetLength());
    }
    return order;
}

// Pixels of two pictures' areas (of one size) that differ by more than 16 levels in a channel.
int Differing(const ui::Image& a, const RECT& ra, const ui::Image& b, const RECT& rb)
{
    int differ = 0;
    for (int y = 0; y < ra.bottom - ra.top; ++y)
        for (int x = 0; x < ra.right - ra.left; ++x)
        {
            const DWORD p = a.Pixel(ra.left + x, ra.top + y), q = b.Pixel(rb.left + x, rb.top + y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs((int)((p >> shift) & 0xFF) - (int)((q >> shift) & 0xFF)) > 16)
                {
                    ++differ;
                    break;
                }
        }
    return differ;
}

RECT Inset(RECT r, int by)
{
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}
} // namespace

TEST_F(Scenario, ReorderPages)
{
    ASSERT_TRUE(Start());
    epDocument* document = NewPagedDocument(3);
    ASSERT_NE(document, nullptr);
    esPageList* list = document->get_ppl();
    for (int i = 0; i < 3; ++i)
        list->GetPaper(i)->pPage->SetSliceName(zwstr(kNames[i]));
    const std::u16string start = u"Numbers/Shapes/Fractions";
    ASSERT_EQ(Order(list), start);
    session.PumpUntilIdle();

    epWndFrontPageList* pane = OpenPagePane(document);
    ASSERT_NE(pane, nullptr);
    HWND paneWnd = pane->GetSafeHwnd();
    ASSERT_EQ(pane->m_nCount, 3);

    // A click as a hand makes it: the pointer comes, rests, and presses quickly.
    auto tap = [&](HWND wnd, POINT at) {
        session.MoveTo(wnd, at);
        session.MoveTo(wnd, at);
        session.Advance(500);
        QuickClick(wnd, at);
        session.PumpUntilIdle();
    };

    // A hand at the pane that the program takes later: sent to the screen (or injected
    // headless) without handling anything, so that the loop running now sees it.
    auto hand = [&](UINT message, POINT client, WPARAM data = 0) {
        POINT screen = client;
        ::ClientToScreen(paneWnd, &screen);
        if (ui::InputRoad* road = session.Road())
        {
            road->Mouse(message, screen, data);
            road->Settle();
        }
        else
            PlatformInjectMouse(message, screen, data);
    };
    auto escapeHand = [&] {
        if (ui::InputRoad* road = session.Road())
        {
            road->Key(WM_KEYDOWN, VK_ESCAPE, 0);
            road->Key(WM_KEYUP, VK_ESCAPE, 0);
            road->Settle();
        }
        else
        {
            PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0);
            PlatformInjectKey(WM_KEYUP, VK_ESCAPE, 0);
        }
    };
    // The loop waiting is the pane's drag loop.
    auto inDrag = [&](HWND loop) { return loop == paneWnd && pane->m_bDragging; };
    // The middle of what the pane shows of the paper's thumbnail (client coordinates).
    auto shownPart = [&](int paper) {
        RECT client;
        ::GetClientRect(paneWnd, &client);
        const POINT first = OnThumbnail(*pane, paper, 0.5, 0.0), last = OnThumbnail(*pane, paper, 0.5, 1.0);
        return POINT{first.x, (std::max(first.y, client.top) + std::min(last.y, client.bottom)) / 2};
    };
    // A press on the shown part of the paper's thumbnail, held: the program's drag loop runs the
    // handlers given before; then the press is over.
    auto pressAndHold = [&](int paper) {
        const POINT at = shownPart(paper);
        session.MoveTo(paneWnd, at);
        session.Advance(500);
        hand(WM_LBUTTONDOWN, at);
        session.PumpUntilIdle();
    };
    // Thumbnails drawn again after a change, on the program's clock.
    auto rendered = [&] {
        session.PumpUntilIdle();
        esBaseDoc::Clock();
        session.Advance(600);
        EXPECT_TRUE(WaitUntil([&] { return !pane->HasPagesWaiting(); }, 10000)) << "the thumbnails were rendered";
        session.PumpUntilIdle();
    };

    // A click on page 2's thumbnail: the view shows page 2.
    const POINT onSecond = OnThumbnail(*pane, 1);
    tap(paneWnd, onSecond);
    EXPECT_TRUE(WaitUntil([&] { return list->GetActivePPage() == 1; }, 5000)) << "page 2 is the active page";
    rendered();
    const ui::Image top = Shot("page-2");
    const RECT firstBefore = ThumbnailOnFrame(*pane, 0);
    // A click in the scroll bar's trough below its thumb brings page 3's thumbnail into view; one
    // above it goes back.
    RECT paneClient;
    ::GetClientRect(paneWnd, &paneClient);
    CScrollBar* scrollBar = pane->GetScrollBarCtrl(SB_VERT);
    ASSERT_TRUE(scrollBar && scrollBar->IsWindowVisible()) << "three thumbnails are taller than the pane";
    HWND barWnd = scrollBar->GetSafeHwnd();
    RECT barRect;
    ::GetClientRect(barWnd, &barRect);
    const int arrow = ::GetSystemMetrics(SM_CYVSCROLL);
    auto trough = [&](bool below) {
        const POINT at{barRect.right / 2, below ? barRect.bottom - arrow - 4 : arrow + 4};
        tap(barWnd, at);
    };
    trough(true);
    rendered();
    const ui::Image bottom = Shot("page-3-in-view");
    const RECT thirdBefore = ThumbnailOnFrame(*pane, 2);
    ASSERT_LE(OnThumbnail(*pane, 2, 0.5, 1.0).y, paneClient.bottom) << "the scroll bar showed page 3 whole";
    trough(false);
    ASSERT_EQ(pane->GetDeviceScrollPos().y, 0);
    // Page 3 shows in part, to be pressed on: where the frame leaves the pane too short for
    // that, one line down with the scroll bar's arrow.
    if (OnThumbnail(*pane, 2, 0.5, 0.0).y > paneClient.bottom - 20)
    {
        tap(barWnd, POINT{barRect.right / 2, barRect.bottom - arrow / 2});
        rendered();
    }
    const int scrolledBeforePress = pane->GetDeviceScrollPos().y;

    // Page 3 held: the pane scrolls it into view. Dragged up to the pane's top edge, the pane
    // scrolls back to page 1 (the cursor kept 50 pixels inside); into the upper half of page 1's
    // thumbnail the line stands before page 1; let go there.
    int lineWhileDragging = 0, scrolledWhileDragging = -1;
    POINT above{0, 0};
    // The system keeps only the latest of the moves waiting, so the hand moves once each time
    // the drag loop waits.
    POINT from{0, 0};
    session.OnModal(inDrag, [&](HWND) {
        EXPECT_GT(pane->GetDeviceScrollPos().y, scrolledBeforePress) << "the press scrolled page 3 into view";
        from = shownPart(2);
        hand(WM_MOUSEMOVE, POINT{from.x, from.y - 10}, MK_LBUTTON);
    });
    for (int i = 1; i <= 12; ++i)
        session.OnModal(inDrag, [&, i](HWND) {
            hand(WM_MOUSEMOVE, POINT{from.x, i <= 3 ? from.y + (10 - from.y) * i / 3 : 10 + (i & 1)}, MK_LBUTTON);
        });
    session.OnModal(inDrag, [&](HWND) {
        scrolledWhileDragging = pane->GetDeviceScrollPos().y;
        above = OnThumbnail(*pane, 0, 0.5, 0.25);
        hand(WM_MOUSEMOVE, above, MK_LBUTTON);
    });
    session.OnModal(inDrag, [&](HWND) {
        lineWhileDragging = epWndFrontPageList::GetDropLinePosition();
        Shot("dragging");
        hand(WM_LBUTTONUP, above);
    });
    pressAndHold(2);
    EXPECT_EQ(session.PendingModals(), 0u) << "the drag loop ran the hand";
    EXPECT_EQ(scrolledWhileDragging, 0) << "the drag at the top edge scrolled the pane up";
    EXPECT_EQ(lineWhileDragging, 1) << "the line stood before page 1 during the drag";
    EXPECT_FALSE(pane->m_bDragging);
    EXPECT_EQ(epWndFrontPageList::GetDropLinePosition(), 0) << "the line is gone after the drop";
    EXPECT_EQ(Order(list), u"Fractions/Numbers/Shapes") << "page 3 is the first page";
    rendered();
    EXPECT_EQ(pane->m_nCount, 3);
    const ui::Image moved = Shot("moved");
    // The pane's first thumbnail now shows what its third showed (inside the frames).
    const RECT firstNow = ThumbnailOnFrame(*pane, 0);
    ASSERT_EQ(firstNow.right - firstNow.left, thirdBefore.right - thirdBefore.left);
    ASSERT_EQ(firstNow.bottom - firstNow.top, thirdBefore.bottom - thirdBefore.top);
    const RECT a = Inset(thirdBefore, 3), b = Inset(firstNow, 3);
    const int area = (a.right - a.left) * (a.bottom - a.top);
    EXPECT_GT(Differing(top, Inset(firstBefore, 3), bottom, a), 0) << "pages 1 and 3 look different";
    EXPECT_LE(Differing(bottom, a, moved, b), area / 100) << "the first thumbnail shows page 3";
    EXPECT_EQ(list->GetActivePPage(), 0) << "the moved page is the one shown";

    // Ctrl+Z puts page 3 back.
    Key('Z', ui::kCtrl);
    session.PumpUntilIdle();
    EXPECT_TRUE(WaitUntil([&] { return Order(list) == start; }, 5000)) << "undo restored the order";
    EXPECT_EQ(Order(list), start);
    rendered();
    Shot("undone");

    // Escape during a drag: the order stays.
    session.OnModal(inDrag, [&](HWND) {
        hand(WM_MOUSEMOVE, shownPart(1), MK_LBUTTON);
        hand(WM_MOUSEMOVE, OnThumbnail(*pane, 0, 0.5, 0.25), MK_LBUTTON);
        escapeHand();
    });
    pressAndHold(2);
    EXPECT_EQ(session.PendingModals(), 0u) << "the drag loop ran the hand";
    EXPECT_FALSE(pane->m_bDragging);
    EXPECT_EQ(epWndFrontPageList::GetDropLinePosition(), 0);
    hand(WM_LBUTTONUP, OnThumbnail(*pane, 0, 0.5, 0.25));
    session.PumpUntilIdle();
    EXPECT_EQ(Order(list), start) << "Escape left the order";
    Shot("escaped");

    // The find box (its command), a name typed into it and Enter: that page is shown.
    EXPECT_EQ(list->GetActivePPage(), 2);
    // The find command's button in the bar's caption row, clicked: the find box shows.
    epFrontPageBar* bar = main->GetFrontPageBar();
    xSimpleToolbar* row = bar ? bar->GetToolbar() : nullptr;
    ASSERT_NE(row, nullptr) << "the bar has its caption buttons";
    xToolbarButton* findButton = row->FindButton(epWndFrontPageList::ID_PAGE_FIND);
    ASSERT_NE(findButton, nullptr) << "the caption row holds the find command";
    const zRect findRect = findButton->GetButtonRect();
    HWND site = row->GetDockSite()->GetSafeHwnd();
    const POINT onFind{(findRect.left + findRect.right) / 2, (findRect.top + findRect.bottom) / 2};
    tap(site, onFind);
    epDlgFindSection* box = pane->GetFindDialog();
    ASSERT_NE(box, nullptr) << "the find box opened";
    ASSERT_TRUE(box->IsWindowVisible());
    HWND name = ::GetDlgItem(box->GetSafeHwnd(), IDC_FINDSECTION_NAME);
    ASSERT_NE(name, nullptr);
    RECT field;
    ::GetClientRect(name, &field);
    const POINT inField{field.right / 2, field.bottom / 2};
    tap(name, inField);
    EXPECT_TRUE(WaitUntil([&] { return ::GetFocus() == name; }, 5000)) << "the name field has the keys";
    // The box covers part of the frame: while it shows, the screen is kept as it is, unchecked.
    session.Type(u"Numbers");
    session.Key(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return list->GetActivePPage() == 0; }, 5000)) << "the page named Numbers is shown";
    EXPECT_TRUE(session.MessageBoxTexts().empty()) << "a match shows no message";
    EXPECT_TRUE(session.Snapshot(frame).SavePng(PicturePath("find-box")));
    // Escape closes the box; the pane and the view show the page found.
    session.Key(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return pane->GetFindDialog() == nullptr; }, 5000)) << "Escape closed the box";
    EXPECT_EQ(list->GetActivePPage(), 0);
    session.Advance(100);
    if (bar->GetPageNumberButton())
    {
        WCHAR boxText[32] = {};
        ::GetWindowTextW(bar->GetPageNumberButton()->GetEdit().GetSafeHwnd(), boxText, 32);
        EXPECT_EQ(std::u16string(boxText), u"1 / 3") << "the page-number box follows";
    }
    Shot("found");

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
