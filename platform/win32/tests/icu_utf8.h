#pragma once
// ICU's UTF-8 converter as the reference of the UTF-8 to UTF-16 conversions: it replaces each
// maximal ill-formed prefix by U+FFFD, as Windows does, one character at a time.
#include <unicode/ucnv.h>

#include <string>

namespace wintest
{
inline std::u16string IcuUtf8ToWide(const std::string& s)
{
    UErrorCode err = U_ZERO_ERROR;
    UConverter* c = ucnv_open("UTF-8", &err);
    std::u16string out(s.size() * 2 + 4, u'\0');
    int32_t n = ucnv_toUChars(c, out.data(), int32_t(out.size()), s.data(), int32_t(s.size()), &err);
    ucnv_close(c);
    out.resize(size_t(n));
    return out;
}
} // namespace wintest
