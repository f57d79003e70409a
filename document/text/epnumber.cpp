// Number styles: writing and reading integers in the seventeen numbering styles.
#include "document/text/epnumber.h"
#include <limits>
#include "base/ztstr.h"
#include "document/core/essettings.h"

namespace
{
// Negative, so it cannot be mistaken for a reading: zero is a valid result and no reader here
// yields less.
const INT64 kNoNumber = -1;
const int kMaxStyle = 16;

// Positions in the Chinese tables.
enum : int
{
    // Positions 1 to 9 are the digits themselves, so a digit's value serves directly as its index.
    CN_ZERO = 0,
    CN_TEN = 10,
    CN_HUNDRED = 11,
    CN_THOUSAND = 12,
    CN_TEN_THOUSAND = 13,
    CN_HUNDRED_MILLION = 14,
    CN_TRILLION = 15,
};

// The table of a style code; empty for codes without one.
zwstr Table(int code)
{
    zwstr table;
    epGetNumberString(code, table);
    return table;
}

// value += digit x place, with the place advanced by base afterwards; false when the sum would
// pass the 64-bit range. A place beyond the range is remembered as such, so that leading zeros
// of a long text still read.
class PlaceValue
{
public:
    explicit PlaceValue(INT64 base) : m_base(base) {}
    bool Add(INT64 digit)
    {
        if (digit != 0)
        {
            // Dividing instead of multiplying tests the product before it can overflow. In base
            // 10, 9223372036854775807 still reads, and one more fails at the sum below.
            if (m_overflow || digit > std::numeric_limits<INT64>::max() / m_place) return false;
            const INT64 term = digit * m_place;
            if (m_value > std::numeric_limits<INT64>::max() - term) return false;
            m_value += term;
        }
        // Only noted here, not refused: the digit just added was fine, and further digits matter
        // only if they are not zero.
        if (m_place > std::numeric_limits<INT64>::max() / m_base)
            m_overflow = true;
        else
            m_place *= m_base;
        return true;
    }
    INT64 Value() const { return m_value; }

private:
    INT64 m_base;
    INT64 m_place = 1;
    INT64 m_value = 0;
    bool m_overflow = false;
};

// The branch 戌 (U+620C) has been typed and stored as its look-alike 戍 (U+620D), which this
// program itself once wrote: read as text, both are the branch.
WCHAR AsWrittenInTables(WCHAR c)
{
    return c == 0x620D ? 0x620C : c;
}

// Position of c in the table, or -1.
int PositionIn(const zwstr& table, WCHAR c)
{
    // The zero character is never a position, whatever the table holds.
    return c ? table.Find(AsWrittenInTables(c)) : -1;
}

// The Chinese position of c in the table of code 4, then of code 5; -1 in neither.
int ChinesePosition(WCHAR c)
{
    // Both tables share one layout, so a text may mix characters of the two styles and still read.
    int p = PositionIn(Table(4), c);
    return p >= 0 ? p : PositionIn(Table(5), c);
}

// The text read right to left as digits whose value digitOf gives (-1: not a digit).
template <class DigitOf> INT64 ReadPlaces(const zwstr& text, INT64 base, DigitOf digitOf)
{
    // Starting from the right gives each character its place without knowing the length: "12" is 2
    // * 1 + 1 * 10. One foreign character or an overflow voids the whole text.
    if (text.IsEmpty()) return kNoNumber;
    PlaceValue value(base);
    for (int i = text.GetLength() - 1; i >= 0; i--)
    {
        const int digit = digitOf(text[i]);
        if (digit < 0 || !value.Add(digit)) return kNoNumber;
    }
    return value.Value();
}
} // namespace

// For an unknown code min and max are left as the caller set them.
void epn_get_number_range(int code, int& min, int& max)
{
    static const int kMin[kMaxStyle + 1] = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const int kMax[kMaxStyle + 1] = {0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF,
                                           32767,      32767,      12,         10,         10,         12,
                                           60,         20,         20,         10,         10};
    if (code < 0 || code > kMaxStyle) return;
    min = kMin[code];
    max = kMax[code];
}

zwstr epn_get_number_string(int n, int code)
{
    // An empty range to start with, so a code that epn_get_number_range does not know counts as
    // out of range and gets plain digits.
    int min = 1, max = 0;
    epn_get_number_range(code, min, max);
    if (n < min || n > max || code == 0 || code == 1)
    {
        // Also the fallback for numbers a style cannot write: 13 in style 8, which ends at 12,
        // comes out as "13".
        zwstr out = Int64String(n, 10);
        if (code == 1) epn_to_double_string(out);
        return out;
    }
    switch (code)
    {
    case 2:
    case 3: return epn_get_abc_number(n, code);
    case 4:
    case 5: return epn_get_chinese_number(n, code);
    case 6:
    case 7: return epn_get_greece_number(n, code);
    case 12: return epn_get_60jz(n);
    default: break;
    }
    // The remaining styles have one character per number, counted from 1; their minimum of 1 keeps
    // n - 1 from going negative. A table shorter than the range gives an empty text.
    const zwstr table = Table(code);
    zwstr out;
    if (n - 1 < table.GetLength()) out.Append(table[n - 1]);
    return out;
}

zwstr epn_get_abc_number(int n, int code)
{
    const WCHAR base = code == 2 ? u'a' : u'A';
    zwstr out;
    // There is no zero letter, hence the n - 1 in both steps. For 28, 27 % 26 = 1 puts b, 27 / 26
    // = 1 remains and puts a before it: "ab". 26 is "z" and 27 is "aa". Zero or less gives an
    // empty text.
    while (n > 0)
    {
        out.InsertChar(0, (WCHAR)(base + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return out;
}

namespace
{
zwstr GreecePiece(int n, const WCHAR* const pieces[9])
{
    // A digit of 0 adds nothing, which is what lets epn_get_greece_number call all three places
    // unconditionally.
    zwstr out;
    if (n >= 1 && n <= 9) out.Append(pieces[n - 1]);
    return out;
}
} // namespace

zwstr epn_get_greece_1(int n)
{
    static const WCHAR* const kUnits[9] = {u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX"};
    return GreecePiece(n, kUnits);
}

zwstr epn_get_greece_10(int n)
{
    static const WCHAR* const kTens[9] = {u"X", u"XX", u"XXX", u"XL", u"L", u"LX", u"LXX", u"LXXX", u"XC"};
    return GreecePiece(n, kTens);
}

zwstr epn_get_greece_100(int n)
{
    static const WCHAR* const kHundreds[9] = {u"C", u"CC", u"CCC", u"CD", u"D", u"DC", u"DCC", u"DCCC", u"CM"};
    return GreecePiece(n, kHundreds);
}

// Writes Roman numerals, in small letters for code 7. 1994 gives M, then 9 hundreds CM, 9 tens XC
// and 4 units IV: "MCMXCIV". Thousands are repeated M, so the length grows with n.
zwstr epn_get_greece_number(int n, int code)
{
    zwstr out;
    if (n < 1) return out;
    for (int i = n / 1000; i > 0; i--)
        out.Append(u'M');
    out += epn_get_greece_100((n % 1000) / 100);
    out += epn_get_greece_10((n % 100) / 10);
    out += epn_get_greece_1(n % 10);
    if (code == 7)
        for (int i = 0; i < out.GetLength(); i++)
            out[i] = (WCHAR)(out[i] + 32);
    return out;
}

// Goes through twelve decimal places from the highest, in groups of four: thousand, hundred and
// ten inside a group, then the group's own unit at places 8 and 4. A run of zeros is only
// remembered and written as one zero before the next digit, so 10005 is one, ten thousand, zero,
// five, and trailing zeros leave no trace.
zwstr epn_get_chinese_number(int n, int code)
{
    const zwstr table = Table(code == 5 ? 5 : 4);
    zwstr out;
    bool zero = false;
    // Nonzero digits above the ones of the current group. They make the group's unit appear even
    // when its ones digit is 0, as in 100000: one, ten, ten thousand.
    int group = 0;
    auto emitZero = [&] {
        if (!zero) return;
        out.Append(table[CN_ZERO]);
        zero = false;
    };
    INT64 rest = n;
    INT64 placeValue = 100000000000LL;
    for (int place = 11; place >= 0; place--, placeValue /= 10)
    {
        const INT64 d = rest / placeValue;
        rest -= d * placeValue;
        // Leading zeros are skipped before they can set the zero flag.
        if (d == 0 && out.IsEmpty()) continue;
        // d is a single digit for every place but the highest, which a 32-bit n never fills.
        const WCHAR digit = d > 0 && d <= 9 ? table[(int)d] : table[CN_ZERO];
        if (place == 8)
        {
            if (d > 0) out.Append(digit);
            // An empty group writes no unit: 100000005 has no ten thousand in it.
            if (d > 0 || group > 0) out.Append(table[CN_HUNDRED_MILLION]);
            group = 0;
        }
        else if (place == 4)
        {
            if (d > 0)
            {
                emitZero();
                out.Append(digit);
            }
            if (d > 0 || group > 0) out.Append(table[CN_TEN_THOUSAND]);
            group = 0;
        }
        else if (place == 0)
        {
            if (d > 0)
            {
                emitZero();
                out.Append(digit);
            }
        }
        else if (d > 0)
        {
            emitZero();
            const int unit = place % 4 == 3 ? CN_THOUSAND : place % 4 == 2 ? CN_HUNDRED : CN_TEN;
            // 10-19 begin with ten alone in the plain numerals.
            const bool tenAlone = place == 1 && d == 1 && code != 5 && out.IsEmpty();
            // 12 is ten, two; 112 keeps the one before the ten because out already holds the
            // hundred. Code 5 writes the one in both.
            if (!tenAlone) out.Append(digit);
            out.Append(table[unit]);
            group++;
        }
        if (d == 0 && !out.IsEmpty()) zero = true;
    }
    // Reached with nothing written when n is 0.
    if (out.IsEmpty()) out.Append(table[CN_ZERO]);
    return out;
}

zwstr epn_get_60jz(int n)
{
    zwstr out;
    if (n < 1 || n > 60) return out;
    const zwstr stems = Table(10), branches = Table(11);
    // The two cycles run side by side and meet again only after 60, the least common multiple of
    // 10 and 12, so each n has its own pair: 11 takes the first stem with the eleventh branch.
    out.Append(stems[(n - 1) % 10]);
    out.Append(branches[(n - 1) % 12]);
    return out;
}

void epn_to_double_string(zwstr& text)
{
    // Shifts every character in place without a check: 0x30 becomes 0xFF10, and a minus sign gets
    // its full-width form too. The text must be printable ASCII without blanks.
    for (int i = 0; i < text.GetLength(); i++)
        text[i] = (WCHAR)(text[i] + 0xFEE0);
}

int epn_get_number_type(WCHAR c)
{
    if (c >= u'0' && c <= u'9') return 0;
    if (c >= 0xFF10 && c <= 0xFF19) return 1;
    if (c >= u'a' && c <= u'z') return 2;
    if (c >= u'A' && c <= u'Z') return 3;
    // Tables are tried in ascending order, so a character found in several of them reports the
    // lowest code. Latin letters have already returned 2 or 3.
    for (int code = 4; code <= kMaxStyle; code++)
        if (PositionIn(Table(code), c) >= 0) return code;
    return -1;
}

INT64 epn_number_to_number(zwstr text)
{
    return ReadPlaces(text, 10, [](WCHAR c) {
        if (c >= u'0' && c <= u'9') return (int)(c - u'0');
        if (c >= 0xFF10 && c <= 0xFF19) return (int)(c - 0xFF10);
        return -1;
    });
}

// The inverse of epn_get_abc_number, with letters worth 1 to 26: "AB" is 2 + 1 * 26 = 28. Capitals
// and small letters may be mixed.
INT64 epn_letter_to_number(zwstr text)
{
    return ReadPlaces(text, 26, [](WCHAR c) {
        if (c >= u'A' && c <= u'Z') return (int)(c - u'A' + 1);
        if (c >= u'a' && c <= u'z') return (int)(c - u'a' + 1);
        return -1;
    });
}

// First reads digits with units: digit waits for its unit, section sums the current group below
// ten thousand, total holds the finished groups. Two, hundred, three, ten, five gives 200, then
// 230, then 235 at the end. Anything that breaks this grammar sets stopped, and the text is read
// again from scratch as bare digits.
INT64 epn_chinease_to_number(zwstr text)
{
    if (text.IsEmpty()) return kNoNumber;
    // Larger than every unit, so that the first unit of a group is accepted whatever it is.
    const INT64 kStart = 10000000000LL;
    INT64 total = 0, section = 0, digit = 0, lastSmall = kStart, lastLarge = kStart;
    bool stopped = false;
    for (int i = 0; i < text.GetLength() && !stopped; i++)
    {
        const int p = ChinesePosition(text[i]);
        if (p < 0)
            stopped = true;
        else if (p == CN_ZERO)
            continue;
        else if (p <= 9)
        {
            // Two digits in a row cannot be a number with units; two, zero, two, four stops here
            // and reads as 2024 in the second pass.
            if (digit) stopped = true;
            else digit = p;
        }
        else if (p == CN_TEN)
        {
            if (lastSmall <= 10) stopped = true;
            else
            {
                // Ten alone counts as one ten, so ten, two is 12. Hundred and thousand below
                // insist on a digit.
                section += (digit ? digit : 1) * 10;
                digit = 0;
                lastSmall = 10;
            }
        }
        else if (p == CN_HUNDRED || p == CN_THOUSAND)
        {
            const INT64 unit = p == CN_HUNDRED ? 100 : 1000;
            if (lastSmall <= unit || !digit) stopped = true;
            else
            {
                section += digit * unit;
                digit = 0;
                lastSmall = unit;
            }
        }
        else if (p == CN_TEN_THOUSAND || p == CN_HUNDRED_MILLION)
        {
            const INT64 unit = p == CN_TEN_THOUSAND ? 10000 : 100000000;
            // Large units must fall strictly and need a number before them, which also keeps total
            // far inside the 64-bit range.
            if (lastLarge <= unit || (section == 0 && digit == 0)) stopped = true;
            else
            {
                total += (section + digit) * unit;
                section = digit = 0;
                // A new group starts, so thousand may come again after ten thousand.
                lastSmall = kStart;
                lastLarge = unit;
            }
        }
        else
            stopped = true;
    }
    if (!stopped) return total + section + digit;
    // A plain string of Chinese digits, as years are written.
    return ReadPlaces(text, 10, [](WCHAR c) {
        // The circle U+25CB is taken as a zero in this pass, without asking the tables.
        if (c == 0x25CB) return 0;
        const int p = ChinesePosition(c);
        return p >= 0 && p <= 9 ? p : -1;
    });
}

INT64 jiazi60_to_number(zwstr text)
{
    if (text.GetLength() != 2) return kNoNumber;
    // Only the second character can be a branch, so only it is normalised before comparing with
    // what epn_get_60jz writes.
    text[1] = AsWrittenInTables(text[1]);
    // Trying all sixty also refuses a stem and branch that never meet in the cycle.
    for (int n = 1; n <= 60; n++)
        if (epn_get_60jz(n) == text.GetString()) return n;
    return kNoNumber;
}

// Reads trimmed text in the style given by code. On success code may be changed to the style
// actually recognised; on failure it keeps its value and the result is -1. Styles without a case,
// such as 6 and 7, are not read.
INT64 epn_get_number(int& code, zwstr text)
{
    text.trim();
    if (text.IsEmpty()) return kNoNumber;
    INT64 value = kNoNumber;
    int reported = code;
    switch (code)
    {
    case 0:
    case 1: value = epn_number_to_number(text); break;
    case 2:
    case 3: value = epn_letter_to_number(text); break;
    case 4:
    case 5: value = epn_chinease_to_number(text); break;
    case 10:
    case 11:
    case 12:
        // Two characters are taken as a stem and branch pair whichever of the three codes was
        // asked for, and reported as 12.
        if (text.GetLength() == 2)
        {
            value = jiazi60_to_number(text);
            reported = 12;
            break;
        }
        reported = 10;
        [[fallthrough]];
    case 8:
    case 9:
    case 13:
    case 14:
    case 15:
    case 16:
        if (text.GetLength() == 1)
        {
            const int p = PositionIn(Table(code), text[0]);
            // Undoes the table[n - 1] of epn_get_number_string: position 0 is the number 1.
            if (p >= 0) value = p + 1;
        }
        break;
    default: break;
    }
    if (value >= 0) code = reported;
    return value;
}
