// The fixed-width integer box: written values with leading zeros, in-place typing, spinning,
// validation with the range message, and a spin whose step destroys the box.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xnumbox.h"
#include "ui/tests/recordinghost.h"

namespace
{
constexpr int kBoxDialog = 931;
constexpr int kBox = 100;
constexpr UINT kDestroyBox = WM_APP + 17;

#include "ui/tests/xnumbox_test.dlg.h"

// The range message as the string tables give it; message boxes recorded.
class BoxHost : public uitest::RecordingHost
{
public:
    const WCHAR* OnLoadString(WORD number) override { return number == 2526 ? u"From %s to %s." : nullptr; }
};

std::u16string BoxText(HWND hwnd)
{
    WCHAR buffer[128] = {};
    GetWindowTextW(hwnd, buffer, 128);
    return buffer;
}

// A box that, when asked, posts its dialog a request to destroy it on its next step, so that
// the step's own dispatch destroys it.
class DoomedBox : public xNumBox
{
public:
    BOOL OnSpin(int delta) override
    {
        if (doom) ::PostMessageW(::GetParent(m_hWnd), kDestroyBox, 0, 0);
        doom = false;
        return xNumBox::OnSpin(delta);
    }
    bool doom = false;
};

// A month field: two places, leading zeros, 1 to 12.
class MonthDialog : public xDialog
{
public:
    MonthDialog() : xDialog(kBoxDialog, nullptr) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_ControlEx(dx, kBox, box); }
    BOOL OnInitDialog() override
    {
        box.SetFormat(2, TRUE);
        box.SetMinMax(1, 12);
        box.SetID(5);
        xDialog::OnInitDialog();
        return TRUE;
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        notes.push_back({id, value});
        return 1;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kDestroyBox)
        {
            ::DestroyWindow(box.m_hWnd);
            return 0;
        }
        return xDialog::WindowProc(message, wParam, lParam);
    }

    DoomedBox box;
    std::vector<std::pair<UINT, long>> notes;
};

class NumBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kBoxDialog), &kBoxTemplate, sizeof kBoxTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
    }
    void TearDown() override { CWnd::DeleteTempMap(); }
    BoxHost host;
    ui::Session session;
};
} // namespace

TEST_F(NumBoxTest, ValuesAreWrittenToTheWidthAndKeptOutOfRange)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    HWND box = d.box.m_hWnd;
    struct Case
    {
        INT64 value;
        const char16_t* text;
        BOOL invalid;
    } cases[] = {
        {5, u"05", FALSE}, {13, u"13", TRUE}, {12, u"12", FALSE}, {0, u"00", TRUE},
        {-3, u"-3", TRUE}, {123, u"123", TRUE}, {INT64(-9223372036854775807LL) - 1, u"-9223372036854775808", TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value);
        d.box.SetValue(c.value);
        EXPECT_EQ(BoxText(box), c.text);
        EXPECT_EQ(d.box.GetValue(), c.value); // stored unchanged
        EXPECT_EQ(d.box.IsInvalidate(), c.invalid);
    }
    // Writing its own text reports nothing; without leading zeros the value is written plainly.
    d.notes.clear();
    d.box.SetFormat(2, FALSE);
    d.box.SetValue(7);
    EXPECT_EQ(BoxText(box), u"7");
    EXPECT_TRUE(d.notes.empty());
    d.DestroyWindow();
}

TEST_F(NumBoxTest, TheTextIsReadAsAWholeNumber)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    struct Case
    {
        const char16_t* text;
        BOOL ok;
        INT64 value;
    } cases[] = {
        {u"07", TRUE, 7},   {u"000", TRUE, 0},  {u"0", TRUE, 0},     {u"-12", TRUE, -12}, {u"12 x", TRUE, 12},
        {u"", FALSE, 0},    {u"-", FALSE, 0},   {u"1-2", FALSE, 0},  {u"1.5", FALSE, 0},  {u" 5", FALSE, 0},
        {u"9223372036854775807", TRUE, 9223372036854775807LL},       {u"9223372036854775808", FALSE, 0},
        {u"00012345678901234567890", FALSE, 0},                      {u"-0009", TRUE, -9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        SetWindowTextW(d.box.m_hWnd, c.text);
        INT64 v = -77;
        EXPECT_EQ(d.box.GetNumFromWindowText(v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -77);
    }
    d.DestroyWindow();
}

TEST_F(NumBoxTest, TypingOverwritesDigitsInPlaceOnceTheBoxIsFull)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    HWND box = d.box.m_hWnd;
    SetFocus(box);
    // {shown, selection start, end, typed, text after, caret after, invalid after}
    struct Case
    {
        INT64 value;
        int s, e;
        UINT ch;
        const char16_t* text;
        int caret;
        BOOL invalid;
    } cases[] = {
        {5, 2, 2, u'1', u"51", 2, TRUE},   // the leading zero leaves, the caret stays
        {12, 0, 0, u'0', u"02", 1, FALSE}, // overwrites in place
        {12, 1, 1, u'1', u"11", 2, FALSE},
        {12, 0, 2, u'9', u"9", 1, FALSE},  // a selection is replaced
        {12, 2, 2, u'3', u"12", 2, FALSE}, // full, no leading zero, caret at the end: nothing
        {12, 0, 0, u'-', u"12", 0, FALSE}, // '-' is dropped
        {12, 1, 1, u'a', u"12", 1, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.s << " typing " << (char)c.ch);
        d.box.SetValue(c.value);
        SendMessageW(box, EM_SETSEL, c.s, c.e);
        SendMessageW(box, WM_CHAR, c.ch, 1);
        EXPECT_EQ(BoxText(box), c.text);
        DWORD s = 0, e = 0;
        SendMessageW(box, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        EXPECT_EQ((int)s, c.caret);
        EXPECT_EQ((int)e, c.caret);
        EXPECT_EQ(d.box.IsInvalidate(), c.invalid);
    }
    // A short text takes the digit at the caret; a typed change is validated and reported.
    d.box.SetFormat(2, FALSE);
    d.box.SetValue(1);
    d.notes.clear();
    SendMessageW(box, EM_SETSEL, 1, 1);
    SendMessageW(box, WM_CHAR, u'1', 1);
    EXPECT_EQ(BoxText(box), u"11");
    EXPECT_EQ(d.box.GetValue(), 11);
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0], (std::pair<UINT, long>(5, 11)));
    // Backspace is the edit's own.
    SendMessageW(box, WM_CHAR, 8, 1);
    EXPECT_EQ(BoxText(box), u"1");
    d.DestroyWindow();
}

TEST_F(NumBoxTest, SpinningStopsAtTheLimitsAndAnInvalidBoxDoesNotSpin)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    d.box.SetValue(12);
    EXPECT_FALSE(d.box.OnSpin(1));
    EXPECT_EQ(BoxText(d.box.m_hWnd), u"12");
    d.box.SetValue(11);
    EXPECT_TRUE(d.box.OnSpin(1));
    EXPECT_EQ(d.box.GetValue(), 12);
    EXPECT_EQ(BoxText(d.box.m_hWnd), u"12");
    DWORD s = 0, e = 0;
    SendMessageW(d.box.m_hWnd, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(e, 2u);
    d.box.SetValue(1);
    EXPECT_FALSE(d.box.OnSpin(-1));
    EXPECT_EQ(d.box.GetValue(), 1);
    d.box.SetValue(13);
    EXPECT_FALSE(d.box.OnSpin(-1));
    EXPECT_EQ(d.box.GetValue(), 13);
    d.DestroyWindow();
}

TEST_F(NumBoxTest, ValidatingWithAMessageTellsTheRangeAndLeavingRewritesAnInvalidText)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    HWND box = d.box.m_hWnd;
    SetWindowTextW(box, u"13");
    EXPECT_TRUE(d.box.IsInvalidate());
    EXPECT_EQ(d.box.GetValue(), 13); // parsed and kept although out of range
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(d.box.UpdateData(TRUE));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, u"From 1 to 12.");
    EXPECT_EQ(GetFocus(), box);
    DWORD s = 0, e = 0;
    SendMessageW(box, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(e, 2u);
    // Unparsable text keeps the stored value; leaving the box writes that value back.
    SetWindowTextW(box, u"");
    EXPECT_TRUE(d.box.IsInvalidate());
    EXPECT_EQ(d.box.GetValue(), 13);
    SetFocus(GetDlgItem(d.m_hWnd, 101));
    EXPECT_EQ(BoxText(box), u"13");
    SetWindowTextW(box, u"4");
    EXPECT_TRUE(d.box.UpdateData(TRUE));
    EXPECT_FALSE(d.box.IsInvalidate());
    EXPECT_EQ(host.shown.size(), 1u);
    d.DestroyWindow();
}

TEST_F(NumBoxTest, TheBoxHasNoContextMenu)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    // The edit's own menu would open a popup window; nothing opens.
    HWND before = GetForegroundWindow();
    SendMessageW(d.box.m_hWnd, WM_CONTEXTMENU, (WPARAM)d.box.m_hWnd, MAKELPARAM(10, 10));
    session.PumpUntilIdle();
    EXPECT_EQ(session.Find(u"#32768"), nullptr);
    EXPECT_EQ(GetForegroundWindow(), before);
    d.DestroyWindow();
}

TEST_F(NumBoxTest, AHeldSpinButtonStepsUntilTheLimitAndStopsWhenTheBoxIsDestroyed)
{
    MonthDialog d;
    ASSERT_TRUE(d.Create(kBoxDialog));
    d.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    RECT client{};
    GetClientRect(d.box.m_hWnd, &client);
    // The upper spin button lies just right of the client area.
    const POINT up{client.right + 3, client.top + (client.bottom - client.top) / 4};
    ASSERT_EQ(d.box.HitTestButton(CPoint(up)), (UINT)xNumText::HitUp);

    d.box.SetValue(9);
    d.notes.clear();
    session.Click(d.box.m_hWnd, up);
    EXPECT_EQ(d.box.GetValue(), 12);
    EXPECT_EQ(BoxText(d.box.m_hWnd), u"12");
    ASSERT_EQ(d.notes.size(), 1u); // one notification for the whole spin
    EXPECT_EQ(d.notes[0], (std::pair<UINT, long>(5, 12)));

    // The first step dispatches a message that destroys the box: the spin ends there.
    d.box.SetValue(1);
    d.box.doom = true;
    HWND box = d.box.m_hWnd;
    session.Click(box, up);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(d.box.GetValue(), 2);
    d.DestroyWindow();
}
