// The stored drawing of decorated edges: cut-in intervals, drawing, transforms and fills.
#include <gdiplus.h>
#include <cmath>
#include <memory>
#include "document/brushes/esbrush.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/dimensions/esedgegraph.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// A float coordinate as an int, out-of-range values held at the ends (damaged styles may hold
// any position).
LONG EdgeClampToLong(float v)
{
    // NaN is the one value unequal to itself; it becomes 0, because rounding it to an integer
    // gives no defined result.
    if (!(v == v)) return 0;
    // 2147483520 (0x7FFFFF80) is the largest float below 2^31, so everything that passes both
    // limits fits a 32-bit LONG after rounding.
    if (v >= 2147483520.0f) return 0x7FFFFF80;
    if (v <= -2147483520.0f) return -0x7FFFFF80;
    return (LONG)std::lround(v);
}

esBrushEx* EdgeLaidOutBrush(esBrush* brush)
{
    // The kind is checked before the cast; null and brushes of other kinds give null, which the
    // callers treat as nothing to do.
    return brush && brush->isKindOf(esBrushEx::ID()) ? static_cast<esBrushEx*>(brush) : nullptr;
}
} // namespace

int esCutinInterval(const ES_CUTIN* entries, int count, int x)
{
    if (!entries) return 0;
    // Searching from the top makes the first match the highest one. The comparison is strict: with
    // entries at 100 and 300, x = 100 gives 0, x = 300 gives 1 and x = 301 gives 2.
    for (int k = count - 1; k >= 0; k--)
        if (esCutinPos(entries[k]) < x) return k + 1;
    return 0;
}

// ---------------------------------------------------------------- shapes

void etShape::InitCutinInfo(const ES_CUTIN* entries, int count)
{
    const int n = GetCount();
    m_cutin.assign((size_t)n, 0);
    if (n == 0) return;
    m_cutin[0] = (BYTE)esCutinInterval(entries, count, m_points[0].x);
    for (int i = 1; i < n; i++)
    {
        // Type 3 marks a Bezier point, and three of them form one segment: two control points and
        // the end. Masking off 0x80 keeps a closing end point recognisable.
        if ((m_types[(size_t)i] & 0x7F) == 3)
        {
            // The first control point moves with the point before it, the second with the end.
            m_cutin[(size_t)i] = m_cutin[(size_t)i - 1];
            // A damaged shape may end inside a segment; then a remaining second point gets the
            // interval of its own x, and nothing past the array is touched.
            if (i + 2 < n)
            {
                const BYTE end = (BYTE)esCutinInterval(entries, count, m_points[(size_t)i + 2].x);
                m_cutin[(size_t)i + 1] = end;
                m_cutin[(size_t)i + 2] = end;
            }
            else if (i + 1 < n)
                m_cutin[(size_t)i + 1] = (BYTE)esCutinInterval(entries, count, m_points[(size_t)i + 1].x);
            // Together with the loop's own step this moves on to the point after the segment's
            // end.
            i += 2;
            continue;
        }
        m_cutin[(size_t)i] = (BYTE)esCutinInterval(entries, count, m_points[(size_t)i].x);
    }
}

// Walks the segments between consecutive points. For a rectangle (0,0), (200,0), (200,50), (0,50)
// a cut at 100 crosses only the two horizontal sides and gives 2, the points at x = 200. A cut at
// 200 touches the vertical side and gives -1, because the ends of a segment count as crossed.
int etShape::GetCutinInfo(int x) const
{
    const int n = GetCount();
    if (n < 2) return -1;
    int right = m_points[0].x > x ? 1 : 0;
    for (int i = 1; i < n; i++)
    {
        if (m_points[(size_t)i].x > x) right++;
        const POINT a = m_points[(size_t)i - 1];
        if ((m_types[(size_t)i] & 0x7F) == 3 && i + 2 < n)
        {
            const POINT c1 = m_points[(size_t)i], c2 = m_points[(size_t)i + 1], b = m_points[(size_t)i + 2];
            i += 2;
            const bool between = (a.x <= x && x <= b.x) || (b.x <= x && x <= a.x);
            // A curve may be cut only where it is a flat line: both control points and the end
            // must share the start's y, otherwise stretching there would distort it.
            if (between && (c1.y != a.y || c2.y != a.y || b.y != a.y)) return -1;
            continue;
        }
        const POINT b = m_points[(size_t)i];
        const bool between = (a.x <= x && x <= b.x) || (b.x <= x && x <= a.x);
        if (between && a.y != b.y) return -1;
    }
    return right;
}

void etShape::EnumBrushs(const std::function<void(esBrush*)>& fn)
{
    if (m_pBrush && fn) fn(m_pBrush);
}

// The points come from the caller so that a stretched copy can be drawn with this shape's types
// and attributes; the array must hold GetCount() entries. The fill goes first, so the outline lies
// on top of it.
void etShape::DrawWith(esRender* render, const POINT* points, esBrush* brush) const
{
    const int n = GetCount();
    if (!render || !points || n == 0) return;
    std::vector<Gdiplus::Point> pts((size_t)n);
    for (int i = 0; i < n; i++)
        pts[(size_t)i] = Gdiplus::Point(points[i].x, points[i].y);
    eg_graphics::egPath path(pts.data(), m_types.data(), n);
    if (brush) brush->FillPath(render, nullptr, path, GetBrushBright());
    if (!m_crLine) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    eg_graphics::egPen pen(render->MakeSolidColor(m_crLine, 255), (float)m_wLineWidth);
    // Dash 0 leaves the pen as it was constructed.
    if (const int dash = m_wStyle & 0xF) esScriber::SetPenDash(&pen, dash);
    g->DrawPath(&pen, &path);
}

void etShape::Draw(esRender* render)
{
    DrawWith(render, m_points.data(), m_pBrush);
}

// Results are rounded back to whole units on every call, so several small transforms lose more
// precision than one combined matrix.
void etShape::TransfrmGraphis(const Gdiplus::Matrix& matrix)
{
    for (POINT& p : m_points)
    {
        Gdiplus::PointF f((float)p.x, (float)p.y);
        matrix.TransformPoints(&f, 1);
        p.x = EdgeClampToLong(f.X);
        p.y = EdgeClampToLong(f.Y);
    }
    // The fill gets the same matrix, otherwise it would stay behind while the outline moves.
    if (esBrushEx* brush = EdgeLaidOutBrush(m_pBrush)) brush->AppendMatrix(&matrix);
}

void etShape::UpdateFillRect()
{
    if (esBrushEx* brush = EdgeLaidOutBrush(m_pBrush))
        brush->UpdateFillRect(m_points.data(), m_types.data(), GetCount());
}

// ---------------------------------------------------------------- groups

void etGroup::InitCutinInfo(const ES_CUTIN* entries, int count)
{
    // Uses the kept bound, so RecalcRect must have run after the last change. The sum is formed in
    // 64 bits because two large coordinates can exceed 32 bits.
    const int centre = (int)(((long long)m_rcBound.left + m_rcBound.right) / 2);
    // The group moves as a whole, so its children need no intervals of their own.
    if (const int k = esCutinInterval(entries, count, centre)) m_nCutinIndex = k;
}

void etGroup::EnumBrushs(const std::function<void(esBrush*)>& fn)
{
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->EnumBrushs(fn);
}

void etGroup::Draw(esRender* render)
{
    // Chain order is stacking order: later children paint over earlier ones.
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->Draw(render);
}

void etGroup::TransfrmGraphis(const Gdiplus::Matrix& matrix)
{
    // The kept bound is not updated by this; call RecalcRect afterwards before relying on GetRect
    // or InitCutinInfo.
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->TransfrmGraphis(matrix);
}

void etGroup::UpdateFillRect()
{
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->UpdateFillRect();
}
