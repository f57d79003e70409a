// Monitors from XRandR and the work area from _NET_WORKAREA.
#include "platform/x11/src/x11_internal.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>

namespace x11
{

namespace
{

// The dpi of a monitor from its size in millimetres; 96 where the server does not know it.
UINT DpiOf(int pixels, int millimetres)
{
    // Covers a server that reports no physical size, and keeps the division below away from zero.
    if (millimetres <= 0 || pixels <= 0) return 96;
    // 25.4 millimetres make an inch: 3840 pixels across 600 mm give 162.56, rounded to 163.
    return (UINT)std::lround(pixels * 25.4 / millimetres);
}

} // namespace

// Builds the new list without the lock, then swaps it in under it. The list is never empty and its
// first entry stands for the primary monitor, which the size sent with WM_DISPLAYCHANGE relies on.
void XServer::RefreshMonitors(bool announce)
{
    std::vector<PLATFORM_MONITOR> found;
    bool primaryFound = false;
    int count = 0;
    // Without XRandR the list stays empty and the whole screen becomes the one monitor below.
    if (XRRMonitorInfo* info = m_randrEvent >= 0 ? XRRGetMonitors(m_dpy, m_root, True, &count) : nullptr)
    {
        for (int i = 0; i < count; ++i)
        {
            PLATFORM_MONITOR m{};
            m.rcMonitor = RECT{info[i].x, info[i].y, info[i].x + info[i].width, info[i].y + info[i].height};
            m.rcWork = m.rcMonitor;
            m.dpi = DpiOf(info[i].width, info[i].mwidth);
            // The primary monitor comes first; without one, the monitor at the origin.
            if (info[i].primary || (!primaryFound && m.rcMonitor.left == 0 && m.rcMonitor.top == 0))
            {
                // Only a real primary sets the flag. A monitor at the origin seen earlier is
                // pushed to second place when the primary turns up, and one seen later is simply
                // appended.
                primaryFound = primaryFound || info[i].primary;
                found.insert(found.begin(), m);
            }
            else
                found.push_back(m);
        }
        XRRFreeMonitors(info);
    }
    if (found.empty())
    {
        PLATFORM_MONITOR m{};
        int w = DisplayWidth(m_dpy, m_screen), h = DisplayHeight(m_dpy, m_screen);
        m.rcMonitor = m.rcWork = RECT{0, 0, w, h};
        m.dpi = DpiOf(w, DisplayWidthMM(m_dpy, m_screen));
        found.push_back(m);
    }
    // The desktop's work area (without panels) narrows each monitor it overlaps.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_dpy, m_root, A(m_dpy).netWorkarea, 0, 4, False, XA_CARDINAL, &type, &format, &n,
                           &after, &data) == Success &&
        data)
    {
        if (format == 32 && n >= 4)
        {
            // Xlib hands out 32-bit property items as longs, whatever a long's size. They are x,
            // y, width and height: 0, 30, 1920, 1050 becomes the rectangle 0, 30, 1920, 1080.
            long* v = reinterpret_cast<long*>(data);
            RECT work{(LONG)v[0], (LONG)v[1], (LONG)(v[0] + v[2]), (LONG)(v[1] + v[3])};
            for (PLATFORM_MONITOR& m : found)
            {
                RECT r{std::max(m.rcMonitor.left, work.left), std::max(m.rcMonitor.top, work.top),
                       std::min(m.rcMonitor.right, work.right), std::min(m.rcMonitor.bottom, work.bottom)};
                // A monitor the work area does not touch keeps its full rectangle.
                if (r.right > r.left && r.bottom > r.top) m.rcWork = r;
            }
        }
        XFree(data);
    }
    bool changed;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // The sizes are compared first, so memcmp only runs over lists of equal length.
        changed = found.size() != m_monitors.size() ||
                  memcmp(found.data(), m_monitors.data(), found.size() * sizeof(PLATFORM_MONITOR)) != 0;
        m_monitors = found;
    }
    // The stored list is already up to date here; only the telling is skipped.
    if (!announce || !changed) return;
    PlatformSetMonitors(found.data(), (int)found.size());
    // Every top-level window hears of the new screen, as after a display change.
    std::vector<HWND> tops;
    {
        // The handles are copied so that no window is posted to while the lock is held.
        std::lock_guard<std::mutex> g(m_lock);
        for (auto& [hwnd, w] : m_windows)
            tops.push_back(hwnd);
    }
    const PLATFORM_MONITOR& primary = found.front();
    LPARAM size = MAKELPARAM(primary.rcMonitor.right - primary.rcMonitor.left,
                             primary.rcMonitor.bottom - primary.rcMonitor.top);
    for (HWND h : tops)
        PostMessageW(h, WM_DISPLAYCHANGE, (WPARAM)m_depth, size);
}

int XServer::GetMonitors(PLATFORM_MONITOR* monitors, int max)
{
    std::lock_guard<std::mutex> g(m_lock);
    // A short buffer still gets the primary, as it comes first.
    int n = std::min<int>(max, (int)m_monitors.size());
    for (int i = 0; i < n; ++i)
        monitors[i] = m_monitors[i];
    return n;
}

int XServer::GetDisplayModes(PLATFORM_DISPLAYMODE* modes, int max)
{
    if (m_randrEvent < 0 || !modes || max <= 0) return 0;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(m_dpy, m_root);
    if (!res) return 0;
    // A 24-bit visual lies in 32-bit pixels, as the platform counts a mode's depth.
    const DWORD bits = m_depth >= 24 ? 32 : (DWORD)m_depth;
    int n = 0;
    for (int i = 0; i < res->nmode && n < max; ++i)
    {
        const XRRModeInfo& m = res->modes[i];
        bool seen = false;
        // The first mode of a size wins, and its rate is the one reported.
        for (int j = 0; j < n && !seen; ++j)
            seen = modes[j].width == m.width && modes[j].height == m.height;
        if (seen) continue;
        // Pixel clock over pixels per frame, blanking included: 148500000 / (2200 * 1125) is 60
        // Hz. Zero totals give a rate of 0.
        const DWORD rate = m.hTotal && m.vTotal ? (DWORD)std::lround((double)m.dotClock / ((double)m.hTotal * m.vTotal)) : 0;
        modes[n++] = PLATFORM_DISPLAYMODE{m.width, m.height, bits, rate};
    }
    XRRFreeScreenResources(res);
    return n;
}

} // namespace x11
