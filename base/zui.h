#pragma once
// Small services of the user-interface thread: the wait cursor, the command-UI refresh
// flag and the monitors.
#include <windows.h>
#include "base/znocopy.h"

// Shows the wait cursor while any guard lives; the arrow returns with the last one.
class zWaitCursor
{
public:
    zWaitCursor();
    ~zWaitCursor();
    Z_NO_COPY(zWaitCursor);

    static int IsWaitting();

protected:
    static int m_nWaitting;
};

// The process-wide "command UI needs refreshing" flag.
class zUI
{
public:
    // Stores raise as the flag and returns the previous value.
    static int UpdateCommandUI(int raise);

protected:
    static int m_bUpdateCommandUI;
};

// Desktop and work-area rectangles of one monitor.
class zMonitor
{
public:
    zMonitor(); // the primary screen from the system metrics
    explicit zMonitor(POINT pt);
    explicit zMonitor(HWND hwnd);
    explicit zMonitor(RECT* rect);

    int GetDesktopRect(RECT* rect) const;
    int GetWorkspaceRect(RECT* rect) const;
    int IsPrimaryMonitor() const;

    // Counted once and cached for the life of the process.
    static DWORD GetMonitorCount();

protected:
    void LoadMonitorInfo();

    HMONITOR m_hMonitor;
    MONITORINFO m_info;

    static DWORD m_nMonitorCount;
};
