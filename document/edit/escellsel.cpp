// Cell selections and cell ranges: placing the block, containment of cells, the enumerators,
// deleting and the clipboard stream of page-table cells.
#include "document/tables/escellsel.h"
#include "document/tables/escellrange_internal.h"
#include "document/doc/esdocpage.h"
#include "document/text/escaret.h"
#include "document/edit/essel_internal.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"


using escellrange_detail::CellPart;
using escellrange_detail::InBlock;
using escellrange_detail::SpansAllColumns;


const WCHAR esSelCell::classid_esSelCell[] = u"esSelCell";

ZOBJECT_IDENTITY(esSelCell, esSelItem)

esTable* esSelCell::OwnTable() const
{
    // An owner that is not a table answers null, on which Update, DeleteSel, EnumCellRange and
    // IsTableMode do nothing or answer 0.
    return m_pOwner && m_pOwner->isKindOf(esTable::ID()) ? static_cast<esTable*>(m_pOwner) : nullptr;
}

int esSelCell::Update()
{
    // The cached compare key holds the old block's row and column, so it goes before the block is
    // placed again.
    DropValue();
    esTable* table = OwnTable();
    if (!table || !m_site1.IsTableOwner(table) || !m_site2.IsTableOwner(table)) return 0;
    UpdateSelRange(table);
    return 1;
}

// Turns the two sites into a block: the cells they lie in give the row and column bounds, and the
// bounds give the first and last cells. It answers 0 for a table other than the owner, or when a
// cell can't be found.
int esSelCell::UpdateSelRange(esTable* table)
{
    if (!table || table != m_pOwner) return 0;
    // The low byte of the flags survives; the high byte belongs to the last placing and starts
    // afresh.
    m_wFlags = (WORD)((m_wFlags & 0xFF) | ES_SELF_UPDATED);
    esCell* a = esCellOf(table, m_site1);
    esCell* b = esCellOf(table, m_site2);
    if (!a || !b) return 0;
    escellrange_detail::BlockOf(a, b, table, IsRowMode(), m_wCol1, m_wCol2, m_wRow1, m_wRow2);
    m_pFirstCell = table->FindCell(m_wCol1, m_wCol2, m_wRow1, m_wRow2, 1);
    m_pLastCell = table->FindCell(m_wCol1, m_wCol2, m_wRow1, m_wRow2, 0);
    if (!m_pFirstCell || !m_pLastCell) return 0;
    if (table->isOf(esTopTable::ID()))
    {
        // A page-wide cell at an end of the block is marked as partly selected. IsContainBox turns
        // the mark into ES_CONTAIN_START or ES_CONTAIN_END, by which CellPart then cuts the cell's
        // range.
        if (a == m_pFirstCell && SpansAllColumns(a, table)) m_wFlags |= ES_SELF_FULLCELL1;
        if (b == m_pLastCell && SpansAllColumns(b, table)) m_wFlags |= ES_SELF_FULLCELL2;
    }
    m_wLastRow = table->GetMaxRow2(m_wCol1, m_wCol2, m_wRow1, m_wRow2);
    return 1;
}

ESSEL_VALUE* esSelCell::GetCompValue()
{
    // The key is built once and kept until Update, so moved sites need an Update before items are
    // compared.
    if (m_pValue) return m_pValue;
    m_pValue = essel_detail::BaseKey(m_pOwner, m_site1);
    m_pValue->w[2] = m_wRow1;
    m_pValue->w[3] = m_wCol1;
    return m_pValue;
}

int esSelCell::GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const
{
    // On a refusal the four references keep the caller's values.
    if (!table || table != m_pOwner) return 0;
    col1 = m_wCol1;
    col2 = m_wCol2;
    row1 = m_wRow1;
    row2 = m_wRow2;
    return 1;
}

// Answers 0 for a box outside the selection, ES_CONTAIN_WHOLE for a cell taken whole, or the START
// and END bits for a partly selected one. Only direct child cells of the owner count, so a cell of
// a nested table gives 0.
UINT esSelCell::IsContainBox(esLineBox* box) const
{
    if (!m_pFirstCell || !m_pLastCell || !box || box->GetParent() != m_pOwner || !box->isKindOf(esCell::ID())) return 0;
    esCell* cell = static_cast<esCell*>(box);
    if (!InBlock(cell, m_wCol1, m_wCol2, m_wRow1, m_wRow2)) return 0;
    // A cell must also lie between the first and last cells in table order, not just within the
    // bounds.
    if (esTable::Compre(cell, m_pFirstCell) < 0 || esTable::Compre(cell, m_pLastCell) > 0) return 0;
    UINT contain = 0;
    if (cell == m_pFirstCell && (m_wFlags & ES_SELF_FULLCELL1)) contain |= ES_CONTAIN_START;
    if (cell == m_pLastCell && (m_wFlags & ES_SELF_FULLCELL2)) contain |= ES_CONTAIN_END;
    // When one page-wide cell is both first and last, both bits are set together.
    return contain ? contain : ES_CONTAIN_WHOLE;
}

int esSelCell::EnumParaBoxs(const ParaBoxFn& fn)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        // The walk follows the table's cell list, which also passes cells beside the block; with
        // columns 1 to 2 selected, a cell in column 3 is skipped here. A nonzero answer from fn
        // ends the walk with 1.
        if (IsContainBox(cell) && fn(cell)) return 1;
        // Tested after the visit, so that the last cell is handed out too.
        if (cell == m_pLastCell) break;
    }
    return 0;
}

int esSelCell::HandCell(esCell* cell, UINT contain, const BoxFn& fn)
{
    if (contain == ES_CONTAIN_WHOLE || !contain) return fn(nullptr, cell, nullptr);
    // The range lives on this stack frame, so fn must not keep the pointer after it returns.
    eRange range = CellPart(cell, contain, m_site1, m_site2);
    return fn(nullptr, cell, &range);
}

int esSelCell::EnumBoxs(const BoxFn& fn)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        const UINT contain = IsContainBox(cell);
        if (contain && HandCell(cell, contain, fn)) return 1;
        if (cell == m_pLastCell) break;
    }
    return 0;
}

int esSelCell::GetBounding(esUpdateRect* rect) const
{
    if (!rect || !m_pOwner) return 0;
    // The page offset is set before any rectangle is added, and stays set even if the owner turns
    // out to be neither a data table nor a page table and 0 is returned.
    rect->SetPageOffsetOf(m_pOwner->SearchUp(ES_SEARCH_TOPTABLE));
    if (m_pOwner->isKindOf(esDataTable::ID()))
    {
        static_cast<esDataTable*>(m_pOwner)->GetBounding(m_wRow1, m_wLastRow, rect);
        return 1;
    }
    if (!m_pOwner->isKindOf(esTopTable::ID()) || !m_pFirstCell) return 0;
    // The whole width of the table over the block's rows, cut into the page sections it runs
    // over.
    esTopTable* table = static_cast<esTopTable*>(m_pOwner);
    rect->UnionTopRect(table->GetRowsRect(m_pFirstCell->m_wRow0, m_wLastRow), table);
    return 1;
}

void esSelCell::ColloctStyles(esStyleSheet* sheet)
{
    EnumBoxs([sheet](esDocPage*, esLineBox* box, eRange* range) {
        // A null range stands for the whole box, so one is made over it.
        if (range) range->ColloctStyle(sheet);
        else eRange(box).ColloctStyle(sheet);
        return 0;
    });
}

void esSelCell::DeleteSel(esStyleSheet* sheet, esCaret* caret)
{
    esTable* table = OwnTable();
    if (!table) return;
    if (m_pFirstCell && m_pFirstCell == m_pLastCell)
    {
        // Both ends in one cell: only the text between them goes.
        const eRange range(m_site1, m_site2);
        // Nothing goes if the range is empty or its own box is not this cell; either way the
        // table's own deletion below is not reached.
        if (!range.IsEmpty() && range.GetOwnBox() == m_pFirstCell) m_pFirstCell->DeleteSel(sheet, range, caret, 0);
        return;
    }
    table->OnDelete(sheet, eCellRange(table, m_site1, m_site2, IsRowMode()), caret);
}

void esSelCell::GetSelState(esSelector*, DWORD& state) const
{
    // Bits are only added to the caller's state. One of three tells the block's shape and one of
    // three values the kind of table: a rectangular block of several cells in a page table adds
    // 0x2, 0x260, 0x4000 and 0x40008, together 0x4426A.
    state |= 0x2;
    if (!m_pFirstCell || !m_pLastCell) return;
    esObject* parent = m_pFirstCell->GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return;
    const esTable* table = static_cast<const esTable*>(parent);
    state |= 0x260;
    if (m_pFirstCell == m_pLastCell) state |= 0x2000;
    else if (table->IsRectSel(m_wCol1, m_wCol2, m_wRow1, m_wRow2)) state |= 0x4000;
    else state |= 0x8000;
    if (table->isKindOf(esDataTable::ID())) state |= 0x10000;
    else if (table->isKindOf(esTopTable::ID())) state |= 0x40008;
    else state |= 0x20008;
}

int esSelCell::EnumCellRange(const CellRangeFn& fn)
{
    esTable* table = OwnTable();
    // fn is called once with the whole block, built from the sites, and its answer is passed on.
    return table ? fn(eCellRange(table, m_site1, m_site2, IsRowMode())) : 0;
}

int esSelCell::StreamData(zArchive& ar, esStyleSheet* sheet)
{
    if (!m_pOwner || !m_pOwner->isKindOf(esTopTable::ID())) return 0;
    EnumBoxs([&](esDocPage*, esLineBox* box, eRange* range) {
        // Each cell writes its properties before its lines, so a reader has to take them in that
        // order. The cast holds because EnumBoxs hands out only cells.
        static_cast<esCell*>(box)->SerializeProperty(ar, sheet);
        if (range) range->StremLines(ar, sheet);
        else eRange(box).StremLines(ar, sheet);
        return 0;
    });
    return 1;
}

int esSelCell::EnumTextLines(const BoxRangeFn& fn) const
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        const UINT contain = IsContainBox(cell);
        // Unlike HandCell, this passes a range for a whole cell as well, together with the
        // containment.
        if (contain && fn(contain, cell, CellPart(cell, contain, m_site1, m_site2))) return 1;
        if (cell == m_pLastCell) break;
    }
    return 0;
}

int esSelCell::CheckObjSel(const esChrObj* obj) const
{
    // Climbs from the object to its paragraph, to the cell, to the owner; an object whose cell
    // belongs to another table answers 0. A selected one gives -1 when the table is in table mode,
    // else 1.
    esObject* para = obj ? obj->GetParent() : nullptr;
    if (!para || !para->isKindOf(esPara::ID())) return 0;
    esObject* cell = para->GetParent();
    if (!cell || !cell->isKindOf(esCellEx::ID()) || cell->GetParent() != m_pOwner) return 0;
    if (!IsContainBox(static_cast<esCell*>(cell))) return 0;
    return IsTableMode() ? -1 : 1;
}

int esSelCell::IsTableMode() const
{
    esTable* table = OwnTable();
    return table && table->IsTableMode() ? 1 : 0;
}

void esSelCell::UpdateSel(esLineBox* first, esLineBox* last)
{
    if (!first || !last) return;
    m_site1 = first->begin();
    m_site2 = last->end();
    Update();
}

esSelLine* esSelCell::CheckOwner()
{
    esTextLine* a = m_site1.Owner();
    esTextLine* b = m_site2.Owner();
    esObject* parent = a ? a->GetParent() : nullptr;
    // Both lines must be direct children of the same box. The text item then takes over the sites
    // and this item is left as it is.
    if (a && b && parent == b->GetParent() && parent && parent->isKindOf(esLineBox::ID()))
    {
        esSelLine* line = new esSelLine();
        line->Reset(parent, m_site1, m_site2);
        return line;
    }
    Update();
    return nullptr;
}

int esSelCell::CompRow(esSelCell* other, int byFirst) const
{
    if (byFirst) return m_wRow1 < other->m_wRow1 ? -1 : (m_wRow1 > other->m_wRow1 ? 1 : 0);
    // The end rows decide only between equal last rows: with last rows 5 and 5 and end rows 4 and
    // 5, the answer is -1.
    if (m_wLastRow != other->m_wLastRow) return m_wLastRow < other->m_wLastRow ? -1 : 1;
    return m_wRow2 < other->m_wRow2 ? -1 : (m_wRow2 > other->m_wRow2 ? 1 : 0);
}

eCellRange esRangeOf(esSelCell* item)
{
    // A null item, or one whose owner is no table, still yields a range value, with a null table
    // in it.
    if (!item) return eCellRange::Between(nullptr, esSite(), esSite(), 0);
    esObject* owner = item->GetOwner();
    esTable* table = owner && owner->isKindOf(esTable::ID()) ? static_cast<esTable*>(owner) : nullptr;
    return eCellRange::Between(table, item->GetSite1(), item->GetSite2(), item->IsRowMode());
}
