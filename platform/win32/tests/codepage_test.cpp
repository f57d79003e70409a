// MultiByteToWideChar / WideCharToMultiByte: the ANSI code page setting, ICU code pages and UTF-8.
#include <windows.h>

#include <gtest/gtest.h>
#include "platform/win32/tests/icu_utf8.h"
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Tests here may change the ANSI code page: it is saved before each one and put back after it,
// even when an assertion ends the test early.
class CodePage : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = GetACP(); }
    void TearDown() override { SetAnsiCodePage(m_saved); }

    // Asks for the size first, then converts into exactly that room and expects the same count, so
    // every use also checks that the two calls agree. A failure gives "<fail>", and so does an
    // empty `s`, because a length of 0 is refused.
    static std::u16string ToWide(UINT cp, const std::string& s, DWORD flags = 0)
    {
        int n = MultiByteToWideChar(cp, flags, s.data(), int(s.size()), nullptr, 0);
        if (n <= 0) return u"<fail>";
        std::u16string out(size_t(n), u'\0');
        EXPECT_EQ(MultiByteToWideChar(cp, flags, s.data(), int(s.size()), out.data(), n), n);
        return out;
    }
    // The counterpart of ToWide. It passes no default character and no flag pointer, since CP_UTF8
    // refuses a default character.
    static std::string ToNarrow(UINT cp, const std::u16string& s, DWORD flags = 0)
    {
        int n = WideCharToMultiByte(cp, flags, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
        if (n <= 0) return "<fail>";
        std::string out(size_t(n), '\0');
        EXPECT_EQ(WideCharToMultiByte(cp, flags, s.data(), int(s.size()), out.data(), n, nullptr, nullptr),
                  n);
        return out;
    }

private:
    UINT m_saved = 936;
};

using wintest::IcuUtf8ToWide;

// The reference for UTF-16 to UTF-8. One unit needs at most 3 bytes, and a surrogate pair 4 for
// its two units, so size * 3 is enough room. The substitute is set to U+FFFD, so a lone surrogate
// comes out as EF BF BD.
std::string IcuWideToUtf8(const std::u16string& s)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("UTF-8", &err);
    ucnv_setSubstString(c, u"\xFFFD", 1, &err);
    std::string out(s.size() * 3 + 4, '\0');
    int32_t n = ucnv_fromUChars(c, out.data(), int32_t(out.size()), s.data(), int32_t(s.size()), &err);
    ucnv_close(c);
    out.resize(size_t(n));
    return out;
}

} // namespace

TEST_F(CodePage, AnsiCodePageDefaultsToGbk)
{
    EXPECT_EQ(GetACP(), 936u);
    const std::string gbk = "\xD6\xD0\xCE\xC4 abc"; // the characters for "Chinese" and ASCII
    EXPECT_EQ(ToWide(CP_ACP, gbk), u"\x4E2D\x6587 abc");
    EXPECT_EQ(ToNarrow(CP_ACP, u"\x4E2D\x6587 abc"), gbk);
    EXPECT_EQ(ToWide(936, gbk), u"\x4E2D\x6587 abc");
    EXPECT_EQ(ToNarrow(CP_ACP, u"\x20AC"), "\x80"); // the euro sign of code page 936
}

TEST_F(CodePage, SettingTheAnsiCodePage)
{
    ASSERT_TRUE(SetAnsiCodePage(1252));
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(ToWide(CP_ACP, "caf\xE9 \x80"), u"caf\x00E9 \x20AC");
    EXPECT_EQ(ToNarrow(CP_ACP, u"caf\x00E9 \x20AC"), "caf\xE9 \x80");

    EXPECT_FALSE(SetAnsiCodePage(12345));
    EXPECT_FALSE(SetAnsiCodePage(1200)); // UTF-16 is no byte code page
    // The two refused settings above must leave 1252 in force.
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_TRUE(IsValidCodePage(932));
    EXPECT_TRUE(IsValidCodePage(CP_UTF8));
    EXPECT_FALSE(IsValidCodePage(4));

    ASSERT_TRUE(SetAnsiCodePage(CP_UTF8));
    EXPECT_EQ(ToWide(CP_ACP, "\xC3\xA9"), u"\x00E9");
}

TEST_F(CodePage, UnmappableCharactersTakeTheDefaultCharacter)
{
    ASSERT_TRUE(SetAnsiCodePage(1252));
    // The literal is split because b is a hex digit and would otherwise be read as part of the \x
    // escape.
    const std::u16string text = u"a\x4E2D"
                                u"b";
    // Starts at a value that is neither TRUE nor FALSE, so the check shows that the call has
    // written it.
    BOOL used = 7;
    char out[8] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), 3, out, 8, nullptr, &used), 3);
    EXPECT_EQ(std::string(out, 3), "a?b");
    EXPECT_EQ(used, TRUE);

    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text.data(), 3, out, 8, "*", &used), 3);
    EXPECT_EQ(std::string(out, 3), "a*b");
    EXPECT_EQ(used, TRUE);

    // Text that maps completely must reset the flag to FALSE, although the call before left it
    // TRUE.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"ab", 2, out, 8, "*", &used), 2);
    EXPECT_EQ(used, FALSE);
}

TEST_F(CodePage, InvalidBytesInADoubleByteCodePage)
{
    // 0x81 opens a two-byte character; alone at the end it is incomplete.
    WCHAR out[8];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "a\x81", 2, out, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
    int n = MultiByteToWideChar(936, 0, "a\x81", 2, out, 8);
    // One unit for the letter and one for the incomplete byte. What the second unit holds is left
    // open.
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0], u'a');
}

// A length of -1 makes the terminator part of the input and of the count: U+4E2D takes 2 + 1 = 3
// bytes in code page 936 and 3 + 1 = 4 in UTF-8. The second half gives each call one place too few
// and expects 0 with ERROR_INSUFFICIENT_BUFFER, not a shortened result.
TEST_F(CodePage, TerminatorCountsAndSizeQueries)
{
    WCHAR w[16];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, w, 16), 4);
    EXPECT_EQ(w[3], 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0", -1, nullptr, 0), 2);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\x4E2D", -1, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\x4E2D", -1, nullptr, 0, nullptr, nullptr), 4);

    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, w, 3), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    SetLastError(0);
    char b[4];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\x4E2D", -1, b, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    SetLastError(0);
    // With an explicit length no terminator is added: two characters of two bytes need 4, and
    // there is room for 3.
    EXPECT_EQ(WideCharToMultiByte(936, 0, u"\x4E2D\x6587", 2, b, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(CodePage, BadParametersAndFlags)
{
    WCHAR w[4];
    char b[4];
    // The calls are stored as lambdas so that each runs inside the loop, after the last error has
    // been cleared; otherwise a code left by one row could pass for that of the next.
    struct Row
    {
        std::function<int()> call;
        DWORD error;
    };
    const Row rows[] = {
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, w, 4); }, ERROR_INVALID_PARAMETER},
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, w, 4); }, ERROR_INVALID_PARAMETER},
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, w, 4); }, ERROR_INVALID_PARAMETER},
        {[&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
        {[&] { return MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "a", 1, w, 4); }, ERROR_INVALID_FLAGS},
        {[&] { return MultiByteToWideChar(4242, 0, "a", 1, w, 4); }, ERROR_INVALID_PARAMETER},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, b, 4, "?", nullptr); },
         ERROR_INVALID_PARAMETER},
        {[&] { return WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, u"a", 1, b, 4, nullptr, nullptr); },
         ERROR_INVALID_FLAGS},
        {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, b, -1, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i)
    {
        SetLastError(0);
        EXPECT_EQ(rows[i].call(), 0) << "row " << i;
        EXPECT_EQ(GetLastError(), rows[i].error) << "row " << i;
    }
}

// The number of replacements follows the longest valid beginning of a sequence. E4 B8 could still
// become a character, so the two bytes give one U+FFFD. C0 can never start one, and E0, ED and F4
// limit their second byte, so in E0 80 80 no byte joins another and three replacements result.
TEST_F(CodePage, Utf8IllFormedSequences)
{
    struct Row
    {
        const char* bytes;
        const WCHAR* lenient;
    };
    const Row rows[] = {
        {"a\x80"
         "b",
         u"a\xFFFD"
         u"b"},
        {"\xE4\xB8", u"\xFFFD"}, // truncated three-byte sequence: one replacement
        {"\xE4\xB8"
         "a",
         u"\xFFFD"
         u"a"},
        {"\xC0\xAF", u"\xFFFD\xFFFD"},                     // overlong
        {"\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},           // overlong
        {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},           // encoded surrogate
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"}, // above U+10FFFF
        {"\xF0\x9F\x98", u"\xFFFD"},
        {"\xFE\xFF", u"\xFFFD\xFFFD"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"}, // well formed: a surrogate pair
        {"\xEF\xBF\xBF", u"\xFFFF"},
    };
    for (const Row& r : rows)
    {
        std::string s = r.bytes;
        EXPECT_EQ(ToWide(CP_UTF8, s), std::u16string(r.lenient)) << testing::PrintToString(s);
        // The expected text decides whether the strict call must succeed. This holds because no
        // row contains a properly encoded U+FFFD, which would look like damage.
        bool wellFormed = std::u16string(r.lenient).find(u'\xFFFD') == std::u16string::npos;
        WCHAR out[16];
        SetLastError(0);
        int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), int(s.size()), out, 16);
        EXPECT_EQ(n != 0, wellFormed) << testing::PrintToString(s);
        if (!wellFormed)
        {
            EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
        }
    }
}

TEST_F(CodePage, Utf16LoneSurrogates)
{
    EXPECT_EQ(ToNarrow(CP_UTF8, u"a\xD800"
                                u"b"),
              "a\xEF\xBF\xBD"
              "b");
    // Both halves are there but in the wrong order, so each is replaced on its own. In the right
    // order D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600, four bytes in UTF-8.
    EXPECT_EQ(ToNarrow(CP_UTF8, u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ToNarrow(CP_UTF8, u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ToNarrow(CP_UTF8, u"\x00E9\x4E2D"), "\xC3\xA9\xE4\xB8\xAD");
    SetLastError(0);
    // Strict checking applies to the size query as well: it fails although no output buffer is
    // given.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"a\xD800", 2, nullptr, 0, nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
}

TEST_F(CodePage, Utf8AgreesWithIcuOnMixedAndBrokenText)
{
    // Random texts built from pieces that exercise the ASCII blocks, the three-byte road, four-byte
    // sequences and every kind of damage, at every alignment.
    const std::vector<std::string> pieces = {
        "abcdefghijklmnopqrstu",
        "x",
        "\xE4\xB8\xAD",
        "\xC3\xA9",
        "\xF0\x9F\x98\x80",
        "\x80",
        "\xE4\xB8",
        "\xED\xA0\x80",
        "\xC0\xAF",
        "\xF4\x90\x80\x80",
        "\xFF",
        " 12345678 ",
    };
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    for (int round = 0; round < 2000; ++round)
    {
        std::string s;
        int count = int(rng() % 12);
        for (int k = 0; k < count; ++k)
            s += pieces[rng() % pieces.size()];
        // An empty text is legal here but not for the conversion, which refuses a length of 0.
        if (s.empty()) continue;
        std::u16string wide = ToWide(CP_UTF8, s);
        ASSERT_EQ(wide, IcuUtf8ToWide(s)) << testing::PrintToString(s);
        // Exact room converts; one unit less fails without writing past the room.
        std::vector<WCHAR> room(wide.size() + 1, u'#');
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), room.data(), int(wide.size())),
                  int(wide.size()));
        // With a single unit the reduced room would be 0, which asks for the size instead of
        // failing.
        if (wide.size() > 1)
        {
            std::fill(room.begin(), room.end(), u'#');
            EXPECT_EQ(
                MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), room.data(), int(wide.size() - 1)),
                0);
            // The first unit past the stated room must still hold the filler.
            EXPECT_EQ(room[wide.size() - 1], u'#');
        }
        // `wide` has U+FFFD where the bytes were damaged, so the way back compares with ICU on the
        // converted text, not with `s`.
        std::string back = ToNarrow(CP_UTF8, wide);
        ASSERT_EQ(back, IcuWideToUtf8(wide));
    }
}

// A D800 piece next to a DC00 piece forms a valid pair, so lone and paired surrogates both turn up
// by chance. The count starts at 1, so the text is never empty.
TEST_F(CodePage, Utf16WithLoneSurrogatesAgreesWithIcu)
{
    const std::vector<std::u16string> pieces = {u"abcdefghij", u"\x4E2D\x6587", u"\x00E9", u"\xD83D\xDE00",
                                                u"\xD800",     u"\xDC00",       u"z"};
    std::mt19937 rng(99);
    for (int round = 0; round < 2000; ++round)
    {
        std::u16string s;
        int count = 1 + int(rng() % 10);
        for (int k = 0; k < count; ++k)
            s += pieces[rng() % pieces.size()];
        std::string utf8 = ToNarrow(CP_UTF8, s);
        ASSERT_EQ(utf8, IcuWideToUtf8(s));
        // A one-byte result would leave a room of 0, which is a size query.
        if (utf8.size() < 2) continue;
        std::vector<char> room(utf8.size() + 1, '#');
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), room.data(), int(utf8.size() - 1),
                                      nullptr, nullptr),
                  0);
        EXPECT_EQ(room[utf8.size() - 1], '#');
    }
}

TEST_F(CodePage, LongRunsWithDamageAgreeWithIcu)
{
    // Long runs take the block roads; damage placed at every offset of a window must come out
    // exactly as the sequence-by-sequence reference has it.
    std::string cjk;
    for (int k = 0; k < 40; ++k)
        cjk += "\xE4\xB8\xAD";
    std::string ascii(90, 'q');
    // Two-byte runs take the 16-bit lanes; a mix of one, two and three bytes changes lane kind often.
    std::string two, mixed;
    for (int k = 0; k < 50; ++k)
        two += "\xC3\xA9";
    for (int k = 0; k < 12; ++k)
        mixed += "a\xD0\x96\xE4\xB8\xAD";
    // Some entries are well formed by themselves. They do damage only where they cut into a
    // character of the base: in the ASCII run C3 A9 simply gives a valid letter, while inside a
    // three-byte character it leaves a stray part behind.
    const std::vector<std::string> damage = {"\xED\xA0\x80", "\xE0\x80\x80", "\xC3\xA9", "\xF0\x9F\x98\x80",
                                             "\x80",         "\xE4\xB8",     "\xC1\xBF", "\xEF\xBF\xBF"};
    for (const std::string& base : {cjk, ascii, ascii + cjk + ascii, two, mixed, ascii + two + cjk})
    {
        for (const std::string& bad : damage)
        {
            // Moving one byte at a time places the change at every position within a block and
            // within a character. The bound leaves three bytes to replace.
            for (size_t at = 0; at + 3 <= base.size(); ++at)
            {
                std::string s = base;
                // Up to three bytes make way for the piece, so the length stays the same except
                // for the four-byte sequence, which makes the text one byte longer and shifts all
                // that follows.
                s.replace(at, std::min<size_t>(3, bad.size()), bad);
                std::u16string wide = ToWide(CP_UTF8, s);
                ASSERT_EQ(wide, IcuUtf8ToWide(s)) << testing::PrintToString(s);
                // No byte yields more than one UTF-16 unit, so this room always suffices and a
                // strict result of 0 can only come from the damage.
                std::vector<WCHAR> room(s.size() + 64);
                SetLastError(0);
                int strict = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s.data(), int(s.size()),
                                                 room.data(), int(room.size()));
                // None of the bases or pieces encodes U+FFFD itself, so finding it in the lenient
                // result means that something was replaced, and exactly then the strict call has
                // to fail.
                EXPECT_EQ(strict != 0, wide.find(u'\xFFFD') == std::u16string::npos)
                    << testing::PrintToString(s);
                ASSERT_EQ(ToNarrow(CP_UTF8, wide), IcuWideToUtf8(wide));
            }
        }
    }
    // UTF-16 runs of three-byte units broken by every other kind of unit.
    // UTF-16 runs of two- and three-byte units, and of a mix, broken by every other kind of unit;
    // the strict conversion fails exactly where a lone surrogate is.
    std::u16string mixedRun;
    // Three units a round make 66 in all, with characters of one, two and three UTF-8 bytes side
    // by side.
    for (int k = 0; k < 22; ++k)
        mixedRun += u"a\x00E9\x6587";
    const std::u16string runs[] = {std::u16string(64, u'\x6587'), std::u16string(64, u'\x00E9'), mixedRun};
    const std::u16string breaks[] = {u"a", u"\x00E9", u"\xD800", u"\xDC00", u"\xD83D\xDE00", u"\xFFFF"};
    for (const std::u16string& run : runs)
    {
        for (const std::u16string& b : breaks)
        {
            for (size_t at = 0; at < run.size(); ++at)
            {
                std::u16string w = run;
                // One unit is replaced by one, or by two for the surrogate pair, which moves the
                // rest of the run along by one.
                w.replace(at, 1, b);
                std::string utf8 = ToNarrow(CP_UTF8, w);
                ASSERT_EQ(utf8, IcuWideToUtf8(w)) << at;
                // The runs hold no surrogates, so an inserted half can find no partner. The full
                // pair and U+FFFF are valid and must pass the strict call.
                bool lone = b == u"\xD800" || b == u"\xDC00";
                std::vector<char> room(utf8.size() + 64);
                int strict = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, w.data(), int(w.size()),
                                                 room.data(), int(room.size()), nullptr, nullptr);
                EXPECT_EQ(strict == 0, lone) << at;
            }
        }
    }
}

TEST(ConcurrencyCodePage, ThreadsConvertSideBySide)
{
    // Converters are cached per thread: threads converting at once must not share one.
    auto work = [](bool& ok)
    {
        ok = true;
        for (int i = 0; i < 2000 && ok; ++i)
        {
            WCHAR w[8];
            char b[8];
            int n = MultiByteToWideChar(936, 0, "\xD6\xD0\xCE\xC4", 4, w, 8);
            int m = WideCharToMultiByte(1252, 0, u"\x00E9\x4E2D", 2, b, 8, nullptr, nullptr);
            ok = n == 2 && w[0] == u'\x4E2D' && w[1] == u'\x6587' && m == 2 && b[0] == '\xE9' && b[1] == '?';
        }
    };
    bool ok1 = false, ok2 = false, ok3 = false;
    std::thread t1(work, std::ref(ok1));
    std::thread t2(work, std::ref(ok2));
    // This thread takes part too, so up to three conversions run at once. Each has its own flag,
    // and the flags of the others are read only after the joins.
    work(ok3);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
    EXPECT_TRUE(ok3);
}
