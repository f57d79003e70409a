// The frame's special toolbar buttons: window buttons, the back button, the text box and the
// image-only button.
#include "ui/frame/xframebuttons.h"

#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbasecontrolpanel.h"
#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"
#include "platform/user/include/winsyscmd.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xtoolbarpanel.h"

ZOBJECT_IDENTITY(xSystemButton, xToolbarButton)
ZOBJECT_IDENTITY(xReturnButton, xToolbarButton)
ZOBJECT_IDENTITY(xPanelButton, xToolbarButton)
ZOBJECT_IDENTITY(xWideButton, xToolbarButton)

// ---------------------------------------------------------------- window buttons

xSystemButton::xSystemButton(CWnd* wnd) : xToolbarButton(nullptr, 0), m_pWnd(wnd) {}

xSystemButton::xSystemButton(CWnd* wnd, xBtnInfo* info, DWORD style) : xToolbarButton(info, style), m_pWnd(wnd) {}

BOOL xSystemButton::IsCloseButton() const
{
    return m_pInfo && m_pInfo->m_nID == SC_CLOSE;
}

zSize xSystemButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    m_size = zSize(zPixel(IsCloseButton() ? 47 : 26), zPixel(20));
    m_sizeContent = m_size;
    return m_size;
}

void xSystemButton::DrawButton(CDC* dc, const RECT*, int state)
{
    if (!dc || !m_pInfo) return;
    xVisualManager::GetInstance()->OnDrawSystemButton(m_pWnd, dc, m_pInfo->m_nID, m_rect,
                                                      (int)((DWORD)state | m_dwFlags));
}

BOOL xSystemButton::OnButtonClicked(xToolbarPanel* panel)
{
    m_dwFlags &= ~0x30u;
    xBaseControlPanel::m_hit_manager.Clear(TRUE);
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!m_pInfo || !owner || !::IsWindow(owner->GetSafeHwnd())) return FALSE;
    switch (m_pInfo->m_nID)
    {
    case SC_MINIMIZE:
        owner->ShowWindow(SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        owner->ShowWindow((owner->GetStyle() & WS_MAXIMIZE) ? SW_SHOWNORMAL : SW_SHOWMAXIMIZED);
        break;
    case SC_CLOSE:
        owner->PostMessage(WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
    return FALSE;
}

// ---------------------------------------------------------------- the back button

xReturnButton::xReturnButton(xBtnInfo* info, DWORD style) : xToolbarButton(info, style) {}

zSize xReturnButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    m_size = zSize(zPixel(34), zPixel(34));
    m_sizeContent = m_size;
    return m_size;
}

void xReturnButton::DrawButton(CDC* dc, const RECT*, int state)
{
    if (!dc) return;
    zRect rect = m_rect;
    rect.DeflateRect(2, 2);
    xVisualManager::GetInstance()->OnDrawReturnButton(dc, rect, (int)((DWORD)state | m_dwFlags));
}

// ---------------------------------------------------------------- the text box

xPanelButton::xPanelButton() : xToolbarButton(nullptr, 0), m_cxWidth(zPixel(50)) {}

xPanelButton::xPanelButton(xBtnInfo* info, DWORD style)
    : xToolbarButton(info, style), m_cxWidth(zPixel(60)), m_strText(u"0")
{
}

zSize xPanelButton::CalcButtonSize(panel_mode mode)
{
    xToolbarButton::CalcButtonSize(mode);
    m_size.cx = m_cxWidth;
    m_sizeContent.cx = m_cxWidth;
    return m_size;
}

void xPanelButton::SetButtonSize(int, int cy)
{
    m_size.cy = cy;
    m_sizeContent.cy = cy;
    m_size.cx = m_sizeContent.cx = m_cxWidth;
}

BOOL xPanelButton::SetText(const WCHAR* text)
{
    if (m_strText == (text ? text : u"")) return FALSE;
    m_strText = text ? text : u"";
    return TRUE;
}

void xPanelButton::DrawButton(CDC* dc, const RECT*, int)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    zRect rect = m_rect;
    const int side = vm->GetMetrics(15, 0) / 4;
    rect.DeflateRect(side, 0);
    rect.DeflateRect(1, 1);
    vm->OnFillBackground(dc, &rect, 14, 0);
    if (!m_strText.IsEmpty())
    {
        RECT box = rect;
        vm->DrawSingleString(dc, m_strText, &box, 1, vm->GetColor(11), 0);
    }
    dc->Draw3dRect(&rect, vm->GetColor(4), vm->GetColor(4));
}

// ---------------------------------------------------------------- the image-only button

xWideButton::xWideButton(xBtnInfo* info) : xToolbarButton(info, 0) {}

zSize xWideButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    m_size = zSize(10, xVisualManager::GetInstance()->GetMetrics(14, 0));
    return m_size;
}

void xWideButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    zRect rect = m_rect;
    if (m_dwFlags & 0x1000) rect.bottom -= zPixel(2);
    xVisualManager::GetInstance()->OnDrawToolbarButton(dc, this, rect, (int)((DWORD)state | m_dwFlags));
    int imageId = -1;
    if (xBitmap* bitmap = GetImage(imageId))
    {
        zRect image = GetImageRect();
        bitmap->DrawImage(dc, imageId & 0xFFF, &image, (DWORD)((DWORD)state | m_dwFlags));
    }
}
