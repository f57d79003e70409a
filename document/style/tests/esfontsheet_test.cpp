#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/core/tests/esobject_fixture.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"

namespace
{
std::string Block(esFontSheet& sheet, DWORD version)
{
    zMemory block;
    zArchive ar(&block, 0);
    sheet.SerializeStyles(ar, version);
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

void Load(esFontSheet& sheet, const std::string& bytes, DWORD version)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    sheet.SerializeStyles(ar, version);
}
} // namespace

TEST(FontSheetSettings, TheDefaultBlockHasItsExactLayout)
{
    esFontSheet sheet;
    std::string bytes = Block(sheet, 0x02000837);
    // Ten slots of "VY Math Type" or "RI Zadez" and one "宋体", a style word each; the ratio
    // tables; options, spacing, three colours, flags, two words; the rules (active language
    // and four modes).
    const size_t slots = 9 * (1 + 24 + 2) + (1 + 16 + 2) + (1 + 4 + 2);
    ASSERT_EQ(bytes.size(), slots + 20 + 16 + 4 + 2 + 12 + 4 + 4 + 9);
    EXPECT_EQ((BYTE)bytes[0], 12);
    EXPECT_EQ(bytes.substr(slots, 2), std::string("\xC8\x00", 2)) << "ratio 200";
    EXPECT_EQ(bytes.substr(slots + 36, 6), std::string("\x65\xDD\x00\x00\x14\x00", 6));
    EXPECT_EQ(bytes.substr(slots + 54, 8), std::string("\x0E\x00\x00\x00\x7A\x00\xF4\x01", 8));
}

TEST(FontSheetSettings, ABlockRoundTripsAndOlderVersionsReadTheirOwnLayout)
{
    esFontSheet sheet;
    const std::u16string longName(31, u'x');
    sheet.SetSlot(4, longName.c_str(), 2);
    sheet.SetSlot(3, u"Noto", 0);
    sheet.m_crCustom2 = 0xFF00FF00;
    sheet.m_dwFlags = 0x10E | 0x800;
    sheet.m_kinsoku.SetActive(2);
    sheet.m_kinsoku.GetAt(1)->Customeize(u"([", u")]。");
    std::string bytes = Block(sheet, 0x02000837);

    esFontSheet back;
    Load(back, bytes, 0x02000837);
    EXPECT_EQ(std::u16string(back.GetSlot(4).m_szName), longName);
    EXPECT_EQ(std::u16string(back.GetSlot(3).m_szName), u"Noto");
    EXPECT_EQ(back.GetSlot(3).m_wStyle, 2) << "slot 3 is always italic";
    EXPECT_EQ(back.m_crCustom2, 0xFF00FF00u);
    EXPECT_EQ(back.m_dwFlags, (DWORD)(0x00E | 0x800)) << "the transient flag is dropped";
    EXPECT_TRUE(back.m_kinsoku == sheet.m_kinsoku);

    // A block of 2.0.7.52 has no custom-2 colour and takes slot 10 from slot 4.
    esFontSheet older;
    esFontSheet writer;
    writer.SetSlot(4, u"Four", 1);
    std::string v734 = Block(writer, 0x02000837);
    // Drop the custom-2 colour: it lies before the flags, two words and 9 bytes of rules.
    v734.erase(v734.size() - 9 - 4 - 4 - 4, 4);
    Load(older, v734, 0x02000734);
    EXPECT_EQ(std::u16string(older.GetSlot(10).m_szName), u"Four");
    EXPECT_EQ(older.GetSlot(10).m_wStyle, 1);
}

TEST(FontSheetSettings, DamagedBlocksRaiseTheMemoryException)
{
    esFontSheet sheet;
    sheet.m_kinsoku.GetAt(0)->Customeize(u"(", u")");
    std::string bytes = Block(sheet, 0x02000837);
    for (size_t n = 0; n < bytes.size(); n += 7)
    {
        esFontSheet back;
        EXPECT_THROW(Load(back, bytes.substr(0, n), 0x02000837), int) << n;
    }
    // A custom set that claims more units than follow.
    std::string longer = bytes;
    longer[longer.size() - 12] = (char)0xFF;
    esFontSheet back;
    EXPECT_THROW(Load(back, longer, 0x02000837), int);
}

TEST(FontSheetSettings, TakingOverAnotherSheetReportsTheChangedGroups)
{
    struct Case
    {
        const char* what;
        void (*change)(esFontSheet&);
        WORD groups;
    } cases[] = {
        {"nothing", [](esFontSheet&) {}, 0},
        {"punctuation ratio", [](esFontSheet& s) { s.m_wPunctuationRatio = 400; }, 1},
        {"layout options", [](esFontSheet& s) { s.m_wLayoutOptions ^= 2; }, 1},
        {"line-breaking rules", [](esFontSheet& s) { s.m_kinsoku.GetAt(2)->Initialize(1); }, 1},
        {"a slot", [](esFontSheet& s) { s.SetSlot(6, u"Noto Serif", 1); }, 2},
        {"a ratio", [](esFontSheet& s) { s.m_wRatiosB[7] = 150; }, 2},
        {"formula options", [](esFontSheet& s) { s.m_dwFormulaOptions = 1; }, 2},
        {"formula spacing", [](esFontSheet& s) { s.m_wFormulaSpacing = 30; }, 2},
        {"a colour", [](esFontSheet& s) { s.m_crCustom2 = 0xFF00FF00; }, 4},
        {"the flags", [](esFontSheet& s) { s.m_dwFlags |= 1; }, 4},
        {"the sheet's own flag only", [](esFontSheet& s) { s.m_dwFlags |= 0x100; }, 0},
        {"rules and colour", [](esFontSheet& s) { s.m_wPunctuationRatio = 1, s.m_crMath = 5; }, 5},
    };
    for (const Case& c : cases)
    {
        esFontSheet mine, theirs;
        c.change(theirs);
        EXPECT_EQ(mine.UpdateForm(&theirs), c.groups) << c.what;
        EXPECT_EQ(mine.UpdateForm(&theirs), 0) << c.what << ": taken over";
        EXPECT_EQ(mine.m_dwFlags & 0x100, 0u) << c.what;
    }

    esFontSheet mine, theirs;
    theirs.m_wRatiosA[0] = 250;
    mine.m_dwFlags |= 0x100;
    mine.UpdateForm(&theirs);
    EXPECT_FLOAT_EQ(mine.m_fRatiosA[0], 2.5f) << "the factors follow";
    EXPECT_EQ(mine.m_dwFlags & 0x100, 0x100u) << "the sheet keeps its own flag";
}

TEST(StyleSheetPass, ThePassLocksTheSheetAndRefusesSectionsItCannotRead)
{
    esStyleSheet sheet(nullptr);
    EXPECT_EQ(esStyleSheet::version(nullptr), 0x02000837u);
    EXPECT_EQ(sheet.BeginSerilize(4, 0x01090537), 1);
    EXPECT_EQ(sheet.BeginSerilize(4, 0x01090537), 0) << "one pass at a time";
    EXPECT_EQ(sheet.version(), 0x01090537u);
    sheet.EndSerilize();
    EXPECT_EQ(sheet.version(), 0x02000837u);
    sheet.SetAsCloneMode(1);
    EXPECT_EQ(sheet.BeginSerilize(3, 0x02000837), 0);
    sheet.SetAsCloneMode(0);

    struct Case
    {
        const char* bytes;
        bool ok;
    } cases[] = {
        {"\0\0\0\0\0\0\0\0", true},
        {"\1\0\0\0\2\0\0\0", false}, // the two copies differ
        {"\1\0\0\0\1\0\0\0", false}, // a section this sheet cannot read
    };
    for (const Case& c : cases)
    {
        zMemory block;
        block.CopyFrom(c.bytes, 8);
        zArchive ar(&block, 1);
        sheet.BeginSerilize(4, 0x02000837);
        if (c.ok)
            EXPECT_NO_THROW(sheet.Serialize(ar, 0));
        else
            EXPECT_THROW(sheet.Serialize(ar, 0), int);
        sheet.EndSerilize();
    }
}

namespace
{
// The installed-font list of a run with two named faces and the program's own.
class FontsHost : public estest::Host
{
public:
    FontsHost() { esSetting::Initialize(); }
    ~FontsHost() { esSetting::Release(); }
    void OnEnumFonts(esFontList* list) override
    {
        list->AddFont(u"Times New Roman", u"Western", 0, 0, 4);
        list->AddFont(u"宋体", u"CHINESE_GB2312", 134, 0, 4);
    }
};

std::string Table(esFontSheet& sheet)
{
    zMemory block;
    zArchive ar(&block, 0);
    sheet.Serialize(ar, nullptr, 0);
    return std::string((const char*)block.GetData(), (size_t)block.GetLength());
}

void LoadTable(esFontSheet& sheet, const std::string& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    sheet.Serialize(ar, nullptr, 0);
}

WORD Word(const std::string& b, size_t at)
{
    return (WORD)((BYTE)b[at] | (BYTE)b[at + 1] << 8);
}
} // namespace

// A new sheet holds format 0 with the faces of the math slots; equal formats share an index,
// and look-ups outside the table give format 0.
TEST(FontSheetTable, FormatZeroEqualFormatsAndLookUpsOutsideTheTable)
{
    FontsHost host;
    ASSERT_NE(esSetting::m_pFontList, nullptr);
    esFontSheet sheet;
    ASSERT_EQ(sheet.GetCount(), 1);
    esFont* zero = sheet.GetStyleObj(0);
    EXPECT_EQ(zero->m_wFontID, esSetting::m_pFontList->GetFontID(u"宋体", nullptr));
    EXPECT_EQ(zero->m_wRefFont2, esSetting::m_pFontList->GetFontID(u"VY Math Type", nullptr));
    EXPECT_EQ(sheet.GetActiveFont()->m_wFontID, zero->m_wFontID);

    for (int i = 1; i < 10; i++)
    {
        esFont* f = new esFont;
        f->m_nHeight = 1000 + i;
        EXPECT_EQ(sheet.GetIndex(f), i);
        EXPECT_EQ(f->m_wIndex, i);
    }
    // Normalised before the look-up: no face is 0xFFFF and no automatic colour is 0.
    esFont* again = new esFont;
    again->m_nHeight = 1003;
    again->m_crColor = again->m_crUnderline = 0;
    EXPECT_EQ(sheet.GetIndex(again), 3) << "equal to an existing format";
    EXPECT_EQ(sheet.GetStyleObj(3)->m_wFontID, 0);
    EXPECT_EQ(sheet.GetStyleObj(3)->m_crColor, ES_FONT_AUTO_COLOR);
    EXPECT_EQ(sheet.GetIndex(nullptr), 0);

    EXPECT_EQ(sheet.GetFont(5000, 2.0f), sheet.GetStyleObj(0));
    EXPECT_FLOAT_EQ(sheet.GetStyleObj(0)->m_fScale, 1.0f) << "unscaled beyond the table";
    EXPECT_EQ(sheet.GetFont(4, 2.0f)->m_fScale, 2.0f);
    EXPECT_EQ(sheet.GetFontHeight(4, 2.0f), (int)((int)(1004 * 1.41111111) * 2.0f));
    EXPECT_EQ(sheet.GetStyleObj(-1), sheet.GetStyleObj(0));
    EXPECT_EQ(sheet.GetBackColor(77), 0u);
    EXPECT_EQ(sheet.GetFontPound(2), 1002);

    EXPECT_EQ(sheet.GetNumSepChar(), u'.');
    EXPECT_EQ(sheet.SetNumSep(0x800), 1);
    EXPECT_EQ(sheet.SetNumSep(0x800), 0);
    EXPECT_EQ(sheet.GetNumSepChar(), u'-');
    sheet.Clear();
    EXPECT_EQ(sheet.GetStyleObj(0), nullptr);
}

// Only the formats in use are stored, with the faces they name; reading maps stored indexes
// and faces to this run's.
TEST(FontSheetTable, UsedFormatsRoundTripWithTheirFacesByName)
{
    FontsHost host;
    esFontList* fonts = esSetting::m_pFontList;
    ASSERT_NE(fonts, nullptr);
    esFontSheet sheet;
    EXPECT_EQ(Table(sheet), std::string(2, '\0')) << "no use buffer: WORD 0";

    // Only format 0 in use: n = 1, m = 0 and the faces of format 0.
    sheet.CreateBuffer(0);
    EXPECT_EQ(sheet.CollectStyles(0, 1), 1);
    EXPECT_EQ(sheet.CollectStyles(0, 1), 0);
    std::string only = Table(sheet);
    EXPECT_EQ(Word(only, 0), 1);
    EXPECT_EQ(Word(only, 2), 2) << "two faces: 宋体 and VY Math Type";
    EXPECT_EQ(Word(only, 4), fonts->GetFontCount());
    // m, the index, the mask (the Latin face differs), the face and the Latin face.
    ASSERT_GE(only.size(), 16u);
    EXPECT_EQ(Word(only, only.size() - 10), 0) << "m";
    EXPECT_EQ(Word(only, only.size() - 8), 0);
    EXPECT_EQ(Word(only, only.size() - 6), 0x800);
    EXPECT_EQ(Word(only, only.size() - 4), fonts->GetFontID(u"宋体", nullptr));
    EXPECT_EQ(Word(only, only.size() - 2), fonts->GetFontID(u"VY Math Type", nullptr));

    esFont* bold = new esFont;
    bold->m_wFontID = bold->m_wRefFont1 = bold->m_wRefFont2 = fonts->GetFontID(u"Times New Roman", nullptr);
    bold->m_dwFlags = ES_FONT_BOLD;
    bold->m_nHeight = 1400;
    bold->m_wWidth = 80;
    bold->m_crBack = 0xFF00FF00;
    bold->m_nShift = -30;
    int b = sheet.GetIndex(bold);
    esFont* unused = new esFont;
    unused->m_nHeight = 500;
    sheet.GetIndex(unused);
    sheet.CreateBuffer(0);
    sheet.CollectStyles(0, 1);
    sheet.CollectStyles((WORD)b, 1);
    std::string bytes = Table(sheet);
    EXPECT_EQ(Word(bytes, 0), 2);

    esFontSheet back;
    back.GetIndex(new esFont); // another format first, so that the indexes move
    LoadTable(back, bytes);
    esFont* read = back.GetStyleObj(back.UpdateIndex((WORD)b));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(bold));
    EXPECT_EQ(back.UpdateIndex(0), 0);
    EXPECT_EQ(back.UpdateIndex(7), 0) << "beyond the buffer";
    EXPECT_EQ(back.Find(unused), -1) << "unused formats are not stored";
    EXPECT_EQ(back.GetDDX(1), 0) << "the translation table lives for one call";
}

TEST(FontSheetTable, DamagedTablesRaiseTheMemoryException)
{
    FontsHost host;
    esFontSheet sheet;
    sheet.CreateBuffer(0);
    sheet.CollectStyles(0, 1);
    std::string bytes = Table(sheet);
    for (size_t n = 2; n < bytes.size(); n += 3)
    {
        esFontSheet back;
        EXPECT_THROW(LoadTable(back, bytes.substr(0, n)), int) << n;
    }
    // A face id beyond the stored table size.
    std::string face = bytes;
    face[4] = 1;
    face[5] = 0;
    esFontSheet back;
    EXPECT_THROW(LoadTable(back, face), int);
    // A stored index beyond the highest one announced: the use buffer has m + 1 entries.
    std::string index = bytes;
    size_t at = index.size() - 10;
    ASSERT_EQ(Word(index, at), 0) << "m";
    index[at + 2] = 1;
    esFontSheet other;
    EXPECT_THROW(LoadTable(other, index), int);
}
