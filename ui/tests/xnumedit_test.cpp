// The numeric fields: the number model (writing, normalising and reading fixed-point text),
// the field as a control in a dialog (values, typing, spinning, validation with the range
// message) and the data exchange that binds it (DDX_ControlEx, xDialog::DDX_NUM).
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/exam/esdialog.h"
#include "platform/testing/uidriver.h"
#include "platform/win32/include/winclipfmt.h"
#include "platform/win32/include/winmem.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/tests/recordinghost.h"

namespace
{
// Exercises the numeric field at three levels: bare xNumEdit objects without a window, modeless
// dialogs made with Create, and modal ones run by DoModal. Values are integers scaled by the
// number of decimals, so 150 with one decimal stands for 15.0. A test sets the public fields of
// NumberDialog first and then opens it, because OnInitDialog reads them once to format and fill
// the field. For a modal run the script is handed to session.OnModal beforehand, since DoModal
// does not return until the dialog closes. The fixture's host supplies the strings and keeps the
// message boxes that the scripts look at.
constexpr int kDialog = 930;
constexpr int kField = 100;
constexpr int kOther = 101;
constexpr int kTall = 102;

#include "ui/tests/xnumedit_test.dlg.h"

// Unit labels and the range message as the string tables give them; message boxes recorded.
class Host : public uitest::RecordingHost
{
public:
    // There is no percent label here, yet the tests with unit 2 expect " %", so that suffix does
    // not come from this table.
    const WCHAR* OnLoadString(WORD number) override
    {
        switch (number)
        {
        case 2515: return u"mm";
        case 2517: return u"lines";
        // Both placeholders receive a complete bound, decimals and unit included, for example "0.0
        // mm" and "2500.0 mm".
        case 2526: return u"Enter a number from %s to %s.";
        default: return nullptr;
        }
    }
};

// The buffer holds 127 characters and the terminator; a longer window text would be cut without
// notice.
std::u16string Text(HWND hwnd)
{
    WCHAR buffer[128] = {};
    GetWindowTextW(hwnd, buffer, 128);
    return buffer;
}

// A null pointer becomes an empty string, because building a std::u16string from null is
// undefined.
std::u16string Str(const zwstr& s)
{
    return s.Str() ? std::u16string(s.Str()) : std::u16string();
}

// A dialog whose field 100 is an xNumEdit bound through the exchange, with a member it saves.
class NumberDialog : public xDialog
{
public:
    NumberDialog() : xDialog(kDialog, nullptr) {}
    // Runs in both directions and on every UpdateData. The controls are attached first, since
    // DDX_NUM works on the window behind the field. Without exchangeMember the member is neither
    // loaded nor saved.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_ControlEx(dx, kField, field);
        DDX_ControlEx(dx, kTall, tall);
        if (exchangeMember) DDX_NUM(dx, field, member);
    }
    BOOL OnInitDialog() override
    {
        // Formatted before the first exchange loads the members.
        field.Format(min, max, unit, decimals, 0, -1);
        // This id, not the control id 100, is what OnChangeNotify receives.
        field.SetID(7);
        xDialog::OnInitDialog();
        // Comes after the base call, so it replaces a value that the exchange has just loaded:
        // with member 40 and initial 150 the field ends up at 150 while the member stays 40.
        if (setValue) field.SetValue(initial);
        return TRUE;
    }
    void OnOK() override
    {
        // A failed exchange leaves the dialog open, so a script can correct the text and press OK
        // again.
        if (UpdateData(TRUE)) EndDialog(IDOK);
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        notes.push_back({id, value});
        return 1;
    }

    // Percent with two decimals, up to 1000 %.
    void UsePercent()
    {
        // Has to be called before the dialog is opened, because the format is applied in
        // OnInitDialog. The limit is in hundredths: 100000 / 100 = 1000.00.
        unit = 2;
        decimals = 2;
        max = 100000;
    }

    xNumEdit field;
    xNumEdit tall;
    // In units of the last decimal: with one decimal 25000 means 2500.0.
    INT64 min = 0, max = 25000;
    int unit = 0, decimals = 1;
    bool setValue = true;
    INT64 initial = 150;
    bool exchangeMember = false;
    int member = 0;
    // Pairs of field id and scaled value, in the order they were reported.
    std::vector<std::pair<UINT, long>> notes;
};

class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Static, so the table outlives SetUp and the pointer given to the registration stays
        // valid.
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kDialog), &kTemplate, sizeof kTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
    }
    // Frees the temporary CWnd wrappers that MFC makes for window handles and normally drops in
    // idle time, so none is carried into the next test.
    void TearDown() override { CWnd::DeleteTempMap(); }
    Host host;
    ui::Session session;
};
} // namespace

TEST_F(NumEditTest, NumbersAreWrittenWithTheirDecimalsAndSign)
{
    // {decimals, value, GetNum, GetStringValue}: GetNum pads to all digits, GetStringValue
    // keeps the sign of a value whose whole part is zero.
    struct Case
    {
        int decimals;
        // -5 with two decimals is the delicate row: -5 / 100 is 0, which has no sign, so the minus
        // must be written separately. The smallest INT64 is another, because it has no positive
        // counterpart to negate into.
        INT64 value;
        const char16_t* num;
        const char16_t* string;
    } cases[] = {
        {2, 12345, u"123.45", u"123.45"}, {2, 5, u"0.05", u"0.05"},     {2, -5, u"-0.05", u"-0.05"},
        {2, 0, u"0.00", u"0.00"},         {2, 1250, u"12.50", u"12.50"}, {2, -50, u"-0.50", u"-0.50"},
        {2, -150, u"-1.50", u"-1.50"},    {0, -42, u"-42", u"-42"},      {1, 150, u"15.0", u"15.0"},
        {3, INT64(-9223372036854775807LL) - 1, u"-9223372036854775.808", u"-9223372036854775.808"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.decimals << " " << c.value);
        xNumEdit e;
        // The full range keeps every row valid. The minimum is written as -max - 1 because
        // 9223372036854775808 does not fit a signed 64-bit literal.
        e.Format(INT64(-9223372036854775807LL) - 1, 9223372036854775807LL, -1, c.decimals, 0, -1);
        e.SetValue(c.value);
        // GetNum formats its argument, while GetStringValue formats the stored value; hence the
        // SetValue before it.
        EXPECT_EQ(Str(e.GetNum(c.value)), c.num);
        EXPECT_EQ(Str(e.GetStringValue()), c.string);
    }
}

TEST_F(NumEditTest, TypedTextIsNormalisedToItsShortestForm)
{
    struct Case
    {
        // Passed as the fifth argument of Format. With 1 the fraction is padded to the two
        // decimals (3 becomes 3.00); with 0 trailing zeros go, and the point with them if nothing
        // follows it.
        BOOL fill;
        INT64 min;
        const char16_t* in;
        // In "1 2x3" the space is passed over and nothing from the x on counts, which leaves 12.
        // Text without digits, empty or a lone minus, gives 0.
        const char16_t* out;
    } cases[] = {
        {0, 0, u"007.50 %", u"7.5"}, {1, 0, u"007.50 %", u"7.50"}, {0, 0, u".5", u"0.5"},
        {0, -10, u"-.5", u"-0.5"},   {0, 0, u"2.000", u"2"},       {0, 0, u"10.0", u"10"},
        {0, 0, u"2.", u"2"},         {0, 0, u"", u"0"},            {0, -10, u"-", u"0"},
        {1, 0, u"3", u"3.00"},       {1, 0, u"3.5", u"3.50"},      {0, 0, u"1 2x3", u"12"},
    };
    for (const Case& c : cases)
    {
        // Narrowing each char16_t to char is enough for the trace, since the inputs are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.in, c.in + std::char_traits<char16_t>::length(c.in)));
        xNumEdit e;
        e.Format(c.min, 100000, 2, 2, c.fill, -1);
        EXPECT_EQ(Str(e.GetStandardNumber(c.in)), c.out);
    }
}

TEST_F(NumEditTest, AutomaticStepsFollowTheScale)
{
    // Scale 1 steps by one, 10 by one whole unit, 100 and more by a tenth of a unit.
    const INT64 steps[] = {1, 10, 10, 100, 1000};
    for (int decimals = 0; decimals < 5; ++decimals)
    {
        xNumEdit e;
        e.Format(0, 100, -1, decimals, 0, -1);
        EXPECT_EQ(e.GetStep(), steps[decimals]) << decimals;
    }
    xNumEdit e;
    // A last argument of -1 asks for the automatic step; a given 5 is kept, although scale 100
    // would lead to 10.
    e.Format(0, 100, -1, 2, 0, 5);
    EXPECT_EQ(e.GetStep(), 5);
}

TEST_F(NumEditTest, FormatClampsTheValueAndKeepsTheSuffixForUnknownUnits)
{
    xNumEdit e;
    e.Format(0, 1000, 2, 2, 0, -1);
    EXPECT_EQ(Str(e.GetSuffix()), u" %");
    e.Format(0, 1000, 0, 2, 0, -1);
    EXPECT_EQ(Str(e.GetSuffix()), u" mm");
    // The calls build on each other: unknown unit 42 leaves the " mm" of the previous call in
    // place, whereas -1 clears the suffix.
    e.Format(0, 1000, 42, 2, 0, -1);
    EXPECT_EQ(Str(e.GetSuffix()), u" mm");
    e.Format(0, 1000, -1, 2, 0, -1);
    EXPECT_EQ(Str(e.GetSuffix()), u"");
    e.SetValue(800);
    // A new range pulls the stored value to its nearest limit: 800 falls to 500, and the next
    // range lifts 500 to 600. SetValue differs: a value out of range makes the field invalid.
    e.Format(0, 500, -1, 2, 0, -1);
    EXPECT_EQ(e.GetValue(), 500);
    e.Format(600, 900, -1, 2, 0, -1);
    EXPECT_EQ(e.GetValue(), 600);
}

TEST_F(NumEditTest, SpinningMovesOnTheStepGridAndStopsAtTheLimits)
{
    // Off the grid a value first falls back toward zero, then moves one step.
    struct Case
    {
        // 17 going up falls back to 15 and lands on 20; -17 going up falls back to -15 and lands
        // on -10.
        INT64 from;
        int delta;
        INT64 to;
        BOOL result;
    } cases[] = {
        // The maximum stops an auto-repeat when reached, the minimum one step later.
        {17, 5, 20, TRUE}, {17, -5, 10, TRUE}, {-17, 5, -10, TRUE}, {-17, -5, -20, TRUE},
        {95, 5, 100, FALSE}, {-95, -5, -100, TRUE}, {-100, -5, -100, FALSE}, {100, 5, 100, FALSE}, {0, 5, 5, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.delta);
        xNumEdit e;
        e.Format(-100, 100, -1, 0, 0, 5);
        e.SetValue(c.from);
        EXPECT_EQ(e.OnSpin(c.delta), c.result);
        EXPECT_EQ(e.GetValue(), c.to);
        EXPECT_FALSE(e.IsInvalidate());
    }
    xNumEdit empty;
    empty.Format(-100, 100, -1, 0, 0, 5);
    // No value was ever set, so the spin is refused even though 0 lies within the limits.
    EXPECT_FALSE(empty.OnSpin(5));
}

TEST_F(NumEditTest, ShownValuesCarryTheUnitAndOutOfRangeValuesAreInvalid)
{
    NumberDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    HWND field = GetDlgItem(d.m_hWnd, kField);
    // 150 tenths: the number model writes "15.0", the field shows it normalised with its unit.
    EXPECT_EQ(Str(d.field.GetStringValue()), u"15.0");
    EXPECT_EQ(Text(field), u"15 mm");
    EXPECT_FALSE(d.field.IsInvalidate());
    EXPECT_FALSE(d.field.IsEmpty());

    NumberDialog fresh;
    fresh.setValue = false;
    // A minimum other than 0 makes the value reported by an invalid field recognisable as the
    // minimum.
    fresh.min = 100;
    ASSERT_TRUE(fresh.Create(kDialog));
    // 30000 exceeds the maximum of 25000: the field goes blank and invalid instead of being
    // clamped to 25000.
    fresh.field.SetValue(30000);
    EXPECT_EQ(Text(fresh.field.m_hWnd), u"");
    EXPECT_TRUE(fresh.field.IsInvalidate());
    EXPECT_EQ(fresh.field.GetValue(), 100);
    // An invalid field neither spins nor starts a spin.
    EXPECT_TRUE(fresh.field.CheckSpinStart(xNumText::HitUp));
    // CheckSpinStart answers TRUE even here, so the refusal shows in the state bits, not in the
    // result.
    EXPECT_EQ(fresh.field.GetState() & (xNumText::StateUpPressed | xNumText::StateDownPressed), 0u);
    d.DestroyWindow();
    fresh.DestroyWindow();
}

// Reading checks form and overflow but not the field's limits: "-1" gives -100 although the
// minimum is 0. Too many decimals are refused, not rounded. The last two rows straddle the largest
// INT64, one unit apart.
TEST_F(NumEditTest, ReadingTheShownTextFollowsTheDecimals)
{
    NumberDialog d;
    d.UsePercent();
    ASSERT_TRUE(d.Create(kDialog));
    // {text, parses, value}
    struct Case
    {
        const char16_t* text;
        BOOL ok;
        INT64 value;
    } cases[] = {
        {u"12.5 %", TRUE, 1250}, {u"0.05", TRUE, 5},    {u"7", TRUE, 700},        {u"0", TRUE, 0},
        {u"-1", TRUE, -100},     {u"1.234", FALSE, 0},  {u"1,5", FALSE, 0},       {u"--1", FALSE, 0},
        {u"1.2.3", FALSE, 0},    {u"", FALSE, 0},       {u"-", FALSE, 0},         {u"0.00", TRUE, 0},
        {u"12345678901234567890", FALSE, 0},            {u"92233720368547758.08", FALSE, 0},
        {u"92233720368547758.07", TRUE, 9223372036854775807LL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        SetWindowTextW(d.field.m_hWnd, c.text);
        // No row yields -7, so an unchanged -7 proves that nothing was written.
        INT64 v = -7;
        EXPECT_EQ(d.field.GetNumFromWindowText(v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : -7); // a failure leaves the result alone
    }
    d.DestroyWindow();
}

TEST_F(NumEditTest, TypingKeepsTheNumberWellFormedAndTheUnitOutOfReach)
{
    NumberDialog d;
    d.UsePercent();
    d.initial = 1200;
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        HWND field = GetDlgItem(dialog, kField);
                        EXPECT_EQ(Text(field), u"12 %");
                        // Letters and a second point are dropped; the fraction stops at two.
                        session.Edit(kField).Type(u"3a.4.567");
                        EXPECT_EQ(Text(field), u"3.45 %");
                        EXPECT_EQ(d.field.GetValue(), 345);
                        // Backspace at the very end removes a digit, not the unit.
                        SendMessageW(field, EM_SETSEL, 6, 6);
                        // The caret stands behind the percent sign of "3.45 %", which is six
                        // characters long.
                        session.Key(VK_BACK);
                        EXPECT_EQ(Text(field), u"3.4 %");
                        // Up steps a tenth of a unit; typing was reported as it went.
                        ASSERT_FALSE(d.notes.empty());
                        EXPECT_EQ(d.notes.back(), (std::pair<UINT, long>(7, 340)));
                        // Two decimals give an automatic step of 10, so 340 becomes 350.
                        session.Key(VK_UP);
                        EXPECT_EQ(Text(field), u"3.5 %");
                        EXPECT_EQ(d.field.GetValue(), 350);
                        // Leaving normalises what was typed.
                        session.Edit(kField).Type(u"007.50");
                        session.Key(VK_TAB);
                        EXPECT_EQ(Text(field), u"7.5 %");
                        // Posted, so the close arrives through the queue and is handled by the
                        // pump below; the dialog treats it as a cancel.
                        PostMessageW(dialog, WM_CLOSE, 0, 0);
                        session.PumpUntilIdle();
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(NumEditTest, PastingAcceptsOnlyWellFormedNumbers)
{
    NumberDialog d;
    d.UsePercent();
    d.initial = 1200;
    ASSERT_TRUE(d.Create(kDialog));
    HWND field = d.field.m_hWnd;
    // Puts the caret between the 2 and the suffix of "12 %", so an inserted 5 makes 125.
    SendMessageW(field, EM_SETSEL, 2, 2);
    EXPECT_TRUE(d.field.SetNumberText(u"5", FALSE));
    EXPECT_EQ(Text(field), u"125 %");
    EXPECT_FALSE(d.field.SetNumberText(u"abc", FALSE));
    EXPECT_EQ(Text(field), u"125 %");
    // TRUE replaces the whole number; FALSE inserts at the selection.
    EXPECT_TRUE(d.field.SetNumberText(u"7.5", TRUE));
    EXPECT_EQ(Text(field), u"7.5 %");
    d.DestroyWindow();
}

TEST_F(NumEditTest, OkWithAnOutOfRangeValueTellsTheRangeAndKeepsTheDialogOpen)
{
    NumberDialog d;
    // Without this, OnInitDialog would overwrite the loaded member with the initial value.
    d.setValue = false;
    d.exchangeMember = true;
    d.member = 40;
    bool stayed = false;
    session.OnModal(kDialog,
                    [&](HWND dialog)
                    {
                        HWND field = GetDlgItem(dialog, kField);
                        EXPECT_EQ(Text(field), u"4 mm"); // the member was loaded
                        // Read as 30000 tenths, above the maximum of 25000.
                        session.Edit(kField).Type(u"3000");
                        session.Click(IDOK);
                        stayed = IsWindow(dialog);
                        ASSERT_EQ(host.shown.size(), 1u);
                        EXPECT_EQ(host.shown[0].text, u"Enter a number from 0.0 mm to 2500.0 mm.");
                        EXPECT_EQ(GetFocus(), field);
                        DWORD s = 0, e = 0;
                        SendMessageW(field, EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
                        EXPECT_EQ(s, 0u);
                        // The whole text is selected after the message, so new typing replaces the
                        // wrong number.
                        EXPECT_EQ(e, (DWORD)Text(field).size());
                        // A failed check must not write to the member.
                        EXPECT_EQ(d.member, 40);
                        session.Edit(kField).Type(u"12.5");
                        session.Click(IDOK);
                    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(d.member, 125);
    session.ExpectModalsDone();
}

TEST_F(NumEditTest, AHiddenOrDisabledFieldIsNeitherCheckedNorRead)
{
    for (bool hide : {false, true})
    {
        NumberDialog d;
        d.exchangeMember = true;
        d.member = 40;
        // The host outlives both rounds, so its record is emptied for each.
        host.shown.clear();
        session.OnModal(kDialog,
                        [&](HWND dialog)
                        {
                            // The text is out of range on purpose: if the field were checked, a
                            // message would appear and OK would not close the dialog.
                            session.Edit(kField).Type(u"3000");
                            HWND field = GetDlgItem(dialog, kField);
                            if (hide)
                                ShowWindow(field, SW_HIDE);
                            else
                                EnableWindow(field, FALSE);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(d.DoModal(), IDOK) << hide;
        EXPECT_TRUE(host.shown.empty());
        EXPECT_EQ(d.member, 40);
        session.ExpectModalsDone();
    }
}

TEST_F(NumEditTest, NegativeMembersAreShownWithTheirSign)
{
    NumberDialog d;
    d.min = -1000;
    d.decimals = 0;
    d.unit = -1;
    d.setValue = false;
    d.exchangeMember = true;
    d.member = -25;
    ASSERT_TRUE(d.Create(kDialog));
    // Create has already loaded the member once; loading again must give the same text and sign.
    d.UpdateData(FALSE);
    EXPECT_EQ(Text(d.field.m_hWnd), u"-25");
    EXPECT_EQ(d.field.GetValue(), -25);
    d.DestroyWindow();
}

TEST_F(NumEditTest, BoundControlsTakeTheStandardHeightOnce)
{
    NumberDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    const int height = xVisualControl::GetButtonHeight(0);
    RECT before{}, after{};
    ASSERT_TRUE(d.GetItemRect(kTall, &before));
    EXPECT_EQ(before.bottom - before.top, height);
    // A second exchange leaves an attached control where it is.
    SetWindowPos(d.tall.m_hWnd, nullptr, before.left, before.top, 50, height + 9, SWP_NOZORDER);
    // Runs DDX_ControlEx again. The extra 9 pixels would vanish if the standard height were
    // applied a second time.
    d.UpdateData(FALSE);
    ASSERT_TRUE(d.GetItemRect(kTall, &after));
    EXPECT_EQ(after.bottom - after.top, height + 9);
    EXPECT_EQ(after.left, before.left);
    d.DestroyWindow();
}

TEST_F(NumEditTest, FieldsNotifyOnlyAnXDialogAndOnlyWithAnId)
{
    NumberDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    // Drops what opening the dialog may have reported, so the counts below start from zero.
    d.notes.clear();
    d.field.SetID(0);
    SetWindowTextW(d.field.m_hWnd, u"20");
    EXPECT_TRUE(d.notes.empty());
    d.field.SetID(9);
    SetWindowTextW(d.field.m_hWnd, u"21");
    ASSERT_EQ(d.notes.size(), 1u);
    // "21" with one decimal is 210.
    EXPECT_EQ(d.notes[0], (std::pair<UINT, long>(9, 210)));
    // A text out of range makes the field invalid and is not reported.
    SetWindowTextW(d.field.m_hWnd, u"9999");
    EXPECT_EQ(d.notes.size(), 1u);
    EXPECT_TRUE(d.field.IsInvalidate());
    d.DestroyWindow();
}

TEST_F(NumEditTest, TheClipboardCarriesOnlyNumbersAndCopiesTheSelection)
{
    NumberDialog d;
    d.UsePercent();
    d.initial = 1200;
    ASSERT_TRUE(d.Create(kDialog));
    HWND field = d.field.m_hWnd;
    auto put = [&](const std::u16string& text) {
        ASSERT_TRUE(OpenClipboard(field));
        EmptyClipboard();
        // Counts the terminator, which CF_UNICODETEXT requires.
        const SIZE_T bytes = (text.size() + 1) * sizeof(WCHAR);
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(data), text.c_str(), bytes);
        GlobalUnlock(data);
        // On success the clipboard owns the memory, so it is not freed here; it has to be movable
        // and unlocked by now.
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    };
    put(u"5");
    SendMessageW(field, EM_SETSEL, 2, 2);
    SendMessageW(field, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(field), u"125 %");
    put(u"x1");
    // "x1" is refused as a whole; the 1 is not picked out of it.
    SendMessageW(field, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(field), u"125 %");
    // Copying the number with its unit label gives both.
    SendMessageW(field, EM_SETSEL, 1, 5);
    SendMessageW(field, WM_COPY, 0, 0);
    // Positions 1 to 5 of "125 %" cover "25 %".
    EXPECT_EQ(Str(d.field.GetClipBarData()), u"25 %");
    d.DestroyWindow();
}

TEST_F(NumEditTest, TheSpinStripLiesRightOfTheTextInTwoHalves)
{
    NumberDialog d;
    ASSERT_TRUE(d.Create(kDialog));
    RECT client{};
    GetClientRect(d.field.m_hWnd, &client);
    // The middle row belongs to the lower half, and bottom is already outside, as the rows at mid
    // and bottom show.
    const int top = client.top, bottom = client.bottom, mid = (top + bottom) / 2;
    struct Case
    {
        POINT point;
        UINT hit;
    } cases[] = {
        {{client.right + 1, top}, xNumText::HitUp},       {{client.right + 1, mid - 1}, xNumText::HitUp},
        {{client.right + 1, mid}, xNumText::HitDown},     {{client.right + 1, bottom - 1}, xNumText::HitDown},
        {{client.right - 1, top}, 0u},                    {{client.right + 1, bottom}, 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.field.HitTestButton(CPoint(c.point.x, c.point.y)), c.hit) << c.point.x << "," << c.point.y;
    // The strip is outside the client area: the edit keeps room for it.
    RECT window{};
    GetWindowRect(d.field.m_hWnd, &window);
    // Allows a tolerance of 2 pixels: with a window 100 wide and a strip of 16, client.right must
    // be below 86.
    EXPECT_LT(client.right, window.right - window.left - wqGetComboBoxWidth() + 2);
    d.DestroyWindow();
}
