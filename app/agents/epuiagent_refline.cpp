// Guide lines pulled out of the rulers, moved and dragged off the page; the snapping reads of
// points and moved rectangles onto guide lines and the grid; and the page margins and text-area
// edges dragged from the rulers. Each drag changes the document only at its release, as one
// undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>

#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/view/epdragline.h"
#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/tables/estable.h"
#include "ui/controls/xdrager.h"

namespace
{
// Three kinds of work share the snapping and the FollowDrag loop. DragRefLine reads each move
// through GetSnappedCursorPoint, shows it with InvertRefLine and leaves the choice between adding,
// moving and removing to ApplyRefLineDrag. DragPageMargin gets its starting edges and range from
// MarginDragFrame, passes each move through SnapMarginPoint and hands the document one total
// offset. For objects being placed or moved, HitRefLines tries the guide lines first, and the grid
// fills in the axes they left free.
constexpr DWORD kSnapGrid = 2048;
constexpr DWORD kSnapObjects = 1024;
constexpr int kUndoRefLine = 428;
// A ruler press released this soon is a click, not a drag.
constexpr DWORD kRefLineClickMs = 200;
// Every edit controller kind: no guide line is dragged while any text is edited.
constexpr UINT kAnyTextKind = 31;
constexpr COLORREF kRefLinePen = 0xD6D600;
constexpr int kCreatingTool = 0x8000000;
constexpr WORD kWritingPageType = 0x2001;

bool RefLineKeyHeld(int key)
{
    return ::GetKeyState(key) < 0;
}

// The sign is kept and only the size compared: -3 and 5 give -3. On a tie the second offset wins,
// so -4 and 4 give 4.
LONG NearerOffset(LONG d1, LONG d2)
{
    return std::labs(d1) < std::labs(d2) ? d1 : d2;
}

// Follows the left button's drag on the window until it comes up (however it ends), each move
// with its client point.
void FollowDrag(HWND hwnd, const std::function<void(POINT)>& onMove)
{
    // Without a window onMove is never called, so callers must treat a drag with no moves as no
    // change.
    if (!hwnd) return;
    xDrager drager(hwnd, 1);
    while (UINT state = drager.GetMouseMsg())
    {
        // Only state 1 reaches onMove. State 0 ends the loop, so the release point itself is not
        // reported and callers work with their last move.
        if (state != 1) continue;
        onMove(POINT{drager.GetPoint().x, drager.GetPoint().y});
    }
}

// The common part of two rectangles; false (and out empty) when they do not meet.
bool Overlap(RECT& out, const RECT& a, const RECT& b)
{
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that only share an edge do not count as meeting.
    if (out.left < out.right && out.top < out.bottom) return true;
    out = RECT{0, 0, 0, 0};
    return false;
}
} // namespace

int epUIViewAgent::AreRefLinesHidden()
{
    esDocument* doc = GetDocument();
    return doc && (doc->GetHeaderFlags() & ES_HDR_REFLINE_A) ? 1 : 0;
}

// Bit 1 of the result means that x was caught by a line, bit 2 that y was; offset then holds the
// shift. The rect is converted in place, and the callers go on using it for the grid.
int epUIViewAgent::HitRefLines(RECT& rect, POINT& offset)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    // The lines and their grid live in their canvas's own coordinates; the offset is a shift.
    if (esCanvas* canvas = lines ? lines->GetCanvas() : nullptr) canvas->ToInternal(&rect);
    // This test comes after the conversion on purpose: with the lines hidden, callers still need
    // the rect in canvas coordinates.
    if (!lines || AreRefLinesHidden()) return 0;
    return lines->HitTestSnap(&rect, offset, SnapTolerance());
}

// Returns a shift, not a position. If a line caught only y (flags 2) and x goes from 103 to a grid
// point at 100, the result has x -3 and keeps the line's y.
POINT epUIViewAgent::SnapPointToRefLines(POINT pt)
{
    POINT offset{0, 0};
    RECT at{pt.x, pt.y, pt.x, pt.y};
    const int flags = HitRefLines(at, offset);
    if (flags != 3 && esSnapManager::IsEnableSnap(kSnapGrid))
    {
        const POINT g = SnapToRefGrid(at.left, at.top, RefLineKeyHeld(VK_CONTROL));
        if (!(flags & 1)) offset.x = g.x - at.left;
        if (!(flags & 2)) offset.y = g.y - at.top;
    }
    return offset;
}

POINT epUIViewAgent::SnapRectToRefLines(const RECT& rect)
{
    POINT offset{0, 0};
    RECT r = rect;
    const int flags = HitRefLines(r, offset);
    if (flags != 3 && esSnapManager::IsEnableSnap(kSnapGrid) && !RefLineKeyHeld(VK_SHIFT))
    {
        const int fine = RefLineKeyHeld(VK_CONTROL);
        const POINT tl = SnapToRefGrid(r.left, r.top, fine);
        const POINT br = SnapToRefGrid(r.right, r.bottom, fine);
        // Either side may land on the grid, and the smaller shift moves the whole rectangle. If
        // left goes from 103 to 100 and right from 198 to 200, the offsets are -3 and 2, so it
        // moves by 2. Its size never changes.
        if (!(flags & 1)) offset.x = NearerOffset(tl.x - r.left, br.x - r.right);
        if (!(flags & 2)) offset.y = NearerOffset(tl.y - r.top, br.y - r.bottom);
    }
    return offset;
}

// The two results differ in coordinates: point ends in document coordinates for drawing, pointF in
// the canvas's internal ones for storing. Shift takes the cursor as it is, Ctrl uses only the
// grid, and otherwise the snap manager decides. Without a canvas no conversion is made.
void epUIViewAgent::GetSnappedCursorPoint(POINT& point, Gdiplus::PointF& pointF, int noObjectSnap)
{
    point = GetCursorPoint(1);
    esPageList* list = GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(1) : nullptr;
    if (RefLineKeyHeld(VK_SHIFT))
    {
        pointF = Gdiplus::PointF((float)point.x, (float)point.y);
        if (canvas) canvas->ToInternal(&pointF, 1);
        return;
    }
    if (RefLineKeyHeld(VK_CONTROL))
    {
        if (canvas)
        {
            Gdiplus::Point p(point.x, point.y);
            canvas->ToInternal(&p, 1);
            point = POINT{p.X, p.Y};
        }
        point = SnapToRefGrid(point.x, point.y, 1);
        pointF = Gdiplus::PointF((float)point.x, (float)point.y);
    }
    else
    {
        m_snapManager.InitSnap(1, 0);
        // InitSnap sets the manager up first, so a kind of snapping can be taken out only after it
        // and before SnapPoint.
        if (noObjectSnap) m_snapManager.RemoveSnap(kSnapObjects);
        SnapPoint(point.x, point.y, (UINT)-1, nullptr);
        pointF = m_snapManager.GetSnapPointF(0);
        // The cast drops the fraction, so point can lie up to one unit off pointF, which keeps it.
        point = POINT{(LONG)pointF.X, (LONG)pointF.Y};
    }
    if (canvas)
    {
        Gdiplus::Point p(point.x, point.y);
        canvas->ToExternal(&p, 1);
        point = POINT{p.X, p.Y};
    }
}

int epUIViewAgent::BeginCreationAtPoint(POINT& point, UINT flags)
{
    if (m_nActiveTool <= kCreatingTool) return 0;
    SetEditMode(EP_EDIT_NORMAL);
    SnapPoint(point.x, point.y, flags, nullptr);
    // The read stays open around StartCreation so that the snap result of the line above is still
    // there for it.
    const int level = m_snapManager.begin_read();
    const int started = StartCreation();
    m_snapManager.end_read(level);
    // On entry the tool was above kCreatingTool, so the loop runs only if the tool has been
    // brought to exactly that value by now.
    if (started && m_nActiveTool == kCreatingTool) CreateShapeLoop(point, (int)flags, WM_LBUTTONDOWN);
    return started;
}

// Inverting twice restores the window, so the same call draws and erases a line; orientation, at
// and limits must be the same both times. A nonzero orientation gives a horizontal line at y, zero
// a vertical one at x.
void epUIViewAgent::InvertRefLine(int orientation, int at, const RECT& limits)
{
    if (!m_pWnd) return;
    const POINT from = orientation ? POINT{limits.left, at} : POINT{at, limits.top};
    const POINT to = orientation ? POINT{limits.right, at} : POINT{at, limits.bottom};
    m_pWnd->DrawInClientDC([from, to](CDC* dc)
                           { epInvertLine(dc->GetSafeHdc(), from, to, PS_SOLID, kRefLinePen); });
}

// In entire page mode the range is the part of the page visible in the client area, otherwise the
// whole client area. The result is 0 when that leaves no room to drag in.
int epUIViewAgent::RefLineDragLimits(RECT& limits)
{
    GetClientRect(&limits);
    if (!IsEntirePageMode()) return limits.left < limits.right && limits.top < limits.bottom;
    RECT page;
    m_volume.GetPageRect(-1, &page, 1);
    const RECT onClient = DocRectToClient(page, -1);
    RECT client = limits;
    return Overlap(limits, client, onClient) ? 1 : 0;
}

// A negative index pulls out a new line; otherwise the index names the line to move. The result is
// 0 when the press was a click or the position never changed.
int epUIViewAgent::DragRefLine(int orientation, int index)
{
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    if (!m_pWnd || GetTUI(kAnyTextKind) || !lines) return 0;
    if (epPeekMouseMessage(kRefLineClickMs, 1)) return 0;
    RECT limits;
    if (!RefLineDragLimits(limits)) return 0;
    int previous = -1, current = -1, drawn = -1;
    bool moved = false;
    Gdiplus::PointF last(0, 0);
    const int tool = m_nActiveTool;
    // The tool is 1 only while the drag runs. Any new way out of this function has to restore it
    // as the line after the loop does.
    m_nActiveTool = 1;
    epDocView* view = GetView();
    FollowDrag(m_pWnd->GetSafeHwnd(), [&](POINT) {
        POINT p;
        Gdiplus::PointF pf;
        GetSnappedCursorPoint(p, pf, 1);
        // Only the coordinate across the line counts, so moving the pointer along the line redraws
        // nothing.
        if ((orientation ? pf.Y : pf.X) == (orientation ? last.Y : last.X)) return;
        moved = true;
        last = pf;
        const POINT client = DocToClient(p, -1);
        current = orientation ? client.y : client.x;
        if (previous >= 0) InvertRefLine(orientation, previous, limits);
        drawn = -1;
        previous = current;
        if (current >= 0 && RefLineKeyHeld(VK_LBUTTON))
        {
            InvertRefLine(orientation, current, limits);
            drawn = current;
        }
        if (view) view->DrawRulerMarks(p.x, p.y, orientation ? 1 : 2);
    });
    m_nActiveTool = tool;
    // drawn is -1 when the last move left no line on the window; inverting then would add one
    // instead of erasing it.
    if (drawn >= 0) InvertRefLine(orientation, drawn, limits);
    if (!moved) return 0;
    // The position stored is in canvas coordinates, while current, in client pixels, only decides
    // whether the drop was inside.
    ApplyRefLineDrag(lines, orientation, index, (int)(orientation ? last.Y : last.X), current, limits);
    Invalidate();
    return 1;
}

int epUIViewAgent::IsRefLineDropInside(int isNew, int orientation, int current, const RECT& limits)
{
    const int lo = orientation ? limits.top : limits.left;
    const int hi = orientation ? limits.bottom : limits.right;
    // A new line must land inside; an existing one goes only when dropped past an edge.
    if (isNew) return lo <= current && current < hi;
    // With limits from 0 to 500, a drop at 500 is outside for a new line but inside for an
    // existing one, which is removed only from 501 on or below 0.
    return !(current < lo || current > hi);
}

void epUIViewAgent::ApplyRefLineDrag(esRefLine* lines, int orientation, int index, int position, int current,
                                     const RECT& limits)
{
    const int inside = IsRefLineDropInside(index < 0, orientation, current, limits);
    // Leaving before OnBeginModify means that a new line dropped outside makes no undo step.
    if (index < 0 && !inside) return;
    esUndo* undo = OnBeginModify(kUndoRefLine);
    if (!undo) return;
    if (index < 0)
    {
        lines->AddNew(orientation, position, undo);
        if (esDocument* doc = GetDocument()) doc->OnReflineStyleChange(1, 0, 0, 0, 0);
    }
    else if (!inside)
        lines->RemoveAt(orientation, index, undo);
    else
        lines->SetAt(orientation, index, position, undo);
    if (esCanvas* canvas = lines->GetCanvas()) canvas->SetModifiedFlags(0);
    OnEndModify(1, 0);
}

// Returns the range in which the dragged edge may move; sides 1 to 4 are left, right, top and
// bottom. In margin mode, a page from 0 to 50000 with margins of 3000 lets the left edge go from
// -3000 to 39000.
RECT epUIViewAgent::PageMarginLimits(int marginMode, int side, const RECT& page, const RECT& margins)
{
    RECT m = page;
    if (marginMode)
    {
        m = RECT{page.left - margins.left, page.top - margins.top, page.right + margins.right,
                 page.bottom + margins.bottom};
        switch (side)
        {
        case 1: m.right = page.right - margins.right - 8000; break;
        case 2: m.left = page.left + margins.left + 8000; break;
        case 3: m.bottom = page.bottom - margins.bottom - 8000; break;
        case 4: m.top = page.top + margins.top + 8000; break;
        }
        return m;
    }
    const int width = page.right - page.left, height = page.bottom - page.top;
    switch (side)
    {
    // Each edge stays 2000 short of the middle, so opposite edges stay at least 4000 apart: on a
    // page from 0 to 50000, left stops at 23000 and right at 27000.
    case 1: m.right = page.left + width / 2 - 2000; break;
    case 2: m.left = page.right - width / 2 + 2000; break;
    case 3: m.bottom = page.top + height / 2 - 2000; break;
    case 4: m.top = page.bottom - height / 2 + 2000; break;
    }
    RECT clipped;
    // On a page too small for that, the range is inverted and clipped becomes empty, which
    // MarginDragFrame reports as 0. At width 3000 the left edge's limit would be 1500 - 2000 =
    // -500.
    Overlap(clipped, m, page);
    return clipped;
}

POINT epUIViewAgent::SnapMarginPoint(POINT p, int step, UINT keys, const RECT& limits)
{
    // Shift moves freely, Ctrl by half steps; the grid truncates towards zero.
    if (!(keys & MK_SHIFT))
    {
        const int g = (keys & MK_CONTROL) ? step / 2 : step;
        // With a step of 500, x 1780 becomes 1500, and with Ctrl (250) 1750. A step of 0, or of 1
        // halved by Ctrl, gives 0 and must skip the division.
        if (g > 0)
        {
            p.x = p.x / g * g;
            p.y = p.y / g * g;
        }
    }
    // Clamping comes after the grid, so a limit that lies between grid steps can still be reached
    // and never passed.
    if (p.x < limits.left) p.x = limits.left;
    if (p.x > limits.right) p.x = limits.right;
    if (p.y < limits.top) p.y = limits.top;
    if (p.y > limits.bottom) p.y = limits.bottom;
    return p;
}

int epUIViewAgent::MarginDragFrame(int marginMode, int side, RECT& edges, RECT& limits)
{
    esPageList* list = GetPageList();
    const int g = m_volume.GetActiveGPage();
    esDocPage* page = list ? list->GetPage(g) : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    if (!master || side < 1 || side > 4 || !m_ruler.Update()) return 0;
    RECT p;
    m_volume.GetPageRect(-1, &p, 0);
    edges = p;
    if (!marginMode)
    {
        // The type test is what makes the cast below valid.
        if (page->type() != kWritingPageType) return 0;
        esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable();
        if (!top) return 0;
        edges = top->GetClientRect();
    }
    limits = PageMarginLimits(marginMode, side, p, master->GetMargins());
    return limits.left < limits.right && limits.top < limits.bottom;
}

int epUIViewAgent::DragPageMargin(int marginMode, int side)
{
    esDocument* doc = GetDocument();
    RECT edges, limits;
    if (!doc || !m_pWnd || !MarginDragFrame(marginMode, side, edges, limits)) return 0;
    const int rulerShown = (m_dwViewFlags & EP_VF_RULER) ? 1 : 0;
    const int singlePage = m_pDocument && m_pDocument->IsSinglePageMode();
    const bool across = side <= 2;
    // The start is moved from the press onto the edge itself, so delta measures how far the edge
    // goes and not how far the pointer went from where it was pressed.
    POINT start = GetCursorPoint(1);
    if (across)
        start.x = side == 1 ? edges.left : edges.right;
    else
        start.y = side == 3 ? edges.top : edges.bottom;
    SetCursorPosDoc(start, 1);
    epDragLine line(this);
    RECT client;
    GetClientRect(&client);
    const POINT startClient = DocToClient(start, -1);
    int delta = 0;
    POINT last = start;
    FollowDrag(m_pWnd->GetSafeHwnd(), [&](POINT at) {
        const UINT keys = (RefLineKeyHeld(VK_SHIFT) ? MK_SHIFT : 0) | (RefLineKeyHeld(VK_CONTROL) ? MK_CONTROL : 0);
        const POINT p = SnapMarginPoint(ClientToDoc(at, -1), m_nGridStep, keys, limits);
        if (across ? p.x == last.x : p.y == last.y) return;
        last = p;
        const POINT c = DocToClient(p, -1);
        // The offset is the total from the start, not a step: an edge at 1030 dragged to 1500
        // gives 470, and brought back to 1030 gives 0, which leaves the document alone.
        delta = across ? p.x - start.x : p.y - start.y;
        if (across)
            line.Move(c.x, client.top, c.x, client.bottom);
        else
            line.Move(client.left, c.y, client.right, c.y);
        if (marginMode && rulerShown && m_ruler.Update())
        {
            m_ruler.MoveEdge(across ? c.x - startClient.x : c.y - startClient.y, side);
            m_ruler.Draw(singlePage, across, !across, 0);
        }
    });
    // The line is taken off the window before the document changes and the view is repainted.
    line.Erase();
    if (delta)
    {
        const int g = m_volume.GetActiveGPage();
        if (marginMode)
            doc->OffsetPageMargins(g, side, delta);
        else
            doc->AdjustTextArea(g, side, delta);
        Invalidate();
    }
    // This runs even when delta is 0, because the drag may have left the ruler drawn with a
    // shifted edge.
    UpdateRuler(1, 1, 1);
    return 1;
}
