// The play path's affine transform: products in either order, point mapping, comparisons and the
// two stored forms.
#include "document/player/direct2d/d2dmatrix.h"

#include <cmath>
#include "base/zarchive.h"
#include "base/zsystem.h"

namespace
{
// In the element order of GetElements, so that index i means the same element here and in the
// presence bits of SerializeEx.
const FLOAT kIdentity[6] = {1, 0, 0, 1, 0, 0};
// The tolerance shared by EqualMatrix, IsRotated and SerializeEx; a smaller difference counts as
// none.
const double kSame = 0.00001;

// Truncation towards zero, held inside LONG (0 for a NaN): a far or degenerate result cannot
// overflow the conversion.
LONG Trunc(double v)
{
    // A NaN fails both range tests below and would reach the cast, so it is taken out first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    // The lowest LONG is written as a difference because 2147483648 does not fit the type before
    // the minus sign is applied.
    if (v <= -2147483648.0) return (LONG)-2147483647 - 1;
    return (LONG)v;
}
} // namespace

// Delegates to the default constructor first, so a null argument simply leaves the identity in
// place.
D2DMatrix::D2DMatrix(const D2D_MATRIX_3X2_F* m) : D2DMatrix()
{
    if (m) CopyFrom(*m);
}

D2DMatrix::D2DMatrix(const FLOAT* e) : D2DMatrix()
{
    if (e) SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

D2DMatrix::D2DMatrix(const Gdiplus::Matrix* m) : D2DMatrix()
{
    CopyFrom(m);
}

void D2DMatrix::CopyFrom(const D2D_MATRIX_3X2_F& m)
{
    SetElements(m._11, m._12, m._21, m._22, m._31, m._32);
}

void D2DMatrix::CopyFrom(const Gdiplus::Matrix& m)
{
    FLOAT e[6];
    m.GetElements(e);
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void D2DMatrix::CopyFrom(const Gdiplus::Matrix* m)
{
    if (m) CopyFrom(*m);
}

void D2DMatrix::SetElements(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy)
{
    *static_cast<D2D1::Matrix3x2F*>(this) = D2D1::Matrix3x2F(m11, m12, m21, m22, dx, dy);
}

void D2DMatrix::GetElements(FLOAT* out) const
{
    if (out) GetElements(out[0], out[1], out[2], out[3], out[4], out[5]);
}

void D2DMatrix::GetElements(FLOAT& m11, FLOAT& m12, FLOAT& m21, FLOAT& m22, FLOAT& dx, FLOAT& dy) const
{
    m11 = _11;
    m12 = _12;
    m21 = _21;
    m22 = _22;
    dx = _31;
    dy = _32;
}

void D2DMatrix::CloneTo(Gdiplus::Matrix* m) const
{
    if (m) m->SetElements(_11, _12, _21, _22, _31, _32);
}

// One result per thread: the player's thread and the interface thread each convert into their
// own object, and a thread's result stays as it was until that thread converts again.
D2DMatrix::operator const Gdiplus::Matrix&() const
{
    thread_local Gdiplus::Matrix result;
    CloneTo(&result);
    return result;
}

// Has its own object, separate from the reference operator's, so one result of each kind can be
// held at the same time on a thread.
D2DMatrix::operator const Gdiplus::Matrix*() const
{
    thread_local Gdiplus::Matrix result;
    CloneTo(&result);
    return &result;
}

void D2DMatrix::Multiply(const D2D_MATRIX_3X2_F& n, int order)
{
    const D2D1::Matrix3x2F& other = *D2D1::Matrix3x2F::ReinterpretBaseType(&n);
    // SetProduct writes into this object while it reads its operands, so the old value has to be
    // copied before it can be one of them.
    const D2D1::Matrix3x2F self = *this;
    if (order == 0)
        SetProduct(other, self);
    else
        SetProduct(self, other);
}

void D2DMatrix::Multiply(const Gdiplus::Matrix* m, int order)
{
    if (!m) return;
    Multiply(D2DMatrix(*m), order);
}

// With scale 2 and dx 10, translating by 3 gives dx 16 when prepended (2 × 3 + 10) and 13 when
// appended.
void D2DMatrix::Translate(FLOAT x, FLOAT y, int order)
{
    if (order == 0)
    {
        // Both sums are computed before either is stored. The offset passes through the linear
        // part, as a point would.
        const FLOAT dx = _11 * x + _21 * y + _31;
        const FLOAT dy = _12 * x + _22 * y + _32;
        _31 = dx;
        _32 = dy;
    }
    else
    {
        _31 += x;
        _32 += y;
    }
}

void D2DMatrix::Scale(FLOAT sx, FLOAT sy, int order)
{
    if (order == 0)
    {
        // Prepending scales the input axes, which are the rows; the translation is applied later
        // and stays as it is.
        _11 *= sx;
        _12 *= sx;
        _21 *= sy;
        _22 *= sy;
    }
    else
    {
        // Appending scales the output axes, which are the columns, so the translation scales too:
        // dx 10 with sx 2 becomes 20.
        _11 *= sx;
        _21 *= sx;
        _31 *= sx;
        _12 *= sy;
        _22 *= sy;
        _32 *= sy;
    }
}

namespace
{
// Degrees to radians in single precision, as the player computes them.
void SinCos(FLOAT angle, FLOAT& s, FLOAT& c)
{
    const FLOAT radians = angle * 3.1415927f / 180.0f;
    s = std::sin(radians);
    c = std::cos(radians);
}
} // namespace

void D2DMatrix::Rotate(FLOAT angle, int order)
{
    FLOAT s, c;
    SinCos(angle, s, c);
    Multiply(D2D1::Matrix3x2F(c, s, -s, c, 0, 0), order);
}

void D2DMatrix::RotateAt(FLOAT angle, const D2DPointF& centre, int order)
{
    FLOAT s, c;
    SinCos(angle, s, c);
    // The translation is the centre minus its rotated image, which keeps the centre fixed. At 90
    // degrees about (10, 0) it is about (10, -10), so (10, 0) stays and (20, 0) goes to (10, 10).
    const D2D1::Matrix3x2F r(c, s, -s, c, centre.x - c * centre.x + s * centre.y, centre.y - s * centre.x - c * centre.y);
    if (IsIdentity())
        CopyFrom(r);
    else
        Multiply(r, order);
}

// The result N satisfies N × b = this. With this as scale 6 and dx 10, and b as scale 2 and dx 4,
// N has scale 3 and dx 3: 2 × (3x + 3) + 4 = 6x + 10.
void D2DMatrix::Diff(const D2D_MATRIX_3X2_F& b)
{
    const FLOAT d = b._11 * b._22 - b._12 * b._21;
    if (d == 0)
    {
        Reset();
        return;
    }
    // The translation of b is taken off before the inverse of its linear part is applied, since b
    // adds it last.
    const FLOAT ex = _31 - b._31, ey = _32 - b._32;
    SetElements((_11 * b._22 - _12 * b._21) / d, (_12 * b._11 - _11 * b._12) / d, (_21 * b._22 - _22 * b._21) / d,
                (_22 * b._11 - _21 * b._12) / d, (ex * b._22 - ey * b._21) / d, (ey * b._11 - ex * b._12) / d);
}

void D2DMatrix::TransformPoints(D2D_POINT_2F* pts, int count) const
{
    if (!pts) return;
    for (int i = 0; i < count; i++)
        pts[i] = TransformPoint(pts[i].x, pts[i].y);
}

void D2DMatrix::TransformPoints(POINT* pts, int count) const
{
    if (!pts) return;
    for (int i = 0; i < count; i++)
    {
        // Mapping is done in FLOAT, so coordinates beyond 24 significant bits are rounded before
        // they are multiplied.
        const D2D_POINT_2F p = TransformPoint((FLOAT)pts[i].x, (FLOAT)pts[i].y);
        pts[i].x = Trunc(p.x);
        pts[i].y = Trunc(p.y);
    }
}

D2D_POINT_2F D2DMatrix::TransformPoint(FLOAT x, FLOAT y) const
{
    return D2D_POINT_2F{x * _11 + y * _21 + _31, x * _12 + y * _22 + _32};
}

void D2DMatrix::TransformRect(RECT* r) const
{
    if (!r) return;
    // Just two corners are mapped. Under a quarter turn (0, 0, 10, 20) can become (0, 0, -20, 10),
    // with left greater than right, so the result encloses the area only without rotation.
    POINT p[2] = {{r->left, r->top}, {r->right, r->bottom}};
    TransformPoints(p, 2);
    r->left = p[0].x;
    r->top = p[0].y;
    r->right = p[1].x;
    r->bottom = p[1].y;
}

// Solves the two mapping equations by determinants, in double so that the products of FLOAT
// elements lose little. On false, ox and oy are not written.
bool D2DMatrix::InverseMap(double x, double y, double& ox, double& oy) const
{
    const double det = (double)_11 * _22 - (double)_12 * _21;
    if (std::fabs(det) < 1e-20) return false;
    ox = (x * _22 - y * _21 + (double)_32 * _21 - (double)_31 * _22) / det;
    oy = (y * _11 - x * _12 + (double)_31 * _12 - (double)_32 * _11) / det;
    return true;
}

int D2DMatrix::InvertPoint(POINT* p) const
{
    return InvertPoints(p, 1);
}

int D2DMatrix::InvertPoint(D2D_POINT_2F& p) const
{
    return InvertPoints(&p, 1);
}

int D2DMatrix::InvertPoints(POINT* pts, int count) const
{
    double x, y;
    // A trial on the origin tests the determinant once for the whole batch. It does not depend on
    // the point, so the calls in the loop cannot fail after this and their results are not looked
    // at.
    if (!InverseMap(0, 0, x, y)) return 0;
    // A null array ends the loop at once, which leaves the call as a plain test for an inverse.
    for (int i = 0; pts && i < count; i++)
    {
        InverseMap(pts[i].x, pts[i].y, x, y);
        pts[i].x = Trunc(x);
        pts[i].y = Trunc(y);
    }
    return 1;
}

int D2DMatrix::InvertPoints(D2D_POINT_2F* pts, int count) const
{
    double x, y;
    if (!InverseMap(0, 0, x, y)) return 0;
    for (int i = 0; pts && i < count; i++)
    {
        InverseMap(pts[i].x, pts[i].y, x, y);
        pts[i].x = (FLOAT)x;
        pts[i].y = (FLOAT)y;
    }
    return 1;
}

int D2DMatrix::EqualMatrix(const D2D_MATRIX_3X2_F& m) const
{
    return std::fabs(_11 - m._11) < kSame && std::fabs(_12 - m._12) < kSame && std::fabs(_21 - m._21) < kSame &&
                   std::fabs(_22 - m._22) < kSame && std::fabs(_31 - m._31) < kSame && std::fabs(_32 - m._32) < kSame
               ? 1
               : 0;
}

int D2DMatrix::IsOrigin() const
{
    // Much looser than kSame: a scale of 1.005 still passes, one of 1.02 does not.
    return std::fabs(_11 - 1) < 0.01 && std::fabs(_12) < 0.01 && std::fabs(_21) < 0.01 && std::fabs(_22 - 1) < 0.01 ? 1
                                                                                                                  : 0;
}

int D2DMatrix::IsRotated() const
{
    return std::fabs(_12) > kSame || std::fabs(_21) > kSame ? 1 : 0;
}

void D2DMatrix::Serialize(zArchive& ar)
{
    FLOAT e[6];
    // One method serves both directions, so the order written and the order read must be kept the
    // same.
    if (ar.IsStoring())
    {
        GetElements(e);
        for (FLOAT v : e)
            ar << v;
        return;
    }
    for (FLOAT& v : e)
        v = ar.ReadFloat();
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void D2DMatrix::SerializeEx(zArchive& ar)
{
    FLOAT e[6];
    if (ar.IsStoring())
    {
        GetElements(e);
        BYTE bits = 0;
        for (int i = 0; i < 6; i++)
            if (std::fabs(e[i] - kIdentity[i]) >= kSame) bits |= (BYTE)(1 << i);
        ar << bits;
        for (int i = 0; i < 6; i++)
            if (bits & (1 << i)) ar << e[i];
        return;
    }
    const BYTE bits = ar.ReadByte();
    // Checked before any element is read, so a damaged byte leaves this matrix unchanged.
    if (bits & ~0x3F) zApiThrowMemoryException();
    for (int i = 0; i < 6; i++)
        e[i] = (bits & (1 << i)) ? ar.ReadFloat() : kIdentity[i];
    // Stored after the reads have finished; an exception in the middle of a record leaves the old
    // elements.
    SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}
