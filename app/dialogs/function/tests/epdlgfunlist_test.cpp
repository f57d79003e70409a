// The elementary function list.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/function/epdlgfunlist.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "platform/testing/uidriver.h"
#include "testsupport/listitems.h"
#include "testsupport/testsupport.h"

namespace
{
using funtest::IsFunctionList;

// Each test makes its dialog as a local that takes the address of owner, so the fixture's window
// outlives the dialog.
class FunctionList : public ::testing::Test
{
protected:
    funtest::TableHelper strings;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

TEST_F(FunctionList, OkWaitsForARowAndKeepsTheLastChosen)
{
    epDlgFunList dialog(&owner);
    EXPECT_EQ(dialog.GetSelected(), -1);
    // The script is registered before DoModal, which does not return until the dialog ends; its
    // steps run while the dialog is open.
    session.OnModal(IsFunctionList, [&](HWND dlg) {
        HWND list = ::GetDlgItem(dlg, IDC_FUNLIST_LIST);
        EXPECT_EQ(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 18);
        const DWORD ex = (DWORD)::SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        EXPECT_TRUE(ex & LVS_EX_GRIDLINES);
        EXPECT_TRUE(ex & LVS_EX_FULLROWSELECT);
        // No row is chosen yet (GetSelected gives -1), so OK starts greyed.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        ::SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(::IsWindow(dlg));
        testsupport::ListViewSelect(list, 11);
        // Pending messages are run before the button and the stored row are read.
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        EXPECT_EQ(dialog.GetSelected(), 11);
        // Clearing the selection keeps the row and the button.
        testsupport::ListViewSelect(list, 11, false);
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDOK)));
        EXPECT_EQ(dialog.GetSelected(), 11);
        // Row 5 replaces 11, so the result after OK shows that the last choice counts, not the
        // first.
        testsupport::ListViewSelect(list, 5);
        session.PumpUntilIdle();
        ui::Image picture = session.Snapshot(dlg);
        EXPECT_TRUE(picture.SavePng(testsupport::DialogPicture("function-list.png")));
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The list window is gone by now, so the chosen row must be held by the dialog object itself.
    EXPECT_EQ(dialog.GetSelected(), 5);
}

TEST_F(FunctionList, CancelEndsWithCancel)
{
    epDlgFunList dialog(&owner);
    session.OnModal(IsFunctionList, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(FunctionListRows, EveryRowHasItsNameAndEquation)
{
    funtest::TableHelper strings;
    // Rows 0 to 17 match the 18 items counted in the open list; a change in the number of rows
    // touches both tests.
    for (int row = 0; row < 18; ++row)
    {
        EXPECT_NE(esHelper::LoadAppString(epDlgFunList::GetRowName(row)), nullptr) << row;
        EXPECT_NE(esHelper::LoadAppString(epDlgFunList::GetRowDescription(row)), nullptr) << row;
    }
    // Index 18 is one past the last row and gives 0, not a string number.
    EXPECT_EQ(epDlgFunList::GetRowName(18), 0);
    EXPECT_NE(esHelper::LoadAppString(2786), nullptr);
    EXPECT_NE(esHelper::LoadAppString(2787), nullptr);
}
