#pragma once
// Dates and times as text by a pattern of one-letter codes, for the insert-date field: Chinese
// numerals, Chinese and English weekday and month names, morning and afternoon marks, and, when
// asked, full-width characters. A letter of the pattern becomes its field; every other
// character is copied:
//   N year in Chinese digits, n year, o year in two digits;
//   Y month as a Chinese number, y month, u month in two digits, E English month, e its first
//   three letters;
//   R day as a Chinese number, r and i day; W Chinese weekday, w English weekday;
//   S hour, s hour in two digits, H and h the same on the twelve-hour clock;
//   F and f minute, M and m second (one or two digits);
//   A 上午 or 下午, a AM or PM.
// A day that does not exist in its month has the weekday "错误日期" (W) or none (w).
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class epDateFormatter
{
public:
    epDateFormatter() = default;
    Z_NO_COPY(epDateFormatter);

    // Month 1 to 12, hour 0 to 23. With fullWidth every printable ASCII character of the text
    // takes its full-width form.
    zwstr Format(int year, int month, int day, int hour, int minute, int second, const WCHAR* pattern,
                 BOOL fullWidth);
    // The same for a time in seconds since 1970, taken in local time.
    zwstr FormatTime(INT64 time, const WCHAR* pattern, BOOL fullWidth);

    // The text of one field: 0 Chinese digits, 1 decimal, 2 two decimal digits, 3 a Chinese
    // number (0 to 99), 4 the name table's entry (Chinese weekday), 5 English month, 6 its first
    // three letters, 7 English weekday, 8 上午/下午, 9 AM/PM.
    zwstr FormatField(int value, int kind);

private:
    // "错误日期", the weekdays from Sunday, 上午 and 下午, then the unit characters; made on first
    // use.
    const zWstrArray& Names();

    zWstrArray m_names;
};
