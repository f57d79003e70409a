// Small services of the user-interface thread.
#include "base/zui.h"
#include <cstring>

// Wait-cursor guards share one counter, so nested guards keep the wait cursor until the last is
// destroyed. A monitor object takes a snapshot of its rectangles when constructed, and its queries
// answer from that without asking the system again. The static counter, flag and cached count are
// plain variables with no lock.
int zWaitCursor::m_nWaitting = 0;
int zUI::m_bUpdateCommandUI = 0;
DWORD zMonitor::m_nMonitorCount = 0;

zWaitCursor::zWaitCursor()
{
    ++m_nWaitting;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

zWaitCursor::~zWaitCursor()
{
    if (--m_nWaitting == 0) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

int zWaitCursor::IsWaitting()
{
    return m_nWaitting;
}

int zUI::UpdateCommandUI(int raise)
{
    int previous = m_bUpdateCommandUI;
    m_bUpdateCommandUI = raise;
    return previous;
}

zMonitor::zMonitor() : m_hMonitor(nullptr)
{
    std::memset(&m_info, 0, sizeof(m_info));
    // A non-zero cbSize also marks the snapshot as valid for the rectangle queries, even though
    // there is no monitor handle here.
    m_info.cbSize = sizeof(MONITORINFO);
    m_info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &m_info.rcWork, 0);
    m_info.dwFlags = MONITORINFOF_PRIMARY;
}

zMonitor::zMonitor(POINT pt) : m_hMonitor(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST))
{
    LoadMonitorInfo();
}

zMonitor::zMonitor(HWND hwnd) : m_hMonitor(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST))
{
    LoadMonitorInfo();
}

zMonitor::zMonitor(RECT* rect) : m_hMonitor(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST))
{
    LoadMonitorInfo();
}

void zMonitor::LoadMonitorInfo()
{
    // Clearing comes first, so a null handle leaves cbSize at 0 and both rectangle queries return
    // 0.
    std::memset(&m_info, 0, sizeof(m_info));
    if (!m_hMonitor) return;
    m_info.cbSize = sizeof(MONITORINFO);
    if (!GetMonitorInfoW(m_hMonitor, &m_info)) m_info.cbSize = 0;
}

int zMonitor::GetDesktopRect(RECT* rect) const
{
    if (!m_info.cbSize || !rect) return 0;
    *rect = m_info.rcMonitor;
    return 1;
}

int zMonitor::GetWorkspaceRect(RECT* rect) const
{
    if (!m_info.cbSize || !rect) return 0;
    *rect = m_info.rcWork;
    return 1;
}

int zMonitor::IsPrimaryMonitor() const
{
    return (m_info.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0;
}

DWORD zMonitor::GetMonitorCount()
{
    // Zero means "not counted yet", so a count of 0 is enumerated again on the next call.
    if (m_nMonitorCount) return m_nMonitorCount;
    DWORD count = 0;
    DISPLAY_DEVICEW device;
    for (;;)
    {
        std::memset(&device, 0, sizeof(device));
        device.cb = sizeof(device);
        if (!EnumDisplayDevicesW(nullptr, count, &device, 0)) break;
        ++count;
    }
    m_nMonitorCount = count;
    return count;
}
