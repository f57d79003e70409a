// The subsetter: which glyphs keep their outlines, the rebuilt "glyf" and "loca", the directory of
// the new file, and fontTools reading what was written.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/fonts/pdffontsubset.h"
#include "graphics/pdf/fonts/tests/font_test_util.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

using namespace eg_pdf;
using namespace font_test;

namespace
{
// The directory of a written font: tag to (checksum, offset, length).
struct Entry
{
    // The offset counts from the start of the font file. The length is the table's real length,
    // without the zeros that pad it to a multiple of four.
    unsigned long checksum, offset, length;
};

// Records stay in file order, so a test can compare the order of the tags as well as the tags. The
// caller must pass a font with a complete directory, because no size comes with the pointer.
std::vector<std::pair<std::string, Entry>> Directory(const BYTE* data)
{
    std::vector<std::pair<std::string, Entry>> out;
    const unsigned n = Get16(data + 4);
    for (unsigned i = 0; i < n; i++)
    {
        // The header takes 12 bytes and a record takes 16, so record 2 starts at 12 + 32 = 44.
        // Inside a record the tag is at 0, the checksum at 4, the offset at 8 and the length at
        // 12.
        const BYTE* r = data + 12 + 16 * i;
        // The tag has no terminating zero, so its length of 4 is given. This also keeps the
        // trailing space of "cvt ".
        out.push_back({std::string((const char*)r, 4), {Get32(r + 4), Get32(r + 8), Get32(r + 12)}});
    }
    return out;
}

// The result points into dir and is valid only as long as that vector. A directory made inside an
// expression may be searched only within that same expression. An absent tag gives null.
const Entry* Find(const std::vector<std::pair<std::string, Entry>>& dir, const std::string& tag)
{
    for (auto& e : dir)
        if (e.first == tag) return &e.second;
    return nullptr;
}

// The bytes of glyph g in a written font (long or short loca by the flag).
Bytes GlyphBytes(const BYTE* data, bool shortLoca, int g)
{
    auto dir = Directory(data);
    const Entry* loca = Find(dir, "loca");
    const Entry* glyf = Find(dir, "glyf");
    // A font without either table gives empty bytes, the same result as a glyph without an
    // outline.
    if (!loca || !glyf) return {};
    auto at = [&](int i) {
        // A short loca stores half the byte offset: a stored 13 means byte 26. A long loca stores
        // the byte offset itself.
        return shortLoca ? 2 * Get16(data + loca->offset + 2 * i) : Get32(data + loca->offset + 4 * i);
    };
    // A glyph has no length field; it ends where the next one begins. That is why loca holds one
    // entry more than there are glyphs, and why two equal neighbours mean an empty glyph.
    return Bytes(data + glyf->offset + at(g), data + glyf->offset + at(g + 1));
}

// A glyph for which the font hands out no data becomes empty bytes, so it compares equal to an
// empty slot read by GlyphBytes.
Bytes SourceGlyph(const pdfFontData& font, int g)
{
    int length = 0;
    const BYTE* p = font.glyf->GetGlyphData(g, length);
    return p ? Bytes(p, p + length) : Bytes();
}

// fontTools opens the file with checksums verified and reports, for each glyph id given, whether
// its outline (points and components) equals the source font's.
const char* kCheckScript = R"PY(
import sys, zlib
from fontTools.ttLib import TTFont, TTCollection
path, source, index = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(path, 'rb').read()
if data[:4] not in (b'\x00\x01\x00\x00', b'OTTO', b'true'):
    data = zlib.decompress(data)
    open(path, 'wb').write(data)
sub = TTFont(path, checkChecksums=2)
src = TTCollection(source).fonts[index] if index >= 0 else TTFont(source)
order = src.getGlyphOrder()
print('tables', ' '.join(t.strip() for t in sorted(sub.reader.tables.keys())))
sg, tg = src['glyf'], sub['glyf']
for gid in map(int, sys.argv[4:]):
    a, b = sg[order[gid]], tg[sub.getGlyphOrder()[gid]]
    same = a.numberOfContours == b.numberOfContours
    if a.isComposite():
        same = same and [src.getGlyphID(c.glyphName) for c in a.components] == [sub.getGlyphID(c.glyphName) for c in b.components]
    elif a.numberOfContours > 0:
        same = same and list(a.coordinates) == list(b.coordinates) and list(a.endPtsOfContours) == list(b.endPtsOfContours)
    hinted = hasattr(b, 'program') and len(b.program.getBytecode()) > 0
    metrics = sub['hmtx'][sub.getGlyphOrder()[gid]] == src['hmtx'][order[gid]]
    print(gid, 'same' if same else 'differs', 'empty' if b.numberOfContours == 0 else 'drawn',
          'hinted' if hinted else 'plain', 'metrics' if metrics else 'other-metrics')
print('numGlyphs', sub['maxp'].numGlyphs, 'longMetrics', sub['hhea'].numberOfHMetrics)
)PY";

// Checks a written subset with fontTools; the glyph ids must keep their outlines.
std::string CheckWithFontTools(const testsupport::TempDir& dir, const std::string& file, const std::string& source,
                               int faceIndex, const std::vector<int>& ids)
{
    // "skip" is a result of its own, so the caller can tell a machine without fontTools from a
    // font that fontTools rejects.
    const std::string python = FontPython();
    if (python.empty()) return "skip";
    const std::string script = dir.Native("check.py");
    WriteFile(script, kCheckScript, strlen(kCheckScript));
    // A faceIndex of -1 makes the script open the source as a single font; 0 or more picks a face
    // from a collection.
    std::string command = python + " '" + script + "' '" + file + "' '" + source + "' " + std::to_string(faceIndex);
    for (int id : ids)
        command += " " + std::to_string(id);
    int code = 0;
    std::string out = RunTool(command, code);
    // The tool's output is kept behind the prefix, so the caller's text searches miss and their
    // failure messages show what the tool said.
    if (code != 0) return "failed: " + out;
    return out;
}
} // namespace

// With hinting asked for and without: the same outlines and metrics, the font cut after the
// highest glyph used, the hinting programs only when asked for.
TEST(FontSubset, DejaVuSubsetKeepsTheUsedGlyphsAndTheirComponents)
{
    // The glyph ids, the slot count and the sampled positions below belong to this one face, so
    // another build of the font with a different glyph order would need new numbers.
    pdfFontData font(Logfont(u"DejaVu Sans"));
    ASSERT_TRUE(font.HasTables());
    struct Case
    {
        bool hinting;
        unsigned tables, searchRange, selector, rangeShift;
        std::string tags, toolTags, outline;
    };
    // The three search fields follow from the table count. For 9 tables the largest power of two
    // is 8, so searchRange is 8 * 16 = 128, the selector is 3 and rangeShift is 144 - 128 = 16.
    // For 6 tables it is 4, giving 64, 2 and 96 - 64 = 32.
    const Case cases[] = {
        {true, 9, 128, 3, 16, "cvt |fpgm|glyf|head|hhea|hmtx|loca|maxp|prep|", "cvt fpgm glyf head hhea hmtx loca maxp prep",
         "same drawn"},
        {false, 6, 64, 2, 32, "glyf|head|hhea|hmtx|loca|maxp|", "glyf head hhea hmtx loca maxp", "same drawn"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hinting ? "with hinting" : "without hinting");
        // The map is both input and output: the subset's constructor adds the glyphs it has to
        // keep. It is made anew for each case so that the second does not start with the additions
        // of the first.
        std::map<int, int> glyphs;
        for (WCHAR ch : {u'A', (WCHAR)0x1E08})
            glyphs[font.cmap->GetGlyph(ch)] = 0;
        // The third argument leaves "cmap" out of the new font, which is why no expected tag list
        // here names it.
        pdfFontSubSet subset(&font, glyphs, true, c.hinting);
        // Glyph 0, the composite's components and the component's own components (nested).
        std::vector<int> kept;
        for (auto& g : glyphs)
            kept.push_back(g.first);
        // Two ids went in and seven come out. A std::map iterates by key, so the list is in rising
        // order without sorting.
        EXPECT_EQ(kept, (std::vector<int>{0, 36, 38, 122, 137, 2310, 5923}));

        const BYTE* data = subset.GetData();
        ASSERT_GT(subset.GetSize(), (int)(12 + 16 * c.tables));
        EXPECT_EQ(Get32(data), 0x00010000u);
        EXPECT_EQ(Get16(data + 4), c.tables);
        EXPECT_EQ(Get16(data + 6), c.searchRange);
        EXPECT_EQ(Get16(data + 8), c.selector);
        EXPECT_EQ(Get16(data + 10), c.rangeShift);
        auto dir = Directory(data);
        std::string tags;
        for (auto& e : dir)
            tags += e.first + "|";
        EXPECT_EQ(tags, c.tags);
        // The first table's data starts directly behind the directory: 12 + 16 * 9 = 156 with
        // hinting and 12 + 16 * 6 = 108 without.
        EXPECT_EQ(dir.front().second.offset, 12 + 16 * c.tables);
        for (auto& e : dir)
        {
            EXPECT_EQ(e.second.offset % 4, 0u) << e.first;
            EXPECT_LE(e.second.offset + e.second.length, (unsigned long)subset.GetSize()) << e.first;
            // The length is rounded up to a multiple of four, for example 10 to 12, because table
            // checksums are sums of 32-bit words and include the padding.
            Bytes padded(data + e.second.offset, data + e.second.offset + ((e.second.length + 3) & ~3ul));
            // The checksum of "head" is defined with its checkSumAdjustment field taken as zero. A
            // plain sum over the stored bytes would count that field, so "head" is compared with
            // the source's entry below instead.
            if (e.first != "head")
            {
                EXPECT_EQ(CalcTableChecksum(padded.data(), (int)padded.size()), e.second.checksum) << e.first;
            }
            const ftTableDirectoryEntry* source = font.FindEntry(zwstr(e.first.c_str()).GetString());
            ASSERT_NE(source, nullptr);
            if (e.first == "head" || e.first == "cvt " || e.first == "fpgm" || e.first == "prep")
            {
                EXPECT_EQ(e.second.length, source->m_length) << e.first << " copied whole";
                EXPECT_EQ(e.second.checksum, source->m_checksum) << e.first;
                EXPECT_EQ(0, memcmp(data + e.second.offset, font.GetFontBytes() + source->m_offset, source->m_length));
            }
        }
        // The font ends at the highest glyph used: 5924 slots, 5925 locations, metrics to match.
        const unsigned long slots = 5924;
        // The subset keeps the loca format of its source, so the source's flag decides how the new
        // table is read.
        const bool shortLoca = font.loca->m_bShort;
        // 5925 entries make 11850 bytes in the short format and 23700 in the long one.
        EXPECT_EQ(Find(dir, "loca")->length, (slots + 1) * (shortLoca ? 2 : 4));
        // Byte 4 of "maxp" is numGlyphs, and byte 34 of "hhea", read next, is the number of long
        // metrics. Both have to agree with the cut tables, or a reader would run past the end of
        // "loca" or "hmtx".
        EXPECT_EQ(Get16(data + Find(dir, "maxp")->offset + 4), slots);
        const unsigned longs = Get16(data + Find(dir, "hhea")->offset + 34);
        EXPECT_EQ(longs, std::min<unsigned>(slots, font.hhea->numberOfHMetrics));
        // A long metric is an advance and a side bearing, 4 bytes together. The glyphs after the
        // last long metric store only a side bearing of 2 bytes and share its advance.
        EXPECT_EQ(Find(dir, "hmtx")->length, 4 * longs + 2 * (slots - longs));
        for (int g = 0; g < (int)slots; g++)
        {
            if (glyphs.count(g))
            {
                // Only with hinting can the bytes be compared directly. Without it the
                // instructions are gone, so here the slot just has to be filled, and fontTools
                // compares the outlines further down.
                if (c.hinting)
                {
                    EXPECT_EQ(GlyphBytes(data, shortLoca, g), SourceGlyph(font, g)) << "glyph " << g;
                }
                else
                {
                    EXPECT_FALSE(GlyphBytes(data, shortLoca, g).empty()) << "glyph " << g;
                }
            }
            else if (g % 97 == 0)
            {
                EXPECT_TRUE(GlyphBytes(data, shortLoca, g).empty()) << "glyph " << g;
                // The last long metric is excluded because its advance also serves the glyphs
                // behind it, so it is not cleared even when its own glyph is unused.
                if (g < (int)longs - 1)
                {
                    EXPECT_EQ(Get32(data + Find(dir, "hmtx")->offset + 4 * g), 0u) << "metrics of unused glyph " << g;
                }
            }
        }
        EXPECT_TRUE(GlyphBytes(data, shortLoca, 37).empty()) << "B was not used";

        testsupport::TempDir tmp("ftsub");
        WriteFile(tmp.Native("sub.ttf"), data, (size_t)subset.GetSize());
        // Glyph 37 is passed although it is not in the subset, so that the script also reports on
        // a glyph that was left out.
        const std::string out = CheckWithFontTools(tmp, tmp.Native("sub.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                                    -1, {0, 36, 2310, 5923, 137, 38, 122, 37});
        if (out == "skip") GTEST_SKIP() << "fontTools is not installed";
        // The script strips the tags, so "cvt " appears there without its space. That is why each
        // case carries a second list of tags.
        EXPECT_NE(out.find("tables " + c.toolTags + "\n"), std::string::npos) << out;
        for (int id : {36, 2310, 5923, 137, 38, 122})
        {
            const size_t at = out.find(std::to_string(id) + " " + c.outline);
            ASSERT_NE(at, std::string::npos) << id << "\n" << out;
            // The search is confined to this glyph's own line. The leading space matters: it lets
            // " metrics" match but not "other-metrics".
            EXPECT_NE(out.substr(at, out.find('\n', at) - at).find(" metrics"), std::string::npos) << id << "\n" << out;
        }
        // The simple glyphs 36 and 5923 carry instructions in the source.
        if (c.hinting)
        {
            EXPECT_NE(out.find("36 same drawn hinted"), std::string::npos) << out;
            EXPECT_NE(out.find("5923 same drawn hinted"), std::string::npos) << out;
        }
        else
        {
            EXPECT_EQ(out.find(" hinted"), std::string::npos) << out;
        }
        // An empty slot reads as zero contours, so the unused glyph is reported as both different
        // from the source and empty.
        EXPECT_NE(out.find("37 differs empty"), std::string::npos) << out;
        EXPECT_NE(out.find("numGlyphs 5924 longMetrics " + std::to_string(longs) + "\n"), std::string::npos) << out;
    }
}

TEST(FontSubset, LocationsOfASmallFont)
{
    for (bool shortLoca : {true, false})
    {
        auto font = Parse(Sfnt(SmallFont(shortLoca)));
        // Glyph 0 is not asked for, yet it takes up space in the expected locations because the
        // subset adds it.
        std::map<int, int> glyphs{{2, 0}, {5, 0}};
        pdfFontSubSet subset(font.get(), glyphs, true, true);
        const BYTE* data = subset.GetData();
        auto dir = Directory(data);
        const Entry* loca = Find(dir, "loca");
        ASSERT_NE(loca, nullptr);
        // The lengths come from the parsed source, so the expectation still holds if BoxGlyph
        // changes its size.
        const int l0 = font->glyf->GetGlyphLength(0), l2 = font->glyf->GetGlyphLength(2),
                  l5 = font->glyf->GetGlyphLength(5);
        // A box is 26 bytes, which gives 0, 26, 26, 52, 52, 52, 78. Glyphs 1, 3 and 4 are left
        // out, and each repeats the offset before it. Glyph 2 runs from 26 to 52 and glyph 5 from
        // 52 to 78.
        const std::vector<unsigned long> expected = {0, (unsigned long)l0, (unsigned long)l0, (unsigned long)(l0 + l2),
                                                     (unsigned long)(l0 + l2), (unsigned long)(l0 + l2),
                                                     (unsigned long)(l0 + l2 + l5)};
        std::vector<unsigned long> offsets;
        // Six glyph slots need seven locations; the last one marks the end of glyph 5.
        for (int i = 0; i < 7; i++)
            offsets.push_back(shortLoca ? 2 * Get16(data + loca->offset + 2 * i) : Get32(data + loca->offset + 4 * i));
        EXPECT_EQ(offsets, expected) << (shortLoca ? "short" : "long");
        // Seven short offsets take 14 bytes, padded with 2 zeros that the checksum counts.
        EXPECT_EQ(loca->length, shortLoca ? 14u : 28u);
        Bytes padded(data + loca->offset, data + loca->offset + ((loca->length + 3) & ~3ul));
        EXPECT_EQ(CalcTableChecksum(padded.data(), (int)padded.size()), loca->checksum);
        if (shortLoca)
        {
            EXPECT_EQ(data[loca->offset + 14], 0);
            EXPECT_EQ(data[loca->offset + 15], 0);
        }
        // "cvt " of 10 bytes: its length stays 10 and 2 zeros follow.
        const Entry* cvt = Find(dir, "cvt ");
        ASSERT_NE(cvt, nullptr);
        EXPECT_EQ(cvt->length, 10u);
        EXPECT_EQ(data[cvt->offset + 10], 0);
        EXPECT_EQ(data[cvt->offset + 11], 0);
        EXPECT_EQ(Find(dir, "cmap"), nullptr);
    }
}

TEST(FontSubset, CompositesCloseOverNestedComponents)
{
    auto font = Parse(Sfnt(SmallFont()));
    // Only the outer composite is requested, so glyphs 1 and 2 can be found only by following
    // glyph 3, itself a component.
    std::map<int, int> glyphs{{4, 0}};
    pdfFontSubSet subset(font.get(), glyphs, true);
    std::vector<int> kept;
    for (auto& g : glyphs)
        kept.push_back(g.first);
    EXPECT_EQ(kept, (std::vector<int>{0, 1, 2, 3, 4})) << "4 holds 3, which holds 1 and 2";
    // Composites match byte for byte as well, because glyphs keep their ids in the subset and
    // component references need no rewriting.
    for (int g : kept)
        EXPECT_EQ(GlyphBytes(subset.GetData(), true, g), SourceGlyph(*font, g)) << g;
    EXPECT_EQ(Get16(subset.GetData() + Find(Directory(subset.GetData()), "maxp")->offset + 4), 5u)
        << "the font ends after glyph 4";
}

// Metrics of the glyphs kept are copied, those of glyphs left out are zero, and the last long
// metric keeps its advance because the glyphs after it share it.
TEST(FontSubset, MetricsEndAtTheHighestGlyphUsed)
{
    auto font = Parse(Sfnt(SmallFont()));
    struct Case
    {
        int glyph;
        unsigned slots, longs;
        std::vector<unsigned> hmtx;
    };
    // The source holds 500, 10, 600, 20 and then four side bearings of 30. With glyph 5 requested,
    // the unused glyphs 2 to 4 get 0 and glyph 5 keeps 30. The pair 600, 20 stays although glyph 1
    // is unused, as it is the last long metric.
    const Case cases[] = {
        {1, 2, 2, {500, 10, 600, 20}},
        {2, 3, 2, {500, 10, 600, 20, 30}},
        {5, 6, 2, {500, 10, 600, 20, 0, 0, 0, 30}},
    };
    for (const Case& c : cases)
    {
        std::map<int, int> glyphs{{c.glyph, 0}};
        pdfFontSubSet subset(font.get(), glyphs, true);
        const BYTE* data = subset.GetData();
        auto dir = Directory(data);
        const Entry* hmtx = Find(dir, "hmtx");
        ASSERT_NE(hmtx, nullptr);
        std::vector<unsigned> words;
        for (unsigned long i = 0; i < hmtx->length / 2; i++)
            words.push_back(Get16(data + hmtx->offset + 2 * i));
        EXPECT_EQ(words, c.hmtx) << "glyph " << c.glyph;
        EXPECT_EQ(Get16(data + Find(dir, "maxp")->offset + 4), c.slots) << "glyph " << c.glyph;
        EXPECT_EQ(Get16(data + Find(dir, "hhea")->offset + 34), c.longs) << "glyph " << c.glyph;
        // Short locations of 2 bytes, one more than the slots: 6, 8 and 14 bytes for the three
        // cases.
        EXPECT_EQ(Find(dir, "loca")->length, 2 * (c.slots + 1)) << "glyph " << c.glyph;
        // These tables depend on where the font is cut, so their directory checksums must match
        // the new bytes and not those of the source.
        for (const char* tag : {"hmtx", "hhea", "maxp"})
        {
            const Entry* e = Find(dir, tag);
            Bytes padded(data + e->offset, data + e->offset + ((e->length + 3) & ~3ul));
            EXPECT_EQ(CalcTableChecksum(padded.data(), (int)padded.size()), e->checksum) << tag;
        }
    }
}

// Without hinting a simple glyph loses its instruction bytes and a composite its instructions and
// their flag; the outline bytes stay as they were. With hinting both are copied as they are.
TEST(FontSubset, InstructionsAreLeftOutUnlessHintingIsAsked)
{
    // In a simple glyph with one contour, bytes 0 to 9 are the header, 10 and 11 the end point, 12
    // and 13 the instruction length. The instructions go in at 14, before the point flags, and the
    // glyph grows from 26 to 30 bytes.
    Bytes hintedBox = BoxGlyph(200);
    hintedBox[12] = 0;
    hintedBox[13] = 4; // instructionLength after the one endPts entry
    hintedBox.insert(hintedBox.begin() + 14, {0xB0, 0x01, 0x2F, 0x2F});
    Bytes hintedComposite = CompositeGlyph({1});
    // The component's flags are the big-endian word at bytes 10 and 11. Setting bit 0 of the high
    // byte turns 0x0003 into 0x0103. The bytes appended next are the count 2 and two instructions.
    hintedComposite[10] |= 0x01; // WE_HAVE_INSTRUCTIONS on the last component
    for (unsigned char b : {0x00, 0x02, 0xB0, 0x01})
        hintedComposite.push_back(b);
    auto t = SmallFont();
    t["glyf"].clear();
    t["loca"].clear();
    // Six glyphs again, because the "maxp" and "hmtx" taken from SmallFont still describe six.
    GlyphTables({BoxGlyph(100), hintedBox, BoxGlyph(300), CompositeGlyph({1, 2}), hintedComposite, BoxGlyph(400)}, true,
                t["glyf"], t["loca"]);
    auto font = Parse(Sfnt(t));
    ASSERT_TRUE(font->HasTables());
    struct Case
    {
        bool hinting;
        Bytes simple, composite;
        std::string tags;
    };
    // Without hinting the results must equal glyphs that never had instructions: the box shrinks
    // from 30 to 26 bytes with a zero instruction length, the composite from 22 to 18 with the
    // flag cleared.
    const Case cases[] = {
        {true, hintedBox, hintedComposite, "cvt |fpgm|glyf|head|hhea|hmtx|loca|maxp|prep|"},
        {false, BoxGlyph(200), CompositeGlyph({1}), "glyf|head|hhea|hmtx|loca|maxp|"},
    };
    for (const Case& c : cases)
    {
        // Glyph 4 brings in glyph 1 as its component, so one request covers both the simple and
        // the composite case.
        std::map<int, int> glyphs{{4, 0}};
        pdfFontSubSet subset(font.get(), glyphs, true, c.hinting);
        EXPECT_EQ(GlyphBytes(subset.GetData(), true, 1), c.simple) << c.hinting;
        EXPECT_EQ(GlyphBytes(subset.GetData(), true, 4), c.composite) << c.hinting;
        std::string tags;
        for (auto& e : Directory(subset.GetData()))
            tags += e.first + "|";
        EXPECT_EQ(tags, c.tags);
    }
}

// Components that name glyphs past numGlyphs, refer to themselves, or are cut short, and glyph
// ids beyond the font: the set stays bounded and nothing is read past the bytes.
TEST(FontSubset, DamagedCompositesAndForeignIdsAreIgnored)
{
    auto t = SmallFont();
    // Glyph 3 names itself, which must not make the search for components run on, and glyph 4000,
    // which a font of six glyphs does not have.
    Bytes selfRef = CompositeGlyph({3, 4000});
    Bytes cut = CompositeGlyph({1, 2});
    // The 26 bytes become 16: the header of 10, then the flags, the id 1 and the first argument.
    // The flags still promise another component, but the bytes that follow already belong to glyph
    // 5.
    cut.resize(cut.size() - 10);
    t["glyf"].clear();
    t["loca"].clear();
    GlyphTables({BoxGlyph(100), BoxGlyph(200), BoxGlyph(300), selfRef, cut, BoxGlyph(400)}, true, t["glyf"], t["loca"]);
    auto font = Parse(Sfnt(t));
    std::map<int, int> glyphs{{3, 0}, {4, 0}, {60000, 0}};
    // Here "cmap" is kept and hinting is on, so the nine tables of a hinted subset become ten.
    pdfFontSubSet subset(font.get(), glyphs, false, true);
    EXPECT_EQ(glyphs.count(4000), 0u);
    EXPECT_EQ(glyphs.count(1), 1u) << "the component read before the cut";
    EXPECT_EQ(glyphs.count(2), 0u) << "the component past the cut";
    EXPECT_EQ(glyphs.count(60000), 1u) << "the caller's id stays, but copies nothing";
    auto dir = Directory(subset.GetData());
    EXPECT_NE(Find(dir, "cmap"), nullptr) << "kept when asked";
    EXPECT_EQ(dir.size(), 10u);
    EXPECT_EQ(Get16(subset.GetData() + 10), 32u) << "rangeShift of ten tables";
    // 12 + 16 * 10 = 172.
    EXPECT_EQ(dir.front().second.offset, 172u);

    // Only ids the font does not have, and an empty glyph 0: no glyph data, every location 0.
    std::map<int, int> foreign{{9999, 0}};
    auto t2 = SmallFont();
    t2["glyf"].clear();
    t2["loca"].clear();
    GlyphTables({Bytes(), BoxGlyph(1), BoxGlyph(2), BoxGlyph(3), BoxGlyph(4), BoxGlyph(5)}, true, t2["glyf"], t2["loca"]);
    auto font2 = Parse(Sfnt(t2));
    // Glyph 0 is all that can be kept, and it has no outline. The unknown id must not stretch the
    // font to 10000 slots.
    pdfFontSubSet empty(font2.get(), foreign, true);
    auto dir2 = Directory(empty.GetData());
    const Entry* loca = Find(dir2, "loca");
    const Entry* glyf = Find(dir2, "glyf");
    ASSERT_NE(loca, nullptr);
    ASSERT_NE(glyf, nullptr);
    // The "glyf" entry has to be present even when the table has no bytes.
    EXPECT_EQ(glyf->length, 0u);
    EXPECT_EQ(loca->length, 4u) << "glyph 0 alone: two locations";
    for (int i = 0; i < 2; i++)
        EXPECT_EQ(Get16(empty.GetData() + loca->offset + 2 * i), 0u);
    EXPECT_EQ(Get16(empty.GetData() + Find(dir2, "maxp")->offset + 4), 1u);
}

TEST(FontSubset, TheWriterGrowsInStepsAndWritesBigEndian)
{
    ftOpenTypeFontWriter writer(1024);
    writer.WriteULong(0x01020304);
    writer.WriteUShort(0x0506);
    writer.WriteTag(zwstr(u"cvt "));
    EXPECT_EQ(writer.GetPosition(), 10);
    // Seeking past the end counts as reaching that position, so the size becomes 3000 although
    // only 10 bytes were written. It also goes beyond the 1024 the writer was made with.
    writer.Seek(3000);
    EXPECT_EQ(writer.GetSize(), 3000);
    writer.Seek(2);
    // The arguments after the buffer are a start and a count, so this writes "yz" over the bytes 3
    // and 4 of the first number.
    writer.WriteBytes((const BYTE*)"xyz", 1, 2);
    // A count of zero leaves the position where it was.
    writer.WriteBytes((const BYTE*)"xyz", 0, 0);
    EXPECT_EQ(writer.GetPosition(), 4);
    EXPECT_EQ(writer.GetSize(), 3000) << "the greatest position reached";
    int size = 0;
    // Detach hands the buffer to the caller, who releases it with free. The writer is left with
    // size 0 and no buffer.
    BYTE* bytes = writer.Detach(size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(size, 3000);
    EXPECT_EQ(Bytes(bytes, bytes + 10), (Bytes{1, 2, 'y', 'z', 5, 6, 'c', 'v', 't', ' '}));
    free(bytes);
    EXPECT_EQ(writer.GetSize(), 0);
    EXPECT_EQ(writer.GetBuffer(), nullptr);
}
