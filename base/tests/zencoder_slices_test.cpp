// zEncoder's strict UTF-8 <-> UTF-16 conversions on texts longer than one
// conversion slice: a character or a fault placed at every offset around the
// slice edges.
#include "base/zencoder.h"

#include "testsupport/testsupport.h"
#include <gtest/gtest.h>

#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

constexpr size_t kUtf8Slice = 32768;
constexpr size_t kUtf16Slice = 16384;
// UTF-16 texts up to this length are converted in one call, longer ones in slices; UTF-8 texts up to
// this length on the stack, longer ones up to a slice straight into the result.
constexpr size_t kUtf16Short = 4096;
constexpr size_t kUtf8Short = 4096;

TEST(ZEncoderSlices, Utf8CharacterAcrossTheSliceEdge)
{
    struct Case
    {
        const char* bytes;
        std::u16string wide;
    };
    const Case cases[] = {
        {"\xC3\xA9", u"\x00E9"}, {"\xE4\xB8\xAD", u"\x4E2D"}, {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"}};
    for (const Case& c : cases)
    {
        for (size_t before = kUtf8Slice - 5; before <= kUtf8Slice + 1; ++before)
        {
            std::string head(before, 'a');
            std::string text = head + c.bytes + std::string(kUtf8Slice + 10, 'b') + c.bytes + "z";
            std::u16string expect = testsupport::U16(head) + c.wide +
                                    testsupport::U16(std::string(kUtf8Slice + 10, 'b')) + c.wide + u"z";
            EXPECT_EQ(zEncoder::Utf8ToUnicode(text.c_str()), expect) << before;
            EXPECT_EQ(zEncoder::UnicodeToUtf8(expect.c_str()), text) << before;
        }
    }
}

TEST(ZEncoderSlices, Utf8FaultInALaterSliceEmptiesTheResult)
{
    const char* faults[] = {"\x80",         "\x80\x80\x80\x80", "\xC0\xAF",
                            "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8"};
    for (const char* fault : faults)
    {
        for (size_t before = kUtf8Slice - 4; before <= kUtf8Slice + 1; ++before)
        {
            std::string text = std::string(before, 'a') + fault + std::string(3 * kUtf8Slice, 'b');
            EXPECT_EQ(zEncoder::Utf8ToUnicode(text.c_str()), u"") << before;
        }
        // At the very end, after several good slices.
        std::string tail = std::string(3 * kUtf8Slice + 7, 'c') + fault;
        EXPECT_EQ(zEncoder::Utf8ToUnicode(tail.c_str()), u"");
    }
}

TEST(ZEncoderSlices, SurrogatePairAcrossTheSliceEdge)
{
    for (size_t before = kUtf16Slice - 3; before <= kUtf16Slice + 1; ++before)
    {
        std::u16string text =
            std::u16string(before, u'\x4E2D') + u"\xD83D\xDE00" + std::u16string(kUtf16Slice, u'x');
        std::string utf8 = zEncoder::UnicodeToUtf8(text.c_str());
        ASSERT_FALSE(utf8.empty()) << before;
        EXPECT_EQ(utf8.size(), before * 3 + 4 + kUtf16Slice);
        EXPECT_EQ(zEncoder::Utf8ToUnicode(utf8.c_str()), text) << before;

        std::u16string lone = std::u16string(before, u'a') + u"\xD83D" + std::u16string(kUtf16Slice, u'x');
        EXPECT_EQ(zEncoder::UnicodeToUtf8(lone.c_str()), "") << before;
        std::u16string loneLow = std::u16string(before, u'a') + u"\xDE00" + std::u16string(kUtf16Slice, u'x');
        EXPECT_EQ(zEncoder::UnicodeToUtf8(loneLow.c_str()), "") << before;
    }
}

TEST(ZEncoderSlices, Utf8TextsAroundTheStackLength)
{
    for (size_t len = kUtf8Short - 4; len <= kUtf8Short + 4; ++len)
    {
        std::string head(len - 4, 'a');
        std::u16string wideHead = testsupport::U16(head);
        EXPECT_EQ(zEncoder::Utf8ToUnicode((head + "\xF0\x9F\x98\x80").c_str()), wideHead + u"\xD83D\xDE00")
            << len;
        EXPECT_EQ(zEncoder::Utf8ToUnicode((head + "b\xF0\x9F\x98").c_str()), u"") << len;
        EXPECT_EQ(zEncoder::Utf8ToUnicode((head + "b\xE4\xB8\xAD").c_str()), wideHead + u"b\x4E2D") << len;
    }
}

TEST(ZEncoderSlices, Utf16TextsAroundTheOneCallLength)
{
    // The last character (a pair, a lone surrogate or CJK) ends just before, at or after the length
    // up to which a text is converted in one call.
    for (size_t len = kUtf16Short - 3; len <= kUtf16Short + 3; ++len)
    {
        std::u16string head(len - 2, u'\x4E2D');
        std::string headUtf8;
        for (size_t k = 0; k < head.size(); ++k)
            headUtf8 += "\xE4\xB8\xAD";
        EXPECT_EQ(zEncoder::UnicodeToUtf8((head + u"\xD83D\xDE00").c_str()), headUtf8 + "\xF0\x9F\x98\x80")
            << len;
        EXPECT_EQ(zEncoder::UnicodeToUtf8((head + u"a\xD83D").c_str()), "") << len;
        EXPECT_EQ(zEncoder::UnicodeToUtf8((head + u"ab").c_str()), headUtf8 + "ab") << len;
    }
}

TEST(ZEncoderSlices, TerminatorAtEveryAlignment)
{
    // The length scans read aligned blocks; the text may start and end anywhere
    // in one.
    std::string storage(200, 'q');
    std::u16string wideStorage(200, u'q');
    for (size_t start = 0; start < 32; ++start)
    {
        for (size_t len = 0; len < 100; ++len)
        {
            std::string text = std::string(len, 'a');
            if (len >= 3) text.replace(len - 3, 3, "\xE4\xB8\xAD");
            std::string buf = storage;
            buf.replace(start, text.size(), text);
            buf[start + text.size()] = '\0';
            std::u16string wide = zEncoder::Utf8ToUnicode(buf.c_str() + start);
            EXPECT_EQ(zEncoder::UnicodeToUtf8(wide.c_str()), text) << start << " " << len;

            std::u16string wbuf = wideStorage;
            std::u16string w = testsupport::U16(std::string(len, 'a'));
            if (len >= 1) w.back() = u'\x4E2D';
            wbuf.replace(start, w.size(), w);
            wbuf[start + w.size()] = u'\0';
            std::string u8 = zEncoder::UnicodeToUtf8(wbuf.c_str() + start);
            EXPECT_EQ(zEncoder::Utf8ToUnicode(u8.c_str()), w) << start << " " << len;
        }
    }
}

TEST(ZEncoderSlices, TerminatorNearAnUnreadablePage)
{
    // The text and its terminator end at every distance from a page whose next page cannot be read:
    // the length scans and the conversions stay within the text.
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    void* mapped = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    char* base = static_cast<char*>(mapped);
    ASSERT_EQ(mprotect(base + page, page, PROT_NONE), 0);
    std::string pattern;
    while (pattern.size() < 400)
        pattern += "ab\xE4\xB8\xAD\xC3\xA9 \xF0\x9F\x98\x80";
    for (size_t gap = 0; gap < 140; ++gap)
    {
        for (size_t len : {size_t(1), size_t(31), size_t(64), size_t(65), size_t(200), size_t(300)})
        {
            // Whole characters only, then the terminator `gap` bytes before the page's end.
            size_t cut = len;
            while (cut > 0 && (static_cast<unsigned char>(pattern[cut]) & 0xC0) == 0x80)
                --cut;
            std::string text = pattern.substr(0, cut);
            char* at = base + page - 1 - gap - text.size();
            memcpy(at, text.c_str(), text.size() + 1);
            std::u16string wide = zEncoder::Utf8ToUnicode(at);
            EXPECT_EQ(zEncoder::UnicodeToUtf8(wide.c_str()), text) << gap << " " << len;

            size_t wideBytes = 2 * (wide.size() + 1);
            size_t shift = (gap & ~size_t(1)) + wideBytes;
            if (shift > page) continue;
            WCHAR* wideAt = reinterpret_cast<WCHAR*>(base + page - shift);
            memcpy(wideAt, wide.c_str(), wideBytes);
            EXPECT_EQ(zEncoder::UnicodeToUtf8(wideAt), text) << gap << " " << len;
        }
    }
    munmap(base, 2 * page);
}

TEST(ZEncoderSlices, ByteOrderMarkBeforeALongText)
{
    std::string text = "\xEF\xBB\xBF" + std::string(kUtf8Slice * 2, 'a') + "\xE4\xB8\xAD";
    std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
    EXPECT_EQ(wide, testsupport::U16(std::string(kUtf8Slice * 2, 'a')) + u"\x4E2D");
    std::u16string marked = u"\xFEFF" + wide;
    EXPECT_EQ(zEncoder::UnicodeToUtf8(marked.c_str()), text.substr(3));
}

} // namespace
