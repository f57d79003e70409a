// The labels of the object properties' private page in the shipped string tables: every kind of
// property item has one in each language, and the program's own messages that share the number
// range keep their texts under the numbers the code loads them from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/tests/appfixture.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "testsupport/testsupport.h"

namespace
{
using Table = std::map<int, std::string>;

// One shipped string table by number, its texts as written (escapes kept).
Table ReadStrings(const std::string& language)
{
    Table table;
    std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/strings_" + language + ".txt");
    std::string line;
    while (std::getline(in, line))
    {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        table[std::atoi(line.substr(0, tab).c_str())] = line.substr(tab + 1);
    }
    return table;
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The program's own messages near the labels, under the numbers the code loads them from, with
// the conversions ("%s") and tab-separated names each one is filled in or split by.
struct Message
{
    int number;
    size_t conversions;
    size_t tabs;
};
std::vector<Message> Messages()
{
    std::vector<Message> messages = {
        {2671, 1, 0}, // a picture file without a picture, named
        {2672, 0, 7}, // the seven view directions
        {2673, 0, 0}, // a scheme without a name
        {2674, 1, 0}, // overwrite the named scheme?
        {2675, 0, 0}, // the list of schemes is full
        {2676, 2, 0}, // the height's range
        {2677, 0, 0}, // the default scheme's line
    };
    for (int i = 0; i < 16; ++i)
        messages.push_back({2680 + i, 0, 0}); // the gradient path kinds
    return messages;
}

const char* const kLanguages[] = {"cn", "en", "kr"};
} // namespace

// Each item id that carries a label kind (the polygon's sides, the star's tips, the spring's
// turns, the rulers' marks, the stick figure's head colour...) finds a text for it in every
// language: a short label, none of the messages that once shared its number.
TEST(PropertyLabels, EveryKindAnItemCarriesIsLabelledInEachLanguage)
{
    const WORD ints[] = {0x1101, 0x1201, 0x1403, 0x1301, 0x1401, 0x1302, 0x1402, 0x1601, 0x1501, 0x1602,
                         0x1701, 0x1702, 0x1801, 0x1901, 0x1A01, 0x1B01, 0x1C01, 0x1D01, 0x1E01, 0x1F02,
                         0x1F03, 0x2103, 0x1F04, 0x2101, 0x2102, 0x2203, 0x2204, 0x2401};
    const WORD dwords[] = {0x1802, 0x1A02, 0x1E02, 0x1F01, 0x1F05, 0x2104, 0x2105, 0x2201, 0x2402, 0x2403};
    // The number each item's label is loaded from, through the program's own choice of number.
    apptest::NumberedHelper helper;
    std::map<WORD, int> numbers;
    auto number = [&](WORD id, int kind)
    {
        ASSERT_GT(kind, 0) << std::hex << id;
        zwstr text;
        ASSERT_EQ(epGetPropLableString((UINT)kind, text), 1) << std::hex << id;
        const std::string loaded = testsupport::U8(std::u16string(text.GetString()));
        ASSERT_EQ(loaded.rfind("#", 0), 0u) << loaded;
        numbers[id] = std::atoi(loaded.c_str() + 1);
    };
    for (WORD id : ints)
        ASSERT_NO_FATAL_FAILURE(number(id, esPropIntItem(id).GetLabelKind()));
    for (WORD id : dwords)
        ASSERT_NO_FATAL_FAILURE(number(id, esPropDWordItem(id).GetLabelKind()));

    for (const char* language : kLanguages)
    {
        const Table table = ReadStrings(language);
        ASSERT_GT(table.size(), 50u) << language;
        std::set<std::string> messages;
        for (const Message& m : Messages())
            if (table.count(m.number)) messages.insert(table.at(m.number));
        for (const auto& [id, n] : numbers)
        {
            char item[8];
            std::snprintf(item, sizeof item, "%04X", (unsigned)id);
            const std::string where =
                std::string(language) + " item 0x" + item + " string " + std::to_string(n);
            ASSERT_TRUE(table.count(n)) << where;
            const std::string& label = table.at(n);
            EXPECT_FALSE(label.empty()) << where;
            EXPECT_EQ(messages.count(label), 0u) << where << ": a message, not a label";
            EXPECT_EQ(label.find_first_of("%\\"), std::string::npos) << where << ": \"" << label << "\"";
        }
    }
}

// The messages moved out of the labels' numbers are found under the numbers the code loads,
// in each language, with their conversions and names; and no label number keeps one of them.
TEST(PropertyLabels, TheMessagesKeepTheirTextsWhereTheCodeLoadsThem)
{
    const Table english = ReadStrings("en");
    for (const char* language : kLanguages)
    {
        const Table table = ReadStrings(language);
        ASSERT_GT(table.size(), 50u) << language;
        std::set<std::string> texts;
        for (const Message& m : Messages())
        {
            const std::string where = std::string(language) + " " + std::to_string(m.number);
            ASSERT_TRUE(table.count(m.number)) << where;
            const std::string& text = table.at(m.number);
            EXPECT_FALSE(text.empty()) << where;
            EXPECT_EQ(Count(text, "%s"), m.conversions) << where;
            EXPECT_EQ(Count(text, "\\t"), m.tabs) << where;
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), Messages().size()) << language << ": two messages read alike";
        for (int n = 2598; n <= 2633; ++n)
        {
            const auto at = table.find(n);
            if (at != table.end())
            {
                EXPECT_EQ(texts.count(at->second), 0u) << language << " " << n;
            }
        }
    }
    // The path kinds keep their order: the first is the straight one, the second the radial.
    EXPECT_EQ(english.at(2680), "Linear");
    EXPECT_EQ(english.at(2681), "Radial");
    EXPECT_EQ(english.at(2671), "The file \"%s\" holds no picture that can be read.");
}
