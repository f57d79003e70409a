// The frame's tooltip window: what it was asked to show.
#include "ui/controls/xwndtooltip.h"

BOOL xWndToolTip::m_bEditMode = FALSE;

void xWndToolTip::ShowTips(void* owner, zRect itemRect, zRect limitRect, xBtnInfo* info, CFrameWnd*)
{
    m_pOwner = owner;
    m_pInfo = info;
    m_strText.Empty();
    m_rcItem = itemRect;
    m_rcLimit = limitRect;
}

void xWndToolTip::ShowTips(void* owner, const CString& text, zRect itemRect, zRect limitRect)
{
    m_pOwner = owner;
    m_pInfo = nullptr;
    m_strText = text;
    m_rcItem = itemRect;
    m_rcLimit = limitRect;
}

void xWndToolTip::hid_tips()
{
    m_pOwner = nullptr;
    m_pInfo = nullptr;
    m_strText.Empty();
}
