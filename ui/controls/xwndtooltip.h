#pragma once
// The frame's tooltip window, as far as the command descriptions use it: the edit mode, in
// which commands without a caption are named by their context id so that translators can find
// their rows. The window itself comes with the tooltip's own work.
#include <windows.h>

class xWndToolTip
{
public:
    // Process-wide, set on the user-interface thread; 0 at start.
    static BOOL m_bEditMode;
};
