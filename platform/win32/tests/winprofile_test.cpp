// The private-profile functions: names without case, cut values, the integer reader, the
// encodings read, the exact bytes written, lists, deletions and refused calls.
#include <gtest/gtest.h>
#include <windows.h>
#include <sys/stat.h>
#include <thread>
#include "testsupport/testsupport.h"

using testsupport::TempDir;
using testsupport::U16;

namespace
{
// Gives the exact bytes a written profile is compared with: the mark FF FE, then the low byte of a
// unit before its high byte, so 中 (U+4E2D) becomes 2D 4E.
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

// The result is built from the returned count, not up to the first null, so the nulls inside a
// list of names survive. The buffer starts full of '#', so a count larger than what was written
// shows up in the comparison.
std::u16string Get(const std::u16string& file, const char16_t* section, const char16_t* key, DWORD size = 256,
                   const char16_t* fallback = u"<none>")
{
    std::vector<WCHAR> buffer(size + 1, u'#');
    DWORD n = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, file.c_str());
    return std::u16string(buffer.data(), n);
}
} // namespace

TEST(PrivateProfile, WritesUtf16WithCrLfAndFindsNamesWithoutCase)
{
    TempDir dir;
    std::u16string file = dir.Path("settings.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(u"Settings", u"Style", u"2", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"SETTINGS", u"STYLE", u"3", file.c_str())); // same key
    ASSERT_TRUE(WritePrivateProfileStringW(u"Other", u"Name", u"中文 text", file.c_str()));
    // The second write replaces the value in place, while the section and key keep the spelling of
    // the first write.
    EXPECT_EQ(dir.Read("settings.ini"), Utf16(u"[Settings]\r\nStyle=3\r\n[Other]\r\nName=中文 text\r\n"));
    EXPECT_EQ(Get(file, u"settings", u"style"), u"3");
    EXPECT_EQ(Get(file, u"Other", u"Name"), u"中文 text");
    struct stat st;
    ASSERT_EQ(stat(dir.Native("settings.ini").c_str(), &st), 0);
    // The mask drops the file type bits; what remains is read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PrivateProfile, ValuesAreCutToTheBufferAndDefaultsLoseTrailingSpaces)
{
    TempDir dir;
    std::u16string file = dir.Path("cut.ini");
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"K", u"abcdef", file.c_str()));
    // Each row: buffer size; then the characters read.
    struct Row
    {
        DWORD size;
        const char16_t* read;
    } rows[] = {{1, u""}, {4, u"abc"}, {7, u"abcdef"}, {100, u"abcdef"}};
    // The terminator takes one place of the size: 4 leaves room for "abc", 7 just fits the six
    // characters, and 1 holds the null alone.
    for (const Row& row : rows)
        EXPECT_EQ(Get(file, u"S", u"K", row.size), row.read) << row.size;
    EXPECT_EQ(Get(file, u"S", u"Missing", 64, u"dflt  "), u"dflt");
    EXPECT_EQ(Get(file, u"Missing", u"K", 64, nullptr), u"");
    EXPECT_EQ(Get(dir.Path("absent.ini"), u"S", u"K", 64, u"x"), u"x");
    EXPECT_EQ(GetPrivateProfileStringW(u"S", u"K", u"", nullptr, 0, file.c_str()), 0u);
}

TEST(PrivateProfile, TheIntegerReaderTakesTheLeadingSignedDecimal)
{
    TempDir dir;
    dir.Write("n.ini", "[N]\nplain=42\nneg=-17\nplus=+5\nlead=12abc\nnone=abc\nempty=\nspaced=  7  \n");
    std::u16string file = dir.Path("n.ini");
    // Each row: key; then the value read with the default 99.
    struct Row
    {
        const char16_t* key;
        UINT value;
    } rows[] = {{u"plain", 42},      {u"neg", (UINT)-17}, {u"plus", 5},   {u"lead", 12},
                {u"none", 0},        {u"empty", 0},       {u"spaced", 7}, {u"missing", 99}};
    // The default 99 stands in for a missing key; a key that is present without leading digits
    // gives 0. The result is unsigned, so -17 comes back as 4294967279.
    for (const Row& row : rows)
        EXPECT_EQ(GetPrivateProfileIntW(u"N", row.key, 99, file.c_str()), row.value) << testsupport::U8(row.key);
}

TEST(PrivateProfile, ReadsUtf8AndTheAnsiCodePageAndKeepsWhatItDoesNotUnderstand)
{
    TempDir dir;
    dir.Write("utf8.ini", "\xEF\xBB\xBF[S]\r\nName=\xE4\xB8\xAD\r\n");
    EXPECT_EQ(Get(dir.Path("utf8.ini"), u"S", u"Name"), u"中");
    dir.Write("plain8.ini", "[S]\nName=\xE4\xB8\xAD\n");
    EXPECT_EQ(Get(dir.Path("plain8.ini"), u"S", u"Name"), u"中");
    // D6 opens a two-byte UTF-8 sequence, but D0 is no continuation byte, so the text can't be
    // read as UTF-8.
    dir.Write("gbk.ini", "[S]\nName=\xD6\xD0\n"); // not UTF-8: code page 936
    EXPECT_EQ(Get(dir.Path("gbk.ini"), u"S", u"Name"), u"中");
    dir.Write("keep.ini", "; comment\n[S]\nloose text\nA = \"quoted\" \n");
    std::u16string file = dir.Path("keep.ini");
    EXPECT_EQ(Get(file, u"S", u"A"), u"quoted");
    ASSERT_TRUE(WritePrivateProfileStringW(u"S", u"B", u"2", file.c_str()));
    // Adding B rewrites the whole file: line ends become CR LF and the spaces around A's equals
    // sign and after its value go, but the quotes stay, although the reader strips them.
    EXPECT_EQ(dir.Read("keep.ini"), Utf16(u"; comment\r\n[S]\r\nloose text\r\nA=\"quoted\"\r\nB=2\r\n"));
}

TEST(PrivateProfile, ListsAndDeletions)
{
    TempDir dir;
    std::u16string file = dir.Path("l.ini");
    WritePrivateProfileStringW(u"One", u"a", u"1", file.c_str());
    WritePrivateProfileStringW(u"One", u"b", u"2", file.c_str());
    WritePrivateProfileStringW(u"Two", u"c", u"3", file.c_str());
    // The length is given because the literal holds nulls: 3 + 1 + 3 + 1 = 8. The count takes in
    // the null after a name but not the extra one that closes the list.
    EXPECT_EQ(Get(file, nullptr, nullptr), std::u16string(u"One\0Two\0", 8));
    EXPECT_EQ(Get(file, u"One", nullptr), std::u16string(u"a\0b\0", 4));
    // With size 6 the count is 4, which is "One" and its null; the T in the literal lies past that
    // length.
    EXPECT_EQ(Get(file, nullptr, nullptr, 6), std::u16string(u"One\0T", 4)); // cut: size - 2
    // A null value deletes the key; a null key, as in the next call, deletes the section with its
    // header.
    ASSERT_TRUE(WritePrivateProfileStringW(u"One", u"a", nullptr, file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(u"Two", nullptr, nullptr, file.c_str()));
    EXPECT_EQ(dir.Read("l.ini"), Utf16(u"[One]\r\nb=2\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW(u"Gone", u"x", nullptr, file.c_str())); // nothing to delete
}

TEST(PrivateProfile, RefusesANullSectionAnEmptyNameAndAnUnwritableFolder)
{
    TempDir dir;
    EXPECT_FALSE(WritePrivateProfileStringW(nullptr, u"k", u"v", dir.Path("x.ini").c_str()));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(WritePrivateProfileStringW(u"s", u"k", u"v", u""));
    EXPECT_FALSE(WritePrivateProfileStringW(u"s", u"k", u"v", dir.Path("missing/x.ini").c_str()));
    EXPECT_EQ(GetPrivateProfileIntW(u"s", u"k", 5, u""), 5u);
}

// Two writers on two threads, each adding its own keys: the folder lock keeps every change.
TEST(ConcurrencyPrivateProfile, TwoWritersLoseNoChange)
{
    TempDir dir;
    std::u16string file = dir.Path("both.ini");
    // Both threads change the same section, so a write based on an outdated read would drop the
    // other's key. The marks differ by more than case because names match without it.
    auto writer = [&](char16_t mark)
    {
        for (int i = 0; i < 25; ++i)
        {
            std::u16string key(1, mark);
            key += (char16_t)(u'A' + i);
            WritePrivateProfileStringW(u"S", key.c_str(), u"1", file.c_str());
        }
    };
    std::thread a(writer, u'a'), b(writer, u'b');
    a.join();
    b.join();
    for (char16_t mark : {u'a', u'b'})
        for (int i = 0; i < 25; ++i)
        {
            std::u16string key(1, mark);
            key += (char16_t)(u'A' + i);
            // A lost key, or a write that failed in its thread, reads as the default 0 here.
            EXPECT_EQ(GetPrivateProfileIntW(u"S", key.c_str(), 0, file.c_str()), 1u) << testsupport::U8(key);
        }
}
