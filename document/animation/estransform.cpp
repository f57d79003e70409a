// View transforms of presentation pages and their transitions.
#include "document/animation/estransform.h"

#include <climits>
#include <cmath>
#include "base/zsystem.h"
#include "document/core/epcolor.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"

using Gdiplus::Matrix;
using Gdiplus::PointF;

namespace
{
// Truncation towards zero, held inside LONG (and 0 for a NaN) so that a degenerate transform
// cannot overflow the conversion.
LONG ViewTrunc(double v)
{
    // NaN must be caught first: it fails both comparisons below and would reach the cast, where
    // the result is undefined.
    if (std::isnan(v)) return 0;
    if (v >= (double)INT_MAX) return INT_MAX;
    if (v <= (double)INT_MIN) return INT_MIN;
    return (LONG)v;
}

PointF RectCentre(const RECT& r)
{
    return PointF((float)(r.left + r.right) / 2, (float)(r.top + r.bottom) / 2);
}

bool InvertView(Matrix& m)
{
    if (!m.IsInvertible()) return false;
    return m.Invert() == Gdiplus::Ok;
}
} // namespace

void TTransform::Init(const RECT* r)
{
    m_fAngle = 0;
    m_fScale = 1;
    m_dwColor = 0;
    if (r)
    {
        m_ptPivot = m_ptCenter = RectCentre(*r);
        m_rect = *r;
    }
    else
    {
        m_ptPivot = m_ptCenter = PointF(0, 0);
        m_rect.SetRectEmpty();
    }
}

void TTransform::CopyFrom(const TTransform* t)
{
    // The base's own assignment copies every field of the transform and never a list link.
    if (t && t != this) *this = *t;
}

void TTransform::BuildMatrix(Matrix* m) const
{
    if (!m) return;
    m->Reset();
    // Each call is prepended, so the steps act on a point in reverse of the order written here.
    // With pivot (10, 0), centre (100, 50), scale 2 and no turn, the point (15, 0) goes to (5, 0),
    // then (10, 0), then (110, 50).
    m->Translate(m_ptCenter.X, m_ptCenter.Y, Gdiplus::MatrixOrderPrepend);
    if (std::fabs(m_fScale - 1) >= 1e-5) m->Scale(m_fScale, m_fScale, Gdiplus::MatrixOrderPrepend);
    if (std::fabs(m_fAngle) >= 1e-5) m->Rotate(m_fAngle, Gdiplus::MatrixOrderPrepend);
    m->Translate(-m_ptPivot.X, -m_ptPivot.Y, Gdiplus::MatrixOrderPrepend);
}

void TTransform::SetRect(const RECT* r)
{
    if (r) m_rect = *r;
}

void TTransform::FitRect(const RECT* view)
{
    if (!view || m_fScale == 0) return;
    const PointF c = RectCentre(m_rect);
    // A view 800 wide at scale 2 shows content 400 wide, so the half width is 200.
    const float hw = (float)(view->right - view->left) / 2 / m_fScale;
    const float hh = (float)(view->bottom - view->top) / 2 / m_fScale;
    m_rect.SetRect(ViewTrunc(c.X - hw), ViewTrunc(c.Y - hh), ViewTrunc(c.X + hw), ViewTrunc(c.Y + hh));
}

PointF TTransform::GetViewCenter() const
{
    PointF c = RectCentre(m_rect);
    Matrix m;
    BuildMatrix(&m);
    if (m.IsInvertible()) m.TransformPoints(&c, 1);
    return c;
}

void TTransform::Recenter(const RECT* r)
{
    if (!r) return;
    PointF c = RectCentre(*r);
    if (c.X == m_ptCenter.X && c.Y == m_ptCenter.Y) return;
    Matrix m;
    BuildMatrix(&m);
    // Inverted while the old pivot and centre are still in it; a singular matrix leaves the
    // transform as it was.
    if (!InvertView(m)) return;
    m_ptCenter = c;
    // The old inverse finds the content point already shown at the new centre. With pivot (0, 0),
    // centre (100, 100), scale 2 and no turn, moving to (120, 100) gives the pivot (10, 0), and x
    // still lands on 2x + 100.
    m.TransformPoints(&c, 1);
    m_ptPivot = c;
}

void TTransform::SetPivot(float x, float y)
{
    Matrix m;
    BuildMatrix(&m);
    PointF p(x, y);
    // The forward mapping is enough here, so this works with a singular matrix too.
    m.TransformPoints(&p, 1);
    m_ptPivot = PointF(x, y);
    m_ptCenter = p;
}

TTransInfo::TTransInfo(const TTransInfo* from, const TTransInfo* to, PointF p0, PointF p1, float t) : next(nullptr)
{
    if (!from || !to)
    {
        CopyFrom(from ? from : to);
        return;
    }
    const float s = epSlowQuickSlow(t, 0);
    const float pi = (float)EP_PI;
    // The sine factor is 1 at both ends and 2 at s = 0.5: from scale 1 to 3 the middle step is 2 *
    // 2 = 4.
    m_fScale = (from->m_fScale + (to->m_fScale - from->m_fScale) * s) * (1 + std::sin(pi * s));
    m_fAngle = epNormalAngle360D(from->m_fAngle + epNormalAngle180D(to->m_fAngle - from->m_fAngle) * s);
    m_ptPivot = to->m_ptPivot;
    m_ptCenter.X = from->m_ptCenter.X + (to->m_ptCenter.X - from->m_ptCenter.X) * s;
    m_ptCenter.Y = from->m_ptCenter.Y + (to->m_ptCenter.Y - from->m_ptCenter.Y) * s;
    // Half extents at each end, brought to the new scale (none at a zero scale).
    const float k = m_fScale != 0 ? 1 / m_fScale : 0;
    // Width times its own scale is the extent in view units: 400 at scale 2 covers 800, which at a
    // new scale of 4 needs a half width of 100.
    const float fw = (float)(from->m_rect.right - from->m_rect.left) / 2 * from->m_fScale * k;
    const float fh = (float)(from->m_rect.bottom - from->m_rect.top) / 2 * from->m_fScale * k;
    const float tw = (float)(to->m_rect.right - to->m_rect.left) / 2 * to->m_fScale * k;
    const float th = (float)(to->m_rect.bottom - to->m_rect.top) / 2 * to->m_fScale * k;
    const float hw = fw + (tw - fw) * s;
    const float hh = fh + (th - fh) * s;
    PointF q(p0.X + (p1.X - p0.X) * s, p0.Y + (p1.Y - p0.Y) * s);
    Matrix m;
    // p0 and p1 are view points, so q goes back to content through the inverse; the matrix needs
    // the new scale, angle, pivot and centre, hence their place above.
    BuildMatrix(&m);
    if (InvertView(m)) m.TransformPoints(&q, 1);
    m_rect.SetRect(ViewTrunc(q.X - hw), ViewTrunc(q.Y - hh), ViewTrunc(q.X + hw), ViewTrunc(q.Y + hh));
    m_dwColor = BlendTopicColor(from->m_dwColor, to->m_dwColor, s);
}

TTransInfo::~TTransInfo()
{
    // Iteratively, so that a long list does not recurse once per member.
    TTransInfo* p = next;
    next = nullptr;
    while (p)
    {
        TTransInfo* after = p->next;
        // Cleared before the delete, so the nested destructor finds an empty list.
        p->next = nullptr;
        delete p;
        p = after;
    }
}

DWORD BlendTopicColor(DWORD a, DWORD b, float t)
{
    int ha, sa, la, hb, sb, lb;
    epRGB2HSV((a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF, &ha, &sa, &la);
    epRGB2HSV((b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF, &hb, &sb, &lb);
    int d = std::abs(hb - ha);
    int h;
    if (d <= 120)
        h = ha < hb ? ha + zFtoL(d * t) : ha - zFtoL(d * t);
    else
    {
        // The short way crosses hue 0 (240).
        d = 240 - d;
        // From hue 230 to 10 the gap is 20; at t = 0.75 the sum is 245, which wraps to 5.
        h = hb > ha ? ha + 240 - zFtoL(d * t) : ha + zFtoL(d * t);
        if (h > 240) h -= 240;
    }
    const int s = sa + zFtoL((sb - sa) * t);
    const int l = la + zFtoL((lb - la) * t);
    int r, g, bl;
    epHSV2RGB(h, s, l, &r, &g, &bl);
    const double aa = (double)(a >> 24), ab = (double)(b >> 24);
    // Alphas 200 and 100 give 75 at the midpoint: the straight 150, halved by the sine term.
    LONG alpha = zFtoL((aa + (ab - aa) * t) * (1 - 0.5 * std::sin(EP_PI * t)));
    if (alpha < 0) alpha = 0;
    if (alpha > 255) alpha = 255;
    auto channel = [](int v) { return (DWORD)(v < 0 ? 0 : v > 255 ? 255 : v); };
    return ((DWORD)alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(bl);
}
