// Plain faces of the docking machinery: dock bar and unit backgrounds, the main toolbar's group
// backgrounds and separators, the container's panel frame, a unit's expand button and edge, a
// popped-out panel's caption, and the frame's own caption (band, title, logo, window buttons,
// back button). One flat look for every style, drawn from the scheme's colours.
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "platform/user/include/winsyscmd.h"
#include "document/core/escolorset.h"

#include <algorithm>
#include "base/zsystem.h"

namespace
{
void Frame(CDC* dc, const zRect& r, COLORREF colour)
{
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

// A one-pixel horizontal or vertical line, the end point excluded as LineTo does.
void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    const RECT r = x1 == x2 ? RECT{x1, std::min(y1, y2), x1 + 1, std::max(y1, y2)}
                            : RECT{std::min(x1, x2), y1, std::max(x1, x2), y1 + 1};
    if (r.right > r.left && r.bottom > r.top) dc->FillSolidRect(&r, colour);
}
} // namespace

void xVisualManager::OnFillBackground(CDC* dc, const RECT* rect, int code, int)
{
    if (!dc || !rect) return;
    COLORREF colour = clrBarBack;
    switch (code)
    {
    case 4:
        colour = clrBarCaptionBack;
        break;
    case 15:
        colour = get_right_area_color(0);
        break;
    case 16:
        colour = get_left_area_color(0);
        break;
    case 7:
        colour = clrToolbarPanelBack;
        break;
    case 9:
        colour = clrDockBack;
        break;
    case 10:
    case 14:
        colour = clrPanelBack;
        break;
    case 12:
        colour = clrMenuBack;
        break;
    default:
        break;
    }
    dc->FillSolidRect(rect, colour);
}

void xVisualManager::OnDrawRibbonPanelBackround(CDC* dc, zRect group, BOOL)
{
    if (dc) dc->FillSolidRect(&group, clrToolbarPanelBack);
}

void xVisualManager::OnDrawPanelSeparator(CDC* dc, zRect strip, BOOL)
{
    if (!dc || strip.Width() <= 0 || strip.Height() <= 0) return;
    dc->FillSolidRect(&strip, clrToolbarPanelBack);
    const int x = (strip.left + strip.right) / 2;
    Line(dc, x, strip.top + zPixel(4), x, strip.bottom - zPixel(4), clrToolbarSeparator);
}

void xVisualManager::OnDrawContainerBar(CDC* dc, zRect rect, DWORD)
{
    if (dc) dc->FillSolidRect(&rect, clrToolbarPanelBack);
}

void xVisualManager::OnDrawExpandButton(CDC* dc, zRect box, int direction, int hot)
{
    if (!dc) return;
    if (hot)
    {
        dc->FillSolidRect(&box, clrHotBack);
        Frame(dc, box, clrHotBorder);
    }
    // A small triangle in the middle of the box.
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2, h = zPixel(3);
    for (int i = 0; i <= h; ++i)
    {
        const int x = direction == 1 ? cx - h / 2 + i : cx + h / 2 - i;
        Line(dc, x, cy - (h - i), x, cy + (h - i) + 1, clrGlyph);
    }
}

void xVisualManager::DrawDockUnitEdge(CDC* dc, zRect unit, DWORD alignment, BOOL, int)
{
    if (!dc || unit.Width() <= 0 || unit.Height() <= 0) return;
    switch (alignment & 0xF000)
    {
    case 0x1000:
        Line(dc, unit.right - 1, unit.top, unit.right - 1, unit.bottom, clrEdge);
        break;
    case 0x4000:
        Line(dc, unit.left, unit.top, unit.left, unit.bottom, clrEdge);
        break;
    case 0x8000:
        Line(dc, unit.left, unit.top, unit.right, unit.top, clrEdge);
        break;
    default:
        Line(dc, unit.left, unit.bottom - 1, unit.right, unit.bottom - 1, clrEdge);
        break;
    }
}

void xVisualManager::DrawBarCaption(CDC* dc, zRect rect, xTabObj* tab, DWORD align)
{
    if (!dc) return;
    dc->FillSolidRect(&rect, clrBarCaptionBack);
    Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, clrEdge);
    if ((align & 0xF000) == 0x1000) Line(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom, clrEdge);
    if ((align & 0xF000) == 0x4000) Line(dc, rect.left, rect.top, rect.left, rect.bottom, clrEdge);
    if (!tab) return;
    COLORREF old = dc->SetTextColor(clrBarCaptionText);
    tab->DrawTabText(dc, &rect, 0x8025);
    dc->SetTextColor(old);
}

void xVisualManager::OnDrawCaptionBar(CDC* dc, zRect rect, UINT flags)
{
    if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
    const int style = GetVisualStyle();
    if (flags & 2)
    {
        dc->FillSolidRect(&rect, (flags & 1) && style != 2 ? clrPanelBack : clrBarBack);
        Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, style == 2 ? clrBarBack : clrEdge);
        return;
    }
    dc->FillSolidRect(&rect, (flags & 1) ? clrBarBack : get_right_area_color(0));
}

void xVisualManager::DrawDocTitle(CDC* dc, CString& title, zRect rect, int onAccent)
{
    rect.DeflateRect(10, 0);
    if (!dc || rect.Width() <= 0 || title.IsEmpty()) return;
    LOGFONTW lf{};
    GetLogFont(&lf);
    lf.lfHeight = -zPixel(14);
    HFONT font = ::CreateFontIndirectW(&lf);
    const COLORREF oldColor = dc->SetTextColor(onAccent ? RGB(255, 255, 255) : clrText);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
    // DrawTextEx may change the text it is given (ellipsis modes): a copy goes.
    std::u16string copy((const WCHAR*)title);
    ::DrawTextExW(dc->GetSafeHdc(), copy.data(), (int)copy.size(), &rect, 0x8025, nullptr);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (font) ::DeleteObject(font);
}

void xVisualManager::OnDrawAppLog(CDC* dc, zRect rect)
{
    if (!dc) return;
    zRect box(rect.left + 8, (rect.top + rect.bottom - 32) / 2, rect.left + 8 + 32, (rect.top + rect.bottom - 32) / 2 + 32);
    for (UINT command : {9999u, 9998u})
    {
        xBtnInfo* info = xBtnInfoList::Find(command);
        const int image = info ? info->GetImageID(1) : -1;
        xBaseImage* set = image >= 0 ? xBtnInfoList::m_images.GetImageFormID(image) : nullptr;
        xBitmap* bitmap = set ? set->GetBitmap() : nullptr;
        if (!bitmap) return;
        bitmap->DrawImageEx(dc, image & 0xFFFF, &box, 16);
        box.OffsetRect(24, 0);
    }
}

void xVisualManager::OnDrawSystemButton(CWnd* frame, CDC* dc, UINT command, zRect rect, int state)
{
    if (!dc) return;
    rect.right -= command == SC_CLOSE ? 2 : 1;
    COLORREF face = (COLORREF)-1;
    if (command == SC_CLOSE)
        face = (state & 0x20)   ? RGB(153, 61, 61)
               : (state & 0x10) ? RGB(223, 67, 67)
               : IsWindowActive(frame) ? RGB(199, 79, 79)
                                       : clrTextDisabled;
    else if (state & 0x30)
        face = esColorSet::HSVtoRGB(GetCaptionHue(), (state & 0x20) ? 103 : 129, (state & 0x20) ? 101 : 110);
    if (face != (COLORREF)-1) dc->FillSolidRect(&rect, face);
    const COLORREF glyph = face != (COLORREF)-1 ? clrAccentText : clrText;
    // The glyphs drawn as rows and columns of whole pixels, so that they look the same on every
    // back end.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2, u = std::max(1, zPixel(1));
    switch (command)
    {
    case SC_CLOSE:
        for (int i = -4; i <= 4; ++i)
        {
            const RECT a{cx + i, cy + i, cx + i + u, cy + i + u}, b{cx - i, cy + i, cx - i + u, cy + i + u};
            dc->FillSolidRect(&a, glyph);
            dc->FillSolidRect(&b, glyph);
        }
        break;
    case SC_MAXIMIZE:
    {
        const BOOL zoomed = frame && ::IsWindow(frame->GetSafeHwnd()) && ::IsZoomed(frame->GetSafeHwnd());
        if (zoomed)
        {
            Frame(dc, zRect(cx - 3, cy - 5, cx + 6, cy + 4), glyph);
            const zRect back(cx - 5, cy - 3, cx + 4, cy + 6);
            dc->FillSolidRect(&back, face != (COLORREF)-1 ? face : get_right_area_color(0));
            Frame(dc, back, glyph);
        }
        else
            Frame(dc, zRect(cx - 5, cy - 5, cx + 6, cy + 6), glyph);
        break;
    }
    case SC_MINIMIZE:
        Line(dc, cx - 6, cy, cx + 6, cy, glyph);
        break;
    default:
        break;
    }
}

void xVisualManager::OnDrawReturnButton(CDC* dc, zRect rect, int state)
{
    if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
    if (state & 0x30) dc->FillSolidRect(&rect, get_left_area_color(1));
    Frame(dc, rect, clrAccentText);
    // A left arrow: its head in rows narrowing to the tip, then the shaft.
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2, t = std::max(1, zPixel(2) - 1);
    for (int i = 0; i <= 6; ++i) Line(dc, cx - 9 + i, cy - i, cx - 9 + i, cy + i + 1, clrAccentText);
    const RECT shaft{cx - 3, cy - t, cx + 9, cy + t};
    dc->FillSolidRect(&shaft, clrAccentText);
}
