// zEncoder's strict UTF-8 <-> UTF-16 conversions on texts longer than one
// conversion slice: a character or a fault placed at every offset around the
// slice edges.
#include "base/zencoder.h"

#include "testsupport/testsupport.h"
#include <gtest/gtest.h>

#include <string>

namespace
{

constexpr size_t kUtf8Slice = 8192;
constexpr size_t kUtf16Slice = 4096;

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

TEST(ZEncoderSlices, ByteOrderMarkBeforeALongText)
{
    std::string text = "\xEF\xBB\xBF" + std::string(kUtf8Slice * 2, 'a') + "\xE4\xB8\xAD";
    std::u16string wide = zEncoder::Utf8ToUnicode(text.c_str());
    EXPECT_EQ(wide, testsupport::U16(std::string(kUtf8Slice * 2, 'a')) + u"\x4E2D");
    std::u16string marked = u"\xFEFF" + wide;
    EXPECT_EQ(zEncoder::UnicodeToUtf8(marked.c_str()), text.substr(3));
}

} // namespace
