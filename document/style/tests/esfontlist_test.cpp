#include <gtest/gtest.h>
#include <sys/stat.h>
#include <string>
#include <thread>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/tempdata_folder.h"
#include "document/style/esfontlist.h"
#include "document/style/esfont.h"
#include "document/style/essymbolmarks.h"
#include "document/testing/zwstr_fixture.h"
#include "testsupport/testsupport.h"

using namespace estest;
using namespace testsupport;

namespace
{
// A host whose enumeration is given by the test.
class FontHost : public Host
{
public:
    void OnEnumFonts(esFontList* list) override { enumerate(list); }
    std::function<void(esFontList*)> enumerate = [](esFontList*) {};
};

using zwstrtest::Str;

// The two faces the default fonts name; the program's faces come from its font folder.
void TwoFaces(esFontList* list)
{
    list->AddFont(u"Times New Roman", u"Western", 0, 0, 4);
    list->AddFont(u"宋体", u"CHINESE_GB2312", 134, 0, 4);
}

// Each test starts from a process with no faces installed by an earlier one.
struct FontState
{
    FontState() { esFontList::m_dwFontSetup = 0; }
    ~FontState() { esFontList::m_dwFontSetup = 0; }
};

// A list started with the two named faces.
struct TwoFaceList
{
    TwoFaceList() { host.enumerate = TwoFaces; }
    FontState state;
    FontHost host;
    esFontList list;
};

// The table readers are the item's own; a test reaches them through a derived item.
class TableReader : public esFontItem
{
public:
    using esFontItem::esFontItem;
    using esFontItem::GetTableData;
    using esFontItem::GetTableDirectory;
    using esFontItem::OpenFontTable;
};

// A data folder in a temporary place, so that "RecentFonts" lands there.
class DataFolder : public datatest::TempDataFolder
{
public:
    DataFolder() : TempDataFolder("fontstate", "Prodata") {}
    zwstr RecentFile()
    {
        zwstr folder;
        return epGetStatePath(folder) ? folder + u"RecentFonts" : zwstr();
    }
};
} // namespace

TEST(FontList, WithoutAHostOrWithoutFacesNothingIsListed)
{
    FontState state;
    esFontList list;
    EXPECT_EQ(list.Initialize(), 0);
    EXPECT_EQ(list.GetFont(0), nullptr);
    EXPECT_EQ(list.GetFontID(u"Arial", nullptr), 0xFFFF);
}

// Faces that cover no script leave no default face: the user is told, and the list fails.
TEST(FontList, NoDefaultFaceShowsTheMessageAndFails)
{
    FontState state;
    FontHost host;
    host.strings.push_back({2587, u"No usable font. "});
    host.enumerate = [](esFontList* list) {
        for (const WCHAR* face : {u"RI Zadez", u"VY Math Type", u"VY Engineering", u"细等线拼音字体", u"Nothing Sans"})
            list->AddFont(face, u"", SYMBOL_CHARSET, 0, 4);
    };
    esFontList list;
    EXPECT_EQ(list.Initialize(), 0);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].first, u"No usable font. [Retcode:INVALID_OBJID]");
    EXPECT_EQ(host.shown[0].second, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(esFontList::m_dwFontSetup, 0u) << "every face of the program was listed";
}

// Wide names sort first, the symbol font takes id 0, named faces become the defaults, and a
// missing name gets one substitute entry for the run.
TEST(FontList, NumberingDefaultsAndSubstitutes)
{
    FontState state;
    FontHost host;
    UINT savedCodePage = GetACP();
    SetAnsiCodePage(936);
    host.enumerate = [](esFontList* list) {
        EXPECT_NE(list->AddFont(u"Times New Roman", u"Western", 0, 0, 4), nullptr);
        EXPECT_NE(list->AddFont(u"宋体", u"CHINESE_GB2312", 134, 0, 4), nullptr);
        EXPECT_NE(list->AddFont(u"RI Zadez", u"", 2, 0, 4), nullptr);
        EXPECT_NE(list->AddFont(u"arial", u"Western", 0, 0, 4), nullptr);
        EXPECT_EQ(list->AddFont(u"Times New Roman", u"", 0, 0, 4), nullptr) << "listed already";
        EXPECT_EQ(list->AddFont(u"ARIAL", u"", 0, 0, 4), nullptr) << "listed already in another case";
        EXPECT_EQ(list->AddFont(u"@宋体", u"", 134, 0, 4), nullptr) << "vertical faces on a double-byte system";
        EXPECT_EQ(list->AddFont(u"Raster", u"", 0, 0, 1), nullptr) << "neither TrueType nor device";
        EXPECT_EQ(list->AddFont(u"Mac", u"", 77, 0, 4), nullptr);
    };
    esFontList list;
    ASSERT_EQ(list.Initialize(), 1);
    SetAnsiCodePage(savedCodePage);
    EXPECT_EQ(esFontList::m_nErrorCode, 0);
    // The program's other faces were installed from its font folder.
    EXPECT_EQ(esFontList::m_dwFontSetup, (DWORD)(ES_SETUP_MATH | ES_SETUP_MATH_ITALIC | ES_SETUP_ENGINEERING | ES_SETUP_PINYIN));
    EXPECT_EQ(list.GetFontCount(), 7);
    EXPECT_EQ(Str(list.GetFirstItem()->GetDisplayName()), u"宋体");
    EXPECT_EQ(Str(list.GetFont(0)->GetDisplayName()), u"RI Zadez");
    std::vector<std::u16string> order;
    for (WORD id = 1; id < list.GetFontCount(); id++)
        order.push_back(Str(list.GetFont(id)->GetDisplayName()));
    EXPECT_EQ(order, (std::vector<std::u16string>{u"宋体", u"细等线拼音字体", u"arial", u"Times New Roman",
                                                   u"VY Engineering", u"VY Math Type"}))
        << "the italic face is installed with the upright one but gets no entry";
    EXPECT_EQ(Str(list.GetFont(77)->GetDisplayName()), u"RI Zadez");
    EXPECT_EQ(Str(list.GetFontName(77, 1)), u"RI Zadez") << "beyond the count: font 0's display name";
    EXPECT_EQ(esFontList::GetDefaultFontID(0x10), 1);
    EXPECT_EQ(esFontList::GetDefaultFontID(4), 0);
    EXPECT_EQ(esFontList::GetDefaultFontID(1), 4) << "Times New Roman is the English default by name";
    EXPECT_EQ(esFontList::GetDefaultFont(0x11), esFontList::m_pFontCN);
    EXPECT_EQ(esFontList::GetDefaultFont(1), esFontList::m_pFontTNR);
    EXPECT_EQ(esFontList::GetDefaultFont(0), nullptr);

    EXPECT_EQ(list.GetFontID(u"ARIAL", nullptr), 3) << "names compare without case";
    EXPECT_EQ(list.GetFontID(u"Unknown", u"Arial"), 3) << "the alternate name";
    EXPECT_EQ(list.GetFontID(u"", nullptr), 1) << "the default face (Chinese)";
    int before = list.GetModifier();
    WORD sub = list.GetFontID(u"Calibri", nullptr);
    EXPECT_EQ(sub, 7);
    EXPECT_EQ(list.GetFontCount(), 8);
    EXPECT_EQ(list.GetFontID(u"Calibri", nullptr), sub) << "one entry per missing name";
    EXPECT_GT(list.GetModifier(), before);
    esFontItem* entry = list.GetFont(sub);
    EXPECT_EQ(entry->IsSubstitute(), 1);
    EXPECT_EQ(Str(entry->GetDisplayName()), u"Calibri");
    EXPECT_EQ(Str(entry->GetFontName()), u"VY Math Type") << "Calibri draws with the math face";
    EXPECT_EQ(Str(list.GetFontName(sub, 1)), u"VY Math Type");
    EXPECT_EQ(Str(list.GetFont(list.GetFontID(u"新宋体SimSun", nullptr))->GetFontName()), u"宋体");
}

// A document may name thousands of faces that are not installed, each of which gets an entry for
// the run: every name is found again (without case) and the list stays one sorted chain; once the
// ids run out (0xFFFF stands for no face) a further name takes its substitute's entry instead of a
// number that would wrap.
TEST(FontList, MissingNamesGetEntriesUntilTheIdsRunOut)
{
    TwoFaceList started;
    esFontList& list = started.list;
    ASSERT_EQ(list.Initialize(), 1);
    const WORD listed = list.GetFontCount();
    auto missing = [](int i) {
        std::u16string name = u"Missing ";
        for (int shift = 16; shift >= 0; shift -= 4)
            name += (char16_t)(u'a' + ((i >> shift) & 15));
        return name;
    };
    const int room = 0xFFFF - listed;
    for (int i = 0; i < room; i++)
        ASSERT_EQ(list.GetFontID(missing(i).c_str(), nullptr), listed + i) << i;
    EXPECT_EQ(list.GetFontCount(), 0xFFFF);
    std::u16string upper = missing(123);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z') c = (char16_t)(c - u'a' + u'A');
    EXPECT_EQ(list.GetFontID(upper.c_str(), nullptr), listed + 123);

    const WORD beyond = list.GetFontID(missing(room).c_str(), nullptr);
    EXPECT_EQ(list.GetFontCount(), 0xFFFF);
    ASSERT_LT(beyond, listed) << "an installed face's entry";
    EXPECT_EQ(list.GetFont(beyond)->IsSubstitute(), 0);
    EXPECT_EQ(list.GetFontID(u"宋体", nullptr), 1) << "installed faces are found as before";
    int chained = 0;
    for (esFontItem* i = list.GetFirstItem(); i; i = i->m_pNext)
        chained++;
    EXPECT_EQ(chained, 0xFFFF);
}

// The platform's enumeration lists the installed faces with the program's own among them, so
// that nothing needs installing; second family names come from the faces' name tables.
TEST(FontList, InstalledFacesAreListedWithTheProgramsOwn)
{
    FontState state;
    FontHost host;
    int listed = 0;
    host.enumerate = [&](esFontList* list) { listed = list->EnumInstalledFonts(); };
    esFontList list;
    ASSERT_EQ(list.Initialize(), 1);
    EXPECT_GT(listed, 5);
    EXPECT_EQ(esFontList::m_dwFontSetup, 0u) << "no restart";
    EXPECT_EQ(Str(list.GetFont(0)->GetDisplayName()), u"RI Zadez");
    // The italic face is a style of the math family.
    for (const WCHAR* face : {u"VY Math Type", u"VY Engineering", u"细等线拼音字体"})
        EXPECT_NE(list.Find(face), nullptr);
    WORD serif = list.GetFontID(u"Liberation Serif", nullptr);
    ASSERT_NE(serif, 0xFFFF);
    EXPECT_EQ(list.GetFont(serif)->IsSubstitute(), 0);
    esFontItem* cjk = list.Find(u"WenQuanYi Micro Hei");
    ASSERT_NE(cjk, nullptr);
    ASSERT_FALSE(cjk->GetAliasName().IsEmpty()) << "its native family name";
    EXPECT_EQ(list.Find(cjk->GetAliasName()), cjk) << "found by its second family name";
    EXPECT_NE(cjk->GetLanguage() & ES_LANG_CHINESE, 0u);
    EXPECT_EQ(cjk->IsAsian(), 1);
    // The Chinese default is the first listed face that covers an East Asian script.
    esFontItem* firstAsian = nullptr;
    for (esFontItem* i = list.GetFirstItem(); i && !firstAsian; i = i->m_pNext)
        if (i != list.GetFont(0) && (i->GetLanguage() & 0x200030)) firstAsian = i;
    EXPECT_EQ(esFontList::m_pFontCN, firstAsian);
    // The enumeration's metrics, relative to a height of 100.
    const tag_EPTEXTMETRIC& m = list.GetFont(serif)->GetTextMetric();
    EXPECT_FLOAT_EQ(m.fHeight, 100.0f);
    EXPECT_NEAR(m.fAscent + m.fDescent, 100.0f, 0.01f);
    EXPECT_GT(m.fAveCharWidth, 20.0f);
}

// Characters find their faces: the preferred one when it holds them, else a default, else any.
TEST(FontList, CharactersFindTheirFaces)
{
    TwoFaceList started;
    esFontList& list = started.list;
    ASSERT_EQ(list.Initialize(), 1);
    WORD times = list.GetFontID(u"Times New Roman", nullptr);
    WORD pinyin = list.GetFontID(u"细等线拼音字体", nullptr);
    esFontItem* symbol = list.GetFont(0);
    EXPECT_EQ(symbol->IsHasChar(0), 1);
    EXPECT_EQ(symbol->IsHasChar(9), 0) << "control characters";
    EXPECT_EQ(symbol->IsHasChar(127), 0);
    EXPECT_EQ(list.IsHasChr(0xFFFF, u'A'), 0);
    EXPECT_EQ(list.IsHasChr(times, 0), 1);
    EXPECT_EQ(list.IsHasChr(500, u'A'), 0);
    EXPECT_EQ(list.IsHasChr(times, u'A'), 1);

    // Language codes of the characters' blocks.
    struct Case
    {
        WCHAR c;
        DWORD code;
    };
    for (Case k : {Case{0x1F, 0}, Case{u'A', 1}, Case{0x250, 0x80000}, Case{0x3B1, 0x800}, Case{0x4E2D, 0x80000},
                   Case{0x4E00, 0x10}, Case{0x2200, 4}, Case{0x3042, 0x40}, Case{0x3105, 0x80}, Case{0xFE50, 0x400},
                   Case{0xFF21, 0x10}, Case{0xFFF9, 0x80000}})
        EXPECT_EQ(esFontList::GetLanguageID(k.c), k.code) << std::hex << (int)k.c;

    EXPECT_EQ(list.GetFontID((WCHAR)0xEF03), 0);
    EXPECT_EQ(list.GetFontID((WCHAR)0x0F00), 0xFFFF) << "Tibetan: no default holds it";
    EXPECT_EQ(list.GetFontID(u'A'), esFontList::m_pFontEN->GetFontID());
    EXPECT_EQ(list.CheckCharFont(9, times), times) << "below U+0020 unchanged";
    EXPECT_EQ(list.CheckCharFont(u'A', times), times) << "the preferred face holds it";
    EXPECT_EQ(list.CheckCharFont(0x0F00, times), times) << "no face holds it";
    // A tone-marked pinyin letter that the pinyin face holds and the defaults may not.
    WCHAR toned = 0x01D6;
    if (list.GetFontID(toned) == 0xFFFF)
    {
        EXPECT_EQ(list.CheckCharFont(toned, 0xFFFF), pinyin);
    }
}

// The kerning pairs of upright and italic text, the name table and the font file's tables.
TEST(FontList, KerningAndTablesOfAFace)
{
    FontState state;
    TableReader serif(u"Liberation Serif", u"Western", 0, 2, 4);
    // In the units of the -1411 font: -264 / 2048 of the em.
    EXPECT_EQ(serif.GetKerning(nullptr, u'A', u'V', 0), -182);
    EXPECT_EQ(serif.GetKerning(nullptr, u'V', u'A', 0), -182);
    EXPECT_EQ(serif.GetKerning(nullptr, u'A', u'A', 0), 0);
    EXPECT_LT(serif.GetKerning(nullptr, u'A', u'V', 2), 0) << "the italic table";
    LOGFONTW lf;
    serif.GetFontFamily(&lf, 0x10001);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.lfHeight, -1411);
    serif.GetFontFamily(&lf, 0x20000);
    EXPECT_EQ(lf.lfItalic, 1);
    serif.GetFontFamily(&lf, 0x40002);
    EXPECT_EQ(lf.lfItalic, 1) << "with a bit of 0x1C0000 only bit 1 counts";
    serif.GetFontFamily(&lf, 0x40000);
    EXPECT_EQ(lf.lfItalic, 0);

    DWORD size = 0;
    BYTE* file = serif.GetTableDirectory(nullptr, size);
    ASSERT_NE(file, nullptr);
    EXPECT_GT(size, 100000u);
    EXPECT_GT(file[4], 0) << "the table count, byte-swapped";
    delete[] file;
    BYTE* head = serif.GetTableData(nullptr, zwstr(u"HEAD"), size);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(size, 54u);
    EXPECT_EQ(head[12], 0x5F);
    delete[] head;
    EXPECT_EQ(serif.GetTableData(nullptr, zwstr(u"none"), size), nullptr);
    BYTE* name = serif.OpenFontTable(nullptr, 0x656D616E, size);
    ASSERT_NE(name, nullptr);
    delete[] name;

    // A collection is refused as a whole file; an outline-less type reads no table.
    TableReader cjk(u"WenQuanYi Micro Hei", u"", 0, 2, 4);
    EXPECT_EQ(cjk.GetTableDirectory(nullptr, size), nullptr);
    TableReader device(u"Liberation Serif", u"", 0, 2, 2);
    EXPECT_EQ(device.OpenFontTable(nullptr, 0x656D616E, size), nullptr);
    device.InitFontAliasName(nullptr);
    EXPECT_TRUE(device.GetAliasName().IsEmpty());
}

// The recent fonts: most recent first, at most ten, saved without substitutes, and a damaged
// file reads as an empty list.
TEST(FontList, RecentFontsMoveToTheFrontAndSurviveARestart)
{
    FontState state;
    DataFolder data;
    FontHost host;
    host.enumerate = TwoFaces;
    {
        esFontList list;
        ASSERT_EQ(list.Initialize(), 1);
        EXPECT_EQ(list.GetRecentFontCount(), 0);
        esFontItem* times = list.Find(u"Times New Roman");
        esFontItem* song = list.Find(u"宋体");
        esFontItem* sub = list.GetFont(list.GetFontID(u"Calibri", nullptr));
        int modifier = list.GetModifier();
        list.AddtoRecentList(times);
        list.AddtoRecentList(times);
        EXPECT_EQ(list.GetModifier(), modifier + 1) << "already first: nothing changes";
        list.AddtoRecentList(sub);
        list.AddtoRecentList(song);
        list.AddtoRecentList(times);
        ASSERT_EQ(list.GetRecentFontCount(), 3);
        EXPECT_EQ(list.GetRecentFont(0), times);
        EXPECT_EQ(list.GetRecentFont(1), song);
        EXPECT_EQ(list.GetRecentFont(2), sub);
        EXPECT_EQ(list.GetRecentFont(3), nullptr);
        EXPECT_EQ(list.GetRecentFont(-1), nullptr);
        ASSERT_EQ(list.SaveRecentList(), 1);
    }
    zwstr path = data.RecentFile();
    ASSERT_FALSE(path.IsEmpty());
    {
        esFontList list;
        ASSERT_EQ(list.Initialize(), 1);
        ASSERT_EQ(list.GetRecentFontCount(), 2) << "the substitute was not written";
        EXPECT_EQ(Str(list.GetRecentFont(0)->GetDisplayName()), u"Times New Roman");
        EXPECT_EQ(Str(list.GetRecentFont(1)->GetDisplayName()), u"宋体");
        // Eleven entries push the oldest out of a full list.
        for (int k = 0; k < 11; k++)
            list.AddtoRecentList(list.GetFont(list.GetFontID(zwstr(u"Missing ") + zwstr(std::u16string(1, u'A' + k).c_str()), nullptr)));
        EXPECT_EQ(list.GetRecentFontCount(), 10);
        EXPECT_EQ(Str(list.GetRecentFont(0)->GetDisplayName()), u"Missing K");
        EXPECT_EQ(Str(list.GetRecentFont(9)->GetDisplayName()), u"Missing B");
    }
    // Eleven names give an empty list; a cut file keeps the names read before the cut.
    for (int n : {11, 2})
    {
        zMemory memory;
        {
            zArchive ar(&memory, 0);
            ar.WriteInt32(n);
            ar << zwstr(u"Times New Roman");
        }
        ASSERT_TRUE(PlatformAtomicSaveFile(path, memory.GetData(), (size_t)memory.GetLength()));
        esFontList list;
        ASSERT_EQ(list.Initialize(), 1);
        EXPECT_EQ(list.GetRecentFontCount(), n == 2 ? 1 : 0) << n;
    }
}

// The list serves several painting threads at once: glyph sets load once, and substitute
// entries made meanwhile keep every id stable.
TEST(ConcurrencyFontList, ReadersAndSubstitutesShareTheList)
{
    TwoFaceList started;
    esFontList& list = started.list;
    ASSERT_EQ(list.Initialize(), 1);
    std::vector<std::thread> threads;
    std::vector<WORD> ids(4);
    for (int t = 0; t < 4; t++)
        threads.emplace_back([&, t] {
            for (int k = 0; k < 20; k++)
            {
                ids[t] = list.GetFontID(u"Calibri", nullptr);
                list.GetFontID(zwstr(u"Other ") + zwstr(std::u16string(1, u'a' + k).c_str()), nullptr);
                list.CheckCharFont(0x4E2D, 0xFFFF);
                list.GetFont(list.GetFontCount() - 1)->IsHasChar(u'A');
                list.GetFont(1)->GetKerning(nullptr, u'A', u'V', 0);
            }
        });
    for (auto& t : threads)
        t.join();
    for (WORD id : ids)
        EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(list.GetFontCount(), 6 + 1 + 20);
}

// A symbol bullet in the galleries' symbol face: where the face is missing (its entry a
// substitute), the marks are shown as their Unicode forms rather than as letters of the
// substitute ('l' would be a thin bar); with the face listed, or in a text face, codes stay.
TEST(FontList, AMissingSymbolFaceShowsItsMarksNotLetters)
{
    esFontList* const saved = esSetting::m_pFontList;
    const struct
    {
        WCHAR code, shown;
    } cases[] = {{0x6C, 0x25CF}, {0xF06C, 0x25CF}, {0x6E, 0x25A0}, {0x75, 0x25C6}, {0xFC, 0x2714}, {u'a', u'a'}};
    for (const bool listed : {false, true})
    {
        SCOPED_TRACE(listed ? "the face listed" : "the face missing");
        TwoFaceList f;
        if (listed)
            f.host.enumerate = [](esFontList* list) {
                TwoFaces(list);
                list->AddFont(u"Wingdings", u"", SYMBOL_CHARSET, 0, 4);
            };
        ASSERT_NE(f.list.Initialize(), 0);
        esSetting::m_pFontList = &f.list;
        esFont symbol;
        symbol.m_wFontID = f.list.GetFontID(u"Wingdings", nullptr);
        const esFontItem* face = f.list.GetFont(symbol.m_wFontID);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->IsSubstitute() != 0, !listed);
        for (const auto& c : cases)
            EXPECT_EQ(esShownSymbolCode(&symbol, c.code), listed ? c.code : c.shown) << std::hex << (int)c.code;
        esFont text;
        text.m_wFontID = f.list.GetFontID(u"Times New Roman", nullptr);
        EXPECT_EQ(esShownSymbolCode(&text, 0x6C), 0x6C) << "a letter of a text face stays a letter";
        EXPECT_EQ(esShownSymbolCode(nullptr, 0x6C), 0x6C);
        esSetting::m_pFontList = saved;
    }
}
