#pragma once
// Shared by the paragraph's drawing and its scene loading (not a public header).
#include "document/para/espara.h"

#include <vector>

class esFont;
class esFontSheet;

namespace esparadraw_detail
{
// Any line decoration: underline and the strike-through kinds.
inline constexpr DWORD kDecorations = 0x1001030;

// The characters of [from, last] and their relations, as the emphasis dots are built from them.
inline void GatherRun(const esText& text, int from, int last, std::vector<WCHAR>& chars, std::vector<DWORD>& classes)
{
    for (int j = from; j <= last; j++)
    {
        chars.push_back(text.GetAt(j));
        classes.push_back(text.GetRelation(j));
    }
}

// The baseline of a font in a row whose ascent is lineAscent: 0 the row's baseline, 1 the font's
// top at the row's top, 3 the font's bottom at it, others centred; a shifted font (raised or
// lowered text) moves by its shift.
int VertAlignOf(esFontSheet* sheet, const esFont* font, int mode, int lineAscent);
} // namespace esparadraw_detail
