#pragma once
// Time: the program's millisecond clock and performance counter, sleeping, and calendar time
// (SYSTEMTIME, FILETIME and their conversions).
#include "wintypes.h"

union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    };
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;

union ULARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    };
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};
typedef ULARGE_INTEGER* PULARGE_INTEGER;

// 100-nanosecond intervals since 1601-01-01 00:00:00 UTC (or local time, for a local file time).
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;
typedef FILETIME* PFILETIME;

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;     // 1-12
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
typedef SYSTEMTIME* PSYSTEMTIME;

// Only the null pointer (the current time zone) is accepted where a zone is asked for.
struct TIME_ZONE_INFORMATION
{
    LONG Bias; // minutes west of UTC (standard time)
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias;
};
typedef TIME_ZONE_INFORMATION* LPTIME_ZONE_INFORMATION;

#define TIME_ZONE_ID_INVALID ((DWORD)0xFFFFFFFF)
#define TIME_ZONE_ID_UNKNOWN 0

// ---------------------------------------------------------------- the program clock

// Milliseconds of a monotonic clock; above 0 from the start. The C library's processor-time
// clock is never the program's clock.
DWORD WINAPI GetTickCount();
ULONGLONG WINAPI GetTickCount64();
// The same clock read at the system tick's resolution (a few milliseconds, as Windows' own tick
// count has), several times cheaper: for time stamps on hot roads such as message queues. Never
// ahead of GetTickCount.
DWORD PlatformCoarseTickCount();
// The counter runs in nanoseconds of the same clock; the frequency is 1 000 000 000.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Sleep(0) gives up the rest of the time slice. While the test clock is manual, Sleep moves
// it forward by the time asked instead of waiting.
void WINAPI Sleep(DWORD milliseconds);
// Always 0: no asynchronous calls are queued on this platform.
DWORD WINAPI SleepEx(DWORD milliseconds, BOOL alertable);
// Yields the processor; TRUE.
BOOL WINAPI SwitchToThread();

// Test hook for the program clock (GetTickCount, GetTickCount64, the performance counter,
// Sleep). A manual clock stands still at the given time (above 0) until it is advanced, so
// that tests never wait for real time. PlatformClockSetReal returns to the system's clock.
void PlatformClockSetManual(ULONGLONG startMilliseconds);
void PlatformClockAdvance(ULONGLONG milliseconds);
void PlatformClockAdvanceNs(ULONGLONG nanoseconds);
void PlatformClockSetReal();
BOOL PlatformClockIsManual();
// Called after every move of the manual clock (advances, and Sleep while manual), so that the
// window layer can wake threads waiting for their timers. Null removes it.
typedef void (*PLATFORM_CLOCK_HOOK)();
void PlatformClockSetAdvanceHook(PLATFORM_CLOCK_HOOK hook);

// ---------------------------------------------------------------- calendar time

void WINAPI GetSystemTime(LPSYSTEMTIME time);
void WINAPI GetLocalTime(LPSYSTEMTIME time);
void WINAPI GetSystemTimeAsFileTime(LPFILETIME time);
// FALSE (ERROR_INVALID_PARAMETER) for a time beyond year 30827 or fields out of range.
BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
// Through the C library's time-zone rules (TZ), with the offset in force at that time.
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
BOOL WINAPI LocalFileTimeToFileTime(const FILETIME* localFileTime, LPFILETIME fileTime);
// zone must be null (the current time zone).
BOOL WINAPI SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone,
                                            const SYSTEMTIME* universalTime, LPSYSTEMTIME localTime);
// -1, 0 or 1.
LONG WINAPI CompareFileTime(const FILETIME* a, const FILETIME* b);

// The C library's current zone (TZ): Bias is the standard offset in minutes west of UTC, the
// daylight fields stay zero (no transition dates are given). TIME_ZONE_ID_UNKNOWN, or
// TIME_ZONE_ID_INVALID (ERROR_INVALID_PARAMETER) without a place for the answer.
DWORD WINAPI GetTimeZoneInformation(LPTIME_ZONE_INFORMATION zone);
