// The container's main-menu button.
#include "ui/frame/xmainmenubutton.h"

#include <algorithm>

#include "document/brushes/esvisualmanager.h"
#include "ui/controls/xvisualmanager.h"

// Sizes and paints a single caption button: the size pass turns visual-manager metrics and the
// caption's extent into m_size and m_sizeContent, and the drawing pass paints the face in m_rect
// with the caption centred on it.
ZOBJECT_IDENTITY(xMainMenuButton, xToolbarButton)

xMainMenuButton::xMainMenuButton(xBtnInfo* info, DWORD style) : xToolbarButton(info, style)
{
    m_nType = 4;
}

zSize xMainMenuButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    xVisualManager* vm = xVisualManager::GetInstance();
    int cx = vm->GetMetrics(18, 0);
    if (const WCHAR* text = GetText()) cx = std::max(cx, (int)xVisualManager::CalcTextSize(text, FALSE, 13).cx);
    // With metric 18 at 40, a caption 50 wide and metric 15 at 8, the width is 50 + 16 = 66.
    cx += 2 * vm->GetMetrics(15, 0);
    const int cy = vm->GetMetrics(1, 0) + 1;
    m_size = zSize(cx, cy);
    m_sizeContent = m_size;
    return m_size;
}

void xMainMenuButton::DrawButton(CDC* dc, const RECT*, int state)
{
    const WCHAR* text = GetText();
    if (!dc || !text || !*text) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect rect = m_rect;
    // Leaves the bottom pixel row unpainted, the one CalcButtonSize added to metric 1.
    rect.bottom -= 1;
    vm->DrawMainMenuButton(dc, rect, (int)((DWORD)state | m_dwFlags));
    const COLORREF colour = esVisualManager::GetVisualStyle() == 2 ? RGB(221, 221, 221) : vm->GetColor(39);
    RECT box = rect;
    vm->DrawSingleString(dc, text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE, colour, (m_dwFlags & 0x4000) != 0);
}
