#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "document/testing/esobject_fixture.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/exam/esphrase.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"
#include "document/style/esfontlist.h"
#include "document/style/esglobalsheet.h"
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
    // Formats are marked for saving only inside a style sheet.
    esStyleSheet owner(nullptr);
    esFontSheet& sheet = owner;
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
    esStyleSheet owner(nullptr);
    esFontSheet& sheet = owner;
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

namespace
{
WORD Id(const WCHAR* name)
{
    return esSetting::m_pFontList->GetFontID(name, nullptr);
}

const esFont* Style(esFontSheet& sheet, int index)
{
    return sheet.GetStyleObj(index);
}
} // namespace

// Each typed character gets a registered format whose face shows it and whose kind follows the
// font mode: math letters in their slots, custom text in its own slots, plain text otherwise.
TEST(FontSheetTyping, BuildFontPicksTheSlotAndKindOfTheFontMode)
{
    FontsHost host;
    esFontSheet sheet;
    const WORD math = Id(u"VY Math Type");
    const WORD song = Id(u"宋体");
    ASSERT_TRUE(esSetting::m_pFontList->IsHasChr(math, u'x'));

    sheet.SetFontMode(ES_FMODE_MATH);
    const esFont* x = Style(sheet, sheet.BuildFont(u'x', 0, 0));
    EXPECT_EQ(x->m_wFontID, math);
    EXPECT_EQ(x->GetType(), (DWORD)ES_FONT_KIND_MATH);
    EXPECT_TRUE(x->Is(ES_FONT_ITALIC)) << "variable letters are italic";
    const esFont* two = Style(sheet, sheet.BuildFont(u'2', 0, 0));
    EXPECT_EQ(two->m_wFontID, math);
    EXPECT_FALSE(two->Is(ES_FONT_ITALIC));
    EXPECT_EQ(sheet.BuildFont(u'x', 0, 0), sheet.BuildFont(u'x', 0, 1)) << "one format per look";
    EXPECT_EQ(sheet.BuildFont(u'\x1F', 0, 0), 0);

    // A character no math slot shows: plain with the fallback, math without.
    EXPECT_EQ(Style(sheet, sheet.BuildFont(u'中', 0, 1))->GetType(), (DWORD)ES_FONT_KIND_PLAIN);
    EXPECT_EQ(Style(sheet, sheet.BuildFont(u'中', 0, 0))->GetType(), (DWORD)ES_FONT_KIND_MATH);

    sheet.SetFontMode(ES_FMODE_CUSTOM2);
    const esFont* han = Style(sheet, sheet.BuildFont(u'中', 0, 0));
    // Slot 1 when its face shows the character; the list's pick otherwise.
    if (esSetting::m_pFontList->IsHasChr(song, u'中'))
    {
        EXPECT_EQ(han->m_wFontID, song);
    }
    EXPECT_EQ(han->GetType(), (DWORD)ES_FONT_KIND_CUSTOM2);
    EXPECT_EQ(Style(sheet, sheet.BuildFont(u'a', 0, 0))->m_wFontID, math) << "slot 0";

    // Custom-1 text: "+" is a custom symbol only with sheet flag 0x1.
    sheet.SetFontMode(ES_FMODE_CUSTOM1);
    sheet.m_dwFlags |= 0x1;
    EXPECT_EQ(sheet.IsCustSymbolChar(u'+'), 1);
    sheet.m_dwFlags &= ~0x1u;
    EXPECT_EQ(sheet.IsCustSymbolChar(u'+'), 0);
    EXPECT_EQ(sheet.IsCustSymbolChar(0x3B1), 1);

    // Mode 0xFFFF follows the active font's kind; leaving mode 3 ends dimension text.
    sheet.GetActiveFont()->SetType(ES_FONT_KIND_MATH);
    EXPECT_EQ(sheet.SetFontMode(ES_FMODE_FROM_ACTIVE), ES_FMODE_CUSTOM1);
    EXPECT_EQ(sheet.GetFontMode(), ES_FMODE_MATH);
}

// The math slot of each character class, by mode.
TEST(FontSheetTyping, MathCharactersFallIntoTheirSlots)
{
    const struct
    {
        WCHAR c;
        WORD mode;
        int slot;
    } cases[] = {
        {u'\x1F', 1, -1}, {u' ', 1, 2},   {u' ', 0, -1},   {u'/', 0, 2},   {u'0', 6, 8},  {u'0', 1, 7},
        {u'7', 0, 7},     {u'.', 0, 7},   {u'Q', 0, 10},   {u'q', 1, 3},   {u'q', 10, 3}, {u'q', 5, 2},
        {u'q', 6, 8},     {u'q', 0, -1},  {u'+', 0, 6},    {0xFE, 0, 6},   {0xFF, 1, -1}, {0x391, 1, 5},
        {0x3B1, 1, 4},    {0x2211, 1, 6}, {0xF00B, 1, 6},  {0x4E2D, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(esFontSheet::GetMathCharType(c.c, c.mode), c.slot) << (int)c.c << " mode " << c.mode;
}

// Derived formats: a face that shows the character keeps the format, extra fonts draw with
// font 0 and carry their code, math formats take their slot, typed colours follow the sheet.
TEST(FontSheetTyping, DerivedFormatsAndTypedColours)
{
    FontsHost host;
    esFontSheet sheet;
    const WORD times = Id(u"Times New Roman");
    esFont* latin = new esFont;
    latin->m_wFontID = latin->m_wRefFont1 = latin->m_wRefFont2 = times;
    const WORD l = (WORD)sheet.GetIndex(latin);
    EXPECT_EQ(sheet.MakeFont(u'a', latin), l);
    const esFont* han = Style(sheet, sheet.MakeFont(u'中', latin));
    const WORD pick = esSetting::m_pFontList->CheckCharFont(u'中', 0xFFFF);
    EXPECT_EQ(han->m_wFontID, pick == 0xFFFF ? 0 : pick) << "the list's pick for a face that lacks it";
    EXPECT_EQ(sheet.MakeSafeFont(u'a', latin), l);
    EXPECT_EQ(sheet.MakeSafeFont(u'\x05', latin), 0);

    const WORD extra = sheet.MakeExtraFont(latin, 7);
    const esFont* e = Style(sheet, extra);
    EXPECT_TRUE(e->IsExtraFont());
    EXPECT_EQ(e->m_wEdge, 7);
    EXPECT_EQ(e->m_wFontID, 0);
    EXPECT_EQ(sheet.MakeExtraFont(e, 7), extra) << "already that extra font";
    EXPECT_EQ(sheet.MakeExtraFont(l, 7), extra);

    sheet.m_crMath = 0xFF112233;
    sheet.m_dwFlags = 0;
    const esFont* m = Style(sheet, sheet.MakeMathFont(u'1', 3, l, 0));
    EXPECT_EQ(m->m_wFontID, sheet.GetSlot(3).m_wFontID);
    EXPECT_FALSE(m->Is(ES_FONT_ITALIC)) << "digits are upright";
    EXPECT_EQ(m->m_crColor, 0xFF112233u);
    EXPECT_EQ(Style(sheet, sheet.MakeMathFont(u'x', -1, l, 0))->m_wFontID, 0);

    // The typed colour applies unless the sheet draws that kind in the global colour.
    const struct
    {
        DWORD kind;
        DWORD flags;
        DWORD colour;
    } cases[] = {
        {ES_FONT_KIND_MATH, 0, 0xFF112233},         {ES_FONT_KIND_MATH, 0x2, 0xFF00AA00},
        {ES_FONT_KIND_CUSTOM1, 0, 0xFF445566},      {ES_FONT_KIND_CUSTOM1, 0x4, 0xFF00AA00},
        {ES_FONT_KIND_CUSTOM2, 0, 0xFF00AA00},      {ES_FONT_KIND_DIMENSION, 0, 0xFF00AA00},
        {ES_FONT_KIND_PLAIN, 0, 0xFF00AA00},
    };
    sheet.m_crCustom1 = 0xFF445566;
    for (const auto& c : cases)
    {
        esFont f;
        f.SetColor(0xFF00AA00);
        sheet.m_dwFlags = c.flags;
        sheet.ModifyFontType(&f, c.kind);
        EXPECT_EQ(f.GetType(), c.kind);
        EXPECT_EQ(f.m_crColor, c.colour) << std::hex << c.kind << " " << c.flags;
    }
    EXPECT_EQ(sheet.GetLocalizeShield(), 0x80038054u | 0x8 | 0x20);
}

// Formats move between sheets by value; a sheet's formats can be handed over wholesale with
// their old indexes mapped until the hand-over ends.
TEST(FontSheetTable, ConversionRegistrationAndHandOver)
{
    FontsHost host;
    esStyleSheet mine(nullptr), theirs(nullptr);
    esFont* big = new esFont;
    big->m_nHeight = 2400;
    const WORD b = (WORD)theirs.GetIndex(big);
    const WORD converted = mine.ConvertFontIndex(b, &theirs);
    EXPECT_TRUE(mine.GetStyleObj(converted)->IsEqual(theirs.GetStyleObj(b)));
    EXPECT_EQ(mine.ConvertFontIndex(b, &theirs), converted);
    EXPECT_EQ(mine.ConvertFontIndex(9, &mine), 9) << "within one sheet";

    esFont loose;
    loose.CopyFrom(*big);
    loose.m_fScale = 3.0f;
    esFont* registered = theirs.GetRegisteredFont(&loose);
    EXPECT_EQ(registered, theirs.GetStyleObj(b));
    EXPECT_FLOAT_EQ(registered->m_fScale, 3.0f);
    EXPECT_EQ(theirs.GetRegisteredFont(registered), registered);

    std::vector<DWORD> colours;
    big->m_crColor = 0xFF0000FF;
    theirs.GetFontColors(&colours);
    EXPECT_EQ(colours, (std::vector<DWORD>{ES_FONT_AUTO_COLOR, 0xFF0000FF}));

    esFontSheet target;
    esFont* other = new esFont;
    other->m_nHeight = 900;
    target.GetIndex(other);
    const int count = theirs.GetCount();
    theirs.BeginSubmitFonts(&target);
    EXPECT_EQ(theirs.GetCount(), 0);
    EXPECT_EQ(target.GetCount(), count + 1) << "format 0 is equal in both";
    EXPECT_EQ(target.GetStyleObj(theirs.UpdateIndex(b))->m_nHeight, 2400);
    theirs.EndSubmitFonts();
    EXPECT_EQ(theirs.UpdateIndex(b), 0);
}

// The formats that match a model in the parts a mask selects; extra fonts by their code's bit.
TEST(FontSheetTable, MatchedInfoComparesTheSelectedParts)
{
    esFontSheet sheet;
    esFont* bold = new esFont;
    bold->m_dwFlags = ES_FONT_BOLD;
    sheet.GetIndex(bold);
    esFont* math = new esFont;
    math->SetType(ES_FONT_KIND_MATH);
    sheet.GetIndex(math);
    esFont* extra = new esFont;
    extra->m_dwFlags = ES_FONT_EXTRA;
    extra->m_wEdge = 0x8001;
    sheet.GetIndex(extra);
    ASSERT_EQ(sheet.GetCount(), 4);
    esFont model;
    model.m_wFontID = model.m_wRefFont1 = model.m_wRefFont2 = 0;
    WORD out[4];
    const struct
    {
        DWORD mask;
        WORD expected[4];
    } cases[] = {
        {0x100000, {1, 1, 0, 0}},          {0x100000 | 0x4, {1, 0, 0, 0}}, {0x300000 | 0x1, {1, 1, 1, 0}},
        {0x20000000, {0, 0, 0, 1}},        {0x4000000, {0, 0, 0, 0}},      {0x200000, {0, 0, 1, 0}},
    };
    for (const auto& c : cases)
    {
        int n = sheet.GetMatchedInfo(&model, out, c.mask, 4);
        int expectedCount = 0;
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(out[i], c.expected[i]) << std::hex << c.mask << " " << i;
            expectedCount += c.expected[i];
        }
        EXPECT_EQ(n, expectedCount);
    }
    EXPECT_EQ(sheet.GetMatchedInfo(&model, out, 0x100000, 3), 0) << "another count";
}

// A sheet made from a model takes its settings, a new sheet the global defaults when they
// exist; the active font never starts bold; exam data is read at the exam text height.
TEST(FontSheetSettings, ModelGlobalDefaultsAndExamHeights)
{
    FontsHost host;
    esFontSheet model;
    model.m_wPunctuationRatio = 321;
    model.SetSlot(6, u"Times New Roman", 1);
    esFontSheet copy(&model);
    EXPECT_EQ(copy.UpdateForm(&model), 0);
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_FALSE(copy.GetActiveFont()->Is(ES_FONT_BOLD | ES_FONT_ITALIC));

    esStyleSheet::InitGlobalSheet();
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    global->m_crCustom2 = 0xFF0A0B0C;
    esStyleSheet fresh(nullptr);
    EXPECT_EQ(fresh.m_crCustom2, 0xFF0A0B0Cu);
    esStyleSheet::GetGlobalSheet()->Reset();
    esStyleSheet plain(nullptr);
    EXPECT_EQ(plain.m_crCustom2, 0u);

    esStyleSheet writer(nullptr);
    esFont* big = new esFont;
    big->m_nHeight = 2800;
    const WORD b = (WORD)writer.GetIndex(big);
    esFontSheet& fonts = writer;
    fonts.CreateBuffer(0);
    fonts.CollectStyles(b, 1);
    zMemory block;
    {
        zArchive ar(&block, 0);
        fonts.Serialize(ar, &writer, 0);
    }
    for (int mode : {2, 6})
    {
        esStyleSheet reader(nullptr);
        ASSERT_EQ(reader.BeginSerilize(mode, esStyleSheet::kCurrentVersion), 1);
        zMemory in;
        in.CopyFrom(block.GetData(), block.GetLength());
        zArchive ar(&in, 1);
        esFontSheet& back = reader;
        back.Serialize(ar, &reader, 0);
        EXPECT_EQ(back.GetStyleObj(back.UpdateIndex(b))->m_nHeight, mode == 6 ? 1050 : 2800) << mode;
        reader.EndSerilize();
    }
}

// The tag font keeps its source while it holds it; rebuilding applies a source's parts to a
// clone, and an object's control characters keep only the bits their kind allows.
TEST(FontSheetTyping, TagAndRebuiltFormats)
{
    esFontSheet sheet;
    esFont* big = new esFont;
    big->m_nHeight = 2000;
    big->m_dwFlags = ES_FONT_UNDERLINE | ES_FONT_BOLD;
    const WORD b = (WORD)sheet.GetIndex(big);
    esFont small;
    small.m_nHeight = 800;
    esFont* tag = sheet.MakeTagFont(b, &small);
    EXPECT_EQ(tag->m_wTag, b);
    EXPECT_EQ(tag->m_nHeight, 800);
    EXPECT_TRUE(tag->Is(ES_FONT_UNDERLINE));
    tag->m_dwFlags = 0;
    EXPECT_EQ(sheet.MakeTagFont(b, &small)->m_dwFlags, 0u) << "kept while it holds the style";
    EXPECT_EQ(sheet.GetCount(), 2) << "never registered";

    esFont source;
    source.m_dwFlags = ES_FONT_DSTRIKE;
    source.m_nHeight = 1400;
    const int rebuilt = sheet.RebuildFont(nullptr, u'a', &source, 0x10 | 0x80, 0, b);
    EXPECT_EQ(Style(sheet, rebuilt)->m_nHeight, 1400);
    EXPECT_TRUE(Style(sheet, rebuilt)->Is(ES_FONT_DSTRIKE));
    esTypedObject object;
    const int masked = sheet.RebuildFont(&object, 0, &source, 0x10, 0, b);
    EXPECT_FALSE(Style(sheet, masked)->Is(ES_FONT_BOLD | ES_FONT_UNDERLINE)) << "0x1F60C0 kept";
}

// The names forms carry faces by name, so they read back in another run's ids; the tag is
// dropped and the base colour is the colour unless the extended form stores it.
TEST(FontNames, SaveLoadAndTheExtendedFormRoundTrip)
{
    FontsHost host;
    esFont f;
    f.m_wFontID = Id(u"Times New Roman");
    f.m_wRefFont1 = Id(u"宋体");
    f.m_wRefFont2 = f.m_wFontID;
    f.m_dwFlags = ES_FONT_BOLD | ES_FONT_HOLLOW;
    f.m_crColor = 0xFF102030;
    f.m_crBase = 0xFF405060;
    f.m_crBack = 0xFF000001;
    f.m_crUnderline = 0xFF000002;
    f.m_nHeight = 1600;
    f.m_wWidth = 90;
    f.m_wEdge = 4;
    f.m_nSpacing = -30;
    f.m_nShift = 12;
    f.m_wTag = 7;
    for (int extended : {0, 1})
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            if (extended)
                f.SerializeEx(ar, nullptr);
            else
                f.Save(ar);
        }
        esFont back;
        zMemory in;
        in.CopyFrom(block.GetData(), block.GetLength());
        zArchive ar(&in, 1);
        if (extended)
            back.SerializeEx(ar, nullptr);
        else
            back.Load(ar);
        EXPECT_EQ(back.m_wTag, 0xFFFF);
        EXPECT_EQ(back.m_crBase, extended ? 0xFF405060u : 0xFF102030u);
        back.m_wTag = f.m_wTag;
        back.m_crBase = f.m_crBase;
        EXPECT_TRUE(back.IsEqual(&f)) << extended;
    }
    // A short names form fails on the short read.
    zMemory cut;
    cut.Write("\x02\x00", 2);
    zArchive ar(&cut, 1);
    esFont back;
    EXPECT_THROW(back.Load(ar), int);
}

// The face for one character: Latin first up to U+00FF, Asian first above, the own face last.
TEST(FontNames, TheFaceForACharacter)
{
    FontsHost host;
    const WORD times = Id(u"Times New Roman");
    const WORD math = Id(u"VY Math Type");
    esFont f;
    f.m_wFontID = f.m_wRefFont1 = f.m_wRefFont2 = times;
    EXPECT_EQ(f.GetFontID(u'a'), times);
    EXPECT_EQ(f.GetFontID(u'\x09'), times) << "control codes take the Latin face";
    f.m_wRefFont1 = 0xFFFF;
    f.m_wRefFont2 = 0xFFFF;
    EXPECT_EQ(f.GetFontID(u'a'), times) << "the own face when no other is set";
    f.m_wRefFont2 = math;
    EXPECT_EQ(f.GetFontID(u'a'), math);
    esFont none;
    EXPECT_EQ(none.GetFontID(u'a'), 0xFFFF);
    // A CJK character that only the Latin face holds gets the Latin face.
    const WORD han = esSetting::m_pFontList->CheckCharFont(u'中', 0xFFFF);
    if (han != 0xFFFF && !esSetting::m_pFontList->IsHasChr(times, u'中'))
    {
        esFont cjk;
        cjk.m_wFontID = cjk.m_wRefFont1 = times;
        cjk.m_wRefFont2 = han;
        EXPECT_EQ(cjk.GetFontID(u'中'), han);
    }
}

// ---------------------------------------------------------------- phrases, objects, strings

// A phrase's face kind picks its face and, where the mode is plain, its kind of text; a style
// byte overrides bold and italic.
TEST(FontSheetTyping, PhrasesTakeTheFaceAndKindTheirFaceKindNames)
{
    FontsHost host;
    esFontSheet sheet;
    const WORD times = Id(u"Times New Roman");
    const WORD active = sheet.GetActiveFont()->m_wFontID;
    const WORD defaultFace = esFontList::GetDefaultFontID();
    const struct
    {
        WORD mode;
        BYTE faceKind;
        BYTE style;
        WORD face;
        DWORD kind;
        DWORD boldItalic;
    } cases[] = {
        {ES_FMODE_PLAIN, 0, 0, active, ES_FONT_KIND_PLAIN, 0},
        // A named face stands where slot 1 would: custom-2 text.
        {ES_FMODE_PLAIN, 1, 0, times, ES_FONT_KIND_CUSTOM2, 0},
        {ES_FMODE_PLAIN, 2, 0, sheet.GetSlot(0).m_wFontID, ES_FONT_KIND_PLAIN, 0},
        {ES_FMODE_PLAIN, 5, 0, sheet.GetSlot(3).m_wFontID, ES_FONT_KIND_MATH, ES_FONT_ITALIC},
        {ES_FMODE_PLAIN, 11, 0, defaultFace, ES_FONT_KIND_MATH, 0},
        {ES_FMODE_PLAIN, 5, 2, sheet.GetSlot(3).m_wFontID, ES_FONT_KIND_MATH, ES_FONT_BOLD},
        {ES_FMODE_MATH, 0, 0, sheet.GetSlot(2).m_wFontID, ES_FONT_KIND_MATH, 0},
        {ES_FMODE_CUSTOM1, 0, 0, sheet.GetSlot(9).m_wFontID, ES_FONT_KIND_CUSTOM1, 0},
        {ES_FMODE_MATH_VECTOR, 0, 0, sheet.GetSlot(8).m_wFontID, ES_FONT_KIND_MATH, ES_FONT_BOLD},
        // The mode's kind wins over the slot's.
        {ES_FMODE_CUSTOM2, 0, 4, sheet.GetSlot(0).m_wFontID, ES_FONT_KIND_CUSTOM2, ES_FONT_BOLD | ES_FONT_ITALIC},
    };
    sheet.GetActiveFont()->m_dwFlags |= ES_FONT_ITALIC | ES_FONT_KIND_MATH;
    for (const auto& c : cases)
    {
        esPhrase phrase;
        phrase.m_byFaceKind = c.faceKind;
        phrase.m_byStyle = c.style;
        phrase.m_strFace = u"Times New Roman";
        sheet.SetFontMode(c.mode);
        const esFont* f = Style(sheet, sheet.BuildFont(&phrase));
        const std::string at = "mode " + std::to_string(c.mode) + " face kind " + std::to_string(c.faceKind);
        EXPECT_EQ(f->m_wFontID, c.face == 0xFFFF ? 0 : c.face) << at;
        EXPECT_EQ(f->GetType(), c.kind) << at;
        if (c.mode != ES_FMODE_PLAIN || c.faceKind)
        {
            EXPECT_EQ(f->Is(3), c.boldItalic) << at;
        }
    }
}

// An embedded object's format draws with font 0 and keeps what the caller asks; a style's
// paragraph-level form drops every character-level part.
TEST(FontSheetTyping, ObjectAndParagraphLevelFormats)
{
    FontsHost host;
    esFontSheet sheet;
    esFont* rich = new esFont;
    rich->m_wFontID = rich->m_wRefFont1 = rich->m_wRefFont2 = Id(u"Times New Roman");
    rich->m_dwFlags = ES_FONT_BOLD | ES_FONT_UNDERLINE | ES_FONT_EMBOSS | ES_FONT_LOCKED;
    rich->m_crUnderline = 0xFF00FF00;
    rich->m_crBack = 0xFF0000FF;
    rich->m_nShift = 30;
    rich->m_nSpacing = 12;
    rich->m_wEdge = 3;
    const WORD r = (WORD)sheet.GetIndex(rich);

    sheet.SetFontMode(ES_FMODE_MATH);
    const esFont* kept = Style(sheet, sheet.GetBuiltFont(nullptr, 1, r));
    EXPECT_EQ(kept->m_wFontID, 0);
    EXPECT_EQ(kept->Is(0xFFFFFF), (DWORD)(ES_FONT_UNDERLINE | ES_FONT_EMBOSS | ES_FONT_KIND_MATH));
    EXPECT_EQ(kept->m_crUnderline, 0xFF00FF00u);
    const esFont* bare = Style(sheet, sheet.GetBuiltFont(nullptr, 0, r));
    EXPECT_EQ(bare->Is(0xFFFFFF), (DWORD)(ES_FONT_EMBOSS | ES_FONT_KIND_MATH));
    EXPECT_EQ(bare->m_crUnderline, ES_FONT_NO_COLOR);
    EXPECT_EQ(Style(sheet, sheet.GetBuiltFont(nullptr, 0, 0xFFFF))->m_wFontID, 0) << "from the active font";

    sheet.SetFontMode(ES_FMODE_PLAIN);
    const WORD sub = sheet.GetSubFont(r);
    ASSERT_NE(sub, r);
    const esFont* s = Style(sheet, sub);
    EXPECT_EQ(s->m_dwFlags, (DWORD)ES_FONT_EMBOSS);
    EXPECT_EQ(s->m_crBack, 0u);
    EXPECT_EQ(s->m_crUnderline, ES_FONT_NO_COLOR);
    EXPECT_EQ(s->m_nShift + s->m_nSpacing + s->m_wEdge, 0);
    EXPECT_EQ(s->m_wFontID, rich->m_wFontID) << "the face stays";
    EXPECT_EQ(sheet.GetSubFont(sub), sub) << "nothing left to strip";
}

namespace
{
// A dimension manager whose active family has a child for kind 1 with its own text settings,
// installed for the test's life.
class DimensionFamily
{
public:
    DimensionFamily()
    {
        auto* child = new esDimBaseItem;
        child->m_pStyle = esDimenStyle::Create(1);
        child->m_strFont1 = u"Times New Roman";
        child->m_dwFontStyle1 = 0x3;
        child->m_wFontWidth1 = 80;
        child->m_crText = 0xFF123456;
        child->m_nFontHeight = 1400;
        auto* ten = new esDimBaseItem;
        ten->m_pStyle = esDimenStyle::Create(10);
        family.AddNew(child);
        family.AddNew(ten);
        manager.m_pActive = &family;
        esDimenStyle::m_pBzManager = &manager;
    }
    ~DimensionFamily() { esDimenStyle::m_pBzManager = nullptr; }

    esDimItem family;
    esDimManager manager;
};
} // namespace

// Strings: characters get the mode's formats, tab and line feed an extra font, other control
// characters keep theirs; dimension text borrows kind 1's settings for one string.
TEST(FontSheetTyping, SetupFontsFillsOneFormatPerCharacter)
{
    FontsHost host;
    esFontSheet sheet;
    sheet.SetFontMode(ES_FMODE_MATH);
    const std::u16string text = u"x\t2\r\n";
    std::vector<WORD> indexes(text.size(), 77);
    sheet.SetupFonts(text.data(), indexes.data(), (int)text.size(), 0);
    EXPECT_EQ(indexes[0], sheet.BuildFont(u'x', 0, 0));
    EXPECT_EQ(indexes[2], sheet.BuildFont(u'2', 0, 0));
    EXPECT_EQ(indexes[3], 77) << "a carriage return keeps its format";
    EXPECT_TRUE(Style(sheet, indexes[1])->IsExtraFont());
    EXPECT_EQ(indexes[4], indexes[1]);

    // Without a dimension manager dimension text has no settings: format 0.
    sheet.SetFontMode(ES_FMODE_DIMENSION);
    sheet.SetupFonts(u"x", indexes.data(), 1, 0);
    EXPECT_EQ(indexes[0], 0);

    DimensionFamily dims;
    EXPECT_EQ(dims.family.GetBzItem(13)->GetType(), 10) << "13 looks up as 10";
    EXPECT_EQ(dims.family.GetBzItem(7), &dims.family) << "no child: the family";
    const std::u16string bracket = u"x(";
    sheet.SetupFonts(bracket.data(), indexes.data(), 2, 0);
    EXPECT_EQ(sheet.GetDimMode(), 0) << "the borrowed kind ends with the string";
    const esFont* x = Style(sheet, indexes[0]);
    EXPECT_EQ(x->GetType(), ES_FONT_KIND_DIMENSION);
    EXPECT_EQ(x->m_wFontID, Id(u"Times New Roman"));
    EXPECT_EQ(x->Is(ES_FONT_ITALIC | ES_FONT_TYPE_BOLD | ES_FONT_BOLD), (DWORD)(ES_FONT_ITALIC | ES_FONT_TYPE_BOLD));
    EXPECT_EQ(x->m_wWidth, 80);
    EXPECT_EQ(x->m_crColor, 0xFF123456u);
    EXPECT_EQ(x->m_nHeight, 1400);
    EXPECT_FALSE(Style(sheet, indexes[1])->Is(ES_FONT_ITALIC)) << "brackets stand upright";
}

// Dimension modes: an entry puts its settings in force and answers the previous mode; an
// unknown kind or no manager ends the dimension mode; U+007F keeps the given format's face.
TEST(FontSheetTyping, DimensionModesAndTheirFormats)
{
    FontsHost host;
    esFontSheet sheet;
    EXPECT_EQ(sheet.GetDimenFont(u'x', 5), 5) << "no dimension mode: unchanged";
    sheet.SetFontMode(ES_FMODE_CUSTOM1);
    EXPECT_EQ(sheet.SetDimFontMode((BYTE)1), ES_FMODE_CUSTOM1) << "no manager";
    EXPECT_EQ(sheet.GetDimMode(), 0);

    DimensionFamily dims;
    esDimenStyle style;
    style.m_byType = 1;
    EXPECT_EQ(sheet.SetDimFontMode(&style), ES_FMODE_CUSTOM1);
    EXPECT_EQ(sheet.GetFontMode(), ES_FMODE_DIMENSION);
    EXPECT_EQ(sheet.GetDimMode(), 1);
    EXPECT_EQ(esFontSheet::g_wBzFontID1, Id(u"Times New Roman"));
    EXPECT_EQ(esFontSheet::g_wBzFontID2, 0) << "an empty name";
    // Kind 4 has no child: the family's own entry (kind 0) serves it, under kind 4.
    EXPECT_EQ(sheet.SetDimFontMode((BYTE)4), ES_FMODE_DIMENSION);
    EXPECT_EQ(sheet.GetDimMode(), 4);
    EXPECT_EQ(esFontSheet::g_nBzFontHeight, 1050);

    sheet.SetDimFontMode(&style);
    const esFont* del = Style(sheet, sheet.GetDimenFont(0x7F, 0));
    EXPECT_EQ(del->m_wFontID, Style(sheet, 0)->m_wFontID);
    EXPECT_EQ(del->m_wWidth, 80);
    EXPECT_FALSE(del->Is(ES_FONT_ITALIC | ES_FONT_BOLD));
    sheet.SetFontMode(ES_FMODE_PLAIN);
    EXPECT_EQ(sheet.GetDimMode(), 0) << "leaving mode 3 ends dimension text";
    EXPECT_EQ(sheet.SetDimFontMode((const esDimBaseItem*)nullptr), ES_FMODE_PLAIN);
}

// ---------------------------------------------------------------- math characters

// Bold formats move digits and letters to the slot of their style; faces and vectors by style.
TEST(FontSheetTyping, BoldMathCharactersFacesAndVectors)
{
    FontsHost host;
    esFontSheet sheet;
    auto add = [&sheet](DWORD flags, WORD face) {
        esFont* f = new esFont;
        f->m_wFontID = f->m_wRefFont1 = f->m_wRefFont2 = face;
        f->m_dwFlags = flags;
        return (WORD)sheet.GetIndex(f);
    };
    const WORD slot8 = sheet.GetSlot(8).m_wFontID;
    const WORD times = Id(u"Times New Roman");
    const WORD plain = add(ES_FONT_KIND_MATH, times);
    const WORD bold = add(ES_FONT_BOLD | ES_FONT_KIND_MATH, slot8);
    const WORD boldItalic = add(ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_KIND_MATH, slot8);
    const WORD typeBold = add(ES_FONT_TYPE_BOLD | ES_FONT_KIND_MATH, times);
    const WORD text = add(ES_FONT_BOLD, slot8);
    const struct
    {
        WCHAR c;
        WORD index;
        int slot;
    } types[] = {
        {u'x', plain, 3},  {u'x', bold, 8},      {u'x', boldItalic, 8}, {u'5', bold, 8},
        {u'Q', bold, 10},  {u'+', bold, 6},      {0x3B1, bold, 4},
    };
    for (const auto& t : types)
        EXPECT_EQ(sheet.GetMathCharTypeEx(t.c, t.index), t.slot) << (int)t.c << " in " << t.index;

    esFont f;
    f.m_wFontID = times;
    const struct
    {
        WCHAR c;
        DWORD flags;
        int slot;
    } faces[] = {
        {u'x', ES_FONT_ITALIC, 3}, {u'x', 0, 2}, {u'x', ES_FONT_BOLD, 8}, {u'x', ES_FONT_BOLD | ES_FONT_ITALIC, 8},
        {u'Q', 0, 10},             {u'.', 0, 7}, {u'+', 0, 6},            {0x391, 0, 5},
        {0x3B1, 0, 4},             {0x2211, 0, 6},
    };
    for (const auto& c : faces)
    {
        f.m_dwFlags = c.flags;
        EXPECT_EQ(sheet.GetMathFontID(c.c, &f), sheet.GetSlot(c.slot).m_wFontID) << (int)c.c;
    }
    f.m_dwFlags = 0;
    EXPECT_EQ(sheet.GetMathFontID(0xF00B, &f), times) << "no slot: the format's own face";
    EXPECT_EQ(sheet.GetMathFontID(u' ', &f), times);

    const struct
    {
        WCHAR c;
        WORD index;
        DWORD options;
        int vector;
    } vectors[] = {
        {u'x', text, 0, 0},            {u'x', plain, 0, 1},          {u'x', plain, 0x1, 0},
        {u'x', bold, 0x1, 1},          {u'x', typeBold, 0x1, 0},     {u'x', typeBold, 0x401, 1},
        {u'x', typeBold, 0x801, 0},    {u'x', boldItalic, 0x41, 0},  {u'x', boldItalic, 0x81, 1},
        {u'x', bold, 0x81, 0},         {u'0', bold, 0x1, 1},         {u'0', boldItalic, 0x1, 0},
        {u'5', bold, 0x1, 0},
    };
    for (const auto& v : vectors)
        EXPECT_EQ(sheet.IsVector(v.c, v.index, v.options), v.vector)
            << (int)v.c << " in " << v.index << " options " << std::hex << v.options;
}

// ---------------------------------------------------------------- punctuation compression

TEST(FontSheetPunctuation, MarksFallIntoTheirCompressionClasses)
{
    const struct
    {
        WCHAR c;
        int kind;
    } cases[] = {
        {u'!', 0x50}, {u')', 0x50}, {0x201D, 0x50}, {0xFF5D, 0x50}, {u'(', 0x10}, {u',', 0x10},
        {0x3001, 0x10}, {0xFF1B, 0x10}, {0x3002, 0x30}, {0xFF1F, 0x30}, {u'a', 0}, {0x4E2D, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(esFontSheet::IsPunc(c.c), c.kind) << std::hex << (int)c.c;
}

// The advance of a mark shrinks to its ink plus height / 12 on both sides, or grows back to the
// ratio's least advance; centring keeps the advance; narrow or inkless marks are left alone.
TEST(FontSheetPunctuation, CompressionSqueezesTheAdvanceToTheInk)
{
    testsupport::DibSurface surface(64, 64);
    LOGFONTW lf = {};
    lf.lfHeight = -1000;
    lstrcpynW(lf.lfFaceName, u"DejaVu Sans", LF_FACESIZE);
    eg_gui::GDC dc(surface.dc());
    eg_gui::GFont font;
    ASSERT_TRUE(font.CreateFontIndirectW(&lf));
    dc.SelectObject(&font);

    int width = 1000;
    const int loose = esFontSheet::PuncCompression(&dc, u',', width, 1000, 0, 0);
    const int ink = width - 2 * 83;
    EXPECT_GT(ink, 0);
    EXPECT_LT(width, 500) << "a comma's ink is narrow";
    EXPECT_GT(loose, 0);

    width = 1000;
    const int least = esFontSheet::PuncCompression(&dc, u',', width, 1000, 0, 500);
    EXPECT_NEAR(width, 500, 1) << "the margin grows to reach the ratio";
    EXPECT_GT(least, loose);

    width = 1000;
    esFontSheet::PuncCompression(&dc, u',', width, 1000, 1, 500);
    EXPECT_NEAR(width, 1000, 1) << "centred: the advance stays";

    width = 400;
    EXPECT_EQ(esFontSheet::PuncCompression(&dc, u',', width, 1000, 0, 0), 0);
    EXPECT_EQ(width, 400) << "narrower than half the height";
    width = 1000;
    EXPECT_EQ(esFontSheet::PuncCompression(&dc, u' ', width, 1000, 0, 0), 0);
    EXPECT_EQ(width, 1000) << "no ink";
}
