#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/testsupport.h"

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

namespace
{
// What the fake opener was given, one argument a line; empty when it did not run within 10 s.
std::string OpenerArguments(const testsupport::TempDir& dir)
{
    for (int i = 0; i < 1000; ++i)
    {
        std::ifstream done(dir.Native("done"));
        if (done) return dir.Read("args");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}
} // namespace

// Addresses and documents go to the desktop's opener as its one argument: what the name holds
// (spaces, quotes, a semicolon, a parameter line) never becomes a command or a second argument.
TEST(ShellExecute, DocumentsAndAddressesGoToTheOpenerAsOneArgument)
{
    testsupport::TempDir dir;
    // PATH holds only the folder, so the script uses nothing but the shell's own commands.
    dir.Write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dir.Native("args") +
                              "'; done\n: > '" + dir.Native("done") + "'\n");
    ASSERT_EQ(chmod(dir.Native("xdg-open").c_str(), 0700), 0);
    dir.Write("Help; rm -rf x \"y\".CHM", "help");
    testsupport::ScopedEnv path("PATH", dir.path().c_str());

    // Each row: the file, the folder, and what the opener receives.
    const struct
    {
        std::u16string file;
        std::u16string folder;
        std::string received;
    } cases[] = {
        {u"https://example.org/a b?c=1&d=\"2\"", u"", "https://example.org/a b?c=1&d=\"2\"\n"},
        {u"mailto:someone@example.org", u"", "mailto:someone@example.org\n"},
        {dir.Path("Help; rm -rf x \"y\".CHM"), u"", dir.Native("Help; rm -rf x \"y\".CHM") + "\n"},
        {u"Help; rm -rf x \"y\".CHM", dir.Path(""), dir.Native("Help; rm -rf x \"y\".CHM") + "\n"},
    };
    for (const auto& c : cases)
    {
        std::remove(dir.Native("args").c_str());
        std::remove(dir.Native("done").c_str());
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.lpVerb = u"open";
        info.lpFile = c.file.c_str();
        info.lpParameters = u"--extra";
        info.lpDirectory = c.folder.empty() ? nullptr : c.folder.c_str();
        info.nShow = SW_SHOWNORMAL;
        ASSERT_TRUE(ShellExecuteExW(&info));
        EXPECT_GT((ULONG_PTR)info.hInstApp, 32u);
        EXPECT_EQ(OpenerArguments(dir), c.received);
    }
}
