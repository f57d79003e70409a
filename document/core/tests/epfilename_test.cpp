/*
 * Checks two helpers through their public calls: one derives the next name from a given file name,
 * the other computes a CRC-32. Tables pair inputs with expected results, and the last test calls
 * the checksum from two threads at once, so its set-up has to stand parallel callers.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <thread>
#include "document/core/epfilename.h"

// The trailing number grows by one and keeps its zero-padded width; only a run that ends the
// name counts, and an overlong run counts as 0.
TEST(NextFileName, TheTrailingNumberGrowsAndKeepsItsWidth)
{
    // Seventeen nines are past the length that is read as a number, so they count as 0 and give 1
    // padded to seventeen digits; sixteen nines are still read and grow by a digit.
    const struct
    {
        const char16_t* name;
        const char16_t* next;
    } cases[] = {
        {u"Page", u"Page1"},
        {u"Page9", u"Page10"},
        {u"Page009", u"Page010"},
        {u"Page000", u"Page001"},
        {u"Page999", u"Page1000"},
        {u"File0", u"File1"},
        {u"12", u"13"},
        {u"009", u"010"},
        {u"A1B", u"A1B1"},
        {u"99999999999999999", u"00000000000000001"},
        {u"9999999999999999", u"10000000000000000"},
        {u"图表7", u"图表8"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(GetNextFileName(zwstr(c.name)).GetString()), std::u16string(c.next))
            << testing::PrintToString(std::u16string(c.name));
}

TEST(Crc32, ChecksumsMatchTheStandardCheckValues)
{
    const struct
    {
        const char* text;
        UINT crc;
    } cases[] = {
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {"a", 0xE8B7BE43u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epGetCrc32((BYTE*)c.text, (int)std::strlen(c.text)), c.crc) << c.text;
    BYTE byte = 0x31;
    // A length of zero or less gives 0 even though the pointer is valid.
    EXPECT_EQ(epGetCrc32(&byte, 0), 0u);
    EXPECT_EQ(epGetCrc32(&byte, -4), 0u);
}

TEST(ConcurrencyCrc32, TwoFirstCallsAtOnceShareOneTable)
{
    BYTE text[] = "123456789";
    UINT results[2] = {};
    std::thread a([&] { results[0] = epGetCrc32(text, 9); });
    std::thread b([&] { results[1] = epGetCrc32(text, 9); });
    a.join();
    b.join();
    EXPECT_EQ(results[0], 0xCBF43926u);
    EXPECT_EQ(results[1], 0xCBF43926u);
}
