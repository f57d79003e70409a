// Files and folders of the platform layer: path resolution, share modes, moves and searches.
#include "testsupport/testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// GoogleTest builds a new fixture for each test, so no test sees the files or the path list of
// another. P gives the wide path that the Windows calls take, N the native one for std::filesystem
// and POSIX calls, and Put and Get move whole contents through tmp, so that a result can be
// checked without the handle under test.
class WinFile : public ::testing::Test
{
protected:
    std::u16string W(const std::string& name) { return tmp.Path(name); }
    // W returns a temporary whose text would be gone before the caller could use it, so the string
    // is kept in paths and the pointer is taken from there. Each call appends to that list, so P
    // must not be called from two threads at once.
    LPCWSTR P(const std::string& name)
    {
        paths.push_back(W(name));
        return (LPCWSTR)paths.back().c_str();
    }
    std::string N(const std::string& name) { return tmp.Native(name); }
    void Put(const std::string& name, const std::string& bytes) { tmp.Write(name, bytes); }
    std::string Get(const std::string& name) { return tmp.Read(name); }
    testsupport::TempDir tmp{"winfile"};
    std::vector<std::u16string> paths;
};
} // namespace

TEST_F(WinFile, CreateDispositionsAndErrors)
{
    EXPECT_EQ(CreateFileW(P("none"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // The last error is read straight after the failing call, since a later call may change it. A
    // missing file in an existing folder and a missing folder give two different codes.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(CreateFileW(P("no/such/x"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

    // Opened for writing only, which is why the ReadFile further down has to fail although the
    // file holds five bytes by then.
    HANDLE h = CreateFileW(P("a"), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(h, "hello", 5, &written, nullptr));
    EXPECT_EQ(written, 5u);
    DWORD read = 0;
    char buf[8];
    EXPECT_FALSE(ReadFile(h, buf, 1, &read, nullptr)) << "no read access";
    CloseHandle(h);
    EXPECT_EQ(CreateFileW(P("a"), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);

    // OPEN_ALWAYS succeeds either way. The last error is what tells an opened file from a newly
    // created one, so it is checked after a success here.
    h = CreateFileW(P("a"), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetFileSize(h, nullptr), 5u);
    // Two back from the end of five bytes is offset 3, so the 8-byte read that follows finds only
    // two bytes.
    EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_END), 3u);
    EXPECT_TRUE(ReadFile(h, buf, 8, &read, nullptr));
    EXPECT_EQ(read, 2u) << "short at the end, still a success";
    EXPECT_EQ(SetFilePointer(h, -10, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
    // SetEndOfFile cuts at the file pointer, so the pointer is first set to 2, counted from the
    // beginning, and the size becomes 2.
    SetFilePointer(h, 2, nullptr, FILE_BEGIN);
    EXPECT_TRUE(SetEndOfFile(h));
    EXPECT_EQ(GetFileSize(h, nullptr), 2u);
    CloseHandle(h);
    EXPECT_FALSE(ReadFile(h, buf, 1, &read, nullptr)) << "a closed handle";
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

    // CREATE_ALWAYS accepts an existing file, empties it and reports ERROR_ALREADY_EXISTS along
    // with a valid handle. CREATE_NEW above refused the same name with ERROR_FILE_EXISTS.
    h = CreateFileW(P("a"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetFileSize(h, nullptr), 0u);
    CloseHandle(h);
}

TEST_F(WinFile, ShareModesHoldBetweenHandles)
{
    Put("s", "data");
    struct Case
    {
        DWORD access1, share1, access2, share2;
        bool second;
    };
    // The second open succeeds only if each side's access is covered by the other side's share
    // mode. In the fourth row the reader shares everything, but the writer shares only writing, so
    // the read is refused. In the seventh the second side asks only to read, which the first
    // allows, but its own share of 0 does not tolerate the first reader.
    const Case cases[] = {
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},
        {GENERIC_READ, 0, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ, false},
        {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_WRITE, true},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_READ, true},
        {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_READ, 0, false},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_READ, FILE_SHARE_READ, false},
        {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {GENERIC_WRITE, 0, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {GENERIC_READ, 0, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, false},
    };
    for (const Case& c : cases)
    {
        HANDLE a = CreateFileW(P("s"), c.access1, c.share1, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(a, INVALID_HANDLE_VALUE);
        HANDLE b = CreateFileW(P("s"), c.access2, c.share2, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(b != INVALID_HANDLE_VALUE, c.second)
            << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
        if (b != INVALID_HANDLE_VALUE)
            CloseHandle(b);
        else
            EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
        // Both handles are closed before the next row, or a leftover one would make that row's
        // first open fail.
        CloseHandle(a);
    }
    // A refused CREATE_ALWAYS leaves the contents alone.
    HANDLE a = CreateFileW(P("s"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // CREATE_ALWAYS empties the file, so the share check has to come before the cut. The handle
    // held above shares nothing, and the refused call must not have touched the data.
    EXPECT_EQ(CreateFileW(P("s"), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    CloseHandle(a);
    EXPECT_EQ(Get("s"), "data");
}

// Opens that race each other from two threads: two that conflict never both hold the file, and
// two that agree always both open.
TEST_F(WinFile, RacingOpensNeverBothHoldAConflictingShare)
{
    Put("race", "data");
    struct Side
    {
        DWORD access, share;
    };
    struct Case
    {
        Side first, second;
        bool agree;
    } cases[] = {
        {{GENERIC_READ, FILE_SHARE_READ}, {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE}, false},
        {{GENERIC_READ, 0}, {GENERIC_READ, FILE_SHARE_READ}, false},
        {{GENERIC_READ, FILE_SHARE_READ}, {GENERIC_READ, FILE_SHARE_READ}, true},
    };
    // Made once, before any thread starts, because P appends to a list that the threads would
    // otherwise share.
    const LPCWSTR path = P("race");
    for (const Case& c : cases)
    {
        int both = 0;
        // A race shows only when the two opens happen to overlap, so each pair is tried many
        // times.
        const int rounds = 200;
        for (int round = 0; round < rounds; ++round)
        {
            // Each thread counts itself in and spins until both have arrived, so that the two
            // opens start as close together as possible. A new counter in each round keeps the
            // second round from running straight through.
            std::atomic<int> ready{0};
            HANDLE opened[2] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
            auto open = [&](int i, Side side) {
                ready.fetch_add(1);
                while (ready.load() < 2)
                {
                }
                // Each thread writes only its own slot, and the slots are read after both joins,
                // so the array needs no lock.
                opened[i] = CreateFileW(path, side.access, side.share, nullptr, OPEN_EXISTING, 0, nullptr);
            };
            std::thread a(open, 0, c.first), b(open, 1, c.second);
            a.join();
            b.join();
            const bool held = opened[0] != INVALID_HANDLE_VALUE && opened[1] != INVALID_HANDLE_VALUE;
            both += held;
            for (HANDLE h : opened)
                if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
        // Only rounds in which both opens succeeded are counted. A conflicting pair must reach 0
        // in 200 rounds, whichever side wins. An agreeing pair must reach all 200, so a single
        // needless refusal fails the test too.
        EXPECT_EQ(both, c.agree ? rounds : 0) << c.first.access << "/" << c.first.share << " with "
                                              << c.second.access << "/" << c.second.share;
    }
}

// Another holder of a whole-file lock (a compound document this program keeps open, or another
// program) never holds an open up: the share markers need no such lock.
TEST_F(WinFile, AnOpenDoesNotWaitOnAWholeFileLockHeldElsewhere)
{
    Put("held", "data");
    const int fd = ::open(N("held").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // An flock belongs to the open file description, not to the process, so this descriptor shuts
    // out an flock through any other open of the file, even from this same program. That lets one
    // process play both the holder and the opener.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    std::atomic<bool> done{false};
    const LPCWSTR path = P("held");
    std::thread opener([&] {
        for (DWORD access : {(DWORD)GENERIC_READ, (DWORD)(GENERIC_READ | GENERIC_WRITE)})
        {
            HANDLE h = CreateFileW(path, access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            EXPECT_NE(h, INVALID_HANDLE_VALUE) << access;
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        }
        // Set whether or not the opens succeeded: a refusal is reported by the EXPECT_NE above, so
        // a done that stays false means only that an open has not returned.
        done = true;
    });
    // Watches the flag with a time limit instead of joining at once, because a join would hang for
    // good if the open did wait for the lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(done) << "the open waited for the lock";
    flock(fd, LOCK_UN); // lets a waiting open go, so that the test ends either way
    opener.join();
    ::close(fd);
}

// A handle's size follows the file: a reader that lets others write sees what a writer adds,
// and a reader that does not keeps its size, since no writer can open the file meanwhile.
TEST_F(WinFile, TheSizeOfAReadHandleFollowsWhatWritersMayDo)
{
    Put("g", "1234");
    DWORD written = 0;
    HANDLE shared = CreateFileW(P("g"), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(shared, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(shared, nullptr), 4u);
    HANDLE writer = CreateFileW(P("g"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // A new handle starts at offset 0, where the write would replace the old bytes. From the end,
    // five bytes added to four make the 9 that the reader must see.
    SetFilePointer(writer, 0, nullptr, FILE_END);
    EXPECT_TRUE(WriteFile(writer, "56789", 5, &written, nullptr));
    EXPECT_EQ(GetFileSize(shared, nullptr), 9u);
    // Shrinking must show as well: the writer cuts the file at offset 2 while the reader's handle
    // stays open.
    SetFilePointer(writer, 2, nullptr, FILE_BEGIN);
    EXPECT_TRUE(SetEndOfFile(writer));
    EXPECT_EQ(GetFileSize(shared, nullptr), 2u);
    CloseHandle(writer);
    CloseHandle(shared);

    // Without FILE_SHARE_WRITE no writer can get in while this handle is open, so repeated queries
    // must keep giving 2.
    HANDLE alone = CreateFileW(P("g"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(alone, INVALID_HANDLE_VALUE);
    for (int i = 0; i < 3; ++i)
    {
        LARGE_INTEGER size{};
        EXPECT_TRUE(GetFileSizeEx(alone, &size));
        EXPECT_EQ(size.QuadPart, 2);
    }
    // This writer shares everything itself, so the refusal can come only from the share mode of
    // the open reader.
    EXPECT_EQ(CreateFileW(P("g"), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    CloseHandle(alone);
    // Once it is closed the file may grow again, and a new reader sees that.
    writer = CreateFileW(P("g"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    SetFilePointer(writer, 0, nullptr, FILE_END);
    EXPECT_TRUE(WriteFile(writer, "abc", 3, &written, nullptr));
    CloseHandle(writer);
    alone = CreateFileW(P("g"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The two bytes left by the cut plus the three just appended.
    EXPECT_EQ(GetFileSize(alone, nullptr), 5u);
    CloseHandle(alone);
}

TEST_F(WinFile, PathsResolveWithoutRegardToCase)
{
    std::filesystem::create_directories(N("Prodata/EState"));
    Put("Prodata/EState/Recent.DAT", "r");
    // Takes backslashes as separators as well as another case in each component.
    EXPECT_NE(GetFileAttributesW(P("prodata\\estate\\recent.dat")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(P("PRODATA")) & FILE_ATTRIBUTE_DIRECTORY, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
    // Components that exist take the spelling they have on disk, while the last one, which does
    // not exist yet, keeps the spelling it was asked for.
    EXPECT_EQ(PlatformNativePath(P("PRODATA\\estate\\NEW.txt")), N("Prodata/EState/NEW.txt"));
    // Created as spelt, inside the folder that exists under another case.
    EXPECT_TRUE(CreateDirectoryW(P("prodata\\Backup"), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(N("Prodata/Backup")));
    // A file system that tells case apart would accept this as a second folder. It has to count as
    // the Backup folder made just before.
    EXPECT_FALSE(CreateDirectoryW(P("PRODATA\\backup"), nullptr));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(PlatformWidePath("/tmp/\xE4\xB8\xAD"), u"/tmp/中");
}

TEST_F(WinFile, DotDotIsRemovedFromTheTextBeforeResolving)
{
    std::filesystem::create_directories(N("P/Sub"));
    Put("P/f.txt", "f");
    // As Windows reads paths: ".." takes away the component before it, whether that exists or
    // not, and before any component is matched without regard to case.
    struct Case
    {
        const char* path;
        const char* native;
    } cases[] = {
        {"P/missing/../f.txt", "P/f.txt"},
        {"p\\MISSING\\..\\F.TXT", "P/f.txt"},
        {"P/./sub/../missing/deeper/../../f.txt", "P/f.txt"},
        {"P/Sub/..", "P"},
    };
    // In the third row "." is dropped, the first ".." removes sub, and the last two remove deeper
    // and then missing, which leaves P/f.txt although missing was never created.
    for (const Case& c : cases)
    {
        EXPECT_EQ(N(c.native), PlatformNativePath(P(c.path))) << c.path;
    }
    // Checks that CreateFileW resolves its path in the same way: a native open of this text would
    // fail on the folder that does not exist.
    HANDLE h = CreateFileW(P("P/missing/../f.txt"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    char c = 0;
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(h, &c, 1, &got, nullptr));
    EXPECT_EQ('f', c);
    CloseHandle(h);
    // Above the root stays at the root; a relative path keeps its leading "..".
    EXPECT_EQ("/tmp", PlatformNativePath(u"/../../tmp"));
    EXPECT_EQ("../x", PlatformNativePath(u"../x"));
    // "." goes, y and ".." cancel out, and the slash at the end stays.
    EXPECT_EQ("x/", PlatformNativePath(u"./x/y/../"));
}

TEST_F(WinFile, AttributesAndReadOnlyFiles)
{
    Put("ro", "x");
    EXPECT_EQ(GetFileAttributesW(P("ro")), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_TRUE(SetFileAttributesW(P("ro"), FILE_ATTRIBUTE_READONLY));
    // The call passed only the read-only flag, yet the archive attribute is still reported beside
    // it.
    EXPECT_EQ(GetFileAttributesW(P("ro")), (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(CreateFileW(P("ro"), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
    // A read-only file cannot be deleted either, although POSIX would go by the rights of the
    // folder. FILE_ATTRIBUTE_NORMAL then clears the flag and the same call succeeds.
    EXPECT_FALSE(DeleteFileW(P("ro")));
    EXPECT_TRUE(SetFileAttributesW(P("ro"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(P("ro")));
    EXPECT_EQ(GetFileAttributesW(P("ro")), INVALID_FILE_ATTRIBUTES);
    // A leading dot is enough for the file to be reported as hidden, with no attribute set.
    Put(".hidden", "");
    EXPECT_TRUE(GetFileAttributesW(P(".hidden")) & FILE_ATTRIBUTE_HIDDEN);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(P(".hidden"), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.nFileSizeLow, 0u);
}

// A FIFO or a device named as a file is refused at once (a FIFO's open would otherwise wait for
// a writer for good), for reading and for writing, and the FIFO stays as it was; asked for no
// access at all it can still be looked at. A folder keeps its refusal.
TEST_F(WinFile, AFifoOrADeviceIsRefusedAtOnceRatherThanWaitedOn)
{
    ASSERT_EQ(mkfifo(N("x.qrd").c_str(), 0600), 0);
    const struct
    {
        const char* name;
        // Null stands for the FIFO, whose path lies in the test's own folder and is known only at
        // run time. The loop fills it in through P.
        const char16_t* path;
        DWORD access;
        DWORD disposition;
        bool opens;
    } cases[] = {
        {"read", nullptr, GENERIC_READ, OPEN_EXISTING, false},
        {"read and write", nullptr, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, false},
        {"write", nullptr, GENERIC_WRITE, OPEN_EXISTING, false},
        {"replace", nullptr, GENERIC_WRITE, CREATE_ALWAYS, false},
        {"no access", nullptr, 0, OPEN_EXISTING, true},
        {"a device", u"/dev/null", GENERIC_READ, OPEN_EXISTING, false},
    };
    for (const auto& c : cases)
    {
        HANDLE h = INVALID_HANDLE_VALUE;
        DWORD error = 0;
        const LPCWSTR path = c.path ? (LPCWSTR)c.path : P("x.qrd");
        auto open = [&]
        {
            h = CreateFileW(path, c.access, FILE_SHARE_READ, nullptr, c.disposition, 0, nullptr);
            // Taken inside the lambda, right after the open, before ReturnsWithin or a check can
            // make calls that change the last error.
            error = GetLastError();
        };
        EXPECT_TRUE(testsupport::ReturnsWithin(std::chrono::seconds(1), N("x.qrd"), open)) << c.name;
        if (c.opens)
        {
            EXPECT_NE(h, INVALID_HANDLE_VALUE) << c.name;
        }
        else
        {
            EXPECT_EQ(h, INVALID_HANDLE_VALUE) << c.name;
            EXPECT_EQ(error, (DWORD)ERROR_ACCESS_DENIED) << c.name;
        }
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    struct stat st;
    // stat reads the type without opening the file, so it cannot wait for a writer. It also shows
    // that the CREATE_ALWAYS row did not put a regular file in the FIFO's place.
    ASSERT_EQ(stat(N("x.qrd").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    std::filesystem::create_directory(N("folder"));
    EXPECT_EQ(CreateFileW(P("folder"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
}

TEST_F(WinFile, MoveReplacesInOneStepAndCopyGoesThroughATemporaryFile)
{
    Put("doc", "new");
    Put("target", "old");
    EXPECT_FALSE(MoveFileExW(P("doc"), P("target"), 0));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileExW(P("doc"), P("TARGET"), MOVEFILE_REPLACE_EXISTING))
        << "the existing target, any case";
    // Read under the old spelling: the move to TARGET must have replaced the existing file, not
    // made a second one beside it.
    EXPECT_EQ(Get("target"), "new");
    EXPECT_FALSE(std::filesystem::exists(N("doc")));

    // With TRUE the copy refuses an existing destination. The first call finds none and succeeds,
    // the second fails with ERROR_FILE_EXISTS, where the move above gave ERROR_ALREADY_EXISTS.
    EXPECT_TRUE(CopyFileW(P("target"), P("copy"), TRUE));
    EXPECT_EQ(Get("copy"), "new");
    Put("target", "newer");
    EXPECT_FALSE(CopyFileW(P("target"), P("copy"), TRUE));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
    EXPECT_TRUE(CopyFileW(P("target"), P("copy"), FALSE));
    EXPECT_EQ(Get("copy"), "newer");
    // A missing source must be noticed before the destination is touched, so the earlier contents
    // of copy have to survive.
    EXPECT_FALSE(CopyFileW(P("none"), P("copy"), FALSE));
    EXPECT_EQ(Get("copy"), "newer");
    // Nothing but the two files is left behind.
    int count = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.path()))
        count += e.is_regular_file();
    // These are target and copy, since doc was moved away. A temporary file left by a copy, even
    // by the failed ones, would raise the count.
    EXPECT_EQ(count, 2);
}

TEST_F(WinFile, FindFilesByPattern)
{
    Put("One.TXT", "1");
    Put("two.txt", "22");
    Put("three.doc", "333");
    std::filesystem::create_directory(N("Sub"));
    WIN32_FIND_DATAW fd;
    // A set, because the order in which a search returns its entries is not part of the test.
    std::set<std::u16string> names;
    HANDLE h = FindFirstFileW(P("*.txt"), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFileW has already filled fd with the first match, so the name is stored before the
    // search moves on. The last error is read before FindClose, which could change it.
    do
        names.insert((const char16_t*)fd.cFileName);
    while (FindNextFileW(h, &fd));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    EXPECT_EQ(names, (std::set<std::u16string>{u"One.TXT", u"two.txt"}));

    // A name without wildcards finds the entry itself, folders included, and returns it as spelt
    // on disk.
    h = FindFirstFileW(P("SUB"), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(std::u16string((const char16_t*)fd.cFileName), u"Sub");
    EXPECT_TRUE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(h);
    EXPECT_EQ(FindFirstFileW(P("*.pdf"), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
    h = FindFirstFileW(P("t?o.*"), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Only two.txt fits t?o.*, and its size of two bytes identifies it.
    EXPECT_EQ(fd.nFileSizeLow, 2u);
    FindClose(h);
}

TEST_F(WinFile, TemporaryNames)
{
    WCHAR tempDir[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, tempDir);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(tempDir[n - 1], u'/');
    // A buffer that is too small yields the size needed with the terminator, one more than the
    // length returned on success.
    EXPECT_EQ(GetTempPathW(1, tempDir), n + 1);
    WCHAR name[MAX_PATH];
    // With 0 as the number the call picks one itself and creates the file, which is why the second
    // call must come back with another.
    UINT a = GetTempFileNameW(P(""), u"vya", 0, name);
    ASSERT_NE(a, 0u);
    UINT b = GetTempFileNameW(P(""), u"vya", 0, name);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b) << "an existing name is never reused";
    EXPECT_NE(GetFileAttributesW(name), INVALID_FILE_ATTRIBUTES);
    // A number other than 0 is used as given and no file is made, so /x need not exist. The prefix
    // is cut to three characters: abcd and 0x1F give abc1F.tmp.
    EXPECT_EQ(GetTempFileNameW(u"/x", u"abcd", 0x1F, name), 0x1Fu);
    EXPECT_EQ(std::u16string((const char16_t*)name), u"/x/abc1F.tmp");
    WCHAR full[MAX_PATH];
    LPWSTR part = nullptr;
    GetFullPathNameW(u"/a/b/../c/./d.txt", MAX_PATH, full, &part);
    EXPECT_EQ(std::u16string((const char16_t*)full), u"/a/c/d.txt");
    // part points at the last component inside full, so it is good only as long as that buffer is.
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::u16string((const char16_t*)part), u"d.txt");
}
