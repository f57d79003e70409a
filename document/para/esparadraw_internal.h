#pragma once
// Shared by the paragraph's drawing and its scene loading (not a public header).
class esFont;
class esFontSheet;

namespace esparadraw_detail
{
// The baseline of a font in a row whose ascent is lineAscent: 0 the row's baseline, 1 the font's
// top at the row's top, 3 the font's bottom at it, others centred; a shifted font (raised or
// lowered text) moves by its shift.
int VertAlignOf(esFontSheet* sheet, const esFont* font, int mode, int lineAscent);
} // namespace esparadraw_detail
