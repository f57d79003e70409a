#pragma once
// Free functions over zero-terminated wide text, numbers as text, and UTF-8 conversions.
// Case folding maps A-Z to a-z only; comparisons use unsigned code units.
#include <wintypes.h>
#include <cstdarg>

class zwstr;

unsigned slen(const WCHAR* s);
unsigned ssize(const WCHAR* s); // bytes with the terminator; 0 for null
void scpy(WCHAR* dst, const WCHAR* src);
void scpy_n(WCHAR* dst, const WCHAR* src, unsigned n);
void scat(WCHAR* dst, const WCHAR* src);
void scat_n(WCHAR* dst, const WCHAR* src, unsigned n);
void slwr(WCHAR* s);
void supr(WCHAR* s);
WCHAR* sdup(const WCHAR* s); // released with operator delete
int scmp(const WCHAR* a, const WCHAR* b);
int scmpi(const WCHAR* a, const WCHAR* b);
int scmp_n(const WCHAR* a, const WCHAR* b, unsigned n);
int scmpi_n(const WCHAR* a, const WCHAR* b, unsigned n);
WCHAR* schr(const WCHAR* s, WCHAR ch);
WCHAR* schri(const WCHAR* s, WCHAR ch);
WCHAR* srchr(const WCHAR* s, WCHAR ch);
WCHAR* srchri(const WCHAR* s, WCHAR ch);
WCHAR* sstr(const WCHAR* s, const WCHAR* sub);
WCHAR* sstri(const WCHAR* s, const WCHAR* sub);

// The library's text type is always wide.
int UsingUnicode();
int tstr_to_utf8(const WCHAR* s, char* out, LONG outBytes);
int tstr_to_utf8_datalen(const WCHAR* s);
int tstr_to_wide(const WCHAR* s, WCHAR* out, LONG size);
int tstr_to_wide_datalen(const WCHAR* s); // slen + 2
char* tstr_createUTF8(const WCHAR* s);    // released with operator delete
WCHAR* tstr_createWide(const WCHAR* s);   // released with operator delete
int utf8_to_tchar_datalen(const char* u);
WCHAR* utf8_createTstr(const char* u); // released with operator delete
LONG utf8_to_wchar(const char* u, LONG uBytes, WCHAR* out, LONG outUnits, int unused);
LONG wchar_to_utf8(const WCHAR* s, LONG sUnits, char* out, LONG outBytes, int unused);
LONG utf8_to_wchar_len(const char* u, LONG uBytes, int unused);
LONG wchar_to_utf8_len(const WCHAR* s, LONG sUnits, int unused);

int vtscprintf(const WCHAR* format, va_list args);
int vtsprintf_s(WCHAR* out, LONG size, const WCHAR* format, va_list args);
int tsprintf_s(WCHAR* out, LONG size, const WCHAR* format, ...);
int itots_s(int value, WCHAR* out, LONG size, int radix);
int uitots_s(unsigned int value, WCHAR* out, LONG size, int radix);
int i64tots_s(INT64 value, WCHAR* out, LONG size, int radix);
int ui64tots_s(UINT64 value, WCHAR* out, LONG size, int radix);
LONG tstring_base_to_int(const WCHAR* s, WCHAR** end, int base);
ULONG tstring_base_to_uint(const WCHAR* s, WCHAR** end, int base);
INT64 tstring_base_to_int64(const WCHAR* s, WCHAR** end, int base);
UINT64 tstring_base_to_uint64(const WCHAR* s, WCHAR** end, int base);
double tstof(const WCHAR* s);
int tstoi(const WCHAR* s);
INT64 tstoi64(const WCHAR* s);
unsigned int tstoui(const WCHAR* s);
UINT64 tstoui64(const WCHAR* s);

zwstr UIntString(unsigned int value, int radix);
zwstr IntString(int value, int radix);
zwstr UInt64String(UINT64 value, int radix);
zwstr Int64String(INT64 value, int radix);
zwstr FormattedString(const WCHAR* format, ...);
zwstr FloatString(double value);
