// The selection drawn over a paragraph row: the part of each item's range in the row's box that
// falls inside the row.
#include <algorithm>
#include "document/edit/esselector.h"
#include "document/edit/esselitem.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"

int esSelector::DrawParaSelState(esRender* render, int x, int y, esParaRow* row) const
{
    if (!m_pFirst || !row || !render) return 0;
    esPara* para = row->GetPara();
    esObject* parent = para ? para->GetParent() : nullptr;
    if (!parent || !parent->isKindOf(esParaBox::ID())) return 0;
    esLineBox* box = static_cast<esLineBox*>(parent);
    const ePos rowStart = row->pos1(1);
    const ePos rowEnd = row->pos2(1);
    const INT64 first = rowStart.Value(), last = rowEnd.Value();
    int drawn = 0;
    for (esSelItem* item = m_pFirst; item; item = item->next())
    {
        eRange range;
        if (!item->GetSelRange(box, range)) continue;
        const INT64 begin = range.pos1().Value(), end = range.pos2().Value();
        if (!(begin < last && end > first)) continue;
        // Ties keep the range's own ends.
        const ePos& s = begin >= first ? range.pos1() : rowStart;
        const ePos& e = end <= last ? range.pos2() : rowEnd;
        row->DrawSelState(render, x, y, eRange(s, e), (item->GetFlags() & ES_SELF_SEARCH_OTHER) ? 1 : 0);
        drawn = 1;
    }
    return drawn;
}
