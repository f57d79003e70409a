// Table layout: units over the outer flow's column items, cell flows inside them, the row edges
// the cells reach, and the table rows handed to the outer items.
#include "document/layout/establelayouter.h"
#include "document/layout/eslinkedrun.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esregion.h"
#include "document/layout/esrow.h"
#include "document/style/escellstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable_layout_kept.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esnumallocator.h"

namespace
{
// A unit without a height limit: the whole table in one piece, or a flow that has no further
// item to continue in.
constexpr int kNoLimit = 0x7FFFFFFF;
// The least a continuation unit holds, so that a host item too short for even the margins still
// moves the table on instead of opening unit after unit.
constexpr int kLeastUnit = 100;
} // namespace

// ================================================================ esTableUnit

const WCHAR esTableUnit::classid_esTableUnit[] = u"esTableUnit";
ZOBJECT_IDENTITY(esTableUnit, esBaseLayouter)

esTableUnit::esTableUnit(esTableLayouter* layouter, esColumnItem* host, int xOffset, int yInHost, int top, int limit)
    : m_nTop(top), m_nLimit(limit), m_nContentBottom(top), m_nXOffset(xOffset), m_nYInHost(yInHost), m_nRowLimit(0),
      m_nCellLimit(0), m_pHost(host), m_pLayouter(layouter), m_pNext(nullptr), m_pPrev(nullptr),
      m_pRow(new esTableRow(layouter->GetTable(), top, layouter->GetHeaderHeight()))
{
    ResetLimits();
}

esTableUnit::~esTableUnit()
{
    delete m_pRow;
}

void esTableUnit::ResetLimits()
{
    const int margins = m_pLayouter->GetOuterTop() + m_pLayouter->GetOuterBottom();
    const long long span = (long long)m_nLimit - m_nTop;
    m_nEntireHeight = (int)std::clamp<long long>(std::max<long long>(m_pLayouter->GetAvailableHeight(), span) - margins,
                                                 0, INT_MAX);
    m_nCellLimit = m_nLimit == kNoLimit ? kNoLimit : m_nLimit - m_pLayouter->GetCellBottomMargin();
    m_nRowLimit = m_nCellLimit == kNoLimit ? kNoLimit : m_nCellLimit - m_pLayouter->GetCellTopMargin();
}

esLayoutInfo* esTableUnit::GetLayoutInfo() const
{
    return m_pLayouter->GetLayoutInfo();
}

esStyleSheet* esTableUnit::GetStyleSheet() const
{
    return m_pLayouter->GetStyleSheet();
}

esColumnItem* esTableUnit::GetNextColumn(esColumnItem* item, int newPage)
{
    if (m_pNext) return m_pNext->NewCellItem(item);
    return m_pLayouter->GetNextColumn(item, newPage);
}

esColumnItem* esTableUnit::NewCellItem(esColumnItem* item)
{
    const int top = m_nTop + m_pLayouter->GetCellTopMargin();
    const RECT rect{item ? item->left() : 0, top, item ? item->right() : 0, std::max(m_nCellLimit, top)};
    esColumnItem* cellItem = new esColumnItem(this, m_pRow, &rect, m_nTop, m_pHost);
    m_pLayouter->AddColumnItem(cellItem);
    return cellItem;
}

esTableUnit* esTableUnit::NextUnit()
{
    return m_pNext ? m_pNext : m_pLayouter->NewUnit();
}

void esTableUnit::SetLimit(int limit)
{
    const int d = limit - m_nLimit;
    m_nLimit = limit;
    m_nEntireHeight += d;
    m_nCellLimit += d;
    m_nRowLimit += d;
}

esTableRow* esTableUnit::TakeRow()
{
    esTableRow* row = m_pRow;
    m_pRow = nullptr;
    return row;
}

int esTableUnit::IsAnchorBlocked() const
{
    return m_pLayouter->GetTable()->IsBlocked();
}

// ================================================================ esTableLayouter

esTableLayouter::esTableLayouter(esLayouter* outer, esDataTable* table)
    : esLayouter(outer ? outer->GetLayoutInfo() : nullptr, table), m_nOuterLeft(table->m_nLeftDist),
      m_nOuterRight(table->m_nRightDist), m_nOuterTop(table->m_nTopDist), m_nOuterBottom(table->m_nBottomDist),
      m_pTable(table), m_pOuter(outer)
{
    m_nEntireHeight = outer ? outer->GetEntireHeight() : 0;
    m_nAvailable = std::max(m_nEntireHeight - m_nOuterTop - m_nOuterBottom, 0);
    m_pDC = outer ? outer->GetDC() : nullptr;
    std::fill(m_pRowBottoms.get(), m_pRowBottoms.get() + m_nRowCount, 0);
}

esTableLayouter::~esTableLayouter()
{
    // The cell items name their units as their layouters: they go first.
    ClearColumnItems();
    while (esTableUnit* unit = m_pFirstUnit)
    {
        m_pFirstUnit = unit->m_pNext;
        delete unit;
    }
    m_pLastUnit = nullptr;
}

esNoteTable* esTableLayouter::GetNoteTable() const
{
    return m_pOuter ? m_pOuter->GetNoteTable() : nullptr;
}

esColumnItem* esTableLayouter::GetNextColumn(esColumnItem* item, int)
{
    if (!item) return nullptr;
    if (item->m_pNext) return item->m_pNext;
    esBaseLayouter* owner = item->GetLayouter();
    esTableUnit* unit = owner && owner->isKindOf(esTableUnit::ID()) ? static_cast<esTableUnit*>(owner) : m_pLastUnit;
    esTableUnit* next = unit ? unit->NextUnit() : nullptr;
    // A flow with nowhere to continue keeps the cell in its unit, which NewUnit stretched.
    if (!next || next == unit) return nullptr;
    return next->NewCellItem(item);
}

int esTableLayouter::GetRowBottom(int i) const
{
    return i >= 0 && i < m_nRowCount ? m_pRowBottoms[(size_t)i] : 0;
}

void esTableLayouter::AddUnit(esTableUnit* unit)
{
    unit->m_pPrev = m_pLastUnit;
    esLinkAppend(m_pFirstUnit, m_pLastUnit, unit, &esTableUnit::m_pNext);
}

void esTableLayouter::StartUnits(esColumnItem* item)
{
    const int height = m_nOuterTop + m_nOuterBottom + std::min(m_nHeaderHeight + 2000, m_nAvailable);
    int x = 0, top = 0;
    esColumnItem* host = m_pOuter ? m_pOuter->PlaceTableFigure(m_pTable, item, &x, &top, height) : item;
    const int limit = host && host->height() > 0 ? host->height() - top - m_nOuterTop - m_nOuterBottom : kNoLimit;
    esTableUnit* unit = new esTableUnit(this, host, x, top, 0, limit);
    AddUnit(unit);
    m_pCurUnit = unit;
}

esTableUnit* esTableLayouter::NewUnit()
{
    esTableUnit* last = m_pLastUnit;
    if (!last) return nullptr;
    esColumnItem* host = last->m_pHost ? last->m_pHost->GetNextColumn(0) : nullptr;
    if (!host || host->height() <= 0)
    {
        // Nowhere to continue: the last unit takes the rest of the table.
        last->SetLimit(kNoLimit);
        last->ResetLimits();
        return last;
    }
    const int top = last->m_nLimit;
    const int room = std::max(host->height() - m_nHeaderHeight - m_nOuterTop - m_nOuterBottom, kLeastUnit);
    esTableUnit* unit = new esTableUnit(this, host, m_pTable->GetTableOffX(host->width()), m_nHeaderHeight, top,
                                        top + room);
    AddUnit(unit);
    return unit;
}

esTableUnit* esTableLayouter::UnitFor(int y)
{
    esTableUnit* unit = m_pFirstUnit;
    while (unit && y >= unit->m_nRowLimit)
    {
        esTableUnit* next = unit->NextUnit();
        if (!next || next == unit) break;
        unit = next;
    }
    return unit;
}

void esTableLayouter::OpenCellArea(esCell* cell)
{
    ClearColumnItems();
    m_pCell = cell;
    m_nCellRow = cell->m_wRow0;
    m_nCellColumn = cell->m_wCol0;
    const int left = m_colPositions.empty() ? 0 : m_colPositions[std::min<size_t>(cell->m_wCol0, m_colPositions.size() - 1)];
    const int right = m_colPositions.empty() ? 0 : m_colPositions[std::min<size_t>(cell->m_wCol1, m_colPositions.size() - 1)];
    int y = GetRowBottom(cell->m_wRow0);
    esTableUnit* unit = UnitFor(y);
    if (!unit) return;
    m_pCurUnit = unit;
    y = std::max(y, unit->m_nTop);
    const RECT rect{left + m_nLeftMargin, y + m_nTopMargin, std::max(right - m_nRightMargin, left + m_nLeftMargin),
                    std::max(unit->m_nCellLimit, y + m_nTopMargin)};
    esColumnItem* item = new esColumnItem(unit, unit->m_pRow, &rect, unit->m_nTop, unit->m_pHost);
    AddColumnItem(item);
    m_pCurItem = item;
    m_nLineLeft = m_nIndentLeft = m_nLineWidth = m_nLineHeight = 0;
    m_dwLineFlags = 0;
}

// A reused column joins the table row of its new unit, after the columns already there.
static void TableLayoutListColumnInRow(esTableRow* row, esColumn* column)
{
    column->m_pParentRow = row;
    column->m_pNextInRow = nullptr;
    if (row) esLinkAppend(row->m_pFirstColumn, row->m_pLastColumn, column, &esColumn::m_pNextInRow);
}

int esTableLayouter::ReuseCellColumns(esCell* cell)
{
    esColumn* first = cell ? cell->GetFirstColumn() : nullptr;
    if (!first || !first->IsVisible() || m_colPositions.empty()) return 0;
    const size_t lastPos = m_colPositions.size() - 1;
    const int left = m_colPositions[std::min<size_t>(cell->m_wCol0, lastPos)] + m_nLeftMargin;
    const int right = m_colPositions[std::min<size_t>(cell->m_wCol1, lastPos)] - m_nRightMargin;
    if (right - left != first->m_rcColumn.Width()) return 0;
    // A column with floating rows cannot be moved: its cell is laid out again.
    for (esColumn* c = first; c; c = c->m_pNext)
        if (c->HoldsFloatingRows()) return 0;

    // The cell's top and its unit as a new flow would find them.
    m_pCell = cell;
    m_nCellRow = cell->m_wRow0;
    m_nCellColumn = cell->m_wCol0;
    int y = GetRowBottom(cell->m_wRow0);
    esTableUnit* unit = UnitFor(y);
    if (!unit || !unit->m_pHost || !unit->m_pHost->IsVisible()) return 0;
    y = std::max(y, unit->m_nTop);
    const int targetTop = y + m_nTopMargin - unit->m_nTop;
    const int dx = left - first->m_rcColumn.left;

    if (!first->m_pNext)
    {
        // A column that was aligned in its band is measured from where its rows start.
        const int unitHeight = unit->m_nCellLimit - unit->m_nTop;
        if (unitHeight - targetTop < first->m_rcColumn.Height()) return 0;
        first->Offset(dx, targetTop - first->m_nLimitTop, 0);
        first->m_nLimitBottom = unitHeight;
        TableLayoutListColumnInRow(unit->m_pRow, first);
        FitCellRows(first, first);
        return 1;
    }

    // A split cell is moved only when every piece would break where it broke before; nothing
    // is changed until all pieces are found to fit.
    esLayoutInfo* info = GetLayoutInfo();
    if (!info || info->m_dwHeightChanged) return 0;
    std::vector<std::pair<esColumn*, esTableUnit*>> pieces;
    esTableUnit* u = unit;
    for (esColumn* c = first; c; c = c->m_pNext)
    {
        if (c != first)
        {
            esTableUnit* next = u->NextUnit();
            if (!next || next == u || !next->m_pHost || !next->m_pHost->IsVisible()) return 0;
            u = next;
        }
        const int unitHeight = u->m_nCellLimit - u->m_nTop;
        const int top = c == first ? targetTop : m_nTopMargin;
        // Pieces before the last filled their units; the last one must still fit in its own.
        if (c->m_nLimitTop != top) return 0;
        if (c->m_pNext ? c->m_nLimitBottom != unitHeight : unitHeight - top < c->m_rcColumn.Height()) return 0;
        if (c->m_rcColumn.Width() != first->m_rcColumn.Width()) return 0;
        pieces.emplace_back(c, u);
    }
    for (auto& [c, pieceUnit] : pieces)
    {
        c->Offset(dx, 0, 0);
        c->m_nLimitBottom = pieceUnit->m_nCellLimit - pieceUnit->m_nTop;
        TableLayoutListColumnInRow(pieceUnit->m_pRow, c);
    }
    FitCellRows(first, pieces.back().first);
    return 1;
}

// The unit whose table row holds column; null when none does.
static esTableUnit* UnitOfColumn(esTableUnit* first, const esColumn* column)
{
    for (esTableUnit* u = first; u; u = u->m_pNext)
        if (column && (u->m_pRow == column->m_pParentRow)) return u;
    return nullptr;
}

void esTableLayouter::FitCellRows(esColumn* first, esColumn* last)
{
    if (!first || !last) return;
    esTableUnit* firstUnit = UnitOfColumn(m_pFirstUnit, first);
    esTableUnit* lastUnit = UnitOfColumn(m_pFirstUnit, last);
    const int firstTop = firstUnit ? firstUnit->m_nTop : 0;
    const int lastTop = lastUnit ? lastUnit->m_nTop : 0;
    const int top = first->m_rcColumn.top + firstTop - m_nTopMargin;
    int bottom = last->m_rcColumn.bottom + lastTop + m_nBottomMargin;
    const int row0 = std::clamp(m_nCellRow, 0, m_nRowCount - 1);
    // The cell's end row: the grid row after the last one the cell covers.
    int row1 = row0 + 1;
    if (m_pCell) row1 = std::clamp<int>(m_pCell->m_wRow1, row0 + 1, m_nRowCount - 1);
    m_pRowTops[(size_t)row0] = std::min(m_pRowTops[(size_t)row0], top);
    long long wanted = m_pRowBottoms[(size_t)row0];
    for (int r = row0; r < row1; r++) wanted += r < (int)m_rowHeights.size() ? m_rowHeights[(size_t)r] : 0;
    if (m_pLastUnit) wanted = std::min<long long>(wanted, m_pLastUnit->m_nLimit);
    bottom = std::max(bottom, (int)wanted);
    m_pRowBottoms[(size_t)row1] = std::max(m_pRowBottoms[(size_t)row1], bottom);
    if (row1 < m_nPropagated)
    {
        for (int r = row1 + 1; r <= m_nPropagated && r < m_nRowCount; r++)
        {
            const int height = r - 1 < (int)m_rowHeights.size() ? m_rowHeights[(size_t)r - 1] : 0;
            m_pRowBottoms[(size_t)r] = std::max(m_pRowBottoms[(size_t)r], m_pRowBottoms[(size_t)r - 1] + height);
        }
    }
    else
        m_nPropagated = row1;
    for (esTableUnit* u = m_pLastUnit; u && u->m_nLimit > top; u = u->m_pPrev)
    {
        if (u->m_nLimit < bottom)
            u->m_nContentBottom = u->m_nLimit;
        else
            u->m_nContentBottom = std::max(u->m_nContentBottom, bottom);
    }
}

void esTableLayouter::LayoutCells(esColumnItem* item, WORD* firstBackgroundRow, WORD* lastBackgroundRow)
{
    // The cells' numbered paragraphs count on from cell to cell, in table order.
    esNumAllocator numbers;
    const int whole = !item || !item->IsVisible() || m_pTable->IsBlocked() || (m_pTable->m_dwFlags & 0x100);
    if (whole)
    {
        esTableUnit* unit = new esTableUnit(this, item, 0, 0, 0, kNoLimit);
        AddUnit(unit);
        m_pCurUnit = unit;
        const int available = m_nAvailable;
        if (!PutKeptCells(whole, kNoLimit))
        {
            for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext)
                cell->RecalcLayout(this, &numbers);
            KeepCells(whole, kNoLimit, available);
        }
        PlaceWholeTable(item);
    }
    else
        LayoutCutCells(item, numbers);
    FinishCells(firstBackgroundRow, lastBackgroundRow);
}

void esTableLayouter::LayoutCutCells(esColumnItem* item, esNumAllocator& numbers)
{
    const int headerRows = m_pTable->GetTopRowCount();
    StartUnits(item);
    const int limit = m_pFirstUnit ? m_pFirstUnit->m_nLimit : 0;
    const int available = m_nAvailable;
    if (PutKeptCells(0, limit)) return;
    int headerDone = headerRows ? 0 : 1;
    for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        if (!headerDone && cell->m_wRow0 >= headerRows)
        {
            headerDone = 1;
            if (m_pFirstUnit == m_pLastUnit)
            {
                m_nHeaderHeight = std::min(GetRowBottom(headerRows), m_nAvailable / 3);
                m_nAvailable -= m_nHeaderHeight;
            }
        }
        cell->RecalcLayout(this, &numbers);
    }
    KeepCells(0, limit, available);
}

void esTableLayouter::FinishCells(WORD* firstBackgroundRow, WORD* lastBackgroundRow)
{
    ClearColumnItems();

    // The row edges the cells reached. A row that no cell starts in (every cell spans it) has
    // no top of its own: it takes the bottom the rows above reached, never above the edge
    // before it.
    std::unique_ptr<int[]> tops(DetachRowTops());
    int previous = 0;
    for (int i = 0; i < m_nRowCount; i++)
    {
        int edge = tops[(size_t)i] == 0x7F7F7F7F ? m_pRowBottoms[(size_t)i] : tops[(size_t)i];
        edge = std::max(edge, previous);
        m_pTable->SetRowPos(i, edge);
        previous = edge;
    }

    esTableKeptLayout& kept = m_pTable->GetKeptLayout();
    if (m_bRowsReused)
    {
        // The cells, their styles and columns are those the kept layout ended with.
        if (firstBackgroundRow) *firstBackgroundRow = kept.m_wFirstBackRow;
        if (lastBackgroundRow) *lastBackgroundRow = kept.m_wLastBackRow;
        return;
    }
    // Each cell's last column reaches down to its end row, so that alignment and backgrounds
    // fill the cell's whole band.
    WORD first = 0xFFFF, last = 0;
    esStyleSheet* sheet = GetStyleSheet();
    for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        if (esColumn* column = cell->GetLastColumn())
        {
            esTableUnit* unit = UnitOfColumn(m_pFirstUnit, column);
            const int extent = GetRowBottom(std::min<int>(cell->m_wRow1, m_nRowCount - 1)) - m_nBottomMargin -
                               (unit ? unit->m_nTop : 0);
            column->m_nLimitBottom = std::min(column->m_nLimitBottom, std::max(extent, column->m_nLimitTop));
        }
        const esCellStyle* style = sheet ? sheet->m_cellSheet.GetObj(cell->m_wStyle) : nullptr;
        if (style && style->GetBkColor() != 0)
        {
            first = std::min(first, cell->m_wRow0);
            last = std::max<WORD>(last, (WORD)(cell->m_wRow1 - 1));
        }
    }
    if (firstBackgroundRow) *firstBackgroundRow = first;
    if (lastBackgroundRow) *lastBackgroundRow = last;
    kept.m_wFirstBackRow = first;
    kept.m_wLastBackRow = last;
}

void esTableLayouter::PlaceWholeTable(esColumnItem* item)
{
    const int total = GetRowBottom(m_nRowCount - 1);
    const int height = total + m_nOuterTop + std::min(m_nOuterBottom, 400);
    int x = 0, top = 0;
    esColumnItem* host = m_pOuter && item ? m_pOuter->PlaceTableFigure(m_pTable, item, &x, &top, height) : item;
    esTableUnit* unit = m_pFirstUnit;
    if (!unit) return;
    unit->SetLimit(total);
    unit->m_pHost = host;
    unit->m_nYInHost = top;
    unit->m_nXOffset = x;
    const WORD index = host ? host->GetIndex() : 0;
    if (!index) return;
    esTableKeptLayout& kept = m_pTable->GetKeptLayout();
    if (m_bRowsReused && kept.m_nWholeIndex == (int)index) return;
    for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext)
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext) c->m_nNumber = (short)index;
    if (kept.m_bValid) kept.m_nWholeIndex = index;
}

esTableRow** esTableLayouter::PlaceRows(esLayouter* outer, UINT* firstIndex, int* count)
{
    if (firstIndex) *firstIndex = 0;
    if (count) *count = 0;
    if (!m_pFirstUnit) return nullptr;
    m_pLastUnit->m_nLimit = GetRowBottom(m_nRowCount - 1) + m_pFirstUnit->m_nTop;
    const int width = m_pTable->GetWidth();
    const UINT first = m_pFirstUnit->m_pHost ? m_pFirstUnit->m_pHost->GetIndex() : 0;
    const UINT lastIndex = m_pLastUnit->m_pHost ? m_pLastUnit->m_pHost->GetIndex() : first;
    const int n = (int)(lastIndex >= first ? lastIndex - first + 1 : 1);
    esTableRow** rows = new esTableRow*[(size_t)n]();
    const WORD wrap = m_pTable->GetWrapMode();
    esTableKeptLayout& kept = m_pTable->GetKeptLayout();
    // The row each unit hands on, for the kept layout.
    std::vector<esTableRow*> unitRows;
    size_t unitIndex = 0;
    for (esTableUnit* unit = m_pFirstUnit; unit; unit = unit->m_pNext, unitIndex++)
    {
        unitRows.push_back(nullptr);
        if (!unit->m_pRow || unit->m_pRow->IsEmpty() || !unit->m_pHost) continue;
        const UINT index = unit->m_pHost->GetIndex();
        const int slot = index >= first ? (int)(index - first) : -1;
        // Units never share a host; one that would is left with its unit (and deleted there).
        if (slot < 0 || slot >= n || rows[slot]) continue;
        esTableRow* row = unit->TakeRow();
        rows[slot] = row;
        unitRows.back() = row;
        row->m_dwFloatFlags |= 0x2;
        const int contentBottom = std::max(unit->m_nContentBottom, unit->m_nTop);
        row->m_rcRow = zRect(unit->m_nXOffset - m_nOuterLeft, unit->m_nYInHost, unit->m_nXOffset + width + m_nOuterRight,
                             unit->m_nYInHost + contentBottom - unit->m_nTop + m_nOuterTop + m_nOuterBottom);
        row->SetBorder(m_nOuterLeft, m_nOuterTop, m_nOuterRight, m_nOuterBottom);
        // A parked row of the same height: its columns were fitted to it and did not change.
        const bool fitted = m_bRowsReused && unitIndex < kept.m_unitRowHeights.size() &&
                            kept.m_unitRowHeights[unitIndex] == row->m_rcRow.Height() - m_nOuterTop - m_nOuterBottom;
        if (!fitted) row->OnComplete();
        unit->m_pHost->AppendFloatingRow(row);
        if (!unit->IsAnchorBlocked())
        {
            if (m_pTable->IsInline() && outer) outer->SwitchColumn(unit->m_pHost);
            unit->m_pHost->AddTableRowRgn(row, wrap);
        }
    }
    if (kept.m_bValid) KeepUnitRows(kept, unitRows);
    if (firstIndex) *firstIndex = first;
    if (count) *count = n;
    return rows;
}
