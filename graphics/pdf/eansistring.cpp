// The narrow byte string in which PDF syntax is assembled.
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/render/xmatrix.h"

#include <gdiplus.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace eg_pdf
{
// Starts with a 256-byte buffer that holds just the terminator. From here on m_nLength counts the
// bytes before that zero and stays below m_nCapacity, so the buffer can be read as a C string at
// any time.
eAnsiString::eAnsiString() : m_pBuffer((char*)std::malloc(256)), m_nLength(0), m_nCapacity(256)
{
    if (!m_pBuffer) throw std::bad_alloc();
    m_pBuffer[0] = 0;
}

eAnsiString::eAnsiString(const char* text) : eAnsiString()
{
    // A long text gets exactly its own room rather than the growth step's slack.
    int n = text ? (int)std::strlen(text) : 0;
    if (n + 1 > m_nCapacity)
    {
        char* buffer = (char*)std::malloc(n + 1);
        // The delegated constructor has finished by now, so a throw here still runs the
        // destructor, which frees the first buffer.
        if (!buffer) throw std::bad_alloc();
        std::free(m_pBuffer);
        m_pBuffer = buffer;
        m_nCapacity = n + 1;
        m_pBuffer[0] = 0;
    }
    AppendString(text);
}

eAnsiString::~eAnsiString()
{
    std::free(m_pBuffer);
}

void eAnsiString::Empty()
{
    m_nLength = 0;
    m_pBuffer[0] = 0;
}

// needed includes the terminator. Growth goes to at least 512 bytes past the current length, so
// that short appends rarely reallocate: length 250, capacity 256 and needed 260 give 762. The old
// buffer is freed only after the copy, so a failed allocation leaves the text as it was.
void eAnsiString::Reserve(int needed)
{
    if (needed <= m_nCapacity) return;
    int capacity = m_nLength + 512 > needed ? m_nLength + 512 : needed;
    char* buffer = (char*)std::malloc(capacity);
    if (!buffer) throw std::bad_alloc();
    std::memcpy(buffer, m_pBuffer, m_nLength + 1);
    std::free(m_pBuffer);
    m_pBuffer = buffer;
    m_nCapacity = capacity;
}

// Copies by length, so zero bytes inside the data are kept; such text has to be read with
// GetLength, not up to the first zero.
void eAnsiString::Append(const void* data, int n)
{
    if (n < 1 || !data) return;
    Reserve(m_nLength + n + 1);
    std::memcpy(m_pBuffer + m_nLength, data, n);
    m_nLength += n;
    m_pBuffer[m_nLength] = 0;
}

void eAnsiString::SetLastChar(char c)
{
    if (m_nLength > 0) m_pBuffer[m_nLength - 1] = c;
}

void eAnsiString::AppendWideString(const WCHAR* text)
{
    if (!text) return;
    int n = 0;
    while (text[n]) n++;
    AppendWide(text, n);
}

void eAnsiString::AppendWide(const WCHAR* text, int n)
{
    if (!text || n <= 0) return;
    int size = WideCharToMultiByte(CP_ACP, 0, text, n, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return;
    // With an explicit n the converted size counts no terminator, hence the extra byte.
    Reserve(m_nLength + size + 1);
    size = WideCharToMultiByte(CP_ACP, 0, text, n, m_pBuffer + m_nLength, size, nullptr, nullptr);
    if (size <= 0)
    {
        // The conversion starts on top of the old terminator, so a failure has to put it back at
        // the unchanged length.
        m_pBuffer[m_nLength] = 0;
        return;
    }
    m_nLength += size;
    m_pBuffer[m_nLength] = 0;
}

void eAnsiString::AppendChar(char c)
{
    Append(&c, 1);
}

void eAnsiString::AppendString(const char* text)
{
    if (text) Append(text, (int)std::strlen(text));
}

void eAnsiString::AppendAnsiString(const eAnsiString& other)
{
    Append(other.m_pBuffer, other.m_nLength);
}

// Escaping goes by byte, not by character, because either half can equal a delimiter: U+2829 has
// the bytes 0x28 and 0x29 and becomes \(\).
void eAnsiString::AppendPdfChar(WORD unit)
{
    if (m_nLength + 6 > m_nCapacity) Reserve(m_nCapacity + 512);
    const BYTE bytes[2] = {(BYTE)(unit >> 8), (BYTE)(unit & 0xFF)};
    for (BYTE b : bytes)
    {
        switch (b)
        {
        case 8:
            AppendString("\\b");
            break;
        case 9:
            AppendString("\\t");
            break;
        case 10:
            AppendString("\\n");
            break;
        case 13:
            AppendString("\\r");
            break;
        case '(':
        case ')':
        case '\\':
            AppendChar('\\');
            AppendChar((char)b);
            break;
        default:
            AppendChar((char)b);
            break;
        }
    }
}

void eAnsiString::AppendReal(double x, int decimals, const char* suffix)
{
    char text[64];
    const char* digits = text;
    std::string large;
    if (!std::isfinite(x))
    {
        std::strcpy(text, "0");
    }
    else if (decimals <= 0)
    {
        // Truncated toward zero; the int conversion is defined only inside the int range.
        double t = x > 2147483647.0 ? 2147483647.0 : (x < -2147483647.0 ? -2147483647.0 : x);
        std::snprintf(text, sizeof(text), "%d", (int)t);
    }
    else
    {
        // The "%0.<decimals>lf" form, made by to_chars so that no locale turns the point into a
        // comma. Magnitudes whose text passes the 62-character work area take a larger buffer.
        int places = decimals > 9 ? 9 : decimals;
        char* end = text;
        auto r = std::to_chars(text, text + 62, x, std::chars_format::fixed, places);
        if (r.ec == std::errc())
        {
            end = r.ptr;
        }
        else
        {
            // The longest double has 309 digits before the point; with sign, point and 9 places
            // that is 320 characters, so this second try fits.
            large.resize(400);
            r = std::to_chars(large.data(), large.data() + large.size(), x, std::chars_format::fixed, places);
            large.resize(r.ptr - large.data());
        }
        char* first = large.empty() ? text : large.data();
        if (large.empty()) *end = 0;
        // Trailing zeros, then a trailing point; the first character always stays.
        int n = large.empty() ? (int)(end - text) : (int)large.size();
        // places is at least 1 here, so a point stops the scan before the integer digits: "1.500"
        // becomes "1.5" and "100.00" becomes "100".
        for (int i = n - 1; i >= 1; i--)
        {
            if (first[i] == '0')
            {
                n = i;
                continue;
            }
            if (first[i] == '.') n = i;
            break;
        }
        if (large.empty())
            text[n] = 0;
        else
            large.resize(n);
        digits = first;
    }
    // A small negative value can round to zero and keep its sign: -0.00001 with 4 decimals is
    // "-0.0000", then "-0" after the cut.
    if (std::strcmp(digits, "-0") == 0)
        AppendString("0");
    else
        AppendString(digits);
    if (suffix) AppendString(suffix);
}

void eAnsiString::AppendNumber(double x, int decimals, const char* suffix, double limit)
{
    // clamp would pass NaN through, so it is replaced first. An infinity does get clamped and is
    // written as the limit, unlike in a direct AppendReal call.
    if (std::isnan(x)) x = 0;
    x = std::clamp(x, -limit, limit);
    AppendReal(x, std::min(decimals, 5), suffix);
}

void eAnsiString::AppendMatrix(const XMatrix& m, int brackets)
{
    Gdiplus::REAL e[6];
    m.GetMatrix()->GetElements(e);
    if (brackets) AppendChar('[');
    // The separator is the suffix of the first five numbers, so the identity gives "1 0 0 1 0 0"
    // without a trailing space.
    for (int i = 0; i < 6; i++)
        AppendNumber((double)e[i], 4, i < 5 ? " " : nullptr);
    if (brackets) AppendChar(']');
}

} // namespace eg_pdf
