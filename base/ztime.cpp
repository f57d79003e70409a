// Calendar time, the millisecond stopwatch and the clocks.
#include "base/ztime.h"
#include <windows.h>
#include <atomic>
#include <cstdio>
#include "base/zsystem.h"
#include "base/zthread.h"

// ---------------------------------------------------------------- zTime

zTime::zTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    // mktime reads these fields as local time and carries any excess, so month 13 of 2023 becomes
    // January 2024. When it cannot represent the result it returns -1, which is stored as it is
    // and differs from the null time 0.
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = dst;
    m_time = (INT64)mktime(&t);
}

// The date packs years since 1980, month and day into 7, 4 and 5 bits; the time packs hour, minute
// and half-seconds into 5, 6 and 5. So 0x5821 with 0x6C2F gives 2024-01-01 13:33:30, the last
// field 15 being doubled.
zTime::zTime(WORD dosDate, WORD dosTime, int dst)
    : zTime(1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F, dosTime >> 11,
            (dosTime >> 5) & 0x3F, 2 * (dosTime & 0x1F), dst)
{
}

zTime::zTime(const SYSTEMTIME& time, int dst) : m_time(0)
{
    if (time.wYear < 1900) return;
    *this = zTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, dst);
}

zTime::zTime(const FILETIME& time, int dst) : m_time(0)
{
    SYSTEMTIME utc, local;
    // The fields must be local before they reach the delegated constructor, which turns them back
    // into UTC seconds. Either call failing leaves the 0 set by the initialiser.
    if (!FileTimeToSystemTime(&time, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return;
    *this = zTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, dst);
}

zTime zTime::GetTickCount()
{
    // The cast picks the constructor that takes seconds.
    return zTime((INT64)time(nullptr));
}

int zTime::IsValidFILETIME(const FILETIME& time)
{
    FILETIME local;
    SYSTEMTIME st;
    return FileTimeToLocalFileTime(&time, &local) && FileTimeToSystemTime(&local, &st) ? 1 : 0;
}

struct tm* zTime::GetGmtTm(struct tm* out) const
{
    if (!out) return nullptr;
    time_t t = (time_t)m_time;
    return gmtime_r(&t, out);
}

struct tm* zTime::GetLocalTm(struct tm* out) const
{
    if (!out) return nullptr;
    time_t t = (time_t)m_time;
    return localtime_r(&t, out);
}

bool zTime::GetAsSystemTime(SYSTEMTIME& out) const
{
    struct tm t;
    // On failure out is left untouched.
    if (!GetLocalTm(&t)) return false;
    out.wYear = (WORD)(t.tm_year + 1900);
    out.wMonth = (WORD)(t.tm_mon + 1);
    out.wDayOfWeek = (WORD)t.tm_wday;
    out.wDay = (WORD)t.tm_mday;
    out.wHour = (WORD)t.tm_hour;
    out.wMinute = (WORD)t.tm_min;
    out.wSecond = (WORD)t.tm_sec;
    out.wMilliseconds = 0;
    return true;
}

int zTime::GetYear() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}

int zTime::GetMonth() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}

int zTime::GetDay() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mday : 0;
}

int zTime::GetHour() const
{
    struct tm t;
    // Midnight makes 0 a real hour, so failure needs -1 here, while year, month and day can use 0.
    return GetLocalTm(&t) ? t.tm_hour : -1;
}

int zTime::GetMinute() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_min : -1;
}

int zTime::GetSecond() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_sec : -1;
}

int zTime::GetDayOfWeek() const
{
    struct tm t;
    return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

// ---------------------------------------------------------------- zTimer

LONG zTimer::m_tm_global = 0;

// This name resolves to the global millisecond counter, not to zTime::GetTickCount, which returns
// calendar seconds.
zTimer::zTimer() : m_tm((LONG)GetTickCount()) {}

void zTimer::Restart()
{
    m_tm = (LONG)GetTickCount();
}

void zTimer::RestartGlobalTimer()
{
    m_tm_global = (LONG)GetTickCount();
}

void zTimer::ClockOut(const WCHAR*) {}

void zTimer::ClockOutGlobalTimer(const WCHAR*) {}

// ---------------------------------------------------------------- the monotonic clock

namespace
{
// Per thread: the counter at the thread's first reading, and what the thread adds to its own
// elapsed time so that it continues from the highest reading of any thread.
thread_local INT64 t_origin = 0;
thread_local INT64 t_offset = 0;
// The highest reading handed out so far by any thread; it only grows.
std::atomic<INT64> g_last{0};
} // namespace

INT64 zApiGetPcTimeNS()
{
    LARGE_INTEGER counter, frequency;
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    // Zero stands for "no reading yet", so a thread's first call measures an elapsed time of 0.
    if (t_origin == 0) t_origin = counter.QuadPart;
    // Integer steps: through a double the product rounds, and a reading could fall a
    // nanosecond short of the exact one (a sleep to that deadline would then never end).
    const INT64 delta = counter.QuadPart - t_origin;
    const INT64 f = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
    // Whole seconds and the remainder are scaled apart, because delta * 1000000000 would overflow
    // after about 922 seconds at 10 MHz. At that rate a delta of 25000001 gives 2000000000 +
    // 500000100 = 2500000100.
    INT64 elapsed = f == 1000000000 ? delta : delta / f * 1000000000 + delta % f * 1000000000 / f;
    INT64 v = elapsed + t_offset;
    INT64 last = g_last.load(std::memory_order_acquire);
    for (;;)
    {
        if (v >= last)
        {
            if (g_last.compare_exchange_weak(last, v, std::memory_order_acq_rel, std::memory_order_acquire))
                return v;
            // Another thread raised it meanwhile; compare again with the new value.
            continue;
        }
        // This thread is behind, so its offset absorbs the gap for good. A new thread with v = 0
        // and last = 5000 returns 5000, and 300 ns later its own reading is 5300.
        t_offset += last - v;
        return last;
    }
}

INT64 zApiGetPcTimeUS()
{
    return zApiGetPcTimeNS() / 1000;
}

DWORD zApiPcTimeNSToMS(INT64 nanoseconds)
{
    return (DWORD)zFtoL((double)nanoseconds / 1000000.0);
}

DWORD zApiGetPcTimeMS()
{
    return zApiPcTimeNSToMS(zApiGetPcTimeNS());
}

DWORD zApiGetTickCount()
{
    return zApiGetPcTimeMS();
}

void zApiSleepMS(DWORD milliseconds)
{
    Sleep(milliseconds);
}

// The deadline is a point on the zApiGetPcTimeNS clock, not a duration.
int zApiSleepNS(INT64 deadline)
{
    INT64 now = zApiGetPcTimeNS();
    if (now >= deadline) return 0;
    // Rounding down leaves the last fraction to the yielding loop: with 3700000 ns to go it sleeps
    // 3 ms, then yields until the clock arrives.
    INT64 ms = (deadline - now) / 1000000;
    // The cap keeps the value within a DWORD and clear of INFINITE; the loop below waits out
    // whatever remains.
    if (ms > 0) Sleep((DWORD)std::min<INT64>(ms, 0x7FFFFFFF));
    while (zApiGetPcTimeNS() < deadline)
        Sleep(0);
    return 1;
}

int zApiSleepUS(INT64 deadline)
{
    INT64 now = zApiGetPcTimeUS();
    if (now >= deadline) return 0;
    INT64 ms = (deadline - now) / 1000;
    if (ms > 0) Sleep((DWORD)std::min<INT64>(ms, 0x7FFFFFFF));
    while (zApiGetPcTimeUS() < deadline)
        Sleep(0);
    return 1;
}

static DWORD TakeOneReading(void*)
{
    // The result is dropped; the call matters because it sets the thread's origin and offset and
    // may raise g_last.
    zApiGetPcTimeNS();
    Sleep(0);
    return 0;
}

void zApiAssureValidPcTime()
{
    unsigned count = zApiGetCpuCount();
    if (count < 2) return;
    for (unsigned i = 0; i < count; i++)
    {
        zThread worker(TakeOneReading, nullptr);
        // Five prefix units, at most ten digits and the terminator fit easily.
        WCHAR name[32];
        char ascii[16];
        snprintf(ascii, sizeof ascii, "%u", i + 1);
        const WCHAR prefix[] = u"CPU线程";
        size_t n = 0;
        for (; prefix[n]; n++)
            name[n] = prefix[n];
        for (const char* p = ascii; *p; p++)
            name[n++] = (WCHAR)*p;
        name[n] = 0;
        worker.SetThreadName(zwstr(name));
        // The mask has 32 bits, so index 32 wraps round to the first processor. It is set before
        // Run.
        worker.SetAffinityMask((DWORD)1 << (i % 32));
        worker.Run();
        worker.Exit();
        Sleep(0);
    }
}
