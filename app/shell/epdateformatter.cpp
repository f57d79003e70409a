// Dates and times as text by a pattern.
#include "app/shell/epdateformatter.h"
#include "document/core/eptext.h"
#include "ui/controls/wqhelpers.h"

#include <ctime>

namespace
{
// Entries 0 to 9 are indexed by the digit itself. Entry 10, the sign for ten, is used only by kind
// 3.
const WCHAR* const kChineseDigits[] = {u"○", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"};
const WCHAR* const kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                u"July",    u"August",   u"September", u"October", u"November", u"December"};
const WCHAR* const kWeekdays[] = {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};
// Index of 上午 in the table that Names() builds, after the error text at 0 and the weekdays at 1 to
// 7. 下午 must follow directly, because kind 8 reads kMorning + 1.
constexpr int kMorning = 8;
// Distance from an ASCII character to its full-width form: A, 0x41, becomes 0xFF21.
constexpr WCHAR kFullWidthShift = 0xFEE0;

zwstr Decimal(int value)
{
    zwstr text;
    text.Format(u"%d", value);
    return text;
}
} // namespace

const zWstrArray& epDateFormatter::Names()
{
    // An empty table means not loaded yet, so the split runs once per formatter. Kinds 4 and 8
    // read it by fixed index, so the order of the entries must stay.
    if (m_names.GetCount() == 0)
        LoadStringToArray(&m_names, u"错误日期\t星期日\t星期一\t星期二\t星期三\t星期四\t星期五\t星期六\t上午\t下午\t年\t月\t日\t时\t分\t秒\t\n");
    return m_names;
}

// An unknown kind, or a value outside a name table's range, yields empty text, so the field
// vanishes from the result.
zwstr epDateFormatter::FormatField(int value, int kind)
{
    zwstr text;
    switch (kind)
    {
    case 0:
    {
        // Works digit by digit without place values: 2024 becomes 二○二四. A minus sign is copied as
        // it is.
        const zwstr digits = Decimal(value);
        for (const WCHAR* d = digits; *d; ++d)
            if (*d >= u'0' && *d <= u'9')
                text += kChineseDigits[*d - u'0'];
            else
                text += *d;
        break;
    }
    case 1:
        text = Decimal(value);
        break;
    case 2:
        text.Format(u"%02d", value % 100);
        break;
    case 3:
        // A single ten has no digit before it, and a zero unit is left out: 10 gives 十, 12 gives
        // 十二, 20 gives 二十 and 31 gives 三十一.
        if (value / 10 > 0)
        {
            if (value / 10 > 1) text += kChineseDigits[value / 10 % 10];
            text += kChineseDigits[10];
        }
        if (value % 10 > 0) text += kChineseDigits[value % 10];
        break;
    case 4:
        // Index 0 is accepted here but refused by kind 7, which is why a nonexistent date shows
        // the error text for W and nothing for w.
        if (value >= 0 && value < (int)Names().GetCount()) text = Names().GetAt(value);
        break;
    case 5:
    case 6:
        if (value >= 1 && value <= 12) text = kind == 5 ? zwstr(kMonths[value - 1]) : zwstr(kMonths[value - 1], 3);
        break;
    case 7:
        if (value >= 1 && value <= 7) text = kWeekdays[value - 1];
        break;
    case 8:
        if (const WCHAR* name = Names().GetAt(value == 0 ? kMorning : kMorning + 1)) text = name;
        break;
    case 9:
        text = value == 0 ? u"AM" : u"PM";
        break;
    default:
        break;
    }
    return text;
}

zwstr epDateFormatter::Format(int year, int month, int day, int hour, int minute, int second, const WCHAR* pattern,
                              BOOL fullWidth)
{
    zwstr text;
    // A null pattern gives empty text. Field text is appended and not scanned again, so the
    // letters of an inserted month name are not taken as codes.
    for (const WCHAR* p = pattern; p && *p; ++p)
    {
        switch (*p)
        {
        case u'N': text += FormatField(year, 0); break;
        case u'n': text += FormatField(year, 1); break;
        case u'o': text += FormatField(year, 2); break;
        case u'Y': text += FormatField(month, 3); break;
        case u'y': text += FormatField(month, 1); break;
        case u'u': text += FormatField(month, 2); break;
        case u'E': text += FormatField(month, 5); break;
        case u'e': text += FormatField(month, 6); break;
        case u'R': text += FormatField(day, 3); break;
        case u'r':
        case u'i': text += FormatField(day, 1); break;
        case u'W': text += FormatField(wqWeekDay(year, month, day), 4); break;
        case u'w': text += FormatField(wqWeekDay(year, month, day), 7); break;
        case u'S': text += FormatField(hour, 1); break;
        case u's': text += FormatField(hour, 2); break;
        case u'H': text += FormatField(hour % 12, 1); break;
        case u'h': text += FormatField(hour % 12, 2); break;
        case u'F': text += FormatField(minute, 1); break;
        case u'f': text += FormatField(minute, 2); break;
        case u'M': text += FormatField(second, 1); break;
        case u'm': text += FormatField(second, 2); break;
        // Hours 0 to 11 divide to 0, morning, and 12 to 23 to 1, afternoon.
        case u'A': text += FormatField(hour / 12, 8); break;
        case u'a': text += FormatField(hour / 12, 9); break;
        default: text += *p; break;
        }
    }
    // Widening comes last so that it covers field text and copied characters alike. The space,
    // 0x20, lies below the range and stays narrow, as do Chinese characters.
    if (fullWidth)
    {
        zwstr wide;
        for (const WCHAR* c = text; *c; ++c)
            wide += *c >= 0x21 && *c <= 0x7E ? (WCHAR)(*c + kFullWidthShift) : *c;
        return wide;
    }
    return text;
}

zwstr epDateFormatter::FormatTime(INT64 time, const WCHAR* pattern, BOOL fullWidth)
{
    const std::time_t t = (std::time_t)time;
    std::tm local{};
    localtime_r(&t, &local);
    // The C library counts years from 1900 and months from 0, while Format expects the calendar
    // numbers.
    return Format(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  pattern, fullWidth);
}
