#pragma once
// Affine matrices of the GDI+ stand-in: (m11 m12 / m21 m22 / dx dy), row vectors.
#include "gdiplus_types.h"

namespace Gdiplus
{

class Matrix
{
public:
    Matrix();
    Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    // Maps the rectangle onto the parallelogram of three points (top-left, top-right, bottom-left).
    Matrix(const RectF& rect, const PointF* dstplg);
    Matrix(const Rect& rect, const Point* dstplg);
    Matrix(const Matrix& other) = default;
    Matrix& operator=(const Matrix& other) = default;

    Matrix* Clone() const;
    Status GetElements(REAL* m) const;
    Status SetElements(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy);
    REAL OffsetX() const;
    REAL OffsetY() const;
    Status Reset();
    Status Multiply(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status Translate(REAL offsetX, REAL offsetY, MatrixOrder order = MatrixOrderPrepend);
    Status Scale(REAL scaleX, REAL scaleY, MatrixOrder order = MatrixOrderPrepend);
    Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    Status RotateAt(REAL angle, const PointF& center, MatrixOrder order = MatrixOrderPrepend);
    Status Shear(REAL shearX, REAL shearY, MatrixOrder order = MatrixOrderPrepend);
    Status Invert();
    Status TransformPoints(PointF* pts, INT count = 1) const;
    // Integer points are rounded to the nearest integer, halves upward.
    Status TransformPoints(Point* pts, INT count = 1) const;
    Status TransformVectors(PointF* pts, INT count = 1) const;
    Status TransformVectors(Point* pts, INT count = 1) const;
    BOOL IsInvertible() const;
    BOOL IsIdentity() const;
    BOOL Equals(const Matrix* matrix) const;
    Status GetLastStatus() const;

    // Element access without status bookkeeping, for the library's own use.
    const REAL* Elements() const { return m_; }

private:
    Status SetStatus(Status s) const;
    REAL m_[6];
    mutable Status lastResult_ = Ok;
};

} // namespace Gdiplus
