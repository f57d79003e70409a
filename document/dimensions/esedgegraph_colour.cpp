// Recolouring the stored shapes of an edge style: scheme references fixed to the scheme's
// colours, the colour listing of the recolouring dialog and the write-back of one colour.
#include "document/brushes/esbrush.h"
#include "document/dimensions/esedgegraph.h"
#include "document/style/escolorscheme.h"

// Without a scheme the outline keeps its reference, while the brush is still called and receives
// the null.
void etShape::ToFixedColor(const esColorScheme* scheme)
{
    if (scheme && esBrush::IsAutoColor(m_crLine)) m_crLine = scheme->GetColor(m_crLine);
    if (m_pBrush) m_pBrush->ToFixColor(scheme, nullptr);
}

int etShape::IsHasAutoColor() const
{
    if (esBrush::IsAutoColor(m_crLine)) return 1;
    return m_pBrush && m_pBrush->IsHasAutoColor() ? 1 : 0;
}

// The outline comes first under index -1, then the brush's colours under their own indexes;
// UpdateColor takes the same indexes for writing back. Items hold a plain pointer to this shape,
// so they must not outlive it.
void etShape::LoadColorTo(std::vector<ESCOLORITEM>& items)
{
    if (m_crLine != 0) items.push_back(ESCOLORITEM{this, -1, -1, m_crLine});
    if (!m_pBrush) return;
    m_pBrush->EnumColor(
        [&](int index, unsigned long colour)
        {
            if (colour != 0) items.push_back(ESCOLORITEM{this, index, -1, (DWORD)colour});
        });
}

void etShape::UpdateColor(int index, DWORD colour)
{
    if (index == -1)
        m_crLine = colour;
    else if (m_pBrush)
        m_pBrush->SetColor(index, colour);
}

void etGroup::ToFixedColor(const esColorScheme* scheme)
{
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->ToFixedColor(scheme);
}

// Searches nested groups depth first and stops at the first hit.
int etGroup::IsHasAutoColor() const
{
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        if (g->IsHasAutoColor()) return 1;
    return 0;
}

// Children append in chain order, so the list follows the drawing order.
void etGroup::LoadColorTo(std::vector<ESCOLORITEM>& items)
{
    for (etGraph* g = m_pHead; g; g = g->m_pNext)
        g->LoadColorTo(items);
}
