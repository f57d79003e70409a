// Label schemes: the record's defaults and comparisons, the list's operations, the exact bytes of
// the scheme file and its round trip, damaged files read without a crash and kept aside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/function/eplabelscheme.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "document/testing/userdata_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
using Bytes = std::vector<BYTE>;

void PutString(Bytes& b, const std::u16string& s)
{
    b.insert(b.end(), {0xFF, 0xFE, 0xFF, (BYTE)s.size()});
    for (char16_t c : s) b.insert(b.end(), {(BYTE)(c & 0xFF), (BYTE)(c >> 8)});
}
void PutDword(Bytes& b, DWORD v)
{
    for (int i = 0; i < 4; i++) b.push_back((BYTE)(v >> (8 * i)));
}

Bytes Stored(const epLabelSchemeList& list)
{
    zMemory block;
    {
        zArchive out(&block, 0);
        list.WriteTo(out);
    }
    return Bytes(block.GetData(), block.GetData() + block.GetLength());
}

BOOL ReadBytes(epLabelSchemeList& list, Bytes bytes)
{
    zMemory block;
    block.Attach(bytes.data(), (unsigned)bytes.size());
    BOOL whole = FALSE;
    {
        zArchive in(&block, 1);
        whole = list.ReadFrom(in);
    }
    block.Detach();
    return whole;
}

std::unique_ptr<epLabelScheme> Named(const char16_t* name)
{
    auto s = std::make_unique<epLabelScheme>();
    s->m_strName = zwstr(name);
    return s;
}

} // namespace

// A fresh record holds the defaults; the same settings ignore the name, the symbols and the
// case of the font name.
TEST(LabelSchemes, DefaultsCopyAndSameSettings)
{
    epLabelScheme a;
    EXPECT_TRUE(a.m_strName.IsEmpty());
    EXPECT_EQ(std::u16string(a.m_strFontName.GetString()), u"Times New Roman");
    EXPECT_EQ(a.m_nSize, 1050);
    EXPECT_EQ(a.m_dwFlags, 0u);
    EXPECT_EQ(a.m_crColor, 0xFF01u);
    EXPECT_EQ(a.m_crBack, 0xFF02u);
    EXPECT_EQ(a.m_nMargin, 200);
    epLabelScheme b;
    b.m_strName = zwstr(u"Other");
    b.m_strFontName = zwstr(u"TIMES NEW ROMAN");
    b.m_symbols[0] = u'α';
    EXPECT_TRUE(a.SameSettings(b));
    b.m_nMargin = 201;
    EXPECT_FALSE(a.SameSettings(b));
    a.CopyFrom(b);
    EXPECT_EQ(std::u16string(a.m_strName.GetString()), u"Other");
    EXPECT_EQ(a.m_symbols[0], u'α');
    EXPECT_TRUE(a.SameSettings(b));
    a.Reset();
    EXPECT_TRUE(a.SameSettings(epLabelScheme()));
    EXPECT_TRUE(a.m_strName.IsEmpty());
}

// The file of one scheme, byte for byte, and read back to the same scheme.
TEST(LabelSchemes, TheFileOfOneSchemeByteForByteAndBack)
{
    epLabelSchemeList list;
    list.SetActiveName(zwstr(u"Plain"));
    epLabelScheme* s = list.Append(Named(u"Plain"));
    s->m_crColor = 0xFF01;
    s->m_symbols[0] = u'A';
    s->m_symbols[29] = 0x2220;
    Bytes expected;
    PutString(expected, u"Plain");
    PutDword(expected, 1);
    expected.push_back(1);
    PutString(expected, u"Plain");
    PutString(expected, u"Times New Roman");
    for (DWORD v : {1050u, 0u, 0xFF01u, 0xFF02u, 200u}) PutDword(expected, v);
    Bytes symbols(60, 0);
    symbols[0] = 'A';
    symbols[58] = 0x20, symbols[59] = 0x22;
    expected.insert(expected.end(), symbols.begin(), symbols.end());
    EXPECT_EQ(Stored(list), expected);

    epLabelSchemeList again;
    again.Append(Named(u"held"));
    EXPECT_TRUE(ReadBytes(again, expected));
    ASSERT_EQ(again.GetCount(), 1) << "the list is emptied first";
    EXPECT_EQ(std::u16string(again.GetActiveName().GetString()), u"Plain");
    EXPECT_TRUE(again.GetAt(0)->SameSettings(*s));
    EXPECT_EQ(again.GetAt(0)->m_symbols[29], 0x2220);
    EXPECT_EQ(Stored(again), expected);
}

// Count 0 keeps the active name; colours pass the colour set's normalisation on reading: a
// reference to colour 1 stays, one to a colour the set does not have becomes 0.
TEST(LabelSchemes, CountZeroAndColoursNormalisedOnReading)
{
    Bytes empty;
    PutString(empty, u"Kept");
    PutDword(empty, 0);
    epLabelSchemeList list;
    EXPECT_TRUE(ReadBytes(list, empty));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"Kept");

    epLabelSchemeList source;
    epLabelScheme* s = source.Append(Named(u"x"));
    s->m_crColor = 0xFF01;
    s->m_crBack = 0xFF0F;
    ASSERT_TRUE(ReadBytes(list, Stored(source)));
    EXPECT_EQ(list.GetAt(0)->m_crColor, 0xFF01u);
    EXPECT_EQ(list.GetAt(0)->m_crBack, 0u);
}

// Found and removed without regard to case; removing the active scheme empties the active name,
// so the next file stores an empty one.
TEST(LabelSchemes, RemovingTheActiveSchemeStoresAnEmptyName)
{
    epLabelSchemeList list;
    list.Append(Named(u"First"));
    epLabelScheme* second = list.Append(Named(u"Second"));
    list.SetActiveName(zwstr(u"SECOND"));
    EXPECT_EQ(list.Find(u"second"), second);
    EXPECT_EQ(list.IndexOf(second), 1);
    list.Remove(list.Find(u"First"));
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"SECOND");
    list.Remove(second);
    EXPECT_TRUE(list.GetActiveName().IsEmpty());
    EXPECT_EQ(list.GetCount(), 0);
    const Bytes stored = Stored(list);
    EXPECT_EQ(stored, (Bytes{0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0}));
}

// Every cut of a file of two schemes, and a count of 0x7FFFFFFF, reads without a crash: the
// schemes whole before the damage stay, and the reader says the file was damaged.
TEST(LabelSchemes, DamagedFilesKeepTheSchemesReadBefore)
{
    epLabelSchemeList source;
    source.SetActiveName(zwstr(u"b"));
    source.Append(Named(u"a"));
    source.Append(Named(u"b"));
    const Bytes whole = Stored(source);
    const size_t first = (whole.size() - (4 + 2 + 4)) / 2 + 4 + 2 + 4; // the end of record 1
    for (size_t n = 0; n < whole.size(); n++)
    {
        epLabelSchemeList list;
        EXPECT_FALSE(ReadBytes(list, Bytes(whole.begin(), whole.begin() + (long)n))) << n;
        EXPECT_EQ(list.GetCount(), n >= first ? 1 : 0) << n;
    }
    Bytes huge = whole;
    huge[6] = 0xFF, huge[7] = 0xFF, huge[8] = 0xFF, huge[9] = 0x7F; // the count after "b"
    epLabelSchemeList list;
    EXPECT_FALSE(ReadBytes(list, huge));
    EXPECT_EQ(list.GetCount(), 2);
    Bytes longName;
    longName.insert(longName.end(), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(ReadBytes(list, longName)) << "a name longer than the cap";
    EXPECT_EQ(list.GetCount(), 0);
}

// The file in the data folder: written and read once per run; a damaged file says "Load Faild",
// counts as read, and is copied to its ".bak" before the next write replaces it.
TEST(LabelSchemes, TheSchemeFileInTheDataFolder)
{
    estest::UserDataFolder folder("labelscheme");
    const zwstr path = epLabelSchemeList::GetFilePath();
    ASSERT_FALSE(path.IsEmpty());
    const std::string file = testsupport::U8(path.GetString()), backup = file + ".bak";
    std::remove(file.c_str());
    std::remove(backup.c_str());
    pagetest::MessageRecorder messages;
    {
        epLabelSchemeList list;
        list.ReadSchemeFile();
        EXPECT_FALSE(list.IsLoaded()) << "no file: tried again next time";
        list.Append(Named(u"Saved"));
        list.SetActiveName(zwstr(u"Saved"));
        list.SetModified(TRUE);
        list.WriteSchemeFile();
        EXPECT_FALSE(list.IsModified());
    }
    {
        epLabelSchemeList list;
        list.ReadSchemeFile();
        EXPECT_TRUE(list.IsLoaded());
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(std::u16string(list.GetAt(0)->m_strName.GetString()), u"Saved");
    }
    std::ifstream in(file, std::ios::binary);
    Bytes damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    damaged.resize(damaged.size() - 7);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write((const char*)damaged.data(), (std::streamsize)damaged.size());
    }
    EXPECT_TRUE(messages.texts.empty());
    epLabelSchemeList list;
    list.ReadSchemeFile();
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], u"Load Faild");
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"Saved");
    list.Append(Named(u"New"));
    list.WriteSchemeFile();
    std::ifstream kept(backup, std::ios::binary);
    EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), damaged);
    epLabelSchemeList after;
    after.ReadSchemeFile();
    EXPECT_EQ(after.GetCount(), 1);
    EXPECT_EQ(messages.texts.size(), 1u);
    std::remove(file.c_str());
    std::remove(backup.c_str());
}
