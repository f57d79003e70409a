// The settings store: letters for bytes, cut values, refused input, the exact file, the seed
// from the data folder, the one-time move out of the registry, and threads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <atomic>
#include <thread>
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

namespace
{
const WCHAR* const kOld = u"SOFTWARE\\Tessaly\\Varnica\\Settings";

// The size is in bytes and, for text, includes the terminator. The function returns void because
// ASSERT_ macros need that; a failure leaves only this helper, not the calling test.
void SetValue(const WCHAR* path, const WCHAR* name, DWORD type, const void* data, DWORD size)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

// Opens without creating, unlike SetValue, so asking about a key cannot bring it into being.
bool KeyExists(const WCHAR* path)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Builds the file's expected bytes: the mark FF FE, then each unit with its low byte first, so 'A'
// becomes 41 00.
std::string Utf16(const std::u16string& text)
{
    std::string bytes("\xFF\xFE", 2);
    for (char16_t c : text)
    {
        bytes.push_back((char)(c & 0xFF));
        bytes.push_back((char)(c >> 8));
    }
    return bytes;
}

// The old version's settings: one value of each kind, and the other old keys.
void PlantOldSettings()
{
    // Stored as the unsigned 0xFFFFFFFB, which reads back as -5 once cast to int.
    DWORD number = (DWORD)-5;
    SetValue(kOld, u"Count", REG_DWORD, &number, 4);
    // Three letters and the terminator are 4 units, 8 bytes. By the same count the %HOME% value
    // below has 7 units, 14 bytes.
    SetValue(kOld, u"Name", REG_SZ, u"abc", 8);
    BYTE blob[2] = {0x12, 0xAB};
    SetValue(kOld, u"Blob", REG_BINARY, blob, 2);
    SetValue(kOld, u"Path", REG_EXPAND_SZ, u"%HOME%", 14);
    // The literal holds a, 0, b, 0 and the compiler's own final 0. These 5 units, 10 bytes, are
    // the double ending a REG_MULTI_SZ needs.
    SetValue(kOld, u"List", REG_MULTI_SZ, u"a\0b\0", 10);
    SetValue(u"bandQ", u"x", REG_SZ, u"1", 4);
    SetValue(u"SOFTWARE\\Tessaly\\Varnica\\Setting", u"x", REG_SZ, u"1", 4);
    // Creating Deep also creates Options above it, which gives the tests an old key that has a
    // sub-key.
    SetValue(u"SOFTWARE\\Tessaly\\Varnica\\Options\\Deep", u"x", REG_SZ, u"1", 4);
}
} // namespace

TEST(Profile, BytesAreStoredAsLettersLowNibbleFirstAndReadBack)
{
    uitest::UserFolders folders;
    xProfile profile;
    // Each row: the bytes, and the letters the file holds for them.
    struct Row
    {
        std::vector<BYTE> bytes;
        // Each nibble is a letter counted from A. 0x12 gives 2 = C, then 1 = B; 0xAB gives 11 = L,
        // then 10 = K.
        const char16_t* letters;
    } rows[] = {{{0x12, 0xAB}, u"CBLK"}, {{0x00, 0xFF}, u"AAPP"}, {{0x5A}, u"KF"}};
    for (Row& row : rows)
    {
        ASSERT_TRUE(profile.WriteBinary(u"Settings", u"Bytes", row.bytes.data(), (UINT)row.bytes.size()));
        EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Bytes", u"")), row.letters);
        BYTE* data = nullptr;
        UINT size = 0;
        ASSERT_TRUE(profile.GetBinary(u"Settings", u"Bytes", &data, &size));
        EXPECT_EQ(std::vector<BYTE>(data, data + size), row.bytes);
        // GetBinary allocates the buffer with new[] and the caller must free it.
        delete[] data;
    }
}

TEST(Profile, MissingEmptyOrDamagedLettersGiveNothingAndAllocateNothing)
{
    uitest::UserFolders folders;
    xProfile profile;
    // Each row: what the key holds (null: no key).
    const char16_t* rows[] = {nullptr, u"", u"ABC", u"AQ", u"ab", u"A B "};
    for (const char16_t* stored : rows)
    {
        if (stored)
        {
            ASSERT_TRUE(profile.WriteString(u"Settings", u"Bytes", stored));
        }
        // A made-up non-null pointer that is only compared, not followed. Together with 77 it
        // shows that a refused read leaves both outputs as they were.
        BYTE* data = reinterpret_cast<BYTE*>(&folders);
        UINT size = 77;
        EXPECT_FALSE(profile.GetBinary(u"Settings", u"Bytes", &data, &size)) << (stored ? "stored" : "missing");
        EXPECT_EQ(data, reinterpret_cast<BYTE*>(&folders));
        EXPECT_EQ(size, 77u);
    }
}

TEST(Profile, MoreThan511BytesAreRefusedAndLongTextIsCut)
{
    uitest::UserFolders folders;
    xProfile profile;
    // 512 is the first size refused and 511, or 1022 letters, the largest accepted. The refusal
    // writes nothing, so the read after it still returns the default.
    std::vector<BYTE> bytes(512, 0x11);
    EXPECT_FALSE(profile.WriteBinary(u"Settings", u"Big", bytes.data(), 512));
    EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Big", u"none")), u"none");
    EXPECT_TRUE(profile.WriteBinary(u"Settings", u"Big", bytes.data(), 511));
    BYTE* data = nullptr;
    UINT size = 0;
    ASSERT_TRUE(profile.GetBinary(u"Settings", u"Big", &data, &size));
    EXPECT_EQ(size, 511u);
    delete[] data;

    std::u16string text(300, u'x');
    // Index 258 is the 259th character, the last one a read returns. Finding y at the end proves
    // that the text is cut exactly there.
    text[258] = u'y';
    ASSERT_TRUE(profile.WriteString(u"Settings", u"Long", text.c_str()));
    std::u16string read = profile.GetString(u"Settings", u"Long", u"");
    EXPECT_EQ(read.size(), 259u);
    EXPECT_EQ(read.back(), u'y');
    // GetInt returns UINT, so a negative default or value comes back as its unsigned pattern and
    // needs a cast to int.
    EXPECT_EQ(profile.GetInt(u"Settings", u"Missing", -3), (UINT)-3);
    ASSERT_TRUE(profile.WriteInt(u"Settings", u"Negative", -42));
    EXPECT_EQ((int)profile.GetInt(u"Settings", u"Negative", 0), -42);
}

TEST(Profile, TheFileIsPrivateUtf16WithCrLfInTheConfigurationFolder)
{
    uitest::UserFolders folders;
    xProfile profile;
    ASSERT_TRUE(profile.WriteInt(u"Settings", u"VisualStyle", 1));
    // Only VisualStyle was written by the test. The age section in front of it comes from the
    // profile itself.
    EXPECT_EQ(uitest::ReadFile(folders.ProfileFile()),
              Utf16(u"[PLUMERA]\r\nINIARG=2\r\n[Settings]\r\nVisualStyle=1\r\n"));
    struct stat st;
    ASSERT_EQ(stat(folders.ProfileFile().c_str(), &st), 0);
    // The mask strips the file-type bits of st_mode and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folders.config + "/plumera").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(testsupport::U8(std::u16string(profile.GetPath())), folders.ProfileFile());
}

TEST(Profile, TheDataFolderCopySeedsAMissingFileOnce)
{
    uitest::UserFolders folders;
    // The seed must exist before the first xProfile is made. It is plain bytes with bare line
    // feeds, not the UTF-16 with CR LF that the store writes.
    FILE* seed = fopen((folders.Prodata() + "/profile.ini").c_str(), "wb");
    fputs("[Settings]\nLanguage=2\n", seed);
    fclose(seed);
    {
        xProfile profile;
        EXPECT_EQ(profile.GetInt(u"Settings", u"Language", 0), 2u);
        profile.WriteInt(u"Settings", u"Language", 3);
    }
    // The age is static for the process, so zeroing it makes the next profile start as in a new
    // process. Reading 3 rather than 2 then shows that the seed did not replace the existing file.
    xProfile::m_nAge = 0;
    xProfile again;
    EXPECT_EQ(again.GetInt(u"Settings", u"Language", 0), 3u);
    struct stat st;
    ASSERT_EQ(stat(folders.ProfileFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Profile, TheFirstProfileMovesTheOldRegistrySettingsOnce)
{
    uitest::UserFolders folders;
    // The old keys must be planted before the first profile, whose constructor moves them.
    PlantOldSettings();
    {
        xProfile profile;
        EXPECT_EQ(xProfile::m_nAge.load(), 2);
        // DWORD, SZ and BINARY are copied; EXPAND_SZ and MULTI_SZ are not.
        EXPECT_EQ((int)profile.GetInt(u"Settings", u"Count", 0), -5);
        EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Name", u"")), u"abc");
        EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Blob", u"")), u"CBLK");
        EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Path", u"-")), u"-");
        EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"List", u"-")), u"-");
        EXPECT_EQ(profile.GetInt(u"PLUMERA", u"INIARG", 0), 2u);
    }
    // The old keys are gone, but one with sub-keys, which the platform refuses to delete.
    EXPECT_FALSE(KeyExists(kOld));
    EXPECT_FALSE(KeyExists(u"bandQ"));
    EXPECT_FALSE(KeyExists(u"SOFTWARE\\Tessaly\\Varnica\\Setting"));
    EXPECT_TRUE(KeyExists(u"SOFTWARE\\Tessaly\\Varnica\\Options"));

    // A second profile of the process reads no registry.
    SetValue(kOld, u"Late", REG_SZ, u"1", 4);
    xProfile second;
    EXPECT_EQ(std::u16string(second.GetString(u"Settings", u"Late", u"-")), u"-");
    EXPECT_TRUE(KeyExists(kOld));
}

TEST(Profile, AnAgeOtherThanZeroCopiesNothingButStillDeletesTheOldKeys)
{
    uitest::UserFolders folders;
    PlantOldSettings();
    mkdir((folders.config + "/plumera").c_str(), 0700);
    FILE* f = fopen(folders.ProfileFile().c_str(), "wb");
    // An age of 1 marks the settings as already moved. The profile copies nothing, yet raises the
    // age to 2 and deletes the old keys.
    fputs("[PLUMERA]\r\nINIARG=1\r\n", f);
    fclose(f);
    xProfile profile;
    EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"Name", u"-")), u"-");
    EXPECT_EQ(profile.GetInt(u"PLUMERA", u"INIARG", 0), 2u);
    EXPECT_FALSE(KeyExists(kOld));
}

// Each thread reads back its own values through its own buffer, and no write is lost.
TEST(ConcurrencyProfile, TwoThreadsNeverSeeEachOthersValues)
{
    uitest::UserFolders folders;
    xProfile first; // the migration runs here, before the threads
    std::atomic<int> mixed{0};
    auto work = [&](const char16_t* key, char16_t mark)
    {
        xProfile profile;
        for (int i = 0; i < 40; ++i)
        {
            // Five marks and a digit, such as aaaaa7 in round 7. A character from the other thread
            // or from an earlier round makes the comparison fail. The last round, i = 39, leaves
            // the 9 expected below.
            std::u16string value(5, mark);
            value += (char16_t)(u'0' + i % 10);
            profile.WriteString(u"Threads", key, value.c_str());
            const WCHAR* read = profile.GetString(u"Threads", key, u"");
            if (std::u16string(read) != value) ++mixed;
        }
    };
    std::thread a(work, u"A", u'a');
    std::thread b(work, u"B", u'b');
    // Both threads must have ended before the counter and the final values are read.
    a.join();
    b.join();
    EXPECT_EQ(mixed.load(), 0);
    EXPECT_EQ(std::u16string(first.GetString(u"Threads", u"A", u"")), u"aaaaa9");
    EXPECT_EQ(std::u16string(first.GetString(u"Threads", u"B", u"")), u"bbbbb9");
}
