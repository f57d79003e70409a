// The visual manager's status bar parts (pane borders, the progress pane, the size box) and the
// flat picture of a scroll bar.
#include "ui/controls/xvisualmanager.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xmemdc.h"
#include "ui/frame/xstatusbar.h"

namespace
{
void StatusFill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    if (r.right > r.left && r.bottom > r.top) dc->FillSolidRect(&r, colour);
}

void StatusFrame(CDC* dc, const RECT& r, COLORREF colour)
{
    if (r.right <= r.left || r.bottom <= r.top) return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

// The looks of a scroll bar's parts.
enum ScrollLook
{
    kScrollNormal = 0,
    kScrollHot = 1,
    kScrollPressed = 2,
};
} // namespace

void xVisualManager::OnDrawStatusBarSizeBox(CDC* dc, zRect rect)
{
    if (!dc || !dc->GetSafeHdc()) return;
    const int n = std::min(rect.Width(), rect.Height()) / 4;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n - i; ++j)
        {
            const int x = rect.right - 4 * j, y = rect.bottom - 4 * i;
            StatusFill(dc, x, y, x + 2, y + 2, clrTextDisabled);
        }
}

void xVisualManager::OnDrawStatusBarPaneBorder(CDC* dc, xStatusBar*, zRect rect, UINT, UINT paneStyle, int last)
{
    if (!dc || !dc->GetSafeHdc() || (paneStyle & 0x100)) return;
    if (paneStyle & 0x200)
    {
        xDrawManager draw(*dc);
        draw.HighlightRect(rect, -1, (COLORREF)-1);
    }
    if (last) return;
    StatusFill(dc, rect.right, rect.top + 4, rect.right + 1, rect.bottom - 4, clrToolbarSeparator);
}

void xVisualManager::OnDrawStatusBarProgress(CDC* dc, xStatusBar*, zRect rect, int total, int pos,
                                             COLORREF barColour, COLORREF barColour2, COLORREF textColour,
                                             int showText)
{
    if (!dc || !dc->GetSafeHdc() || total == 0) return;
    // In 64 bits: byte counts near the 32-bit limit would overflow the products.
    zRect bar = rect;
    bar.right = rect.left + (LONG)((long long)rect.Width() * pos / total);
    if (barColour2 == (COLORREF)-1)
        StatusFill(dc, bar.left, bar.top, bar.right, bar.bottom, barColour);
    else
    {
        xDrawManager draw(*dc);
        draw.FillGradient(bar, barColour, barColour2, 0);
    }
    if (!showText) return;
    WCHAR text[32];
    wsprintfW(text, u"%d%%", (int)((long long)pos * 100 / total));
    const COLORREF old = dc->SetTextColor(globalData.buttonTextColor);
    RECT whole = rect;
    dc->DrawText(text, -1, &whole, 0x825);
    // The part of the text over the bar shows in the bar's text colour.
    HDC hdc = dc->GetSafeHdc();
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, bar.left, bar.top, bar.right, bar.bottom);
    dc->SetTextColor(textColour == (COLORREF)-1 ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textColour);
    dc->DrawText(text, -1, &whole, 0x825);
    ::RestoreDC(hdc, saved);
    dc->SetTextColor(old);
}

void xVisualManager::DrawScrollButton(CDC* dc, RECT* rect, DWORD look, int direction)
{
    if (!dc || !dc->GetSafeHdc() || !rect) return;
    dc->FillSolidRect(rect, look == 1 ? clrScrollBack : clrScrollBackHot);
    const COLORREF ink = (look == 2 || look == 3) ? clrGlyphHot : look == 4 ? clrTextDisabled : clrGlyph;
    const int cx = (rect->left + rect->right) / 2, cy = (rect->top + rect->bottom) / 2, c = 2;
    POINT tri[3];
    switch (direction)
    {
    case 1:
        tri[0] = {cx - c, cy}, tri[1] = {cx + c, cy - 2 * c}, tri[2] = {cx + c, cy + 2 * c};
        break;
    case 4:
        tri[0] = {cx + c, cy}, tri[1] = {cx - c, cy - 2 * c}, tri[2] = {cx - c, cy + 2 * c};
        break;
    case 2:
        tri[0] = {cx, cy - c}, tri[1] = {cx - 2 * c, cy + c}, tri[2] = {cx + 2 * c, cy + c};
        break;
    default:
        tri[0] = {cx, cy + c}, tri[1] = {cx - 2 * c, cy - c}, tri[2] = {cx + 2 * c, cy - c};
        break;
    }
    HDC hdc = dc->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, ink);
    HBRUSH brush = ::CreateSolidBrush(ink);
    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    ::Polygon(hdc, tri, 3);
    ::SelectObject(hdc, oldBrush);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
    StatusFrame(dc, *rect, (look == 2 || look == 3) ? clrScrollBorderHot : clrScrollBorder);
}

void xVisualManager::DrawScrollBarForCustom(CDC* dc, COLORREF back, SCROLLINFO* info, SCROLLBARINFO* barInfo,
                                            int vertical, int pressedPart, int hotPart, int)
{
    if (!dc || !dc->GetSafeHdc() || !info || !barInfo) return;
    const RECT& bar = barInfo->rcScrollBar;
    RECT area{0, 0, bar.right - bar.left, bar.bottom - bar.top};
    if (area.right <= 0 || area.bottom <= 0) return;
    xMemDC mem(dc, &area);
    if (!mem.GetSafeHdc()) return;
    mem.FillSolidRect(&area, back);
    const bool enabled = (long long)info->nMax - info->nMin >= (long long)info->nPage;
    if (enabled)
    {
        ScrollLook arrows[2] = {kScrollNormal, kScrollNormal};
        ScrollLook thumb = kScrollNormal;
        if (pressedPart == 5)
            thumb = kScrollPressed;
        else if (hotPart == 0 || hotPart == 1)
        {
            if (hotPart == pressedPart)
                arrows[hotPart] = kScrollPressed;
            else if (pressedPart == -1)
                arrows[hotPart] = kScrollHot;
        }
        else if (hotPart == 5 && pressedPart == -1)
            thumb = kScrollHot;
        const int line = barInfo->dxyLineButton;
        RECT first, second, knob;
        if (vertical)
        {
            first = {0, 0, area.right, line};
            second = {0, area.bottom - line, area.right, area.bottom};
            knob = {1, barInfo->xyThumbTop, area.right - 1, barInfo->xyThumbBottom};
        }
        else
        {
            first = {0, 0, line, area.bottom};
            second = {area.right - line, 0, area.right, area.bottom};
            knob = {barInfo->xyThumbTop, 1, barInfo->xyThumbBottom, area.bottom - 1};
        }
        const int directions[2] = {vertical ? 2 : 1, vertical ? 8 : 4};
        RECT* buttons[2] = {&first, &second};
        for (int i = 0; i < 2; ++i)
        {
            RECT& b = *buttons[i];
            b = {b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
            if (b.right > b.left && b.bottom > b.top)
                DrawScrollButton(&mem, &b, arrows[i] == kScrollNormal ? 1 : 2, directions[i]);
        }
        if (knob.right > knob.left && knob.bottom > knob.top)
        {
            const bool normal = thumb == kScrollNormal;
            mem.FillSolidRect(&knob, normal ? clrScrollBack : clrScrollBackHot);
            StatusFrame(&mem, knob, normal ? clrScrollBorder : clrScrollBorderHot);
        }
    }
    mem.EndPaint(SRCCOPY);
}
