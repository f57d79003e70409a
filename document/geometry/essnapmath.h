#pragma once
// Small matrix steps shared by the snap constructions and queries: a construction maps its
// inputs into the space of the segment being built and its results back.
#include <gdiplus.h>

namespace snapmath
{
// The inverse of m (the identity without m); false when m cannot be inverted.
inline bool InverseOf(const Gdiplus::Matrix* m, Gdiplus::Matrix& inv)
{
    inv.Reset();
    if (!m) return true;
    if (!m->IsInvertible()) return false;
    inv = *m;
    inv.Invert();
    return true;
}

// The points through m, when given.
inline void Map(const Gdiplus::Matrix* m, Gdiplus::PointF* p, int n = 1)
{
    if (m) m->TransformPoints(p, n);
}
} // namespace snapmath
