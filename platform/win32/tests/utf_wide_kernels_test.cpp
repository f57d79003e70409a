// The block kernels held to the plain loops, text by text: the same units or bytes, the same error
// and the same replacement characters, with room to spare, with exactly the room needed and one short,
// never a write past the room nor a read past the text's end. A character, an ill-formed sequence or a
// surrogate stands at every offset of two blocks, before text that ends at every distance from a block.
#include <windows.h>

#include "platform/win32/src/win32_utf_internal.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using win32utf::Kernels;

// The kernels wider than the plain loops that this processor runs.
std::vector<Kernels> BlockKernels()
{
    // Counts through the enum's integer values, so it relies on the enumerators from Ssse3 up to
    // Widest() being consecutive. When Widest() lies below Ssse3 the loop body never runs, and the
    // empty list is what the tests check to skip themselves.
    std::vector<Kernels> kernels;
    for (int k = int(Kernels::Ssse3); k <= int(win32utf::Widest()); ++k)
        kernels.push_back(Kernels(k));
    return kernels;
}

// What one conversion produced. A run fills either `units` or `bytes` and leaves the other empty,
// so the defaulted equality compares count, error and text for both directions.
struct Outcome
{
    int count;
    DWORD error;
    std::u16string units;
    std::string bytes;
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show both outcomes
// when an ASSERT_EQ fails.
void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "{" << o.count << ", error " << o.error << ", " << testing::PrintToString(o.units) << ", "
        << testing::PrintToString(o.bytes) << "}";
}

// Elements kept behind the room to catch overruns. A 64-byte store that starts at the last byte of
// the room ends 63 bytes past it, so it still lands in the canary and not outside the string.
constexpr size_t kCanary = 64;

Outcome Wide(Kernels kernels, const std::string& s, size_t room, bool strict)
{
    // The texts in these tests hold no '#', so converted output or zeros written past `room`
    // change the canary and show up.
    std::u16string out(room + kCanary, u'#');
    // Value-initialised, so `error` starts at 0 in every run and a call that leaves it alone still
    // compares equal between kernels.
    Outcome o{};
    o.count = win32utf::ToUtf16(kernels, s.data(), s.size(), out.data(), room, strict, o.error);
    EXPECT_EQ(out.substr(room), std::u16string(kCanary, u'#')) << "written past the room";
    // Keeps just the units the call reported. After a failure with count 0, whatever was left
    // inside the room is dropped, so kernels may differ in partial output but not in count or
    // error.
    o.units = out.substr(0, size_t(o.count > 0 ? o.count : 0));
    return o;
}

Outcome Narrow(Kernels kernels, const std::u16string& s, size_t room, bool strict)
{
    std::string out(room + kCanary, '#');
    Outcome o{};
    o.count = win32utf::ToUtf8(kernels, s.data(), s.size(), out.data(), room, strict, o.error);
    EXPECT_EQ(out.substr(room), std::string(kCanary, '#')) << "written past the room";
    o.bytes = out.substr(0, size_t(o.count > 0 ? o.count : 0));
    return o;
}

// Every block kernel against the plain loops, replacing and strict, with three rooms.
void CompareWide(const std::string& s)
{
    // Each mode gets its own measuring run, since strict mode can fail on a text that replacing
    // mode converts.
    for (bool strict : {false, true})
    {
        // UTF-8 never needs more UTF-16 units than it has bytes: a four-byte sequence gives two
        // units, a stray byte one U+FFFD. The 128 on top leaves space for whole-block writes up to
        // the end of the text.
        Outcome plain = Wide(Kernels::Plain, s, s.size() + 128, strict);
        std::vector<size_t> rooms = {s.size() + 128};
        // For a two-byte character followed by a three-byte one, s.size() is 5 and the count 2, so
        // the rooms are 133, 2 and 1. A count of 0 (empty text or a strict failure) adds no room,
        // and a count of 1 adds no shorter one, so a room of zero is not tried.
        if (plain.count > 0) rooms.push_back(size_t(plain.count));
        if (plain.count > 1) rooms.push_back(size_t(plain.count) - 1);
        for (size_t room : rooms)
        {
            // The plain result is taken again for each room, because a room one short changes the
            // count and the error that the block kernels must match.
            Outcome expected = Wide(Kernels::Plain, s, room, strict);
            for (Kernels k : BlockKernels())
                ASSERT_EQ(Wide(k, s, room, strict), expected)
                    << "kernels " << int(k) << " room " << room << (strict ? " strict" : "");
        }
    }
}

void CompareNarrow(const std::u16string& s)
{
    for (bool strict : {false, true})
    {
        // A unit grows to at most three bytes: U+4E2D takes three, a replaced lone surrogate also
        // three, and a pair takes four for its two units.
        Outcome plain = Narrow(Kernels::Plain, s, 3 * s.size() + 128, strict);
        std::vector<size_t> rooms = {3 * s.size() + 128};
        if (plain.count > 0) rooms.push_back(size_t(plain.count));
        if (plain.count > 1) rooms.push_back(size_t(plain.count) - 1);
        for (size_t room : rooms)
        {
            Outcome expected = Narrow(Kernels::Plain, s, room, strict);
            for (Kernels k : BlockKernels())
                ASSERT_EQ(Narrow(k, s, room, strict), expected)
                    << "kernels " << int(k) << " room " << room << (strict ? " strict" : "");
        }
    }
}

std::string Repeat(const std::string& piece, size_t bytes)
{
    // Appends whole pieces, so the result can be longer than asked: an 8-byte piece with 300 gives
    // 304 bytes. An empty piece would never end the loop.
    std::string s;
    while (s.size() < bytes)
        s += piece;
    return s;
}

TEST(UtfWideKernels, Utf8ProbeAtEveryBlockOffset)
{
    // Without this the comparisons would loop over no kernels and the test would pass having
    // checked nothing.
    if (BlockKernels().empty()) GTEST_SKIP() << "only the plain loops on this processor";
    const std::string cjk = "\xE4\xB8\xAD";
    // At least 300 bytes each, so indexing at the largest offset (140) and tail (130) stays inside
    // the filler.
    const std::string fillers[] = {std::string(300, 'a'), Repeat(cjk, 300), Repeat("ab" + cjk, 300),
                                   Repeat("\xC3\xA9", 300), Repeat("x\xF0\x9F\x98\x80" + cjk, 300)};
    // The NUL probe is built with a count because a "\0" literal would convert to an empty string.
    // The 0xE4 and "a" literals are separate because the hex escape would otherwise take in the
    // "a".
    const std::string probes[] = {"\xC3\xA9",
                                  cjk,
                                  "\xE0\xA0\x80",
                                  "\xED\x9F\xBF",
                                  "\xEF\xBF\xBF",
                                  "\xF0\x9F\x98\x80",
                                  "\xF4\x8F\xBF\xBF",
                                  std::string(1, '\0'),
                                  "\x80",
                                  "\xBF\xBF",
                                  "\xC0\x80",
                                  "\xC1\xBF",
                                  "\xE0\x80\x80",
                                  "\xE0\x9F\xBF",
                                  "\xED\xA0\x80",
                                  "\xED\xBF\xBF",
                                  "\xF0\x8F\xBF\xBF",
                                  "\xF4\x90\x80\x80",
                                  "\xF4\x8F\xBF",
                                  "\xF0\x9F\x98",
                                  "\xE4\xB8",
                                  "\xE4",
                                  "\xF5\x80\x80\x80",
                                  "\xF8",
                                  "\xFF",
                                  "\xC3\xC3\xA9",
                                  "\xE4"
                                  "a",
                                  "\x80\x80\x80\x80"};
    for (const std::string& probe : probes)
    {
        for (const std::string& filler : fillers)
        {
            for (size_t offset = 0; offset <= 140; ++offset)
            {
                // Steps back from continuation bytes so that the probe is the sole ill-formed
                // part. In the three-byte filler, offset 64 falls on a continuation byte and moves
                // back to 63.
                size_t cut = offset;
                while (cut > 0 && (static_cast<unsigned char>(filler[cut]) & 0xC0) == 0x80)
                    --cut;
                for (size_t tail : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(130)})
                {
                    // The tail is trimmed the same way: one byte of the three-byte filler becomes
                    // none, and the probe then ends the text.
                    size_t end = tail;
                    while (end > 0 && (static_cast<unsigned char>(filler[end]) & 0xC0) == 0x80)
                        --end;
                    // The part after the probe begins at the filler's front, which is ASCII or a
                    // lead byte, so it cannot complete a truncated probe.
                    std::string text = filler.substr(0, cut) + probe + filler.substr(0, end);
                    SCOPED_TRACE(testing::Message()
                                 << testing::PrintToString(probe) << " at " << cut << " after "
                                 << testing::PrintToString(filler.substr(0, 6)) << ", " << end
                                 << " after it");
                    CompareWide(text);
                    // A failed ASSERT in CompareWide leaves only that function; this check stops
                    // the test at the first mismatch.
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

TEST(UtfWideKernels, Utf16ProbeAtEveryBlockOffset)
{
    if (BlockKernels().empty()) GTEST_SKIP() << "only the plain loops on this processor";
    const std::u16string probes[] = {u"\x007F",
                                     u"\x0080",
                                     u"\x07FF",
                                     u"\x0800",
                                     u"\x4E2D",
                                     u"\xD7FF",
                                     u"\xE000",
                                     u"\xFFFD",
                                     u"\xFFFF",
                                     u"\xD83D\xDE00",
                                     u"\xDBFF\xDFFF",
                                     u"\xD800\xDC00",
                                     u"\xD800",
                                     u"\xDBFF",
                                     u"\xDC00",
                                     u"\xDFFF",
                                     u"\xDE00\xD83D",
                                     u"\xD83D\xD83D\xDE00",
                                     std::u16string(1, u'\0')};
    const std::u16string fillers[] = {std::u16string(150, u'a'), std::u16string(150, u'\x4E2D'),
                                      std::u16string(150, u'\x00E9'),
                                      []
                                      {
                                          std::u16string s;
                                          while (s.size() < 150)
                                              s += u"ab\x4E2D\x00E9\xD83D\xDE00";
                                          return s;
                                      }()};
    for (const std::u16string& probe : probes)
    {
        for (const std::u16string& filler : fillers)
        {
            // Two blocks of 32 units, 64 bytes each, and a few units more.
            for (size_t offset = 0; offset <= 70; ++offset)
            {
                size_t cut = offset;
                // The mixed filler repeats six units with the pair at indexes 4 and 5, so offset 5
                // would end on the high half and moves back to 4. A probe that starts with a low
                // surrogate therefore stays unpaired.
                if (cut > 0 && (filler[cut - 1] & 0xFC00) == 0xD800) --cut; // keep the filler's pairs whole
                for (size_t tail : {size_t(0), size_t(1), size_t(31), size_t(32), size_t(33), size_t(70)})
                {
                    size_t end = tail;
                    if (end > 0 && (filler[end - 1] & 0xFC00) == 0xD800) --end;
                    std::u16string text = filler.substr(0, cut) + probe + filler.substr(0, end);
                    SCOPED_TRACE(testing::Message()
                                 << testing::PrintToString(probe) << " at " << cut << " after "
                                 << unsigned(filler[0]) << ", " << end << " after it");
                    CompareNarrow(text);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
}

// Text whose script changes every few characters, broken now and then by bytes of any class.
TEST(UtfWideKernels, MixedTextWithStrayBytes)
{
    if (BlockKernels().empty()) GTEST_SKIP() << "only the plain loops on this processor";
    const char* chars[] = {"a",
                           " ",
                           "\xC3\xA9",
                           "\xDF\xBF",
                           "\xE4\xB8\xAD",
                           "\xE0\xA0\x80",
                           "\xED\x9F\xBF",
                           "\xEE\x80\x80",
                           "\xEF\xBF\xBF",
                           "\xF0\x9F\x98\x80",
                           "\xF4\x8F\xBF\xBF"};
    const unsigned char stray[] = {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                   0xC2, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    // The fixed seed yields the same texts on every run, so a round number in a failure trace can
    // be reproduced.
    std::mt19937 rng(20270102);
    for (int round = 0; round < 3000; ++round)
    {
        std::string text;
        size_t length = rng() % 600;
        // Odds of 1 make the whole text stray bytes, while odds near 200 leave long well-formed
        // stretches.
        unsigned odds = 1 + rng() % 200;
        while (text.size() < length)
        {
            if (rng() % odds == 0)
                text += char(stray[rng() % sizeof(stray)]);
            else
                text += chars[rng() % (sizeof(chars) / sizeof(chars[0]))];
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << testing::PrintToString(text));
        CompareWide(text);
        std::u16string units;
        // Reads the same bytes as little-endian units: 'a' then 0xDF becomes 0xDF61, a lone low
        // surrogate. The casts prevent sign extension of bytes above 0x7F, an odd last byte is
        // dropped, and `k + 1 < size()` holds up for empty text where `size() - 1` would wrap.
        for (size_t k = 0; k + 1 < text.size(); k += 2)
            units += char16_t(uint8_t(text[k]) | uint8_t(text[k + 1]) << 8);
        CompareNarrow(units);
        if (HasFatalFailure()) return;
    }
}

// Two pages, the second unreadable: texts that end at the first page's end.
class GuardedPage
{
public:
    GuardedPage()
    {
        m_page = size_t(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return;
        m_base = static_cast<char*>(p);
        if (mprotect(m_base + m_page, m_page, PROT_NONE) != 0) m_base = nullptr;
    }
    ~GuardedPage()
    {
        if (m_base) munmap(m_base, 2 * m_page);
    }
    // Room for `bytes` that end where the page ends.
    char* End(size_t bytes) const { return m_base ? m_base + m_page - bytes : nullptr; }

private:
    // Stays null if the pages could not be set up; End() then returns null.
    char* m_base = nullptr;
    size_t m_page = 0;
};

TEST(UtfWideKernels, TextEndingAtAnUnreadablePage)
{
    GuardedPage page;
    // End(0) is the address of the unreadable page itself, so it is used only as a check that the
    // set-up worked.
    ASSERT_NE(page.End(0), nullptr);
    std::string mixed = Repeat("ab\xE4\xB8\xAD\xC3\xA9\xF0\x9F\x98\x80 xyz", 400);
    std::u16string wideMixed;
    while (wideMixed.size() < 400)
        wideMixed += u"ab\x4E2D\x00E9\xD83D\xDE00 xyz";
    std::vector<Kernels> all = BlockKernels();
    // The plain loops are held to the same limit, so this test has work to do even when there are
    // no block kernels.
    all.push_back(Kernels::Plain);
    for (size_t len = 1; len <= 300; ++len)
    {
        char* at = page.End(len);
        // The last byte copied is the last readable one, so a kernel that loads beyond the text
        // faults and ends the process. Lengths that cut a character matter here, since a lead byte
        // at the end invites a look at bytes that do not exist.
        memcpy(at, mixed.data(), len);
        std::vector<WCHAR> units(len + 128);
        DWORD error = 0;
        // Replacing mode, so a text cut inside a character still converts and gives a count to
        // compare.
        int expected = win32utf::ToUtf16(Kernels::Plain, at, len, units.data(), units.size(), false, error);
        for (Kernels k : all)
            EXPECT_EQ(win32utf::ToUtf16(k, at, len, units.data(), units.size(), false, error), expected)
                << len;
        size_t unitLen = std::min(len, wideMixed.size());
        // The page size and the byte count are both even, so the pointer is aligned for WCHAR. The
        // units overwrite the UTF-8 text, which is no longer needed.
        WCHAR* wideAt = reinterpret_cast<WCHAR*>(page.End(2 * unitLen));
        memcpy(wideAt, wideMixed.data(), 2 * unitLen);
        std::vector<char> bytes(3 * unitLen + 128);
        expected =
            win32utf::ToUtf8(Kernels::Plain, wideAt, unitLen, bytes.data(), bytes.size(), false, error);
        for (Kernels k : all)
            EXPECT_EQ(win32utf::ToUtf8(k, wideAt, unitLen, bytes.data(), bytes.size(), false, error),
                      expected)
                << unitLen;
    }
}

TEST(UtfWideKernels, KernelsWiderThanTheProcessorAreRefused)
{
    // Avx512 can be refused only where Widest() is something narrower.
    if (win32utf::Widest() == Kernels::Avx512) GTEST_SKIP() << "the processor runs every kernel";
    WCHAR out[8];
    DWORD error = 0;
    // Asking for a kernel the processor lacks must return 0 with an error and not run its
    // instructions. `error` starts at 0, so the value checked next comes from this call.
    EXPECT_EQ(win32utf::ToUtf16(Kernels::Avx512, "abc", 3, out, 8, false, error), 0);
    EXPECT_EQ(error, DWORD(ERROR_NOT_SUPPORTED));
}

} // namespace
