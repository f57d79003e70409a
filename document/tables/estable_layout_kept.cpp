// The parked layout rows of a data table's kept layout.
#include "document/tables/estable_layout_kept.h"
#include "document/layout/esrow.h"

esTableKeptLayout::~esTableKeptLayout()
{
    DropParked();
}

void esTableKeptLayout::ParkRows(std::vector<esTableRow*>& rows)
{
    // A second call before the next layout finds the rows parked already.
    if (rows.empty()) return;
    DropParked();
    const bool theKeptOnes = m_bValid && rows == m_unitRows;
    for (esTableRow* row : rows)
    {
        if (!row) continue;
        if (!theKeptOnes)
        {
            delete row;
            continue;
        }
        // The columns that listed the row are gone or being rebuilt.
        row->m_pColumn = nullptr;
        row->m_pNext = nullptr;
        m_parked.push_back(row);
    }
    rows.clear();
}

void esTableKeptLayout::DropParked()
{
    for (esTableRow* row : m_parked) delete row;
    m_parked.clear();
}
