#pragma once
// Table cell selections: esSelCell selects the rectangular block of rows and columns that the
// cells of its two ends span in one table (its owner), with the first and last cells of that
// block in table order; eCellRange is the same block as a plain value, which the table operations
// and the cell-range enumerators take. Both know the page-table case, where the page-wide cell at
// either end of the block is only partly selected (from the start site / up to the end site).
//
// Cells and tables are borrowed; the item is placed again (Update) after every edit.
#include "document/edit/esselitem.h"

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

    static const WCHAR classid_esSelCell[];
    static const WCHAR* ID() { return classid_esSelCell; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    int Update() override;
    ESSEL_VALUE* GetCompValue() override;
    int GetCellRange(esTable* table, int& col1, int& col2, int& row1, int& row2) const override;
    UINT IsContainBox(esLineBox* box) const override;
    int EnumParaBoxs(const ParaBoxFn& fn) override;
    int EnumBoxs(const BoxFn& fn) override;
    int GetBounding(esUpdateRect* rect) const override;
    void ColloctStyles(esStyleSheet* sheet) override;
    void DeleteSel(esStyleSheet* sheet, esCaret* caret) override;
    void GetSelState(esSelector* selector, DWORD& state) const override;
    int EnumCellRange(const CellRangeFn& fn) override;
    int StreamData(zArchive& ar, esStyleSheet* sheet) override;
    int CheckObjSel(const esChrObj* obj) const override;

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
    explicit eCellRange(esSelCell* item);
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
