// Windows and C run-time text functions over UTF-16 (WCHAR) and narrow text.
#include "wintypes.h"
#include "winerror.h"
#include "wintext.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// Sanitizers check every byte a load touches, so they get the plain loops.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define WINTEXT_NO_BLOCK_SCAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define WINTEXT_NO_BLOCK_SCAN
#endif
#if defined(__SSE2__) && !defined(WINTEXT_NO_BLOCK_SCAN)
#define WINTEXT_BLOCK_SCAN
#include <emmintrin.h>
#if defined(__x86_64__) || defined(__i386__)
#define WINTEXT_WIDE_BLOCK_SCAN
#include <immintrin.h>
#endif
#endif

namespace
{

// Folds ASCII letters only and ignores the locale, so accented letters compare as different from
// their capitals. Taking unsigned lets bytes and UTF-16 units share it.
inline unsigned foldA(unsigned c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// Accepts the blank and the range from tab to carriage return, the white space of the C locale.
// Wider Unicode spaces, such as the no-break space, end the skipping.
inline bool isSpace(unsigned c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Deliberately wider than a number: it covers exponents, hexadecimal floats, "inf" and "nan(...)".
// It only bounds what u16tod copies, and strtod_l decides where the number really ends.
inline bool isNumberChar(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
           c == '-' || c == '.' || c == '(' || c == ')' || c == '_';
}

// The value 99 is above the largest base, 36, so the test d >= base also stops on punctuation and
// on the terminator. Letters count up to 35 whatever the base, and the caller does the comparison.
inline int digitValue(unsigned c)
{
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'z') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'Z') return int(c - 'A' + 10);
    return 99;
}

// The shared core of wcstol and its kin: reads the magnitude into 64 bits, tracking overflow
// against `limit` (the largest magnitude allowed for the sign that was read).
struct ParsedInt
{
    UINT64 magnitude = 0;
    bool negative = false;
    // Stays set once a digit has pushed the value past the limit; the magnitude is then the limit
    // itself.
    bool overflow = false;
    // True once at least one digit was read. It separates a real 0 from text without a number, for
    // which the callers also return 0.
    bool valid = false;
    const WCHAR* end = nullptr;
};

// Skips white space, takes one optional sign, settles the base from the prefix and then gathers
// digits. The sign is not applied to the magnitude; each caller does that in its own type.
ParsedInt parseInt(const WCHAR* s, int base, UINT64 limitPositive, UINT64 limitNegative)
{
    ParsedInt r;
    r.end = s;
    // Bases 0 and 2 to 36 are accepted, where 0 means that the prefix decides. The end stays at
    // the start of the text, and valid stays false.
    if (!s || base < 0 || base == 1 || base > 36)
    {
        errno = EINVAL;
        return r;
    }
    const WCHAR* p = s;
    while (isSpace(*p))
        ++p;
    if (*p == u'+' || *p == u'-')
    {
        r.negative = *p == u'-';
        ++p;
    }
    const WCHAR* zeroOnly = nullptr; // "0x" with no hex digit after it reads as 0, ending at 'x'
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X'))
    {
        // Looks past the prefix before consuming it. "0x1F" continues at '1' in base 16, while
        // "0xyz" is the number 0 followed by "xyz".
        if (digitValue(p[2]) < 16)
        {
            p += 2;
            base = 16;
        }
        else
        {
            zeroOnly = p + 1;
        }
    }
    // The leading zero is not skipped, since it is a valid octal digit: a plain "0" thus has a
    // digit to read, and "08" gives 0 and stops at the 8.
    if (base == 0) base = (p[0] == u'0') ? 8 : 10;
    if (zeroOnly)
    {
        r.valid = true;
        r.end = zeroOnly;
        return r;
    }
    UINT64 limit = r.negative ? limitNegative : limitPositive;
    const WCHAR* digits = p;
    UINT64 v = 0;
    for (;; ++p)
    {
        int d = digitValue(*p);
        if (d >= base) break;
        // After an overflow the loop still walks over the remaining digits, so the end pointer
        // lands behind the whole number and not in its middle.
        if (!r.overflow)
        {
            // Tests v * base + d > limit without computing a product that could wrap. With limit
            // 2147483647 and v 214748364 in base 10, the digit 7 gives (limit - 7) / 10 =
            // 214748364 and fits, while 8 gives 214748363 and overflows.
            if (v > (limit - UINT64(d)) / UINT64(base))
                r.overflow = true;
            else
                v = v * UINT64(base) + UINT64(d);
        }
    }
    if (p == digits) return r; // no digits: nothing read, end stays at s
    r.valid = true;
    r.end = p;
    // Clamping here lets the signed callers return their minimum or maximum without a separate
    // overflow check. errno is written only for an overflow or a bad base or pointer, so a caller
    // that tests it should clear it first.
    r.magnitude = r.overflow ? limit : v;
    if (r.overflow) errno = ERANGE;
    return r;
}

// Shared by all the integer to text functions. Digits come out lowest first, so they are gathered
// in a local array and copied to the buffer backwards once the size is known to suffice.
template <class C, class U>
errno_t unsignedToText(U magnitude, bool negative, C* buffer, size_t size, int radix)
{
    if (!buffer || size == 0)
    {
        errno = EINVAL;
        return EINVAL;
    }
    // Emptied before the remaining checks, so a bad radix or a short buffer leaves a terminated
    // empty string and never partial digits.
    buffer[0] = 0;
    if (radix < 2 || radix > 36)
    {
        errno = EINVAL;
        return EINVAL;
    }
    // The longest case is a 64-bit value in radix 2, which takes 64 digits. The sign and the
    // terminator go straight to the buffer.
    C digits[72];
    size_t n = 0;
    // The body runs before the test so that the value 0 still produces one digit.
    do
    {
        unsigned d = unsigned(magnitude % U(radix));
        digits[n++] = C(d < 10 ? '0' + d : 'a' + d - 10);
        magnitude /= U(radix);
    } while (magnitude);
    // Counts the sign and the terminator: 255 in radix 16 is "ff" and needs 3, and -5 in radix 10
    // also needs 3.
    size_t needed = n + (negative ? 1 : 0) + 1;
    if (needed > size)
    {
        errno = ERANGE;
        return ERANGE;
    }
    size_t o = 0;
    if (negative) buffer[o++] = C('-');
    while (n)
        buffer[o++] = digits[--n];
    buffer[o] = 0;
    return 0;
}

template <class C, class S, class U> errno_t signedToText(S value, C* buffer, size_t size, int radix)
{
    // Only radix 10 prints a minus sign; in any other radix the bit pattern is shown, so a 32-bit
    // -1 in radix 16 is "ffffffff". Subtracting in the unsigned type keeps the smallest value
    // right: it has no positive counterpart in the signed type.
    if (radix == 10 && value < 0) return unsignedToText<C, U>(U(0) - U(value), true, buffer, size, radix);
    return unsignedToText<C, U>(U(value), false, buffer, size, radix);
}

locale_t cLocale()
{
    // Created on first use and kept for the life of the program; the language makes this
    // initialization happen once even with several threads.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

} // namespace

// --- lstr* -------------------------------------------------------------------------------------

int lstrlenW(LPCWSTR s)
{
    return s ? int(u16len(s)) : 0;
}

int lstrlenA(LPCSTR s)
{
    return s ? int(strlen(s)) : 0;
}

// Two null pointers are equal, and a null sorts before any text, even an empty one. The difference
// is reduced to -1, 0 or 1, so callers cannot read a distance from it.
int lstrcmpW(LPCWSTR a, LPCWSTR b)
{
    if (!a || !b) return (a == b) ? 0 : (a ? 1 : -1);
    int r = u16cmp(a, b);
    return (r > 0) - (r < 0);
}

// Treats null as lstrcmpW does, and folds ASCII letters only.
int lstrcmpiW(LPCWSTR a, LPCWSTR b)
{
    if (!a || !b) return (a == b) ? 0 : (a ? 1 : -1);
    int r = u16icmp(a, b);
    return (r > 0) - (r < 0);
}

// The length is measured before anything moves, and memmove copes with overlap, so src may lie
// inside dst. The caller must provide room for the text and its terminator.
LPWSTR lstrcpyW(LPWSTR dst, LPCWSTR src)
{
    if (!dst || !src) return nullptr;
    size_t n = u16len(src);
    memmove(dst, src, (n + 1) * sizeof(WCHAR));
    return dst;
}

// max counts the terminator: "hello" with max 4 gives "hel". When max is zero or negative, dst is
// returned untouched and is not terminated.
LPWSTR lstrcpynW(LPWSTR dst, LPCWSTR src, int max)
{
    if (!dst || !src || max <= 0) return dst;
    int i = 0;
    for (; i < max - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

// The caller must have room in dst for both texts and one terminator, as no size is passed in.
LPWSTR lstrcatW(LPWSTR dst, LPCWSTR src)
{
    if (!dst || !src) return nullptr;
    lstrcpyW(dst + u16len(dst), src);
    return dst;
}

// --- narrow ------------------------------------------------------------------------------------

int _stricmp(const char* a, const char* b)
{
    // Bytes are read as unsigned so that those from 0x80 up sort after ASCII, whether or not plain
    // char is signed.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    for (;; ++p, ++q)
    {
        unsigned x = foldA(*p), y = foldA(*q);
        // When x equals y and is zero, both texts ended together and the difference is 0. If only
        // one ended, x and y differ and the shorter text sorts first.
        if (x != y || !x) return int(x) - int(y);
    }
}

// At most n bytes are compared, and the terminator may stop it sooner. With n equal to 0 nothing
// is read and the texts count as equal.
int _strnicmp(const char* a, const char* b, size_t n)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    for (; n; --n, ++p, ++q)
    {
        unsigned x = foldA(*p), y = foldA(*q);
        if (x != y || !x) return int(x) - int(y);
    }
    return 0;
}

// --- wide --------------------------------------------------------------------------------------

#if defined(WINTEXT_WIDE_BLOCK_SCAN)
namespace
{

bool scanWithAvx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}

// The rest of a long text from p (16-byte aligned), 128 bytes a step: a step's four loads lie in one
// aligned 128-byte block, which never crosses a page. Only called after a check for AVX2.
__attribute__((target("avx2"))) const WCHAR* findTerminatorAvx2(const WCHAR* p)
{
    const __m256i zero = _mm256_setzero_si256();
    // Moves in 16-byte steps until p is 128-byte aligned, which the main loop needs for its
    // aligned loads and its page guarantee. A terminator met on the way is returned at once.
    for (; reinterpret_cast<uintptr_t>(p) & 127; p += 8)
    {
        __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
        unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, _mm_setzero_si128())));
        // The mask has two bits for each 16-bit unit, so the position of its lowest set bit is
        // halved: bit 6 means unit 3.
        if (m) return p + unsigned(__builtin_ctz(m)) / 2;
    }
    for (;; p += 64)
    {
        const __m256i* b = reinterpret_cast<const __m256i*>(p);
        // The smallest of the unsigned units in each lane is zero only if one of the four loads
        // holds a zero there, so a single comparison checks 64 units.
        __m256i least = _mm256_min_epu16(_mm256_min_epu16(_mm256_load_si256(b), _mm256_load_si256(b + 1)),
                                         _mm256_min_epu16(_mm256_load_si256(b + 2), _mm256_load_si256(b + 3)));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(least, zero))) break;
    }
    // The step that ended the loop above is known to contain a zero. Going through it again one
    // load at a time finds the first one, within four loads.
    for (;; p += 16)
    {
        __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
        unsigned m = unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi16(v, zero)));
        if (m) return p + unsigned(__builtin_ctz(m)) / 2;
    }
}

} // namespace
#endif

size_t u16len(const WCHAR* s)
{
    const WCHAR* p = s;
#if defined(WINTEXT_BLOCK_SCAN)
    // Whole aligned blocks never cross a page, so reading past the terminator inside one is safe.
    if (!(reinterpret_cast<uintptr_t>(p) & 1))
    {
        // An even address reaches a 16-byte boundary after at most 7 units. An odd one never
        // would, which is why such text goes to the plain loop at the end.
        for (; reinterpret_cast<uintptr_t>(p) & 15; ++p)
        {
            if (!*p) return size_t(p - s);
        }
        const __m128i zero = _mm_setzero_si128();
        // Short texts end within the first blocks; a longer one goes on in wider steps.
        for (int k = 0;; p += 8, ++k)
        {
#if defined(WINTEXT_WIDE_BLOCK_SCAN)
            // Eight blocks, or 64 units, have been checked by now and p is at the next unread one.
            // Subtracting s afterwards counts everything passed so far.
            if (k == 8 && scanWithAvx2()) return size_t(findTerminatorAvx2(p) - s);
#endif
            __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
            unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, zero)));
            if (m) return size_t(p - s) + unsigned(__builtin_ctz(m)) / 2;
        }
    }
#endif
    while (*p)
        ++p;
    return size_t(p - s);
}

// Orders by UTF-16 unit and not by code point, so a surrogate pair sorts before the units from
// U+E000 up. The difference of two 16-bit values fits an int.
int u16cmp(const WCHAR* a, const WCHAR* b)
{
    for (;; ++a, ++b)
    {
        unsigned x = *a, y = *b;
        if (x != y || !x) return int(x) - int(y);
    }
}

int u16ncmp(const WCHAR* a, const WCHAR* b, size_t n)
{
    for (; n; --n, ++a, ++b)
    {
        unsigned x = *a, y = *b;
        if (x != y || !x) return int(x) - int(y);
    }
    return 0;
}

int u16icmp(const WCHAR* a, const WCHAR* b)
{
    for (;; ++a, ++b)
    {
        unsigned x = foldA(*a), y = foldA(*b);
        if (x != y || !x) return int(x) - int(y);
    }
}

int u16nicmp(const WCHAR* a, const WCHAR* b, size_t n)
{
    for (; n; --n, ++a, ++b)
    {
        unsigned x = foldA(*a), y = foldA(*b);
        if (x != y || !x) return int(x) - int(y);
    }
    return 0;
}

// An empty sub matches at the start of s. The first-unit test skips most positions cheaply before
// the inner comparison.
WCHAR* u16str(const WCHAR* s, const WCHAR* sub)
{
    if (!s || !sub) return nullptr;
    if (!*sub) return const_cast<WCHAR*>(s);
    for (; *s; ++s)
    {
        if (*s != *sub) continue;
        const WCHAR* p = s;
        const WCHAR* q = sub;
        while (*q && *p == *q)
            ++p, ++q;
        // Tested before the end of s, because both texts may run out together: "cd" in "abcd" is
        // still a match.
        if (!*q) return const_cast<WCHAR*>(s);
        if (!*p) return nullptr; // the rest of s is shorter than sub
    }
    return nullptr;
}

WCHAR* u16chr(const WCHAR* s, WCHAR ch)
{
    if (!s) return nullptr;
    for (;; ++s)
    {
        // Compared before the terminator test, so searching for 0 returns a pointer to the
        // terminator and not null. u16rchr keeps the same order for the same reason.
        if (*s == ch) return const_cast<WCHAR*>(s);
        if (!*s) return nullptr;
    }
}

WCHAR* u16rchr(const WCHAR* s, WCHAR ch)
{
    if (!s) return nullptr;
    const WCHAR* found = nullptr;
    for (;; ++s)
    {
        if (*s == ch) found = s;
        if (!*s) return const_cast<WCHAR*>(found);
    }
}

// The negative limit is one larger, so "-2147483648" is read exactly. Values outside the range
// give the nearest limit and set errno to ERANGE.
LONG u16tol(const WCHAR* s, WCHAR** end, int base)
{
    ParsedInt r = parseInt(s, base, UINT64(INT32_MAX), UINT64(INT32_MAX) + 1);
    if (end) *end = const_cast<WCHAR*>(r.end);
    if (!r.valid) return 0;
    // Negating in 64 bits matters for the magnitude 2147483648, which does not fit a signed 32-bit
    // value.
    return r.negative ? LONG(-INT64(r.magnitude)) : LONG(r.magnitude);
}

ULONG u16toul(const WCHAR* s, WCHAR** end, int base)
{
    ParsedInt r = parseInt(s, base, UINT32_MAX, UINT32_MAX);
    if (end) *end = const_cast<WCHAR*>(r.end);
    if (!r.valid) return 0;
    // Checked before the sign, so an overflowing negative text also gives the maximum. Within
    // range a minus sign wraps, and "-1" becomes 4294967295.
    if (r.overflow) return UINT32_MAX;
    return r.negative ? ULONG(0u - ULONG(r.magnitude)) : ULONG(r.magnitude);
}

INT64 u16toi64(const WCHAR* s, WCHAR** end, int base)
{
    ParsedInt r = parseInt(s, base, UINT64(INT64_MAX), UINT64(INT64_MAX) + 1);
    if (end) *end = const_cast<WCHAR*>(r.end);
    if (!r.valid) return 0;
    // The negation is done on unsigned values, where a magnitude of 2 to the power 63 is allowed,
    // and converting the result gives the smallest INT64.
    return r.negative ? INT64(UINT64(0) - r.magnitude) : INT64(r.magnitude);
}

UINT64 u16toui64(const WCHAR* s, WCHAR** end, int base)
{
    ParsedInt r = parseInt(s, base, UINT64_MAX, UINT64_MAX);
    if (end) *end = const_cast<WCHAR*>(r.end);
    if (!r.valid) return 0;
    if (r.overflow) return UINT64_MAX;
    return r.negative ? UINT64(0) - r.magnitude : r.magnitude;
}

double u16tod(const WCHAR* s, WCHAR** end)
{
    // Set first so that all the early exits, and text without a number, report that nothing was
    // read, including any white space skipped.
    if (end) *end = const_cast<WCHAR*>(s);
    if (!s) return 0.0;
    const WCHAR* p = s;
    while (isSpace(*p))
        ++p;
    // A number is written in ASCII letters, digits, signs, points and the brackets of nan(...):
    // copy that run (never more, so a number inside a long text costs only its own length) and let
    // the C library parse it in the C locale.
    char small[128];
    char* buf = small;
    size_t n = 0;
    while (isNumberChar(p[n]))
        ++n;
    // Runs of up to 127 characters use the stack; 128 would leave no room for the terminator. If
    // the allocation fails, the result is 0.0 with the end still at s.
    if (n >= sizeof(small)) buf = static_cast<char*>(malloc(n + 1));
    if (!buf) return 0.0;
    // The cast loses nothing, since isNumberChar let only ASCII through.
    for (size_t i = 0; i < n; ++i)
        buf[i] = char(p[i]);
    buf[n] = 0;
    char* stop = buf;
    double v = strtod_l(buf, &stop, cLocale());
    // One unit became one byte, so an offset in the copy is the same offset in the text. For
    // "1.5kg" all five characters are copied, parsing stops after 3, and the end points at the
    // 'k'.
    if (stop != buf && end) *end = const_cast<WCHAR*>(p + (stop - buf));
    if (buf != small) free(buf);
    return v;
}

// Stops at the first unit that is not a digit, so "12abc" gives 12. Text without a number gives 0,
// and values beyond 32 bits are clamped by u16tol.
int _wtoi(const WCHAR* s)
{
    return int(u16tol(s, nullptr, 10));
}

LONG _wtol(const WCHAR* s)
{
    return u16tol(s, nullptr, 10);
}

INT64 _wtoi64(const WCHAR* s)
{
    return u16toi64(s, nullptr, 10);
}

// Uses a point as the decimal sign whatever locale the program has set, because the parsing in
// u16tod is tied to the C locale.
double _wtof(const WCHAR* s)
{
    return u16tod(s, nullptr);
}

// --- integer to text ---------------------------------------------------------------------------

errno_t _itow_s(int value, WCHAR* buffer, size_t size, int radix)
{
    return signedToText<WCHAR, int, uint32_t>(value, buffer, size, radix);
}

errno_t _ltow_s(LONG value, WCHAR* buffer, size_t size, int radix)
{
    return signedToText<WCHAR, LONG, uint32_t>(value, buffer, size, radix);
}

// Skips signedToText because there is no sign to handle: the top bit is part of the value, and
// 4294967295 prints as such in radix 10.
errno_t _ultow_s(ULONG value, WCHAR* buffer, size_t size, int radix)
{
    return unsignedToText<WCHAR, uint32_t>(value, false, buffer, size, radix);
}

// Works on the 64-bit pattern, so -1 in radix 16 gives sixteen "f" digits, where the 32-bit
// functions give eight.
errno_t _i64tow_s(INT64 value, WCHAR* buffer, size_t size, int radix)
{
    return signedToText<WCHAR, INT64, UINT64>(value, buffer, size, radix);
}

errno_t _ui64tow_s(UINT64 value, WCHAR* buffer, size_t size, int radix)
{
    return unsignedToText<WCHAR, UINT64>(value, false, buffer, size, radix);
}

// The narrow versions differ from the wide ones only in the character type of the template; sizes
// count characters, and errors and the emptied buffer are the same.
errno_t _itoa_s(int value, char* buffer, size_t size, int radix)
{
    return signedToText<char, int, uint32_t>(value, buffer, size, radix);
}

errno_t _ltoa_s(LONG value, char* buffer, size_t size, int radix)
{
    return signedToText<char, LONG, uint32_t>(value, buffer, size, radix);
}

errno_t _ultoa_s(ULONG value, char* buffer, size_t size, int radix)
{
    return unsignedToText<char, uint32_t>(value, false, buffer, size, radix);
}

errno_t _i64toa_s(INT64 value, char* buffer, size_t size, int radix)
{
    return signedToText<char, INT64, UINT64>(value, buffer, size, radix);
}

errno_t _ui64toa_s(UINT64 value, char* buffer, size_t size, int radix)
{
    return unsignedToText<char, UINT64>(value, false, buffer, size, radix);
}
