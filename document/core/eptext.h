#pragma once
// Characters and short texts: the normalisation of characters that enter formulas, negated
// relation symbols, the Unicode block table of the symbol pickers, 64-bit integer texts,
// percentages, GUID texts, tab-separated lists, the library's default font record, font records
// for the system's style word, and the layout record of a laid-out character.
//
// Characters are single UTF-16 code units; no function here handles surrogate pairs. None of
// them reports errors: a missing block gives 128, an unlisted character comes back unchanged
// or as 0, a bad number text gives 0 and a too-long one -1.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/zstring.h"

// The layout of one character within its line: x offset first; the width in the low 24 bits of
// the third word (the high byte holds layout flags).
struct tag_ZABC
{
    LONG x;
    LONG y;
    DWORD w;
    LONG Width() const { return (LONG)(w & 0xFFFFFF); }
};

class zWstrArray;
namespace Gdiplus
{
class Graphics;
}

// The character to use for c in formula text; 0 drops it. privateArea maps the formula fonts'
// private-use characters to their standard forms.
WCHAR epGetMathChar(WCHAR c, int privateArea);
// The negated form of a relation or arrow symbol, 0 when it has none.
WCHAR epGetNegateChar(WCHAR c);

// The first and the last code points of the 105 Unicode blocks (*count = 105 when given).
WORD* GetCharSetRange(int* count);
WORD* GetCharSubsetRange(int* count);
// The block (0 to 104) holding c, 128 when none does (control characters, gaps).
int GetUnicodeSubsetIndex(WCHAR c);

// Decimal text, "-" in front when negative, no grouping. Both names give the same texts.
zwstr epIntToStr(INT64 v);
zwstr esIntToStr(INT64 v);
// The value of a decimal text read from its end; -1 when it is longer than maxLen. epStrToInt
// takes a sign only as the first character (anything else non-digit gives 0); esStrToInt stops
// at the first sign from the right and ignores what stands left of it.
INT64 epStrToInt(const WCHAR* s, int maxLen);
INT64 esStrToInt(const WCHAR* s, int maxLen);
// v hundredths with two decimals: 105 gives "1.05", -150 "-1.50".
zwstr ToPercent(int v);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hexadecimal.
zwstr StringFromCLSID(const GUID& g);
// Bytes the text takes in the ANSI code page.
int GetByteLen(zwstr& s);
// Appends every item that a tab ends; an empty item ends the list, text after the last tab is
// not taken.
void LoadStringToArray(zWstrArray* out, const WCHAR* text);

// Copies the default font record (built once: face "宋体", weight 400, the screen's character set,
// the user-interface font height); defaultCharset makes its character set DEFAULT_CHARSET.
// Returns the ANSI code page.
int GetDefLogFont(LOGFONTW* lf, int defaultCharset);
// A font record for a face, a height in 1/100 pt (cut to a negative multiple of 50) and the
// system's style word (bold and italic bits).
void SetLogFontGDIP(LOGFONTW* lf, const WCHAR* face, int height, DWORD style);
// The text's height on g and the sum of its characters' widths measured one by one; (0, 0) for
// len <= 0.
void GetStrSize(Gdiplus::Graphics* g, LOGFONTW* lf, const WCHAR* text, int len, zSize& size);
// A height for 96 dpi as a negative font height for the screen.
int epGetLogFontHeight(int h);
