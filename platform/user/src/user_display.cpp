// Display modes: the screen's list (or a test's), the present size, and no mode changes.
#include "platform/user/src/user_internal.h"

#include <windisplay.h>

#include <mutex>
#include <vector>

namespace
{
// Answers display-mode queries from a list set through PlatformSetDisplayModes or, without one,
// from the user backend. EnumDisplaySettingsW takes the current and registry settings from the
// system metrics and asks ListDisplayModes for a numbered mode. The mutex guards the flag and the
// list together.
std::mutex g_displayModesLock;
// Kept apart from the list, so that a set but empty list means no modes and does not fall back to
// the backend.
bool g_displayModesSet = false;
std::vector<PLATFORM_DISPLAYMODE> g_displayModes;

std::vector<PLATFORM_DISPLAYMODE> ListDisplayModes()
{
    {
        std::lock_guard<std::mutex> g(g_displayModesLock);
        if (g_displayModesSet) return g_displayModes;
    }
    std::vector<PLATFORM_DISPLAYMODE> modes(64);
    const int n = user::Backend().GetDisplayModes(modes.data(), (int)modes.size());
    if (n <= 0)
    {
        // The screen lists nothing: its present size is its one mode.
        modes.assign(1, PLATFORM_DISPLAYMODE{(DWORD)GetSystemMetrics(SM_CXSCREEN),
                                             (DWORD)GetSystemMetrics(SM_CYSCREEN), 32, 60});
        return modes;
    }
    modes.resize((size_t)n);
    return modes;
}

void FillDisplayMode(DEVMODEW* out, const PLATFORM_DISPLAYMODE& m)
{
    out->dmBitsPerPel = m.bitsPerPel;
    out->dmPelsWidth = m.width;
    out->dmPelsHeight = m.height;
    out->dmDisplayFlags = 0;
    out->dmDisplayFrequency = m.frequency;
    // OR-ed in, so that field bits already set by the caller stay.
    out->dmFields |= DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
}
} // namespace

void PlatformSetDisplayModes(const PLATFORM_DISPLAYMODE* modes, int count)
{
    std::lock_guard<std::mutex> g(g_displayModesLock);
    // A negative count drops the set list and brings the backend's back; 0 keeps an empty list in
    // force.
    g_displayModesSet = count >= 0;
    g_displayModes.clear();
    if (g_displayModesSet && modes) g_displayModes.assign(modes, modes + count);
}

BOOL WINAPI EnumDisplaySettingsW(LPCWSTR, DWORD modeNumber, DEVMODEW* mode)
{
    if (!mode) return FALSE;
    if (modeNumber == ENUM_CURRENT_SETTINGS || modeNumber == ENUM_REGISTRY_SETTINGS)
    {
        FillDisplayMode(mode, PLATFORM_DISPLAYMODE{(DWORD)GetSystemMetrics(SM_CXSCREEN), (DWORD)GetSystemMetrics(SM_CYSCREEN),
                                        32, 60});
        return TRUE;
    }
    const std::vector<PLATFORM_DISPLAYMODE> modes = ListDisplayModes();
    // With three modes, 0 to 2 succeed and 3 returns FALSE, which ends a caller's count upwards.
    if (modeNumber >= modes.size()) return FALSE;
    FillDisplayMode(mode, modes[modeNumber]);
    return TRUE;
}

LONG WINAPI ChangeDisplaySettingsW(DEVMODEW* mode, DWORD)
{
    return mode ? DISP_CHANGE_FAILED : DISP_CHANGE_SUCCESSFUL;
}
