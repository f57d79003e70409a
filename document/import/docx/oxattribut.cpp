// Items of a VML style text and their conversions.
#include "document/import/docx/oxattribut.h"
#include "base/zxml.h"
#include <charconv>
#include <cmath>
#include <string>

namespace
{
// Lengths and angles beyond this are clamped: no shape holds them, and the products of long
// digit strings must not overflow.
constexpr long long kOxMaxStyleValue = 1LL << 30;

long long OxClampStyleValue(long long v)
{
    return v > kOxMaxStyleValue ? kOxMaxStyleValue : v < -kOxMaxStyleValue ? -kOxMaxStyleValue : v;
}

// An integer value of any length; past 2^40 the magnitude stops growing (it clamps anyway).
long long OxIntegerOf(const zwstr& value)
{
    const WCHAR* p = value.GetString();
    bool negative = *p == u'-';
    if (negative) ++p;
    long long v = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (v < (1LL << 40)) v = v * 10 + (*p - u'0');
    return negative ? -v : v;
}

// A decimal value ("-5.25"), read without regard to the locale; beyond the range of a double it
// is infinite with its sign.
double OxDecimalOf(const zwstr& value)
{
    std::string digits;
    digits.reserve((size_t)value.GetLength());
    for (const WCHAR* p = value.GetString(); *p; ++p)
        digits += (char)*p;
    double v = 0.0;
    const char* first = digits.data();
    const char* last = first + digits.size();
    auto result = std::from_chars(first, last, v);
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large, or too small to be told from 0: a digit other than 0 before the point says
        // which.
        bool negative = digits[0] == '-';
        size_t point = digits.find('.');
        if (digits.find_first_not_of("-0") >= point) return 0.0;
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return v;
}

long long OxLengthFactor(const zwstr& unit)
{
    if (unit == u"pt") return 141;
    if (unit == u"in") return 10160;
    if (unit == u"cm") return 4000;
    if (unit == u"mm") return 400;
    if (unit == u"px") return 100;
    if (unit == u"pi" || unit == u"pc") return 1692;
    return 1;
}
} // namespace

// ---------------------------------------------------------------- oxAttribut

oxAttribut::oxAttribut(const WCHAR* chars, int length)
{
    if (!chars) return;
    if (length < 0) length = unicode_string_manager::StrLen(chars);
    text = zwstr(chars, length);
    int colon = text.Find(u':');
    if (colon <= 0) return;
    name = text.Left((unsigned)colon);
    const int start = colon + 1;
    int at = start;
    if (at < length && chars[at] == u'-') ++at;
    int before = 0, after = 0;
    bool point = false;
    for (; at < length; ++at)
    {
        WCHAR ch = chars[at];
        if (ch >= u'0' && ch <= u'9')
            (point ? after : before)++;
        else if (ch == u'.' && !point && before > 0)
            point = true;
        else
            break;
    }
    if (before > 0 && (!point || after > 0))
    {
        kind = point ? KindDecimal : KindInteger;
        value = text.Mid((unsigned)start, (unsigned)(at - start));
        unit = text.Mid((unsigned)at, (unsigned)(length - at));
    }
    else
    {
        kind = KindText;
        value = text.Mid((unsigned)start, (unsigned)(length - start));
    }
}

int oxAttribut::ToLength() const
{
    if (kind == KindInteger) return (int)OxClampStyleValue(OxIntegerOf(value) * OxLengthFactor(unit));
    if (kind != KindDecimal) return 0;
    double length = std::trunc(OxDecimalOf(value) * (double)OxLengthFactor(unit));
    if (length >= (double)kOxMaxStyleValue) return (int)kOxMaxStyleValue;
    if (length <= -(double)kOxMaxStyleValue) return (int)-kOxMaxStyleValue;
    return (int)length;
}

int oxAttribut::ToAngle() const
{
    if (kind != KindInteger) return 0;
    long long angle = OxIntegerOf(value) * 100;
    // A "fd" is 1/65536 degree: 5898240fd is a quarter turn, 9000.
    if (unit == u"fd") angle /= 65536;
    return (int)OxClampStyleValue(angle);
}

int oxAttribut::ToInt(int def) const
{
    return kind == KindInteger ? (int)OxClampStyleValue(OxIntegerOf(value)) : def;
}

// ---------------------------------------------------------------- oxAttributs

oxAttributs::oxAttributs(const WCHAR* text)
{
    if (!text) return;
    int length = unicode_string_manager::StrLen(text);
    if (length > MaxText) return;
    int start = 0;
    for (int at = 0; at <= length; ++at)
    {
        if (at < length && text[at] != u';') continue;
        if (at > start) Append(new oxAttribut(text + start, at - start));
        start = at + 1;
    }
}

void oxForEachStyleItem(const zXmlAttribute* attribute, const std::function<void(const oxAttribut*)>& handler)
{
    if (!attribute || !handler) return;
    oxAttributs items(attribute->toString());
    for (const oxAttribut* item = items.GetHead(); item; item = item->Next())
        handler(item);
}
