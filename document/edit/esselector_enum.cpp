// The selector's enumerators: one walk per granularity (line pieces, boxes, paragraphs, runs of
// paragraphs, cell ranges) over the items, or over the caret's place when nothing is selected,
// and the replacement of every selected text range by what a callable makes of it.
#include "document/edit/esselector_enum.h"
#include <algorithm>
#include "document/edit/escrosspagesel.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/doc/esdocpage.h"
#include "document/para/espara.h"
#include "document/tables/escellsel.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esparabox.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "document/text/estextobj.h"

namespace
{
// The paragraphs of a run from first to last along the next links; next is taken before fn.
int SelEnumWalkRun(esPara* first, esPara* last, const std::function<int(esPara*)>& fn)
{
    // Follows the links until last has been handled and steps over lines that are no paragraphs. A
    // null first gives no call; a last that does not follow first is never met, so the walk then
    // runs to the list's end.
    for (esTextLine* line = first; line;)
    {
        esTextLine* next = line == last ? nullptr : line->m_pNext;
        if (esPara* para = esTypedParaOf(line))
            if (fn(para)) return 1;
        line = next;
    }
    return 0;
}
} // namespace

// ---------------------------------------------------------------- the run collector

UINT esLineRg::FirstOrder() const
{
    return m_pFirst ? m_pFirst->m_nOrder : 0;
}

UINT esLineRg::LastOrder() const
{
    return m_pLast ? m_pLast->m_nOrder : 0;
}

int esLineRg::Merge(esTextLine* first, esTextLine* last, int d)
{
    const UINT f = first->m_nOrder, l = last->m_nOrder;
    // d is added to the last ordinals, not subtracted from the first ones, since they are unsigned
    // and 0 - 1 would wrap. A run 3 to 5 takes in 6 to 8 only with d = 1: 6 > 5 + 0, but not 6 > 5
    // + 1.
    if (f > LastOrder() + (UINT)d || l + (UINT)d < FirstOrder()) return 0;
    if (f < FirstOrder()) m_pFirst = first;
    if (l > LastOrder()) m_pLast = last;
    return 1;
}

void esLineRgList::Add(esTextLine* first, esTextLine* last, int d)
{
    if (!first || !last) return;
    esLineRg* run = GetTail();
    // Goes from the tail to the front and ends at the first run that lies wholly before the new
    // one. With runs 1-2 and 6-7 and d = 0, adding 4-4 passes 6-7, as 4 < 6, and stops at 1-2, as
    // 2 < 4.
    for (; run && run->LastOrder() + (UINT)d >= first->m_nOrder; run = run->Back())
    {
        if (!run->Merge(first, last, d)) continue;
        // The widened run may now meet the one in front of it.
        esLineRg* prev = run->Back();
        if (prev && prev->Merge(run->m_pFirst, run->m_pLast, d)) run->Delete();
        return;
    }
    // Nothing merged: run is now the one just in front of the new run, or null if there is none,
    // which gives the place that keeps the list sorted.
    Insert(run, new esLineRg(first, last), 1);
}

esLineRgCollector::~esLineRgCollector()
{
    for (unsigned i = 0; i < m_lists.GetCount(); i++)
        delete m_lists[i];
}

void esLineRgCollector::Add(esLineBox* box, esTextLine* first, esTextLine* last)
{
    esLineRgList* list = m_map.Find(box, nullptr);
    if (!list)
    {
        list = new esLineRgList(box);
        // The array keeps the order in which the boxes were first met; the map is only the lookup
        // by box.
        m_lists.Add(list);
        m_map.SetAt(box, list);
    }
    list->Add(first, last, m_nAdjacent);
}

// ---------------------------------------------------------------- enumerators

int esSelector::EnumParaBoxs(const esSelItem::ParaBoxFn& fn)
{
    if (m_pFirst)
    {
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
            if (item->EnumParaBoxs(fn)) return 1;
        return 0;
    }
    esTextLine* line = m_caret.Owner();
    // The climb from the caret's line passes only through text objects; a parent of another kind
    // ends it with no call.
    for (esObject* o = line ? line->GetParent() : nullptr; o; o = o->GetParent())
    {
        if (o->isKindOf(esParaBox::ID()))
        {
            fn(static_cast<esParaBox*>(o));
            break;
        }
        if (!o->isKindOf(esTextObj::ID())) break;
    }
    return 0;
}

int esSelector::EnumSelLine(const esSelItem::RangeFn& fn)
{
    if (!m_pFirst) return fn(eRange(static_cast<const ePos&>(m_caret))) ? 1 : 0;
    // In table select mode the items are not asked: the table's lines come one by one as
    // whole-line ranges.
    if (esDataTable* table = IsTableSelectMode())
        return table->EnumTextLines([&](esTextLine* line) { return fn(eRange(line)) ? 1 : 0; }) ? 1 : 0;
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        if (item->EnumSelLine(fn)) return 1;
    return 0;
}

int esSelector::EnumSelBlocks(const esSelItem::RangeFn& fn)
{
    if (!m_pFirst) return fn(eRange(static_cast<const ePos&>(m_caret))) ? 1 : 0;
    if (esDataTable* table = IsTableSelectMode())
    {
        // The cast picks the range made of a whole box, so a cell comes as one block.
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
            if (fn(eRange(static_cast<esLineBox*>(cell)))) return 1;
        return 0;
    }
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        if (item->EnumTextLines([&](UINT, esLineBox*, const eRange& range) { return fn(range) ? 1 : 0; }))
            return 1;
    return 0;
}

int esSelector::EnumSelLineEx(const RangeCaretFn& fn)
{
    // fn gets a copy of the caret that it can move along with the text it changes, but only with a
    // range that starts in the caret's line; with other ranges it gets null. The copy is written
    // back at the end.
    esCaret work(m_caret);
    int result = 0;
    if (!m_pFirst)
        result = fn(eRange(static_cast<const ePos&>(work)), &work) ? 1 : 0;
    else if (esDataTable* table = IsTableSelectMode())
        result = table->EnumTextLines(
                     [&](esTextLine* line)
                     { return fn(eRange(line), work.IsConsistIn(line) ? &work : nullptr) ? 1 : 0; })
                     ? 1
                     : 0;
    else
    {
        // Listed first, since fn may change the chain during the walk.
        zArray<esSelItem*> items;
        GetSafeList(items);
        for (unsigned i = 0; i < items.GetCount(); i++)
        {
            const int stop = items[i]->EnumSelLineEx(
                [&](const eRange& range)
                {
                    fn(range, work.Owner() && work.Owner() == range.GetLine1() ? &work : nullptr);
                    return 0;
                });
            if (stop) break;
        }
    }
    // The items and carets follow what the callable changed.
    RemoveInvalidItems();
    work.Normalize();
    m_caret = work;
    // The anchor joins the caret, so a later stretch starts from here.
    m_anchor = m_caret;
    m_dwModified |= ES_SELM_ALL;
    return result;
}

// The common walk under the paragraph and run enumerators: fn gets the first and last paragraph of
// a stretch, and a nonzero answer ends the walk with 1. With no selection the caret's paragraph is
// a run of its own.
int esSelector::enum_select_paragraphs(const ParaRunFn& fn)
{
    if (!m_pFirst)
    {
        esPara* para = esTypedParaOf(m_caret.Owner());
        return para && fn(para, para) ? 1 : 0;
    }
    if (esDataTable* table = IsTableSelectMode())
    {
        for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
        {
            // A cell is one run from its first to its last line; if either is not a paragraph, the
            // whole cell is left out.
            esPara* first = esTypedParaOf(cell->GetFirst());
            esPara* last = esTypedParaOf(cell->GetLast());
            if (first && last && fn(first, last)) return 1;
        }
    }
    else
    {
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
            if (item->EnumSelParaEx(fn)) return 1;
    }
    RemoveInvalidItems();
    return 0;
}

// Keeps no memory of earlier runs: a paragraph that lies in two runs reaches fn twice. The
// ParaRunFn form of EnumSelParaEx filters such repeats.
int esSelector::EnumSelPara(const OneParaFn& fn)
{
    return enum_select_paragraphs([&](esPara* first, esPara* last)
                                  { return SelEnumWalkRun(first, last, fn); });
}

int esSelector::EnumSelParaEx(const OneParaFn& fn)
{
    return enum_select_paragraphs([&](esPara* first, esPara* last)
                                  { return SelEnumWalkRun(first, last, fn); });
}

int esSelector::EnumSelParaEx(const ParaRunFn& fn)
{
    // Marks (or clears the marks of) every paragraph of the selection.
    auto markAll = [this](bool mark)
    {
        enum_select_paragraphs(
            [mark](esPara* first, esPara* last)
            {
                SelEnumWalkRun(first, last,
                               [mark](esPara* para)
                               {
                                   if (mark)
                                       para->Mark();
                                   else
                                       para->Unmark();
                                   return 0;
                               });
                return 0;
            });
    };
    // The first pass marks the selected paragraphs and the second takes a mark off at the first
    // visit, so an unmarked paragraph has been handed out already. With items P1-P3 and P2-P5, fn
    // gets (P1, P3); then P2 and P3 are found unmarked, the run opens at P4 and fn gets (P4, P5).
    markAll(true);
    const int stopped = enum_select_paragraphs(
        [&](esPara* first, esPara* last)
        {
            esPara* open1 = nullptr;
            esPara* open2 = nullptr;
            const int stop = SelEnumWalkRun(first, last,
                                            [&](esPara* para)
                                            {
                                                if (para->Unmark())
                                                {
                                                    if (!open1) open1 = para;
                                                    open2 = para;
                                                    return 0;
                                                }
                                                // An earlier item passed this paragraph: the open run ends in
                                                // front of it.
                                                if (open1 && fn(open1, open2)) return 1;
                                                open1 = open2 = nullptr;
                                                return 0;
                                            });
            if (stop) return 1;
            // The last open run has no unmarked paragraph behind it to close it, so it is handed
            // over here.
            return open1 && fn(open1, open2) ? 1 : 0;
        });
    // Marks left on paragraphs not reached would make the next walk skip them.
    if (stopped) markAll(false);
    return stopped;
}

int esSelector::EnumParaLines(int reselect, int adjacent, const ParaRunVoidFn& fn)
{
    if (!m_pFirst) reselect = 0;
    // The runs are gathered and merged per box before fn is first called, so that fn can rebuild
    // paragraphs without disturbing the walk over the selection.
    esLineRgCollector runs(adjacent);
    const int result = enum_select_paragraphs(
        [&](esPara* first, esPara* last)
        {
            esObject* box = first->GetParent();
            if (box && box->isKindOf(esLineBox::ID())) runs.Add(static_cast<esLineBox*>(box), first, last);
            return 0;
        });
    // The old items go only after they have supplied the runs; the loop below selects the new
    // paragraphs in their place.
    if (reselect) CancelSel(ePos());
    esPara* caretPara = esTypedParaOf(m_caret.Owner());
    esObject* caretBox = caretPara ? caretPara->GetParent() : nullptr;
    for (unsigned i = 0; i < runs.GetCount(); i++)
    {
        esLineRgList* list = runs.GetAt(i);
        esLineBox* box = list->GetBox();
        if (!box || !box->isKindOf(esParaBox::ID())) continue;
        for (esLineRg* run = list->GetHead(); run; run = run->Next())
        {
            esPara* first = esTypedParaOf(run->m_pFirst);
            esPara* last = esTypedParaOf(run->m_pLast);
            if (!first || !last) continue;
            // fn may replace first and last, so the lines just outside the run serve as landmarks.
            // If B to C in A, B, C, D becomes X, both A's next and D's previous lead to X. A null
            // neighbour means the run reached the box's edge, and the box's own first or last line
            // is used. They are read right before the call because fn may have just replaced the
            // run in front.
            esTextLine* front = first->m_pPrev;
            esTextLine* back = last->m_pNext;
            // Settled before fn, while the ordinals still describe the old lines.
            const bool caretIn = caretPara && caretBox == box && caretPara->m_nOrder >= first->m_nOrder &&
                                 caretPara->m_nOrder <= last->m_nOrder;
            fn(first, last);
            esTextLine* newFirst = front ? front->m_pNext : box->GetFirst();
            esTextLine* newLast = back ? back->m_pPrev : box->GetLast();
            if (!newFirst || !newLast) continue;
            if (!reselect)
            {
                m_caret.SetTrim(ES_TRIM_NORMAL);
                continue;
            }
            AppendSel(ePos(newFirst, 0, ES_TRIM_BEFORE), ePos(newLast, newLast->length(), ES_TRIM_AFTER));
            if (caretIn) m_caret.ResetEx(ePos(newLast, newLast->length(), ES_TRIM_NORMAL));
        }
    }
    m_caret.Normalize();
    return result;
}

int esSelector::EnumParaLines(const std::function<int(eRange&)>&)
{
    if (!m_pFirst) return 0;
    // The runs are gathered as for the paragraph form; what a range callable would receive is
    // open, so none is called.
    esLineRgCollector runs(0);
    return enum_select_paragraphs(
        [&](esPara* first, esPara* last)
        {
            esObject* box = first->GetParent();
            if (box && box->isKindOf(esLineBox::ID())) runs.Add(static_cast<esLineBox*>(box), first, last);
            return 0;
        });
}

int esSelector::EnumCellRange(const esSelItem::CellRangeFn& fn)
{
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
    {
        if (item->EnumCellRange(fn)) return 1;
        // fn may have removed the item, so it is looked up in the chain before its next link is
        // read; if it is gone, the walk ends.
        if (!IsCurrentItem(item)) break;
    }
    return 0;
}

int esSelector::IsCurrentItem(const esSelItem* item) const
{
    // Compares addresses and does not read item, which may be gone when EnumCellRange asks.
    for (const esSelItem* own = m_pFirst; own; own = own->m_pNext)
        if (own == item) return 1;
    return 0;
}

int esSelector::EnumCellRangeEx(const esSelItem::CellRangeFn& fn)
{
    if (m_pFirst) return EnumCellRange(fn);
    esTextLine* line = m_caret.Owner();
    if (!line) return 0;
    esTable* table = nullptr;
    for (esObject* o = line->GetParent(); o && !table; o = o->GetParent())
    {
        if (o->isKindOf(esTable::ID()))
            table = static_cast<esTable*>(o);
        else if (o->isKindOf(esTableAnchor::ID()))
            table = static_cast<esTableAnchor*>(o)->GetTable();
    }
    if (!table) return 0;
    // Seeks the table's direct child that holds the line. The climb ends at null when the table is
    // not among the line's parents, as can happen if an anchor led to it, and then no range is
    // given.
    esObject* child = line;
    while (child && child->GetParent() != table)
        child = child->GetParent();
    if (!child || !child->isKindOf(esCell::ID())) return 0;
    // The check works on a copy, not on the caret itself. One site then serves as both corners: a
    // range of one cell.
    ePos at(m_caret);
    static_cast<esCell*>(child)->CheckCaretPos(at, 1);
    const esSite site(at);
    return fn(eCellRange(table, site, site, 0)) ? 1 : 0;
}

int esSelector::OnModifySel(const ModifyFn& fn)
{
    RemoveBackupItems();
    if (!m_pFirst)
    {
        // At a bare caret fn is called once with null and may return an item to select; the result
        // is 1 either way.
        if (esSelLine* made = fn(nullptr))
        {
            Append(made);
            m_dwModified |= ES_SELM_ALL;
        }
        return 1;
    }
    // The list is taken while the items are still the selection, before the next step moves them
    // to the backup chain.
    zArray<esSelItem*> items;
    GetSafeList(items);
    // The old items wait in the backup chain for repaint and deletion.
    BackupAllSelection(0);
    int count = 0;
    auto handle = [&](esSelLine* item)
    {
        // Both ends are read before fn, which may change the text and the item.
        esTextLine* startLine = item->GetSite1().Owner();
        esTextLine* endLine = item->GetSite2().Owner();
        const int startIndex = item->GetSite1().Pos();
        const int endIndex = item->GetSite2().Pos();
        esSelLine* made = fn(item);
        // An empty result leaves no item, but places behind the old end must follow the lost text:
        // for a range from index 4 to 10 the shift passed on is 4 - 10 = -6.
        if (!made || made->IsEmpty())
        {
            delete made;
            // The old range's text is gone: the item taken last follows.
            if (m_pLast) m_pLast->Adjust(endLine, startLine, endIndex, startIndex - endIndex);
        }
        else
            AppendEx(made, endLine, endIndex);
        count++;
    };
    for (unsigned i = 0; i < items.GetCount(); i++)
    {
        esSelItem* item = items[i];
        if (item->isKindOf(esSelLine::ID()))
            handle(static_cast<esSelLine*>(item));
        else if (item->isKindOf(esSelCell::ID()))
        {
            // A piece comes as a range, as a whole box, or as a page, whose top table is then
            // taken cell by cell. The parts made here live on the stack, so fn must not keep the
            // pointer it gets.
            item->EnumBoxs(
                [&](esDocPage* page, esLineBox* box, eRange* range)
                {
                    if (range)
                    {
                        esSelLine part(*range);
                        handle(&part);
                    }
                    else if (box)
                    {
                        esSelLine part{eRange(box)};
                        handle(&part);
                    }
                    else if (page && page->isKindOf(esTextPage::ID()))
                    {
                        if (esTopTable* top = static_cast<esTextPage*>(page)->GetTopTable())
                            for (esCell* cell = top->GetFirstCell(); cell; cell = cell->m_pNext)
                            {
                                esSelLine part{eRange(static_cast<esLineBox*>(cell))};
                                handle(&part);
                            }
                    }
                    return 0;
                });
        }
    }
    RemoveBackupItems();
    if (m_pFirst)
    {
        // The caret goes to the end of the first new item; if none was made, it is not moved here.
        m_caret.ResetEx(m_pFirst->GetSite2());
        m_anchor = m_caret;
    }
    if (count) m_dwModified |= ES_SELM_ALL;
    return count;
}
