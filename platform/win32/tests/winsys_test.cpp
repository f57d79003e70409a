// Version, processors, system metrics, known folders and module names.
#include <windows.h>
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

TEST(WinVersion, ReportedVersionAnswersAtLeastTests)
{
    struct Case
    {
        WORD major, minor, sp;
        BOOL expected;
    };
    // The rows sit on both sides of 10.0 with service pack 0, the highest version accepted.
    // Raising the service pack, the minor or the major number by one gives FALSE. The parts
    // compare in order, so 6.3 passes although its minor number 3 exceeds 0.
    const Case cases[] = {
        {5, 1, 3, TRUE},   {6, 3, 0, TRUE},   {10, 0, 0, TRUE},
        {10, 0, 1, FALSE}, {10, 1, 0, FALSE}, {11, 0, 0, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWindowsVersionOrGreater(c.major, c.minor, c.sp), c.expected) << c.major << "." << c.minor;
    EXPECT_TRUE(IsWindows8OrGreater());
}

TEST(WinProcessors, SystemInfoAndCoreEntries)
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // Counts the processors that are online, which may be fewer than those configured.
    EXPECT_EQ(info.dwNumberOfProcessors, (DWORD)sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_GT(info.dwPageSize, 0u);

    // The size is asked for first: with no buffer and a length of 0 the call fails, but writes the
    // number of bytes needed into length.
    DWORD length = 0;
    EXPECT_FALSE(GetLogicalProcessorInformation(nullptr, &length));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    ASSERT_GT(length, 0u);
    // The size must be a whole number of entries, or the division below would round down and
    // allocate too small a buffer.
    ASSERT_EQ(length % sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION), 0u);
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> entries(length /
                                                              sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    ASSERT_TRUE(GetLogicalProcessorInformation(entries.data(), &length));
    // Collects the processor masks of the cores seen so far, so that an overlap with a later core
    // shows up as a common bit.
    ULONG_PTR covered = 0;
    int cores = 0;
    for (const auto& e : entries)
        if (e.Relationship == RelationProcessorCore)
        {
            cores++;
            EXPECT_NE(e.ProcessorMask, 0u);
            EXPECT_EQ(covered & e.ProcessorMask, 0u); // no processor in two cores
            covered |= e.ProcessorMask;
        }
    EXPECT_GE(cores, 1);
    // A core may hold several logical processors, so there can be fewer cores than processors but
    // not more.
    EXPECT_LE((DWORD)cores, info.dwNumberOfProcessors);
}

TEST(WinKnownFolders, XdgMapping)
{
    testsupport::TempDir folder("winsys");
    const std::string& tmp = folder.path();
    WCHAR path[MAX_PATH];
    {
        // The variable's trailing slash is dropped from the answer: "/d/" comes back as "/d".
        testsupport::ScopedEnv data("XDG_DATA_HOME", (tmp + "/d/").c_str());
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::u16string(path), testsupport::U16(tmp + "/d"));
        struct stat st;
        // Without the create flag the path is only reported, so stat must fail here. The next call
        // adds the flag and makes the folder, readable by its owner alone (0700). It asks for the
        // roaming folder, yet the same directory appears: both identifiers map to XDG_DATA_HOME.
        EXPECT_NE(stat((tmp + "/d").c_str(), &st), 0);
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
        ASSERT_EQ(stat((tmp + "/d").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    {
        // With XDG_DATA_HOME unset, the answer is built from HOME plus /.local/share.
        testsupport::ScopedEnv data("XDG_DATA_HOME", nullptr);
        testsupport::ScopedEnv home("HOME", tmp.c_str());
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::u16string(path), testsupport::U16(tmp + "/.local/share"));
    }
    {
        // With the search list unset, the common folder is the fixed /usr/local/share.
        testsupport::ScopedEnv dirs("XDG_DATA_DIRS", nullptr);
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, path), S_OK);
        EXPECT_EQ(std::u16string(path), u"/usr/local/share");
    }
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x7777, nullptr, 0, path), E_INVALIDARG);
    {
        // The path is 301 characters long, more than the MAX_PATH buffer of 260 can take. The call
        // must fail rather than return a cut path.
        testsupport::ScopedEnv data("XDG_DATA_HOME", ("/" + std::string(300, 'x')).c_str());
        EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path), E_FAIL);
    }
}

// Where the documents folder comes from: the variable over user-dirs.dirs (in $XDG_CONFIG_HOME,
// else ~/.config), $HOME expanded and escapes undone; a folder that does not exist, or none
// configured, gives the home folder.
TEST(WinKnownFolders, TheDocumentsFolderIsTheConfiguredOneWhenItExistsElseHome)
{
    testsupport::TempDir root("winsys");
    const std::string tmp = root.path();
    // Creates the folders that the cases expect to find. home/Gone and made/here are left out,
    // since the cases below need them missing.
    for (const char* folder : {"home/.config", "config", "home/Papers", "elsewhere", "with \"quote\""})
        std::filesystem::create_directories(tmp + "/" + folder);
    struct Case
    {
        const char* what;
        std::string userDirs; // the file's text, in the config folder; empty: no file
        bool defaultConfig;   // XDG_CONFIG_HOME unset: the file is ~/.config/user-dirs.dirs
        const char* variable; // XDG_DOCUMENTS_DIR, or unset
        std::string expected; // under the temporary folder
    };
    // Some rows check a second thing too: the relative-variable row also drops the trailing slash
    // of the file's path, and the default-folder row also accepts blanks before the name and skips
    // a comment and another variable's line.
    const Case cases[] = {
        {"file names an existing folder", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", false, nullptr,
         "/home/Papers"},
        {"file names a missing folder", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n", false, nullptr, "/home"},
        {"variable wins over the file", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", false, "/elsewhere",
         "/elsewhere"},
        {"a relative variable is ignored", "XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n", false, "elsewhere",
         "/home/Papers"},
        {"nothing configured", "", false, nullptr, "/home"},
        {"default config folder, absolute escaped path among other lines",
         "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Papers\"\n  XDG_DOCUMENTS_DIR=\"" + tmp +
             "/with \\\"quote\\\"\"\n",
         true, nullptr, "/with \"quote\""},
        {"the last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
         false, nullptr, "/home/Papers"},
    };
    // HOME is the same for all cases; it serves both as the value of $HOME inside the file and as
    // the fallback answer.
    testsupport::ScopedEnv home("HOME", (tmp + "/home").c_str());
    for (const Case& c : cases)
    {
        const std::string config = c.defaultConfig ? tmp + "/home/.config" : tmp + "/config";
        // Both possible files are removed first, or one left by an earlier case could answer for
        // this one. Removing a file that doesn't exist is not an error.
        std::filesystem::remove(tmp + "/home/.config/user-dirs.dirs");
        std::filesystem::remove(tmp + "/config/user-dirs.dirs");
        if (!c.userDirs.empty()) std::ofstream(config + "/user-dirs.dirs") << c.userDirs;
        testsupport::ScopedEnv configHome("XDG_CONFIG_HOME", c.defaultConfig ? nullptr : config.c_str());
        // An absolute value is moved under the temporary folder, so "/elsewhere" becomes the
        // folder made above, while "elsewhere" stays relative and must be ignored. A null gives an
        // empty string here, but the next statement checks the null again and unsets the variable.
        std::string variable = c.variable && c.variable[0] == '/' ? tmp + c.variable
                               : c.variable                       ? c.variable
                                                                  : "";
        testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", c.variable ? variable.c_str() : nullptr);
        WCHAR path[MAX_PATH];
        ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK)
            << c.what;
        EXPECT_EQ(testsupport::U8(path), tmp + c.expected) << c.what;
    }
    // Asked to create it, a configured folder that is missing is made rather than passed over.
    testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", (tmp + "/made/here").c_str());
    WCHAR path[MAX_PATH];
    // Neither made nor made/here exists yet, so the create flag has to build both levels.
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, 0, path), S_OK);
    EXPECT_EQ(testsupport::U8(path), tmp + "/made/here");
    EXPECT_TRUE(std::filesystem::is_directory(tmp + "/made/here"));
}

TEST(WinKnownFolders, ShortPathIsTheLongPath)
{
    testsupport::TempDir folder("winsys");
    std::u16string wide = testsupport::U16(folder.path());
    // The two results count differently: the size query includes the terminator, a successful copy
    // doesn't. For a path of 20 units they are 21 and 20.
    DWORD needed = GetShortPathNameW(wide.c_str(), nullptr, 0);
    EXPECT_EQ(needed, (DWORD)wide.size() + 1);
    std::vector<WCHAR> out(needed);
    EXPECT_EQ(GetShortPathNameW(wide.c_str(), out.data(), needed), (DWORD)wide.size());
    EXPECT_EQ(std::u16string(out.data()), wide);
    // The path must exist: for a missing one the call returns 0, even though this buffer would be
    // too short for it as well.
    EXPECT_EQ(GetShortPathNameW((wide + u"/missing").c_str(), out.data(), needed), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST(WinModules, ModuleFileNameAndTruncation)
{
    char exe[PATH_MAX];
    // readlink doesn't terminate what it writes, so the string below is built from the returned
    // length.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    std::u16string expected = testsupport::U16(std::string(exe, (size_t)n));
    WCHAR buffer[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, PATH_MAX), (DWORD)expected.size());
    EXPECT_EQ(std::u16string(buffer), expected);
    // A null module and the handle of the program itself name the same file.
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, PATH_MAX), (DWORD)expected.size());
    WCHAR small[5];
    // When the buffer is too small, the result is the buffer size, not the length needed. Five
    // slots hold the first 4 units of the path and a terminator.
    EXPECT_EQ(GetModuleFileNameW(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), expected.substr(0, 4));
    EXPECT_EQ(GetModuleHandleW(u"other.dll"), nullptr);
    EXPECT_TRUE(DisableThreadLibraryCalls(nullptr));
}

TEST(WinSystemMetrics, ScreenFollowsTheMonitors)
{
    // Until monitors are set, the metrics describe a single 1920 by 1080 screen.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    // Each entry gives the full area, the work area and the dots per inch. The second monitor lies
    // to the left of the first, so its coordinates are negative.
    PLATFORM_MONITOR two[2] = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, 96},
                               {{-1600, 100, 0, 1000}, {-1600, 100, 0, 1000}, 120}};
    PlatformSetMonitors(two, 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    // The full-screen client height comes from the work area, 984, not the monitor's 1024, less
    // the caption.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 984 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1600);
    EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), 0);
    // The virtual screen is the box around both monitors. It runs from -1600 to 1280, which is
    // 2880 wide, and from 0 to 1024 high, since the second monitor spans only 100 to 1000.
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2880);
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // An empty list brings the default screen back. The monitors stay set between calls, so
    // without this later tests in the same process would see the two above.
    PlatformSetMonitors(nullptr, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    // An unknown index yields 0.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}
