// The control list of a controller through its dialog and the agent: what the rows show, moving
// selected rows with the numbers staying in place, the buttons offered, the two delete
// questions, and the agent's undo step (OK and Edit Control keep the changes as one step that
// undoes, Cancel puts every binding back as it was).
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgcontroledit.h"
#include "app/dialogs/shape/epdlgctrl.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "app/tests/appfixture.h"
#include "app/tests/canvasview.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapepath.h"
#include "platform/user/include/winsyscmd.h"
#include "testsupport/testsupport.h"

namespace
{
class ControlList : public viewtest::CanvasView
{
protected:
    ControlList()
        : host({{IDS_CTRLEDIT_NUMBER, u"No."},
                {IDS_CTRLEDIT_DETAILS, u"Details"},
                {IDS_CTRLEDIT_ACTION, u"Action"},
                {IDS_CTRLEDIT_KIND, u"Kind"},
                {IDS_CTRLEDIT_NAMES, u"Point\tObject\tMove\tDirect move\tEqual step\tHorizontal\tVertical\tLeft\tRight\t"},
                {IDS_CTRLEDIT_NAMES + 1, u"Up\tDown\t"},
                {IDS_CTRLEDIT_NAMES + 2, u"\n"}})
    {
        epRegisterMarkBitmaps();
        esSnapManager snap;
        snap.PlatformBeginSnap(POINT{6000, 3000}, 10, 0);
        control = new esShapeControl(&snap, 0x7106);
        Canvas()->AddItem(control, 1);
        for (int i = 0; i < 3; i++)
        {
            lines[i] = new esShapePath();
            lines[i]->AddSegObject(new esSegGon(zPoint(1000, 1000 + 800 * i), zPoint(4000, 1000 + 800 * i)), 1);
            Canvas()->AddItem(lines[i], 1);
        }
        ctrl = control->GetCtrl();
        // Bound as the user binds them, inside a step of the document's history, whose object
        // table names the targets in the list's undo form.
        EXPECT_NE(agent->OnBeginModify(1), nullptr);
        ctrl->AddCtrlPoint(lines[0]->GetSeg(), 0, 0x0009);
        ctrl->AddCtrlPoint(lines[1], -1, 0x1000);
        ctrl->AddCtrlPoint(lines[2]->GetSeg(), 1, 0x0002);
        agent->OnEndModify(1, 0);
        first = Order();
    }

    // The controller's items in list order.
    std::vector<esCtrlItem*> Order() const
    {
        std::vector<esCtrlItem*> out;
        for (esCtrlItem* i = ctrl->GetCtrlList()->GetHead(); i; i = i->GetNext()) out.push_back(i);
        return out;
    }
    // What the list says, binding by binding: the target, the point index and the role. The
    // undo form names targets by identifiers that only hold inside one step of the history.
    struct Link
    {
        esGraphObject* target;
        int index;
        WORD role;
        bool operator==(const Link&) const = default;
    };
    std::vector<Link> Links() const
    {
        std::vector<Link> out;
        for (esCtrlItem* i = ctrl->GetCtrlList()->GetHead(); i; i = i->GetNext())
            out.push_back({i->m_pTarget, i->m_nIndex, i->m_wRole});
        return out;
    }
    static std::u16string Text(CListCtrl& list, int row, int column)
    {
        return std::u16string(list.GetItemText(row, column).GetString());
    }
    static void Select(CListCtrl& list, std::initializer_list<int> rows)
    {
        for (int i = 0; i < list.GetItemCount(); i++) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
    static epDlgControlEdit* Dialog(HWND hwnd) { return dynamic_cast<epDlgControlEdit*>(CWnd::FromHandlePermanent(hwnd)); }
    // The list dialog over the controller with the flags, `drive` given the open dialog and its
    // list (it closes the dialog): what DoModal gave, every handler's dialog having opened.
    INT_PTR Show(epDlgControlEdit& dialog, DWORD flags, const std::function<void(HWND, CListCtrl&)>& drive)
    {
        dialog.Init(flags, ctrl, view);
        session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) { drive(hwnd, Dialog(hwnd)->GetList()); });
        const INT_PTR end = dialog.DoModal();
        session.ExpectModalsDone();
        return end;
    }

    paratest::TextHost host;
    epBitmapLoader loader;
    apptest::RecordingDialogs messages;
    esShapeControl* control = nullptr;
    esCtrlPoint* ctrl = nullptr;
    esShapePath* lines[3] = {};
    std::vector<esCtrlItem*> first;
};
} // namespace

// One row per binding in list order: its number, whether a point or the whole object follows,
// the role in words, and the role's picture.
TEST_F(ControlList, EachRowShowsItsNumberKindAndRole)
{
    epDlgControlEdit dialog(nullptr);
    auto drive = [&](HWND, CListCtrl& list)
    {
        ASSERT_EQ(list.GetItemCount(), 3);
        const char16_t* kinds[3] = {u"Point", u"Object", u"Point"};
        for (int row = 0; row < 3; row++)
        {
            EXPECT_EQ(Text(list, row, 0), u" " + testsupport::U16(std::to_string(row + 1)));
            EXPECT_EQ(Text(list, row, 1), kinds[row]) << row;
            EXPECT_EQ(list.GetItemData(row), (DWORD_PTR)first[(size_t)row]) << row;
        }
        EXPECT_EQ(Text(list, 0, 2), u"Move");
        EXPECT_EQ(Text(list, 0, 3), u"Horizontal(Right,Up)");
        EXPECT_EQ(Text(list, 1, 2), u"Direct move");
        LVITEMW item{};
        item.mask = LVIF_IMAGE;
        item.iItem = 1;
        list.GetItem(&item);
        EXPECT_EQ(item.iImage, ctrl->GetImageIndex(first[1]));
        session.Click(IDC_CTRLEDIT_OK);
    };
    EXPECT_EQ(Show(dialog, 0, drive), IDOK);
    EXPECT_EQ(dialog.GetChangeCount(), 0);
    EXPECT_EQ(Order(), first);
}

// Rows 2 and 3 moved up become rows 1 and 2, the former first the last; the numbers stay, the
// selection moves with its rows, and the controller's list follows the rows' order.
TEST_F(ControlList, MovingRowsKeepsTheNumbersAndReordersTheList)
{
    epDlgControlEdit dialog(nullptr);
    auto drive = [&](HWND hwnd, CListCtrl& list)
    {
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_UP)) << "no selection";
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_DOWN));
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_DELETE));
        EXPECT_TRUE(Enabled(hwnd, IDC_CTRLEDIT_DELETE_ALL));
        Select(list, {0});
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_UP)) << "the first row is selected";
        EXPECT_TRUE(Enabled(hwnd, IDC_CTRLEDIT_DOWN));
        Select(list, {1, 2});
        EXPECT_TRUE(Enabled(hwnd, IDC_CTRLEDIT_UP));
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_DOWN)) << "the last row is selected";
        session.Click(IDC_CTRLEDIT_UP);
        for (int row = 0; row < 3; row++)
            EXPECT_EQ(Text(list, row, 0), u" " + testsupport::U16(std::to_string(row + 1))) << "numbers stay";
        EXPECT_EQ(list.GetItemData(0), (DWORD_PTR)first[1]);
        EXPECT_EQ(list.GetItemData(1), (DWORD_PTR)first[2]);
        EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)first[0]);
        EXPECT_EQ(Text(list, 0, 1), u"Object") << "the texts move with their rows";
        EXPECT_EQ(Text(list, 2, 2), u"Move");
        EXPECT_TRUE(list.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_TRUE(list.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_FALSE(list.GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_UP));
        EXPECT_TRUE(Enabled(hwnd, IDC_CTRLEDIT_DOWN));
        EXPECT_EQ(Order(), (std::vector<esCtrlItem*>{first[1], first[2], first[0]}));
        // Down again for the first of them only: the two change places back.
        Select(list, {0});
        session.Click(IDC_CTRLEDIT_DOWN);
        EXPECT_EQ(Order(), (std::vector<esCtrlItem*>{first[2], first[1], first[0]}));
        EXPECT_TRUE(list.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
        session.Click(IDC_CTRLEDIT_CANCEL);
    };
    EXPECT_EQ(Show(dialog, 0, drive), IDCANCEL);
    EXPECT_EQ(dialog.GetChangeCount(), 2);
}

// Two neighbouring rows selected move down together, each one place, the row below them going
// up past both.
TEST_F(ControlList, ABlockOfSelectedRowsMovesDownWhole)
{
    epDlgControlEdit dialog(nullptr);
    auto drive = [&](HWND, CListCtrl& list)
    {
        Select(list, {0, 1});
        session.Click(IDC_CTRLEDIT_DOWN);
        EXPECT_EQ(Order(), (std::vector<esCtrlItem*>{first[2], first[0], first[1]}));
        EXPECT_FALSE(list.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_TRUE(list.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
        EXPECT_TRUE(list.GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED);
        session.Click(IDC_CTRLEDIT_CANCEL);
    };
    EXPECT_EQ(Show(dialog, 0, drive), IDCANCEL);
    EXPECT_EQ(dialog.GetChangeCount(), 1);
}

// Some rows selected ask 2021; every row selected asks 2022 as Delete All does. A refused
// question deletes nothing; the rows left are numbered again from 1.
TEST_F(ControlList, DeletingAsksWhichQuestionFitsAndRenumbers)
{
    epDlgControlEdit dialog(nullptr);
    auto drive = [&](HWND hwnd, CListCtrl& list)
    {
        Select(list, {0});
        messages.answer = IDCANCEL;
        session.Click(IDC_CTRLEDIT_DELETE);
        EXPECT_EQ(list.GetItemCount(), 3) << "refused";
        messages.answer = IDOK;
        session.Click(IDC_CTRLEDIT_DELETE);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(Text(list, 0, 0), u" 1");
        EXPECT_EQ(Text(list, 1, 0), u" 2");
        EXPECT_EQ(Order(), (std::vector<esCtrlItem*>{first[1], first[2]}));
        Select(list, {0, 1});
        session.Click(IDC_CTRLEDIT_DELETE);
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 0);
        EXPECT_FALSE(Enabled(hwnd, IDC_CTRLEDIT_DELETE_ALL));
        session.Click(IDC_CTRLEDIT_OK);
    };
    Show(dialog, 0, drive);
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{IDS_CTRLEDIT_DELETE, IDS_CTRLEDIT_DELETE, IDS_CTRLEDIT_DELETE_ALL}));
    EXPECT_EQ(dialog.GetChangeCount(), 2);
}

// Through the agent: moves and a ticked option kept by OK as one step, which Ctrl+Z takes back
// (order and flags) and redo brings again; the mode is left on OK.
TEST_F(ControlList, OkKeepsTheChangesAsOneUndoStep)
{
    const std::vector<Link> before = Links();
    session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) {
        EXPECT_EQ(agent->GetEditMode(0xFF), 16u) << "the control-editing mode while it runs";
        CListCtrl& list = Dialog(hwnd)->GetList();
        Select(list, {2});
        session.Click(IDC_CTRLEDIT_UP);
        session.Click(IDC_CTRLEDIT_HIDE);
        session.Click(IDC_CTRLEDIT_OK);
    });
    EXPECT_EQ(agent->EditControlShape(ctrl), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetEditMode(0xFF), (DWORD)EP_EDIT_NORMAL);
    EXPECT_EQ(control->m_dwFlags & 0xC00, 0x400u);
    EXPECT_EQ(Order(), (std::vector<esCtrlItem*>{first[0], first[2], first[1]}));
    const std::vector<Link> after = Links();
    agent->UndoRedo(1);
    EXPECT_EQ(Links(), before) << "undo puts the old order back";
    EXPECT_EQ(control->m_dwFlags & 0xC00, 0u);
    agent->UndoRedo(0);
    EXPECT_EQ(Links(), after);
    EXPECT_EQ(control->m_dwFlags & 0xC00, 0x400u);
}

// Cancel after deleting every row restores every binding as it was and leaves the mode; Edit
// Control keeps the changes and stays in the control-editing mode.
TEST_F(ControlList, CancelRestoresTheListAndEditControlStaysInTheMode)
{
    control->m_dwFlags |= 0x800;
    const std::vector<Link> before = Links();
    session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) {
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CTRLEDIT_GENERATING), BST_CHECKED) << "flag 0x800";
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, IDC_CTRLEDIT_HIDE), BST_UNCHECKED);
        session.Click(IDC_CTRLEDIT_DELETE_ALL);
        EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 0);
        session.Click(IDC_CTRLEDIT_CANCEL);
    });
    EXPECT_EQ(agent->EditControlShape(ctrl), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(Links(), before);
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 3);
    EXPECT_EQ(agent->GetEditMode(0xFF), (DWORD)EP_EDIT_NORMAL);
    EXPECT_EQ(control->m_dwFlags & 0xC00, 0x800u);

    session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) {
        Select(Dialog(hwnd)->GetList(), {0});
        session.Click(IDC_CTRLEDIT_DELETE);
        session.Click(IDC_CTRLEDIT_EDIT);
    });
    EXPECT_EQ(agent->EditControlShape(ctrl), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 2);
    EXPECT_EQ(agent->GetEditMode(0xFF), 16u) << "Edit Control stays in the mode";
    agent->UndoRedo(1);
    EXPECT_EQ(Links(), before);
}

// The close box, Alt+F4 and Escape leave the dialog up with its changes: only OK, Edit Control
// and Cancel end it. The second handler runs only while the same dialog still runs; had the
// close box ended it, its answer would have been Cancel and the list written back.
TEST_F(ControlList, TheCloseBoxAndEscapeDoNothing)
{
    session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) {
        session.Click(IDC_CTRLEDIT_DELETE_ALL);
        ASSERT_EQ(ctrl->GetCtrlList()->GetCount(), 0);
        ASSERT_TRUE(::GetWindowLongW(hwnd, GWL_STYLE) & WS_SYSMENU) << "the dialog shows a close box";
        RECT frame{};
        ::GetWindowRect(hwnd, &frame);
        RECT boxes[3];
        LONG_PTR hits[3];
        ASSERT_GE(PlatformCaptionButtons((DWORD)::GetWindowLongW(hwnd, GWL_STYLE), (DWORD)::GetWindowLongW(hwnd, GWL_EXSTYLE),
                                         frame.right - frame.left, boxes, hits),
                  1);
        ASSERT_EQ(hits[0], HTCLOSE);
        POINT box{frame.left + (boxes[0].left + boxes[0].right) / 2, frame.top + (boxes[0].top + boxes[0].bottom) / 2};
        ::ScreenToClient(hwnd, &box);
        session.Click(hwnd, box);
        session.Key(VK_F4, ui::kAlt);
        session.Key(VK_ESCAPE);
        ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    session.OnModal(IDD_EPDLGCONTROLEDIT, [&](HWND hwnd) {
        EXPECT_TRUE(::IsWindowVisible(hwnd));
        EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 0) << "nothing written back";
        session.Click(IDC_CTRLEDIT_OK);
    });
    EXPECT_EQ(agent->EditControlShape(ctrl), 1) << "ended by OK";
    session.ExpectModalsDone();
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 3);
}

// The dialog as the user sees it, with the role pictures; build/test-output/dialogs/control-list.png.
TEST_F(ControlList, APictureOfTheDialog)
{
    epDlgControlEdit dialog(nullptr);
    auto drive = [&](HWND hwnd, CListCtrl& list)
    {
        Select(list, {1});
        session.PumpUntilIdle();
        EXPECT_TRUE(session.Snapshot(hwnd).SavePng(testsupport::DialogPicture("control-list.png")));
        session.Click(IDC_CTRLEDIT_OK);
    };
    Show(dialog, EP_CTRLEDIT_HIDE_IN_GROUPS, drive);
}

// In the control-editing mode a double click on a shape's vertex opens the active controller's
// dialog for it: Add binds that vertex, as one step that Ctrl+Z takes back.
TEST_F(ControlList, ADoubleClickInTheControlEditingModeEditsTheBindingOfTheShapeHit)
{
    esShapePath* square = AddSquare(2000, 5000, 2000);
    ShowCanvasAround(POINT{3000, 6000});
    Canvas()->SetSelObj(control, 3);
    agent->SetEditMode(16);
    const int before = ctrl->GetCtrlList()->GetCount();
    bool shown = false;
    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND) {
        shown = true;
        session.Click(5046);
        session.Click(IDC_CTRL_ADD);
    });
    POINT edge = agent->DocToClient(Doc(POINT{2000, 5000}), -1);
    session.DoubleClick(hwnd, edge);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "no controller dialog for the shape";
    ASSERT_EQ(ctrl->GetCtrlList()->GetCount(), before + 1);
    const esCtrlItem* added = ctrl->GetCtrlList()->GetTail();
    EXPECT_EQ(added->m_pTarget, square->GetSeg()) << "the corner's segment follows";
    EXPECT_EQ(added->m_nIndex, 0) << "at the corner's vertex";
    EXPECT_EQ(added->m_wRole, 0x0001) << "the word the dialog built";
    EXPECT_EQ(agent->GetEditMode(0xFF), 16u) << "the mode stays for the next binding";
    agent->UndoRedo(1);
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), before);
}

// In the control-editing mode a click on another controller's point connects it to the active
// controller: its dialog (for the plain controller, its question) says how it follows, as one
// step that undo takes back. A click on a shape's vertex connects nothing (the double click
// edits that).
TEST_F(ControlList, AClickInTheControlEditingModeConnectsAnotherControllersPoint)
{
    AddSquare(2000, 5000, 2000);
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{7000, 6000}, 10, 0);
    auto* other = new esShapeControl(&snap, 0x7102);
    Canvas()->AddItem(other, 1);
    ShowCanvasAround(POINT{4000, 6000});
    Canvas()->SetSelObj(control, 3);
    agent->SetEditMode(16);
    const int before = ctrl->GetCtrlList()->GetCount();
    session.Click(hwnd, agent->DocToClient(Doc(POINT{2000, 5000}), -1));
    session.PumpUntilIdle();
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), before) << "a vertex is bound by the double click";
    EXPECT_TRUE(messages.Numbers().empty());

    bool shown = false;
    session.OnModal(IDD_EPDLGMOVECTR, [&](HWND) {
        shown = true;
        session.Click(IDC_CTRL_DIRECTMOVE);
        session.Click(IDC_CTRL_ADD);
    });
    const POINT point = agent->DocToClient(Doc(POINT{7000, 6000}), -1);
    session.Click(hwnd, point);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(shown) << "no controller dialog for the point";
    ASSERT_EQ(ctrl->GetCtrlList()->GetCount(), before + 1);
    const esCtrlItem* added = ctrl->GetCtrlList()->GetTail();
    EXPECT_EQ(added->m_pTarget, other->GetCtrl());
    EXPECT_EQ(added->m_nIndex, 0);
    EXPECT_EQ(added->m_wRole, 0x1000) << "Direct move";
    EXPECT_EQ(agent->GetEditMode(0xFF), 16u) << "the mode stays for the next connection";
    agent->UndoRedo(1);
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), before) << "undo takes the connection back";

    // The plain controller asks before it connects.
    esSnapManager plainAt;
    plainAt.PlatformBeginSnap(POINT{9000, 3000}, 10, 0);
    auto* plain = new esShapeControl(&plainAt, 0x7101);
    Canvas()->AddItem(plain, 1);
    Canvas()->SetSelObj(plain, 3);
    agent->SetEditMode(16);
    messages.answer = IDOK;
    session.Click(hwnd, point);
    session.PumpUntilIdle();
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{2312}));
    ASSERT_EQ(plain->GetCtrl()->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(plain->GetCtrl()->GetCtrlList()->GetTail()->m_pTarget, other->GetCtrl());
    EXPECT_EQ(plain->GetCtrl()->GetCtrlList()->GetTail()->m_wRole, 0x1000);
    agent->UndoRedo(1);
    EXPECT_EQ(plain->GetCtrl()->GetCtrlList()->GetCount(), 0);
}
