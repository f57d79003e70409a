#pragma once
// Areas of the view that a drag repaints, in client pixels: an empty one (no width or height)
// adds nothing to a union, so a drag's first frame is its own area.
#include <windows.h>

#include <algorithm>

inline bool epAreaEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The union of two areas; an empty one adds nothing.
inline RECT epAreaUnion(const RECT& a, const RECT& b)
{
    if (epAreaEmpty(a)) return b;
    if (epAreaEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The common part of two areas; empty (epAreaEmpty) when they do not meet.
inline RECT epAreaIntersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
