#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/import/mtarchive.h"

namespace
{
struct Reader
{
    explicit Reader(std::vector<BYTE> b, int version = 5) : bytes(std::move(b)), ar(bytes.data(), (DWORD)bytes.size())
    {
        ar.SetVersion(version);
    }
    std::vector<BYTE> bytes;
    mtArchive ar;
};
} // namespace

// Variable integers, typefaces and signed bytes decode as stored; a value cut short consumes
// nothing.
TEST(MathTypeArchive, PrimitivesDecodeAndRefuseShortData)
{
    struct Case
    {
        std::vector<BYTE> bytes;
        int uint;
        int typeface;
    };
    const Case cases[] = {
        {{0x85}, 0x85, 5},
        {{0x7F}, 0x7F, -1},
        {{0xFF, 0x34, 0x12}, 0x1234, 0x1234 - 32758},
        {{0x00}, 0, -128},
    };
    for (const Case& c : cases)
    {
        Reader a(c.bytes), b(c.bytes);
        int v = -1;
        ASSERT_EQ(a.ar.ReadUInt(v), 1);
        EXPECT_EQ(v, c.uint);
        ASSERT_EQ(b.ar.ReadTypeface(v), 1);
        EXPECT_EQ(v, c.typeface);
        EXPECT_EQ(b.ar.BytesLeft(), 0u);
    }
    Reader cut({0xFF, 0x34});
    int v = 0;
    EXPECT_EQ(cut.ar.ReadUInt(v), 0);
    EXPECT_EQ(cut.ar.BytesLeft(), 2u);
    EXPECT_EQ(cut.ar.SkipRecord(), 0);
    EXPECT_EQ(cut.ar.BytesLeft(), 2u);
    Reader record({0x02, 0xAA, 0xBB, 0x07});
    EXPECT_EQ(record.ar.SkipRecord(), 1);
    EXPECT_EQ(record.ar.BytesLeft(), 1u);
    mtArchive none(nullptr, 100);
    BYTE b;
    EXPECT_EQ(none.ReadByte(b), 0);
}

// Old versions pack tag and options into one byte; version 5 reads the options separately.
TEST(MathTypeArchive, TagsAndOptionsFollowTheVersion)
{
    Reader old({0x31, 0x00}, 3);
    BYTE tag, options;
    ASSERT_EQ(old.ar.ReadTag(tag, options), 1);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(options, 3);
    Reader v5({0x31, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x12, 0x34, 0x02, 0x00, 0x10, 0x00}, 5);
    ASSERT_EQ(v5.ar.ReadTag(tag, options), 1);
    EXPECT_EQ(tag, 0x31);
    EXPECT_EQ(options, MT_OPT_UNREAD);
    // Options 0x0A: a nudge of two zero bytes (so two words follow) and a ruler of one stop.
    options = MT_OPT_UNREAD;
    Reader line({0x0A, 0x80, 0x80, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x05, 0x00, 0x09}, 5);
    ASSERT_EQ(line.ar.ReadLineOptions(options), 1);
    EXPECT_EQ(options, 0x0A);
    EXPECT_EQ(line.ar.BytesLeft(), 1u);
}

// Characters: the typeface rules, the code by version, control codes dropped, and old versions'
// characters kept as stock and handed over in runs of one typeface.
TEST(MathTypeArchive, CharactersAndStockRuns)
{
    BYTE options = MT_OPT_UNREAD;
    WCHAR code = 0;
    int face = 0;
    Reader v5({0x00, 0x83, 0xB1, 0x03}, 5);
    ASSERT_EQ(v5.ar.ReadChar(options, code, face), 1);
    EXPECT_EQ(code, 0x03B1);
    EXPECT_EQ(face, 3);
    // Without an MTCode the code is "?"; an 8-bit position follows.
    options = MT_OPT_UNREAD;
    Reader noCode({0x24, 0x83, 0x41}, 5);
    ASSERT_EQ(noCode.ar.ReadChar(options, code, face), 1);
    EXPECT_EQ(code, '?');
    EXPECT_EQ(noCode.ar.BytesLeft(), 0u);
    // A negative typeface -1 becomes 1; control codes are dropped.
    options = 0;
    Reader control({0x7F, 0x09, 0x00}, 4);
    ASSERT_EQ(control.ar.ReadChar(options, code, face), 1);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(face, 1);

    Reader v2({0x82, 'a', 0x82, 'b', 0x83, 'c'}, 2);
    for (int i = 0; i < 3; i++)
    {
        options = 0;
        ASSERT_EQ(v2.ar.ReadChar(options, code, face), 1);
        EXPECT_EQ(code, 0);
    }
    std::vector<std::pair<std::string, int>> runs;
    v2.ar.FlushStockChars([&](const char* text, int typeface) { runs.push_back({text, typeface}); });
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(std::string("ab"), 2));
    EXPECT_EQ(runs[1], std::make_pair(std::string("c"), 3));
    runs.clear();
    v2.ar.FlushStockChars([&](const char* text, int typeface) { runs.push_back({text, typeface}); });
    EXPECT_TRUE(runs.empty());
}

// Embellishment bytes map to local codes; bytes outside the table fail.
TEST(MathTypeArchive, EmbellishmentsTranslateOrFail)
{
    const std::pair<BYTE, WORD> known[] = {{0, 0},       {2, 0x1003},  {5, 0x0301},  {10, 0x000A},
                                           {17, 0x1006}, {18, 0x0303}, {20, 0x1010}, {9, 0x1007}};
    for (const auto& k : known)
    {
        Reader r({k.first});
        WORD code = 0xFFFF;
        ASSERT_EQ(r.ar.ReadEmbell(code), 1) << (int)k.first;
        EXPECT_EQ(code, k.second) << (int)k.first;
    }
    for (BYTE bad : {1, 7, 16, 21, 255})
    {
        Reader r({bad});
        WORD code = 0;
        EXPECT_EQ(r.ar.ReadEmbell(code), 0) << (int)bad;
        EXPECT_EQ(r.ar.BytesLeft(), 1u);
    }
}

// Readers that recurse stop at the nesting limit instead of exhausting the stack.
TEST(MathTypeArchive, NestingIsCapped)
{
    Reader r({});
    std::vector<std::unique_ptr<mtNesting>> levels;
    for (int i = 0; i < mtArchive::kMaxNesting; i++)
    {
        levels.push_back(std::make_unique<mtNesting>(r.ar));
        EXPECT_TRUE(levels.back()->ok());
    }
    mtNesting deeper(r.ar);
    EXPECT_FALSE(deeper.ok());
    levels.clear();
    mtNesting again(r.ar);
    EXPECT_TRUE(again.ok());
}

// The reader state skips future records by their length, rulers and size shortcuts, and refuses
// what it does not know.
TEST(MathTypeArchive, OtherRecordsAreSkippedOrRefused)
{
    mtMtefReader reader(nullptr, 0);
    struct Case
    {
        BYTE tag;
        std::vector<BYTE> body;
        int ok;
        DWORD left;
    };
    const Case cases[] = {
        {MT_FUTURE, {0x02, 0x01, 0x02, 0x09}, 1, 1}, {MT_RULER, {0x01, 0x00, 0x10, 0x00, 0x09}, 1, 1},
        {MT_FULL, {0x09}, 1, 1},                     {MT_TEX, {0x02, 0x01, 0x02}, 0, 3},
        {MT_FONT_STYLE_DEF, {0x00}, 0, 1},           {MT_FUTURE, {0x05, 0x01}, 0, 2},
    };
    for (const Case& c : cases)
    {
        Reader r(c.body);
        EXPECT_EQ(reader.OtherRec(r.ar, c.tag, 0), c.ok) << (int)c.tag;
        EXPECT_EQ(r.ar.BytesLeft(), c.left) << (int)c.tag;
    }
}

// Template heads map to the editor's template type and style through the table of their
// version; a template without a form here fails and consumes nothing.
TEST(MathTypeArchive, TemplateHeadsMapToTemplateTypesAndStyles)
{
    struct Case
    {
        int version;
        std::vector<BYTE> bytes;
        DWORD descriptor;
    };
    const Case cases[] = {
        // Versions 1 to 4: selector, variation, own options (tag options from the nibble).
        {3, {1, 0, 0}, 0x130044C4},
        {3, {1, 2, 0}, 0x130000C4},
        {3, {13, 1, 0}, 0x12000302},
        {3, {15, 2, 0}, 0x160000C2},
        {3, {21, 4, 0}, 0x190048C2},
        {3, {21, 5, 0}, 0},
        {3, {40, 0, 0}, 0},
        {3, {41, 3, 0}, 0x11000012},
        {3, {48, 0, 0}, 0},
        // Version 5: options, selector, variation (two bytes with bit 7), own options.
        {5, {0, 1, 3, 0}, 0x130044C4},
        {5, {0, 1, 0, 0}, 0},
        {5, {0, 9, 0x21, 0}, 0x1300C422},
        {5, {0, 11, 0x03, 0}, 0x11000011},
        {5, {0, 14, 0x05, 0}, 0x15002132},
        {5, {0, 14, 0x01, 0}, 0},
        {5, {0, 15, 0x03, 0}, 0x190030C1},
        {5, {0, 17, 0x50, 0}, 0x19009282},
        {5, {0, 22, 0x20, 0}, 0x16003252},
        {5, {0, 25, 0, 0}, 0},
        {5, {0, 29, 0x81, 0x01, 0}, 0x160000E2},
        {5, {0, 31, 0x01, 0}, 0x14004110},
        {5, {0, 36, 0x07, 0}, 0x1400700B},
        {5, {0, 37, 0x02, 0}, 0x13007A17},
        {5, {0, 38, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        Reader r(c.bytes, c.version);
        DWORD d = 0xDEAD;
        const int ok = r.ar.ReadTemplate(d, 0);
        if (c.descriptor)
        {
            ASSERT_EQ(ok, 1) << (int)c.bytes[c.version > 4 ? 1 : 0];
            EXPECT_EQ(d, c.descriptor) << std::hex << d;
            EXPECT_EQ(r.ar.BytesLeft(), 0u);
        }
        else
        {
            EXPECT_EQ(ok, 0) << (int)c.bytes[c.version > 4 ? 1 : 0];
            EXPECT_EQ(r.ar.BytesLeft(), (DWORD)c.bytes.size());
        }
    }
    // A nudge (option 8) is read and dropped; a cut head consumes nothing.
    Reader nudged({0x08, 0x80, 0x81, 11, 0, 0}, 5);
    DWORD d = 0;
    ASSERT_EQ(nudged.ar.ReadTemplate(d, 0), 1);
    EXPECT_EQ(d, 0x11000000u);
    Reader cut({0x00, 29, 0x81}, 5);
    EXPECT_EQ(cut.ar.ReadTemplate(d, 0), 0);
    EXPECT_EQ(cut.ar.BytesLeft(), 3u);
}
