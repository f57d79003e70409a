#pragma once
// For the data table handle tests: a data table of one layout row at (1000, 2000)-(9000, 6000)
// with edges 100, 200, 300, 400 in a main column, at 96 dots an inch while it lives. Its own
// corners are (1100, 2200) and (8700, 5600).
#include "base/zsystem.h"
#include "document/layout/escolumn.h"
#include "document/layout/esrow.h"
#include "document/tables/esdatatable.h"

namespace tabletest
{
struct Dpi96
{
    Dpi96() { zApiSetDIP(96); }
    ~Dpi96() { zApiSetDIP(0); }
};

struct HandleTable
{
    // A grid of columns x rows cells first when given.
    explicit HandleTable(WORD columns = 0, WORD rows = 0) : column(&columnRect, 0, 0, 0), row(&table, 0, 0)
    {
        if (columns) table.SetGrid(columns, rows);
        row.m_rcRow = zRect(1000, 2000, 9000, 6000);
        row.SetBorder(100, 200, 300, 400);
        row.m_pColumn = &column;
        table.m_pFirstRow = table.m_pLastRow = &row;
    }
    ~HandleTable()
    {
        table.m_pFirstRow = table.m_pLastRow = nullptr;
        row.m_pColumn = nullptr;
    }
    Dpi96 dpi;
    const RECT columnRect{0, 0, 20000, 20000};
    esDataTable table;
    esMainColumn column;
    esTableRow row;
};
} // namespace tabletest
