// A table's cells made for a new grid, cells added over a block of it, the grid entries of a
// block, the column scale, and the last column or row dragged at the table's edge.
#include <algorithm>
#include <cmath>
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"

namespace
{
// A table holds fewer than this many columns and rows.
const int kTableColumnLimit = 255;
const int kTableRowLimit = 65535;
// The narrowest column and lowest row an edge drag leaves; a lower row becomes automatic.
const int kTableLeastEdge = 800;
// Frame and page tables share these low bits of their type codes.
const WORD kMainTableBits = 0x180;
const WORD ES_TYPE_FRAME_TABLE = 384;
} // namespace

void esTable::CreateItem(DWORD size, esStyleSheet* sheet, int width)
{
    const WORD rows = LOWORD(size);
    const WORD cols = (WORD)((size >> 16) & 0xFF);
    RemoveAllCells();
    // A grid without rows or columns has no cell to make.
    if (!rows || !cols) return;
    m_wRows = rows;
    m_wCols = cols;
    AddChild(sheet, (int)rows * cols);
    // A kind of table that counts the cells it adds as rows still gets the grid asked for.
    m_wRows = rows;
    m_wCols = cols;
    InitChilds(width);
}

void esTable::AddChild(esStyleSheet* sheet, int count)
{
    if (count <= 0) return;
    // One prototype paragraph of the sheet's defaults; each cell takes a copy.
    esPara prototype;
    if (sheet) prototype.ResetCompos(sheet);
    esCell* last = GetLastCell();
    for (int i = 0; i < count; ++i)
    {
        esCell* cell = NewCell();
        auto* para = new esPara();
        para->CopyStylesFrom(&prototype);
        if (sheet) para->ResetCompos(sheet);
        cell->Append(para);
        Insert(cell, last, 1);
        last = cell;
    }
}

void esTable::InitChilds(int width)
{
    const int least = GetMinColWidth();
    const int columnWidth = m_wType == ES_TYPE_DATA_TABLE && m_wCols ? std::max(width / m_wCols, least) : least;
    m_colWidths.assign(m_wCols, columnWidth);
    m_rowHeights.assign(m_wRows, 0);
    // Edges follow the widths; the rows have theirs from the layout.
    m_colPos.clear();
    m_rowPos.clear();
    FitGeometry();
    int at = 0;
    for (esCell* cell = m_pFirstCell; cell && m_wCols; cell = cell->m_pNext, ++at)
    {
        const int row = at / m_wCols;
        const int col = at % m_wCols;
        cell->m_wCol0 = (WORD)col;
        cell->m_wCol1 = (WORD)(col + 1);
        cell->m_wRow0 = (WORD)row;
        cell->m_wRow1 = (WORD)(row + 1);
    }
    ResetGUArray(0);
}

void esTable::Insert(esObject* obj, esObject* ref, int after)
{
    if (!obj || !obj->isKindOf(esCell::ID())) return;
    auto* cell = static_cast<esCell*>(obj);
    esCell* at = ref && ref->isKindOf(esCell::ID()) ? static_cast<esCell*>(ref) : nullptr;
    cell->SetParent(this);
    esCell* prev;
    esCell* next;
    if (after)
    {
        prev = at;
        next = at ? at->m_pNext : m_pFirstCell;
    }
    else
    {
        next = at;
        prev = at ? at->m_pBack : GetLastCell();
    }
    cell->m_pBack = prev;
    cell->m_pNext = next;
    if (prev)
        prev->m_pNext = cell;
    else
        m_pFirstCell = cell;
    if (next) next->m_pBack = cell;
}

esCell* esTable::AddNewCell(esCell* src, int c0, int c1, int r0, int r1)
{
    if (r1 >= kTableRowLimit || c1 >= kTableColumnLimit || !src) return nullptr;
    esCell* cell = NewCell();
    cell->m_wCol0 = (WORD)c0;
    cell->m_wCol1 = (WORD)c1;
    cell->m_wRow0 = (WORD)r0;
    cell->m_wRow1 = (WORD)r1;
    auto* para = new esPara();
    if (src->GetFirst() && src->GetFirst()->isKindOf(esPara::ID()))
        para->CopyStylesFrom(static_cast<esPara*>(src->GetFirst()));
    // The new text goes on in the font the source's text ends in.
    if (src->GetLast()) para->m_wFont = src->GetLast()->m_wFont;
    cell->Append(para);
    cell->SetFlags(src->GetFlags());
    cell->m_wStyle = src->m_wStyle;
    Insert(cell, src, 1);
    return cell;
}

void esTable::SetPtr(esCell* cell, esCell* to)
{
    if (cell) SetPtr(cell->m_wCol0, cell->m_wCol1, cell->m_wRow0, cell->m_wRow1, to);
}

void esTable::SetPtr(int c0, int c1, int r0, int r1, esCell* to)
{
    if (m_guArray.size() != (size_t)m_wCols * m_wRows) return;
    for (int row = std::max(r0, 0); row < std::min<int>(r1, m_wRows); ++row)
        for (int col = std::max(c0, 0); col < std::min<int>(c1, m_wCols); ++col)
            m_guArray[(size_t)col + (size_t)m_wCols * row] = to;
}

float esTable::GetColScale() const
{
    if (m_colPos.size() != m_wCols + 1u || m_colPos.back() <= m_colPos.front()) return 1.0f;
    long long sum = 0;
    for (int col = 0; col < m_wCols; ++col) sum += GetColWidth(col);
    return (float)sum / (float)(m_colPos.back() - m_colPos.front());
}

void esTable::ScaleWidth(float f)
{
    for (int& w : m_colWidths)
    {
        const double v = (double)w * f;
        w = (int)(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
    }
}

int esTable::IsDataTable(int strict) const
{
    if (m_wType != ES_TYPE_DATA_TABLE) return 0;
    if (!strict) return 1;
    const esObject* anchor = GetParent();
    const esObject* para = anchor && anchor->isKindOf(esTableAnchor::ID()) ? anchor->GetParent() : nullptr;
    const esObject* cell = para && para->isKindOf(esPara::ID()) ? para->GetParent() : nullptr;
    return cell && cell->isKindOf(esCellEx::ID()) ? 1 : 0;
}

int esTable::IsInvisiable() const
{
    const esObject* anchor = GetParent();
    if (m_wType != ES_TYPE_DATA_TABLE || !anchor || anchor->type() != ES_TYPE_TABLE_ANCHOR) return 0;
    const esObject* para = anchor->GetParent();
    if (!para || para->type() != ES_TYPE_PARA || !para->isKindOf(esPara::ID())) return 0;
    return static_cast<const esPara*>(para)->IsInvisiable(1);
}

namespace
{
// The height between a column's limits that its rows leave free.
int ColumnRoom(const esColumn* col)
{
    return col->height() - col->GetRowsHeight();
}
} // namespace

void esTable::SetLastColOrRow(int isRow, int key, int delta)
{
    if (!isRow)
    {
        if ((m_wType & 0x1FF) == kMainTableBits || !m_wCols || m_colPos.size() != m_wCols + 1u) return;
        const int col = m_wCols - 1;
        const int width = std::max(m_colPos[(size_t)col + 1] - m_colPos[(size_t)col] + delta, kTableLeastEdge);
        if (SetColSave(col, width)) SetModifiedFlags(0);
        return;
    }
    // A frame table's height is its frame's; a page table in table mode lays its rows out itself.
    if (m_wType == ES_TYPE_FRAME_TABLE) return;
    if (m_wType == ES_TYPE_TOP_TABLE && IsTableMode()) return;
    if (!m_wRows) return;
    const int row = m_wRows - 1;
    int height;
    if (m_wType == ES_TYPE_TOP_TABLE)
    {
        // A page table's text flows through the last cell's columns: the row keeps the room its
        // text leaves there, the smallest over the columns of the chain on the dragged page.
        esCell* last = GetLastCell();
        esColumn* col = last ? last->GetLastColumn() : nullptr;
        if (!col) return;
        height = ColumnRoom(col) + delta;
        for (esColumn* next = col; next->GetColID() && next->m_pNext;)
        {
            next = next->m_pNext;
            if (next->GetPgIdx() == key) height = std::min(height, ColumnRoom(next) + delta);
        }
        if (height < 0) height = 0;
    }
    else
    {
        if (m_rowPos.size() != m_wRows + 1u) return;
        height = m_rowPos[(size_t)row + 1] - m_rowPos[(size_t)row] + delta;
    }
    if (height < kTableLeastEdge) height = 0;
    if (SetRowSave(row, height)) SetModifiedFlags(0);
}
