// A page table's local page in the play-mode scene: its columns, as they draw.
#include "document/layout/escolumn.h"
#include "document/layout/espageform.h"
#include "document/scene/elfpage.h"
#include "document/tables/estable.h"

void esTopTable::Load(elfPage* scene, elfSubject* subject, int local)
{
    if (!scene || !subject || IsModified() || IsLocked()) return;
    esPageForm* form = GetPageForm(local, 0);
    if (!form) return;
    form->LoadGraphics(scene, subject, esPGraph::LAYER_BEHIND);
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext)
            if (c->GetPgIdx() == local) c->Load(scene, subject, 0, 0);
    form->LoadGraphics(scene, subject, esPGraph::LAYER_TEXT | esPGraph::LAYER_FRONT);
}
