// The electron transfer dialog's style grid: its twelve pictures, a style picked by a click with
// the options that apply to it enabled, and the code OK gives.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>

#include "app/dialogs/function/epdlgdzzy.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class TransferDialog : public ::testing::Test
{
protected:
    void Pick(HWND dialog, const epDlgDzzy& d, int style)
    {
        const RECT r = d.Grid().GetButtonRect(style);
        session.Click(::GetDlgItem(dialog, IDC_DZZY_STYLE), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        session.Advance(1000);
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

    funtest::TableHelper strings;
    funtest::ProgramPictures pictures;
    ui::Session session;
    funtest::OwnerWindow owner;
};
} // namespace

// Every style button shows its drawing in ink, never the strip's transparent magenta.
TEST_F(TransferDialog, EveryStyleShowsItsPicture)
{
    epDlgDzzy d(&owner);
    session.OnModal(IDD_ELECTRONTRANSFER, [&](HWND dialog) {
        HWND grid = ::GetDlgItem(dialog, IDC_DZZY_STYLE);
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(grid);
        ASSERT_TRUE(shot.valid());
        EXPECT_TRUE(session.Snapshot(dialog).SavePng(testsupport::DialogPicture("electron-transfer.png")));
        for (int i = 0; i < epDlgDzzy::kStyles; i++)
        {
            const funtest::CellInk cell = funtest::CountCellInk(shot, d.Grid().GetButtonRect(i));
            EXPECT_GT(cell.ink, 40) << "style " << i;
            EXPECT_EQ(0, cell.key) << "style " << i;
        }
        session.Click(IDCANCEL);
    });
    d.DoModal();
    session.ExpectModalsDone();
}

// Every box is enabled at the start; a style without an upper arc turns the upper options off,
// one without a lower arc the lower ones; OK gives the picked style's code.
TEST_F(TransferDialog, ThePickedStyleEnablesItsOptionsAndGivesTheCode)
{
    const struct
    {
        int style;
        bool upper, lower;
        DWORD code;
    } cases[] = {
        {1, false, true, 0x1D003100},
        {2, true, false, 0x1D003018},
        {7, true, true, 0x1D003620},
    };
    for (const auto& c : cases)
    {
        epDlgDzzy d(&owner);
        session.OnModal(IDD_ELECTRONTRANSFER, [&](HWND dialog) {
            EXPECT_EQ(0, d.Grid().GetCurSel());
            for (int id : {IDC_DZZY_DOTTED_UPPER, IDC_DZZY_DOTTED_LOWER, IDC_DZZY_REVERSE_UPPER, IDC_DZZY_REVERSE_LOWER})
                EXPECT_TRUE(Enabled(dialog, id)) << id;
            Pick(dialog, d, c.style);
            EXPECT_EQ(c.style, d.Grid().GetCurSel());
            EXPECT_EQ(c.upper, Enabled(dialog, IDC_DZZY_DOTTED_UPPER)) << c.style;
            EXPECT_EQ(c.upper, Enabled(dialog, IDC_DZZY_REVERSE_UPPER)) << c.style;
            EXPECT_EQ(c.lower, Enabled(dialog, IDC_DZZY_DOTTED_LOWER)) << c.style;
            EXPECT_EQ(c.lower, Enabled(dialog, IDC_DZZY_REVERSE_LOWER)) << c.style;
            session.Click(IDOK);
        });
        EXPECT_EQ(IDOK, d.DoModal());
        session.ExpectModalsDone();
        EXPECT_EQ(c.code, d.GetCode()) << c.style;
    }
}

// OK at once gives the first style's code; with "No arrow" ticked after both reversals the
// reversals are ignored and their boxes go off.
TEST_F(TransferDialog, OkAtOnceAndNoArrowOverTheReversals)
{
    {
        epDlgDzzy d(&owner);
        session.OnModal(IDD_ELECTRONTRANSFER, [&](HWND) { session.Click(IDOK); });
        EXPECT_EQ(IDOK, d.DoModal());
        session.ExpectModalsDone();
        EXPECT_EQ(0x1D003010u, d.GetCode());
    }
    epDlgDzzy d(&owner);
    bool upperOn = true, lowerOn = true;
    session.OnModal(IDD_ELECTRONTRANSFER, [&](HWND dialog) {
        Pick(dialog, d, 4);
        session.Click(IDC_DZZY_REVERSE_UPPER);
        session.Click(IDC_DZZY_REVERSE_LOWER);
        session.Click(IDC_DZZY_NO_ARROW);
        upperOn = Enabled(dialog, IDC_DZZY_REVERSE_UPPER);
        lowerOn = Enabled(dialog, IDC_DZZY_REVERSE_LOWER);
        session.Click(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
    session.ExpectModalsDone();
    EXPECT_FALSE(upperOn);
    EXPECT_FALSE(lowerOn);
    EXPECT_EQ(0x1D003214u, d.GetCode());
}
