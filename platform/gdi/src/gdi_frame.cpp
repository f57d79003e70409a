// DrawEdge and DrawFrameControl. Both paint through the public drawing calls with the system
// colours' brushes, so that clipping, mapping and metafile recording apply as to any drawing.
#include "wingdi_frame.h"
#include "wingdi_fill.h"
#include "winerror.h"
#include "winsyscolor.h"
#include "platform/gdi/src/gdi_internal.h"

#include <algorithm>

namespace gdi
{
namespace
{

void FillSpan(HDC hdc, int left, int top, int right, int bottom, int sysColor)
{
    if (right <= left || bottom <= top) return;
    RECT r{left, top, right, bottom};
    FillRect(hdc, &r, GetSysColorBrush(sysColor));
}

// One one-pixel ring, on the sides asked for; the top-left colour owns the top-left corner,
// the bottom-right colour the other three corners' far pixels.
void Ring(HDC hdc, RECT& r, UINT sides, int topLeft, int bottomRight)
{
    if (sides & BF_TOP) FillSpan(hdc, r.left, r.top, r.right - 1, r.top + 1, topLeft);
    if (sides & BF_LEFT) FillSpan(hdc, r.left, r.top, r.left + 1, r.bottom - 1, topLeft);
    if (sides & BF_BOTTOM) FillSpan(hdc, r.left, r.bottom - 1, r.right, r.bottom, bottomRight);
    if (sides & BF_RIGHT) FillSpan(hdc, r.right - 1, r.top, r.right, r.bottom, bottomRight);
    if (sides & BF_TOP) r.top++;
    if (sides & BF_LEFT) r.left++;
    if (sides & BF_BOTTOM) r.bottom--;
    if (sides & BF_RIGHT) r.right--;
}

// The colours of one border: raised is light above, sunken dark above; the outer border uses
// the stronger pair.
void BorderColours(UINT raised, UINT sunken, bool outer, UINT flags, int& topLeft, int& bottomRight)
{
    if (flags & BF_MONO)
    {
        topLeft = bottomRight = COLOR_WINDOWFRAME;
        return;
    }
    if (flags & BF_FLAT)
    {
        topLeft = bottomRight = COLOR_BTNSHADOW;
        return;
    }
    if (raised)
    {
        topLeft = outer ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT;
        bottomRight = outer ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW;
    }
    else if (sunken)
    {
        topLeft = outer ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW;
        bottomRight = outer ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT;
    }
}

// A solid triangle pointing in `direction` (DFCS_SCROLLUP ... RIGHT), centred in r.
void Arrow(HDC hdc, const RECT& r, UINT direction, int sysColor)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int size = std::max(1, std::min(w, h) / 4); // the arrow's half height
    const int cx = r.left + w / 2, cy = r.top + h / 2;
    for (int i = 0; i < size; ++i)
    {
        // Row i of the triangle, from its tip.
        const int half = i;
        switch (direction)
        {
        case DFCS_SCROLLUP: FillSpan(hdc, cx - half, cy - size / 2 + i, cx + half + 1, cy - size / 2 + i + 1, sysColor); break;
        case DFCS_SCROLLLEFT: FillSpan(hdc, cx - size / 2 + i, cy - half, cx - size / 2 + i + 1, cy + half + 1, sysColor); break;
        case DFCS_SCROLLRIGHT: FillSpan(hdc, cx + size / 2 - i, cy - half, cx + size / 2 - i + 1, cy + half + 1, sysColor); break;
        default: FillSpan(hdc, cx - half, cy + size / 2 - i, cx + half + 1, cy + size / 2 - i + 1, sysColor); break;
        }
    }
}

} // namespace
} // namespace gdi

BOOL WINAPI DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    if (!hdc || !rect)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (flags & BF_DIAGONAL)
    {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    RECT r = *rect;
    int topLeft = 0, bottomRight = 0;
    if (edge & BDR_OUTER)
    {
        gdi::BorderColours(edge & BDR_RAISEDOUTER, edge & BDR_SUNKENOUTER, true, flags, topLeft, bottomRight);
        gdi::Ring(hdc, r, flags & BF_RECT, topLeft, bottomRight);
    }
    if (edge & BDR_INNER)
    {
        gdi::BorderColours(edge & BDR_RAISEDINNER, edge & BDR_SUNKENINNER, false, flags, topLeft, bottomRight);
        gdi::Ring(hdc, r, flags & BF_RECT, topLeft, bottomRight);
    }
    if (flags & BF_MIDDLE)
        gdi::FillSpan(hdc, r.left, r.top, r.right, r.bottom, flags & (BF_MONO | BF_FLAT) ? COLOR_WINDOW : COLOR_BTNFACE);
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state)
{
    if (!hdc || !rect)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const bool push = type == DFC_BUTTON && (state & 0x1F) == DFCS_BUTTONPUSH;
    if (!push && type != DFC_SCROLL)
    {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    UINT flags = BF_RECT | BF_MIDDLE;
    if (state & DFCS_FLAT) flags |= BF_FLAT;
    if (state & DFCS_MONO) flags |= BF_MONO;
    RECT face = *rect;
    DrawEdge(hdc, &face, down ? EDGE_SUNKEN : EDGE_RAISED, flags | BF_ADJUST);
    if (type == DFC_SCROLL)
    {
        RECT arrow = face;
        if (down) arrow = RECT{arrow.left + 1, arrow.top + 1, arrow.right + 1, arrow.bottom + 1};
        gdi::Arrow(hdc, arrow, state & 0x1F, state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    if (state & DFCS_ADJUSTRECT) *rect = face;
    return TRUE;
}
