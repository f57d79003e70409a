#pragma once
// The framework's command-update object: one command's identifier, the interface element that
// shows it (m_pOther, a window such as a toolbar; there are no menus here, so m_pMenu is always
// null), and the state setters that element overrides. DoUpdate asks a command target's maps
// for the update handler; without one, a command that has a handler is enabled and one that
// has none is disabled (when disableIfNoHandler).
//
// m_bEnabled and m_nCheck are ours: the state last set, for interface elements that read it
// afterwards and for adapters that forward to this object.
#include <windows.h>

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    // Enables (non-zero) or disables the command's interface element.
    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    // A radio mark: checked (1) or not (0).
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCWSTR text);
    // The handler leaves the command to later targets of the route.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // TRUE when an update handler answered; see the header for the rest.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};
