#pragma once
// Text output and measurement of the GDI stand-in, with the user side's DrawText.
//
// Text is drawn with cairo through fontconfig and FreeType in the device context's selected
// font, text colour and background mode. A character the font lacks is drawn and measured from
// a face that has it, at the same size. The font's height is in logical units (negative: the
// em height; positive: the cell height), scaled to device pixels by the mapping's vertical
// scale. Measurements come back in logical units.
#include "wingdi.h"

struct ABC
{
    int abcA;
    UINT abcB;
    int abcC;
};
typedef ABC* LPABC;

struct DRAWTEXTPARAMS
{
    UINT cbSize;
    int iTabLength;
    int iLeftMargin;
    int iRightMargin;
    UINT uiLengthDrawn;
};
typedef DRAWTEXTPARAMS* LPDRAWTEXTPARAMS;

struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW* LPTEXTMETRICW;

// ExtTextOutW options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
// The edit control's way of showing text; accepted, and laid out as without it.
#define DT_EDITCONTROL 0x00002000
#define DT_END_ELLIPSIS 0x00008000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000

// The string's UTF-16 units; count -1 (DrawText only) means up to the terminator.
BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
// ETO_OPAQUE fills rect with the background colour first (text may be null with count 0);
// ETO_CLIPPED keeps the text inside rect. dx, when given, are the advances in logical units.
BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx);
BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size);
BOOL WINAPI GetCharABCWidthsW(HDC hdc, UINT first, UINT last, LPABC widths);
BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics);
// Lines break at line feeds and, with DT_WORDBREAK, where the Unicode line-breaking rules allow
// before the right edge (between words, between Chinese or Japanese characters; with
// DT_NOFULLWIDTHCHARBREAK not between wide characters); a word wider than the box breaks between
// its characters unless an ellipsis flag asks for it to be shortened.
// "&" marks the next character unless DT_NOPREFIX ("&&" is one "&"). The height of the text,
// or 0 on failure; DT_CALCRECT measures into rect without drawing.
int WINAPI DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format);
int WINAPI DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params);
