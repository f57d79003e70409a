// The frame's delay timer: pending actions, their ticks, click gating and the forbidden item.
#include "ui/frame/xdelaycallback.h"
#include <cstdlib>
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"

void xDelayCallback::StartTimer()
{
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd())) m_pFrame->SetTimer(kTimerId, kTick);
}

void xDelayCallback::KillTimer()
{
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd())) m_pFrame->KillTimer(kTimerId);
}

void xDelayCallback::Cancel(UINT kind)
{
    zSectionLocker lock(this);
    if (!m_pPanel || m_nKind != kind) return;
    KillTimer();
    m_pPanel = nullptr;
}

void xDelayCallback::Startup(xBaseControlPanel* panel, void* object, UINT kind, POINT pt, int value, DWORD delay)
{
    if (!m_pFrame) return;
    zSectionLocker lock(this);
    if (!panel)
    {
        KillTimer();
        m_pPanel = nullptr;
        m_pForbidden = nullptr;
        return;
    }
    if (object && object == m_pForbidden) return;
    m_pPanel = panel;
    m_pObject = object;
    m_nKind = kind;
    m_point = pt;
    m_nValue = value;
    m_pForbidden = nullptr;
    ::GetCursorPos(&m_ptStart);
    m_tStart = ::GetTickCount();
    m_dwDelay = delay;
    if (delay == 0)
        OnTimeOut();
    else
        StartTimer();
}

void xDelayCallback::SetupPopuMenu(xBasePopupPanel* panel, xToolbarPopupButton* button)
{
    xBaseControlPanel* base = panel;
    if (m_pPanel == base && m_pObject == (void*)button) return;
    zSectionLocker lock(this);
    m_pPanel = base;
    m_pObject = button;
    m_nValue = 0;
    m_point = POINT{};
    m_ptStart = POINT{};
    m_pForbidden = nullptr;
    m_tStart = ::GetTickCount();
    m_dwDelay = 100;
    if (panel && button)
    {
        m_nKind = kSubMenu;
        StartTimer();
    }
    else
    {
        m_nKind = kNone;
        KillTimer();
    }
}

void xDelayCallback::OnTimer()
{
    if (!m_pFrame || !m_pPanel) return;
    DWORD now = ::GetTickCount();
    if (now < m_tStart)
    {
        // The clock went back: start the wait again, shorter.
        m_tStart = now;
        m_dwDelay /= 2;
        return;
    }
    if (now - m_tStart < m_dwDelay) return;
    KillTimer();
    if (m_nKind == kHover)
    {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // A pointer that moved while waiting was not resting on the item: dropped.
        if (std::abs(cursor.x - m_ptStart.x) >= 2 || std::abs(cursor.y - m_ptStart.y) >= 2) return;
    }
    OnTimeOut();
}

void xDelayCallback::OnTimeOut()
{
    zSectionLocker lock(this);
    xBaseControlPanel* panel = m_pPanel;
    m_pPanel = nullptr;
    if (!panel) return;
    m_tLastFire = ::GetTickCount();
    switch (m_nKind)
    {
    case kSubMenu:
        if (xPopupMenu* active = xPopupMenu::GetActiveMenu())
        {
            auto* popup = dynamic_cast<xBasePopupPanel*>(panel);
            xPopupMenu* menu = active->FindMenu(popup);
            if (menu && m_pObject) menu->OnPopupSubMenu(static_cast<xToolbarPopupButton*>(m_pObject));
        }
        break;
    case kHover:
        panel->OnMouseover(m_pObject, m_point, m_nValue);
        m_pForbidden = m_pObject;
        break;
    case kDockCheck:
        m_pFrame->GetDockManager()->OnDelayCallBack(panel);
        break;
    default:
        break;
    }
}

BOOL xDelayCallback::IsClickable()
{
    zSectionLocker lock(this);
    KillTimer();
    m_pPanel = nullptr;
    DWORD now = ::GetTickCount();
    if (now >= m_tLastFire && now - m_tLastFire < 100) return FALSE;
    // A clock that went back leaves the stamp for the next look.
    if (now >= m_tLastFire) m_tLastFire = 0;
    return TRUE;
}

void xDelayCallback::forbid(void* object)
{
    zSectionLocker lock(this);
    m_pForbidden = object;
}

void xDelayCallback::OnObjHit(void* object)
{
    zSectionLocker lock(this);
    if (object != m_pForbidden) m_pForbidden = nullptr;
}
