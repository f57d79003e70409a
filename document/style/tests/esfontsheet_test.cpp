#include <gtest/gtest.h>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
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
    sheet.m_kinsoku.m_byActive = 2;
    sheet.m_kinsoku.m_pairs[1].m_wMode = 2;
    sheet.m_kinsoku.m_pairs[1].m_strFirst = u"([";
    sheet.m_kinsoku.m_pairs[1].m_strLast = u")]。";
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
    sheet.m_kinsoku.m_pairs[0].m_wMode = 2;
    sheet.m_kinsoku.m_pairs[0].m_strFirst = u"(";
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
        {"line-breaking rules", [](esFontSheet& s) { s.m_kinsoku.m_pairs[2].m_wMode = 1; }, 1},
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
