// Canvases made and moved with the mouse: a band dragged out becomes a new empty canvas on the
// page; a held press on a canvas drags it whole over the page rendered once without it, on the
// grid or the guide lines, and the move is one undo step at the release.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "app/agents/epareas.h"
#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegimage.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/escolorscheme.h"
#include "document/tables/esintext.h"
#include "graphics/render/eggraphics.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmemdc.h"

namespace
{
constexpr int kUndoNewCanvas = 653;
constexpr int kUndoMoveCanvas = 883;
constexpr DWORD kBandColour = 65284;
constexpr DWORD kCanvasSnapGrid = 2048;
// The canvas state that keeps it out of the page's rendering while it moves.
constexpr WORD kCanvasMoving = 2;
// View flag: the next canvas move shows its frames inverted, once.
constexpr DWORD kInvertNextMove = 0x04;

// GetKeyState returns a SHORT whose high bit is set while the key is down, so a held key reads as
// a negative number.
bool CanvasKeyHeld(int key)
{
    return ::GetKeyState(key) < 0;
}

// Runs the drag to its end before returning: the loop pumps mouse messages until GetMouseMsg gives
// 0, so onMove may capture the caller's locals by reference. Only state 1 reaches onMove, with the
// point in client pixels.
void FollowLeftDrag(HWND hwnd, const std::function<void(POINT)>& onMove)
{
    if (!hwnd) return;
    xDrager drager(hwnd, 1);
    while (UINT state = drager.GetMouseMsg())
        if (state == 1) onMove(POINT{drager.GetPoint().x, drager.GetPoint().y});
}

// COLORREF keeps red in the lowest byte while the scheme's colour keeps blue there, so the
// channels change places and alpha is dropped: 0xFF112233 becomes 0x00332211.
COLORREF ArgbToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// How far beside a moved canvas's frame and shapes a frame redraws (pens, handles, marks), in pixels.
constexpr int kMovedCanvasMarginPixels = 24;

// Guide lines, the grid and the origin's arrows move with their canvas or lie over the moved
// one, with dashes and tiles that a part repainted would not match: their frames are whole.
bool GuidesShownOverCanvas(epUIViewAgent* agent)
{
    esPageList* pages = agent->GetPageList();
    esRefLine* lines = pages ? pages->GetRefLine() : nullptr;
    if (!lines) return false;
    if (agent->IsEmbedded()) return true;
    // The paged view draws them only while the canvas takes the input.
    if (!agent->IsCanvasInput()) return false;
    if (!lines->GetLines(0).empty() || !lines->GetLines(1).empty()) return true;
    return agent->ShownDotGridFlags() != 0;
}

// C++'s % takes the sign of the dividend, which would round places left of or above the origin the
// wrong way. With v = -30 and g = 100, r is -30 and the result 70. g must be positive.
LONG TrueModulo(LONG v, LONG g)
{
    const LONG r = v % g;
    return r < 0 ? r + g : r;
}
} // namespace

// Both the height and the bottom edge must reach 1000. A band from -500 to 600 is 1100 high but
// ends at 600, so it is refused.
int epUIViewAgent::IsNewCanvasBandLarge(const RECT& band)
{
    return band.bottom - band.top >= 1000 && band.bottom >= 1000;
}

// SnapPointToRefLines gives a displacement, not a point, so it is added to p. Holding Shift leaves
// the point exactly where the mouse is.
POINT epUIViewAgent::SnapDragPoint(POINT p)
{
    if (CanvasKeyHeld(VK_SHIFT)) return p;
    const POINT d = SnapPointToRefLines(p);
    return POINT{p.x + d.x, p.y + d.y};
}

// Draws and erases with the same call: under R2_NOTXORPEN a second pass over the same rectangle
// with the same colour restores the pixels. Calls must therefore come in pairs with identical
// arguments. The band is in document coordinates, which PrepareDC maps to the window.
void epUIViewAgent::InvertNewCanvasBand(const RECT& band, COLORREF colour)
{
    if (!m_pWnd) return;
    m_pWnd->DrawInClientDC([&](CDC* dc) {
        PrepareDC(dc, -1, 1);
        HDC hdc = dc->GetSafeHdc();
        HPEN pen = ::CreatePen(PS_DOT, 1, colour);
        HGDIOBJ oldPen = ::SelectObject(hdc, pen);
        HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        const int rop = ::SetROP2(hdc, R2_NOTXORPEN);
        ::Rectangle(hdc, band.left, band.top, band.right, band.bottom);
        ::SetROP2(hdc, rop);
        ::SelectObject(hdc, oldBrush);
        ::SelectObject(hdc, oldPen);
        ::DeleteObject(pen);
    });
}

// Returns 1 once the drag has run, even if it made no canvas; 0 means it could not start.
int epUIViewAgent::DragNewCanvas()
{
    esDocument* doc = GetDocument();
    if (!doc || !m_pWnd || !GetTUI(1)) return 0;
    const POINT start = SnapDragPoint(GetCursorPoint(1));
    const esColorScheme* scheme = doc->GetColorScheme(-1);
    const COLORREF colour = scheme ? ArgbToColorRef(scheme->GetColor(kBandColour)) : RGB(0, 0, 0);
    POINT last = start;
    int drawn = 0;
    FollowLeftDrag(m_pWnd->GetSafeHwnd(), [&](POINT client) {
        const POINT p = SnapDragPoint(ClientToDoc(client, -1));
        // A mouse message that snaps to the same point changes nothing, so the band is neither
        // erased nor drawn again.
        if (p.x == last.x && p.y == last.y) return;
        // The old band has to be erased before last is overwritten, as only last still knows where
        // it was drawn.
        if (drawn) InvertNewCanvasBand(RECT{start.x, start.y, last.x, last.y}, colour);
        last = p;
        InvertNewCanvasBand(RECT{start.x, start.y, last.x, last.y}, colour);
        drawn = 1;
    });
    // Takes the final band off the screen; drawn is 0 when the mouse never left the start point,
    // and then there is nothing to erase.
    if (drawn) InvertNewCanvasBand(RECT{start.x, start.y, last.x, last.y}, colour);
    // The drag may run up or to the left, so the corners are sorted: from (5000, 8000) to (2000,
    // 3000) the band is 2000, 3000, 5000, 8000.
    const RECT band{std::min(start.x, last.x), std::min(start.y, last.y), std::max(start.x, last.x),
                    std::max(start.y, last.y)};
    // The size is tested first, so a band that is too small never opens an undo step.
    if (!IsNewCanvasBandLarge(band) || !OnBeginModify(kUndoNewCanvas))
    {
        Invalidate();
        return 1;
    }
    auto* canvas = new esCanvas();
    canvas->SetAsBorderRect(band.left, band.top, band.right, band.bottom);
    // The document owns the canvas only when the insertion succeeds; otherwise it is deleted here.
    // The step opened above is closed in both cases.
    if (!doc->InsertNewCanvas(canvas)) delete canvas;
    OnEndModify(1, 0);
    UpdateFocusObject(0, 0);
    Invalidate();
    return 1;
}

// ---------------------------------------------------------------- moving a canvas

POINT epUIViewAgent::SnapMovedCanvasToGrid(const RECT& solid, POINT offset, int g)
{
    // A step of 0 would divide by zero in TrueModulo.
    if (g <= 0) return offset;
    // Rounds the moved left and top edges to the nearest grid line and corrects the offset by the
    // difference. With left 30, offset 140 and g 100 the edge is at 170, rx is 70, and 30 is
    // added: the edge lands on 200. A remainder of exactly half goes down.
    const LONG rx = TrueModulo(solid.left + offset.x, g), ry = TrueModulo(solid.top + offset.y, g);
    offset.x += rx > g / 2 ? g - rx : -rx;
    offset.y += ry > g / 2 ? g - ry : -ry;
    return offset;
}

// Chooses the smaller of two corrections for one axis: delta to a guide line, correction to the
// grid. With 40 and -25 the result is -25; a tie goes to the grid, and without a line hit the grid
// alone counts.
LONG epUIViewAgent::CombineCanvasSnap(int onLine, LONG delta, LONG correction)
{
    if (!onLine) return correction;
    return std::labs(delta) < std::labs(correction) ? delta : correction;
}

// The tolerance shrinks as the zoom grows, so a line does not catch from farther away on the
// screen when zoomed in. Zoom 100 gives 1000 and 200 gives 500; zoom / 500 is an integer division,
// so its extra 100 first appears at 500, giving 1100 / 5 = 220.
int epUIViewAgent::MoveCanvasTolerance(int zoom)
{
    if (zoom <= 0) zoom = 100;
    return (int)((zoom / 500 * 100 + 1000) / (zoom / 100.0));
}

POINT epUIViewAgent::SnapMovedCanvas(esCanvas* canvas, const RECT& solid, POINT offset, esRefLine* lines,
                                     POINT origin)
{
    if (CanvasKeyHeld(VK_SHIFT)) return offset;
    // A focused canvas uses only the agent's own grid step; the page's guide lines are not
    // consulted.
    if (canvas->IsFocused()) return SnapMovedCanvasToGrid(solid, offset, m_nGridStep);
    if (!lines) return offset;
    const RECT moved{solid.left + offset.x, solid.top + offset.y, solid.right + offset.x, solid.bottom + offset.y};
    POINT delta{0, 0};
    // Bit 1 of flags reports a hit on x and bit 2 one on y, and delta holds the displacement for
    // each. The axes are handled separately, so a canvas can catch on a line in one direction and
    // on the grid in the other.
    const int flags = lines->HitTestSnap(&moved, delta, MoveCanvasTolerance(m_nZoom));
    if (esSnapManager::IsEnableSnap(kCanvasSnapGrid))
    {
        const DWORD mode = (lines->GetRefLine() & ES_REFLINE_MODE) >> 8;
        const POINT g = SnapToGrid(moved.left, moved.top, origin.x, origin.y, mode, 0);
        offset.x += CombineCanvasSnap(flags & 1, delta.x, g.x - moved.left);
        offset.y += CombineCanvasSnap(flags & 2, delta.y, g.y - moved.top);
        return offset;
    }
    if (flags & 1) offset.x += delta.x;
    if (flags & 2) offset.y += delta.y;
    return offset;
}

// Shapes can reach beyond the canvas's frame, so the area is the union of the frame and every
// child. The margin is added after the conversion to client coordinates, which keeps it in pixels
// at any zoom.
RECT epUIViewAgent::MovedCanvasClientRect(esCanvas* canvas)
{
    const zRect& frame = canvas->GetFrameRect();
    RECT area{frame.left, frame.top, frame.right, frame.bottom};
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
        area = epAreaUnion(area, s->GetSolidRect(1));
    const RECT client = CanvasRectToClient(area, canvas);
    return RECT{client.left - kMovedCanvasMarginPixels, client.top - kMovedCanvasMarginPixels,
                client.right + kMovedCanvasMarginPixels, client.bottom + kMovedCanvasMarginPixels};
}

// The emptied rectangle makes the next PaintMovedCanvasFrame redraw the whole window. Needed
// whenever the window no longer shows the kept frame, as at the start and end of a drag.
void epUIViewAgent::ForgetMovedCanvasFrame()
{
    delete m_pMoveCanvasFrame;
    m_pMoveCanvasFrame = nullptr;
    m_rcMoveCanvasLast = RECT{0, 0, 0, 0};
}

// Builds each frame off screen: the dirty part is restored from back, the page without the canvas,
// then the canvas and the overlays are drawn over it, and the result goes to the window in one
// copy. rop affects only that last copy, so the kept bitmap is never inverted.
void epUIViewAgent::PaintMovedCanvasFrame(CDC* dc, CBitmap* back, esCanvas* canvas, DWORD rop)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (!dc || !back || w <= 0 || h <= 0) return;
    // BitBlt needs pixel coordinates here, so the mapping mode is MM_TEXT until the end; the early
    // return below has to restore it too.
    const int mode = dc->SetMapMode(MM_TEXT);
    const int whole = !m_pMoveCanvasFrame || epAreaEmpty(m_rcMoveCanvasLast) ||
                      GuidesShownOverCanvas(this);
    if (!m_pMoveCanvasFrame)
    {
        // The bitmap is detached so that it outlives this DC and serves the following frames;
        // ForgetMovedCanvasFrame deletes it.
        xMemDC memory(dc, &client);
        if (memory.GetSafeHdc()) m_pMoveCanvasFrame = memory.DetachBmp();
    }
    const RECT now = MovedCanvasClientRect(canvas);
    // The window keeps the last frame: only where the canvas was and is changes.
    const RECT dirty = whole ? client : epAreaIntersect(epAreaUnion(m_rcMoveCanvasLast, now), client);
    // An empty area is remembered as the whole client area, so that the next frame clears
    // everything.
    m_rcMoveCanvasLast = epAreaEmpty(now) ? client : now;
    if (!m_pMoveCanvasFrame || epAreaEmpty(dirty))
    {
        dc->SetMapMode(mode);
        return;
    }
    {
        xBmpDC frame(dc, m_pMoveCanvasFrame);
        xBmpDC copy(dc, back);
        const int dw = dirty.right - dirty.left, dh = dirty.bottom - dirty.top;
        if (frame.GetSafeHdc() && copy.GetSafeHdc())
        {
            ::BitBlt(frame.GetSafeHdc(), dirty.left, dirty.top, dw, dh, copy.GetSafeHdc(), dirty.left, dirty.top,
                     SRCCOPY);
            DrawDragFrame(
                frame.GetSafeHdc(), dirty,
                // This render draws the canvas that the background left out.
                [](esPageRender& render) { render.SetActiveCanvas(nullptr); },
                [&](esPageRender& render, eg_graphics::egGraphics*)
                {
                    canvas->Draw(&render, 1);
                    DrawViewOverlays(&render);
                });
            ::BitBlt(dc->GetSafeHdc(), dirty.left, dirty.top, dw, dh, frame.GetSafeHdc(), dirty.left, dirty.top, rop);
        }
    }
    dc->SetMapMode(mode);
}

// The caller owns the bitmap and deletes it. For an empty client area the result is null;
// PaintMovedCanvasFrame then draws nothing, while the drag itself still works.
CBitmap* epUIViewAgent::RenderPageWithoutCanvas(esCanvas* canvas)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (!m_pWnd || client.right <= client.left || client.bottom <= client.top) return nullptr;
    // The window does not show a frame over this rendering yet.
    ForgetMovedCanvasFrame();
    return RenderClientBitmap(client,
                              [&](esPageRender* render)
                              {
                                  render->SetActiveCanvas(canvas);
                                  DrawTo(render, nullptr);
                              });
}

// True only for a canvas on an esCvsAnchor that holds exactly one shape, and that shape a holder
// of an image segment.
int epUIViewAgent::IsFloatingPicture(const esCanvas* canvas)
{
    esChrObj* anchor = canvas ? canvas->GetAnchor() : nullptr;
    if (!anchor || !anchor->isKindOf(esCvsAnchor::ID()) || canvas->GetShapeCount() != 1) return 0;
    auto* holder = dynamic_cast<esShapeHolder*>(canvas->GetFirstChild());
    esSeg* seg = holder ? holder->GetSeg() : nullptr;
    return seg && seg->isKindOf(esSegImage::ID()) ? 1 : 0;
}

// An empty result means that the canvas moves alone. The whole list, canvas included, moves only
// when the canvas is fixed and is its list's active one.
std::vector<esCanvas*> epUIViewAgent::CanvasesMovedWith(esCanvas* canvas)
{
    std::vector<esCanvas*> moved;
    esCanvasList* list = canvas->IsFixed() ? canvas->GetOwnList(0) : nullptr;
    if (list && list->GetActive(1) == canvas)
        for (esCanvas* c = list->GetFirst(); c; c = c->GetNext()) moved.push_back(c);
    return moved;
}

// During the drag the canvas is moved on trial with SetOffset. Afterwards it is put back and
// CommitCanvasMove repeats the total move inside one undo step, so undo starts from the original
// place. Returns 1 once the drag has run, even when it was cancelled.
int epUIViewAgent::MoveCanvas(esCanvas* canvas)
{
    SetActiveTool(0, 0);
    if (!canvas || !m_pWnd) return 0;
    Gdiplus::Matrix inverse;
    // The page matrix is inverted to turn client pixels into document points; a matrix without an
    // inverse ends the move before anything is changed.
    GetPageMatrix(&inverse, -1);
    if (!inverse.IsInvertible()) return 0;
    inverse.Invert();
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    // Copied by value, so that every snap and the centre work with the rectangle measured before
    // the drag.
    const zRect& solidRect = canvas->GetSolidRect(1);
    const RECT solid{solidRect.left, solidRect.top, solidRect.right, solidRect.bottom};
    const POINT centre{(solid.left + solid.right) / 2, (solid.top + solid.bottom) / 2};
    const std::vector<esCanvas*> group = CanvasesMovedWith(canvas);
    // Each canvas of a moved list keeps its own place: its start offset plus the drag's delta.
    std::vector<POINT> starts;
    for (esCanvas* c : group) starts.push_back(POINT{c->offx(), c->offy()});
    const POINT startOffset{canvas->offx(), canvas->offy()};
    auto toDoc = [&](POINT client) {
        Gdiplus::PointF p((float)client.x, (float)client.y);
        inverse.TransformPoints(&p, 1);
        return POINT{(LONG)std::lround(p.X), (LONG)std::lround(p.Y)};
    };
    const POINT startPoint = toDoc(GetCursorPoint(0));
    esPageList* pages = GetPageList();
    esCanvas* active = pages ? pages->GetActiveCanvas(1) : nullptr;
    esRefLine* lines = nullptr;
    POINT origin{0, 0};
    // lines stays null unless the active canvas is fixed and the moved one is not focused;
    // SnapMovedCanvas then leaves the offset as dragged or uses the focused canvas's grid.
    if (active && active->IsFixed() && !canvas->IsFocused())
        if ((lines = active->GetRefLine()))
        {
            const Gdiplus::PointF o = lines->GetCurrentOrigin(pages->GetActivePage());
            origin = POINT{(LONG)std::lround(o.X), (LONG)std::lround(o.Y)};
        }
    DWORD rop = SRCCOPY;
    if (m_dwViewFlags & kInvertNextMove)
    {
        rop = NOTSRCCOPY;
        m_dwViewFlags &= ~kInvertNextMove;
    }
    // Must be set before the background is rendered, or the canvas would be left standing at its
    // old place in it.
    canvas->SetState(kCanvasMoving);
    CBitmap* back = RenderPageWithoutCanvas(canvas);
    ++m_nMoveCanvasRenders;
    POINT last = startPoint, offset = startOffset;
    bool moved = false;
    // The active undo is taken away while offsets change on trial and comes back right after the
    // loop, before CommitCanvasMove needs it.
    esUndo* saved = esObject::SetActiveUndo(nullptr);
    // Escape, another button or a lost capture leave the canvas where it was.
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        const POINT p = toDoc(client);
        if (p.x == last.x && p.y == last.y) return;
        last = p;
        moved = true;
        const POINT delta{p.x - startPoint.x, p.y - startPoint.y};
        // Always counted from the start and not from the last snapped offset, so snaps do not add
        // up. With start 1000 and the mouse at +230 snapped to 1200, the mouse at +260 tries 1260,
        // not 1230.
        const POINT tentative{startOffset.x + delta.x, startOffset.y + delta.y};
        offset = SnapMovedCanvas(canvas, solid, tentative, lines, origin);
        const POINT step{offset.x - startOffset.x, offset.y - startOffset.y};
        if (group.empty())
            canvas->SetOffset(offset.x, offset.y);
        else
            for (size_t i = 0; i < group.size(); i++) group[i]->SetOffset(starts[i].x + step.x, starts[i].y + step.y);
        m_pWnd->DrawInClientDC([&](CDC* dc) { PaintMovedCanvasFrame(dc, back, canvas, rop); });
    });
    esObject::SetActiveUndo(saved);
    ForgetMovedCanvasFrame();
    delete back;
    canvas->RemoveState(kCanvasMoving);
    const POINT d{offset.x - startOffset.x, offset.y - startOffset.y};
    // Everything goes back to where it started; the undo step then moves it.
    if (group.empty())
        canvas->SetOffset(startOffset.x, startOffset.y);
    else
        for (size_t i = 0; i < group.size(); i++) group[i]->SetOffset(starts[i].x, starts[i].y);
    // A cancelled drag, or one that snapped back to its start, adds no undo step.
    if (released && moved && (d.x || d.y)) CommitCanvasMove(canvas, group, d, centre);
    // Needed after a cancelled drag as well, as the window still shows the last drag frame.
    if (moved) Invalidate();
    return 1;
}

// Expects every canvas at its start place, and d as the whole move. A group is translated
// together; an anchored canvas may change page and has its anchor adjusted; one without an anchor
// is only translated.
void epUIViewAgent::CommitCanvasMove(esCanvas* canvas, const std::vector<esCanvas*>& group, POINT d, POINT centre)
{
    if (!OnBeginModify(kUndoMoveCanvas)) return;
    if (!group.empty())
    {
        for (esCanvas* c : group)
        {
            c->OnEdit(1, 0);
            c->Translate(d.x, d.y, Gdiplus::MatrixOrderAppend);
            c->OnEdit(0, 0);
        }
        OnEndModify(0, 0);
        return;
    }
    if (esChrObj* anchor = canvas->GetAnchor())
    {
        // The canvas's centre decides which page it lands on.
        const POINT movedCentre{centre.x + d.x, centre.y + d.y};
        const POINT client = DocToClient(movedCentre, -1);
        if (ActivatePageAtPoint(client))
        {
            // Activating a page can change the document coordinates under the same client point,
            // so d takes up the difference. If the centre was at y 30000 and the new page reads
            // the point as 1200, d.y is lowered by 28800.
            const POINT there = ClientToDoc(client, -1);
            d.x += there.x - movedCentre.x;
            d.y += there.y - movedCentre.y;
            esPageList* pages = GetPageList();
            esDocPage* section = pages ? pages->GetActivePage() : nullptr;
            // The page is stored relative to its section: active page 7 in a section starting at 5
            // gives 2.
            const int local = section ? m_volume.GetActiveGPage() - section->GetStartGPage() : -1;
            if (local >= 0) canvas->SetPage((WORD)local);
        }
        canvas->Translate(d.x, d.y, Gdiplus::MatrixOrderAppend);
        // A canvas dragged sideways no longer stands at its column's side: without its alignment
        // the anchor's offsets, derived below from the new place, hold it there.
        if (d.x && (canvas->GetFlags() & 0x300)) canvas->SetHorzAlign(0, 0);
        // Has to come after Translate and SetHorzAlign, as it works from the place and alignment
        // they leave.
        if (anchor->isKindOf(esCvsAnchor::ID())) static_cast<esCvsAnchor*>(anchor)->ResetPostion();
    }
    else
    {
        canvas->OnEdit(1, 0);
        canvas->Translate(d.x, d.y, Gdiplus::MatrixOrderAppend);
        canvas->OnEdit(0, 0);
    }
    canvas->SetFocus();
    OnEndModify(0, 0);
}
