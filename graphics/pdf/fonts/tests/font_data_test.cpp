// The font program: tables of an installed face read through the platform, of a collection face,
// of small fonts made here byte by byte and by fontTools, and damaged programs refused.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/fonts/tests/font_test_util.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

using namespace eg_pdf;
using namespace font_test;

namespace
{
// Parses font programs with pdfFontData and compares table fields, glyph lookups, advances and
// outline lengths with known values. Two tests read installed faces through the platform, so their
// numbers hold for the installed font files. Most others take the table map of SmallFont, replace
// or damage entries, join them with Sfnt and pass the bytes to Parse. A refused program shows
// itself as an int thrown while the font is constructed. Each test builds its own fonts, so the
// order of the tests does not matter.
TEST(FontData, DejaVuSansTablesReadThroughThePlatform)
{
    pdfFontData font(Logfont(u"DejaVu Sans"));
    // A failed ASSERT ends the test here, before the table pointers below are dereferenced.
    ASSERT_TRUE(font.HasTables());
    EXPECT_EQ(font.GetKind(), 1);
    EXPECT_EQ(font.maxp->numGlyphs, 6253);
    EXPECT_EQ(font.head->unitsPerEm, 2048);
    EXPECT_EQ(font.hhea->numberOfHMetrics, 6238);
    EXPECT_EQ(font.name->m_familyName, zwstr(u"DejaVu Sans"));
    const int a = font.cmap->GetGlyph(u'A');
    EXPECT_EQ(a, 36);
    // The advance is in font units: 1401 of 2048 is about 0.684 em.
    EXPECT_EQ(font.hmtx->GetAdvance(a), 1401);
    EXPECT_EQ(font.cmap->GetGlyph(0x1E08), 2310);
    EXPECT_EQ(font.cmap->GetGlyph(0xE000), 0) << "a code no map holds";
    // The long metrics cover glyphs 0 to 6237. The remaining 15 glyphs have no advance of their
    // own and share the last one stored.
    EXPECT_EQ(font.hmtx->GetAdvance(6238), 750) << "at numberOfHMetrics";
    EXPECT_FALSE(font.cmap->IsSymbolOnly());
    EXPECT_GT(font.glyf->GetGlyphLength(a), 0);
    EXPECT_EQ(font.glyf->GetGlyphLength(3), 0) << "space has no outline";
    // Every table's checksum in the directory is the sum of its padded words ("head" aside, whose
    // checkSumAdjustment is counted as 0).
    for (auto& entry : font.GetDirectory())
    {
        if (entry.first == u"head") continue;
        const ftTableDirectoryEntry& e = *entry.second;
        // The directory holds the unpadded length, while the checksum runs over whole 32-bit
        // words, so a copy is filled up with zeros: 54 bytes become 56.
        Bytes padded(font.GetFontBytes() + e.m_offset, font.GetFontBytes() + e.m_offset + e.m_length);
        while (padded.size() % 4)
            padded.push_back(0);
        EXPECT_EQ(CalcTableChecksum(padded.data(), (int)padded.size()), e.m_checksum);
    }
}

TEST(FontData, ACollectionFaceIsReadAtItsOwnOffsetTable)
{
    pdfFontData font(Logfont(u"WenQuanYi Micro Hei"));
    ASSERT_TRUE(font.HasTables());
    const BYTE* bytes = font.GetFontBytes();
    ASSERT_EQ(std::string((const char*)bytes, 4), "ttcf") << "the whole collection is held";
    EXPECT_EQ(font.m_sfntVersion, 0x00010000u);
    EXPECT_NE(font.cmap->GetGlyph(u'世'), 0);
    EXPECT_NE(font.cmap->GetGlyph(u'界'), 0);
    EXPECT_NE(font.cmap->GetGlyph(u'世'), font.cmap->GetGlyph(u'界'));
    EXPECT_GT(font.glyf->GetGlyphLength(font.cmap->GetGlyph(u'世')), 0);
    // The face's own offset table lies at C - S of the collection; its table offsets count from
    // the collection's start, which is why the whole collection is kept.
    const DWORD ttcf = 't' | 't' << 8 | 'c' << 16 | 'f' << 24;
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf = Logfont(u"WenQuanYi Micro Hei");
    HFONT handle = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, handle);
    // Asked for "ttcf", GetFontData gives the size of the whole collection; asked for table 0, the
    // size from the face's own offset table to the end. The difference is where the face starts:
    // sizes of 1000 and 900 would put it at byte 100.
    const int c = (int)GetFontData(dc, ttcf, 0, nullptr, 0);
    const int s = (int)GetFontData(dc, 0, 0, nullptr, 0);
    // The font has to leave the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);
    ASSERT_EQ(font.GetFontSize(), c);
    EXPECT_EQ(Get32(bytes + (c - s)), 0x00010000ul);
    const ftTableDirectoryEntry* head = font.FindEntry(u"head");
    ASSERT_NE(head, nullptr);
    // The magic number is at byte 12 of "head". Adding the face's start to the table offset as
    // well would miss it.
    EXPECT_EQ(Get32(bytes + head->m_offset + 12), 0x5F0F3CF5ul) << "the magic number, at a collection offset";
}

TEST(FontData, TableChecksumsAddTheBigEndianWords)
{
    const BYTE a[] = {0, 0, 0, 1, 0, 0, 0, 2};
    const BYTE b[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
    const BYTE c[] = {0x12, 0x34, 0x56, 0x78, 0xF0, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00};
    EXPECT_EQ(CalcTableChecksum(a, 8), 3u);
    EXPECT_EQ(CalcTableChecksum(b, 8), 0u) << "modulo 2^32";
    // The sum passes 2^32 here too: the first two words wrap to 0x02345678 and the third makes
    // 0x22345678. The unsigned literals wrap in the same way.
    EXPECT_EQ(CalcTableChecksum(c, 12), 0x12345678u + 0xF0000000u + 0x20000000u);
    EXPECT_EQ(CalcTableChecksum(a, 0), 0u);
}

TEST(FontData, SmallFontTablesAndLocations)
{
    auto t = SmallFont(true);
    // Glyph 0 of 0x20 bytes: the short loca holds 0x0010 for glyph 1.
    t["glyf"].clear();
    t["loca"].clear();
    // "glyf" and "loca" are replaced as a pair, since locations only fit the outlines they were
    // made for; "maxp" then has to state the same two glyphs.
    GlyphTables({Bytes(0x20, 0), BoxGlyph(1)}, true, t["glyf"], t["loca"]);
    t["maxp"] = Maxp10(2);
    const Bytes bytes = Sfnt(t);
    auto font = Parse(bytes);
    ASSERT_TRUE(font->HasTables());
    EXPECT_TRUE(font->loca->m_bShort);
    // A short location is half the byte offset, 0x20 / 2 = 0x10, and entry 1 starts at byte 2 of
    // the table.
    EXPECT_EQ(Get16(bytes.data() + font->FindEntry(u"loca")->m_offset + 2), 0x0010u);
    EXPECT_EQ(font->loca->GetOffset(1), 0x20u);
    // There is one location more than there are glyphs, because a glyph's length is the next
    // location minus its own.
    EXPECT_EQ(font->loca->m_nCount, 3);
    EXPECT_EQ(font->glyf->GetGlyphLength(0), 0x20);
    EXPECT_EQ(font->glyf->GetGlyphLength(2), 0) << "past the last location";
    EXPECT_EQ(font->cvt->m_values.size(), 5u);
    EXPECT_EQ(font->cvt->m_values[4], 5);
    // The angle is a signed 16.16 number: -12.5 is stored as 0xFFF38000.
    EXPECT_FLOAT_EQ(font->post->italicAngle, -12.5f);
    EXPECT_EQ(font->post->underlinePosition, -75);
    EXPECT_EQ(font->os2->yStrikeoutPosition, 250);
    EXPECT_EQ(font->os2->achVendID, zwstr(u"TEST"));
    EXPECT_EQ(font->os2->sxHeight, 0) << "absent from version 1";
    EXPECT_EQ(font->os2->ulCodePageRange1, 1u);
    // The 16-bit field has to be read as signed: -100 is stored as 0xFF9C, which would otherwise
    // give 65436.
    EXPECT_EQ(font->head->xMin, -100);
    EXPECT_EQ(font->hhea->descender, -200);
    EXPECT_EQ(font->maxp->maxComponentDepth, 13);
}

TEST(FontData, LocationsThatRunBackwardsOrPastGlyfMakeTheirGlyphEmpty)
{
    auto t = SmallFont(false);
    // The long format takes four bytes an entry, so entry 2, the end of glyph 1, starts at byte 8.
    // The reference edits the table in place before Sfnt joins it.
    Bytes& loca = t["loca"];
    // Glyph 1 ends before it starts; glyph 5 ends far past "glyf".
    loca[4 * 2 + 0] = 0;
    loca[4 * 2 + 1] = 0;
    loca[4 * 2 + 2] = 0;
    loca[4 * 2 + 3] = 2;
    // Entry 6 is the end of glyph 5; this top byte puts it at 0x7F000000 or beyond.
    loca[4 * 6 + 0] = 0x7F;
    auto font = Parse(Sfnt(t));
    EXPECT_EQ(font->glyf->GetGlyphLength(1), 0);
    EXPECT_EQ(font->glyf->GetGlyphLength(5), 0);
    EXPECT_GT(font->glyf->GetGlyphLength(0), 0);
    // Starting from -1 shows that the call itself sets the length to 0 when it returns no data.
    int length = -1;
    EXPECT_EQ(font->glyf->GetGlyphData(5, length), nullptr);
    EXPECT_EQ(length, 0);
}

// Subtables: the first accepted format-4 map ends the search; symbol subtables map through the
// page of usFirstCharIndex; format 0 and 2 maps stand behind the main map.
TEST(FontData, CharacterMapsByEncoding)
{
    struct Case
    {
        const char* what;
        std::vector<Subtable> subtables;
        // Goes into "OS/2" as usFirstCharIndex, whose high byte is the page for symbol maps.
        int firstChar;
        std::vector<std::pair<WCHAR, int>> lookups;
        bool symbolOnly;
    };
    // A format-0 subtable is a 6-byte header and one glyph byte for each of 256 codes: 262 bytes,
    // or 0x0106. The glyph of a code is therefore at byte 6 + code.
    Bytes format0(262, 0);
    format0[0] = 0;
    format0[1] = 0;
    format0[2] = 1;
    format0[3] = 6; // length 262
    format0[6 + 'A'] = 2;
    format0[6 + 'z'] = 5;
    // In the first case the page of 0xF020 is 0xF000, so 0x41 is found as 0xF041, while 0x141 has
    // a high byte of its own and stays unmapped. In the fourth case format 0 does hold 'A' as
    // glyph 2, yet 0 is expected: once a format-4 map is present it alone answers, even when its
    // subtable comes second.
    const std::vector<Case> cases = {
        {"a symbol map answers the page plus the low byte",
         {{3, 0, Format4({{0xF041, 1}, {0xF042, 2}})}},
         0xF020,
         {{0x41, 1}, {0xF042, 2}, {0x141, 0}, {0xF043, 0}},
         true},
        {"the first format-4 map hides later ones, even Unicode ones",
         {{3, 0, Format4({{0xF041, 1}})}, {3, 1, Format4({{'B', 2}})}},
         0xF020,
         {{'A', 1}, {'B', 0}},
         true},
        {"non-Windows subtables are skipped",
         {{1, 0, Format4({{'A', 5}})}, {3, 1, Format4({{'A', 1}})}},
         0x20,
         {{'A', 1}},
         false},
        {"a format-0 map stands behind the main map",
         {{3, 1, format0}, {3, 1, Format4({{'B', 2}})}},
         0x20,
         {{'A', 0}, {'B', 2}},
         false},
        {"a format-0 map alone",
         {{3, 1, format0}},
         0x20,
         {{'A', 2}, {'z', 5}, {0x100, 0}, {'q', 0}},
         false},
        {"no accepted subtable: symbol-only, everything glyph 0",
         {{3, 10, Format4({{'A', 1}})}},
         0x20,
         {{'A', 0}},
         true},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a fresh table map, so nothing carries over from the case before.
        auto t = SmallFont();
        t["cmap"] = Cmap(c.subtables);
        t["OS/2"] = Os2(1, c.firstChar, 800, 900, 250);
        auto font = Parse(Sfnt(t));
        for (auto& lookup : c.lookups)
            EXPECT_EQ(font->cmap->GetGlyph(lookup.first), lookup.second) << c.what << ": " << std::hex << (int)lookup.first;
        EXPECT_EQ(font->cmap->IsSymbolOnly(), c.symbolOnly) << c.what;
    }
}

// A format-4 map of many segments finds each code's segment, the first one in the table that ends
// at or after the code: in rising order, codes between, before and after the segments answer 0;
// a damaged map whose ends fall back is taken in its own order, so a code that a later, lower
// segment holds stays unmapped behind the earlier one.
TEST(FontData, AFormatFourMapFindsTheFirstSegmentEndingAtOrAfterTheCode)
{
    auto parse = [](const Bytes& subtable)
    {
        auto t = SmallFont();
        t["cmap"] = Cmap({{3, 1, subtable}});
        return Parse(Sfnt(t));
    };

    // 600 segments of one code each, 7 apart: 0x100 is glyph 1, 0x107 is glyph 2, and 0x1161 is
    // glyph 600. The six codes between neighbours belong to no segment.
    std::vector<std::pair<unsigned, unsigned>> rising;
    for (unsigned i = 0; i < 600; i++)
        rising.emplace_back(0x100 + 7 * i, 1 + i);
    auto font = parse(Format4InOrder(rising));
    for (unsigned code = 0; code < 0x100 + 7 * 600 + 20; code++)
    {
        // For 0x107 the distance 7 divides evenly and gives glyph 1 + 1 = 2; 0x108 leaves 1 and
        // must give 0. The test for 0x100 comes first because the unsigned subtraction would wrap
        // below it.
        const bool held = code >= 0x100 && (code - 0x100) % 7 == 0 && (code - 0x100) / 7 < 600;
        ASSERT_EQ(font->cmap->GetGlyph((WCHAR)code), held ? (int)(1 + (code - 0x100) / 7) : 0) << std::hex << code;
    }
    // Format 4 closes with a segment that ends at 0xFFFF, and that code must still answer 0.
    EXPECT_EQ(font->cmap->GetGlyph(0xFFFF), 0);

    // For 0x40 the first segment ending at or after it is the one at 0x50, which starts too late.
    // For 0x60 the first two end too early, and the third matches.
    auto damaged = parse(Format4InOrder({{0x50, 3}, {0x40, 4}, {0x60, 5}}));
    EXPECT_EQ(damaged->cmap->GetGlyph(0x50), 3);
    EXPECT_EQ(damaged->cmap->GetGlyph(0x40), 0) << "behind the first segment, which ends later";
    EXPECT_EQ(damaged->cmap->GetGlyph(0x60), 5);
}

// A format-2 map of one-byte codes (subheader 0) and the two-byte codes of lead byte 0x81, read
// for an encoding-3 subtable through code page 936: 0x81 0x40 is U+4E02.
TEST(FontData, AFormatTwoMapTakesDoubleByteCodes)
{
    Bytes m;
    Put16(m, 2);
    Put16(m, 0); // length, set below
    Put16(m, 0);
    // Each of the 256 keys is a subheader's index times 8, so lead byte 0x81 selects subheader 1
    // and every other byte subheader 0.
    for (int i = 0; i < 256; i++)
        Put16(m, i == 0x81 ? 8 : 0);
    // Subheader 0: one-byte codes 0x41..0x42 at glyph array entries 0..1.
    // Subheader 1: trail bytes 0x40..0x41 at entries 2..3, idDelta 10.
    const unsigned arrayAt = 6 + 512 + 16;
    // A subheader is four words: first code, number of codes, idDelta and idRangeOffset. The glyph
    // array begins after the 6-byte header, 512 bytes of keys and two subheaders of 8 bytes, at
    // byte 534.
    Put16(m, 0x41);
    Put16(m, 2);
    Put16(m, 0);
    // idRangeOffset counts from its own position, byte 524 here, so 10 reaches the array at 534.
    Put16(m, arrayAt - (6 + 512 + 6));
    Put16(m, 0x40);
    Put16(m, 2);
    Put16(m, 10);
    // This field is at byte 532 and its glyphs begin two entries into the array, at 538, which
    // makes the offset 6.
    Put16(m, arrayAt + 4 - (6 + 512 + 8 + 6));
    for (unsigned g : {1u, 2u, 3u, 0u})
        Put16(m, g);
    // The length is known only now: 534 bytes and four entries of 2 make 542, stored high byte
    // first.
    m[2] = (unsigned char)(m.size() >> 8);
    m[3] = (unsigned char)m.size();
    auto t = SmallFont();
    t["cmap"] = Cmap({{3, 3, m}});
    auto font = Parse(Sfnt(t));
    ASSERT_NE(font->cmap->m_pMaps, nullptr);
    EXPECT_EQ(font->cmap->m_pMaps->m_format, 2);
    EXPECT_EQ(font->cmap->GetGlyph(u'A'), 1);
    EXPECT_EQ(font->cmap->GetGlyph(u'B'), 2);
    EXPECT_EQ(font->cmap->GetGlyph(0x4E02), 13) << "0x81 0x40: entry 3 + idDelta 10";
    // idDelta is added only to entries other than zero; otherwise this code would answer glyph 10.
    EXPECT_EQ(font->cmap->GetGlyph(0x4E04), 0) << "0x81 0x41: a zero entry";
    EXPECT_EQ(font->cmap->GetGlyph(u'C'), 0) << "outside the subheader's range";
}

TEST(FontData, MaxpHalfKeepsOnlyTheGlyphCount)
{
    auto t = SmallFont();
    Bytes maxp;
    // A version 0.5 table ends after the glyph count, at 6 bytes, so the later fields have nothing
    // to read and stay 0.
    Put32(maxp, 0x00005000);
    Put16(maxp, 6);
    t["maxp"] = maxp;
    auto font = Parse(Sfnt(t));
    EXPECT_EQ(font->maxp->version, 0x00005000u);
    EXPECT_EQ(font->maxp->numGlyphs, 6);
    EXPECT_EQ(font->maxp->maxPoints, 0);
    EXPECT_EQ(font->maxp->maxComponentDepth, 0);
}

// Every check of the outside bytes refuses the font with an int, never reads past them.
TEST(FontData, DamagedProgramsAreRefused)
{
    const Bytes good = Sfnt(SmallFont());
    // The undamaged font must pass first; otherwise the refusals below could come from a fault
    // common to all of them.
    ASSERT_FALSE(Refused(good));
    struct Case
    {
        const char* what;
        // Works on the table map before Sfnt joins it, so the directory is made for the damaged
        // table.
        std::function<void(std::map<std::string, Bytes>&)> damage;
    };
    // The edited bytes are fields of the tables. "head" 18 and 19 are unitsPerEm, "hhea" 35 is the
    // low byte of numberOfHMetrics, and "maxp" 4 is the high byte of numGlyphs, which makes at
    // least 32512 glyphs. In "cmap", byte 11 ends the first record's offset, and the subtable
    // starts at 12 with its doubled segment count at byte 6. A version 0 "OS/2" needs 78 bytes, so
    // 70 is too short.
    const std::vector<Case> cases = {
        {"no head", [](auto& t) { t.erase("head"); }},
        {"no hhea", [](auto& t) { t.erase("hhea"); }},
        {"no hmtx", [](auto& t) { t.erase("hmtx"); }},
        {"no maxp", [](auto& t) { t.erase("maxp"); }},
        {"no OS/2", [](auto& t) { t.erase("OS/2"); }},
        {"no post", [](auto& t) { t.erase("post"); }},
        {"no cmap", [](auto& t) { t.erase("cmap"); }},
        {"a bitmap-only font", [](auto& t) { t["bhed"] = t["head"]; }},
        {"a short head", [](auto& t) { t["head"].resize(40); }},
        {"unitsPerEm 0", [](auto& t) { t["head"][18] = t["head"][19] = 0; }},
        {"more long metrics than hmtx holds", [](auto& t) { t["hhea"][35] = 200; }},
        {"more glyphs than bearings", [](auto& t) { t["maxp"][4] = 0x7F; }},
        {"a cmap subtable past the table", [](auto& t) { t["cmap"][11] = 0xF0; }},
        {"a format-4 segment count past the table", [](auto& t) { t["cmap"][12 + 6] = 0x7F; }},
        {"an OS/2 version 0 cut short", [](auto& t) { t["OS/2"].resize(70); }},
    };
    for (const Case& c : cases)
    {
        auto t = SmallFont();
        c.damage(t);
        EXPECT_TRUE(Refused(Sfnt(t))) << c.what;
    }
    // The directory itself.
    Bytes wrongVersion = good;
    wrongVersion[0] = 0x12;
    EXPECT_TRUE(Refused(wrongVersion));
    Bytes tooMany = good;
    // The high byte of numTables: at least 32512 records of 16 bytes are claimed.
    tooMany[4] = 0x7F;
    EXPECT_TRUE(Refused(tooMany)) << "more records than bytes";
    Bytes pastEnd = good;
    // The first record follows the 12-byte header, and its offset field is 8 bytes into it.
    pastEnd[12 + 8] = 0x7F; // the first table's offset
    EXPECT_TRUE(Refused(pastEnd));
    // The cuts fall inside the version, one byte short of the 12-byte header, inside the second
    // directory record (bytes 28 to 43), and twice further on, the last losing just 2 bytes.
    for (size_t cut : {size_t(3), size_t(11), size_t(40), good.size() / 2, good.size() - 2})
        EXPECT_TRUE(Refused(Bytes(good.begin(), good.begin() + (long)cut))) << cut << " bytes";
    EXPECT_FALSE(Parse(Bytes())->HasTables()) << "no bytes: no tables, nothing refused";
    // A start beyond the bytes.
    EXPECT_THROW(pdfFontData(good.data(), (int)good.size(), (int)good.size() + 1), int);
}

TEST(FontData, CffProgramsAreReadAsKindZero)
{
    auto t = SmallFont();
    t.erase("glyf");
    t.erase("loca");
    // Four bytes are enough, as the outlines in "CFF " are not needed for the values checked here.
    t["CFF "] = {1, 0, 4, 1};
    auto font = Parse(Sfnt(t, 0x4F54544F));
    EXPECT_EQ(font->GetKind(), 0);
    // Both pointers stay null for this kind, so code that uses outlines has to check before
    // following them.
    EXPECT_EQ(font->glyf, nullptr);
    EXPECT_EQ(font->loca, nullptr);
}

TEST(FontData, AFontThePlatformCannotSupplyHasNoTables)
{
    // The cast gives the null a type and so selects the constructor that takes a font pointer.
    pdfFontData none(static_cast<const eg_gi::eg_win_font*>(nullptr));
    EXPECT_FALSE(none.HasTables());
    EXPECT_EQ(none.GetFontSize(), 0);
}

// Small fonts made by fontTools: a (3,0) symbol font and a "maxp" of version 0.5.
TEST(FontData, FontToolsSymbolFontAndMaxpHalf)
{
    const std::string python = FontPython();
    if (python.empty()) GTEST_SKIP() << "fontTools is not installed";
    testsupport::TempDir dir("ftsym");
    const std::string script = dir.Native("make.py");
    // The script saves one font twice: first with a single (3,0) map, then with "maxp" set to
    // version 0.5. The glyph order fixes the indices expected below: space is 1, a is 2 and b is
    // 3.
    const char* source = R"PY(
import sys
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
def box():
    p = TTGlyphPen(None)
    p.moveTo((50, 0)); p.lineTo((50, 700)); p.lineTo((450, 700)); p.lineTo((450, 0)); p.closePath()
    return p.glyph()
names = ['.notdef', 'space', 'a', 'b']
fb = FontBuilder(1000, isTTF=True)
fb.setupGlyphOrder(names)
fb.setupCharacterMap({0xF020: 'space', 0xF041: 'a', 0xF042: 'b'})
sub = cmap_format_4(4)
sub.platformID, sub.platEncID, sub.language = 3, 0, 0
sub.cmap = {0xF020: 'space', 0xF041: 'a', 0xF042: 'b'}
fb.font['cmap'].tables = [sub]
fb.setupGlyf({n: box() for n in names})
fb.setupHorizontalMetrics({n: (500, 50) for n in names})
fb.setupHorizontalHeader(ascent=800, descent=-200)
fb.setupNameTable({'familyName': 'Sym', 'styleName': 'Regular'})
fb.setupOS2(usFirstCharIndex=0xF020, usLastCharIndex=0xF042, version=1)
fb.setupPost()
fb.save(sys.argv[1])
fb.font['maxp'].tableVersion = 0x00005000
fb.save(sys.argv[2])
)PY";
    WriteFile(script, source, strlen(source));
    int code = 0;
    // The quotes keep paths with spaces whole. The first path receives the symbol font, the second
    // the "maxp" variant.
    const std::string out = RunTool(python + " '" + script + "' '" + dir.Native("sym.ttf") + "' '" +
                                        dir.Native("half.ttf") + "'",
                                    code);
    ASSERT_EQ(code, 0) << out;
    const Bytes symbol = ReadFile(dir.Native("sym.ttf"));
    auto font = Parse(symbol);
    // The lookup of 0x41 depends on this value: its page 0xF000 turns the code into 0xF041, glyph
    // 2. With another page the checks below would fail for a reason outside the parser.
    ASSERT_EQ(font->os2->usFirstCharIndex, 0xF020) << "fontTools kept the first character";
    EXPECT_EQ(font->cmap->GetGlyph(0x41), 2);
    EXPECT_EQ(font->cmap->GetGlyph(0xF041), 2);
    EXPECT_EQ(font->cmap->GetGlyph(0x42), 3);
    EXPECT_EQ(font->cmap->GetGlyph(0x141), 0);
    EXPECT_TRUE(font->cmap->IsSymbolOnly());
    auto half = Parse(ReadFile(dir.Native("half.ttf")));
    EXPECT_EQ(half->maxp->version, 0x00005000u);
    EXPECT_EQ(half->maxp->numGlyphs, 4);
    EXPECT_EQ(half->maxp->maxPoints, 0);
    EXPECT_EQ(half->maxp->maxStackElements, 0);
}
} // namespace
