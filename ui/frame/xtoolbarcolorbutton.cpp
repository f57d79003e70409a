// The colour picker button: its options and the picker's answers.
#include "ui/frame/xtoolbarcolorbutton.h"

#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"

ZOBJECT_IDENTITY(xToolbarColorButton, xToolbarPopupButton)

xToolbarColorButton::xToolbarColorButton(xBtnInfo* info, DWORD style) : xToolbarPopupButton(info, style)
{
}

void xToolbarColorButton::EnableAutoButton(BOOL on, UINT textId)
{
    m_bAuto = on;
    m_nAutoText = textId;
}

void xToolbarColorButton::EnableNoneButton(BOOL on, UINT textId)
{
    m_bNone = on;
    m_nNoneText = textId;
}

void xToolbarColorButton::EnableOtherButton(UINT textId, BOOL on, BOOL)
{
    m_bOther = on;
    m_nOtherText = textId;
}

void xToolbarColorButton::EnableOtherEffect(UINT textId, BOOL on)
{
    m_bOtherEffect = on;
    m_nEffectText = textId;
}

void xToolbarColorButton::PostButtonCommand(CWnd* wnd)
{
    if (!wnd || !::IsWindow(wnd->GetSafeHwnd()) || !m_pInfo || !m_pInfo->m_nID) return;
    ::PostMessageW(wnd->GetSafeHwnd(), WM_COMMAND, m_pInfo->m_nID, 0);
}

BOOL xToolbarColorButton::OnFavorite(CWnd* wnd, int index)
{
    if (!m_pFavorites || !m_pValue || !m_pFavorites->ApplyFavorite(m_pValue, index)) return FALSE;
    PostButtonCommand(wnd);
    return TRUE;
}

void xToolbarColorButton::OnColorSel(CWnd* wnd, DWORD colour)
{
    if (m_pValue) m_pValue->SetValue(colour);
    PostButtonCommand(wnd);
}

void xToolbarColorButton::OnDrawColor(CDC* dc, RECT* rect)
{
    if (!dc || !rect || !m_pValue) return;
    const DWORD v = m_pValue->GetValue();
    CBrush brush(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    dc->FillRect(rect, &brush);
}

void xToolbarColorButton::OnFinishPopup(CWnd* wnd, int result)
{
    if (!wnd) return;
    switch (result)
    {
    case 7:
        if (m_pValue) m_pValue->SetValue(0);
        PostButtonCommand(wnd);
        break;
    case 8:
    case 9:
        break;
    default:
        if (result > 0) ::PostMessageW(wnd->GetSafeHwnd(), WM_COMMAND, (WPARAM)result, 0);
        break;
    }
}
