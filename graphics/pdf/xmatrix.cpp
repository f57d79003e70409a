// The drawing transform of the PDF writer over a GDI+ matrix.
#include "graphics/pdf/xmatrix.h"

#include <windows.h>
#include <gdiplus.h>

namespace eg_pdf
{
XMatrix::XMatrix() : m_pMatrix(new Gdiplus::Matrix())
{
}

XMatrix::XMatrix(const XMatrix& other) : m_pMatrix(new Gdiplus::Matrix())
{
    SetElements(other.m_pMatrix);
}

XMatrix::~XMatrix()
{
    delete m_pMatrix;
}

void XMatrix::SetElements(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return;
    Gdiplus::REAL m[6];
    matrix->GetElements(m);
    m_pMatrix->SetElements(m[0], m[1], m[2], m[3], m[4], m[5]);
}
} // namespace eg_pdf
