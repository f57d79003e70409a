// Headers and footers in the play-mode scene: a frame's paragraphs row by row, as they draw.
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"

void esFrameTable::Load(elfPage* scene, elfSubject* subject, int x, int y)
{
    if (!scene || !subject) return;
    if (!m_pSheet) m_pSheet = scene->GetStyleSheet();
    if (IsModified()) RecalcLayout();
    if (IsModified() || !m_pCell) return;
    x += m_nX;
    y += m_nY;
    for (esTextLine* l = m_pCell->GetFirst(); l; l = l->m_pNext)
    {
        if (!l->isKindOf(esPara::ID())) continue;
        for (esBaseParaRow* r = static_cast<esPara*>(l)->GetFirstRow(); r; r = r->m_pNextRow)
            if (r->isKindOf(esParaRow::ID())) static_cast<esParaRow*>(r)->Load(scene, subject, x, y);
    }
}
