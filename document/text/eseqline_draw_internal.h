#pragma once
// What the equation line's drawing files share.
class esFont;

namespace eseqline_draw
{
// The baseline of a font in a line whose ascent is lineAscent; raised or lowered text moves by
// its shift.
int EqBaselineOf(const esFont* font, int lineAscent);
} // namespace eseqline_draw
