// An object attached to a controller through the agent: the move controller's dialog sets the
// word, Remove detaches, a cancel changes nothing and drops the step; the plain controller point
// asks its question instead.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/dialogs/shape/epdlgctrl.h"
#include "app/tests/appfixture.h"
#include "app/tests/canvasview.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapepath.h"
#include "platform/user/include/winsyscmd.h"

namespace
{
// Holds a straight path on the canvas as the object to attach. Each test adds its own controller,
// because the controller's code decides which dialog, or which question, EditCtrlPoint brings up.
class CtrlPointAgent : public viewtest::CanvasView
{
protected:
    CtrlPointAgent()
    {
        line = new esShapePath();
        line->AddSegObject(new esSegGon(zPoint(1000, 1000), zPoint(4000, 1000)), 1);
        Canvas()->AddItem(line, 1);
    }
    esShapeControl* AddController(WORD code)
    {
        esSnapManager snap;
        // The snap starts at (6000, 3000), clear of the path, which runs from x 1000 to 4000 at y
        // 1000. It is a local and is gone once the controller is returned.
        snap.PlatformBeginSnap(POINT{6000, 3000}, 10, 0);
        auto* control = new esShapeControl(&snap, code);
        Canvas()->AddItem(control, 1);
        return control;
    }
    esShapePath* line = nullptr;
};
} // namespace

// Three runs on one controller and one path, each starting from the word the previous run left: 0,
// then 0x0021, then 0x0021 again until Remove brings it back to 0.
TEST_F(CtrlPointAgent, TheMoveDialogsWordAttachesAndRemoveDetaches)
{
    esCtrlPoint* ctrl = AddController(0x7106)->GetCtrl();
    ASSERT_NE(ctrl, nullptr);
    // Zero means the path is not attached. The lookup takes the same object and -1 that
    // EditCtrlPoint is given below.
    ASSERT_EQ(ctrl->GetOldCtrlType(line, -1), 0);
    // The handler has to be registered before EditCtrlPoint, which returns only after the dialog
    // has closed.
    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND hwnd) {
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, 5050))) << "0x7106 moves vertically too";
        session.Click(5046);
        session.Click(5051);
        // Add takes both choices in one go: 5046 and 5051 together make the word 0x0021.
        session.Click(IDC_CTRL_ADD);
    });
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0x0021);

    // Opened again: the word shows; Add unchanged does nothing.
    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND hwnd) {
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, 5046));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(hwnd, 5051));
        session.Click(IDC_CTRL_ADD);
    });
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 0);
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0x0021);

    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND) { session.Click(IDC_CTRL_REMOVE); });
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0) << "Remove detaches the object";
}

TEST_F(CtrlPointAgent, ThePlainControllerPointAsksInstead)
{
    esCtrlPoint* ctrl = AddController(0x7101)->GetCtrl();
    ASSERT_NE(ctrl, nullptr);
    apptest::RecordingDialogs messages;
    messages.answer = IDCANCEL;
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 0);
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0) << "cancelled: nothing attached";
    // The same call asks again, since the cancelled one left the word at 0. Accepting stores
    // 0x1000, and the next call finds the path attached and detaches it.
    messages.answer = IDOK;
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 1);
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0x1000);
    EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 1);
    EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0);
    // One number per question in call order: 2312 for the cancelled attach, 2312 for the accepted
    // one, 2313 for the detach.
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{2312, 2312, 2313}));
}

// Each controller's dialog cancelled by its close box inside the caller's step drops that step: nothing to undo
// afterwards and the object stays unattached.
TEST_F(CtrlPointAgent, ACancelledControllerDialogLeavesNoUndoStep)
{
    const struct
    {
        WORD code;
        UINT dialog;
    } cases[] = {{0x7102, IDD_EPDLGMOVECTR}, {0x7107, IDD_EPDLGCTRS}, {0x7108, IDD_EPDLGCTRROTATE},
                 {0x7109, IDD_EPDLGSCROTATE}, {0x710D, IDD_EPDLGANYROT}};
    for (const auto& c : cases)
    {
        esCtrlPoint* ctrl = AddController(c.code)->GetCtrl();
        ASSERT_NE(ctrl, nullptr) << std::hex << c.code;
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        ASSERT_NE(undo, nullptr);
        // Read after the controller is added, so only the edit can change it. It is kept as a bare
        // address for comparison and is not dereferenced.
        const void* topBefore = undo->GetCurActiveRec();
        bool shown = false;
        session.OnModal(c.dialog, [&](HWND hwnd) {
            shown = true;
            // The dialogs have no Cancel button: the close box cancels.
            RECT frame{};
            ::GetWindowRect(hwnd, &frame);
            RECT boxes[3];
            LONG_PTR hits[3];
            // A failed ASSERT in here leaves only the lambda, and the test body carries on after
            // it.
            ASSERT_GE(PlatformCaptionButtons((DWORD)::GetWindowLongW(hwnd, GWL_STYLE),
                                             (DWORD)::GetWindowLongW(hwnd, GWL_EXSTYLE), frame.right - frame.left, boxes,
                                             hits),
                      1);
            ASSERT_EQ(hits[0], HTCLOSE);
            // The button boxes are relative to the window's corner, so the frame's origin is
            // added: a frame at x 100 with a box from 180 to 200 is clicked at 290. In client
            // coordinates y turns negative, as the caption lies above the client area.
            POINT box{frame.left + (boxes[0].left + boxes[0].right) / 2, frame.top + (boxes[0].top + boxes[0].bottom) / 2};
            ::ScreenToClient(hwnd, &box);
            session.Click(hwnd, box);
        });
        // Plays the caller's part: the step is already open when the dialog runs, and it is closed
        // below even though the edit returned 0.
        ASSERT_NE(agent->OnBeginModify(0xF004), nullptr);
        EXPECT_EQ(agent->EditCtrlPoint(ctrl, line, -1), 0) << std::hex << c.code;
        agent->OnEndModify(1, 0);
        session.ExpectModalsDone();
        EXPECT_TRUE(shown) << std::hex << c.code << ": no dialog";
        EXPECT_EQ((const void*)undo->GetCurActiveRec(), topBefore) << std::hex << c.code << ": the cancelled step stayed";
        EXPECT_EQ(ctrl->GetOldCtrlType(line, -1), 0) << std::hex << c.code;
    }
}
