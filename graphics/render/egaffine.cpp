// Affine transforms in double precision with GDI+'s conventions.
#include "graphics/render/egaffine.h"

#include <cmath>
#include <numbers>

namespace eg_gi
{
eg_affine eg_affine::from(const Gdiplus::Matrix& matrix)
{
    // Starts as the identity, which remains if GetElements fails.
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    matrix.GetElements(e);
    return eg_affine(e[0], e[1], e[2], e[3], e[4], e[5]);
}

// Rotating by 90 degrees takes (1, 0) to (0, 1), which is clockwise on a surface whose y axis
// points down.
eg_affine eg_affine::rotation(double degrees)
{
    double r = degrees / 180.0 * std::numbers::pi;
    double c = std::cos(r), s = std::sin(r);
    return eg_affine(c, s, -s, c, 0, 0);
}

// Applies this transform first and b second, with points as row vectors.
eg_affine eg_affine::then(const eg_affine& b) const
{
    const double* a = m;
    return eg_affine(a[0] * b.m[0] + a[1] * b.m[2], a[0] * b.m[1] + a[1] * b.m[3],
                     a[2] * b.m[0] + a[3] * b.m[2], a[2] * b.m[1] + a[3] * b.m[3],
                     a[4] * b.m[0] + a[5] * b.m[2] + b.m[4], a[4] * b.m[1] + a[5] * b.m[3] + b.m[5]);
}

bool eg_affine::invert(eg_affine* result) const
{
    double det = m[0] * m[3] - m[1] * m[2];
    // A flat or non-finite matrix has no inverse. A tiny determinant can still overflow the
    // divisions, so each element is checked as well, and the result is written only on success.
    if (det == 0 || !std::isfinite(det)) return false;
    eg_affine r(m[3] / det, -m[1] / det, -m[2] / det, m[0] / det, (m[2] * m[5] - m[3] * m[4]) / det,
                (m[1] * m[4] - m[0] * m[5]) / det);
    for (double v : r.m)
    {
        if (!std::isfinite(v)) return false;
    }
    *result = r;
    return true;
}

// Narrows to float, so precision beyond that is lost here.
void eg_affine::to(Gdiplus::Matrix* matrix) const
{
    matrix->SetElements((Gdiplus::REAL)m[0], (Gdiplus::REAL)m[1], (Gdiplus::REAL)m[2], (Gdiplus::REAL)m[3],
                        (Gdiplus::REAL)m[4], (Gdiplus::REAL)m[5]);
}
} // namespace eg_gi
