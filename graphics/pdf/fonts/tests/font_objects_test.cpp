// Descriptors and their shared table, the /FontDescriptor dictionary, ToUnicode maps, widths and
// the font dictionaries.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/fonts/pdfmapinfo.h"
#include "graphics/pdf/fonts/pdftounicodemap.h"
#include "graphics/pdf/fonts/tests/font_test_util.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/render/egitems.h"

#include <windows.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace eg_pdf;
using namespace font_test;

namespace
{
// Only the low byte of a character is kept, which is enough for the ASCII names compared here. A
// character such as U+4E16 would come out as the single byte 0x16.
std::string Ascii(const zwstr& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); i++)
        out.push_back((char)text.GetAt(i));
    return out;
}

int IntegerOf(const pdfDictionary& d, const zwstr& key)
{
    return d.GetInteger(key.GetString());
}

std::string LiteralOf(const pdfDictionary& d, const zwstr& key)
{
    // A missing key and an item of another type both give "". A test that expects a real literal
    // fails in either case, but an expected "" could not tell them apart.
    const auto* literal = dynamic_cast<const pdfLiteral*>(d.Find(key.GetString()));
    return literal ? literal->GetText() : std::string();
}

// The object a /Key n 0 R entry refers to.
pdfDictionary* Referenced(const pdfDictionary& d, const zwstr& key)
{
    // The reference is unwrapped in three steps: the pdfRefPtr stored under the key, the
    // pdfReference it holds, and the object behind that. A missing key or an item of another type
    // gives nullptr, so callers assert on the result before they use it.
    const auto* pointer = dynamic_cast<const pdfRefPtr*>(d.Find(key.GetString()));
    const auto* reference = pointer ? dynamic_cast<const pdfReference*>(pointer->GetItem()) : nullptr;
    return reference ? dynamic_cast<pdfDictionary*>(reference->GetObject()) : nullptr;
}

std::string NameOf(const pdfDictionary& d, const zwstr& key)
{
    // The stored text includes the slash, so expected names are written as "/Type0" and not
    // "Type0". A missing key gives "".
    const auto* name = dynamic_cast<const pdfName*>(d.Find(key.GetString()));
    return name ? Ascii(name->m_text) : std::string();
}

// A descriptor over a small font with the given em, ascent and advance of glyph 1.
std::unique_ptr<ftOpenTypeDescriptor> SmallDescriptor(int unitsPerEm, int winAscent, int advance,
                                                      int os2Version = 1, bool symbol = false)
{
    // The tables are replaced in the map before Sfnt turns it into bytes; changing t afterwards
    // would have no effect on the font. A symbol font differs in two places: its first character
    // is 0xF020 instead of 0x20, and its cmap is a (3, 0) one that maps 0xF041 to glyph 1.
    auto t = SmallFont();
    t["head"] = Head(unitsPerEm, 0);
    t["OS/2"] = Os2(os2Version, symbol ? 0xF020 : 0x20, 800, winAscent, 250, 480, 700);
    Bytes& hmtx = t["hmtx"];
    // A long metric in hmtx takes four bytes, the advance and then the side bearing, so glyph 1
    // begins at offset 4. The advance is big-endian: 1229 is 0x04CD and is stored as 04 CD.
    hmtx[4] = (unsigned char)(advance >> 8);
    hmtx[5] = (unsigned char)advance;
    if (symbol) t["cmap"] = Cmap({{3, 0, Format4({{0xF041, 1}})}});
    const Bytes bytes = Sfnt(t);
    return std::make_unique<ftOpenTypeDescriptor>(new pdfFontData(bytes.data(), (int)bytes.size(), 0), u"Small");
}

// Tests build a document before they ask for shared descriptors, because construction empties the
// descriptor table and so keeps one test's fonts out of the next one's counts.
class TestDocument : public pdfDocument
{
};

// This test needs the real DejaVu Sans, since the expected numbers are that face's own. The
// descriptor keeps font units while the dictionary holds thousandths of the em: 1901 x 1000 / 2048
// = 928.2 gives 928, -483 gives -235.8 and so -236, and 1255 gives 612.8 and so 613. The last two
// show that metrics are rounded and not truncated.
TEST(FontDescriptor, DejaVuSansMetricsAndDictionary)
{
    TestDocument document;
    eg_gi::eg_win_font source(Logfont(u"DejaVu Sans"));
    ftOpenTypeDescriptor* d = GetFontDescriptor(&source);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ascii(d->m_name), "DejaVu Sans");
    EXPECT_EQ(d->GetGlyph(u'A'), 36);
    EXPECT_EQ(d->GetGlyphWidth(36), 684);
    EXPECT_EQ(d->GetCodeWidth('A'), 684);
    EXPECT_EQ(d->m_unitsPerEm, 2048);
    pdfFontDescriptor dict(&document, d);
    EXPECT_EQ(NameOf(dict, pdfFontDescriptorKeys::Type), "/FontDescriptor");
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::Ascent), 928);
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::Descent), -236);
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::CapHeight), 928);
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::XHeight), 613);
    // Flags holds 32 for a nonsymbolic font and 4 for a symbolic one, the two bits the PDF format
    // defines for this. IsSymbolic has to agree with them.
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::Flags), 32);
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::FontWeight), 400);
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::StemV), 0);
    EXPECT_EQ(dict.IsSymbolic(), 0);
    // These are the unscaled counterparts of the dictionary values above, so the descent is -483
    // here and -236 there.
    const XFont_Metrics metrics = d->GetMetrics();
    EXPECT_EQ(metrics.m_unitsPerEm, 2048);
    EXPECT_EQ(metrics.m_ascent, 1901);
    EXPECT_EQ(metrics.m_descent, -483);
    EXPECT_EQ(metrics.m_capHeight, 1901);
    EXPECT_EQ(metrics.m_xHeight, 1255);
    EXPECT_EQ(&d->GetMetrics(), &d->GetMetrics()) << "made once and kept";
}

TEST(FontDescriptor, AWeightClassOutsideOneToNineHundredIsLeftOut)
{
    TestDocument document;
    // The values sit on both sides of each limit: 99 and 901 are out, 100 and 900 are in. 65535
    // fills both bytes of the field and has to be refused like the others outside the range.
    for (int weight : {0, 99, 100, 400, 900, 901, 1000, 65535})
    {
        auto t = SmallFont();
        t["head"] = Head(1000, 0);
        Bytes os2 = Os2(1, 0x20, 800, 900, 250);
        // The weight class is the 16-bit big-endian field at offset 4 of OS/2. For 900, which is
        // 0x0384, the bytes are 03 84.
        os2[4] = (unsigned char)(weight >> 8);
        os2[5] = (unsigned char)weight;
        t["OS/2"] = os2;
        const Bytes bytes = Sfnt(t);
        ftOpenTypeDescriptor d(new pdfFontData(bytes.data(), (int)bytes.size(), 0), u"Small");
        pdfFontDescriptor dict(&document, &d);
        // The item itself is looked up because the rule is about the key being absent, not about
        // it holding some particular number.
        const pdfItem* item = dict.Find(pdfFontDescriptorKeys::FontWeight.GetString());
        if (weight >= 100 && weight <= 900)
            EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::FontWeight), weight);
        else
            EXPECT_EQ(item, nullptr) << weight;
    }
}

// Lookup ignores the case of the family name, so "arial" and "Arial" give the same pointer. The
// bold face gets a descriptor of its own, which is why three fonts leave two entries in the table.
TEST(FontDescriptor, FacesShareOneDescriptorPerNameIgnoringCaseAndStyle)
{
    TestDocument document;
    EXPECT_EQ(GetFontDescriptorCount(), 0) << "a new document starts with an empty table";
    eg_gi::eg_win_font lower(Logfont(u"arial"));
    eg_gi::eg_win_font upper(Logfont(u"Arial"));
    eg_gi::eg_win_font bold(Logfont(u"Arial", FW_BOLD));
    ftOpenTypeDescriptor* a = GetFontDescriptor(&lower);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetFontDescriptor(&upper), a);
    ftOpenTypeDescriptor* b = GetFontDescriptor(&bold);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(GetFontDescriptorCount(), 2);
    EXPECT_EQ(GetFontDescriptor(nullptr), nullptr);
    EXPECT_GT(b->m_weight, a->m_weight);
    // The first document is still alive here, so it is the construction of a document that empties
    // the table, not the destruction of the previous one. The pointers a and b are not used after
    // this line.
    TestDocument next;
    EXPECT_EQ(GetFontDescriptorCount(), 0);
}

// The computations from the tables, on fonts made to the numbers.
TEST(FontDescriptor, WidthsAndMetricsInThousandths)
{
    TestDocument document;
    auto d2048 = SmallDescriptor(2048, 1854, 1229);
    EXPECT_EQ(d2048->GetGlyphWidth(1), 600) << "600.1 truncated";
    EXPECT_EQ(d2048->ToThousandths(1854), 905) << "905.27 rounded";
    // -1025 x 1000 / 2048 is -500.49, and the nearest whole number is -500. Rounding down would
    // give -501.
    EXPECT_EQ(d2048->ToThousandths(-1025), -500) << "half away from zero";
    auto d1000 = SmallDescriptor(1000, 905, 1229);
    EXPECT_EQ(d1000->GetGlyphWidth(1), 1229) << "an em of 1000 keeps the advance";
    EXPECT_EQ(d1000->GetGlyphWidth(0), 500);
    // Glyph 4 has no long metric of its own. It returns 1229, the advance written for glyph 1,
    // because that is the last long metric in hmtx and later glyphs repeat it.
    EXPECT_EQ(d1000->GetGlyphWidth(4), 1229) << "past the long metrics: the last one";
    EXPECT_EQ(d1000->m_xHeight, 597) << "version 1: round(905 x 0.66)";
    EXPECT_EQ(d1000->m_capHeight, 800) << "version 1: the hhea ascender";
    EXPECT_EQ(d1000->m_descent, -250);
    EXPECT_EQ(d1000->m_weight, 700);
    EXPECT_EQ(d1000->m_strikeoutPosition, 250);
    EXPECT_FLOAT_EQ(d1000->m_italicAngle, -12.5f);
    EXPECT_EQ(d1000->GetCodeWidth('A'), 1229);
    EXPECT_EQ(d1000->GetCodeWidth('Z'), 500) << "unmapped: glyph 0";
    // SmallDescriptor passes 480 and 700 to Os2 for both versions, but OS/2 has x-height and cap
    // height fields only from version 2 on. Version 1 therefore falls back to the 597 and 800
    // above, while version 2 reports the stored values.
    auto v2 = SmallDescriptor(1000, 905, 1229, 2);
    EXPECT_EQ(v2->m_xHeight, 480);
    EXPECT_EQ(v2->m_capHeight, 700);
    pdfFontDescriptor dict(&document, d1000.get());
    EXPECT_EQ(LiteralOf(dict, pdfFontDescriptorKeys::FontBBox), "[-100 -200 900 800]");
    EXPECT_EQ(IntegerOf(dict, pdfFontDescriptorKeys::Flags), 32);
    auto symbol = SmallDescriptor(1000, 905, 600, 1, true);
    pdfFontDescriptor symbolic(&document, symbol.get());
    EXPECT_EQ(IntegerOf(symbolic, pdfFontDescriptorKeys::Flags), 4);
    EXPECT_EQ(symbolic.IsSymbolic(), 1);
    // The caller asks for plain 'A', 0x41, yet the cmap holds only 0xF041. The lookup has to move
    // the character into the font's 0xF000 range to find glyph 1.
    EXPECT_EQ(symbol->GetGlyph(u'A'), 1);
}

TEST(FontDescriptor, FontsWithoutTrueTypeOutlinesHaveNone)
{
    // The font becomes an OpenType one with CFF outlines: glyf and loca go, a "CFF " table comes
    // in, and the sfnt version is the tag OTTO. The trailing space belongs to the name, since
    // table tags have four characters.
    auto t = SmallFont();
    t.erase("glyf");
    t.erase("loca");
    t["CFF "] = {1, 0, 4, 1};
    const Bytes cff = Sfnt(t, 0x4F54544F);
    // The constructor reports failure by throwing an int, so code that builds a descriptor
    // directly has to catch that type. Empty font data fails in the same way.
    EXPECT_THROW(ftOpenTypeDescriptor(new pdfFontData(cff.data(), (int)cff.size(), 0), u"Cff"), int);
    EXPECT_THROW(ftOpenTypeDescriptor(new pdfFontData(nullptr, 0, 0), u"None"), int);
}

// ---------------------------------------------------------------- ToUnicode

void Fill(pdfMapInfo& map, const std::vector<std::pair<WORD, int>>& pairs)
{
    // Both containers are filled directly, without AddChars, so a test can pair characters and
    // glyphs freely. Two characters with the same glyph leave two entries in m_charMap but one in
    // m_glyphSet.
    for (auto& p : pairs)
    {
        map.m_charMap[p.first] = p.second;
        map.m_glyphSet[p.second] = 0;
    }
}

std::string CMapOf(const std::vector<std::pair<WORD, int>>& pairs)
{
    // No descriptor is needed, because the glyphs are given by the test and not looked up in a
    // font.
    pdfMapInfo map(nullptr);
    Fill(map, pairs);
    return pdfToUnicodeMap::BuildText(map);
}

// The header stops right after begincodespacerange, so the expected bodies begin with the lowest
// and highest glyph. Texts are compared byte for byte, including the mix of \n and \r\n.
const std::string kHeader = "/CIDInit/ProcSet findresource begin\n"
                            "12 dict begin begincmap\n"
                            "/CIDSystemInfo<</Registry (Adobe)/Ordering (UCS)/Supplement 0>>def\n"
                            "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
                            "1 begincodespacerange\r\n";
const std::string kTrailer = "endcmap\n"
                             "CMapName currentdict /CMap defineresource pop end end\n";

TEST(ToUnicodeMap, RangesAndSingleMappings)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<WORD, int>> characters;
        std::string body; // between the header and the trailer
    };
    // Mappings are grouped by character minus glyph. A, B, C and a all give 29 (65 - 36, 97 - 68),
    // so one range from 0x24 to 0x44 starting at U+0041 covers them; A with 36 and B with 40 give
    // 29 and 26 and stay single. U+4E00 and U+4E0A share the difference 19718, but glyphs 0x00FA
    // and 0x0104 differ in the high byte, which a range may not cross. A group of one is written
    // as bfchar, after the ranges.
    const std::vector<Case> cases = {
        {"one difference: one range", {{'A', 36}, {'B', 37}, {'C', 38}, {'a', 68}},
         "<0024><0044>\r\nendcodespacerange\r\n1 beginbfrange\r\n<0024><0044><0041>\r\nendbfrange\r\n"},
        {"A and x: one range over unused glyphs", {{'A', 36}, {'x', 91}},
         "<0024><005B>\r\nendcodespacerange\r\n1 beginbfrange\r\n<0024><005B><0041>\r\nendbfrange\r\n"},
        {"different differences: single mappings", {{'A', 36}, {'B', 40}},
         "<0024><0028>\r\nendcodespacerange\r\n2 beginbfchar\r\n<0024><0041>\r\n<0028><0042>\r\nendbfchar\r\n"},
        {"high bytes differ: two groups", {{0x4E00, 250}, {0x4E0A, 260}},
         "<00FA><0104>\r\nendcodespacerange\r\n2 beginbfchar\r\n<00FA><4E00>\r\n<0104><4E0A>\r\nendbfchar\r\n"},
        {"one character", {{0x4E16, 1234}},
         "<04D2><04D2>\r\nendcodespacerange\r\n1 beginbfchar\r\n<04D2><4E16>\r\nendbfchar\r\n"},
        {"two characters without a glyph", {{0xE000, 0}, {0xE001, 0}},
         "<0000><0000>\r\nendcodespacerange\r\n2 beginbfchar\r\n<0000><E000>\r\n<0000><E001>\r\nendbfchar\r\n"},
        {"ranges and singles together", {{'A', 36}, {'B', 37}, {' ', 5}},
         "<0005><0025>\r\nendcodespacerange\r\n1 beginbfrange\r\n<0024><0025><0041>\r\nendbfrange\r\n"
         "1 beginbfchar\r\n<0005><0020>\r\nendbfchar\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMapOf(c.characters), kHeader + c.body + kTrailer) << c.what;
    EXPECT_EQ(CMapOf({}), "") << "no characters: no map";
}

TEST(ToUnicodeMap, TheStreamIsMadeOnceAtSave)
{
    TestDocument document;
    // Uncompressed, the stream data is the map's text itself and can be compared with kHeader.
    document.GetOptions().m_bCompressStreams = 0;
    pdfMapInfo characters(nullptr);
    Fill(characters, {{'A', 36}});
    pdfToUnicodeMap map(&document, &characters);
    map.PrepareForSave();
    ASSERT_NE(map.GetStream(), nullptr);
    // The bytes are copied before the second call, so the later comparison is not between a buffer
    // and itself.
    const std::string first(map.GetStream()->GetData(), (size_t)map.GetStream()->GetLength());
    EXPECT_EQ(first.substr(0, kHeader.size()), kHeader);
    // A character added after the first PrepareForSave does not reach the stream, so characters
    // have to be complete before saving.
    characters.m_charMap['B'] = 37;
    map.PrepareForSave();
    EXPECT_EQ(std::string(map.GetStream()->GetData(), (size_t)map.GetStream()->GetLength()), first);
}

// ---------------------------------------------------------------- widths and fonts

TEST(FontWidths, DefaultWidthAndWidthArrays)
{
    struct Case
    {
        std::vector<std::pair<int, int>> widths;
        int dw;
        std::string w;
    };
    // Pairs are glyph and width. Neighbouring glyphs share an array, so 36 to 38 form one and 72
    // opens another. When 300 and 301 are both 1000, that becomes the default and they are
    // dropped; what is left is the range 0 to 255 if it has one width, as with 500 and 500, or
    // arrays if it has two, as with 500 and 600. A 1000 next to a 900 sets no default, and W is
    // empty when nothing is left.
    const std::vector<Case> cases = {
        {{{36, 722}, {37, 667}, {38, 722}, {72, 556}}, 0, "[36[722 667 722]72[556]]"},
        {{{3, 500}, {17, 500}, {300, 1000}, {301, 1000}}, 1000, "[0 255 500]"},
        {{{3, 500}, {17, 600}, {300, 1000}, {301, 1000}}, 1000, "[3[500]17[600]]"},
        {{{300, 1000}, {301, 900}}, 0, "[300[1000 900]]"},
        {{{0, 750}}, 0, "[0[750]]"},
        {{{300, 1000}, {301, 1000}}, 1000, ""},
        // Without a default width nothing was dropped: one width for all runs as a single range.
        {{{1, 600}, {2, 600}, {40, 600}}, 0, "[0 255 600]"},
    };
    for (const Case& c : cases)
    {
        // The start value of -1 is never an expected one, so a BuildWidths that left dw unset
        // would be noticed.
        int dw = -1;
        EXPECT_EQ(pdfType0Font::BuildWidths(c.widths, dw), c.w);
        EXPECT_EQ(dw, c.dw) << c.w;
    }
}

TEST(FontObjects, Type0FontOverACidFontWithNamesWidthsAndFile)
{
    TestDocument document;
    auto descriptor = SmallDescriptor(1000, 905, 600);
    pdfType0Font font(&document, descriptor.get(), u"Times New Roman", 1, 0);
    EXPECT_EQ(NameOf(font, pdfFontKeys::Subtype), "/Type0");
    EXPECT_EQ(NameOf(font, pdfType0FontKeys::Encoding), "/Identity-H");
    // The six-letter tag is matched by pattern and not by value. The name is kept because the CID
    // font and the descriptor have to carry the very same tag.
    const std::string base = NameOf(font, pdfFontKeys::BaseFont);
    EXPECT_TRUE(std::regex_match(base, std::regex("/[A-Z]{6}\\+TimesNewRoman, Bold"))) << base;
    pdfCIDFont* cid = font.GetDescendant();
    ASSERT_NE(cid, nullptr);
    EXPECT_TRUE(cid->IsIndirect()) << "in the document's object table";
    EXPECT_EQ(NameOf(*cid, pdfFontKeys::BaseFont), base);
    EXPECT_EQ(NameOf(*cid, pdfFontKeys::Subtype), "/CIDFontType2");
    EXPECT_EQ(NameOf(*cid, pdfCIDFontKeys::CIDToGIDMap), "/Identity");
    EXPECT_EQ(NameOf(*font.GetDescriptor(), pdfFontDescriptorKeys::FontName), base);
    EXPECT_TRUE(font.HasKey(pdfFontKeys::ToUnicode));
    EXPECT_EQ(cid->ObjectIs(u"pdfCIDFont"), 1);
    EXPECT_EQ(cid->ObjectIs(u"pdfDictionary"), 1);

    const WCHAR text[] = u"ABBA";
    // Repeating the text, passing a null pointer or passing a length of 0 must leave the map as it
    // was after the first call.
    font.AddChars(text, 4);
    font.AddChars(text, 4);
    font.AddChars(nullptr, 3);
    font.AddChars(text, 0);
    pdfMapInfo* map = font.GetMapInfo();
    EXPECT_EQ(map->m_charMap.size(), 2u) << "each character once";
    EXPECT_EQ(map->m_lowest, u'A');
    EXPECT_EQ(map->m_highest, u'B');
    font.PrepareForSave();
    // Glyph 0 is 500 wide in this font and is in the glyph set after the save, yet W shows only
    // 600. The glyph the subsetter adds must not influence the widths.
    EXPECT_EQ(LiteralOf(*cid, pdfCIDFontKeys::W), "[0 255 600]");
    EXPECT_FALSE(cid->HasKey(pdfCIDFontKeys::DW));
    EXPECT_EQ(map->m_glyphSet.count(0), 1u) << "the subsetter added glyph 0";
    pdfDictionary* stream = Referenced(*font.GetDescriptor(), pdfFontDescriptorKeys::FontFile2);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->GetStream(), nullptr);
    const int length1 = stream->GetInteger(u"/Length1");
    EXPECT_GT(length1, 0);
    // Both outcomes are accepted, since deflating such a tiny font may not make it shorter.
    // /Length1 is the uncompressed length in either case.
    if (stream->HasKey(pdfStreamKeys::Filter))
        EXPECT_LT(stream->GetStream()->GetLength(), length1) << "compressed only when smaller";
    else
        EXPECT_EQ(stream->GetStream()->GetLength(), length1);
    EXPECT_NE(font.GetToUnicode()->GetStream(), nullptr);
}

TEST(FontObjects, UncompressedFontFilesAndCompressedOnes)
{
    for (int uncompressed : {1, 0})
    {
        TestDocument document;
        document.GetOptions().m_bUncompressedFontFiles = uncompressed;
        eg_gi::eg_win_font source(Logfont(u"DejaVu Sans"));
        pdfType0Font font(&document, &source, 1);
        EXPECT_EQ(NameOf(font, pdfType0FontKeys::Encoding), "/Identity-V");
        font.AddChars(u"Hello", 5);
        font.PrepareForSave();
        pdfDictionary* stream = Referenced(*font.GetDescriptor(), pdfFontDescriptorKeys::FontFile2);
        ASSERT_NE(stream, nullptr);
        const int length1 = stream->GetInteger(u"/Length1");
        EXPECT_GT(length1, 1000);
        if (uncompressed)
        {
            EXPECT_FALSE(stream->HasKey(pdfStreamKeys::Filter));
            EXPECT_EQ(stream->GetStream()->GetLength(), length1);
            // An uncompressed file begins directly with the sfnt version of TrueType outlines,
            // 0x00010000.
            EXPECT_EQ(Get32((const unsigned char*)stream->GetStream()->GetData()), 0x00010000u);
        }
        else
        {
            EXPECT_EQ(NameOf(*stream, pdfStreamKeys::Filter), "/FlateDecode");
            EXPECT_LT(stream->GetStream()->GetLength(), length1);
        }
    }
}

// The /ToUnicode key is there from construction, as the Type0 test shows before it adds
// characters. Saving without characters has to take it out again, because there is no map text to
// refer to.
TEST(FontObjects, EmptyCharacterMapWritesNoToUnicode)
{
    TestDocument document;
    auto descriptor = SmallDescriptor(1000, 905, 600);
    pdfType0Font font(&document, descriptor.get(), u"Small", 0, 0);
    font.PrepareForSave();
    EXPECT_FALSE(font.HasKey(pdfFontKeys::ToUnicode));
}

TEST(FontObjects, TrueTypeFontsNameAndEncodeButEmbedNothing)
{
    TestDocument document;
    auto plain = SmallDescriptor(1000, 905, 600);
    pdfTrueTypeFont font(&document, plain.get(), u"Liberation Serif", 2);
    EXPECT_EQ(NameOf(font, pdfFontKeys::Subtype), "/TrueType");
    EXPECT_EQ(NameOf(font, pdfFontKeys::BaseFont), "/LiberationSerif, Italic") << "no tag without embedding 2";
    EXPECT_EQ(NameOf(font, pdfFontKeys::Encoding), "/WinAnsiEncoding");
    EXPECT_TRUE(font.GetDescriptor()->IsIndirect());
    font.PrepareForSave();
    EXPECT_FALSE(font.GetDescriptor()->HasKey(pdfFontDescriptorKeys::FontFile2));

    auto symbol = SmallDescriptor(1000, 905, 600, 1, true);
    // Style 3 joins bold and italic, and the second option value 2 brings the subset tag. A
    // symbolic font gets no /Encoding.
    pdfTrueTypeFont tagged(&document, symbol.get(), u"Sym", 3, XPdfFontOptions(0, 2));
    EXPECT_TRUE(std::regex_match(NameOf(tagged, pdfFontKeys::BaseFont), std::regex("/[A-Z]{6}\\+Sym, BoldItalic")));
    EXPECT_FALSE(tagged.HasKey(pdfFontKeys::Encoding)) << "symbolic";
    // MakeFontName removes the spaces and adds neither a slash nor, for style 0, a suffix.
    EXPECT_EQ(pdfFont::MakeFontName(u"A B", 0), zwstr(u"AB"));
}
} // namespace
