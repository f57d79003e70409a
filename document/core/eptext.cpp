// Character normalisation, the Unicode block table, number texts and font records.
#include "document/core/eptext.h"
#include <algorithm>
#include <gdiplus.h>
#include "base/zarray.h"
#include "base/zsystem.h"

namespace
{
// A character and what it becomes.
struct CharMap
{
    WCHAR from;
    WCHAR to;
};

WCHAR Lookup(const CharMap* table, size_t count, WCHAR c)
{
    for (size_t i = 0; i < count; i++)
        if (table[i].from == c) return table[i].to;
    return c;
}

// Punctuation and relation forms of the general-punctuation to supplemental-operator range.
const CharMap kPunctuation[] = {
    {0x2011, u'-'}, {0x2013, u'-'}, {0x2014, u'-'}, {0x2015, u'-'}, {0x2210, u'-'}, {0x2212, u'-'},
    {0x2019, u'\''}, {0x2026, 0x22EF}, {0x22C4, 0x25CA}, {0x2329, 0x2039}, {0x27E8, 0x2039}, {0x232A, 0x203A},
    {0x27E9, 0x203A}, {0x2A7D, 0x2264}, {0x2A7E, 0x2265}, {0x2ACB, 0x228A}, {0x2ACC, 0x228B},
};

// The formula fonts' private-use characters with a standard form (0 drops the character).
const CharMap kPrivateArea[] = {
    {0xE940, 0x227C}, {0xE941, 0x227D}, {0xE949, 0x223E}, {0xE981, 0x23B3}, {0xE98E, 0x297E},
    {0xE98F, 0x2219}, {0xEA42, 0x2288}, {0xEA43, 0x2289}, {0xEA44, 0x228A}, {0xEA45, 0x228B},
    {0xEB01, 0x2942}, {0xEB02, 0x2944}, {0xEB03, 0x2942}, {0xEB04, 0x0000}, {0xEB05, 0x2922},
    {0xEB06, 0x2921}, {0xEB08, 0x293A}, {0xEB09, 0x293B}, {0xEB16, 0x293D}, {0xEB17, 0x293C},
    {0xEB18, 0x2914}, {0xEB1B, 0x294E}, {0xEB1C, 0x2950}, {0xEB1D, 0x2951}, {0xEB1E, 0x294F},
    {0xEB1F, 0x21F5}, {0xEB20, 0x2952}, {0xEB21, 0x2953}, {0xEB22, 0x2956}, {0xEB23, 0x2957},
    {0xEB24, 0x295A}, {0xEB25, 0x295B}, {0xEB26, 0x295E}, {0xEB27, 0x295F}, {0xEB28, 0x2958},
    {0xEB29, 0x2959}, {0xEB2A, 0x2954}, {0xEB2B, 0x2955}, {0xEB2C, 0x2960}, {0xEB2D, 0x2961},
    {0xEB2E, 0x295C}, {0xEB2F, 0x295D}, {0xEB30, 0x2912}, {0xEB31, 0x2913}, {0xEB32, 0x296E},
    {0xEB33, 0x296F}, {0xEB36, 0x294B}, {0xEB37, 0x294A}, {0xEB40, 0x2939}, {0xEB44, 0x2974},
    {0xEB45, 0x2973}, {0xEB48, 0x296A}, {0xEB49, 0x296C}, {0xEB4A, 0x296B}, {0xEB4B, 0x296D},
    {0xEB50, 0x2938},};

const CharMap kSmallForms[] = {{0xFE62, u'+'}, {0xFE63, u'-'}, {0xFE66, u'='}};

// Half-width CJK punctuation back to the full forms.
const CharMap kHalfWidth[] = {{0xFF61, 0x3002}, {0xFF62, 0x300C}, {0xFF63, 0x300D}, {0xFF64, 0x3001}};

// The full-width characters that become ASCII: digits, letters and the operators and brackets
// formulas use.
bool IsMathFullWidth(WCHAR c)
{
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A)) return true;
    static const WCHAR kSigns[] = {0xFF08, 0xFF09, 0xFF0B, 0xFF0D, 0xFF1C, 0xFF1D, 0xFF1E,
                                   0xFF3B, 0xFF3D, 0xFF5B, 0xFF5C, 0xFF5D, 0xFF5E};
    return std::find(std::begin(kSigns), std::end(kSigns), c) != std::end(kSigns);
}

const CharMap kNegations[] = {
    {u'<', 0x226E},   {u'=', 0x2260},   {u'>', 0x226F},   {0x2190, 0x219A}, {0x2192, 0x219B}, {0x2194, 0x21AE},
    {0x21D0, 0x21CD}, {0x21D2, 0x21CF}, {0x21D4, 0x21CE}, {0x2208, 0x2209}, {0x220B, 0x220C}, {0x223C, 0x2241},
    {0x2242, 0x2244}, {0x2245, 0x2247}, {0x2248, 0x2249}, {0x224D, 0x226D}, {0x2261, 0x2262}, {0x2264, 0x2270},
    {0x2265, 0x2271}, {0x2266, 0x2268}, {0x2267, 0x2269}, {0x2272, 0x2274}, {0x2273, 0x2275}, {0x2276, 0x2278},
    {0x2277, 0x2279}, {0x2282, 0x2284}, {0x2283, 0x2285}, {0x2286, 0x2288}, {0x2287, 0x2289},
};

const int kBlocks = 105;
// The Unicode blocks from Basic Latin (from the space) to Specials, sorted and disjoint.
WORD g_blockFirst[kBlocks] = {
    0x0020, 0x0080, 0x0100, 0x0180, 0x0250, 0x02B0, 0x0300, 0x0370, 0x0400, 0x0500, 0x0530, 0x0590, 0x0600,
    0x0700, 0x0780, 0x0900, 0x0980, 0x0A00, 0x0A80, 0x0B00, 0x0B80, 0x0C00, 0x0C80, 0x0D00, 0x0D80, 0x0E00,
    0x0E80, 0x0F00, 0x1000, 0x10A0, 0x1100, 0x1200, 0x13A0, 0x1400, 0x1680, 0x16A0, 0x1700, 0x1720, 0x1740,
    0x1760, 0x1780, 0x1800, 0x1900, 0x1950, 0x19E0, 0x1D00, 0x1E00, 0x1F00, 0x2000, 0x2070, 0x20A0, 0x20D0,
    0x2100, 0x2150, 0x2190, 0x2200, 0x2300, 0x2400, 0x2440, 0x2460, 0x2500, 0x2580, 0x25A0, 0x2600, 0x2700,
    0x27C0, 0x27F0, 0x2800, 0x2900, 0x2980, 0x2A00, 0x2B00, 0x2E80, 0x2F00, 0x2FF0, 0x3000, 0x3040, 0x30A0,
    0x3100, 0x3130, 0x3190, 0x31A0, 0x31F0, 0x3200, 0x3300, 0x3400, 0x4DC0, 0x4E00, 0xA000, 0xA490, 0xAC00,
    0xD800, 0xDB80, 0xDC00, 0xE000, 0xF900, 0xFB00, 0xFB50, 0xFE00, 0xFE20, 0xFE30, 0xFE50, 0xFE70, 0xFF00,
    0xFFF0};
WORD g_blockLast[kBlocks] = {
    0x007F, 0x00FF, 0x017F, 0x024F, 0x02AF, 0x02FF, 0x036F, 0x03FF, 0x04FF, 0x052F, 0x058F, 0x05FF, 0x06FF,
    0x074F, 0x07BF, 0x097F, 0x09FF, 0x0A7F, 0x0AFF, 0x0B7F, 0x0BFF, 0x0C7F, 0x0CFF, 0x0D7F, 0x0DFF, 0x0E7F,
    0x0EFF, 0x0FFF, 0x109F, 0x10FF, 0x11FF, 0x137F, 0x13FF, 0x167F, 0x169F, 0x16FF, 0x171F, 0x173F, 0x175F,
    0x177F, 0x17FF, 0x18AF, 0x194F, 0x197F, 0x19FF, 0x1D7F, 0x1EFF, 0x1FFF, 0x206F, 0x209F, 0x20CF, 0x20FF,
    0x214F, 0x218F, 0x21FF, 0x22FF, 0x23FF, 0x243F, 0x245F, 0x24FF, 0x257F, 0x259F, 0x25FF, 0x26FF, 0x27BF,
    0x27EF, 0x27FF, 0x28FF, 0x297F, 0x29FF, 0x2AFF, 0x2BFF, 0x2EFF, 0x2FDF, 0x2FFF, 0x303F, 0x309F, 0x30FF,
    0x312F, 0x318F, 0x319F, 0x31BF, 0x31FF, 0x32FF, 0x33FF, 0x4DBF, 0x4DFF, 0x9FFF, 0xA48F, 0xA4CF, 0xD7AF,
    0xDB7F, 0xDBFF, 0xDFFF, 0xF8FF, 0xFAFF, 0xFB4F, 0xFDFF, 0xFE0F, 0xFE2F, 0xFE4F, 0xFE6F, 0xFEFF, 0xFFEF,
    0xFFFF};
const int kNoBlock = 128;
} // namespace

WCHAR epGetMathChar(WCHAR c, int privateArea)
{
    if (c < 0x20) return 0;
    if (c <= 0xFF) return c;
    if (c <= 0x1FFF) return c == 0x03A3 ? (WCHAR)0x2211 : c;
    if (c <= 0x2FFF) return Lookup(kPunctuation, std::size(kPunctuation), c);
    if (c <= 0xDFFF) return c == 0x4E28 ? u'|' : c;
    if (c <= 0xEFFF) return privateArea ? Lookup(kPrivateArea, std::size(kPrivateArea), c) : c;
    if (c <= 0xF0FF) return c >= 0xF020 ? (WCHAR)(c & 0xFF) : c;
    if (c <= 0xFDFF) return c;
    if (c <= 0xFEFF) return Lookup(kSmallForms, std::size(kSmallForms), c);
    if (IsMathFullWidth(c)) return (WCHAR)((c & 0xFF) + 0x20);
    return Lookup(kHalfWidth, std::size(kHalfWidth), c);
}

WCHAR epGetNegateChar(WCHAR c)
{
    for (const CharMap& m : kNegations)
        if (m.from == c) return m.to;
    return 0;
}

WORD* GetCharSetRange(int* count)
{
    if (count) *count = kBlocks;
    return g_blockFirst;
}

WORD* GetCharSubsetRange(int* count)
{
    if (count) *count = kBlocks;
    return g_blockLast;
}

int GetUnicodeSubsetIndex(WCHAR c)
{
    int lo = 0, hi = kBlocks - 1;
    while (lo <= hi)
    {
        int mid = (lo + hi) / 2;
        if (c < g_blockFirst[mid])
            hi = mid - 1;
        else if (c > g_blockLast[mid])
            lo = mid + 1;
        else
            return mid;
    }
    return kNoBlock;
}

zwstr epIntToStr(INT64 v)
{
    // Digits of the magnitude in unsigned arithmetic, so that the smallest value has one too.
    UINT64 a = v < 0 ? 0 - (UINT64)v : (UINT64)v;
    WCHAR digits[24];
    int n = 0;
    do
    {
        digits[n++] = (WCHAR)(u'0' + a % 10);
        a /= 10;
    } while (a);
    zwstr text;
    if (v < 0) text.Append(u'-');
    while (n > 0)
        text.Append(digits[--n]);
    return text;
}

zwstr esIntToStr(INT64 v)
{
    return epIntToStr(v);
}

namespace
{
// Reads digits from the end; at the first other character calls sign(value, character, position)
// and returns its answer.
template <class Sign> INT64 ReadDigitsBackward(const WCHAR* s, int maxLen, Sign sign)
{
    int len = lstrlenW(s);
    if (len > maxLen) return -1;
    INT64 value = 0, place = 1;
    for (int i = len - 1; i >= 0; i--)
    {
        WCHAR c = s[i];
        if (c < u'0' || c > u'9') return sign(value, c, i);
        // Wrapping arithmetic: an overlong digit run must not be undefined behaviour.
        value = (INT64)((UINT64)value + (UINT64)(c - u'0') * (UINT64)place);
        place = (INT64)((UINT64)place * 10);
    }
    return value;
}

INT64 Negate(INT64 v)
{
    return (INT64)(0 - (UINT64)v);
}
} // namespace

INT64 epStrToInt(const WCHAR* s, int maxLen)
{
    return ReadDigitsBackward(s, maxLen, [](INT64 value, WCHAR c, int at) -> INT64 {
        if (at != 0) return 0;
        if (c == u'-') return Negate(value);
        return c == u'+' ? value : 0;
    });
}

INT64 esStrToInt(const WCHAR* s, int maxLen)
{
    return ReadDigitsBackward(s, maxLen, [](INT64 value, WCHAR c, int) -> INT64 {
        if (c == u'-') return Negate(value);
        return c == u'+' ? value : 0;
    });
}

zwstr ToPercent(int v)
{
    // Widened so that the smallest int has a magnitude too.
    INT64 a = v < 0 ? -(INT64)v : (INT64)v;
    zwstr text;
    text.Format(a % 100 > 9 ? u"%d.%d" : u"%d.0%d", (int)(a / 100), (int)(a % 100));
    if (v < 0) text.Insert(0, u"-");
    return text;
}

zwstr StringFromCLSID(const GUID& g)
{
    zwstr text;
    text.Format(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned)g.Data1, (unsigned)g.Data2,
                (unsigned)g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
    return text;
}

int GetByteLen(zwstr& s)
{
    if (s.IsEmpty()) return 0;
    return WideCharToMultiByte(CP_ACP, 0, s.GetString(), s.GetLength(), nullptr, 0, nullptr, nullptr);
}

void LoadStringToArray(zWstrArray* out, const WCHAR* text)
{
    if (!out || !text) return;
    for (const WCHAR* p = text;;)
    {
        const WCHAR* tab = p;
        while (*tab && *tab != u'\t')
            tab++;
        if (!*tab || tab == p) return;
        out->Append(p, (int)(tab - p));
        p = tab + 1;
    }
}

namespace
{
// The character set of the screen's text, which follows the ANSI code page.
BYTE ScreenCharset()
{
    switch (GetACP())
    {
    case 936: return GB2312_CHARSET;
    case 1252: return ANSI_CHARSET;
    default: return DEFAULT_CHARSET;
    }
}

LOGFONTW MakeDefLogFont()
{
    LOGFONTW lf = {};
    lf.lfCharSet = ScreenCharset();
    lf.lfWeight = FW_NORMAL;
    static const WCHAR kFace[] = u"宋体";
    std::copy(std::begin(kFace), std::end(kFace), lf.lfFaceName);
    lf.lfHeight = -zApiGetUIFontHeight(0);
    return lf;
}
} // namespace

int GetDefLogFont(LOGFONTW* lf, int defaultCharset)
{
    // Built once; later calls copy it without asking the system again.
    static const LOGFONTW stored = MakeDefLogFont();
    if (lf)
    {
        *lf = stored;
        if (defaultCharset) lf->lfCharSet = DEFAULT_CHARSET;
    }
    return (int)GetACP();
}

void SetLogFontGDIP(LOGFONTW* lf, const WCHAR* face, int height, DWORD style)
{
    if (!lf) return;
    *lf = LOGFONTW{};
    lf->lfCharSet = DEFAULT_CHARSET;
    if (face)
    {
        int n = std::min(lstrlenW(face), LF_FACESIZE - 1);
        std::copy(face, face + n, lf->lfFaceName);
    }
    lf->lfHeight = -(height / 50 * 50);
    bool italic = (style & 0x1C0000) ? (style & 0x2) != 0 : (style & 0x20002) != 0;
    lf->lfItalic = italic ? 1 : 0;
    lf->lfWeight = (style & 0x10001) ? FW_BOLD : FW_NORMAL;
    lf->lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf->lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf->lfQuality = DRAFT_QUALITY;
    lf->lfPitchAndFamily = 4;
}

void GetStrSize(Gdiplus::Graphics* g, LOGFONTW* lf, const WCHAR* text, int len, zSize& size)
{
    size = zSize(0, 0);
    if (len <= 0 || !g || !lf || !text) return;
    HDC dc = g->GetHDC();
    Gdiplus::Font font(dc, lf);
    g->ReleaseHDC(dc);
    float width = 0;
    for (int i = 0; i < len; i++)
    {
        Gdiplus::RectF box;
        g->MeasureString(text + i, 1, &font, Gdiplus::PointF(0, 0), &box);
        width += box.Width;
    }
    size = zSize((LONG)width, (LONG)font.GetHeight(g));
}

int epGetLogFontHeight(int h)
{
    return -zPixel(h < 0 ? -h : h);
}
