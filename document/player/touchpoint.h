#pragma once
// One pointer sample of the play window, as the player, its input filter, the gesture core and
// the scene's hit tests share it: seven 32-bit fields, copied by value.
#include <windows.h>

struct TOUCHPOINT
{
    // 0 for the mouse, else the pointer's or contact's id; all bits set for a free slot.
    DWORD id;
    // Client pixels.
    float x;
    float y;
    // Buttons (0x1 first or a contact, 0x2 second, 0x10 third), the event kind in 0xF00
    // (0x100 move, 0x200 down, 0x300 up, 0x400 double click, 0x500 activate, 0x600 enter,
    // 0x700 leave) and 0x2000 for the primary pointer.
    int flags;
    // Milliseconds of the run-time clock.
    DWORD time;
    // The contact area in pixels plus 1, when the device gives one.
    float cx;
    float cy;

    int GetKind() const { return flags & 0xF00; }
    int IsMove() const { return GetKind() == 0x100; }
    int IsDown() const { return GetKind() == 0x200; }
    int IsUp() const { return GetKind() == 0x300; }
    int IsPrimary() const { return (flags & 0x2000) ? 1 : 0; }
    // Truncated, as the client point the sample came from.
    POINT GetPoint() const { return POINT{(LONG)x, (LONG)y}; }
};
static_assert(sizeof(TOUCHPOINT) == 28, "a pointer sample is seven 32-bit fields");
