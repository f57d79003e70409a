// A bullet's stored hanging indent read back as the bullet dialogs' hanging list shows it.
#include <gtest/gtest.h>

#include "app/dialogs/text/epbullethang.h"

namespace
{
// Runs a table of packed hang codes through the four epHang readers, each checked separately.
TEST(BulletHang, CodesGiveTheirListEntryAndAmount)
{
    const struct
    {
        // In these rows 0x80000000 goes with set and 0x10000000 with relative; 0x8000FFFF loses
        // bit 15 from its amount.
        DWORD code;
        bool set;
        bool relative;
        int amount;
        // Relative 125 matches no preset and gives 4; absolute amounts give 5; 0x10000064 gives 1
        // though unset.
        int entry;
    } cases[] = {
        {0x90000000, true, true, 0, 0},    {0x90000064, true, true, 100, 1},
        {0x90000096, true, true, 150, 2},  {0xD00000C8, true, true, 200, 3},
        {0x9000007D, true, true, 125, 4},  {0x80000320, true, false, 800, 5},
        {0x10000064, false, true, 100, 1}, {0x8000FFFF, true, false, 0x7FFF, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        EXPECT_EQ(epHangIsSet(c.code), c.set);
        EXPECT_EQ(epHangIsRelative(c.code), c.relative);
        EXPECT_EQ(epHangAmount(c.code), c.amount) << "the low fifteen bits";
        EXPECT_EQ(epHangEntry(c.code), c.entry);
    }
}
} // namespace
