// Affine matrices in GDI+ row-vector order: a point is (x, y, 1) times the matrix.
#include "platform/gdiplus/src/gdiplus_internal.h"
#include <numbers>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// The sums go into t before r is written, so r may be the same array as a or b; Multiply relies on
// this when it passes m_ as both input and result. The unstored third column is 0, 0, 1, which is
// why b[4] and b[5] are added in the last row alone.
void Mul(const REAL* a, const REAL* b, REAL* r)
{
    // r = a * b (a applied first).
    double t[6];
    t[0] = (double)a[0] * b[0] + (double)a[1] * b[2];
    t[1] = (double)a[0] * b[1] + (double)a[1] * b[3];
    t[2] = (double)a[2] * b[0] + (double)a[3] * b[2];
    t[3] = (double)a[2] * b[1] + (double)a[3] * b[3];
    t[4] = (double)a[4] * b[0] + (double)a[5] * b[2] + b[4];
    t[5] = (double)a[4] * b[1] + (double)a[5] * b[3] + b[5];
    for (int i = 0; i < 6; ++i)
        r[i] = (REAL)t[i];
}

} // namespace
} // namespace detail

Matrix::Matrix() : m_{1, 0, 0, 1, 0, 0} {}

Matrix::Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_{m11, m12, m21, m22, dx, dy} {}

// dstplg holds the images of the rectangle's top-left, top-right and bottom-left corners; the
// fourth corner follows from them. On bad input the matrix stays the identity and the status is
// InvalidParameter.
Matrix::Matrix(const RectF& rect, const PointF* dstplg) : m_{1, 0, 0, 1, 0, 0}
{
    if (!dstplg || rect.Width == 0 || rect.Height == 0)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    REAL m11 = (dstplg[1].X - dstplg[0].X) / rect.Width;
    REAL m12 = (dstplg[1].Y - dstplg[0].Y) / rect.Width;
    REAL m21 = (dstplg[2].X - dstplg[0].X) / rect.Height;
    REAL m22 = (dstplg[2].Y - dstplg[0].Y) / rect.Height;
    m_[0] = m11;
    m_[1] = m12;
    m_[2] = m21;
    m_[3] = m22;
    // The offset is solved so that the rectangle's own corner lands on dstplg[0]. For a rectangle
    // at (10, 20) sized 100 by 50 sent to (0, 0), (200, 0), (0, 100), both scales are 2 and the
    // offset is (-20, -40).
    m_[4] = dstplg[0].X - rect.X * m11 - rect.Y * m21;
    m_[5] = dstplg[0].Y - rect.X * m12 - rect.Y * m22;
}

Matrix::Matrix(const Rect& rect, const Point* dstplg) : m_{1, 0, 0, 1, 0, 0}
{
    if (!dstplg)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    PointF p[3] = {PointF((REAL)dstplg[0].X, (REAL)dstplg[0].Y), PointF((REAL)dstplg[1].X, (REAL)dstplg[1].Y),
                   PointF((REAL)dstplg[2].X, (REAL)dstplg[2].Y)};
    Matrix m(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height), p);
    *this = m;
}

GDIPLUS_LAST_STATUS(Matrix)

Matrix* Matrix::Clone() const
{
    // The caller owns the new object. Just the six elements are handed on, not the last status.
    return new Matrix(m_[0], m_[1], m_[2], m_[3], m_[4], m_[5]);
}

Status Matrix::GetElements(REAL* m) const
{
    if (!m) return SetStatus(InvalidParameter);
    for (int i = 0; i < 6; ++i)
        m[i] = m_[i];
    return Ok;
}

Status Matrix::SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy)
{
    m_[0] = m11;
    m_[1] = m12;
    m_[2] = m21;
    m_[3] = m22;
    m_[4] = dx;
    m_[5] = dy;
    return Ok;
}

REAL Matrix::OffsetX() const
{
    return m_[4];
}

REAL Matrix::OffsetY() const
{
    return m_[5];
}

Status Matrix::Reset()
{
    return SetElements(1, 0, 0, 1, 0, 0);
}

Status Matrix::Multiply(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix) return SetStatus(InvalidParameter);
    REAL other[6];
    for (int i = 0; i < 6; ++i)
        other[i] = matrix->m_[i];
    // Append applies the other matrix after this one; any other order value applies it before.
    // With a scale of 2 in place, translating by 10 gives an x offset of 10 when appended and 20
    // when prepended.
    if (order == MatrixOrderAppend)
        Mul(m_, other, m_);
    else
        Mul(other, m_, m_);
    return Ok;
}

Status Matrix::Translate(REAL offsetX, REAL offsetY, MatrixOrder order)
{
    Matrix t(1, 0, 0, 1, offsetX, offsetY);
    return Multiply(&t, order);
}

Status Matrix::Scale(REAL scaleX, REAL scaleY, MatrixOrder order)
{
    Matrix t(scaleX, 0, 0, scaleY, 0, 0);
    return Multiply(&t, order);
}

// The angle is in degrees, and a positive one turns the x axis towards the y axis: (1, 0) goes to
// (cos, sin).
Status Matrix::Rotate(REAL angle, MatrixOrder order)
{
    double rad = angle * std::numbers::pi / 180.0;
    REAL c = (REAL)std::cos(rad);
    REAL s = (REAL)std::sin(rad);
    // Exact values at the quarter turns keep axis-aligned transforms exact.
    double q = std::fmod(angle, 90.0);
    // At 90 degrees std::cos gives a tiny non-zero number, which lround turns into 0, so the
    // elements become 0, 1, -1, 0.
    if (q == 0.0)
    {
        c = (REAL)std::lround(std::cos(rad));
        s = (REAL)std::lround(std::sin(rad));
    }
    Matrix t(c, s, -s, c, 0, 0);
    return Multiply(&t, order);
}

// Both branches move the centre to the origin, turn, and move back. Prepending issues the steps in
// reverse, because each prepended step runs before those already there. The first two results can
// be dropped: Multiply fails on a null pointer alone, and none is passed.
Status Matrix::RotateAt(REAL angle, const PointF& center, MatrixOrder order)
{
    if (order == MatrixOrderAppend)
    {
        Translate(-center.X, -center.Y, MatrixOrderAppend);
        Rotate(angle, MatrixOrderAppend);
        return Translate(center.X, center.Y, MatrixOrderAppend);
    }
    Translate(center.X, center.Y, MatrixOrderPrepend);
    Rotate(angle, MatrixOrderPrepend);
    return Translate(-center.X, -center.Y, MatrixOrderPrepend);
}

Status Matrix::Shear(REAL shearX, REAL shearY, MatrixOrder order)
{
    // This gives x + shearX * y and y + shearY * x, so shearY sits in the m12 place.
    Matrix t(1, shearY, shearX, 1, 0, 0);
    return Multiply(&t, order);
}

Status Matrix::Invert()
{
    double det = (double)m_[0] * m_[3] - (double)m_[1] * m_[2];
    // The limit is absolute, so a uniform scale of 1e-7 (determinant 1e-14) is refused too. The
    // matrix is left as it was on failure. IsInvertible repeats this test and must agree with it.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return SetStatus(InvalidParameter);
    double a = m_[3] / det, b = -m_[1] / det, c = -m_[2] / det, d = m_[0] / det;
    // The inverse offset is the old one put through the inverted 2 by 2 part and negated: a scale
    // of 2 with offset 10 becomes 0.5 with offset -5.
    double e = -(m_[4] * a + m_[5] * c);
    double f = -(m_[4] * b + m_[5] * d);
    return SetElements((REAL)a, (REAL)b, (REAL)c, (REAL)d, (REAL)e, (REAL)f);
}

Status Matrix::TransformPoints(PointF* pts, INT count) const
{
    if (!pts || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
    {
        // Both inputs are read first because the new Y still needs the old X.
        double x = pts[i].X, y = pts[i].Y;
        pts[i].X = (REAL)(x * m_[0] + y * m_[2] + m_[4]);
        pts[i].Y = (REAL)(x * m_[1] + y * m_[3] + m_[5]);
    }
    return Ok;
}

Status Matrix::TransformPoints(Point* pts, INT count) const
{
    if (!pts || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
    {
        REAL x = (REAL)pts[i].X, y = (REAL)pts[i].Y;
        REAL tx = x * m_[0] + y * m_[2] + m_[4];
        REAL ty = x * m_[1] + y * m_[3] + m_[5];
        // Points go through GpRoundAway but vectors through GpRound, so the two integer loops are
        // not interchangeable.
        pts[i].X = GpRoundAway(tx);
        pts[i].Y = GpRoundAway(ty);
    }
    return Ok;
}

// The offset is left out, so sizes and directions are scaled and turned but not moved.
Status Matrix::TransformVectors(PointF* pts, INT count) const
{
    if (!pts || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
    {
        double x = pts[i].X, y = pts[i].Y;
        pts[i].X = (REAL)(x * m_[0] + y * m_[2]);
        pts[i].Y = (REAL)(x * m_[1] + y * m_[3]);
    }
    return Ok;
}

Status Matrix::TransformVectors(Point* pts, INT count) const
{
    if (!pts || count <= 0) return SetStatus(InvalidParameter);
    for (INT i = 0; i < count; ++i)
    {
        REAL x = (REAL)pts[i].X, y = (REAL)pts[i].Y;
        pts[i].X = GpRound(x * m_[0] + y * m_[2]);
        pts[i].Y = GpRound(x * m_[1] + y * m_[3]);
    }
    return Ok;
}

BOOL Matrix::IsInvertible() const
{
    double det = (double)m_[0] * m_[3] - (double)m_[1] * m_[2];
    return std::isfinite(det) && std::fabs(det) >= 1e-12;
}

BOOL Matrix::IsIdentity() const
{
    return m_[0] == 1 && m_[1] == 0 && m_[2] == 0 && m_[3] == 1 && m_[4] == 0 && m_[5] == 0;
}

BOOL Matrix::Equals(const Matrix* matrix) const
{
    if (!matrix) return FALSE;
    // Elements are compared exactly, with no tolerance, so a matrix holding a NaN is not equal
    // even to itself.
    for (int i = 0; i < 6; ++i)
        if (m_[i] != matrix->m_[i]) return FALSE;
    return TRUE;
}

} // namespace Gdiplus
