// The view's coordinate-system command: the reference line's axis directions and origin kind
// into the dialog, and the dialog's choice written back as one undo step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/dialogs/coord/epdlgorgsystem.h"
#include "app/tests/canvasview.h"
#include "app/view/epdocview.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"

namespace
{
class CoordinateCommand : public viewtest::CanvasView
{
protected:
    CoordinateCommand() { Canvas()->SetActive(); }
    esRefLine* Lines() { return Canvas()->GetRefLine(); }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
};
} // namespace

// The dialog opens on the line's kind and axes with the origin in hundredths of a millimetre
// (document units / 4); OK writes the axes into bits 6-7, the kind into bits 0-3 and the point
// back as x * 4, in one step of the history.
TEST_F(CoordinateCommand, OkWritesAxesKindAndOriginInOneStep)
{
    esRefLine* lines = Lines();
    ASSERT_NE(lines, nullptr);
    lines->SetOrigin(4000, 8000);
    const DWORD others = ES_REFLINE_ARROWS | 0x0300;
    lines->SetRefLine(others | ES_REFLINE_ORG_CUSTOM);
    esUndo* history = doc->get_ppl()->GetUndoObj();
    const int steps = history ? history->GetCount() : 0;
    bool specifiedAtStart = false;
    int shownAxis = -1;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND hwnd) {
        specifiedAtStart = ::SendMessageW(Control(IDC_ORG_KIND_LAST), BM_GETCHECK, 0, 0) == BST_CHECKED;
        auto* dialog = static_cast<epDlgAxisCells*>(CWnd::FromHandle(hwnd));
        shownAxis = dialog->GetAxis();
        const RECT& cell = dialog->GetCells()[3];
        session.Click(hwnd, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        session.Edit(IDC_ORG_X).Type(u"12.5");
        session.Click(IDC_ORG_OK);
    });
    view->SendMessage(WM_COMMAND, EP_ID_COORDINATE_SYSTEM, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(specifiedAtStart);
    EXPECT_EQ(shownAxis, 0);
    tag_REFLINE_OPTION option;
    lines->GetRefLine(option);
    EXPECT_EQ(option.dwFlags & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_CUSTOM);
    EXPECT_EQ((option.dwFlags >> 6) & 3, 3u);
    EXPECT_EQ(option.dwFlags & others, others) << "the other bits stay";
    EXPECT_FLOAT_EQ(option.xOrigin, 1250.0f * 4);
    EXPECT_FLOAT_EQ(option.yOrigin, 8000.0f);
    if (history)
    {
        EXPECT_EQ(history->GetCount(), steps + 1);
    }

    // The lower left corner, chosen in a second round: only the kind changes.
    session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
        session.Click(IDC_ORG_KIND_FIRST + 2);
        session.Click(IDC_ORG_OK);
    });
    view->SendMessage(WM_COMMAND, EP_ID_COORDINATE_SYSTEM, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(lines->GetRefLine() & ES_REFLINE_ORIGIN_KIND, ES_REFLINE_ORG_BOTTOMLEFT);
    EXPECT_EQ((lines->GetRefLine() >> 6) & 3, 3u);
}

// Cancel changes nothing and records nothing.
TEST_F(CoordinateCommand, CancelChangesNothing)
{
    esRefLine* lines = Lines();
    ASSERT_NE(lines, nullptr);
    lines->SetOrigin(400, 800);
    lines->SetRefLine(ES_REFLINE_ARROWS | ES_REFLINE_Y_REVERSED | ES_REFLINE_ORG_CENTRE);
    esUndo* history = doc->get_ppl()->GetUndoObj();
    const int steps = history ? history->GetCount() : 0;
    session.OnModal(IDD_ORGSYSTEM, [&](HWND) {
        session.Click(IDC_ORG_KIND_FIRST);
        session.Click(IDCANCEL);
    });
    view->SendMessage(WM_COMMAND, EP_ID_COORDINATE_SYSTEM, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(lines->GetRefLine(), ES_REFLINE_ARROWS | ES_REFLINE_Y_REVERSED | ES_REFLINE_ORG_CENTRE);
    if (history)
    {
        EXPECT_EQ(history->GetCount(), steps);
    }
}
