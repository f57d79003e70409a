#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esblanklist.h"
#include "document/style/esglobalsheet.h"

namespace
{
esBlankScheme Scheme(const WCHAR* name, DWORD options = 0, WORD best = 100, WORD least = 100)
{
    esBlankScheme s;
    s.m_strName = name;
    s.m_dwOptions = options;
    s.m_wBestHeight = best;
    s.m_wMinHeight = least;
    return s;
}

std::string Stored(esBlankList& list)
{
    zMemory block;
    zArchive ar(&block, 0);
    list.Serialize(ar);
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

void Read(esBlankList& list, const std::string& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    list.Serialize(ar);
}

std::vector<std::u16string> Names(const esBlankList& list)
{
    std::vector<std::u16string> out;
    list.EnumItems([&out](const esBlankScheme* s) { out.push_back(s->m_strName.GetString()); });
    return out;
}

int Accept(esBlankScheme*)
{
    return 1;
}

// Adds a copy of the scheme (the list keeps its own).
esBlankScheme* Put(esBlankList& list, const esBlankScheme& scheme)
{
    return list.Add(&scheme, Accept);
}
} // namespace

// A stored list reads back with the unnamed default first, whatever the stored list began with.
TEST(AnswerSpaceSchemes, StoredListsReadBackWithTheDefaultSchemeFirst)
{
    esBlankList named;
    Put(named, Scheme(u"half", ES_BLANK_ACROSS_PAGES, 50, 30));
    Put(named, Scheme(u"two", 0, 200, 150));
    const std::string bytes = Stored(named);
    // int 2, then "half": FF FE FF 04 and four code units, options, heights.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\0\0\0\xFF\xFE\xFF\x04", 8));
    EXPECT_EQ(bytes.size(), 4u + (4 + 2 * 4 + 8) + (4 + 2 * 3 + 8));

    esBlankList read;
    Read(read, bytes);
    EXPECT_EQ(Names(read), (std::vector<std::u16string>{u"", u"half", u"two"}));
    EXPECT_EQ(read.GetAt(1)->m_wBestHeight, 50);
    EXPECT_EQ(read.GetAt(1)->m_wMinHeight, 30);
    EXPECT_TRUE(read.GetAt(1)->option(ES_BLANK_ACROSS_PAGES));
    EXPECT_EQ(read.GetDefaulScheme()->m_wBestHeight, 100);

    // A list that starts with the default reads back as it was; an empty one as the default.
    esBlankList again;
    Read(again, Stored(read));
    EXPECT_TRUE(again.IsEqual(&read));
    Read(again, std::string("\0\0\0\0", 4));
    EXPECT_EQ(Names(again), (std::vector<std::u16string>{u""}));
}

TEST(AnswerSpaceSchemes, DamagedListsRaiseTheMemoryException)
{
    esBlankList list;
    const std::string good = [] {
        esBlankList l;
        Put(l, Scheme(u"a"));
        return Stored(l);
    }();
    const std::string cases[] = {
        std::string("\xFF\xFF\xFF\x7F", 4),         // a count no file can hold
        std::string("\x03\0\0\0", 4) + good.substr(4), // more schemes announced than stored
        good.substr(0, good.size() - 1),               // cut short
        std::string("\x01\0\0\0\x01" "a\0\0\0\0\0\0\0\0\0\0", 16), // a narrow string
        std::string("\x15\0\0\0", 4) + [] {                  // 21 schemes, all of them stored
            std::string schemes;
            for (int i = 0; i < 21; i++)
                schemes += std::string("\xFF\xFE\xFF\x00", 4) + std::string(8, '\0');
            return schemes;
        }(),
    };
    for (const std::string& bytes : cases)
        EXPECT_THROW(Read(list, bytes), int) << bytes.size();
}

// A full stored list whose first scheme has a name: the default goes in front and the last
// stored scheme is read past, so that the list holds the limit and stores again as it read.
TEST(AnswerSpaceSchemes, AFullNamedListReadsBackWithinTheLimit)
{
    std::string bytes("\x14\0\0\0", 4);
    for (int i = 0; i < 20; i++)
    {
        bytes += std::string("\xFF\xFE\xFF\x01", 4) + std::string{(char)('a' + i), '\0'};
        bytes += std::string("\0\0\0\0", 4) + std::string{(char)(i + 1), '\0', (char)(i + 1), '\0'};
    }
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    esBlankList read;
    read.Serialize(ar);
    EXPECT_EQ(ar.GetPosition(), (long)bytes.size()) << "every stored scheme read";
    ASSERT_EQ(read.GetCount(), 20);
    EXPECT_EQ(read.GetAt(0)->m_strName.GetLength(), 0) << "the default first";
    EXPECT_EQ(std::u16string(read.GetAt(19)->m_strName.GetString()), u"s");
    esBlankList again;
    Read(again, Stored(read));
    EXPECT_TRUE(again.IsEqual(&read));
}

// Adding: a same name overwrites when confirmed, a full list asks with null; moves and deletes
// work on positions and do not guard the default scheme.
TEST(AnswerSpaceSchemes, AddOverwriteMoveAndDelete)
{
    esBlankList list;
    Put(list, Scheme(u""));
    for (int i = 1; i < esBlankList::ES_MAX_SCHEMES; i++)
        ASSERT_NE(Put(list, Scheme(std::u16string(1, (WCHAR)(u'a' + i)).c_str())), nullptr);
    std::vector<esBlankScheme*> asked;
    auto record = [&asked](esBlankScheme* s) {
        asked.push_back(s);
        return 1;
    };
    const esBlankScheme extra = Scheme(u"zz");
    EXPECT_EQ(list.Add(&extra, record), nullptr) << "a 21st scheme";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], nullptr);
    const esBlankScheme taller = Scheme(u"b", 0, 300, 100);
    EXPECT_EQ(list.Add(&taller, record), list.Find(u"b")) << "an existing name does not count";
    EXPECT_EQ(list.Find(u"b")->m_wBestHeight, 300);
    EXPECT_EQ(list.Add(&taller, [](esBlankScheme*) { return 0; }), nullptr) << "declined";

    esBlankScheme* b = list.Find(u"b");
    EXPECT_EQ(list.MoveUp(b), 1);
    EXPECT_EQ(list.GetFirst(), b) << "in front of the default";
    EXPECT_EQ(list.MoveUp(b), 0);
    EXPECT_EQ(list.MoveDown(list.GetLast()), 0);
    EXPECT_EQ(list.Delete(b), 1);
    EXPECT_EQ(list.Delete(&taller), 0) << "not listed";
    EXPECT_EQ(list.GetCount(), esBlankList::ES_MAX_SCHEMES - 1);
}

// The global sheet's lists: schemes copied deeply, edge styles replaced by name, predefined
// headings replaced only when they differ.
TEST(GlobalSheetLists, SchemesEdgeStylesAndHeadings)
{
    esGlobalSheet global;
    esBlankList mine;
    Put(mine, Scheme(u""));
    Put(mine, Scheme(u"x", 1, 10, 5));
    global.ResetDefBlanks(&mine);
    EXPECT_TRUE(global.GetBlanks()->IsEqual(&mine));
    EXPECT_NE(global.GetBlanks()->GetAt(1), mine.GetAt(1)) << "a deep copy";

    auto* first = new esEdgeStyle;
    first->m_wOption = 1;
    auto* second = new esEdgeStyle;
    second->m_wOption = 2;
    global.AddEdgeStyle(u"frame", first);
    global.AddEdgeStyle(u"Frame", new esEdgeStyle);
    global.AddEdgeStyle(u"frame", second);
    ASSERT_EQ(global.GetEdgeList()->GetCount(), 2) << "names compare exactly";
    EXPECT_EQ(global.GetEdgeList()->Find(u"frame")->GetStyle()->m_wOption, 2);

    const WORD heads[] = {4, 1, 9};
    EXPECT_EQ(global.RestHeadList(heads, 3), 1);
    EXPECT_EQ(global.RestHeadList(heads, 3), 0);
    EXPECT_EQ(global.RestHeadList(heads, 2), 1);
    std::vector<WORD> seen;
    global.EnumPredefHeader([&seen](WORD w) { seen.push_back(w); });
    EXPECT_EQ(seen, (std::vector<WORD>{4, 1}));
    global.Reset();
    EXPECT_EQ(global.GetBlanks()->GetCount() + global.GetEdgeList()->GetCount(), 0);
}
