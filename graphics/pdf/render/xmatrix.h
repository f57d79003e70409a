#pragma once
// The drawing transform of the PDF writer: an owned GDI+ matrix (row vectors, elements m11 m12
// m21 m22 dx dy), so that the renderer's transforms carry over unchanged; and the text matrix a
// content stream holds between text operators.
namespace Gdiplus
{
class Matrix;
}

namespace eg_pdf
{
class eAnsiString;

class XMatrix
{
public:
    // The identity.
    XMatrix();
    // Copies the six elements.
    XMatrix(const XMatrix& other);
    // Copy the elements with SetElements(other.GetMatrix()) instead.
    XMatrix& operator=(const XMatrix&) = delete;
    virtual ~XMatrix();

    // Copies the six elements of a GDI+ matrix; a null matrix leaves this one unchanged.
    void SetElements(const Gdiplus::Matrix* matrix);
    // The same transform for a y axis pointing the other way: m12, m21 and dy change sign.
    void FlipY();
    // "m11 m12 m21 m22 dx dy cm\n", four decimals each.
    void AppendTo(eAnsiString& text) const;
    // other applied before this transform; a null matrix changes nothing.
    void ComposeFirst(const XMatrix* other);
    // other applied after this transform; a null matrix changes nothing.
    void ComposeLast(const XMatrix* other);
    bool IsIdentity() const;
    // The inner matrix, owned by this object, for Reset, Invert, Rotate, Scale and the like.
    Gdiplus::Matrix* GetMatrix() const { return m_pMatrix; }

private:
    Gdiplus::Matrix* m_pMatrix;
};

// The text matrix (a b c d e f) being built, and the one the content stream already holds, so
// that only a change is written: a move as "Td", anything else as "Tm".
class XTextMatrix
{
public:
    XTextMatrix() { Reset(); }
    XTextMatrix(const XTextMatrix& other) = default;
    XTextMatrix& operator=(const XTextMatrix& other) = default;
    virtual ~XTextMatrix() = default;

    // Both matrices the identity.
    void Reset();
    // The matrix being built becomes a translation to (x, y).
    void SetPosition(double x, double y);
    // The linear part takes a GDI+ transform's, flipped for the upward y axis; null resets it.
    void Multiply(const Gdiplus::Matrix* matrix);
    // A slant of 0.3 for simulated italic.
    void Skew();
    // Writes the change from the held matrix and makes it the held one.
    void WriteTo(eAnsiString& text);
    double GetA() const { return m_matrix[0]; }

    double m_matrix[6];
    double m_written[6];
};
} // namespace eg_pdf
