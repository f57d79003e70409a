// Colour schemes and the scheme in force.
#include "document/style/escolorscheme.h"
#include <cstring>
#include "document/core/escolorset.h"

esColorScheme::esColorScheme() : m_colors(), m_bSwap(0) {}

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
