// The visual manager's buttons with a small glyph: the drop arrow, the combo and spin buttons,
// the down-list, expand (double chevron), overflow and return buttons. Every glyph is a polygon
// computed from the button's centre.
#include "ui/controls/xvisualmanager.h"

#include <gdiplus.h>
#include <wingdi.h>

#include "base/zsystem.h"
#include "ui/controls/wqhelpers.h"

namespace
{
// A one-pixel frame inside the rectangle.
void ButtonsFrame(CDC* dc, const zRect& r, COLORREF colour)
{
    // An empty or inverted rectangle leaves before the brush is created, so nothing needs
    // releasing. A button width of 0 in OnDrawComboBoxButton ends up here.
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

// A polygon filled and outlined in one colour through the device's own calls.
void ButtonsPolygon(CDC* dc, const POINT* points, int count, COLORREF colour)
{
    HDC hdc = dc->GetSafeHdc();
    // The pen repeats the brush's colour so that the outline, which includes the corner points, is
    // painted too. Without it these glyphs of a few pixels would lose their edges and tips.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HBRUSH brush = ::CreateSolidBrush(colour);
    // The previous objects are kept and selected back before the deletes, because GDI does not
    // delete a pen or brush that is still selected into a device context.
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Polygon(hdc, points, count);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

// Two triangles pointing right (pointRight) or left from the centre: a double chevron.
void ButtonsChevron(CDC* dc, const zRect& rect, int pointRight, COLORREF colour)
{
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // With zPixel(4) equal to 4, a is 2. Pointing right, the first triangle has its tip at cx and
    // its base at cx - 2, and both reach from cy - 2 to cy + 2.
    const int a = zPixel(4) - 2, s = pointRight ? a : -a;
    // The step is one pixel more than a triangle's depth, so the second base starts in the column
    // next to the first tip: with a of 2 the copy moves by 3 and spans cx + 1 to cx + 3.
    const int shift = s + (pointRight ? 1 : -1);
    for (int copy = 0; copy < 2; ++copy)
    {
        const int dx = copy * shift;
        const POINT tri[3] = {{cx + dx, cy}, {cx - s + dx, cy - a}, {cx - s + dx, cy + a}};
        ButtonsPolygon(dc, tri, 3, colour);
    }
}

// Splits the value with the GDI macros because a COLORREF keeps red in its lowest byte, while GDI+
// packs its colours the other way round. The three-argument constructor gives an opaque colour.
Gdiplus::Color ButtonsColor(COLORREF c)
{
    return Gdiplus::Color(GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

// Paints just the arrow and no background, so callers fill the face first. The combo and spin
// painters share it and must hand over state in the bits tested here, not in their own.
void xVisualManager::OnDrawListButton(CDC* dc, zRect rect, int state, int pointDown)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD bits = (DWORD)state;
    const int cx = (rect.left + rect.right) / 2, d = 3;
    int y = (rect.top + rect.bottom) / 2 - 2;
    // Bit 2 lifts the arrow by 3 pixels. In a rectangle from 0 to 20 the centre is 10 and y starts
    // at 8: without the bit the arrow covers 8 to 11, with it 5 to 8.
    if (!(bits & 2)) y += d;
    POINT tri[3];
    if (pointDown)
    {
        // Both directions use the same rows, y - d to y, and swap only tip and base, so a change
        // of direction does not move the glyph.
        tri[0] = {cx, y};
        tri[1] = {cx - d, y - d};
        tri[2] = {cx + d, y - d};
    }
    else
    {
        tri[0] = {cx, y - d};
        tri[1] = {cx - d, y};
        tri[2] = {cx + d, y};
    }
    // The disabled bits are tested first and win over 0x10. A pressed state of 0x20 has no test
    // here and keeps clrGlyph.
    const COLORREF colour = (bits & (0x4 | 0x80000)) ? clrTextDisabled : (bits & 0x10) ? clrText : clrGlyph;
    ButtonsPolygon(dc, tri, 3, colour);
}

// The state bits differ from those of OnDrawListButton: 1 is disabled, 2 selects the pressed
// colours and 4 the hot ones, in that order of priority. The chain below translates them into
// arrow, so state must not be passed on directly.
void xVisualManager::OnDrawComboBoxButton(CDC* dc, const zRect& rect, DWORD state, int buttonWidth)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const BOOL disabled = (state & 1) != 0;
    dc->FillSolidRect(&rect, GetCtrlBackColor(!disabled));
    // All bits set cannot be an RGB colour, whose top byte is zero, so the value can mark a part
    // that is not to be painted.
    const COLORREF none = (COLORREF)-1;
    COLORREF frame = clrCtrlFrame, buttonFrame = none, buttonFill = none;
    int arrow = 0;
    if (disabled)
    {
        arrow = 0x80000;
        frame = clrCheckedBorder;
    }
    else if (state & 2)
    {
        arrow = 0x20;
        frame = buttonFrame = clrHotBorder;
        buttonFill = clrPressedBack;
    }
    else if (state & 4)
    {
        arrow = 0x10;
        frame = buttonFrame = clrHotFrame;
        buttonFill = clrHotBack;
    }
    // Only a negative width asks for the metric; 0 stays 0 and leaves the button without fill or
    // frame.
    if (buttonWidth < 0) buttonWidth = GetMetrics(20, 0);
    const zRect button(rect.right - buttonWidth, rect.top, rect.right, rect.bottom);
    if (buttonFill != none) dc->FillSolidRect(&button, buttonFill);
    OnDrawListButton(dc, button, arrow, 1);
    // The frames come after the fills, since the button's fill reaches the right, top and bottom
    // edges of the whole control and would cover the outer frame there.
    ButtonsFrame(dc, rect, frame);
    if (buttonFrame != none) ButtonsFrame(dc, button, buttonFrame);
}

// Unlike in OnDrawComboBoxButton, state already uses the bits of OnDrawListButton and goes to it
// unchanged, so bit 2 also lifts the arrow here.
void xVisualManager::OnDrawComboButton(CDC* dc, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD bits = (DWORD)state;
    const bool disabled = (bits & 0x4) != 0;
    dc->FillSolidRect(&rect, disabled ? clrPanelBack : clrCtrlBack);
    const COLORREF none = (COLORREF)-1;
    COLORREF frame = disabled ? clrTextDisabled : clrGlyph, buttonFrame = none, highlight = none;
    if (!disabled && (bits & 0x20))
    {
        frame = buttonFrame = clrHotBorder;
        highlight = clrPressedBack;
    }
    else if (!disabled && (bits & 0x10))
    {
        frame = buttonFrame = clrHotBorder;
        highlight = clrHotBack;
    }
    const zRect button(rect.right - GetMetrics(20, 0), rect.top, rect.right, rect.bottom);
    if (highlight != none)
    {
        // Bit 0x8000 puts the highlight on the arrow button, otherwise on the part to its left. If
        // the control is narrower than the button, that left part is inverted and the check below
        // skips it.
        const zRect part = (bits & 0x8000) ? button : zRect(rect.left, rect.top, button.left, rect.bottom);
        if (part.right > part.left) dc->FillSolidRect(&part, highlight);
    }
    OnDrawListButton(dc, button, state, 1);
    ButtonsFrame(dc, rect, frame);
    if (buttonFrame != none) ButtonsFrame(dc, button, buttonFrame);
}

// Bits 0x400 and 0x100 press or heat the upper half, 0x800 and 0x200 the lower one. A half in such
// a state gets a frame but no fill of its own.
void xVisualManager::OnDrawSpinButton(CDC* dc, const zRect& rect, DWORD state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const BOOL disabled = (state & 1) != 0;
    dc->FillSolidRect(&rect, GetCtrlBackColor(!disabled));
    if (state & 0x2000) ButtonsFrame(dc, rect, clrCtrlFrame);
    zRect area = rect;
    area.DeflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    const int left = area.right - wqGetComboBoxWidth();
    // The halves share mid without a gap because right and bottom edges are exclusive. An odd
    // height gives the spare row to the lower half: 21 rows split into 10 and 11.
    const int mid = area.top + area.Height() / 2;
    const zRect upper(left, area.top, area.right, mid), lower(left, mid, area.right, area.bottom);
    int upperState = disabled ? 0x4 : 0;
    if (state & 0x400)
        upperState |= 0x20;
    else if (state & 0x100)
        upperState |= 0x10;
    int lowerState = disabled ? 0x4 : 0;
    if (state & 0x800)
        lowerState = 0x20;
    else if (state & 0x200)
        lowerState = 0x10;
    OnDrawListButton(dc, upper, upperState, 0);
    OnDrawListButton(dc, lower, lowerState, 1);
    if (state & (0x800 | 0x200)) ButtonsFrame(dc, lower, clrCheckedBorder);
    if (state & (0x400 | 0x100)) ButtonsFrame(dc, upper, clrCheckedBorder);
}

void xVisualManager::OnDrawDownListButton(CDC* dc, zRect rect, UINT state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    if (state & 0x30)
    {
        dc->FillSolidRect(&rect, (state & 0x20) ? clrPressedBack : clrHotBack);
        ButtonsFrame(dc, rect, clrHotBorder);
    }
    // The glyph is a bar in row cy - 2 above a triangle from cy + 2 to cy + 5, both from cx - 3 to
    // cx + 3. Rectangle leaves out its right edge, hence the extra + 1 there.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2 + 1, d = 3;
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, clrGlyph);
    HBRUSH brush = ::CreateSolidBrush(clrGlyph);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Rectangle(hdc, cx - d, cy - d + 1, cx + d + 1, cy - 1);
    const POINT tri[3] = {{cx - d, cy + 2}, {cx + d, cy + 2}, {cx, cy + 2 + d}};
    ::Polygon(hdc, tri, 3);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

void xVisualManager::OnDrawExpandButton(CDC* dc, zRect box, int pointRight, int pressed)
{
    if (!dc || !dc->GetSafeHdc()) return;
    if (pressed)
    {
        zRect face = box;
        // The pressed face stays one pixel inside the box, and a box too small for that gets only
        // the chevron.
        face.DeflateRect(1, 1);
        if (face.right > face.left && face.bottom > face.top) dc->FillSolidRect(&face, clrTabHot);
    }
    ButtonsChevron(dc, box, pointRight, clrBarCaptionText);
}

// Bit 0x1000 suppresses the button entirely. At rest it shows three dots, and bit 0x10 replaces
// them with a chevron pointing right.
void xVisualManager::OnDrawMotherButton(CDC* dc, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc() || ((DWORD)state & 0x1000)) return;
    const bool hot = ((DWORD)state & 0x10) != 0;
    const COLORREF colour = hot ? clrGlyphHot : clrGlyph;
    if (hot)
    {
        ButtonsChevron(dc, rect, 1, colour);
        return;
    }
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(zApiGetDIP() >= 144 ? Gdiplus::SmoothingModeHighQuality : Gdiplus::SmoothingModeDefault);
    Gdiplus::SolidBrush brush(ButtonsColor(colour));
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // The diameter is odd for any zPixel(1), so a dot has a middle pixel: 1 gives 3, which leaves
    // one free pixel between centres 4 apart.
    const int diameter = 2 * zPixel(1) + 1;
    for (int x : {cx - 4, cx, cx + 4})
        graphics.FillEllipse(&brush, (Gdiplus::REAL)x - diameter / 2.0f, (Gdiplus::REAL)cy - diameter / 2.0f,
                             (Gdiplus::REAL)diameter, (Gdiplus::REAL)diameter);
}

void xVisualManager::OnDrawReturnButton(CDC* dc, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    if ((DWORD)state & 0x30)
    {
        Gdiplus::SolidBrush face(ButtonsColor(get_left_area_color(1)));
        graphics.FillEllipse(&face, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
    }
    // GDI+ centres the 2-pixel pen on the ellipse, so the ring reaches about a pixel outside rect.
    // It is drawn after the face to cover the face's edge.
    Gdiplus::Pen ring(ButtonsColor(clrAccentText), 2.0f);
    graphics.DrawEllipse(&ring, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
    // t is half the thickness of the arrow's shaft, 1 when zPixel(2) is 2. Only the shaft scales;
    // the tip at cx - 9 and the arms at cy - 6 and cy + 6 are device pixels.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2, t = zPixel(2) - 1;
    const Gdiplus::Point arrow[10] = {{cx - 9, cy},     {cx - 3, cy - 6}, {cx + 1, cy - 6}, {cx - 4, cy - t},
                                      {cx + 9, cy - t}, {cx + 9, cy + t}, {cx - 4, cy + t}, {cx + 1, cy + 6},
                                      {cx - 3, cy + 6}, {cx - 9, cy}};
    Gdiplus::SolidBrush ink(ButtonsColor(clrAccentText));
    graphics.FillPolygon(&ink, arrow, 10, Gdiplus::FillModeWinding);
}
