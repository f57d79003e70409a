// The toolbars, menus and backgrounds in the three styles: the background kinds, toolbar and
// menu buttons, the main-menu button, menu frames and captions, panel separators, grippers, the
// edges of docked units and the splitter parts.
#include "ui/controls/xvisualmanager.h"
#include <gdiplus.h>
#include "ui/controls/xglobaldata.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "platform/user/include/winsyscmd.h"
#include "document/core/escolorset.h"

#include <algorithm>
#include "base/zsystem.h"

void xVisualManager::OnFillBackground(CDC* dc, const RECT* rect, int kind, int option)
{
    if (!dc || !dc->GetSafeHdc() || !rect) return;
    const int style = GetVisualStyle();
    const zRect r(*rect);
    COLORREF colour = clrPanelBack;
    switch (kind)
    {
    case 0:
        colour = clrDockShade;
        break;
    case 3:
        fill_rect(dc, r, clrPressedBack);
        draw_rect(dc, r, clrHotBorder);
        return;
    case 4:
    {
        fill_rect(dc, r, clrDockBack);
        RECT top{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + 4)};
        if (style == 0)
        {
            // Both edges darken by 5 levels towards the outside.
            RECT bottom{r.left, std::max<LONG>(r.top, r.bottom - 4), r.right, r.bottom};
            fill_rect_vert_up(dc, &top, clrDockBack, -5);
            fill_rect_vert_down(dc, &bottom, clrDockBack, -5);
        }
        else if (style == 1)
        {
            RECT bottom{r.left, std::max<LONG>(r.top, r.bottom - 5), r.right, r.bottom};
            fill_rect_vert(dc, &bottom, clrDockBack, clrDockShade);
            fill_rect_vert(dc, &top, clrDockShade, clrDockBack);
        }
        return;
    }
    case 6:
        colour = option ? RGB(255, 0, 0) : RGB(0, 0, 255);
        break;
    case 7:
        fill_rect(dc, r, clrBarBack);
        if (option == 1 && style == 1)
        {
            RECT bottom{r.left, std::max<LONG>(r.top, r.bottom - 3), r.right, r.bottom};
            fill_rect_vert(dc, &bottom, clrFace, clrBarBack);
        }
        return;
    case 8:
    {
        fill_rect(dc, r, clrFace);
        if (style == 1)
        {
            const int part = (option & 2) ? r.Height() / 6 : r.Height() / 4;
            RECT lower{r.left, r.bottom - part, r.right, r.bottom};
            fill_rect_vert(dc, &lower, clrFace, RGB(230, 230, 230));
        }
        draw_line(dc, style == 2 ? clrGridLine : clrEdge, r.left, r.bottom - 1, r.right, r.bottom - 1);
        return;
    }
    case 9:
        colour = clrBarLine;
        break;
    case 10:
    {
        const DWORD argb = ToARGB(clrToolbarPanelBack, IsTransRibbin() ? 144 : 255);
        const bool rounded = (GetVisualFlags() & 8) != 0;
        if (rounded)
            fill_round_rect_forARGB(dc, r, argb);
        else
            fill_rect_forARGB(dc, r, argb);
        if (style == 0)
            draw_rect(dc, r, RGB(230, 230, 230));
        else if (rounded)
            draw_round_rect(dc, r, style == 2 ? RGB(75, 80, 87) : RGB(222, 222, 222));
        else
            draw_rect(dc, r, style == 2 ? RGB(75, 80, 87) : RGB(222, 222, 222));
        return;
    }
    case 12:
        colour = clrMenuBack;
        break;
    case 13:
        colour = clrWindowBack;
        break;
    case 14:
        colour = clrCtrlBack;
        break;
    case 15:
        colour = get_right_area_color(0);
        break;
    case 16:
        colour = get_left_area_color(0);
        break;
    case 18:
        colour = style == 0 ? clrFace : clrBarBack;
        break;
    case 19:
        colour = clrListBack;
        break;
    default:
        break;
    }
    fill_rect(dc, r, colour);
}

// ---------------------------------------------------------------- toolbar and menu buttons

void xVisualManager::OnDrawToolbarButton(CDC* dc, xToolbarButton* button, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD look = (DWORD)state;
    rect.DeflateRect(1, 0);
    if (look & 0x1)
    {
        if (rect.Width() > rect.Height())
        {
            const int y = (rect.top + rect.bottom) / 2;
            draw_line(dc, clrToolbarSeparator, rect.left + 3, y, rect.right - 3, y);
        }
        else
        {
            const int x = (rect.left + rect.right) / 2;
            draw_line(dc, clrToolbarSeparator, x, rect.top + 3, x, rect.bottom - 3);
        }
        return;
    }
    if (look & 0x4000)
    {
        OnDrawMenuCaption(dc, rect, nullptr, 0);
        return;
    }
    BOOL popup = button ? button->IsHasPopupArea() : FALSE;
    // A disabled button paints nothing unless its popup part still opens.
    if ((look & 0x4) && (!popup || (look & 0x80000))) return;
    COLORREF fill = (COLORREF)-1, border = (COLORREF)-1;
    if (look & 0x20)
        fill = clrPressedBack, border = clrHotBorder;
    else if ((look & 0x8) && !(button && button->isKindOf(u"xToolbarCheckBox")))
    {
        if (look & 0x10)
            fill = clrHotBack, border = clrHotFrame;
        else
            fill = clrCheckedBack, border = clrCheckedFrame, popup = FALSE;
    }
    else if (look & 0x10)
        fill = clrHotBack, border = clrHotFrame;
    const bool rounded = (GetVisualFlags() & 8) != 0;
    const DWORD argb = ToARGB(fill, IsTransRibbin() ? 144 : 255);
    auto paint = [&](const zRect& area) {
        if (fill == (COLORREF)-1) return;
        if (rounded)
            fill_round_rect_forARGB(dc, area, argb);
        else
            fill_rect_forARGB(dc, area, argb);
    };
    if (popup)
    {
        zRect part = button->GetPopupArea();
        part.DeflateRect(1, 1);
        const bool vertical = (look & 0x2) != 0;
        const int split = vertical ? part.top : part.left;
        if (look & 0x8000)
            paint(part);
        else if (vertical)
            paint(zRect(part.left, rect.top, part.right, part.top));
        else
            paint(zRect(rect.left, part.top, part.left, part.bottom));
        if (GetVisualStyle() != 0 && border != (COLORREF)-1 && !(look & 0x40000))
        {
            if (vertical)
                draw_line(dc, border, rect.left, split, rect.right, split);
            else
                draw_line(dc, border, split, rect.top, split, rect.bottom);
        }
    }
    else
        paint(rect);
    if (border == (COLORREF)-1) return;
    if (rounded)
        draw_round_rect(dc, rect, border);
    else
        draw_rect(dc, rect, border);
}

void xVisualManager::OnDrawToolbarMenuButton(CDC* dc, xToolbarButton* button, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const DWORD look = (DWORD)state;
    if (look & 0x1)
    {
        const int y = (rect.top + rect.bottom) / 2;
        draw_line(dc, clrToolbarSeparator, rect.left + GetMetrics(10, 0), y, rect.right - 3, y);
        return;
    }
    if (look & 0x4000)
    {
        OnDrawMenuCaption(dc, rect, nullptr, 0);
        return;
    }
    if (look & 0x30)
    {
        fill_rect(dc, rect, clrPressedBack);
        draw_rect(dc, rect, clrHotBorder);
    }
    else if (button)
        fill_rect(dc, rect, clrMenuBack);
    if (!button || !button->isKindOf(u"xToolbarPopupButton")) return;
    // The submenu arrow, pointing right.
    const int cy = (rect.top + rect.bottom) / 2;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    Gdiplus::GraphicsPath arrow(Gdiplus::FillModeWinding);
    const Gdiplus::Point points[3] = {Gdiplus::Point(rect.right - 8, cy), Gdiplus::Point(rect.right - 13, cy - 5),
                                      Gdiplus::Point(rect.right - 13, cy + 5)};
    arrow.AddPolygon(points, 3);
    fill_Path(&graphics, &arrow, GetToolbarButtonTextColor(button, 1));
}

void xVisualManager::DrawMainMenuButton(CDC* dc, zRect rect, int state)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int style = GetVisualStyle();
    COLORREF colour = clrLeftArea;
    if (state & 0x30)
        colour = clrLeftAreaHot;
    else if (style == 0 && (GetVisualFlags() & 2))
        colour = RGB(100, 100, 100);
    if (style == 0)
    {
        fill_rect(dc, rect, colour);
        return;
    }
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    zRect tab = rect;
    tab.bottom -= 1;
    make_round_tab(path, tab);
    fill_Path(&graphics, &path, colour);
}

void xVisualManager::DrawMainMenuText(CDC* dc, zRect rect, const WCHAR* text, UINT format)
{
    if (!dc || !dc->GetSafeHdc() || !text || !*text) return;
    HGDIOBJ font = globalData.uiFont.GetSafeHandle();
    if (!font) font = ::GetStockObject(DEFAULT_GUI_FONT);
    const COLORREF oldColour = dc->SetTextColor(clrAccentText);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(font);
    ::DrawTextW(dc->GetSafeHdc(), text, -1, &rect, format | DT_SINGLELINE | DT_VCENTER);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

void xVisualManager::OnDrawMenuCaption(CDC* dc, zRect rect, const WCHAR*, int)
{
    fill_rect(dc, rect, clrMenuCaptionBack);
}

void xVisualManager::DrawMenuBoder(CDC* dc, zRect rect, int width)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int n = zPixel(1);
    for (int i = 0; i < width; ++i)
    {
        draw_rect(dc, rect, i < n ? clrMenuBorder : clrMenuBack);
        rect.DeflateRect(1, 1);
    }
}

void xVisualManager::OnDrawMinGripper(CDC* dc, zRect rect)
{
    HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (!hdc) return;
    rect.left += 1, rect.right -= 1, rect.top += 2, rect.bottom -= 4;
    const int half = std::min((int)rect.Width() / 2, zPixel(20)) / 2 * 2;
    const int cx = (rect.left + rect.right) / 2;
    HPEN pen = ::CreatePen(PS_SOLID, zPixel(1), clrEdge);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    if (GetVisualStyle() != 0)
        for (int x = cx - half; x < cx + half; x += 2)
        {
            ::MoveToEx(hdc, x, rect.top, nullptr);
            ::LineTo(hdc, x, rect.bottom);
        }
    else
    {
        ::MoveToEx(hdc, cx - half, rect.top + 1, nullptr);
        ::LineTo(hdc, cx + half, rect.top + 1);
    }
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

void xVisualManager::OnDrawSplitter(CDC* dc, int type, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    if (type == 3 && m_viewType != 0) type = 4;
    switch (type)
    {
    case 0:
        rect.left -= 1;
        draw_rect(dc, rect, clrPanelBack);
        rect.left += 1, rect.right -= 1, rect.bottom -= 1;
        fill_rect(dc, rect, clrTextDisabled);
        break;
    case 1:
        fill_rect(dc, rect, clrEdge);
        break;
    case 3:
        draw_rect(dc, rect, clrSeparator);
        rect.DeflateRect(1, 1);
        draw_rect(dc, rect, clrPanelBack);
        break;
    case 4:
        if (GetVisualStyle() != 0)
        {
            dc->Draw3dRect(&rect, clrTabFrameLight, clrTabFrameDark);
            rect.DeflateRect(1, 0);
            draw_rect(dc, rect, clrPanelBack);
            rect.DeflateRect(0, 1);
            draw_rect(dc, rect, clrPanelBack);
        }
        else
        {
            draw_rect(dc, rect, clrPanelBack);
            rect.DeflateRect(1, 1);
            draw_rect(dc, rect, clrPanelBack);
        }
        break;
    default:
        if (!rect.IsRectEmpty()) fill_rect(dc, rect, clrPanelBack);
        break;
    }
}

void xVisualManager::OnDrawRibbonPanelBackround(CDC*, zRect, BOOL)
{
}

void xVisualManager::OnDrawPanelSeparator(CDC* dc, zRect strip, BOOL full)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int style = GetVisualStyle();
    strip.DeflateRect(0, 3);
    const int cx = (strip.left + strip.right) / 2;
    if (style == 0)
        strip.DeflateRect(0, 3);
    else
    {
        if (!full) strip.bottom -= 10;
        // A light column to the right of the line.
        fill_rect(dc, zRect(cx, strip.top, cx + 2, strip.bottom), style == 1 ? RGB(255, 255, 255) : clrCheckedBorder);
    }
    if (strip.bottom > strip.top) draw_line(dc, clrSeparator, cx, strip.top, cx, strip.bottom);
}

void xVisualManager::OnDrawContainerBar(CDC* dc, zRect rect, DWORD barStyle)
{
    OnFillBackground(dc, &rect, (barStyle & 0xF000) ? 1 : 8, (int)barStyle);
}

void xVisualManager::DrawDockUnitEdge(CDC* dc, zRect unit, DWORD barStyle, BOOL floating, int gap)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int style = GetVisualStyle();
    if (gap >= 0) unit.top += GetMetrics(2, 0);
    const COLORREF pen = style == 2 ? clrBarLine : clrEdge;
    const bool twice = style != 0 && !floating && (barStyle & 0xF000) && !(barStyle & 2);
    if (barStyle & (0x1000 | 0x4000))
    {
        const int y0 = unit.top + GetMetrics(2, 0);
        const int from = style != 0 && !floating ? y0 : (int)unit.top;
        const int inset = gap < 0 ? std::max(1, style) : 0;
        if (barStyle & 0x1000)
        {
            const int x = unit.right - inset - 1;
            draw_line(dc, pen, x, from, x, unit.bottom);
            if (twice) draw_line(dc, pen, x - 1, from, x - 1, unit.bottom);
            if (twice) draw_line(dc, pen, unit.left, y0, x - 1, y0);
        }
        else
        {
            const int x = unit.left + inset;
            draw_line(dc, pen, x, from, x, unit.bottom);
            if (twice) draw_line(dc, pen, x + 1, from, x + 1, unit.bottom);
            if (twice) draw_line(dc, pen, x + 2, y0, unit.right, y0);
        }
    }
    else if (barStyle & 0x2000)
    {
        draw_line(dc, pen, unit.left, unit.top, unit.right, unit.top);
        if (twice) draw_line(dc, pen, unit.left, unit.top + 1, unit.right, unit.top + 1);
    }
    else if (style == 0)
    {
        draw_line(dc, pen, unit.left, unit.bottom - 1, unit.right, unit.bottom - 1);
        if (twice) draw_line(dc, pen, unit.left, unit.bottom - 2, unit.right, unit.bottom - 2);
    }
}
