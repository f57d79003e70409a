#pragma once
// A finger of a touch frame, for the tests of the gesture cores and the touch-manipulated objects.
#include <windows.h>

namespace touchtest
{
// Contact id at (x, y), of the kind (down, move, up) and the time, in range.
inline TOUCHPOINT Finger(DWORD id, float x, float y, int kind, DWORD time)
{
    TOUCHPOINT s{};
    s.id = id;
    s.x = x;
    s.y = y;
    s.flags = kind | 0x1;
    s.time = time;
    return s;
}
} // namespace touchtest
