/*
 * Assembles the bytes of a complete TrueType file from a handful of metrics, so that a test can
 * compute expected text positions exactly. MakeTestFont fills one byte buffer per table, keyed by
 * tag, and then writes the table directory followed by the padded table data. The tables depend on
 * one another: glyph order, glyph count and metrics recur in several of them and have to agree.
 * Nothing is validated, so the caller supplies values that fit the 16-bit fields.
 */
#pragma once
// A small TrueType font made in memory for the text tests: exact design metrics, a square glyph
// for 'A' and U+E000, a space, and a family name of the test's choosing.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gptest
{

struct TestFontShape
{
    std::u16string family = u"GP Test Sans";
    int upem = 2048;
    int ascent = 1638; // hhea ascender, OS/2 typo and Windows ascent
    int descent = 410; // positive, below the baseline
    int lineGap = 0;
    int advance = 1000; // of the square and the space
    // Font units with y pointing up from the baseline; the box serves as both the outline and the
    // font's bounding box.
    int boxLeft = 100, boxBottom = 0, boxRight = 900, boxTop = 1400;
};

inline std::vector<uint8_t> MakeTestFont(const TestFontShape& s)
{
    // Appends big-endian, as the format requires. Negative values come out as two's complement:
    // -410 is stored as FE 66. Bits above the low 16 are dropped.
    auto u16 = [](std::vector<uint8_t>& v, int x)
    {
        v.push_back((uint8_t)((x >> 8) & 0xff));
        v.push_back((uint8_t)(x & 0xff));
    };
    auto u32 = [&](std::vector<uint8_t>& v, uint32_t x)
    {
        u16(v, (int)(x >> 16));
        u16(v, (int)(x & 0xffff));
    };
    const int numGlyphs = 3; // .notdef, square, space
    // References into a std::map stay valid as more tables are added, so the named buffers below
    // can be held while others are created. Its key order also sets the directory order at the
    // end.
    std::map<std::string, std::vector<uint8_t>> t;

    std::vector<uint8_t>& head = t["head"];
    u32(head, 0x00010000);
    u32(head, 0x00010000);
    u32(head, 0);
    u32(head, 0x5F0F3CF5);
    u16(head, 0x000B);
    u16(head, s.upem);
    for (int i = 0; i < 16; ++i)
        head.push_back(0);
    u16(head, s.boxLeft);
    u16(head, s.boxBottom);
    u16(head, s.boxRight);
    u16(head, s.boxTop);
    u16(head, 0); // macStyle
    u16(head, 8);
    u16(head, 2);
    u16(head, 0); // short loca
    u16(head, 0);

    std::vector<uint8_t>& hhea = t["hhea"];
    u32(hhea, 0x00010000);
    u16(hhea, s.ascent);
    u16(hhea, -s.descent);
    u16(hhea, s.lineGap);
    u16(hhea, s.advance);
    u16(hhea, 0);
    u16(hhea, 0);
    u16(hhea, s.boxRight);
    u16(hhea, 1);
    u16(hhea, 0);
    u16(hhea, 0);
    for (int i = 0; i < 4; ++i)
        u16(hhea, 0);
    u16(hhea, 0);
    // The number of full advance and bearing pairs in hmtx, which has to match the loop that
    // writes them.
    u16(hhea, numGlyphs);

    std::vector<uint8_t>& maxp = t["maxp"];
    u32(maxp, 0x00010000);
    u16(maxp, numGlyphs);
    u16(maxp, 4);
    u16(maxp, 1);
    for (int i = 0; i < 2; ++i)
        u16(maxp, 0);
    u16(maxp, 2);
    for (int i = 0; i < 8; ++i)
        u16(maxp, 0);

    std::vector<uint8_t>& os2 = t["OS/2"];
    u16(os2, 4);
    u16(os2, s.advance);
    u16(os2, 400);
    u16(os2, 5);
    u16(os2, 0);
    for (int i = 0; i < 8; ++i)
        u16(os2, 0);
    u16(os2, 100); // strikeout size
    u16(os2, 500); // strikeout position
    u16(os2, 0);
    for (int i = 0; i < 10; ++i)
        os2.push_back(0);
    for (int i = 0; i < 4; ++i)
        u32(os2, i == 0 ? 1 : 0);
    for (char c : std::string("GPTS"))
        os2.push_back((uint8_t)c);
    u16(os2, 0x40);
    u16(os2, 0x20);
    // First and last character codes, matching the segments of the cmap below.
    u16(os2, 0xE000);
    u16(os2, s.ascent);
    u16(os2, -s.descent);
    u16(os2, s.lineGap);
    u16(os2, s.ascent);
    u16(os2, s.descent);
    u32(os2, 1);
    u32(os2, 0);
    u16(os2, 1000);
    u16(os2, 1400);
    u16(os2, 0);
    u16(os2, 0x20);
    u16(os2, 1);

    std::vector<uint8_t>& hmtx = t["hmtx"];
    for (int g = 0; g < numGlyphs; ++g)
    {
        u16(hmtx, g == 0 ? 0 : s.advance);
        u16(hmtx, g == 1 ? s.boxLeft : 0);
    }

    std::vector<uint8_t>& cmap = t["cmap"];
    u16(cmap, 0);
    u16(cmap, 1);
    u16(cmap, 3);
    u16(cmap, 1);
    u32(cmap, 12);
    // Segments ascend by end code, and the format requires the final 0xFFFF one.
    struct Seg
    {
        int start, end, glyph;
    } segs[] = {{0x20, 0x20, 2}, {0x41, 0x41, 1}, {0xE000, 0xE000, 1}, {0xFFFF, 0xFFFF, 0}};
    int segCount = 4;
    std::vector<uint8_t> sub;
    u16(sub, 4);
    u16(sub, 16 + 8 * segCount);
    u16(sub, 0);
    u16(sub, segCount * 2);
    u16(sub, 8);
    u16(sub, 2);
    u16(sub, 0);
    for (const Seg& g : segs)
        u16(sub, g.end);
    u16(sub, 0);
    for (const Seg& g : segs)
        u16(sub, g.start);
    // The delta is added to the character code modulo 65536. For 'A', 1 - 0x41 gives 0xFFC0, and
    // 0x41 + 0xFFC0 wraps to glyph 1. The last segment's delta of 1 wraps 0xFFFF to glyph 0.
    for (const Seg& g : segs)
        u16(sub, g.end == 0xFFFF ? 1 : (g.glyph - g.start) & 0xffff);
    for (int i = 0; i < segCount; ++i)
        u16(sub, 0);
    cmap.insert(cmap.end(), sub.begin(), sub.end());

    std::vector<uint8_t> square;
    u16(square, 1);
    u16(square, s.boxLeft);
    u16(square, s.boxBottom);
    u16(square, s.boxRight);
    u16(square, s.boxTop);
    u16(square, 3);
    u16(square, 0);
    // On-curve points with both short-vector bits clear, so each coordinate follows as a signed
    // 16-bit delta.
    for (int i = 0; i < 4; ++i)
        square.push_back(0x01);
    // Clockwise from the bottom left. With the default box the x deltas are 100, 0, 800, 0 and the
    // y deltas 0, 1400, 0, -1400.
    int xs[] = {s.boxLeft, s.boxLeft, s.boxRight, s.boxRight};
    int ys[] = {s.boxBottom, s.boxTop, s.boxTop, s.boxBottom};
    int px = 0, py = 0;
    for (int x : xs)
        u16(square, x - px), px = x;
    for (int y : ys)
        u16(square, y - py), py = y;
    // Short loca entries hold half the byte offset, so the glyph's length must be even; 34 bytes
    // become 36.
    while (square.size() % 4)
        square.push_back(0);
    t["glyf"] = square;
    std::vector<uint8_t>& loca = t["loca"];
    // One entry more than there are glyphs. Equal neighbours mean an empty glyph, so the entries
    // 0, 0, 18, 18 give only the square an outline.
    u16(loca, 0);
    u16(loca, 0);
    u16(loca, (int)square.size() / 2);
    u16(loca, (int)square.size() / 2);

    std::vector<uint8_t>& name = t["name"];
    std::u16string full = s.family + u" Regular";
    std::u16string ps;
    // A PostScript name may not contain spaces.
    for (char16_t c : s.family)
        if (c != u' ') ps += c;
    struct Rec
    {
        int id;
        std::u16string text;
    } recs[] = {{1, s.family}, {2, u"Regular"}, {4, full}, {6, ps}};
    u16(name, 0);
    u16(name, 4);
    // The strings start after the 6-byte header and four 12-byte records, so this count must
    // follow recs.
    u16(name, 6 + 12 * 4);
    int offset = 0;
    std::vector<uint8_t> strings;
    for (const Rec& r : recs)
    {
        u16(name, 3);
        u16(name, 1);
        u16(name, 0x409);
        u16(name, r.id);
        u16(name, (int)r.text.size() * 2);
        u16(name, offset);
        for (char16_t c : r.text)
            u16(strings, c);
        // Lengths and offsets are in bytes, two per UTF-16 unit. The default family puts the
        // strings at 0, 24, 38 and 78.
        offset += (int)r.text.size() * 2;
    }
    name.insert(name.end(), strings.begin(), strings.end());

    std::vector<uint8_t>& post = t["post"];
    u32(post, 0x00030000);
    u32(post, 0);
    u16(post, -150);
    u16(post, 100);
    for (int i = 0; i < 5; ++i)
        u32(post, 0);

    std::vector<uint8_t> out;
    int n = (int)t.size();
    u32(out, 0x00010000);
    u16(out, n);
    // Search fields for 8 to 15 tables: the largest power of two is 8, giving 8 * 16 = 128 and
    // log2 = 3. With the ten tables here the remainder is 160 - 128 = 32.
    u16(out, 128);
    u16(out, 3);
    u16(out, n * 16 - 128);
    size_t dataOffset = 12 + 16 * (size_t)n;
    std::vector<uint8_t> body;
    for (auto& [tag, data] : t)
    {
        // Padding comes before the checksum, which reads whole four-byte words, and keeps the next
        // table's offset aligned.
        while (data.size() % 4)
            data.push_back(0);
        uint32_t sum = 0;
        for (size_t i = 0; i < data.size(); i += 4)
            sum += ((uint32_t)data[i] << 24) | ((uint32_t)data[i + 1] << 16) | ((uint32_t)data[i + 2] << 8) |
                   data[i + 3];
        for (char c : tag)
            out.push_back((uint8_t)c);
        u32(out, sum);
        u32(out, (uint32_t)(dataOffset + body.size()));
        u32(out, (uint32_t)data.size());
        body.insert(body.end(), data.begin(), data.end());
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace gptest
