#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

// A command line built from arguments splits back into the same arguments, whatever quotes,
// spaces and backslashes they hold.
TEST(CommandLine, JoinedArgumentsSplitBackUnchanged)
{
    const std::vector<std::vector<std::u16string>> cases = {
        {},
        {u"a.qrd"},
        {u""},
        {u"my file.qrd", u"-x"},
        {u"say \"hi\""},
        {u"C:\\my dir\\"},
        {u"a\\\\\"b"},
        {u"tab\there", u"\\\\server\\share"},
        {u"end\\", u"two words\\\\"},
    };
    for (const auto& args : cases)
    {
        const std::u16string line = PlatformJoinCommandLine(args);
        EXPECT_EQ(PlatformSplitCommandLine(line), args);
    }
    // Plain arguments stay as they are; a folder with a space keeps its last backslash.
    EXPECT_EQ(PlatformJoinCommandLine({u"a", u"b\\c"}), u"a b\\c");
    EXPECT_EQ(PlatformJoinCommandLine({u"C:\\my dir\\"}), u"\"C:\\my dir\\\\\"");
}
