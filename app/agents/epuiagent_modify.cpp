// Scaling the frame of a canvas that stands in text by one of its eight handles: corners keep
// the frame's proportions by sliding along its diagonal, edges move alone; the frame shows as
// an inverting dotted outline while the button is held and becomes one undo step at the release.
// Beside it the two vertex tools, which add a point to a selected shape or delete one.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>

#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseg.h"

namespace
{
// The undo step, and the edit state of a press on a frame handle.
const int kScaleFrameEdit = 880;
// The vertex tools (and their undo steps), and their cursors: a point can or cannot be added,
// one can be deleted, and the delete tool's own.
const int kToolDeletePoint = 959;
const int kToolAddPoint = 960;
const int kCursorCanAdd = 805;
const int kCursorCannotAdd = 806;
const int kCursorCanDelete = 816;
const int kCursorDeleteTool = 817;

// The corner a corner handle moves, and the one it keeps.
void CornersOf(const RECT& r, int handle, POINT& moving, POINT& fixed)
{
    const POINT tl{r.left, r.top}, tr{r.right, r.top}, br{r.right, r.bottom}, bl{r.left, r.bottom};
    const POINT corners[4] = {tl, tr, br, bl};
    moving = corners[handle];
    fixed = corners[(handle + 2) % 4];
}

int SameFrame(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

RECT epUIViewAgent::ScaleFrameRect(const RECT& frame, int handle, POINT pt)
{
    RECT r = frame;
    if (handle >= 0 && handle <= 3)
    {
        POINT moving, fixed;
        CornersOf(frame, handle, moving, fixed);
        const double dx = moving.x - fixed.x, dy = moving.y - fixed.y;
        const double length2 = dx * dx + dy * dy;
        // A frame without a diagonal has no proportions to keep.
        if (length2 <= 0) return frame;
        const POINT foot = esGraph::GetVertFoot(fixed, moving, pt);
        // Past the kept corner the frame collapses onto it.
        const double along = ((foot.x - fixed.x) * dx + (foot.y - fixed.y) * dy) / length2;
        const POINT to = along <= 0 ? fixed : foot;
        const LONG left = std::min(to.x, fixed.x), right = std::max(to.x, fixed.x);
        const LONG top = std::min(to.y, fixed.y), bottom = std::max(to.y, fixed.y);
        return RECT{left, top, right, bottom};
    }
    switch (handle)
    {
    case 4: r.left = std::min(pt.x, frame.right); break;
    case 5: r.top = std::min(pt.y, frame.bottom); break;
    case 6: r.right = std::max(pt.x, frame.left); break;
    case 7: r.bottom = std::max(pt.y, frame.top); break;
    default: break;
    }
    return r;
}

POINT epUIViewAgent::FrameHandlePoint(const RECT& frame, int handle)
{
    const LONG cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
    const LONG x = (handle == 1 || handle == 2 || handle == 6) ? frame.right
                   : (handle == 5 || handle > 6)              ? cx
                                                               : frame.left;
    const LONG y = (handle == 0 || handle == 1 || handle == 5)   ? frame.top
                   : (handle == 2 || handle == 3 || handle == 7) ? frame.bottom
                                                                 : cy;
    return POINT{x, y};
}

int epUIViewAgent::BeginFrameScale(esHitTest* test)
{
    if (!test || test->GetEditState() != kScaleFrameEdit) return 0;
    // The hit names the canvas whose handle it met: the text keeps its caret meanwhile.
    esObject* hit = test->GetSelObj();
    esCanvas* canvas = hit && hit->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(hit) : GetEditCanvas();
    if (!canvas) return 0;
    const int handle = test->GetSelValue();
    if (handle < 0 || handle > 7) return 0;
    const zRect& solid = canvas->GetSolidRect(1);
    m_frameScale.canvas = canvas;
    m_frameScale.handle = handle;
    m_frameScale.start = RECT{solid.left, solid.top, solid.right, solid.bottom};
    m_frameScale.frame = m_frameScale.start;
    m_frameScale.drawn = 0;
    SetCursorPosDoc(FrameHandlePoint(m_frameScale.start, handle), 1);
    ShowCursorId(HitCursorOf(*test));
    if (m_pWnd) m_pWnd->SetCapture();
    return 1;
}

void epUIViewAgent::DrawFrameOutline(const RECT& frame)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (!m_pWnd || IsDetached() || client.right <= client.left) return;
    POINT corners[4] = {{frame.left, frame.top}, {frame.right, frame.top}, {frame.right, frame.bottom},
                        {frame.left, frame.bottom}};
    DocPointsToClient(corners, 4, -1);
    m_pWnd->DrawInClientDC([&](CDC* dc) {
        HDC h = dc->GetSafeHdc();
        const int saved = ::SaveDC(h);
        HPEN pen = ::CreatePen(PS_DOT, 1, RGB(0, 0, 0));
        ::SelectObject(h, pen);
        ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
        // Drawn again, the outline is gone.
        ::SetROP2(h, R2_NOTXORPEN);
        ::Polygon(h, corners, 4);
        ::RestoreDC(h, saved);
        ::DeleteObject(pen);
    });
}

int epUIViewAgent::MoveFrameScale(POINT docPt)
{
    if (!m_frameScale.canvas) return 0;
    const RECT next = ScaleFrameRect(m_frameScale.start, m_frameScale.handle, docPt);
    if (m_frameScale.drawn && SameFrame(next, m_frameScale.frame)) return 1;
    if (m_frameScale.drawn) DrawFrameOutline(m_frameScale.frame);
    m_frameScale.frame = next;
    DrawFrameOutline(next);
    m_frameScale.drawn = 1;
    return 1;
}

int epUIViewAgent::EndFrameScale(int commit)
{
    esCanvas* canvas = m_frameScale.canvas;
    if (!canvas) return 0;
    m_frameScale.canvas = nullptr;
    ::ReleaseCapture();
    if (m_frameScale.drawn) DrawFrameOutline(m_frameScale.frame);
    RECT frame = m_frameScale.frame;
    // A collapsed frame scales nothing: no empty step is recorded.
    const int sized = frame.right > frame.left && frame.bottom > frame.top;
    if (commit && sized && m_frameScale.drawn && !SameFrame(frame, m_frameScale.start) &&
        OnBeginModify(kScaleFrameEdit))
    {
        canvas->OnEdit(1, 0);
        canvas->ScaleFrame(&frame, m_frameScale.handle);
        canvas->OnEdit(0, 0);
        OnEndModify(0, 0);
    }
    Invalidate();
    return 1;
}

void epUIViewAgent::ScaleCanvasFrame(esHitTest* test)
{
    BeginFrameScale(test);
}

// ---------------------------------------------------------------- the vertex tools

int epUIViewAgent::AddControlPoint(POINT docPt, int query)
{
    esCanvas* canvas = GetEditCanvas();
    if (!canvas) return 0;
    const int width = esHitTest::GetHittingWidth(GetZoom(), m_bFineHit);
    const int can = canvas->AddNewPoint(zPoint(docPt), 1, 0, width);
    if (query)
    {
        ShowCursorId(can ? kCursorCanAdd : kCursorCannotAdd);
        return can;
    }
    if (!can || !OnBeginModify(kToolAddPoint)) return 0;
    const int added = canvas->AddNewPoint(zPoint(docPt), 0, 0, width);
    OnEndModify(1, 0);
    return added;
}

int epUIViewAgent::EditAcme(POINT docPt, int query)
{
    int result = 0;
    if (esCanvas* canvas = GetEditCanvas())
    {
        esHitTest test;
        test.Initialize(docPt, GetActiveGPage(), GetZoom(), m_bFineHit);
        esObject* hit = canvas->HitTestAcme(&test) ? test.GetSelObj() : nullptr;
        if (hit && hit->isKindOf(esSeg::ID()))
        {
            esSeg* seg = static_cast<esSeg*>(hit);
            const int index = test.GetSelValue();
            // Asked first: a point the segment refuses records no step.
            const int can = seg->DeletePoint(index, 1);
            if (query)
            {
                if (can) ShowCursorId(kCursorCanDelete);
                result = can ? 1 : 0;
            }
            else if (can && OnBeginModify(kToolDeletePoint))
            {
                canvas->OnEdit(1, 0);
                result = seg->DeletePoint(index, 0) ? 1 : 0;
                canvas->OnEdit(0, 0);
                OnEndModify(1, 0);
            }
        }
    }
    // The tool's own cursor, except over a point the hover found it can delete.
    if (m_nActiveTool == kToolDeletePoint && !(query && result)) ShowCursorId(kCursorDeleteTool);
    return result;
}
