// The expression edits' readers, the function button's typing and the function box.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlgfunbox.h"
#include "app/dialogs/function/epfunbutton.h"
#include "app/dialogs/function/epfunctioneditbox.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "document/plots/esexpress.h"
#include "document/plots/esparams.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// Serves as the condition for OnModal, which picks the function box by its caption where the other
// tests use a dialog number.
bool IsFunctionBox(HWND dialog)
{
    return funtest::HasCaption(dialog, u"Function");
}

// These digits fall about 3e-15 short of pi, more than EXPECT_DOUBLE_EQ tolerates, so comparisons
// with kPi use EXPECT_NEAR.
const double kPi = 3.14159265358979;

// Puts x into variable 1, the slot the tests' parameter sets name x, and evaluates. A failed
// calculation is reported but does not stop the test, and the result field is returned regardless.
double Value(esExpress* e, esParams* params, double x)
{
    params->SetVar(1, x);
    EXPECT_EQ(e->Calculate(params), 1);
    return e->result;
}

// A window holding one expression edit and its function button, bound as the function page
// binds them.
class EditWithButton : public ::testing::Test
{
protected:
    EditWithButton()
    {
        // The owner must exist before its children are created, and the edit and button before
        // they are bound to each other.
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 200), nullptr, 0);
        edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), &owner, 100);
        button.Create(&owner, CRect(204, 6, 226, 34), 101);
        other.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 50, 200, 74), &owner, 102);
        edit.SetFunButton(&button);
    }
    // Destroying the owner also destroys the child windows while their C++ members are still
    // alive.
    ~EditWithButton() override { owner.DestroyWindow(); }

    std::u16string Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return std::u16string(text.GetString(), (size_t)text.GetLength());
    }
    std::pair<int, int> Selection() const
    {
        int a = 0, b = 0;
        edit.GetSel(a, b);
        return {a, b};
    }
    // Chooses the entry in the box that the click opens, or cancels it.
    void Answer(const char16_t* entry)
    {
        // Call this before the click: the button opens the box modally, and only a handler
        // registered by then can answer it.
        session.OnModal(IsFunctionBox, [this, entry](HWND dialog) {
            if (!entry)
            {
                session.Click(IDCANCEL);
                return;
            }
            HWND list = ::GetDlgItem(dialog, IDC_FUNBOX_LIST);
            // Starting at -1 searches the whole list, and the exact search keeps an entry from
            // matching by its beginning alone.
            const int at = (int)::SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)entry);
            ASSERT_GE(at, 0);
            ::SendMessageW(list, LB_SETCURSEL, at, 0);
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FUNBOX_LIST, LBN_SELCHANGE), (LPARAM)list);
            // LB_SETCURSEL sends no notification, so the selection change is sent by hand above;
            // OK stays disabled until the box hears of a choice.
            session.Click(IDOK);
        });
    }

    funtest::TableHelper strings;
    ui::Session session;
    CWnd owner;
    epFunctionEditBox edit;
    epFunButton button;
    CEdit other;
};
} // namespace

TEST(ExpressionReaders, ListModeSplitsAtTopLevelCommas)
{
    esExprList list;
    esParams params(9, u"x", nullptr, nullptr, u"y");
    ASSERT_TRUE(epFunctionEditBox::ReadExpressionList(u"x^2, sin(x)", &list, &params, TRUE));
    // The comma inside a call would not split; here the one between the expressions does, giving
    // two entries.
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_DOUBLE_EQ(Value(list[0], &params, 3), 9);
    EXPECT_DOUBLE_EQ(Value(list[1], &params, 3), std::sin(3.0));

    esExprList single;
    // The same text fails without list mode, where a comma at top level is not accepted.
    EXPECT_FALSE(epFunctionEditBox::ReadExpressionList(u"x^2, sin(x)", &single, &params, FALSE));
}

TEST(ExpressionReaders, PiSignParametersAndFailures)
{
    {
        esExprList list;
        esParams params(9, u"x", nullptr, nullptr, u"y");
        // The pi sign reads as a number, and standing next to the 2 it is multiplied without an
        // operator.
        ASSERT_TRUE(epFunctionEditBox::ReadExpressionList(u"2\u03C0", &list, &params, FALSE));
        EXPECT_NEAR(Value(list[0], &params, 0), 2 * kPi, 1e-12);
    }
    {
        esExprList list;
        esParams params(9, u"x", nullptr, nullptr, u"y");
        // Parameters follow the semicolon, and the space between k and x multiplies: at x = 3 this
        // is 2 * 3 + 1 = 7.
        ASSERT_TRUE(epFunctionEditBox::ReadExpressionList(u"k x + b ; k=2,  b=1", &list, &params, FALSE));
        EXPECT_DOUBLE_EQ(Value(list[0], &params, 3), 7);
    }
    {
        // A failure keeps what was read before it.
        esExprList list;
        esParams params(9, u"x", nullptr, nullptr, u"y");
        EXPECT_FALSE(epFunctionEditBox::ReadExpressionList(u"x, x+, 1", &list, &params, TRUE));
        // Only the first x is in the list: reading stops at the incomplete x+ and never reaches
        // the 1.
        EXPECT_EQ(list.GetCount(), 1u);
        EXPECT_NE(esExpress::m_nLastError, 0);
    }
    {
        esExprList list;
        esParams params(9, u"x", nullptr, nullptr, u"y");
        EXPECT_FALSE(epFunctionEditBox::ReadExpressionList(u"x; 1a=2", &list, &params, FALSE));
        // The error is a static value, so it is checked before anything else is read.
        EXPECT_EQ(esExpress::m_nLastError, 17);
        // A bad parameter name fails the whole text, so unlike the case above not even the valid x
        // is kept.
        EXPECT_EQ(list.GetCount(), 0u);
    }
}

TEST(ExpressionReaders, ParameterTextsAndNumbers)
{
    esParams params;
    // A blank text is a valid set of no parameters.
    EXPECT_TRUE(epFunctionEditBox::ReadParamsText(u"  ", &params));
    // A later parameter may use an earlier one: b becomes 1 + 1 = 2.
    EXPECT_TRUE(epFunctionEditBox::ReadParamsText(u"a=1,   b=a+1", &params));
    EXPECT_DOUBLE_EQ(params.GetParamValue(params.Query(zwstr(u"b"))), 2);
    esParams bad;
    EXPECT_FALSE(epFunctionEditBox::ReadParamsText(u"a=", &bad));

    double v = 0;
    // A number may be any constant expression, but a variable, a division by zero or a second
    // value is refused.
    EXPECT_TRUE(epFunctionEditBox::ReadNumber(u"2^10", &v));
    EXPECT_DOUBLE_EQ(v, 1024);
    EXPECT_FALSE(epFunctionEditBox::ReadNumber(u"x", &v));
    EXPECT_FALSE(epFunctionEditBox::ReadNumber(u"1/0", &v));
    EXPECT_FALSE(epFunctionEditBox::ReadNumber(u"1, 2", &v));
}

// Each row: the text, whether it reads, and the two values.
TEST(ExpressionReaders, RangePairsSplitAtTheFirstCommaOutsideBrackets)
{
    const struct
    {
        const char16_t* text;
        bool ok;
        // The comma inside max(1, 2) does not split, so that row gives 2 and 5. Parameters after
        // the semicolon serve both halves: a = 1.5 makes 2a equal 3.
        double first, second;
    } cases[] = {
        {u"-pi, pi", true, -kPi, kPi},
        {u"-\u03C0, \u03C0", true, -kPi, kPi},
        {u"max(1, 2), 5", true, 2, 5},
        {u"0, max(3, 4)", true, 0, 4},
        {u"a, 2a; a=1.5", true, 1.5, 3},
        {u"5", false, 0, 0},
        {u"1/0, 2", false, 0, 0},
        {u"x, 1", false, 0, 0},
        {u"1, 2; a", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // No row expects -99, so a value that was never written cannot pass for a result.
        double a = -99, b = -99;
        const BOOL ok = epFunctionEditBox::ReadRangePair(c.text, &a, &b);
        EXPECT_EQ(ok != 0, c.ok) << testsupport::U8(c.text);
        // After a failed read the two outputs are not checked, so nothing here promises what they
        // hold.
        if (!c.ok) continue;
        EXPECT_NEAR(a, c.first, 1e-12) << testsupport::U8(c.text);
        EXPECT_NEAR(b, c.second, 1e-12) << testsupport::U8(c.text);
    }
}

TEST_F(EditWithButton, TheEditReadsItsOwnText)
{
    edit.SetWindowText(u"-pi, pi");
    double a = 0, b = 0;
    // The member form takes its text from the window and must agree with the static reader on the
    // same pair.
    ASSERT_TRUE(edit.ReadRangePair(&a, &b));
    EXPECT_NEAR(a, -kPi, 1e-12);
    EXPECT_NEAR(b, kPi, 1e-12);
}

TEST_F(EditWithButton, TheButtonIsEnabledOnlyWhileTheEditHasTheFocus)
{
    EXPECT_EQ(button.GetTargetEdit(), edit.GetSafeHwnd());
    // The focus starts on another control so that the test sees the button change in both
    // directions. Each check waits for idle, when the focus messages have been handled.
    other.SetFocus();
    session.PumpUntilIdle();
    EXPECT_FALSE(button.IsWindowEnabled());
    edit.SetFocus();
    session.PumpUntilIdle();
    EXPECT_TRUE(button.IsWindowEnabled());
    other.SetFocus();
    session.PumpUntilIdle();
    EXPECT_FALSE(button.IsWindowEnabled());
}

TEST_F(EditWithButton, TheSelectionBecomesTheFirstArgument)
{
    edit.SetWindowText(u"x+1");
    edit.SetSel(0, 3);
    Answer(u"sin(a)");
    button.OnClick();
    session.ExpectModalsDone();
    EXPECT_EQ(Text(), u"sin(x+1)");
    // The caret lands before the closing bracket: four characters for "sin(" and three for "x+1"
    // make 7.
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    // The busy mark must be cleared once the box has closed.
    EXPECT_EQ(button.m_bBusy, 0);
}

TEST_F(EditWithButton, AnEmptySelectionLeavesTheCaretInsideTheCall)
{
    edit.SetWindowText(u"2*");
    edit.SetSel(2, 2);
    Answer(u"hypot(a, b)");
    button.OnClick();
    // With nothing selected the argument names are dropped and their comma stays.
    EXPECT_EQ(Text(), u"2*hypot(,)");
    // The caret stands right after the opening bracket, where the first argument goes: 2 + 6 = 8.
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
}

TEST_F(EditWithButton, CancelKeepsTheTextAndTheSelection)
{
    edit.SetWindowText(u"x+1");
    edit.SetSel(1, 3);
    Answer(nullptr);
    button.OnClick();
    EXPECT_EQ(Text(), u"x+1");
    // The selection survives the focus moving to the box and back, so the user can carry on where
    // they were.
    EXPECT_EQ(Selection(), std::make_pair(1, 3));
}

TEST_F(EditWithButton, AClickOnTheButtonOpensTheBox)
{
    edit.SetWindowText(u"");
    // The button is enabled only while the edit has the focus, so a real click needs this first;
    // the other tests call OnClick directly.
    edit.SetFocus();
    session.PumpUntilIdle();
    Answer(u"ln(a)");
    ASSERT_TRUE(session.Click(101));
    session.ExpectModalsDone();
    EXPECT_EQ(Text(), u"ln()");
}

TEST(FunctionBox, DescriptionsDropLeadingSpacesAndDoubleTheFirstBreak)
{
    // The result opens with a line break, each line loses its leading spaces, only the first break
    // is doubled, and the trailing control character disappears.
    EXPECT_EQ(std::u16string(epDlgFunBox::MakeDescription(u"  Sine\n  of a\n b\x01").GetString()), u"\nSine\n\nof a\nb");
    EXPECT_EQ(std::u16string(epDlgFunBox::MakeDescription(u"").GetString()), u"\n");
}

TEST(FunctionBox, FortyOneEntriesWithTheirDescriptions)
{
    ASSERT_EQ(epDlgFunBox::GetEntryCount(), 41);
    funtest::TableHelper strings;
    for (int i = 0; i < epDlgFunBox::GetEntryCount(); ++i)
    {
        // The path runs from list index to entry code to string number; 0 would mean an entry
        // without a description.
        const WORD number = epDlgFunBox::GetDescriptionString(epDlgFunBox::GetEntryCode(i));
        ASSERT_NE(number, 0) << i;
        EXPECT_NE(esHelper::LoadAppString(number), nullptr) << number;
        // Every entry names a function the evaluator knows.
        std::u16string text(epDlgFunBox::GetEntryText(i));
        WORD code = 0, args = 0;
        // The name is what stands before the bracket, so "atan2(a, b)" is looked up as atan2. The
        // evaluator must know it, or the box would insert text that cannot be read.
        EXPECT_EQ(esExpress::QueryFunName(zwstr(text.substr(0, text.find(u'(')).c_str()), code, args), 1) << i;
    }
}

TEST(FunctionBox, InsertWaitsForAChoiceAndTheListIsSorted)
{
    funtest::TableHelper strings;
    ui::Session session;
    CWnd owner;
    owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
    epDlgFunBox box(&owner);
    session.OnModal(IsFunctionBox, [&](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_FUNBOX_LIST);
        EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 41);
        // The button being disabled is not enough: the command sent below bypasses it, and the box
        // must still stay open.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
        // Insert without a choice does nothing.
        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dialog));
        WCHAR first[32] = {}, second[32] = {};
        ::SendMessageW(list, LB_GETTEXT, 0, (LPARAM)first);
        ::SendMessageW(list, LB_GETTEXT, 1, (LPARAM)second);
        // The list shows sorted text, so its positions need not match the entry indexes; the entry
        // is therefore searched for by its text.
        EXPECT_EQ(std::u16string(first), u"abs(a)");
        EXPECT_EQ(std::u16string(second), u"acos(a)");
        const int at = (int)::SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"atan2(a, b)");
        ::SendMessageW(list, LB_SETCURSEL, at, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FUNBOX_LIST, LBN_SELCHANGE), (LPARAM)list);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDOK)));
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.SavePng(testsupport::DialogPicture("function-box.png")));
        // A double click takes the entry.
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_FUNBOX_LIST, LBN_DBLCLK), (LPARAM)list);
    });
    // The handler never clicks OK, so this IDOK comes from the double click.
    EXPECT_EQ(box.DoModal(), IDOK);
    // The choice is kept in the box object's members, so it can be read after the window has
    // closed.
    EXPECT_EQ(std::u16string(box.m_strResult.GetString()), u"atan2(a, b)");
    EXPECT_NE(box.m_strDescription.Find(u"arctangent"), -1);
    owner.DestroyWindow();
}
