// The small stateful parts of controls in the three styles: check and radio boxes, colour boxes,
// list and role items, item boxes and frames, selection rectangles and frames, the corner button
// and the tune slider. Sizes are 96-dpi pixels scaled with zPixel unless called device pixels.
#include "ui/controls/xvisualmanager.h"

#include <gdiplus.h>

#include <algorithm>

#include "base/zsystem.h"

namespace
{
// Lets the painters test for a missing object and a missing device handle in one step.
HDC ItemHdc(CDC* dc)
{
    return dc ? dc->GetSafeHdc() : nullptr;
}

// A line with a solid pen of the width, the end point left out as LineTo does.
void ItemLine(HDC hdc, COLORREF colour, int width, int x1, int y1, int x2, int y2)
{
    HPEN pen = ::CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

// A polygon filled and outlined in one colour.
void ItemPolygon(HDC hdc, COLORREF colour, const POINT* points, int count)
{
    // Pen and brush share the colour so that the outline's pixels belong to the shape; the tick
    // and the arrow head are too small to do without them.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = ::CreateSolidBrush(colour);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Polygon(hdc, points, count);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

// A hollow rectangle with a solid pen 2 pixels wide and the null brush.
void ItemHollow(CDC* dc, const RECT* rect, COLORREF colour)
{
    HPEN pen = ::CreatePen(PS_SOLID, 2, colour);
    HGDIOBJ oldPen = dc->SelectObject(pen);
    HGDIOBJ oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    ::DeleteObject(pen);
}

Gdiplus::Color ItemOpaque(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}
} // namespace

void xVisualManager::DrawActiveRect(CDC* dc, RECT* rect, int colourIndex)
{
    if (!dc || !rect) return;
    ItemHollow(dc, rect, GetColor(colourIndex));
}

// Builds the box from nested squares: one in the mark colour, then a smaller one in the background
// colour, which leaves a frame. Bit 0x4 is disabled, 0x8 draws the tick and 0x100000 the middle
// square.
void xVisualManager::DrawCheckBox(CDC* dc, zRect rect, DWORD state, int compact)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    const int dpi = zApiGetDIP();
    // The multiplication comes before the division, so fractions are cut only once: at 144 dpi the
    // values are 1, 3 and 4, with k at 6 or, when compact, 7.
    const int u1 = dpi / 96, u2 = dpi * 2 / 96, u3 = dpi * 3 / 96, k = (compact ? 5 : 4) * dpi / 96;
    const bool disabled = (state & 0x4) != 0;
    const COLORREF mark = disabled ? clrTextDisabled : clrGlyph;
    rect.DeflateRect(compact ? u1 : 2 * u1, compact ? u1 : 2 * u1);
    // A square about the centre with the smaller half-extent.
    const int half = std::min(rect.Width(), rect.Height()) / 2;
    // A rectangle used up by the margins draws nothing. At 96 dpi a 16-pixel box that is not
    // compact shrinks to 12, half is 6, and the inner square is 10 wide.
    if (half <= 0) return;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    zRect box(cx - half, cy - half, cx + half, cy + half);
    fill_rect(dc, box, mark);
    const int t = u2 - 1;
    box.DeflateRect(t, t);
    fill_rect(dc, box, disabled ? clrPanelBack : clrCtrlBack);
    // Tested before 0x8, so the middle square wins if both bits are set. An inner width of 10
    // gives an inset of 2 and a square of 6.
    if (state & 0x100000)
    {
        // Left indeterminate by its handler: a filled square in the middle instead of the tick.
        const int inset = box.Width() / 4 + (box.Width() % 2);
        box.DeflateRect(inset, inset);
        fill_rect(dc, box, mark);
        return;
    }
    if (!(state & 0x8)) return;
    // The tick's lowest point. For a 16-pixel box at 0, 0 and 96 dpi it is 7, 11, and the tick
    // runs from 11, 7 through it to 4, 8.
    const int x0 = (box.left + box.right) / 2 - t, y0 = (box.top + box.bottom) / 2 + u3;
    const POINT stroke[3] = {{x0 + k, y0 - k}, {x0, y0}, {x0 - u3, y0 - u3}};
    // The stroke raised by t, then the same points unraised in reverse, closed: t pixels thick.
    const POINT polygon[7] = {{stroke[0].x, stroke[0].y - t}, {stroke[1].x, stroke[1].y - t},
                              {stroke[2].x, stroke[2].y - t}, stroke[2], stroke[1], stroke[0],
                              {stroke[0].x, stroke[0].y - t}};
    ItemPolygon(hdc, mark, polygon, 7);
}

void xVisualManager::DrawCheckBoxForImage(CDC* dc, zRect rect)
{
    fill_rect(dc, rect, clrMenuBack);
    draw_rect(dc, rect, clrMenuBorder);
}

// Paints up to three discs on top of one another, ring, face and dot, so their order must not
// change. A 16-pixel box at 96 dpi gives diameters of 12, 10 and 6.
void xVisualManager::DrawRidioBox(CDC* dc, zRect rect, DWORD state)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    const bool disabled = (state & 0x4) != 0;
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    auto ellipse = [&](const zRect& r, COLORREF colour) {
        // A small rectangle can turn empty or negative after the deflations, and such a disc is
        // skipped.
        if (r.Width() <= 0 || r.Height() <= 0) return;
        Gdiplus::SolidBrush brush(ItemOpaque(colour));
        graphics.FillEllipse(&brush, (INT)r.left, (INT)r.top, (INT)r.Width(), (INT)r.Height());
    };
    rect.DeflateRect(2, 2);
    ellipse(rect, disabled ? clrTextDisabled : clrGlyph);
    const int ring = zPixel(2) - 1;
    rect.DeflateRect(ring, ring);
    ellipse(rect, disabled ? clrFace : clrCtrlBack);
    if (!(state & 0x8)) return;
    rect.DeflateRect(2, 2);
    // Bit 0x100000 only greys the dot and needs 0x8 as well, unlike in DrawCheckBox, where it
    // works alone.
    ellipse(rect, disabled ? clrTextDisabled : (state & 0x100000) ? RGB(190, 190, 190) : clrAccent);
}

// Returns how many pixels the frame reaches into rect, so the caller can keep its content clear: n
// when selected, otherwise 0. The result is the same without a device.
int xVisualManager::DrawColorBox(CDC* dc, zRect rect, int selected)
{
    const int n = zPixel(1);
    if (!ItemHdc(dc)) return selected ? n : 0;
    // The frame starts n pixels outside rect, so the caller must leave that room around the box.
    rect.InflateRect(n, n);
    if (!selected)
    {
        for (int i = 0; i < n; ++i, rect.DeflateRect(1, 1)) draw_rect(dc, rect, clrMenuBorder);
        return 0;
    }
    const COLORREF outer = get_left_area_color(1);
    for (int i = 0; i < n; ++i, rect.DeflateRect(1, 1)) draw_rect(dc, rect, outer);
    // The first loop has brought the rectangle back to its original size, so this bevel lies
    // inside it. With n of 1 and a box from 10 to 30, the outer frame is at 9 to 31 and the bevel
    // at 10 to 30.
    for (int i = 0; i < n; ++i, rect.DeflateRect(1, 1)) dc->Draw3dRect(&rect, clrFace, clrCtrlBack);
    return n;
}

void xVisualManager::DrawListItem(CDC* dc, RECT r, int, DWORD state)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    zRect rect(r);
    fill_rect(dc, rect, clrPanelBack);
    rect.left += 2;
    rect.right -= 2;
    const DWORD k = state & 0xF;
    // Only the value 2 shows a highlight; higher values repeat the background's colour. Two rows
    // at the top and one at the bottom stay free for the lines.
    if (k >= 2) fill_rect(dc, zRect(rect.left, rect.top + 2, rect.right, rect.bottom - 1), k == 2 ? clrHotBack : clrPanelBack);
    if (rect.IsRectEmpty()) return;
    const int style = GetVisualStyle();
    // A dividing line in clrGridLine, with a second one right below it in styles 1 and 2. Style 0
    // has the single line.
    auto pair = [&](int y) {
        draw_line(dc, clrGridLine, rect.left, y, rect.right, y);
        if (style == 1) draw_line(dc, clrListBack, rect.left, y + 1, rect.right, y + 1);
        if (style == 2) draw_line(dc, clrEdge, rect.left, y + 1, rect.right, y + 1);
    };
    if (!(state & 0x8000000)) pair(rect.top);
    // The lower pair lies at rect.bottom and the row after it, outside the item. An item directly
    // below, if painted later, covers it with its own fill.
    if (!(state & 0x4000000)) pair(rect.bottom);
}

void xVisualManager::DrawRoleItem(CDC* dc, zRect rect, int state)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    if (state & 1)
    {
        fill_rect(dc, rect, clrPressedBack);
        // The border takes in the row at rect.bottom, where an item without bit 1 has its lower
        // line.
        rect.bottom += 1;
        draw_rect(dc, rect, clrHotBorder);
        return;
    }
    const COLORREF pen = GetTBColor(11);
    // Bit 2 leaves the first row untouched and drops the upper line; bit 0x10 drops only the line.
    if (state & 2) rect.top += 1;
    fill_rect(dc, rect, GetTBColor(12));
    if (!(state & (2 | 0x10))) ItemLine(hdc, pen, 1, rect.left, rect.top, rect.right, rect.top);
    ItemLine(hdc, pen, 1, rect.left, rect.bottom, rect.right, rect.bottom);
}

void xVisualManager::OnDrawItemBox(CDC* dc, zRect rect, DWORD state, int framed)
{
    if (!ItemHdc(dc)) return;
    // The state is compared as a whole number, not as bits. Any other value goes to the general
    // background, where framed has no effect.
    if (state == 2 || state == 3)
    {
        fill_rect(dc, rect, state == 2 ? clrItemBack2 : clrItemBack3);
        if (framed && GetVisualStyle() != 0) draw_rect(dc, rect, state == 2 ? clrItemBorder2 : clrItemBorder3);
        return;
    }
    OnFillBackground(dc, &rect, 19, 0);
}

void xVisualManager::OnDrawItemRect(CDC* dc, RECT* rect, DWORD type)
{
    if (!ItemHdc(dc) || !rect) return;
    // The colour for types without a case of their own, such as 0 and 4.
    COLORREF colour = clrTextDisabled;
    switch (type)
    {
    case 1:
        colour = clrGlyph;
        break;
    case 2:
        colour = clrItemBorder2;
        break;
    case 3:
        colour = clrItemBorder3;
        break;
    case 5:
        colour = clrAccent;
        break;
    default:
        break;
    }
    ItemHollow(dc, rect, colour);
}

// Bit 0x20 wins over 0x10. With neither set nothing is painted, so an earlier highlight has to be
// erased by the caller.
void xVisualManager::OnDrawSelectRect(CDC* dc, RECT* rect, UINT state)
{
    if (!ItemHdc(dc) || !rect) return;
    const zRect r(*rect);
    if (state & 0x20)
    {
        fill_rect(dc, r, clrPressedBack);
        draw_rect(dc, r, clrHotBorder);
    }
    else if (state & 0x10)
    {
        fill_rect(dc, r, clrHotBack);
        draw_rect(dc, r, clrPressedBack);
    }
}

void xVisualManager::OnDrawSelectFrame(CDC* dc, zRect rect, DWORD)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, GetVisualStyle() == 2 ? clrText : clrLeftArea);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    // Draws zPixel(2) - 1 nested frames, each one pixel further in: one frame at 96 dpi, three
    // when zPixel(2) is 4.
    for (int i = 0, n = zPixel(2) - 1; i < n; ++i, rect.DeflateRect(1, 1))
    {
        // The first corner is repeated because Polyline does not close its figure.
        const POINT frame[5] = {{rect.left, rect.top},
                                {rect.right, rect.top},
                                {rect.right, rect.bottom},
                                {rect.left, rect.bottom},
                                {rect.left, rect.top}};
        ::Polyline(hdc, frame, 5);
    }
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

void xVisualManager::DrawConerButton(CDC* dc, zRect rect, int state)
{
    HDC hdc = ItemHdc(dc);
    if (!hdc) return;
    const bool disabled = (state & 0x4) != 0;
    // A disabled button shows no highlight even if its hot or pressed bit is set.
    if (!disabled && (state & 0x30))
    {
        fill_rect(dc, rect, (state & 0x20) ? clrPressedBack : clrHotBack);
        draw_rect(dc, rect, clrHotBorder);
    }
    rect.DeflateRect(5, 5);
    const COLORREF glyph = disabled ? clrTextDisabled : clrGlyph;
    HPEN pen = ::CreatePen(PS_SOLID, 1, glyph);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, rect.left, rect.bottom, nullptr);
    ::LineTo(hdc, rect.left, rect.top);
    ::LineTo(hdc, rect.right + 1, rect.top);
    ::MoveToEx(hdc, rect.left + 3, rect.top + 3, nullptr);
    ::LineTo(hdc, rect.right, rect.bottom);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
    // The head's corner sits on the end point that LineTo left out of the diagonal, so the arrow
    // has no gap at its tip.
    const POINT head[3] = {{rect.right, rect.bottom}, {rect.right, rect.bottom - 3}, {rect.right - 3, rect.bottom}};
    ItemPolygon(hdc, glyph, head, 3);
}

// The track is 100 device pixels long about the centre, whatever the width of rect. Bit 0x4000000
// puts the zero mark at its left end instead of the middle, and thumbOffset counts from that mark.
void xVisualManager::DrawTuneButton(CDC* dc, zRect rect, int thumbOffset, int state)
{
    HDC hdc = ItemHdc(dc);
    // A slider squeezed into no room paints nothing outside it.
    if (!hdc || rect.Width() <= 0) return;
    const int style = GetVisualStyle();
    const bool disabled = (state & 0x4) != 0;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const COLORREF line = style == 2 ? (disabled ? clrTextDisabled : clrGlyph) : (disabled ? clrSeparator : clrTextDisabled);
    const int w = zPixel(1);
    Gdiplus::Graphics graphics(hdc);
    Gdiplus::Pen pen(ItemOpaque(line), (Gdiplus::REAL)w);
    graphics.DrawLine(&pen, cx - 50, cy, cx + 50, cy);
    // Only the track is w thick; the marks that follow use the same pen at one pixel.
    pen.SetWidth(1.0f);
    const bool leftAnchored = (state & 0x4000000) != 0;
    const int x0 = leftAnchored ? cx - 50 : cx;
    graphics.DrawLine(&pen, x0, cy - 3, x0, cy + 3 + w - 1);
    if (style != 0)
        for (int i = 0; i < 5; ++i)
        {
            // Five marks 20 pixels apart. Anchored left they stand at cx - 30 to cx + 50, after
            // the zero mark; otherwise at cx - 40 to cx + 40, with the middle one on it.
            const int x = (leftAnchored ? x0 + 20 : x0 - 60 + 20) + 20 * i;
            graphics.DrawLine(&pen, x, cy - w, x, cy);
        }
    if (!(state & 0x8)) return;
    const int h = zPixel(4);
    const COLORREF thumb = disabled ? (style == 2 ? clrTextDisabled : clrSeparator) : clrAccent;
    Gdiplus::SolidBrush brush(ItemOpaque(thumb));
    // The thumb is 5 pixels wide with its middle column at x0 + thumbOffset, and 9 high when h is
    // 4. The offset is not limited here, so the caller must keep it within the track.
    graphics.FillRectangle(&brush, x0 + thumbOffset - 2, cy - h, 5, 2 * h + 1);
}
