#pragma once
// The frame's delay timer: panels hand it one pending action (a hover effect, opening a
// submenu, a dock-manager check) that fires once the pointer has rested long enough, or is
// dropped when the pointer moved, another action replaced it or a click came first. A click is
// refused for 100 ms after an action fired (so the click that follows a hover effect does not act
// on it a second time), and an item whose hover action fired stays forbidden until the mouse has
// been on another one.
//
// Ticks come from timer 532 (20 ms) on the owner frame's window; times are read from the
// program's millisecond clock. Fields are guarded by the timer's own re-entrant lock, so an
// action fired inside Startup may start another; everything runs on the user-interface thread.
#include <windows.h>
#include "base/zlock.h"
#include "base/znocopy.h"

class xBaseControlPanel;
class xBasePopupPanel;
class xToolbarPopupButton;
class xMDIFrameWnd;

class xDelayCallback : public zSection
{
public:
    // Action kinds.
    enum
    {
        kNone = 0,
        kHover = 1,     // the panel's OnMouseover(object, point, value)
        kDockCheck = 2, // the dock manager's OnDelayCallBack
        kSubMenu = 3,   // opens the popup button's submenu
    };

    xDelayCallback() = default;
    Z_NO_COPY(xDelayCallback);

    // Binds the owner frame (borrowed; the timer is embedded in it).
    void Setup(xMDIFrameWnd* frame) { m_pFrame = frame; }
    // With a panel: the pending action becomes this one unless object is the forbidden item
    // (then nothing happens); a delay of 0 fires it at once. Without a panel: a pending action
    // is cancelled and the forbidden item lifted. Nothing before Setup.
    void Startup(xBaseControlPanel* panel, void* object, UINT kind, POINT pt, int value, DWORD delay);
    // Opens button's submenu from the menu that shows panel after 100 ms; either null cancels.
    void SetupPopuMenu(xBasePopupPanel* panel, xToolbarPopupButton* button);
    // One tick of timer 532.
    void OnTimer();
    // Cancels the pending action when it is of this kind; any other stays pending.
    void Cancel(UINT kind);
    // Cancels a pending action; FALSE within 100 ms after an action fired, else TRUE.
    BOOL IsClickable();
    void forbid(void* object);
    // The mouse is on `object`: a different item lifts the forbidden one.
    void OnObjHit(void* object);
    void* GetForbidden() const { return m_pForbidden; }
    xBaseControlPanel* GetPendingPanel() const { return m_pPanel; }
    UINT GetPendingKind() const { return m_nKind; }

    static const UINT_PTR kTimerId = 532;
    static const UINT kTick = 20;

protected:
    // Fires the pending action and forgets it.
    void OnTimeOut();
    void StartTimer();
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
