#pragma once
// Ours: text dragged from another program over our windows. The window layer hears the drag
// but cannot reach the in-process drop targets above it, so the layer that owns them
// registers these hooks (once, on the user-interface thread) and the window layer asks them.
#include "wintypes.h"

#include <cstddef>

struct PlatformOutsideTextDrag
{
    // The effect (DROPEFFECT_*) the drop target under a screen point answers; the first call
    // of a drag, or one over another target, is that target's enter.
    DWORD (*over)(POINT screen, DWORD keyState);
    // The drag left, or was given up.
    void (*leave)();
    // The text (UTF-16, count units, no terminator needed) dropped at a screen point: the effect
    // carried out, DROPEFFECT_NONE when refused.
    DWORD (*drop)(POINT screen, const char16_t* text, size_t count);
};

// Null clears; the hooks must outlive their registration.
void PlatformSetOutsideTextDrag(const PlatformOutsideTextDrag* hooks);
const PlatformOutsideTextDrag* PlatformGetOutsideTextDrag();
