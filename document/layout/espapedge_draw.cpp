// A paragraph edge shows the border and background of its first paragraph's block style over
// its band, on the editing view and in the play scene alike.
#include "document/core/esrender.h"
#include "document/layout/espapedge.h"
#include "document/para/espara.h"

void esPapEdge::Draw(esRender* render, int x, int y)
{
    if (!render || !m_pFirst) return;
    zRect band = m_rcBand;
    band.OffsetRect(x, y);
    if (!render->IsVisible(&band)) return;
    m_pFirst->DrawBorderAndBack(render, &band, (WORD)(m_wFlags & EDGE_SIDES));
}

void esPapEdge::Load(elfPage* page, elfSubject* subject, int x, int y)
{
    if (!page || !m_pFirst) return;
    zRect band = m_rcBand;
    band.OffsetRect(x, y);
    m_pFirst->LoadBorderAndBack(page, subject, &band, (WORD)(m_wFlags & EDGE_SIDES));
}
