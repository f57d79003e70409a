#pragma once
// What the PDF writer's tests read of a byte-string builder: its bytes, and the text of one number.
#include "graphics/pdf/eansistring.h"

#include <string>

namespace pdf_test
{
inline std::string text(const eg_pdf::eAnsiString& s)
{
    return std::string(s.GetBuffer(), s.GetLength());
}

inline std::string real(double x, int decimals, const char* suffix = nullptr)
{
    eg_pdf::eAnsiString s;
    s.AppendReal(x, decimals, suffix);
    return text(s);
}
} // namespace pdf_test
