// Inverted matrices and the editor's active bounding.
#include "document/animation/esanimation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/epgeometry.h"

using Gdiplus::Matrix;
using Gdiplus::MatrixOrderAppend;
using Gdiplus::REAL;

// ---------------------------------------------------------------- esInvertedMatrix

esInvertedMatrix::esInvertedMatrix(const Matrix& m) : m_bInverted(FALSE)
{
    InvertCopy(m);
}

esInvertedMatrix::esInvertedMatrix(const Matrix* m) : m_bInverted(FALSE)
{
    if (m) InvertCopy(*m);
}

void esInvertedMatrix::InvertCopy(const Matrix& m)
{
    // The base part starts as the identity, so the elements of m are loaded into it one by one
    // before anything is tested.
    float e[6];
    m.GetElements(e);
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    // The qualified call asks GDI+. The class's own IsInvertible hides that one and only returns
    // m_bInverted, which is still FALSE here.
    m_bInverted = Matrix::IsInvertible() ? TRUE : FALSE;
    if (m_bInverted) Invert();
}

// ---------------------------------------------------------------- TActiveBounding

namespace
{
// Four corners plus the first one again, which closes the outline. The drag's saved array has one
// slot more, at index kBoundCorners, for the core point.
const int kBoundCorners = 5;
const UINT kBoundShift = 4;
const UINT kBoundCtrl = 8;

// n / d, refused (false) for a zero denominator so that no infinite factor reaches a matrix.
bool DragRatio(double n, double d, REAL& out)
{
    if (d == 0) return false;
    out = (REAL)(n / d);
    return true;
}

// Needs n of at least 1, because the first point seeds the rectangle. The right and bottom edges
// lie on the outermost points, not one past them.
zRect CornerBounds(const POINT* pts, int n)
{
    zRect r(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
    for (int i = 1; i < n; i++)
    {
        if (pts[i].x < r.left) r.left = pts[i].x;
        if (pts[i].x > r.right) r.right = pts[i].x;
        if (pts[i].y < r.top) r.top = pts[i].y;
        if (pts[i].y > r.bottom) r.bottom = pts[i].y;
    }
    return r;
}

// The rectangle must already hold a real point. Growing an empty one would pull (0, 0) into the
// bounds.
void ExtendBounds(zRect& r, POINT p)
{
    if (p.x < r.left) r.left = p.x;
    if (p.x > r.right) r.right = p.x;
    if (p.y < r.top) r.top = p.y;
    if (p.y > r.bottom) r.bottom = p.y;
}
} // namespace

TActiveBounding::TActiveBounding()
    : m_wFlags(0), m_rcGraphics(0, 0, 0, 0), m_rcPoints(0, 0, 0, 0), m_ptCore{0, 0}, m_pCorners(new POINT[kBoundCorners]),
      m_pOrigin(nullptr)
{
    // new leaves the POINTs uninitialised, so they are cleared for a GetCorners that comes before
    // Complete.
    std::memset(m_pCorners, 0, sizeof(POINT) * kBoundCorners);
}

TActiveBounding::~TActiveBounding()
{
    delete[] m_pCorners;
    delete[] m_pOrigin;
}

void TActiveBounding::Reset()
{
    delete[] m_pOrigin;
    m_pOrigin = nullptr;
    std::memset(m_pCorners, 0, sizeof(POINT) * kBoundCorners);
    ResetStack();
    m_rcGraphics.SetRectEmpty();
    m_rcPoints.SetRectEmpty();
    m_ptCore = POINT{0, 0};
    m_wFlags = 0;
}

void TActiveBounding::AddPoint(POINT p)
{
    Gdiplus::Point q(p.x, p.y);
    GetTransfrom()->TransformPoints(&q, 1);
    const POINT at{q.X, q.Y};
    // The first point replaces the rectangle and later ones grow it: (40, 10) and then (60, 30)
    // give 40..60 by 10..30, without the initial zeros. The flag is therefore set only after this
    // test.
    if (!(m_wFlags & kPoints))
        m_rcPoints.SetRect(at.x, at.y, at.x, at.y);
    else
        ExtendBounds(m_rcPoints, at);
    m_wFlags |= kPoints;
}

void TActiveBounding::AddRect(const RECT* r)
{
    if (!r) return;
    Gdiplus::Point q[4] = {{r->left, r->top}, {r->right, r->top}, {r->right, r->bottom}, {r->left, r->bottom}};
    // All four corners are mapped, since under a rotation or shear any of them can become the
    // outermost one.
    GetTransfrom()->TransformPoints(q, 4);
    for (const Gdiplus::Point& c : q)
    {
        const POINT at{c.X, c.Y};
        if (!(m_wFlags & kGraphics))
        {
            m_rcGraphics.SetRect(at.x, at.y, at.x, at.y);
            m_wFlags |= kGraphics;
        }
        else
            ExtendBounds(m_rcGraphics, at);
    }
}

void TActiveBounding::Complete()
{
    // This value stays only when neither flag is set. It is then the centre of the rectangle a
    // SetCorePoint call left, or (0, 0) after a Reset.
    m_ptCore = m_rcPoints.CenterPoint();
    if (m_wFlags & kGraphics)
    {
        const zRect& g = m_rcGraphics;
        m_pCorners[0] = POINT{g.left, g.top};
        m_pCorners[1] = POINT{g.right, g.top};
        m_pCorners[2] = POINT{g.right, g.bottom};
        m_pCorners[3] = POINT{g.left, g.bottom};
        m_pCorners[4] = m_pCorners[0];
        m_ptCore = g.CenterPoint();
    }
    // Frame points, when there are any, decide the rotation centre.
    if (m_wFlags & kPoints)
    {
        m_ptCore = m_rcPoints.CenterPoint();
        if (m_rcPoints.left == m_rcPoints.right && m_rcPoints.top == m_rcPoints.bottom) m_wFlags |= kSinglePoint;
    }
}

// Sets no flag, so a later Complete with graphics but no frame points moves the core back to the
// graphics' centre. During a drag the saved core is not changed either, and the next Transform
// with a matrix brings that one back.
void TActiveBounding::SetCorePoint(POINT p)
{
    m_rcPoints.SetRect(p.x, p.y, p.x, p.y);
    m_ptCore = p;
}

const Matrix* TActiveBounding::MakeMatrix(UINT mode, int handle, POINT start, POINT current, UINT keys)
{
    // One per thread: each thread's drag has its own, and the pointer stays valid until that
    // thread's next call.
    thread_local Matrix result;
    result.Reset();
    // Only the first call of a drag saves, whatever mode it has and even if it then returns null.
    // Later calls measure from these positions until Transform(nullptr) frees them.
    if (!m_pOrigin)
    {
        m_pOrigin = new POINT[kBoundCorners + 1];
        std::memcpy(m_pOrigin, m_pCorners, sizeof(POINT) * kBoundCorners);
        m_pOrigin[kBoundCorners] = m_ptCore;
    }
    switch (mode)
    {
    case kDragMove:
    {
        LONG dx = current.x - start.x, dy = current.y - start.y;
        if (keys & kBoundCtrl)
        {
            // Ctrl keeps the drag on the axis it mostly follows.
            if (std::abs(dx) < std::abs(dy))
                dx = 0;
            else
                dy = 0;
        }
        // Also reached when the mouse comes back to its start. Handing this null on to Transform
        // would end the drag and leave the corners where the last step put them.
        if (dx == 0 && dy == 0) return nullptr;
        result.Translate((REAL)dx, (REAL)dy, MatrixOrderAppend);
        return &result;
    }
    case kDragRotate:
    {
        const POINT c = m_pOrigin[kBoundCorners];
        double angle = GetAngle(zPoint(c), zPoint(start), zPoint(current)) * 180 / EP_PI;
        // Without Shift the angle snaps to a multiple of five degrees, so 47 becomes 45; holding
        // Shift turns freely.
        if (!(keys & kBoundShift)) angle = (double)zFtoL(angle / 5) * 5;
        // Append order matters: the saved core goes to the origin, the rotation happens there, and
        // the core goes back, so it stays fixed.
        result.Translate((REAL)-c.x, (REAL)-c.y, MatrixOrderAppend);
        result.Rotate((REAL)angle, MatrixOrderAppend);
        result.Translate((REAL)c.x, (REAL)c.y, MatrixOrderAppend);
        return &result;
    }
    case kDragScale:
        return MakeScale(handle, current, keys, result);
    case kDragShear:
        return MakeShear(handle, start, current, keys, result);
    default:
        return nullptr;
    }
}

// Handles 0 to 3 are the corners in outline order, 4 to 7 the top, right, bottom and left edges. A
// handle outside 0 to 7 keeps both factors at 1 and yields an identity, not null.
const Matrix* TActiveBounding::MakeScale(int handle, POINT cur, UINT keys, Matrix& m) const
{
    const POINT* s = m_pOrigin;
    const bool hasW = s[0].x != s[2].x;
    const bool hasH = s[1].y != s[3].y;
    if (!hasW && !hasH) return nullptr;
    REAL sx = 1, sy = 1;
    double ox = (s[0].x + s[2].x) / 2.0, oy = (s[0].y + s[2].y) / 2.0;
    // The side whose x (y) the factor is measured against: -1 when the handle keeps that factor.
    int xSide = -1, ySide = -1;
    if (keys & kBoundCtrl)
    {
        // Both sides move; the centre stays.
        static const int kX[8] = {3, 1, 1, 3, -1, 1, -1, 3};
        static const int kY[8] = {0, 0, 2, 2, 0, -1, 2, -1};
        if (handle >= 0 && handle < 8)
        {
            xSide = kX[handle];
            ySide = kY[handle];
        }
        // The factor is the mouse's distance from the centre over the side's own. With sides at 0
        // and 100 and the mouse at 150 it is (150 - 50) / (100 - 50) = 2. A flat axis is skipped,
        // as its zero denominator would refuse the whole step.
        if (hasW && xSide >= 0 && !DragRatio(cur.x - ox, s[xSide].x - ox, sx)) return nullptr;
        if (hasH && ySide >= 0 && !DragRatio(cur.y - oy, s[ySide].y - oy, sy)) return nullptr;
    }
    else
    {
        // The opposite side stays: the dragged handle's point and its anchor, per handle.
        static const int kXMoved[8] = {0, 1, 2, 3, -1, 1, -1, 3};
        static const int kXAnchor[8] = {2, 3, 0, 1, -1, 3, -1, 1};
        static const int kYMoved[8] = {0, 1, 2, 3, 0, -1, 2, -1};
        static const int kYAnchor[8] = {2, 3, 0, 1, 2, -1, 0, -1};
        if (handle >= 0 && handle < 8)
        {
            // An entry of -1 marks an axis the edge handle leaves alone: its factor stays 1 and
            // its origin the centre. Otherwise, with the anchor at 0, the side at 100 and the
            // mouse at 150, the factor is 1.5.
            if (kXMoved[handle] >= 0)
            {
                const POINT a = s[kXAnchor[handle]];
                ox = a.x;
                if (hasW && !DragRatio(cur.x - a.x, s[kXMoved[handle]].x - a.x, sx)) return nullptr;
            }
            if (kYMoved[handle] >= 0)
            {
                const POINT a = s[kYAnchor[handle]];
                oy = a.y;
                if (hasH && !DragRatio(cur.y - a.y, s[kYMoved[handle]].y - a.y, sy)) return nullptr;
            }
        }
    }
    // An outline that is only a line has no factor of its own across its flat axis, so it takes
    // the other one.
    if (!hasH)
        sy = sx;
    else if (!hasW)
        sx = sy;
    else if (handle >= 0 && handle < 4)
    {
        // Corners scale proportionally, by the larger factor; a negative one mirrors.
        if (std::fabs(sy) > std::fabs(sx))
            sx = sy;
        else
            sy = sx;
    }
    m.Translate((REAL)-ox, (REAL)-oy, MatrixOrderAppend);
    m.Scale(sx, sy, MatrixOrderAppend);
    m.Translate((REAL)ox, (REAL)oy, MatrixOrderAppend);
    return &m;
}

// Handles 0 to 3 here are the left, right, top and bottom edges, not corners. The dragged edge
// follows the mouse while the opposite one stays. With edges at x 0 and 200, pulling the left one
// down by 20 gives m12 = 20 / (0 - 200) = -0.1, and -0.1 * (0 - 200) is 20 again.
const Matrix* TActiveBounding::MakeShear(int handle, POINT start, POINT current, UINT keys, Matrix& m) const
{
    const POINT* s = m_pOrigin;
    double ox = 0, oy = 0;
    REAL m12 = 0, m21 = 0;
    bool ok = true;
    switch (handle)
    {
    case 0:
        ox = s[1].x;
        ok = DragRatio(current.y - start.y, s[0].x - s[1].x, m12);
        break;
    case 1:
        ox = s[0].x;
        ok = DragRatio(current.y - start.y, s[1].x - s[0].x, m12);
        break;
    case 2:
        oy = s[2].y;
        ok = DragRatio(current.x - start.x, s[0].y - s[2].y, m21);
        break;
    case 3:
        oy = s[0].y;
        ok = DragRatio(current.x - start.x, s[2].y - s[0].y, m21);
        break;
    default:
        break;
    }
    // An edge dragged on its own anchor has no factor: no drag step.
    if (!ok) return nullptr;
    // Measured from the centre the edge has half the distance, so the factor doubles to keep it
    // under the mouse: -0.2 * (0 - 100) is still 20. The opposite edge moves by -20.
    if (keys & kBoundCtrl)
    {
        ox = (s[0].x + s[2].x) / 2.0;
        oy = (s[0].y + s[2].y) / 2.0;
        if (handle == 0 || handle == 1)
            m12 *= 2;
        else
            m21 *= 2;
    }
    const Matrix shear(1, m12, m21, 1, 0, 0);
    m.Translate((REAL)-ox, (REAL)-oy, MatrixOrderAppend);
    m.Multiply(&shear, MatrixOrderAppend);
    m.Translate((REAL)ox, (REAL)oy, MatrixOrderAppend);
    return &m;
}

void TActiveBounding::Transform(const Matrix* m)
{
    if (!m)
    {
        delete[] m_pOrigin;
        m_pOrigin = nullptr;
        return;
    }
    // Each step starts again from the saved positions, so moves of 10 and then 25 end at 25, not
    // 35, and integer rounding does not build up. Outside a drag the matrix applies to the current
    // corners and does accumulate.
    if (m_pOrigin)
    {
        std::memcpy(m_pCorners, m_pOrigin, sizeof(POINT) * kBoundCorners);
        m_ptCore = m_pOrigin[kBoundCorners];
    }
    Gdiplus::Point q[kBoundCorners + 1];
    for (int i = 0; i < kBoundCorners; i++)
        q[i] = Gdiplus::Point(m_pCorners[i].x, m_pCorners[i].y);
    q[kBoundCorners] = Gdiplus::Point(m_ptCore.x, m_ptCore.y);
    m->TransformPoints(q, kBoundCorners + 1);
    for (int i = 0; i < kBoundCorners; i++)
        m_pCorners[i] = POINT{q[i].X, q[i].Y};
    m_ptCore = POINT{q[kBoundCorners].X, q[kBoundCorners].Y};
    // After a rotation the corners are no longer upright, so the bounds are taken anew as the
    // upright rectangle around them.
    m_rcGraphics = CornerBounds(m_pCorners, kBoundCorners);
}

