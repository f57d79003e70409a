// Wide C-string functions, number text and the UTF-8 helpers.
#include "base/ztstr.h"
#include "base/zstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace
{

std::u16string S(const zwstr& s)
{
    return std::u16string(s.GetString(), size_t(s.GetLength()));
}

} // namespace

TEST(zTstrCompare, NullsAndCounts)
{
    EXPECT_EQ(scmp(nullptr, nullptr), -1);
    EXPECT_EQ(scmp(u"a", nullptr), -1);
    EXPECT_EQ(scmp(nullptr, u"a"), -1);
    EXPECT_EQ(scmp(u"abc", u"abc"), 0);
    EXPECT_EQ(scmp(u"abc", u"abd"), -1);
    EXPECT_EQ(scmp(u"abd", u"abc"), 1);
    EXPECT_EQ(scmp(u"ab", u"abc"), -1);
    EXPECT_EQ(scmp(u"\x8000", u"a"), 1); // unsigned code units
    EXPECT_EQ(scmp_n(u"abc", u"abc", 0), -1);
    EXPECT_EQ(scmpi_n(u"abc", u"abc", 0), -1);
    EXPECT_EQ(scmp_n(u"abcX", u"abcY", 3), 0);
    EXPECT_EQ(scmp_n(u"ab", u"ab", 10), 0); // a common terminator ends the compare
    EXPECT_EQ(scmp_n(u"ab", u"abc", 10), -1);
    EXPECT_EQ(scmp_n(nullptr, u"a", 1), -1);
}

TEST(zTstrCompare, FoldingIsAsciiOnly)
{
    EXPECT_EQ(scmpi(u"HeLLo", u"hello"), 0);
    EXPECT_NE(scmpi(u"\x00C9", u"\x00E9"), 0);
    EXPECT_EQ(scmpi(u"[", u"a"), -1); // '[' sits below the folded letters
    EXPECT_EQ(scmpi_n(u"ABCx", u"abcy", 3), 0);
    EXPECT_EQ(scmpi_n(u"ABCx", u"abcy", 4), -1);

    WCHAR s[] = u"Mixed \x00C9 Case-9";
    slwr(s);
    EXPECT_EQ(std::u16string(s), u"mixed \x00C9 case-9");
    supr(s);
    EXPECT_EQ(std::u16string(s), u"MIXED \x00C9 CASE-9");
}

TEST(zTstrSearch, CharactersAndTexts)
{
    const WCHAR* s = u"aBcAbc";
    EXPECT_EQ(schr(s, u'c'), s + 2);
    EXPECT_EQ(schr(s, 0), s + 6);
    EXPECT_EQ(schr(nullptr, u'a'), nullptr);
    EXPECT_EQ(schr(s, u'z'), nullptr);
    EXPECT_EQ(schri(s, u'b'), s + 1);
    EXPECT_EQ(schri(s, u'A'), s);
    EXPECT_EQ(schri(s, 0), s + 6);
    EXPECT_EQ(srchr(s, u'c'), s + 5);
    EXPECT_EQ(srchr(s, 0), nullptr);
    EXPECT_EQ(srchri(s, u'B'), s + 4);
    EXPECT_EQ(srchri(s, u'a'), s + 3);

    EXPECT_EQ(sstr(s, u"cA"), s + 2);
    EXPECT_EQ(sstr(s, u""), s);
    EXPECT_EQ(sstr(s, u"aBcAbcX"), nullptr);
    EXPECT_EQ(sstr(s, nullptr), nullptr);
    EXPECT_EQ(sstr(s, u"bc"), s + 4);
    EXPECT_EQ(sstri(s, u"bc"), s + 1);
    EXPECT_EQ(sstri(s, u"CABC"), s + 2);
    EXPECT_EQ(sstri(s, u""), nullptr);
    EXPECT_EQ(sstri(nullptr, u"a"), nullptr);
    EXPECT_EQ(sstri(u"ab", u"abc"), nullptr);
}

TEST(zTstrCopy, CopyAppendDuplicate)
{
    WCHAR dst[16];
    for (WCHAR& c : dst)
        c = u'#';
    scpy_n(dst, u"abcdef", 0);
    EXPECT_EQ(dst[0], u'#');
    scpy_n(dst, u"abcdef", 3);
    EXPECT_EQ(std::u16string(dst), u"abc");
    scpy_n(dst, u"ab", 5);
    EXPECT_EQ(std::u16string(dst), u"ab");
    scat(dst, u"cd");
    EXPECT_EQ(std::u16string(dst), u"abcd");
    scat_n(dst, u"xyz", 0);
    EXPECT_EQ(std::u16string(dst), u"abcd");
    scat_n(dst, u"xyz", 2);
    EXPECT_EQ(std::u16string(dst), u"abcdxy");
    scpy(dst, u"");
    EXPECT_EQ(dst[0], 0);

    EXPECT_EQ(ssize(nullptr), 0u);
    EXPECT_EQ(ssize(u"abc"), 8u);
    EXPECT_EQ(slen(u"abc"), 3u);
    EXPECT_EQ(sdup(nullptr), nullptr);
    WCHAR* copy = sdup(u"copy");
    EXPECT_EQ(std::u16string(copy), u"copy");
    ::operator delete(copy);
    WCHAR* wide = tstr_createWide(u"w");
    EXPECT_EQ(std::u16string(wide), u"w");
    ::operator delete(wide);
    EXPECT_EQ(tstr_to_wide(u"abc", dst, 99), 99);
    EXPECT_EQ(std::u16string(dst), u"abc");
}

TEST(zTstrUtf8, Conversions)
{
    EXPECT_EQ(UsingUnicode(), 1);
    const WCHAR* text = u"a\x00E9\x4E2D\xD83D\xDE00";
    const char* utf8 = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(tstr_to_utf8_datalen(text), 11);
    char out[16];
    EXPECT_EQ(tstr_to_utf8(text, out, 16), 11);
    EXPECT_STREQ(out, utf8);
    EXPECT_EQ(tstr_to_utf8(text, out, 5), 0);

    char* created = tstr_createUTF8(text);
    EXPECT_STREQ(created, utf8);
    ::operator delete(created);

    EXPECT_EQ(utf8_to_tchar_datalen(utf8), 2 * 6 + 2);
    WCHAR* back = utf8_createTstr(utf8);
    EXPECT_EQ(std::u16string(back), text);
    ::operator delete(back);

    WCHAR w[8];
    EXPECT_EQ(utf8_to_wchar(utf8, -1, w, 8, 0), 6);
    EXPECT_EQ(std::u16string(w), text);
    EXPECT_EQ(utf8_to_wchar(utf8, 1, w, 8, 0), 1);
    EXPECT_EQ(utf8_to_wchar_len(utf8, -1, 0), 6);
    EXPECT_EQ(wchar_to_utf8_len(text, 5, 0), 10);
    EXPECT_EQ(wchar_to_utf8(text, -1, out, 16, 0), 11);
    EXPECT_STREQ(out, utf8);
    // Without flags an invalid byte becomes U+FFFD.
    EXPECT_EQ(utf8_to_wchar("a\xFF", -1, w, 8, 0), 3);
    EXPECT_EQ(w[1], u'\xFFFD');
}

TEST(zTstrNumbers, TextToNumber)
{
    WCHAR* end = nullptr;
    const WCHAR* s = u"  -0x1Fz";
    EXPECT_EQ(tstring_base_to_int(s, &end, 16), -31);
    EXPECT_EQ(end, s + 7);
    EXPECT_EQ(tstring_base_to_uint(u"-1", nullptr, 10), 4294967295u);
    EXPECT_EQ(tstring_base_to_int64(u"-9223372036854775808", nullptr, 10), INT64_MIN);
    EXPECT_EQ(tstring_base_to_uint64(u"ffffffffffffffff", nullptr, 16), UINT64_MAX);
    EXPECT_EQ(tstoi(u"42abc"), 42);
    EXPECT_EQ(tstoi64(u"-12345678901"), -12345678901LL);
    EXPECT_EQ(tstoui(u"4000000000"), 4000000000u);
    EXPECT_EQ(tstoui64(u"18446744073709551615"), UINT64_MAX);
    EXPECT_DOUBLE_EQ(tstof(u"2.5e-1"), 0.25);
}

TEST(zTstrNumbers, NumberToText)
{
    struct Row
    {
        zwstr text;
        const WCHAR* expected;
    };
    const Row rows[] = {
        {UIntString(4294967295u, 16), u"ffffffff"},
        {UIntString(4294967295u, 10), u"4294967295"},
        {UIntString(4294967295u, 8), u"37777777777"},
        {IntString(-5, 10), u"-5"},
        {IntString(INT_MIN, 10), u"-2147483648"},
        {IntString(-1, 16), u"ffffffff"},
        {UInt64String(UINT64_MAX, 10), u"18446744073709551615"},
        {UInt64String(UINT64_MAX, 3), u"11112220022122120101211020120210210211220"},
        {Int64String(INT64_MIN, 10), u"-9223372036854775808"},
        {Int64String(0, 2), u"0"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(S(r.text), r.expected);

    WCHAR buf[4];
    EXPECT_EQ(itots_s(123, buf, 4, 10), 0);
    EXPECT_EQ(itots_s(1234, buf, 4, 10), ERANGE);
    EXPECT_EQ(itots_s(1, buf, -1, 10), EINVAL);
    EXPECT_EQ(uitots_s(7, buf, 4, 40), EINVAL);
    EXPECT_EQ(i64tots_s(-12, buf, 4, 10), 0);
    EXPECT_EQ(std::u16string(buf), u"-12");
    EXPECT_EQ(ui64tots_s(999, buf, 4, 10), 0);
}

TEST(zTstrFormat, FormattedStringHasNoLimit)
{
    EXPECT_EQ(S(FormattedString(u"%s=%d", u"x", 42)), u"x=42");
    EXPECT_EQ(S(FormattedString(u"%05.1f|%I64d|%hs", 3.14159, INT64(-7), "n")), u"003.1|-7|n");
    zwstr empty = FormattedString(u"%s", u"");
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetString()[0], 0);

    std::u16string big(5000, u'q');
    zwstr long5000 = FormattedString(u"<%s>", big.c_str());
    EXPECT_EQ(long5000.GetLength(), 5002);
    EXPECT_EQ(S(long5000), u"<" + big + u">");

    EXPECT_EQ(FormattedString(u"%n", nullptr).GetLength(), 0);

    EXPECT_EQ(S(FloatString(0.5)), u"0.5");
    EXPECT_EQ(S(FloatString(1e20)), u"1e+20");
    EXPECT_EQ(S(FloatString(-123.25)), u"-123.25");
}

TEST(zTstrFormat, PrintfWrappers)
{
    WCHAR buf[8];
    EXPECT_EQ(tsprintf_s(buf, 8, u"%d-%s", 12, u"ab"), 5);
    EXPECT_EQ(std::u16string(buf), u"12-ab");
    EXPECT_EQ(tsprintf_s(buf, 5, u"%d-%s", 12, u"ab"), -1);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(tsprintf_s(buf, -3, u"x"), -1);
}
