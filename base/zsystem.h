#pragma once
// System, path, version and pixel helpers: the calls the rest of the system makes instead of
// asking the operating system directly.
#include <windows.h>
#include "base/zstring.h"

// The product caption of the library's message boxes ("Varnica" once the library is loaded).
const WCHAR* zApiGetCaption();
void zApiSetCaption(const WCHAR* caption);

// ---------------------------------------------------------------- folders and files

// The per-user local application-data folder (no short names on Linux); empty when unknown.
zwstr zApiGetLocallUserDataPath();
// The application-data folder common to all users; empty when unknown.
zwstr zApiGetAppDataPath();
// The folder of the running executable, without a trailing separator.
zwstr zApiGetAppPath();

// 1 when the path names an existing file or directory.
int zApiFileExists(const WCHAR* path);
// Non-zero (FILE_ATTRIBUTE_DIRECTORY) when the first match of the path (a pattern may hold
// wildcards) is a directory; 0 when nothing matches or the match is a file.
int zApiIsDir(const WCHAR* path);
// 1 when the file was deleted.
int zApiDeleteFile(const WCHAR* path);
// Creates one directory, owner read, write and search assured; 1 on success.
int zApiCreateDir(const WCHAR* path);
// As zApiCreateDir, through the variant that takes security attributes: directories are made
// with ordinary permissions here (never writable by everyone), owner-only under the per-user
// data folder.
int zApiCreateDirEx(const WCHAR* path);
// 1 when the path exists or was created; a missing parent is created only when
// zApiGetPathDirectory can reach it.
int zApiCreatePath(const WCHAR* path);
// Null for a null path or one with no match; the argument itself when it names a directory;
// otherwise the path cut before its last "/" (else its last "\"), in a buffer of the calling
// thread that stays valid until that thread's next call.
const WCHAR* zApiGetPathDirectory(const WCHAR* path);
// Validates a file name without folders: 0 valid, 1 bad first or last character, 3 empty,
// 4 a forbidden character, 5 longer than 255 characters.
int zApiCheckFilename(const WCHAR* name);

// ---------------------------------------------------------------- processors, version, UI

// Logical processors.
unsigned zApiGetCpuCount();
// Physical cores, computed once; 1 when they cannot be counted. The argument has no effect.
unsigned zApiGetTotalCores(int unused = 0);
// Fills the record from the version found on the first call (platform NT; major, minor and
// the service pack in the build field); returns 1.
int zApiGetVersionEx(OSVERSIONINFOW* info);
// A message box without owner, with the caption.
int zApiMessageBox(const WCHAR* text, UINT type);
// The focus window of the foreground application, or null without a foreground window. The
// calling thread's input is attached to the foreground window's thread for this one query only.
HWND zApiGetFocusWindowEx();
// Pixel height of a font of the given points (0 means 9), scaled to the screen.
int zApiGetUIFontHeight(unsigned points);

// ---------------------------------------------------------------- screen scaling

// The screen dpi, read once (96 without a screen context).
int zApiGetDIP();
// Re-reads the dpi from the context: 0 for a null context or an unchanged dpi, 1 when the
// cached dpi changed.
int zApiResetDIP(HDC hdc);
// Sets the cached dpi, as if the screen had been read (0 forgets it, so that the next call of
// zApiGetDIP reads the screen again). For a display back end that learns the dpi, and tests.
void zApiSetDIP(int dpi);
// The dpi in whole percent of 96.
int zScale();
// A length given for 96 dpi, scaled to the screen (truncated toward zero).
int zPixel(int n);

// ---------------------------------------------------------------- numbers, rectangles, colours

// Truncation toward zero, defined for every value: NaN and values outside the 32-bit range give
// 0x80000000, what the x86 conversion always gave, so stored values read as they always did.
LONG zTruncL(double x);
// A 64-bit sum held within the 32-bit range (sums of coordinates a damaged file may put at the
// range's ends).
inline LONG zHoldL(long long v)
{
    return v < -2147483647LL - 1 ? (LONG)(-2147483647 - 1) : v > 2147483647LL ? (LONG)2147483647 : (LONG)v;
}
// A length held within 2^28, far beyond any paper, so that sums of a few such lengths stay in
// the 32-bit range whatever a damaged file gave.
inline LONG zHoldLength(LONG v)
{
    return v < -(1 << 28) ? -(1 << 28) : v > (1 << 28) ? (1 << 28) : v;
}
// The nearest integer, halves away from zero; NaN gives 0, out of range as zTruncL.
LONG zFtoL(double x);
LONG zFtoL(double a, double b);
// Shrinks the rectangle to the largest centred one of aspect width : height.
void zCalcDestRect(RECT* rect, int width, int height);
// Copies a block, leaving the destination unchanged where the source is the key colour
// (0xFFFFFFFF: the colour of the source's pixel at (0, 0)).
BOOL zTransBitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key);
// The same block as a silhouette painted in fill (0 stands for 0x050505).
BOOL zTransBitBltEx(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, COLORREF key,
                    COLORREF fill);
// The ARGB colour above laid over the ARGB colour below.
DWORD zBlendColor(DWORD below, DWORD above);
// CMYK in whole percent.
void zApiRGB2CMYK(int r, int g, int b, int& c, int& m, int& y, int& k);
void zApiCMYK2RGB(int c, int m, int y, int k, int& r, int& g, int& b);

// Raises the exception for corrupt stored data: its object is the integer 0. Readers catch
// int around the read.
[[noreturn]] void zApiThrowMemoryException();
