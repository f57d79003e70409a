// The standard controls as a user drives them: what the parent hears (WM_COMMAND codes), what
// changes, and the clipboard between edits. The parent is a spy window that logs its messages.
#include "platform/testing/uidriver.h"
#include "platform/user/include/winscrollbar.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{

// Each test gets its own ui::Session and a spy parent window; Make puts a control in that parent,
// the session drives it as a user would, and Codes reads back what the parent heard. The log that
// Codes reads is emptied by Make, so the notifications a test sees count from its latest Make or
// its latest explicit clear.
class Controls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answers left over from another test would change how the parent replies, so they are
        // cleared before the parent is created as well as in TearDown.
        spy::Answers().clear();
        parent = spy::Shown(100, 100, 400, 300);
    }
    void TearDown() override { spy::Answers().clear(); }
    // Creates a visible child of the parent, lets its creation messages settle and then empties
    // the log, so tests start from silence. A test that makes two controls must make both before
    // acting on the first, or the second call wipes the first one's notifications.
    HWND Make(LPCWSTR cls, DWORD style, int id, int x, int y, int cx, int cy, LPCWSTR text = u"")
    {
        // For a child window the menu parameter carries the control's id, which GetDlgItem and
        // WM_COMMAND use.
        HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                                 (HMENU)(INT_PTR)id, nullptr, nullptr);
        session.PumpUntilIdle();
        spy::Log().clear();
        return c;
    }
    // The notification codes the parent got from the control, in order.
    std::vector<WORD> Codes(HWND control)
    {
        // A control's WM_COMMAND holds its handle in lParam and the notification code in the high
        // word of wParam. Matching on the handle keeps out what other controls sent, such as the
        // one that lost the focus.
        std::vector<WORD> codes;
        for (const spy::Entry& e : spy::Filtered({WM_COMMAND}))
            if ((HWND)e.lParam == control) codes.push_back(HIWORD(e.wParam));
        return codes;
    }
    // Reads at most 255 characters plus the terminator; longer text would come back cut, so a test
    // with long text needs a larger buffer here.
    std::u16string Text(HWND hwnd)
    {
        WCHAR buf[256] = {};
        GetWindowTextW(hwnd, buf, 256);
        return buf;
    }
    ui::Session session;
    HWND parent = nullptr;
};

} // namespace

TEST_F(Controls, ClickingACheckBoxTogglesItAndSaysClicked)
{
    HWND check = Make(WC_BUTTONW, BS_AUTOCHECKBOX, 10, 10, 10, 100, 20, u"Check");
    session.Click(check, POINT{5, 10});
    EXPECT_EQ(BST_CHECKED, SendMessageW(check, BM_GETCHECK, 0, 0));
    EXPECT_EQ(std::vector<WORD>{BN_CLICKED}, Codes(check));
    // There is no SetFocus before this key: it reaches the check box because the click above gave
    // it the focus.
    session.Key(VK_SPACE);
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(check, BM_GETCHECK, 0, 0));
    // A press released outside is no click.
    spy::Log().clear();
    // The box is 100 wide, so x = 300 lies outside it, yet still over the 400-wide parent.
    session.Drag(check, POINT{5, 10}, POINT{300, 10});
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(check, BM_GETCHECK, 0, 0));
    EXPECT_TRUE(Codes(check).empty());
}

TEST_F(Controls, ButtonKindsCheckAsTheirStylesSay)
{
    // The states are 0 unchecked, 1 checked and 2 indeterminate. BS_CHECKBOX stays at 0 because
    // only the AUTO styles change their own state; a plain one leaves that to its parent. A radio
    // button stays at 1, since clicking it again does not clear it.
    struct Case
    {
        DWORD style;
        std::vector<UINT> afterClicks; // BM_GETCHECK after each of three clicks
    } cases[] = {
        {BS_PUSHBUTTON, {0, 0, 0}},
        {BS_CHECKBOX, {0, 0, 0}},
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_AUTORADIOBUTTON, {1, 1, 1}},
    };
    int id = 20;
    for (const Case& c : cases)
    {
        HWND b = Make(WC_BUTTONW, c.style, id++, 10, 40, 100, 20, u"B");
        std::vector<UINT> got;
        for (int i = 0; i < 3; ++i)
        {
            SendMessageW(b, BM_CLICK, 0, 0);
            got.push_back((UINT)SendMessageW(b, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(c.afterClicks, got) << "style " << c.style;
        // Every style reports each click, including the ones whose state did not move.
        EXPECT_EQ(3u, Codes(b).size());
        DestroyWindow(b);
    }
}

TEST_F(Controls, TypingGivesUpdateThenChangeForEachCharacter)
{
    HWND edit = Make(WC_EDITW, WS_BORDER, 30, 10, 10, 200, 24);
    SetFocus(edit);
    session.PumpUntilIdle();
    // Gaining the focus makes an edit send EN_SETFOCUS; clearing here leaves only the codes that
    // typing causes.
    spy::Log().clear();
    session.Type(u"ab");
    EXPECT_EQ((std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}), Codes(edit));
    EXPECT_EQ(u"ab", Text(edit));
}

// A press in an edit holds the mouse for its selection drag; losing the focus before the
// release gives the mouse back, so that the next clicks reach where they are aimed.
TEST_F(Controls, AnEditLosingTheFocusMidPressReleasesTheMouse)
{
    HWND edit = Make(WC_EDITW, WS_BORDER, 32, 10, 10, 200, 24);
    HWND other = Make(WC_EDITW, WS_BORDER, 33, 10, 40, 200, 24);
    // The press is sent straight to the edit with no release after it, which leaves the edit in
    // the middle of a selection drag.
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(edit, GetCapture());
    SetFocus(other);
    EXPECT_EQ(nullptr, GetCapture());
    // A capture someone else took meanwhile is not the edit's to release.
    SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The mouse now belongs to the other edit. The first one must compare the capture with itself
    // as it loses the focus; releasing without that check would take the mouse from its new owner.
    SetCapture(other);
    SetFocus(other);
    EXPECT_EQ(other, GetCapture());
    // Nothing else here ends this capture, and a held mouse would draw later clicks to the wrong
    // window.
    ReleaseCapture();
}

// Keys, selection, undo and limits of a single-line edit, each row from an empty edit.
TEST_F(Controls, EditKeysSelectionAndOneStepUndo)
{
    struct Case
    {
        const char* what;
        // Runs with the edit already focused. Only the limit and number rows need the handle, to
        // change the edit itself; the others act through the session.
        std::function<void(HWND)> script;
        std::u16string text;
        // The expected EM_GETSEL result; equal values mean a bare caret. In the last row the emoji
        // takes two UTF-16 units, so the text is 3 units long and one Left moves the caret from 3
        // to 1, never to 2, between the halves of the pair.
        DWORD selStart, selEnd;
    } cases[] = {
        {"backspace", [&](HWND) { session.Type(u"abc"); session.Key(VK_BACK); }, u"ab", 2, 2},
        {"shift+home selects", [&](HWND) { session.Type(u"abc"); session.Key(VK_HOME, ui::kShift); }, u"abc", 0, 3},
        {"typing replaces the selection",
         [&](HWND) { session.Type(u"abc"); session.Key(VK_LEFT, ui::kShift); session.Type(u"X"); }, u"abX", 3, 3},
        {"delete", [&](HWND) { session.Type(u"abc"); session.Key(VK_HOME); session.Key(VK_DELETE); }, u"bc", 0, 0},
        {"undo takes back one step", [&](HWND) { session.Type(u"ab"); session.Key('Z', ui::kCtrl); }, u"a", 1, 1},
        {"undo twice gives it back",
         [&](HWND) { session.Type(u"ab"); session.Key('Z', ui::kCtrl); session.Key('Z', ui::kCtrl); }, u"ab", 2, 2},
        {"limit", [&](HWND e) { SendMessageW(e, EM_LIMITTEXT, 3, 0); session.Type(u"abcdef"); }, u"abc", 3, 3},
        {"number only", [&](HWND e) { SetWindowLongW(e, GWL_STYLE, GetWindowLongW(e, GWL_STYLE) | ES_NUMBER); session.Type(u"1a2"); },
         u"12", 2, 2},
        {"a pair is one step", [&](HWND) { session.Type(u"x\U0001F600"); session.Key(VK_LEFT); }, u"x\U0001F600", 1, 1},
    };
    for (const Case& c : cases)
    {
        // A new edit for each row, because the text limit, the ES_NUMBER style and the undo step
        // would otherwise carry over into the next one.
        HWND edit = Make(WC_EDITW, WS_BORDER, 31, 10, 10, 200, 24);
        SetFocus(edit);
        c.script(edit);
        DWORD a = 0, b = 0;
        SendMessageW(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
        EXPECT_EQ(c.text, Text(edit)) << c.what;
        EXPECT_EQ(c.selStart, a) << c.what;
        EXPECT_EQ(c.selEnd, b) << c.what;
        DestroyWindow(edit);
    }
}

TEST_F(Controls, MultiLineEditsCountLinesAndMoveBetweenThem)
{
    HWND edit = Make(WC_EDITW, ES_MULTILINE | WS_BORDER, 32, 10, 10, 200, 100);
    // Each line break counts as two characters: "one" is 0 to 2, the break 3 and 4, "two" 5 to 7,
    // the next break 8 and 9, and "three" starts at 10. The four queries below follow from these
    // positions.
    SetWindowTextW(edit, u"one\r\ntwo\r\nthree");
    EXPECT_EQ(3, SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(5, SendMessageW(edit, EM_LINEINDEX, 1, 0));
    EXPECT_EQ(2, SendMessageW(edit, EM_LINEFROMCHAR, 10, 0));
    // EM_LINELENGTH takes a character index, not a line number: character 10 lies in "three",
    // which has 5 characters.
    EXPECT_EQ(5, SendMessageW(edit, EM_LINELENGTH, 10, 0));
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 1, 1);
    // Down keeps the column: from index 1, column 1 of the first line, to column 1 of the second,
    // which is 5 + 1 = 6.
    session.Key(VK_DOWN);
    DWORD a = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&a, 0);
    EXPECT_EQ(6u, a);
    session.Key(VK_END);
    // End put the caret at 8, after "two" and before its break, so Return adds a second break
    // there and leaves an empty line.
    session.Key(VK_RETURN);
    EXPECT_EQ(u"one\r\ntwo\r\n\r\nthree", Text(edit));
}

// A multi-line edit without ES_AUTOHSCROLL wraps at its client width; the line queries, End and
// a change of width follow the shown lines.
TEST_F(Controls, MultiLineEditsWrapWordsAtTheClientWidth)
{
    const std::u16string text = u"alpha beta gamma delta epsilon zeta eta theta";
    HWND edit = Make(WC_EDITW, ES_MULTILINE, 33, 10, 10, 90, 200, text.c_str());
    // The same text and size with ES_AUTOHSCROLL, as a control case: it stays on one line, so the
    // extra lines of the other edit come from wrapping alone.
    HWND wide = Make(WC_EDITW, ES_MULTILINE | ES_AUTOHSCROLL, 34, 10, 10, 90, 200, text.c_str());
    EXPECT_EQ(1, SendMessageW(wide, EM_GETLINECOUNT, 0, 0));
    DestroyWindow(wide); // it lies over the wrapping one

    int count = (int)SendMessageW(edit, EM_GETLINECOUNT, 0, 0);
    // At least three lines are needed, so that there is a middle line which both begins and ends
    // at a wrap.
    ASSERT_GT(count, 2);
    RECT client{};
    GetClientRect(edit, &client);
    HDC dc = GetDC(edit);
    // The edit was given no font, so its text is measured here in DEFAULT_GUI_FONT. If the edit's
    // default font changes, this must change with it, or the widths and row heights below no
    // longer describe what is drawn.
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    std::u16string joined;
    for (int line = 0; line < count; ++line)
    {
        int start = (int)SendMessageW(edit, EM_LINEINDEX, line, 0);
        // The length is asked for by the line's first character, since passing the line number
        // would measure whichever line holds that character index.
        int length = (int)SendMessageW(edit, EM_LINELENGTH, start, 0);
        EXPECT_EQ(line, SendMessageW(edit, EM_LINEFROMCHAR, start, 0));
        // EM_GETLINE reads the buffer's capacity in characters from its first word and writes no
        // terminator, so the string below is built from the returned length.
        WCHAR buf[64] = {};
        *reinterpret_cast<WORD*>(buf) = 63;
        ASSERT_EQ(length, SendMessageW(edit, EM_GETLINE, line, (LPARAM)buf));
        std::u16string shown(buf, (size_t)length);
        // Whole words, no spaces at either end, no wider than the client area.
        EXPECT_EQ(text.substr((size_t)start, (size_t)length), shown) << line;
        ASSERT_FALSE(shown.empty()) << line;
        EXPECT_NE(u' ', shown.front()) << line;
        EXPECT_NE(u' ', shown.back()) << line;
        SIZE size{};
        GetTextExtentPoint32W(dc, shown.c_str(), length, &size);
        EXPECT_LE(size.cx, client.right) << line;
        // The space a line broke at is in neither line's text, so one space is put back per break.
        // Getting the whole text again shows that wrapping neither lost nor repeated a character.
        joined += (line ? u" " : u"") + shown;
    }
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(edit, dc);
    EXPECT_EQ(text, joined);
    // Each shown line is painted on its own row.
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(edit);
    image.SavePng(testsupport::OutputDir() + "/edit_wrapped.png");
    for (int line = 0; line < count; ++line)
    {
        int top = 2 + line * (int)tm.tmHeight;
        int band = client.right * (int)tm.tmHeight;
        // An empty row would be white in all of its width times height pixels, so any smaller
        // count means that something was drawn on it.
        EXPECT_LT(image.Count(0xFFFFFFFFu, 0, top, client.right, top + (int)tm.tmHeight), band) << line;
    }

    // End stops before the space the line broke at; Down moves to the next shown line.
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, 0);
    session.Key(VK_END);
    DWORD a = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&a, 0);
    // The first line starts at character 0, so its length is also the index where End must stop.
    EXPECT_EQ((DWORD)SendMessageW(edit, EM_LINELENGTH, 0, 0), a);
    session.Key(VK_HOME);
    // Home returned the caret to column 0, so Down must land exactly on the first character of the
    // second shown line.
    session.Key(VK_DOWN);
    SendMessageW(edit, EM_GETSEL, (WPARAM)&a, 0);
    EXPECT_EQ((DWORD)SendMessageW(edit, EM_LINEINDEX, 1, 0), a);

    // A word longer than the line breaks inside it; widening the edit joins lines again.
    SetWindowTextW(edit, u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    // The 52 letters have no space among them, so more than one line is possible only if the word
    // itself is broken.
    EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_GT(SendMessageW(edit, EM_LINELENGTH, 0, 0), 0);
    SetWindowTextW(edit, text.c_str());
    // SWP_NOMOVE makes the two zeros ignored; only the width changes, to far more than the text
    // needs.
    SetWindowPos(edit, nullptr, 0, 0, 2000, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(1, SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    // Hard breaks still count where the text fits.
    SetWindowTextW(edit, u"one\r\n\r\ntwo");
    EXPECT_EQ(3, SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    // The empty middle line still counts: "one" and its break fill 0 to 4, the lone break 5 and 6,
    // so "two" starts at 7.
    EXPECT_EQ(7, SendMessageW(edit, EM_LINEINDEX, 2, 0));
}

TEST_F(Controls, CopyAndPasteCarryChineseAndEmojiBetweenEdits)
{
    HWND from = Make(WC_EDITW, WS_BORDER, 40, 10, 10, 200, 24);
    HWND to = Make(WC_EDITW, WS_BORDER, 41, 10, 40, 200, 24);
    const std::u16string text = u"中文\U0001F600";
    SetFocus(from);
    session.Type(text);
    ASSERT_EQ(text, Text(from));
    session.Key('A', ui::kCtrl);
    session.Key('C', ui::kCtrl);
    session.Click(to, POINT{5, 5});
    session.Key('V', ui::kCtrl);
    EXPECT_EQ(text, Text(to));
    // The same text in the ANSI code page (936): GBK for the Chinese, the default character
    // for what GBK cannot hold.
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE narrow = GetClipboardData(CF_TEXT);
    ASSERT_NE(nullptr, narrow);
    // The handle belongs to the clipboard, so it is unlocked but not freed, and its bytes are
    // copied into a string before the clipboard is closed.
    std::string bytes(static_cast<const char*>(GlobalLock(narrow)));
    GlobalUnlock(narrow);
    CloseClipboard();
    char expected[16] = {};
    WideCharToMultiByte(936, 0, text.c_str(), -1, expected, sizeof expected, nullptr, nullptr);
    EXPECT_EQ(std::string(expected), bytes);
    // The comparison above would also pass if both conversions went wrong in the same way; these
    // literal bytes rule that out.
    EXPECT_EQ("\xD6\xD0\xCE\xC4", bytes.substr(0, 4));
    // Cut leaves the text on the clipboard and takes it from the edit.
    SetFocus(to);
    session.Key('A', ui::kCtrl);
    session.Key('X', ui::kCtrl);
    EXPECT_EQ(u"", Text(to));
    session.Key('V', ui::kCtrl);
    EXPECT_EQ(text, Text(to));
}

TEST_F(Controls, PasswordEditsNeverGiveTheirText)
{
    HWND secret = Make(WC_EDITW, ES_PASSWORD | WS_BORDER, 42, 10, 10, 200, 24);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Text left by an earlier copy would still be on the clipboard and fail the check below, so
    // the clipboard is emptied first.
    EmptyClipboard();
    CloseClipboard();
    SetFocus(secret);
    session.Type(u"hunter2");
    session.Key('A', ui::kCtrl);
    session.Key('C', ui::kCtrl);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(u'*', SendMessageW(secret, EM_GETPASSWORDCHAR, 0, 0));
}

namespace
{

// Points at a vector local to the test. Subclassed uses it without a null check, so it must be set
// before the procedure is installed, and the procedure must be removed before that vector goes
// away.
std::vector<UINT>* g_subclassLog = nullptr;
// The procedure that Subclassed replaced; each message is passed on to it after being logged, so
// the edit goes on working as before.
WNDPROC g_editProc = nullptr;

LRESULT CALLBACK Subclassed(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_subclassLog->push_back(msg);
    // CallWindowProcW is used instead of a direct call because the value SetWindowLongPtrW returns
    // may be a handle and not a plain function address.
    return CallWindowProcW(g_editProc, hwnd, msg, wParam, lParam);
}

} // namespace

// What a subclassing program sees is what a spy on a plain edit sees, message for message.
TEST_F(Controls, ASubclassedEditSeesTheSameMessagesAsASpiedOne)
{
    // Both edits get exactly these steps. Two Shift+Left select "lo", which is copied and pasted
    // at the end to give "hellolo", and Ctrl+Z then brings back "hello".
    auto script = [&](HWND edit)
    {
        session.Click(edit, POINT{3, 5});
        session.Type(u"hello");
        session.Key(VK_LEFT, ui::kShift);
        session.Key(VK_LEFT, ui::kShift);
        session.Key('C', ui::kCtrl);
        session.Key(VK_END);
        session.Key('V', ui::kCtrl);
        session.Key('Z', ui::kCtrl);
    };
    HWND plain = Make(WC_EDITW, WS_BORDER, 50, 10, 10, 200, 24);
    std::vector<UINT> spied;
    {
        ui::Spy spy(plain);
        script(plain);
        // Copied while the spy still exists; it ends with this block, so neither reading the text
        // nor destroying the window is part of the comparison.
        spied = spy.Messages();
    }
    std::u16string plainText = Text(plain);
    // The second edit takes the same id, place and size, so the first must be gone before the
    // script's click is aimed at that spot.
    DestroyWindow(plain);
    HWND sub = Make(WC_EDITW, WS_BORDER, 50, 10, 10, 200, 24);
    std::vector<UINT> log;
    g_subclassLog = &log;
    g_editProc = (WNDPROC)SetWindowLongPtrW(sub, GWLP_WNDPROC, (LONG_PTR)&Subclassed);
    script(sub);
    // The original procedure goes back before the test returns, because destroying the edit later
    // would otherwise write to a vector that no longer exists.
    SetWindowLongPtrW(sub, GWLP_WNDPROC, (LONG_PTR)g_editProc);
    EXPECT_FALSE(spied.empty());
    EXPECT_EQ(spied, log);
    EXPECT_EQ(plainText, Text(sub));
    EXPECT_EQ(u"hello", plainText); // the paste was undone
}

TEST_F(Controls, ComboSelectionByMessageIsSilentAndByClickIsHeard)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWNLIST, 60, 10, 10, 150, 120);
    for (LPCWSTR s : {u"Red", u"Green", u"Blue"})
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
    spy::Log().clear();
    EXPECT_EQ(1, SendMessageW(combo, CB_SETCURSEL, 1, 0));
    EXPECT_EQ(u"Green", Text(combo));
    EXPECT_TRUE(Codes(combo).empty());
    RECT r{};
    GetClientRect(combo, &r);
    // Five pixels in from the right edge is on the drop button.
    session.Click(combo, POINT{r.right - 5, r.bottom / 2});
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // The dropped list is a window of its own class, so it is looked up by class and not as a
    // child of the box.
    HWND list = session.Find(WC_COMBOLBOXW);
    ASSERT_NE(nullptr, list);
    int rowH = (int)SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    // The middle of the third row: with rows 14 high, y is 2 * 14 + 7 = 35, which falls in row 2,
    // "Blue".
    session.Click(list, POINT{10, 2 * rowH + rowH / 2});
    EXPECT_EQ(2, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(u"Blue", Text(combo));
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ((std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}), Codes(combo));
    spy::Log().clear();
    // With the list closed, Up still steps the choice, from 2 to 1, and the parent hears
    // CBN_SELCHANGE without any drop-down or close-up.
    session.Key(VK_UP);
    EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(std::vector<WORD>{CBN_SELCHANGE}, Codes(combo));
}

TEST_F(Controls, DropDownComboEditsItsText)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWN, 61, 10, 10, 150, 120);
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"Alpha");
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(u"Alpha", Text(combo));
    HWND edit = GetDlgItem(combo, PLATFORM_COMBO_EDIT_ID);
    ASSERT_NE(nullptr, edit);
    SetFocus(combo);
    // Focus given to the box goes on to its edit with the old text selected, so one typed letter
    // replaces "Alpha" and is not added to it.
    session.Type(u"Z");
    EXPECT_EQ(u"Z", Text(combo));
    // The log was last cleared in Make, so this list also shows that adding a string and selecting
    // it by message told the parent nothing.
    EXPECT_EQ((std::vector<WORD>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE}), Codes(combo));
}

// Alt+Down and Alt+Up (system keys) typed in the edit open and close the list, as F4 does.
TEST_F(Controls, AltDownInADropDownCombosEditOpensAndClosesItsList)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWN, 62, 10, 10, 150, 120);
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"Alpha");
    SetFocus(combo);
    ASSERT_EQ(GetFocus(), GetDlgItem(combo, PLATFORM_COMBO_EDIT_ID));
    session.Key(VK_DOWN, ui::kAlt);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    session.Key(VK_UP, ui::kAlt);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    session.Key(VK_F4);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

// A box made small and then widened: its edit widens with it, beside the drop button.
TEST_F(Controls, DropDownComboEditFollowsTheBoxWidth)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWN, 63, 10, 10, 10, 120);
    HWND edit = GetDlgItem(combo, PLATFORM_COMBO_EDIT_ID);
    ASSERT_NE(nullptr, edit);
    SetWindowPos(combo, nullptr, 0, 0, 200, 22, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT box{}, field{};
    GetClientRect(combo, &box);
    GetWindowRect(edit, &field);
    // The edit must lie between 160 and 200 pixels wide: the 40 leave room for the drop button and
    // borders, and the upper bound shows that the edit does not cover the button.
    EXPECT_GT(field.right - field.left, box.right - 40);
    EXPECT_LT(field.right - field.left, box.right);
}

// A combo box's scroll-bar styles are its list's, as dialog templates give them: the box keeps its
// whole width for the field and the drop button.
TEST_F(Controls, AComboWithScrollBarStylesKeepsItsWholeWidth)
{
    for (DWORD kind : {(DWORD)CBS_DROPDOWNLIST, (DWORD)CBS_DROPDOWN})
    {
        HWND plain = Make(WC_COMBOBOXW, kind, 70, 10, 10, 150, 120);
        HWND scrolled = Make(WC_COMBOBOXW, kind | WS_VSCROLL | WS_HSCROLL, 71, 10, 40, 150, 120);
        RECT a{}, b{};
        // Client rectangles are compared because a scroll bar belonging to the box itself would
        // take its room from there.
        GetClientRect(plain, &a);
        GetClientRect(scrolled, &b);
        EXPECT_EQ(b.right, a.right) << kind;
        EXPECT_EQ(b.bottom, a.bottom) << kind;
    }
}

// The dropped width is the list's least width: by default the box's own, a wider one widens the
// list as it drops down, a narrower one leaves it as wide as the box.
TEST_F(Controls, AComboDropsItsListAtLeastAsWideAsAsked)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWN, 72, 10, 10, 100, 120);
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"Red");
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 100);
    // The order matters: asking for 60 right after 240 must give the box's own 100, which shows
    // that the earlier width is not kept as a minimum.
    const struct
    {
        int asked, shown;
    } table[] = {{240, 240}, {60, 100}, {0, 100}};
    for (const auto& row : table)
    {
        EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, (WPARAM)row.asked, 0), row.shown) << row.asked;
        EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), row.shown) << row.asked;
        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        RECT box{}, list{};
        GetWindowRect(combo, &box);
        // The list is found by looking 5 pixels below the closed box. Had nothing dropped there,
        // another window would be found, and its left edge and width would not match.
        HWND shown = WindowFromPoint(POINT{box.left + 5, box.bottom + 5});
        ASSERT_NE(shown, nullptr);
        GetWindowRect(shown, &list);
        EXPECT_EQ(list.left, box.left) << row.asked;
        EXPECT_EQ(list.right - list.left, row.shown) << row.asked;
        // The list is closed again so that the next row's width is applied by a new drop.
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, (WPARAM)-1, 0), CB_ERR);
}

TEST_F(Controls, SimpleCombosShowTheirListUnderTheEditAlways)
{
    HWND combo = Make(WC_COMBOBOXW, CBS_SIMPLE, 62, 10, 10, 150, 120);
    for (LPCWSTR s : {u"Red", u"Green", u"Blue"})
        SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)s);
    RECT box{}, field{}, shown{};
    GetWindowRect(combo, &box);
    EXPECT_EQ(120, box.bottom - box.top); // the box keeps the height it was given
    HWND edit = GetDlgItem(combo, PLATFORM_COMBO_EDIT_ID);
    // In a simple combo the list is a child of the box, so its id finds it even though nothing has
    // dropped.
    HWND list = GetDlgItem(combo, PLATFORM_COMBO_LIST_ID);
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(IsWindowVisible(list));
    GetWindowRect(edit, &field);
    GetWindowRect(list, &shown);
    EXPECT_EQ(field.bottom, shown.top);
    EXPECT_EQ(box.bottom, shown.bottom);
    EXPECT_EQ(box.right, shown.right);

    // A click in the list chooses; nothing drops down or closes up, and the list stays.
    spy::Log().clear();
    int rowH = (int)SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
    session.Click(list, POINT{10, rowH + rowH / 2});
    EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(u"Green", Text(combo));
    EXPECT_EQ(std::vector<WORD>{CBN_SELCHANGE}, Codes(combo));
    EXPECT_TRUE(IsWindowVisible(list));
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));

    // The edit takes typing; Down steps through the list; F4 drops nothing.
    SetFocus(combo);
    // Drops the focus notification, so the list of codes checked below begins with the Down key.
    spy::Log().clear();
    // The click left "Green" chosen, so Down goes from row 1 to row 2, "Blue".
    session.Key(VK_DOWN);
    EXPECT_EQ(u"Blue", Text(combo));
    session.Key(VK_F4);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    session.Type(u"Z");
    EXPECT_EQ(u"Z", Text(combo));
    // One CBN_SELCHANGE from Down, nothing from F4, then an update and a change for the typed
    // letter.
    EXPECT_EQ((std::vector<WORD>{CBN_SELCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}), Codes(combo));

    // Resizing the box lays the list out again.
    SetWindowPos(combo, nullptr, 0, 0, 200, 160, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(combo, &box);
    GetWindowRect(list, &shown);
    EXPECT_EQ(box.bottom, shown.bottom);
    EXPECT_EQ(box.right, shown.right);
    DestroyWindow(combo);
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(Controls, ListBoxesSortFindAndNotifyOnUserChoices)
{
    // LBS_SORT ignores case, so the order is Apple, fig, pear; the indexes in the rest of the test
    // rely on it.
    HWND list = Make(WC_LISTBOXW, LBS_NOTIFY | LBS_SORT | WS_BORDER, 70, 10, 10, 150, 100);
    for (LPCWSTR s : {u"pear", u"Apple", u"fig"})
        SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)s);
    WCHAR buf[16];
    SendMessageW(list, LB_GETTEXT, 0, (LPARAM)buf);
    EXPECT_EQ(std::u16string(u"Apple"), buf);
    // A start of -1 searches from the first item. The exact search ignores case but needs the
    // whole string, while LB_FINDSTRING below accepts a prefix.
    EXPECT_EQ(1, SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"FIG"));
    EXPECT_EQ(2, SendMessageW(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM)u"pe"));
    EXPECT_EQ(LB_ERR, SendMessageW(list, LB_GETCURSEL, 0, 0));
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(Codes(list).empty());
    int rowH = (int)SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    // Two pixels into the second row, "fig". The click also gives the list the focus, which is why
    // LBN_SETFOCUS comes first in the codes and why the Down key after it arrives.
    session.Click(list, POINT{5, rowH + 2});
    EXPECT_EQ(1, SendMessageW(list, LB_GETCURSEL, 0, 0));
    session.Key(VK_DOWN);
    EXPECT_EQ(2, SendMessageW(list, LB_GETCURSEL, 0, 0));
    EXPECT_EQ((std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE}), Codes(list));
}

TEST_F(Controls, ScrollInfoClampsThePositionToTheLastFullPage)
{
    HWND bar = Make(WC_SCROLLBARW, SBS_VERT, 80, 10, 10, 16, 200);
    // The highest position is max - page + 1, or max when the page is 0. In the fourth row a page
    // of 50 is cut to the 10 positions of 0 to 9, so the highest is 9 - 10 + 1 = 0. In the last
    // the limit is 20 - 1 + 1 = 20, so 15 stays.
    struct Case
    {
        int min, max;
        UINT page;
        int pos, expected;
    } cases[] = {
        {0, 100, 10, 200, 91}, // max - page + 1
        {0, 100, 0, 200, 100},
        {0, 100, 10, -5, 0},
        {0, 9, 50, 3, 0}, // the page shrinks to the range
        {10, 20, 1, 15, 15},
    };
    for (const Case& c : cases)
    {
        SCROLLINFO si{sizeof si, SIF_ALL, c.min, c.max, c.page, c.pos, 0};
        // The message returns the position after clamping; GetScrollInfo below confirms that the
        // same value was stored.
        EXPECT_EQ(c.expected, SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si)) << c.max << " " << c.page;
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
        EXPECT_EQ(c.expected, got.nPos);
    }
    EXPECT_EQ(0, SetScrollInfo(parent, SB_VERT, nullptr, TRUE));
    // The last error must be read directly after the failing call, before another call can replace
    // it.
    EXPECT_EQ((DWORD)ERROR_INVALID_PARAMETER, GetLastError());
}

// The bar's geometry: asked with a 60-byte SCROLLBARINFO only; the screen rectangle, the arrow
// length and the thumb's span from the bar's top, none when the page covers the range.
TEST_F(Controls, ScrollBarGeometryGivesTheArrowsAndTheThumb)
{
    HWND bar = Make(WC_SCROLLBARW, SBS_VERT, 81, 10, 10, 16, 232);
    // Two 16-pixel arrows leave 200 of the bar's 232 pixels. A page of 10 in 100 positions makes
    // the thumb 200 * 10 / 100 = 20 long, and the other 180 pixels serve positions 0 to 90, 2
    // each, so position 45 puts it 90 below the arrow.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 10, 45, 0};
    SendMessageW(bar, SBM_SETSCROLLINFO, FALSE, (LPARAM)&si);
    SCROLLBARINFO info{};
    info.cbSize = 56;
    EXPECT_FALSE(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, (LPARAM)&info));
    EXPECT_FALSE(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, 0));
    info.cbSize = sizeof info;
    ASSERT_EQ(60u, info.cbSize);
    ASSERT_TRUE(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, (LPARAM)&info));
    RECT screen{};
    GetWindowRect(bar, &screen);
    EXPECT_EQ(screen.top, info.rcScrollBar.top);
    EXPECT_EQ(screen.bottom, info.rcScrollBar.bottom);
    EXPECT_EQ(16, info.dxyLineButton);
    // A 200-pixel track, a 20-pixel thumb, 2 pixels a position.
    EXPECT_EQ(16 + 90, info.xyThumbTop);
    EXPECT_EQ(16 + 110, info.xyThumbBottom);
    EXPECT_EQ(0u, info.rgstate[0]);
    // A page of 50 over 10 positions leaves nothing to scroll, so the thumb's span is empty and
    // the bar reports itself unavailable.
    si = SCROLLINFO{sizeof si, SIF_ALL, 0, 9, 50, 0, 0};
    SendMessageW(bar, SBM_SETSCROLLINFO, FALSE, (LPARAM)&si);
    ASSERT_TRUE(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, (LPARAM)&info));
    EXPECT_EQ(0, info.xyThumbTop);
    EXPECT_EQ(0, info.xyThumbBottom);
    EXPECT_EQ((DWORD)STATE_SYSTEM_UNAVAILABLE, info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

// A window's own bars keep their values, clamp as the control does, and appear (taking room
// from the client area) only while the page does not cover the range.
TEST_F(Controls, WindowScrollBarsKeepTheirValuesAndShowWhenTheRangeExceedsThePage)
{
    RECT before{}, after{};
    GetClientRect(parent, &before);
    EXPECT_EQ(0, GetScrollPos(parent, SB_VERT));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    // The highest position is 99 - 10 + 1 = 90, so the 95 asked for is cut to it.
    EXPECT_EQ(90, SetScrollInfo(parent, SB_VERT, &si, TRUE));
    EXPECT_TRUE(GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongW(parent, GWL_STYLE) & WS_HSCROLL);
    GetClientRect(parent, &after);
    EXPECT_EQ(before.right - GetSystemMetrics(SM_CXVSCROLL), after.right);
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(parent, SB_VERT, &got));
    EXPECT_EQ(99, got.nMax);
    EXPECT_EQ(10u, got.nPage);
    EXPECT_EQ(90, got.nPos);
    // SetScrollPos returns the position before the call, hence 90 and not 3.
    EXPECT_EQ(90, SetScrollPos(parent, SB_VERT, 3, TRUE));
    EXPECT_EQ(3, GetScrollPos(parent, SB_VERT));
    EXPECT_EQ(0, GetScrollPos(parent, SB_HORZ)); // the bars are separate

    // Only the page is set, as the mask says; the zeros for range and position are ignored. A page
    // of 100 covers all of 0 to 99, so the bar goes away and the position falls from 3 to 0.
    si = SCROLLINFO{sizeof si, SIF_PAGE, 0, 0, 100, 0, 0};
    SetScrollInfo(parent, SB_VERT, &si, TRUE);
    EXPECT_FALSE(GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(0, GetScrollPos(parent, SB_VERT));
    // The same page is set again, but SIF_DISABLENOSCROLL asks for a bar that cannot scroll to be
    // shown disabled instead of hidden.
    si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(parent, SB_VERT, &si, TRUE);
    EXPECT_TRUE(GetWindowLongW(parent, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(ShowScrollBar(parent, SB_BOTH, FALSE));
    EXPECT_FALSE(GetWindowLongW(parent, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    int low = -1, high = -1;
    // The horizontal bar has had no page set, so a range of 10 to 20 is enough to show it, even
    // after ShowScrollBar hid both bars.
    ASSERT_TRUE(SetScrollRange(parent, SB_HORZ, 10, 20, TRUE));
    ASSERT_TRUE(GetScrollRange(parent, SB_HORZ, &low, &high));
    EXPECT_EQ(10, low);
    EXPECT_EQ(20, high);
    EXPECT_TRUE(GetWindowLongW(parent, GWL_STYLE) & WS_HSCROLL);
}

TEST_F(Controls, ScrollBarClicksAskTheParentToScroll)
{
    HWND bar = Make(WC_SCROLLBARW, SBS_VERT, 81, 10, 10, 16, 200);
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 10, 50, 0};
    SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, (LPARAM)&si);
    spy::Log().clear();
    session.Click(bar, POINT{8, 3});
    session.Click(bar, POINT{8, 197});
    // The first two clicks hit the arrows at the ends of the 200-pixel bar. At position 50 of at
    // most 91 the thumb is near the middle, so y = 30 falls between the upper arrow and the thumb
    // and asks for a page up.
    session.Click(bar, POINT{8, 30});
    std::vector<WORD> codes;
    for (const spy::Entry& e : spy::Filtered({WM_VSCROLL}))
        codes.push_back(LOWORD(e.wParam));
    // Each click sends its own request followed by SB_ENDSCROLL when the button is released.
    EXPECT_EQ((std::vector<WORD>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP, SB_ENDSCROLL}), codes);
    EXPECT_EQ(50, GetScrollPos(bar, SB_CTL)); // the parent moves it, not the bar
}

TEST_F(Controls, StaticLabelsLetClicksThroughUnlessTheyNotify)
{
    HWND label = Make(WC_STATICW, SS_LEFT, 90, 10, 10, 100, 20, u"&Label");
    HWND notifying = Make(WC_STATICW, SS_NOTIFY, 91, 10, 40, 100, 20, u"Link");
    // Without SS_NOTIFY a static is transparent to the mouse, so this click goes to the parent
    // beneath it and no WM_COMMAND results.
    session.Click(label, POINT{5, 5});
    session.Click(notifying, POINT{5, 5});
    EXPECT_TRUE(Codes(label).empty());
    EXPECT_EQ(std::vector<WORD>{STN_CLICKED}, Codes(notifying));
    EXPECT_EQ(DLGC_STATIC, SendMessageW(label, WM_GETDLGCODE, 0, 0));
}

TEST_F(Controls, ComposedTextArrivesInTheEditAsOneChangePerCharacter)
{
    HWND edit = Make(WC_EDITW, WS_BORDER, 33, 10, 10, 200, 24);
    SetFocus(edit);
    session.Type(u"a");
    spy::Log().clear();
    // The first step only shows composition text and the second delivers the result, so "zhong"
    // must never become part of the edit's text.
    ui::ComposeStep first{'Z', {}};
    first.ime.composition = u"zhong";
    ui::ComposeStep done{VK_SPACE, {}};
    done.ime.result = u"中文";
    session.Compose({first, done});
    EXPECT_EQ(u"a中文", Text(edit));
    // Two committed characters give two pairs; the composition step adds none.
    EXPECT_EQ((std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}), Codes(edit));
    session.Key('Z', ui::kCtrl); // the last character was the last step
    EXPECT_EQ(u"a中", Text(edit));
}
