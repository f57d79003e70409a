// The narrow byte string in which PDF syntax is assembled.
#include "graphics/pdf/eansistring.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace eg_pdf
{
eAnsiString::eAnsiString() : m_pBuffer((char*)std::malloc(256)), m_nLength(0), m_nCapacity(256)
{
    if (!m_pBuffer) throw std::bad_alloc();
    m_pBuffer[0] = 0;
}

eAnsiString::eAnsiString(const char* text) : eAnsiString()
{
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

void eAnsiString::Append(const void* data, int n)
{
    if (n < 1 || !data) return;
    Reserve(m_nLength + n + 1);
    std::memcpy(m_pBuffer + m_nLength, data, n);
    m_nLength += n;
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
    if (decimals <= 0)
    {
        double t = x > 2147483647.0 ? 2147483647.0 : (x < -2147483647.0 ? -2147483647.0 : x);
        std::snprintf(text, sizeof(text), "%d", (int)(t == t ? t : 0));
    }
    else
    {
        char format[] = "%0.3lf";
        format[3] = (char)('0' + (decimals > 9 ? 9 : decimals));
        std::snprintf(text, sizeof(text), format, x);
        int n = (int)std::strlen(text);
        for (int i = n - 1; i >= 1; i--)
        {
            if (text[i] == '0')
            {
                text[i] = 0;
                continue;
            }
            if (text[i] == '.') text[i] = 0;
            break;
        }
    }
    if (std::strcmp(text, "-0") == 0)
        AppendString("0");
    else
        AppendString(text);
    if (suffix) AppendString(suffix);
}
} // namespace eg_pdf
