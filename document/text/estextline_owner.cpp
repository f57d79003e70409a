// The canvases a line's text places: they belong to the canvas list of the page whose text holds
// them, whichever list they came from (a paste, an undo, another page).
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esanchoredobj.h"
#include "document/text/estextline.h"

void esTextLine::CheckGraphisOwner()
{
    // Finding the main table climbs the owners: a line without objects has nothing to move.
    bool objects = false;
    for (WORD i = 0; i < m_wObjCount && !objects; i++) objects = m_ppObjs[i] != nullptr;
    if (!objects) return;
    esObject* main = GetMainTable(1);
    esCanvasList* manager = main ? static_cast<esTopTable*>(main)->GetCanvasManager() : nullptr;
    if (!manager) return;
    for (WORD i = 0; i < m_wObjCount; i++)
    {
        esChrObj* obj = m_ppObjs[i];
        if (!obj) continue;
        if (obj->Is(80))
        {
            if (esDataTable* table = static_cast<esTableAnchor*>(obj)->GetTable())
                for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext) cell->CheckGraphisOwner();
            continue;
        }
        // The canvas an embedded object or a canvas anchor places.
        if (esAnchoredObj* canvas = obj->GetAnchoredObj()) canvas->MoveToList(manager);
    }
}

void esParaBox::CheckGraphisOwner()
{
    for (esTextLine* line = GetFirst(); line; line = line->m_pNext) line->CheckGraphisOwner();
}

int esTextLine::IsDimension() const
{
    return GetParent() && GetParent()->isKindOf(u"esLableBox") ? 1 : 0;
}

int esTextLine::IsSelectedFloating(int i, const eRange& range) const
{
    if (i < 0 || i >= m_wObjCount || !m_ppObjs[i]) return 0;
    esChrObj* obj = m_ppObjs[i];
    bool floating = obj->Is(129);
    if (obj->Is(80))
        if (esDataTable* table = static_cast<esTableAnchor*>(obj)->GetTable()) floating = !table->IsInline();
    if (!floating) return 0;
    // The range's part of this line: from its start (or the line's) to its end (or the line's).
    const int from = range.GetLine1() == this ? range.GetStart() : 0;
    const int to = range.GetLine2() == this ? range.GetEnd() : m_nLength;
    const int at = obj->Pos();
    return at >= from && at < to ? 1 : 0;
}
