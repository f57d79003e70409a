#pragma once
// The narrow byte string in which PDF syntax is assembled before it is written. The buffer is
// always zero-terminated after the last byte; AppendReal is the one number formatter of the PDF
// output, so every number of a file has the same form whatever the locale.
#include <windows.h>
#include "base/znocopy.h"

namespace eg_pdf
{
class XMatrix;

class eAnsiString
{
public:
    eAnsiString();
    explicit eAnsiString(const char* text);
    virtual ~eAnsiString();
    Z_NO_COPY(eAnsiString);

    const char* GetBuffer() const { return m_pBuffer; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    void Empty();
    int IsEmpty() const { return m_nLength == 0; }

    // Overwrites the last byte; nothing on an empty text.
    void SetLastChar(char c);
    void AppendChar(char c);
    void AppendString(const char* text);
    void Append(const void* data, int n);
    // Wide text converted to the platform's ANSI code page.
    void AppendWideString(const WCHAR* text);
    // The first n code units, converted; nothing when n or the converted size is 0 or less.
    void AppendWide(const WCHAR* text, int n);
    void AppendAnsiString(const eAnsiString& other);
    // One UTF-16 code unit as two bytes, high byte first, each escaped for a literal string.
    void AppendPdfChar(WORD unit);
    // The PDF number format: decimals places, trailing zeros and point cut, then the suffix.
    // NaN and infinities are written as 0.
    void AppendReal(double x, int decimals, const char* suffix = nullptr);
    // A number of the content: finite values kept within +-limit (readers refuse longer
    // numbers), at most 5 decimals, NaN as 0. Sizes (widths, dashes, font sizes) take kSizeLimit.
    static constexpr double kSizeLimit = 32767.0;
    static constexpr double kCoordinateLimit = 2147483647.0;
    void AppendNumber(double x, int decimals, const char* suffix = nullptr, double limit = kCoordinateLimit);
    // The six elements (a b c d e f) with 4 decimals, in brackets when brackets is non-zero.
    void AppendMatrix(const XMatrix& m, int brackets);

private:
    void Reserve(int needed);

    char* m_pBuffer;
    int m_nLength;
    int m_nCapacity;
};
} // namespace eg_pdf
