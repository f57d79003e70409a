// Axes with fitted function curves: the function-curve dialog runs, and its OK turns the kept
// curve sets into shapes of the active canvas as one undo step. Loose points become point
// markers, every other curve piece one segment list, and the pieces of one kept set share one
// path shape, closed only when every piece of it is closed.
#include "app/agents/epuiagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <cmath>
#include <vector>

#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/function/epstks.h"
#include "app/shell/epmainframe.h"
#include "base/zgeometry.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/plots/esaxisobj.h"
#include "document/plots/esseqs.h"
#include "document/segments/essegaxis.h"
#include "document/segments/essegline.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace
{
// The undo step of every shape creation.
const int kFittingStep = 0x8000000;
// The properties an axes shape exchanges with the dialog.
const DWORD kFittingAxisProps = 0x1000027;
// A point marker.
const WORD kFittingPointMarker = 0x6001;
// Function units to document units.
const float kFittingUnitScale = 100.0f;
} // namespace

// The shapes one OK makes, in the order they go into the canvas.
struct epFittingBuild
{
    Gdiplus::Matrix matrix;
    esStyleSheet* sheet = nullptr;
    esSnapManager snap;
    std::vector<esShapeBase*> made;
    // The entry's path, made by its first run; null until then.
    esShapePath* path = nullptr;
    // Cleared by any open run of the entry.
    int closed = 1;
};

int epUIAgent::CreateAxisByFitting(POINT point, esShapeBase* shape)
{
    SetActiveTool(0, 1);
    if (shape && shape->GetSeg()) point = shape->GetSeg()->GetAcmePoint(0);
    epDlgFitting dialog(GetStyleSheet(), GetMainFrame());
    if (shape)
    {
        dialog.m_bOutputAxis = FALSE;
        shape->LoadProp(dialog.GetPropManager(), kFittingAxisProps);
    }
    const int result = DoModal(&dialog, FALSE) == IDOK ? InsertFittedAxis(&dialog, point, shape) : 0;
    Invalidate();
    return result;
}

int epUIAgent::InsertFittedAxis(epDlgFitting* dialog, POINT point, esShapeBase* shape)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!dialog || !canvas || m_pFitting || !OnBeginModify(kFittingStep)) return 0;
    epFittingBuild build;
    build.sheet = GetStyleSheet();
    // The pieces find the build through the agent only while this call runs, even when a
    // damaged curve throws.
    struct Scope
    {
        epFittingBuild*& slot;
        ~Scope() { slot = nullptr; }
    } scope{m_pFitting};
    m_pFitting = &build;

    if (shape)
    {
        shape->SaveProp(dialog->GetPropManager(), kFittingAxisProps);
        esSeg* seg = shape->GetSeg();
        if (seg && seg->isKindOf(esSegAxis::ID()))
            static_cast<esSegAxis*>(seg)->GetAxisTransfrom(build.matrix, point);
        else
            build.matrix.Translate((float)point.x, (float)point.y);
    }
    else
    {
        esMatrix view;
        view.SetViewMode((DWORD)GetRefLineMode(), zPoint(point));
        build.matrix.Multiply(&view, Gdiplus::MatrixOrderAppend);
        build.matrix.Translate((float)point.x, (float)point.y, Gdiplus::MatrixOrderAppend);
    }

    if (dialog->m_bOutputAxis)
    {
        WORD labelFlags = 0, arrow = 0;
        esAxisObj* axisObj = dialog->GetAxisObject(labelFlags);
        esPenInfo* pen = dialog->GetAxisPen(arrow);
        auto* cap = new esShapeCap;
        auto* axis = new esSegAxis;
        cap->Insert(axis, nullptr, 0);
        axis->Initialize(build.sheet, axisObj, dialog->GetAxisFontIndex(), labelFlags);
        if (pen) *cap->GetPenInfo() = *pen;
        cap->SetCaps(cap->GetStartCap(), arrow);
        cap->AppendMatrix(&build.matrix, nullptr);
        build.made.push_back(cap);
    }

    for (epStksSet* set = dialog->GetKeptCurves(); set; set = set->next)
    {
        build.path = nullptr;
        build.closed = 1;
        set->EnumPieces([this](epStks* piece) { AddFittedCurve(piece); });
        esShapePath* path = build.path;
        if (!path) continue;
        if (path->IsEmpty())
        {
            delete path;
            continue;
        }
        if (build.closed) path->CloseFigure(1);
        path->OnCreate(build.sheet);
        path->AppendMatrix(&build.matrix, nullptr);
        build.made.push_back(path);
    }
    m_pFitting = nullptr;

    if (build.made.empty())
    {
        // Nothing to insert: the step closes empty.
        OnEndModify(0, 0);
        return 0;
    }
    esShapeBase* first = nullptr;
    for (esShapeBase* made : build.made)
    {
        canvas->AddItem(made, 1);
        made->SetUnAddInfo();
        canvas->SetSelObj(made, first ? 4 : 3);
        if (!first) first = made;
    }
    OnEndModify(0, 0);
    Invalidate();
    return 1;
}

void epUIAgent::AddFittedCurve(const esSeqs* piece)
{
    epFittingBuild* build = m_pFitting;
    const int count = piece ? piece->GetCount() : 0;
    if (!build || count <= 0) return;
    std::vector<Gdiplus::PointF> pts((size_t)count);
    std::vector<POINT> whole((size_t)count);
    const tag_POINTD* src = piece->GetPoints();
    for (int i = 0; i < count; i++)
    {
        pts[(size_t)i] = Gdiplus::PointF((float)(src[i].x * kFittingUnitScale), (float)(src[i].y * kFittingUnitScale));
        whole[(size_t)i] = POINT{(LONG)std::lround(pts[(size_t)i].X), (LONG)std::lround(pts[(size_t)i].Y)};
    }

    const int type = piece->GetCurveType();
    if (type == ES_CURVE_POINTS || count == 1)
    {
        build->snap.Clear();
        for (const Gdiplus::PointF& p : pts)
        {
            build->snap.ResetSnapPoint(p, 0);
            auto* marker = new esShapeLine(&build->snap, kFittingPointMarker, 0);
            // A figure without its segment could be neither drawn, stored nor undone.
            if (!marker->GetSeg())
            {
                delete marker;
                continue;
            }
            marker->AppendMatrix(&build->matrix, nullptr);
            build->made.push_back(marker);
        }
        return;
    }

    // Closed: three or more points whose ends are less than half a unit apart.
    const tag_POINTD& a = src[0];
    const tag_POINTD& b = src[count - 1];
    if (count < 3 || esSeqs::dist(a, b) >= 0.5) build->closed = 0;
    if (!build->path) build->path = new esShapePath;

    auto* list = new esSegList;
    esSeg* seg = nullptr;
    if (type == ES_CURVE_POLYLINE && count == 4)
        seg = new esSegLine(zPoint(whole[0]), zPoint(whole[3]), nullptr);
    else if (type == ES_CURVE_POLYLINE)
        seg = esSegGon::FromBezer(pts.data(), count);
    else
        seg = new esSegBezier(whole.data(), count);
    if (seg) list->AddSegObject(seg, 1);
    build->path->AddSegListEx(list);
}
