// The Windows printf family for wide (WCHAR) and narrow text, with the Windows rules for %s, %S,
// %hs, %ls, %c, %C and the I64/I32/I size prefixes.
#include "wintypes.h"
#include "winerror.h"
#include "wintext.h"

#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace
{

struct Args
{
    va_list ap;
};

// Writes what fits into the buffer and counts everything, so one pass both measures and formats.
template <class C> struct Sink
{
    C* buffer;
    size_t capacity;
    size_t length = 0;

    void put(C c)
    {
        if (length < capacity) buffer[length] = c;
        ++length;
    }
    void put(const C* s, size_t n)
    {
        if (length < capacity)
        {
            size_t room = capacity - length;
            memcpy(buffer + length, s, (n < room ? n : room) * sizeof(C));
        }
        length += n;
    }
    void fill(C c, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            put(c);
    }
};

enum class Size
{
    Default,
    Char,  // hh
    Short, // h
    Long,  // l: 32-bit, and wide for c/s
    Wide,  // w
    Int64, // ll, I64, L (with integers)
    Int32, // I32
    Ptr,   // I, z, t, j
};

struct Conversion
{
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;
    Size size = Size::Default;
};

locale_t cLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

template <class C> void padded(Sink<C>& out, const Conversion& conv, const C* text, size_t n)
{
    size_t pad = (conv.width > 0 && size_t(conv.width) > n) ? size_t(conv.width) - n : 0;
    if (!conv.left) out.fill(C(' '), pad);
    out.put(text, n);
    if (conv.left) out.fill(C(' '), pad);
}

template <class C>
void formatInteger(Sink<C>& out, const Conversion& conv, UINT64 magnitude, bool negative, bool isSigned,
                   unsigned base, bool upper)
{
    C digits[72];
    size_t nd = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    if (!(conv.precision == 0 && magnitude == 0))
    {
        UINT64 m = magnitude;
        do
        {
            digits[nd++] = C(set[m % base]);
            m /= base;
        } while (m);
    }
    C prefix[3];
    size_t np = 0;
    if (isSigned)
    {
        if (negative)
            prefix[np++] = C('-');
        else if (conv.plus)
            prefix[np++] = C('+');
        else if (conv.space)
            prefix[np++] = C(' ');
    }
    size_t minDigits = conv.precision > 0 ? size_t(conv.precision) : 0;
    if (conv.alt && base == 16 && magnitude != 0)
    {
        prefix[np++] = C('0');
        prefix[np++] = C(upper ? 'X' : 'x');
    }
    else if (conv.alt && base == 8 && (nd == 0 || digits[nd - 1] != C('0')) && minDigits <= nd)
    {
        minDigits = nd + 1;
    }
    size_t zeros = minDigits > nd ? minDigits - nd : 0;
    size_t body = np + zeros + nd;
    size_t pad = (conv.width > 0 && size_t(conv.width) > body) ? size_t(conv.width) - body : 0;
    if (conv.zero && !conv.left && conv.precision < 0)
    {
        zeros += pad;
        pad = 0;
    }
    if (!conv.left) out.fill(C(' '), pad);
    out.put(prefix, np);
    out.fill(C('0'), zeros);
    while (nd)
        out.put(digits[--nd]);
    if (conv.left) out.fill(C(' '), pad);
}

// Floating point through the C library in the C locale (the decimal point is always '.').
template <class C> bool formatDouble(Sink<C>& out, const Conversion& conv, double value, char type)
{
    char fmt[16];
    size_t k = 0;
    fmt[k++] = '%';
    if (conv.left) fmt[k++] = '-';
    if (conv.plus) fmt[k++] = '+';
    if (conv.space) fmt[k++] = ' ';
    if (conv.alt) fmt[k++] = '#';
    if (conv.zero) fmt[k++] = '0';
    fmt[k++] = '*';
    fmt[k++] = '.';
    fmt[k++] = '*';
    fmt[k++] = type;
    fmt[k] = 0;
    int precision = conv.precision;
    if (precision < 0) precision = (type == 'a' || type == 'A') ? -1 : 6;
    locale_t old = uselocale(cLocale());
    char small[128];
    int n = snprintf(small, sizeof(small), fmt, conv.width, precision, value);
    std::string big;
    const char* text = small;
    if (n >= int(sizeof(small)))
    {
        big.resize(size_t(n) + 1);
        snprintf(big.data(), big.size(), fmt, conv.width, precision, value);
        text = big.data();
    }
    uselocale(old);
    if (n < 0) return false;
    for (int i = 0; i < n; ++i)
        out.put(C(text[i]));
    return true;
}

// Text of the other width converts through the ANSI code page.
bool toWide(const char* s, size_t n, std::u16string& result)
{
    result.clear();
    if (n == 0) return true;
    if (n > size_t(INT_MAX)) return false;
    int len = MultiByteToWideChar(CP_ACP, 0, s, int(n), nullptr, 0);
    if (len <= 0) return false;
    result.resize(size_t(len));
    return MultiByteToWideChar(CP_ACP, 0, s, int(n), result.data(), len) == len;
}

bool toNarrow(const WCHAR* s, size_t n, std::string& result)
{
    result.clear();
    if (n == 0) return true;
    if (n > size_t(INT_MAX)) return false;
    int len = WideCharToMultiByte(CP_ACP, 0, s, int(n), nullptr, 0, nullptr, nullptr);
    if (len <= 0) return false;
    result.resize(size_t(len));
    return WideCharToMultiByte(CP_ACP, 0, s, int(n), result.data(), len, nullptr, nullptr) == len;
}

size_t boundedLength(const WCHAR* s, int precision)
{
    size_t n = 0;
    while ((precision < 0 || n < size_t(precision)) && s[n])
        ++n;
    return n;
}

size_t boundedLength(const char* s, int precision)
{
    return precision < 0 ? strlen(s) : strnlen(s, size_t(precision));
}

// Emits a wide text into a wide sink or a narrow one.
bool emitWide(Sink<WCHAR>& out, const Conversion& conv, const WCHAR* s, size_t n)
{
    padded(out, conv, s, n);
    return true;
}

bool emitWide(Sink<char>& out, const Conversion& conv, const WCHAR* s, size_t n)
{
    std::string narrow;
    if (conv.precision < 0)
    {
        if (!toNarrow(s, n, narrow)) return false;
    }
    else
    {
        // A precision counts bytes of the output: take whole characters while they fit.
        std::string one;
        for (size_t i = 0; i < n;)
        {
            size_t len = (i + 1 < n && (s[i] & 0xFC00) == 0xD800 && (s[i + 1] & 0xFC00) == 0xDC00) ? 2 : 1;
            if (!toNarrow(s + i, len, one)) return false;
            if (narrow.size() + one.size() > size_t(conv.precision)) break;
            narrow += one;
            i += len;
        }
    }
    padded(out, conv, narrow.data(), narrow.size());
    return true;
}

bool emitNarrow(Sink<char>& out, const Conversion& conv, const char* s, size_t n)
{
    padded(out, conv, s, n);
    return true;
}

bool emitNarrow(Sink<WCHAR>& out, const Conversion& conv, const char* s, size_t n)
{
    std::u16string wide;
    if (!toWide(s, n, wide)) return false;
    if (conv.precision >= 0 && wide.size() > size_t(conv.precision)) wide.resize(size_t(conv.precision));
    padded(out, conv, wide.data(), wide.size());
    return true;
}

INT64 readSigned(Args& a, Size size)
{
    switch (size)
    {
    case Size::Char:
        return INT64(static_cast<signed char>(va_arg(a.ap, int)));
    case Size::Short:
        return INT64(static_cast<short>(va_arg(a.ap, int)));
    case Size::Int64:
        return INT64(va_arg(a.ap, long long));
    case Size::Ptr:
        return INT64(va_arg(a.ap, intptr_t));
    default:
        return INT64(va_arg(a.ap, int));
    }
}

UINT64 readUnsigned(Args& a, Size size)
{
    switch (size)
    {
    case Size::Char:
        return UINT64(static_cast<unsigned char>(va_arg(a.ap, unsigned int)));
    case Size::Short:
        return UINT64(static_cast<unsigned short>(va_arg(a.ap, unsigned int)));
    case Size::Int64:
        return UINT64(va_arg(a.ap, unsigned long long));
    case Size::Ptr:
        return UINT64(va_arg(a.ap, uintptr_t));
    default:
        return UINT64(va_arg(a.ap, unsigned int));
    }
}

// The flags, the width and the precision of a conversion after its '%'; false when a number
// overflows.
template <class C> bool readSpec(const C*& p, Args& args, Conversion& conv)
{
    for (;; ++p)
    {
        if (*p == C('-'))
            conv.left = true;
        else if (*p == C('+'))
            conv.plus = true;
        else if (*p == C(' '))
            conv.space = true;
        else if (*p == C('#'))
            conv.alt = true;
        else if (*p == C('0'))
            conv.zero = true;
        else
            break;
    }
    if (*p == C('*'))
    {
        int w = va_arg(args.ap, int);
        if (w < 0)
        {
            conv.left = true;
            w = (w == INT_MIN) ? INT_MAX : -w;
        }
        conv.width = w;
        ++p;
    }
    else
    {
        while (*p >= C('0') && *p <= C('9'))
        {
            if (conv.width > (INT_MAX - 9) / 10) return false;
            conv.width = conv.width * 10 + int(*p - C('0'));
            ++p;
        }
    }
    if (*p == C('.'))
    {
        ++p;
        conv.precision = 0;
        if (*p == C('*'))
        {
            int pr = va_arg(args.ap, int);
            conv.precision = pr < 0 ? -1 : pr;
            ++p;
        }
        else
        {
            while (*p >= C('0') && *p <= C('9'))
            {
                if (conv.precision > (INT_MAX - 9) / 10) return false;
                conv.precision = conv.precision * 10 + int(*p - C('0'));
                ++p;
            }
        }
    }
    return true;
}

// The size prefix of a conversion (h, hh, l, ll, L, w, I, I32, I64, z, t, j).
template <class C> void readSize(const C*& p, Conversion& conv)
{
    if (*p == C('h'))
    {
        ++p;
        conv.size = Size::Short;
        if (*p == C('h'))
        {
            ++p;
            conv.size = Size::Char;
        }
    }
    else if (*p == C('l'))
    {
        ++p;
        conv.size = Size::Long;
        if (*p == C('l'))
        {
            ++p;
            conv.size = Size::Int64;
        }
    }
    else if (*p == C('L'))
    {
        ++p;
        conv.size = Size::Int64;
    }
    else if (*p == C('w'))
    {
        ++p;
        conv.size = Size::Wide;
    }
    else if (*p == C('I'))
    {
        ++p;
        if (p[0] == C('6') && p[1] == C('4'))
        {
            p += 2;
            conv.size = Size::Int64;
        }
        else if (p[0] == C('3') && p[1] == C('2'))
        {
            p += 2;
            conv.size = Size::Int32;
        }
        else
        {
            conv.size = Size::Ptr;
        }
    }
    else if (*p == C('z') || *p == C('t') || *p == C('j'))
    {
        ++p;
        conv.size = Size::Ptr;
    }
}

// One conversion of the given type into out; false when it is refused.
template <class C> bool formatOne(Sink<C>& out, C type, Conversion& conv, Args& args, bool allowFloat)
{
    constexpr bool isWide = sizeof(C) == 2;
    switch (type)
    {
    case C('d'):
    case C('i'):
    {
        INT64 v = readSigned(args, conv.size);
        UINT64 m = v < 0 ? UINT64(0) - UINT64(v) : UINT64(v);
        formatInteger(out, conv, m, v < 0, true, 10, false);
        break;
    }
    case C('u'):
        formatInteger(out, conv, readUnsigned(args, conv.size), false, false, 10, false);
        break;
    case C('x'):
    case C('X'):
        formatInteger(out, conv, readUnsigned(args, conv.size), false, false, 16, type == C('X'));
        break;
    case C('o'):
        formatInteger(out, conv, readUnsigned(args, conv.size), false, false, 8, false);
        break;
    case C('p'):
    {
        Conversion ps;
        ps.left = conv.left;
        ps.width = conv.width;
        ps.precision = int(2 * sizeof(void*));
        formatInteger(out, ps, UINT64(reinterpret_cast<uintptr_t>(va_arg(args.ap, const void*))), false,
                      false, 16, true);
        break;
    }
    case C('c'):
    case C('C'):
    {
        // Wide unless h says narrow; C flips the default of the function's own width.
        bool wideChar = (conv.size == Size::Long || conv.size == Size::Wide) ||
                        (conv.size != Size::Short && ((type == C('c')) == isWide));
        int v = va_arg(args.ap, int);
        conv.precision = -1;
        if (wideChar)
        {
            WCHAR ch = WCHAR(v);
            if (!emitWide(out, conv, &ch, 1)) return false;
        }
        else
        {
            char ch = char(v);
            if (!emitNarrow(out, conv, &ch, 1)) return false;
        }
        break;
    }
    case C('s'):
    case C('S'):
    {
        bool wideText = (conv.size == Size::Long || conv.size == Size::Wide) ||
                        (conv.size != Size::Short && ((type == C('s')) == isWide));
        const void* ptr = va_arg(args.ap, const void*);
        if (wideText)
        {
            const WCHAR* s = ptr ? static_cast<const WCHAR*>(ptr) : u"(null)";
            if (!emitWide(out, conv, s, boundedLength(s, conv.precision))) return false;
        }
        else
        {
            const char* s = ptr ? static_cast<const char*>(ptr) : "(null)";
            if (!emitNarrow(out, conv, s, boundedLength(s, conv.precision))) return false;
        }
        break;
    }
    case C('e'):
    case C('E'):
    case C('f'):
    case C('F'):
    case C('g'):
    case C('G'):
    case C('a'):
    case C('A'):
    {
        if (!allowFloat) return false;
        double v = va_arg(args.ap, double);
        if (!formatDouble(out, conv, v, char(type))) return false;
        break;
    }
    default:
        // %n (writing through a pointer) and unknown conversions are refused.
        return false;
    }
    return true;
}

// Returns false on a bad or refused conversion; the caller then reports -1.
template <class C> bool formatCore(Sink<C>& out, const C* p, Args& args, bool allowFloat)
{
    if (!p) return false;
    while (*p)
    {
        if (*p != C('%'))
        {
            const C* run = p;
            while (*p && *p != C('%'))
                ++p;
            out.put(run, size_t(p - run));
            continue;
        }
        ++p;
        if (*p == C('%'))
        {
            out.put(C('%'));
            ++p;
            continue;
        }
        Conversion conv;
        if (!readSpec(p, args, conv)) return false;
        readSize(p, conv);
        C type = *p;
        if (!type) return false;
        ++p;
        if (!formatOne(out, type, conv, args, allowFloat)) return false;
        if (out.length > size_t(INT_MAX)) return false;
    }
    return out.length <= size_t(INT_MAX);
}

// Formats into out (size counts the terminator). Returns the length, or -1 when the format is
// bad or the text does not fit; out always ends up terminated when size > 0.
template <class C> int formatBounded(C* out, size_t size, const C* format, va_list ap, bool allowFloat)
{
    if (!out || size == 0) return -1;
    Sink<C> sink{out, size};
    Args a;
    va_copy(a.ap, ap);
    bool ok = formatCore(sink, format, a, allowFloat);
    va_end(a.ap);
    if (!ok || sink.length >= size)
    {
        out[0] = 0;
        return -1;
    }
    out[sink.length] = 0;
    return int(sink.length);
}

template <class C> int formatCount(const C* format, va_list ap)
{
    Sink<C> sink{nullptr, 0};
    Args a;
    va_copy(a.ap, ap);
    bool ok = formatCore(sink, format, a, true);
    va_end(a.ap);
    return ok ? int(sink.length) : -1;
}

template <class C> int formatTruncating(C* out, size_t count, const C* format, va_list ap)
{
    if (!out && count > 0) return -1;
    Sink<C> sink{out, count};
    Args a;
    va_copy(a.ap, ap);
    bool ok = formatCore(sink, format, a, true);
    va_end(a.ap);
    if (!ok) return -1;
    if (!out) return int(sink.length); // a null buffer of no room asks for the length
    if (sink.length > count) return -1;
    if (sink.length < count) out[sink.length] = 0;
    return int(sink.length);
}

} // namespace

int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args)
{
    if (!out) return -1;
    Sink<WCHAR> sink{out, WSPRINTF_LIMIT};
    Args a;
    va_copy(a.ap, args);
    bool ok = formatCore(sink, format, a, false);
    va_end(a.ap);
    if (!ok)
    {
        out[0] = 0;
        return -1;
    }
    if (sink.length >= WSPRINTF_LIMIT)
    {
        out[WSPRINTF_LIMIT - 1] = 0;
        return -1;
    }
    out[sink.length] = 0;
    return int(sink.length);
}

int wsprintfW(LPWSTR out, LPCWSTR format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = wvsprintfW(out, format, ap);
    va_end(ap);
    return r;
}

int vswprintf_s(WCHAR* out, size_t size, const WCHAR* format, va_list args)
{
    return formatBounded(out, size, format, args, true);
}

int swprintf_s(WCHAR* out, size_t size, const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vswprintf_s(out, size, format, ap);
    va_end(ap);
    return r;
}

int _vscwprintf(const WCHAR* format, va_list args)
{
    return formatCount(format, args);
}

int _scwprintf(const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = _vscwprintf(format, ap);
    va_end(ap);
    return r;
}

int _vsnwprintf(WCHAR* out, size_t count, const WCHAR* format, va_list args)
{
    return formatTruncating(out, count, format, args);
}

int _snwprintf(WCHAR* out, size_t count, const WCHAR* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = _vsnwprintf(out, count, format, ap);
    va_end(ap);
    return r;
}

int vsprintf_s(char* out, size_t size, const char* format, va_list args)
{
    return formatBounded(out, size, format, args, true);
}

int sprintf_s(char* out, size_t size, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = vsprintf_s(out, size, format, ap);
    va_end(ap);
    return r;
}

int _vscprintf(const char* format, va_list args)
{
    return formatCount(format, args);
}

int _scprintf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = _vscprintf(format, ap);
    va_end(ap);
    return r;
}

int _vsnprintf(char* out, size_t count, const char* format, va_list args)
{
    return formatTruncating(out, count, format, args);
}

int _snprintf(char* out, size_t count, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    int r = _vsnprintf(out, count, format, ap);
    va_end(ap);
    return r;
}
