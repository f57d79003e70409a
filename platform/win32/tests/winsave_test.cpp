// The atomic save: links followed and kept, nothing planted in the folder written through, the
// old file intact after every kind of failure, permissions kept.
#include <gtest/gtest.h>
#include <windows.h>
#include "platform/win32/include/winsave.h"
#include "testsupport/testsupport.h"
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::TempDir;
using testsupport::U16;

namespace
{
namespace fs = std::filesystem;

// Runs body in a child process and gives its exit code, so that limits and a changed user stay
// there.
int InChild(const std::function<int()>& body)
{
    pid_t pid = fork();
    if (pid == 0)
    {
        int code = 99;
        try
        {
            code = body();
        }
        catch (...)
        {
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Files in the folder other than the ones named: what a save left behind.
std::vector<std::string> Leftovers(const TempDir& dir, std::initializer_list<std::string> expected)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
    {
        std::string name = e.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) out.push_back(name);
    }
    return out;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st;
    EXPECT_EQ(0, stat(path.c_str(), &st)) << path;
    return st.st_mode & 07777;
}

BOOL Save(const std::u16string& path, const std::string& bytes)
{
    return PlatformAtomicSaveFile((LPCWSTR)path.c_str(), bytes.data(), bytes.size());
}

// The ways of saving that must all keep the guarantees: the helper itself and CopyFileW. The
// bytes to save are put into "payload" (mode 0644) first, outside any limit a test sets.
struct Saver
{
    const char* name;
    // A copy gives the target the source's permissions; a save keeps the target's.
    bool takesSourceMode;
    std::function<BOOL(const TempDir&, const std::u16string&)> save;
};

void Payload(const TempDir& dir, const std::string& bytes)
{
    dir.Write("payload", bytes);
    chmod(dir.Native("payload").c_str(), 0644);
}

const Saver kSavers[] = {
    {"PlatformAtomicSaveFile", false,
     [](const TempDir& dir, const std::u16string& path) { return Save(path, dir.Read("payload")); }},
    {"CopyFileW", true,
     [](const TempDir& dir, const std::u16string& path)
     { return CopyFileW((LPCWSTR)dir.Path("payload").c_str(), (LPCWSTR)path.c_str(), FALSE); }},
};
} // namespace

TEST(AtomicSave, ReplacesTheFileKeepingItsPermissions)
{
    TempDir dir;
    dir.Write("doc.txt", "old");
    chmod(dir.Native("doc.txt").c_str(), 0640);
    ASSERT_TRUE(Save(dir.Path("doc.txt"), "new contents"));
    EXPECT_EQ("new contents", dir.Read("doc.txt"));
    EXPECT_EQ(0640u, ModeOf(dir.Native("doc.txt")));
    EXPECT_TRUE(Leftovers(dir, {"doc.txt"}).empty());

    // A new file gets the default permissions under the umask, not the temporary file's 0600.
    mode_t old = umask(027);
    EXPECT_TRUE(Save(dir.Path("fresh.txt"), ""));
    umask(old);
    EXPECT_EQ(0640u, ModeOf(dir.Native("fresh.txt")));
    EXPECT_EQ("", dir.Read("fresh.txt"));
}

TEST(AtomicSave, ALinkStaysALinkAndItsTargetIsUpdated)
{
    for (const Saver& saver : kSavers)
    {
        SCOPED_TRACE(saver.name);
        TempDir dir;
        fs::create_directory(dir.Native("real"));
        dir.Write("real/doc.txt", "old");
        chmod(dir.Native("real/doc.txt").c_str(), 0604);
        // A relative link, then a link to that link.
        ASSERT_EQ(0, symlink("real/doc.txt", dir.Native("link.txt").c_str()));
        ASSERT_EQ(0, symlink(dir.Native("link.txt").c_str(), dir.Native("link2.txt").c_str()));
        Payload(dir, "new");
        ASSERT_TRUE(saver.save(dir, dir.Path("link2.txt")));
        EXPECT_TRUE(fs::is_symlink(dir.Native("link.txt")));
        EXPECT_TRUE(fs::is_symlink(dir.Native("link2.txt")));
        EXPECT_EQ("new", dir.Read("real/doc.txt"));
        EXPECT_EQ(saver.takesSourceMode ? 0644u : 0604u, ModeOf(dir.Native("real/doc.txt")));
        EXPECT_TRUE(Leftovers(dir, {"real", "link.txt", "link2.txt", "payload"}).empty());
        EXPECT_EQ(1u, std::distance(fs::directory_iterator(dir.Native("real")), fs::directory_iterator()));

        // A link to a file that does not exist yet creates that file.
        ASSERT_EQ(0, symlink("real/later.txt", dir.Native("dangling.txt").c_str()));
        Payload(dir, "later");
        ASSERT_TRUE(saver.save(dir, dir.Path("dangling.txt")));
        EXPECT_TRUE(fs::is_symlink(dir.Native("dangling.txt")));
        EXPECT_EQ("later", dir.Read("real/later.txt"));
    }
}

TEST(AtomicSave, LinkLoopsAndFoldersAreRefused)
{
    TempDir dir;
    ASSERT_EQ(0, symlink("b", dir.Native("a").c_str()));
    ASSERT_EQ(0, symlink("a", dir.Native("b").c_str()));
    EXPECT_FALSE(Save(dir.Path("a"), "x"));
    fs::create_directory(dir.Native("folder"));
    EXPECT_FALSE(Save(dir.Path("folder"), "x"));
    EXPECT_EQ((DWORD)ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_FALSE(Save(dir.Path("missing/x"), "x"));
    EXPECT_EQ((DWORD)ERROR_PATH_NOT_FOUND, GetLastError());
    // A read-only file is not replaced, as on Windows.
    dir.Write("ro.txt", "kept");
    chmod(dir.Native("ro.txt").c_str(), 0444);
    EXPECT_FALSE(Save(dir.Path("ro.txt"), "x"));
    EXPECT_EQ((DWORD)ERROR_ACCESS_DENIED, GetLastError());
    EXPECT_EQ("kept", dir.Read("ro.txt"));
    EXPECT_TRUE(Leftovers(dir, {"a", "b", "folder", "ro.txt"}).empty());
}

TEST(AtomicSave, AFullDiskLeavesTheOldFile)
{
    for (const Saver& saver : kSavers)
    {
        SCOPED_TRACE(saver.name);
        TempDir dir;
        dir.Write("doc.txt", "old contents");
        Payload(dir, std::string(100000, 'x'));
        // A file-size limit stands for the full disk: writes past it fail with EFBIG.
        int code = InChild(
            [&]
            {
                signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {4096, 4096};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
                if (saver.save(dir, dir.Path("doc.txt"))) return 11;
                return GetLastError() == ERROR_DISK_FULL ? 0 : 12;
            });
        EXPECT_EQ(0, code);
        EXPECT_EQ("old contents", dir.Read("doc.txt"));
        EXPECT_TRUE(Leftovers(dir, {"doc.txt", "payload"}).empty());
    }
}

TEST(AtomicSave, AReadOnlyFolderLeavesTheOldFile)
{
    for (const Saver& saver : kSavers)
    {
        SCOPED_TRACE(saver.name);
        TempDir dir;
        fs::create_directory(dir.Native("ro"));
        dir.Write("ro/doc.txt", "old contents");
        Payload(dir, "new");
        // The superuser writes into any folder: the child becomes an ordinary user that owns the
        // folder and has taken its own write permission away.
        if (geteuid() == 0)
        {
            ASSERT_EQ(0, chown(dir.path().c_str(), 65534, 65534));
            ASSERT_EQ(0, chown(dir.Native("ro").c_str(), 65534, 65534));
            ASSERT_EQ(0, chown(dir.Native("ro/doc.txt").c_str(), 65534, 65534));
        }
        chmod(dir.Native("ro").c_str(), 0555);
        int code = InChild(
            [&]
            {
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
                if (saver.save(dir, dir.Path("ro/doc.txt"))) return 11;
                return GetLastError() == ERROR_ACCESS_DENIED ? 0 : 12;
            });
        EXPECT_EQ(0, code);
        chmod(dir.Native("ro").c_str(), 0755);
        EXPECT_EQ("old contents", dir.Read("ro/doc.txt"));
        EXPECT_EQ(1u, std::distance(fs::directory_iterator(dir.Native("ro")), fs::directory_iterator()));
    }
}

TEST(AtomicSave, AnAbandonedSaveLeavesNothing)
{
    TempDir dir;
    dir.Write("doc.txt", "old");
    {
        PlatformAtomicSave save;
        ASSERT_TRUE(save.Begin((LPCWSTR)dir.Path("doc.txt").c_str()));
        EXPECT_EQ(dir.Native("doc.txt"), save.Target());
        // The temporary file is private while it is written.
        EXPECT_EQ(0600u, ModeOf(save.TemporaryPath()));
        EXPECT_TRUE(save.Write("half", 4));
    }
    EXPECT_EQ("old", dir.Read("doc.txt"));
    EXPECT_TRUE(Leftovers(dir, {"doc.txt"}).empty());

    // A writer that gives up abandons the save with its error.
    EXPECT_FALSE(PlatformAtomicSaveFile((LPCWSTR)dir.Path("doc.txt").c_str(),
                                        [](PlatformAtomicSave& save)
                                        {
                                            save.Write("part", 4);
                                            SetLastError(ERROR_INVALID_DATA);
                                            return FALSE;
                                        }));
    EXPECT_EQ((DWORD)ERROR_INVALID_DATA, GetLastError());
    EXPECT_EQ("old", dir.Read("doc.txt"));
    EXPECT_TRUE(Leftovers(dir, {"doc.txt"}).empty());

    // Without replacing, an existing target is refused.
    PlatformAtomicSave save;
    ASSERT_TRUE(save.Begin((LPCWSTR)dir.Path("doc.txt").c_str()));
    EXPECT_FALSE(save.Commit(true));
    EXPECT_EQ((DWORD)ERROR_FILE_EXISTS, GetLastError());
    EXPECT_EQ("old", dir.Read("doc.txt"));
    EXPECT_TRUE(Leftovers(dir, {"doc.txt"}).empty());
}
