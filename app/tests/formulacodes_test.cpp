// The formula codes of the dictionary and the formula commands: every entry of every group gives
// the insert code the table of codes names, written here as "index: code" rows; past a group's
// end and past the last group nothing is inserted.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/agents/epuiagent.h"

namespace
{
struct GroupRow
{
    int group;
    const char* entries; // "index: code" items, "none" for an entry that inserts nothing
};
const GroupRow kRows[] = {
        {0, "0: 0x13001191, 1: 0x130022A2, 2: 0x130023A3, 3: 0x130044C4, 4: 0x13001100, 5: 0x13000091, "
         "6: 0x13004400, 7: 0x130000C4, 8: 0x13002200, 9: 0x130000A2, 10: 0x13002300, 11: 0x130000A3, "
         "12: 0x130035B5, 13: 0x130036B6, 14: 0x13003500, 15: 0x130000B5, 16: 0x13003600, "
         "17: 0x130000B6, 18: 0x130022C4, 19: 0x130044A2, 20: 0x13002AAA, 21: 0x13002BAB, "
         "22: 0x13B02BAA, 23: 0x13B02AAB, 24: 0x130027A7, 25: 0x1300A222, 26: 0x13002222, "
         "27: 0x1300A2A2, 28: 0x13002A00, 29: 0x13002B00, 30: 0x130000AA, 31: 0x130200AB, "
         "32: 0x130038B8, 33: 0x130039B9, 34: 0x13003800, 35: 0x130000B8, 36: 0x13003900, "
         "37: 0x130000B9, 38: 0x130038B5, 39: 0x130035B8, 40: 0x3000003A, 41: 0x3000006A, "
         "42: 0x3000009A, 43: 0x300000CA, 44: 0x300000FA, 45: 0x300080FA, 46: 0x1A000001, "
         "47: 0x1A000002, 48: 0x300080FD, 49: 0x300080FE"},
        {1, "0: 0x12000301, 1: 0x12000302, 2: 0x11000000, 3: 0x11000003, 4: 0x11000001, 5: 0x11000002, "
         "6: 0x1B000012, 7: 0x1B000022, 8: 0x1B000032, 9: 0x1B000043, 10: 0x1B000053, 11: 0x1B000062, "
         "12: 0x11000010, 13: 0x11000011, 14: 0x11000012, 15: 0x11000024, 16: 0x11000020, "
         "17: 0x13000000"},
        {2, "0: 0x21000102, 1: 0x21000103, 2: 0x21000200, 3: 0x21000201, 4: 0x21000202, 5: 0x21000203, "
         "6: 0x21000301, 7: 0x21000302, 8: 0x21000303, 9: 0x16000041, 10: 0x16000081, 11: 0x160000C2, "
         "12: 0x16000061, 13: 0x160000A1, 14: 0x160000E2, 15: 0x16002052, 16: 0x16002092, "
         "17: 0x160020D3, 18: 0x16002292, 19: 0x16002252, 20: 0x160022D3, 21: 0x16003052, "
         "22: 0x16003092, 23: 0x160030D3, 24: 0x16003252, 25: 0x16003292, 26: 0x160032D3"},
        {3, "0: 0x19000081, 1: 0x19000282, 2: 0x19000383, 3: 0x19000882, 4: 0x19000C83, 5: 0x19009081, "
         "6: 0x19009282, 7: 0x19009383, 8: 0x19009882, 9: 0x19009C83, 10: 0x1900A081, 11: 0x1900A282, "
         "12: 0x1900A383, 13: 0x1900A882, 14: 0x1900AC83, 15: 0x1900B081, 16: 0x1900B282, "
         "17: 0x1900B383, 18: 0x1900B882, 19: 0x1900BC83, 20: 0x1900C081, 21: 0x1900C282, "
         "22: 0x1900C383, 23: 0x1900C882, 24: 0x1900CC83"},
        {4, "0: 0x190010C1, 1: 0x190012C2, 2: 0x190013C3, 3: 0x190010C1, 4: 0x190018C2, 5: 0x19001CC3, "
         "6: 0x190020C1, 7: 0x190022C2, 8: 0x190028C2, 9: 0x190030C1, 10: 0x190032C2, 11: 0x190038C2, "
         "12: 0x190040C1, 13: 0x190042C2, 14: 0x190048C2, 15: 0x190050C1, 16: 0x190052C2, "
         "17: 0x190058C2, 18: 0x190060C1, 19: 0x190062C2, 20: 0x190068C2, 21: 0x190070C1, "
         "22: 0x190072C2, 23: 0x190078C2, 24: 0x190080C1, 25: 0x190082C2, 26: 0x190088C2"},
        {5, "0: 0x2500F09E, 1: 0x2500F09F, 2: 0x2500F0A0, 3: 0x2500F0A1, 4: 0x2500F0A2, 5: 0x2500F0A3, "
         "6: 0x2500F0AD, 7: 0x2500F0AE, 8: 0x2500F0AF, 9: 0x15000100, 10: 0x15000200, 11: 0x15000300, "
         "12: 0x15001101, 13: 0x15001201, 14: 0x15001301, 15: 0x15000101, 16: 0x15000201, "
         "17: 0x15000301, 18: 0x15001100, 19: 0x15001200, 20: 0x15001300, 21: 0x15002132, "
         "22: 0x15002232, 23: 0x15002332, 24: 0x15003123, 25: 0x15003223, 26: 0x15003323, "
         "27: 0x15004134, 28: 0x15004234, 29: 0x15004334, 30: 0x15005135, 31: 0x15005235, "
         "32: 0x15005335, 33: 0x15006126, 34: 0x15006226, 35: 0x15006326, 36: 0x15007127, "
         "37: 0x15007227, 38: 0x15007327, 39: 0x15000120, 40: 0x15000220, 41: 0x15000320, "
         "42: 0x1500A13A, 43: 0x1500A23A, 44: 0x1500A33A, 45: 0x1500013A, 46: 0x1500023A, "
         "47: 0x1500033A, 48: 0x1500A130, 49: 0x1500A230, 50: 0x1500A330"},
        {6, "0: 0x14001001, 1: 0x14001002, 2: 0x14001003, 3: 0x14001004, 4: 0x14001005, 5: 0x14001006, "
         "6: 0x14002001, 7: 0x1400A001, 8: 0x14003001, 9: 0x14003002, 10: 0x1400B001, 11: 0x1400B002, "
         "12: 0x14004011, 13: 0x14004110, 14: 0x1400C011, 15: 0x1400C110, 16: 0x14004022, "
         "17: 0x14004220, 18: 0x1400C022, 19: 0x1400C220, 20: 0x14004111, 21: 0x1400C111, "
         "22: 0x14004222, 23: 0x1400C222, 24: 0x14007008, 25: 0x14007003, 26: 0x14007002, "
         "27: 0x14007001"},
        {7, "0: 0x17001112, 1: 0x17001121, 2: 0x17001122, 3: 0x17001113, 4: 0x17001131, 5: 0x17001133, "
         "6: 0x17001114, 7: 0x17001141, 8: 0x17001144"},
        {8, "0: 0x1C001011, 1: 0x1C001001, 2: 0x1C001021, 3: 0x1C001811, 4: 0x1C001801, 5: 0x1C001821, "
         "6: 0x1C001101, 7: 0x1C001901, 8: 0x1C001201, 9: 0x1C002012, 10: 0x1C002002, 11: 0x1C002022, "
         "12: 0x1C002812, 13: 0x1C002802, 14: 0x1C002822, 15: 0x1C002102, 16: 0x1C002902, "
         "17: 0x1C002202, 18: none, 19: none, 20: none, 21: none, 22: none, 23: 0x1D004001"},
        {9, "0: 0x22000000, 1: 0x22000001, 2: 0x22000002, 3: 0x22000006, 4: 0x22000007, 5: 0x22000008, "
         "6: 0x2200000F, 7: 0x22000010, 8: 0x22000011, 9: 0x22000003, 10: 0x22000004, 11: 0x22000005, "
         "12: 0x22000009, 13: 0x2200000A, 14: 0x2200000B, 15: 0x2200000C, 16: 0x2200000D, "
         "17: 0x2200000E"},
};
} // namespace

TEST(FormulaCodes, EveryEntryOfEveryGroupGivesItsInsertCode)
{
    int checked = 0;
    for (const GroupRow& row : kRows)
    {
        std::stringstream items(row.entries);
        std::string item;
        int count = 0;
        while (std::getline(items, item, ','))
        {
            const size_t colon = item.find(':');
            ASSERT_NE(colon, std::string::npos) << item;
            const int index = std::stoi(item.substr(0, colon));
            ASSERT_EQ(index, count) << "group " << row.group;
            const std::string value = item.substr(colon + 2);
            const DWORD expected = value == "none" ? 0 : (DWORD)std::stoul(value, nullptr, 16);
            const WORD code = (WORD)(row.group << 8 | index);
            EXPECT_EQ(epUIAgent::FormulaInsertCode(code), expected) << std::hex << code;
            ++count;
            ++checked;
        }
        // Just past the group's last entry, and the last index of all.
        EXPECT_EQ(epUIAgent::FormulaInsertCode((WORD)(row.group << 8 | count)), 0u) << row.group;
        EXPECT_EQ(epUIAgent::FormulaInsertCode((WORD)(row.group << 8 | 0xFF)), 0u) << row.group;
    }
    EXPECT_EQ(checked, 277);
}

TEST(FormulaCodes, TheNamedCasesAndTheGroupsPastTheLast)
{
    EXPECT_EQ(epUIAgent::FormulaInsertCode(0x0716), 0u) << "group 7 has nine entries";
    EXPECT_EQ(epUIAgent::FormulaInsertCode(0x0400), 0x190010C1u);
    EXPECT_EQ(epUIAgent::FormulaInsertCode(0x0403), 0x190010C1u);
    EXPECT_EQ(epUIAgent::FormulaInsertCode(0x0812), 0u) << "an entry that inserts nothing";
    for (int group = 10; group <= 0xFF; group += 0x15)
        EXPECT_EQ(epUIAgent::FormulaInsertCode((WORD)(group << 8)), 0u) << group;
    EXPECT_EQ(epUIAgent::FormulaInsertCode(0xFFFF), 0u);
}
