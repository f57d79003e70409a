// The standard pen widths.
#include "document/core/esdrawfuctions.h"

#include <cstdlib>

static const int kPenWidths[esDrawFuctions::PEN_WIDTH_COUNT] = {1,  10,  15,  20,  25,  30,  40,  50,
                                                               65, 80, 100, 125, 150, 200, 250, 300};

int esDrawFuctions::GetPenWidth(int index)
{
    // The index comes from stored style bytes; a value beyond the table must not read past it.
    if (index < 0) index = 0;
    if (index >= PEN_WIDTH_COUNT) index = PEN_WIDTH_COUNT - 1;
    return kPenWidths[index];
}

int esDrawFuctions::GetPenWidthIndex(int width)
{
    int best = 0;
    for (int i = 1; i < PEN_WIDTH_COUNT; i++)
        if (std::abs(kPenWidths[i] - width) < std::abs(kPenWidths[best] - width)) best = i;
    return best;
}
