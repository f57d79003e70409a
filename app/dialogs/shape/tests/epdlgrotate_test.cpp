// The rotation dialog through the UI driver: what a first opening shows, what OK and Adjust
// hand back and keep for the next opening (with and without options), which fields are offered,
// and the range message that keeps the dialog open.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/shape/epdlgrotate.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using paratest::Text;

// Read while the dialog is open, because its controls no longer exist once DoModal has returned.
struct Shown
{
    std::u16string angle, x, y, count;
    bool counterclockwise, graduated, copy;
    // optionsOffered needs both Graduated and Copy enabled, so a false value shows only that at
    // least one of them is disabled.
    bool countOffered, optionsOffered;
};

// The accepted angle and options are read through static functions of epDlgRotate and outlive each
// dialog, so they pass from one test to the next within a process.
class RotateDialogTest : public paratest::DialogTest
{
protected:
    RotateDialogTest() : DialogTest({{2526, u"Enter a number from %s to %s."}}) {}

    // Opens the dialog, reads what it shows, runs fn, presses the button (0: none).
    INT_PTR Run(BOOL options, int x, int y, std::function<void(HWND)> fn, int button, Shown* shown = nullptr,
                epDlgRotate** out = nullptr)
    {
        // This destroys the dialog of the previous Run, so a pointer received through out is valid
        // only until the next call.
        last = std::make_unique<epDlgRotate>(options, x, y, nullptr);
        // The handler has to be registered before DoModal, which does not return until the dialog
        // closes. Capturing by reference is sound because the handler runs while Run is still on
        // the stack.
        session.OnModal(IDD_EPDLGROTATE, [&](HWND dialog) {
            // Read before fn runs, so shown holds the opening state and none of the test's edits.
            if (shown)
            {
                const auto text = [&](int id) { return Text(::GetDlgItem(dialog, id)); };
                const auto checked = [&](int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
                const auto offered = [&](int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; };
                *shown = Shown{text(IDC_ROTATE_ANGLE),
                               text(IDC_ROTATE_CENTRE_X),
                               text(IDC_ROTATE_CENTRE_Y),
                               text(IDC_ROTATE_COUNT),
                               checked(IDC_ROTATE_COUNTERCLOCKWISE),
                               checked(IDC_ROTATE_GRADUATED),
                               checked(IDC_ROTATE_COPY),
                               offered(IDC_ROTATE_COUNT),
                               offered(IDC_ROTATE_GRADUATED) && offered(IDC_ROTATE_COPY)};
                // Exactly one of the two directions must be checked.
                EXPECT_NE(checked(IDC_ROTATE_CLOCKWISE), checked(IDC_ROTATE_COUNTERCLOCKWISE));
            }
            if (fn) fn(dialog);
            // With 0, fn itself has to close the dialog, or DoModal would not return.
            if (button) session.Click(button);
        });
        const INT_PTR result = last->DoModal();
        session.ExpectModalsDone();
        if (out) *out = last.get();
        return result;
    }
    // Kept as a member so that the getters can still be asked after the dialog has closed.
    std::unique_ptr<epDlgRotate> last;
    apptest::RecordingDialogs messages;
    // Types into a number field as a user would: the whole text replaced.
    void Enter(int id, const std::u16string& text) { session.Edit(id).Type(text); }
};
} // namespace

// Needs a process in which no rotation has been accepted yet, since it begins by asserting the
// initial remembered values.
TEST_F(RotateDialogTest, TheFirstOpeningThenWhatOkKeepsWithAndWithoutOptions)
{
    // Before anything was accepted: no angle, clockwise, one step, no options.
    ASSERT_EQ(epDlgRotate::GetRememberedAngle(), 0);
    // The low word is the step count, here 1; the high word holds the option flags, here none.
    ASSERT_EQ(epDlgRotate::GetRememberedOptions(), 1u);
    Shown first{};
    ASSERT_EQ(Run(TRUE, 1250, -300, nullptr, IDC_ROTATE_CANCEL, &first), IDCANCEL);
    EXPECT_EQ(first.angle.substr(0, 4), u"0.00");
    EXPECT_EQ(first.x.substr(0, 5), u"12.50") << "the centre in hundredths";
    EXPECT_EQ(first.y.substr(0, 5), u"-3.00");
    EXPECT_EQ(first.count, u"1");
    EXPECT_FALSE(first.counterclockwise);
    EXPECT_FALSE(first.graduated);
    EXPECT_FALSE(first.copy);
    EXPECT_FALSE(first.countOffered) << "the count waits for Graduated";
    EXPECT_TRUE(first.optionsOffered);
    EXPECT_EQ(epDlgRotate::GetRememberedOptions(), 1u) << "Cancel keeps nothing";

    // 30 degrees counterclockwise, graduated in 4 steps, as copies.
    epDlgRotate* dialog = nullptr;
    // Graduated is clicked before the count is typed, because the count field is disabled until
    // then.
    const INT_PTR result = Run(
        TRUE, 0, 0,
        [&](HWND hwnd) {
            Enter(IDC_ROTATE_ANGLE, u"30");
            session.Click(IDC_ROTATE_COUNTERCLOCKWISE);
            session.Click(IDC_ROTATE_GRADUATED);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_ROTATE_COUNT))) << "Graduated offers the count";
            Enter(IDC_ROTATE_COUNT, u"4");
            session.Click(IDC_ROTATE_COPY);
            Enter(IDC_ROTATE_CENTRE_X, u"-7.25");
        },
        IDC_ROTATE_OK, nullptr, &dialog);
    ASSERT_EQ(result, IDOK);
    EXPECT_FLOAT_EQ(dialog->GetAngle(), 30.0f);
    EXPECT_FALSE(dialog->IsClockwise());
    EXPECT_EQ(dialog->GetCount(), 4);
    EXPECT_TRUE(dialog->IsGraduated());
    EXPECT_TRUE(dialog->IsCopy());
    // Centres come back in hundredths: -7.25 typed gives -725.
    EXPECT_EQ(dialog->GetCentre().x, -725);
    EXPECT_EQ(dialog->GetCentre().y, 0);
    EXPECT_EQ(epDlgRotate::GetRememberedAngle(), 3000);
    // Low word 4 is the count. High word 7 is three flags: 0x10000 for counterclockwise, as the
    // last check of this test shows, and 0x60000 for Graduated and Copy together.
    EXPECT_EQ(epDlgRotate::GetRememberedOptions(), 0x70004u);

    // The next opening with options shows all of it; without options only angle and direction.
    const struct
    {
        BOOL options;
        std::u16string count;
        bool graduated, copy, countOffered;
    } cases[] = {
        {TRUE, u"4", true, true, true},
        {FALSE, u"1", false, false, false},
    };
    // Both openings end with Cancel, so the second case starts from the same remembered values as
    // the first.
    for (const auto& c : cases)
    {
        Shown again{};
        ASSERT_EQ(Run(c.options, 0, 0, nullptr, IDC_ROTATE_CANCEL, &again), IDCANCEL);
        EXPECT_EQ(again.angle.substr(0, 5), u"30.00") << c.options;
        EXPECT_TRUE(again.counterclockwise) << c.options;
        EXPECT_EQ(again.count, c.count) << c.options;
        EXPECT_EQ(again.graduated, c.graduated) << c.options;
        EXPECT_EQ(again.copy, c.copy) << c.options;
        EXPECT_EQ(again.countOffered, c.countOffered) << c.options;
        EXPECT_EQ(again.optionsOffered, (bool)c.options) << c.options;
    }

    // OK without options: the options are neither handed back nor remembered.
    ASSERT_EQ(Run(FALSE, 0, 0, nullptr, IDC_ROTATE_OK, nullptr, &dialog), IDOK);
    EXPECT_EQ(dialog->GetCount(), 1);
    EXPECT_FALSE(dialog->IsGraduated());
    EXPECT_FALSE(dialog->IsCopy());
    // The count falls back to 1 and the Graduated and Copy flags are cleared, while
    // counterclockwise stays: 0x70004 becomes 0x10001. This run comes last because it overwrites
    // what the cases above rely on.
    EXPECT_EQ(epDlgRotate::GetRememberedOptions(), 0x10001u);
}

TEST_F(RotateDialogTest, NumbersOutsideTheirRangesKeepTheDialogOpenWithTheRangeMessage)
{
    const struct
    {
        int field;
        std::u16string text;
        // One case goes through Adjust, since that button must check the range just as OK does.
        int button;
    } cases[] = {
        {IDC_ROTATE_ANGLE, u"400", IDC_ROTATE_ADJUST},
        {IDC_ROTATE_ANGLE, u"361", IDC_ROTATE_OK},
        {IDC_ROTATE_CENTRE_Y, u"20000", IDC_ROTATE_OK},
        {IDC_ROTATE_COUNT, u"0", IDC_ROTATE_OK},
    };
    // Compared with the values before the loop, not with fixed numbers, because an earlier test
    // may have left its own.
    const int angleBefore = epDlgRotate::GetRememberedAngle();
    const DWORD optionsBefore = epDlgRotate::GetRememberedOptions();
    for (const auto& c : cases)
    {
        int kept = 0;
        // The recorder lives for the whole test, so it is emptied to let each case count its own
        // single message.
        messages.shown.clear();
        const INT_PTR result = Run(
            TRUE, 0, 0,
            [&](HWND hwnd) {
                // The click toggles the box, so it must be off at opening. The first test leaves
                // it off with its final OK, and the Cancel ending each case keeps it so.
                if (c.field == IDC_ROTATE_COUNT) session.Click(IDC_ROTATE_GRADUATED);
                Enter(c.field, c.text);
                session.Click(c.button);
                // Pending messages are handled first, so a dialog that was closing would be gone
                // before the next line looks.
                session.PumpUntilIdle();
                kept = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
            },
            IDC_ROTATE_CANCEL);
        EXPECT_EQ(result, IDCANCEL) << "field " << c.field;
        EXPECT_TRUE(kept) << "field " << c.field << ": the dialog closed on a number out of range";
        // Stops here if no message came, since the next line reads element 0.
        ASSERT_EQ(messages.shown.size(), 1u) << "field " << c.field;
        EXPECT_EQ(messages.shown[0].text.substr(0, 20), u"Enter a number from ") << "field " << c.field;
    }
    EXPECT_EQ(epDlgRotate::GetRememberedAngle(), angleBefore) << "nothing refused is remembered";
    EXPECT_EQ(epDlgRotate::GetRememberedOptions(), optionsBefore);
}

TEST_F(RotateDialogTest, AdjustHandsBackTheCentreAndRemembersAsOkDoes)
{
    epDlgRotate* dialog = nullptr;
    const INT_PTR result = Run(
        TRUE, 100, 200,
        [&](HWND) {
            Enter(IDC_ROTATE_CENTRE_Y, u"5.5");
            Enter(IDC_ROTATE_ANGLE, u"45");
        },
        IDC_ROTATE_ADJUST, nullptr, &dialog);
    // Adjust closes the dialog with its own result, which lets a caller tell it from OK.
    ASSERT_EQ(result, EP_ROTATE_ADJUST);
    // The x field was not edited, so the starting 100 comes back unchanged, while 5.5 typed for y
    // becomes 550.
    EXPECT_EQ(dialog->GetCentre().x, 100);
    EXPECT_EQ(dialog->GetCentre().y, 550);
    EXPECT_EQ(epDlgRotate::GetRememberedAngle(), 4500);
}

// A picture of the rotation dialog with its options offered.
TEST_F(RotateDialogTest, APictureOfTheDialog)
{
    Run(
        TRUE, 1250, -300,
        [&](HWND dialog) {
            ::UpdateWindow(dialog);
            // Taken inside fn, before Run presses Cancel, while the window still exists.
            EXPECT_TRUE(session.Snapshot(dialog).SavePng(testsupport::DialogPicture("rotate.png")));
        },
        IDC_ROTATE_CANCEL);
}
