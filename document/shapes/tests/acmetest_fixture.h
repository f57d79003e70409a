#pragma once
// What the handle, worker and vertex-selection tests share: points compared by value.
#include <windows.h>

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
