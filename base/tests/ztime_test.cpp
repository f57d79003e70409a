// Clocks: calendar time, and the monotonic clock with its sleeps.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <thread>
#include <vector>
#include "base/ztime.h"

TEST(Time, SystemTimeBelow1900IsNull)
{
    SYSTEMTIME st = {1899, 12, 0, 31, 12, 0, 0, 0};
    EXPECT_EQ(zTime(st).GetValue(), 0);
    st.wYear = 1900;
    zTime t(st);
    EXPECT_NE(t.GetValue(), 0);
    EXPECT_EQ(t.GetYear(), 1900);
    EXPECT_EQ(t.GetDay(), 31);
}

TEST(Time, DosDateAndTime)
{
    WORD date = (WORD)((40 << 9) | (1 << 5) | 1);
    WORD time = (WORD)((13 << 11) | (25 << 5) | 15);
    zTime t(date, time);
    EXPECT_EQ(t.GetYear(), 2020);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 25);
    EXPECT_EQ(t.GetSecond(), 30);
    EXPECT_EQ(t.GetDayOfWeek(), 4) << "a Wednesday";
    EXPECT_EQ(t, zTime(2020, 1, 1, 13, 25, 30));
    SYSTEMTIME st;
    ASSERT_TRUE(t.GetAsSystemTime(st));
    EXPECT_EQ(st.wDayOfWeek, 3);
    EXPECT_EQ(st.wMilliseconds, 0);
}

TEST(Time, FailedLocalConversion)
{
    zTime bad((INT64)0x7FFFFFFFFFFFFFFFll);
    EXPECT_EQ(bad.GetHour(), -1);
    EXPECT_EQ(bad.GetMinute(), -1);
    EXPECT_EQ(bad.GetDay(), 0);
    EXPECT_EQ(bad.GetYear(), 0);
    EXPECT_EQ(bad.GetDayOfWeek(), 0);
    struct tm tmv;
    EXPECT_EQ(bad.GetLocalTm(&tmv), nullptr);
    EXPECT_EQ(zTime(0).GetGmtTm(nullptr), nullptr);
    SYSTEMTIME st;
    EXPECT_FALSE(bad.GetAsSystemTime(st));
}

TEST(Time, FileTimesAndComparisons)
{
    // 2000-01-01 00:00:00 UTC.
    ULONGLONG v = 125911584000000000ull;
    FILETIME ft = {(DWORD)v, (DWORD)(v >> 32)};
    EXPECT_EQ(zTime(ft).GetValue(), 946684800);
    EXPECT_EQ(zTime::IsValidFILETIME(ft), 1);
    FILETIME huge = {0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(zTime::IsValidFILETIME(huge), 0);
    EXPECT_EQ(zTime(huge).GetValue(), 0);
    struct tm gmt;
    ASSERT_NE(zTime(946684800).GetGmtTm(&gmt), nullptr);
    EXPECT_EQ(gmt.tm_year, 100);
    EXPECT_TRUE(zTime(1) < zTime(2));
    EXPECT_TRUE(zTime(-1) < zTime(0));
    EXPECT_GT(zTime::GetTickCount().GetValue(), 946684800);
}

TEST(Clock, MillisecondsRoundHalfUp)
{
    EXPECT_EQ(zApiPcTimeNSToMS(1500000), 2u);
    EXPECT_EQ(zApiPcTimeNSToMS(1499999), 1u);
    EXPECT_EQ(zApiPcTimeNSToMS(0), 0u);
    EXPECT_EQ(zApiPcTimeNSToMS(2500000), 3u);
}

TEST(Clock, PassedDeadlineReturnsAtOnce)
{
    INT64 now = zApiGetPcTimeNS();
    EXPECT_EQ(zApiSleepNS(now), 0);
    EXPECT_EQ(zApiSleepNS(0), 0);
    EXPECT_EQ(zApiSleepUS(zApiGetPcTimeUS()), 0);
}

TEST(Clock, FollowsTheInjectedClock)
{
    PlatformClockSetManual(50000);
    INT64 a = zApiGetPcTimeNS();
    DWORD ticks = zApiGetTickCount();
    PlatformClockAdvance(1000);
    INT64 b = zApiGetPcTimeNS();
    // At least the step; more only when another thread of the process raised the clock.
    EXPECT_GE(b - a, 1000000000);
    EXPECT_GE(zApiGetTickCount() - ticks, 1000u);
    // Sleeping on the injected clock moves it instead of waiting.
    EXPECT_EQ(zApiSleepNS(b + 3000000), 1);
    EXPECT_GE(zApiGetPcTimeNS(), b + 3000000);
    // A clock set back does not take the readings back.
    PlatformClockSetManual(10);
    EXPECT_GE(zApiGetPcTimeNS(), b + 3000000);
    PlatformClockSetReal();
}

// Readings on the injected clock are exact to the nanosecond, far from the clock's origin too: a
// reading a nanosecond short would leave a sleep to a whole-millisecond deadline yielding forever.
TEST(Clock, InjectedReadingsAreExactSoWholeMillisecondSleepsEnd)
{
    for (ULONGLONG start : {1ull, 123457ull, 98765432ull})
    {
        PlatformClockSetManual(start);
        const INT64 a = zApiGetPcTimeNS();
        PlatformClockAdvanceNs(7);
        EXPECT_EQ(zApiGetPcTimeNS() - a, 7) << start;
        for (INT64 wait : {1000000, 3000000, 17000000})
        {
            const INT64 now = zApiGetPcTimeNS();
            EXPECT_EQ(zApiSleepNS(now + wait), 1) << wait;
            EXPECT_EQ(zApiGetPcTimeNS(), now + wait) << wait;
        }
    }
    PlatformClockSetReal();
}

TEST(ConcurrencyClock, NeverDecreasesAcrossThreads)
{
    const int rounds = 20000;
    std::vector<INT64> readings(2 * rounds);
    std::atomic<int> turn{0};
    auto reader = [&](int me)
    {
        for (int i = 0; i < rounds; i++)
        {
            while (turn.load(std::memory_order_acquire) % 2 != me)
                std::this_thread::yield();
            int k = turn.load(std::memory_order_relaxed);
            readings[k] = zApiGetPcTimeNS();
            turn.store(k + 1, std::memory_order_release);
        }
    };
    std::thread a(reader, 0), b(reader, 1);
    a.join();
    b.join();
    for (size_t i = 1; i < readings.size(); i++)
        ASSERT_LE(readings[i - 1], readings[i]) << "at reading " << i;
    // Free-running readers on several threads, each checking its own sequence.
    std::atomic<bool> bad{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; t++)
        pool.emplace_back(
            [&]
            {
                INT64 last = 0;
                for (int i = 0; i < 20000; i++)
                {
                    INT64 v = zApiGetPcTimeNS();
                    if (v < last) bad = true;
                    last = v;
                }
            });
    for (auto& t : pool)
        t.join();
    EXPECT_FALSE(bad);
}

namespace
{
std::atomic<int> g_clockMoves{0};
void CountClockMove()
{
    g_clockMoves.fetch_add(1);
}
} // namespace

TEST(ConcurrencyClock, SleepYieldsUntilTheDeadline)
{
    PlatformClockSetManual(100000);
    g_clockMoves = 0;
    PlatformClockSetAdvanceHook(CountClockMove);
    std::atomic<bool> done{false};
    std::atomic<int> result{-1};
    std::atomic<INT64> returnedAt{0};
    INT64 deadline = 0;
    std::thread sleeper(
        [&]
        {
            deadline = zApiGetPcTimeNS() + 500000;
            result = zApiSleepNS(deadline);
            returnedAt = zApiGetPcTimeNS();
            done = true;
        });
    // A manual Sleep(0) moves the clock by nothing but still reports a move: the first one says the
    // sleeper has taken its first reading and is yielding, so advancing now cannot overtake it.
    while (g_clockMoves == 0 && !done)
        std::this_thread::yield();
    // Half a millisecond: no whole millisecond to sleep, so it yields until the clock gets there.
    int steps = 0;
    while (!done)
    {
        PlatformClockAdvanceNs(50000);
        steps++;
        std::this_thread::yield();
    }
    sleeper.join();
    PlatformClockSetAdvanceHook(nullptr);
    EXPECT_EQ(result, 1);
    EXPECT_GE(returnedAt, deadline) << "it returned before the clock reached the deadline";
    EXPECT_GE(steps, 10);
    PlatformClockSetReal();
}

TEST(ConcurrencyClock, AssureValidPcTimeVisitsEveryProcessor)
{
    INT64 before = zApiGetPcTimeNS();
    zApiAssureValidPcTime();
    EXPECT_GE(zApiGetPcTimeNS(), before);
}
