// Page-crossing cell selections: placement, containment page by page, the enumerators, the
// clipboard stream and the deletion that removes the pages between.
#include "document/edit/escrosspagesel.h"
#include <functional>
#include "base/zarchive.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/text/escaret_internal.h"
#include "document/text/escaret.h"
#include "document/tables/escellsel.h"
#include "document/edit/essel_internal.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace escrosspagesel_detail
{
// The order of a page in its list.
int PageIndex(const esDocPage* page)
{
    int n = 0;
    for (const esDocPage* p = page ? page->GetPrev() : nullptr; p; p = p->GetPrev()) ++n;
    return n;
}

// Returns 1 only for a cell reaching from the first column to the last of its table; m_wCol1 is
// exclusive. In a table of 3 columns, a cell with columns 0 to 3 gives 1 and one with 0 to 2 gives
// 0. UpdateSelRange turns the answer into the full-cell flags, which decide whether an end cell is
// cut at the site or taken whole. A cell outside a table gives 0.
int SpansAllColumns(const esCell* cell)
{
    const esObject* parent = cell->GetParent();
    const esTable* table = parent && parent->isKindOf(esTable::ID()) ? static_cast<const esTable*>(parent) : nullptr;
    return table && cell->m_wCol0 == 0 && cell->m_wCol1 == table->GetColCount() ? 1 : 0;
}
} // namespace escrosspagesel_detail

using escrosspagesel_detail::PageIndex;

const WCHAR esSelCross::classid_esSelCross[] = u"esSelCross";

ZOBJECT_IDENTITY(esSelCross, esSelItem)

// Places the item when the owner is the page list; always 1.
int esSelCross::Update()
{
    UpdateSelRange(m_pOwner && m_pOwner->isKindOf(esPageList::ID()) ? static_cast<esPageList*>(m_pOwner) : nullptr);
    return 1;
}

// Derives the borrowed cells and pages from the two sites. Nothing is stored until both ends have
// passed every check: each must lie in a cell of a page-level table on a text page, and the tables
// must differ. The order of the sites is not tested here, so m_site1 has to be the earlier one.
int esSelCross::UpdateSelRange(esPageList* list)
{
    // The cached comparison value describes the old placement, so it goes first, even when the new
    // placement then fails.
    DropValue();
    if (!list || !m_site1.Owner() || !m_site2.Owner()) return 0;
    esObject* a = m_site1.Owner()->GetAboveObject((WORD)ES_BOX_CELLEX);
    esObject* b = m_site2.Owner()->GetAboveObject((WORD)ES_BOX_CELLEX);
    if (!a || !b) return 0;
    esObject* table1 = a->GetParent();
    esObject* table2 = b->GetParent();
    if (!table1 || !table2 || table1 == table2 || !table1->isKindOf(esTopTable::ID()) ||
        !table2->isKindOf(esTopTable::ID()))
        return 0;
    esObject* page1 = table1->GetParent();
    esObject* page2 = table2->GetParent();
    if (!page1 || !page2 || !page1->isKindOf(esTextPage::ID()) || !page2->isKindOf(esTextPage::ID())) return 0;
    m_pFirstCell = static_cast<esCell*>(a);
    m_pLastCell = static_cast<esCell*>(b);
    m_pFirstPage = static_cast<esTextPage*>(page1);
    m_pLastPage = static_cast<esTextPage*>(page2);
    // Keeps the low byte and clears the bits above it, so that no flag there outlives the
    // placement it was computed for.
    m_wFlags = (WORD)((m_wFlags & 0xFF) | ES_SELF_UPDATED);
    if (escrosspagesel_detail::SpansAllColumns(m_pFirstCell)) m_wFlags |= ES_SELF_FULLCELL1;
    if (escrosspagesel_detail::SpansAllColumns(m_pLastCell)) m_wFlags |= ES_SELF_FULLCELL2;
    // An earlier cell may reach further down than the last one: if the last cell ends at row 3 and
    // a cell before it at row 5, m_wLastRow becomes 5. GetBounding uses it as the exclusive bottom
    // on the last page.
    m_wLastRow = m_pLastCell->m_wRow1;
    for (esCell* cell = m_pLastCell->m_pBack; cell; cell = cell->m_pBack)
    {
        if (cell->m_wRow1 > m_wLastRow) m_wLastRow = cell->m_wRow1;
        if (cell->m_wCol1 > m_pLastCell->m_wCol0 && cell->m_wCol0 < m_pFirstCell->m_wCol1) break;
    }
    return 1;
}

// Built on first use and kept until DropValue; the item owns it. The key describes the start of
// the selection only: page order, cell row and column, line, position.
ESSEL_VALUE* esSelCross::GetCompValue()
{
    if (m_pValue) return m_pValue;
    m_pValue = new ESSEL_VALUE{};
    m_pValue->w[0] = (WORD)PageIndex(m_pFirstPage);
    if (m_pFirstCell)
    {
        m_pValue->w[2] = m_pFirstCell->m_wRow0;
        m_pValue->w[3] = m_pFirstCell->m_wCol0;
    }
    m_pValue->w[4] = (WORD)m_site1.lineIndex();
    // Positions can be negative (-1 is a paragraph's bullet); cast to WORD, -1 would turn into
    // 65535 and sort behind all others, so it counts as 0.
    m_pValue->w[5] = (WORD)(m_site1.Pos() < 0 ? 0 : m_site1.Pos());
    return m_pValue;
}

// Does not test whether the cell belongs to the run: any cell that is not a flagged end comes back
// as whole. Use it only for cells handed out by WalkCells; IsContainCell is the one that can
// answer 0.
UINT esSelCross::EndContain(const esCell* cell) const
{
    UINT contain = 0;
    if (cell == m_pFirstCell && (m_wFlags & ES_SELF_FULLCELL1)) contain |= ES_CONTAIN_START;
    if (cell == m_pLastCell && (m_wFlags & ES_SELF_FULLCELL2)) contain |= ES_CONTAIN_END;
    return contain ? contain : ES_CONTAIN_WHOLE;
}

UINT esSelCross::IsContainCell(esTextPage* page, esCell* cell) const
{
    if (!page || !cell || !m_pFirstPage || !m_pLastPage) return 0;
    // Pages are compared by their place in the list. With the ends at 2 and 5, page 6 is refused
    // at once, while a cell of page 3 passes both end tests below and counts as whole.
    const int index = PageIndex(page);
    const int first = PageIndex(m_pFirstPage);
    const int last = PageIndex(m_pLastPage);
    if (index < first || index > last) return 0;
    esTopTable* table = page->GetTopTable();
    // Only direct cells of the page's own table count; a cell of a table nested inside one has
    // another parent and gives 0.
    if (!table || cell->GetParent() != table) return 0;
    if (page == m_pFirstPage)
    {
        if (cell == m_pFirstCell) return (m_wFlags & ES_SELF_FULLCELL1) ? (UINT)ES_CONTAIN_START : (UINT)ES_CONTAIN_WHOLE;
        return esTable::Compre(cell, m_pFirstCell) > 0 ? (UINT)ES_CONTAIN_WHOLE : 0u;
    }
    if (page == m_pLastPage)
    {
        if (cell == m_pLastCell) return (m_wFlags & ES_SELF_FULLCELL2) ? (UINT)ES_CONTAIN_END : (UINT)ES_CONTAIN_WHOLE;
        return esTable::Compre(cell, m_pLastCell) < 0 ? (UINT)ES_CONTAIN_WHOLE : 0u;
    }
    return ES_CONTAIN_WHOLE;
}

UINT esSelCross::IsContainBox(esLineBox* box) const
{
    if (!box || !box->isKindOf(esCellEx::ID())) return 0;
    esObject* table = box->GetParent();
    esObject* page = table && table->isKindOf(esTopTable::ID()) ? table->GetParent() : nullptr;
    if (!page || !page->isKindOf(esTextPage::ID())) return 0;
    return IsContainCell(static_cast<esTextPage*>(page), static_cast<esCell*>(box));
}

// The common walk behind the enumerators. A non-zero result from fn stops it and makes it return
// 1; 0 means it ran to the end. Pages between that are not text pages are skipped without a call.
int esSelCross::WalkCells(const std::function<int(esDocPage*, esCell*)>& fn) const
{
    if (!m_pFirstPage || !m_pLastPage) return 0;
    for (esDocPage* page = m_pFirstPage; page; page = page->GetNext())
    {
        if (page != m_pFirstPage && page != m_pLastPage)
        {
            if (page->isKindOf(esTextPage::ID()) && fn(page, nullptr)) return 1;
            continue;
        }
        esTopTable* table = escaret_detail::TopTableOf(page);
        esCell* from = page == m_pFirstPage ? m_pFirstCell : (table ? table->GetFirstCell() : nullptr);
        for (esCell* cell = from; cell; cell = cell->m_pNext)
        {
            if (fn(page, cell)) return 1;
            if (page == m_pLastPage && cell == m_pLastCell) break;
        }
        if (page == m_pLastPage) break;
    }
    return 0;
}

// Tells the callback how much is covered by what is null: no box means the whole page, a box
// without a range the whole cell, and a range the covered part of an end cell. The range lives on
// the stack of this call, so a callback must not keep its address.
int esSelCross::EnumBoxs(const BoxFn& fn)
{
    return WalkCells([&](esDocPage* page, esCell* cell) {
        if (!cell) return fn(page, nullptr, nullptr);
        const UINT contain = IsContainCell(static_cast<esTextPage*>(page), cell);
        if (contain == ES_CONTAIN_WHOLE) return fn(page, cell, nullptr);
        if (!contain) return 0;
        // The first cell runs from the start site to its end, the last from its beginning to the
        // end site.
        eRange range = contain == ES_CONTAIN_START ? eRange(m_site1, cell->end()) : eRange(cell->begin(), m_site2);
        return fn(page, cell, &range);
    });
}

// Opens the pages between into their cells, which EnumBoxs hands over as one item. The range is
// ignored, so a partly covered end cell is passed on as a whole box.
int esSelCross::EnumParaBoxs(const ParaBoxFn& fn)
{
    return EnumBoxs([&](esDocPage* page, esLineBox* box, eRange*) {
        if (box) return box->isKindOf(esParaBox::ID()) ? fn(static_cast<esParaBox*>(box)) : 0;
        esTopTable* table = escaret_detail::TopTableOf(page);
        for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
            if (fn(cell)) return 1;
        return 0;
    });
}

// Unlike EnumBoxs, it gives every cell an explicit range, whole cells and those of the pages
// between included.
int esSelCross::EnumTextLines(const BoxRangeFn& fn) const
{
    return WalkCells([&](esDocPage* page, esCell* cell) {
        if (!cell)
        {
            esTopTable* table = escaret_detail::TopTableOf(page);
            for (esCell* c = table ? table->GetFirstCell() : nullptr; c; c = c->m_pNext)
                if (fn(ES_CONTAIN_WHOLE, c, eRange(c->begin(), c->end()))) return 1;
            return 0;
        }
        const UINT contain = EndContain(cell);
        return fn(contain, cell,
                  eRange((contain & ES_CONTAIN_START) ? ePos(m_site1) : cell->begin(),
                         (contain & ES_CONTAIN_END) ? ePos(m_site2) : cell->end()));
    });
}

int esSelCross::GetBounding(esUpdateRect* rect) const
{
    if (!rect || !m_pFirstPage || m_pFirstPage == m_pLastPage) return 0;
    // Each page's table over its full width: the first from the first cell's row down, the last
    // down to the rows the end reaches, those between whole.
    for (esDocPage* page = m_pFirstPage; page; page = page->GetNext())
    {
        esTopTable* table = escaret_detail::TopTableOf(page);
        if (table)
        {
            // If the first cell starts at row 4 of a 10-row table, rows 4 to 10 are added; with
            // m_wLastRow 2, the last page adds rows 0 to 2.
            const int top = page == m_pFirstPage && m_pFirstCell ? m_pFirstCell->m_wRow0 : 0;
            const int bottom = page == m_pLastPage ? m_wLastRow : table->GetRowCount();
            // Must come before the union: otherwise this page's rows would be added under the
            // offset of the page before.
            rect->SetPageOffset(page->GetStartGPage());
            rect->UnionTopRect(table->GetRowsRect(top, bottom), table);
        }
        if (page == m_pLastPage) break;
    }
    return 1;
}

void esSelCross::ColloctStyles(esStyleSheet* sheet)
{
    EnumBoxs([sheet](esDocPage* page, esLineBox* box, eRange* range) {
        if (!box) page->CollectStyles(sheet);
        else if (range) range->ColloctStyle(sheet);
        else eRange(box).ColloctStyle(sheet);
        return 0;
    });
}

// Works forward in one pass: trims the first table, removes the pages between, then trims the last
// table and joins it on. The cells and pages held here are stale afterwards until Update places
// the item again.
void esSelCross::DeleteSel(esStyleSheet* sheet, esCaret* caret)
{
    if (!m_pFirstPage || !m_pLastPage || !m_pOwner) return;
    esObject* caretPage = caret && caret->Owner() ? caret->GetChildAt(m_pOwner) : nullptr;
    // Read while both sites still stand in unchanged text; the deletions below alter what they
    // refer to, and the merge needs the answer.
    const WORD link = eRange::GetLinkFlags(m_site1, m_site2);
    esTopTable* firstTable = m_pFirstPage->GetTopTable();
    for (esDocPage* page = m_pFirstPage; page;)
    {
        // Taken before the page can be deleted, since its link can't be followed afterwards.
        esDocPage* next = page->GetNext();
        if (page == m_pFirstPage)
        {
            if (firstTable)
                firstTable->OnDelete(sheet, eCellRange(firstTable, m_site1, 1), caretPage == page ? caret : nullptr);
        }
        else if (page == m_pLastPage)
        {
            esTopTable* table = m_pLastPage->GetTopTable();
            if (table)
            {
                esCaret* here = caretPage == page ? caret : nullptr;
                table->OnDelete(sheet, eCellRange(table, m_site2, 0), here);
                // By now the pages between are gone and both tables are trimmed, so only the
                // remainders are joined.
                table->MergeIntoPrevious(sheet, link, here);
            }
            break;
        }
        else
        {
            // A caret on a page about to go is moved to the end of the first table beforehand, so
            // it never refers to deleted text.
            if (caretPage == page && firstTable) caret->Reset(firstTable->end());
            page->SetUnDelInfo();
            page->DeleteSlef(0, 0);
        }
        page = next;
    }
}

void esSelCross::GetSelState(esSelector*, DWORD& state) const
{
    state |= 0x6;
    if (m_pFirstPage && m_pLastPage)
    {
        esTopTable* first = m_pFirstPage->GetTopTable();
        esTopTable* last = m_pLastPage->GetTopTable();
        // Each end is tested with the other side open, and the bits are only added: one
        // rectangular end and one that is not leave both 0x4000 and 0x8000 set.
        if (first) state |= first->IsRectSel(m_pFirstCell, nullptr) ? 0x4000 : 0x8000;
        if (last) state |= last->IsRectSel(nullptr, m_pLastCell) ? 0x4000 : 0x8000;
        // At least one page lies between; such pages are covered whole, so they count as
        // rectangular.
        if (m_pFirstPage->GetNext() != m_pLastPage) state |= 0x4000;
    }
    state |= 0x40268;
}

// One range per page table: from the start site on, whole tables between, and up to the end site.
// Pages without a table are passed over.
int esSelCross::EnumCellRange(const CellRangeFn& fn)
{
    if (!m_pFirstPage || !m_pLastPage) return 0;
    for (esDocPage* page = m_pFirstPage; page; page = page->GetNext())
    {
        esTopTable* table = escaret_detail::TopTableOf(page);
        // The walk ends here, so fn's own value is returned, whereas a stop on an earlier page
        // gives 1.
        if (page == m_pLastPage) return table ? fn(eCellRange(table, m_site2, 0)) : 0;
        if (!table) continue;
        if (page == m_pFirstPage ? fn(eCellRange(table, m_site1, 1)) : fn(eCellRange(table))) return 1;
    }
    return 0;
}

// The first page's cells, the pages between whole, 896, the last page's cells.
int esSelCross::StreamData(zArchive& ar, esStyleSheet* sheet)
{
    if (!m_pOwner || !m_pOwner->isKindOf(esPageList::ID())) return 0;
    // Starts as done when both ends share a page, so that no separator is written; otherwise it is
    // written once, ahead of the last page's first cell.
    int marked = m_pFirstPage == m_pLastPage ? 1 : 0;
    EnumBoxs([&](esDocPage* page, esLineBox* box, eRange* range) {
        // The last page's part is told apart from the pages before it.
        if (page == m_pLastPage && !marked)
        {
            ar.WriteWord(ES_TYPE_TOP_TABLE);
            marked = 1;
        }
        if (!box)
        {
            page->Serialize(ar, sheet, 0);
            return 0;
        }
        // Properties come before the lines for each cell; a reader of the stream depends on that
        // order.
        static_cast<esCell*>(box)->SerializeProperty(ar, sheet);
        if (range) range->StremLines(ar, sheet);
        else eRange(box).StremLines(ar, sheet);
        return 0;
    });
    return 1;
}

// Answers for objects in paragraphs that sit directly in a cell of the run; anything else gives 0.
// The result has three values, so callers must not treat it as a plain yes or no: -1 is non-zero
// too.
int esSelCross::CheckObjSel(const esChrObj* obj) const
{
    esObject* para = obj ? obj->GetParent() : nullptr;
    if (!para || !para->isKindOf(esPara::ID())) return 0;
    esObject* cell = para->GetParent();
    if (!cell || !cell->isKindOf(esCellEx::ID()) || !IsContainBox(static_cast<esCellEx*>(cell))) return 0;
    const ePos at(static_cast<esTextLine*>(para), obj->Pos(), ES_TRIM_NORMAL);
    if (cell == m_pFirstCell) return ePos::CompreEx(at, m_site1) > 0 ? 1 : 0;
    if (cell == m_pLastCell) return ePos::CompreEx(at, m_site2) < 0 ? 1 : 0;
    esObject* table = cell->GetParent();
    // Only cells other than the two ends get here. They are covered whole, and -1 instead of 1
    // marks those whose table is in table mode.
    if (!table || !table->isKindOf(esTopTable::ID()) || static_cast<esTopTable*>(table)->IsTableMode()) return -1;
    return 1;
}
