// Encoding detection, ANSI / UTF-8 / UTF-16 conversions, percent-encoding and Base64.
#include "base/zencoder.h"
#include "base/zsharedbuffer.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

struct Detector : zEncoder
{
    static int Check(const std::vector<unsigned char>& bytes)
    {
        std::vector<unsigned char> copy = bytes;
        return IsUTF8(copy.data(), int(copy.size()));
    }
};

zCodec Codec(std::vector<unsigned char> bytes)
{
    return zEncoder::GetCodec(bytes.data(), int(bytes.size()));
}

// n bytes of a fixed, varied pattern.
std::string PatternBytes(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char(i * 7 + 3);
    return s;
}

std::string Encode(const std::string& s)
{
    return zBase64::Encode(reinterpret_cast<const unsigned char*>(s.data()), int(s.size()));
}

std::string Decode(const std::string& s)
{
    int count = 0;
    std::string out = zBase64::Decode(reinterpret_cast<const unsigned char*>(s.data()), int(s.size()), count);
    EXPECT_EQ(size_t(count), out.size());
    return out;
}

// Decodes a wide text given as exactly n characters on the heap with nothing after them, so that a
// read past the input shows under the address sanitizer.
std::string WDecode(const std::u16string& text)
{
    std::unique_ptr<WCHAR[]> exact(new WCHAR[text.size() ? text.size() : 1]);
    std::copy(text.begin(), text.end(), exact.get());
    zSharedBuffer<unsigned char>* b = zBase64::WDecode(exact.get(), unsigned(text.size()));
    std::string out(reinterpret_cast<const char*>(static_cast<unsigned char*>(*b)), b->GetBufferSize());
    const unsigned char* data = *b;
    EXPECT_EQ(data[b->GetBufferSize()], 0);
    EXPECT_EQ(data[b->GetBufferSize() + 1], 0);
    delete b;
    return out;
}

class AnsiCodePage : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = GetACP(); }
    void TearDown() override { SetAnsiCodePage(m_saved); }

private:
    UINT m_saved = 936;
};

} // namespace

TEST(zEncoderDetect, BomSize)
{
    std::vector<unsigned char> utf8 = {0xEF, 0xBB, 0xBF}, le = {0xFF, 0xFE}, be = {0xFE, 0xFF},
                               none = {0xEF, 0xBB};
    EXPECT_EQ(zEncoder::GetBomSize(utf8.data(), 3), 3);
    EXPECT_EQ(zEncoder::GetBomSize(utf8.data(), 2), 0);
    EXPECT_EQ(zEncoder::GetBomSize(le.data(), 2), 2);
    EXPECT_EQ(zEncoder::GetBomSize(be.data(), 2), 2);
    EXPECT_EQ(zEncoder::GetBomSize(be.data(), 1), 0);
    EXPECT_EQ(zEncoder::GetBomSize(none.data(), 2), 0);
}

TEST(zEncoderDetect, GetCodec)
{
    struct Row
    {
        std::vector<unsigned char> bytes;
        zCodec codec;
    };
    const Row rows[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, zCodec_Utf16LeBom},
        {{0xFE, 0xFF, 0x00, 0x41}, zCodec_Utf16BeBom},
        {{0xEF, 0xBB, 0xBF, 0x41}, zCodec_Utf8Bom},
        {{0x41, 0x00, 0x42, 0x00}, zCodec_Utf8}, // valid UTF-8 bytes, even though it is UTF-16LE
        {{0x41, 0x00, 0xC3, 0x00}, zCodec_Utf16Le},
        {{0x00, 0x41, 0x00, 0xC3}, zCodec_Utf16Be},
        {{0xD6, 0xD0, 0xCE}, zCodec_Ansi},       // odd length, not UTF-8
        {{0xD6, 0xD0, 0xCE, 0xC4}, zCodec_Ansi}, // no zero byte
        {{0xE4, 0xB8, 0xAD}, zCodec_Utf8},
        {{}, zCodec_Utf8},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Codec(r.bytes), r.codec) << testing::PrintToString(r.bytes);
}

TEST(zEncoderDetect, IsUtf8IsStructuralOnly)
{
    struct Row
    {
        std::vector<unsigned char> bytes;
        int valid;
    };
    const Row rows[] = {
        {{0x41, 0x42}, 1},
        {{0xC3, 0xA9}, 1},
        {{0x41, 0xC3}, 0}, // unfinished at the end
        {{0x80, 0x41}, 0}, // continuation where a sequence starts
        {{0x41, 0xFE}, 0}, // seven leading ones
        {{0xFF}, 0},
        {{0xC0, 0xAF}, 1},                         // overlong forms pass
        {{0xED, 0xA0, 0x80}, 1},                   // so do encoded surrogates
        {{0xFC, 0x80, 0x80, 0x80, 0x80, 0x80}, 1}, // six-byte sequences too
        {{0xE4, 0xB8, 0x41}, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Detector::Check(r.bytes), r.valid) << testing::PrintToString(r.bytes);
}

TEST(zEncoderDetect, ExchangeUnicodeTailSwapsWholeUnits)
{
    unsigned char b[] = {1, 2, 3, 4, 5};
    zEncoder::ExchangeUnicodeTail(b, 5);
    EXPECT_EQ(std::vector<unsigned char>(b, b + 5), (std::vector<unsigned char>{2, 1, 4, 3, 5}));
}

TEST_F(AnsiCodePage, AnsiConversions)
{
    ASSERT_EQ(GetACP(), 936u);
    EXPECT_EQ(zEncoder::AnsiToUnicode("\xD6\xD0\xCE\xC4", 0), u"\x4E2D\x6587");
    EXPECT_EQ(zEncoder::AnsiToUnicode("", 0), u"");
    EXPECT_EQ(zEncoder::AnsiToUnicode(nullptr, 0), u"");
    EXPECT_EQ(zEncoder::UnicodeToAnsi(u"\xFEFF\x4E2D\x6587", 0), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(zEncoder::AnsiToUtf8("\xD6\xD0", 0), "\xE4\xB8\xAD");
    EXPECT_EQ(zEncoder::Utf8ToAnsi("\xEF\xBB\xBF\xE4\xB8\xAD", 0), "\xD6\xD0");
    EXPECT_EQ(zEncoder::Utf8ToAnsi("\xE4\xB8\xAD", 936), "\xD6\xD0");

    ASSERT_TRUE(SetAnsiCodePage(1252));
    EXPECT_EQ(zEncoder::AnsiToUnicode("caf\xE9", 0), u"caf\x00E9");
    EXPECT_EQ(zEncoder::UnicodeToAnsi(u"caf\x00E9", 0), "caf\xE9");
    EXPECT_EQ(zEncoder::AnsiToUnicode("\xD6\xD0", 936), u"\x4E2D"); // an explicit code page wins
    EXPECT_EQ(zEncoder::AnsiToUnicode("\xC3\xA9", CP_UTF8), u"\x00E9");
    EXPECT_EQ(zEncoder::UnicodeToAnsi(u"\x00E9", CP_UTF8), "\xC3\xA9");
}

TEST(zEncoderUtf, StrictConversions)
{
    EXPECT_EQ(zEncoder::Utf8ToUnicode("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), u"a\x00E9\x4E2D\xD83D\xDE00");
    EXPECT_EQ(zEncoder::Utf8ToUnicode("\xEF\xBB\xBF"
                                      "abc"),
              u"abc");
    EXPECT_EQ(zEncoder::Utf8ToUnicode("\xEF\xBB\xBF"), u"");
    EXPECT_EQ(zEncoder::Utf8ToUnicode(""), u"");
    EXPECT_EQ(zEncoder::Utf8ToUnicode(nullptr), u"");
    const char* invalid[] = {"abc\x80",
                             "\xC3",
                             "\xC0\xAF",
                             "\xED\xA0\x80",
                             "\xF4\x90\x80\x80",
                             "\xFF"
                             "abc"};
    for (const char* s : invalid)
        EXPECT_EQ(zEncoder::Utf8ToUnicode(s), u"") << testing::PrintToString(std::string(s));

    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"a\x00E9\x4E2D\xD83D\xDE00"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"\xFEFF"
                                      u"ab"),
              "ab");
    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"\xFFFE"
                                      u"ab"),
              "ab");
    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"a\xD800"
                                      u"b"),
              "");
    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"\xDC00"), "");
    EXPECT_EQ(zEncoder::UnicodeToUtf8(u"\xDBFF\xDFFF"), "\xF4\x8F\xBF\xBF"); // U+10FFFF, the largest
}

TEST(zEncoderUtf, LongMixedTextRoundTrips)
{
    std::u16string text;
    std::mt19937 rng(7);
    const std::u16string pieces[] = {u"The quick brown fox ", u"\x4E2D\x6587\x6587\x5B57", u"\x00E9",
                                     u"\xD83D\xDE00",         u"0123456789abcdef",         u"\x0416"};
    while (text.size() < 100000)
        text += pieces[rng() % 6];
    std::string utf8 = zEncoder::UnicodeToUtf8(text.c_str());
    ASSERT_FALSE(utf8.empty());
    EXPECT_EQ(zEncoder::Utf8ToUnicode(utf8.c_str()), text);
}

namespace
{
// One character at a time, by the rules of well-formed UTF-8: the reference the block kernels
// are held to. False for text that is not well-formed.
bool ReferenceToUtf16(const std::string& in, std::u16string& out)
{
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    size_t n = in.size(), i = 0;
    if (n >= 3 && s[0] == 0xEF && s[1] == 0xBB && s[2] == 0xBF) i = 3;
    while (i < n)
    {
        unsigned c = s[i], len = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
        if (!len || i + len > n) return false;
        unsigned cp = len == 1 ? c : c & (0x7F >> len);
        for (unsigned k = 1; k < len; ++k)
        {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (s[i + k] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000)
        {
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        else
        {
            out += char16_t(cp);
        }
        i += len;
    }
    return true;
}

// The strict result the conversion owes: the reference's text, or empty for ill-formed text.
std::u16string Expected(const std::string& in)
{
    std::u16string out;
    return ReferenceToUtf16(in, out) ? out : std::u16string();
}

std::string Utf8Of(unsigned cp)
{
    std::string s;
    if (cp < 0x80)
        s += char(cp);
    else if (cp < 0x800)
        s += {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000)
        s += {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
    else
        s += {char(0xF0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3F)), char(0x80 | (cp >> 6 & 0x3F)),
              char(0x80 | (cp & 0x3F))};
    return s;
}
} // namespace

// Each character class at its edges, and each way a sequence can be ill-formed, alone and
// between ASCII and CJK neighbours.
TEST(zEncoderUtf, SequencesAtTheirEdgesAgreeWithTheReference)
{
    const char* rows[] = {
        "\x7F", "\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xEF\xBF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80",
        "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xEF\xBB\xBF", // a second mark is a character
        // ill-formed: overlong, surrogates, past U+10FFFF, lone or missing continuations, bad leads
        "\xC1\xBF", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80", "\x80", "\xBF", "\xC2", "\xE4\xB8", "\xF0\x9F\x98", "\xC2\x41", "\xE4\x41\x80",
        "\xFE", "\xFF", "\xF8\x88\x80\x80\x80"};
    const std::string around[][2] = {{"", ""}, {"abc", "xyz"}, {"\xE4\xB8\xAD", "\xE6\x96\x87"}};
    for (const char* row : rows)
        for (const auto& sides : around)
        {
            std::string text = sides[0] + row + sides[1];
            EXPECT_EQ(zEncoder::Utf8ToUnicode(text.c_str()), Expected(text)) << testing::PrintToString(text);
        }
}

// A character of each length, and an ill-formed byte, at every offset 0..64 around the start
// and around each place the conversion cuts the text into slices, in ASCII and in CJK text.
TEST(zEncoderUtf, CharactersAtEveryOffsetAroundTheSliceCuts)
{
    const std::string probes[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\x80", "\xE4\xB8"};
    const std::string fillers[] = {"a", "\xE6\x96\x87"};
    for (const std::string& filler : fillers)
    {
        std::string base;
        while (base.size() < 3 * 8192)
            base += filler;
        // 12288 bytes of CJK are where the way back cuts its first slice of units.
        for (size_t cut : {size_t(0), size_t(8192), size_t(12288), size_t(16384)})
            for (size_t d = 0; d <= 64; ++d)
                for (const std::string& probe : probes)
                {
                    size_t at = cut >= 32 ? cut - 32 + d : d;
                    at -= at % filler.size(); // on a character boundary of the filler
                    std::string text = base.substr(0, at) + probe + base.substr(at);
                    std::u16string expected = Expected(text);
                    std::u16string got = zEncoder::Utf8ToUnicode(text.c_str());
                    ASSERT_EQ(got, expected) << "cut " << cut << " offset " << at << " probe " << probe.size();
                    if (!expected.empty())
                    {
                        ASSERT_EQ(zEncoder::UnicodeToUtf8(got.c_str()), text);
                    }
                }
    }
}

// Random text of every character class, now and then damaged by one byte, against the
// reference; the well-formed texts also make the way back.
TEST(zEncoderUtf, RandomTextAgreesWithTheReference)
{
    std::mt19937 rng(2024);
    auto pick = [&]() -> unsigned
    {
        switch (rng() % 5)
        {
        case 0: return 0x20 + rng() % 0x5F;
        case 1: return 0x80 + rng() % 0x780;
        case 2: return 0x4E00 + rng() % 0x5000;
        case 3: { unsigned cp = 0x800 + rng() % 0xF800; return cp >= 0xD800 && cp < 0xE000 ? 0xE000 : cp; }
        default: return 0x10000 + rng() % 0x100000;
        }
    };
    for (int round = 0; round < 300; ++round)
    {
        std::string text;
        size_t length = rng() % (round < 200 ? 200 : 30000);
        unsigned run = 0;
        for (unsigned cp = pick(); text.size() < length; cp = run-- ? cp : pick())
        {
            if (!run) run = rng() % 40;
            text += Utf8Of(cp);
        }
        if (round % 3 == 0 && !text.empty()) text[rng() % text.size()] = char(0x80 + rng() % 0x80);
        std::u16string expected = Expected(text);
        std::u16string got = zEncoder::Utf8ToUnicode(text.c_str());
        ASSERT_EQ(got, expected) << "round " << round;
        if (!expected.empty())
        {
            ASSERT_EQ(zEncoder::UnicodeToUtf8(got.c_str()), text) << "round " << round;
        }
    }
}

// The result is sized for the most units the bytes can give; a CJK text, which needs a third of
// that, does not keep the rest.
TEST(zEncoderUtf, ALongCjkResultDoesNotKeepItsUpperBound)
{
    std::string text;
    while (text.size() < 300000)
        text += "\xE4\xB8\xAD";
    std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
    ASSERT_EQ(wide.size(), 100000u);
    EXPECT_LT(wide.capacity(), 2 * wide.size());
    std::string ascii(300000, 'a');
    EXPECT_EQ(zEncoder::Utf8ToUnicode(ascii.c_str()).size(), 300000u);
}

// The way back sizes its result from its first slice: texts that turn denser or lighter after it
// come back whole, and a lighter one does not keep the room the first slice asked for.
TEST(zEncoderUtf, TextsChangingAfterTheFirstSliceComeBackWhole)
{
    struct Row
    {
        const char* first;
        const char* rest;
        size_t firstUnits;
    };
    const Row rows[] = {
        {"a", "\xE4\xB8\xAD", 5000},                        // ASCII, then three bytes a unit
        {"a", "\xF0\x9F\x98\x80", 5001},                    // ASCII, then a pair split at a slice edge
        {"\xE4\xB8\xAD", "a", 5000},                        // CJK, then a third of the room is enough
        {"\xC3\xA9", "\xF0\x9F\x98\x80\xE4\xB8\xAD", 4095}, // a pair across the first cut
    };
    for (const Row& row : rows)
    {
        std::string text;
        for (size_t k = 0; k < row.firstUnits; ++k)
            text += row.first;
        while (text.size() < 400000)
            text += row.rest;
        std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
        ASSERT_EQ(wide, Expected(text));
        std::string back = zEncoder::UnicodeToUtf8(wide.c_str());
        ASSERT_EQ(back, text) << row.first << " then " << row.rest;
        EXPECT_LT(back.capacity(), 2 * back.size()) << row.first << " then " << row.rest;
    }
    // A lone high surrogate at the end of the text, or at the end of the first slice, fails it whole.
    std::u16string lone(4095, u'a');
    lone += char16_t(0xD800);
    EXPECT_EQ(zEncoder::UnicodeToUtf8(lone.c_str()), "");
    lone += u"bbbb";
    EXPECT_EQ(zEncoder::UnicodeToUtf8(lone.c_str()), "");
    std::u16string paired(4095, u'a');
    paired += u"\xD83D\xDE00";
    paired += std::u16string(5000, u'b');
    EXPECT_EQ(zEncoder::UnicodeToUtf8(paired.c_str()),
              std::string(4095, 'a') + "\xF0\x9F\x98\x80" + std::string(5000, 'b'));
}

TEST(zEncoderUrl, PercentEncoding)
{
    EXPECT_EQ(zEncoder::URL_Encode(std::string("a b-c/d.e")), "a%20b%2Dc/d.e");
    EXPECT_EQ(zEncoder::URL_Decode(std::string("a%20b%2Dc/d.e")), "a b-c/d.e");
    EXPECT_EQ(zEncoder::URL_Encode(std::string("_~+\xFF")), "%5F%7E%2B%FF");
    EXPECT_EQ(zEncoder::URL_Decode(std::string("a+b%2bc%2Bd")), "a+b+c+d");
    EXPECT_EQ(zEncoder::URL_Decode(std::string("%G1")), "\xF1"); // bad digits count as -1
    EXPECT_EQ(zEncoder::URL_Encode(std::u16string(u"\x00E9")), u"%C3%A9");
    EXPECT_EQ(zEncoder::URL_Encode(std::u16string(u"a b\x4E2D")), u"a%20b%E4%B8%AD");
    EXPECT_EQ(zEncoder::URL_Decode(std::u16string(u"%C3%A9x")), u"\x00E9x");
}

TEST(zEncoderUrl, PercentAtTheEndIsKept)
{
    // Reading the two digits would pass the end of the text.
    EXPECT_EQ(zEncoder::URL_Decode(std::string("ab%")), "ab%");
    EXPECT_EQ(zEncoder::URL_Decode(std::string("ab%4")), "ab%4");
    EXPECT_EQ(zEncoder::URL_Decode(std::string("ab%41")), "abA");
}

TEST(zBase64Test, LineBreaksEvery76Characters)
{
    std::string e57 = Encode(PatternBytes(57));
    ASSERT_EQ(e57.size(), 78u);
    EXPECT_EQ(e57.substr(76), "\r\n");
    std::string e58 = Encode(PatternBytes(58));
    ASSERT_EQ(e58.size(), 82u);
    EXPECT_EQ(e58.substr(0, 78), e57);
    EXPECT_EQ(e58.substr(80), "==");
    std::string e114 = Encode(PatternBytes(114));
    EXPECT_EQ(e114.size(), 156u);
    EXPECT_EQ(e114.substr(154), "\r\n");
    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Encode("Ma"), "TWE=");
    EXPECT_EQ(Encode("Man"), "TWFu");
    EXPECT_EQ(Encode(std::string("\xFB\xFF", 2)), "+/8=");
}

TEST(zBase64Test, DecodeSkipsLineBreaksAndAddsToCount)
{
    EXPECT_EQ(Decode("TWFu"), "Man");
    EXPECT_EQ(Decode("TWE="), "Ma");
    EXPECT_EQ(Decode("TQ=="), "M");
    EXPECT_EQ(Decode("\r\nTWFu\nTWFu\r\n"), "ManMan");
    EXPECT_EQ(Decode("T*Fu"), std::string("L\x01n", 3)); // outside the alphabet decodes as 0

    int count = 10;
    std::string s = "TWFu";
    zBase64::Decode(reinterpret_cast<const unsigned char*>(s.data()), 4, count);
    EXPECT_EQ(count, 13);

    for (size_t n = 0; n < 200; n += 7)
    {
        std::string bytes = PatternBytes(n);
        EXPECT_EQ(Decode(Encode(bytes)), bytes) << n;
    }
}

TEST(zBase64Test, DecodersNeverReadPastTheInput)
{
    // Text cut inside a group decodes the whole bytes it holds and nothing more.
    const std::string cut = "TWFuTWF";
    std::unique_ptr<unsigned char[]> exact(new unsigned char[cut.size()]);
    std::copy(cut.begin(), cut.end(), exact.get());
    int count = 0;
    std::string out = zBase64::Decode(exact.get(), int(cut.size()), count);
    EXPECT_EQ(out, "ManMa");
    EXPECT_EQ(WDecode(u"TWFuTWF"), "ManMa");
    EXPECT_EQ(WDecode(u"TWFuT"), "Man");
    EXPECT_EQ(WDecode(u"TWFu\r"), "Man");
}

TEST(zBase64Test, WideForms)
{
    for (size_t n : {0u, 1u, 2u, 3u, 57u, 58u, 200u})
    {
        std::string bytes = PatternBytes(n);
        zSharedStrBuffer* e =
            zBase64::WEncode(reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(n));
        std::string narrow = Encode(bytes);
        std::u16string wide(static_cast<WCHAR*>(*e), e->GetBufferSize());
        EXPECT_EQ(wide, std::u16string(narrow.begin(), narrow.end())) << n;
        EXPECT_EQ(static_cast<WCHAR*>(*e)[e->GetBufferSize()], 0);
        delete e;
        EXPECT_EQ(WDecode(wide), bytes) << n;
    }
    // A carriage return with its line feed is skipped; a line feed alone is part of a group.
    EXPECT_EQ(WDecode(u"TWFu\r\nTWFu"), "ManMan");
    EXPECT_EQ(WDecode(u"TWFu\nTWF"), std::string("Man\x01\x35\x85", 6));
    EXPECT_EQ(WDecode(u"TWFu\r\n"), "Man");
    EXPECT_EQ(WDecode(u"\x0141WFu"), std::string("\x01\x61\x6E", 3)); // above 'z' counts as 0
}
