// The eraser: its five styles (531-535) and the free-hand track of tool 956, whose painted
// stroke is traced into one closed outline that erases the active canvas's selection.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/essegitem.h"
#include "document/core/essettings.h"
#include "document/core/esstaticfunctions.h"
#include "document/doc/esvolume.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "ui/controls/xdrager.h"

namespace
{
// Subtracting this from a command id gives the style index: 533 is style 2.
const UINT kEraserStyleFirst = 531;
const int kEraserTool = 956;
const UINT kStartEraser = 33383;

// Drops the points of a closed run that lie within tol of the chord of their neighbours'
// stretch (Douglas-Peucker), keeping the first and the last.
void SimplifyRun(const std::vector<POINT>& in, size_t first, size_t last, double tol, std::vector<char>& keep)
{
    // Neighbouring points have nothing between them, which ends the recursion.
    if (last <= first + 1) return;
    const double ax = in[first].x, ay = in[first].y, bx = in[last].x, by = in[last].y;
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    double worst = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; i++)
    {
        // The cross product over the chord length is the distance from the chord's line: for the
        // chord (0,0)-(10,0) and the point (5,3) it is 30 / 10 = 3. When both ends coincide there
        // is no line, so the plain distance to that point is used.
        const double d = len > 0 ? std::fabs(dy * (in[i].x - ax) - dx * (in[i].y - ay)) / len
                                 : std::hypot(in[i].x - ax, in[i].y - ay);
        if (d > worst) worst = d, at = i;
    }
    // Every point in between is close enough, so none is marked and the chord replaces them.
    if (worst <= tol) return;
    keep[at] = 1;
    // Both halves share the point just kept, so the simplified run stays connected.
    SimplifyRun(in, first, at, tol, keep);
    SimplifyRun(in, at, last, tol, keep);
}

// tol is in the units of the points. The surviving points keep their order, and runs of fewer than
// three points come back unchanged.
std::vector<POINT> Simplify(const std::vector<POINT>& in, double tol)
{
    if (in.size() < 3) return in;
    std::vector<char> keep(in.size(), 0);
    keep.front() = keep.back() = 1;
    // A closed run is split at its farthest point from the start, so that both halves have a chord.
    size_t far = 0;
    // Starting below zero makes far at least 1 even when all points coincide.
    double best = -1;
    for (size_t i = 1; i < in.size(); i++)
    {
        const double d = std::hypot((double)in[i].x - in[0].x, (double)in[i].y - in[0].y);
        if (d > best) best = d, far = i;
    }
    keep[far] = 1;
    SimplifyRun(in, 0, far, tol, keep);
    SimplifyRun(in, far, in.size() - 1, tol, keep);
    std::vector<POINT> out;
    for (size_t i = 0; i < in.size(); i++)
        if (keep[i]) out.push_back(in[i]);
    return out;
}
} // namespace

// Styles 0, 1 and 2 are squares of 15, 10 and 5 pixels; 3 and 4 are a tall and a wide bar. Other
// values are clamped, so 7 gives 5 and -1 gives 15.
SIZE epDocView::EraserSize(int style)
{
    if (style == 3) return SIZE{2, 15};
    if (style == 4) return SIZE{15, 2};
    const int side = 15 - 5 * std::clamp(style, 0, 2);
    return SIZE{side, side};
}

// The style is static and so shared by all views. TrackEraser reads it once at the start of a
// stroke, so a change applies from the next stroke.
void epDocView::OnEraserStyle(UINT id)
{
    esSetting::m_nCurClsStyle = (int)(id - kEraserStyleFirst);
    if (m_agent.GetActiveTool() != kEraserTool) SendMessage(WM_COMMAND, kStartEraser, 0);
}

void epDocView::OnUpdateEraserStyle(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    // Only a path as the active shape enables the styles, while the check mark follows the current
    // style regardless.
    cmdUI->Enable(active && active->Is(ES_TYPE_SHAPE_PATH));
    cmdUI->SetCheck((int)(cmdUI->m_nID - kEraserStyleFirst) == esSetting::m_nCurClsStyle ? 1 : 0);
}

// Turns the outlines traced from the bitmap into one path in document coordinates. The caller owns
// the result; null means no usable outline.
esShapePath* epDocView::EraserPathFromBitmap(HDC memDC, HBITMAP bitmap, POINT origin)
{
    esSegItems items;
    esStaticFunctions::LoadPts(memDC, bitmap, &items);
    if (!items.GetHead()) return nullptr;
    const int zoom = std::max(1, m_agent.GetZoom());
    // The tolerance shrinks as the zoom grows, to stay about the same size on screen: 200 units at
    // 100 percent, 100 at 200 percent. The lower limit of 1 on the zoom prevents a division by
    // zero.
    const double tol = 200.0 / (zoom / 100.0);
    esShapePath* path = new esShapePath();
    for (esSegItem* item = items.GetHead(); item; item = item->m_pNext)
    {
        std::vector<POINT> pts;
        pts.reserve((size_t)item->m_nCount);
        for (int i = 0; i < item->m_nCount; i++)
        {
            // Moves the point from bitmap to client coordinates before converting it to the
            // document.
            const POINT client{item->m_pPoints[i].x + origin.x, item->m_pPoints[i].y + origin.y};
            pts.push_back(m_agent.ClientToDoc(client, -1));
        }
        pts = Simplify(pts, tol);
        // Fewer than three points enclose no area.
        if (pts.size() < 3) continue;
        esSegList* list = new esSegList();
        esSegGon* gon = new esSegGon();
        gon->AddLines(pts.data(), (int)pts.size());
        list->AddSegObject(gon, 1);
        path->AddSegList(list);
    }
    // Reached with an empty path when every outline was too small.
    if (path->IsEmpty())
    {
        delete path;
        return nullptr;
    }
    path->CloseFigure(1);
    return path;
}

// Runs the whole stroke in one call. Each mouse move is drawn into a black one-bit bitmap and
// copied to the window as feedback; afterwards the bitmap is traced and the resulting path erases
// the selection.
void epDocView::TrackEraser(POINT clientPt)
{
    HWND hwnd = GetSafeHwnd();
    RECT client;
    ::GetClientRect(hwnd, &client);
    // The work area reaches 2 pixels past the client on every side; bitmap (0, 0) is client (-2, -2).
    const int width = client.right - client.left + 4, height = client.bottom - client.top + 4;
    // Subtracting the origin maps client to bitmap coordinates, so client (0, 0) is bitmap (2, 2).
    const POINT origin{client.left - 2, client.top - 2};
    HDC windowDC = ::GetDC(hwnd);
    HDC memDC = ::CreateCompatibleDC(windowDC);
    HBITMAP bitmap = ::CreateBitmap(width, height, 1, 1, nullptr);
    // The previous bitmap is kept to be selected back before tracing and cleanup; GDI does not
    // delete a bitmap that is still selected into a device context.
    HGDIOBJ oldBitmap = ::SelectObject(memDC, bitmap);
    ::PatBlt(memDC, 0, 0, width, height, BLACKNESS);
    const SIZE size = EraserSize(esSetting::m_nCurClsStyle);
    const int dx = size.cx / 2, dy = size.cy / 2;
    POINT previous = clientPt;
    {
        xDrager drager(hwnd, 1);
        // Loops until GetMouseMsg returns 0.
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const POINT now = drager.GetPoint();
            esStaticFunctions::DrawWLine(memDC, zPoint(previous.x - origin.x, previous.y - origin.y),
                                         zPoint(now.x - origin.x, now.y - origin.y), dx, dy);
            // The stroke shows only where the active page lies in the client area.
            RECT page;
            m_agent.GetVolume()->GetPageRect(-1, &page, 1);
            const POINT a = m_agent.DocToClient(POINT{page.left, page.top}, -1);
            const POINT b = m_agent.DocToClient(POINT{page.right, page.bottom}, -1);
            // The converted corners are sorted so that left and top are the smaller values, as the
            // intersection below requires.
            RECT onPage{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            // Padded by the full eraser size, more than the half used for drawing, plus 1 because
            // right and bottom are exclusive. With side 15, a move from x = 100 to 110 covers 85
            // to 126.
            RECT stroke{std::min(previous.x, now.x) - size.cx, std::min(previous.y, now.y) - size.cy,
                        std::max(previous.x, now.x) + size.cx + 1, std::max(previous.y, now.y) + size.cy + 1};
            const RECT shown{std::max({onPage.left, client.left, stroke.left}), std::max({onPage.top, client.top, stroke.top}),
                             std::min({onPage.right, client.right, stroke.right}),
                             std::min({onPage.bottom, client.bottom, stroke.bottom})};
            // SRCPAINT combines by OR, so the black background leaves the window's pixels as they
            // are. An empty intersection is skipped.
            if (shown.left < shown.right && shown.top < shown.bottom)
                ::BitBlt(windowDC, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, memDC,
                         shown.left - origin.x, shown.top - origin.y, SRCPAINT);
            // The next segment starts where this one ended, so a fast movement leaves no gaps.
            previous = now;
        }
    }
    // No traced outline may touch the border.
    ::PatBlt(memDC, 0, 0, width, 2, BLACKNESS);
    ::PatBlt(memDC, 0, height - 2, width, 2, BLACKNESS);
    ::PatBlt(memDC, 0, 0, 2, height, BLACKNESS);
    ::PatBlt(memDC, width - 2, 0, 2, height, BLACKNESS);
    ::SelectObject(memDC, oldBitmap);
    esShapePath* path = EraserPathFromBitmap(memDC, bitmap, origin);
    ::DeleteObject(bitmap);
    ::DeleteDC(memDC);
    ::ReleaseDC(hwnd, windowDC);
    // Passes ownership of the path on, so it is not deleted here.
    if (path) EraseSelectedItems(path);
    // The stroke was painted straight onto the window, so a repaint is needed to remove it even
    // when nothing was erased.
    Invalidate(FALSE);
}

// Takes ownership of path and deletes it on every way out, including when there is no active shape
// or the undo step is refused.
void epDocView::EraseSelectedItems(esShapePath* path)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (canvas && canvas->GetActive())
    {
        epViewModify step(&m_agent, kEraserTool);
        if (step)
        {
            CWaitCursor wait;
            const int erased = canvas->EraseSelectedItems(m_agent.GetStyleSheet(), path);
            // A deleted canvas (2) leaves nothing to erase either.
            if (erased == 2 || !canvas->GetActive()) m_agent.SetActiveTool(0, 0);
            step.End(0, 0);
            RefreshView();
        }
    }
    delete path;
}
