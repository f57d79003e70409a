// The registry: every value kind and nested keys survive a reload from the file, the file and
// its folder are private, access rights and deleted keys are enforced, and a damaged file is set
// aside for an empty store.
#include <gtest/gtest.h>
#include <windows.h>
#include "testsupport/testsupport.h"
#include <winregbatch.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>

using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace
{

// Runs the registry calls against a store file in a temporary folder, so that a test sees only
// keys it made itself. The fixture points XDG_CONFIG_HOME at that folder and reloads, which ties
// the store in memory to it. Tests then change keys through the Win32 calls, reload, and read
// again, so that what they compare has come from the file and not from memory. Others look at the
// file itself: its mode, its bytes after deliberate damage, and whether it exists yet while a
// batch is open.
class Registry : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the reload already sees the temporary
    // folder.
    Registry() : m_env("XDG_CONFIG_HOME", m_dir.path().c_str()) { PlatformRegistryReload(); }
    // A destructor's body runs before its members are destroyed, so this reload still happens with
    // the folder present and the variable set.
    ~Registry() override { PlatformRegistryReload(); }

    // A file that cannot be opened gives an empty string, not a failure; callers that need
    // contents must check the size.
    std::string FileBytes() const
    {
        std::ifstream in(PlatformRegistryPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before a reload that follows.
    void WriteFile(const std::string& bytes) const
    {
        std::ofstream(PlatformRegistryPath(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Must stay above m_env: members are built in order, and m_env takes its value from this
    // folder's path. They are destroyed in reverse, so the variable's scope ends before the
    // folder's.
    TempDir m_dir;
    ScopedEnv m_env;
};

// The data is the raw bytes as stored. Strings are UTF-16 with the low byte first and their
// terminator included: 'a', 0, 'b', 0, 0, 0 is "ab" in six bytes.
struct Kind
{
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

// One value of each kind, including an empty one and the default (unnamed) value.
const std::vector<Kind> kKinds = {
    {u"text", REG_SZ, {'a', 0, 'b', 0, 0, 0}},
    {u"expand", REG_EXPAND_SZ, {'%', 0, 0, 0}},
    {u"multi", REG_MULTI_SZ, {'x', 0, 0, 0, 'y', 0, 0, 0, 0, 0}},
    {u"number", REG_DWORD, {1, 2, 3, 4}},
    {u"big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
    {u"bytes", REG_BINARY, {0, 0xFF, 0x80}},
    {u"empty", REG_BINARY, {}},
    {u"none", REG_NONE, {9}},
    {u"", REG_SZ, {'d', 0, 0, 0}},
};

// Compares through the handle given, so the caller decides whether memory or a reloaded file is
// tested. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectValues(HKEY key)
{
    for (const Kind& k : kKinds)
    {
        // Set afresh for each value because the query overwrites size with the length it found.
        // The longest entry, "multi", has 10 bytes, well within 64.
        DWORD type = 0, size = 64;
        BYTE data[64];
        ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, k.name, nullptr, &type, data, &size))
            << testsupport::U8(k.name);
        EXPECT_EQ(k.type, type);
        // Built from the returned size, so a value that came back longer or shorter fails too; the
        // "empty" kind must give no bytes.
        EXPECT_EQ(k.data, std::vector<BYTE>(data, data + size));
    }
}

} // namespace

TEST_F(Registry, EveryValueKindAndNestedKeySurvivesAReload)
{
    HKEY key;
    DWORD disposition = 0;
    // One call makes the whole chain of five keys, none of which exists yet.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Maker\\App\\Deep\\Deeper", 0,
                                             nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ((DWORD)REG_CREATED_NEW_KEY, disposition);
    // For the "empty" kind the size is 0 and the data pointer may be null, which must be accepted
    // as a value without bytes.
    for (const Kind& k : kKinds)
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, k.name, 0, k.type, k.data.data(), (DWORD)k.data.size()));
    RegCloseKey(key);
    HKEY machine;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_LOCAL_MACHINE, u"Software\\Other", &machine));
    RegCloseKey(machine);

    PlatformRegistryReload();
    // Names are found without regard to case.
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\MAKER\\app\\deep\\deeper", 0, KEY_READ, &key));
    ExpectValues(key);
    RegCloseKey(key);
    // This path was made only under HKEY_LOCAL_MACHINE, so finding it here would mean that the
    // roots were mixed up in the file.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Other", 0, KEY_READ, &key));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Other", 0, KEY_READ, &key));
    RegCloseKey(key);

    // Created again: opened, and the case it was first spelt in is kept.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\maker", 0, nullptr, 0, KEY_READ,
                                             nullptr, &key, &disposition));
    EXPECT_EQ((DWORD)REG_OPENED_EXISTING_KEY, disposition);
    WCHAR name[16];
    // On the way in this counts the buffer with room for the terminator; on the way out it counts
    // the characters without it, 3 for "App".
    DWORD chars = 16;
    ASSERT_EQ(ERROR_SUCCESS, RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(std::u16string(u"App"), std::u16string(name, chars));
    // The call before left 3 here, so the capacity has to be given again.
    chars = 16;
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyExW(key, 1, name, &chars, nullptr, nullptr, nullptr, nullptr));
    RegCloseKey(key);
}

TEST_F(Registry, TheFileIsPrivateToTheUser)
{
    HKEY key;
    // No batch is open, so the change is written at once and the file can be examined without a
    // reload.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Maker", &key));
    RegCloseKey(key);
    struct stat st;
    ASSERT_EQ(0, stat(PlatformRegistryPath().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    // The folder made for the store inside the configuration folder, not the temporary folder
    // itself.
    ASSERT_EQ(0, stat((m_dir.path() + "/plumera").c_str(), &st));
    EXPECT_EQ(0700u, st.st_mode & 0777);
}

TEST_F(Registry, EnumerationAndBuffersFollowWin32)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Enum", &key));
    const DWORD one = 1, two = 2;
    RegSetValueExW(key, u"First", 0, REG_DWORD, (const BYTE*)&one, 4);
    RegSetValueExW(key, u"Second", 0, REG_DWORD, (const BYTE*)&two, 4);

    WCHAR name[8];
    DWORD chars = 8, type = 0, value = 0, size = 4;
    // Values are numbered in the order they were set. "Second" takes 7 of the 8 characters with
    // its terminator.
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValueW(key, 1, name, &chars, nullptr, &type, (BYTE*)&value, &size));
    EXPECT_EQ(std::u16string(u"Second"), std::u16string(name, chars));
    EXPECT_EQ(2u, value);
    // "First" needs 6 characters with its terminator, so 3 are too few.
    chars = 3;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValueW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValueW(key, 2, name, &chars, nullptr, nullptr, nullptr, nullptr));

    // Size only, then a buffer too small.
    size = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueExW(key, u"first", nullptr, &type, nullptr, &size));
    EXPECT_EQ(4u, size);
    BYTE small[2];
    // Two bytes cannot hold the four of a DWORD. The call fails but still reports the size needed,
    // so a caller can allocate and ask again.
    size = 2;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExW(key, u"first", nullptr, &type, small, &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueExW(key, u"third", nullptr, &type, nullptr, &size));

    // Starts at 9 so that the 0 expected below can only have come from the call.
    DWORD subKeys = 9, values = 0, maxName = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr,
                                              &values, &maxName, nullptr, nullptr, nullptr));
    EXPECT_EQ(0u, subKeys);
    EXPECT_EQ(2u, values);
    // The length of "Second", counted without a terminator.
    EXPECT_EQ(6u, maxName);

    ASSERT_EQ(ERROR_SUCCESS, RegDeleteValueW(key, u"FIRST"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValueW(key, u"First"));
    RegCloseKey(key);
    // A closed handle must be recognised as such, so closing it twice is an error and not a second
    // release.
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
}

TEST_F(Registry, ReadOnlyAndDeletedKeysRefuseChanges)
{
    HKEY writer, reader, child;
    // Makes Tree on the way to Leaf. This handle may write, unlike reader, which matters for the
    // error expected after the deletion.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Tree\\Leaf", &child));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Tree", 0, KEY_READ, &reader));
    const DWORD v = 7;
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegSetValueExW(reader, u"v", 0, REG_DWORD, (const BYTE*)&v, 4));
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegCreateKeyExW(reader, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &writer, nullptr));

    // A key with sub-keys is deleted only as a tree; its handles then fail.
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Tree"));
    ASSERT_EQ(ERROR_SUCCESS, RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Tree"));
    // The handle had write access, so this error can only come from the deletion. It also shows
    // that removing the tree reaches handles open on keys below its top.
    EXPECT_EQ(ERROR_KEY_DELETED, RegSetValueExW(child, u"v", 0, REG_DWORD, (const BYTE*)&v, 4));
    DWORD size = 4;
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueExW(reader, u"v", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Tree", 0, KEY_READ, &writer));
    // Handles to deleted keys are still open and still have to be closed.
    RegCloseKey(child);
    RegCloseKey(reader);
}

// Every cut of a good file, and a few damaged marks, load as an empty store; the damaged file is
// kept beside it and the next change writes a good one.
TEST_F(Registry, DamagedFilesLoadEmptyAndAreSetAside)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Cut\\Here", &key));
    const BYTE data[] = {1, 2, 3};
    RegSetValueExW(key, u"v", 0, REG_BINARY, data, 3);
    RegCloseKey(key);
    const std::string good = FileBytes();
    ASSERT_GT(good.size(), 40u);

    std::vector<std::string> damaged;
    // Runs from the empty file (n = 0) to one byte short of the whole, so the good file itself is
    // not among the damaged ones.
    for (size_t n = 0; n < good.size(); n++)
        damaged.push_back(good.substr(0, n));
    // A complete store followed by one extra byte counts as damaged as well.
    damaged.push_back(good + "x");
    std::string badMark = good;
    badMark[0] = 'X';
    damaged.push_back(badMark);
    std::string hugeCount = good;
    hugeCount[8] = '\xFF'; // the first root's name length
    damaged.push_back(hugeCount);

    std::vector<std::string> lines;
    // The sink is a plain function pointer, so the lambda captures nothing and reaches the vector
    // through the context argument.
    PLATFORM_DIAGNOSTIC_PROC old =
        PlatformSetDiagnosticSink([](const char*, const char* text, void* c)
                                  { static_cast<std::vector<std::string>*>(c)->push_back(text); },
                                  &lines);
    for (const std::string& bytes : damaged)
    {
        WriteFile(bytes);
        PlatformRegistryReload();
        // The keys read before the damage must not be kept: even a cut near the end leaves no
        // Software key.
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_READ, &key))
            << bytes.size();
        // Each round expects its own bytes here, so a newly damaged file takes the place of the
        // one set aside before.
        std::ifstream aside(PlatformRegistryPath() + ".damaged", std::ios::binary);
        EXPECT_EQ(bytes, std::string(std::istreambuf_iterator<char>(aside), {}));
    }
    PlatformSetDiagnosticSink(old, nullptr);
    // Exactly one message for each damaged file, the empty one included.
    EXPECT_EQ(damaged.size(), lines.size());

    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, u"Software\\Again", &key));
    RegCloseKey(key);
    PlatformRegistryReload();
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Again", 0, KEY_READ, &key));
    RegCloseKey(key);
}

// Threads may create keys and write and read values at once; every value written is there after.
class ConcurrencyRegistry : public Registry
{
};

TEST_F(ConcurrencyRegistry, ThreadsShareTheStore)
{
    // The names are built from one character each: thread 2 uses key T2, and write 9 uses value
    // "vj". More than 10 threads or 26 writes would run past the digits or letters.
    constexpr int kThreads = 3, kWrites = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back(
            [t]
            {
                HKEY key;
                std::u16string path = u"Software\\Threads\\T" + std::u16string(1, (char16_t)(u'0' + t));
                ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyW(HKEY_CURRENT_USER, path.c_str(), &key));
                for (DWORD i = 0; i < kWrites; i++)
                {
                    std::u16string name = u"v" + std::u16string(1, (char16_t)(u'a' + i));
                    ASSERT_EQ(ERROR_SUCCESS,
                              RegSetValueExW(key, name.c_str(), 0, REG_DWORD, (const BYTE*)&i, 4));
                    // 99 lies outside the 0 to 9 written, so a read that stored nothing cannot
                    // pass.
                    DWORD back = 99, size = 4;
                    ASSERT_EQ(ERROR_SUCCESS,
                              RegQueryValueExW(key, name.c_str(), nullptr, nullptr, (BYTE*)&back, &size));
                    EXPECT_EQ(i, back);
                }
                RegCloseKey(key);
            });
    // All writers must be done before the reload, and the lambdas' handles closed.
    for (auto& t : threads)
        t.join();
    PlatformRegistryReload();
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Threads", 0, KEY_READ, &key));
    DWORD subKeys = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    // Each thread made its own key under a parent they all share, so a lost update there would
    // show as a lower count.
    EXPECT_EQ((DWORD)kThreads, subKeys);
    RegCloseKey(key);
}

namespace
{
// Gives 0xFFFFFFFF when the key or the value is missing or cannot be read, so tests must not store
// that number as a real value.
DWORD ReadNumber(const char16_t* key, const char16_t* name)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return 0xFFFFFFFF;
    DWORD value = 0, size = sizeof value, type = 0;
    const LSTATUS s = RegQueryValueExW(k, name, nullptr, &type, (BYTE*)&value, &size);
    RegCloseKey(k);
    return s == ERROR_SUCCESS ? value : 0xFFFFFFFF;
}

// Makes missing keys on the way and closes its handle, so inside a batch the change must outlive
// the handle that made it.
void WriteNumber(const char16_t* key, const char16_t* name, DWORD value)
{
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(k, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value));
    RegCloseKey(k);
}
} // namespace

// A batch keeps its changes in memory (readable at once) and writes the file once, when the
// last open batch ends; nothing is lost on the way.
TEST_F(Registry, BatchWritesTheFileOnceWhenTheLastBatchEnds)
{
    PlatformRegistryBeginBatch();
    // Batches nest: two begins need two ends before anything is written.
    PlatformRegistryBeginBatch();
    WriteNumber(u"Software\\Batch", u"one", 1);
    WriteNumber(u"Software\\Batch\\Inner", u"two", 2);
    EXPECT_EQ(1u, ReadNumber(u"Software\\Batch", u"one"));
    struct stat st;
    // The temporary folder started without a store file, so a failing stat means that nothing has
    // been written yet.
    EXPECT_NE(0, stat(PlatformRegistryPath().c_str(), &st)) << "written inside the batch";
    EXPECT_EQ(ERROR_SUCCESS, PlatformRegistryEndBatch());
    EXPECT_NE(0, stat(PlatformRegistryPath().c_str(), &st)) << "written before the outer batch ended";
    EXPECT_EQ(ERROR_SUCCESS, PlatformRegistryEndBatch());
    ASSERT_EQ(0, stat(PlatformRegistryPath().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
    // An end without a batch writes nothing more and fails nothing.
    EXPECT_EQ(ERROR_SUCCESS, PlatformRegistryEndBatch());
    PlatformRegistryReload();
    EXPECT_EQ(1u, ReadNumber(u"Software\\Batch", u"one"));
    EXPECT_EQ(2u, ReadNumber(u"Software\\Batch\\Inner", u"two"));
}

// RegFlushKey writes a batch's changes at once, and a reload (a new user's folder, as the tests
// switch) first writes them where they were made.
TEST_F(Registry, FlushAndReloadWriteABatchsChanges)
{
    PlatformRegistryBeginBatch();
    WriteNumber(u"Software\\Flush", u"v", 7);
    HKEY k = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Flush", 0, KEY_READ, &k));
    // The batch is still open, so the file found below must come from this flush.
    EXPECT_EQ(ERROR_SUCCESS, RegFlushKey(k));
    RegCloseKey(k);
    struct stat st;
    EXPECT_EQ(0, stat(PlatformRegistryPath().c_str(), &st));

    // Made after the flush, so it is pending again, and the reload below is what has to write it.
    WriteNumber(u"Software\\Flush", u"w", 8);
    const std::string first = PlatformRegistryPath();
    // Declared outside the block so that the folder outlives the variable that points to it.
    TempDir other;
    {
        ScopedEnv elsewhere("XDG_CONFIG_HOME", other.path().c_str());
        // The variable already names the other folder, yet the pending "w" belongs in the first
        // one; the read below finds nothing here.
        PlatformRegistryReload();
        EXPECT_EQ(0xFFFFFFFFu, ReadNumber(u"Software\\Flush", u"w"));
        PlatformRegistryReload();
    }
    PlatformRegistryEndBatch();
    PlatformRegistryReload();
    EXPECT_EQ(first, PlatformRegistryPath());
    // The 8 was never flushed by hand, so it reached the first file through the reload made while
    // the variable pointed elsewhere.
    EXPECT_EQ(8u, ReadNumber(u"Software\\Flush", u"w"));
}
