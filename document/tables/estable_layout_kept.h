#pragma once
// What a data table's last cell layout reached, kept so that a relayout whose table, cells,
// widths and room did not change can put the same cells back without laying each one out.
//
// The layout rows of a kept layout are parked between layouts rather than deleted, so that a
// relayout that changes nothing in the table hands the same rows, still listing their columns,
// to the new flow. A parked row stands in no column.
#include <windows.h>
#include <utility>
#include <vector>
#include "base/znocopy.h"

class esColumn;
class esTableRow;

struct esTableKeptLayout
{
    esTableKeptLayout() = default;
    // Deletes the parked rows.
    ~esTableKeptLayout();
    Z_NO_COPY(esTableKeptLayout);

    int m_bValid = 0;
    // The key: what the cells' layout depends on outside the cells' own text.
    int m_bWhole = 0;
    int m_nLimit = 0;
    int m_nAvailable = 0;
    int m_nEntireHeight = 0;
    int m_nMargins[4] = {0, 0, 0, 0};
    const void* m_pSheet = nullptr;
    std::vector<int> m_colPositions;
    std::vector<int> m_rowHeights;
    // Each unit's place and what its rows reached, in unit order.
    struct Unit
    {
        int m_nTop, m_nLimit, m_nXOffset, m_nYInHost, m_nRowLimit, m_nCellLimit, m_nEntireHeight, m_nContentBottom;
        bool operator==(const Unit&) const = default;
    };
    std::vector<Unit> m_units;
    // Every cell's columns in cell order with the unit each sits in, and each cell's count; a
    // cell laid out again elsewhere has other columns.
    std::vector<esColumn*> m_columns;
    std::vector<int> m_columnUnits;
    std::vector<int> m_cellColumnCounts;
    // The results put back.
    int m_nHeaderHeight = 0;
    int m_nAvailableAfter = 0;
    int m_nPropagated = 0;
    std::vector<int> m_rowTops;
    std::vector<int> m_rowBottoms;
    WORD m_wFirstBackRow = 0xFFFF;
    WORD m_wLastBackRow = 0;

    // Counted up by every change reported to the table; the count the layout was kept at.
    // A layout kept with every cell and paragraph clean, whose count still holds, has seen no
    // change in its cells since: a change to them climbs to the table.
    unsigned m_nChanges = 0;
    unsigned m_nKeptAt = 0;
    int m_bCleanWhenKept = 0;
    // The row each unit handed to the flow (null when it handed none), and the first and last
    // column each listed then.
    std::vector<esTableRow*> m_unitRows;
    std::vector<std::pair<esColumn*, esColumn*>> m_unitRowEnds;
    std::vector<int> m_unitRowHeights;
    // The column number the cells' columns took in a table laid out whole; -1 before one.
    int m_nWholeIndex = -1;
    // Owned: the rows of the last layout, one per unit, parked until the next layout takes or
    // deletes them.
    std::vector<esTableRow*> m_parked;

    // Whether nothing was reported changed in the table since a layout kept clean.
    bool IsUntouched() const { return m_bValid && m_bCleanWhenKept && m_nKeptAt == m_nChanges; }
    // Parks rows (the table's rows of the last layout) when they are the kept layout's, in unit
    // order; else deletes them. Either way the vector is left empty.
    void ParkRows(std::vector<esTableRow*>& rows);
    // Deletes the parked rows; they forget their columns. Done before any cell of the table is
    // laid out again, while the columns still list as the rows do.
    void DropParked();
    void Forget()
    {
        m_bValid = 0;
        m_bCleanWhenKept = 0;
        m_units.clear();
        m_columns.clear();
        m_columnUnits.clear();
        m_cellColumnCounts.clear();
        m_unitRows.clear();
        m_unitRowEnds.clear();
        m_unitRowHeights.clear();
        m_nWholeIndex = -1;
    }
};
