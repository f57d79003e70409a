// Popup menus and popup panels on the headless 1920 x 1080 screen: placement, submenus, the
// shadow, closing by key, outside press and deactivation, the command sent after the window is
// gone, and what happens to the panel when the menu goes.
#include <gtest/gtest.h>
#include <vector>
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/uifixture.h"

namespace
{
// Menu items are fixed buttons: the menu's placement is under test, not the measuring.
using uitest::FixedButton;

// Records what a menu sends to its owner: OnCommand logs each command before the base class sees
// it, and OnCmdMsg makes ids 100 to 109 look implemented, so items with those ids count as
// enabled. The tests then check the two vectors.
class Frame : public uitest::TestFrame
{
public:
    Frame() : TestFrame(CRect(0, 0, 600, 400)) {}
    // Commands 100 to 109 have handlers here: enabled, and taken.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override
    {
        // The upper bound is exclusive: 109 is answered here, 110 goes to the base class.
        if (id < 100 || id >= 110) return xMDIFrameWnd::OnCmdMsg(id, code, extra, info);
        // `extra` is a CCmdUI only for this code, so the cast must stay behind the test; for other
        // codes the id is simply reported as handled.
        if ((UINT)code == CN_UPDATE_COMMAND_UI) static_cast<CCmdUI*>(extra)->Enable(TRUE);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(wParam);
        // Pushed together with `commands`, so the same index in both vectors describes the same
        // command. The menu state has to be read here, at the moment of the call; afterwards it
        // would prove nothing about the order.
        menuOpenAtCommand.push_back(xPopupMenu::GetActiveMenu() != nullptr);
        return xMDIFrameWnd::OnCommand(wParam, lParam);
    }
    std::vector<WPARAM> commands;
    std::vector<bool> menuOpenAtCommand;
};

// Counts its deletions.
class CountedPanel : public xPopupMenuPanel
{
public:
    // `deleted` belongs to the test and must outlive the panel, since the destructor writes
    // through it. Several panels may share one counter.
    CountedPanel(CWnd* owner, BOOL autoDelete, int* deleted) : xPopupMenuPanel(owner, autoDelete), m_deleted(deleted) {}
    ~CountedPanel() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// With this manager active a menu reports a shadow depth of 0 and its window shrinks by the
// shadow's strip.
class NoShadowManager : public xVisualManager
{
public:
    int IsSupportShadows() const override { return 0; }
};

// Opens a main frame for each test and closes it again. Panels that are locals of a test body are
// already destroyed when TearDown runs, so a test has to end its menus before their panels leave
// scope.
class Popup : public ::testing::Test
{
protected:
    void SetUp() override { uitest::OpenMainFrame(frame, app, session, uitest::IdRange(100, 110)); }
    void TearDown() override
    {
        uitest::CloseMainFrame(frame, app, session);
        // The list is static, so it is emptied after each test. This comes after the frame is
        // closed, because buttons refer to entries of the list.
        xBtnInfoList::CleanUp();
    }
    // A menu panel of the frame with items of the given sizes (ids from 100).
    void Fill(xPopupMenuPanel& panel, std::vector<zSize> sizes)
    {
        // Ids follow the order of `sizes`: two sizes give items 100 and 101. More than ten would
        // run past the ids that Frame handles.
        UINT id = 100;
        for (zSize s : sizes)
        {
            auto* b = new FixedButton(xBtnInfoList::Find(id++), 0);
            panel.AddTail(b);
            b->SetButtonSize(s.cx, s.cy);
        }
    }
    // Item 100, then submenu item 101 whose menu holds 102 (subWidth wide); the submenu item.
    xToolbarPopupMenuButton* WithSubmenu(xPopupMenuPanel& root, int subWidth)
    {
        root.AddButton(100, 0)->SetButtonSize(80, 20);
        // This returns the new submenu's panel, not the button, which is why the item itself is
        // fetched with GetLastButton.
        xPopupMenuPanel* sub = root.AddPopupMenuButton(101, 0);
        root.GetLastButton()->SetButtonSize(80, 20);
        sub->AddButton(102, 0)->SetButtonSize(subWidth, 20);
        // The cast is unchecked and relies on item 101 still being the last button of `root`; item
        // 102 went into `sub` and does not change that.
        return static_cast<xToolbarPopupMenuButton*>(root.GetLastButton());
    }
    zRect WindowRect(xPopupMenu* menu) const
    {
        // The result is in screen coordinates and covers the whole window, borders and shadow
        // strip included.
        zRect r;
        ::GetWindowRect(menu->GetSafeHwnd(), &r);
        return r;
    }
    xPopupMenu* Open(xBasePopupPanel* panel, POINT at)
    {
        auto* menu = new xPopupMenu;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed Create is
        // reported but the test goes on. `at` is a screen point.
        EXPECT_TRUE(menu->Create(&frame, panel, zPoint(at.x, at.y)));
        session.PumpUntilIdle();
        return menu;
    }
    // A left press on the frame's pre-translation, as the program's loop gives it.
    BOOL PreTranslate(UINT message, HWND hwnd, POINT client, WPARAM wParam = 0)
    {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = MAKELPARAM(client.x, client.y);
        // Only the frame's decision is returned: TRUE means the message was swallowed, FALSE that
        // the loop would go on to dispatch it. Nothing is dispatched here, so the target window
        // never sees the message.
        return frame.PreTranslateMessage(&msg);
    }
    // The item's middle, hovered and clicked.
    void ClickItem(xPopupMenu* menu, xToolbarButton* item)
    {
        // The button's rectangle is in the menu window's client coordinates, which is what MoveTo
        // and Click take with that window's handle.
        zRect r = item->GetButtonRect();
        POINT mid{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        session.MoveTo(menu->GetSafeHwnd(), mid);
        session.Click(menu->GetSafeHwnd(), mid);
    }

    // Members are destroyed in reverse order: the frame goes first, then the app and the session,
    // and the folders last.
    uitest::UserFolders folders;
    ui::Session session;
    uitest::TestApp app;
    Frame frame;
};
} // namespace

TEST_F(Popup, AMenuOpensAboveAPointNearTheBottomAndMovesInsideFromTheRightEdge)
{
    // 291 of items + 1 + two borders of 2 + a shadow of 4: a 300-pixel window.
    xPopupMenuPanel panel(&frame, FALSE);
    // The width follows the same sum without the extra pixel: 100 + 2 * 2 + 4 = 108. Opened at y =
    // 980 the window would end at 1280, below the screen's 1080, so its bottom is put at 980 and
    // its top at 680.
    Fill(panel, {zSize(100, 291)});
    xPopupMenu* menu = Open(&panel, POINT{500, 980});
    EXPECT_EQ(menu->GetShadowDepth(), 4);
    EXPECT_EQ(WindowRect(menu), zRect(500, 680, 608, 980));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), menu);
    menu->DestroyWindow();
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);

    // The panel is not auto-delete, so it survives the first menu and can be shown again. 1900 +
    // 108 = 2008 is past the right edge, so the window is moved left to end at 1919.
    menu = Open(&panel, POINT{1900, 100});
    EXPECT_EQ(WindowRect(menu), zRect(1919 - 108, 100, 1919, 400));
    menu->DestroyWindow();
}

TEST_F(Popup, ADropDownStaysOnTheScreenFlippedAboveOrShiftedLeftOfItsButton)
{
    // A 108 x 300 window (as above) under or over a button's rectangle on the 1920 x 1080 screen.
    const struct Case
    {
        // Both rectangles are in screen coordinates. For the button at (100, 900)-(180, 930),
        // opening below would reach 930 + 300 = 1230, past 1080, so the window ends at the
        // button's top instead: 900 - 300 = 600.
        zRect button;
        zRect window;
        const char* what;
    } cases[] = {
        {zRect(100, 100, 180, 130), zRect(100, 130, 208, 430), "room below: under the button"},
        {zRect(1880, 100, 1915, 130), zRect(1811, 130, 1919, 430), "at the right edge: shifted left"},
        {zRect(1950, 100, 2000, 130), zRect(1811, 130, 1919, 430), "a button past the right edge"},
        {zRect(-50, 100, 20, 130), zRect(1, 130, 109, 430), "a button past the left edge"},
        {zRect(100, 900, 180, 930), zRect(100, 600, 208, 900), "near the bottom: above the button"},
        {zRect(1880, 900, 1915, 930), zRect(1811, 600, 1919, 900), "bottom right: above and shifted left"},
    };
    for (const Case& c : cases)
    {
        xPopupMenuPanel panel(&frame, FALSE);
        Fill(panel, {zSize(100, 291)});
        auto* menu = new xPopupMenu;
        ASSERT_TRUE(menu->Create(&frame, &panel, nullptr, c.button)) << c.what;
        session.PumpUntilIdle();
        const zRect r = WindowRect(menu);
        EXPECT_EQ(r, c.window) << c.what;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1920 && r.bottom <= 1080) << c.what;
        // The window must go before `panel` leaves scope at the end of the round.
        menu->DestroyWindow();
        session.PumpUntilIdle();
    }
}

TEST_F(Popup, ASubmenuOpensLeftOfItsItemWhenTheLeftHasAsMuchRoom)
{
    xPopupMenuPanel root(&frame, FALSE);
    xToolbarPopupMenuButton* item = WithSubmenu(root, 120);
    xBasePopupPanel* sub = item->GetMenuPanel();

    xPopupMenu* menu = Open(&root, POINT{1800, 100});
    // The submenu is opened by a direct call, so the test does not depend on hovering.
    menu->OnPopupSubMenu(item);
    xPopupMenu* child = menu->GetSubMenu();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root.GetActiveButton(), item);
    EXPECT_EQ(child->GetOwnButton(), item);
    EXPECT_EQ(child->GetMainMenu(), menu);
    EXPECT_EQ(menu->GetCurrentMenu(), child);
    EXPECT_EQ(menu->FindMenu(sub), child);
    // A null panel finds no menu, not even the root.
    EXPECT_EQ(menu->FindMenu(nullptr), nullptr);
    // The active menu is the root of the chain even while a submenu is open; the submenu is
    // reached through GetCurrentMenu.
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), menu);
    zRect anchor = item->GetButtonRect();
    POINT at{anchor.left, anchor.top};
    ::ClientToScreen(menu->GetSafeHwnd(), &at);
    zRect r = WindowRect(child);
    // The child's window includes its shadow of 4 on the right. Taking that off, the visible panel
    // ends one pixel left of the item, and the shadow strip lies over the item.
    EXPECT_EQ(r.right, at.x - 1 + 4);
    EXPECT_EQ(r.top, at.y - 1);

    // Near the left edge the submenu opens to the right of its item.
    menu->DestroyWindow();
    // Closing the root also resets the panel's active button, so the same panel starts fresh when
    // it is opened again below.
    EXPECT_EQ(root.GetActiveButton(), nullptr);
    menu = Open(&root, POINT{100, 100});
    menu->OnPopupSubMenu(item);
    child = menu->GetSubMenu();
    ASSERT_NE(child, nullptr);
    zRect itemScreen = item->GetButtonRect();
    POINT right{itemScreen.right, itemScreen.top};
    ::ClientToScreen(menu->GetSafeHwnd(), &right);
    EXPECT_EQ(WindowRect(child).left, right.x + 1);
    menu->CloseSubMenu();
    EXPECT_EQ(menu->GetSubMenu(), nullptr);
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), menu);
    menu->DestroyWindow();
}

// The active manager is shared state: it has to be replaced before the menu is created, and a
// plain one put back at the end, or later tests would get menus without shadows.
TEST_F(Popup, WithoutShadowsTheWindowHasNoShadowDepthOrExtraSize)
{
    (new NoShadowManager)->SetAsActiveManager();
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(100, 20)});
    xPopupMenu* menu = Open(&panel, POINT{300, 300});
    EXPECT_EQ(menu->GetShadowDepth(), 0);
    // 100 of item + two borders of 2; with a shadow it would be 108.
    EXPECT_EQ(WindowRect(menu).Width(), 104);
    menu->DestroyWindow();
    (new xVisualManager)->SetAsActiveManager();
}

TEST_F(Popup, TheShadowDarkensTheWindowsOwnStripBesideThePanel)
{
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(100, 40)});
    xPopupMenu* menu = Open(&panel, POINT{300, 300});
    ui::Image image = session.Snapshot(menu->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    image.SavePng(testsupport::OutputDir() + "/popup_shadow.png");
    const int w = image.width(), h = image.height();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The window is 108 wide, so this reads x = 106, inside the shadow strip of columns 104 to
    // 107.
    const DWORD shadow = image.Pixel(w - 2, h / 2); // beside the panel
    // Image pixels hold blue in the low byte, while a COLORREF holds red there. The shifts are
    // therefore crossed: this line compares blue with blue, the next red with red.
    EXPECT_LT(shadow & 0xFF, (face >> 16) & 0xFF);
    EXPECT_LT((shadow >> 16) & 0xFF, face & 0xFF);
    menu->DestroyWindow();
}

TEST_F(Popup, AKeyOrAnOutsidePressClosesTheChainAndAPressInASubmenuKeepsIt)
{
    xPopupMenuPanel root(&frame, FALSE);
    xToolbarPopupMenuButton* item = WithSubmenu(root, 80);
    xPopupMenu* menu = Open(&root, POINT{200, 200});
    menu->OnPopupSubMenu(item);
    xPopupMenu* child = menu->GetSubMenu();
    ASSERT_NE(child, nullptr);
    // The handles are kept because the menu pointers must not be used once the chain has closed;
    // IsWindow can still be asked about a handle.
    HWND rootWnd = menu->GetSafeHwnd(), childWnd = child->GetSafeHwnd();

    // A press inside the submenu goes on to it; the release is never swallowed.
    EXPECT_FALSE(PreTranslate(WM_LBUTTONDOWN, childWnd, POINT{5, 5}));
    EXPECT_FALSE(PreTranslate(WM_LBUTTONUP, frame.GetSafeHwnd(), POINT{5, 5}));
    // Pumping first gives a close that was only posted the chance to happen, so the two checks
    // below really show that the chain stayed open.
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(rootWnd));
    EXPECT_TRUE(::IsWindow(childWnd));

    // A press on the frame, outside both, is swallowed and closes the chain.
    EXPECT_TRUE(PreTranslate(WM_RBUTTONDOWN, frame.GetSafeHwnd(), POINT{5, 5}));
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(rootWnd));
    EXPECT_FALSE(::IsWindow(childWnd));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);

    // A key closes the chain and does nothing else.
    menu = Open(&root, POINT{200, 200});
    rootWnd = menu->GetSafeHwnd();
    EXPECT_TRUE(PreTranslate(WM_KEYDOWN, frame.GetSafeHwnd(), POINT{0, 0}, 'A'));
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(rootWnd));
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(Popup, PlainF1NeverReachesTheKeyHookButCtrlF1Does)
{
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(80, 20)});
    // Only the handle is kept, since the menu closes during the test.
    HWND wnd = Open(&panel, POINT{200, 200})->GetSafeHwnd();
    EXPECT_FALSE(PreTranslate(WM_KEYDOWN, frame.GetSafeHwnd(), POINT{0, 0}, VK_F1));
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(wnd));
    // Ctrl's own press closes the chain, as any key does; held, it makes F1 reach the hook of
    // the next chain.
    session.KeyDown(VK_CONTROL);
    EXPECT_FALSE(::IsWindow(wnd));
    // Ctrl is still held while this second menu opens. The F1 message below carries no sign of
    // Ctrl, so the held key is what makes its result differ from the first F1.
    wnd = Open(&panel, POINT{200, 200})->GetSafeHwnd();
    EXPECT_TRUE(PreTranslate(WM_KEYDOWN, frame.GetSafeHwnd(), POINT{0, 0}, VK_F1));
    session.KeyUp(VK_CONTROL);
    EXPECT_FALSE(::IsWindow(wnd));
}

TEST_F(Popup, LosingTheUserToAnotherProgramClosesTheChain)
{
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(80, 20)});
    xPopupMenu* menu = Open(&panel, POINT{200, 200});
    HWND wnd = menu->GetSafeHwnd();
    PlatformInjectAppActivation(FALSE);
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(wnd));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(Popup, AChosenCommandIsPostedOnceTheWindowIsGone)
{
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(80, 20), zSize(80, 20)});
    xPopupMenu* menu = Open(&panel, POINT{200, 200});
    HWND wnd = menu->GetSafeHwnd();
    ClickItem(menu, panel.GetLastButton());
    EXPECT_FALSE(::IsWindow(wnd));
    // An assertion rather than an expectation, because the next line reads element 0. The last
    // item has id 101, and the whole wParam equals the id, so its high word is 0.
    ASSERT_EQ(frame.commands, std::vector<WPARAM>{101});
    EXPECT_FALSE(frame.menuOpenAtCommand[0]);
    // The panel is a local that outlives its menu, so it must not keep pointing at the destroyed
    // window.
    EXPECT_EQ(panel.GetDockSite(), nullptr);
}

TEST_F(Popup, EscapeOrAnOutsidePressSendsNothingEvenAfterAHover)
{
    xPopupMenuPanel panel(&frame, FALSE);
    Fill(panel, {zSize(80, 20)});
    for (bool byKey : {true, false})
    {
        xPopupMenu* menu = Open(&panel, POINT{200, 200});
        session.MoveTo(menu->GetSafeHwnd(), POINT{10, 10});
        // Confirms that the item really was hovered; without that, an empty command list at the
        // end would say little about closing with a hovered item.
        EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitPanel(), &panel);
        if (byKey)
            PreTranslate(WM_KEYDOWN, frame.GetSafeHwnd(), POINT{0, 0}, VK_ESCAPE);
        else
            PreTranslate(WM_LBUTTONDOWN, frame.GetSafeHwnd(), POINT{500, 350});
        session.PumpUntilIdle();
        EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr) << byKey;
    }
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(Popup, ASubmenuItemNeitherClosesNorSends)
{
    xPopupMenuPanel root(&frame, FALSE);
    xPopupMenuPanel* sub = root.AddPopupMenuButton(101, 0);
    root.GetLastButton()->SetButtonSize(80, 20);
    sub->AddButton(102, 0)->SetButtonSize(80, 20);
    xPopupMenu* menu = Open(&root, POINT{200, 200});
    HWND wnd = menu->GetSafeHwnd();
    ClickItem(menu, root.GetLastButton());
    EXPECT_TRUE(::IsWindow(wnd));
    // Frame records every command it gets, whatever its id, so an empty list means that the click
    // sent nothing.
    EXPECT_TRUE(frame.commands.empty());
    menu->DestroyWindow();
}

TEST_F(Popup, ADropDownWithTheBitShowsTheLastChoiceAndOneWithoutKeepsItsOwn)
{
    for (DWORD style : {0x20000u, 0u})
    {
        // Declared before `panel`, so the button outlives the panel that refers to it during the
        // round.
        xToolbarButton parent(xBtnInfoList::Find(105), style);
        xPopupMenuPanel panel(&frame, FALSE);
        Fill(panel, {zSize(80, 20)});
        auto* menu = new xPopupMenu;
        ASSERT_TRUE(menu->Create(&frame, &panel, &parent, zRect(100, 100, 140, 120)));
        session.PumpUntilIdle();
        EXPECT_EQ(panel.GetParentButton(), &parent);
        ClickItem(menu, panel.GetFirstButton());
        // Item 100 is chosen in both rounds. With 0x20000 the parent takes over the info of 100;
        // with 0 it stays at 105.
        EXPECT_EQ(parent.GetButtonInfo(), xBtnInfoList::Find(style ? 100 : 105)) << style;
        EXPECT_EQ(panel.GetParentButton(), nullptr);
    }
    // One command from each round: the chosen item's id is sent whether or not the parent button
    // changed.
    EXPECT_EQ(frame.commands, (std::vector<WPARAM>{100, 100}));
}

TEST_F(Popup, AnEmptyMenuPanelIsOnePixelHighAndNoneWide)
{
    xPopupMenuPanel panel(&frame, FALSE);
    // The height of 1 is the same extra pixel that turns 291 of items into 292 in the placement
    // tests.
    EXPECT_EQ(panel.AdjustLocation(0, 0, panel_menu), zSize(0, 1));
    EXPECT_FALSE(panel.IsValid());
    EXPECT_EQ(panel.SetRecentInfo(101u), xBtnInfoList::Find(101));
    // 0x10000 + 102 finds entry 102, so the bit above the low word does not take part in the
    // lookup. The next line shows that an id outside the registered range gives null.
    EXPECT_EQ(panel.SetRecentInfo(0x10000u + 102), xBtnInfoList::Find(102));
    EXPECT_EQ(panel.SetRecentInfo(110u), nullptr);
}

TEST_F(Popup, AContextMenuThatCannotOpenFreesItsAutoDeletePanelAndLeavesAnotherToItsOwner)
{
    // A parent handle no window has: no menu window can be made beside it.
    CWnd gone;
    gone.m_hWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7FFFFFF0));
    // Shared by both panels and declared before `kept`, whose destructor still increments it when
    // the test body ends.
    int deleted = 0;
    // The test keeps no pointer to the panel: OpenAt has to dispose of an auto-delete panel even
    // when it fails.
    EXPECT_FALSE(xPopupMenu::OpenAt(&gone, new CountedPanel(&frame, TRUE, &deleted), zPoint(200, 200)));
    EXPECT_EQ(deleted, 1);
    CountedPanel kept(&frame, FALSE, &deleted);
    EXPECT_FALSE(xPopupMenu::OpenAt(&gone, &kept, zPoint(200, 200)));
    // Still 1, from the first panel: `kept` was not deleted.
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(kept.GetDockSite(), nullptr);
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(xPopupMenu::OpenAt(&frame, nullptr, zPoint(200, 200)));
    // The handle was never a real window of this object. It is cleared before `gone` is destroyed,
    // because the CWnd destructor tries to destroy a window whose handle is still set.
    gone.m_hWnd = nullptr;
}

TEST_F(Popup, AnAutoDeletePanelGoesWithItsMenuAnotherIsOnlyDetached)
{
    int deleted = 0;
    auto* owned = new CountedPanel(&frame, TRUE, &deleted);
    Fill(*owned, {zSize(80, 20)});
    Open(owned, POINT{200, 200})->DestroyWindow();
    // Checked without pumping: the panel is deleted within DestroyWindow, so `owned` must not be
    // used after that call.
    EXPECT_EQ(deleted, 1);

    CountedPanel kept(&frame, FALSE, &deleted);
    Fill(kept, {zSize(80, 20)});
    // The button starts with 0x20 passed in, so finding the flag clear at the end shows that it
    // was taken away along the way.
    xToolbarButton parent(xBtnInfoList::Find(105), 0x20);
    auto* menu = new xPopupMenu;
    ASSERT_TRUE(menu->Create(&frame, &kept, &parent, zRect(10, 10, 20, 20)));
    menu->DestroyWindow();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(kept.GetDockSite(), nullptr);
    EXPECT_EQ(kept.GetParentButton(), nullptr);
    EXPECT_EQ(parent.GetFlags() & 0x20, 0u); // the opening button is no longer pressed
}
