// The selector: its chains, state, cached flags and undo record, and the building of selections
// from two positions.
#include "document/edit/esselector.h"
#include "document/layout/eslinkedrun.h"
#include <algorithm>
#include <vector>
#include <memory>
#include "base/zarchive.h"
#include "document/doc/espagelist.h"
#include "document/tables/escellsel.h"
#include "document/edit/escrosspagesel.h"
#include "document/edit/essel_internal.h"
#include "document/edit/essearchsel.h"
#include "document/edit/estextsel.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace esselector_detail
{
// The layout row of a position; null while its line's layout is stale.
esParaRow* RowOf(const ePos& pos)
{
    const esCaret probe(pos);
    return probe.GetParaRow();
}

// Widens both ends to the edges of their rows; 0 (ends unchanged) when a row is missing.
int WidenToRows(ePos& pos, ePos& off)
{
    esParaRow* row1 = RowOf(pos);
    esParaRow* row2 = RowOf(off);
    if (!row1 || !row2) return 0;
    // pos takes the first row's pos1 and off the second row's pos2, so the two must already be in
    // document order when this is called.
    pos = row1->pos1(1);
    off = row2->pos2(1);
    return 1;
}

// The ends come in document order already; swapped records that the caller gave them the other way
// round.
void SetEnds(esSelItem* item, esObject* owner, const ePos& start, const ePos& end, int swapped, int wholeRows)
{
    item->SetEnds(owner, start, end, (WORD)((swapped ? ES_SELF_SWAPPED : 0) | (wholeRows ? ES_SELF_ROWMODE : 0)));
}

// The section rule: a selection across the cells of page tables.
esSelItem* MakeCross(esObject* list, ePos& pos, ePos& off, int wholeRows)
{
    const int swapped = esSelector::CheckSiteOrder(pos, off);
    esObject* cell1 = pos.Owner()->GetAboveObject(esCellEx::ID());
    esObject* cell2 = off.Owner()->GetAboveObject(esCellEx::ID());
    if (!cell1 || !cell2) return nullptr;
    esTextLine* line1 = static_cast<esCellEx*>(cell1)->CheckCaretPos(pos, 1);
    esTextLine* line2 = static_cast<esCellEx*>(cell2)->CheckCaretPos(off, 0);
    // The line each call answers must belong to the page cell directly; one inside something
    // nested in the cell gives no cross selection.
    if (!line1 || line1->GetParent() != cell1 || !line2 || line2->GetParent() != cell2) return nullptr;
    if (wholeRows && !WidenToRows(pos, off)) return nullptr;
    if (pos.Owner()->GetAboveObject((WORD)8)) return nullptr;
    esSelItem* item = new esSelCross();
    SetEnds(item, list, pos, off, swapped, wholeRows);
    return item;
}

// The table rule: a block of cells.
esSelItem* MakeCells(esObject* container, ePos& pos, ePos& off, int wholeRows)
{
    if (!container->isKindOf(esTable::ID())) return nullptr;
    esTable* table = static_cast<esTable*>(container);
    const int swapped = esSelector::CheckSiteOrder(pos, off);
    // Each position is traced to the child of the table it lies in, so a place deep inside a
    // nested table still names a cell of this one.
    esObject* a = pos.GetChildAt(table);
    esObject* b = off.GetChildAt(table);
    if (!a || !b || !a->isKindOf(esCell::ID()) || !b->isKindOf(esCell::ID())) return nullptr;
    esCell* cell1 = static_cast<esCell*>(a);
    esCell* cell2 = static_cast<esCell*>(b);
    if (table->isKindOf(esTopTable::ID()))
    {
        // A page table keeps the positions inside its cells.
        cell1->CheckCaretPos(pos, 1);
        cell2->CheckCaretPos(off, 0);
        if (wholeRows && !WidenToRows(pos, off)) return nullptr;
    }
    else
    {
        // Any other table selects whole cells.
        pos = cell1->begin();
        // A drag from the middle of one cell to the middle of another thus covers both cells from
        // begin to end.
        off = cell2->end();
    }
    esSelItem* item = new esSelCell();
    SetEnds(item, table, pos, off, swapped, wholeRows);
    return item;
}

// The box rule: a stretch of text in one box.
esSelItem* MakeLine(esObject* container, ePos& pos, ePos& off, int wholeRows)
{
    if (!container->isKindOf(esLineBox::ID())) return nullptr;
    esLineBox* box = static_cast<esLineBox*>(container);
    const int swapped = esSelector::CheckSiteOrder(pos, off);
    esTextLine* line = box->CheckCaretPos(pos, 1);
    box->CheckCaretPos(off, 0);
    // A selection that begins at the start of a visual line takes the line break before it.
    const int p = pos.Pos();
    // With the text ab, a line break and cd, position 3 with a trim below ES_TRIM_NORMAL follows
    // the break at 2, so the selection starts at 2.
    if (line && pos.GetTrim() < ES_TRIM_NORMAL && p > 0 && line->GetAt(p - 1) == 10)
        pos.Reset(line, p - 1, ES_TRIM_NORMAL);
    // A missing row is tolerated here, unlike in the two rules above: the text is then selected
    // unwidened.
    if (wholeRows) WidenToRows(pos, off);
    // Tested after the widening, because equal ends may have grown to a whole row. What is still
    // empty or reversed makes no item.
    if (ePos::CompreEx(pos, off) >= 0) return nullptr;
    esSelItem* item = new esSelLine();
    SetEnds(item, box, pos, off, swapped, wholeRows);
    return item;
}

int IsContainerCode(WORD type)
{
    // Only the low byte counts, so type 261 (0x105) is taken as 5 and 262 as 6.
    switch (type & 0xFF)
    {
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 128:
    case 144: return 1;
    default: return 0;
    }
}

// The exam kind bit of a composition word.
DWORD ExamKind(DWORD compos)
{
    const DWORD top = compos >> 28;
    // Words below 0x90000000 have a top digit of 8 or less and share the default's bit. 0xA0000001
    // has top 10 and gives 0x800000; tops 13 and 14 fall to the default.
    if (compos < 0x90000000u) return 0x200000;
    switch (top)
    {
    case 9: return 0x400000;
    case 10: return 0x800000;
    case 11: return 0x1000000;
    case 12: return 0x2000000;
    case 15: return 0x100000;
    default: return 0x200000;
    }
}

} // namespace esselector_detail

esSelector::esSelector(esTextUI* controller)
    : m_pFirstLine(nullptr), m_pBackup(nullptr), m_pFirst(nullptr), m_pLast(nullptr), m_nSaveX(0), m_dwStateFlags(0),
      m_dwModified(0), m_ranges(64)
{
    m_caret.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_anchor.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_prevCaret.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_caret.SetTUI(controller);
}

esSelector::~esSelector()
{
    // Both chains own their items, so both are deleted here.
    RemoveAllSelection();
    RemoveBackupItems();
}

// ---------------------------------------------------------------- accessors

int esSelector::GetSelCount() const
{
    int n = 0;
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext) ++n;
    return n;
}

// The first line asked about after GetFlags clears m_pFirstLine becomes the first line; later
// questions compare against it. The answer therefore depends on the order of the calls.
int esSelector::IsFistLine(esTextLine* line)
{
    if (!m_pFirstLine)
    {
        m_pFirstLine = line;
        return 1;
    }
    return m_pFirstLine == line ? 1 : 0;
}

eSS esSelector::GetState() const
{
    if (!m_pFirst) return ES_SS_CARET;
    if (m_pFirst != m_pLast) return ES_SS_MULTI;
    // esSelSearch derives from esSelLine, so a single search result counts as text.
    if (m_pFirst->isKindOf(esSelLine::ID())) return ES_SS_TEXT;
    if (m_pFirst->isKindOf(esSelCell::ID())) return ES_SS_CELL;
    if (m_pFirst->isKindOf(esSelCross::ID())) return ES_SS_CROSS;
    return ES_SS_CARET;
}

esObject* esSelector::GetCommonParent() const
{
    return m_pFirst && m_pFirst == m_pLast ? m_pFirst->GetOwner() : nullptr;
}

esDataTable* esSelector::IsTableSelectMode() const
{
    if (GetState() != ES_SS_TEXT) return nullptr;
    return static_cast<esSelLine*>(m_pFirst)->IsTableSelectMode();
}

int esSelector::is_caret_in_hidden() const
{
    return !m_caret.Owner() || m_caret.Owner()->IsInvisiable(1) ? 1 : 0;
}

int esSelector::GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const
{
    if (!table) return 0;
    // Several selections have no single cell range and answer 0. With no selection the cell
    // holding the caret is used.
    if (m_pFirst) return m_pFirst == m_pLast ? m_pFirst->GetCellRange(table, col1, col2, row1, row2) : 0;
    if (!m_caret.Owner()) return 0;
    return essel_detail::CellRange(esCellOf(table, m_caret), col1, col2, row1, row2);
}

esTable* esSelector::GetActiveTable() const
{
    esTextLine* line = m_caret.Owner();
    const eSS state = GetState();
    if (!line || state == ES_SS_CROSS || state == ES_SS_MULTI) return nullptr;
    if (esDataTable* table = IsTableSelectMode()) return table;
    if (state == ES_SS_CELL)
    {
        esObject* common = GetCommonParent();
        return common && common->isKindOf(esTable::ID()) ? static_cast<esTable*>(common) : nullptr;
    }
    // Up from the caret's line: the first object of a table kind (0x80 in the type's low byte)
    // ends the walk; a table anchor answers its table.
    for (esObject* o = line->GetParent(); o; o = o->GetParent())
    {
        if (o->type() & 0x80) return o->isKindOf(esTable::ID()) ? static_cast<esTable*>(o) : nullptr;
        if (o->type() == 80 && o->isKindOf(esTableAnchor::ID()))
            return static_cast<esTableAnchor*>(o)->GetTable();
    }
    return nullptr;
}

esLineBox* esSelector::GetActiveBox(const WCHAR* classId) const
{
    esObject* box = nullptr;
    if (m_pFirst)
        box = m_pFirst == m_pLast ? m_pFirst->GetOwner() : nullptr;
    else if (m_caret.Owner())
        box = m_caret.Owner()->GetParent();
    if (!box || !box->isKindOf(esLineBox::ID())) return nullptr;
    if (classId && !box->isKindOf(classId)) return nullptr;
    return static_cast<esLineBox*>(box);
}

int esSelector::CheckCalcble() const
{
    // Without a selection the caret must stand past position 0; with one, both ends must lie on
    // the same line at different positions.
    if (!m_pFirst) return m_caret.Owner() && m_caret.Pos() > 0 ? 1 : 0;
    if (GetState() != ES_SS_TEXT) return 0;
    const esSite& a = m_pFirst->GetSite1();
    const esSite& b = m_pFirst->GetSite2();
    return a.Owner() && a.Owner() == b.Owner() && a.Pos() != b.Pos() ? 1 : 0;
}

int esSelector::IsFullSel() const
{
    if (GetState() != ES_SS_TEXT) return 0;
    return static_cast<esSelLine*>(m_pFirst)->IsFullSel();
}

DWORD esSelector::GetFlags()
{
    // The flags are gathered again only when ES_SELM_FLAGS is set; otherwise the kept word is
    // answered, exam bits included.
    if (!(m_dwModified & ES_SELM_FLAGS)) return m_dwStateFlags;
    m_dwModified &= ~ES_SELM_FLAGS;
    // This also drops ES_SELS_EXAMKNOWN and the exam kinds, so GetExamFlags collects them anew
    // after a change.
    m_dwStateFlags = 0;
    m_pFirstLine = nullptr;
    DWORD flags = 0;
    if (m_pFirst && m_pFirst == m_pLast)
    {
        m_pFirst->GetSelState(this, flags);
        if (IsTableSelectMode()) flags |= ES_SELS_TABLESELECT;
    }
    else if (m_pFirst)
    {
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext) item->GetSelState(this, flags);
    }
    else
        flags |= essel_detail::LineBits(m_caret.Owner());
    // The bits of all items meet in one word, where they can contradict each other: many lines
    // overrule the first-line bit and spans overrule the one-line bit.
    if (flags & ES_SELS_MANYLINES) flags &= ~ES_SELS_FIRSTLINE;
    if (flags & ES_SELS_SPANS) flags &= ~ES_SELS_ONELINE;
    m_dwStateFlags = flags;
    return flags;
}

void esSelector::AddExamKinds(esTextLine* first, esTextLine* last)
{
    // last is included, and a null last lets the walk run to the end of the line chain. Lines that
    // are not paragraphs and paragraphs without GetQues add nothing.
    for (esTextLine* line = first; line; line = line->m_pNext)
    {
        if (line->isKindOf(esPara::ID()))
        {
            esPara* para = static_cast<esPara*>(line);
            if (para->GetQues()) m_dwStateFlags |= esselector_detail::ExamKind(para->GetCompos().value());
        }
        if (line == last) break;
    }
}

DWORD esSelector::GetExamFlags()
{
    // GetFlags has to run first: it rewrites m_dwStateFlags and would wipe exam bits added before
    // it.
    if (m_dwModified & ES_SELM_FLAGS) GetFlags();
    if (!(m_dwStateFlags & ES_SELS_EXAMKNOWN))
    {
        if (m_pFirst)
        {
            for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
                item->EnumSelPara([this](esPara* first, esPara* last) {
                    AddExamKinds(first, last);
                    return 0;
                });
        }
        else if (esPara* para = m_caret.InParaLine())
            AddExamKinds(para, para);
        m_dwStateFlags |= ES_SELS_EXAMKNOWN;
    }
    return m_dwStateFlags & ES_SELS_EXAMKINDS;
}

// ---------------------------------------------------------------- the chains

void esSelector::Append(esSelItem* item)
{
    // The old tail is read before esLinkAppend is handed m_pLast; afterwards the item could be
    // linked to itself.
    item->m_pPrev = m_pLast;
    esLinkAppend(m_pFirst, m_pLast, item, &esSelItem::m_pNext);
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::AppendEx(esSelLine* item, const esTextLine* line, int pos)
{
    const esSite& end = item->GetSite2();
    if (end.Owner() != line || end.Pos() != pos)
    {
        // Text that ended at pos now ends elsewhere, so the items already on that line move along.
        // If pos was 10 and the new end is 13, they are adjusted by 3 from index 10. The walk goes
        // backwards and stops at the first item Adjust leaves alone, which assumes that items of
        // one line sit together at the tail.
        for (esSelItem* other = m_pLast; other; other = other->m_pPrev)
            if (!other->Adjust(line, end.Owner(), pos, end.Pos() - pos)) break;
    }
    Append(item);
}

// Without a ref, before means the end of the chain and after means its front. The item must not be
// in a chain yet, as its links are overwritten.
void esSelector::Insert(esSelItem* item, esSelItem* ref, int after)
{
    if (!item) return;
    if (!after)
    {
        if (!ref)
        {
            Append(item);
            return;
        }
        item->m_pPrev = ref->m_pPrev;
        item->m_pNext = ref;
        if (ref->m_pPrev) ref->m_pPrev->m_pNext = item;
        else m_pFirst = item;
        ref->m_pPrev = item;
    }
    else
    {
        if (!ref)
        {
            item->m_pPrev = nullptr;
            item->m_pNext = m_pFirst;
            if (m_pFirst) m_pFirst->m_pPrev = item;
            else m_pLast = item;
            m_pFirst = item;
        }
        else
        {
            item->m_pPrev = ref;
            item->m_pNext = ref->m_pNext;
            if (ref->m_pNext) ref->m_pNext->m_pPrev = item;
            else m_pLast = item;
            ref->m_pNext = item;
        }
    }
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::ReplaceItem(esSelItem* old, esSelItem* item)
{
    item->m_pPrev = old->m_pPrev;
    item->m_pNext = old->m_pNext;
    if (old->m_pPrev) old->m_pPrev->m_pNext = item;
    else m_pFirst = item;
    if (old->m_pNext) old->m_pNext->m_pPrev = item;
    else m_pLast = item;
    // old is only unlinked; deleting it stays with the caller.
    old->m_pPrev = old->m_pNext = nullptr;
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::DetachItem(esSelItem* item)
{
    if (item->m_pPrev) item->m_pPrev->m_pNext = item->m_pNext;
    else m_pFirst = item->m_pNext;
    if (item->m_pNext) item->m_pNext->m_pPrev = item->m_pPrev;
    else m_pLast = item->m_pPrev;
    item->m_pPrev = item->m_pNext = nullptr;
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::BackupItem(esSelItem* item)
{
    // The item must be out of the main chain first: its links are overwritten without mending its
    // neighbours. It goes in front of the backups, which own it from then on.
    item->m_pPrev = nullptr;
    item->m_pNext = m_pBackup;
    if (m_pBackup) m_pBackup->m_pPrev = item;
    m_pBackup = item;
    m_dwModified |= ES_SELM_REPAINT;
}

int esSelector::IsNeedtoUpdate(esSelItem* item)
{
    for (esSelItem* b = m_pBackup; b; b = b->m_pNext)
    {
        // The first backup with the same owner that TransferIntersect accepts settles the matter
        // with 0. The owners are compared before the call, because afterwards a backup without an
        // owner has the special meaning handled below.
        if (b->GetOwner() != item->GetOwner() || !b->TransferIntersect(item)) continue;
        if (b->GetOwner())
            b->Update();
        else
        {
            // The same range as the item: nothing of it needs a repaint.
            if (b->m_pPrev)
                b->m_pPrev->m_pNext = b->m_pNext;
            else
                m_pBackup = b->m_pNext;
            if (b->m_pNext) b->m_pNext->m_pPrev = b->m_pPrev;
            delete b;
        }
        return 0;
    }
    return 1;
}

int esSelector::GetUpdateBounding(esUpdateRect* rect, int handles)
{
    int result = 0;
    if (m_pFirst || m_pBackup)
    {
        // Of the current chain only the last item is measured, and only while it is active.
        if (m_pLast && m_pLast->IsActive() && IsNeedtoUpdate(m_pLast)) result = m_pLast->GetBounding(rect);
        for (esSelItem* b = m_pBackup; b; b = b->m_pNext)
            if (b->GetBounding(rect) == 1) result = 1;
    }
    else
    {
        // Only the caret moved: the formula lines it left and entered show their frames.
        const int now = m_caret.GetEquBoxRect(rect);
        // Asked in its own statement and not behind an or, so that both frames get into rect even
        // when the first call answers yes.
        const int before = m_prevCaret.GetEquBoxRect(rect);
        if (now || before)
        {
            m_dwModified &= ~ES_SELM_REPAINT;
            return 1;
        }
    }
    // The answer says whether anything was added, so the handles count as well.
    if (handles && UnionChangedHandles(rect, handles)) result = 1;
    // The backups go only now, after their rectangles were taken; they wait for just this one
    // repaint.
    RemoveBackupItems();
    return result;
}

// The items are moved, not copied: the selection becomes empty and the old items wait among the
// backups for the next repaint. With keep set, the caret's place is remembered as well.
void esSelector::BackupAllSelection(int keep)
{
    if (m_pFirst)
    {
        // The chain goes in front of the backups in its own order.
        m_pLast->m_pNext = m_pBackup;
        if (m_pBackup) m_pBackup->m_pPrev = m_pLast;
        m_pBackup = m_pFirst;
        m_pFirst = m_pLast = nullptr;
        m_dwModified |= ES_SELM_ALL;
    }
    if (keep) m_prevCaret.Preset(m_caret.Owner(), m_caret.Pos(), m_caret.GetTrim());
    else m_prevCaret.Preset(nullptr, 0, ES_TRIM_NORMAL);
}

void esSelector::RemoveAllSelection()
{
    if (!m_pFirst) return;
    esDeleteRun(m_pFirst, &esSelItem::m_pNext);
    // esDeleteRun is not given m_pLast, which would be left pointing at a deleted item.
    m_pLast = nullptr;
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::RemoveBackupItems()
{
    esDeleteRun(m_pBackup, &esSelItem::m_pNext);
    m_prevCaret.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_dwModified &= ~ES_SELM_REPAINT;
}

int esSelector::RemoveInvalidItems()
{
    int n = 0;
    for (esSelItem* item = m_pFirst; item;)
    {
        // Read before the item may be deleted.
        esSelItem* next = item->m_pNext;
        if (item->IsInvalid())
        {
            DetachItem(item);
            delete item;
            ++n;
        }
        item = next;
    }
    return n;
}

int esSelector::GetSafeList(zArray<esSelItem*>& out) const
{
    // out may already hold items; only those added here are sorted, but the answer is 1 for a list
    // that holds anything at all.
    const unsigned from = out.GetCount();
    const essel_detail::KeyRun keys;
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext) out.Add(item);
    const unsigned n = out.GetCount() - from;
    if (n >= 2)
    {
        // Descending document order: at the first differing word the larger comes first.
        esSelItem** items = out.GetPointer(from);
        auto later = [](esSelItem* a, esSelItem* b) {
            const ESSEL_VALUE* va = a->GetCompValue();
            const ESSEL_VALUE* vb = b->GetCompValue();
            for (int i = 0; i < 6; ++i)
                if (va->w[i] != vb->w[i]) return va->w[i] > vb->w[i];
            return false;
        };
        // A find all lists its items in document order: strictly ascending, their descending
        // order is the list turned round (no two equal items whose order the sort keeps).
        // A list already in descending order (as the replace driver makes it) stays as it is.
        bool ascending = true, descending = true;
        for (unsigned i = 1; i < n && (ascending || descending); i++)
        {
            // One equal pair ends ascending but not descending. Keys 1, 2, 2 clear both and go to
            // the sort; 3, 2, 2 stay as they are.
            const bool after = later(items[i], items[i - 1]);
            ascending = ascending && after;
            descending = descending && !after;
        }
        if (ascending)
            std::reverse(items, items + n);
        else if (!descending)
        {
            // Sorted by their words read once, ties in list order: as a stable sort by later.
            struct Keyed
            {
                unsigned long long high, low;
                esSelItem* item;
            };
            std::vector<Keyed> keyed(n);
            for (unsigned i = 0; i < n; i++)
            {
                const WORD* w = items[i]->GetCompValue()->w;
                keyed[i].high = ((unsigned long long)w[0] << 48) | ((unsigned long long)w[1] << 32) |
                                ((unsigned long long)w[2] << 16) | w[3];
                // The index fills the low 32 bits: words 3 and 7 for item 2 give
                // 0x0003000700000002. The index is compared apart from the words because it runs
                // the other way, smaller first, to keep equal items in list order.
                keyed[i].low = ((unsigned long long)w[4] << 48) | ((unsigned long long)w[5] << 32) | i;
                keyed[i].item = items[i];
            }
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                if (a.high != b.high) return a.high > b.high;
                if ((a.low >> 32) != (b.low >> 32)) return (a.low >> 32) > (b.low >> 32);
                return (a.low & 0xFFFFFFFFull) < (b.low & 0xFFFFFFFFull);
            });
            for (unsigned i = 0; i < n; i++) items[i] = keyed[i].item;
        }
    }
    return out.GetCount() ? 1 : 0;
}

void esSelector::ClearSel()
{
    RemoveAllSelection();
    RemoveBackupItems();
    // The caret is normalised before it is copied, so that the anchor equals it and nothing lies
    // between them.
    m_caret.NormalPos();
    m_anchor = m_caret;
}

void esSelector::OnsetTextUI(esTextLine* line)
{
    RemoveAllSelection();
    RemoveBackupItems();
    m_caret.Preset(line, 0, ES_TRIM_BEFORE);
    m_anchor = m_caret;
    // Has to follow RemoveBackupItems, which empties m_prevCaret.
    m_prevCaret = m_caret;
    m_dwModified |= ES_SELM_ALL;
}

// ---------------------------------------------------------------- the undo record

int esSelector::Serialize(esUndo* undo, zArchive& ar)
{
    if (ar.IsStoring())
    {
        m_dwModified &= ~ES_SELM_UNDO;
        const eSS state = GetState();
        // The record is the state byte, the caret and then the items; a word with their number
        // stands before them only for ES_SS_MULTI, and reading relies on the same order.
        ar.WriteByte((BYTE)state);
        m_caret.Serialize(ar, undo);
        if (state == ES_SS_MULTI)
        {
            ar.WriteWord((WORD)GetSelCount());
            for (esSelItem* item = m_pFirst; item; item = item->m_pNext) item->Serialize(undo, ar);
        }
        else if (state != ES_SS_CARET)
            m_pFirst->Serialize(undo, ar);
        return state != ES_SS_CARET ? 1 : 0;
    }
    RemoveAllSelection();
    RemoveBackupItems();
    const BYTE state = ar.ReadByte();
    m_caret.Serialize(ar, undo);
    // The anchor is not part of the record and falls onto the caret.
    m_anchor = m_caret;
    if (state)
    {
        // Each record is read before its item joins, so a short record leaves the items before it
        // in place and nothing half read behind.
        const int count = state == ES_SS_MULTI ? ar.ReadWord() : 1;
        for (int i = 0; i < count; ++i)
        {
            std::unique_ptr<esSelItem> item;
            switch (ar.ReadWord())
            {
            case ES_SEL_LINE: item.reset(new esSelLine()); break;
            case ES_SEL_CELL: item.reset(new esSelCell()); break;
            case ES_SEL_NOTE: item.reset(new esSelNote()); break;
            case ES_SEL_CROSS: item.reset(new esSelCross()); break;
            case ES_SEL_SEARCH: item.reset(new esSelSearch()); break;
            default: break;
            }
            // An unknown kind has an unknown length, so nothing after it can be located and
            // reading ends with the items taken so far.
            if (!item) break;
            item->Serialize(undo, ar);
            // AppendSel takes the item over and deletes it when Update refuses it, so fewer items
            // than count may join.
            AppendSel(item.release());
        }
    }
    m_dwModified |= ES_SELM_ALL;
    return state ? 1 : 0;
}

// ---------------------------------------------------------------- building selections

int esSelector::CheckSiteOrder(ePos& pos, ePos& off)
{
    // Equal positions count as ordered and answer 0, so they are never marked swapped.
    if (ePos::CompreEx(pos, off) <= 0) return 0;
    const ePos keep(pos);
    pos = off;
    off = keep;
    return 1;
}

esObject* esSelector::find_common_container(const ePos& a, const ePos& b)
{
    esTextLine* line1 = a.Owner();
    esTextLine* line2 = b.Owner();
    if (!line1 || !line2) return nullptr;
    esObject* candidate = nullptr;
    if (line1 == line2 || line1->GetParent() == line2->GetParent())
        candidate = line1->GetParent();
    else
    {
        // The deepest object both parents' ancestor chains share.
        zArray<esObject*> up1(64), up2(64);
        for (esObject* o = line1->GetParent(); o; o = o->GetParent()) up1.Add(o);
        for (esObject* o = line2->GetParent(); o; o = o->GetParent()) up2.Add(o);
        unsigned i = up1.GetCount(), j = up2.GetCount();
        // The chains are compared from the root down. For lines in two cells of one table
        // everything down to the table matches and the cells differ, so the table is left as the
        // candidate.
        while (i > 0 && j > 0 && up1[i - 1] == up2[j - 1])
        {
            candidate = up1[i - 1];
            --i;
            --j;
        }
    }
    for (esObject* o = candidate; o;)
    {
        if (o->type() == 80)
        {
            if (!o->isKindOf(esTableAnchor::ID())) return nullptr;
            // An anchor's table takes its place and goes through the same tests; a missing table
            // ends the loop with null.
            o = static_cast<esTableAnchor*>(o)->GetTable();
            continue;
        }
        if (esselector_detail::IsContainerCode(o->type())) return o;
        o = o->GetParent();
    }
    return nullptr;
}

// pos and off are copies, so the rules may reorder and move them without touching the caller's.
esSelItem* esSelector::MakeSel(esObject* container, ePos pos, ePos off, int wholeRows)
{
    if (!container || !pos.Owner() || !off.Owner()) return nullptr;
    if (container->isKindOf(esPageList::ID())) return esselector_detail::MakeCross(container, pos, off, wholeRows);
    if (container->isKindOf(esTable::ID())) return esselector_detail::MakeCells(container, pos, off, wholeRows);
    return esselector_detail::MakeLine(container, pos, off, wholeRows);
}

int esSelector::AppendSel(esSelItem* item)
{
    if (!item) return 0;
    // The item belongs to the selector from the call on. On 0 it is already deleted and the caller
    // must not use it.
    if (!item->Update())
    {
        delete item;
        return 0;
    }
    Append(item);
    return 1;
}

const esSelItem* esSelector::SelBy(ePos pos, ePos off, int wholeRows)
{
    if (!pos.Owner() || !off.Owner()) return nullptr;
    esObject* container = nullptr;
    if (!wholeRows)
    {
        esCell::m_pActiveCell = nullptr;
        // Equal positions stop only a plain selection; with whole rows they go on, since a row can
        // still be selected from one place.
        if (pos == off) return nullptr;
        container = find_common_container(pos, off);
    }
    else
    {
        container = find_common_container(pos, off);
        // A drag that began in a cell and reaches a table nested in it selects that table's cells.
        if (esCell::m_pActiveCell && container && !container->isKindOf(esPageList::ID()))
        {
            esObject* above = container->GetAboveObject((WORD)80);
            if (above && above->isKindOf(esTableAnchor::ID()))
            {
                esDataTable* table = static_cast<esTableAnchor*>(above)->GetTable();
                if (table && table->InAbove(esCell::m_pActiveCell)) container = table;
            }
        }
    }
    if (!container) return nullptr;
    esSelItem* item = MakeSel(container, pos, off, wholeRows);
    if (!item) return nullptr;
    return AppendSel(item) ? item : nullptr;
}

void esSelector::Select(esTextLine* line, int a, int b)
{
    Select(line, a, line, b);
}

void esSelector::Select(esTextLine* line, int a, esTextLine* line2, int b)
{
    if (m_pFirst) BackupAllSelection(0);
    m_caret.Preset(line, a, ES_TRIM_NORMAL);
    m_anchor.Preset(line2, b, ES_TRIM_NORMAL);
    // SelBy works on copies, so caret and anchor keep the places given here, in the order given.
    // If an item was made, the caret then moves to the item's own caret place.
    if (const esSelItem* item = SelBy(m_caret, m_anchor, 0)) m_caret.ResetEx(item->GetCaretPos());
    m_caret.NormalPos();
}

void esSelector::Select(const ePos& pos, const ePos& off, int)
{
    if (m_pFirst) BackupAllSelection(0);
    m_caret = pos;
    m_anchor = off;
    if (const esSelItem* item = SelBy(m_caret, m_anchor, 0)) m_caret.ResetEx(item->GetCaretPos());
    m_caret.NormalPos();
}

void esSelector::Select(const eRange& range)
{
    Select(range.pos1(), range.pos2(), 0);
}

void esSelector::Select(const esLineBox* box)
{
    if (box) Select(box->begin(), box->end(), 0);
}

void esSelector::AppendSel(const ePos& pos, const ePos& off)
{
    esCell::m_pActiveCell = nullptr;
    if (pos == off) return;
    esObject* container = find_common_container(pos, off);
    if (!container) return;
    // The whole type is compared, not its low byte, so 261 and 262 are listed apart. Codes 2, 128
    // and 144, which pass IsContainerCode, are turned away.
    switch (container->type())
    {
    case 5:
    case 6:
    case 7:
    case 8:
    case 261:
    case 262: break;
    default: return;
    }
    m_caret = pos;
    m_anchor = off;
    ePos start(m_caret), end(m_anchor);
    esSelItem* item = esselector_detail::MakeLine(container, start, end, 0);
    if (!item) return;
    m_caret.ResetEx(item->GetCaretPos());
    // Read before AppendSel, which may delete the item. With pos at 9 and off at 4 the item runs
    // from 4 to 9 and is swapped, so the anchor takes site 1, at 4.
    m_anchor = item->IsSwapped() ? ePos(item->GetSite1()) : ePos(item->GetSite2());
    AppendSel(item);
}

void esSelector::CancelSel(const ePos& pos)
{
    if (m_pFirst) BackupAllSelection(0);
    // A position without a line leaves the caret where it is and only drops the selection.
    if (pos.Owner()) m_caret.ResetEx(pos);
    m_caret.NormalPos();
    m_anchor = m_caret;
    m_dwModified |= ES_SELM_ALL;
}

void esSelector::CancelSel(esTextLine* line, int index, eTrim trim)
{
    CancelSel(line ? ePos(line, index, trim) : ePos());
}

int esSelector::SelectTableColumns(esCell* first, esCell* last)
{
    if (!first || !last || !first->GetParent() || first->GetParent() != last->GetParent()) return 0;
    esObject* table = first->GetParent();
    if (!table->isKindOf(esTable::ID())) return 0;
    const ePos start = first->begin();
    const ePos end = last->end();
    if (m_pFirst) BackupAllSelection(0);
    if (table->isOf(esDataTable::ID()))
    {
        ePos a(start), b(end);
        // MakeCells is called directly: with first and last the same cell, SelBy would start
        // looking for a container at that cell, below the table.
        esSelItem* item = esselector_detail::MakeCells(table, a, b, 0);
        if (!item || !AppendSel(item)) return 0;
        m_caret.ResetEx(m_pLast->GetSite1());
        m_anchor = m_pLast->GetSite2();
        m_caret.UpdateXY(0);
        m_dwModified |= ES_SELM_ALL;
        return 1;
    }
    return SelBy(start, end, 0) ? 1 : 0;
}

void esSelector::AdjustSel(const esSelItem* skip, const esTextLine* line, esTextLine* line2, int at, int count)
{
    for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        if (item != skip) item->Adjust(line, line2, at, count);
    // The caret is normalised only when the edit moved it.
    if (m_caret.Adjust(line, line2, at, count)) m_caret.NormalPos();
    m_anchor.Adjust(line, line2, at, count);
    m_prevCaret.Adjust(line, line2, at, count);
}
