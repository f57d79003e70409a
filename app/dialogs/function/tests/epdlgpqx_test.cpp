// The cutting line's symbol dialog through the UI driver: the code OK hands back for the
// choices, the messages that keep it open on a bad symbol, and Cancel's code.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <functional>
#include <string>

#include "app/dialogs/function/epdlgpqx.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "document/segments/essegcuttingline.h"
#include "platform/testing/uidriver.h"

namespace
{
using paratest::Text;

// The dialog's choices and the stored label are static, so they outlive a dialog and would leak
// from one test into the next; SetUp therefore puts both into a known state.
class CutlineDialogTest : public paratest::DialogTest
{
protected:
    // Only 2290 is in the table. A message with number 2291 therefore records an empty text, which
    // the refusal cases below expect.
    CutlineDialogTest() : DialogTest({{2290, u"Bad \"%s\"."}}) {}
    void SetUp() override
    {
        epDlgPqx::ResetChoices();
        // No case enters Z, so finding it afterwards proves that a refused dialog left the stored
        // label alone.
        esSegCuttingLine::m_strText = zwstr(u"Z");
    }
    void TearDown() override { epDlgPqx::ResetChoices(); }

    INT_PTR Run(std::function<void(HWND)> fn, int button)
    {
        // Each run builds a new dialog, so whatever a second run still shows can only come from
        // the static choices.
        epDlgPqx dialog(nullptr);
        return paratest::RunModal(session, dialog, IDD_CUTLINE, fn, button);
    }
    std::u16string Label() { return std::u16string(esSegCuttingLine::m_strText.GetString()); }

    apptest::RecordingDialogs messages;
};

// The message's text from the table is filled in, never used as a format: other conversions in
// a translation stay as they are.
class CutlineMessageText : public paratest::DialogTest
{
protected:
    // The stray %d and the second %s would read arguments that do not exist if this text were used
    // as a format.
    CutlineMessageText() : DialogTest({{2290, u"%d: \"%s\" %s"}}) {}
    void TearDown() override
    {
        epDlgPqx::ResetChoices();
        DialogTest::TearDown();
    }
    apptest::RecordingDialogs messages;
};

TEST_F(CutlineMessageText, TheCharacterFillsTheTextWithoutFormatting)
{
    epDlgPqx::ResetChoices();
    epDlgPqx dialog(nullptr);
    // The handler has to be registered before DoModal, which does not return until the dialog
    // closes.
    session.OnModal(IDD_CUTLINE, [&](HWND hwnd) {
        ::SetDlgItemTextW(hwnd, IDC_CUTLINE_TEXT, u"A+B");
        // OK is refused because of the plus sign and the dialog stays, so Cancel is needed to end
        // DoModal.
        session.Click(IDOK);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    session.ExpectModalsDone();
    ASSERT_EQ(messages.shown.size(), 1u);
    // Both %s take the refused character and %d stays as typed.
    EXPECT_EQ(messages.shown[0].text, std::u16string(u"%d: \"+\" +"));
}

TEST_F(CutlineDialogTest, TheCodeFollowsTheLabelThePlacesAndTheArrow)
{
    struct Case
    {
        const char16_t* label;
        bool ends, middle;
        int arrow;
        // The arrow's index fills the low bits, the ends add 4 and the middle adds 8: A with both
        // places and arrow 1 gives 8 + 4 + 1 = 0x000D. An empty label leaves the arrow alone, so
        // the fourth row gives 2 although both places are checked.
        WORD code;
        const char16_t* stored;
    } cases[] = {
        {u"A", true, true, 1, 0x000D, u"A"},
        {u"  B1 ", true, false, 2, 0x0006, u"B1"},
        {u"c", false, true, 0, 0x0008, u"c"},
        {u"", true, true, 2, 0x0002, u""},
        {u"   ", false, false, 1, 0x0001, u""},
    };
    // The choices of one case are still there when the next one opens, so every case sets the
    // label, both places and the arrow.
    for (const Case& c : cases)
    {
        const INT_PTR result = Run(
            [&](HWND hwnd) {
                ::SetDlgItemTextW(hwnd, IDC_CUTLINE_TEXT, (const WCHAR*)c.label);
                funtest::SetCheck(session, hwnd, IDC_CUTLINE_ENDS, c.ends);
                funtest::SetCheck(session, hwnd, IDC_CUTLINE_MIDDLE, c.middle);
                ::CheckRadioButton(hwnd, IDC_CUTLINE_ARROW, IDC_CUTLINE_ARROW + 2, IDC_CUTLINE_ARROW + c.arrow);
            },
            IDOK);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(epDlgPqx::GetCode(), c.code);
        // The label is stored without its outer spaces. One made only of spaces counts as empty,
        // and is then accepted without a place.
        EXPECT_EQ(Label(), std::u16string(c.stored));
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(CutlineDialogTest, TheFirstOpeningShowsTheStartChoicesAndTheNextTheLastOnes)
{
    Run(
        [&](HWND hwnd) {
            EXPECT_EQ(Text(::GetDlgItem(hwnd, IDC_CUTLINE_TEXT)), u"A");
            EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CUTLINE_ENDS), (UINT)BST_CHECKED);
            EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CUTLINE_MIDDLE), (UINT)BST_CHECKED);
            EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CUTLINE_ARROW), (UINT)BST_CHECKED);
            ::SetDlgItemTextW(hwnd, IDC_CUTLINE_TEXT, u"");
            ::CheckRadioButton(hwnd, IDC_CUTLINE_ARROW, IDC_CUTLINE_ARROW + 2, IDC_CUTLINE_ARROW + 2);
        },
        IDOK);
    // The second run changes nothing: it sees the empty label and the third arrow that OK kept
    // from the first.
    Run(
        [&](HWND hwnd) {
            EXPECT_EQ(Text(::GetDlgItem(hwnd, IDC_CUTLINE_TEXT)), u"");
            EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CUTLINE_ARROW + 2), (UINT)BST_CHECKED);
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_CUTLINE_ENDS))) << "no symbol, no places";
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_CUTLINE_MIDDLE)));
        },
        IDCANCEL);
    // The OK before it chose arrow 2 with no label, which is code 2, so the 0 does not come from
    // an untouched start value.
    EXPECT_EQ(epDlgPqx::GetCode(), 0) << "Cancel hands back 0";
}

TEST_F(CutlineDialogTest, ABadSymbolOrNoPlaceKeepsTheDialogOpenAndStoresNothing)
{
    struct Case
    {
        const char16_t* label;
        bool ends, middle;
        // A refused character arrives as finished text with number 0, naming just that character:
        // A-A reports the hyphen. The missing place arrives as number 2291.
        WORD number;
        const char16_t* text;
    } cases[] = {
        {u"A-A", true, true, 0, u"Bad \"-\"."},
        {u"\u00C4", true, true, 0, u"Bad \"\u00C4\"."},
        {u"A", false, false, 2291, u""},
    };
    for (const Case& c : cases)
    {
        // The recorder lives for the whole test, so the count of one message per case needs an
        // empty start.
        messages.shown.clear();
        int kept = 0;
        const INT_PTR result = Run(
            [&](HWND hwnd) {
                ::SetDlgItemTextW(hwnd, IDC_CUTLINE_TEXT, (const WCHAR*)c.label);
                funtest::SetCheck(session, hwnd, IDC_CUTLINE_ENDS, c.ends);
                funtest::SetCheck(session, hwnd, IDC_CUTLINE_MIDDLE, c.middle);
                session.Click(IDOK);
                session.PumpUntilIdle();
                // This has to be read inside the handler, after the pump has let a pending close
                // take effect; once Run returns the window is gone either way.
                kept = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
            },
            IDCANCEL);
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(kept) << "the dialog closed on a bad symbol";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].number, c.number);
        EXPECT_EQ(messages.shown[0].text, std::u16string(c.text));
        EXPECT_EQ(epDlgPqx::GetCode(), 0);
        EXPECT_EQ(Label(), u"Z") << "nothing refused is stored";
    }
}
} // namespace

// The label takes at most 50 characters as the user types.
TEST_F(CutlineDialogTest, TheLabelTakesAtMostFiftyCharacters)
{
    std::u16string shown;
    const INT_PTR result = Run(
        [&](HWND hwnd) {
            ::SetDlgItemTextW(hwnd, IDC_CUTLINE_TEXT, u"");
            // The text is typed because an edit control's limit holds for user input, not for text
            // set by a call. Of the 60 characters the last 10 are dropped.
            session.Edit(IDC_CUTLINE_TEXT).Type(std::u16string(60, u'B'));
            shown = Text(::GetDlgItem(hwnd, IDC_CUTLINE_TEXT));
        },
        IDOK);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, std::u16string(50, u'B'));
    EXPECT_EQ(Label(), std::u16string(50, u'B'));
    // The start choices still hold: both places and the first arrow give 8 + 4 + 0.
    EXPECT_EQ(epDlgPqx::GetCode(), 0x000C);
}
