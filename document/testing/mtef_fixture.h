#pragma once
// MathType test data written from the published record layout: MTEF records of versions 2, 3
// and 5, the metafile comments that carry them, and the "Equation Native" stream header.
#include <windows.h>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace mtfix
{
using Bytes = std::vector<BYTE>;

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes Text(const char* s, bool zero = false)
{
    Bytes b(s, s + strlen(s));
    if (zero) b.push_back(0);
    return b;
}

inline void Put16(Bytes& b, unsigned v)
{
    b.push_back((BYTE)(v & 0xFF));
    b.push_back((BYTE)((v >> 8) & 0xFF));
}

inline void Put32(Bytes& b, unsigned v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// ---------------------------------------------------------------- headers
// Version 5: version, platform, product, its version and subversion, the application key and
// the equation options.
inline Bytes Header5()
{
    return Join({{5, 1, 0, 6, 0}, Text("Test", true), {0}});
}
inline Bytes Header3()
{
    return {3, 1, 0, 3, 0};
}
inline Bytes Header2()
{
    return {2, 1, 0, 2, 0};
}

// ---------------------------------------------------------------- version 5 records
const Bytes kEnd = {0x00};
// A character in a typeface (0x83: typeface 3, the variable style).
inline Bytes Ch(char16_t c, BYTE typeface = 0x83)
{
    return {0x02, 0x00, typeface, (BYTE)(c & 0xFF), (BYTE)(c >> 8)};
}
inline Bytes Chars(const std::u16string& text, BYTE typeface = 0x83)
{
    Bytes b;
    for (char16_t c : text)
    {
        Bytes r = Ch(c, typeface);
        b.insert(b.end(), r.begin(), r.end());
    }
    return b;
}
// A line of characters with its end record.
inline Bytes Line(const std::u16string& text)
{
    return Join({{0x01, 0x00}, Chars(text), kEnd});
}
inline Bytes Tmpl(BYTE selector, BYTE variation)
{
    return {0x03, 0x00, selector, variation, 0x00};
}
// A whole equation of version 5: one line holding a fraction of the two texts.
inline Bytes Fraction5(const std::u16string& top, const std::u16string& bottom)
{
    return Join({Header5(), {0x01, 0x00}, Tmpl(11, 0), Line(top), Line(bottom), kEnd, kEnd, kEnd});
}
// A whole equation of version 5: one line of text.
inline Bytes Text5(const std::u16string& text)
{
    return Join({Header5(), Line(text), kEnd});
}
// The LaTeX record: tag 102, its length, then the marker text, a zero and the source.
inline Bytes TexRecord(const std::string& latex)
{
    Bytes body = Join({Text("TeX Input Language", true), Bytes(latex.begin(), latex.end())});
    Bytes b = {102, (BYTE)body.size()};
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// ---------------------------------------------------------------- Windows metafiles
// A metafile of the records (each: function and parameter bytes, padded to words), ended.
inline Bytes Wmf(const std::vector<std::pair<WORD, Bytes>>& records)
{
    Bytes body;
    unsigned largest = 3;
    for (const auto& r : records)
    {
        Bytes params = r.second;
        if (params.size() % 2) params.push_back(0);
        const unsigned words = 3 + (unsigned)params.size() / 2;
        largest = words > largest ? words : largest;
        Put32(body, words);
        Put16(body, r.first);
        body.insert(body.end(), params.begin(), params.end());
    }
    Put32(body, 3);
    Put16(body, 0);
    Bytes b;
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x0300);
    Put32(b, (unsigned)(18 + body.size()) / 2);
    Put16(b, 0);
    Put32(b, largest);
    Put16(b, 0);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
// The parameters of a comment escape: MFCOMMENT, the byte count, the data.
inline std::pair<WORD, Bytes> Comment(const Bytes& data, int claimedCount = -1)
{
    Bytes p;
    Put16(p, 15);
    Put16(p, claimedCount < 0 ? (unsigned)data.size() : (unsigned)claimedCount);
    p.insert(p.end(), data.begin(), data.end());
    return {0x0626, p};
}
inline Bytes BaseLineComment(WORD base)
{
    Bytes d = Text("MathType");
    Put16(d, 0);
    Put16(d, base);
    return d;
}
inline Bytes MtefComment(const Bytes& mtef)
{
    Bytes d = Text("MathType");
    Put16(d, 0x5555);
    Put16(d, (unsigned)mtef.size());
    d.insert(d.end(), mtef.begin(), mtef.end());
    return d;
}
inline Bytes MfccComment(const Bytes& chunk, unsigned total)
{
    Bytes d = Text("AppsMFCC");
    Put16(d, 1);
    Put32(d, total);
    Put32(d, (unsigned)chunk.size());
    Bytes name = Text("Chunk", true);
    d.insert(d.end(), name.begin(), name.end());
    d.insert(d.end(), chunk.begin(), chunk.end());
    return d;
}
// A rectangle, so that the picture draws something.
inline std::pair<WORD, Bytes> RectangleRecord(short l, short t, short r, short b)
{
    Bytes p;
    Put16(p, (WORD)b);
    Put16(p, (WORD)r);
    Put16(p, (WORD)t);
    Put16(p, (WORD)l);
    return {0x041B, p};
}
// The placeable header (22 bytes) before a metafile, as pictures in packages carry it.
inline Bytes Placeable(const Bytes& wmf, short right = 1000, short bottom = 500)
{
    Bytes b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, (WORD)right);
    Put16(b, (WORD)bottom);
    Put16(b, 1440);
    Put32(b, 0);
    WORD sum = 0;
    for (size_t i = 0; i < 20; i += 2) sum ^= (WORD)(b[i] | (b[i + 1] << 8));
    Put16(b, sum);
    b.insert(b.end(), wmf.begin(), wmf.end());
    return b;
}

// ---------------------------------------------------------------- "Equation Native"
// The 28-byte header (size, version, format, MTEF size, reserved) and the MTEF bytes.
inline Bytes EquationNative(const Bytes& mtef, unsigned version = 0x00020000, long long claimed = -1)
{
    Bytes b;
    Put16(b, 28);
    Put32(b, version);
    Put16(b, 0xC1C3);
    Put32(b, claimed < 0 ? (unsigned)mtef.size() : (unsigned)claimed);
    for (int i = 0; i < 4; i++) Put32(b, 0);
    b.insert(b.end(), mtef.begin(), mtef.end());
    return b;
}
} // namespace mtfix
