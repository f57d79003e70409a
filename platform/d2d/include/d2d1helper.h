#pragma once
// Direct2D's matrix helper class over the plain 3x2 matrix: identity, product, and the
// invertibility test and inversion of the factory's exports. Points are row vectors; a × b
// applies a first.
#include "d2d1.h"

namespace D2D1
{

class Matrix3x2F : public D2D1_MATRIX_3X2_F
{
public:
    Matrix3x2F(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy)
    {
        _11 = m11;
        _12 = m12;
        _21 = m21;
        _22 = m22;
        _31 = dx;
        _32 = dy;
    }
    // The identity (never left undefined here).
    Matrix3x2F() : Matrix3x2F(1, 0, 0, 1, 0, 0) {}

    static Matrix3x2F Identity() { return Matrix3x2F(); }
    static Matrix3x2F Translation(FLOAT x, FLOAT y) { return Matrix3x2F(1, 0, 0, 1, x, y); }
    static Matrix3x2F* ReinterpretBaseType(D2D1_MATRIX_3X2_F* m) { return static_cast<Matrix3x2F*>(m); }
    static const Matrix3x2F* ReinterpretBaseType(const D2D1_MATRIX_3X2_F* m)
    {
        return static_cast<const Matrix3x2F*>(m);
    }

    BOOL IsIdentity() const { return _11 == 1 && _12 == 0 && _21 == 0 && _22 == 1 && _31 == 0 && _32 == 0; }
    BOOL IsInvertible() const { return D2D1IsMatrixInvertible(this); }
    // In place; false (and unchanged) for a singular matrix.
    bool Invert() { return D2D1InvertMatrix(this) != FALSE; }
    FLOAT Determinant() const { return _11 * _22 - _12 * _21; }

    // This becomes a × b.
    void SetProduct(const Matrix3x2F& a, const Matrix3x2F& b)
    {
        const Matrix3x2F r(a._11 * b._11 + a._12 * b._21, a._11 * b._12 + a._12 * b._22, a._21 * b._11 + a._22 * b._21,
                           a._21 * b._12 + a._22 * b._22, a._31 * b._11 + a._32 * b._21 + b._31,
                           a._31 * b._12 + a._32 * b._22 + b._32);
        *this = r;
    }
    Matrix3x2F operator*(const Matrix3x2F& b) const
    {
        Matrix3x2F r;
        r.SetProduct(*this, b);
        return r;
    }
    D2D1_POINT_2F TransformPoint(D2D1_POINT_2F p) const
    {
        return D2D1_POINT_2F{p.x * _11 + p.y * _21 + _31, p.x * _12 + p.y * _22 + _32};
    }
};

} // namespace D2D1
