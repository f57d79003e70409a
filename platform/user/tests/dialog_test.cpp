// Dialogs and the dialog manager, played through the UI driver inside real modal loops: tab and
// group order, Enter and Escape, mnemonics, skipped controls, pages, the default button, message
// boxes as dialogs, modal dialogs nothing drives, and the dialog's window tree as text.
#include "platform/testing/uidriver.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include <fstream>
#include <sstream>

namespace
{

constexpr int kKeysDialog = 300;
constexpr int kMultiDialog = 301;
constexpr int kHostDialog = 302;
constexpr int kPageDialog = 303;

#include "platform/user/tests/dialog_test.dlg.h"

void RegisterTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(kKeysDialog), &kKeys, sizeof kKeys},
        {RT_DIALOG, MAKEINTRESOURCEW(kMultiDialog), &kMulti, sizeof kMulti},
        {RT_DIALOG, MAKEINTRESOURCEW(kHostDialog), &kHost, sizeof kHost},
        {RT_DIALOG, MAKEINTRESOURCEW(kPageDialog), &kPage, sizeof kPage},
    };
    PlatformRegisterResources(nullptr, kResources, 4);
}

// A page leaves everything to the dialog defaults.
INT_PTR CALLBACK PageProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

INT_PTR CALLBACK Proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM)
{
    switch (msg)
    {
    case WM_INITDIALOG:
        if (GetDlgItem(dialog, 102)) CheckRadioButton(dialog, 102, 104, 103);
        if (HWND combo = GetDlgItem(dialog, 105))
            for (LPCWSTR s : {u"Red", u"Green", u"Blue"})
                SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
        if (GetDlgItem(dialog, 120))
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPageDialog), dialog, &PageProc, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

class Dialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTemplates();
        owner = spy::Shown(100, 100, 400, 300);
    }
    INT_PTR Run(int id) { return DialogBoxParamW(nullptr, MAKEINTRESOURCEW(id), owner, &Proc, 0); }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }
    std::vector<int> Walk(int steps, unsigned modifiers)
    {
        std::vector<int> ids;
        for (int i = 0; i < steps; ++i)
        {
            session.Key(VK_TAB, modifiers);
            ids.push_back(FocusId());
        }
        return ids;
    }
    ui::Session session;
    HWND owner = nullptr;
};

} // namespace

TEST_F(Dialogs, TabVisitsTabStopsInTemplateOrderLandingOnTheCheckedRadio)
{
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(GetDlgItem(dialog, 100), GetFocus());
                        EXPECT_EQ((std::vector<int>{101, 103, 105, IDOK, IDCANCEL, 100}), Walk(6, ui::kNone));
                        EXPECT_EQ((std::vector<int>{IDCANCEL, IDOK, 105, 103, 101, 100}), Walk(6, ui::kShift));
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
    session.ExpectModalsDone();
}

TEST_F(Dialogs, ArrowsMoveWithinTheGroupAndCheckTheRadioTheyReach)
{
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        Walk(2, ui::kNone);
                        ASSERT_EQ(103, FocusId());
                        session.Key(VK_DOWN);
                        EXPECT_EQ(104, FocusId());
                        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 104));
                        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, 103));
                        session.Key(VK_DOWN); // wraps within the group
                        EXPECT_EQ(102, FocusId());
                        session.Key(VK_UP);
                        EXPECT_EQ(104, FocusId());
                        session.Key(VK_ESCAPE);
                    });
    EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
}

// Enter presses the focused push button, or the default one; Escape is always Cancel.
TEST_F(Dialogs, EnterAndEscapeEndTheDialogWithTheRightButton)
{
    struct Case
    {
        int tabs;
        UINT key;
        INT_PTR result;
    } cases[] = {
        {0, VK_RETURN, IDOK},     // in edit 100
        {5, VK_RETURN, IDCANCEL}, // on Cancel
        {4, VK_RETURN, IDOK},     // on OK
        {1, VK_RETURN, IDOK},     // on the check box
        {0, VK_ESCAPE, IDCANCEL},
        {4, VK_ESCAPE, IDCANCEL},
    };
    for (const Case& c : cases)
    {
        session.OnModal(kKeysDialog,
                        [&](HWND)
                        {
                            Walk(c.tabs, ui::kNone);
                            session.Key(c.key);
                        });
        EXPECT_EQ(c.result, Run(kKeysDialog)) << "tabs " << c.tabs << " key " << c.key;
    }
    session.ExpectModalsDone();
}

TEST_F(Dialogs, MnemonicsFocusTheControlAfterALabelAndPressButtons)
{
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        Walk(4, ui::kNone);
                        ASSERT_EQ(IDOK, FocusId());
                        session.Key('N', ui::kAlt);
                        EXPECT_EQ(100, FocusId());
                        session.Key('H', ui::kAlt);
                        EXPECT_EQ(104, FocusId());
                        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 104));
                        session.Key('C', ui::kAlt);
                        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 101));
                        // Typed into the edit, the letter is text, not a mnemonic.
                        session.Key('N', ui::kAlt);
                        session.Type(u"c");
                        EXPECT_EQ(100, FocusId());
                        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(dialog, 101));
                        session.Key(VK_ESCAPE);
                    });
    EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
}

TEST_F(Dialogs, DisabledAndHiddenControlsAreSkipped)
{
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        EnableWindow(GetDlgItem(dialog, 101), FALSE);
                        ShowWindow(GetDlgItem(dialog, 105), SW_HIDE);
                        EXPECT_EQ((std::vector<int>{103, IDOK, IDCANCEL, 100}), Walk(4, ui::kNone));
                        EnableWindow(GetDlgItem(dialog, 103), FALSE);
                        session.Key(VK_TAB);
                        session.Key(VK_DOWN); // from 103's group the arrow skips the disabled radio
                        session.Key(VK_ESCAPE);
                    });
    EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
}

// ES_WANTRETURN keeps Enter in a multi-line edit; without it Enter presses the default button.
TEST_F(Dialogs, OnlyAWantReturnEditKeepsEnter)
{
    session.OnModal(kMultiDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(110, FocusId());
                        session.Type(u"a");
                        session.Key(VK_RETURN);
                        session.Type(u"b");
                        EXPECT_EQ(u"a\r\nb", session.Edit(110).Text());
                        EXPECT_TRUE(IsWindowVisible(dialog));
                        session.Key(VK_TAB);
                        EXPECT_EQ(111, FocusId());
                        session.Key(VK_RETURN);
                    });
    EXPECT_EQ(IDOK, Run(kMultiDialog));
}

TEST_F(Dialogs, ModalDisablesItsOwnerAndModalsNest)
{
    int answer = 0;
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_FALSE(IsWindowEnabled(owner));
                        session.OnModal(kMultiDialog,
                                        [&](HWND inner)
                                        {
                                            EXPECT_FALSE(IsWindowEnabled(dialog));
                                            EXPECT_EQ(inner, GetActiveWindow());
                                            session.Key(VK_ESCAPE); // no Cancel there: nothing happens
                                            session.Click(IDOK);
                                        });
                        answer = (int)DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kMultiDialog), dialog, &Proc, 0);
                        EXPECT_TRUE(IsWindowEnabled(dialog));
                        EXPECT_EQ(dialog, GetActiveWindow());
                        session.Click(IDOK);
                    });
    EXPECT_EQ(IDOK, Run(kKeysDialog));
    EXPECT_EQ(IDOK, answer);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(owner, GetActiveWindow());
}

// A modal dialog gives the focus back to the window of its owner that had it, not to the owner
// itself; one that went or was hidden meanwhile leaves the owner with it.
TEST_F(Dialogs, AModalGivesTheFocusBackToTheWindowThatHadIt)
{
    enum Meanwhile
    {
        kNothing,
        kDestroyed,
        kHidden,
    };
    const struct
    {
        const char* name;
        bool inChild;
        Meanwhile meanwhile;
    } cases[] = {
        {"a child of the owner had it", true, kNothing},
        {"the owner had it", false, kNothing},
        {"the child went meanwhile", true, kDestroyed},
        {"the child was hidden meanwhile", true, kHidden},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, owner);
        ASSERT_NE(child, nullptr);
        SetFocus(c.inChild ? child : owner);
        session.OnModal(kKeysDialog, [&](HWND dialog) {
            EXPECT_TRUE(dialog == GetFocus() || IsChild(dialog, GetFocus())) << "the dialog has no focus";
            if (c.meanwhile == kDestroyed) DestroyWindow(child);
            if (c.meanwhile == kHidden) ShowWindow(child, SW_HIDE);
            session.Key(VK_ESCAPE);
        });
        EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
        EXPECT_EQ(owner, GetActiveWindow());
        EXPECT_EQ(GetFocus(), c.inChild && c.meanwhile == kNothing ? child : owner);
        if (IsWindow(child)) DestroyWindow(child);
    }
}

// A dialog that ends under a resting pointer leaves the window beneath with a move at the
// pointer's place (its hover state is right for the next click there); a pointer resting
// elsewhere moves nothing.
TEST_F(Dialogs, ADialogThatEndsUnderThePointerGivesTheWindowBeneathAMove)
{
    RECT ownerRect{};
    GetClientRect(owner, &ownerRect);
    HWND beneath = spy::Create(WS_CHILD | WS_VISIBLE, 0, 0, ownerRect.right, ownerRect.bottom, owner);
    ASSERT_NE(beneath, nullptr);
    spy::Pump();
    const struct
    {
        const char* name;
        bool onDialog;
    } cases[] = {{"the pointer rests on the dialog", true}, {"the pointer rests beside it", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        POINT rest{};
        session.OnModal(kKeysDialog, [&](HWND dialog) {
            RECT d{};
            GetWindowRect(dialog, &d);
            RECT o{};
            GetWindowRect(owner, &o);
            ASSERT_TRUE(d.left > o.left || d.top > o.top) << "the dialog covers its whole owner";
            rest = c.onDialog ? POINT{(d.left + d.right) / 2, (d.top + d.bottom) / 2}
                              : POINT{(o.left + d.left) / 2 + 1, (o.top + d.top) / 2 + 1};
            PlatformInjectMouse(WM_MOUSEMOVE, rest, 0);
            session.PumpUntilIdle();
            spy::Log().clear();
            session.Key(VK_ESCAPE);
        });
        EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
        session.PumpUntilIdle();
        spy::Pump();
        std::vector<spy::Entry> moves;
        for (const spy::Entry& e : spy::Log())
            if (e.hwnd == beneath && e.msg == WM_MOUSEMOVE) moves.push_back(e);
        if (!c.onDialog)
        {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        ASSERT_EQ(moves.size(), 1u);
        POINT client = rest;
        ScreenToClient(beneath, &client);
        EXPECT_EQ((short)LOWORD(moves[0].lParam), client.x);
        EXPECT_EQ((short)HIWORD(moves[0].lParam), client.y);
    }
}

TEST_F(Dialogs, TabWalksIntoDialogPages)
{
    session.OnModal(kHostDialog,
                    [&](HWND dialog)
                    {
                        HWND page = session.Page(kPageDialog);
                        ASSERT_NE(nullptr, page);
                        EXPECT_EQ(dialog, GetParent(page));
                        // The page was made last, so its controls follow the host's.
                        EXPECT_EQ((std::vector<int>{IDOK, 130, 131, 120}), Walk(4, ui::kNone));
                        session.Key('P', ui::kAlt);
                        EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page, 131));
                        session.Key(VK_RETURN); // the page's controls press the host's default
                    });
    EXPECT_EQ(IDOK, Run(kHostDialog));
}

namespace
{
#include "platform/user/tests/dialog_test.dlg.h"

MSG KeyDown(HWND target, UINT key)
{
    MSG m{};
    m.hwnd = target;
    m.message = WM_KEYDOWN;
    m.wParam = key;
    return m;
}
} // namespace

// Pages a tab control hosts (its children) belong to the dialog that holds the tab control:
// Tab walks from the tab control into the shown page and out again, and a key the page's own
// dialog manager sees (as a framework page asks it first) follows the holding dialog's rules.
TEST_F(Dialogs, TabWalksIntoThePagesATabControlHosts)
{
    session.OnModal([](HWND d) { return GetDlgItem(d, 140) != nullptr; },
                    [&](HWND dialog)
                    {
                        HWND tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 40,
                                                   250, 90, dialog, (HMENU)150, nullptr, nullptr);
                        ASSERT_NE(nullptr, tab);
                        HWND page = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPageDialog), tab, &PageProc, 0);
                        ASSERT_NE(nullptr, page);
                        SetFocus(GetDlgItem(dialog, 140));
                        EXPECT_EQ((std::vector<int>{IDOK, 150, 130, 131, 140}), Walk(5, ui::kNone));
                        EXPECT_EQ((std::vector<int>{131}), Walk(1, ui::kShift));
                        // The page's own manager: Tab leaves the page for the holding dialog's next.
                        MSG tabKey = KeyDown(GetDlgItem(page, 131), VK_TAB);
                        EXPECT_TRUE(IsDialogMessageW(page, &tabKey));
                        EXPECT_EQ(140, FocusId());
                        // Enter in the page presses the holding dialog's default button.
                        SetFocus(GetDlgItem(page, 130));
                        MSG enter = KeyDown(GetDlgItem(page, 130), VK_RETURN);
                        EXPECT_TRUE(IsDialogMessageW(page, &enter));
                    });
    EXPECT_EQ(IDOK, DialogBoxIndirectParamW(nullptr, &kTabHost, owner, &Proc, 0));
    session.ExpectModalsDone();
}

// A page in a window that is no dialog (a pane, or a child of one) keeps its own keys: Tab
// stays among the page's controls and nothing reaches the window around it.
TEST_F(Dialogs, APageInAWindowThatIsNoDialogKeepsItsOwnKeys)
{
    HWND pane = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, owner, nullptr, nullptr,
                                nullptr);
    for (HWND host : {owner, pane})
    {
        HWND page = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPageDialog), host, &PageProc, 0);
        ASSERT_NE(nullptr, page);
        SetFocus(GetDlgItem(page, 130));
        MSG tabKey = KeyDown(GetDlgItem(page, 130), VK_TAB);
        EXPECT_TRUE(IsDialogMessageW(page, &tabKey));
        EXPECT_EQ(131, FocusId());
        tabKey = KeyDown(GetDlgItem(page, 131), VK_TAB);
        EXPECT_TRUE(IsDialogMessageW(page, &tabKey));
        EXPECT_EQ(130, FocusId()) << "the walk wraps inside the page";
        DestroyWindow(page);
    }
    DestroyWindow(pane);
}

TEST_F(Dialogs, TheDefaultLookFollowsTheFocusedPushButton)
{
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        auto type = [&](int id) { return GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK; };
                        EXPECT_EQ(MAKELONG(IDOK, DC_HASDEFID), SendMessageW(dialog, DM_GETDEFID, 0, 0));
                        Walk(5, ui::kNone);
                        EXPECT_EQ(BS_DEFPUSHBUTTON, type(IDCANCEL));
                        EXPECT_EQ(BS_PUSHBUTTON, type(IDOK));
                        session.Key(VK_TAB);
                        EXPECT_EQ(BS_DEFPUSHBUTTON, type(IDOK));
                        EXPECT_EQ(BS_PUSHBUTTON, type(IDCANCEL));
                        session.Key(VK_ESCAPE);
                    });
    EXPECT_EQ(IDCANCEL, Run(kKeysDialog));
}

TEST_F(Dialogs, DialogUnitsComeFromTheTemplateFont)
{
    HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kKeysDialog), owner, &Proc, 0);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(kKeysDialog, PlatformDialogTemplateId(dialog));
    RECT r{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_GT(r.right, 3);
    EXPECT_GT(r.bottom, 8);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ((160 * r.right + 2) / 4, client.right);
    LONG base = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(base), 3);
    EXPECT_GT(HIWORD(base), 8);
    DestroyWindow(dialog);
}

TEST_F(Dialogs, AMissingTemplateOrControlClassFailsCleanly)
{
    SetLastError(0);
    EXPECT_EQ(-1, DialogBoxParamW(nullptr, MAKEINTRESOURCEW(999), owner, &Proc, 0));
    EXPECT_EQ(ERROR_RESOURCE_NAME_NOT_FOUND, GetLastError());
#include "platform/user/tests/dialog_test.dlg.h"
    EXPECT_EQ(nullptr, CreateDialogIndirectParamW(nullptr, &t, owner, &Proc, 0));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, AHandlerWhoseDialogNeverOpensFails)
{
    session.OnModal(12345, [](HWND) {});
    EXPECT_THROW(session.ExpectModalsDone(), ui::NotIdle);
}

// A modal loop that nothing drives would wait for ever: the test fails naming the dialog's
// caption and text, and the dialog ends with Cancel (even a box without that button), so that
// the test goes on with its owner usable again.
TEST_F(Dialogs, AModalNothingDrivesFailsTheTestWithItsCaptionAndTextAndEndsWithCancel)
{
    // A handler for another dialog waits, so the message box is a real dialog too.
    session.OnModal(12345, [](HWND) {});
    const struct
    {
        std::function<INT_PTR()> open;
        std::string named;
    } cases[] = {
        {[&] { return Run(kKeysDialog); }, "\"Keys\" (template 300) saying \"&Name\""},
        {[&] { return (INT_PTR)MessageBoxW(owner, u"Discard the changes?", u"Varnica", MB_YESNO); },
         "\"Varnica\" (template 0) saying \"Discard the changes?\""},
    };
    for (const auto& c : cases)
    {
        INT_PTR result = 0;
        EXPECT_NONFATAL_FAILURE(result = c.open(), c.named);
        EXPECT_EQ(IDCANCEL, result) << c.named;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.named;
    }
    EXPECT_EQ(1u, session.PendingModals());
}

// What nothing drives may still end by itself: it has a user's patience of the program clock,
// its own timers running as that time passes.
TEST_F(Dialogs, AModalThatEndsOnItsOwnTimerNeedsNoHandler)
{
    auto timed = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> INT_PTR
    {
        if (msg == WM_INITDIALOG) SetTimer(dialog, 7, 1500, nullptr);
        if (msg != WM_TIMER) return msg == WM_INITDIALOG;
        EndDialog(dialog, IDOK);
        return TRUE;
    };
    ULONGLONG start = GetTickCount64();
    EXPECT_EQ(IDOK, DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kMultiDialog), owner, timed, 0));
    EXPECT_GE(GetTickCount64() - start, 1500u);
    EXPECT_LT(GetTickCount64() - start, 2000u);
}

// A click whose press opens a modal dialog: the hand lets go once the dialog waits, so the
// handler clicks with the button up (an X server drops a press of a button still down), with
// Shift let go too; nothing is released twice.
TEST_F(Dialogs, AClickWhosePressOpensADialogIsReleasedInsideItsLoop)
{
    INT_PTR result = 0;
    spy::Answers()[WM_LBUTTONDOWN] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT
    {
        result = Run(kKeysDialog);
        return 0;
    };
    bool buttonUp = false, shiftUp = false;
    session.OnModal(kKeysDialog,
                    [&](HWND)
                    {
                        buttonUp = GetAsyncKeyState(VK_LBUTTON) >= 0;
                        shiftUp = GetAsyncKeyState(VK_SHIFT) >= 0;
                        session.Click(IDCANCEL);
                    });
    session.Click(owner, POINT{20, 20}, ui::Button::Left, ui::kShift);
    session.ExpectModalsDone();
    spy::Answers().clear();
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(buttonUp) << "the dialog ran with the press still held";
    EXPECT_TRUE(shiftUp);
    EXPECT_GE(GetAsyncKeyState(VK_LBUTTON), 0);
    // A press whose handler returns gets its release afterwards, as before.
    session.Advance(1000);
    spy::Log().clear();
    session.Click(owner, POINT{20, 20});
    const std::vector<spy::Entry> presses = spy::Filtered({WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ((std::vector<spy::Entry>{{owner, WM_LBUTTONDOWN}, {owner, WM_LBUTTONUP}}), presses);
}

// Message boxes without an answer queued are real dialogs for the handler to drive.
TEST_F(Dialogs, MessageBoxKeysFollowTheirButtons)
{
    auto any = [](HWND) { return true; };
    session.OnModal(any, [&](HWND) { session.Key(VK_RETURN); });
    EXPECT_EQ(IDNO, MessageBoxW(owner, u"Save?", u"Varnica", MB_YESNOCANCEL | MB_DEFBUTTON2));
    session.OnModal(any, [&](HWND) { session.Key(VK_ESCAPE); });
    EXPECT_EQ(IDCANCEL, MessageBoxW(owner, u"Go on?", u"Varnica", MB_OKCANCEL));
    session.OnModal(any, [&](HWND) { session.Key(VK_ESCAPE); });
    EXPECT_EQ(IDOK, MessageBoxW(owner, u"Done.", u"Varnica", MB_OK));
    bool stillOpen = false;
    session.OnModal(any,
                    [&](HWND box)
                    {
                        session.Key(VK_ESCAPE);
                        stillOpen = IsWindowVisible(box) != FALSE;
                        session.Click(IDYES);
                    });
    EXPECT_EQ(IDYES, MessageBoxW(owner, u"Really?", u"Varnica", MB_YESNO));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ((std::vector<std::u16string>{u"Save?", u"Go on?", u"Done.", u"Really?"}), session.MessageBoxTexts());
    session.AnswerMessageBox(IDRETRY);
    EXPECT_EQ(IDRETRY, MessageBoxW(owner, u"Queued", u"Varnica", MB_RETRYCANCEL));
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(Dialogs, TheWindowTreeDumpsAsTheCheckedInText)
{
    std::string dump;
    session.OnModal(kKeysDialog,
                    [&](HWND dialog)
                    {
                        SendDlgItemMessageW(dialog, 105, CB_SETCURSEL, 1, 0);
                        dump = ui::DumpTree(dialog);
                        ui::Image image = session.Snapshot(dialog);
                        EXPECT_TRUE(image.SavePng(testsupport::OutputDir() + "/keys_dialog.png"));
                        session.Key(VK_ESCAPE);
                    });
    Run(kKeysDialog);
    std::ifstream in(std::string(VARNICA_TESTDATA) + "/dialogs/keys_dialog.txt", std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() != dump)
    {
        std::ofstream out(testsupport::OutputDir() + "/keys_dialog.txt", std::ios::binary);
        out << dump;
    }
    EXPECT_EQ(expected.str(), dump);
}
