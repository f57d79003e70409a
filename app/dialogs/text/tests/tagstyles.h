#pragma once
// What the paragraph tag tests share: a tag style made from its text, and the global sheet's
// predefined heading tags.
#include <vector>

#include "document/style/esbultstyle.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"

namespace tagtest
{
// A new tag style (the caller owns it) showing the text before the paragraph.
inline esBultStyle* Tag(const char16_t* text, WCHAR code = 127)
{
    auto* tag = new esBultStyle(u' ');
    tag->m_wCode = code;
    tag->m_strPrefix = text;
    return tag;
}

// The indexes of the global sheet's predefined heading tags, in its order.
inline std::vector<WORD> Predefined()
{
    std::vector<WORD> out;
    esStyleSheet::GetGlobalSheet()->EnumPredefHeader([&](WORD i) { out.push_back(i); });
    return out;
}
} // namespace tagtest
