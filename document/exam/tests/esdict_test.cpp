// The phrase dictionaries: key order, the entry buffer's rules, the exact bytes of a body and of
// the two files, the sorted index, damaged files refused, and the pair in the data folder kept
// across a new set.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/testing/userdata_fixture.h"
#include "document/core/ephost.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "testsupport/testsupport.h"

using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace
{
std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int v : list)
        out.push_back((BYTE)v);
    return out;
}
DWORD DwordAt(const std::vector<BYTE>& b, size_t at)
{
    return (DWORD)b[at] | ((DWORD)b[at + 1] << 8) | ((DWORD)b[at + 2] << 16) | ((DWORD)b[at + 3] << 24);
}
std::u16string Key(const esDict& d, int i)
{
    return std::u16string((const WCHAR*)d.GetKey(i));
}
std::vector<std::u16string> Keys(const esDict& d)
{
    std::vector<std::u16string> out;
    for (int i = 0; i < d.GetCount(); ++i)
        out.push_back(Key(d, i));
    return out;
}
} // namespace

// Case decides only between keys equal without it, and then lower case leads.
TEST(PhraseDict, KeysSortWithoutCaseFirstAndLowerCaseLeads)
{
    esDict d(u"d", 0, 1);
    for (const char16_t* key : {u"ABC", u"abd", u"Abc", u"abc"})
        d.Add(key);
    EXPECT_EQ(Keys(d), (std::vector<std::u16string>{u"abc", u"Abc", u"ABC", u"abd"}));
    EXPECT_EQ(d.Find(u"Abc"), 1);
    EXPECT_EQ(d.Find(u"abe"), -1);
    esDict empty(u"e", 0, 1);
    EXPECT_EQ(empty.Find(u"a"), -1);
    EXPECT_LT(esDict::CompareKeyString(u"ab", u"abc"), 0);
}

// Adding a key again keeps one entry; shorter data goes in place, longer data to the end of the
// buffer, and the compacted copy keeps only the live bytes.
TEST(PhraseDict, ReplacingKeepsOneEntryAndCloneDropsDeadBytes)
{
    esDict d(u"d", 3, 1);
    ASSERT_EQ(d.Add(3, u"k", "abcd", 4), 0);
    const BYTE* first = d.GetData(0);
    ASSERT_EQ(d.Add(3, u"k", "xy", 2), 0);
    EXPECT_EQ(d.GetData(0), first) << "shorter data is rewritten in place";
    int length = 0;
    const BYTE* data = d.GetItemData(0, length);
    ASSERT_EQ(length, 2);
    EXPECT_EQ(std::string((const char*)data, 2), "xy");
    ASSERT_EQ(d.Add(3, u"k", "longer", 6), 0);
    EXPECT_EQ(d.GetCount(), 1);
    EXPECT_GT(d.GetData(0), first) << "longer data is a new entry at the end";
    std::unique_ptr<esDict> copy(d.Clone());
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_EQ(copy->GetEntrySize(0), 7 + 2 + 6);
    data = copy->GetItemData(0, length);
    EXPECT_EQ(std::string((const char*)data, length), "longer");

    ASSERT_EQ(d.Add(0, u"k", nullptr, 0), 0);
    EXPECT_EQ(d.GetKind(0), 0);
    std::vector<BYTE> body;
    d.Save(body, nullptr);
    esDict back(u"b", 3, 1);
    size_t pos = 0;
    ASSERT_TRUE(back.Read(body.data(), body.size(), pos));
    EXPECT_EQ(Keys(back), std::vector<std::u16string>{u"k"});
    EXPECT_EQ(back.GetKind(0), 0);

    EXPECT_EQ(d.Add(0, std::u16string(126, u'a').c_str(), nullptr, 0), -1) << "the key part holds 125 units";
    EXPECT_EQ(d.Add(3, u"big", std::string(65534, 'x').data(), 65534), -1);
}

// A body: count, size, the entries stamped with bits 4-11 of the flags, the offsets.
TEST(PhraseDict, ABodyHasItsExactBytes)
{
    esDict d(u"d", 0, 0x0AB1);
    d.Add(u"b");
    d.Add(2, u"a", "\x34\x12", 2);
    std::vector<BYTE> body;
    EXPECT_EQ(d.Save(body, nullptr), 2);
    EXPECT_EQ(body, Bytes({2, 0, 0, 0, 18, 0, 0, 0,
                           // "a": kind 2, K 7, stamp 0xAB, 'a' 0, D 4, the code
                           2, 7, 0xAB, 'a', 0, 0, 0, 4, 0, 0x34, 0x12,
                           // "b": kind 0
                           0, 7, 0xAB, 'b', 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0}));
    EXPECT_EQ(d.GetFileOffsetAt(1), 8u + 11u);
    std::vector<BYTE> none;
    esDict empty(u"e", 0, 1);
    EXPECT_EQ(empty.Save(none, nullptr), 0);
    EXPECT_EQ(none, Bytes({0, 0, 0, 0}));
}

// Three dictionaries, the second inactive: the main file lists all three and holds the first
// and third bodies; the second file holds the other; the index is in key order across both.
TEST(PhraseDict, TheTwoFilesSplitActiveFromInactiveAndIndexEveryActiveKey)
{
    esDictManager set;
    set.AddNew(u"one", 0, 1);
    set.AddNew(u"two", 1, 0);
    set.AddNew(u"three", 3, 1);
    set.GetAt(0)->Add(u"b");
    set.GetAt(0)->Add(u"d");
    set.GetAt(1)->Add(u"x");
    set.GetAt(2)->Add(u"a");
    set.GetAt(2)->Add(u"c");
    std::vector<BYTE> second;
    const std::vector<BYTE> main = set.BuildFiles(1, &second);
    ASSERT_GE(main.size(), 44u);
    EXPECT_EQ(DwordAt(main, 0), 0u);
    EXPECT_EQ(DwordAt(main, 4), 44u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(DwordAt(main, 4 + 4 * i) + DwordAt(main, 24 + 4 * i), DwordAt(main, 8 + 4 * i))
            << "no gaps";
    EXPECT_EQ(DwordAt(main, 20) + DwordAt(main, 40), main.size());
    EXPECT_EQ(DwordAt(main, 44), 3u) << "the directory lists all three";
    EXPECT_EQ(Bytes({0, 1, 0, 3, 'o', 0, 'n', 0, 'e', 0}),
              std::vector<BYTE>(main.begin() + 48, main.begin() + 58));
    const size_t bodies = DwordAt(main, 12);
    EXPECT_EQ(DwordAt(main, bodies), 2u);
    EXPECT_EQ(DwordAt(main, bodies + 4), 0u);
    EXPECT_EQ(std::vector<BYTE>(second.begin(), second.begin() + 8), Bytes({1, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(DwordAt(main, DwordAt(main, 16)), 0u) << "the reserved DWORD";
    const size_t index = DwordAt(main, 20);
    ASSERT_EQ(DwordAt(main, index), 4u);
    std::u16string order;
    for (int i = 0; i < 4; ++i)
        order += (char16_t)main[DwordAt(main, index + 4 + 4 * i) + 3];
    EXPECT_EQ(order, u"abcd");

    esDictManager back;
    ASSERT_EQ(back.LoadProA(main.data(), main.size(), 1), 1);
    ASSERT_EQ(back.LoadProB(second.data(), second.size()), 1);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(std::u16string((const WCHAR*)back.GetAt(1)->GetName()), u"two");
    EXPECT_EQ(Keys(*back.GetAt(1)), std::vector<std::u16string>{u"x"});
    EXPECT_EQ(Keys(*back.GetAt(2)), (std::vector<std::u16string>{u"a", u"c"}));
    std::vector<BYTE> second2;
    EXPECT_EQ(back.BuildFiles(1, &second2), main);
    EXPECT_EQ(second2, second);
}

// Only the fonts the entries use are written, renumbered, and the entries follow the new numbers.
TEST(PhraseDict, FontsAreWrittenOnlyWhenUsedAndRenumbered)
{
    esDictManager set;
    set.AddNew(u"d", 1, 1);
    set.GetFonts()->GetFontIndex(u"Unused");
    const WORD serif = set.GetFonts()->GetFontIndex(u"Serif");
    ASSERT_EQ(serif, 1);
    EXPECT_EQ(set.GetFonts()->GetFontIndex(u"SERIF"), 1) << "names match without case";
    const BYTE record[] = {0x18, 1, 'x', 0, 0, 0, 0x01, (BYTE)serif, 0};
    set.GetAt(0)->Add(1, u"x", record, (int)sizeof record);
    std::vector<BYTE> second;
    const std::vector<BYTE> main = set.BuildFiles(1, &second);
    const size_t fonts = DwordAt(main, 8);
    EXPECT_EQ(std::vector<BYTE>(main.begin() + fonts, main.begin() + fonts + DwordAt(main, 28)),
              Bytes({1, 0, 0, 0, 5, 'S', 0, 'e', 0, 'r', 0, 'i', 0, 'f', 0}));
    esDictManager back;
    ASSERT_EQ(back.LoadProA(main.data(), main.size(), 1), 1);
    int length = 0;
    const BYTE* data = back.GetAt(0)->GetItemData(0, length);
    ASSERT_EQ(length, (int)sizeof record);
    EXPECT_EQ(data[length - 2], 0) << "the font's new index";
    EXPECT_EQ(std::u16string(back.GetFonts()->GetFont(0)), u"Serif");
}

// Every kind of damage is refused and leaves the set empty; nothing is read past the bytes.
TEST(PhraseDict, DamagedMainFilesAreRefused)
{
    esDictManager set;
    set.AddNew(u"d", 0, 1);
    set.GetAt(0)->Add(u"ab");
    set.GetAt(0)->Add(u"cd");
    std::vector<BYTE> second;
    const std::vector<BYTE> good = set.BuildFiles(1, &second);
    const size_t bodies = DwordAt(good, 12);
    const size_t entries = bodies + 16;
    const struct
    {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"first DWORD not 0", [](std::vector<BYTE>& b) { b[0] = 1; }},
        {"directory not at 44", [](std::vector<BYTE>& b) { b[4] = 48; }},
        {"header cut short", [](std::vector<BYTE>& b) { b.resize(30); }},
        {"section past the end",
         [](std::vector<BYTE>& b)
         {
             b[24 + 8] = 0xFF;
             b[24 + 9] = 0xFF;
         }},
        {"huge directory count", [](std::vector<BYTE>& b) { b[47] = 0x7F; }},
        {"huge body count", [=](std::vector<BYTE>& b) { b[bodies + 3] = 0x7F; }},
        {"body index outside the set",
         [=](std::vector<BYTE>& b)
         {
             b[bodies] = 2;
             b[bodies + 4] = 5;
         }},
        {"entry size past the end", [=](std::vector<BYTE>& b) { b[bodies + 13] = 0x7F; }},
        {"key without its terminator", [=](std::vector<BYTE>& b) { b[entries + 7] = 'x'; }},
        {"unknown kind", [=](std::vector<BYTE>& b) { b[entries] = 9; }},
        {"keys out of order", [=](std::vector<BYTE>& b) { b[entries + 3] = 'z'; }},
        {"cut inside the bodies", [=](std::vector<BYTE>& b) { b.resize(entries + 4); }},
    };
    for (const auto& c : cases)
    {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        esDictManager back;
        EXPECT_EQ(back.LoadProA(bytes.data(), bytes.size(), 1), 0) << c.what;
        EXPECT_TRUE(back.IsDamaged()) << c.what;
        EXPECT_EQ(back.GetCount(), 0) << c.what;
    }
    esDictManager back;
    EXPECT_EQ(back.LoadProB(Bytes({1, 0, 0, 0, 0, 0, 0, 0}).data(), 8), 0) << "an index outside the set";
}

namespace
{
// A per-user data folder with "prodata" in a temporary place.
class DictFolder : public estest::UserDataFolder
{
public:
    DictFolder() : UserDataFolder("phrasedict") {}
};
} // namespace

// The standard pair lands in the data folder and a new set reads it back; a missing file is an
// empty set; a damaged one is an empty set marked damaged.
TEST(PhraseDict, TheStandardPairIsKeptInTheDataFolder)
{
    DictFolder folder;
    {
        esDictManager empty;
        EXPECT_EQ(empty.Read(1, nullptr), 1);
        EXPECT_EQ(empty.GetCount(), 0);
        EXPECT_FALSE(empty.IsDamaged());
    }
    {
        esDictManager set;
        set.AddNew(u"mine", 3, 1);
        set.GetAt(0)->Add(3, u"hi", "\x02\x41\x00\x00\x00\x00\x00\x05", 8);
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    EXPECT_FALSE(folder.dir.Read("user/plumera/prodata/Dict1_Cn.sav").empty());
    EXPECT_EQ(folder.dir.Read("user/plumera/prodata/Dict2_Cn.sav"), std::string(4, '\0'));
    {
        esDictManager set;
        ASSERT_EQ(set.Read(1, nullptr), 1);
        ASSERT_EQ(set.GetCount(), 1);
        EXPECT_EQ(Keys(*set.GetAt(0)), std::vector<std::u16string>{u"hi"});
        EXPECT_FALSE(set.IsDamaged());
        ASSERT_EQ(set.Write(1, nullptr), 1) << "the read set is written back";
    }
    folder.dir.Write("user/plumera/prodata/Dict1_Cn.sav", std::string("\x01\x00\x00\x00", 4));
    esDictManager damaged;
    EXPECT_EQ(damaged.Read(1, nullptr), 1);
    EXPECT_TRUE(damaged.IsDamaged());
    EXPECT_EQ(damaged.GetCount(), 0);
}

// The key rule refuses what the completion treats as separators and what it cannot type.
TEST(PhraseDict, TheKeyRuleRefusesWhatCannotBeTyped)
{
    const struct
    {
        std::u16string key;
        int accepted;
    } cases[] = {
        {u"", 0},       {std::u16string(31, u'a'), 0},
        {u"\\ab", 0},   {u"a b", 0},
        {u"a!", 0},     {u"a,", 0},
        {u"a;", 0},     {u"a?", 0},
        {u"\u00e9", 0}, {std::u16string(30, u'a'), 1},
        {u"~x", 1},     {u"a", 1},
        {u"\u0080", 0}, {u"\u4e2d", 0},
        {u" ", 0},      {u"\"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(esDict::CheckKey(c.key.c_str()), c.accepted) << testsupport::U8(c.key);
}

// An empty set writes the installation's empty pair: five four-byte sections after the header,
// and reading that back is no damage.
TEST(PhraseDict, AnEmptySetWritesTheShippedEmptyForm)
{
    esDictManager set;
    std::vector<BYTE> second;
    const std::vector<BYTE> main = set.BuildFiles(1, &second);
    std::vector<BYTE> expected =
        Bytes({0, 0, 0, 0, 44, 0, 0, 0, 48, 0, 0, 0, 52, 0, 0, 0, 56, 0, 0, 0, 60, 0,
               0, 0, 4, 0, 0,  0, 4, 0, 0,  0, 4, 0, 0,  0, 4, 0, 0,  0, 4, 0, 0,  0});
    expected.resize(64, 0);
    EXPECT_EQ(main, expected);
    EXPECT_EQ(second, Bytes({0, 0, 0, 0}));
    esDictManager back;
    EXPECT_EQ(back.LoadProA(main.data(), main.size(), 1), 0);
    EXPECT_FALSE(back.IsDamaged());
}

// The count-prefixed string: units read unaligned, the position after them returned; with an end
// a count that runs past it reads nothing.
TEST(PhraseDict, ACountedStringIsReadUpToItsEnd)
{
    const std::vector<BYTE> bytes = Bytes({0x7F, 3, 'a', 0, 0x2D, 0x4E, 'c', 0, 0xEE});
    const BYTE* start = bytes.data() + 1;
    const BYTE* end = bytes.data() + bytes.size();
    const struct
    {
        const char* what;
        const BYTE* at;
        const BYTE* end;
        const BYTE* after; // null: refused
        std::u16string text;
    } cases[] = {
        {"unbounded, odd address", start, nullptr, start + 7, u"a\u4E2Dc"},
        {"bounded, fits", start, end, start + 7, u"a\u4E2Dc"},
        {"exactly to the end", start, start + 7, start + 7, u"a\u4E2Dc"},
        {"one byte short", start, start + 6, nullptr, u""},
        {"count byte only", start, start + 1, nullptr, u""},
        {"nothing left", end, end, nullptr, u""},
        {"null", nullptr, nullptr, nullptr, u""},
    };
    for (const auto& c : cases)
    {
        zwstr out(u"old");
        EXPECT_EQ(esDict::ReadString(c.at, out, c.end), c.after) << c.what;
        EXPECT_EQ(std::u16string(out.GetString()), c.text) << c.what;
    }
    const BYTE none[] = {0};
    zwstr out(u"old");
    EXPECT_EQ(esDict::ReadString(none, out, none + 1), none + 1) << "a zero count";
    EXPECT_TRUE(out.IsEmpty());
}

// The view follows the dictionary: its name, its entries in key order through the offset table,
// and after a change the new buffer and table; an empty dictionary gives nothing to read.
TEST(PhraseDict, TheInfoViewShowsTheEntriesInKeyOrder)
{
    esDict dict(u"Physics", 2, 0);
    tag_DICTINFO info;
    dict.GetDictInfo(&info);
    EXPECT_EQ(std::u16string(info.name), u"Physics");
    EXPECT_EQ(info.count, 0u);
    EXPECT_EQ(info.data, nullptr);
    EXPECT_EQ(info.index, nullptr);
    for (const char16_t* key : {u"velocity", u"mass", u"Mass", u"acceleration"})
        ASSERT_GE(dict.Add(key), 0);
    const WORD code = 0x0403;
    ASSERT_GE(dict.Add(2, u"force", &code, 2), 0);
    dict.GetDictInfo(&info);
    ASSERT_EQ(info.count, 5u);
    std::vector<std::u16string> keys;
    for (DWORD i = 0; i < info.count; ++i)
    {
        const BYTE* entry = info.data + info.index[i];
        EXPECT_EQ(entry, dict.GetData((int)i)) << i;
        std::u16string key;
        for (int at = 3; at + 2 < entry[1]; at += 2)
            key.push_back((char16_t)(entry[at] | (entry[at + 1] << 8)));
        keys.push_back(key);
    }
    EXPECT_EQ(keys, Keys(dict));
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"acceleration", u"force", u"mass", u"Mass", u"velocity"}));
    dict.Delete(0);
    dict.Rename(u"Mechanics");
    dict.GetDictInfo(&info);
    EXPECT_EQ(info.count, 4u);
    EXPECT_EQ(std::u16string(info.name), u"Mechanics");
    EXPECT_EQ(info.data + info.index[0], dict.GetData(0));
}
