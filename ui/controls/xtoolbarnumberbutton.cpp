// Number-field toolbar buttons: the edit over the button, Enter as the command, and the page
// field's width and range.
#include "ui/controls/xtoolbarnumberbutton.h"

#include "base/zsystem.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"

INT64 xNumBtnClever::AdjustValue(int reason, INT64 value)
{
    if (reason != 0 && m_pButton) m_pButton->OnKeyReturn();
    return value;
}

// ------------------------------------------------------------------------ number button

int xToolbarNumberButton::Inset()
{
    static const int inset = zPixel(6);
    return inset;
}

xToolbarNumberButton::xToolbarNumberButton()
    : m_clever(this), m_nButtonWidth(zPixel(100)), m_nEditHeight(zPixel(20))
{
}

xToolbarNumberButton::xToolbarNumberButton(xBtnInfo* info, DWORD style)
    : xToolbarButton(info, style), m_clever(this), m_nButtonWidth(zPixel(100)), m_nEditHeight(zPixel(20))
{
}

xToolbarNumberButton::~xToolbarNumberButton()
{
    if (m_edit.GetSafeHwnd()) m_edit.DestroyWindow();
}

ZOBJECT_IDENTITY(xToolbarNumberButton, xToolbarButton)

void xToolbarNumberButton::DrawButton(CDC*, const RECT*, int)
{
    if (m_edit.GetSafeHwnd() && !m_edit.IsWindowVisible()) m_edit.ShowWindow(SW_SHOWNOACTIVATE);
}

zSize xToolbarNumberButton::CalcButtonSize(panel_mode mode)
{
    SetPanelMode(mode);
    SetButtonSize(m_nButtonWidth + Inset(), m_nEditHeight);
    return GetSize();
}

void xToolbarNumberButton::OnEnable()
{
    if (m_edit.GetSafeHwnd()) m_edit.EnableWindow((GetFlags() & 4) == 0);
}

void xToolbarNumberButton::OnAdjustControlPosition()
{
    if (!m_pOwner || !m_edit.GetSafeHwnd()) return;
    zRect r = GetButtonRect();
    r.left += Inset();
    const int top = r.top + (r.Height() - m_nEditHeight) / 2;
    m_edit.SetWindowPos(nullptr, r.left, top, r.Width(), m_nEditHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void xToolbarNumberButton::OnShowControls(BOOL show)
{
    if (!show && m_edit.GetSafeHwnd() && m_edit.IsWindowVisible()) m_edit.ShowWindow(SW_HIDE);
}

BOOL xToolbarNumberButton::OnCreateControls(CWnd* parent, BOOL visible)
{
    if (!dynamic_cast<xWinApp*>(AfxGetApp()) || !parent || !parent->GetSafeHwnd()) return 0;
    if (!m_pOwner)
    {
        // The parent's owner, or else its parent.
        HWND owner = ::GetWindow(parent->GetSafeHwnd(), GW_OWNER);
        if (!owner) owner = ::GetParent(parent->GetSafeHwnd());
        m_pOwner = owner ? CWnd::FromHandle(owner) : nullptr;
        if (!m_pOwner) return 0;
    }
    xBtnInfo* info = GetButtonInfo();
    if (!info) return 0;
    if (!m_edit.GetSafeHwnd())
    {
        DWORD style = WS_CHILD;
        if (isKindOf(xToolbarPageNumberButton::ID())) style |= ES_CENTER;
        if (visible) style |= WS_VISIBLE;
        m_edit.SetAsToolMode(1);
        if (!m_edit.Create(style, CRect(0, 0, 1, 1), parent, info->m_nID, FALSE)) return 0;
        m_edit.SetClever(&m_clever);
        m_edit.SendMessage(WM_SETFONT, (WPARAM)globalData.smallFont.GetSafeHandle(), TRUE);
    }
    CalcButtonSize((panel_mode)0);
    OnAdjustControlPosition();
    return 1;
}

void xToolbarNumberButton::OnKeyReturn()
{
    xBtnInfo* info = GetButtonInfo();
    if (m_pOwner && m_pOwner->GetSafeHwnd() && info && info->m_nID != 0)
        m_pOwner->PostMessage(WM_COMMAND, info->m_nID, 0);
}

int xToolbarNumberButton::GetNumber(BOOL withMessage, int fallback)
{
    if (!m_edit.GetSafeHwnd() || m_edit.IsEmpty() || !m_edit.UpdateData(withMessage)) return fallback;
    return (int)(m_edit.GetValue() & 0xFFFFFFFF);
}

// ------------------------------------------------------------------------ page number button

xToolbarPageNumberButton::xToolbarPageNumberButton()
{
    m_nButtonWidth = zPixel(55);
}

xToolbarPageNumberButton::xToolbarPageNumberButton(xBtnInfo* info) : xToolbarNumberButton(info, 0)
{
    m_nButtonWidth = zPixel(55);
}

int xToolbarPageNumberButton::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int xToolbarPageNumberButton::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || xToolbarNumberButton::isKindOf(name);
}

const WCHAR* xToolbarPageNumberButton::className() const
{
    return xToolbarButton::ID();
}

BOOL xToolbarPageNumberButton::OnCreateControls(CWnd* parent, BOOL visible)
{
    if (!xToolbarNumberButton::OnCreateControls(parent, visible)) return 0;
    if (m_nCount == 0)
    {
        m_edit.SetEmpty();
        ModifyFlags(0, 4);
        OnEnable();
    }
    return 1;
}

int xToolbarPageNumberButton::SetPageNumber(int page, int count)
{
    if (count == m_nCount && page == m_nPage) return 0;
    int width = zPixel(55);
    const bool edit = m_edit.GetSafeHwnd() != nullptr;
    if (count != 0)
    {
        if (edit)
        {
            zwstr suffix;
            suffix.Format(u" / %d", count);
            m_edit.FormatEx(suffix, 1, count, 0, FALSE, -1);
            m_edit.SetValue(page);
        }
        if (count >= 10000)
            width = zPixel(106);
        else if (count >= 1000)
            width = zPixel(94);
        else if (count >= 100)
            width = zPixel(82);
        else if (count >= 10)
            width = zPixel(70);
        if (GetFlags() & 4)
        {
            ModifyFlags(4, 0);
            OnEnable();
        }
    }
    else
    {
        if (edit)
        {
            m_edit.SetEmpty();
            m_edit.EnableWindow(FALSE);
        }
        if (!(GetFlags() & 4))
        {
            ModifyFlags(0, 4);
            OnEnable();
        }
    }
    m_nPage = page;
    m_nCount = count;
    if (width == m_nButtonWidth) return 0;
    m_nButtonWidth = width;
    return 1;
}
