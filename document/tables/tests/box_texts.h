#pragma once
// For the box tests: a box's lines as one string, "first|second|...", a char per code unit.
#include <string>
#include "document/testing/esline_fixture.h"
#include "document/text/eslinebox.h"

namespace tabletest
{
inline std::string BoxTexts(const esLineBox& box)
{
    std::string out;
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext)
    {
        if (!out.empty()) out += "|";
        for (char16_t c : linetest::Text(*line)) out += (char)c;
    }
    return out;
}
} // namespace tabletest
