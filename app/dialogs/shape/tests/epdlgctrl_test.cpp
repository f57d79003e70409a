// The controller dialogs through the UI driver: what each shows of a controller word, the boxes
// that exclude each other, the word Add builds, Remove, the refused empty word and the placement.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/dialogs/shape/epdlgctrl.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class CtrlDialogTest : public paratest::DialogTest
{
protected:
    CtrlDialogTest() : DialogTest({{IDS_CTRL_EMPTY, u"Choose how the object follows."}}) {}

    // Runs the dialog; fn drives it and presses its buttons.
    INT_PTR Run(epDlgCtrlBase& dialog, UINT templateId, std::function<void(HWND)> fn)
    {
        session.OnModal((int)templateId, [&](HWND hwnd) { fn(hwnd); });
        const INT_PTR result = dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }
    static bool Ticked(HWND hwnd, int id) { return ::IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }
    static bool Enabled(HWND hwnd, int id) { return ::IsWindowEnabled(::GetDlgItem(hwnd, id)) != FALSE; }

    apptest::RecordingDialogs messages;
};
} // namespace

// Controller 0x7106 with the word 9: Left and Forward ticked, the vertical group enabled; Right
// ticked clears Left; Add gives 0x000A.
TEST_F(CtrlDialogTest, TheMoveDialogShowsTheWordsBitsAndItsPairsExcludeEachOther)
{
    epDlgMoveCtr dialog(nullptr);
    dialog.Init(0x0009, 0, 0, 0, 0, 0x7106, FALSE);
    Run(dialog, IDD_EPDLGMOVECTR,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, 5046));
            EXPECT_TRUE(Ticked(hwnd, 5049));
            EXPECT_FALSE(Ticked(hwnd, 5047));
            EXPECT_TRUE(Enabled(hwnd, 5050)) << "0x7106 moves vertically too";
            EXPECT_FALSE(Enabled(hwnd, IDC_CTRL_EQUALSTEP)) << "equal step not offered";
            session.Click(5047);
            EXPECT_FALSE(Ticked(hwnd, 5046)) << "Right clears Left";
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x000A, dialog.GetCtrlType());

    // 0x7103 moves horizontally only; Direct move disables the directions and gives 0x1000.
    epDlgMoveCtr flat(nullptr);
    flat.Init(0x0001, 0, 0, 0, 0, 0x7103, FALSE);
    Run(flat, IDD_EPDLGMOVECTR,
        [&](HWND hwnd)
        {
            for (int id = 5050; id <= 5053; id++) EXPECT_FALSE(Enabled(hwnd, id)) << id;
            EXPECT_FALSE(Enabled(hwnd, IDC_CTRL_VGROUP));
            EXPECT_TRUE(Enabled(hwnd, 5046));
            session.Click(IDC_CTRL_DIRECTMOVE);
            EXPECT_FALSE(Enabled(hwnd, 5046));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x1000, flat.GetCtrlType());

    // Equal step where it is offered gives 15 and shows again as Equal step.
    epDlgMoveCtr equal(nullptr);
    equal.Init(15, 0, 0, 0, 0, 0x710A, TRUE);
    Run(equal, IDD_EPDLGMOVECTR,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, IDC_CTRL_EQUALSTEP));
            EXPECT_TRUE(Enabled(hwnd, IDC_CTRL_EQUALSTEP));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(15, equal.GetCtrlType());
}

// The scaling dialog: a radio's word; Relative move takes its bits from the increment boxes, which
// only it enables; without a direction Add is refused with the message.
TEST_F(CtrlDialogTest, TheScalingDialogsRadiosAndItsRelativeMove)
{
    struct Case
    {
        WORD word;
        int radio;
    } cases[] = {{0, 0}, {0x0400, 1}, {0x0C00, 1}, {0x0800, 2}, {0x0100, 3}, {0x0200, 0}, {0x1000, 4}, {0x0009, 5}};
    for (const Case& c : cases)
    {
        epDlgCtrS dialog(nullptr);
        dialog.Init(c.word, 0, 0, 0, 0);
        Run(dialog, IDD_EPDLGCTRS,
            [&](HWND hwnd)
            {
                EXPECT_EQ(c.radio, dialog.GetRadio(6)) << c.word;
                EXPECT_EQ(c.radio == 5, Enabled(hwnd, 5049)) << c.word;
                session.Click(IDC_CTRL_ADD);
            });
        const WORD expected = c.word == 0 ? 0x0200 : c.word == 0x0C00 ? 0x0400 : c.word;
        EXPECT_EQ(expected, dialog.GetCtrlType()) << c.word;
    }
    epDlgCtrS empty(nullptr);
    empty.Init(0x0002, 0, 0, 0, 0);
    Run(empty, IDD_EPDLGCTRS,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, 5046));
            session.Click(5046);
            session.Click(IDC_CTRL_ADD);
            session.PumpUntilIdle();
            EXPECT_TRUE(::IsWindowVisible(hwnd)) << "an empty word keeps the dialog";
            session.Click(IDC_CTRL_REMOVE);
        });
    EXPECT_EQ(0, empty.GetCtrlType()) << "Remove gives 0";
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(IDS_CTRL_EMPTY, messages.shown[0].number);
    EXPECT_TRUE(messages.shown[0].type & MB_ICONINFORMATION);
}

// None with only the horizontal Up box gives 1, the word of Direct move, which reopens as Direct
// move; Clockwise with Overall on a whole object gives 0x3000, on a single point 0x2000.
TEST_F(CtrlDialogTest, TheRotationDialogsDirectionsAndTurns)
{
    epDlgCtrRotate dialog(nullptr);
    dialog.Init(0x0020, 0, 0, 0, 0, FALSE, FALSE);
    Run(dialog, IDD_EPDLGCTRROTATE,
        [&](HWND hwnd)
        {
            EXPECT_EQ(2, dialog.GetRadio(3)) << "None";
            EXPECT_TRUE(Ticked(hwnd, 5051)) << "vertical Down";
            EXPECT_FALSE(Enabled(hwnd, IDC_CTRL_OVERALL));
            session.Click(5051);
            session.Click(5046);
            EXPECT_FALSE(Ticked(hwnd, 5047));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(1, dialog.GetCtrlType());
    epDlgCtrRotate again(nullptr);
    again.Init(dialog.GetCtrlType(), 0, 0, 0, 0, FALSE, FALSE);
    Run(again, IDD_EPDLGCTRROTATE,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, IDC_CTRLROT_DIRECTMOVE));
            EXPECT_FALSE(Ticked(hwnd, 5046));
            session.Click(5046);
            EXPECT_FALSE(Ticked(hwnd, IDC_CTRLROT_DIRECTMOVE)) << "a direction clears Direct move";
            session.Click(IDC_CTRL_RADIO);
            EXPECT_FALSE(Enabled(hwnd, 5046));
            EXPECT_TRUE(Enabled(hwnd, IDC_CTRL_OVERALL));
            session.Click(IDC_CTRL_OVERALL);
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x3000, again.GetCtrlType());
    epDlgCtrRotate single(nullptr);
    single.Init(0x3000, 0, 0, 0, 0, TRUE, FALSE);
    Run(single, IDD_EPDLGCTRROTATE,
        [&](HWND hwnd)
        {
            EXPECT_EQ(0, single.GetRadio(3));
            EXPECT_FALSE(Enabled(hwnd, IDC_CTRL_OVERALL));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x2000, single.GetCtrlType());
}

// Clockwise, Rope circling and Overall on a whole object give 0x3002; Rope circling clears the
// radial boxes; Counter with Radial scaling gives 0xC000.
TEST_F(CtrlDialogTest, TheDragRotationsBoxes)
{
    epDlgScRotate dialog(nullptr);
    dialog.Init(0, 0, 0, 0, 0, FALSE, FALSE);
    Run(dialog, IDD_EPDLGSCROTATE,
        [&](HWND hwnd)
        {
            EXPECT_EQ(0, dialog.GetRadio(3)) << "a word 0 starts clockwise";
            EXPECT_FALSE(Ticked(hwnd, IDC_CTRL_OVERALL));
            session.Click(IDC_SCROT_DIFFUSION);
            session.Click(IDC_SCROT_ROPE);
            EXPECT_FALSE(Ticked(hwnd, IDC_SCROT_DIFFUSION)) << "Rope circling clears the diffusion";
            session.Click(IDC_CTRL_OVERALL);
            EXPECT_TRUE(Ticked(hwnd, IDC_SCROT_ROPE));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x3002, dialog.GetCtrlType());

    epDlgScRotate again(nullptr);
    again.Init(0x3002, 0, 0, 0, 0, FALSE, FALSE);
    Run(again, IDD_EPDLGSCROTATE,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, IDC_SCROT_ROPE));
            EXPECT_TRUE(Ticked(hwnd, IDC_CTRL_OVERALL));
            session.Click(IDC_CTRL_RADIO + 1);
            EXPECT_FALSE(Enabled(hwnd, IDC_SCROT_ROPE)) << "rope circling is clockwise only";
            session.Click(IDC_CTRL_OVERALL);
            session.Click(IDC_SCROT_SCALING);
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0xC000, again.GetCtrlType());

    epDlgScRotate none(nullptr);
    none.Init(1, 0, 0, 0, 0, TRUE, FALSE);
    Run(none, IDD_EPDLGSCROTATE,
        [&](HWND hwnd)
        {
            EXPECT_EQ(2, none.GetRadio(3));
            EXPECT_TRUE(Ticked(hwnd, IDC_CTRL_DIRECTMOVE));
            EXPECT_FALSE(Enabled(hwnd, IDC_SCROT_SCALING));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(1, none.GetCtrlType());
}

// Both points with Allow Scaling give 0x0B00 on a whole object; on a single point the options
// stay disabled and the word is 0x0300; neither point is refused.
TEST_F(CtrlDialogTest, TheInteractiveRotationsPointsAndOptions)
{
    epDlgAnyRot whole(nullptr);
    whole.Init(0, TRUE);
    Run(whole, IDD_EPDLGANYROT,
        [&](HWND hwnd)
        {
            EXPECT_FALSE(Enabled(hwnd, 5048));
            session.Click(5046);
            session.Click(5047);
            EXPECT_TRUE(Enabled(hwnd, 5048));
            session.Click(5049);
            session.Click(5048);
            EXPECT_FALSE(Ticked(hwnd, 5049)) << "scaling clears stretching";
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x0B00, whole.GetCtrlType());

    epDlgAnyRot single(nullptr);
    single.Init(0x0B00, FALSE);
    Run(single, IDD_EPDLGANYROT,
        [&](HWND hwnd)
        {
            EXPECT_TRUE(Ticked(hwnd, 5046));
            EXPECT_TRUE(Ticked(hwnd, 5047));
            EXPECT_FALSE(Enabled(hwnd, 5048));
            EXPECT_FALSE(Ticked(hwnd, 5048));
            session.Click(IDC_CTRL_ADD);
        });
    EXPECT_EQ(0x0300, single.GetCtrlType());

    epDlgAnyRot neither(nullptr);
    neither.Init(0, TRUE);
    Run(neither, IDD_EPDLGANYROT,
        [&](HWND hwnd)
        {
            session.Click(IDC_CTRL_ADD);
            session.PumpUntilIdle();
            EXPECT_TRUE(::IsWindowVisible(hwnd));
            session.Click(IDC_CTRL_REMOVE);
        });
    EXPECT_EQ(0, neither.GetCtrlType());
    EXPECT_EQ(1u, messages.shown.size());
}

// The dialog's bottom-right corner goes onto the view's; a picture of the move dialog.
TEST_F(CtrlDialogTest, TheDialogSitsInTheViewsCorner)
{
    epDlgMoveCtr dialog(nullptr);
    dialog.Init(0x0009, 100, 80, 900, 700, 0x7106, TRUE);
    Run(dialog, IDD_EPDLGMOVECTR,
        [&](HWND hwnd)
        {
            RECT r{};
            ::GetWindowRect(hwnd, &r);
            EXPECT_EQ(900, r.right);
            EXPECT_EQ(700, r.bottom);
            ::UpdateWindow(hwnd);
            EXPECT_TRUE(session.Snapshot(hwnd).SavePng(testsupport::DialogPicture("controller-move.png")));
            session.Click(IDC_CTRL_REMOVE);
        });
    EXPECT_EQ(0, dialog.GetCtrlType());
}
