// The visual manager's tabs, captions and window frame: panel and document tabs, docking bar
// captions, caption bars, the client area's border, the document title, the program's logo, the
// caption's window buttons with their glyphs, and a frame's non-client border.
#include "ui/controls/xvisualmanager.h"

#include <algorithm>
#include <string>

#include <gdiplus.h>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "platform/user/include/winsyscmd.h"
#include "ui/controls/xglobaldata.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// A line as LineTo draws it (its end point left out), in the selected pen.
void FrameLine(HDC hdc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
}

// Uses whatever pen and brush are selected. DrawSysButtonImage selects the null pen, so there only
// the interior is painted, and the right and bottom edges stay out as they do with FillRect.
void FramePolygon(HDC hdc, const POINT* points, int count)
{
    ::Polygon(hdc, points, count);
}
} // namespace

// Draws the border lines, the background and, if there is a tab, its text. Some lines lie one or
// two pixels outside rect, so the caller's device must allow painting there.
void xVisualManager::DrawBarCaption(CDC* dc, zRect rect, xTabObj* tab, DWORD barStyle)
{
    if (!dc || !dc->GetSafeHdc()) return;
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, clrBarLine);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    if (GetVisualStyle() == 0)
    {
        ::MoveToEx(hdc, rect.left - 1, rect.bottom, nullptr);
        ::LineTo(hdc, rect.left - 1, rect.top - 1);
        ::LineTo(hdc, rect.right, rect.top - 1);
        ::LineTo(hdc, rect.right, rect.bottom);
        // Together with the second deflation at the end of this branch, rect is 2 pixels smaller
        // on each side, the same as in the other styles, so the text gets the same rectangle in
        // both branches.
        rect.DeflateRect(1, 1);
        if (rect.right > rect.left && rect.bottom > rect.top) dc->FillSolidRect(&rect, clrBarCaptionBack);
        HPEN separator = ::CreatePen(PS_SOLID, 1, clrSeparator);
        ::SelectObject(hdc, separator);
        // The coordinates belong to the deflated rectangle. From 0, 0, 100, 20 it becomes 1, 1,
        // 99, 19, and the separator runs in row 18 from x 4 to 95, as the end point is left out.
        FrameLine(hdc, rect.left + 3, rect.bottom - 1, rect.right - 3, rect.bottom - 1);
        ::SelectObject(hdc, pen);
        ::DeleteObject(separator);
        rect.DeflateRect(1, 1);
    }
    else
    {
        FrameLine(hdc, rect.left - 1, rect.bottom, rect.left - 1, rect.top - 1);
        // The second line goes to one side only, and 0x1000 wins if both bits are set.
        if (barStyle & 0x1000)
            FrameLine(hdc, rect.right + 1, rect.top - 1, rect.right + 1, rect.bottom);
        else if (barStyle & 0x4000)
            FrameLine(hdc, rect.left - 2, rect.top - 1, rect.left - 2, rect.bottom);
        rect.DeflateRect(2, 2);
        if (rect.right > rect.left && rect.bottom > rect.top) dc->FillSolidRect(&rect, clrBarCaptionBack);
    }
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(pen);
    // Without a tab the caption is just its frame and background. The pens are already released at
    // this point, so the early return leaks nothing.
    if (!tab) return;
    HGDIOBJ font = globalData.uiFont.GetSafeHandle();
    // Falls back to the stock font while the shared font has no handle. Neither font is owned
    // here, so they are selected out again but not deleted.
    HGDIOBJ oldFont = dc->SelectObject(font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(clrBarCaptionText);
    tab->DrawTabText(dc, &rect, 0x25);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void xVisualManager::OnDrawCaptionBar(CDC* dc, zRect rect, UINT flags)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int style = GetVisualStyle();
    if (flags & 2)
    {
        // The condition groups as (flags & 1) && style != 2, so style 2 takes clrBarBack whatever
        // bit 1 says.
        dc->FillSolidRect(&rect, (flags & 1) && style != 2 ? clrPanelBack : clrBarBack);
        // The bottom row is painted over the fill as a dividing line. In style 2 it has the same
        // colour as the fill, so no line shows.
        const RECT last{rect.left, rect.bottom - 1, rect.right, rect.bottom};
        if (last.right > last.left && last.bottom > last.top) dc->FillSolidRect(&last, style == 2 ? clrBarBack : clrEdge);
        return;
    }
    dc->FillSolidRect(&rect, (flags & 1) ? clrBarBack : get_right_area_color(0));
}

// Fills the whole rectangle, not just a rim, so it has to run before anything that is to appear
// inside the border.
void xVisualManager::OnDrawClientAreaBoder(CDC* dc, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    dc->FillSolidRect(&rect, clrEdge);
}

// Draws the title centred on one line, with an ellipsis at the end if it does not fit, in white
// when onAccent is set and in clrText otherwise.
void xVisualManager::DrawDocTitle(CDC* dc, CString& title, zRect rect, int onAccent)
{
    // The margin is taken off before the width test, so a rectangle of 20 pixels or less draws
    // nothing.
    rect.DeflateRect(10, 0);
    if (!dc || !dc->GetSafeHdc() || rect.Width() <= 0 || title.IsEmpty()) return;
    LOGFONTW lf{};
    // The manager's own GetLogFont fills the structure if the shared font has no handle or cannot
    // be read. Either way only the height is replaced below, so face and weight stay those of the
    // source font.
    if (!globalData.uiFont.GetSafeHandle() || !globalData.uiFont.GetLogFont(&lf)) GetLogFont(&lf);
    // A negative height asks GDI for the character height without the internal leading; a positive
    // one would mean the cell height and give smaller letters.
    lf.lfHeight = -zPixel(14);
    HFONT font = ::CreateFontIndirectW(&lf);
    const COLORREF oldColor = dc->SetTextColor(onAccent ? RGB(255, 255, 255) : clrText);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    // DrawTextEx may change the text it is given (ellipsis modes): a copy goes.
    std::u16string copy((const WCHAR*)title);
    ::DrawTextExW(dc->GetSafeHdc(), copy.data(), (int)copy.size(), &rect, 0x8025, nullptr);
    // The created font has to leave the device before it is deleted. The stock font, used when
    // creation failed, is not deleted.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (font) ::DeleteObject(font);
}

void xVisualManager::OnDrawAppLog(CDC* dc, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    // Centres the 32-pixel images vertically: in a rectangle from 0 to 48 top is (48 - 32) / 2 =
    // 8.
    const int top = (rect.top + rect.bottom - 32) / 2;
    zRect box(rect.left + 8, top, rect.left + 8 + 32, top + 32);
    // The image of 9999 is drawn first and that of 9998 24 pixels further right. With rect.left at
    // 0 they cover 8 to 40 and 32 to 64, so the second overlaps the first by 8 pixels.
    for (UINT command : {9999u, 9998u})
    {
        xBtnInfo* info = xBtnInfoList::Find(command);
        const int image = info ? info->GetImageID(1) : -1;
        xBaseImage* set = image >= 0 ? xBtnInfoList::m_images.GetImageFormID(image) : nullptr;
        xBitmap* bitmap = set ? set->GetBitmap() : nullptr;
        // Leaves the method instead of skipping one image: if the first is not available, the
        // second is not drawn either.
        if (!bitmap) return;
        // The full number finds the image set, but only its low 16 bits go on to the bitmap.
        bitmap->DrawImageEx(dc, image & 0xFFFF, &box, 16);
        box.OffsetRect(24, 0);
    }
}

void xVisualManager::OnDrawSystemButton(CWnd* frame, CDC* dc, UINT command, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    // Leaves a strip uncovered at the right of the face, 2 pixels for the close button and 1 for
    // the others. The glyph is centred in the reduced rectangle.
    rect.right -= command == SC_CLOSE ? 2 : 1;
    const COLORREF none = (COLORREF)-1;
    COLORREF face = none;
    // The close button has a face in each state, tested in the order pressed, hot, active window,
    // inactive window. The other buttons get one only when pressed or hot, and theirs follows the
    // caption's hue instead of the fixed hue 0.
    if (command == SC_CLOSE)
        face = (state & 0x20)          ? (COLORREF)esColorSet::HSVtoRGB(0, 103, 101)
               : (state & 0x10)        ? (COLORREF)esColorSet::HSVtoRGB(0, 172, 137)
               : IsWindowActive(frame) ? (COLORREF)esColorSet::HSVtoRGB(0, 124, 131)
                                       : clrTextDisabled;
    else if (state & 0x20)
        face = (COLORREF)esColorSet::HSVtoRGB(GetCaptionHue(), 103, 101);
    else if (state & 0x10)
        face = (COLORREF)esColorSet::HSVtoRGB(GetCaptionHue(), 129, 110);
    if (face != none && rect.right > rect.left && rect.bottom > rect.top) dc->FillSolidRect(&rect, face);
    // On a face the glyph takes clrAccentText, on the bare caption clrText. The close button
    // therefore uses clrAccentText throughout.
    DrawSysButtonImage(dc, rect, command, face != none ? clrAccentText : clrText);
}

void xVisualManager::DrawSysButtonImage(CDC* dc, zRect rect, UINT command, COLORREF colour)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    // Whole-number units: 96 dpi gives 1 and 2, 144 gives 1 and 3, 192 gives 2 and 4. The glyphs
    // take their stroke widths from these, while their outer sizes stay nearly fixed.
    const int dpi = zApiGetDIP(), u1 = dpi / 96, u2 = dpi / 48;
    HDC hdc = dc->GetSafeHdc();
    HBRUSH brush = ::CreateSolidBrush(colour);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    // Without a pen the shapes are exactly as thick as their coordinates say; an outline would add
    // to each stroke.
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    switch (command)
    {
    case SC_CLOSE:
    {
        const int g = 4;
        // A slanted bar u2 wide. At 96 dpi its top runs from cx + 3 to cx + 5 and its bottom from
        // cx - 5 to cx - 3.
        POINT stroke[4] = {{cx + g - u1, cy - g}, {cx + g - u1 + u2, cy - g}, {cx - g - u1 + u2, cy + g}, {cx - g - u1, cy + g}};
        FramePolygon(hdc, stroke, 4);
        // Mirrors the bar about cx + (u2 - u1) / 2 to get the cross's other stroke. At 96 dpi x
        // becomes 2 * cx + 1 - x, so cx + 3 turns into cx - 2.
        for (POINT& p : stroke) p.x = 2 * cx + u2 - u1 - p.x;
        FramePolygon(hdc, stroke, 4);
        break;
    }
    case SC_MAXIMIZE:
    {
        // At 96 dpi l is 6 and t is 1. The back window then shows as a one-pixel angle along the
        // top from cx - 4 to cx + 6 and down the right side to cy + 4.
        const int s = 6, l = 5 + std::max(1, zPixel(1) / 2), t = u2 - 1, m = 2;
        const POINT back[7] = {{cx + m - s, cy - l},     {cx + s, cy - l},         {cx + s, cy + l - m},
                               {cx + s - t, cy + l - m}, {cx + s - t, cy - l + t}, {cx + m - s, cy - l + t},
                               {cx + m - s, cy - l}};
        FramePolygon(hdc, back, 7);
        // The front window's frame: its outer square less the inner one, as the alternate rule
        // fills the two.
        const int x0 = cx - s, y0 = cy + m - l, x1 = cx + s - m, y1 = cy + l;
        // The four bands do not overlap, and the top one is twice as thick as the rest, like a
        // title bar. At 96 dpi they frame the area from cx - 6, cy - 4 to cx + 4, cy + 6.
        const RECT bands[4] = {{x0, y0, x1, y0 + 2 * t},
                               {x0, y1 - t, x1, y1},
                               {x0, y0 + 2 * t, x0 + t, y1 - t},
                               {x1 - t, y0 + 2 * t, x1, y1 - t}};
        for (const RECT& band : bands)
            if (band.right > band.left && band.bottom > band.top) ::FillRect(hdc, &band, brush);
        break;
    }
    // With the null pen Rectangle paints one pixel less in width and height, and the additional u1
    // makes up for the lost row: at 96 dpi the rows cy + 3 and cy + 4 are filled, a bar u2 thick.
    case SC_MINIMIZE:
        ::Rectangle(hdc, cx - 6, cy + 6 - u2 - u1, cx + 6, cy + 6);
        break;
    // A command without a glyph paints nothing but still reaches the clean-up below.
    default:
        break;
    }
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(brush);
}

void xVisualManager::OnDrawWindowBoder(CWnd* frame)
{
    HWND hwnd = frame ? frame->GetSafeHwnd() : nullptr;
    // Minimised and maximised windows get no border from here.
    if (!hwnd || ::IsIconic(hwnd) || ::IsZoomed(hwnd)) return;
    // The window's device context has its origin at the window's top-left corner, not the client
    // area's, and is released by the destructor on each way out.
    CWindowDC dc(frame);
    HDC hdc = dc.GetSafeHdc();
    if (!hdc) return;
    zRect window, client;
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // Both in window coordinates.
    const int dx = -window.left, dy = -window.top;
    // A window at 100, 50 with its client area at 108, 80 becomes 0, 0 and 8, 30, which matches
    // the device's origin.
    window.OffsetRect(dx, dy);
    client.OffsetRect(dx, dy);
    // Saving the device state lets RestoreDC drop the clipping exclusion afterwards, so it does
    // not affect later drawing.
    const int saved = ::SaveDC(hdc);
    ::ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    // Everything outside the client area is filled, a caption in the non-client area included, so
    // anything drawn there has to come after this call.
    dc.FillSolidRect(&window, IsWindowActive(frame) ? clrWindowBorderActive : clrWindowBorderInactive);
    ::RestoreDC(hdc, saved);
}

namespace
{
Gdiplus::Color FrameColor(COLORREF c, BYTE alpha = 255)
{
    return Gdiplus::Color(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}
} // namespace

// Positions 0 and 2 get the marker wedge, position 1 a tab face, and other positions nothing. A
// tab that is neither active nor hot is left to the background.
void xVisualManager::OnDrawTab(CDC* dc, zRect rect, int active, int hot, int rounded, int, eu_positon position)
{
    if (!dc || !dc->GetSafeHdc() || (!active && !hot)) return;
    if (position == 0 || position == 2)
    {
        // The selection marker: a wedge as tall as the tab is wide, cut off at the right.
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        const int w = rect.Width();
        // For a tab from 0, 0 to 20, 60 the corners are 0, 0, then 20, 0, then 20, 40 and 0, 60,
        // so the lower edge slants at 45 degrees.
        const Gdiplus::Point wedge[4] = {
            {(INT)rect.left, (INT)rect.top}, {(INT)rect.right, (INT)rect.top}, {(INT)rect.right, (INT)(rect.bottom - w)},
            {(INT)rect.left, (INT)rect.bottom}};
        Gdiplus::SolidBrush fill(FrameColor(clrAccent));
        graphics.FillPolygon(&fill, wedge, 4);
        Gdiplus::Pen outline(FrameColor(clrBarBack), 1.0f);
        graphics.DrawPolygon(&outline, wedge, 4);
        return;
    }
    if (position != 1) return;
    COLORREF colour;
    BYTE alpha = 255;
    if (active)
    {
        colour = rounded ? clrFace : clrPanelBack;
        // Only an active rounded tab can be translucent, letting what was painted before show
        // through.
        if (rounded && IsTransRibbin()) alpha = 144;
    }
    else
        colour = rounded ? clrHotBack : clrTabHot;
    // Style 0 ignores rounded for the shape and takes the square path below, but the colour chosen
    // above still depends on it.
    if (rounded && GetVisualStyle() != 0)
    {
        if (active)
            rect.bottom -= 1;
        else
            rect.InflateRect(-2, -1, -2, -2);
        if (rect.Width() <= 0 || rect.Height() <= 0) return;
        Gdiplus::Graphics graphics(dc->GetSafeHdc());
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::GraphicsPath outline;
        // The returned r also sets where the dark right edge starts below, so that line stays
        // clear of the rounded corner.
        const int r = make_round_tab(outline, rect);
        Gdiplus::SolidBrush fill(FrameColor(colour, alpha));
        graphics.FillPath(&fill, &outline);
        if (!active) return;
        // The bar covers the join with the page below.
        graphics.FillRectangle(&fill, (INT)rect.left, (INT)(rect.bottom - 2), (INT)rect.Width(), 4);
        Gdiplus::Pen light(FrameColor(clrTabFrameLight), 1.0f);
        graphics.DrawPath(&light, &outline);
        // The dark line goes over the light outline on the right side, so the two must stay in
        // this order.
        Gdiplus::Pen dark(FrameColor(clrTabFrameDark), 1.0f);
        graphics.DrawLine(&dark, (INT)rect.right, (INT)(rect.top + r + 2), (INT)rect.right, (INT)(rect.bottom - 1));
        return;
    }
    if (active)
    {
        Draw3DFrame(dc, &rect, clrTabFrameLight, clrTabFrameDark, 7);
        // Moves in by one pixel at the left, top and right to spare the frame, but goes one row
        // further down, over the join with the page.
        rect.InflateRect(-1, -1, -1, 1);
    }
    else
        rect.InflateRect(-2, -1, -2, -2);
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::SolidBrush fill(FrameColor(colour, alpha));
    graphics.FillRectangle(&fill, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
}

void xVisualManager::OnDrawDocTab(CDC* dc, zRect rect, int active, int hot, int, COLORREF tabColour,
                                  eu_positon position)
{
    if (!dc || !dc->GetSafeHdc()) return;
    if (GetVisualStyle() == 0)
    {
        if (!active)
        {
            // An inactive tab in style 0 gets its look from OnDrawTab, which paints nothing unless
            // it is hot and does not receive tabColour.
            OnDrawTab(dc, rect, active, hot, 0, 0, position);
            return;
        }
        Draw3DFrame(dc, &rect, clrTabFrameLight, clrTabFrameDark, 7);
        rect.InflateRect(-1, -1, -1, 0);
        if (rect.right > rect.left && rect.bottom > rect.top) dc->FillSolidRect(&rect, tabColour);
        return;
    }
    // Styles 1 and 2 leave resting inactive tabs to the strip's background.
    if (!active && !hot) return;
    if (!active)
    {
        tabColour = clrTabHot;
        // A hot tab takes its own colour instead of the caller's and becomes 2 pixels narrower on
        // each side and one row taller at top and bottom.
        rect.InflateRect(-2, 1, -2, 1);
    }
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // A rounded top-left corner and a right side slanting out by half the height.
    const int h = rect.Height(), a = h / 6, b = h / 12;
    const int left = rect.left, top = rect.top, bottom = rect.bottom;
    // With a height of 24, b is 2, so the top edge ends at right - 10 and the foot of the slant at
    // right + 12. The tab thus reaches past rect into its right neighbour's room, which makes the
    // order of painting matter.
    const int xr = rect.right + b - h / 2, xe = rect.right + h / 2;
    Gdiplus::GraphicsPath outline;
    outline.AddLine(left, bottom - 1, left, top + a);
    outline.AddBezier(left, top + a, left, top + b, left + b, top, left + a, top);
    outline.AddLine(left + a, top, xr, top);
    outline.AddLine(xr, top, xr + 3, top + 1);
    outline.AddLine(xr + 3, top + 1, xe, bottom - 1);
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush fill(FrameColor(tabColour));
    // FillPath closes the open outline by itself, while DrawPath further down leaves it open, so
    // no light line appears along the bottom.
    graphics.FillPath(&fill, &outline);
    if (!active) return;
    // Four rows from bottom - 2 join the active tab to the page below, across the full foot out to
    // xe. It comes before the outline so as not to cover it.
    graphics.FillRectangle(&fill, (INT)left, (INT)(bottom - 2), (INT)(xe - left), 4);
    Gdiplus::Pen light(FrameColor(clrTabFrameLight), 1.0f);
    graphics.DrawPath(&light, &outline);
}
