// The popup button kinds: identity, construction, popup part and menu-panel ownership.
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The menu panel a button gives up: its own unless the panel is left to whoever holds it.
void ReleaseMenuPanel(xBasePopupPanel* panel)
{
    if (panel && !panel->IsAutoDelete()) delete panel;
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

void xConerMenuButton::SetMenuPanel(xBasePopupPanel* panel)
{
    if (m_pMenuPanel && m_pMenuPanel != panel) delete m_pMenuPanel;
    m_dwFlags |= 0x40;
    m_pMenuPanel = panel;
}
