#pragma once
// The 2-D affine transform of the play path: page, view and camera transforms, the agents' motion
// matrices (stored through Serialize and SerializeEx) and the render targets' transforms. It has
// the layout of D2D_MATRIX_3X2_F, so a pointer to it goes wherever Direct2D expects a matrix, and
// its six floats in order (m11, m12, m21, m22, dx, dy) are also a GDI+ matrix's elements.
//
// Points are row vectors: x' = x·m11 + y·m21 + dx, y' = x·m12 + y·m22 + dy; A × B applies A
// first. Every combining operation takes an order flag: 0 prepends (the new transform applies
// first: this = N × this), any other value appends (this = this × N), as GDI+'s MatrixOrder.
// Angles are in degrees.
#include <d2d1helper.h>
#include <gdiplus.h>
#include "document/player/direct2d/d2dvalues.h"

class zArchive;

class D2DMatrix : public D2D1::Matrix3x2F
{
public:
    D2DMatrix() : D2D1::Matrix3x2F(1, 0, 0, 1, 0, 0) {}
    D2DMatrix(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy)
        : D2D1::Matrix3x2F(m11, m12, m21, m22, dx, dy)
    {
    }
    D2DMatrix(const D2D_MATRIX_3X2_F& m) { CopyFrom(m); }
    // A null pointer gives the identity.
    explicit D2DMatrix(const D2D_MATRIX_3X2_F* m);
    // Six floats in element order.
    explicit D2DMatrix(const FLOAT* elements);
    explicit D2DMatrix(const Gdiplus::Matrix& m) { CopyFrom(m); }
    // A null pointer gives the identity.
    explicit D2DMatrix(const Gdiplus::Matrix* m);

    void CopyFrom(const D2D_MATRIX_3X2_F& m);
    void CopyFrom(const Gdiplus::Matrix& m);
    // Null changes nothing.
    void CopyFrom(const Gdiplus::Matrix* m);
    void SetElements(FLOAT m11, FLOAT m12, FLOAT m21, FLOAT m22, FLOAT dx, FLOAT dy);
    D2DMatrix& operator=(const D2DMatrix& m) = default;
    D2DMatrix(const D2DMatrix& m) = default;
    D2DMatrix& operator=(const Gdiplus::Matrix& m)
    {
        CopyFrom(m);
        return *this;
    }

    void GetElements(FLOAT* out) const;
    void GetElements(FLOAT& m11, FLOAT& m12, FLOAT& m21, FLOAT& m22, FLOAT& dx, FLOAT& dy) const;
    // Sets m's elements; null does nothing.
    void CloneTo(Gdiplus::Matrix* m) const;

    // A GDI+ matrix with these elements: one object per thread and per operator, overwritten by
    // that thread's next conversion through the same operator.
    operator const Gdiplus::Matrix&() const;
    operator const Gdiplus::Matrix*() const;

    void Reset() { SetElements(1, 0, 0, 1, 0, 0); }
    FLOAT dx() const { return _31; }
    FLOAT dy() const { return _32; }

    // ------------------------------------------------ combining (order: 0 prepend, else append)
    void Multiply(const D2D_MATRIX_3X2_F& m, int order);
    // Null changes nothing.
    void Multiply(const Gdiplus::Matrix* m, int order);
    void Translate(FLOAT x, FLOAT y, int order);
    void Scale(FLOAT sx, FLOAT sy, int order);
    void Rotate(FLOAT angle, int order);
    // About the centre; an exact identity simply becomes the rotation, whatever the order.
    void RotateAt(FLOAT angle, const D2DPointF& centre, int order);
    // This becomes this × other⁻¹: what must follow other to give this. A singular other (zero
    // determinant) resets to the identity.
    void Diff(const D2D_MATRIX_3X2_F& other);

    // ------------------------------------------------ mapping
    // In place; integer results are truncated towards zero.
    void TransformPoints(D2D_POINT_2F* pts, int count) const;
    void TransformPoints(POINT* pts, int count) const;
    D2D_POINT_2F TransformPoint(FLOAT x, FLOAT y) const;
    // (left, top) and (right, bottom) mapped as integer points; not normalised.
    void TransformRect(RECT* r) const;
    // Through the inverse: 1, or 0 with the points untouched when the matrix is singular
    // (|det| < 1e-20). Integer results are truncated towards zero.
    int InvertPoint(POINT* p) const;
    int InvertPoint(D2D_POINT_2F& p) const;
    int InvertPoints(POINT* pts, int count) const;
    int InvertPoints(D2D_POINT_2F* pts, int count) const;
    FLOAT TransformSize(FLOAT s) const { return s * (_11 + _22) * 0.5f; }
    FLOAT GetScale() const { return (_11 + _22) / 2; }

    // ------------------------------------------------ tests
    // Every element within 0.00001.
    int EqualMatrix(const D2D_MATRIX_3X2_F& m) const;
    bool operator==(const D2D_MATRIX_3X2_F& m) const { return EqualMatrix(m) != 0; }
    bool operator!=(const D2D_MATRIX_3X2_F& m) const { return EqualMatrix(m) == 0; }
    // The linear part within 0.01 of the identity; the translation is not looked at.
    int IsOrigin() const;
    int IsRotated() const;

    // ------------------------------------------------ storage
    // The six floats in element order.
    void Serialize(zArchive& ar);
    // A byte of presence bits (0x01 m11 ... 0x20 dy), then the elements that differ from their
    // identity value by 0.00001 or more; an identity is the single byte 0. Reading fills the
    // absent elements with their identity values. No writer sets the two top bits, so a byte
    // with either of them is a damaged record and raises the memory exception, as a short one does.
    void SerializeEx(zArchive& ar);

private:
    bool InverseMap(double x, double y, double& ox, double& oy) const;
};

// Nothing but the six floats: a D2DMatrix* is passed to Direct2D as a D2D_MATRIX_3X2_F*.
static_assert(sizeof(D2DMatrix) == 24 && std::is_standard_layout_v<D2DMatrix>);
