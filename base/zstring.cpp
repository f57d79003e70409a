// zwstr and zstr: storage, editing, search and formatting.
#include "base/zstring.h"
#include "base/zencoder.h"
#include <windows.h>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// ---- managers ---------------------------------------------------------------------------------

int unicode_string_manager::StrLen(const WCHAR* text)
{
    return lstrlenW(text);
}

int unicode_string_manager::StrCmp(const WCHAR* a, const WCHAR* b)
{
    static const WCHAR empty = 0;
    const WCHAR* p = a ? a : &empty;
    const WCHAR* q = b ? b : &empty;
    for (;; ++p, ++q)
    {
        if (*p != *q) return (unsigned)*p < (unsigned)*q ? -1 : 1;
        if (!*p) return 0;
    }
}

int unicode_string_manager::StrICmp(const WCHAR* a, const WCHAR* b)
{
    static const WCHAR empty = 0;
    return u16icmp(a ? a : &empty, b ? b : &empty);
}

const WCHAR* unicode_string_manager::StrStr(const WCHAR* text, const WCHAR* pattern)
{
    if (!text || !pattern) return nullptr;
    return u16str(text, pattern);
}

const WCHAR* unicode_string_manager::StrChr(const WCHAR* text, WCHAR ch)
{
    if (!text || !ch) return nullptr;
    return u16chr(text, ch);
}

int ansi_string_manager::StrLen(const char* text)
{
    return text ? (int)std::strlen(text) : 0;
}

int ansi_string_manager::StrCmp(const char* a, const char* b)
{
    const unsigned char* p = (const unsigned char*)(a ? a : "");
    const unsigned char* q = (const unsigned char*)(b ? b : "");
    for (;; ++p, ++q)
    {
        if (*p != *q) return *p < *q ? -1 : 1;
        if (!*p) return 0;
    }
}

int ansi_string_manager::StrICmp(const char* a, const char* b)
{
    return _stricmp(a ? a : "", b ? b : "");
}

const char* ansi_string_manager::StrStr(const char* text, const char* pattern)
{
    if (!text || !pattern) return nullptr;
    return std::strstr(text, pattern);
}

const char* ansi_string_manager::StrChr(const char* text, char ch)
{
    if (!text || !ch) return nullptr;
    return std::strchr(text, ch);
}

// ---- template ---------------------------------------------------------------------------------

namespace
{
template <class T> T* AllocSlots(size_t slots)
{
    T* p = (T*)std::malloc(slots * sizeof(T));
    if (!p) throw std::bad_alloc();
    return p;
}

template <class T> T* ReallocSlots(T* block, size_t slots)
{
    T* p = (T*)std::realloc(block, slots * sizeof(T));
    if (!p) throw std::bad_alloc();
    return p;
}

template <class T> bool IsSpace(T ch)
{
    return ch == T(' ');
}
} // namespace

template <class T, class M>
void zStringTemplate<T, M>::Assign(const T* text, unsigned count, unsigned capacity)
{
    // The new block is filled before the old one is freed, so text may lie in the old block.
    T* block = AllocSlots<T>(capacity);
    if (text && count)
        std::memcpy(block, text, (size_t)count * sizeof(T));
    else
        count = 0;
    block[count] = 0;
    std::free(m_pBuffer);
    m_pBuffer = block;
    m_nLength = count;
    m_nCapacity = capacity;
}

template <class T, class M> void zStringTemplate<T, M>::Grow(unsigned n, unsigned slack)
{
    if (m_pBuffer && (size_t)n + 1 <= m_nCapacity) return;
    size_t slots = (size_t)n + 1 + slack;
    if (slots > 0xFFFFFFFFu) throw std::bad_alloc();
    bool fresh = m_pBuffer == nullptr;
    m_pBuffer = ReallocSlots(m_pBuffer, slots);
    m_nCapacity = (UINT)slots;
    if (fresh)
    {
        m_nLength = 0;
        m_pBuffer[0] = 0;
    }
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate() : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    Assign(nullptr, 0, 1);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(int n) : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    Assign(nullptr, 0, n > 0 ? (unsigned)n + 1 : 1);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(const T* text) : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    unsigned n = (unsigned)M::StrLen(text);
    Assign(text, n, n + 1);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(const T* text, int count)
    : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    if (count < 0) count = M::StrLen(text);
    Assign(text, (unsigned)count, (unsigned)count + 1);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(const T& ch) : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    Assign(&ch, 1, 2);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(const zStringTemplate& other)
    : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    Assign(other.m_pBuffer, other.m_nLength, other.m_nLength + 1);
}

template <class T, class M>
zStringTemplate<T, M>::zStringTemplate(zStringTemplate&& other) noexcept
    : m_pBuffer(nullptr), m_nLength(0), m_nCapacity(0)
{
    Transfer(other);
}

template <class T, class M> zStringTemplate<T, M>::~zStringTemplate()
{
    std::free(m_pBuffer);
}

template <class T, class M>
zStringTemplate<T, M>& zStringTemplate<T, M>::operator=(const zStringTemplate& other)
{
    CopyFrom(other);
    return *this;
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator=(T ch)
{
    SetString(&ch, 1);
    return *this;
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator=(const T* text)
{
    SetString(text, -1);
    return *this;
}

template <class T, class M>
zStringTemplate<T, M>& zStringTemplate<T, M>::operator=(const std::basic_string<T>& text)
{
    SetString(text.data(), (int)text.size());
    return *this;
}

template <class T, class M> void zStringTemplate<T, M>::CopyFrom(const zStringTemplate& other)
{
    Assign(other.m_pBuffer, other.m_nLength, other.m_nLength + 1);
}

template <class T, class M> void zStringTemplate<T, M>::Transfer(zStringTemplate& other)
{
    if (&other == this) return;
    std::free(m_pBuffer);
    m_pBuffer = other.m_pBuffer;
    m_nLength = other.m_nLength;
    m_nCapacity = other.m_nCapacity;
    other.m_pBuffer = nullptr;
    other.m_nLength = 0;
    other.m_nCapacity = 0;
}

template <class T, class M> void zStringTemplate<T, M>::SetString(const T* text, int count)
{
    if (count < 0) count = M::StrLen(text);
    // A null text with a positive count keeps the room but holds nothing.
    Assign(text, (unsigned)count, (unsigned)count + 1);
}

template <class T, class M> void zStringTemplate<T, M>::Empty()
{
    SetString(nullptr, 0);
}

template <class T, class M> T zStringTemplate<T, M>::GetAt(unsigned i) const
{
    return i < m_nLength ? m_pBuffer[i] : T(0);
}

template <class T, class M> T zStringTemplate<T, M>::GetLast() const
{
    return m_nLength ? m_pBuffer[m_nLength - 1] : T(0);
}

template <class T, class M> int zStringTemplate<T, M>::SetAt(unsigned i, T ch)
{
    if (i >= m_nLength) return 0;
    m_pBuffer[i] = ch;
    // A zero cuts the text there, so that the length keeps matching the measured text.
    if (!ch) m_nLength = i;
    return 1;
}

template <class T, class M> void zStringTemplate<T, M>::MeasureBuffer()
{
    if (!m_pBuffer) return;
    // The caller may have left no terminator; never measure past the block.
    unsigned len = 0;
    while (len + 1 < m_nCapacity && m_pBuffer[len])
        ++len;
    m_nLength = len;
    m_pBuffer[m_nLength] = 0;
}

template <class T, class M> void zStringTemplate<T, M>::SetLenght(unsigned n)
{
    Grow(n, 0);
    m_pBuffer[n] = 0;
    m_nLength = (unsigned)M::StrLen(m_pBuffer);
}

template <class T, class M> void zStringTemplate<T, M>::Append(const T* p, unsigned n)
{
    if (!p || !n) return;
    if (!m_pBuffer)
    {
        SetString(p, (int)n);
        return;
    }
    // The text may be part of this string; find it again after the block moves.
    size_t offset = Inside(p) ? (size_t)(p - m_pBuffer) : (size_t)-1;
    Grow(m_nLength + n, 255);
    if (offset != (size_t)-1) p = m_pBuffer + offset;
    std::memmove(m_pBuffer + m_nLength, p, (size_t)n * sizeof(T));
    m_nLength += n;
    m_pBuffer[m_nLength] = 0;
}

template <class T, class M> void zStringTemplate<T, M>::Append(const T* text)
{
    int n = M::StrLen(text);
    if (n > 0) Append(text, (unsigned)n);
}

template <class T, class M> void zStringTemplate<T, M>::Append(T ch)
{
    Append(&ch, 1);
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator+=(T ch)
{
    Append(&ch, 1);
    return *this;
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator+=(const T* text)
{
    Append(text);
    return *this;
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator+=(const zStringTemplate& s)
{
    if (s.m_nLength > 0) Append(s.m_pBuffer, s.m_nLength);
    return *this;
}

template <class T, class M> zStringTemplate<T, M>& zStringTemplate<T, M>::operator<<(const T* text)
{
    Append(text);
    return *this;
}

template <class T, class M> unsigned zStringTemplate<T, M>::Insert(unsigned pos, const T* text)
{
    if (!text || pos > m_nLength) return m_nLength;
    unsigned k = (unsigned)M::StrLen(text);
    // Text from this string's own block is copied aside before the block changes.
    std::basic_string<T> own;
    if (Inside(text))
    {
        own.assign(text, k);
        text = own.data();
    }
    Grow(m_nLength + k, 255);
    std::memmove(m_pBuffer + pos + k, m_pBuffer + pos, (size_t)(m_nLength - pos + 1) * sizeof(T));
    std::memcpy(m_pBuffer + pos, text, (size_t)k * sizeof(T));
    m_nLength += k;
    return m_nLength;
}

template <class T, class M> unsigned zStringTemplate<T, M>::InsertChar(unsigned pos, const T& ch)
{
    if (pos > m_nLength) return m_nLength;
    T c = ch; // ch may be a slot of this string
    Grow(m_nLength + 1, 255);
    std::memmove(m_pBuffer + pos + 1, m_pBuffer + pos, (size_t)(m_nLength - pos + 1) * sizeof(T));
    m_pBuffer[pos] = c;
    ++m_nLength;
    return m_nLength;
}

template <class T, class M> void zStringTemplate<T, M>::Remove(unsigned start, unsigned count)
{
    if (start >= m_nLength || !count) return;
    if ((size_t)start + count >= m_nLength)
    {
        m_nLength = start;
        m_pBuffer[start] = 0;
        return;
    }
    std::memmove(m_pBuffer + start, m_pBuffer + start + count,
                 (size_t)(m_nLength - start - count + 1) * sizeof(T));
    m_nLength -= count;
}

template <class T, class M> void zStringTemplate<T, M>::Replace(const T* oldText, const T* newText)
{
    if (!oldText || !m_pBuffer) return;
    unsigned m = (unsigned)M::StrLen(oldText);
    unsigned k = (unsigned)M::StrLen(newText);
    // An empty pattern would match everywhere without advancing.
    if (!m) return;
    std::basic_string<T> ownOld, ownNew;
    if (Inside(oldText))
    {
        ownOld.assign(oldText, m);
        oldText = ownOld.c_str();
    }
    if (newText && Inside(newText))
    {
        ownNew.assign(newText, k);
        newText = ownNew.c_str();
    }
    int h;
    unsigned p = 0;
    while ((h = Find(oldText, p)) >= 0)
    {
        unsigned hit = (unsigned)h;
        if (k > m && (size_t)m_nLength + k - m + 1 > m_nCapacity)
        {
            size_t slots = (size_t)m_nLength + k - m + 1;
            if (slots > 0xFFFFFFFFu) throw std::bad_alloc();
            m_pBuffer = ReallocSlots(m_pBuffer, slots);
            m_nCapacity = (UINT)slots;
        }
        if (m != k && hit + m < m_nLength)
            std::memmove(m_pBuffer + hit + k, m_pBuffer + hit + m,
                         (size_t)(m_nLength - (hit + m)) * sizeof(T));
        if (k) std::memcpy(m_pBuffer + hit, newText, (size_t)k * sizeof(T));
        m_nLength = m_nLength + k - m;
        m_pBuffer[m_nLength] = 0;
        p = hit + k;
    }
}

template <class T, class M> int zStringTemplate<T, M>::Replace(T oldChar, T newChar)
{
    if (oldChar == newChar) return 0;
    int n = 0;
    for (unsigned i = 0; i < m_nLength; ++i)
    {
        if (m_pBuffer[i] == oldChar)
        {
            m_pBuffer[i] = newChar;
            ++n;
        }
    }
    return n;
}

template <class T, class M> void zStringTemplate<T, M>::ProcessEscapeCharacter()
{
    int first = Find(T('\\'), 0);
    if (first < 0) return;
    unsigned w = (unsigned)first + 1;
    bool escaping = true;
    for (unsigned r = w; r < m_nLength; ++r)
    {
        T c = m_pBuffer[r];
        if (escaping)
        {
            escaping = false;
            if (c == T('n'))
            {
                m_pBuffer[w - 1] = T(10);
                continue;
            }
            if (c == T('r'))
            {
                m_pBuffer[w - 1] = T(13);
                continue;
            }
            if (c == T('t'))
            {
                m_pBuffer[w - 1] = T(9);
                continue;
            }
            m_pBuffer[w++] = c;
        }
        else
        {
            m_pBuffer[w++] = c;
            escaping = c == T('\\');
        }
    }
    if (w < m_nLength)
    {
        m_nLength = w;
        m_pBuffer[w] = 0;
    }
}

template <class T, class M> int zStringTemplate<T, M>::Find(const T* text, unsigned start) const
{
    if (!text || start > m_nLength || !m_pBuffer) return -1;
    const T* hit = M::StrStr(m_pBuffer + start, text);
    return hit ? (int)(hit - m_pBuffer) : -1;
}

template <class T, class M> int zStringTemplate<T, M>::Find(T ch, unsigned start) const
{
    if (!ch || !m_pBuffer || start > m_nLength) return -1;
    const T* hit = M::StrChr(m_pBuffer + start, ch);
    return hit ? (int)(hit - m_pBuffer) : -1;
}

template <class T, class M> int zStringTemplate<T, M>::ReverseFind(T ch, int start) const
{
    if (!m_nLength) return -1;
    if (start < 0 || (unsigned)start >= m_nLength) start = (int)m_nLength - 1;
    for (int i = start; i >= 0; --i)
    {
        if (m_pBuffer[i] == ch) return i;
    }
    return -1;
}

template <class T, class M> int zStringTemplate<T, M>::Compare(const T* p) const
{
    if (!p) return m_nLength ? 1 : 0;
    return M::StrCmp(GetString(), p);
}

template <class T, class M> int zStringTemplate<T, M>::CompareNoCase(const T* p) const
{
    if (!p) return m_nLength ? 1 : 0;
    return M::StrICmp(GetString(), p);
}

template <class T, class M> int zStringTemplate<T, M>::operator==(const T* p) const
{
    if (!p) return 0;
    if ((unsigned)M::StrLen(p) != m_nLength) return 0;
    return std::memcmp(GetString(), p, (size_t)m_nLength * sizeof(T)) == 0;
}

template <class T, class M> int zStringTemplate<T, M>::operator!=(const T* p) const
{
    return !(*this == p);
}

template <class T, class M> int zStringTemplate<T, M>::operator==(WCHAR ch) const
{
    // A narrow byte matches the code unit of the same value (Latin-1 widening).
    typedef std::make_unsigned_t<T> U;
    return m_nLength == 1 && (WCHAR)(U)m_pBuffer[0] == ch;
}

template <class T, class M> void zStringTemplate<T, M>::MakeLower()
{
    for (unsigned i = 0; i < m_nLength; ++i)
    {
        if (m_pBuffer[i] >= T('A') && m_pBuffer[i] <= T('Z')) m_pBuffer[i] = (T)(m_pBuffer[i] + ('a' - 'A'));
    }
}

template <class T, class M> void zStringTemplate<T, M>::MakeUpper()
{
    for (unsigned i = 0; i < m_nLength; ++i)
    {
        if (m_pBuffer[i] >= T('a') && m_pBuffer[i] <= T('z')) m_pBuffer[i] = (T)(m_pBuffer[i] - ('a' - 'A'));
    }
}

template <class T, class M> void zStringTemplate<T, M>::trim_right()
{
    unsigned n = RightCount(T(' '));
    if (n)
    {
        m_nLength -= n;
        m_pBuffer[m_nLength] = 0;
    }
}

template <class T, class M> void zStringTemplate<T, M>::trim_left()
{
    unsigned n = LeftCount(T(' '));
    if (n) Remove(0, n);
}

template <class T, class M> void zStringTemplate<T, M>::trim()
{
    trim_right();
    trim_left();
}

template <class T, class M> unsigned zStringTemplate<T, M>::RightCount(T ch) const
{
    unsigned n = 0;
    while (n < m_nLength && m_pBuffer[m_nLength - 1 - n] == ch)
        ++n;
    return n;
}

template <class T, class M> unsigned zStringTemplate<T, M>::LeftCount(T ch) const
{
    unsigned n = 0;
    while (n < m_nLength && m_pBuffer[n] == ch)
        ++n;
    return n;
}

template <class T, class M> zStringTemplate<T, M> zStringTemplate<T, M>::TrimRight() const
{
    return Left(m_nLength - RightCount(T(' ')));
}

template <class T, class M> zStringTemplate<T, M> zStringTemplate<T, M>::TrimLeft() const
{
    unsigned l = LeftCount(T(' '));
    return Mid(l, m_nLength - l);
}

template <class T, class M> zStringTemplate<T, M> zStringTemplate<T, M>::Trim() const
{
    unsigned l = LeftCount(T(' '));
    unsigned r = l < m_nLength ? RightCount(T(' ')) : 0;
    return Mid(l, m_nLength - l - r);
}

template <class T, class M>
zStringTemplate<T, M> zStringTemplate<T, M>::Mid(unsigned start, unsigned count) const
{
    if (start >= m_nLength) return zStringTemplate();
    unsigned n = m_nLength - start;
    if (count < n) n = count;
    return zStringTemplate(m_pBuffer + start, (int)n);
}

template <class T, class M> zStringTemplate<T, M> zStringTemplate<T, M>::Left(unsigned n) const
{
    if (n > m_nLength) n = m_nLength;
    return zStringTemplate(GetString(), (int)n);
}

template <class T, class M> zStringTemplate<T, M> zStringTemplate<T, M>::Right(unsigned n) const
{
    if (n > m_nLength) n = m_nLength;
    return zStringTemplate(GetString() + (m_nLength - n), (int)n);
}

template class zStringTemplate<WCHAR, unicode_string_manager>;
template class zStringTemplate<char, ansi_string_manager>;

// ---- zwstr ------------------------------------------------------------------------------------

zwstr::zwstr(WCHAR first, const WCHAR* rest) : base(nullptr, 1 + lstrlenW(rest))
{
    unsigned n = (unsigned)lstrlenW(rest);
    m_pBuffer[0] = first;
    if (n) std::memcpy(m_pBuffer + 1, rest, (size_t)n * sizeof(WCHAR));
    m_nLength = n + 1;
    m_pBuffer[m_nLength] = 0;
}

zwstr::zwstr(const WCHAR* first, const WCHAR* rest) : base(nullptr, lstrlenW(first) + lstrlenW(rest))
{
    unsigned a = (unsigned)lstrlenW(first), b = (unsigned)lstrlenW(rest);
    if (a) std::memcpy(m_pBuffer, first, (size_t)a * sizeof(WCHAR));
    if (b) std::memcpy(m_pBuffer + a, rest, (size_t)b * sizeof(WCHAR));
    m_nLength = a + b;
    m_pBuffer[m_nLength] = 0;
}

zwstr::zwstr(const char* text)
{
    if (text && *text)
    {
        std::u16string wide = zEncoder::AnsiToUnicode(text, 0);
        SetString(wide.data(), (int)wide.size());
    }
}

int zwstr::Format(const WCHAR* format, ...)
{
    // One buffer per thread, so that any number of threads may format at once.
    thread_local WCHAR shared[1024];
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    int r = wvsprintfW(shared, format, args);
    va_end(args);
    if (r < 0 || r >= 1024) return 0;
    if ((unsigned)r >= m_nCapacity)
    {
        WCHAR* block = (WCHAR*)std::realloc(m_pBuffer, ((size_t)r + 1) * sizeof(WCHAR));
        if (!block) throw std::bad_alloc();
        m_pBuffer = block;
        m_nCapacity = (UINT)r + 1;
    }
    std::memcpy(m_pBuffer, shared, (size_t)r * sizeof(WCHAR));
    m_pBuffer[r] = 0;
    m_nLength = (UINT)r;
    return 1;
}

void zwstr::Enum(std::function<void(WCHAR)> fn) const
{
    for (unsigned i = 0; i < m_nLength; ++i)
        fn(m_pBuffer[i]);
}

int zwstr::CompareFromFirst(const WCHAR* p) const
{
    if (!p) return 0;
    int n = 0;
    while ((unsigned)n < m_nLength && p[n] && p[n] == m_pBuffer[n])
        ++n;
    return n;
}

void zwstr::MakeFrom(INT64 value)
{
    WCHAR digits[31];
    int pos = 31;
    // Through the unsigned magnitude, so that the smallest value renders too.
    UINT64 u = value < 0 ? (UINT64)0 - (UINT64)value : (UINT64)value;
    do
    {
        digits[--pos] = (WCHAR)(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (value < 0) digits[--pos] = u'-';
    SetString(digits + pos, 31 - pos);
}

void zwstr::MakeFrom(double value)
{
    bool negative = value < 0;
    double x = negative ? -value : value;
    if (!std::isfinite(x))
    {
        SetString(u"0", 1);
        return;
    }
    int d = 10;
    INT64 scale = 10000000000LL;
    for (double q = x; q >= 1; q /= 10)
    {
        scale /= 10;
        --d;
    }
    if (d < 2)
    {
        d = 2;
        scale = 100;
    }
    double scaled = x * (double)scale + 0.5;
    if (!(scaled < 9223372036854775808.0))
    {
        // Too large for the fixed-point form; such a double holds an integer anyway.
        char text[400];
        int n = std::snprintf(text, sizeof text, "%s%.0f", negative ? "-" : "", x);
        WCHAR wide[400];
        for (int i = 0; i < n; ++i)
            wide[i] = (WCHAR)text[i];
        SetString(wide, n);
        return;
    }
    INT64 v = (INT64)scaled;
    WCHAR out[31];
    int pos = 31;
    bool emitted = false;
    while (v > 0)
    {
        int digit = (int)(v % 10);
        v /= 10;
        if (emitted || d <= 0 || digit != 0)
        {
            out[--pos] = (WCHAR)(u'0' + digit);
            emitted = true;
        }
        --d;
        if (d == 0 && emitted) out[--pos] = u'.';
    }
    if (!emitted)
    {
        SetString(u"0", 1);
        return;
    }
    while (d > 0)
    {
        out[--pos] = u'0';
        --d;
        if (d == 0) out[--pos] = u'.';
    }
    if (d == 0) out[--pos] = u'0';
    if (negative) out[--pos] = u'-';
    SetString(out + pos, 31 - pos);
}

zwstr& zwstr::operator<<(const WCHAR* text)
{
    Append(text);
    return *this;
}

zwstr& zwstr::operator<<(const zwstr& s)
{
    *this += s;
    return *this;
}

zwstr& zwstr::operator<<(int value)
{
    WCHAR text[16];
    if (_itow_s(value, text, 16, 10) == 0) Append(text);
    return *this;
}

zwstr& zwstr::operator<<(unsigned int value)
{
    WCHAR text[16];
    if (_ultow_s(value, text, 16, 10) == 0) Append(text);
    return *this;
}

zwstr& zwstr::operator<<(char ch)
{
    Append((WCHAR)(unsigned char)ch);
    return *this;
}

// ---- zstr -------------------------------------------------------------------------------------

zstr::zstr(int value)
{
    Format("%d", value);
}

zstr::zstr(const WCHAR* text)
{
    *this = text;
}

const char* zstr::operator=(const WCHAR* text)
{
    int n = lstrlenW(text);
    char* block = (char*)std::malloc((size_t)n + 1);
    if (!block) throw std::bad_alloc();
    for (int i = 0; i < n; ++i)
        block[i] = (char)(text[i] & 0xFF);
    block[n] = 0;
    std::free(m_pBuffer);
    m_pBuffer = block;
    m_nLength = (UINT)n;
    m_nCapacity = (UINT)n + 1;
    return m_pBuffer;
}

int zstr::Format(const char* format, ...)
{
    thread_local char shared[1024];
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    int r = vsprintf_s(shared, 1024, format, args);
    va_end(args);
    if (r < 0 || r >= 1024) return 0;
    if ((unsigned)r >= m_nCapacity)
    {
        char* block = (char*)std::realloc(m_pBuffer, (size_t)r + 1);
        if (!block) throw std::bad_alloc();
        m_pBuffer = block;
        m_nCapacity = (UINT)r + 1;
    }
    std::memcpy(m_pBuffer, shared, (size_t)r);
    m_pBuffer[r] = 0;
    m_nLength = (UINT)r;
    return 1;
}

zstr& zstr::operator<<(const char* text)
{
    Append(text);
    return *this;
}

zstr& zstr::operator<<(const zstr& s)
{
    *this += s;
    return *this;
}

zstr& zstr::operator<<(int value)
{
    char text[16];
    if (_itoa_s(value, text, 16, 10) == 0) Append(text);
    return *this;
}

zstr& zstr::operator<<(unsigned int value)
{
    char text[16];
    if (_ultoa_s(value, text, 16, 10) == 0) Append(text);
    return *this;
}

zstr& zstr::operator<<(char ch)
{
    Append(ch);
    return *this;
}
