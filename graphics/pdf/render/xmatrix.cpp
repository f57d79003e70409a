// The drawing transform of the PDF writer over a GDI+ matrix, and the text matrix.
#include "graphics/pdf/render/xmatrix.h"

#include "graphics/pdf/eansistring.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>

namespace eg_pdf
{
XMatrix::XMatrix() : m_pMatrix(new Gdiplus::Matrix())
{
}

// Allocates a matrix of its own before copying, because SetElements writes into an existing matrix
// and each object deletes its own.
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

// Equals the transform with the y axis mirrored before and after it, so flipping twice restores
// the original. A move by (10, 20) becomes one by (10, -20), and a rotation changes its direction.
void XMatrix::FlipY()
{
    Gdiplus::REAL m[6];
    m_pMatrix->GetElements(m);
    m_pMatrix->SetElements(m[0], -m[1], -m[2], m[3], m[4], -m[5]);
}

void XMatrix::AppendTo(eAnsiString& text) const
{
    Gdiplus::REAL m[6];
    m_pMatrix->GetElements(m);
    for (int i = 0; i < 6; i++)
        text.AppendNumber((double)m[i], 4, " ");
    text.AppendString("cm\n");
}

void XMatrix::ComposeFirst(const XMatrix* other)
{
    if (other) m_pMatrix->Multiply(other->m_pMatrix, Gdiplus::MatrixOrderPrepend);
}

void XMatrix::ComposeLast(const XMatrix* other)
{
    if (other) m_pMatrix->Multiply(other->m_pMatrix, Gdiplus::MatrixOrderAppend);
}

bool XMatrix::IsIdentity() const
{
    return m_pMatrix->IsIdentity() != 0;
}

// ---------------------------------------------------------------- text matrix

namespace
{
void SetIdentity(double* m)
{
    m[0] = 1;
    m[1] = 0;
    m[2] = 0;
    m[3] = 1;
    m[4] = 0;
    m[5] = 0;
}

bool LinearIsIdentity(const double* m)
{
    return std::fabs(m[0] - 1) < 0.001 && std::fabs(m[1]) < 0.001 && std::fabs(m[2]) < 0.001 &&
           std::fabs(m[3] - 1) < 0.001;
}
} // namespace

void XTextMatrix::Reset()
{
    SetIdentity(m_matrix);
    SetIdentity(m_written);
}

void XTextMatrix::SetPosition(double x, double y)
{
    SetIdentity(m_matrix);
    m_matrix[4] = x;
    m_matrix[5] = y;
}

// Multiplies the current linear part by the flipped one and leaves the position alone. Call it
// after SetPosition, which resets the linear part. On the identity, a GDI+ quarter turn (0, 1, -1,
// 0) gives (0, -1, 1, 0).
void XTextMatrix::Multiply(const Gdiplus::Matrix* matrix)
{
    if (!matrix)
    {
        m_matrix[0] = 1;
        m_matrix[1] = 0;
        m_matrix[2] = 0;
        m_matrix[3] = 1;
        return;
    }
    Gdiplus::REAL g[6];
    matrix->GetElements(g);
    // The signs below flip g for the upward y axis: (g11, -g12, -g21, g22).
    const double g11 = g[0], g12 = g[1], g21 = g[2], g22 = g[3];
    // The old values are copied first because each result needs two of them and the assignments
    // overwrite them.
    const double a = m_matrix[0], b = m_matrix[1], c = m_matrix[2], d = m_matrix[3];
    m_matrix[0] = a * g11 - b * g21;
    m_matrix[1] = -a * g12 + b * g22;
    m_matrix[2] = c * g11 - d * g21;
    m_matrix[3] = -c * g12 + d * g22;
}

// Adds 0.3 of the first row to the second, which slants the glyphs before any rotation already in
// the matrix. The identity becomes (1, 0, 0.3, 1).
void XTextMatrix::Skew()
{
    m_matrix[2] += 0.3 * m_matrix[0];
    m_matrix[3] += 0.3 * m_matrix[1];
}

void XTextMatrix::WriteTo(eAnsiString& text)
{
    // Td moves relative to the start of the current line, in that line's own axes, so plain
    // differences are right only while both linear parts are the identity. Every other case writes
    // the whole matrix.
    if (LinearIsIdentity(m_matrix) && LinearIsIdentity(m_written))
    {
        double de = m_matrix[4] - m_written[4];
        double df = m_matrix[5] - m_written[5];
        if (std::fabs(de) < 0.001 && std::fabs(df) < 0.001) return;
        // With 0 held, x = 10.7 writes 10 and holds 10; x = 21.4 then writes 11 and holds 21.
        // Holding 10.7 instead would write 10 again and leave the stream at 20, drifting further
        // with each move.
        text.AppendNumber(de, 0, " ");
        text.AppendNumber(df, 0, " Td\n");
        // The next move is measured from the position the stream really holds: the move was
        // written truncated toward zero, also when it goes left or down.
        m_written[4] += std::trunc(de);
        m_written[5] += std::trunc(df);
    }
    else
    {
        for (int i = 0; i < 6; i++)
            text.AppendNumber(m_matrix[i], i < 4 ? 3 : 0, " ");
        text.AppendString("Tm\n");
        // Tm replaces the matrix in the stream, so the held position is set here, not added to.
        m_written[4] = std::trunc(m_matrix[4]);
        m_written[5] = std::trunc(m_matrix[5]);
    }
    for (int i = 0; i < 4; i++)
        m_written[i] = m_matrix[i];
}
} // namespace eg_pdf
