// The recent files' date buckets: the thresholds and the order within a bucket, the caption
// each group takes and which group starts open.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/eprecentdategroups.h"
#include "base/znocopy.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xform.h"
#include "ui/controls/xformbuttons.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarpanel.h"

namespace
{
// 2026-12-31 13:00:00 UTC.
constexpr INT64 kNow = 1798722000;

SYSTEMTIME At(int year, int month, int day, int hour, int minute, int second, int ms)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)year;
    st.wMonth = (WORD)month;
    st.wDay = (WORD)day;
    st.wHour = (WORD)hour;
    st.wMinute = (WORD)minute;
    st.wSecond = (WORD)second;
    st.wMilliseconds = (WORD)ms;
    return st;
}

epRecentFile* Record(const char16_t* title, const SYSTEMTIME& accessed)
{
    auto* record = new epRecentFile;
    record->m_strTitle = title;
    record->m_strPath = zwstr(u"/d/") + title;
    record->m_accessed = accessed;
    return record;
}

std::vector<std::u16string> Titles(const epRecentDateGroups& groups, int bucket)
{
    std::vector<std::u16string> out;
    for (const epRecentFile* r = groups.First(bucket); r; r = r->m_pNext)
        out.push_back(r->m_strTitle.GetString());
    return out;
}

// The caption's text, reached through its own class's member.
struct CaptionText : xxCaptionButton
{
    static const zwstr& Of(const xxCaptionButton* button) { return button->*(&CaptionText::m_strText); }
};

// The captions the groups take, their ids as texts while it lives. Other tests may have
// registered these ids already (the whole command table, texts empty or loaded), so a
// registered one lends its tip and gets it back.
class CaptionTexts
{
public:
    CaptionTexts()
    {
        for (UINT id : {9803u, 9804u, 9805u, 9806u, 9807u, 247u})
        {
            xBtnInfo* info = xBtnInfoList::Find(id);
            if (!info)
            {
                info = new xBtnInfo(id, (WORD)id);
                xBtnInfoList::AddInfo(info);
            }
            m_saved.push_back({info, info->m_tip});
            std::u16string text;
            for (char c : std::to_string(id))
                text += (char16_t)c;
            info->m_tip = text.c_str();
        }
    }
    ~CaptionTexts()
    {
        for (const auto& [info, tip] : m_saved)
            info->m_tip = tip;
    }
    Z_NO_COPY(CaptionTexts);

private:
    std::vector<std::pair<xBtnInfo*, zwstr>> m_saved;
};

struct Built
{
    std::vector<std::u16string> captions;
    std::vector<bool> open;
    std::vector<int> files;
};

Built Build(epRecentDateGroups& groups, int* result)
{
    const CaptionTexts texts;
    xxListPanel list;
    *result = groups.BuildGroups(&list, 11);
    Built out;
    bool caption = true;
    for (xBaseControlPanel* p = list.GetHead(); p; p = p->GetNext(), caption = !caption)
    {
        auto* group = dynamic_cast<xToolbarPanel*>(p);
        if (!group) continue;
        if (caption)
        {
            auto* button = static_cast<xxCaptionButton*>(group->GetFirstButton());
            out.captions.push_back(button ? CaptionText::Of(button).GetString() : u"");
            continue;
        }
        out.open.push_back(p->IsBarVisible() != 0);
        int n = 0;
        for (xToolbarButton* b = group->GetFirstButton(); b; b = b->GetNext())
            ++n;
        out.files.push_back(n);
    }
    return out;
}
// The seconds since 1970 of a UTC calendar time.
INT64 Utc(int year, int month, int day, int hour, int minute)
{
    const SYSTEMTIME st = At(year, month, day, hour, minute, 0, 0);
    FILETIME ft = {};
    EXPECT_TRUE(::SystemTimeToFileTime(&st, &ft));
    const INT64 ticks = (INT64)(((UINT64)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
    return (ticks - 116444736000000000LL) / 10000000LL;
}

// The thresholds are local midnights: the cases pin the zone, the rest run on UTC in any locale.
class RecentDateGroups : public ::testing::Test
{
    testsupport::ScopedTz m_tz{"UTC0"};
};
} // namespace

TEST_F(RecentDateGroups, ThresholdsAreTheMidnightsBackFromNow)
{
    epRecentDateGroups groups(kNow);
    EXPECT_EQ(CompareSystemTime(groups.Threshold(epRecentDateGroups::TODAY), At(2026, 12, 31, 0, 0, 0, 0)), 0);
    EXPECT_EQ(CompareSystemTime(groups.Threshold(epRecentDateGroups::YESTERDAY), At(2026, 12, 30, 0, 0, 0, 0)), 0);
    EXPECT_EQ(CompareSystemTime(groups.Threshold(epRecentDateGroups::LAST_SEVEN_DAYS), At(2026, 12, 24, 0, 0, 0, 0)),
              0);
}

TEST_F(RecentDateGroups, ARecordGoesIntoTheBucketOfItsAccessTime)
{
    const struct
    {
        SYSTEMTIME accessed;
        int bucket;
    } cases[] = {
        {At(2026, 12, 31, 0, 0, 0, 0), epRecentDateGroups::TODAY},
        {At(2026, 12, 30, 23, 59, 59, 999), epRecentDateGroups::YESTERDAY},
        {At(2026, 12, 30, 0, 0, 0, 0), epRecentDateGroups::YESTERDAY},
        {At(2026, 12, 29, 23, 59, 59, 999), epRecentDateGroups::LAST_SEVEN_DAYS},
        {At(2026, 12, 24, 0, 0, 0, 0), epRecentDateGroups::LAST_SEVEN_DAYS},
        {At(2026, 12, 23, 23, 59, 59, 999), epRecentDateGroups::OLDER},
        {At(2025, 1, 1, 12, 0, 0, 0), epRecentDateGroups::OLDER},
    };
    for (const auto& c : cases)
    {
        epRecentDateGroups groups(kNow);
        groups.Insert(Record(u"f", c.accessed));
        EXPECT_EQ(groups.GetCount(), 1);
        for (int b = 0; b < epRecentDateGroups::BUCKETS; ++b)
            EXPECT_EQ(groups.First(b) != nullptr, b == c.bucket)
                << c.accessed.wDay << " " << c.accessed.wHour << " bucket " << b;
    }
}

TEST_F(RecentDateGroups, ABucketRunsNewestFirstAndTiesKeepTheLaterInsertedFirst)
{
    epRecentDateGroups groups(kNow);
    groups.Insert(Record(u"nine", At(2026, 12, 31, 9, 0, 0, 0)));
    groups.Insert(Record(u"eleven", At(2026, 12, 31, 11, 0, 0, 0)));
    groups.Insert(Record(u"ten", At(2026, 12, 31, 10, 0, 0, 0)));
    groups.Insert(Record(u"ten again", At(2026, 12, 31, 10, 0, 0, 0)));
    EXPECT_EQ(Titles(groups, epRecentDateGroups::TODAY),
              (std::vector<std::u16string>{u"eleven", u"ten again", u"ten", u"nine"}));
    EXPECT_EQ(groups.GetCount(), 4);
}

TEST_F(RecentDateGroups, GroupsTakeTheirCaptionsAndOnlyTheFirstStartsOpen)
{
    {
        epRecentDateGroups none(kNow);
        int result = -1;
        const Built built = Build(none, &result);
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(built.captions.empty());
    }
    {
        // Older alone.
        epRecentDateGroups groups(kNow);
        groups.Insert(Record(u"old", At(2020, 5, 1, 8, 0, 0, 0)));
        int result = 0;
        const Built built = Build(groups, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(built.captions, (std::vector<std::u16string>{u"9806"}));
        EXPECT_EQ(built.open, (std::vector<bool>{true}));
    }
    {
        // Yesterday first open, the rest closed; older beside others takes the second caption.
        epRecentDateGroups groups(kNow);
        groups.Insert(Record(u"old", At(2020, 5, 1, 8, 0, 0, 0)));
        groups.Insert(Record(u"y1", At(2026, 12, 30, 8, 0, 0, 0)));
        groups.Insert(Record(u"y2", At(2026, 12, 30, 9, 0, 0, 0)));
        groups.Insert(Record(u"week", At(2026, 12, 26, 9, 0, 0, 0)));
        int result = 0;
        const Built built = Build(groups, &result);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(built.captions, (std::vector<std::u16string>{u"9804", u"9805", u"9807"}));
        EXPECT_EQ(built.open, (std::vector<bool>{true, false, false}));
        EXPECT_EQ(built.files, (std::vector<int>{2, 1, 1}));
    }
}

// Table: the zone, now, and the local dates of today's, yesterday's and the seven-day threshold,
// over the year's and February's ends, zones either side of Greenwich and a change of clocks.
TEST_F(RecentDateGroups, ThresholdsAreLocalMidnightsOnTheCalendarInAnyZone)
{
    const struct
    {
        const char* tz;
        INT64 now;
        SYSTEMTIME today, yesterday, week;
    } cases[] = {
        {"UTC0", Utc(2027, 1, 1, 0, 0), At(2027, 1, 1, 0, 0, 0, 0), At(2026, 12, 31, 0, 0, 0, 0),
         At(2026, 12, 25, 0, 0, 0, 0)},
        {"UTC0", Utc(2028, 3, 1, 12, 0), At(2028, 3, 1, 0, 0, 0, 0), At(2028, 2, 29, 0, 0, 0, 0),
         At(2028, 2, 23, 0, 0, 0, 0)},
        {"UTC0", Utc(2027, 3, 1, 23, 59), At(2027, 3, 1, 0, 0, 0, 0), At(2027, 2, 28, 0, 0, 0, 0),
         At(2027, 2, 22, 0, 0, 0, 0)},
        // 22:00 on New Year's Eve west of Greenwich, already the 1st in UTC.
        {"EST5", Utc(2027, 1, 1, 3, 0), At(2026, 12, 31, 0, 0, 0, 0), At(2026, 12, 30, 0, 0, 0, 0),
         At(2026, 12, 24, 0, 0, 0, 0)},
        // 05:00 on the 1st east of it, still the 31st in UTC.
        {"JST-9", Utc(2026, 12, 31, 20, 0), At(2027, 1, 1, 0, 0, 0, 0), At(2026, 12, 31, 0, 0, 0, 0),
         At(2026, 12, 25, 0, 0, 0, 0)},
        // 00:30 local, four days after the clocks went forward: the week is seven calendar days.
        {"CET-1CEST,M3.5.0,M10.5.0/3", Utc(2027, 3, 31, 22, 30), At(2027, 4, 1, 0, 0, 0, 0),
         At(2027, 3, 31, 0, 0, 0, 0), At(2027, 3, 25, 0, 0, 0, 0)},
    };
    for (const auto& c : cases)
    {
        testsupport::ScopedTz tz(c.tz);
        epRecentDateGroups groups(c.now);
        const SYSTEMTIME* expected[] = {&c.today, &c.yesterday, &c.week};
        for (int b = epRecentDateGroups::TODAY; b < epRecentDateGroups::OLDER; ++b)
        {
            const SYSTEMTIME& got = groups.Threshold(b);
            EXPECT_EQ(CompareSystemTime(got, *expected[b]), 0)
                << c.tz << " " << c.now << " bucket " << b << ": " << got.wYear << "-" << got.wMonth << "-"
                << got.wDay << " " << got.wHour << ":" << got.wMinute;
        }
        // A file opened now is today's.
        epRecentFile* just = Record(u"just", c.today);
        FILETIME utc = {}, local = {};
        const INT64 ticks = c.now * 10000000LL + 116444736000000000LL;
        utc.dwLowDateTime = (DWORD)(ticks & 0xFFFFFFFF);
        utc.dwHighDateTime = (DWORD)((UINT64)ticks >> 32);
        ASSERT_TRUE(::FileTimeToLocalFileTime(&utc, &local));
        ASSERT_TRUE(::FileTimeToSystemTime(&local, &just->m_accessed));
        groups.Insert(just);
        EXPECT_NE(groups.First(epRecentDateGroups::TODAY), nullptr) << c.tz << " " << c.now;
    }
}
