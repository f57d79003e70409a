// The program clock and calendar conversions.
#include <gtest/gtest.h>
#include <windows.h>
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <ctime>
#include <string>

TEST(WinTime, ManualClockDrivesEveryReading)
{
    EXPECT_GT(GetTickCount64(), 0u);
    PlatformClockSetManual(5000);
    EXPECT_EQ(GetTickCount(), 5000u);
    LARGE_INTEGER c, f;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    // The counter must agree with the milliseconds through the frequency: at 10,000,000 counts a
    // second, 5000 ms would read 50,000,000.
    EXPECT_EQ(c.QuadPart, 5000ll * f.QuadPart / 1000);
    Sleep(250);
    EXPECT_EQ(GetTickCount64(), 5250u) << "sleep moves the manual clock";
    PlatformClockAdvance(750);
    EXPECT_EQ(GetTickCount(), 6000u);
    // The clock is shared by the whole process, so a test that sets it by hand must hand back the
    // real one.
    PlatformClockSetReal();
    EXPECT_FALSE(PlatformClockIsManual());
}

namespace
{
int g_moves = 0;
void CountMove()
{
    ++g_moves;
}
} // namespace

// Threads waiting for timers learn of every move of the manual clock.
TEST(WinTime, ManualClockMovesCallTheHook)
{
    g_moves = 0;
    PlatformClockSetAdvanceHook(&CountMove);
    PlatformClockSetManual(1000);
    PlatformClockAdvance(5);
    PlatformClockAdvanceNs(10);
    Sleep(3);
    EXPECT_EQ(3, g_moves);
    // Once the hook is removed, a further advance must leave the count at 3.
    PlatformClockSetAdvanceHook(nullptr);
    PlatformClockAdvance(5);
    EXPECT_EQ(3, g_moves);
    PlatformClockSetReal();
}

TEST(WinTime, CoarseTickCountFollowsTheClockWithoutGettingAhead)
{
    PlatformClockSetManual(4321);
    EXPECT_EQ(4321u, PlatformCoarseTickCount());
    PlatformClockSetReal();
    DWORD coarse = PlatformCoarseTickCount();
    // The fine clock is read second: time passing between the two reads can then only widen the
    // gap, never put the coarse value ahead.
    DWORD fine = GetTickCount();
    EXPECT_LE(coarse, fine);
    EXPECT_LT(fine - coarse, 1000u); // a scheduler tick, not more
}

TEST(WinTime, FileTimeAndSystemTime)
{
    // The third field is the day of the week, which the conversion to a file time ignores; the 0
    // given here comes back as 4, worked out from the date.
    SYSTEMTIME st = {2024, 2, 0, 29, 23, 59, 58, 999};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, 2024);
    EXPECT_EQ(back.wMonth, 2);
    EXPECT_EQ(back.wDay, 29);
    EXPECT_EQ(back.wDayOfWeek, 4) << "a Thursday";
    EXPECT_EQ(back.wMilliseconds, 999);
    // 2023 is not a leap year, so 29 February must be refused.
    SYSTEMTIME bad = {2023, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    // The low half comes first. Together they are the 100 ns steps from 1601 to the start of 1970.
    FILETIME epoch = {0xD53E8000u, 0x019DB1DEu};
    ASSERT_TRUE(FileTimeToSystemTime(&epoch, &back));
    EXPECT_EQ(back.wYear, 1970);
    EXPECT_EQ(back.wDayOfWeek, 4);
    FILETIME local, utc;
    ASSERT_TRUE(FileTimeToLocalFileTime(&epoch, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    EXPECT_EQ(CompareFileTime(&utc, &epoch), 0);
}

namespace
{
using testsupport::ScopedTz;
} // namespace

// UTC is local time plus the bias, so zones east of Greenwich are negative: IST-5:30 gives -(5 *
// 60 + 30) = -330, and BRT3 gives 3 * 60 = 180.
TEST(WinTime, TimeZoneBiasIsTheStandardOffsetInMinutesWest)
{
    struct Case
    {
        const char* tz;
        LONG bias;
    } cases[] = {
        {"UTC0", 0},
        {"CST-8", -480},
        {"IST-5:30", -330},
        {"BRT3", 180},
        // Daylight time is not applied: the standard offset stays.
        {"EST5EDT,M3.2.0,M11.1.0", 300},
    };
    for (const Case& c : cases)
    {
        ScopedTz tz(c.tz);
        TIME_ZONE_INFORMATION info;
        // A value no case expects, so a call that leaves the field untouched fails the check.
        info.Bias = 12345;
        EXPECT_EQ(GetTimeZoneInformation(&info), (DWORD)TIME_ZONE_ID_UNKNOWN) << c.tz;
        EXPECT_EQ(info.Bias, c.bias) << c.tz;
        EXPECT_EQ(info.DaylightBias, 0) << c.tz;
    }
    {
        ScopedTz tz("Asia/Kolkata");
        TIME_ZONE_INFORMATION info;
        GetTimeZoneInformation(&info);
        EXPECT_EQ(info.Bias, -330);
    }
    EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}
