// The dialog base through the UI driver: Enter and Escape with and without blockEndDialog, the
// close box, the framework font and heights, list texts, the item operations, single-control
// exchange, registration with the main frame while modal, placement at the cursor, and the
// colours of disabled edits and of the erased background.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>

#include "base/zui.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
constexpr int kDialog = 910;

#include "ui/tests/xdialog_test.dlg.h"

void RegisterTemplate()
{
    static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(kDialog), &kTemplate, sizeof kTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

class TestDialog : public xDialog
{
public:
    explicit TestDialog(bool usualKeys = false, CWnd* parent = nullptr) : xDialog(kDialog, parent), usual(usualKeys) {}
    BOOL OnInitDialog() override
    {
        xDialog::OnInitDialog();
        if (usual) blockEndDialog = FALSE;
        return TRUE;
    }
    bool usual;
};

class DialogBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTemplate();
        globalData.UpdateFonts();
    }
    // The temporary window objects the handlers were given go as at the program's idle time.
    void TearDown() override { CWnd::DeleteTempMap(); }
    ui::Session session;
};

class Frame : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0);
    }
    // The frame lives on the test's stack, not on the heap a frame's window deletes it from.
    void PostNcDestroy() override {}
};
} // namespace

TEST_F(DialogBase, EnterMovesOnFromAnEditEscapeWaitsAndTheCloseBoxCancels)
{
    TestDialog d;
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        session.Edit(100).Type(u"a");
                        session.Key(VK_RETURN);
                        EXPECT_TRUE(IsWindow(dialog));
                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101));
                        EXPECT_EQ(GetKeyState(VK_TAB) & 0x8000, 0); // no key left down
                        session.Key(VK_ESCAPE);
                        EXPECT_TRUE(IsWindow(dialog));
                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 101));
                        PostMessageW(dialog, WM_CLOSE, 0, 0); // the close box
                        session.PumpUntilIdle();
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(DialogBase, ClearedBlockGivesTheUsualKeys)
{
    struct Case
    {
        UINT key;
        INT_PTR result;
    } cases[] = {{VK_RETURN, IDOK}, {VK_ESCAPE, IDCANCEL}};
    for (const Case& c : cases)
    {
        TestDialog d(true);
        session.OnModal(kDialog, [&](HWND) { session.Key(c.key); });
        EXPECT_EQ(d.DoModal(), c.result) << c.key;
        session.ExpectModalsDone();
    }
}

TEST_F(DialogBase, ModalDialogsSitOnTheMainFramesStackWhileTheyRun)
{
    Frame frame;
    ASSERT_TRUE(frame.Open());
    TestDialog d(false, &frame);
    int depth = -1;
    CDialog* top = nullptr;
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        depth = frame.GetDialogCount();
                        top = frame.GetTopDialog();
                        PostMessageW(dialog, WM_CLOSE, 0, 0);
                        session.PumpUntilIdle();
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(top, &d);
    EXPECT_EQ(frame.GetDialogCount(), 0);
    frame.DestroyWindow();
}

TEST_F(DialogBase, FontHeightsListsAndItemsOfAnOpenDialog)
{
    TestDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    HWND dialog = d.m_hWnd;
    // The framework font everywhere, the combo field at the small height, low edits raised.
    EXPECT_EQ((HFONT)SendMessageW(GetDlgItem(dialog, 105), WM_GETFONT, 0, 0), (HFONT)globalData.uiNormalFont);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 105), CB_GETITEMHEIGHT, (WPARAM)-1, 0), xVisualControl::GetButtonHeight(1));
    RECT r{};
    ASSERT_TRUE(d.GetItemRect(100, &r));
    EXPECT_GE(r.bottom - r.top, xVisualControl::GetButtonHeight(0));
    EXPECT_FALSE(d.GetItemRect(999, &r));
    EXPECT_EQ(d.backColor, globalData.faceColor);
    ASSERT_NE(d.ctlBrush, nullptr);

    // Tab-ended entries: at most `max`, stopping at an empty one.
    struct Case
    {
        const char16_t* list;
        int max, count;
    } cases[] = {{u"a\tb\tc\t", 2, 2}, {u"a\tb\tc\t", 5, 3}, {u"a\t\tc\t", 5, 1}, {u"a\tb\t", 0, 1}, {u"", 3, 0}};
    for (const Case& c : cases)
    {
        SendMessageW(GetDlgItem(dialog, 105), CB_RESETCONTENT, 0, 0);
        zwstr list(c.list);
        d.LoadComboboxStrings(105, list, 1, c.max);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 105), CB_GETCOUNT, 0, 0), c.count);
    }
    SendMessageW(GetDlgItem(dialog, 105), CB_RESETCONTENT, 0, 0);
    zwstr colours(u"Red\tGreen\tBlue\t");
    d.LoadComboboxStrings(105, colours, 7, 5); // outside: no selection
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 105), CB_GETCURSEL, 0, 0), CB_ERR);
    d.LoadComboboxStrings(999, colours, 0, 5); // no such control: nothing

    // A typed entry is found without regard to case; an unknown one is refused.
    SetDlgItemTextW(dialog, 105, u"green");
    EXPECT_TRUE(d.CheckComboBoxSel(105));
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 105), CB_GETCURSEL, 0, 0), 1);
    SendMessageW(GetDlgItem(dialog, 105), CB_SETCURSEL, (WPARAM)-1, 0);
    SetDlgItemTextW(dialog, 105, u"mauve");
    EXPECT_FALSE(d.CheckComboBoxSel(105));

    // The three-state box: indeterminate is cleared when asked.
    d.SetButtonCheck(107, BST_INDETERMINATE);
    EXPECT_EQ(d.GetButtonCheck(107, FALSE), 2);
    EXPECT_EQ(d.GetButtonCheck(107, TRUE), 0);
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, 107), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(d.GetButtonCheck(999, TRUE), 0);

    d.EnableDlgItem(101, FALSE);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 101)));
    d.HideDlgItem(106);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 106)));
    d.EnableDlgItem(999, TRUE);
    EXPECT_EQ(d.GetParentDialog(), nullptr);
    d.DestroyWindow();
}

TEST_F(DialogBase, SingleControlExchangeReadsOrReportsAndFocusesTheControl)
{
    TestDialog d;
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        int value = 7;
                        SetDlgItemTextW(dialog, 100, u"42");
                        EXPECT_TRUE(d.UpdateEditValue(100, value));
                        EXPECT_EQ(value, 42);
                        SetDlgItemTextW(dialog, 100, u"x");
                        SetFocus(GetDlgItem(dialog, 101));
                        EXPECT_FALSE(d.UpdateEditValue(100, value));
                        EXPECT_EQ(value, 42);
                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 100));
                        EXPECT_EQ(session.MessageBoxTexts().size(), 1u);
                        CString text = u"old";
                        SetDlgItemTextW(dialog, 101, u"new");
                        EXPECT_TRUE(d.UpdateEditString(101, text));
                        EXPECT_EQ(std::u16string(text.str()), u"new");
                        int check = -1;
                        SendMessageW(GetDlgItem(dialog, 107), BM_SETCHECK, BST_CHECKED, 0);
                        EXPECT_TRUE(d.UpdateCheckValue(107, check));
                        EXPECT_EQ(check, 1);
                        int index = 5;
                        EXPECT_TRUE(d.UpdateListIndex(106, index));
                        EXPECT_EQ(index, -1);
                        EXPECT_TRUE(d.CheckDDX());
                        EndDialog(dialog, IDOK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
}

TEST_F(DialogBase, AlignedAtTheCursorNearTheRightEdgeStaysInTheWorkArea)
{
    SetCursorPos(1915, 1075);
    TestDialog d;
    d.AlignToLeftTop();
    RECT r{};
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        GetWindowRect(dialog, &r);
                        EndDialog(dialog, IDCANCEL);
                    });
    d.DoModal();
    RECT work{};
    ASSERT_TRUE(zMonitor().GetWorkspaceRect(&work));
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GT(r.left, work.right / 2); // still near the cursor
}

TEST_F(DialogBase, DisabledEditsAreGreyOnTheFaceAndTheEraseReportsItsColour)
{
    TestDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    HWND edit = GetDlgItem(d.m_hWnd, 100);
    HDC dc = GetDC(edit);
    EXPECT_NE(SendMessageW(d.m_hWnd, WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)edit), (LRESULT)d.ctlBrush);
    EnableWindow(edit, FALSE);
    EXPECT_EQ(SendMessageW(d.m_hWnd, WM_CTLCOLOREDIT, (WPARAM)dc, (LPARAM)edit), (LRESULT)d.ctlBrush);
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    ReleaseDC(edit, dc);

    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    HDC whole = GetDC(d.m_hWnd);
    d.bkColor = 0x123456;
    d.EnableBkEraser(FALSE);
    EXPECT_EQ(SendMessageW(d.m_hWnd, WM_ERASEBKGND, (WPARAM)whole, 0), 1);
    EXPECT_EQ(d.GetBkColor(), 0x123456u);
    d.EnableBkEraser(TRUE);
    SendMessageW(d.m_hWnd, WM_ERASEBKGND, (WPARAM)whole, 0);
    EXPECT_EQ(d.GetBkColor(), GetPixel(whole, 0, 0));
    EXPECT_NE(d.GetBkColor(), 0x123456u);
    ReleaseDC(d.m_hWnd, whole);

    // A page takes the tab body's colour, and the texture once the themed look is on.
    TestDialog page;
    page.SetInTabFlags(&d);
    xVisualControl::m_nStyle = 1;
    ASSERT_TRUE(page.Create(kDialog, &d));
    EXPECT_TRUE(page.IsInTabPage());
    EXPECT_EQ(page.GetBkColor(), RGB(255, 255, 255));
    EXPECT_TRUE(IsThemeDialogTextureEnabled(page.m_hWnd));
    xVisualControl::m_nStyle = 0;
    page.DestroyWindow();
    d.DestroyWindow();
}
