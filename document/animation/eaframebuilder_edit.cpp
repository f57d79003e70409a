// The motion path in the animation editor: its points hit and dragged, its curve and handles
// drawn, and a path fitted between two points.
#include <windows.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "base/zsystem.h"
#include "document/animation/anaction.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/eamark.h"
#include "document/animation/eapathpoint.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The path's colours in the editor.
const DWORD kPathWide = 24323, kPathDash = 65284;
const DWORD kEditWide = 0xAFFFFFFF, kEditNarrow = 0xFFFF0000;
const DWORD kHandleWide = 0x3FFFFFFF, kHandleNarrow = 0xAF5F5F5F;
const COLORREF kMarkCentre = 0xFF00FF;
const COLORREF kFirstControl = 0xFF0000, kSecondControl = 0x0000FF;

Gdiplus::Point EditPoint(POINT p)
{
    return Gdiplus::Point(p.x, p.y);
}

// The curve's point, truncated to whole pixels.
POINT EditBezierAt(const POINT* bz, double t)
{
    const eapath::PtD p = eapath::BezierAt(bz, t);
    return POINT{(LONG)p.x, (LONG)p.y};
}

// Whether p lies within tol of the curve, sampled densely enough for editing tolerances.
int EditNearBezier(POINT p, const POINT* bz, int tol)
{
    const int steps = 200;
    for (int i = 0; i <= steps; i++)
    {
        const POINT q = EditBezierAt(bz, (double)i / steps);
        if (distance(zPoint(p.x, p.y), zPoint(q.x, q.y)) <= tol) return 1;
    }
    return 0;
}

// A plus of arm reach k (one pixel thick), optionally over a white cross of 3-pixel bars.
void EditPlus(HDC hdc, POINT c, int k, COLORREF colour, int bars)
{
    if (bars)
    {
        eaFillBox(hdc, c.x - k - 1, c.y - 1, c.x + k + 2, c.y + 2, RGB(255, 255, 255));
        eaFillBox(hdc, c.x - 1, c.y - k - 1, c.x + 2, c.y + k + 2, RGB(255, 255, 255));
    }
    eaFillBox(hdc, c.x - k, c.y, c.x + k + 1, c.y + 1, colour);
    eaFillBox(hdc, c.x, c.y - k, c.x + 1, c.y + k + 1, colour);
}

void EditSquare(HDC hdc, POINT c, int s, COLORREF pen, COLORREF fill)
{
    const RECT box{c.x - s + 1, c.y - s + 1, c.x + s + 1, c.y + s + 1};
    eaFillBox(hdc, box.left, box.top, box.right, box.bottom, pen);
    eaFillBox(hdc, box.left + 1, box.top + 1, box.right - 1, box.bottom - 1, fill);
}
} // namespace

// Accepts the index of an anchor, which is a multiple of 3, and returns 1 if the choice changed.
// The upper end is not tested here, so code that uses the index has to compare it with m_nPath
// first.
int eaActionBuilder::SetActivePoint(int i)
{
    if (i == m_nActivePtIndex || i < 0 || i % 3) return 0;
    m_nActivePtIndex = i;
    return 1;
}

int eaActionBuilder::GetPathPoint(int i, POINT& pt) const
{
    if (!m_pPath || i < 0 || i >= m_nPath) return 0;
    pt = m_pPath[i];
    return 1;
}

// Looks at the anchors from the last to the first, and then at controls no more than two places
// from the active anchor. On a hit pt becomes the point itself and its index is returned;
// otherwise the result is -1 and pt is unchanged.
int eaActionBuilder::HitTest(POINT& pt, int tol) const
{
    if (!m_pPath || m_nPath < 1) return -1;
    const zPoint p(pt.x, pt.y);
    const int active = m_nActivePtIndex;
    // While the first anchor is active it is left out of this pass, so that a click there can
    // reach control 1 lying on top of it.
    const int lowest = active != 0 ? 0 : 3;
    for (int i = (m_nPath - 1) / 3 * 3; i >= lowest; i -= 3)
        if (distance(p, zPoint(m_pPath[i].x, m_pPath[i].y)) <= tol)
        {
            pt = m_pPath[i];
            return i;
        }
    if (active < 0 || active >= m_nPath) return -1;
    for (int i = active - 2; i <= active + 2; i++)
    {
        // The last point is excluded too, so partner, one place to either side, stays inside the
        // path.
        if (i <= 0 || i > m_nPath - 2 || i % 3 == 0) continue;
        const POINT q = m_pPath[i];
        int hit = distance(p, zPoint(q.x, q.y)) <= tol;
        const int partner = i % 3 == 1 ? i - 1 : i + 1;
        // A control resting on its anchor has no place of its own to click. It is found up to
        // three times the tolerance away, provided the click is also near the curve of its
        // segment.
        if (!hit && eapath::Same(q, m_pPath[partner]) && distance(p, zPoint(q.x, q.y)) <= 3 * tol)
        {
            const int startAt = i % 3 == 1 ? partner : partner - 3;
            if (startAt >= 0 && startAt + 3 < m_nPath) hit = EditNearBezier(pt, m_pPath + startAt, tol);
        }
        if (hit)
        {
            pt = q;
            return i;
        }
    }
    return -1;
}

// An anchor takes its neighbouring controls along, which keeps the curve's shape around it; a
// control moves alone. Index 0 is refused, so the start of the path stays put.
void eaActionBuilder::OnMovePathPoint(int i, zPoint pt, UINT flags, int tol)
{
    if (!m_pPath || i < 1 || i >= m_nPath) return;
    if (i % 3 == 0)
    {
        // The offset is measured before the anchor is overwritten, and in 64 bits since two LONGs
        // may differ by more than a LONG holds.
        const long long ox = (long long)pt.x - m_pPath[i].x, oy = (long long)pt.y - m_pPath[i].y;
        auto shift = [ox, oy](POINT& q) { q = POINT{eapath::Saturate(q.x + ox), eapath::Saturate(q.y + oy)}; };
        if (i >= 3) shift(m_pPath[i - 1]);
        if (i + 3 <= m_nPath) shift(m_pPath[i + 1]);
        m_pPath[i] = pt;
        return;
    }
    m_pPath[i] = pt;
    if (flags & 0x10) return;
    const POINT anchor = m_pPath[i % 3 == 1 ? i - 1 : i + 1];
    // A control left close to its anchor is put exactly on it, so that eapath::Same finds the two
    // equal. With tol 5 this happens up to 9 units away on both axes; flag 0x10 leaves the control
    // where it is.
    if (std::llabs((long long)pt.x - anchor.x) < 2LL * tol && std::llabs((long long)pt.y - anchor.y) < 2LL * tol)
        m_pPath[i] = anchor;
}

// Takes the dragged path back through the actor's inverted matrix and hands it to the native
// action. The cast at the end is valid because isKindOf has been tested first; m_pPath itself
// stays as it was.
void eaActionBuilder::OnEndMovePathPoint(eaAction* action)
{
    if (!action || !m_pPath || m_nPath < 2) return;
    anShow* native = action->GetNativeShow();
    eaActor* actor = action->GetActor();
    if (!native || !native->isKindOf(anAction::ID()) || !actor) return;
    std::vector<POINT> pts((size_t)m_nPath);
    const Gdiplus::Matrix& m = actor->GetInvertedMatrix();
    for (int i = 0; i < m_nPath; i++)
    {
        Gdiplus::PointF q((float)m_pPath[i].x, (float)m_pPath[i].y);
        m.TransformPoints(&q, 1);
        pts[(size_t)i] = POINT{zFtoL(q.X), zFtoL(q.Y)};
    }
    static_cast<anAction*>(native)->ResetActionPath(pts.data(), m_nPath);
}

void eaActionBuilder::StrokePath(esRender* render, const POINT* pts, int count, DWORD wide, DWORD narrow,
                                 int dashed) const
{
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g || count < 4) return;
    // DrawBeziers takes 3k + 1 points, so a trailing incomplete segment is dropped: 9 points draw
    // as 7.
    const int n = (count - 1) / 3 * 3 + 1;
    std::vector<Gdiplus::Point> bz((size_t)n);
    for (int i = 0; i < n; i++) bz[(size_t)i] = EditPoint(pts[i]);
    const float w = (float)render->GetLPM(1, 0.01f);
    eg_graphics::egPen under(wide, 3 * w);
    g->DrawBeziers(&under, bz.data(), n);
    eg_graphics::egPen over(narrow, w);
    if (dashed) over.SetDashStyle((Gdiplus::DashStyle)2);
    g->DrawBeziers(&over, bz.data(), n);
}

void eaActionBuilder::DrawPath(esRender* render, eaActor* actor, float r, int noMark) const
{
    if (!render || !m_pPath || m_nPath <= 3) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    Gdiplus::Matrix total;
    if (actor && actor->GetTotalMatrix(total, 33)) g->MultiplyTransform(&total);
    LONG l = m_pPath[0].x, t = m_pPath[0].y, rr = l, b = t;
    for (int i = 1; i < m_nPath; i++)
        l = std::min(l, m_pPath[i].x), t = std::min(t, m_pPath[i].y), rr = std::max(rr, m_pPath[i].x),
        b = std::max(b, m_pPath[i].y);
    if (rr - l > 10 || b - t > 10)
        StrokePath(render, m_pPath, m_nPath, render->GetColor(kPathWide), render->GetColor(kPathDash), 1);
    if (m_nPath % 3 == 1)
    {
        // The arrowhead points from the curve at t 0.9 to its end. The last control would give no
        // direction when it lies on the end point.
        const POINT from = EditBezierAt(m_pPath + m_nPath - 4, 0.9), to = m_pPath[m_nPath - 1];
        if (!eapath::Same(from, to))
        {
            eg_graphics::egPen pen(render->GetColor(kPathDash), (float)render->GetLPM(1, 0.01f));
            esScriber::DrawCap(render, &pen, zPoint(from.x, from.y), zPoint(to.x, to.y), 0x404, 1, nullptr);
        }
    }
    if (!noMark)
    {
        Gdiplus::Point at = EditPoint(GetPos(r));
        // The mark is drawn through the HDC, which does not carry the transform set above, so its
        // place is converted first. The conversion must come before GetHDC, as GDI+ rejects other
        // calls on a Graphics whose HDC is out.
        g->WorldToPage(&at, 1);
        if (HDC hdc = g->GetHDC())
        {
            eaCentreMark(hdc, POINT{at.X, at.Y}, kMarkCentre);
            g->ReleaseHDC(hdc);
        }
    }
    g->Restore(state);
}

void eaActionBuilder::DrawPathMode(esRender* render, const Gdiplus::Matrix* m) const
{
    if (!render || !m_pPath || m_nPath < 4) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    std::vector<POINT> pts(m_pPath, m_pPath + m_nPath);
    if (m)
        for (POINT& p : pts)
        {
            Gdiplus::PointF q((float)p.x, (float)p.y);
            m->TransformPoints(&q, 1);
            p = POINT{zFtoL(q.X), zFtoL(q.Y)};
        }
    StrokePath(render, pts.data(), m_nPath, kEditWide, kEditNarrow, 0);
    const int active = m_nActivePtIndex;
    const float w = (float)render->GetLPM(1, 0.01f);
    for (int i = active - 2; i <= active + 2; i++)
    {
        if (i <= 0 || i >= m_nPath || i % 3 == 0 || active >= m_nPath) continue;
        const POINT c = pts[(size_t)i], a = pts[(size_t)(i % 3 == 1 ? i - 1 : i + 1)];
        if (eapath::Same(c, a)) continue;
        // The handle starts a third of the way from the anchor, not on it: with the anchor at 0
        // and the control at 90 it runs from 30 to 90.
        const Gdiplus::Point from(a.x + (c.x - a.x) / 3, a.y + (c.y - a.y) / 3), to = EditPoint(c);
        eg_graphics::egPen under(kHandleWide, 3 * w), over(kHandleNarrow, w);
        const Gdiplus::Point line[2] = {from, to};
        g->DrawLines(&under, line, 2);
        g->DrawLines(&over, line, 2);
    }
    std::vector<Gdiplus::Point> dev((size_t)m_nPath);
    for (int i = 0; i < m_nPath; i++) dev[(size_t)i] = EditPoint(pts[(size_t)i]);
    g->WorldToPage(dev.data(), m_nPath);
    HDC hdc = g->GetHDC();
    if (!hdc) return;
    for (int i = 1; i < m_nPath; i++)
    {
        if (i % 3 == 0) continue;
        // When the path ends on a control whose anchor would come next, min makes that control its
        // own anchor, and the Same test then draws no coloured plus for it.
        const POINT anchor = pts[(size_t)(i % 3 == 1 ? i - 1 : std::min(i + 1, m_nPath - 1))];
        const POINT d{dev[(size_t)i].X, dev[(size_t)i].Y};
        if (!eapath::Same(pts[(size_t)i], anchor))
            EditPlus(hdc, d, 3, i % 3 == 1 ? kFirstControl : kSecondControl, 1);
        else if (i == 1 && active == 0)
            EditPlus(hdc, d, 3, RGB(255, 255, 255), 0);
    }
    const int s = render->GetPointSize();
    // Anchors come after the controls so that their squares lie on top.
    for (int i = 0; i < m_nPath; i += 3)
    {
        const POINT d{dev[(size_t)i].X, dev[(size_t)i].Y};
        if (i == active)
            EditSquare(hdc, d, s, RGB(255, 255, 255), i == 0 ? kFirstControl : kSecondControl);
        else
            EditSquare(hdc, d, s, i == 0 ? RGB(127, 127, 127) : RGB(32, 32, 32), RGB(255, 255, 255));
    }
    g->ReleaseHDC(hdc);
}

// Fits the path between two new ends. A control that rests on its end is pinned to it and moves
// with it: k0 counts the points that become from, and the points after k1 become to. With four
// points and both controls pinned nothing lies between, and the path stays a straight line.
void eaActionBuilder::ScalePath(POINT* pts, int n, zPoint from, zPoint to)
{
    if (!pts || n < 4) return;
    const int k0 = eapath::Same(pts[0], pts[1]) ? 2 : 1;
    const int k1 = eapath::Same(pts[n - 1], pts[n - 2]) ? n - 3 : n - 2;
    if (k0 <= k1)
    {
        double T = 0;
        for (int k = 1; k < n; k++)
            T += std::hypot((double)pts[k].x - pts[k - 1].x, (double)pts[k].y - pts[k - 1].y);
        const POINT start = pts[0], end = pts[n - 1];
        // The points are whole numbers, so this means that they all coincide. There is no length
        // to divide by, and the free points go to the middle of the new span.
        if (T < 1e-5)
        {
            const POINT mid{(LONG)(((long long)from.x + to.x) / 2), (LONG)(((long long)from.y + to.y) / 2)};
            for (int k = k0; k <= k1; k++) pts[k] = mid;
        }
        else
        {
            double s = 0;
            const double gx = ((double)to.x - from.x) - ((double)end.x - start.x);
            const double gy = ((double)to.y - from.y) - ((double)end.y - start.y);
            for (int k = 1; k <= k1; k++)
            {
                s += std::hypot((double)pts[k].x - pts[k - 1].x, (double)pts[k].y - pts[k - 1].y);
                if (k < k0) continue;
                pts[k].x = eapath::Saturate((long long)pts[k].x + ((long long)from.x - start.x) + zFtoL(gx * s / T));
                pts[k].y = eapath::Saturate((long long)pts[k].y + ((long long)from.y - start.y) + zFtoL(gy * s / T));
            }
        }
    }
    for (int k = 0; k < k0; k++) pts[k] = from;
    for (int k = k1 + 1; k < n; k++) pts[k] = to;
}
