// The object property command in the editor view: the dialog on the active canvas's selected
// line, OK writing what the user set as one undo step that one undo takes back, Cancel writing
// nothing, and the canvas command refusing a canvas that does not stand in text.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/tests/canvasview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
class ObjectPropertiesCommand : public viewtest::CanvasView
{
protected:
    // An open line on the canvas, selected.
    ObjectPropertiesCommand()
    {
        std::vector<POINT> pts{{1000, 1000}, {9000, 1000}};
        std::vector<BYTE> types{0, 1};
        line = new esShapePath(pts.data(), types.data(), (int)pts.size());
        line->GetPenInfo()->m_nWidth = 40;
        Canvas()->AddItem(line, 1);
        Canvas()->SetSelObj(line, 3);
    }

    // The command with the user typing a width in the graphic page, then the button.
    int Edit(const std::u16string& width, int button)
    {
        session.OnModal(IDD_EPDLGOBJPROPERTY,
                        [&](HWND)
                        {
                            HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                            ASSERT_NE(graphic, nullptr);
                            ui::EditControl(session, ::GetDlgItem(graphic, IDC_GRAP_WIDTH)).Type(width);
                            session.Click(button);
                        });
        const int result = agent->EditObjectStyle();
        session.ExpectModalsDone();
        return result;
    }

    esShapePath* line = nullptr;
};
} // namespace

TEST_F(ObjectPropertiesCommand, OkIsOneUndoStepAndCancelWritesNothing)
{
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    ASSERT_EQ(Canvas()->GetActive(), line);
    EXPECT_EQ(Edit(u"0.75", IDCANCEL), 0);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 40);
    EXPECT_EQ(agent->CanUndo(1), 0) << "Cancel leaves no step";

    EXPECT_EQ(Edit(u"0.50", IDOK), 1);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 200);
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(line->GetPenInfo()->m_nWidth, 40);
    EXPECT_EQ(agent->CanUndo(1), 0) << "one step held the whole change";
}

TEST_F(ObjectPropertiesCommand, NothingSelectedOrAFreeCanvasOpensNothing)
{
    EXPECT_EQ(agent->EditCanvasProperties(), 0) << "the page's own canvas stands in no text";
    line->m_nObjKey = 0;
    Canvas()->SetActive(nullptr);
    ASSERT_EQ(Canvas()->GetActive(), nullptr);
    EXPECT_EQ(agent->EditObjectStyle(), 0);
    EXPECT_EQ(session.PendingModals(), 0u);
}

// A closed figure reports its caps but no arrows: the arrow controls stay disabled, and a cap
// chosen anyway is not written back to it.
TEST_F(ObjectPropertiesCommand, AClosedFigureShowsNoArrowsAndKeepsItsCaps)
{
    std::vector<POINT> square{{1000, 3000}, {5000, 3000}, {5000, 7000}, {1000, 7000}, {1000, 3000}};
    std::vector<BYTE> types{0, 1, 1, 1, 0x81};
    auto* closed = new esShapePath(square.data(), types.data(), (int)square.size());
    Canvas()->AddItem(closed, 1);
    line->m_nObjKey = 0;
    Canvas()->SetSelObj(closed, 3);
    ASSERT_EQ(Canvas()->GetActive(), closed);
    const DWORD style = closed->GetPenInfo()->m_dwStyle;
    session.OnModal(IDD_EPDLGOBJPROPERTY,
                    [&](HWND)
                    {
                        HWND graphic = session.Page(IDD_EPTABGRAPPROP);
                        ASSERT_NE(graphic, nullptr);
                        for (int id : {IDC_GRAP_STARTARROW, IDC_GRAP_ENDARROW, IDC_GRAP_STARTSIZE, IDC_GRAP_ENDSIZE,
                                       IDC_GRAP_ARROWDEFAULT})
                            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(graphic, id))) << id;
                        HWND cap = ::GetDlgItem(graphic, IDC_GRAP_ENDCAP);
                        ASSERT_TRUE(::IsWindowEnabled(cap));
                        ::SendMessageW(cap, CB_SETCURSEL, 2, 0);
                        ::SendMessageW(graphic, WM_COMMAND, MAKEWPARAM(IDC_GRAP_ENDCAP, CBN_SELCHANGE), (LPARAM)cap);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(agent->EditObjectStyle(), 1);
    EXPECT_EQ(closed->GetPenInfo()->m_dwStyle, style);
}
