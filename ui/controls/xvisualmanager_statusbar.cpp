// Plain faces of the status bar: its background, the zoom scale and the boxed labels. One flat
// look for every style, drawn from the scheme's colours.
#include "ui/controls/xvisualmanager.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"
#include "ui/frame/xstatusbar.h"

namespace
{
// Empty and inverted rectangles draw nothing, so callers can pass computed edges unchecked: a
// track squeezed until its end lies left of its start just vanishes.
void Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    if (r.right > r.left && r.bottom > r.top) dc->FillSolidRect(&r, colour);
}

// The stock GUI font stands in while uiFont has no handle, so there is a font to select in either
// case.
HGDIOBJ RegularFont()
{
    HGDIOBJ face = globalData.uiFont.GetSafeHandle();
    return face ? face : ::GetStockObject(DEFAULT_GUI_FONT);
}
} // namespace

void xVisualManager::DrawStringEx(CDC* dc, const zwstr& text, const zRect& rect, COLORREF colour)
{
    if (!dc || text.IsEmpty()) return;
    HGDIOBJ oldFont = dc->SelectObject(RegularFont());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(colour);
    std::u16string copy((const WCHAR*)text, (size_t)text.GetLength());
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(dc->GetSafeHdc(), copy.data(), (int)copy.size(), &extent);
    // The box takes its width from the measured text, not from rect.right; centring then splits
    // the extra zPixel(5) between both sides.
    RECT box{rect.left, rect.top, rect.left + extent.cx + zPixel(5), rect.bottom};
    ::DrawTextExW(dc->GetSafeHdc(), copy.data(), (int)copy.size(), &box,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, nullptr);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void xVisualManager::OnFillBarBackground(CDC* dc, xBaseControlPanel* panel, zRect rect, int)
{
    if (!dc) return;
    const bool status = panel && panel->isKindOf(xStatusBar::ID());
    dc->FillSolidRect(&rect, status ? get_left_area_color(0) : clrPanelBack);
}

void xVisualManager::DrawScaleBar(CDC* dc, zRect, zRect minus, zRect plus, int gap, int thumbX, int hotPart)
{
    if (!dc) return;
    const COLORREF ink = clrAccentText;
    const int cy = (minus.top + minus.bottom) / 2;
    // Half the line thickness, at least 1: with zPixel(2) = 2 the track runs from cy - 1 to cy +
    // 1, two pixels high.
    const int h = std::max(1, zPixel(2) / 2);
    const int start = minus.right + gap, end = plus.left - gap;
    Fill(dc, start, cy - h, end, cy + h, ink);
    // A mark one third along the track: from 100 to 220 it starts at 139.
    const int tick = start + (end - start) / 3 - 1;
    Fill(dc, tick, cy - 3, tick + zPixel(1), cy + 3, ink);
    // The thumb is 3 pixels wide and grows to 5 while it is the hot part.
    const int widen = hotPart == 3 ? 1 : 0;
    Fill(dc, thumbX - 1 - widen, cy - 5, thumbX + 2 + widen, cy + 5, ink);
    minus.DeflateRect(5, 5);
    plus.DeflateRect(5, 5);
    const int m = hotPart == 1 ? 1 : 0;
    Fill(dc, minus.left, cy - h - m, minus.right, cy + h + m, ink);
    const int p = hotPart == 2 ? 1 : 0;
    Fill(dc, plus.left, cy - h - p, plus.right, cy + h + p, ink);
    // The plus sign is the horizontal bar above crossed by this vertical one; p thickens both
    // together.
    const int cx = (plus.left + plus.right) / 2;
    Fill(dc, cx - h - p, plus.top, cx + h + p, plus.bottom, ink);
}
