#pragma once
// For the box tests: a box's lines as one string, "first|second|...", a char per code unit.
#include <string>
#include "document/testing/tabletext_fixture.h"
#include "document/text/eslinebox.h"

namespace tabletest
{
inline std::string BoxTexts(const esLineBox& box)
{
    std::string out;
    for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext)
    {
        if (!out.empty()) out += "|";
        out += tablepic::TextOf(line);
    }
    return out;
}
} // namespace tabletest
