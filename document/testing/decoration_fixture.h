#pragma once
// What a formula template's drawn decoration holds, for the tests of the templates that draw one.
#include <vector>
#include "document/formula/esbezierbox.h"

namespace formulatest
{
// Every glyph code of the decoration, items in list order; none without a decoration.
inline std::vector<WORD> DecorationCodes(const esBezierBox* box)
{
    std::vector<WORD> codes;
    for (const esExtraItem* item = box ? box->GetHead() : nullptr; item; item = item->GetNext())
        if (item->GetCodes()) codes.insert(codes.end(), item->GetCodes(), item->GetCodes() + item->GetCount());
    return codes;
}
} // namespace formulatest
