#pragma once
// The table family in the least form the string tables of the user interface and editing need:
// a grid of cells, each a box of lines, found by column and row, and the body table's page
// sections (one continuous coordinate space cut into sections of one height) that carets,
// update rectangles and selections read. The table's editing, layout and stored form come with
// the tables area.
//
// The table owns its cells, and each cell owns its lines.
#include <windows.h>
#include "document/text/eslinebox.h"

// Type code of the top-level table (a cell's is ES_BOX_CELL).
const WORD ES_TYPE_TOP_TABLE = 896;

// One cell: the columns [first column, end column) and rows [first row, end row) it covers.
// Its text is the text of its lines, the first of which every cell of a grid has.
class esCell : public esLineBox
{
public:
    esCell();
    ES_TEXT_IDENTITY(esCell)

    // The cell's lines are plain text lines.
    esObject* CreateObject(WORD type) const override;

    WORD m_wCol0;
    WORD m_wCol1;
    WORD m_wRow0;
    WORD m_wRow1;
    WORD m_wStyle;
    // The next cell of the table, row by row; the table owns it.
    esCell* m_pNext;
};

class esTable : public esTextObj
{
public:
    esTable();
    esTable(const esTable&) = delete;
    esTable& operator=(const esTable&) = delete;
    ~esTable() override;

    ES_TEXT_IDENTITY(esTable)

    // Replaces the cells with a grid of columns x rows single cells, row by row, each holding
    // one empty line.
    void SetGrid(WORD columns, WORD rows);
    // The cell that covers (col, row); with oneBased both are first reduced by 1. An index at or
    // beyond the column or row count reads the last column or row, one below 0 the first. Null
    // for a table without cells.
    esCell* GetCellByCR(int col, int row, BOOL oneBased) const;
    WORD GetColCount() const { return m_wCols; }
    WORD GetRowCount() const { return m_wRows; }
    esCell* GetFirstCell() const { return m_pFirstCell; }

protected:
    void RemoveAllCells();

    WORD m_wCols;
    WORD m_wRows;
    // Owned: the chain of cells.
    esCell* m_pFirstCell;
};

// The top-level table of a page or string table.
class esTopTable : public esTable
{
public:
    esTopTable();
    ES_TEXT_IDENTITY(esTopTable)

    // Page sections the table runs over; at least 1.
    int GetPageCount() const { return m_nPageCount; }
    void SetPageCount(int count) { m_nPageCount = count > 0 ? count : 1; }
    // The height of one page section, in logical units.
    int GetPageHeight() const { return m_nPageHeight; }
    void SetPageHeight(int height) { m_nPageHeight = height; }
    // The section index of a global page: the page minus the first global page of the page that
    // holds the table; -1 outside the table's sections or without such a page.
    int GetLocalPage(int globalPage) const;

private:
    int m_nPageCount = 1;
    int m_nPageHeight = 0;
};
