#pragma once
// What the bars keep process-wide and the controls' clean-up reaches: the keyboard manager's
// accelerator tables, the registry of command-button descriptions, and the bars' hover
// highlight. All of it lives on the user-interface thread.
#include <afxwin.h>
#include <map>
#include "base/zstring.h"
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

// The hovered item of the bars: which window shows it and where.
class xHighlightManager
{
public:
    void Set(HWND window, const RECT& rect, void* item);
    // When unlocked and something is highlighted: forgets it, invalidates its rectangle (and
    // updates the window at once when asked), posts WM_SETCURSOR to the window and returns 1.
    // 0 when locked or when nothing was highlighted.
    BOOL Clear(BOOL update);
    void Lock(BOOL locked) { m_locked = locked; }
    void* GetItem() const { return m_item; }

private:
    BOOL m_locked = FALSE;
    HWND m_window = nullptr;
    RECT m_rect{};
    void* m_item = nullptr;
};

class xBaseControlPanel
{
public:
    static xHighlightManager m_hit_manager;
};
