#pragma once
// Table cell selections: esSelCell selects the rectangular block of rows and columns that the
// cells of its two ends span in one table (its owner), with the first and last cells of that
// block in table order; eCellRange (document/tables/escellrange.h) is the same block as a plain
// value, which the table operations and the cell-range enumerators take. Both know the page-table
// case, where the page-wide cell at either end of the block is only partly selected (from the
// start site / up to the end site).
//
// Cells and tables are borrowed; the item is placed again (Update) after every edit.
// Defined with the other selection kinds (edit/escellsel.cpp), whose shared helpers it uses.
#include "document/tables/esselitem.h"
#include "document/tables/escellrange.h"

class esCell;
class esSelLine;
class esTopTable;

class esSelCell : public esSelItem
{
public:
    esSelCell() : m_pFirstCell(nullptr), m_pLastCell(nullptr), m_wRow1(0), m_wCol1(0), m_wRow2(0), m_wCol2(0), m_wLastRow(0)
    {
        m_wType = ES_SEL_CELL;
    }

    ZOBJECT_IDENTITY_DECL(esSelCell);

    ES_SELITEM_OVERRIDES;
    int GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const override;

    WORD col1() const { return m_wCol1; }
    WORD col2() const { return m_wCol2; }
    WORD row1() const { return m_wRow1; }
    WORD row2() const { return m_wRow2; }
    WORD GetLastRow() const { return m_wLastRow; }
    esCell* GetFirstCell() const { return m_pFirstCell; }
    esCell* GetLastCell() const { return m_pLastCell; }
    int IsTableMode() const;
    // Start = first's begin, end = last's end, then Update.
    void UpdateSel(esLineBox* first, esLineBox* last);
    // Places the block in table (the owner only); 1 when placed.
    int UpdateSelRange(esTable* table);
    // A text item over the one box both ends lie in (the caller owns it); else Update and null.
    esSelLine* CheckOwner();

protected:
    int EnumTextLines(const BoxRangeFn& fn) const override;
    // Compares the first rows (byFirst) or the last rows, then the end rows.
    int CompRow(esSelCell* other, int byFirst) const;
    esTable* OwnTable() const;
    // The range of a contained cell by its containment; null range pointer for the whole cell.
    int HandCell(esCell* cell, UINT contain, const BoxFn& fn);

    // Borrowed.
    esCell* m_pFirstCell;
    esCell* m_pLastCell;
    WORD m_wRow1;
    WORD m_wCol1;
    WORD m_wRow2;
    WORD m_wCol2;
    WORD m_wLastRow;
};

// The block a cell item selects, as a plain value (the item's two sites, not ends of the block).
eCellRange esRangeOf(esSelCell* item);
