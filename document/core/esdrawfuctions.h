#pragma once
// The table of standard pen widths (esDrawFuctions) that pen-width pickers, page-frame lines and
// column separators choose from: 16 widths in logical units, by index.
#include <windows.h>

class esDrawFuctions
{
public:
    esDrawFuctions() = delete;
    static constexpr int PEN_WIDTH_COUNT = 16;
    // The width at index; an index outside 0 to 15 is clamped into the table.
    static int GetPenWidth(int index);
    // The index whose width is nearest (the lowest index on ties).
    static int GetPenWidthIndex(int width);
};
