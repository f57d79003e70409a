// The mouse work of the cutting line and the outline tool: snapping each point, the not-xor
// rubber band on the window, the drag that a press starts, and the undo steps that the finished
// line (953) and the closed outline (1082) make; and the outline editor of edit mode 8.
#include "app/agents/epuiviewagent.h"
#include "base/znocopy.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <memory>

#include "app/view/epwindow.h"
#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/espagelist.h"
#include "document/geometry/eshittest.h"
#include "document/shapes/espointlist.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xdrager.h"

namespace
{
// Points are snapped and drawn straight onto the window, and the document is touched only between
// OnBeginModify and OnEndModify. The cutting line and the new outline grow over many calls:
// TrackPolyline uses CutLinePoints() and a static band end, TrackArea a static border, and each
// empties its store after handing the shape to the canvas. EditAreaBorder keeps nothing between
// calls; it follows a press to its release and previews a drag on a local copy. The cutting line
// is held in the canvas's internal coordinates, the outline in document coordinates, so
// PolyCanvasDC takes the canvas transform as an option.
const int kPolyCursorPress = 525, kPolyCursorMove = 524, kAreaCursorClose = 888;
const int kPolyUndoCut = 953, kAreaUndoNew = 1082, kAreaUndoClick = 1084, kAreaUndoDrag = 1081;
const DWORD kAreaEditMode = 8;
const int kAreaPolygonKind = 2;
const int kPolySysCross = 32515, kPolySysArrow = 32512, kPolySysSizeAll = 32646;
const int kAreaCursorEdge = 1894, kAreaCursorVertex = 145;
const DWORD kAreaClickMs = 200;
// The snap flag of Shift: the point stays as given.
const UINT kPolySnapRaw = 4;

// Where the rubber band was last drawn to, for every view.
POINT& PolyBandEnd()
{
    static POINT end{0, 0};
    return end;
}

// The outline being drawn, for every view.
esAreaBoder& AreaInProgress()
{
    static esAreaBoder border;
    return border;
}

bool PolySame(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// A client DC of the view prepared for the active page and the canvas transform, restored when
// it goes.
class PolyCanvasDC
{
public:
    PolyCanvasDC(epUIViewAgent* agent, HWND hwnd, esCanvas* canvas, int canvasTransform)
        : m_dc(CWnd::FromHandle(hwnd)), m_saved(m_dc.SaveDC())
    {
        agent->PrepareDC(&m_dc, -1, 1);
        m_gdc = std::make_unique<eg_gui::GDC>(m_dc.GetSafeHdc());
        if (canvasTransform) canvas->ModifyTransfrom(m_gdc.get());
    }
    ~PolyCanvasDC()
    {
        // Left to member destruction, the GDC would go only after this body, and so after
        // RestoreDC; the reset keeps it from outliving the state it was made for.
        m_gdc.reset();
        m_dc.RestoreDC(m_saved);
    }
    Z_NO_COPY(PolyCanvasDC);
    eg_gui::GDC* Get() { return m_gdc.get(); }

private:
    // m_dc must stay declared before m_saved: members are initialised in this order, and m_saved
    // comes from a call on m_dc.
    CClientDC m_dc;
    int m_saved;
    std::unique_ptr<eg_gui::GDC> m_gdc;
};

POINT PolyToInternal(esCanvas* canvas, POINT doc)
{
    Gdiplus::Point p(doc.x, doc.y);
    canvas->ToInternal(&p, 1);
    return POINT{p.X, p.Y};
}

POINT PolyToExternal(esCanvas* canvas, POINT internal)
{
    Gdiplus::Point p(internal.x, internal.y);
    canvas->ToExternal(&p, 1);
    return POINT{p.X, p.Y};
}
} // namespace

// SnapPoint leaves its result in m_snapManager, so it is read back between begin_read and
// end_read. The point returned is in the canvas's internal coordinates, not in those of doc.
POINT epUIViewAgent::SnappedPolylinePoint(POINT doc, UINT flags)
{
    SnapPoint(doc.x, doc.y, flags, nullptr);
    const int level = m_snapManager.begin_read();
    const POINT snapped = m_snapManager.GetSnapPoint(0);
    m_snapManager.end_read(level);
    return snapped;
}

// Step 0 is a pointer move and only redraws the band; any other step is a press, which adds a
// point and stays in this call until the button comes up. No separate call finishes the line: the
// press that gives it enough points also makes the cut.
void epUIViewAgent::TrackPolyline(POINT point, int step)
{
    esCanvas* canvas = GetActiveCanvas();
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!canvas || !hwnd) return;
    esPointList& line = CutLinePoints();
    POINT& bandEnd = PolyBandEnd();
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    const POINT snapped = SnappedPolylinePoint(point, shift ? kPolySnapRaw : 0);
    PolyCanvasDC dc(this, hwnd, canvas, 1);
    m_snapManager.DrawCursor(dc.Get(), 0);
    if (step == 0)
    {
        ShowCursorId(kPolyCursorMove);
        if (!line.GetPtsCount() || PolySame(snapped, bandEnd)) return;
        // Drawing the inverted band a second time takes it off, so bandEnd may change only between
        // these two calls; changed earlier, the old band would stay on the window.
        line.DrawTmpLine(dc.Get(), zPoint(bandEnd));
        bandEnd = snapped;
        line.DrawTmpLine(dc.Get(), zPoint(bandEnd));
        return;
    }
    const int before = line.GetPtsCount();
    // The band comes off before AddPoint because DrawTmpLine is given only the end; the rest comes
    // from the list, which must still be as it was when the band was drawn.
    if (before) line.DrawTmpLine(dc.Get(), zPoint(bandEnd));
    bandEnd = snapped;
    line.AddPoint(zPoint(snapped), 1);
    line.DrawLastLine(dc.Get());
    SetCursorPosDoc(m_snapManager.GetSnapPoint(1), 1);
    ShowCursorId(kPolyCursorPress);
    const int width = esHitTest::GetHittingWidth(GetZoom(), 0);
    {
        xDrager drag(hwnd, 1);
        // Without the button held there is no drag: the press is a click.
        for (int dragging = xDrager::IsActive(); dragging;)
        {
            // 0 is the release, 1 a move, and 2 is skipped without ending the drag.
            const UINT msg = drag.GetMouseMsg();
            if (msg == 2) continue;
            const POINT doc = ClientToDoc(drag.GetPoint(), -1);
            POINT at = PolyToInternal(canvas, doc);
            // Shift keeps every point as drawn; else the release snaps and the stroke stays raw.
            if (!shift && msg == 0) at = SnappedPolylinePoint(doc, 0);
            if (!PolySame(at, bandEnd))
            {
                // bandEnd follows the last point added, so after the drag the next move starts by
                // erasing a band of no length.
                bandEnd = at;
                line.AddPoint(zPoint(at), 0);
                line.DrawLastLine(dc.Get());
            }
            // The release passes through the code above before the loop ends, so its snapped point
            // is still added to the line.
            dragging = msg != 0;
        }
        drag.Release();
    }
    const int count = line.GetPtsCount();
    // Alt keeps the line open for more presses. Otherwise a first click leaves count 1 and
    // returns, and a second click with count 2 cuts. A stroke drawn with the first press (before
    // is 0) needs more than five points: 5 returns, 6 cuts. Returning here keeps the points for
    // the next press.
    if (::GetKeyState(VK_MENU) < 0 || count <= 1 || (!before && count <= 5)) return;
    if (!OnBeginModify(kPolyUndoCut)) return;
    auto path = std::make_unique<esShapePath>();
    path->AddSegList(new esSegList(line.GetPts(), line.GetPtType(), count, width));
    // The segment list was built from this list's arrays, so the list is emptied only after that;
    // the next press then starts with before at 0.
    line.RemoveAllItems();
    canvas->Cutting(GetStyleSheet(), path.get(), ::GetKeyState(VK_CONTROL) < 0 ? 1 : 0);
    OnEndModify(0, 0);
    m_snapManager.Clear();
    Invalidate();
}

// Step 0 or less drops the outline, 2 is a pointer move, and any other step is a press. The result
// is 0 only when there is no canvas to edit.
int epUIViewAgent::TrackArea(POINT point, int step)
{
    esAreaBoder& border = AreaInProgress();
    if (step <= 0)
    {
        border.Clear();
        return 1;
    }
    esCanvas* canvas = GetEditCanvas();
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!canvas) return 0;
    const int size = esHitTest::GetHitTestPointSize(GetZoom(), m_bFineHit);
    if (::GetKeyState(VK_SPACE) >= 0)
    {
        // The grid works in internal coordinates, while the outline and its alignment use document
        // ones, hence the way there and back. Holding Space skips both grid and alignment.
        POINT internal = PolyToInternal(canvas, point);
        const int fine = ::GetKeyState(VK_CONTROL) < 0 ? 0 : 1;
        internal = SnapToGrid(internal.x, internal.y, 0, 0, 0, fine);
        point = PolyToExternal(canvas, internal);
        point = border.AlignmentPoint(zPoint(point), -1, -size);
    }
    if (step == 2)
    {
        // With 1 as its last argument AddNewPoint only tells whether a press here would close the
        // outline; the press below passes 0.
        ShowCursorId(border.AddNewPoint(zPoint(point), size, 1) ? kAreaCursorClose : kPolySysCross);
        if (hwnd)
        {
            PolyCanvasDC dc(this, hwnd, canvas, 0);
            border.MoveLastPoint(dc.Get(), zPoint(point), esHitTest::GetPointSize(0, GetZoom(), m_bFineHit));
        }
        return 1;
    }
    // The end that follows the pointer catches up with the press first (a press may come
    // without a move before it).
    if (border.GetCount() > 0 && hwnd)
    {
        PolyCanvasDC dc(this, hwnd, canvas, 0);
        border.MoveLastPoint(dc.Get(), zPoint(point), esHitTest::GetPointSize(0, GetZoom(), m_bFineHit));
    }
    if (!border.AddNewPoint(zPoint(point), size, 0)) return 1;
    // The end that followed the pointer is not a corner of the closed outline, so it goes before
    // the points are read.
    border.DelLastPoint();
    // What the tool draws is a free polygon.
    int count = 0, kind = 0;
    POINT* pts = border.GetBorderPts(count, kind);
    border.SetInfo(pts, count, kAreaPolygonKind);
    // If the change is refused, the outline is still cleared and the tool still ends, so nothing
    // is carried into the next one.
    if (OnBeginModify(kAreaUndoNew))
    {
        canvas->SetOutlineInfo(&border);
        OnEndModify(0, 0);
    }
    border.Clear();
    ::ReleaseCapture();
    SetActiveTool(0, 0);
    SetEditMode(kAreaEditMode);
    Invalidate();
    return 1;
}

// A query only sets the cursor. On a press, the hit type decides: 8 passes the press to
// PressCanvasObject, a click on 33 adds a point, a click on 49 deletes one, and 49 or 50 can be
// dragged. A return of 0 means that nothing was hit or nothing changed.
int epUIViewAgent::EditAreaBorder(POINT docPt, int query)
{
    esPageList* list = GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    if (!canvas || !canvas->GetAnchor()) return 0;
    esHitTest test;
    test.Initialize(docPt, 0, GetZoom(), m_bFineHit);
    const int hit = canvas->HitTestOutlines(&test);
    const int type = hit ? test.GetSelType() : 0;
    if (query)
    {
        if (!hit)
        {
            ShowCursorId(kPolySysArrow);
            return 0;
        }
        if (type == 8) ShowCursorId(kPolySysSizeAll);
        if (type == 33) ShowCursorId(kAreaCursorEdge);
        if (type == 49 || type == 50) ShowCursorId(kAreaCursorVertex);
        return 1;
    }
    if (!hit) return 0;
    const int size = esHitTest::GetHitTestPointSize(GetZoom(), m_bFineHit);
    if (epPeekMouseMessageEx(kAreaClickMs) == WM_LBUTTONUP)
    {
        if (type != 33 && type != 49) return 0;
        // Asked first, so that a refused change leaves no empty step behind.
        const POINT vertex = test.get_return_point();
        if (type == 33 ? !canvas->AddNewPoint(zPoint(docPt), 1, 1, size) : !canvas->DelBorderPoint(zPoint(vertex), 1, size))
            return 0;
        if (!OnBeginModify(kAreaUndoClick)) return 0;
        if (type == 33)
            canvas->AddNewPoint(zPoint(docPt), 0, 1, size);
        else
            canvas->DelBorderPoint(zPoint(vertex), 0, size);
        return OnEndModify(1, 0);
    }
    if (type == 8) return PressCanvasObject(docPt) ? 1 : 0;
    if (type != 49 && type != 50) return 0;
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return 0;
    const POINT start = test.get_return_point();
    const int index = test.GetSelValue();
    // The cursor jumps to the exact vertex, so the distance between the press and the vertex does
    // not enter the drag.
    SetCursorPosDoc(start, 1);
    esAreaBoder local;
    canvas->GetOutlineInfo(&local);
    const DWORD flagsFirst = 1, flagsLater = 3;
    POINT last = start;
    int drawn = 0;
    {
        PolyCanvasDC dc(this, hwnd, canvas, 0);
        xDrager drag(hwnd, 1);
        while (xDrager::IsActive())
        {
            const UINT msg = drag.GetMouseMsg();
            if (msg == 2) continue;
            // The release ends the loop without being read, so the result is exactly what the last
            // move drew.
            if (msg == 0) break;
            POINT at = ClientToDoc(drag.GetPoint(), -1);
            if (::GetKeyState(VK_SHIFT) >= 0)
            {
                const int fine = ::GetKeyState(VK_CONTROL) < 0 ? 0 : 1;
                at = SnapToGrid(at.x, at.y, canvas->offx(), canvas->offy(), 0, fine);
                if (index >= 0) at = local.AlignmentPoint(zPoint(at), index, size);
            }
            if (PolySame(at, last)) continue;
            // The first step has no earlier preview on the window to replace; from the second on
            // there is one, and the flags say so.
            const DWORD flags = drawn ? flagsLater : flagsFirst;
            if (index < 0)
                local.MovePointsAndDraw(dc.Get(), at.x - last.x, at.y - last.y, flags);
            else
                local.SetPointAndDraw(dc.Get(), index, zPoint(at), flags);
            drawn = 1;
            last = at;
        }
        drag.Release();
    }
    // A drag back to where it began records nothing.
    if (PolySame(last, start) || !OnBeginModify(kAreaUndoDrag)) return 0;
    canvas->SetOutlineInfo(&local);
    if (!OnEndModify(1, 0)) return 0;
    FocusCanvasPage(canvas, 1, 0);
    return 1;
}
