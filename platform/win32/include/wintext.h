#pragma once
// Text services of Windows and of its C run time: lstr* functions, case-insensitive compares with
// the C locale's ASCII folding, the wide C-library functions under u16 names (WCHAR is UTF-16 here,
// so the 32-bit wcs* functions of Linux must never be used), number rendering, code pages and the
// Windows printf family.
#include "wintypes.h"
#include <cstdarg>
#include <string>
#include <string_view>

typedef int errno_t;

// --- lstr* -------------------------------------------------------------------------------------
int lstrlenW(LPCWSTR s);             // null gives 0
int lstrlenA(LPCSTR s);              // null gives 0
int lstrcmpW(LPCWSTR a, LPCWSTR b);  // code-unit order; null sorts first; -1, 0 or 1
int lstrcmpiW(LPCWSTR a, LPCWSTR b); // the same after ASCII folding
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src);
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max); // max counts the terminator
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src);

// --- C run time, narrow ------------------------------------------------------------------------
// Case-insensitive compares fold A-Z only; the result is the difference of the first folded
// unsigned characters that differ.
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);

// --- C run time, wide (wcs* / _wcs*) under u16 names ------------------------------------------
size_t u16len(const WCHAR* s);

// Ours: the one UTF-16 <-> UTF-8 pair for the platform's own calls into Linux (paths, font
// names, messages). Lone surrogates and damaged sequences become U+FFFD; null gives "".
std::string PlatformToUtf8(const WCHAR* s, size_t n);
std::string PlatformToUtf8(const WCHAR* s); // up to the terminator
std::u16string PlatformFromUtf8(std::string_view text);
int u16cmp(const WCHAR* a, const WCHAR* b);             // wcscmp, unsigned code units
int u16ncmp(const WCHAR* a, const WCHAR* b, size_t n);  // wcsncmp
int u16icmp(const WCHAR* a, const WCHAR* b);            // _wcsicmp
int u16nicmp(const WCHAR* a, const WCHAR* b, size_t n); // _wcsnicmp
WCHAR* u16str(const WCHAR* s, const WCHAR* sub);        // wcsstr: an empty sub is found at s
WCHAR* u16chr(const WCHAR* s, WCHAR ch);                // wcschr: ch 0 finds the terminator
WCHAR* u16rchr(const WCHAR* s, WCHAR ch);               // wcsrchr: ch 0 finds the terminator

// Number parsing as wcstol & co.: leading white space, a sign, a radix prefix for base 0 or 16;
// out-of-range values clamp and set errno to ERANGE; end (if given) points after the last digit,
// or to s when no number was read.
LONG u16tol(const WCHAR* s, WCHAR** end, int base);      // wcstol (LONG is 32-bit)
ULONG u16toul(const WCHAR* s, WCHAR** end, int base);    // wcstoul
INT64 u16toi64(const WCHAR* s, WCHAR** end, int base);   // _wcstoi64
UINT64 u16toui64(const WCHAR* s, WCHAR** end, int base); // _wcstoui64
double u16tod(const WCHAR* s, WCHAR** end);              // wcstod, always the C locale
int _wtoi(const WCHAR* s);
LONG _wtol(const WCHAR* s);
INT64 _wtoi64(const WCHAR* s);
double _wtof(const WCHAR* s);

// Integer to text: 0 on success; EINVAL for a null or empty buffer or a radix outside 2..36,
// ERANGE when the buffer (size counts the terminator) is too small; on error the buffer, when
// there is one, holds the empty text. Lower-case digits; only radix 10 shows a sign for the
// signed forms, other radixes render the two's-complement bits.
errno_t _itow_s(int value, WCHAR* buffer, size_t size, int radix);
errno_t _ltow_s(LONG value, WCHAR* buffer, size_t size, int radix);
errno_t _ultow_s(ULONG value, WCHAR* buffer, size_t size, int radix);
errno_t _i64tow_s(INT64 value, WCHAR* buffer, size_t size, int radix);
errno_t _ui64tow_s(UINT64 value, WCHAR* buffer, size_t size, int radix);
errno_t _itoa_s(int value, char* buffer, size_t size, int radix);
errno_t _ltoa_s(LONG value, char* buffer, size_t size, int radix);
errno_t _ultoa_s(ULONG value, char* buffer, size_t size, int radix);
errno_t _i64toa_s(INT64 value, char* buffer, size_t size, int radix);
errno_t _ui64toa_s(UINT64 value, char* buffer, size_t size, int radix);

// --- Code pages ----------------------------------------------------------------------------------
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The ANSI code page (CP_ACP, CP_OEMCP, CP_THREAD_ACP) is a setting of this platform, 936 (GBK)
// unless changed. SetAnsiCodePage refuses (FALSE) a code page that cannot be converted.
BOOL SetAnsiCodePage(UINT codePage);
UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

// As Win32: a count of -1 converts up to and with the terminator; an output room of 0 asks for
// the size needed. Failure returns 0 with ERROR_INSUFFICIENT_BUFFER, ERROR_NO_UNICODE_TRANSLATION,
// ERROR_INVALID_PARAMETER or ERROR_INVALID_FLAGS through SetLastError.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcBytes, LPWSTR dst, int dstChars);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcChars, LPSTR dst, int dstBytes,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

// --- printf family -------------------------------------------------------------------------------
// Windows rules: in the wide functions %s and %c take wide text, %S, %hs, %hc narrow text, %ls, %lc,
// %ws, %wc wide text; in the narrow ones %s is narrow and %S, %ls wide. Size prefixes h, l (32-bit),
// ll, I64, I32, I (pointer-sized), z, j, t; flags - + space # 0; width and precision may be *;
// %e %E %f %F %g %G %a %A take doubles. %n is refused (-1). Text of the other width converts
// through the ANSI code page; a null string prints "(null)".

// Win32 wsprintf: no floating point (such a conversion fails with -1); at most 1024 characters
// including the terminator are written. Output that does not fit is cut to 1023 characters and
// terminated, and the call returns -1 so the caller can tell.
#define WSPRINTF_LIMIT 1024
int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args);
int wsprintfW(LPWSTR out, LPCWSTR format, ...);

// Characters written without the terminator; -1 and the empty text when it does not fit in size
// (which counts the terminator) or on a bad format.
int vswprintf_s(WCHAR* out, size_t size, const WCHAR* format, va_list args);
int swprintf_s(WCHAR* out, size_t size, const WCHAR* format, ...);
// The length the text would have, without the terminator; -1 on a bad format.
int _vscwprintf(const WCHAR* format, va_list args);
int _scwprintf(const WCHAR* format, ...);
// At most count characters: the length when it fits (terminated only when there is room),
// -1 when cut (count characters written, no terminator); a null buffer with count 0 gives the length.
int _vsnwprintf(WCHAR* out, size_t count, const WCHAR* format, va_list args);
int _snwprintf(WCHAR* out, size_t count, const WCHAR* format, ...);

int vsprintf_s(char* out, size_t size, const char* format, va_list args);
int sprintf_s(char* out, size_t size, const char* format, ...);
int _vscprintf(const char* format, va_list args);
int _scprintf(const char* format, ...);
int _vsnprintf(char* out, size_t count, const char* format, va_list args);
int _snprintf(char* out, size_t count, const char* format, ...);
