// Plain faces of the docking machinery: dock bar and unit backgrounds, the main toolbar's group
// backgrounds and separators, the container's panel frame and a unit's edge. One flat look for
// every style, drawn from the scheme's colours.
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

