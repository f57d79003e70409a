// Interactive shape creation in the editor view: arming a drawing tool, starting the creator at
// the first press, feeding it every mouse event through one snap cycle, and inserting the
// finished shape into the active canvas as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "base/zgeometry.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegholder.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeholder.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The kind armed last, shared by every view (user-interface thread only).
int g_lastCreateKind = 0;

// Messages of the creation loop.
enum : int
{
    kCancel = 31,
    kMove = 0x200,
    kLeftDown = 0x201,
    kLeftUp = 0x202,
    kRightUp = 0x205,
};

const int kCreating = 0x8000000;
} // namespace

int epUIViewAgent::GetLastCreateKind()
{
    return g_lastCreateKind;
}

void epUIViewAgent::GetToolPen(esPenInfo& out)
{
    out = esSetting::m_def_pen;
    epMainFrame* frame = GetMainFrame();
    if (!frame) return;
    if (xButtonValue* colour = frame->FindValue(1)) out.m_crColor = colour->GetValue();
    if (xButtonValue* width = frame->FindValue(2))
    {
        const int w = (int)width->GetValue();
        out.m_nWidth = w < 16 ? esPenInfo::get_pen_width(w) : w;
    }
    if (xButtonValue* dash = frame->FindValue(3))
    {
        const DWORD d = dash->GetValue();
        if (d <= 15) out.m_dwStyle = (out.m_dwStyle & ~(DWORD)0xF) | d;
    }
}

int epUIViewAgent::BeginCreateShape(int kind)
{
    EndComposition(TRUE);
    if (esCanvas* canvas = GetActiveCanvas()) canvas->SetFocus();
    const int given = kind;
    if (kind)
    {
        g_lastCreateKind = kind;
        Invalidate();
    }
    else
    {
        kind = g_lastCreateKind;
        if (kind == 0xA010)
        {
            // A picture stamp is never repeated.
            ::ReleaseCapture();
            g_lastCreateKind = 0;
            SetActiveTool(0, 1);
            return 0;
        }
        if (!kind) return 0;
    }
    const int snapType = m_shapeCreator.Initialize(kind);
    m_snapManager.InitSnap((WORD)snapType, (kind & 0xF000) == 0x9000 ? 1 : 0);
    SetEditMode(0);
    SetActiveTool(kind | kCreating, 1);
    if (given && GetActiveCanvas() && GetActiveCanvas()->GetActive())
        GetActiveCanvas()->SetSelObj(nullptr, 3);
    return 1;
}

int epUIViewAgent::StartCreation()
{
    const int kind = m_nActiveTool & 0xFFFF;
    if (!(m_nActiveTool & kCreating) || !kind) return 0;
    // Axes with fitted curves are made by their dialog at the pressed point.
    if (kind == 0x5006)
    {
        CreateAxisByFitting(m_snapManager.GetSnapPoint(0), nullptr);
        return 0;
    }
    esPenInfo pen;
    GetToolPen(pen);
    if (!m_shapeCreator.GetCreateType())
    {
        SetActiveTool(0, 1);
        return 0;
    }
    // The other special kinds (labels, formula boxes, picture stamps, user symbols, child labels)
    // start through their own dialogs and placements, which are not part of the view yet: they
    // start nothing. Bonds are made by the creator with the bond kind as parameter.
    switch (kind)
    {
    case 0x600D:
    case 0x8805:
    case 0xA002:
    case 0xA010:
    case 0xB002: return 0;
    default: break;
    }
    // A kind whose shape would have no figure leaves no empty shape behind.
    if (!CanCreateKind(kind)) return 0;
    m_shapeCreator.SetCreateInfo(&m_snapManager, pen, (DWORD)m_nCreateParam);
    if (!m_shapeCreator.IsAvailability()) return 0;
    m_nActiveTool = kCreating;
    Gdiplus::Matrix reference = m_snapManager.GetRefrenceMatrix();
    esMatrix view;
    view.SetViewMode((DWORD)GetRefLineMode(), zPoint(m_snapManager.GetSnapPoint(0)));
    m_shapeCreator.SetMatrixs(&view, &reference);
    return 1;
}

void epUIViewAgent::CreateShapeLoop(POINT& point, int flags, int message)
{
    if (m_nActiveTool != kCreating) return;
    SnapPoint(point.x, point.y, (UINT)flags, nullptr);
    point = m_snapManager.GetSnapPoint(0);
    if (!m_shapeCreator.IsAvailability()) return;
    if (message == kCancel)
    {
        m_shapeCreator.ClearCreateInfo();
        Invalidate();
        BeginCreateShape(0);
        return;
    }
    if (message == kLeftUp && m_pWnd)
    {
        // The release is the creation's last word: one queued move must not follow it.
        ::Sleep(50);
        MSG pending;
        ::PeekMessage(&pending, m_pWnd->GetSafeHwnd(), WM_MOUSEMOVE, 0x20E, PM_REMOVE);
    }

    esShapeBase* shape = m_shapeCreator.SetPoint(&m_snapManager, flags, message);
    if (shape)
    {
        ::ReleaseCapture();
        if (shape->GetParent())
            OnShapeEdited(shape);
        else
        {
            esCanvas* canvas = GetActiveCanvas();
            esSeg* seg = shape->GetSeg();
            if (canvas && seg && seg->type() == ES_SEG_BOND && seg->isKindOf(esSegBond::ID()))
            {
                if (OnBeginModify(kCreating))
                {
                    shape = InsertBond(canvas, shape);
                    OnEndModify(0, 0);
                }
                else
                {
                    delete shape;
                    shape = nullptr;
                }
            }
            else if (canvas && OnBeginModify(kCreating))
            {
                shape->OnCreate(GetStyleSheet());
                canvas->AddItem(shape, 1);
                shape->SetUnAddInfo();
                canvas->SetSelObj(shape, 2);
                OnEndModify(0, 0);
                if (FinishTableHolder(shape)) return;
            }
            else
            {
                delete shape;
                shape = nullptr;
            }
            Invalidate();
        }
        m_snapManager.Clear();
        Invalidate();
    }
    if (m_shapeCreator.IsAvailability()) return;
    BeginCreateShape(0);
    ContinueBondChain(shape);
}

int epUIViewAgent::FinishTableHolder(esShapeBase* shape)
{
    if (!shape->isOf(esShapeHolder::ID())) return 0;
    auto* holder = static_cast<esShapeHolder*>(shape);
    esSeg* seg = holder->GetSeg();
    if (!seg || seg->type() != ES_SEG_HOLDER_TABLE) return 0;
    holder->InitTextObj();
    // The table's text takes over from the tool; the table pencil a single cell would go on
    // with draws nothing yet, so no tool stays.
    m_snapManager.Clear();
    SetActiveTool(0, 1);
    Invalidate();
    return 1;
}

esShapeBase* epUIViewAgent::InsertBond(esCanvas* canvas, esShapeBase* shape)
{
    auto* bond = static_cast<esSegBond*>(shape->GetSeg());
    esShapeBase* kept = nullptr;
    if (bond->CreateHxLines(canvas, &m_snapManager, esObject::GetUndo()) == 0)
    {
        canvas->AddItem(shape, 1);
        shape->SetUnAddInfo();
        shape->OnItemModified();
        kept = shape;
    }
    else
        // Its ring's bonds, or the kind it gave the bond it was dropped on, replace it.
        delete shape;
    canvas->SetSelObj(nullptr, 3);
    Invalidate();
    return kept;
}

int epUIViewAgent::BeginCreateBond(int kind, int ring)
{
    const int param = ring ? kind | 0x40 : kind;
    if (kind < 0 || kind > (ring ? 4 : 17)) return 0;
    esSegBond::m_nDefaultR = 2800;
    m_nCreateParam = param;
    esSnapManager::SetParam(param);
    return BeginCreateShape(ES_SEG_BOND);
}

void epUIViewAgent::ContinueBondChain(esShapeBase* finished)
{
    // A plain bond just finished starts the next one at its first end, pointing away from it.
    if (m_nActiveTool != (kCreating | ES_SEG_BOND) || m_nCreateParam != 0 || !finished) return;
    esSeg* seg = finished->GetSeg();
    esCanvas* canvas = GetActiveCanvas();
    if (!seg || seg->type() != ES_SEG_BOND || !canvas || finished->GetParent() != canvas) return;
    canvas->SetSelObj(nullptr, 3);
    const POINT a = seg->GetAcmePoint(0);
    const POINT b = seg->GetAcmePoint(1);
    m_snapManager.ResetSnapPointPos(a);
    const int level = m_snapManager.begin_read();
    const int started = StartCreation();
    m_snapManager.end_read(level);
    if (!started || m_nActiveTool != kCreating) return;
    if (m_pWnd) m_pWnd->SetCapture();
    // The loop snaps page points: the canvas's point goes back out first.
    Gdiplus::Point ahead((INT)(2 * (INT64)a.x - b.x), (INT)(2 * (INT64)a.y - b.y));
    canvas->ToExternal(&ahead, 1);
    POINT next{ahead.X, ahead.Y};
    CreateShapeLoop(next, 0, kMove);
}

int epUIViewAgent::OnCreateMouse(POINT docPt, UINT keys, int message)
{
    if (!(m_nActiveTool & kCreating)) return 0;
    // Only Shift and Ctrl reach the creator.
    const int flags = (int)(keys & (MK_SHIFT | MK_CONTROL));
    if (m_nActiveTool != kCreating)
    {
        // Armed: only a press starts the creation.
        if (message != kLeftDown) return 1;
        SetEditMode(EP_EDIT_NORMAL);
        SnapPoint(docPt.x, docPt.y, (UINT)flags, nullptr);
        const int level = m_snapManager.begin_read();
        const int started = StartCreation();
        m_snapManager.end_read(level);
        if (!started || m_nActiveTool != kCreating) return 1;
        if (m_pWnd) m_pWnd->SetCapture();
    }
    POINT at = docPt;
    CreateShapeLoop(at, flags, message);
    return 1;
}
