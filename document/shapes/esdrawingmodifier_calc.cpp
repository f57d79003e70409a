// The transform of a drag: the bounds and fixed point chosen at the press, and the matrix from
// the press to the pointer on every move (move with grid alignment, rotation in angle steps,
// scale and shear by handle, all in the view's own plane when a view mode is on).
#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/esmatrix.h"
#include "document/doc/esdocument.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esselstate.h"

namespace
{
// One axis of the bounds as the scale handles see it: its ends and length, the other axis's
// length, the handles that pull its low end and its high end, and the two middle handles that
// shear across it (the first by plus, the second by minus).
struct ScaleAxis
{
    LONG low, high, length, across;
    int lowHandles[3], highHandles[3];
    int shearPlus, shearMinus;
};

// The factor along the axis for the handle at v: a scale drag (1108, 1118) takes the distance
// to the far end, or twice that to the middle with centre; a shear drag (1107, 1117) takes v
// over the length across (0 for a handle that is neither shear handle); 1 for a flat axis,
// another drag, or a scale drag's handle at neither end.
float ScaleAlong(const ScaleAxis& a, int type, int index, int v, int centre)
{
    auto among = [index](const int(&handles)[3])
    { return index == handles[0] || index == handles[1] || index == handles[2]; };
    if (type == 1108 || type == 1118)
    {
        if (a.length <= 0) return 1.0f;
        const LONG mid = (a.low + a.high) / 2;
        if (among(a.lowHandles))
            return (float)(centre ? 2.0 * (mid - v) / a.length : (double)(a.high - v) / a.length);
        if (among(a.highHandles))
            return (float)(centre ? 2.0 * (v - mid) / a.length : (double)(v - a.low) / a.length);
        return 1.0f;
    }
    if (type == 1107 || type == 1117)
    {
        if (a.across == 0) return 1.0f;
        float k = 0;
        if (index == a.shearPlus)
            k = (float)v / (float)a.across;
        else if (index == a.shearMinus)
            k = -(float)v / (float)a.across;
        return centre ? 2 * k : k;
    }
    return 1.0f;
}

int IsMove(int type)
{
    return type == 1104 || type == 1106 || type == 1110 || type == 1116;
}

POINT MapPoint(const Gdiplus::Matrix& m, POINT p)
{
    Gdiplus::PointF f = pttoptf(p);
    m.TransformPoints(&f, 1);
    return ptftopt(f);
}

// The displacement that puts the nearer edge of the moved span [a, b] on a grid line through o.
LONG AlignToGrid(LONG d, LONG a, LONG b, LONG o, int g)
{
    const LONG first = zFtoL((double)(a + d - o) / g) * g + o - a;
    const LONG second = zFtoL((double)(b + d - o) / g) * g + o - b;
    return std::labs(first - d) < std::labs(second - d) ? first : second;
}

float Invertible(float f)
{
    if (std::fabs(f) < 1e-5f) return f < 0 ? -0.001f : 0.001f;
    return f;
}
} // namespace

void esDrawingModifier::InitTransfromBounds()
{
    esSelState* state = m_pCanvas ? m_pCanvas->State() : nullptr;
    esAcmeList* acmes = m_pCanvas ? m_pCanvas->GetAcmeList() : nullptr;
    if (!state || !acmes) return;

    if (m_nEditType == 1106 || m_nEditType == 1110)
    {
        m_rcBounds = state->GetSelRect(0);
        m_ptViewOrg = m_rcBounds.CenterPoint();
        if (m_dwViewMode) m_rcBounds = state->GetSelRect(m_dwViewMode);
        tag_REFLINE_OPTION option;
        if (m_pDocument) m_pDocument->GetOrigin(option);
        m_ptPivot = ptftopt(Gdiplus::PointF(option.xOrigin, option.yOrigin));
        return;
    }

    const POINT* pts = state->GetBoundPts();
    if (!pts) return;
    m_ptViewOrg = !acmes->IsEmpty() ? acmes->GetSelRect(nullptr).CenterPoint() : state->GetSelRect(0).CenterPoint();
    m_rcBounds = zRect(pts[18].x, pts[18].y, pts[19].x, pts[19].y);
    const zRect& r = m_rcBounds;
    const LONG mx = (r.left + r.right) / 2;
    const LONG my = (r.top + r.bottom) / 2;
    // Fixed points of the handles, numbered from the top left down the left side.
    const POINT fixed[8] = {{r.right, r.bottom}, {r.right, my},  {r.right, r.top}, {mx, r.top},
                            {r.left, r.top},     {r.left, my},   {r.left, r.bottom}, {mx, r.bottom}};
    if (m_nEditType == 1108 || m_nEditType == 1118)
    {
        if (m_nIndex >= 0 && m_nIndex < 8) m_ptPivot = fixed[m_nIndex];
    }
    else if (m_nEditType == 1107 || m_nEditType == 1117)
    {
        if (m_nIndex >= 0 && m_nIndex < 8 && (m_nIndex & 1)) m_ptPivot = fixed[m_nIndex];
    }
    else
        m_ptPivot = state->GetRotateOrigin();
}

float esDrawingModifier::GetScaleX(int v, int centre) const
{
    const zRect& r = m_rcBounds;
    return ScaleAlong({r.left, r.right, r.Width(), r.Height(), {0, 1, 2}, {4, 5, 6}, 3, 7}, m_nEditType, m_nIndex, v,
                      centre);
}

float esDrawingModifier::GetScaleY(int v, int centre) const
{
    const zRect& r = m_rcBounds;
    return ScaleAlong({r.top, r.bottom, r.Height(), r.Width(), {0, 7, 6}, {2, 3, 4}, 5, 1}, m_nEditType, m_nIndex, v,
                      centre);
}

void esDrawingModifier::CalcMatrix(esSnapManager* manager, UINT flags)
{
    const POINT snapped = manager->GetSnapPoint(0);
    const int shift = (flags & ES_DRAG_SHIFT) ? 1 : 0;
    const int ctrl = (flags & ES_DRAG_CTRL) ? 1 : 0;
    m_matrix.Reset();

    esMatrix view;
    POINT S = m_ptStart, P = snapped, O = m_ptPivot;
    if (m_dwViewMode)
    {
        view.SetViewMode(m_dwViewMode, zPoint(m_ptViewOrg));
        if (view.IsInvertible()) view.Invert();
        S = MapPoint(view, S);
        P = MapPoint(view, P);
        m_matrix.Multiply(&view, Gdiplus::MatrixOrderAppend);
    }

    const zRect& R = m_rcBounds;
    if (IsMove(m_nEditType))
    {
        LONG dx = P.x - S.x, dy = P.y - S.y;
        const int g = manager->GetGridSize();
        if (!shift && g > 0 && manager->CheckAlignRectToGrid())
        {
            const POINT o = m_dwViewMode ? MapPoint(view, O) : O;
            dx = AlignToGrid(dx, R.left, R.right, o.x, g);
            dy = AlignToGrid(dy, R.top, R.bottom, o.y, g);
        }
        m_matrix.Translate((Gdiplus::REAL)dx, (Gdiplus::REAL)dy, Gdiplus::MatrixOrderAppend);
    }
    else if (m_nEditType == 1109 || m_nEditType == 1119)
    {
        const POINT o = m_dwViewMode ? MapPoint(view, O) : O;
        float angle = (float)(GetAngle(pttoptf(o), pttoptf(S), pttoptf(P)) * 180.0 / 3.14159265358979);
        if (!shift) angle = (float)(5 * zFtoL(angle / 5.0));
        m_matrix.RotateAt(angle, pttoptf(o), Gdiplus::MatrixOrderAppend);
    }
    else if (m_nEditType == 1108 || m_nEditType == 1118)
    {
        float sx = GetScaleX(P.x, ctrl);
        float sy = GetScaleY(P.y, ctrl);
        if (!(m_nIndex & 1)) sx = sy = sx > sy ? sx : sy;
        if (ctrl) O = R.CenterPoint();
        sx = Invertible(sx);
        sy = Invertible(sy);
        m_matrix.Translate((Gdiplus::REAL)-O.x, (Gdiplus::REAL)-O.y, Gdiplus::MatrixOrderAppend);
        m_matrix.Scale(sx, sy, Gdiplus::MatrixOrderAppend);
        m_matrix.Translate((Gdiplus::REAL)O.x, (Gdiplus::REAL)O.y, Gdiplus::MatrixOrderAppend);
    }
    else if (m_nEditType == 1107 || m_nEditType == 1117)
    {
        const float kx = GetScaleX(P.x - S.x, ctrl);
        const float ky = GetScaleY(P.y - S.y, ctrl);
        if (ctrl) O = R.CenterPoint();
        const Gdiplus::Matrix shear(1, ky, kx, 1, 0, 0);
        m_matrix.Translate((Gdiplus::REAL)-O.x, (Gdiplus::REAL)-O.y, Gdiplus::MatrixOrderAppend);
        m_matrix.Multiply(&shear, Gdiplus::MatrixOrderAppend);
        m_matrix.Translate((Gdiplus::REAL)O.x, (Gdiplus::REAL)O.y, Gdiplus::MatrixOrderAppend);
    }

    if (m_dwViewMode)
    {
        esMatrix forward;
        forward.SetViewMode(m_dwViewMode, zPoint(m_ptViewOrg));
        m_matrix.Multiply(&forward, Gdiplus::MatrixOrderAppend);
        if (IsMove(m_nEditType))
        {
            // A move never distorts: only its translation is kept.
            Gdiplus::REAL e[6];
            m_matrix.GetElements(e);
            m_matrix.SetElements(1, 0, 0, 1, e[4], e[5]);
        }
    }
    m_ptCurrent = snapped;
}
