#pragma once
// A batched text shown one character at a time: each character's box, from its origin to the
// next character's (the last one to lastRight), is a part of its own, drawn only where the
// frame gives it colours.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "document/scene/elfframe.h"

template <class Draw>
void ElfShowEachChar(elfFrame* frame, const std::vector<float>& origins, size_t n, LONG top, LONG bottom,
                     LONG lastRight, DWORD opacity, DWORD replacement, Draw&& draw)
{
    for (size_t i = 0; i < n; i++)
    {
        const float x = origins[2 * i], y = origins[2 * i + 1];
        const LONG right = i + 1 < n ? (LONG)origins[2 * i + 2] : lastRight;
        const RECT box{(LONG)x, top, right, bottom};
        if (!frame->BeginBatchedShow(&box)) continue;
        DWORD shown = opacity, e = replacement;
        if (frame->GetColorInfo(shown, e)) draw(i, x, y, shown);
        frame->EndShow();
    }
}
