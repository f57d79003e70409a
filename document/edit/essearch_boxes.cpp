// Find and replace walking the containers: a box of lines searches itself and climbs to its
// container; tables go on cell by cell and then into the text around them, the page tables and
// the note tables into the next page's. A search that reaches the end of the whole document
// turns back once (the spider decides) and otherwise ends there.
#include <algorithm>
#include <functional>
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esspider.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

// Only object characters that are text items are searched, each with an empty step and no stop,
// and their answers are dropped. The range is clipped to the line: from -2 to 50 on a line of 10
// characters looks at 0 to 9.
void esTextLine::EnumSearchForEqObj(esSpider* spider, int from, int to)
{
    if (!spider || !GetObjCount()) return;
    const int end = std::min(to, length());
    for (int i = std::max(from, 0); i < end; i++)
    {
        if (GetAt(i) != ES_CHR_OBJECT) continue;
        esChrObj* obj = GetChrObj(i);
        if (obj && obj->isKindOf(esTextItem::ID()))
            static_cast<esTextItem*>(obj)->EnumSearch(spider, std::function<int()>(), nullptr, nullptr);
    }
}

int esTextLine::EnumSearchForTable(esSpider* spider, int from, int to, const std::function<int()>& found)
{
    if (!spider || !GetObjCount()) return 0;
    const int end = std::min(to, length());
    for (int i = std::max(from, 0); i < end; i++)
    {
        esDataTable* table = IsTable(i);
        if (!table) continue;
        // A nonzero answer from the enumeration ends the scan at once, so tables further along the
        // range are left unvisited.
        if (table->EnumTextLines([&](esTextLine* l) { return spider->SearchLine(l, found) ? 1 : 0; })) return 1;
    }
    return 0;
}

// Answers 1 when the search is over and 0 when the caller may carry on. stop is the object that
// bounds the whole search; null keeps it inside this box.
int esLineBox::EnumSearch(esSpider* spider, const std::function<int()>& step, const ePos* from, const esObject* stop)
{
    if (!spider) return 0;
    esTextLine* first = GetFirst();
    esTextLine* last = GetLast();
    if (first && last)
    {
        ePos a(first, 0, ES_TRIM_NORMAL), b(last, last->length(), ES_TRIM_NORMAL);
        if (from && from->Owner())
        {
            // from cuts off the part already passed. With one line of 20 characters and from at 5,
            // a forward search covers 5 to 20 and a backward one 0 to 5.
            if (spider->m_bForward)
                a = *from;
            else
                b = *from;
        }
        if (spider->EnumSearch(eRange(a, b), step)) return 1;
    }
    esObject* parent = GetParent();
    // The cell and note loops pass no stop and must get 0 here to reach their next box; climbing
    // from here would enter the container again while it is still walking.
    if (!stop || !parent) return 0;
    // The second pass has no starting place, so it covers the whole box. The recursion ends when a
    // pass finds its end or CheckTurnBack answers 0.
    if (stop == this) return spider->CheckTurnBack() ? EnumSearch(spider, step, nullptr, stop) : 1;
    if (parent->isKindOf(esTable::ID())) return static_cast<esTable*>(parent)->EnumSearch(spider, step, this, stop);
    if (parent->isKindOf(esTextItem::ID())) return static_cast<esTextItem*>(parent)->EnumSearch(spider, step, this, stop);
    if (parent->isKindOf(esNoteTable::ID())) return static_cast<esNoteTable*>(parent)->EnumSearch(spider, step, this, stop);
    return 1;
}

int esTable::EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop)
{
    if (!spider) return 0;
    const int forward = spider->m_bForward ? 1 : 0;
    esCell* cell = forward ? m_pFirstCell : nullptr;
    if (!forward)
        for (cell = m_pFirstCell; cell && cell->m_pNext; cell = cell->m_pNext) {}
    // A box that is not a cell of this very table is ignored and the walk starts at the end cell.
    // Otherwise it starts beside the cell already searched; past the last cell that is null and
    // the loop is skipped.
    if (from && from->isKindOf(esCell::ID()) && from->GetParent() == this)
    {
        const esCell* at = static_cast<const esCell*>(from);
        cell = forward ? at->m_pNext : at->m_pBack;
    }
    for (; cell; cell = forward ? cell->m_pNext : cell->m_pBack)
        if (cell->esLineBox::EnumSearch(spider, step, nullptr, nullptr)) return 1;
    if (!stop || !GetParent()) return 0;
    if (stop == this) return spider->CheckTurnBack() ? EnumSearch(spider, step, nullptr, stop) : 1;
    if (isKindOf(esDataTable::ID()))
    {
        esTableAnchor* anchor = static_cast<esDataTable*>(this)->GetAnchor();
        if (!anchor) return 0;
        // The search resumes in the text around the table, from the position the anchor gives for
        // the direction, with the same stop. A table nested in a cell therefore climbs one level
        // at a time.
        const ePos pos = anchor->GetOwnPos(forward);
        esObject* box = pos.Owner() ? pos.Owner()->GetParent() : nullptr;
        if (!box || !box->isKindOf(esLineBox::ID())) return 0;
        return static_cast<esLineBox*>(box)->EnumSearch(spider, step, &pos, stop);
    }
    if (isKindOf(esTopTable::ID()))
    {
        const esTopTable* self = static_cast<const esTopTable*>(this);
        if (esTopTable* next = forward ? self->nextEx() : self->backEx()) return next->EnumSearch(spider, step, nullptr, stop);
        // Turning back is tried only when the whole page list bounds the search; any other stop
        // ends the chain of page tables with 0.
        if (!stop->isKindOf(esPageList::ID())) return 0;
        if (!spider->CheckTurnBack()) return 1;
        esTopTable* again = esTopTable::EndOf(static_cast<const esPageList*>(stop), forward);
        return again ? again->EnumSearch(spider, step, nullptr, stop) : 1;
    }
    return 0;
}

int esNoteTable::EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop)
{
    if (!spider) return 0;
    const int forward = spider->m_bForward ? 1 : 0;
    esNoteBox* box = forward ? m_pFirstBox : m_pLastBox;
    if (from && from->isKindOf(esNoteBox::ID()) && from->GetParent() == this)
    {
        const esNoteBox* at = static_cast<const esNoteBox*>(from);
        box = forward ? at->GetNextBox() : at->GetPrevBox();
    }
    for (; box; box = forward ? box->GetNextBox() : box->GetPrevBox())
        if (box->esLineBox::EnumSearch(spider, step, nullptr, nullptr)) return 1;
    if (!stop || !GetParent()) return 0;
    if (stop == this) return spider->CheckTurnBack() ? EnumSearch(spider, step, from, stop) : 1;
    // The neighbour is entered without a from, so its walk starts at its own end box for the
    // direction.
    if (esNoteTable* next = forward ? GetNextNoteTable() : GetPrevNoteTable()) return next->EnumSearch(spider, step, nullptr, stop);
    if (stop->isKindOf(esPageList::ID()) && spider->CheckTurnBack())
    {
        esTopTable* again = esTopTable::EndOf(static_cast<const esPageList*>(stop), forward);
        return again ? again->GetNoteTable()->EnumSearch(spider, step, nullptr, stop) : 1;
    }
    return 1;
}

int esTableAnchor::EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop)
{
    // The table's own answer stays inside: the line that holds the anchor goes on with its text.
    if (m_pTable) m_pTable->EnumSearch(spider, step, from, stop);
    return 0;
}
