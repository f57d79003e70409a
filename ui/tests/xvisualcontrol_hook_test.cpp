// The subclassing of framework dialogs' controls: which wrapper each kind of control gets, the
// windows left alone, the registry's one-wrapper rule, the message path (a control whose wrapper
// is gone still hears its messages), switching the mechanism and the theme off and on.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "platform/testing/uidriver.h"
#include "ui/controls/xcoolcontrols.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xedit.h"

namespace
{
constexpr int kHookDialog = 931;
constexpr int kXEditId = 209;

struct KindCase
{
    int id;
    const char* wrapper; // "" for none
};

#include "ui/tests/xvisualcontrol_hook_test.dlg.h"

const KindCase kKinds[] = {
    {201, "xCoolPushButton"}, {202, "xCoolPushButton"},  {203, "xCoolCheckButton"}, {204, "xCoolPushButton"},
    {205, "xCoolRadioButton"}, {206, "xCoolGroupBox"},   {207, ""},                 {208, "xCoolEditBox"},
    {kXEditId, ""},            {210, "xCoolComboBox"},   {211, "xCoolComboEdit"},   {212, "xCoolListBox"},
    {213, "xCoolListBox"},     {214, "xCoolListBox"},    {215, "xCoolLable"},       {216, ""},
    {217, "xCoolLable"},       {218, ""},
};

// The registry's protected look-ups, for the tests.
struct Registry : xVisualControl
{
    using xVisualControl::Find;
    using xVisualControl::GetWindowTypeXP;
};

std::string WrapperOf(HWND hwnd)
{
    xCoolButton* button = Registry::Find(hwnd);
    return button ? button->GetRuntimeClass()->m_lpszClassName : "";
}

class KindsDialog : public xDialog
{
public:
    KindsDialog() : xDialog(kHookDialog, nullptr) {}
    BOOL OnInitDialog() override
    {
        xDialog::OnInitDialog();
        edit.SubclassDlgItem(kXEditId, this);
        return TRUE;
    }
    xEdit edit;
};

class PlainDialog : public CDialog
{
public:
    PlainDialog() : CDialog(kHookDialog, nullptr) {}
};

// Records the messages a control's own procedure hears and whether a wrapper was registered
// for the control at that moment.
struct Heard
{
    UINT msg;
    bool wrapped;
};
std::vector<Heard>* g_heard = nullptr;
WNDPROC g_ownProc = nullptr;
LRESULT CALLBACK ListeningProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_heard) g_heard->push_back(Heard{msg, Registry::Find(hwnd) != nullptr});
    return CallWindowProcW(g_ownProc, hwnd, msg, wParam, lParam);
}

// A subclass that is not MFC's, put on top of a wrapped control.
WNDPROC g_belowForeign = nullptr;
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(g_belowForeign, hwnd, msg, wParam, lParam);
}

class Subclassing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kHookDialog), &kHookTemplate, sizeof kHookTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
        PlatformThemeEnable(TRUE);
        ASSERT_TRUE(xVisualControl::CreateInstance(1));
    }
    void TearDown() override
    {
        xVisualControl::DeleteInstance();
        xVisualControl::EnableVisual(TRUE);
        PlatformThemeEnable(TRUE);
        CWnd::DeleteTempMap();
    }
    ui::Session session;
};
} // namespace

TEST_F(Subclassing, AnXDialogShownModallyWrapsEachControlByItsKind)
{
    KindsDialog d;
    session.OnModal(kHookDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(WrapperOf(dialog), "xCoolDialog");
                        for (const KindCase& c : kKinds)
                            EXPECT_EQ(WrapperOf(GetDlgItem(dialog, c.id)), c.wrapper) << c.id;
                        // One wrapper per wrapped window, and the shared procedure on each.
                        int wrapped = 0;
                        for (const KindCase& c : kKinds)
                            if (*c.wrapper)
                            {
                                ++wrapped;
                                EXPECT_EQ((WNDPROC)GetWindowLongPtrW(GetDlgItem(dialog, c.id), GWLP_WNDPROC),
                                          &xVisualControl::CoolButtonWindowProc)
                                    << c.id;
                            }
                        EXPECT_GE(xVisualControl::m_CoolButtons.GetCount(), wrapped + 2); // + dialog, Cancel
                        session.Key(VK_ESCAPE);
                        PostMessageW(dialog, WM_CLOSE, 0, 0);
                        session.PumpUntilIdle();
                    });
    d.DoModal();
    session.ExpectModalsDone();
    // Every wrapper went with its window.
    EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), 0);
}

TEST_F(Subclassing, APlainDialogAndDialogsMadeWhileSwitchedOffGetNone)
{
    {
        PlainDialog plain;
        ASSERT_TRUE(plain.Create(kHookDialog));
        plain.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
        EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), 0);
        plain.DestroyWindow();
    }
    {
        EXPECT_TRUE(xVisualControl::EnableVisual(FALSE));
        KindsDialog d;
        ASSERT_TRUE(d.Create(kHookDialog));
        EXPECT_FALSE(xVisualControl::EnableVisual(TRUE));
        // Switched on again, a dialog made meanwhile is still never wrapped.
        d.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
        EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), 0);
        d.DestroyWindow();
    }
}

TEST_F(Subclassing, StartingAndStoppingTheMechanism)
{
    EXPECT_EQ(xVisualControl::m_nStyle, 1);
    EXPECT_NE(xVisualControl::m_hHookXP, nullptr);
    EXPECT_TRUE(xVisualControl::DeleteInstance());
    EXPECT_EQ(xVisualControl::m_hHookXP, nullptr);
    EXPECT_EQ(xVisualControl::m_nStyle, 0);
    EXPECT_TRUE(xVisualControl::DeleteInstance()); // no hook left: still TRUE
    // Without the button theme nothing starts.
    PlatformThemeEnable(FALSE);
    EXPECT_FALSE(xVisualControl::CreateInstance(2));
    EXPECT_EQ(xVisualControl::m_nStyle, 0);
    EXPECT_EQ(xVisualControl::m_hHookXP, nullptr);
    PlatformThemeEnable(TRUE);
    EXPECT_TRUE(xVisualControl::CreateInstance(2));
    EXPECT_EQ(xVisualControl::GetVisualStyles(), 2);
}

TEST_F(Subclassing, AWrappedControlOnlyTakesTheExtraStateAndIsNotWrappedTwice)
{
    KindsDialog d;
    ASSERT_TRUE(d.Create(kHookDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    HWND push = GetDlgItem(d.m_hWnd, 201);
    xCoolButton* first = Registry::Find(push);
    ASSERT_NE(first, nullptr);
    const INT_PTR count = xVisualControl::m_CoolButtons.GetCount();
    EXPECT_EQ(xVisualControl::CreateClassXP(push, xVisualControl::kDefault), 0u);
    EXPECT_EQ(Registry::Find(push), first);
    EXPECT_TRUE(first->m_dwState & xVisualControl::kDefault);
    EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), count);
    // A window already running the shared procedure refuses a second wrapper.
    EXPECT_EQ(xVisualControl::NewCoolButton(1, push), nullptr);
    // The dialog's children are wrapped once: a later positioning adds nothing.
    d.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), count);
    // Kinds above the table's and dialogs that are not xDialogs get none.
    EXPECT_EQ(xVisualControl::NewCoolButton(11, GetDlgItem(d.m_hWnd, 208)), nullptr);
    d.DestroyWindow();
}

TEST_F(Subclassing, TheControlsOwnProcedureHearsItsDestructionAfterTheWrapperWent)
{
    class Listening : public KindsDialog
    {
    public:
        BOOL OnInitDialog() override
        {
            KindsDialog::OnInitDialog();
            g_ownProc = (WNDPROC)SetWindowLongPtrW(::GetDlgItem(m_hWnd, 203), GWLP_WNDPROC, (LONG_PTR)&ListeningProc);
            return TRUE;
        }
    } d;
    std::vector<Heard> heard;
    g_heard = &heard;
    ASSERT_TRUE(d.Create(kHookDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    HWND check = GetDlgItem(d.m_hWnd, 203);
    ASSERT_EQ(WrapperOf(check), "xCoolCheckButton");
    heard.clear();
    DestroyWindow(check);
    g_heard = nullptr;
    bool sawDestroy = false;
    for (const Heard& h : heard)
        if (h.msg == WM_DESTROY)
        {
            sawDestroy = true;
            EXPECT_FALSE(h.wrapped);
        }
    EXPECT_TRUE(sawDestroy);
    d.DestroyWindow();
}

TEST_F(Subclassing, AControlWhoseWrapperWentUnderAForeignSubclassStillHearsItsMessages)
{
    KindsDialog d;
    ASSERT_TRUE(d.Create(kHookDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    HWND check = GetDlgItem(d.m_hWnd, 203);
    ASSERT_NE(Registry::Find(check), nullptr);
    g_belowForeign = (WNDPROC)SetWindowLongPtrW(check, GWLP_WNDPROC, (LONG_PTR)&ForeignProc);
    ASSERT_EQ(g_belowForeign, &xVisualControl::CoolButtonWindowProc);
    // Theme loss takes the control wrappers; this one cannot be taken off the chain.
    PlatformThemeEnable(FALSE);
    xVisualControl::CheckEnableVisulaXP();
    EXPECT_EQ(Registry::Find(check), nullptr);
    EXPECT_EQ((WNDPROC)GetWindowLongPtrW(check, GWLP_WNDPROC), &ForeignProc);
    // The check box's own procedure still answers, and its painting is still done.
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    InvalidateRect(check, nullptr, TRUE);
    session.PumpUntilIdle();
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(check, &update, FALSE));
    d.DestroyWindow();
    EXPECT_FALSE(IsWindow(check));
}

TEST_F(Subclassing, ThemeOffUnwrapsAndRepaintsTheControlsThemeOnWrapsThemAgain)
{
    KindsDialog d;
    ASSERT_TRUE(d.Create(kHookDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    HWND push = GetDlgItem(d.m_hWnd, 201);
    // The group box, in the snapshot's (the dialog window's) coordinates: its look changes most.
    RECT r, dialog;
    GetWindowRect(GetDlgItem(d.m_hWnd, 206), &r);
    GetWindowRect(d.m_hWnd, &dialog);
    r = {r.left - dialog.left, r.top - dialog.top, r.right - dialog.left, r.bottom - dialog.top};
    const auto area = [&](const ui::Image& image)
    {
        std::vector<DWORD> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(image.Pixel(x, y));
        return pixels;
    };
    const std::vector<DWORD> themed = area(session.Snapshot(d.m_hWnd));

    PlatformThemeEnable(FALSE);
    xVisualControl::CheckEnableVisulaXP();
    EXPECT_EQ(xVisualControl::m_nStyle, 0);
    EXPECT_EQ(WrapperOf(push), "");
    EXPECT_EQ(WrapperOf(d.m_hWnd), "xCoolDialog"); // the dialog wrapper stays
    session.PumpUntilIdle();
    const std::vector<DWORD> plain = area(session.Snapshot(d.m_hWnd));
    EXPECT_NE(plain, themed);

    PlatformThemeEnable(TRUE);
    xVisualControl::CheckEnableVisulaXP();
    EXPECT_EQ(xVisualControl::m_nStyle, 1);
    EXPECT_EQ(WrapperOf(push), "xCoolPushButton");
    session.PumpUntilIdle();
    EXPECT_EQ(area(session.Snapshot(d.m_hWnd)), themed);
    d.DestroyWindow();
}

TEST_F(Subclassing, AfterTheStyleWentNewDialogsAreWrappedButNotTheirControls)
{
    PlatformThemeEnable(FALSE);
    xVisualControl::CheckEnableVisulaXP();
    ASSERT_EQ(xVisualControl::m_nStyle, 0);
    KindsDialog d;
    ASSERT_TRUE(d.Create(kHookDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    EXPECT_EQ(WrapperOf(d.m_hWnd), "xCoolDialog");
    EXPECT_EQ(WrapperOf(GetDlgItem(d.m_hWnd, 201)), "");
    d.DestroyWindow();
    EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), 0);
}
