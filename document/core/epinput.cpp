#include "document/core/epinput.h"
#include <atomic>
#include <cmath>
#include <limits>

#ifndef WM_NCLBUTTONDOWN
#define WM_NCLBUTTONDOWN 0x00A1
#endif
#ifndef WM_NCMBUTTONDBLCLK
#define WM_NCMBUTTONDBLCLK 0x00A9
#endif
#ifndef WM_MOUSEHWHEEL
#define WM_MOUSEHWHEEL 0x020E
#endif
#ifndef WM_TOUCH
#define WM_TOUCH 0x0240
#endif
#ifndef WM_POINTERDOWN
#define WM_POINTERDOWN 0x0246
#endif
#ifndef WM_POINTERUP
#define WM_POINTERUP 0x0247
#endif

namespace
{
std::atomic<bool> g_pumpOn{false};
// (-1, -1): the next step with the key held counts as a move.
POINT g_lastCursor{-1, -1};
std::atomic<INT64> g_delayFrequency{0};

// The drag-and-drop key-state bits.
const UINT kMkShift = 0x4;
const UINT kMkControl = 0x8;
const UINT kMkAlt = 0x20;
const UINT kTabScanCode = 0x0F;
const DWORD kPointerWaitMs = 200;

bool QueuePending(UINT first, UINT last)
{
    MSG msg;
    return PeekMessageW(&msg, nullptr, first, last, PM_NOREMOVE) != FALSE;
}

// Looks for a message in [first, last] until timeout ms have passed (at least once); the wait
// also ends when the tick count wraps.
UINT QueuePollFor(UINT first, UINT last, DWORD timeout)
{
    DWORD start = GetTickCount();
    for (;;)
    {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, first, last, PM_NOREMOVE)) return msg.message;
        DWORD now = GetTickCount();
        if (now < start || now - start >= timeout) return 0;
        // A millisecond, not a mere yield: the wait must move the clock it is bounded by, also
        // the program's own clock in tests, and must not spin a core meanwhile.
        Sleep(1);
    }
}

INT64 PerfCounter()
{
    LARGE_INTEGER v;
    QueryPerformanceCounter(&v);
    return v.QuadPart;
}

INT64 PerfFrequency()
{
    LARGE_INTEGER v;
    QueryPerformanceFrequency(&v);
    return v.QuadPart;
}
} // namespace

int epDoEvent(int mode)
{
    if (mode == 1)
    {
        g_pumpOn = true;
        return 1;
    }
    if (!g_pumpOn) return 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // A quit taken here would be lost to the main loop: post it again and stop pumping.
        if (msg.message == WM_QUIT)
        {
            PostQuitMessage((int)msg.wParam);
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 1;
}

void epRemoveMouseMessage()
{
    QueuePending(WM_LBUTTONDOWN, WM_MOUSEWHEEL);
}

int epPeekPointerMessage(int kind)
{
    UINT first, last;
    switch (kind)
    {
    case 0: first = WM_LBUTTONDOWN, last = WM_LBUTTONDBLCLK; break;
    case 1: first = last = WM_TOUCH; break;
    case 2: first = WM_POINTERDOWN, last = WM_POINTERUP; break;
    default: return 0;
    }
    return QueuePollFor(first, last, kPointerWaitMs) ? 1 : 0;
}

int epPeekMouseMessage(DWORD timeout, int nonClient)
{
    if (nonClient) return QueuePollFor(WM_NCLBUTTONDOWN, WM_NCMBUTTONDBLCLK, timeout) ? 1 : 0;
    return QueuePollFor(WM_LBUTTONDOWN, WM_MOUSEWHEEL, timeout) ? 1 : 0;
}

UINT epPeekMouseMessageEx(DWORD timeout)
{
    return QueuePollFor(WM_MOUSEMOVE, WM_MOUSEHWHEEL, timeout);
}

UINT epMonitorMouseState(UINT vkey, int pump)
{
    if (vkey == 0)
    {
        g_lastCursor = POINT{-1, -1};
        return 2;
    }
    if (!IsKeyDown((int)vkey))
    {
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_REMOVE);
        return 0;
    }
    POINT pt{0, 0};
    GetCursorPos(&pt);
    if (pt.x == g_lastCursor.x && pt.y == g_lastCursor.y)
    {
        if (pump)
            epDoEvent(-1);
        else
            Sleep(20);
        return 2;
    }
    g_lastCursor = pt;
    return 1;
}

UINT GetMouseFlags()
{
    UINT flags = 0;
    if (IsKeyDown(VK_SHIFT)) flags |= kMkShift;
    if (IsKeyDown(VK_CONTROL)) flags |= kMkControl;
    if (IsKeyDown(VK_MENU)) flags |= kMkAlt;
    return flags;
}

int IsKeyDown(int vkey)
{
    return GetAsyncKeyState(vkey) & 0x8000;
}

void NextFocus()
{
    if (IsKeyDown(VK_SHIFT)) return;
    HWND focus = GetFocus();
    if (!focus) return;
    // Posted as typed keys arrive, with the key-up too, so that no key stays pressed for the
    // control that takes the focus.
    LPARAM down = 1 | (LPARAM)(kTabScanCode << 16);
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, down);
    PostMessageW(focus, WM_KEYUP, VK_TAB, down | (LPARAM)0xC0000000u);
}

int epGetComboBoxWidth()
{
    return GetSystemMetrics(SM_CYVTHUMB) + 3;
}

INT64 epGetCurQuadPart()
{
    return PerfCounter();
}

double epGetCurrentMoment()
{
    return (double)PerfCounter() / (double)PerfFrequency();
}

INT64 epDelay(double seconds, INT64 start)
{
    INT64 now = PerfCounter();
    if (std::fabs(seconds) < 1e-5) return now;
    INT64 frequency = g_delayFrequency.load(std::memory_order_relaxed);
    if (!frequency)
    {
        frequency = PerfFrequency();
        g_delayFrequency.store(frequency, std::memory_order_relaxed);
    }
    if (start == 0) start = now;
    double elapsed = (double)(now - start) / (double)frequency;
    if (seconds <= elapsed) return now;
    // The last millisecond is not slept, so that the wait never overshoots the target.
    INT64 ms = (INT64)((seconds - elapsed) * 1000.0);
    if (ms > 0) Sleep((DWORD)(ms - 1));
    return PerfCounter();
}

int epDelayFrame(double frameTime, INT64 start, int frame)
{
    double frequency = (double)PerfFrequency();
    for (;;)
    {
        int now = (int)(((double)(PerfCounter() - start) / frequency) / frameTime);
        if (now > frame) return now;
    }
}

float epQuickToSlow(float t)
{
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

float epSlowQuickSlow(float t, int cosine)
{
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    if (cosine) return (float)((1.0 - std::cos((double)t * 3.14159265358979)) / 2.0);
    float a = 2.0f * t - 1.0f;
    float s = a > 0.0f ? 1.0f : -1.0f;
    float d = a - s;
    return (d * d * d + s + 1.0f) / 2.0f;
}

float epGetJumpScale(float a, float b, float t)
{
    float m = a < b ? a : b;
    float half = (a + b) / 2.0f - m;
    return std::sin(t * 3.1415927f) * (m < half ? m : half);
}

int epRound(double v, double step)
{
    // A zero step or a quotient out of range would make the conversion undefined.
    if (step == 0.0) return 0;
    // The remainder test below holds for positive steps; v / step is the same with both signs
    // turned.
    if (step < 0.0)
    {
        v = -v;
        step = -step;
    }
    double quotient = v / step;
    if (std::isnan(quotient)) return 0;
    const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (quotient <= lo) return (int)lo;
    if (quotient >= hi) return (int)hi;
    int q = (int)quotient;
    double r = v - q * step;
    double half = std::fabs(step / 2.0);
    if (r > half) return q + 1;
    if (r < -half) return q - 1;
    return q;
}

int epMonthDays(int year, int month)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    if (month == 2)
    {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    if (month <= 7) return month % 2 ? 31 : 30;
    return month % 2 ? 30 : 31;
}

int epWeekDay(int year, int month, int day)
{
    if (day <= 0 || day > epMonthDays(year, month)) return 0;
    int y = year, m = month;
    if (month <= 2)
    {
        y = year - 1;
        m = month + 12;
    }
    return ((y / 400 + (3 * m + 3) / 5 + day + 2 * m + y + y / 4 - y / 100 + 1) % 7) + 1;
}
