#pragma once
// What the font tests share: small TrueType files assembled byte by byte (so that a damaged or
// unusual table is exactly what the test says), fonts made by fontTools, the installed faces read
// through the platform, and the outside tools that judge the files written.
#include "base/zstring.h"
#include "graphics/pdf/fonts/pdffontdata.h"
#include "graphics/pdf/tests/pdf_test_util.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace font_test
{
using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)v);
}

inline void Put32(Bytes& b, unsigned long v)
{
    Put16(b, (unsigned)(v >> 16) & 0xFFFF);
    Put16(b, (unsigned)v & 0xFFFF);
}

inline unsigned Get16(const unsigned char* p)
{
    return (unsigned)p[0] << 8 | p[1];
}

inline unsigned long Get32(const unsigned char* p)
{
    return (unsigned long)Get16(p) << 16 | Get16(p + 2);
}

// The fixed tables of a small font, each a field list in file order.
inline Bytes Head(int unitsPerEm, int indexToLocFormat)
{
    Bytes b;
    Put32(b, 0x00010000);
    Put32(b, 0x00010000);
    Put32(b, 0);
    Put32(b, 0x5F0F3CF5);
    Put16(b, 0);
    Put16(b, unitsPerEm);
    for (int i = 0; i < 16; i++)
        b.push_back(0);
    Put16(b, (unsigned)-100 & 0xFFFF); // xMin
    Put16(b, (unsigned)-200 & 0xFFFF); // yMin
    Put16(b, 900);
    Put16(b, 800);
    Put16(b, 0);
    Put16(b, 8);
    Put16(b, 2);
    Put16(b, indexToLocFormat);
    Put16(b, 0);
    return b;
}

inline Bytes Hhea(int ascender, int descender, int longMetrics)
{
    Bytes b;
    Put32(b, 0x00010000);
    Put16(b, ascender);
    Put16(b, (unsigned)descender & 0xFFFF);
    Put16(b, 90); // lineGap
    for (int i = 0; i < 12; i++)
        Put16(b, 0);
    Put16(b, longMetrics);
    return b;
}

inline Bytes Maxp10(int glyphs)
{
    Bytes b;
    Put32(b, 0x00010000);
    Put16(b, glyphs);
    for (int i = 0; i < 13; i++)
        Put16(b, i + 1);
    return b;
}

inline Bytes Os2(int version, int firstChar, int typoAscender, int winAscent, int winDescent, int xHeight = 0,
                 int capHeight = 0)
{
    Bytes b;
    Put16(b, version);
    Put16(b, 500);
    Put16(b, 700); // usWeightClass
    Put16(b, 5);
    Put16(b, 0);
    for (int i = 0; i < 11; i++)
        Put16(b, i == 9 ? 250 : 50); // yStrikeoutPosition 250, the rest 50
    for (int i = 0; i < 10; i++)
        b.push_back(0);
    for (int i = 0; i < 4; i++)
        Put32(b, 0);
    b.insert(b.end(), {'T', 'E', 'S', 'T'});
    Put16(b, 0x40);
    Put16(b, firstChar);
    Put16(b, 0xFFFF);
    Put16(b, typoAscender);
    Put16(b, (unsigned)-200 & 0xFFFF);
    Put16(b, 0);
    Put16(b, winAscent);
    Put16(b, winDescent);
    if (version >= 1)
    {
        Put32(b, 1);
        Put32(b, 0);
    }
    if (version >= 2)
    {
        Put16(b, xHeight);
        Put16(b, capHeight);
        Put16(b, 0);
        Put16(b, 32);
        Put16(b, 1);
    }
    return b;
}

inline Bytes Post()
{
    Bytes b;
    Put32(b, 0x00030000);
    Put32(b, (unsigned long)(-12 * 65536 - 32768)); // -12.5 degrees
    Put16(b, (unsigned)-75 & 0xFFFF);
    Put16(b, 50);
    for (int i = 0; i < 5; i++)
        Put32(b, 0);
    return b;
}

// A format-4 subtable mapping each (code, glyph) by idDelta segments of one code each, in the
// order given (a damaged map's may fall back), with the closing segment after them.
inline Bytes Format4InOrder(const std::vector<std::pair<unsigned, unsigned>>& codes)
{
    std::vector<std::pair<unsigned, unsigned>> segs = codes;
    segs.emplace_back(0xFFFF, 0xFFFF - 0xFFFF + 0); // the closing segment maps 0xFFFF to 0
    const unsigned n = (unsigned)segs.size();
    Bytes b;
    Put16(b, 4);
    Put16(b, 16 + 8 * n);
    Put16(b, 0);
    Put16(b, 2 * n);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    for (auto& s : segs)
        Put16(b, s.first);
    Put16(b, 0);
    for (auto& s : segs)
        Put16(b, s.first);
    for (auto& s : segs)
        Put16(b, s.first == 0xFFFF ? 1 : (s.second - s.first) & 0xFFFF);
    for (size_t i = 0; i < segs.size(); i++)
        Put16(b, 0);
    return b;
}

// A format-4 subtable mapping each code to its glyph, in rising order.
inline Bytes Format4(const std::map<unsigned, unsigned>& codes)
{
    return Format4InOrder(std::vector<std::pair<unsigned, unsigned>>(codes.begin(), codes.end()));
}

// A cmap of subtables given as (platform, encoding, subtable bytes).
struct Subtable
{
    unsigned platform, encoding;
    Bytes bytes;
};

inline Bytes Cmap(const std::vector<Subtable>& subtables)
{
    Bytes b;
    Put16(b, 0);
    Put16(b, (unsigned)subtables.size());
    unsigned long offset = 4 + 8 * subtables.size();
    for (auto& s : subtables)
    {
        Put16(b, s.platform);
        Put16(b, s.encoding);
        Put32(b, offset);
        offset += s.bytes.size();
    }
    for (auto& s : subtables)
        b.insert(b.end(), s.bytes.begin(), s.bytes.end());
    return b;
}

// A simple glyph: a box contour, n bytes of data padded to an even length.
inline Bytes BoxGlyph(int size)
{
    Bytes b;
    Put16(b, 1);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, size);
    Put16(b, size);
    Put16(b, 3); // endPts
    Put16(b, 0); // no instructions
    for (int i = 0; i < 4; i++)
        b.push_back(0x37); // on curve, short positive x and y
    for (int i = 0; i < 8; i++)
        b.push_back((unsigned char)(i * 3 + 1));
    return b;
}

// A composite glyph of the components (word arguments, no scale).
inline Bytes CompositeGlyph(const std::vector<unsigned>& components)
{
    Bytes b;
    Put16(b, 0xFFFF);
    for (int i = 0; i < 4; i++)
        Put16(b, 0);
    for (size_t i = 0; i < components.size(); i++)
    {
        const bool more = i + 1 < components.size();
        Put16(b, 0x0001 | 0x0002 | (more ? 0x0020 : 0));
        Put16(b, components[i]);
        Put16(b, 0);
        Put16(b, 0);
    }
    return b;
}

// glyf and loca of the glyphs (empty ones allowed), in the given loca format.
inline void GlyphTables(const std::vector<Bytes>& glyphs, bool shortLoca, Bytes& glyf, Bytes& loca)
{
    glyf.clear();
    loca.clear();
    for (size_t i = 0; i <= glyphs.size(); i++)
    {
        if (shortLoca)
            Put16(loca, (unsigned)glyf.size() / 2);
        else
            Put32(loca, glyf.size());
        if (i < glyphs.size())
        {
            glyf.insert(glyf.end(), glyphs[i].begin(), glyphs[i].end());
            if (glyf.size() % 2) glyf.push_back(0);
        }
    }
}

// An sfnt of the tables (tag to bytes), directory in tag order, data 4-aligned.
inline Bytes Sfnt(const std::map<std::string, Bytes>& tables, unsigned long version = 0x00010000)
{
    Bytes b;
    Put32(b, version);
    Put16(b, (unsigned)tables.size());
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    unsigned long offset = 12 + 16 * tables.size();
    for (auto& t : tables)
    {
        b.insert(b.end(), t.first.begin(), t.first.end());
        Bytes padded = t.second;
        while (padded.size() % 4)
            padded.push_back(0);
        Put32(b, eg_pdf::CalcTableChecksum(padded.data(), (int)padded.size()));
        Put32(b, offset);
        Put32(b, t.second.size());
        offset += padded.size();
    }
    for (auto& t : tables)
    {
        b.insert(b.end(), t.second.begin(), t.second.end());
        while (b.size() % 4)
            b.push_back(0);
    }
    return b;
}

// A complete small font: glyphs 0 (box), 1 'A' (box), 2 'B' (box), 3 composite of 1 and 2,
// 4 composite of 3 (nested), 5 'C' (box); two long metrics (500, 600), the rest by the last.
inline std::map<std::string, Bytes> SmallFont(bool shortLoca = true)
{
    std::map<std::string, Bytes> t;
    t["head"] = Head(1000, shortLoca ? 0 : 1);
    t["hhea"] = Hhea(800, -200, 2);
    t["maxp"] = Maxp10(6);
    t["OS/2"] = Os2(1, 0x20, 800, 900, 250);
    t["post"] = Post();
    t["cmap"] = Cmap({{3, 1, Format4({{'A', 1}, {'B', 2}, {'C', 5}, {0x00C4, 3}, {0x01CD, 4}})}});
    Bytes hmtx;
    Put16(hmtx, 500);
    Put16(hmtx, 10);
    Put16(hmtx, 600);
    Put16(hmtx, 20);
    for (int i = 0; i < 4; i++)
        Put16(hmtx, 30);
    t["hmtx"] = hmtx;
    GlyphTables({BoxGlyph(100), BoxGlyph(200), BoxGlyph(300), CompositeGlyph({1, 2}), CompositeGlyph({3}),
                 BoxGlyph(400)},
                shortLoca, t["glyf"], t["loca"]);
    t["cvt "] = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5}; // 10 bytes: padded with 2 zeros
    t["fpgm"] = {0xB0, 0x01};
    t["prep"] = {0xB0, 0x02, 0x00};
    return t;
}

inline std::unique_ptr<eg_pdf::pdfFontData> Parse(const Bytes& bytes, int start = 0)
{
    return std::make_unique<eg_pdf::pdfFontData>(bytes.data(), (int)bytes.size(), start);
}

// Whether parsing raises the int of a refused font.
inline bool Refused(const Bytes& bytes)
{
    try
    {
        eg_pdf::pdfFontData font(bytes.data(), (int)bytes.size(), 0);
        return false;
    }
    catch (int)
    {
        return true;
    }
}

inline LOGFONTW Logfont(const char16_t* face, int weight = FW_NORMAL, int italic = 0)
{
    LOGFONTW lf{};
    lf.lfHeight = -2048;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    std::u16string name(face);
    std::memcpy(lf.lfFaceName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return lf;
}

// ---------------------------------------------------------------- outside tools

using pdf_test::HaveTool;
using pdf_test::RunTool;

// A Python that has fontTools (a virtual environment earlier on the PATH may lack it); empty
// when none does.
inline std::string FontPython()
{
    for (const char* python : {"python3", "/usr/bin/python3"})
    {
        int code = 0;
        RunTool(std::string(python) + " -c 'import fontTools'", code);
        if (code == 0) return python;
    }
    return std::string();
}

inline Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)data, (std::streamsize)size);
}
} // namespace font_test
