// Plain faces of the docking machinery: dock bar and unit backgrounds, the main toolbar's group
// backgrounds and separators, the container's panel frame, a unit's expand button and edge, and
// a popped-out panel's caption. One flat look for every style, drawn from the scheme's colours.
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbasecontrolpanel.h"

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
    case 16:
        colour = clrBarCaptionBack;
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
