// The popup button kinds: identity, construction, popup part and menu-panel ownership.
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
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
