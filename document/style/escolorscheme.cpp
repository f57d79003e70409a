// Colour schemes and the scheme in force.
#include "document/style/escolorscheme.h"
#include <cstring>
#include "document/core/escolorset.h"
#include "document/style/esstylelist.h"

namespace
{
const DWORD kDefaultSchemeColours[12] = {0xFF000000, 0xFFFFFFFF, 0xFFEEECFF, 0xFF1F497D, 0xFF4F81BD, 0xFFC0504D,
                                         0xFF9BBB59, 0xFF8064A2, 0xFF4BACC6, 0xFFF79646, 0xFF0000FF, 0xFF800080};
} // namespace

esColorScheme::esColorScheme() : m_wIndex(0xFFFF), m_bSwap(0)
{
    std::memcpy(m_colors, kDefaultSchemeColours, sizeof(m_colors));
}

int esColorScheme::IsEqual(const esColorScheme* other) const
{
    return other && m_bSwap == other->m_bSwap && std::memcmp(m_colors, other->m_colors, sizeof(m_colors)) == 0;
}

esColorScheme* esColorScheme::Clone() const
{
    return esCopyOutOfList(*this);
}

DWORD esColorScheme::GetColor(DWORD reference) const
{
    return esColorSet::ResolveColor(reference, m_colors);
}

DWORD esColorScheme::GetSchemeColor(UINT index) const
{
    if (index == 0) return 0;
    if (index > 12) return 0xFF000000;
    return m_colors[index - 1];
}

void esColorScheme::SetSchemeColor(UINT index, DWORD colour)
{
    if (index >= 1 && index <= 12) m_colors[index - 1] = colour;
}

esColorScheme* esColorScheme::GetActiveColorScheme()
{
    // Built once (the first call's construction is guarded by the language), then refreshed.
    static esColorScheme active;
    active.m_bSwap = esColorSet::GetColors(active.m_colors);
    return &active;
}
