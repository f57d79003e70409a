// The selection drawn over a paragraph row: the part of each item's range in the row's box that
// falls inside the row.
#include <algorithm>
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"

// Draws the selection over paragraph rows and tells which rows it touches. DrawParaSelState clips
// each item's range to the row: for a row from 10 to 20, an item from 5 to 15 draws 10 to 15. The
// other path uses m_ranges as a stack: OnBeginDrawLines pushes a box's ranges and returns a mark,
// IsHasSel tests rows from that mark to the top, and OnEndDrawLines cuts the stack back. Nested
// boxes must therefore end in reverse order.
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

UINT esSelector::OnBeginDrawLines(esParaBox* box)
{
    if (!m_pFirst) return 0;
    const unsigned start = m_ranges.GetCount();
    for (esSelItem* item = m_pFirst; item; item = item->next())
    {
        // Without a box every item is pushed with its own ends, so the code below can rely on box
        // not being null.
        if (!box || item->GetOwner() == box)
        {
            m_ranges.Add(SEL_RANGE{item->GetSite1().Value(), item->GetSite2().Value()});
            continue;
        }
        const UINT c = item->IsContainBox(box);
        if (c == ES_CONTAIN_WHOLE)
        {
            // A cell inside a selected block: the whole box draws selected, nothing is pushed.
            m_ranges.SetCount(start);
            esObject* parent = box->GetParent();
            if (parent && parent->isKindOf(esTable::ID()) && static_cast<esTable*>(parent)->IsTableMode()) return 1;
            return start | 0x20000000;
        }
        if (c & (ES_CONTAIN_START | ES_CONTAIN_END))
        {
            // An end of the item that lies outside the box is replaced by the box's own edge.
            const INT64 begin = (c & ES_CONTAIN_START) ? item->GetSite1().Value() : box->begin().Value();
            const INT64 end = (c & ES_CONTAIN_END) ? item->GetSite2().Value() : box->end().Value();
            m_ranges.Add(SEL_RANGE{begin, end});
        }
    }
    // The low 28 bits hold the stack height before the push and the upper bits a flag: with 3
    // ranges present and 2 added, the mark is 0x10000003, and ending it restores 3.
    return m_ranges.GetCount() > start ? (start | 0x10000000) : 0;
}

int esSelector::OnEndDrawLines(UINT mark)
{
    const unsigned index = mark & 0x0FFFFFFF;
    if (m_ranges.GetCount() < index) return 0;
    m_ranges.SetCount(index);
    return 1;
}

int esSelector::IsHasSel(UINT mark, const esParaRow* row) const
{
    if (!row) return 0;
    const INT64 first = row->GetPosValue1(), last = row->GetPosValue2();
    for (unsigned i = mark & 0x0FFFFFFF; i < m_ranges.GetCount(); i++)
    {
        const SEL_RANGE& r = m_ranges.GetAt(i);
        // Ranges that merely touch do not count: a row from 10 to 20 is not hit by a range
        // starting at 20.
        if (r.end > first && r.begin < last) return 1;
    }
    return 0;
}

void esSelector::GetCountedStretch(ePos& start, ePos& end) const
{
    // Just the first item counts, even with several selected; without one, both ends are the
    // caret, an empty stretch.
    if (const esSelItem* item = first())
    {
        start = item->GetSite1();
        end = item->GetSite2();
        return;
    }
    start = caret();
    end = start;
}

esRowSelection* esRowsOf(esSelector* selector)
{
    return selector;
}
