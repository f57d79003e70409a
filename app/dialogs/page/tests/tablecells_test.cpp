// The table insertion and cell dialogs driven through the UI driver: the packed size word, the
// limits that keep a dialog open, split 1 x 1 as Cancel, the delete choices the mask offers.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/page/epdlgaddtable.h"
#include "app/dialogs/page/epdlgdelcells.h"
#include "app/dialogs/page/epdlgsplit.h"
#include "app/dialogs/page/tests/pagefixture.h"

namespace
{
// Fixture for the table dialogs. It passes no texts to the base, since the tests compare numbers,
// states and results and no captions.
class TableCellsTest : public pagetest::DialogTest
{
protected:
    TableCellsTest() : DialogTest({}) {}
    // Finds a control of whichever dialog the session is in, so it is meant for use inside a modal
    // handler.
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
};
} // namespace

TEST_F(TableCellsTest, InsertShowsCountsBelowOneAsOneAndPacksTheLargestSize)
{
    // Columns come first, then rows. Both values lie below the smallest size, 0 on the edge and -3
    // well under it, and both must appear as 1.
    epDlgAddTable small(nullptr, 0, -3);
    std::u16string shown[2];
    session.OnModal(IDD_ADDTABLE, [&](HWND) {
        shown[0] = session.Edit(IDC_ADDTABLE_COLUMNS).Text();
        shown[1] = session.Edit(IDC_ADDTABLE_ROWS).Text();
        session.Click(IDOK);
    });
    EXPECT_EQ(small.DoModal(), IDOK);
    EXPECT_EQ(shown[0], u"1");
    EXPECT_EQ(shown[1], u"1");
    // The top bit is set, the columns stand in the upper half below it and the rows in the lower
    // half, so 1 by 1 gives 0x80010001.
    EXPECT_EQ(small.GetTableSize(), 0x80010001u);

    epDlgAddTable large(nullptr, 5, 2);
    session.OnModal(IDD_ADDTABLE, [&](HWND) {
        session.Edit(IDC_ADDTABLE_COLUMNS).Type(u"63");
        session.Edit(IDC_ADDTABLE_ROWS).Type(u"32767");
        session.Click(IDOK);
    });
    EXPECT_EQ(large.DoModal(), IDOK);
    // 63 is 0x3F and 32767 is 0x7FFF. With the top bit this packs to 0x803F7FFF, and the rows just
    // fit without touching the columns.
    EXPECT_EQ(large.GetTableSize(), 0x803F7FFFu);
    session.ExpectModalsDone();
}

TEST_F(TableCellsTest, SixtyFourColumnsKeepTheInsertDialogOpen)
{
    epDlgAddTable dialog(nullptr, 5, 2);
    bool stayed = false;
    session.OnModal(IDD_ADDTABLE, [&](HWND window) {
        // The answer is arranged before the click, because the message box holds up the OK click
        // until someone closes it.
        session.AnswerMessageBox(IDOK);
        session.Edit(IDC_ADDTABLE_COLUMNS).Type(u"64");
        session.Click(IDOK);
        stayed = ::IsWindow(window) && ::IsWindowVisible(window);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    // The refused 64 did not replace the count given at construction.
    EXPECT_EQ(dialog.GetColumns(), 5);
    session.ExpectModalsDone();
}

TEST_F(TableCellsTest, SplitEndsWithCancelForOneByOneAndWithOkForMore)
{
    struct Case
    {
        int columns, rows;
        INT_PTR result;
    };
    // 1 by 1 would split nothing, so it ends as Cancel although OK is clicked. The rows with 100
    // and 20 sit exactly on the largest accepted values.
    const Case cases[] = {{1, 1, IDCANCEL}, {2, 1, IDOK}, {1, 100, IDOK}, {20, 3, IDOK}};
    auto text = [](int n) {
        // Copying character by character into the wide string is enough, as the text holds only
        // ASCII digits.
        const std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    };
    for (const Case& c : cases)
    {
        // Makes one number per case for the failure message: 1 by 100 shows as 1100 and 20 by 3 as
        // 20003.
        SCOPED_TRACE(c.columns * 1000 + c.rows);
        epDlgSplit dialog(nullptr);
        session.OnModal(IDD_SPLITCELLS, [&](HWND) {
            session.Edit(IDC_SPLIT_COLUMNS).Type(text(c.columns));
            session.Edit(IDC_SPLIT_ROWS).Type(text(c.rows));
            session.Click(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        session.ExpectModalsDone();
        // The typed counts can be read back in every case, even the 1 by 1 that ends with Cancel.
        EXPECT_EQ(dialog.GetColumns(), c.columns);
        EXPECT_EQ(dialog.GetRows(), c.rows);
    }
}

TEST_F(TableCellsTest, SplitPastItsLimitsStaysOpen)
{
    // Each pair breaks one limit by one and keeps the other value valid, so neither check can hide
    // behind the other.
    for (const auto& typed : {std::pair<const char16_t*, const char16_t*>{u"21", u"1"}, {u"2", u"101"}})
    {
        epDlgSplit dialog(nullptr);
        bool stayed = false;
        session.OnModal(IDD_SPLITCELLS, [&](HWND window) {
            session.AnswerMessageBox(IDOK);
            session.Edit(IDC_SPLIT_COLUMNS).Type(typed.first);
            session.Edit(IDC_SPLIT_ROWS).Type(typed.second);
            session.Click(IDOK);
            stayed = ::IsWindow(window) && ::IsWindowVisible(window);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayed);
        session.ExpectModalsDone();
    }
}

TEST(DeleteCellsChoice, EachNeighbourNeedsBothOfItsBitsAndWholeRowsComeWhenNoneIsOffered)
{
    struct Case
    {
        int mask;
        int first;
        bool offered[6];
    };
    // Choice 0 needs both low bits of the lowest hex digit, choice 1 those of the next, and so on
    // up to choice 3. In 0x10031 the lowest digit is 1, so choice 0 drops out, while the 3 beside
    // it offers choice 1. 0x1222 has no digit with both bits, so the first choice is 4. Choices 4
    // and 5 do not depend on the mask.
    const Case cases[] = {
        {0x10033, 0, {true, true, false, false, true, true}},
        {0, 4, {false, false, false, false, true, true}},
        {0x10000, 4, {false, false, false, false, true, true}},
        {0x10031, 1, {false, true, false, false, true, true}},
        {0x12300, 2, {false, false, true, false, true, true}},
        {0x3000, 3, {false, false, false, true, true, true}},
        {0x13333, 0, {true, true, true, true, true, true}},
        {0x1222, 4, {false, false, false, false, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(epDlgDelCells::FirstChoice(c.mask), c.first);
        for (int i = 0; i < 6; i++) EXPECT_EQ(epDlgDelCells::IsChoiceOffered(c.mask, i), c.offered[i]) << i;
    }
    // Indices just outside 0 to 5 are refused even with every neighbour bit set.
    EXPECT_FALSE(epDlgDelCells::IsChoiceOffered(0x13333, 6));
    EXPECT_FALSE(epDlgDelCells::IsChoiceOffered(0x13333, -1));
}

TEST_F(TableCellsTest, DeleteCellsEnablesTheMasksNeighboursPreselectsTheFirstAndAnswersTheChecked)
{
    struct Case
    {
        int mask;
        int preselected;
        bool enabled[4];
    };
    const Case cases[] = {{0x10033, 0, {true, true, false, false}}, {0, 4, {false, false, false, false}},
                          {0x13300, 2, {false, false, true, true}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        epDlgDelCells dialog(nullptr);
        // The mask must be set before DoModal, as the handler already finds the buttons enabled
        // and preselected from it.
        dialog.SetDeleteMask(c.mask);
        // Starts at -1, which is no valid choice, so a dialog with nothing checked fails the
        // comparison.
        int checked = -1;
        bool enabled[6] = {};
        session.OnModal(IDD_DELCELLS, [&](HWND window) {
            for (int i = 0; i < 6; i++)
            {
                // The six buttons have consecutive ids, so the choice number is the offset from
                // the first. The states are read before the click below changes them.
                enabled[i] = Enabled(IDC_DELCELLS_FIRST + i);
                if (::IsDlgButtonChecked(window, IDC_DELCELLS_FIRST + i) == BST_CHECKED) checked = i;
            }
            // Choice 5 is preselected by none of the masks, so getting it back proves that the
            // click counted.
            session.Click(IDC_DELCELLS_FIRST + 5);
            session.Click(IDC_DELCELLS_OK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(checked, c.preselected);
        for (int i = 0; i < 4; i++) EXPECT_EQ(enabled[i], c.enabled[i]) << i;
        EXPECT_TRUE(enabled[4]);
        EXPECT_TRUE(enabled[5]);
        EXPECT_EQ(dialog.GetChoice(), 5) << "the clicked choice is the answer";
    }
}

TEST_F(TableCellsTest, DeleteCellsIgnoresEscapeAndItsCancelButtonAndCloseBoxEndWithCancel)
{
    // Way 0 uses the dialog's own cancel button and way 1 the close box. Each ends its dialog, so
    // every round needs a new one.
    for (int way = 0; way < 2; way++)
    {
        epDlgDelCells dialog(nullptr);
        dialog.SetDeleteMask(0x10033);
        bool openAfterEscape = false;
        // Escape reaches a dialog as a command with IDCANCEL, so the message sent first stands for
        // the key.
        session.OnModal(IDD_DELCELLS, [&](HWND window) {
            ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            // Lets pending messages run first, so that a delayed close would show up in the check
            // that follows.
            session.PumpUntilIdle();
            openAfterEscape = ::IsWindow(window) && ::IsWindowVisible(window);
            if (way == 0)
                session.Click(IDC_DELCELLS_CANCEL);
            else
                ::SendMessageW(window, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << way;
        EXPECT_TRUE(openAfterEscape) << way;
        session.ExpectModalsDone();
    }
}
