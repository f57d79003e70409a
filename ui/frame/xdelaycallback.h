#pragma once
// The frame's delay timer, as far as panels use it so far: a click is refused for 100 ms after
// a delayed action fired (so the click that follows a hover effect does not act on it), and an
// item that must not start a new action stays forbidden until the mouse has been on another.
// Fields are guarded by the timer's own re-entrant lock; everything runs on the user-interface
// thread.
#include <windows.h>
#include "base/zlock.h"

class xBaseControlPanel;
class xMDIFrameWnd;

class xDelayCallback : public zSection
{
public:
    xDelayCallback() = default;
    xDelayCallback(const xDelayCallback&) = delete;
    xDelayCallback& operator=(const xDelayCallback&) = delete;

    // Binds the owner frame (borrowed; the timer is embedded in it).
    void Setup(xMDIFrameWnd* frame) { m_pFrame = frame; }
    // Cancels a pending action; FALSE within 100 ms after an action fired, else TRUE.
    BOOL IsClickable();
    void forbid(void* object);
    // The mouse is on `object`: a different item lifts the forbidden one.
    void OnObjHit(void* object);
    void* GetForbidden() const { return m_pForbidden; }

    static const UINT_PTR kTimerId = 532;

protected:
    void KillTimer();

    xBaseControlPanel* m_pPanel = nullptr; // pending action; not owned
    void* m_pObject = nullptr;
    void* m_pForbidden = nullptr;
    UINT m_nKind = 0;
    int m_nValue = 0;
    POINT m_point{};
    POINT m_ptStart{};
    DWORD m_tStart = 0;
    // When an action last fired, on the program's millisecond clock; 0 once a click was allowed.
    DWORD m_tLastFire = 0;
    DWORD m_dwDelay = 0;
    xMDIFrameWnd* m_pFrame = nullptr; // borrowed
};
