// The popup button kinds: identity, construction, popup part and menu-panel ownership.
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The menu panel a button gives up: its own unless the panel is left to whoever holds it.
void ReleaseMenuPanel(xBasePopupPanel* panel)
{
    if (panel && !panel->IsAutoDelete()) delete panel;
}
// Opens popup as the button's pop-up under it: TRUE when the window came up (the panel keeps the
// button pressed until the pop-up ends).
BOOL OpenButtonPopup(xToolbarButton* button, xToolbarPanel* panel, xBasePopupPanel* popup)
{
    CWnd* face = panel ? panel->GetFaceWindow() : nullptr;
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!face || !owner || !::IsWindow(face->GetSafeHwnd()) || !popup) return FALSE;
    popup->SetOwner(owner);
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(owner))
        if (!frame->OnInitPopupPanel(button->GetButtonInfo()->m_nID, popup)) return FALSE;
    zRect anchor = button->GetButtonRect();
    face->ClientToScreen(reinterpret_cast<POINT*>(&anchor.left));
    face->ClientToScreen(reinterpret_cast<POINT*>(&anchor.right));
    auto* menu = new xPopupMenu;
    if (!menu->Create(face, popup, button, anchor))
    {
        delete menu;
        return FALSE;
    }
    return TRUE;
}
} // namespace

// ---------------------------------------------------------------- xToolbarPopupButton

ZOBJECT_IDENTITY(xToolbarPopupButton, xToolbarButton)

xToolbarPopupButton::xToolbarPopupButton()
{
    m_dwFlags |= 0x40;
}

xToolbarPopupButton::xToolbarPopupButton(xBtnInfo* info, DWORD style) : xToolbarButton(info, style, 0, 0)
{
    m_dwFlags |= 0x40;
}

BOOL xToolbarPopupButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    if (!(m_dwFlags & 0x8000)) return xToolbarButton::OnButtonClicked(panel);
    return OpenButtonPopup(this, panel, GetPopupPanel(panel));
}

UINT xToolbarPopupButton::OnUpdateCmdUI(CWnd* target)
{
    const DWORD before = m_dwFlags;
    UINT answer = xToolbarButton::OnUpdateCmdUI(target);
    if (m_dwFlags & 0x4)
        m_dwFlags |= 0x80000;
    else
        m_dwFlags &= ~0x80000u;
    if (m_dwFlags != before) answer |= 1;
    return answer;
}

void xToolbarPopupButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    xToolbarButton::DrawButton(dc, clip, state);
    if (!dc || IsMenuMode() || !m_pInfo || xpanel::Misses(m_rect, clip)) return;
    if (m_pInfo->GetImageID((m_dwFlags & 0x2) != 0) >= 0) return;
    const zRect image = GetImageRect();
    if (image.Width() <= 0 || image.Height() <= 0) return;
    const COLORREF colour = (m_dwFlags & 0x4) ? RGB(204, 204, 204) : RGB(48, 48, 48);
    dc->Draw3dRect(&image, colour, colour);
}

BOOL xToolbarPopupButton::IsHasPopupArea()
{
    return !IsMenuMode() && (m_dwFlags & 0x40) && m_pInfo && m_pInfo->m_nID;
}

// ---------------------------------------------------------------- xToolbarPopupMenuButton

ZOBJECT_IDENTITY(xToolbarPopupMenuButton, xToolbarPopupButton)

xToolbarPopupMenuButton::xToolbarPopupMenuButton()
{
    m_dwFlags &= ~0x40u;
}

xToolbarPopupMenuButton::xToolbarPopupMenuButton(xBtnInfo* info, DWORD style) : xToolbarPopupButton(info, style)
{
    m_dwFlags &= ~0x40u;
}

xToolbarPopupMenuButton::xToolbarPopupMenuButton(const xToolbarPopupMenuButton& other)
    : xToolbarPopupButton(other)
{
    m_dwFlags &= ~0x40u;
}

xToolbarPopupMenuButton& xToolbarPopupMenuButton::operator=(const xToolbarPopupMenuButton& other)
{
    if (this != &other)
    {
        xBasePopupPanel* mine = m_pMenuPanel;
        xToolbarPopupButton::operator=(other);
        // The menu stays with the button that owns it.
        m_pMenuPanel = mine;
        if (!m_pMenuPanel) m_dwFlags &= ~0x40u;
    }
    return *this;
}

xToolbarPopupMenuButton::~xToolbarPopupMenuButton()
{
    ReleaseMenuPanel(m_pMenuPanel);
}

BOOL xToolbarPopupMenuButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    if (m_dwFlags & 0x8000) return OpenButtonPopup(this, panel, m_pMenuPanel);
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!owner) return FALSE;
    // A split button that remembers its menu's last choice runs that one.
    UINT id = m_pInfo->m_nID;
    if (m_dwFlags & 0x10000)
        if (auto* menu = dynamic_cast<xPopupMenuPanel*>(m_pMenuPanel); menu && menu->GetRecentInfo())
            id = menu->GetRecentInfo()->m_nID;
    ::PostMessageW(owner->GetSafeHwnd(), WM_COMMAND, id, 0);
    return FALSE;
}

UINT xToolbarPopupMenuButton::OnUpdateCmdUI(CWnd* target)
{
    if (m_pMenuPanel && (IsMenuMode() || m_pMenuPanel->GetDockSite())) return 0;
    const DWORD before = m_dwFlags;
    // Only the net change asks for a repaint: a whole-popup button is disabled by its own
    // command and enabled again by its menu on every pass.
    UINT answer = xToolbarButton::OnUpdateCmdUI(target) & ~1u;
    if (!(m_dwFlags & 0x4))
        m_dwFlags &= ~0x80000u;
    else if (m_pMenuPanel)
    {
        const bool wholePopup = (m_dwFlags & 0x40000) != 0;
        if (m_pMenuPanel->OnUpdateCmdUI(target, FALSE) & 2)
        {
            m_dwFlags &= ~0x80000u;
            if (wholePopup) m_dwFlags &= ~0x4u;
            answer |= 2;
        }
        else
        {
            m_dwFlags |= 0x80000;
            if (wholePopup) m_dwFlags |= 0x4;
        }
    }
    if (m_dwFlags != before) answer |= 1;
    return answer;
}

const WCHAR* xToolbarPopupMenuButton::GetText()
{
    if (m_pMenuPanel && m_pMenuPanel->GetTabObj())
    {
        xBtnInfo* info = m_pMenuPanel->GetTabObj()->GetInfo();
        return info ? info->m_short.GetString() : nullptr;
    }
    return xToolbarPopupButton::GetText();
}

void xToolbarPopupMenuButton::SetMenuPanel(xBasePopupPanel* panel)
{
    if (m_pMenuPanel && m_pMenuPanel != panel) delete m_pMenuPanel;
    m_dwFlags |= 0x40;
    m_pMenuPanel = panel;
}

// ---------------------------------------------------------------- xToolbarOptionButton

ZOBJECT_IDENTITY(xToolbarOptionButton, xToolbarButton)

xToolbarOptionButton::xToolbarOptionButton(xBtnInfo* info, DWORD style, xToolbarPanel* target)
    : xToolbarButton(info, style, 0, 0), m_pTargetPanel(target)
{
}

xBtnInfo* xToolbarOptionButton::OnButtonClickedOnPopupMenu()
{
    if (m_pTargetPanel) m_pTargetPanel->ShowOrHideButton(GetButtonInfo());
    return nullptr;
}

// ---------------------------------------------------------------- corner buttons

ZOBJECT_IDENTITY(xConerButton, xToolbarButton)

xConerButton::xConerButton()
{
    m_nType = 2;
}

xConerButton::xConerButton(xBtnInfo* info, DWORD style) : xToolbarButton(info, style, 0, 0)
{
    m_nType = 2;
}

ZOBJECT_IDENTITY(xConerMenuButton, xConerButton)

xConerMenuButton::xConerMenuButton()
{
    m_nType = 5;
}

xConerMenuButton::xConerMenuButton(xBtnInfo* info, DWORD style) : xConerButton(info, style)
{
    m_nType = 5;
}

xConerMenuButton::xConerMenuButton(const xConerMenuButton& other) : xConerButton(other) {}

xConerMenuButton& xConerMenuButton::operator=(const xConerMenuButton& other)
{
    if (this != &other)
    {
        xBasePopupPanel* mine = m_pMenuPanel;
        xConerButton::operator=(other);
        m_pMenuPanel = mine;
    }
    return *this;
}

xConerMenuButton::~xConerMenuButton()
{
    ReleaseMenuPanel(m_pMenuPanel);
}

BOOL xConerMenuButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (!m_pMenuPanel) return xConerButton::OnButtonClicked(panel);
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    return OpenButtonPopup(this, panel, m_pMenuPanel);
}

void xConerMenuButton::SetMenuPanel(xBasePopupPanel* panel)
{
    if (m_pMenuPanel && m_pMenuPanel != panel) delete m_pMenuPanel;
    m_dwFlags |= 0x40;
    m_pMenuPanel = panel;
}
