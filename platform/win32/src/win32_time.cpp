// The program clock (monotonic, injectable for tests), sleeping, and calendar time.
#include "wintime.h"
#include "winerror.h"
#include <atomic>
#include <ctime>
#include <sched.h>
#include <thread>

namespace
{
// While set, the tick and performance counters read g_manualNs, and Sleep moves that value instead
// of blocking. Calendar time does not look at it.
std::atomic<bool> g_manual{false};
std::atomic<ULONGLONG> g_manualNs{0};
std::atomic<PLATFORM_CLOCK_HOOK> g_advanceHook{nullptr};

// Callers add to the manual time first, so the hook already reads the new time. The pointer is
// loaded once, so clearing the hook from another thread cannot make it null between the test and
// the call.
void ClockMoved()
{
    if (PLATFORM_CLOCK_HOOK hook = g_advanceHook.load(std::memory_order_acquire)) hook();
}

ULONGLONG RealNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (ULONGLONG)ts.tv_sec * 1000000000ull + (ULONGLONG)ts.tv_nsec;
}

ULONGLONG NowNs()
{
    if (g_manual.load(std::memory_order_acquire)) return g_manualNs.load(std::memory_order_acquire);
    // The monotonic clock counts from boot; one second on top keeps it above 0 from the start.
    return RealNs() + 1000000000ull;
}

// 100 ns intervals between 1601-01-01 and 1970-01-01.
const ULONGLONG kEpochDelta = 116444736000000000ull;
// Values up to this limit also fit in a signed 64-bit integer.
const ULONGLONG kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

ULONGLONG FromFileTime(const FILETIME* ft)
{
    return ((ULONGLONG)ft->dwHighDateTime << 32) | ft->dwLowDateTime;
}
void ToFileTime(ULONGLONG v, FILETIME* ft)
{
    ft->dwLowDateTime = (DWORD)v;
    ft->dwHighDateTime = (DWORD)(v >> 32);
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
INT64 DaysFromCivil(INT64 y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the very end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // The calendar repeats every 400 years, or 146097 days. Subtracting 399 first makes the
    // division round down for negative years.
    const INT64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    // Day within the March-based year, where 153 is the length of the five months March to July. 1
    // March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The last constant moves day 0 to 1970-01-01: that date has era 4 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    return era * 146097 + (INT64)doe - 719468;
}
void CivilFromDays(INT64 z, INT64& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const INT64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    // Takes out the leap days passed so far before dividing by 365, so that the last day of a leap
    // cycle does not spill into the next year. For 1970-01-01, doe 135080 gives (135080 - 92 + 3)
    // / 365 = 369, that is March-based year 1969.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = (INT64)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // March-based months 10 and 11 are January and February, so the next line moves them into the
    // following civil year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

bool IsLeap(unsigned y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Seconds since 1970 (UTC) of a time_t-sized value, converted with the zone's rules.
bool LocalOffsetAt(INT64 utcSeconds, INT64& offset)
{
    time_t t = (time_t)utcSeconds;
    struct tm local;
    if (!localtime_r(&t, &local)) return false;
    // Seconds east of UTC with daylight time included, so UTC+2 gives 7200.
    offset = local.tm_gmtoff;
    return true;
}
} // namespace

DWORD WINAPI GetTickCount()
{
    // Keeps the low 32 bits, which wrap after about 49.7 days; intervals come out right only when
    // subtracted as DWORDs.
    return (DWORD)GetTickCount64();
}

ULONGLONG WINAPI GetTickCount64()
{
    return NowNs() / 1000000ull;
}

// Repeats NowNs's choice of clock and its one-second offset, so results can be compared with
// GetTickCount. In real mode they may lag behind it by up to a kernel tick.
DWORD PlatformCoarseTickCount()
{
    if (g_manual.load(std::memory_order_acquire)) return (DWORD)(g_manualNs.load(std::memory_order_acquire) / 1000000ull);
    // The coarse clock is the monotonic clock's last tick: same origin, so the same offset.
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return (DWORD)(((ULONGLONG)ts.tv_sec * 1000000000ull + (ULONGLONG)ts.tv_nsec + 1000000000ull) / 1000000ull);
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count) return FALSE;
    // The count is in nanoseconds and must stay in step with the fixed frequency of 1000000000
    // reported below.
    count->QuadPart = (LONGLONG)NowNs();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency) return FALSE;
    frequency->QuadPart = 1000000000ll;
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds)
{
    if (g_manual.load(std::memory_order_acquire))
    {
        // Under the manual clock the sleep takes no real time: the clock jumps by the whole
        // duration, the hook runs, and the yield gives other threads a chance to act on the new
        // time.
        g_manualNs.fetch_add((ULONGLONG)milliseconds * 1000000ull, std::memory_order_acq_rel);
        ClockMoved();
        sched_yield();
        return;
    }
    if (milliseconds == 0)
    {
        sched_yield();
        return;
    }
    if (milliseconds == INFINITE)
    {
        // An infinite sleep never returns; it is cut into days because the constant would
        // otherwise count as an ordinary number of milliseconds.
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD WINAPI SleepEx(DWORD milliseconds, BOOL)
{
    Sleep(milliseconds);
    return 0;
}

BOOL WINAPI SwitchToThread()
{
    sched_yield();
    return TRUE;
}

void PlatformClockSetManual(ULONGLONG startMilliseconds)
{
    // A start of 0 is raised to 1 ms, so that the tick count does not begin at 0.
    if (startMilliseconds == 0) startMilliseconds = 1;
    // The time is stored before the flag. In the other order, a reader could see manual mode
    // switched on and still read the old time.
    g_manualNs.store(startMilliseconds * 1000000ull, std::memory_order_release);
    g_manual.store(true, std::memory_order_release);
}

// Adds and runs the hook even while the real clock is in use; the sum then goes unseen, and the
// next PlatformClockSetManual overwrites it.
void PlatformClockAdvance(ULONGLONG milliseconds)
{
    g_manualNs.fetch_add(milliseconds * 1000000ull, std::memory_order_acq_rel);
    ClockMoved();
}

void PlatformClockAdvanceNs(ULONGLONG nanoseconds)
{
    g_manualNs.fetch_add(nanoseconds, std::memory_order_acq_rel);
    ClockMoved();
}

void PlatformClockSetAdvanceHook(PLATFORM_CLOCK_HOOK hook)
{
    g_advanceHook.store(hook, std::memory_order_release);
}

void PlatformClockSetReal()
{
    // Readings go back to the monotonic clock, which has no relation to the manual value, so time
    // may appear to jump either way.
    g_manual.store(false, std::memory_order_release);
}

BOOL PlatformClockIsManual()
{
    return g_manual.load(std::memory_order_acquire) ? TRUE : FALSE;
}

// ---------------------------------------------------------------- calendar time

void WINAPI GetSystemTimeAsFileTime(LPFILETIME time)
{
    if (!time) return;
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    // Seconds and nanoseconds both become 100 ns units, so 1970-01-01 00:00 gives exactly
    // kEpochDelta. A clock set before 1601 is reported as 0.
    INT64 v = (INT64)ts.tv_sec * 10000000 + ts.tv_nsec / 100 + (INT64)kEpochDelta;
    ToFileTime(v < 0 ? 0 : (ULONGLONG)v, time);
}

void WINAPI GetSystemTime(LPSYSTEMTIME time)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    FileTimeToSystemTime(&ft, time);
}

void WINAPI GetLocalTime(LPSYSTEMTIME time)
{
    FILETIME ft, local;
    GetSystemTimeAsFileTime(&ft);
    // When the zone conversion fails, UTC is reported instead of leaving the result unset.
    if (!FileTimeToLocalFileTime(&ft, &local)) local = ft;
    FileTimeToSystemTime(&local, time);
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONGLONG v = FromFileTime(fileTime);
    if (v > kMaxFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Anything finer than a millisecond is dropped here, so converting to SYSTEMTIME and back can
    // lose up to 9999 units.
    ULONGLONG totalMs = v / 10000ull;
    INT64 days = (INT64)(totalMs / 86400000ull);
    ULONGLONG msOfDay = totalMs % 86400000ull;
    // Days from 1601-01-01 to 1970-01-01.
    const INT64 kDays1601 = 134774;
    INT64 y;
    unsigned m, d;
    CivilFromDays(days - kDays1601, y, m, d);
    systemTime->wYear = (WORD)y;
    systemTime->wMonth = (WORD)m;
    systemTime->wDay = (WORD)d;
    // 1601-01-01 was a Monday.
    systemTime->wDayOfWeek = (WORD)((days + 1) % 7);
    systemTime->wHour = (WORD)(msOfDay / 3600000ull);
    // For example, 45296789 ms is 12:34:56.789; dividing by 60000 gives 754, and 754 % 60 is 34.
    systemTime->wMinute = (WORD)(msOfDay / 60000ull % 60);
    systemTime->wSecond = (WORD)(msOfDay / 1000ull % 60);
    systemTime->wMilliseconds = (WORD)(msOfDay % 1000ull);
    return TRUE;
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME fileTime)
{
    static const unsigned kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // wDayOfWeek is not looked at. The month has to be checked here because it indexes kDaysIn
    // below.
    if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    unsigned dim = kDaysIn[st->wMonth - 1] + (st->wMonth == 2 && IsLeap(st->wYear) ? 1 : 0);
    if (st->wDay > dim)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const INT64 kDays1601 = 134774;
    // 1970-01-01 gives 0 + 134774 days, which multiplied out to 100 ns units equals kEpochDelta.
    INT64 days = DaysFromCivil(st->wYear, st->wMonth, st->wDay) + kDays1601;
    ULONGLONG ms = (ULONGLONG)days * 86400000ull + st->wHour * 3600000ull + st->wMinute * 60000ull +
                   st->wSecond * 1000ull + st->wMilliseconds;
    ToFileTime(ms * 10000ull, fileTime);
    return TRUE;
}

BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime)
{
    if (!fileTime || !localFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONGLONG v = FromFileTime(fileTime);
    // The zone lookup needs seconds since 1970, which are negative for earlier times; only the
    // lookup is rounded to seconds, as the shift below works on the full value.
    INT64 utcSeconds = (INT64)(v / 10000000ull) - (INT64)(kEpochDelta / 10000000ull);
    INT64 offset;
    if (!LocalOffsetAt(utcSeconds, offset))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    INT64 shifted = (INT64)v + offset * 10000000;
    // A time just after the start of 1601 moved west would turn negative; it is refused, since
    // stored unsigned it would become a huge date.
    if (shifted < 0 || (ULONGLONG)shifted > kMaxFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ToFileTime((ULONGLONG)shifted, localFileTime);
    return TRUE;
}

BOOL WINAPI LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime)
{
    if (!localFileTime || !fileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ULONGLONG v = FromFileTime(localFileTime);
    INT64 localSeconds = (INT64)(v / 10000000ull) - (INT64)(kEpochDelta / 10000000ull);
    // The offset in force at the local time, found from the offset at the same reading as UTC.
    INT64 offset;
    // The second lookup matters near a clock change. Say the zone goes from +1 to +2 at 01:00 UTC:
    // local 01:30 read as UTC gives +2, but 01:30 minus two hours is 23:30 UTC, where +1 holds, so
    // the result is the correct 00:30 UTC.
    if (!LocalOffsetAt(localSeconds, offset) || !LocalOffsetAt(localSeconds - offset, offset))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    INT64 shifted = (INT64)v - offset * 10000000;
    if (shifted < 0 || (ULONGLONG)shifted > kMaxFileTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ToFileTime((ULONGLONG)shifted, fileTime);
    return TRUE;
}

BOOL WINAPI SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone,
                                            const SYSTEMTIME* universalTime, LPSYSTEMTIME localTime)
{
    FILETIME ft, local;
    // Only a null zone, meaning the process's own, is supported; a zone supplied by the caller is
    // refused.
    if (zone || !universalTime || !localTime)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // No error is set here because the failing conversion has already set it.
    if (!SystemTimeToFileTime(universalTime, &ft) || !FileTimeToLocalFileTime(&ft, &local)) return FALSE;
    return FileTimeToSystemTime(&local, localTime);
}

LONG WINAPI CompareFileTime(const FILETIME* a, const FILETIME* b)
{
    ULONGLONG x = FromFileTime(a), y = FromFileTime(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

DWORD WINAPI GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone)
{
    if (!zone)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return TIME_ZONE_ID_INVALID;
    }
    *zone = TIME_ZONE_INFORMATION{};
    // Loads the timezone variable from the environment. It counts west of UTC, the opposite sign
    // to tm_gmtoff, so a zone at UTC+1 has -3600 and gets a Bias of -60.
    tzset();
    // timezone: seconds west of UTC for standard time.
    zone->Bias = (LONG)(timezone / 60);
    return TIME_ZONE_ID_UNKNOWN;
}
