// Rounding, byte order and number text shared by the PDF writer and the drawing layer.
#include "graphics/pdf/pdfhelpers.h"

#include <cstdio>

namespace eg_pdf
{
// Turns doubles into integers, byte runs into reverse order and UTF-16 units into PDF string text,
// and sorts bytes into token classes. The two string builders each refill and return a static
// buffer of their own, so a call to one leaves the other's last result intact. egPdfCharClass asks
// egPdfIsDelimiter first and then looks for a line feed.
int egRound(double x)
{
    // The cast drops the fraction toward zero, so rest keeps the sign of x: -2.5 splits into -2
    // and -0.5 and gives -3.
    int whole = (int)x;
    double rest = x - whole;
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return whole;
}

void egReverseBytes(BYTE* bytes, int n)
{
    if (!bytes || n < 2) return;
    // Swaps from both ends inward; with an odd n the middle byte stays put.
    for (int i = 0; i < n / 2; i++)
    {
        BYTE t = bytes[i];
        bytes[i] = bytes[n - 1 - i];
        bytes[n - 1 - i] = t;
    }
}

eAnsiString& egPdfLiteral(const WCHAR* text, int n)
{
    static eAnsiString result;
    result.Empty();
    for (int i = 0; text && i < n; i++)
        result.AppendPdfChar((WORD)text[i]);
    return result;
}

eAnsiString& egPdfString(const WCHAR* text, int n, int, int hex)
{
    static eAnsiString result;
    result.Empty();
    if (!text || n <= 0)
    {
        result.AppendString(hex ? "<>" : "()");
        return result;
    }
    if (hex)
    {
        result.AppendChar('<');
        char digits[8];
        for (int i = 0; i < n; i++)
        {
            WORD unit = (WORD)text[i];
            // High byte first, four digits per unit: 0x20AC becomes 20AC.
            std::snprintf(digits, sizeof(digits), "%02X%02X", unit >> 8, unit & 0xFF);
            result.AppendString(digits);
        }
        result.AppendChar('>');
    }
    else
    {
        result.AppendChar('(');
        for (int i = 0; i < n; i++)
            result.AppendPdfChar((WORD)text[i]);
        result.AppendChar(')');
    }
    return result;
}

int egPdfIsDelimiter(int c)
{
    switch (c & 0xFF)
    {
    case 0x25:
    case 0x28:
    case 0x29:
    case 0x2F:
    case 0x3C:
    case 0x3E:
    case 0x5B:
    case 0x5D:
    case 0x7B:
    case 0x7D:
        return 1;
    default:
        return 0;
    }
}

int egPdfCharClass(int c)
{
    if (egPdfIsDelimiter(c)) return 2;
    return (c & 0xFF) == 0x0A ? 0 : 1;
}
} // namespace eg_pdf
