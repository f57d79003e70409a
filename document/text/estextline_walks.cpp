// Walks over a line and the lines nested in it: the line with its anchored tables' lines (and
// its formulas' lines unless asked to skip them), and the lines of the objects a range selects.
// A line callback answers 0 to end the walk; a range callback answers 1.
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

int esTextLine::EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int skipItems)
{
    if (!fn(this)) return 1;
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj) continue;
        if (obj->isKindOf(esTableAnchor::ID()))
        {
            esTable* table = static_cast<esTableAnchor*>(obj)->GetTable();
            for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
                for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
                    if (line->EnumAllTextLines(fn, skipItems)) return 1;
        }
        else if (!skipItems && obj->isKindOf(esTextItem::ID()))
        {
            esTextItem* item = static_cast<esTextItem*>(obj);
            for (int b = 0; b < item->GetBoxCount(); b++)
                for (esTextLine* line = item->box(b) ? item->box(b)->GetFirst() : nullptr; line; line = line->m_pNext)
                    if (line->EnumAllTextLines(fn, skipItems)) return 1;
        }
    }
    return 0;
}

int esTextLine::EnumSubLines(const eRange& range, const std::function<int(const eRange&)>& fn)
{
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* obj = m_ppObjs[k];
        if (!obj || !range.IsSelected(this, obj->Pos())) continue;
        const auto whole = [&fn](esTextLine* line) { return fn(eRange(line)) == 1 ? 1 : 0; };
        if (obj->isKindOf(esTextItem::ID()))
        {
            if (static_cast<esTextItem*>(obj)->EnumTextLines(whole) == 1) return 1;
        }
        else if (obj->isKindOf(esTableAnchor::ID()))
        {
            esTable* table = static_cast<esTableAnchor*>(obj)->GetTable();
            if (table && table->EnumTextLines(whole) == 1) return 1;
        }
    }
    return 0;
}
