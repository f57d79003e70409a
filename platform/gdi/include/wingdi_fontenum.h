#pragma once
// The font queries of the GDI stand-in: the installed families (EnumFontFamiliesExW), and what a
// device context's selected font holds: its Unicode ranges, kerning pairs, raw table bytes and
// outline metrics; and AddFontResourceExW, which adds a font file to this process's fonts.
//
// The faces are those fontconfig lists (with the program's own faces beside the executable),
// read through FreeType. A device context's font is the face fontconfig matches for its LOGFONTW,
// the same one its text is drawn with. Sizes are in the selected font's logical units (its em is
// -lfHeight, or the cell height when positive, as the text functions take it).
#include "wingdi.h"

// Font types of the enumeration.
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// NEWTEXTMETRICW::ntmFlags.
#define NTM_ITALIC 0x00000001
#define NTM_BOLD 0x00000020
#define NTM_REGULAR 0x00000040
#define NTM_PS_OPENTYPE 0x00020000
#define NTM_TT_OPENTYPE 0x00040000

// AddFontResourceExW: the font is this process's only (the only kind added here).
#define FR_PRIVATE 0x10

// One family of the enumeration: its logical font (face name at most 31 units), full name,
// style and script texts.
struct ENUMLOGFONTEXW
{
    LOGFONTW elfLogFont;
    WCHAR elfFullName[64];
    WCHAR elfStyle[32];
    WCHAR elfScript[32];
};

// The text metrics of an enumerated family at the height of its em square (ntmSizeEM units),
// followed by what only the enumeration reports.
struct NEWTEXTMETRICW : TEXTMETRICW
{
    DWORD ntmFlags;
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};

// The Unicode-range and code-page bits of the face's OS/2 table.
struct FONTSIGNATURE
{
    DWORD fsUsb[4];
    DWORD fsCsb[2];
};

struct NEWTEXTMETRICEXW
{
    NEWTEXTMETRICW ntmTm;
    FONTSIGNATURE ntmFontSig;
};

// Called once per family with its ENUMLOGFONTEXW and NEWTEXTMETRICEXW (passed as their first
// members) and its font type; returning 0 ends the enumeration.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                     LPARAM param);

// A run of supported code units: cGlyphs units from wcLow.
struct WCRANGE
{
    WCHAR wcLow;
    USHORT cGlyphs;
};

// Variable length: cRanges entries follow in ranges; cbThis is the whole size in bytes.
struct GLYPHSET
{
    DWORD cbThis;
    DWORD flAccel;
    DWORD cGlyphsSupported;
    DWORD cRanges;
    WCRANGE ranges[1];
};
typedef GLYPHSET* LPGLYPHSET;

struct KERNINGPAIR
{
    WORD wFirst;
    WORD wSecond;
    int iKernAmount;
};
typedef KERNINGPAIR* LPKERNINGPAIR;

// The outline metrics this stand-in reports; otmSize is the size of this structure.
struct OUTLINETEXTMETRICW
{
    UINT otmSize;
    TEXTMETRICW otmTextMetrics;
    UINT otmfsSelection;
    // The face's embedding licence (OS/2 fsType): bit 1 restricted, bit 2 preview and print.
    UINT otmfsType;
    int otmItalicAngle;
    UINT otmEMSquare;
    int otmAscent;
    int otmDescent;
    UINT otmLineGap;
    int otmMacAscent;
    int otmMacDescent;
    UINT otmMacLineGap;
    UINT otmusMinimumPPEM;
    int otmsUnderscoreSize;
    int otmsUnderscorePosition;
};
typedef OUTLINETEXTMETRICW* LPOUTLINETEXTMETRICW;

// With DEFAULT_CHARSET and an empty face name every family, else the family of that name; one
// call per family, font type TRUETYPE_FONTTYPE for outline faces. The last callback's result
// (1 when none ran). The device context is only checked.
int WINAPI EnumFontFamiliesExW(HDC hdc, LPLOGFONTW font, FONTENUMPROCW proc, LPARAM param, DWORD flags);
// The selected font's supported code units (the Basic Multilingual Plane). A null set asks the
// size; 0 on failure.
DWORD WINAPI GetFontUnicodeRanges(HDC hdc, LPGLYPHSET set);
// The selected font's kerning pairs (from its 'kern' table) in its logical units; with a null
// array or a count of 0 the number of pairs, else the number copied.
DWORD WINAPI GetKerningPairsW(HDC hdc, DWORD count, LPKERNINGPAIR pairs);
// Bytes of the selected font's table (tag: its four characters in memory order, e.g. 'name' as
// 0x656D616E), or of the whole font file for tag 0, from offset. A null buffer asks the size
// left after offset; GDI_ERROR for a missing table or an offset past its end.
DWORD WINAPI GetFontData(HDC hdc, DWORD table, DWORD offset, PVOID buffer, DWORD size);
// The selected font's outline metrics; with a null buffer the size needed. 0 for a face
// without outlines or a buffer smaller than the structure.
UINT WINAPI GetOutlineTextMetricsW(HDC hdc, UINT size, LPOUTLINETEXTMETRICW metrics);
// Adds the faces of a font file to this process's fonts; the number of faces added (0 on
// failure). Only FR_PRIVATE is supported: nothing reaches other processes or system folders.
int WINAPI AddFontResourceExW(LPCWSTR path, DWORD flags, PVOID reserved);
