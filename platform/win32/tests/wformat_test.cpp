// The Windows printf family: wide and narrow rules, sizes, flags, limits and refusals.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace
{

// Turns a negative result into "<error>", so a refused format shows up as a plain mismatch in the
// caller's comparison. On success the returned count must equal the length of the text, so each
// call through W tests the return value as well.
std::u16string W(const WCHAR* format, ...)
{
    WCHAR buf[2048];
    va_list ap;
    va_start(ap, format);
    int n = vswprintf_s(buf, 2048, format, ap);
    va_end(ap);
    if (n < 0) return u"<error>";
    EXPECT_EQ(size_t(n), u16len(buf));
    return buf;
}

std::string A(const char* format, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, format);
    int n = vsprintf_s(buf, 2048, format, ap);
    va_end(ap);
    if (n < 0) return "<error>";
    EXPECT_EQ(size_t(n), strlen(buf));
    return buf;
}

// Passes no buffer at all: the result is the length the text would need, without the terminator,
// or -1 for a refused format.
int CountW(const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = _vscwprintf(format, ap);
    va_end(ap);
    return n;
}

// wvsprintfW takes no buffer size, so out must have room for 1024 units, terminator included, the
// most that the limit test below lets it write.
int WsprintfInto(WCHAR* out, const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = wvsprintfW(out, format, ap);
    va_end(ap);
    return n;
}

} // namespace

// In a wide format %s and %c read wide arguments and %S and %C narrow ones, while h, l and w fix
// the width. Variable arguments are not converted to fit, so each literal must have the width its
// specifier reads.
TEST(WideFormat, StringAndCharacterWidthRules)
{
    EXPECT_EQ(W(u"[%s]", u"wide"), u"[wide]");
    EXPECT_EQ(W(u"[%ls]", u"wide"), u"[wide]");
    EXPECT_EQ(W(u"[%ws]", u"wide"), u"[wide]");
    EXPECT_EQ(W(u"[%hs]", "narrow"), u"[narrow]");
    EXPECT_EQ(W(u"[%S]", "narrow"), u"[narrow]");
    EXPECT_EQ(W(u"[%c%c]", u'\x4E2D', u'x'), u"[\x4E2Dx]");
    EXPECT_EQ(W(u"[%hc%C]", 'a', 'b'), u"[ab]");
    EXPECT_EQ(W(u"[%lc]", u'\x00E9'), u"[\x00E9]");
    // The cast gives the variable argument the pointer type the format reads. A null string prints
    // as (null) instead of being followed.
    EXPECT_EQ(W(u"[%s]", static_cast<const WCHAR*>(nullptr)), u"[(null)]");
    EXPECT_EQ(W(u"[%hs]", static_cast<const char*>(nullptr)), u"[(null)]");
}

// In code page 936 each of these two characters takes two bytes. A precision of 3 counts bytes, so
// the first character fits and the second, which would end at byte 4, is left out whole.
TEST(WideFormat, NarrowTextGoesThroughTheAnsiCodePage)
{
    // The code page outlasts the test, so the old one is put back on the last line. The checks in
    // between are EXPECTs, which let a failing test still reach it.
    UINT old = GetACP();
    ASSERT_TRUE(SetAnsiCodePage(936));
    EXPECT_EQ(W(u"%hs", "\xD6\xD0\xCE\xC4"), u"\x4E2D\x6587"); // GBK for the two characters
    EXPECT_EQ(A("%ls", u"\x4E2D\x6587"), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(A("%S", u"ab"), "ab");
    // A narrow precision never cuts a double-byte character in half.
    EXPECT_EQ(A("[%.3ls]", u"\x4E2D\x6587"), "[\xD6\xD0]");
    SetAnsiCodePage(old);
}

TEST(WideFormat, Integers)
{
    EXPECT_EQ(W(u"%d|%i|%u", -42, 7, 42u), u"-42|7|42");
    EXPECT_EQ(W(u"%u", -1), u"4294967295");
    EXPECT_EQ(W(u"%x|%X|%o", 255, 255, 8), u"ff|FF|10");
    // The # flag adds 0x, 0X or a leading 0, but a zero value under %#x gets no prefix.
    EXPECT_EQ(W(u"%#x|%#X|%#o|%#x", 255, 255, 8, 0), u"0xff|0XFF|010|0");
    // LONG has 32 bits here even where the native long has 64, so LONG(-1) must print eight f
    // digits, not sixteen.
    EXPECT_EQ(W(u"%ld|%lu|%lx", LONG(-5), ULONG(4000000000u), LONG(-1)), u"-5|4000000000|ffffffff");
    EXPECT_EQ(W(u"%I64d|%lld", INT64_MIN, 1234567890123LL), u"-9223372036854775808|1234567890123");
    EXPECT_EQ(W(u"%I64u|%I64x|%I64X", UINT64_MAX, UINT64(0xABCDEF0123ull), UINT64(255)),
              u"18446744073709551615|abcdef0123|FF");
    EXPECT_EQ(W(u"%I32d|%Iu|%zu", -3, size_t(1) << 40, size_t(9)), u"-3|1099511627776|9");
    // h keeps the low 16 bits and hh the low 8: 70000 - 65536 = 4464 and 300 - 256 = 44.
    EXPECT_EQ(W(u"%hd|%hu|%hhd", 70000, 70000, 300), u"4464|4464|44");
}

TEST(WideFormat, FlagsWidthsAndPrecisions)
{
    struct Row
    {
        const WCHAR* format;
        int value;
        const WCHAR* expected;
    };
    // A sign counts towards the width, a minus flag or a precision switches zero padding off, and
    // a precision of 0 prints no digits for 0. So %08.3d turns 7 into 007 and then pads with five
    // spaces.
    const Row rows[] = {
        {u"[%5d]", 42, u"[   42]"},       {u"[%-5d]", 42, u"[42   ]"},     {u"[%05d]", 42, u"[00042]"},
        {u"[%05d]", -42, u"[-0042]"},     {u"[%+d]", 42, u"[+42]"},        {u"[% d]", 42, u"[ 42]"},
        {u"[%+d]", -42, u"[-42]"},        {u"[%.4d]", 42, u"[0042]"},      {u"[%8.4d]", -42, u"[   -0042]"},
        {u"[%-05d]", 42, u"[42   ]"},     {u"[%08.3d]", 7, u"[     007]"}, {u"[%.0d]", 0, u"[]"},
        {u"[%#08x]", 255, u"[0x0000ff]"}, {u"[%1d]", 12345, u"[12345]"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(W(r.format, r.value), r.expected) << std::string(r.format, r.format + u16len(r.format));

    EXPECT_EQ(W(u"[%*d]", 6, 42), u"[    42]");
    // A negative width from * means left alignment in its absolute value. A negative precision,
    // two lines on, counts as none given.
    EXPECT_EQ(W(u"[%*d]", -6, 42), u"[42    ]");
    EXPECT_EQ(W(u"[%.*s]", 3, u"abcdef"), u"[abc]");
    EXPECT_EQ(W(u"[%.*s]", -1, u"abcdef"), u"[abcdef]");
    EXPECT_EQ(W(u"[%10.3s]", u"abcdef"), u"[       abc]");
    EXPECT_EQ(W(u"[%-6s]", u"ab"), u"[ab    ]");
    EXPECT_EQ(W(u"[%.2hs]", "abc"), u"[ab]");
    EXPECT_EQ(W(u"[%3c]", u'x'), u"[  x]");
    EXPECT_EQ(W(u"100%%"), u"100%");
}

TEST(WideFormat, FloatingPoint)
{
    EXPECT_EQ(W(u"[%05.1f]", 3.14159), u"[003.1]");
    EXPECT_EQ(W(u"[%f]", 1.5), u"[1.500000]");
    // The double nearest to 0.005 lies slightly above it, so this is no tie and rounds away from
    // zero.
    EXPECT_EQ(W(u"[%.2f]", -0.005), u"[-0.01]");
    EXPECT_EQ(W(u"[%e]", 12345.678), u"[1.234568e+04]");
    EXPECT_EQ(W(u"[%E]", 0.00012), u"[1.200000E-04]");
    // %g changes to an exponent below -4 or from the precision, 6 by default, upwards: 0.0001 has
    // exponent -4 and stays plain, 123456789 has 8 and does not.
    EXPECT_EQ(W(u"[%g|%g|%G]", 0.0001, 123456789.0, 1e-10), u"[0.0001|1.23457e+08|1E-10]");
    EXPECT_EQ(W(u"[%-8.2f|%+.1f]", 2.5, 2.26), u"[2.50    |+2.3]");
    EXPECT_EQ(W(u"[%#.0f]", 3.0), u"[3.]");
    EXPECT_EQ(W(u"%d %.1f %s", 1, 2.0, u"x"), u"1 2.0 x"); // arguments stay in step around a double
    std::u16string big = W(u"%.0f", 1e300);
    EXPECT_EQ(big.size(), 301u);
}

TEST(WideFormat, PointersArePaddedUpperCaseHex)
{
    void* p = reinterpret_cast<void*>(uintptr_t(0x1234ABCD));
    // Two digits per byte without 0x: with 8-byte pointers eight zeros go in front of the eight
    // digits, with 4-byte pointers none.
    std::u16string expected(2 * sizeof(void*) - 8, u'0');
    expected += u"1234ABCD";
    EXPECT_EQ(W(u"%p", p), expected);
}

TEST(WideFormat, RefusedAndBadFormats)
{
    WCHAR buf[64] = u"keep";
    int n = 0;
    EXPECT_EQ(swprintf_s(buf, 64, u"a%n", &n), -1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(swprintf_s(buf, 64, u"%y", 1), -1);
    EXPECT_EQ(swprintf_s(buf, 64, u"abc%"), -1);
    EXPECT_EQ(CountW(u"a%n", &n), -1);
    // Still zero, so neither of the %n calls above stored a count through the pointer.
    EXPECT_EQ(n, 0);
    char nb[16];
    EXPECT_EQ(sprintf_s(nb, 16, "%n", &n), -1);
    EXPECT_EQ(_snprintf(nb, 16, "%n", &n), -1);
    EXPECT_EQ(wsprintfW(buf, u"%n", &n), -1);
}

TEST(WideFormat, SecureFormattingRefusesWhatDoesNotFit)
{
    WCHAR buf[6];
    EXPECT_EQ(swprintf_s(buf, 6, u"%s", u"12345"), 5);
    EXPECT_EQ(std::u16string(buf), u"12345");
    EXPECT_EQ(swprintf_s(buf, 6, u"%s", u"123456"), -1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(swprintf_s(nullptr, 6, u"x"), -1);
    EXPECT_EQ(swprintf_s(buf, 0, u"x"), -1);

    char nb[4];
    EXPECT_EQ(sprintf_s(nb, 4, "%d", 123), 3);
    EXPECT_EQ(sprintf_s(nb, 4, "%d", 1234), -1);
    EXPECT_EQ(nb[0], 0);
}

TEST(WideFormat, CountingAndTruncatingForms)
{
    EXPECT_EQ(CountW(u"%s-%d", u"abc", 12345), 9);
    EXPECT_EQ(CountW(u""), 0);
    EXPECT_EQ(_scprintf("%I64d", INT64(-1)), 2);

    // The # filling shows which units a call left alone: a fifth # after a limit of 4 means
    // nothing went past the limit.
    WCHAR buf[8];
    for (WCHAR& c : buf)
        c = u'#';
    EXPECT_EQ(_snwprintf(buf, 4, u"%s", u"abcd"), 4); // exactly fits: no terminator
    EXPECT_EQ(std::u16string(buf, 5), u"abcd#");
    EXPECT_EQ(_snwprintf(buf, 4, u"%s", u"abcdef"), -1); // cut
    EXPECT_EQ(std::u16string(buf, 5), u"abcd#");
    EXPECT_EQ(_snwprintf(buf, 8, u"%s", u"ab"), 2);
    EXPECT_EQ(_snwprintf(nullptr, 0, u"%s", u"abc"), 3);
    EXPECT_EQ(std::u16string(buf), u"ab");

    char nb[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(_snprintf(nb, 3, "%s", "abcdef"), -1);
    EXPECT_EQ(std::string(nb, 4), "abc#");
}

TEST(WideFormat, NarrowTwinsFollowWindowsRules)
{
    EXPECT_EQ(A("[%s|%hs|%ls|%S]", "n", "h", u"l", u"S"), "[n|h|l|S]");
    EXPECT_EQ(A("[%c|%C|%lc|%hc]", 'a', u'b', u'c', 'd'), "[a|b|c|d]");
    EXPECT_EQ(A("%I64d|%I64u|%ld", INT64_MIN, UINT64_MAX, LONG(-7)),
              "-9223372036854775808|18446744073709551615|-7");
    EXPECT_EQ(A("[%5.1f|%-4d|%04x]", 2.24, 3, 0xAB), "[  2.2|3   |00ab]");
    EXPECT_EQ(A("%s", static_cast<const char*>(nullptr)), "(null)");
}

TEST(WideFormat, WsprintfHasNoFloatingPointAndA1024Limit)
{
    // Larger than the 1024 limit, so that buf[1024] can serve as a marker just past it.
    WCHAR buf[1100];
    EXPECT_EQ(wsprintfW(buf, u"%d-%s-%hs", 5, u"w", "n"), 5);
    EXPECT_EQ(std::u16string(buf), u"5-w-n");
    EXPECT_EQ(wsprintfW(buf, u"%f", 1.0), -1);
    EXPECT_EQ(wsprintfW(buf, u"%g", 1.0), -1);

    std::u16string fits(1023, u'a');
    EXPECT_EQ(WsprintfInto(buf, u"%s", fits.c_str()), 1023);
    EXPECT_EQ(std::u16string(buf), fits);

    // One more character does not fit with its terminator: cut, terminated within 1024, reported.
    for (WCHAR& c : buf)
        c = u'#';
    std::u16string tooLong(1024, u'b');
    EXPECT_EQ(WsprintfInto(buf, u"%s", tooLong.c_str()), -1);
    // 1023 characters are kept and the terminator takes buf[1023], which leaves the # in buf[1024]
    // untouched.
    EXPECT_EQ(u16len(buf), 1023u);
    EXPECT_EQ(buf[1024], u'#');
    EXPECT_EQ(WsprintfInto(buf, u"%s%s", fits.c_str(), fits.c_str()), -1);
    EXPECT_EQ(buf[1024], u'#');
}
