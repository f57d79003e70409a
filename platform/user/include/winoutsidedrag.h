#pragma once
// Ours: text dragged from another program over our windows. The window layer hears the drag
// but cannot reach the in-process drop targets above it, so the layer that owns them
// registers these hooks (once, on the user-interface thread) and the window layer asks them.
#include "wintypes.h"

#include <cstddef>
#include <string>
#include <vector>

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

// Ours: a drag of this process leaving its own windows for another program's. The drag loop
// asks the hooks wherever no drop target of this process lies under the pointer; the window
// layer that reaches the other programs registers them.
struct PlatformOutsideDragData
{
    std::u16string text;       // the plain text of the drag, empty for none
    std::vector<BYTE> picture; // the drag's picture as enhanced-metafile bytes, empty for none
};

struct PlatformOutsideDragSource
{
    // The pointer at a screen point: the effect (DROPEFFECT_COPY or DROPEFFECT_NONE) the other
    // program's window there answers; none over this process's own windows. The data is the
    // drag's, the same in every call of one drag.
    DWORD (*over)(POINT screen, DWORD keyState, const PlatformOutsideDragData& data);
    // The pointer went where over was not asked, or the drag was given up.
    void (*leave)();
    // The button came up where over last answered: the effect the other program carried out.
    DWORD (*drop)();
};

// Null clears; the hooks must outlive their registration.
void PlatformSetOutsideDragSource(const PlatformOutsideDragSource* hooks);
const PlatformOutsideDragSource* PlatformGetOutsideDragSource();
