// Dates and times as text by the insert-date field's patterns.
#include <gtest/gtest.h>

#include "app/shell/epdateformatter.h"

#include <ctime>
#include <string>

// The case of a pattern letter matters: for 3:04:05, s:f:m gives 03:04:05 but S:F:M gives 3:4:5. H
// runs from 0 to 11, so 12:30 reads 0:30 PM. An impossible date such as 31 February makes W write
// an error text and w nothing, while R with day 0 just leaves its place empty. Full width widens
// digits and slashes but keeps the space.
TEST(DateText, EachPatternGivesItsText)
{
    // One formatter serves the whole table, so state left by one row would show in the next.
    epDateFormatter formatter;
    // Each row: the time, the pattern, whether full width, and the text.
    const struct
    {
        int year, month, day, hour, minute, second;
        const char16_t* pattern;
        bool fullWidth;
        const char16_t* text;
    } cases[] = {
        {2024, 3, 5, 14, 7, 9, u"N年Y月R日W", false, u"二○二四年三月五日星期二"},
        {2024, 3, 5, 14, 7, 9, u"y/r/n H:f a", false, u"3/5/2024 2:07 PM"},
        {2024, 3, 5, 12, 30, 0, u"H:f a", false, u"0:30 PM"},
        {2024, 3, 5, 12, 30, 0, u"AH时F分", false, u"下午0时30分"},
        {2024, 3, 5, 9, 30, 0, u"AH时F分", false, u"上午9时30分"},
        {2024, 12, 21, 14, 7, 9, u"N年Y月R日", false, u"二○二四年十二月二十一日"},
        {2024, 10, 20, 14, 7, 9, u"Y月R日", false, u"十月二十日"},
        {2024, 3, 5, 14, 7, 9, u"w, E r, n", false, u"Tuesday, March 5, 2024"},
        {2024, 9, 5, 14, 7, 9, u"r-e-o", false, u"5-Sep-24"},
        {2009, 1, 2, 3, 4, 5, u"n-u-i s:f:m S:F:M h", false, u"2009-01-2 03:04:05 3:4:5 03"},
        {2024, 2, 31, 0, 0, 0, u"W|w|", false, u"错误日期||"},
        {2024, 3, 0, 0, 0, 0, u"[R]", false, u"[]"},
        {2024, 3, 5, 14, 7, 9, u"n/y/r", true, u"２０２４／３／５"},
        {2024, 3, 5, 14, 7, 9, u"n年 y", true, u"２０２４年 ３"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(formatter.Format(c.year, c.month, c.day, c.hour, c.minute, c.second, c.pattern,
                                                  c.fullWidth)
                                     .GetString()),
                  c.text)
            << std::u16string(c.pattern).size();
}

// Zero gives no text, which is why day 0 vanishes from "[R]" above; 10 has no leading one, and 20
// has no trailing unit.
TEST(DateText, ChineseNumbersWriteTheTensOnlyWhenThereAreAny)
{
    epDateFormatter formatter;
    const struct
    {
        int value;
        const char16_t* text;
    } cases[] = {{0, u""}, {1, u"一"}, {10, u"十"}, {12, u"十二"}, {20, u"二十"}, {21, u"二十一"}, {99, u"九十九"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(formatter.FormatField(c.value, 3).GetString()), c.text) << c.value;
}

TEST(DateText, ATimeValueIsTakenInLocalTime)
{
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // Months count from 0 here, so 2 is March, written as 03 below.
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 14;
    local.tm_min = 7;
    local.tm_sec = 9;
    // A negative value lets mktime work out daylight saving; a fixed 0 could shift the hour in
    // zones where it applies on that day.
    local.tm_isdst = -1;
    const INT64 time = (INT64)std::mktime(&local);
    epDateFormatter formatter;
    EXPECT_EQ(std::u16string(formatter.FormatTime(time, u"n-u-i s:f:m", FALSE).GetString()), u"2024-03-5 14:07:09");
}
