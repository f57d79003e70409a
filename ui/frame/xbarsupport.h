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
    // The main window's accelerator table, handed over once at the end of loading: TRUE at once
    // when one is set already (the argument is ignored), FALSE for null, else it becomes the
    // main table (borrowed: the frame owns it).
    static BOOL LoadMainAccelTable(HACCEL accel);
    static HACCEL GetMainAccelerator() { return m_hAccel; }

    static HACCEL m_hAccel;

    static HACCEL m_hAccelCur;
    static HACCEL m_hAccelDefault;
    static HACCEL m_hAccelLoaded;

    // The shortcut text of the command in the frame's accelerators. The key naming is not in
    // the framework yet: no command has a shortcut text, the text is emptied and FALSE comes
    // back, so buttons show their description's key text alone.
    static BOOL FindAccelerator(UINT, zwstr& text, CFrameWnd*)
    {
        text.Empty();
        return FALSE;
    }
};
