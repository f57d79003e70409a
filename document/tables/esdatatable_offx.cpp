// A data table's left edge in its anchor paragraph's band: by alignment or by its x offset word,
// kept inside the column while the keep-inside flag is set.
#include "document/tables/esdatatable.h"

#include "document/tables/esintext.h"

namespace
{
const DWORD kKeepInside = 0x8000;
} // namespace

int esDataTable::CheckOutRange(int x, int width, int lo, int hi) const
{
    if (!(m_dwFlags & kKeepInside)) return x;
    const int room = hi - lo;
    // Truncating toward zero: an over-wide table hangs out by the same amount on each side.
    if (width > room) return lo + (room - width) / 2;
    if (x < lo) return lo;
    if (x + width > room) return room - width;
    return x;
}

int esDataTable::GetTableOffX(int width)
{
    const int column = width < 0 ? GetFirstColumnWidth() : width;
    int left = 0, right = 0;
    if (column < 0 || !GetLayoutRange(left, right, column)) return 0;
    const int tableWidth = GetWidth();
    int edge;
    if (const int align = GetHorizAlign())
        edge = esCvsAnchor::GetAlignOffX((DWORD)align, tableWidth, left, right);
    else
    {
        // An old file's absolute offset: from now on measured from the nearest bound of the band.
        if ((m_nX & 3) == 0) m_nX = esCvsAnchor::MakeVersusOffX((int)m_nX, tableWidth, left, right);
        edge = esCvsAnchor::GetVersusOffX((int)m_nX, left, right);
    }
    return CheckOutRange(edge, tableWidth, 0, column);
}
