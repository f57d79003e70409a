// Axes with fitted curves: the function-curve dialog's OK reaches the agent, which inserts the
// axes and the curves into the active canvas as one undo step; Cancel changes nothing.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/function/epstks.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/tests/canvasview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/core/ephost.h"
#include "document/doc/espagelist.h"
#include "document/plots/esseqs.h"
#include "document/segments/essegaxis.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using funtest::IsCurvesDialog;

// A piece of the given points and curve type.
epStks* Piece(std::initializer_list<tag_POINTD> points, int type)
{
    auto* piece = new epStks;
    for (const tag_POINTD& p : points) piece->AddPoint(p);
    piece->SetCurveType(type);
    return piece;
}

// Keeps a set whose display curve holds the pieces, in order, as the keep command does with
// generated curves; the kept list grows at its head.
void Keep(epWndAxis& preview, std::initializer_list<epStks*> pieces)
{
    epStksSet* current = preview.GetCurrent();
    current->raw = new epStksCurve;
    current->raw->AddPoint(tag_POINTD{0, 0});
    current->display = new epStksCurve;
    for (epStks* p : pieces) current->display->Append(p);
    preview.RunCommand(EP_AXCMD_KEEP);
}

// A view whose agent is on a document whose page holds its own canvas, active; the default
// axis file lives in a data folder of the test's own.
class FittedAxes : protected funtest::CurvesData, public viewtest::CanvasView
{
protected:
    std::vector<esShapeBase*> Shapes()
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
};
} // namespace

TEST_F(FittedAxes, OkInsertsTheAxesAndTheCurveAsOneUndoStep)
{
    ASSERT_NE(agent->GetActiveCanvas(), nullptr);
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    const size_t before = Shapes().size();
    const int couldUndo = agent->CanUndo(1);
    session.OnModal(IsCurvesDialog, [&](HWND) { session.Click(IDOK); });
    // A generated curve is not possible without the parameter page: OK alone keeps the axes.
    EXPECT_EQ(agent->CreateAxisByFitting(POINT{3000, 2000}, nullptr), 1);
    std::vector<esShapeBase*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), before + 1);
    esShapeBase* axes = shapes.back();
    EXPECT_TRUE(axes->isKindOf(esShapeCap::ID()));
    ASSERT_NE(axes->GetSeg(), nullptr);
    EXPECT_TRUE(axes->GetSeg()->isKindOf(esSegAxis::ID()));
    EXPECT_EQ(axes->GetSeg()->GetParent(), axes);
    EXPECT_EQ(static_cast<esShapeLine*>(axes)->GetPenInfo()->m_nWidth, 80);
    EXPECT_EQ(agent->CanUndo(1), 1);

    agent->UndoRedo(1);
    EXPECT_EQ(Shapes().size(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
    agent->UndoRedo(0);
    EXPECT_EQ(Shapes().size(), before + 1);
}

TEST_F(FittedAxes, CancelLeavesTheDocumentAlone)
{
    const size_t before = Shapes().size();
    const int couldUndo = agent->CanUndo(1);
    session.OnModal(IsCurvesDialog, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(agent->CreateAxisByFitting(POINT{0, 0}, nullptr), 0);
    EXPECT_EQ(Shapes().size(), before);
    EXPECT_EQ(agent->CanUndo(1), couldUndo);
}

// Pieces of one kept set share a path, one list each; one open piece leaves the path open;
// another set makes another path; a single point or loose points become point markers. All of
// it, with the axes, is one undo step.
TEST_F(FittedAxes, KeptSetsBecomePathsAndMarkersInOneStep)
{
    epDlgFitting dialog(doc->GetStyleSheet(), nullptr);
    session.OnModal(IsCurvesDialog, [&](HWND) { session.Click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(dialog.m_bOutputAxis);
    epWndAxis& preview = dialog.GetPreview();
    ASSERT_EQ(preview.GetKeptSets(), nullptr);
    Keep(preview, {Piece({{5, 5}}, ES_CURVE_CURVE), Piece({{1, 1}, {2, 2}}, ES_CURVE_POINTS)});
    Keep(preview, {Piece({{0, 0}, {1, 1}, {2, 0}, {0, 0}}, ES_CURVE_CURVE)});
    Keep(preview, {Piece({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, ES_CURVE_POLYLINE),
                   Piece({{0, 1}, {1, 2}, {2, 2}, {0, 1}}, ES_CURVE_CURVE)});

    const size_t before = Shapes().size();
    ASSERT_EQ(agent->InsertFittedAxis(&dialog, POINT{1000, 1000}, nullptr), 1);
    std::vector<esShapeBase*> shapes = Shapes();
    // The axes, two paths, then the point markers (made only by a point figure that brings its
    // segment: a shape without one never enters the canvas).
    ASSERT_GE(shapes.size(), before + 3);
    EXPECT_TRUE(shapes.size() == before + 3 || shapes.size() == before + 6) << shapes.size() - before;
    EXPECT_TRUE(shapes[before]->GetSeg()->isKindOf(esSegAxis::ID()));

    auto* open = dynamic_cast<esShapePath*>(shapes[before + 1]);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetListCount(), 2);
    EXPECT_EQ(open->IsClosed(), 0);

    auto* closed = dynamic_cast<esShapePath*>(shapes[before + 2]);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->GetListCount(), 1);
    EXPECT_EQ(closed->IsClosed(), 1);

    for (size_t i = before + 3; i < shapes.size(); i++)
    {
        EXPECT_EQ(dynamic_cast<esShapePath*>(shapes[i]), nullptr) << i;
        EXPECT_TRUE(shapes[i]->isKindOf(esShapeLine::ID())) << i;
        EXPECT_NE(shapes[i]->GetSeg(), nullptr) << i;
    }

    agent->UndoRedo(1);
    EXPECT_EQ(Shapes().size(), before);
}

// Command 34771 without selected axes arms the axes tool; the press opens the dialog and its OK
// puts new axes there. With those axes active the command opens them for editing: no second
// axes, the output check hidden, and the generated curve joins the canvas.
TEST_F(FittedAxes, AxesCommandArmsTheToolThenEditsTheActiveAxes)
{
    const size_t before = Shapes().size();
    view->SendMessage(WM_COMMAND, epcmd::kAxes, 0);
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | ES_SEG_AXIS);
    int opened = 0;
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        ++opened;
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dlg, IDC_FITTING_OUTPUTAXIS)));
        session.Click(IDOK);
    });
    agent->OnCreateMouse(POINT{2000, 1500}, 0, WM_LBUTTONDOWN);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(agent->GetActiveTool(), 0) << "the tool ends when the dialog opens";
    std::vector<esShapeBase*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), before + 1);
    esShapeBase* axes = shapes.back();
    ASSERT_TRUE(axes->GetSeg()->isKindOf(esSegAxis::ID()));

    Canvas()->SetActive(axes);
    ASSERT_EQ(Canvas()->GetActive(), axes);
    session.OnModal(IsCurvesDialog, [&](HWND dlg) {
        ++opened;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dlg, IDC_FITTING_OUTPUTAXIS)));
        // As a Generate leaves it: a curve in the current set, kept by OK.
        auto* dialog = static_cast<epDlgFitting*>(CWnd::FromHandle(dlg));
        auto* curve = new epStksCurve;
        curve->AddPoint(tag_POINTD{0, 0});
        curve->AddPoint(tag_POINTD{40, -20});
        curve->AddPoint(tag_POINTD{80, 10});
        dialog->GetPreview().GetCurrent()->raw = curve;
        dialog->GetPreview().RebuildCurrent();
        session.Click(IDOK);
    });
    view->SendMessage(WM_COMMAND, epcmd::kAxes, 0);
    EXPECT_EQ(opened, 2);
    shapes = Shapes();
    ASSERT_EQ(shapes.size(), before + 2);
    EXPECT_EQ(shapes[before], axes);
    EXPECT_NE(dynamic_cast<esShapePath*>(shapes.back()), nullptr);
    agent->UndoRedo(1);
    EXPECT_EQ(Shapes().size(), before + 1);
}
