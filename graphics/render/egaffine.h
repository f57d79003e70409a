#pragma once
// Affine transforms in double precision with GDI+'s element order and conventions
// (row vectors: x' = x*m11 + y*m21 + dx), for pixel maths that must not depend on how a
// matrix object rounds.
#include <gdiplus.h>

namespace eg_gi
{
struct eg_affine
{
    // m11, m12, m21, m22, dx, dy
    double m[6] = {1, 0, 0, 1, 0, 0};

    eg_affine() = default;
    eg_affine(double m11, double m12, double m21, double m22, double dx, double dy)
        : m{m11, m12, m21, m22, dx, dy}
    {
    }

    static eg_affine from(const Gdiplus::Matrix& matrix);
    static eg_affine translation(double dx, double dy) { return eg_affine(1, 0, 0, 1, dx, dy); }
    static eg_affine scaling(double sx, double sy) { return eg_affine(sx, 0, 0, sy, 0, 0); }
    // Positive angles turn +x toward +y.
    static eg_affine rotation(double degrees);

    // This transform followed by the other one (GDI+ append order).
    eg_affine then(const eg_affine& other) const;
    // False when the transform cannot be inverted.
    bool invert(eg_affine* result) const;
    void apply(double x, double y, double* ox, double* oy) const
    {
        *ox = x * m[0] + y * m[2] + m[4];
        *oy = x * m[1] + y * m[3] + m[5];
    }
    void to(Gdiplus::Matrix* matrix) const;
};
} // namespace eg_gi
