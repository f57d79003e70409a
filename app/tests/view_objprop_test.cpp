// The object property command in the editor view: the dialog on the active canvas's selected
// line, OK writing what the user set as one undo step that one undo takes back, Cancel writing
// nothing, and the canvas command refusing a canvas that does not stand in text.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/dialogs/function/epdlgformulaboxstyle.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/exam/epdlgmatchman.h"
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimbase.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegmatchman.h"
#include "document/shapes/esshapeholder.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
class ObjectPropertiesCommand : public viewtest::CanvasView
{
protected:
    // An open line on the canvas, selected.
    ObjectPropertiesCommand()
    {
        line = shapetest::PolylinePath({{1000, 1000}, {9000, 1000}});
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
    esShapePath* closed = AddSquare(1000, 3000, 4000);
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

// ---------------------------------------------------------------- dimensions

namespace
{
// A finished linear dimension on the canvas, as the drawing tool leaves one.
esShapeDime* AddLinearDimension(esCanvas* canvas, esStyleSheet* sheet)
{
    esSnapManager snap;
    snap.PlatformBeginSnap({2000, 5000}, 10, 0);
    snap.SetStyleSheet(sheet);
    esSeg* seg = esShapeDime::MakeSegment(0x8801, zPoint(2000, 5000));
    const struct
    {
        int index, x, y;
    } steps[] = {{1, 10000, 5000}, {3, 6000, 2000}, {4, 6000, 2000}};
    for (const auto& s : steps)
    {
        snap.ResetSnapPointPos(POINT{s.x, s.y});
        if (seg->SetPointPos(&snap, s.index, 0, nullptr) == ES_CREATE_DONE) break;
    }
    auto* shape = new esShapeDime();
    shape->Insert(seg, nullptr, 0);
    canvas->AddItem(shape, 1);
    return shape;
}

std::vector<BYTE> Bytes(esObject* object)
{
    int size = 0;
    BYTE* data = object->GetObjData(size);
    std::vector<BYTE> bytes(data, data + (data ? size : 0));
    free(data);
    return bytes;
}
} // namespace

// The dimension's own style dialog opens for a selected dimension: OK without a change leaves
// the dimension as it was, a changed colour is one undo step.
TEST_F(ObjectPropertiesCommand, ADimensionOpensItsStyleDialogAndOkWithoutAChangeKeepsItsBytes)
{
    esShapeDime* shape = AddLinearDimension(Canvas(), agent->GetStyleSheet());
    line->m_nObjKey = 0;
    Canvas()->SetSelObj(shape, 3);
    ASSERT_EQ(Canvas()->GetActive(), shape);
    auto* dim = dynamic_cast<esDimBase*>(shape->GetSeg());
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dim->GetBzStyle(), nullptr);
    const std::vector<BYTE> before = Bytes(shape);
    int pages = 0;
    session.OnModal(IDD_BZ_STYLE, [&](HWND dialog) {
        pages = (int)::SendDlgItemMessageW(dialog, IDC_BZ_TAB, TCM_GETITEMCOUNT, 0, 0);
        session.Click(IDC_BZ_STYLE_OK);
    });
    EXPECT_EQ(agent->EditObjectStyle(), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(pages, 3) << "a linear dimension has the fit page";
    EXPECT_EQ(Bytes(shape), before) << "OK without a change writes nothing back";

    session.OnModal(IDD_BZ_STYLE, [&](HWND) {
        HWND page = session.Page(IDD_BZ_POINTER);
        ASSERT_NE(page, nullptr);
        HWND hide = ::GetDlgItem(page, IDC_BZ_HIDE_EXT1);
        ::SendMessageW(hide, BM_SETCHECK, BST_CHECKED, 0);
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BZ_HIDE_EXT1, BN_CLICKED), (LPARAM)hide);
        session.Click(IDC_BZ_STYLE_OK);
    });
    EXPECT_EQ(agent->EditObjectStyle(), 1);
    session.ExpectModalsDone();
    EXPECT_NE(Bytes(shape), before) << "the hidden extension line is stored";
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(Bytes(shape), before) << "one step held the change";
}

// A double click (openObject) on a lone formula box opens the box's own style dialog; the same
// box among other selected shapes, or the property command without openObject, opens the
// general dialog.
TEST_F(ObjectPropertiesCommand, ALoneFormulaBoxOpensItsOwnDialogOnADoubleClick)
{
    auto* holder = new esShapeHolder();
    holder->SetSeg(new esSegFormulaBox(zPoint(12000, 1000)));
    Canvas()->AddItem(holder, 1);
    holder->RecalcLayout();
    const struct
    {
        bool withLine;
        int openObject;
        bool ownDialog;
    } cases[] = {
        {false, 1, true},
        {true, 1, false},
        {false, 0, false},
    };
    for (const auto& c : cases)
    {
        Canvas()->SetSelObj(holder, 3);
        if (c.withLine) Canvas()->SetSelObj(line, 2);
        Canvas()->SetActive(holder);
        int opened = 0;
        // The formula boxes' style dialog is known by its caption; the general one by its template.
        session.OnModal(
            [&](HWND dialog)
            {
                WCHAR caption[64] = {};
                ::GetWindowTextW(dialog, caption, 64);
                const bool own = std::u16string(caption) == PlatformDialogText(u"Text Style");
                return c.ownDialog == own;
            },
                        [&](HWND)
                        {
                            opened++;
                            session.Click(IDCANCEL);
                        });
        EXPECT_EQ(agent->EditObjectStyle(c.openObject), 0);
        session.ExpectModalsDone();
        EXPECT_EQ(opened, 1) << "line " << c.withLine << " open " << c.openObject;
        EXPECT_EQ(agent->CanUndo(1), 0) << "Cancel left a step";
    }
}

// ---------------------------------------------------------------- stick figures

// The object property command on a lone stick figure opens the stick-figure dialog: a flip and
// OK mirror the figure in one undo step; with another shape selected too the general dialog
// opens.
TEST_F(ObjectPropertiesCommand, ALoneStickFigureOpensItsOwnDialogAndOkIsOneUndoStep)
{
    uitest::UserFolders folders;
    auto* shape = new esShapeLine(POINT{12000, 6000}, ES_SEG_MATCHMAN, 0);
    Canvas()->AddItem(shape, 1);
    shape->RecalcLayout();
    auto* figure = static_cast<esSegMatchMan*>(shape->GetSeg());
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->isKindOf(esSegMatchMan::ID()));
    line->m_nObjKey = 0;
    Canvas()->SetSelObj(shape, 3);
    ASSERT_EQ(Canvas()->GetActive(), shape);
    const float arm = figure->GetBoneAngle(3);
    const int stature = figure->GetStature();
    ASSERT_NE(arm, 0.0f);
    session.OnModal(IDD_MATCHMAN, [&](HWND) {
        session.Click(IDC_MATCHMAN_FLIP);
        session.Click(IDOK);
    });
    view->SendMessage(WM_COMMAND, epcmd::kObjectProperties, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(figure->GetBoneAngle(3), -arm);
    EXPECT_EQ(figure->GetStature(), stature / 4 * 4);
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(figure->GetBoneAngle(3), arm);
    EXPECT_EQ(agent->CanUndo(1), 0) << "one step held the change";

    session.OnModal(IDD_MATCHMAN, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(agent->EditObjectStyle(), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(figure->GetBoneAngle(3), arm);
    EXPECT_EQ(agent->CanUndo(1), 0) << "Cancel leaves no step";

    Canvas()->SetSelObj(line, 2);
    Canvas()->SetActive(shape);
    session.OnModal(IDD_EPDLGOBJPROPERTY, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(agent->EditObjectStyle(), 0);
    session.ExpectModalsDone();
}
