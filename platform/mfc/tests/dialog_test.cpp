// Framework dialogs: data exchange both ways with its failures and checks, modal and modeless
// dialogs with their message maps and pre-translation, message boxes, the control wrappers.
#include <gtest/gtest.h>
#include <afxwin.h>
#include "platform/testing/uidriver.h"

#include <string>

namespace
{

// Runs the framework's dialog classes against live windows and checks both the window state and
// the C++ members. Nearly every dialog test uses CDataDialog on one template, which the fixture
// registers before each test. Modeless tests call Open and then UpdateData by hand, FALSE to load
// the controls and TRUE to save them. Modal tests first hand the session a script, because DoModal
// does not return until that script has closed the dialog. The last test needs no template and
// creates control wrappers directly on a plain parent window.
constexpr int kDataDialog = 700;

#include "platform/mfc/tests/dialog_test.dlg.h"

void RegisterTemplates()
{
    // Static storage keeps the table valid after this function returns.
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(kDataDialog), &kData, sizeof kData},
    };
    PlatformRegisterResources(nullptr, kResources, 1);
}

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

std::u16string ItemText(HWND dialog, int id)
{
    // Holds 63 units and a terminator, so longer text is cut. The zero fill makes a failed read
    // come back as an empty string.
    WCHAR buffer[64] = {};
    GetDlgItemTextW(dialog, id, buffer, 64);
    return buffer;
}

class CDataDialog : public CDialog
{
public:
    CDataDialog() : CDialog(kDataDialog) {}

    int m_number = 42;
    int m_check = 1;
    // Zero-based position in the group that starts at id 102, so 1 means button 103 and -1 means
    // none is checked.
    int m_radio = 1;
    int m_combo = 2;
    int m_list = 0;
    double m_real = 2.5;
    CString m_name = u"abc";
    CEdit m_edit;
    int m_initCalls = 0;
    int m_checkClicks = 0;
    int m_keysSeen = 0;

    BOOL OnInitDialog() override
    {
        ++m_initCalls;
        // The items must exist before the base call below, which loads the members into the
        // controls: selecting index 2 in a combo box that is still empty would fail.
        for (LPCWSTR s : {u"Red", u"Green", u"Blue"})
        {
            SendDlgItemMessage(105, CB_ADDSTRING, 0, (LPARAM)s);
            SendDlgItemMessage(106, LB_ADDSTRING, 0, (LPARAM)s);
        }
        return CDialog::OnInitDialog();
    }
    // One routine serves both directions, and the exchange object knows which one is running.
    // Order matters when saving: a failure abandons the rest, so bad text in 100 leaves every
    // later member alone, while a bad 108 is noticed only after the members above it have been
    // stored.
    void DoDataExchange(CDataExchange* dx) override
    {
        // The first pass attaches m_edit to the control; later passes find it attached and leave
        // it so.
        DDX_Control(dx, 100, m_edit);
        DDX_Text(dx, 100, m_number);
        DDX_Check(dx, 101, m_check);
        DDX_Radio(dx, 102, m_radio);
        DDX_CBIndex(dx, 105, m_combo);
        DDX_LBIndex(dx, 106, m_list);
        DDX_Text(dx, 107, m_real);
        DDX_Text(dx, 108, m_name);
        // Must directly follow the exchange of the same control, because the check acts on the
        // control exchanged last, both for the length limit on loading and for the focus on
        // failure.
        DDV_MaxChars(dx, m_name, 5);
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Counted before the base call, since the base may consume the key as dialog navigation,
        // as with Enter or Escape.
        if (msg->message == WM_KEYDOWN) ++m_keysSeen;
        return CDialog::PreTranslateMessage(msg);
    }
    afx_msg void OnCheckClicked() { ++m_checkClicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDataDialog, CDialog)
ON_BN_CLICKED(101, OnCheckClicked)
END_MESSAGE_MAP()

class FrameworkDialogs : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTemplates(); }
    // No application runs the idle work that frees FromHandle's objects.
    void TearDown() override { CWnd::DeleteTempMap(); }
    // A modeless dialog from the template, loaded by its OnInitDialog.
    HWND Open(CDataDialog& d)
    {
        // A failed creation is only recorded here and the null handle is returned, so callers
        // assert on the handle before using it.
        EXPECT_TRUE(d.Create(kDataDialog));
        session.PumpUntilIdle();
        return d.m_hWnd;
    }
    ui::Session session;
};

} // namespace

TEST_F(FrameworkDialogs, LoadingFillsEveryKindOfControlFromTheMembers)
{
    CDataDialog d;
    HWND dialog = Open(d);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(1, d.m_initCalls);
    EXPECT_EQ(u"42", ItemText(dialog, 100));
    EXPECT_EQ(u"2.5", ItemText(dialog, 107));
    EXPECT_EQ(u"abc", ItemText(dialog, 108));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 101));
    // m_radio is 1, and 102 + 1 = 103.
    EXPECT_EQ(103, d.GetCheckedRadioButton(102, 104));
    EXPECT_EQ(2, SendDlgItemMessageW(dialog, 105, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(0, SendDlgItemMessageW(dialog, 106, LB_GETCURSEL, 0, 0));
    // The text check limits the edit it follows.
    EXPECT_EQ(5, SendDlgItemMessageW(dialog, 108, EM_GETLIMITTEXT, 0, 0));
    // The control object is attached once, and stays.
    EXPECT_EQ(GetDlgItem(dialog, 100), d.m_edit.m_hWnd);
    EXPECT_EQ(&d.m_edit, CWnd::FromHandlePermanent(d.m_edit.m_hWnd));
    // Runs DDX_Control a second time over the attached edit; the handle must still map to the same
    // object afterwards.
    EXPECT_TRUE(d.UpdateData(FALSE));
    EXPECT_EQ(&d.m_edit, CWnd::FromHandlePermanent(GetDlgItem(dialog, 100)));
    EXPECT_EQ(dialog, CWnd::FromHandlePermanent(dialog)->m_hWnd);
}

TEST_F(FrameworkDialogs, SavingReadsEachControlBackIntoItsMember)
{
    // The rows cover a plain value, a leading blank with a minus sign, and the largest int with a
    // plus sign. The last row also leaves the radio group and the combo box without a choice,
    // which both read back as -1.
    struct Case
    {
        LPCWSTR number;
        int expectNumber;
        LPCWSTR real;
        double expectReal;
        int check;  // BM_SETCHECK
        int radio;  // id to check, 0: none
        int combo;  // CB_SETCURSEL
        int expectRadio;
    } cases[] = {
        {u"42", 42, u"2.5", 2.5, BST_UNCHECKED, 102, 0, 0},
        {u" -7", -7, u" -0.125 ", -0.125, BST_CHECKED, 104, 1, 2},
        {u"+2147483647", 2147483647, u"1e3", 1000.0, BST_INDETERMINATE, 0, -1, -1},
    };
    CDataDialog d;
    HWND dialog = Open(d);
    ASSERT_TRUE(dialog);
    for (const Case& c : cases)
    {
        SetDlgItemTextW(dialog, 100, c.number);
        SetDlgItemTextW(dialog, 107, c.real);
        CheckDlgButton(dialog, 101, (UINT)c.check);
        // CheckDlgButton does not clear the other buttons of a group, so all three are set each
        // time. A radio value of 0 matches no id and leaves the group empty.
        for (int id = 102; id <= 104; ++id)
            CheckDlgButton(dialog, id, id == c.radio ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageW(dialog, 105, CB_SETCURSEL, (WPARAM)c.combo, 0);
        SendDlgItemMessageW(dialog, 106, LB_SETCURSEL, 2, 0);
        ASSERT_TRUE(d.UpdateData(TRUE)) << c.expectNumber;
        EXPECT_EQ(c.expectNumber, d.m_number);
        EXPECT_DOUBLE_EQ(c.expectReal, d.m_real);
        EXPECT_EQ(c.check, d.m_check);
        EXPECT_EQ(c.expectRadio, d.m_radio);
        EXPECT_EQ(c.combo, d.m_combo);
        EXPECT_EQ(2, d.m_list);
    }
    // Loading -1 clears the radio group and the combo box.
    d.m_radio = -1;
    d.m_combo = -1;
    // 2 is the indeterminate state, which a plain true or false could not carry.
    d.m_check = 2;
    ASSERT_TRUE(d.UpdateData(FALSE));
    EXPECT_EQ(0, d.GetCheckedRadioButton(102, 104));
    EXPECT_EQ(CB_ERR, SendDlgItemMessageW(dialog, 105, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(BST_INDETERMINATE, IsDlgButtonChecked(dialog, 101));
    EXPECT_TRUE(d.DestroyWindow());
}

// A value that does not parse or pass stops the exchange: the user is told, the focus goes to
// the control, and the members after it keep their values.
TEST_F(FrameworkDialogs, ABadValueFailsTheExchangeWithTheFocusOnItsControl)
{
    // Each row spoils one control: no digits, digits after a blank, a number beyond the int range,
    // a second decimal point, an infinity, and six characters against a limit of five.
    struct Case
    {
        int id;
        LPCWSTR text;
        UINT prompt;
        LPCWSTR promptNeeds; // a part of the prompt
    } cases[] = {
        {100, u"x", AFX_IDP_PARSE_INT, nullptr},
        {100, u"4 2", AFX_IDP_PARSE_INT, nullptr},
        {100, u"99999999999", AFX_IDP_PARSE_INT, nullptr},
        {107, u"2.5.1", AFX_IDP_PARSE_REAL, nullptr},
        {107, u"inf", AFX_IDP_PARSE_REAL, nullptr},
        {108, u"abcdef", AFX_IDP_PARSE_STRING_SIZE, u"5"},
    };
    CDataDialog d;
    HWND dialog = Open(d);
    ASSERT_TRUE(dialog);
    // The check text is loaded limited; typing past it is the edit's business, so set it directly.
    SendDlgItemMessageW(dialog, 108, EM_LIMITTEXT, 0, 0);
    for (const Case& c : cases)
    {
        // Valid text goes into all three edits first, so the only failure is the one the row puts
        // in, and nothing is left over from the previous row.
        SetDlgItemTextW(dialog, 100, u"13");
        SetDlgItemTextW(dialog, 107, u"1.5");
        SetDlgItemTextW(dialog, 108, u"ok");
        SetDlgItemTextW(dialog, c.id, c.text);
        // Puts the focus somewhere else, so finding it on the bad control later proves that the
        // failure moved it.
        SetFocus(GetDlgItem(dialog, 101));
        d.m_name = u"kept";
        size_t boxes = session.MessageBoxTexts().size();
        SCOPED_TRACE(testing::Message() << "control " << c.id << " prompt " << c.prompt);
        EXPECT_FALSE(d.UpdateData(TRUE));
        ASSERT_EQ(boxes + 1, session.MessageBoxTexts().size());
        std::u16string prompt = session.MessageBoxTexts().back();
        // The length prompt has the limit inserted into it, so it cannot equal the raw string
        // resource; only the number is looked for.
        if (c.promptNeeds)
        {
            EXPECT_NE(std::u16string::npos, prompt.find(c.promptNeeds));
        }
        else
        {
            EXPECT_EQ(Text(c.prompt).str(), prompt);
        }
        EXPECT_FALSE(prompt.empty());
        EXPECT_EQ(GetDlgItem(dialog, c.id), GetFocus());
        // The failure also selects the whole text, ready to be typed over: for "4 2" the selection
        // runs from 0 to 3.
        DWORD start = 0, end = 0;
        SendDlgItemMessageW(dialog, c.id, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
        EXPECT_EQ(0u, start);
        EXPECT_EQ(std::u16string(c.text).size(), end);
        // Control 108 is left out because its text is already in m_name when the length check
        // looks at it.
        if (c.id != 108)
        {
            EXPECT_EQ(u"kept", std::u16string(d.m_name.str()));
        }
    }
    // Exactly five characters is still within the limit.
    SetDlgItemTextW(dialog, 108, u"abcde");
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(u"abcde", std::u16string(d.m_name.str()));
    EXPECT_TRUE(d.DestroyWindow());
}

TEST_F(FrameworkDialogs, OKSavesAndEndsOnlyWhenTheValuesPass)
{
    CDataDialog d;
    session.OnModal(kDataDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(dialog, d.m_hWnd);
                        EXPECT_EQ(GetDlgItem(dialog, 100), GetFocus());
                        session.Edit(100).Type(u"x");
                        // Enter presses the default button, whose handler saves first and closes
                        // only if that succeeds.
                        session.Key(VK_RETURN);
                        // A failed ASSERT leaves only this lambda, not the test.
                        ASSERT_TRUE(IsWindow(dialog)); // refused: still open
                        EXPECT_EQ(Text(AFX_IDP_PARSE_INT).str(), session.MessageBoxTexts().back());
                        EXPECT_EQ(GetDlgItem(dialog, 100), GetFocus());
                        session.Edit(100).Type(u"17");
                        session.Click(101); // through the dialog's message map
                        session.Key(VK_RETURN);
                    });
    EXPECT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_EQ(nullptr, d.m_hWnd);
    // Read after the window is gone, so the value can only come from the save that OK made.
    EXPECT_EQ(17, d.m_number);
    EXPECT_EQ(1, d.m_checkClicks);
    EXPECT_EQ(BST_INDETERMINATE, d.m_check); // 1 -> 2 by the click
    EXPECT_GT(d.m_keysSeen, 0);              // the modal loop pre-translates
}

TEST_F(FrameworkDialogs, CancelLeavesTheMembersAndModalsNest)
{
    CDataDialog outer, inner;
    INT_PTR innerResult = 0;
    session.OnModal(kDataDialog,
                    [&](HWND dialog)
                    {
                        session.Edit(100).Type(u"5");
                        // The answer is queued beforehand, because AfxMessageBox blocks until the
                        // box is closed.
                        session.AnswerMessageBox(IDYES);
                        EXPECT_EQ(IDYES, AfxMessageBox(u"Nested box?", MB_YESNO));
                        // Registered from inside the running script, as the inner DoModal blocks
                        // this one in turn.
                        session.OnModal(kDataDialog,
                                        [&](HWND second)
                                        {
                                            EXPECT_NE(dialog, second);
                                            // A modal dialog disables its owner while it runs; the
                                            // check after the inner DoModal sees it enabled again.
                                            EXPECT_FALSE(IsWindowEnabled(dialog));
                                            session.Key(VK_ESCAPE);
                                        });
                        innerResult = inner.DoModal();
                        EXPECT_TRUE(IsWindowEnabled(dialog));
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(IDCANCEL, outer.DoModal());
    EXPECT_EQ(IDCANCEL, innerResult);
    // The 5 typed above is dropped, since Cancel closes without saving.
    EXPECT_EQ(42, outer.m_number);
    EXPECT_EQ(1, inner.m_initCalls);
    session.ExpectModalsDone();
}

// OnInitDialog answering FALSE has placed the focus itself; the dialog leaves it there.
TEST_F(FrameworkDialogs, AnInitialFocusChosenByTheDialogIsKept)
{
    class CFocusDialog : public CDataDialog
    {
    public:
        BOOL OnInitDialog() override
        {
            // The base call comes first, so the controls are loaded before the focus is moved.
            CDataDialog::OnInitDialog();
            GotoDlgCtrl(GetDlgItem(107));
            return FALSE;
        }
    } d;
    session.OnModal(kDataDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(GetDlgItem(dialog, 107), GetFocus());
                        session.Key(VK_ESCAPE);
                    });
    EXPECT_EQ(IDCANCEL, d.DoModal());
    session.ExpectModalsDone();
}

TEST_F(FrameworkDialogs, AMissingTemplateFailsWithoutAWindow)
{
    // No template has this id. DoModal reports the failure as -1, which differs from the IDOK and
    // IDCANCEL results.
    CDialog modal(799u);
    EXPECT_EQ(-1, modal.DoModal());
    CDialog modeless;
    EXPECT_FALSE(modeless.Create(799u));
    EXPECT_EQ(nullptr, modeless.m_hWnd);
}

TEST_F(FrameworkDialogs, MessageBoxesByTextAndByStringId)
{
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(IDNO, AfxMessageBox(u"Save the file?", MB_YESNOCANCEL));
    EXPECT_EQ(u"Save the file?", session.MessageBoxTexts().back());
    session.AnswerMessageBox(IDOK);
    // The overload taking an id loads the text from the string resources.
    EXPECT_EQ(IDOK, AfxMessageBox(AFX_IDP_PARSE_INT));
    EXPECT_EQ(Text(AFX_IDP_PARSE_INT).str(), session.MessageBoxTexts().back());
}

TEST_F(FrameworkDialogs, WrappersDriveTheirControls)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300),
                                nullptr, 0));
    CListBox list;
    CComboBox combo;
    CEdit edit;
    CButton check;
    CScrollBar bar;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 80), &parent, 1));
    // The height of a drop-down combo box includes its opened list, hence 110 units for a one-line
    // control.
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 90, 100, 200), &parent, 2));
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(110, 0, 200, 20), &parent, 3));
    ASSERT_TRUE(check.Create(u"Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(110, 30, 200, 50), &parent, 4));
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(110, 60, 200, 76), &parent, 5));
    EXPECT_EQ(&list, CWnd::FromHandlePermanent(list.m_hWnd));

    for (LPCWSTR s : {u"one", u"two", u"三"})
    {
        list.AddString(s);
        combo.AddString(s);
    }
    CString text;
    list.GetText(2, text);
    EXPECT_EQ(u"三", std::u16string(text.str()));
    combo.GetLBText(1, text);
    EXPECT_EQ(u"two", std::u16string(text.str()));
    // Only indexes 0 to 2 exist. The text still holds "two" from the call before, so an empty
    // result shows that a failed read clears it.
    list.GetText(9, text);
    EXPECT_TRUE(text.IsEmpty());
    // Starting at -1 searches from the first item.
    EXPECT_EQ(1, combo.FindStringExact(-1, u"two"));
    combo.SetCurSel(2);
    EXPECT_EQ(2, combo.GetCurSel());
    // The list stores just the pointer and does not own what it points to.
    list.SetItemDataPtr(1, &parent);
    EXPECT_EQ(&parent, list.GetItemDataPtr(1));

    edit.SetWindowText(u"hello");
    // Selects from 1 up to but not including 3, the "el" of "hello", which ReplaceSel then swaps
    // for "EL". Its TRUE argument makes the change undoable, as CanUndo confirms.
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(1, start);
    EXPECT_EQ(3, end);
    edit.ReplaceSel(u"EL", TRUE);
    edit.GetWindowText(text);
    EXPECT_EQ(u"hELlo", std::u16string(text.str()));
    EXPECT_TRUE(edit.CanUndo());

    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());

    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    // Beyond the last reachable position: with a page of 10 the limit is 99 - 10 + 1 = 90, so 95
    // is pulled back to 90.
    info.nPos = 95;
    EXPECT_TRUE(bar.SetScrollInfo(&info));
    EXPECT_EQ(90, bar.GetScrollPos());
    EXPECT_EQ(90, bar.GetScrollLimit());
    int low = -1, high = -1;
    bar.GetScrollRange(&low, &high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(99, high);
    // The window's own bar, through the same members.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    EXPECT_TRUE(parent.SetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(90, parent.GetScrollPos(SB_VERT));
    EXPECT_EQ(90, parent.GetScrollLimit(SB_VERT));
    // The parent was created without this style; setting the scroll information brought the bar
    // in.
    EXPECT_TRUE(parent.GetStyle() & WS_VSCROLL);
    // Destroys the child controls too, while their wrapper objects are still in scope.
    EXPECT_TRUE(parent.DestroyWindow());
}
