#pragma once
// The drawing transform of the PDF writer: an owned GDI+ matrix (row vectors, elements m11 m12
// m21 m22 dx dy), so that the renderer's transforms carry over unchanged.
namespace Gdiplus
{
class Matrix;
}

namespace eg_pdf
{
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
    // The inner matrix, owned by this object, for Reset, Invert, Rotate, Scale and the like.
    Gdiplus::Matrix* GetMatrix() const { return m_pMatrix; }

private:
    Gdiplus::Matrix* m_pMatrix;
};
} // namespace eg_pdf
