#pragma once
// What the paragraph tag tests share: a tag style made from its text.
#include "document/style/esbultstyle.h"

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
} // namespace tagtest
