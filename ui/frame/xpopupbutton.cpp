// The popup button kinds: identity, construction, popup part and menu-panel ownership.
#include "ui/frame/xpopupbutton.h"

#include <algorithm>

#include "base/zsystem.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpanel_internal.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The menu panel a button gives up: deleted when the button owns it (no auto-delete flag) and no
// popup window shows it. A shown one is left to its window, which deletes an auto-delete panel
// when it closes; a dying button also stops the window from calling back into it.
void ReleaseMenuPanel(xBasePopupPanel* panel, xToolbarButton* button, BOOL dying)
{
    if (!panel) return;
    // A dock site means a popup window is showing the panel. Setting the auto-delete flag passes
    // ownership to that window, so deleting here as well would free the panel twice.
    if (panel->GetDockSite())
    {
        panel->SetAsAutoDelete(TRUE);
        // Only a link to this very button is cut, since the panel may name another parent by now.
        // When SetMenuPanel calls, the button lives on and the link stays valid.
        if (dying && panel->GetParentButton() == button) panel->SetParentButton(nullptr);
        return;
    }
    if (!panel->IsAutoDelete()) delete panel;
}
// Opens popup as the button's pop-up under it: TRUE when the window came up (the panel keeps the
// button pressed until the pop-up ends).
BOOL OpenButtonPopup(xToolbarButton* button, xToolbarPanel* panel, xBasePopupPanel* popup)
{
    CWnd* face = panel ? panel->GetFaceWindow() : nullptr;
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    // Nothing is created until face, owner and popup are all there, so a null from GetPopupPanel
    // simply ends as FALSE.
    if (!face || !owner || !::IsWindow(face->GetSafeHwnd()) || !popup) return FALSE;
    popup->SetOwner(owner);
    // An owner of the main frame type may veto the popup. The button's description is read without
    // a test here: the click handlers have already refused a button that has none.
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(owner))
        if (!frame->OnInitPopupPanel(button->GetButtonInfo()->m_nID, popup)) return FALSE;
    // The rectangle's corners lie in memory as two consecutive points, so each is converted on its
    // own. With the face's client origin at (100, 200) on the screen, (10, 2)-(34, 24) becomes
    // (110, 202)-(134, 224).
    zRect anchor = button->GetButtonRect();
    face->ClientToScreen(reinterpret_cast<POINT*>(&anchor.left));
    face->ClientToScreen(reinterpret_cast<POINT*>(&anchor.right));
    auto* menu = new xPopupMenu;
    // On failure only the menu object is deleted here. The popup stays with the caller, which
    // keeps it as the button's menu or, for the down-list button, deletes it.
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
    // The snapshot is taken before the base may change bit 0x4. A button that goes from 0x40 to
    // disabled ends at 0x80044, which differs, so bit 1 is added to the base's answer.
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
    // The base constructor has just set bit 0x40; it is taken back until SetMenuPanel supplies
    // something to open.
    m_dwFlags &= ~0x40u;
}

xToolbarPopupMenuButton::xToolbarPopupMenuButton(xBtnInfo* info, DWORD style) : xToolbarPopupButton(info, style)
{
    m_dwFlags &= ~0x40u;
}

xToolbarPopupMenuButton::xToolbarPopupMenuButton(const xToolbarPopupMenuButton& other)
    : xToolbarPopupButton(other)
{
    // The copy's menu pointer is null by its initializer, so an arrow bit taken over from the
    // original must not stay, or the arrow would have no menu behind it.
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
    ReleaseMenuPanel(m_pMenuPanel, this, TRUE);
}

BOOL xToolbarPopupMenuButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    if (m_dwFlags & 0x8000) return OpenButtonPopup(this, panel, m_pMenuPanel);
    CWnd* owner = panel ? panel->GetOwner() : nullptr;
    if (!owner) return FALSE;
    // A split button that remembers its menu's last choice runs that one.
    UINT id = m_pInfo->m_nID;
    // With id 100 and a last choice of 205 the face posts 205; before a first choice, or with a
    // panel that is not an xPopupMenuPanel, it posts 100.
    if (m_dwFlags & 0x10000)
        if (auto* menu = dynamic_cast<xPopupMenuPanel*>(m_pMenuPanel); menu && menu->GetRecentInfo())
            id = menu->GetRecentInfo()->m_nID;
    ::PostMessageW(owner->GetSafeHwnd(), WM_COMMAND, id, 0);
    // FALSE because no popup window came up; the command is only posted and runs after this click
    // has returned.
    return FALSE;
}

UINT xToolbarPopupMenuButton::OnUpdateCmdUI(CWnd* target)
{
    // A button without a menu is still updated, even in menu mode.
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
        // Bit 2 in the menu's answer stands for an enabled entry. A settled whole-popup button
        // starts at 0x40040, its own disabled command makes that 0x40044, and this branch brings
        // it back to 0x40040, so no repaint is asked for. Without 0x40000, bit 0x4 stays: the face
        // is disabled while the arrow works.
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
        // Once the menu has a tab object the base text is no longer used: a tab without a
        // description gives null.
        xBtnInfo* info = m_pMenuPanel->GetTabObj()->GetInfo();
        return info ? info->m_short.GetString() : nullptr;
    }
    return xToolbarPopupButton::GetText();
}

void xToolbarPopupMenuButton::SetMenuPanel(xBasePopupPanel* panel)
{
    // Setting the same panel again must not release it, or the pointer stored below could lead to
    // a deleted panel.
    if (m_pMenuPanel != panel) ReleaseMenuPanel(m_pMenuPanel, this, FALSE);
    m_dwFlags |= 0x40;
    m_pMenuPanel = panel;
}

// ---------------------------------------------------------------- xToolbarDownListButton

ZOBJECT_IDENTITY(xToolbarDownListButton, xToolbarPopupButton)

xToolbarDownListButton::xToolbarDownListButton(xBtnInfo* info, DWORD style) : xToolbarPopupButton(info, style) {}

zSize xToolbarDownListButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    xVisualManager* vm = xVisualManager::GetInstance();
    // The width comes out odd: metrics of 12 and 13 both give 11.
    const int cx = (vm->GetMetrics(5, 0) / 2) * 2 - 1;
    const int cy = vm->GetMetrics(14, mode == panel_compact ? 1 : 0) + zPixel(4);
    m_sizeContent = m_size = zSize(cx, cy);
    return m_size;
}

void xToolbarDownListButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    // The face and the bar over a drop arrow ("more of this bar") are the visual manager's.
    xVisualManager::GetInstance()->OnDrawDownListButton(dc, m_rect, (UINT)((DWORD)state | m_dwFlags));
}

xBasePopupPanel* xToolbarDownListButton::GetPopupPanel(xToolbarPanel* panel)
{
    // This is not a query to repeat freely: the caller must hand the list it gets to a popup
    // window or delete it.
    return panel ? panel->GetButtonListPanel(TRUE) : nullptr;
}

BOOL xToolbarDownListButton::OnButtonClicked(xToolbarPanel* panel)
{
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    if (!(m_dwFlags & 0x8000)) return xToolbarPopupButton::OnButtonClicked(panel);
    CWnd* face = panel ? panel->GetFaceWindow() : nullptr;
    // Tested before the list is made, so a click that cannot open builds nothing.
    if (!face || !panel->GetOwner()) return FALSE;
    // The list is made for this opening; when it does not open it is nobody's.
    xBasePopupPanel* list = GetPopupPanel(panel);
    if (OpenButtonPopup(this, panel, list)) return TRUE;
    delete list;
    return FALSE;
}

// ---------------------------------------------------------------- xToolbarOptionButton

ZOBJECT_IDENTITY(xToolbarOptionButton, xToolbarButton)

xToolbarOptionButton::xToolbarOptionButton(xBtnInfo* info, DWORD style, xToolbarPanel* target)
    : xToolbarButton(info, style, 0, 0), m_pTargetPanel(target)
{
}

xBitmap* xToolbarOptionButton::GetImage(int& imageId)
{
    imageId = -1;
    return nullptr;
}

zSize xToolbarOptionButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    xVisualManager* vm = xVisualManager::GetInstance();
    zSize size(vm->GetMetrics(10, 0), zPixel(22));
    if (const WCHAR* text = GetText())
        size.cx += xVisualManager::CalcTextSize(text, FALSE, xGetLengths().buttonLineHeight).cx;
    size.cx += zPixel(20);
    // Taking zPixel as 1:1 and metric 10 as 24, a text 30 pixels wide gives 24 + 30 + 20 = 74,
    // while an entry without text has 44 and is raised to 50.
    size.cx = std::max((int)size.cx, (int)zPixel(50));
    m_sizeContent = m_size = size;
    return m_size;
}

void xToolbarOptionButton::DrawButton(CDC* dc, const RECT* clip, int state)
{
    if (!dc || xpanel::Misses(m_rect, clip)) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    vm->OnDrawToolbarMenuButton(dc, this, m_rect, (int)((DWORD)state | m_dwFlags));
    if (!m_pInfo || IsSeparator()) return;
    if (m_dwFlags & 0x8) vm->DrawCheckBox(dc, GetImageRect(), m_dwFlags, FALSE);
    if (!(m_dwFlags & 0x80)) return;
    zRect text = GetInsideRect();
    text.left += vm->GetMetrics((m_dwFlags & 0x4000) ? 15 : 10, 0);
    DrawButtonText(dc, text, FALSE);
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

zSize xConerButton::CalcButtonSize(panel_mode mode)
{
    m_panelMode = mode;
    m_sizeContent = m_size = zSize(zPixel(16), zPixel(16));
    return m_size;
}

void xConerButton::DrawButton(CDC* dc, const RECT*, int state)
{
    if (!dc) return;
    xVisualManager* vm = xVisualManager::GetInstance();
    const DWORD look = (DWORD)state | m_dwFlags;
    // The plain state face of the whole square (no popup part of its own).
    vm->OnDrawToolbarButton(dc, nullptr, m_rect, (int)(look & ~0x40u));
    // The corner glyph: an angle at the top left and an arrow to the bottom right.
    zRect r = m_rect;
    // For a 16-pixel square at (0, 0), with zPixel as 1:1, this leaves (5, 5)-(11, 11). The
    // drawing below counts 11 as inside, so the glyph is 7 pixels each way.
    r.DeflateRect(zPixel(5), zPixel(5));
    if (r.Width() <= 0 || r.Height() <= 0) return;
    const COLORREF ink = (look & 0x4) ? vm->clrTextDisabled : vm->clrGlyph;
    auto dot = [&](int x, int y, int w, int h) {
        const RECT p{x, y, x + w, y + h};
        dc->FillSolidRect(&p, ink);
    };
    dot(r.left, r.top, 1, r.Height() + 1);
    dot(r.left, r.top, r.Width() + 1, 1);
    for (int x = r.left + 3, y = r.top + 3; x <= r.right && y <= r.bottom; ++x, ++y) dot(x, y, 1, 1);
    // Four rows growing from 1 to 4 pixels, flush with the right edge, form the arrow's head: in
    // the example only x 11 in row 8, and x 8 to 11 in row 11.
    for (int i = 0; i <= 3; ++i) dot(r.right - i, r.bottom - 3 + i, i + 1, 1);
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

// The menu pointer is left at its null initializer, so two buttons never own one panel and the
// copy acts as a plain corner button until SetMenuPanel is called.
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
    ReleaseMenuPanel(m_pMenuPanel, this, TRUE);
}

BOOL xConerMenuButton::OnButtonClicked(xToolbarPanel* panel)
{
    // Bit 0x8000 is not tested here, so with a menu a press anywhere on the square opens it.
    if (!m_pMenuPanel) return xConerButton::OnButtonClicked(panel);
    if (!m_pInfo || m_pInfo->m_nID == 0) return FALSE;
    return OpenButtonPopup(this, panel, m_pMenuPanel);
}

void xConerMenuButton::SetMenuPanel(xBasePopupPanel* panel)
{
    if (m_pMenuPanel != panel) ReleaseMenuPanel(m_pMenuPanel, this, FALSE);
    m_dwFlags |= 0x40;
    m_pMenuPanel = panel;
}
