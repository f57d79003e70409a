// UTF-8 <-> UTF-16 block kernels at their edges: a character, an ill-formed byte or a surrogate
// placed at every offset around the block and window edges, in ASCII and in CJK surroundings. ICU's
// UTF-8 converter, which works one character at a time, is the reference.
#include <windows.h>

#include <gtest/gtest.h>
#include "platform/win32/tests/icu_utf8.h"
#include <unicode/ucnv.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using wintest::IcuUtf8ToWide;

std::string IcuToUtf8(const std::u16string& s)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("UTF-8", &err);
    std::string out(s.size() * 3 + 4, '\0');
    int32_t n = ucnv_fromUChars(c, out.data(), int32_t(out.size()), s.data(), int32_t(s.size()), &err);
    ucnv_close(c);
    out.resize(size_t(n));
    return out;
}

// Converts with room to spare (the block kernels) and with exactly the room needed (their tails
// fall back to one character at a time); both must agree.
std::u16string ToWide(const std::string& s, DWORD flags)
{
    int n = MultiByteToWideChar(CP_UTF8, flags, s.data(), int(s.size()), nullptr, 0);
    if (n <= 0) return u"<fail>";
    std::u16string roomy(s.size() + 128, u'\0');
    int got = MultiByteToWideChar(CP_UTF8, flags, s.data(), int(s.size()), roomy.data(), int(roomy.size()));
    EXPECT_EQ(got, n);
    roomy.resize(size_t(got > 0 ? got : 0));
    std::u16string exact(size_t(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, flags, s.data(), int(s.size()), exact.data(), n), n);
    EXPECT_EQ(roomy, exact);
    return exact;
}

std::string ToUtf8(const std::u16string& s, DWORD flags)
{
    int n = WideCharToMultiByte(CP_UTF8, flags, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return "<fail>";
    std::string roomy(s.size() * 3 + 128, '\0');
    int got = WideCharToMultiByte(CP_UTF8, flags, s.data(), int(s.size()), roomy.data(), int(roomy.size()),
                                  nullptr, nullptr);
    EXPECT_EQ(got, n);
    roomy.resize(size_t(got > 0 ? got : 0));
    std::string exact(size_t(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, flags, s.data(), int(s.size()), exact.data(), n, nullptr, nullptr),
              n);
    EXPECT_EQ(roomy, exact);
    return exact;
}

const std::string kCjk3 = "\xE4\xB8\xAD"; // U+4E2D

struct Probe
{
    const char* name;
    std::string bytes;
    bool valid;
};

const std::vector<Probe>& Utf8Probes()
{
    static const std::vector<Probe> probes = {
        {"two-byte", "\xC3\xA9", true},
        {"three-byte", kCjk3, true},
        {"three-byte lowest", "\xE0\xA0\x80", true},
        {"three-byte below surrogates", "\xED\x9F\xBF", true},
        {"three-byte highest", "\xEF\xBF\xBF", true},
        {"four-byte", "\xF0\x9F\x98\x80", true},
        {"four-byte highest", "\xF4\x8F\xBF\xBF", true},
        {"lone continuation", "\x80", false},
        {"overlong two-byte", "\xC1\xBF", false},
        {"overlong three-byte", "\xE0\x9F\xBF", false},
        {"encoded surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"truncated three-byte", "\xE4\xB8", false},
        {"lead then ASCII",
         "\xE4"
         "a",
         false},
        {"byte FF", "\xFF", false},
        {"two leads", "\xC3\xC3\xA9", false},
    };
    return probes;
}

// Fillers that keep the kernels on their block roads around the probe.
std::string Repeat(const std::string& piece, size_t bytes)
{
    std::string s;
    while (s.size() < bytes)
        s += piece;
    return s;
}

TEST(UtfBlockEdges, Utf8ProbeAtEveryOffset)
{
    const std::string fillers[] = {std::string(200, 'a'), Repeat(kCjk3, 200), Repeat("ab" + kCjk3, 200),
                                   Repeat("\xC3\xA9", 200)};
    for (const Probe& probe : Utf8Probes())
    {
        for (const std::string& filler : fillers)
        {
            for (size_t offset = 0; offset <= 100; ++offset)
            {
                // Cut the filler before the probe at a character boundary near `offset`.
                size_t cut = offset;
                while (cut > 0 && (static_cast<unsigned char>(filler[cut]) & 0xC0) == 0x80)
                    --cut;
                std::string text = filler.substr(0, cut) + probe.bytes + filler.substr(0, 90);
                SCOPED_TRACE(testing::Message() << probe.name << " at " << cut << " after "
                                                << testing::PrintToString(filler.substr(0, 6)));
                EXPECT_EQ(ToWide(text, 0), IcuUtf8ToWide(text));
                std::u16string strict = ToWide(text, MB_ERR_INVALID_CHARS);
                if (probe.valid)
                    EXPECT_EQ(strict, IcuUtf8ToWide(text));
                else
                    EXPECT_EQ(strict, u"<fail>");
            }
        }
    }
}

TEST(UtfBlockEdges, Utf8TextEndingInsideABlock)
{
    // Every length up to a few windows, with the last character cut short or complete.
    std::string base = Repeat("ab" + kCjk3 + "\xC3\xA9" + "\xF0\x9F\x98\x80", 300);
    for (size_t len = 1; len <= 260; ++len)
    {
        std::string text = base.substr(0, len);
        SCOPED_TRACE(len);
        EXPECT_EQ(ToWide(text, 0), IcuUtf8ToWide(text));
        bool complete = IcuToUtf8(IcuUtf8ToWide(text)) == text;
        EXPECT_EQ(ToWide(text, MB_ERR_INVALID_CHARS) != u"<fail>", complete);
    }
}

// Whether ICU's converter, stopping at the first ill-formed sequence, takes the whole text.
bool IcuWellFormed(const std::string& s)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("UTF-8", &err);
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    std::u16string out(s.size() * 2 + 4, u'\0');
    ucnv_toUChars(c, out.data(), int32_t(out.size()), s.data(), int32_t(s.size()), &err);
    ucnv_close(c);
    return U_SUCCESS(err);
}

// Text whose script changes every few characters, now and then broken by a byte of any class at
// its edges (leads that open overlong, surrogate or too-large sequences, continuations at the ends
// of their range, bytes no sequence has); every byte sits at every place of a block some time.
TEST(UtfBlockEdges, Utf8MixedTextWithStrayBytesAgreesWithIcu)
{
    const unsigned char stray[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
                                   0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xF8, 0xFF};
    const char* chars[] = {"a", "Z", " ", "\xC3\xA9", "\xD0\x96", "\xDF\xBF", "\xE4\xB8\xAD", "\xE0\xA0\x80",
                           "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF0\x9F\x98\x80"};
    const char* broken[] = {"\xED\xA0\x80", "\xED\xBF\xBF", "\xE0\x9F\xBF", "\xE0\x80\x80", "\xC0\xAF",
                            "\xC1\xBF",     "\xF4\x90\x80\x80", "\xF0\x8F\xBF\xBF", "\xE4\xB8", "\xF0\x9F\x98"};
    std::mt19937 rng(186);
    for (int round = 0; round < 6000; ++round)
    {
        std::string text;
        size_t length = rng() % 400;
        unsigned strayOdds = 1 + rng() % 64; // a stray byte once in this many characters
        while (text.size() < length)
        {
            // A run of one class (ASCII, long enough for whole blocks, two-byte, three-byte, four-byte)
            // or of a random mix.
            unsigned kind = rng() % 5, run = 1 + rng() % (kind == 0 ? 80 : 20);
            for (unsigned k = 0; k < run; ++k)
            {
                if (rng() % strayOdds == 0)
                {
                    // One to three of them, so that leads meet the continuations that make them wrong,
                    // or a whole sequence that is wrong only as a whole.
                    if (rng() % 2)
                        text += broken[rng() % (sizeof(broken) / sizeof(broken[0]))];
                    for (unsigned b = rng() % 4; b > 0; --b)
                        text += char(stray[rng() % sizeof(stray)]);
                    continue;
                }
                unsigned pick = kind == 0   ? rng() % 3
                                : kind == 1 ? 3 + rng() % 3
                                : kind == 2 ? 6 + rng() % 5
                                : kind == 3 ? 11
                                            : rng() % 12;
                text += chars[pick];
            }
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(text));
        ASSERT_EQ(ToWide(text, 0), text.empty() ? u"<fail>" : IcuUtf8ToWide(text));
        std::u16string strict = ToWide(text, MB_ERR_INVALID_CHARS);
        if (!text.empty() && IcuWellFormed(text))
            ASSERT_EQ(strict, IcuUtf8ToWide(text));
        else
            ASSERT_EQ(strict, u"<fail>");
    }
}

struct WideProbe
{
    const char* name;
    std::u16string units;
    bool valid;
};

TEST(UtfBlockEdges, Utf16ProbeAtEveryOffset)
{
    const std::vector<WideProbe> probes = {
        {"latin", u"\x00E9", true},
        {"two-byte highest", u"\x07FF", true},
        {"three-byte lowest", u"\x0800", true},
        {"cjk", u"\x4E2D", true},
        {"below surrogates", u"\xD7FF", true},
        {"above surrogates", u"\xE000", true},
        {"highest", u"\xFFFF", true},
        {"surrogate pair", u"\xD83D\xDE00", true},
        {"highest pair", u"\xDBFF\xDFFF", true},
        {"lone high", u"\xD800", false},
        {"lone low", u"\xDC00", false},
        {"reversed pair", u"\xDE00\xD83D", false},
        {"high then ASCII",
         u"\xD83D"
         u"a",
         false},
    };
    const std::u16string fillers[] = {std::u16string(100, u'a'), std::u16string(100, u'\x4E2D'),
                                      std::u16string(100, u'\x00E9'),
                                      []
                                      {
                                          std::u16string s;
                                          while (s.size() < 100)
                                              s += u"ab\x4E2D\x00E9";
                                          return s;
                                      }()};
    for (const WideProbe& probe : probes)
    {
        for (const std::u16string& filler : fillers)
        {
            for (size_t offset = 0; offset <= 70; ++offset)
            {
                std::u16string text = filler.substr(0, offset) + probe.units + filler.substr(0, 40);
                SCOPED_TRACE(testing::Message()
                             << probe.name << " at " << offset << " after " << unsigned(filler[0]));
                EXPECT_EQ(ToUtf8(text, 0), IcuToUtf8(text));
                std::string strict = ToUtf8(text, WC_ERR_INVALID_CHARS);
                if (probe.valid)
                    EXPECT_EQ(strict, IcuToUtf8(text));
                else
                    EXPECT_EQ(strict, "<fail>");
            }
        }
    }
}

TEST(UtfBlockEdges, Utf16EveryLengthPatternInEveryQuarter)
{
    // Sixteen units are packed four at a time by a table chosen from their UTF-8 lengths: each
    // pattern of one-, two- and three-byte units in each quarter, beside quarters of other shapes.
    const char16_t byLength[3] = {u'k', u'\x00E9', u'\x4E2D'};
    const std::u16string others[] = {u"abcd", u"\x4E2D\x4E2D\x4E2D\x4E2D",
                                     u"a\x00E9\x4E2D"
                                     u"b"};
    for (unsigned quarter = 0; quarter < 4; ++quarter)
    {
        for (unsigned pattern = 0; pattern < 81; ++pattern)
        {
            for (const std::u16string& other : others)
            {
                std::u16string text;
                for (unsigned q = 0; q < 4; ++q)
                {
                    if (q != quarter)
                    {
                        text += other.substr(0, 4);
                        continue;
                    }
                    for (unsigned k = 0, p = pattern; k < 4; ++k, p /= 3)
                        text += byLength[p % 3];
                }
                text += text; // a second block behind the first
                SCOPED_TRACE(testing::Message() << "quarter " << quarter << " pattern " << pattern);
                EXPECT_EQ(ToUtf8(text, WC_ERR_INVALID_CHARS), IcuToUtf8(text));
            }
        }
    }
}

TEST(UtfBlockEdges, Utf16TextEndingInsideABlock)
{
    std::u16string base;
    while (base.size() < 200)
        base += u"ab\x4E2D\x00E9\xD83D\xDE00";
    for (size_t len = 1; len <= 160; ++len)
    {
        std::u16string text = base.substr(0, len);
        SCOPED_TRACE(len);
        EXPECT_EQ(ToUtf8(text, 0), IcuToUtf8(text));
        bool cutPair = (text.back() & 0xFC00) == 0xD800;
        EXPECT_EQ(ToUtf8(text, WC_ERR_INVALID_CHARS) == "<fail>", cutPair);
    }
}

TEST(UtfBlockEdges, OutputRoomRunsOutInsideABlock)
{
    // A buffer one short of the need fails with the right error whatever the block road.
    std::u16string wide;
    while (wide.size() < 100)
        wide += u"ab\x4E2D\x00E9";
    std::string utf8 = IcuToUtf8(wide);
    for (size_t len = 1; len <= wide.size(); ++len)
    {
        std::u16string part = wide.substr(0, len);
        std::string expect = IcuToUtf8(part);
        if (expect.size() < 2) continue; // no room at all asks for the size instead
        std::string out(expect.size(), '\0');
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, part.data(), int(part.size()), out.data(),
                                      int(expect.size() - 1), nullptr, nullptr),
                  0)
            << len;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    }
    for (size_t len = 1; len <= utf8.size(); ++len)
    {
        std::string part = utf8.substr(0, len);
        std::u16string expect = IcuUtf8ToWide(part);
        if (expect.size() < 2) continue;
        std::u16string out(expect.size(), u'\0');
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, part.data(), int(part.size()), out.data(),
                                      int(expect.size() - 1)),
                  0)
            << len;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    }
}

} // namespace
