// The simple toolbar's sizing and layout: explicit lines of small buttons.
#include "ui/controls/xsimpletoolbar.h"

#include <algorithm>
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const DWORD kLarge = 0x2, kLineBreak = 0x100, kGapBreak = 0x200;
} // namespace

xSimpleToolbar::xSimpleToolbar(panel_mode mode) : m_nPanelMode(mode)
{
}

xSimpleToolbar::~xSimpleToolbar() = default;

ZOBJECT_IDENTITY(xSimpleToolbar, xToolbarPanel)

void xSimpleToolbar::DoPaint(CDC* dc, const RECT* clip, DWORD flags)
{
    xToolbarPanel::DoPaint(dc, clip, flags);
}

zSize xSimpleToolbar::CalcSize(int, int, DWORD)
{
    const int g = zPixel(2);
    int width = 0, height = 0, lineW = 0, lineH = 0;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        b->SetHideText(TRUE);
        b->ModifyFlags(kLarge, 0);
        const zSize s = b->CalcButtonSize(m_nPanelMode);
        if (b->GetFlags() & (kGapBreak | kLineBreak))
        {
            // The button closes the line before it and opens the next.
            width = std::max(width, lineW);
            height += lineH + ((b->GetFlags() & kGapBreak) ? zPixel(10) : 0);
            lineW = s.cx;
            lineH = s.cy;
        }
        else
        {
            lineW += s.cx + g;
            lineH = std::max(lineH, (int)s.cy);
        }
    }
    width = std::max(width, lineW);
    height += lineH;
    if (width == 0) width = height = zPixel(24);
    height += m_nUnderSpace;
    // The base's placement takes the whole size, margins included.
    m_szMin = zSize(width + m_nLeft + m_nRight, height + m_nTop + m_nBottom);
    return m_szMin;
}

zRect xSimpleToolbar::RecalcLayout(zRect bounds, DWORD flags)
{
    const zRect rest = xBaseControlPanel::RecalcLayout(bounds, flags);
    const zRect inside = GetInsiteRect();
    const int sepH = xVisualManager::GetInstance()->GetMetrics(14, 0) + zPixel(2);
    const int sepW = sepH / 4;
    const int g = zPixel(2);
    int x = 0, lineH = 0, y = inside.top;
    for (xToolbarButton* b = m_pFirstButton; b; b = b->GetNextButton())
    {
        if (!b->IsVisible()) continue;
        if (b->IsSeparator())
        {
            b->SetRect(inside.left + x, y, sepW, sepH);
            x += sepW;
            continue;
        }
        const zSize s = b->CalcButtonSize(m_nPanelMode);
        if (b->GetFlags() & (kGapBreak | kLineBreak))
        {
            y += lineH + ((b->GetFlags() & kGapBreak) ? zPixel(10) : 0);
            x = 0;
            lineH = 0;
        }
        // A wide button spans the inside width from where it stands.
        const int w = b->isKindOf(u"xWideButton") ? (int)(inside.right - inside.left) : (int)s.cx;
        b->SetRect(inside.left + x, y, w, s.cy);
        x += s.cx + g;
        lineH = std::max(lineH, (int)s.cy);
    }
    return rest;
}
