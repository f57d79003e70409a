// The tune button: measuring, painting, the slider's drag and the reset click.
#include "ui/frame/xtunebutton.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarpanel.h"

ZOBJECT_IDENTITY(xToolbarTuneButton, xToolbarButton)

int xToolbarTuneButton::m_moving_number = 0;

namespace
{
constexpr DWORD kTuneLarge = 0x2;
constexpr DWORD kDisabled = 0x4;
constexpr DWORD kChecked = 0x8;
constexpr DWORD kTextShown = 0x80;
constexpr DWORD kPercentRange = 0x4000000;

// The window the panel paints into, when it is alive.
HWND LiveDockSite(xToolbarPanel* panel)
{
    CWnd* site = panel ? panel->GetDockSite() : nullptr;
    HWND hwnd = site ? site->GetSafeHwnd() : nullptr;
    return hwnd && ::IsWindow(hwnd) ? hwnd : nullptr;
}

HWND LiveOwner(xToolbarPanel* panel)
{
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    HWND hwnd = owner ? owner->GetSafeHwnd() : nullptr;
    return hwnd && ::IsWindow(hwnd) ? hwnd : nullptr;
}

// The button's rectangle in the client coordinates of the panel's dock site.
zRect InDockSite(xToolbarPanel* panel, zRect rect)
{
    const POINT offset = panel->GetPanelOffset(panel->GetDockSite());
    rect.OffsetRect(-offset.x, -offset.y);
    return rect;
}
} // namespace

xToolbarTuneButton::xToolbarTuneButton(xBtnInfo* info, DWORD style, xToolbarPanel* panel)
    : xToolbarButton(info, style, 0, 0), m_cxSlider(100 + zPixel(6)), m_cxValueBox(zPixel(22)), m_pPanel(panel)
{
}

// ---------------------------------------------------------------- value

void xToolbarTuneButton::SetValue(int value)
{
    if (value == m_nValue) return;
    m_nValue = value;
    if (HWND site = LiveDockSite(m_pPanel))
    {
        const zRect area = InDockSite(m_pPanel, m_rect);
        ::InvalidateRect(site, &area, TRUE);
    }
}

zwstr xToolbarTuneButton::FormatValue(int value)
{
    // Formatted into a buffer: g++ 12 at -O3 takes a literal + std::string for an overlapping copy.
    char text[32];
    if (value == 100)
        std::snprintf(text, sizeof text, "100");
    else if (value > 0)
        std::snprintf(text, sizeof text, "+%d", value);
    else if (value < 0)
        std::snprintf(text, sizeof text, "-%lld", -(long long)value);
    else
        std::snprintf(text, sizeof text, " 0 ");
    const std::string_view view(text);
    return zwstr(std::u16string(view.begin(), view.end()));
}

// ---------------------------------------------------------------- geometry

zRect xToolbarTuneButton::GetTuneRect() const
{
    const int right = m_rect.right - zPixel(10) - m_cxValueBox;
    return zRect(right - m_cxSlider, m_rect.top, right, m_rect.bottom);
}

zRect xToolbarTuneButton::GetValueBoxRect() const
{
    return zRect(m_rect.right - zPixel(10) - m_cxValueBox, m_rect.top, m_rect.right - zPixel(10), m_rect.bottom);
}

zSize xToolbarTuneButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    zSize size(zPixel(30), zPixel(22));
    if (m_dwFlags & kTextShown)
        if (const WCHAR* text = GetText()) size.cx += xVisualManager::CalcTextSize(text, FALSE, zPixel(13)).cx;
    size.cx += m_cxSlider + m_cxValueBox;
    m_size = m_sizeContent = size;
    return m_size;
}

zRect xToolbarTuneButton::GetImageRect() const
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const zSize image = GetImageSize();
    const zRect inside = GetInsideRect();
    const int p = vm->GetMetrics(15, 0);
    const BOOL area = IsHasImageArea();
    int dx = 0, dy = 0;
    if (IsMenuMode())
    {
        dy = (inside.Height() - image.cy) / 2;
        dx = p / 2 + 1;
    }
    else if (m_dwFlags & kTuneLarge)
    {
        dy = (vm->GetMetrics(13, 0) - image.cy) / 2;
        dx = (inside.Width() - image.cx) / 2;
    }
    else if (area)
    {
        dy = (inside.Height() - image.cy) / 2;
        dx = p / 2;
    }
    zRect rect(inside.left + dx, inside.top + dy, inside.left + dx + image.cx, inside.top + dy + image.cy);
    if (rect.bottom > inside.bottom)
    {
        rect.top = inside.top + (inside.Height() - image.cy) / 2;
        rect.bottom = rect.top + image.cy;
    }
    if (!area) rect.right = rect.left;
    return rect;
}

// ---------------------------------------------------------------- painting

void xToolbarTuneButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    // No background of its own: the toolbar's shows through.
    if (!dc || xpanel::Misses(m_rect, clip) || !m_pInfo || IsSeparator()) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const DWORD look = (DWORD)state | m_dwFlags;
    int imageId = -1;
    if (xBitmap* bitmap = GetImage(imageId))
    {
        zRect image = GetImageRect();
        bitmap->DrawImage(dc, imageId & 0xFFF, &image, look);
    }
    if (m_dwFlags & kTextShown)
    {
        zRect text = m_rect;
        text.left += zPixel(20);
        text.right -= m_cxSlider + m_cxValueBox;
        DrawButtonText(dc, text, FALSE);
    }
    // The painter shows the thumb only while checked; the slider always stands at a value (the
    // document's, shown with SetValue before any drag), so the thumb is always asked for.
    vm->DrawTuneButton(dc, GetTuneRect(), m_nValue, (int)(look | kChecked));
    const zwstr value = FormatValue(m_nValue);
    zRect box = GetValueBoxRect();
    vm->DrawString(dc, value, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, vm->GetToolbarButtonTextColor(this, FALSE));
}

// ---------------------------------------------------------------- press, drag and click

void xToolbarTuneButton::OnLButtonDown(CPoint pt)
{
    if (m_dwFlags & kDisabled) return;
    m_bDragging = CRect(GetTuneRect()).PtInRect(pt);
    ++m_moving_number;
    OnMoveSlider(pt);
}

void xToolbarTuneButton::OnLButtonMove(CPoint pt)
{
    if (!(m_dwFlags & kDisabled)) OnMoveSlider(pt);
}

void xToolbarTuneButton::OnMoveSlider(const CPoint& pt)
{
    if (!m_bDragging) return;
    const zRect tune = GetTuneRect();
    const int centre = (tune.left + tune.right) / 2;
    // One value step per pixel, whatever the slider's width: nothing is divided by it.
    const int value = (m_dwFlags & kPercentRange) ? std::clamp(pt.x - (centre - 50), 0, 100)
                                                  : std::clamp(pt.x - centre, -50, 50);
    if (value == m_nValue) return;
    if (!m_pInfo || m_pInfo->m_nID == 0) return;
    const HWND owner = LiveOwner(m_pPanel);
    if (!owner) return;
    m_nValue = value;
    m_dwFlags |= kChecked;
    if (HWND site = LiveDockSite(m_pPanel))
    {
        const zRect area = InDockSite(m_pPanel, m_rect);
        ::RedrawWindow(site, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    // Sent, not posted: the handler sees this value before the drag moves on.
    ::SendMessageW(owner, WM_COMMAND, m_pInfo->m_nID, 0);
}

BOOL xToolbarTuneButton::OnButtonClicked(xToolbarPanel*)
{
    // A press that began in the slider was a drag, not a click.
    if ((m_dwFlags & kDisabled) || m_bDragging || m_nValue == 0) return FALSE;
    m_nValue = 0;
    m_dwFlags |= kChecked;
    ++m_moving_number;
    const HWND owner = LiveOwner(m_pPanel);
    // Command 0 is nobody's: nothing is sent for it.
    if (!owner || !m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    ::SendMessageW(owner, WM_COMMAND, m_pInfo->m_nID, 0);
    return TRUE;
}
