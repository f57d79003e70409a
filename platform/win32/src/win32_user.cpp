// The user-side queries: monitors, cursors and the message box.
#include "winuser.h"
#include "platform/win32/src/win32_icon_internal.h"
#include "winerror.h"
#include "winfocus.h"
#include "winsys.h"
#include "wintext.h"
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// ---------------------------------------------------------------- cursors

namespace
{
// The address of an entry in g_cursors serves as the cursor's handle, so entries must stay in
// place for as long as the program runs.
struct SystemCursor
{
    UINT id;
};

SystemCursor g_cursors[] = {{32512}, {32513}, {32514}, {32515}, {32516}, {32642}, {32643},
                            {32644}, {32645}, {32646}, {32648}, {32649}, {32650}, {32651}};

std::atomic<HCURSOR> g_currentCursor{nullptr};

HCURSOR ToHandle(SystemCursor* cursor)
{
    return reinterpret_cast<HCURSOR>(cursor);
}
} // namespace

HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR name)
{
    // A module handle or a string name goes to the icon code; only a numeric id without a module
    // is looked up among the system cursors, and an unknown one gives null.
    if (hInstance || !IS_INTRESOURCE(name)) return win32_icon::LoadModulePicture(hInstance, name, false);
    UINT id = (UINT)(ULONG_PTR)name;
    for (SystemCursor& c : g_cursors)
        if (c.id == id) return ToHandle(&c);
    return nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    // The exchange hands each caller exactly the cursor it replaced, even when several threads set
    // one. The notification is skipped when nothing changed, so repeated calls with the same
    // cursor cost little.
    HCURSOR before = g_currentCursor.exchange(cursor);
    if (before != cursor) win32_icon::NotifyCursor(cursor);
    return before;
}

HCURSOR WINAPI GetCursor()
{
    return g_currentCursor.load();
}

// Compares addresses without following the handle, so null or a cursor loaded from a module simply
// gives 0.
UINT PlatformCursorId(HCURSOR cursor)
{
    for (SystemCursor& c : g_cursors)
        if (ToHandle(&c) == cursor) return c.id;
    return 0;
}

// ---------------------------------------------------------------- monitors

namespace
{
// Stands in when no monitors have been supplied, which keeps the list from ever being empty.
const PLATFORM_MONITOR kHeadless = {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96};

// lock guards all the other fields. monitors holds at least one entry and entry 0 is the primary,
// which is why other code reads monitors[0] without a check.
struct MonitorState
{
    std::mutex lock;
    std::vector<PLATFORM_MONITOR> monitors{kHeadless};
    UINT generation = 1;
    PLATFORM_WINDOW_RECT_PROC windowRect = nullptr;
};

// Built on first use, so it is ready even when called from another file's static initialiser.
MonitorState& State()
{
    static MonitorState state;
    return state;
}

// Handles carry the generation so that handles of replaced monitors are recognised as stale.
HMONITOR MakeHandle(UINT generation, size_t index)
{
    // The low byte holds the index plus one, so no handle is null: generation 1 gives 0x101 and
    // 0x102 for the first two monitors, and the next generation starts at 0x201.
    return reinterpret_cast<HMONITOR>((ULONG_PTR)(((generation & 0xFFFFFF) << 8) | (index + 1)));
}

// The monitor index of a handle, or -1; the caller holds the lock.
int IndexOf(const MonitorState& s, HMONITOR monitor)
{
    ULONG_PTR v = (ULONG_PTR)monitor;
    if (!v || ((v >> 8) & 0xFFFFFF) != (s.generation & 0xFFFFFF)) return -1;
    // A low byte of 0 wraps to the largest size_t, which the bounds test below rejects.
    size_t index = (v & 0xFF) - 1;
    return index < s.monitors.size() ? (int)index : -1;
}

LONGLONG Overlap(const RECT& a, const RECT& b)
{
    // Widened to 64 bits before subtracting, so rectangles at far ends of the LONG range cannot
    // overflow. Rectangles that only touch have width or height 0 and count as not overlapping.
    LONGLONG w = (LONGLONG)std::min(a.right, b.right) - std::max(a.left, b.left);
    LONGLONG h = (LONGLONG)std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the point to the nearest point of the rectangle.
LONGLONG Distance(const RECT& r, LONG x, LONG y)
{
    // The right and bottom edges lie outside the rectangle: for one spanning 0 to 1920, x = 1919
    // gives 0 and x = 1920 gives 1. A distance of 0 therefore means the point is inside.
    LONGLONG dx = x < r.left ? (LONGLONG)r.left - x : x >= r.right ? (LONGLONG)x - (r.right - 1) : 0;
    LONGLONG dy = y < r.top ? (LONGLONG)r.top - y : y >= r.bottom ? (LONGLONG)y - (r.bottom - 1) : 0;
    return dx * dx + dy * dy;
}

// Squared gap between two rectangles, with 0 along an axis where they overlap or touch. Unlike in
// Distance, 0 does not prove that they share any area, so FromRect measures overlap separately.
LONGLONG RectDistance(const RECT& a, const RECT& b)
{
    LONGLONG dx = a.right <= b.left   ? (LONGLONG)b.left - a.right
                  : b.right <= a.left ? (LONGLONG)a.left - b.right
                                      : 0;
    LONGLONG dy = a.bottom <= b.top   ? (LONGLONG)b.top - a.bottom
                  : b.bottom <= a.top ? (LONGLONG)a.top - b.bottom
                                      : 0;
    return dx * dx + dy * dy;
}

// Decides the answer when nothing was hit. Flags are compared as whole values, so anything but the
// two named defaults gives null.
HMONITOR Fallback(const MonitorState& s, DWORD flags, size_t nearest)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY) return MakeHandle(s.generation, 0);
    if (flags == MONITOR_DEFAULTTONEAREST) return MakeHandle(s.generation, nearest);
    return nullptr;
}

HMONITOR FromPoint(const MonitorState& s, LONG x, LONG y, DWORD flags)
{
    size_t nearest = 0;
    LONGLONG best = LLONG_MAX;
    for (size_t i = 0; i < s.monitors.size(); ++i)
    {
        LONGLONG d = Distance(s.monitors[i].rcMonitor, x, y);
        // Distance 0 means the point lies on this monitor, so the search ends; where monitors
        // overlap, the earlier one wins.
        if (d == 0) return MakeHandle(s.generation, i);
        if (d < best)
        {
            best = d;
            nearest = i;
        }
    }
    return Fallback(s, flags, nearest);
}

HMONITOR FromRect(const MonitorState& s, const RECT& r, DWORD flags)
{
    // An empty rectangle has no area to compare, so it is treated as the point at its top left
    // corner.
    if (r.right <= r.left || r.bottom <= r.top) return FromPoint(s, r.left, r.top, flags);
    size_t found = 0, nearest = 0;
    LONGLONG most = 0, best = LLONG_MAX;
    for (size_t i = 0; i < s.monitors.size(); ++i)
    {
        LONGLONG area = Overlap(s.monitors[i].rcMonitor, r);
        // The strict comparison leaves a tie with the earlier monitor: a window split evenly
        // between monitors 0 and 1 belongs to 0.
        if (area > most)
        {
            most = area;
            found = i;
        }
        LONGLONG d = RectDistance(s.monitors[i].rcMonitor, r);
        if (d < best)
        {
            best = d;
            nearest = i;
        }
    }
    // Any real overlap wins whatever the flags say; they matter only when the rectangle misses
    // every monitor.
    if (most > 0) return MakeHandle(s.generation, found);
    return Fallback(s, flags, nearest);
}

// Writes up to 15 characters with the terminator, since PlatformSetMonitors allows at most 255
// monitors; the caller's buffer must hold that many.
void DeviceName(WCHAR* out, size_t index)
{
    std::string name = "\\\\.\\DISPLAY" + std::to_string(index + 1);
    size_t i = 0;
    for (; i < name.size(); ++i)
        out[i] = (WCHAR)name[i];
    out[i] = 0;
}
} // namespace

void PlatformSetMonitors(const PLATFORM_MONITOR* monitors, int count)
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.monitors.clear();
    // The limit of 255 comes from the handle layout, where index plus one has to fit in a byte. A
    // null or empty list brings back the headless monitor.
    if (monitors && count > 0)
        s.monitors.assign(monitors, monitors + std::min(count, 255));
    else
        s.monitors.push_back(kHeadless);
    // Makes every handle given out so far stale, even when the new list equals the old one.
    ++s.generation;
}

int PlatformGetMonitorCount()
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return (int)s.monitors.size();
}

UINT PlatformGetPrimaryDpi()
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // A monitor supplied with a dpi of 0 is taken to have the standard 96.
    return s.monitors[0].dpi ? s.monitors[0].dpi : 96;
}

void PlatformSetWindowRectProvider(PLATFORM_WINDOW_RECT_PROC proc)
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.windowRect = proc;
}

HMONITOR WINAPI MonitorFromPoint(POINT pt, DWORD flags)
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return FromPoint(s, pt.x, pt.y, flags);
}

HMONITOR WINAPI MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (!rect) return nullptr;
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return FromRect(s, *rect, flags);
}

HMONITOR WINAPI MonitorFromWindow(HWND hwnd, DWORD flags)
{
    PLATFORM_WINDOW_RECT_PROC proc;
    {
        MonitorState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        proc = s.windowRect;
    }
    // The provider is called unlocked: it belongs to the window layer and may call back here.
    RECT r = {0, 0, 0, 0};
    BOOL known = hwnd && proc && proc(hwnd, &r);
    // The lock is taken afresh, so the rectangle is matched against the monitors as they are after
    // the provider returned, even if it changed them.
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // With no window, no provider or a provider that fails, there is no position to measure from,
    // so "nearest" means the primary monitor.
    if (!known) return Fallback(s, flags, 0);
    return FromRect(s, r, flags);
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    // The caller must set cbSize first, as it tells which of the two structures was passed and so
    // whether there is room for the device name.
    if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
        return FALSE;
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    int index = IndexOf(s, monitor);
    if (index < 0) return FALSE;
    const PLATFORM_MONITOR& m = s.monitors[(size_t)index];
    info->rcMonitor = m.rcMonitor;
    info->rcWork = m.rcWork;
    info->dwFlags = index == 0 ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXW))
        DeviceName(static_cast<MONITORINFOEXW*>(info)->szDevice, (size_t)index);
    return TRUE;
}

BOOL WINAPI EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc) return FALSE;
    // The list is gathered under the lock and the callbacks run after it is released. The mutex is
    // not recursive, so a callback that asked for GetMonitorInfoW would otherwise deadlock.
    std::vector<std::pair<HMONITOR, RECT>> list;
    {
        MonitorState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        for (size_t i = 0; i < s.monitors.size(); ++i)
        {
            RECT r = s.monitors[i].rcMonitor;
            if (clip)
            {
                if (Overlap(r, *clip) == 0) continue;
                // The callback receives only the part inside the clip: a monitor spanning 0 to
                // 1920 with a clip from 1800 to 2000 is reported as 1800 to 1920.
                r = {std::max(r.left, clip->left), std::max(r.top, clip->top), std::min(r.right, clip->right),
                     std::min(r.bottom, clip->bottom)};
            }
            list.emplace_back(MakeHandle(s.generation, i), r);
        }
    }
    for (auto& item : list)
        if (!proc(item.first, hdc, &item.second, data)) break;
    return TRUE;
}

BOOL WINAPI EnumDisplayDevicesW(LPCWSTR device, DWORD index, PDISPLAY_DEVICEW info, DWORD)
{
    if (device || !info || info->cb < sizeof(DISPLAY_DEVICEW)) return FALSE;
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    // A caller counts index up from 0, and this failure is what ends its loop.
    if (index >= s.monitors.size()) return FALSE;
    DeviceName(info->DeviceName, index);
    static const char kString[] = "Virtual Display Adapter";
    size_t i = 0;
    for (; kString[i]; ++i)
        info->DeviceString[i] = (WCHAR)kString[i];
    info->DeviceString[i] = 0;
    info->StateFlags = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP | (index == 0 ? DISPLAY_DEVICE_PRIMARY_DEVICE : 0);
    info->DeviceID[0] = 0;
    info->DeviceKey[0] = 0;
    return TRUE;
}

namespace
{
void FixedFont(LOGFONTW& font, LONG weight)
{
    font = LOGFONTW{};
    // A negative height gives the character height without internal leading; 12 pixels are 9
    // points at 96 dpi.
    font.lfHeight = -12;
    font.lfWeight = weight;
    font.lfCharSet = 1; // DEFAULT_CHARSET
    static const char16_t kFace[] = u"Segoe UI";
    // The count includes the terminating zero, so the name is copied complete.
    for (size_t i = 0; i < sizeof(kFace) / sizeof(kFace[0]); ++i)
        font.lfFaceName[i] = kFace[i];
}

BOOL NonClientMetrics(UINT param, NONCLIENTMETRICSW* m)
{
    // The short form (without the padded border) is still asked for by older callers.
    UINT size = m->cbSize;
    // Only the two known sizes are accepted, because the size also sets how many bytes are written
    // back. param may be 0 but must otherwise agree with cbSize.
    if ((size != sizeof(NONCLIENTMETRICSW) && size != sizeof(NONCLIENTMETRICSW) - sizeof(int)) ||
        (param != 0 && param != size))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    NONCLIENTMETRICSW all{};
    all.cbSize = size;
    all.iBorderWidth = 1;
    all.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    all.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    all.iCaptionWidth = all.iCaptionHeight = GetSystemMetrics(SM_CYCAPTION) - 1;
    all.iSmCaptionWidth = all.iSmCaptionHeight = 22;
    all.iMenuWidth = all.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
    FixedFont(all.lfCaptionFont, 400);
    FixedFont(all.lfSmCaptionFont, 400);
    FixedFont(all.lfMenuFont, 400);
    FixedFont(all.lfStatusFont, 400);
    FixedFont(all.lfMessageFont, 400);
    all.iPaddedBorderWidth = GetSystemMetrics(SM_CXPADDEDBORDER);
    // The padded border is the last field, so copying the short size leaves just that field out
    // and stays within the older caller's structure.
    memcpy(m, &all, size);
    return TRUE;
}
} // namespace

// The action decides what data must point to: a NONCLIENTMETRICSW, a UINT, a BOOL or a RECT.
// Actions not handled here return FALSE.
BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID data, UINT)
{
    if (!data) return FALSE;
    if (action == SPI_GETNONCLIENTMETRICS) return NonClientMetrics(param, static_cast<NONCLIENTMETRICSW*>(data));
    if (action == SPI_GETWHEELSCROLLLINES)
    {
        *static_cast<UINT*>(data) = 3; // the desktop's usual three lines a notch
        return TRUE;
    }
    if (action == SPI_GETDRAGFULLWINDOWS)
    {
        *static_cast<BOOL*>(data) = TRUE;
        return TRUE;
    }
    if (action != SPI_GETWORKAREA) return FALSE;
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    *static_cast<RECT*>(data) = s.monitors[0].rcWork;
    return TRUE;
}

// ---------------------------------------------------------------- message boxes

namespace
{
// Guards the three values below, so that a handler is never paired with another handler's context.
std::mutex g_boxLock;
PLATFORM_MESSAGEBOX_PROC g_boxProc = nullptr;
void* g_boxContext = nullptr;
PLATFORM_MESSAGEBOX_DIALOG_PROC g_boxDialog = nullptr;

} // namespace

// Picks the id of the button that would be preselected, which MessageBoxW returns when nobody can
// be asked. Rows with fewer than three buttons repeat their last one, so every default index has
// an entry.
int PlatformMessageBoxDefaultButton(UINT type)
{
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK},                 // MB_OK
        {IDOK, IDCANCEL, IDCANCEL},         // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},       // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},            // MB_YESNOCANCEL
        {IDYES, IDNO, IDNO},                // MB_YESNO
        {IDRETRY, IDCANCEL, IDCANCEL},      // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, // MB_CANCELTRYCONTINUE
    };
    UINT kind = type & MB_TYPEMASK;
    if (kind > 6) kind = 0;
    // The default button is stored from bit 8 upwards: MB_YESNO with MB_DEFBUTTON2 is 0x104,
    // giving row 4 and column 1, so IDNO. An index beyond the third button falls back to the
    // first.
    UINT def = (type & MB_DEFMASK) >> 8;
    if (def > 2) def = 0;
    return buttons[kind][def];
}

// Only the old procedure is returned, not its context, so a caller that wants to restore it must
// supply the matching context itself.
PLATFORM_MESSAGEBOX_PROC PlatformSetMessageBoxHandler(PLATFORM_MESSAGEBOX_PROC proc, void* context)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    PLATFORM_MESSAGEBOX_PROC old = g_boxProc;
    g_boxProc = proc;
    g_boxContext = context;
    return old;
}

void PlatformSetMessageBoxDialog(PLATFORM_MESSAGEBOX_DIALOG_PROC proc)
{
    std::lock_guard<std::mutex> guard(g_boxLock);
    g_boxDialog = proc;
}

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    // The owner must be a live window: a box owned by a dead one would have nothing to return to.
    if (owner && !GetWindowThreadProcessId(owner, nullptr))
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    PLATFORM_MESSAGEBOX_PROC proc;
    void* context;
    PLATFORM_MESSAGEBOX_DIALOG_PROC dialog;
    {
        // Copies the settings and then releases the lock, because a box may stay open for long and
        // its handler may open another box or replace the handler.
        std::lock_guard<std::mutex> guard(g_boxLock);
        proc = g_boxProc;
        context = g_boxContext;
        dialog = g_boxDialog;
    }
    // The handler takes precedence over the dialog. With neither installed, the text goes to
    // stderr and the default button counts as pressed, so the program carries on without blocking.
    if (proc) return proc(owner, text, caption, type, context);
    if (dialog) return dialog(owner, text, caption, type);
    std::string line = PlatformToUtf8(caption) + ": " + PlatformToUtf8(text) + "\n";
    std::fputs(line.c_str(), stderr);
    return PlatformMessageBoxDefaultButton(type);
}
