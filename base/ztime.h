#pragma once
// Clocks: zTime (calendar seconds since 1970), zTimer (a millisecond stopwatch), and the
// shared monotonic clock with its sleeps.
#include <ctime>
#include <wintypes.h>
#include <wintime.h>

// Seconds since 1970-01-01 00:00:00 UTC; 0 is the null time.
class zTime
{
public:
    zTime() : m_time(0) {}
    zTime(INT64 seconds) : m_time(seconds) {}
    zTime& operator=(INT64 seconds)
    {
        m_time = seconds;
        return *this;
    }
    // Local time; month 1-12, the year in full. dst > 0 daylight time, 0 standard time, < 0
    // the library decides. Out-of-range fields are normalised.
    zTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    // An MS-DOS date and time, as local time.
    zTime(WORD dosDate, WORD dosTime, int dst = -1);
    // The null time for a year below 1900; milliseconds are dropped.
    zTime(const SYSTEMTIME& time, int dst = -1);
    // A file time (UTC); the null time when it cannot be converted.
    zTime(const FILETIME& time, int dst = -1);

    // Now.
    static zTime GetTickCount();
    static int IsValidFILETIME(const FILETIME& time);

    INT64 GetValue() const { return m_time; }
    operator INT64() const { return m_time; }
    bool operator==(const zTime& other) const { return m_time == other.m_time; }
    bool operator!=(const zTime& other) const { return m_time != other.m_time; }
    bool operator<(const zTime& other) const { return m_time < other.m_time; }
    bool operator>(const zTime& other) const { return m_time > other.m_time; }
    bool operator<=(const zTime& other) const { return m_time <= other.m_time; }
    bool operator>=(const zTime& other) const { return m_time >= other.m_time; }

    // Fill the caller's structure; null for a null pointer or a failed conversion.
    struct tm* GetGmtTm(struct tm* out) const;
    struct tm* GetLocalTm(struct tm* out) const;
    bool GetAsSystemTime(SYSTEMTIME& out) const;
    // 0 when the local conversion fails.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    // -1 when the local conversion fails.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // 1 Sunday to 7 Saturday; 0 when the local conversion fails.
    int GetDayOfWeek() const;

private:
    INT64 m_time;
};

// A stopwatch on the program's millisecond clock (zApiGetTickCount), and one process-wide.
class zTimer
{
public:
    zTimer();
    void Restart();
    static void RestartGlobalTimer();
    // Reporting hooks; they report nothing in this system.
    void ClockOut(const WCHAR* label);
    static void ClockOutGlobalTimer(const WCHAR* label);

    static LONG m_tm_global;

private:
    LONG m_tm;
};

// The monotonic clock: never runs backwards, across threads too. Nanoseconds since the
// process's first reading.
INT64 zApiGetPcTimeNS();
INT64 zApiGetPcTimeUS();
// Milliseconds, rounded to the nearest (halves up).
DWORD zApiGetPcTimeMS();
DWORD zApiGetTickCount();
// The rounding of zApiGetPcTimeMS.
DWORD zApiPcTimeNSToMS(INT64 nanoseconds);
void zApiSleepMS(DWORD milliseconds);
// Waits until the clock reaches the deadline: 0 at once when it already has, else 1.
int zApiSleepNS(INT64 deadline);
int zApiSleepUS(INT64 deadline);
// Takes a reading of the clock on each processor in turn.
void zApiAssureValidPcTime();
