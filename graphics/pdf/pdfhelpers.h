#pragma once
// Small helpers of the PDF writer that the drawing layer shares: rounding, byte order and the
// text forms of PDF strings.
#include "graphics/pdf/eansistring.h"

namespace eg_pdf
{
// Nearest integer, halves away from zero.
int egRound(double x);
// Reverses the n bytes in place (big-endian font fields); nothing for n below 2.
void egReverseBytes(BYTE* bytes, int n);
// The code units as escaped two-byte characters for a literal string; valid until the next call.
eAnsiString& egPdfLiteral(const WCHAR* text, int n);
// The code units as a whole PDF string: <hex> when hex is non-zero, else (literal); valid until
// the next call.
eAnsiString& egPdfString(const WCHAR* text, int n, int unused, int hex);
// 1 when the low byte of c is one of % ( ) / < > [ ] { }.
int egPdfIsDelimiter(int c);
// 2 for a delimiter, 0 for a line feed, 1 for any other byte.
int egPdfCharClass(int c);
} // namespace eg_pdf
