// Dragging on the active canvas with no drawing tool: a press on a shape selects it, and a press
// on a selected shape (or one of its handles) starts a drag that the library's drawing modifier
// carries to the release, where it becomes one undo step whose command is the drag's edit type.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <memory>

#include "app/view/epwindow.h"
#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapelist.h"
#include "document/core/epinput.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esshapebase.h"

namespace
{
// The pointer snaps to candidates this many pixels away.
const int kDragSnapPixels = 8;
// The move of the selection, and the clip kind of its drag-and-drop.
const int kEditMove = 1106;
const int kClipGraphics = 4;

int IsDragEdit(int edit)
{
    return edit == 881 || edit == 882 || edit == 883 || edit == 951 || (edit >= 1104 && edit <= 1120) ||
           (edit >= 8001 && edit <= 8003);
}
} // namespace

int epUIViewAgent::BeginCanvasDrag(POINT docPt)
{
    EndCanvasDrag(0);
    // The page's drawing layer takes presses on its shapes even while the text has the caret.
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || m_nActiveTool || GetEditMode(EP_EDIT_TEMPORARY)) return 0;
    // In the rotation mode the frame's handles are what a press meets.
    const DWORD viewMode = HitTestViewMode();
    if (viewMode) PlaceRotateHandles(canvas);
    auto hit = [&](esHitTest& test) {
        test.Initialize(docPt, GetActiveGPage(), 100, m_bFineHit);
        test.SetViewMode(viewMode, 0);
        test.m_dwFlags = 1;
        const int r = canvas->HitTestGraphics(&test);
        test.OnEndHitTest();
        return r == 1;
    };
    // The scale handles of a canvas in text lie outside its drawing's own hit test.
    {
        esHitTest handles;
        handles.Initialize(docPt, GetActiveGPage(), 100, m_bFineHit);
        if (canvas->HitTestScaleBox(&handles) && BeginFrameScale(&handles)) return 1;
    }
    esHitTest test;
    if (!hit(test)) return 0;
    esObject* obj = test.GetSelObj();
    int selected = 0;
    if (test.GetSelType() == 1 && obj && obj->isKindOf(esShapeBase::ID()))
    {
        // A press on a shape not yet selected selects it alone; the drag then moves it.
        canvas->SetSelObj(static_cast<esShapeBase*>(obj), 3);
        canvas->InvalidateState();
        Invalidate();
        selected = 1;
        if (!hit(test)) return 1;
    }
    // A press that neither selected a shape nor begins a drag (the empty page, the canvas
    // itself) stays with the text.
    if (!IsDragEdit(test.GetEditState())) return selected;
    m_pDrag.reset(new esDrawingModifier(GetDocument(), &test, 0));
    if (!m_pDrag->GetCanvas() || !m_pDrag->GetEditType())
    {
        m_pDrag.reset();
        return 1;
    }
    m_bDragStarted = 0;
    m_snapManager.InitSnap(m_pDrag->GetSnapType(), m_pDrag->IsMoveLinkObjPoint());
    if (m_pWnd) m_pWnd->SetCapture();
    return 1;
}

int epUIViewAgent::MoveCanvasDrag(POINT docPt)
{
    if (m_frameScale.canvas) return MoveFrameScale(docPt);
    if (!m_pDrag) return 0;
    if (!m_bDragStarted)
    {
        if (m_pDrag->GetEditType() == kEditMove && (GetMouseFlags() & ES_DRAG_SHIFT)) return TurnDragIntoDragOut();
        if (!m_pDrag->OnInitializeProcess())
        {
            // Nothing could start: the press stays a click.
            m_pDrag.reset();
            ::ReleaseCapture();
            return 1;
        }
        m_bDragStarted = 1;
    }
    if (m_pDrag->GetEditType() == kEditMove)
    {
        RECT client{0, 0, 0, 0};
        GetClientRect(&client);
        const POINT at = DocToClient(docPt, -1);
        if (client.right > client.left &&
            (at.x < client.left || at.x >= client.right || at.y < client.top || at.y >= client.bottom))
            return TurnDragIntoDragOut();
    }
    tag_REFLINE_OPTION option;
    GetOrigin(option);
    m_snapManager.Initialize(nullptr, nullptr, zPoint(docPt), 0, Gdiplus::PointF(option.xOrigin, option.yOrigin),
                             m_nGridStep);
    const UINT flags = GetMouseFlags();
    RECT moved{0, 0, 0, 0};
    m_pDrag->GetMovementRect(zPoint(docPt), &moved);
    if (m_snapManager.OnBeginSnap(DeviceToDoc(kDragSnapPixels, kDragSnapPixels).cx) &&
        m_pDrag->OnPreSnapPoint(&m_snapManager, flags) && !m_pDrag->SnapPoint(&m_snapManager))
        m_pDrag->GetCanvas()->SnapSnapPoint(m_pDrag->GetEditType(), &m_snapManager);
    m_snapManager.OnEndSnap(zRect(moved), 0, [](WORD, Gdiplus::PointF&) {});
    if (m_pDrag->OnMouseMove(&m_snapManager, flags)) Invalidate();
    return 1;
}

int epUIViewAgent::EndCanvasDrag(int commit)
{
    if (m_frameScale.canvas) return EndFrameScale(commit);
    if (!m_pDrag) return 0;
    std::unique_ptr<esDrawingModifier> drag = std::move(m_pDrag);
    ::ReleaseCapture();
    if (m_bDragStarted)
    {
        if (!commit)
            drag->CancellProcess();
        else if (drag->GetEditType() == 1110)
            drag->EndCopyMove();
        else if (!drag->IsEmpty() && OnBeginModify(drag->GetEditType()))
        {
            drag->OnEndProcess(0, 0);
            OnEndModify(0, 0);
        }
        esCanvas::m_shape_list.Clear();
    }
    m_bDragStarted = 0;
    m_snapManager.Clear();
    Invalidate();
    return 1;
}

int epUIViewAgent::TurnDragIntoDragOut()
{
    std::unique_ptr<esDrawingModifier> drag = std::move(m_pDrag);
    if (m_bDragStarted)
    {
        drag->CancellProcess();
        esCanvas::m_shape_list.Clear();
    }
    m_bDragStarted = 0;
    m_snapManager.Clear();
    ::ReleaseCapture();
    SetActiveTool(0, 0);
    Invalidate();
    DragOut(kClipGraphics);
    return 1;
}
