#pragma once
// Cell tests and measures the chemistry template's layouts share.
#include "document/formula/estmpl_common.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

namespace estmplchem_shared
{
constexpr int kChemGrid = 15;

inline bool IsAtomCell(WORD cell)
{
    return ((cell >> 12) & 1) == 0 && ((cell >> 8) & 1) == 0;
}

inline bool IsStraightBond(WORD cell)
{
    return (((cell >> 12) ^ (cell >> 8)) & 1) != 0;
}
} // namespace estmplchem_shared
