// Indents a paragraph box allows: whatever the style asks, a quarter of the box stays for text.
#include <algorithm>
#include <cmath>
#include "document/tables/estable.h"

namespace
{
// Half away from zero, as the base library rounds.
int ParaBoxRoundShare(double v)
{
    return (int)(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}
} // namespace

void esParaBox::NormalEdgeIndent(int& left, int& indent, int& right, int& limit) const
{
    const int w = GetSpacing();
    if (w > 0)
    {
        const int least = (int)((float)w * 0.25f);
        const int free = w - left - right - indent;
        if (free < least)
        {
            const int d = least - free;
            if (left >= d)
            {
                left -= d;
            }
            else if (left > 0 || right > 0)
            {
                const double s = (double)left + (double)right;
                const int l = left - ParaBoxRoundShare(d * left / s);
                const int r = right - ParaBoxRoundShare(d * right / s);
                left = std::max(l, 0);
                right = std::max(r, 0);
            }
        }
    }
    if (limit > left) limit = left;
    if (limit > right) limit = right;
}
