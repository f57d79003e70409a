// Panel lists: the chain (insertion, detaching, emptying with ownership), the walk for tab
// panels, notifications, painting passes, mouse forwarding, dock panels and the toolbar base.
#include <gtest/gtest.h>
#include "platform/testing/uidriver.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbarsupport.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/tests/paneldoubles.h"

using uitest::DockBarList;
using uitest::HostWnd;
using uitest::RecordingPanel;

namespace
{
std::vector<xBaseControlPanel*> Chain(const xPanelList& list)
{
    std::vector<xBaseControlPanel*> out;
    for (xBaseControlPanel* p = list.GetHead(); p; p = p->GetNext())
        out.push_back(p);
    // The backward links tell the same story.
    std::vector<xBaseControlPanel*> back;
    for (xBaseControlPanel* p = list.GetTail(); p; p = p->GetPrev())
        back.insert(back.begin(), p);
    EXPECT_EQ(out, back);
    return out;
}
} // namespace

TEST(PanelList, InsertLinksBeforeTheHeadAfterTheTailAndBesideAnAnchor)
{
    HostWnd owner;
    xPanelList list;
    list.SetOwner(&owner);
    RecordingPanel a, b, c, d, e;
    for (RecordingPanel* p : {&a, &b, &c, &d, &e})
        p->SetAsAutoDelete(FALSE);
    list.AddTail(&b);
    list.Insert(&a, &b, FALSE); // before the head: the new head
    list.Insert(&d, &b, TRUE);  // after the tail: the new tail
    list.Insert(&c, &d, FALSE); // in the middle
    list.Insert(&e, nullptr, TRUE);
    EXPECT_EQ(Chain(list), (std::vector<xBaseControlPanel*>{&a, &b, &c, &d, &e}));
    EXPECT_EQ(list.GetCount(), 5);
    // Adoption: parent, dock site (the list's face window: it has none) and owner.
    EXPECT_EQ(c.GetParent(), &list);
    EXPECT_EQ(c.GetOwner(), &owner);
    EXPECT_EQ(c.GetDockSite(), nullptr);

    // Detaching the head, a middle and the tail; dock site and owner stay.
    a.Detach();
    c.Detach();
    e.Detach();
    EXPECT_EQ(Chain(list), (std::vector<xBaseControlPanel*>{&b, &d}));
    EXPECT_EQ(c.GetParent(), nullptr);
    EXPECT_EQ(c.GetNext(), nullptr);
    EXPECT_EQ(c.GetOwner(), &owner);
    c.Detach(); // no list: nothing
    list.AddToHead(&c);
    EXPECT_EQ(Chain(list), (std::vector<xBaseControlPanel*>{&c, &b, &d}));
    list.RemoveAllPanel();
}

// Emptying deletes exactly the children with the auto-delete flag; the others are unlinked and
// live on (the sanitizer build sees any double delete or leak).
TEST(PanelList, EmptyingDeletesOnlyTheAutoDeleteChildren)
{
    int deleted = 0;
    RecordingPanel kept;
    kept.SetAsAutoDelete(FALSE);
    {
        xPanelList list;
        list.AddTail(new RecordingPanel(&deleted));
        list.AddTail(&kept);
        list.AddTail(new RecordingPanel(&deleted));
        list.RemoveAllPanel();
        EXPECT_EQ(deleted, 2);
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetHead(), nullptr);
        EXPECT_EQ(list.GetTail(), nullptr);
        EXPECT_EQ(kept.GetParent(), nullptr);
        EXPECT_EQ(kept.GetNext(), nullptr);
        EXPECT_EQ(kept.GetPrev(), nullptr);

        // None to delete: nothing deleted, the list still ends empty.
        RecordingPanel other;
        other.SetAsAutoDelete(FALSE);
        list.AddTail(&kept);
        list.AddTail(&other);
        list.RemoveAllPanel();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(deleted, 2);
        list.AddTail(new RecordingPanel(&deleted)); // the destructor empties the list
    }
    EXPECT_EQ(deleted, 3);
    kept.Detach(); // its old list is gone; nothing is touched
}

// The walk finds matching panels at any depth but does not look inside a match.
TEST(PanelList, EnumTabPanelFindsNestedPanelsButNotInsideAMatch)
{
    xBtnInfo wanted(100, 1), other(200, 2);
    xPanelList top;
    auto* p1 = new xBaseControlPanel;
    p1->SetInfo(&wanted);
    auto* matchingList = new xPanelList;
    matchingList->SetInfo(&wanted);
    auto* hidden = new xBaseControlPanel;
    hidden->SetInfo(&wanted);
    matchingList->AddTail(hidden);
    auto* plainList = new xPanelList;
    auto* deep = new xPanelList;
    auto* p4 = new xBaseControlPanel;
    p4->SetInfo(&wanted);
    auto* p5 = new xBaseControlPanel;
    p5->SetInfo(&other);
    deep->AddTail(p4);
    plainList->AddTail(p5);
    plainList->AddTail(deep);
    auto* noTab = new xBaseControlPanel;
    top.AddTail(p1);
    top.AddTail(matchingList);
    top.AddTail(plainList);
    top.AddTail(noTab);

    std::vector<xBaseControlPanel*> found;
    top.EnumTabPanel(100, [&](xBaseControlPanel* p) { found.push_back(p); });
    EXPECT_EQ(found, (std::vector<xBaseControlPanel*>{p1, matchingList, p4}));
    found.clear();
    top.EnumTabPanel(0, [&](xBaseControlPanel* p) { found.push_back(p); });
    EXPECT_TRUE(found.empty()); // a panel without a description matches nothing
}

// Notifications go to every child in order until one answers 0.
TEST(PanelList, ANotificationStopsAtTheFirstChildThatAnswersZero)
{
    xPanelList list;
    RecordingPanel yes, no, after;
    for (RecordingPanel* p : {&yes, &no, &after})
    {
        p->SetAsAutoDelete(FALSE);
        list.AddTail(p);
    }
    EXPECT_EQ(list.OnXMessage(2, 1, 0), 1);
    EXPECT_EQ(after.Count("xmessage"), 1);
    no.answer = 0;
    EXPECT_EQ(list.OnXMessage(3, 1, 0), 0);
    EXPECT_EQ(yes.Count("xmessage"), 2);
    EXPECT_EQ(no.Count("xmessage"), 2);
    EXPECT_EQ(after.Count("xmessage"), 1);
    list.RemoveAllPanel();
}

// Each row: the texture option, whether the list is a dock bar; then the flags each visible
// child receives, in order, and the background pattern passes. Two passes around the pattern
// only for a dock bar whose style paints patterns, with the transparent-bar bit for option 2.
TEST(PanelList, PaintFlagsFollowTheVisualStyle)
{
    struct Row
    {
        DWORD option;
        bool dockBar;
        std::vector<DWORD> flags;
        size_t patterns;
    } rows[] = {
        {0, true, {0x30000005}, 0},
        {1, true, {0x10000005, 0x20000005}, 1},
        {2, true, {0x50000005, 0x60000005}, 1},
        {3, true, {0x10000005, 0x20000005}, 1},
        {2, false, {0x30000005}, 0},
    };
    xVisualManager* manager = xVisualManager::GetInstance();
    const DWORD saved = manager->GetVisualFlags();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    for (const Row& row : rows)
    {
        manager->SetTextureOption(row.option);
        DockBarList dock;
        xPanelList plain;
        xPanelList& list = row.dockBar ? static_cast<xPanelList&>(dock) : plain;
        RecordingPanel shown, hidden;
        shown.SetAsAutoDelete(FALSE);
        hidden.SetAsAutoDelete(FALSE);
        hidden.SetVisible(FALSE);
        list.AddTail(&shown);
        list.AddTail(&hidden);
        list.DoPaint(&dc, nullptr, 5);
        std::vector<DWORD> got;
        for (const uitest::PanelCall& call : shown.calls)
            got.push_back(call.flags);
        EXPECT_EQ(got, row.flags) << row.option << row.dockBar;
        EXPECT_TRUE(hidden.calls.empty());
        EXPECT_EQ(dock.patterns.size(), row.patterns);
        list.RemoveAllPanel();
    }
    manager->SetTextureOption((saved & 0x30) / 16);
}

// Mouse input goes to the visible children without a window of their own, in order, until one
// handles it; the points are the list's local points.
TEST(PanelList, MouseInputGoesToWindowlessVisibleChildrenUntilOneHandlesIt)
{
    xPanelList list;
    RecordingPanel hidden, refuses, takes, late;
    xBaseDockPanel windowed;
    windowed.SetAsAutoDelete(FALSE);
    hidden.SetVisible(FALSE);
    refuses.answer = 0;
    for (RecordingPanel* p : {&hidden, &refuses, &takes, &late})
        p->SetAsAutoDelete(FALSE);
    list.AddTail(&hidden);
    list.AddTail(&windowed);
    list.AddTail(&refuses);
    list.AddTail(&takes);
    list.AddTail(&late);
    EXPECT_EQ(list.OnMouseMove(0, CPoint(3, 4)), 1);
    EXPECT_EQ(list.OnLButtonDown(0, CPoint(5, 6)), 1);
    EXPECT_TRUE(hidden.calls.empty());
    EXPECT_TRUE(late.calls.empty());
    EXPECT_EQ(refuses.Count("move"), 1);
    ASSERT_EQ(takes.calls.size(), 2u);
    EXPECT_EQ(takes.calls[1].point.x, 5);
    takes.answer = 0;
    EXPECT_EQ(list.OnMouseMove(0, CPoint(3, 4)), 1); // the last one takes it
    late.answer = 0;
    EXPECT_EQ(list.OnMouseMove(0, CPoint(3, 4)), 0);
    list.RemoveAllPanel();
}

// A dock panel's window is made as a child of its parent; its children paint into it and the
// panels side by side give its size.
TEST(DockPanel, CreatingTheWindowMakesTheParentOwnerAndDockSite)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    xBaseDockPanel dock;
    EXPECT_FALSE(dock.IsValid());
    RecordingPanel a, b;
    a.size = zSize(30, 10);
    b.size = zSize(40, 25);
    a.SetAsAutoDelete(FALSE);
    b.SetAsAutoDelete(FALSE);
    dock.AddTail(&a);
    dock.AddTail(&b);
    EXPECT_EQ(a.GetDockSite(), dock.GetPanelWnd());
    EXPECT_EQ(dock.GetFaceWindow(), dock.GetPanelWnd());
    EXPECT_EQ(dock.CalcSize(0, 0, 0), zSize(30 + 40 + 4, 25 + 4));
    ASSERT_TRUE(dock.CreateEx(&host, WS_CHILD | WS_VISIBLE, 20001));
    EXPECT_TRUE(dock.IsValid());
    EXPECT_EQ(dock.GetPanelID(), 20001u);
    EXPECT_EQ(dock.GetOwner(), &host);
    EXPECT_EQ(dock.GetDockSite(), &host);
    HWND hwnd = dock.GetPanelWnd()->GetSafeHwnd();
    EXPECT_EQ(GetParent(hwnd), host.GetSafeHwnd());
    EXPECT_EQ(GetDlgCtrlID(hwnd), 20001);
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_EQ(dock.GetPanelWnd()->GetBindingPanel(), &dock);

    // Laid out and repositioned, the window moves to its place; the panel keeps its client area.
    dock.RecalcLayout(zRect(0, 0, 200, 100), 0x8000);
    EXPECT_EQ(dock.Reposition(nullptr, SWP_NOZORDER, nullptr), nullptr);
    RECT place;
    GetWindowRect(hwnd, &place);
    EXPECT_EQ(zRect(place), zRect(0, 71, 200, 100));
    EXPECT_EQ(dock.GetRect(), zRect(0, 0, 200, 29));
    // A deferred move goes through the batch handle.
    dock.RecalcLayout(zRect(0, 0, 200, 100), 0x2000);
    HDWP batch = BeginDeferWindowPos(1);
    void* after = dock.Reposition(nullptr, SWP_NOZORDER, batch);
    EXPECT_EQ(after, batch);
    EXPECT_TRUE(EndDeferWindowPos(batch));
    GetWindowRect(hwnd, &place);
    EXPECT_EQ(zRect(place), zRect(0, 0, 200, 29));

    dock.ShowWindow(FALSE);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    dock.ShowBar(TRUE, TRUE);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    dock.ShowBar(FALSE, TRUE);
    EXPECT_FALSE(dock.IsBarVisible());
    EXPECT_FALSE(IsWindowVisible(hwnd));
    dock.ShowBar(TRUE, FALSE); // the flag says hidden: stays hidden
    EXPECT_FALSE(IsWindowVisible(hwnd));
    dock.RemoveAllPanel();
    host.DestroyWindow();
}

// While a popup menu is open a press on a dock panel only clears the highlight; a locked
// highlight refuses presses; otherwise the hit panel, or the child under the point, takes it.
TEST(DockPanel, PressesGoToTheHitPanelOrTheChildUnderThePoint)
{
    ui::Session session;
    HostWnd host;
    ASSERT_TRUE(host.Open());
    xBaseDockPanel dock;
    RecordingPanel a, b;
    a.SetAsAutoDelete(FALSE);
    b.SetAsAutoDelete(FALSE);
    dock.AddTail(&a);
    dock.AddTail(&b);
    ASSERT_TRUE(dock.CreateEx(&host, WS_CHILD | WS_VISIBLE, 1));
    dock.RecalcLayout(zRect(0, 0, 200, 100), 0x3000);
    a.SetRect(zRect(0, 0, 100, 100));
    b.SetRect(zRect(100, 0, 200, 100));
    a.answer = b.answer = 0; // no hit recorded by the moves
    xHighlightManager& highlight = xBaseControlPanel::m_hit_manager;

    xPopupMenu menu;
    xPopupMenu::m_pActiveMenu = &menu;
    EXPECT_EQ(dock.OnLButtonDown(0, CPoint(150, 50)), 1);
    EXPECT_EQ(dock.OnLButtonUp(0, CPoint(150, 50)), 1);
    EXPECT_EQ(dock.OnMouseMove(0, CPoint(150, 50)), 1);
    xPopupMenu::m_pActiveMenu = nullptr;
    EXPECT_EQ(b.Count("down"), 0);

    highlight.Lock(TRUE);
    EXPECT_EQ(dock.OnLButtonDown(0, CPoint(150, 50)), 0);
    EXPECT_EQ(dock.OnLButtonUp(0, CPoint(150, 50)), 0);
    highlight.Lock(FALSE);

    EXPECT_EQ(dock.OnLButtonDown(0, CPoint(150, 50)), 1);
    EXPECT_EQ(b.Count("down"), 1);
    EXPECT_EQ(a.Count("down"), 0);
    // Outside the panel's rectangle a release is refused.
    EXPECT_EQ(dock.OnLButtonUp(0, CPoint(250, 50)), 0);

    // With a hit panel of this window, the hit panel takes the press and the release.
    highlight.OnHit(&a, a.GetRect(), 4, nullptr, FALSE);
    EXPECT_EQ(dock.OnLButtonDown(0, CPoint(150, 50)), 1);
    EXPECT_EQ(a.Count("down"), 1);
    EXPECT_EQ(dock.OnLButtonUp(0, CPoint(150, 50)), 1);
    EXPECT_EQ(a.Count("up"), 1);
    EXPECT_EQ(dock.OnLButtonDblClk(0, CPoint(150, 50)), 0); // a's answer
    EXPECT_EQ(a.Count("dblclk"), 1);
    highlight.Clear(FALSE);
    // Without one every child is offered the double click.
    b.answer = 1;
    EXPECT_EQ(dock.OnLButtonDblClk(0, CPoint(10, 10)), 1);
    EXPECT_EQ(b.Count("dblclk"), 1);
    EXPECT_EQ(dock.OnRButtonUp(0, CPoint(10, 10)), 1);
    EXPECT_EQ(a.Count("rup"), 1);
    dock.RemoveAllPanel();
    host.DestroyWindow();
}

TEST(ControlBarPanel, NotificationsCreateAndShowTheControlsAndTheStyleKeepsItsAlignment)
{
    struct Bar : xControlBarPanel
    {
        std::vector<std::pair<char, BOOL>> seen;
        BOOL OnCreateControls(BOOL a) override
        {
            seen.push_back({'c', a});
            return 0;
        }
        void OnShowControls(BOOL a) override { seen.push_back({'s', a}); }
    } bar;
    EXPECT_EQ(bar.OnXMessage(1, 3, 0), 0);
    EXPECT_EQ(bar.OnXMessage(2, 2, 0), 1);
    EXPECT_EQ(bar.OnXMessage(3, 1, 0), 1);
    EXPECT_EQ(bar.seen, (std::vector<std::pair<char, BOOL>>{{'c', 1}, {'s', 0}}));
    EXPECT_EQ(xControlBarPanel().OnXMessage(1, 1, 0), 1);

    bar.SetBarAlignment(0x2000);
    EXPECT_EQ(bar.GetBarAlignment(), 0x2000u);
    bar.SetBarStyle(0x123456FF); // the low byte is cleared, the old alignment stays
    EXPECT_EQ(bar.GetBarStyle(), 0x12347600u);
    bar.SetBarAlignment(0x8000);
    EXPECT_EQ(bar.GetBarAlignment(), 0x8000u);
    EXPECT_EQ(bar.GetBarStyle() & ~0xF000u, 0x12340600u);
    bar.SetMiniSize(10, 20);
    EXPECT_EQ(bar.GetMiniSize(), zSize(10, 20));
}
