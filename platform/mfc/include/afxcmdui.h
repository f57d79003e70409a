#pragma once
// The framework's command-update object, as far as the program's adapters use it: the command
// identifier and the two state setters. The menu and toolbar updates that derive from it come
// with the framework's command routing.
#include <windows.h>

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    // Enables (non-zero) or disables the command's menu item or button.
    virtual void Enable(BOOL on = TRUE) { m_bEnabled = on; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_nCheck = check; }

    UINT m_nID = 0;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};
