// The frame's delay timer: click gating and the forbidden item.
#include "ui/frame/xdelaycallback.h"
#include "ui/frame/xmdiframewnd.h"

void xDelayCallback::KillTimer()
{
    if (m_pFrame && ::IsWindow(m_pFrame->GetSafeHwnd())) m_pFrame->KillTimer(kTimerId);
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
