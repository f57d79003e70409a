#pragma once
// A block of table cells as a plain value (eCellRange): the rows and columns that the cells at two
// sites span in one table, with the first and last cells of that block in table order. The table
// operations (insert, delete, merge, split, sizes and lines) and the cell-range enumerators of the
// selections take it. It knows the page-table case, where the page-wide cell at either end of the
// block is only partly selected (from the start site / up to the end site).
//
// The table and cells are borrowed; a range is made again after every edit.
#include <windows.h>
#include "document/tables/essite.h"

class eRange;
class esCell;
class esTable;
class esTopTable;

// Containment of a box in a selection: the selection starts in it, ends in it, or covers it.
enum : UINT
{
    ES_CONTAIN_START = 1,
    ES_CONTAIN_END = 2,
    ES_CONTAIN_WHOLE = 4,
};

// Flags of a cell range.
enum : WORD
{
    // The block begins at the start site / ends at the end site.
    ES_CR_START = 0x1,
    ES_CR_END = 0x2,
    ES_CR_ROWMODE = 0x4,
    ES_CR_FULLCELL1 = 0x100,
    ES_CR_FULLCELL2 = 0x200,
};

class eCellRange
{
public:
    // The whole table in row mode.
    explicit eCellRange(esTable* table);
    // The block between two sites that are not its ends (what a cell selection item holds).
    static eCellRange Between(esTable* table, const esSite& site1, const esSite& site2, int rowMode);
    // Part of a page table a page-crossing selection reaches: from site to the table's end
    // (toEnd) or from the table's beginning to site.
    eCellRange(esTopTable* table, const esSite& site, int toEnd);
    eCellRange(esTable* table, const esSite& start, const esSite& end, int rowMode);
    eCellRange(const eCellRange&) = default;
    eCellRange& operator=(const eCellRange&) = default;
    ~eCellRange() = default;

    int IsBothSite() const { return (m_wFlags & (ES_CR_START | ES_CR_END)) == (ES_CR_START | ES_CR_END) ? 1 : 0; }
    int IsNoTextSel() const;
    WORD GetFlags() const { return m_wFlags; }
    WORD GetLastRow() const { return m_wLastRow; }
    void GetCRRange(int& col1, int& col2, int& row1, int& row2) const;
    esTable* GetTable() const { return m_pTable; }
    esCell* GetFirstCell() const { return m_pFirstCell; }
    esCell* GetLastCell() const { return m_pLastCell; }
    const esSite& GetSite1() const { return m_site1; }
    const esSite& GetSite2() const { return m_site2; }
    // The selected cell on pos's path; null otherwise.
    esCell* GetCell(const ePos& pos) const;
    int IsSelected(const esCell* cell) const;
    int IsRectSel() const;
    // The containment of a selected cell (0 when not) and its selected range.
    UINT GetSelRange(const esCell* cell, eRange& range) const;

protected:
    eCellRange(WORD flags, esTable* table, const esSite& site1, const esSite& site2);
    void Initialize();

    WORD m_wFlags;
    WORD m_wLastRow;
    WORD m_wRow1;
    WORD m_wRow2;
    WORD m_wCol1;
    WORD m_wCol2;
    // Borrowed.
    esTable* m_pTable;
    esSite m_site1;
    esSite m_site2;
    esCell* m_pFirstCell;
    esCell* m_pLastCell;
};

// The cell of table on pos's path: the table's child there when it is a cell; else null.
esCell* esCellOf(const esTable* table, const ePos& pos);
