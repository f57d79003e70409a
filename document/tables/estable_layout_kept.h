#pragma once
// What a data table's last cell layout reached, kept so that a relayout whose table, cells,
// widths and room did not change can put the same cells back without laying each one out.
#include <vector>

class esColumn;

struct esTableKeptLayout
{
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

    void Forget()
    {
        m_bValid = 0;
        m_units.clear();
        m_columns.clear();
        m_columnUnits.clear();
        m_cellColumnCounts.clear();
    }
};
