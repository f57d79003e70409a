#pragma once
// What the bars keep process-wide and the controls' clean-up reaches: the keyboard manager's
// accelerator tables and the registry of command-button descriptions ("ui/frame/xbtninfo.h").
// The bars' hover highlight is the panels' ("ui/frame/xbasecontrolpanel.h"). All of it lives on
// the user-interface thread.
#include <afxwin.h>
#include "ui/frame/xbtninfo.h"

class xKeyboardManager
{
public:
    xKeyboardManager() = delete;
    // Destroys the current and default accelerator tables (the same table counts once) and
    // forgets the loaded accelerator resource.
    static void CleanUp();

    static HACCEL m_hAccelCur;
    static HACCEL m_hAccelDefault;
    static HACCEL m_hAccelLoaded;
};
