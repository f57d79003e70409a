// Free functions over zero-terminated wide text and numbers as text.
#include "base/ztstr.h"
#include "base/zstring.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <new>

namespace
{

// Letters outside A-Z, accented ones included, come back unchanged, so caseless comparison is
// exact for them.
inline WCHAR fold(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') ? WCHAR(c + (u'a' - u'A')) : c;
}

template <bool Fold> int compare(const WCHAR* a, const WCHAR* b)
{
    // A null on either side gives -1, even when both are null, so swapping the arguments does not
    // flip the sign in that case.
    if (!a || !b) return -1;
    for (;; ++a, ++b)
    {
        unsigned x = Fold ? fold(*a) : *a;
        unsigned y = Fold ? fold(*b) : *b;
        if (x != y) return x < y ? -1 : 1;
        // The units are equal here, so a zero means both texts ended together.
        if (!x) return 0;
    }
}

template <bool Fold> int compareN(const WCHAR* a, const WCHAR* b, unsigned n)
{
    // A count of 0 gives -1, not "equal"; sstri depends on this for an empty sub.
    if (!n || !a || !b) return -1;
    for (; n; --n, ++a, ++b)
    {
        unsigned x = Fold ? fold(*a) : *a;
        unsigned y = Fold ? fold(*b) : *b;
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
    return 0;
}

// A negative room from a caller is no room at all.
inline size_t room(LONG size)
{
    // Without this, -1 would turn into a huge size_t and the bounded functions would see almost
    // unlimited space.
    return size > 0 ? size_t(size) : 0;
}

} // namespace

unsigned slen(const WCHAR* s)
{
    return unsigned(u16len(s));
}

unsigned ssize(const WCHAR* s)
{
    // Two bytes a unit: "abc" takes 8.
    return s ? (slen(s) + 1) * 2 : 0;
}

void scpy(WCHAR* dst, const WCHAR* src)
{
    // The terminator is copied too, so dst needs slen(src) + 1 units, and the two must not
    // overlap.
    memcpy(dst, src, (size_t(slen(src)) + 1) * sizeof(WCHAR));
}

void scpy_n(WCHAR* dst, const WCHAR* src, unsigned n)
{
    // With n = 0 nothing is written, not even a terminator.
    if (!n) return;
    unsigned i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = src[i];
    // The terminator comes on top of n: n = 3 with "abcdef" writes four units, so dst needs room
    // for n + 1.
    dst[i] = 0;
}

void scat(WCHAR* dst, const WCHAR* src)
{
    scpy(dst + slen(dst), src);
}

void scat_n(WCHAR* dst, const WCHAR* src, unsigned n)
{
    if (!n) return;
    WCHAR* end = dst + slen(dst);
    // Exactly n units are copied with no stop at a terminator, unlike scpy_n, so src must hold at
    // least n units.
    memcpy(end, src, size_t(n) * sizeof(WCHAR));
    end[n] = 0;
}

void slwr(WCHAR* s)
{
    for (; *s; ++s)
        *s = fold(*s);
}

void supr(WCHAR* s)
{
    for (; *s; ++s)
    {
        if (*s >= u'a' && *s <= u'z') *s = WCHAR(*s - (u'a' - u'A'));
    }
}

WCHAR* sdup(const WCHAR* s)
{
    if (!s) return nullptr;
    // The size includes the terminator, so the copy needs no separate one.
    unsigned bytes = ssize(s);
    WCHAR* copy = static_cast<WCHAR*>(::operator new(bytes));
    memcpy(copy, s, bytes);
    return copy;
}

int scmp(const WCHAR* a, const WCHAR* b)
{
    return compare<false>(a, b);
}

int scmpi(const WCHAR* a, const WCHAR* b)
{
    return compare<true>(a, b);
}

int scmp_n(const WCHAR* a, const WCHAR* b, unsigned n)
{
    return compareN<false>(a, b, n);
}

int scmpi_n(const WCHAR* a, const WCHAR* b, unsigned n)
{
    return compareN<true>(a, b, n);
}

WCHAR* schr(const WCHAR* s, WCHAR ch)
{
    return s ? u16chr(s, ch) : nullptr;
}

WCHAR* schri(const WCHAR* s, WCHAR ch)
{
    if (!s) return nullptr;
    WCHAR f = fold(ch);
    for (;; ++s)
    {
        // The match is tested before the end, so searching for 0 finds the terminator. srchr and
        // srchri return null for 0 instead.
        if (fold(*s) == f) return const_cast<WCHAR*>(s);
        if (!*s) return nullptr;
    }
}

WCHAR* srchr(const WCHAR* s, WCHAR ch)
{
    if (!ch) return nullptr;
    return u16rchr(s, ch);
}

WCHAR* srchri(const WCHAR* s, WCHAR ch)
{
    if (!ch) return nullptr;
    WCHAR f = fold(ch);
    const WCHAR* found = nullptr;
    for (; *s; ++s)
    {
        // The scan goes on after a match, so the last one wins.
        if (fold(*s) == f) found = s;
    }
    return const_cast<WCHAR*>(found);
}

WCHAR* sstr(const WCHAR* s, const WCHAR* sub)
{
    if (!s || !sub) return nullptr;
    unsigned n = slen(s), m = slen(sub);
    // After this check p + m <= n bounds every comparison: for n = 5 and m = 2, p runs from 0 to
    // 3. An empty sub matches at once and returns s.
    if (m > n) return nullptr;
    for (unsigned p = 0; p + m <= n; ++p)
    {
        if (memcmp(s + p, sub, size_t(m) * sizeof(WCHAR)) == 0) return const_cast<WCHAR*>(s + p);
    }
    return nullptr;
}

WCHAR* sstri(const WCHAR* s, const WCHAR* sub)
{
    if (!s || !sub) return nullptr;
    unsigned n = slen(s), m = slen(sub);
    if (m > n) return nullptr;
    for (unsigned p = 0; p + m <= n; ++p)
    {
        // For an empty sub the count is 0 and scmpi_n returns -1, so the result is null, where
        // sstr returns s.
        if (scmpi_n(s + p, sub, m) == 0) return const_cast<WCHAR*>(s + p);
    }
    return nullptr;
}

int UsingUnicode()
{
    return 1;
}

int tstr_to_utf8(const WCHAR* s, char* out, LONG outBytes)
{
    // The length -1 means "up to and including the terminator", so the returned byte count
    // includes it.
    return WideCharToMultiByte(CP_UTF8, 0, s, -1, out, outBytes, nullptr, nullptr);
}

int tstr_to_utf8_datalen(const WCHAR* s)
{
    return WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
}

int tstr_to_wide(const WCHAR* s, WCHAR* out, LONG size)
{
    scpy(out, s);
    return size;
}

int tstr_to_wide_datalen(const WCHAR* s)
{
    return int(slen(s)) + 2;
}

char* tstr_createUTF8(const WCHAR* s)
{
    int n = tstr_to_utf8_datalen(s);
    // A conversion that fails measures 0, and nothing is allocated.
    if (n <= 0) return nullptr;
    char* block = static_cast<char*>(::operator new(size_t(n)));
    tstr_to_utf8(s, block, n);
    return block;
}

WCHAR* tstr_createWide(const WCHAR* s)
{
    return sdup(s);
}

int utf8_to_tchar_datalen(const char* u)
{
    // The result is in bytes with one spare unit: "abc" measures 4 units with its terminator,
    // giving 10.
    return 2 * MultiByteToWideChar(CP_UTF8, 0, u, -1, nullptr, 0) + 2;
}

WCHAR* utf8_createTstr(const char* u)
{
    if (!u) return nullptr;
    int bytes = utf8_to_tchar_datalen(u);
    WCHAR* block = static_cast<WCHAR*>(::operator new(size_t(bytes)));
    // The capacity is passed in units, hence the halving. Even when measuring failed the block has
    // 2 bytes, enough for the terminator written here.
    if (MultiByteToWideChar(CP_UTF8, 0, u, -1, block, bytes / 2) <= 0) block[0] = 0;
    return block;
}

LONG utf8_to_wchar(const char* u, LONG uBytes, WCHAR* out, LONG outUnits, int)
{
    // With an explicit uBytes the output gets no terminator unless the input contains one; -1
    // takes terminated input.
    return MultiByteToWideChar(CP_UTF8, 0, u, uBytes, out, outUnits);
}

LONG wchar_to_utf8(const WCHAR* s, LONG sUnits, char* out, LONG outBytes, int)
{
    return WideCharToMultiByte(CP_UTF8, 0, s, sUnits, out, outBytes, nullptr, nullptr);
}

LONG utf8_to_wchar_len(const char* u, LONG uBytes, int)
{
    return MultiByteToWideChar(CP_UTF8, 0, u, uBytes, nullptr, 0);
}

LONG wchar_to_utf8_len(const WCHAR* s, LONG sUnits, int)
{
    return WideCharToMultiByte(CP_UTF8, 0, s, sUnits, nullptr, 0, nullptr, nullptr);
}

int vtscprintf(const WCHAR* format, va_list args)
{
    return _vscwprintf(format, args);
}

int vtsprintf_s(WCHAR* out, LONG size, const WCHAR* format, va_list args)
{
    return vswprintf_s(out, room(size), format, args);
}

int tsprintf_s(WCHAR* out, LONG size, const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vtsprintf_s(out, size, format, ap);
    va_end(ap);
    return r;
}

int itots_s(int value, WCHAR* out, LONG size, int radix)
{
    return _itow_s(value, out, room(size), radix);
}

int uitots_s(unsigned int value, WCHAR* out, LONG size, int radix)
{
    return _ultow_s(value, out, room(size), radix);
}

int i64tots_s(INT64 value, WCHAR* out, LONG size, int radix)
{
    return _i64tow_s(value, out, room(size), radix);
}

int ui64tots_s(UINT64 value, WCHAR* out, LONG size, int radix)
{
    return _ui64tow_s(value, out, room(size), radix);
}

LONG tstring_base_to_int(const WCHAR* s, WCHAR** end, int base)
{
    return u16tol(s, end, base);
}

ULONG tstring_base_to_uint(const WCHAR* s, WCHAR** end, int base)
{
    return u16toul(s, end, base);
}

INT64 tstring_base_to_int64(const WCHAR* s, WCHAR** end, int base)
{
    return u16toi64(s, end, base);
}

UINT64 tstring_base_to_uint64(const WCHAR* s, WCHAR** end, int base)
{
    return u16toui64(s, end, base);
}

double tstof(const WCHAR* s)
{
    return _wtof(s);
}

int tstoi(const WCHAR* s)
{
    return _wtoi(s);
}

INT64 tstoi64(const WCHAR* s)
{
    return _wtoi64(s);
}

unsigned int tstoui(const WCHAR* s)
{
    return u16toul(s, nullptr, 10);
}

UINT64 tstoui64(const WCHAR* s)
{
    return u16toui64(s, nullptr, 10);
}

zwstr UIntString(unsigned int value, int radix)
{
    // The longest decimal, "-2147483648", needs 11 units and a terminator.
    WCHAR buf[13];
    uitots_s(value, buf, 13, radix);
    return zwstr(buf);
}

zwstr IntString(int value, int radix)
{
    WCHAR buf[13];
    itots_s(value, buf, 13, radix);
    return zwstr(buf);
}

zwstr UInt64String(UINT64 value, int radix)
{
    // The largest decimal has 20 digits, which leaves ample space.
    WCHAR buf[49];
    ui64tots_s(value, buf, 49, radix);
    return zwstr(buf);
}

zwstr Int64String(INT64 value, int radix)
{
    WCHAR buf[49];
    i64tots_s(value, buf, 49, radix);
    return zwstr(buf);
}

zwstr FormattedString(const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    // Measuring consumes its argument list, so it works on a copy and leaves ap intact for the
    // writing pass.
    va_list measure;
    va_copy(measure, ap);
    int n = vtscprintf(format, measure);
    va_end(measure);
    zwstr result;
    // The upper bound keeps n + 1 below from overflowing. An empty or failed measurement returns
    // the empty string.
    if (n > 0 && n < INT_MAX)
    {
        WCHAR* buffer = result.GetBuffer(unsigned(n));
        // The size passed counts the terminator, which n does not.
        int written = vtsprintf_s(buffer, n + 1, format, ap);
        if (written < 0)
            result.Empty();
        else
            result.SetLenght(unsigned(written));
    }
    va_end(ap);
    return result;
}

zwstr FloatString(double value)
{
    // %g keeps six significant digits and drops trailing zeros: 0.1234567 gives "0.123457" and
    // 1000000 gives "1e+06".
    return FormattedString(u"%g", value);
}
