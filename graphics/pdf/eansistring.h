#pragma once
// The narrow byte string in which PDF syntax is assembled before it is written.
#include <windows.h>

namespace eg_pdf
{
class eAnsiString
{
public:
    eAnsiString();
    explicit eAnsiString(const char* text);
    virtual ~eAnsiString();
    eAnsiString(const eAnsiString&) = delete;
    eAnsiString& operator=(const eAnsiString&) = delete;

    const char* GetBuffer() const { return m_pBuffer; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    void Empty();
    int IsEmpty() const { return m_nLength == 0; }

    void AppendChar(char c);
    void AppendString(const char* text);
    void Append(const void* data, int n);
    void AppendAnsiString(const eAnsiString& other);
    // One UTF-16 code unit as two bytes, high byte first, each escaped for a literal string.
    void AppendPdfChar(WORD unit);
    // The PDF number format: decimals places, trailing zeros and point cut, then the suffix.
    void AppendReal(double x, int decimals, const char* suffix = nullptr);

private:
    void Reserve(int needed);

    char* m_pBuffer;
    int m_nLength;
    int m_nCapacity;
};
} // namespace eg_pdf
