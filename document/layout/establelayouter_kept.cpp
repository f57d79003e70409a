// A table's cells put back as they were laid out last time: when neither the table, its
// cells, their widths nor the units it is cut into changed, each cell would be moved to where
// it already is, so its columns only join the new units' table rows.
#include "document/layout/establelayouter.h"
#include "document/layout/eslinkedrun.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayoutinfo.h"
#include "document/layout/esrow.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/text/estextline.h"

#include <algorithm>
#include <vector>

namespace
{
esTableKeptLayout::Unit TableKeptUnitOf(const esTableUnit* u)
{
    return {u->m_nTop,      u->m_nLimit,      u->m_nXOffset,        u->m_nYInHost,
            u->m_nRowLimit, u->m_nCellLimit, u->GetEntireHeight(), u->m_nContentBottom};
}

void TableKeptListInRow(esTableRow* row, esColumn* column)
{
    column->m_pParentRow = row;
    esLinkAppend(row->m_pFirstColumn, row->m_pLastColumn, column, &esColumn::m_pNextInRow);
}
} // namespace

int esTableLayouter::KeptKeyMatches(const esTableKeptLayout& kept, int whole, int limit) const
{
    return kept.m_bValid && kept.m_bWhole == whole && kept.m_nLimit == limit && kept.m_nAvailable == m_nAvailable &&
           kept.m_nEntireHeight == m_nEntireHeight && kept.m_pSheet == m_pSheet && kept.m_nMargins[0] == m_nLeftMargin &&
           kept.m_nMargins[1] == m_nTopMargin && kept.m_nMargins[2] == m_nRightMargin &&
           kept.m_nMargins[3] == m_nBottomMargin && kept.m_colPositions == m_colPositions &&
           kept.m_rowHeights == m_rowHeights && (int)kept.m_rowBottoms.size() == m_nRowCount &&
           (int)kept.m_rowTops.size() == m_nRowCount && !kept.m_units.empty();
}

// Every cell's text and columns are those of the kept layout.
int esTableLayouter::KeptCellsUnchanged(const esTableKeptLayout& kept) const
{
    size_t cellIndex = 0, columnIndex = 0;
    for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext, cellIndex++)
    {
        if (cell->IsModified() || cellIndex >= kept.m_cellColumnCounts.size()) return 0;
        int n = 0;
        for (const esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext, n++, columnIndex++)
            if (columnIndex >= kept.m_columns.size() || c != kept.m_columns[columnIndex] || !c->IsVisible()) return 0;
        if (n != kept.m_cellColumnCounts[cellIndex]) return 0;
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            if (line->IsModified()) return 0;
    }
    return cellIndex == kept.m_cellColumnCounts.size() && columnIndex == kept.m_columns.size();
}

int esTableLayouter::PutKeptCells(int whole, int limit)
{
    esTableKeptLayout& kept = m_pTable->GetKeptLayout();
    // Untouched: no change reached the table since a layout kept with every cell clean, so
    // the cells need no look; otherwise each cell is compared with the kept layout.
    // Every way out that does not take the parked rows deletes them, before any cell is laid
    // out again and relinks its columns.
    const bool untouched = kept.IsUntouched() && !m_pTable->IsModified();
    if (!m_pFirstUnit || m_pFirstUnit != m_pLastUnit || m_pTable->IsModified() || !KeptKeyMatches(kept, whole, limit) ||
        (!untouched && !KeptCellsUnchanged(kept)))
    {
        kept.DropParked();
        return 0;
    }
    // A cut table after a change of the page height is laid out again, as its split cells are.
    esLayoutInfo* info = GetLayoutInfo();
    if (kept.m_units.size() > 1 && (!info || info->m_dwHeightChanged))
    {
        kept.DropParked();
        return 0;
    }
    // The units a layout of the same cells makes, in the order it would make them: a unit
    // that is not where it was, or not as tall, leaves the rest to the full layout, which goes
    // on from there.
    std::vector<esTableUnit*> units{m_pFirstUnit};
    bool placed = true;
    for (size_t i = 1; i < kept.m_units.size() && placed; i++)
    {
        esTableUnit* next = units.back()->NextUnit();
        placed = next && next != units.back();
        if (placed) units.push_back(next);
    }
    for (size_t i = 0; i < units.size() && placed; i++)
    {
        esTableKeptLayout::Unit place = TableKeptUnitOf(units[i]);
        place.m_nContentBottom = kept.m_units[i].m_nContentBottom;
        placed = place == kept.m_units[i] && units[i]->m_pRow && units[i]->m_pHost && units[i]->m_pHost->IsVisible();
    }
    if (!placed)
    {
        kept.DropParked();
        return 0;
    }
    m_bRowsReused = untouched && TakeParkedRows(kept, units);
    if (!m_bRowsReused)
    {
        // The parked rows go first: they still list the columns about to join the new rows.
        kept.DropParked();
        // Rows that lost columns since: the cells are compared after all.
        if (untouched && !KeptCellsUnchanged(kept)) return 0;
        for (size_t i = 0; i < kept.m_columns.size(); i++)
            TableKeptListInRow(units[(size_t)kept.m_columnUnits[i]]->m_pRow, kept.m_columns[i]);
        // Every cell was found clean: a later change climbs to the table again.
        kept.m_nKeptAt = kept.m_nChanges;
        kept.m_bCleanWhenKept = 1;
    }
    for (size_t i = 0; i < units.size(); i++) units[i]->m_nContentBottom = kept.m_units[i].m_nContentBottom;
    std::copy(kept.m_rowTops.begin(), kept.m_rowTops.end(), m_pRowTops.get());
    std::copy(kept.m_rowBottoms.begin(), kept.m_rowBottoms.end(), m_pRowBottoms.get());
    m_nPropagated = kept.m_nPropagated;
    m_nHeaderHeight = kept.m_nHeaderHeight;
    m_nAvailable = kept.m_nAvailableAfter;
    return 1;
}

int esTableLayouter::TakeParkedRows(esTableKeptLayout& kept, const std::vector<esTableUnit*>& units)
{
    if (kept.m_parked.size() != units.size() || kept.m_unitRows.size() != units.size() ||
        kept.m_unitRowEnds.size() != units.size())
        return 0;
    for (size_t i = 0; i < units.size(); i++)
    {
        const esTableRow* parked = kept.m_parked[i];
        const esTableRow* fresh = units[i]->m_pRow;
        if (parked != kept.m_unitRows[i] || !parked->IsMemberOf(m_pTable) || parked->m_nBaseline != fresh->m_nBaseline ||
            parked->m_nTitleBand != fresh->m_nTitleBand || parked->m_pFirstColumn != kept.m_unitRowEnds[i].first ||
            parked->m_pLastColumn != kept.m_unitRowEnds[i].second || !fresh->IsEmpty())
            return 0;
    }
    for (size_t i = 0; i < units.size(); i++)
    {
        esTableRow* parked = kept.m_parked[i];
        esTableRow* fresh = units[i]->m_pRow;
        // The flow's marks start as on a new row.
        parked->m_dwFloatFlags = fresh->m_dwFloatFlags;
        parked->m_nPrepShift = fresh->m_nPrepShift;
        delete fresh;
        units[i]->m_pRow = parked;
    }
    kept.m_parked.clear();
    return 1;
}

void esTableLayouter::KeepUnitRows(esTableKeptLayout& kept, const std::vector<esTableRow*>& unitRows) const
{
    kept.m_unitRows = unitRows;
    kept.m_unitRowEnds.clear();
    kept.m_unitRowHeights.clear();
    for (const esTableRow* row : unitRows)
    {
        RECT rc{0, 0, 0, 0};
        if (row) row->GetTableRect(&rc);
        kept.m_unitRowEnds.emplace_back(row ? row->m_pFirstColumn : nullptr, row ? row->m_pLastColumn : nullptr);
        kept.m_unitRowHeights.push_back(rc.bottom - rc.top);
    }
}

int esTableLayouter::KeepCellColumns(esTableKeptLayout& kept) const
{
    for (esCell* cell = m_pTable->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        int n = 0;
        for (esColumn* c = cell->GetFirstColumn(); c; c = c->m_pNext, n++)
        {
            int unitIndex = 0;
            const esTableUnit* u = m_pFirstUnit;
            while (u && u->m_pRow != c->m_pParentRow)
            {
                u = u->m_pNext;
                unitIndex++;
            }
            if (!u || !c->m_pParentRow || !c->IsVisible() || c->HoldsFloatingRows()) return 0;
            kept.m_columns.push_back(c);
            kept.m_columnUnits.push_back(unitIndex);
        }
        if (!n) return 0;
        kept.m_cellColumnCounts.push_back(n);
    }
    return 1;
}

void esTableLayouter::KeepCells(int whole, int limit, int available)
{
    esTableKeptLayout& kept = m_pTable->GetKeptLayout();
    kept.Forget();
    if (!m_pFirstUnit) return;
    // Continuation units are made once the title rows' band is known: a table with title rows
    // is kept only when it stands in one unit.
    if (m_pFirstUnit != m_pLastUnit && m_pTable->GetTopRowCount()) return;
    for (const esTableUnit* u = m_pFirstUnit; u; u = u->m_pNext)
    {
        if (!u->m_pRow) return kept.Forget();
        kept.m_units.push_back(TableKeptUnitOf(u));
    }
    if (!KeepCellColumns(kept)) return kept.Forget();
    // A cell or paragraph still marked would not report its next change to the table.
    kept.m_bCleanWhenKept = 1;
    for (esCell* cell = m_pTable->GetFirstCell(); cell && kept.m_bCleanWhenKept; cell = cell->m_pNext)
    {
        if (cell->IsModified()) kept.m_bCleanWhenKept = 0;
        for (esTextLine* line = cell->GetFirst(); line && kept.m_bCleanWhenKept; line = line->m_pNext)
            if (line->IsModified()) kept.m_bCleanWhenKept = 0;
    }
    kept.m_nKeptAt = kept.m_nChanges;
    kept.m_bWhole = whole;
    kept.m_nLimit = limit;
    kept.m_nAvailable = available;
    kept.m_nEntireHeight = m_nEntireHeight;
    kept.m_pSheet = m_pSheet;
    kept.m_nMargins[0] = m_nLeftMargin;
    kept.m_nMargins[1] = m_nTopMargin;
    kept.m_nMargins[2] = m_nRightMargin;
    kept.m_nMargins[3] = m_nBottomMargin;
    kept.m_colPositions = m_colPositions;
    kept.m_rowHeights = m_rowHeights;
    kept.m_rowTops.assign(m_pRowTops.get(), m_pRowTops.get() + m_nRowCount);
    kept.m_rowBottoms.assign(m_pRowBottoms.get(), m_pRowBottoms.get() + m_nRowCount);
    kept.m_nPropagated = m_nPropagated;
    kept.m_nHeaderHeight = m_nHeaderHeight;
    kept.m_nAvailableAfter = m_nAvailable;
    kept.m_bValid = 1;
}
