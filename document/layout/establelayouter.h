#pragma once
// Table layout: a data table standing in a text flow is laid out by a table layouter on top of
// the surrounding flow's driver (the outer layouter). The table is cut into units, one vertical
// piece per column item of the outer flow; each cell is a small flow of paragraphs whose column
// items live inside units, so a cell too tall for its unit continues in the next one, on the next
// column or page. Header rows repeat at the top of every continuation unit. Each unit finally
// becomes one table row, a floating row placed in its outer column item.
//
// Positions inside a table are table coordinates: y = 0 at the table's top, growing down across
// units. A unit's cell columns are in the unit's own coordinates (table y less the unit's top).
//
// The table layouter lives for one esDataTable::RecalcLayout. It owns its units, and each unit
// owns its table row until PlaceRows hands the rows to the table. The outer layouter, the table
// and the host items are borrowed.
#include <windows.h>
#include <vector>
#include "document/layout/eslayouter.h"

class esCell;
class esColumn;
class esColumnItem;
class esDataTable;
class esTableLayouter;
class esTableRow;
class esNumAllocator;
struct esTableKeptLayout;

class esTableUnit : public esBaseLayouter
{
public:
    // A new table row for the slice from top, with the layouter's header band; the layouter and
    // the host item are borrowed.
    esTableUnit(esTableLayouter* layouter, esColumnItem* host, int xOffset, int yInHost, int top, int limit);
    // Deletes a table row it still holds.
    ~esTableUnit() override;

    static const WCHAR classid_esTableUnit[];
    static const WCHAR* ID() { return classid_esTableUnit; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A new cell item in the next unit when there is one; else the table layouter's answer.
    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override;
    esLayoutInfo* GetLayoutInfo() const override;
    esStyleSheet* GetStyleSheet() const override;

    // A new column item on this unit with item's left and right, from the unit's top + the
    // cell top margin to its cell limit, listed with the table layouter (which owns it).
    esColumnItem* NewCellItem(esColumnItem* item);
    // The next unit, made (and listed) when there is none.
    esTableUnit* NextUnit();
    // Changes the limit; the entire height and the cell limit move by the same amount.
    void SetLimit(int limit);
    // Hands the table row over (the caller owns it).
    esTableRow* TakeRow();
    // The table's anchor is blocked: the row pushes no text aside and the flow stays.
    int IsAnchorBlocked() const;
    // Recomputes the entire height, row limit and cell limit from top and limit.
    void ResetLimits();

    int m_nTop;
    int m_nLimit;
    int m_nContentBottom;
    int m_nXOffset;
    int m_nYInHost;
    int m_nRowLimit;
    int m_nCellLimit;
    // Borrowed.
    esColumnItem* m_pHost;
    esTableLayouter* m_pLayouter;
    // The layouter's list (it owns the units).
    esTableUnit* m_pNext;
    esTableUnit* m_pPrev;
    // Owned until TakeRow.
    esTableRow* m_pRow;
};

class esTableLayouter : public esLayouter
{
public:
    // The outer distances of the table, the outer flow's entire height and what of it a unit
    // may use. Both are borrowed.
    esTableLayouter(esLayouter* outer, esDataTable* table);
    // Deletes the units (and the rows they still hold); the cell items go with the base.
    ~esTableLayouter() override;

    // The item after item, else a new item in the next unit of item's unit.
    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override;
    esNoteTable* GetNoteTable() const override;

    // Lays out every cell from the outer item; the first and last grid row whose cells have a
    // background colour (0xFFFF and 0 when none has one).
    void LayoutCells(esColumnItem* item, WORD* firstBackgroundRow, WORD* lastBackgroundRow);
    // Hands each unit's table row to its host item and returns them as an array (the caller
    // owns it and the rows) sized from the first host item's index to the last one's; the first
    // index and the count are returned.
    esTableRow** PlaceRows(esLayouter* outer, UINT* firstIndex, int* count);

    // ------------------------------------------------ used by the cells' layout
    // Opens the cell's area: clears the items and makes the cell's first item, between the
    // table's column positions less its margins, in the unit that holds the cell's first row.
    void OpenCellArea(esCell* cell);
    // Moves the columns of a cell that did not change to where its rows now start, in the
    // units that now hold it, instead of laying its paragraphs out again: only a visible cell
    // of the same width, whose single column fits its unit, or whose pieces would break where
    // they broke before (and the page height did not change). 1 when moved; 0 leaves the cell
    // untouched for a full layout.
    int ReuseCellColumns(esCell* cell);
    // Widens the rows the cell spans: their bottoms rise to what the cell's columns reached.
    void FitCellRows(esColumn* first, esColumn* last);

    // ------------------------------------------------ units
    void StartUnits(esColumnItem* item);
    void PlaceWholeTable(esColumnItem* item);
    // A unit on the host item after the last unit's host; the last unit stretched to hold the
    // rest when the outer flow has no further item.
    esTableUnit* NewUnit();
    void AddUnit(esTableUnit* unit);

    esDataTable* GetTable() const { return m_pTable; }
    esLayouter* GetOuter() const { return m_pOuter; }
    esTableUnit* GetFirstUnit() const { return m_pFirstUnit; }
    esTableUnit* GetLastUnit() const { return m_pLastUnit; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetAvailableHeight() const { return m_nAvailable; }
    int GetCellTopMargin() const { return m_nTopMargin; }
    int GetCellBottomMargin() const { return m_nBottomMargin; }
    int GetOuterTop() const { return m_nOuterTop; }
    int GetOuterBottom() const { return m_nOuterBottom; }
    // The table's top edge of row i + 1 entries, as laid out so far.
    int GetRowBottom(int i) const;

private:
    // The cells of a table that may be cut into units, from the first unit on.
    void LayoutCutCells(esColumnItem* item, esNumAllocator& numbers);
    // The row edges, the cells' bands and the background rows, once every cell is laid out.
    void FinishCells(WORD* firstBackgroundRow, WORD* lastBackgroundRow);
    // The kept layout of the table's cells (establelayouter_kept.cpp): put back when nothing
    // it depends on changed (1), else 0 and nothing is touched; kept after a full layout in
    // one unit, from the first unit's limit and the room before the header was taken.
    int KeptKeyMatches(const esTableKeptLayout& kept, int whole, int limit) const;
    int KeptCellsUnchanged(const esTableKeptLayout& kept) const;
    int PutKeptCells(int whole, int limit);
    int KeepCellColumns(esTableKeptLayout& kept) const;
    void KeepCells(int whole, int limit, int available);
    // The parked rows of an untouched kept layout become the units' rows, still listing their
    // columns (1); 0 when they are not the rows the units handed on last time.
    int TakeParkedRows(esTableKeptLayout& kept, const std::vector<esTableUnit*>& units);
    // What the kept layout needs of the rows the units hand on: which row, its first and last
    // column, the height its columns were fitted to.
    void KeepUnitRows(esTableKeptLayout& kept, const std::vector<esTableRow*>& unitRows) const;

    // The unit whose rows reach y (table coordinates), advancing (and making) units.
    esTableUnit* UnitFor(int y);

    int m_nOuterLeft;
    int m_nOuterRight;
    int m_nOuterTop;
    int m_nOuterBottom;
    int m_nHeaderHeight = 0;
    // Borrowed.
    esDataTable* m_pTable;
    esTableUnit* m_pCurUnit = nullptr;
    // Owned list.
    esTableUnit* m_pFirstUnit = nullptr;
    esTableUnit* m_pLastUnit = nullptr;
    // Borrowed.
    esLayouter* m_pOuter;
    // Borrowed: the cell being laid out.
    esCell* m_pCell = nullptr;
    int m_nPropagated = 0;
    int m_nAvailable = 0;
    // The units hold the parked rows of the kept layout: the cells, their columns and the
    // rows' column lists are as the last layout left them.
    int m_bRowsReused = 0;
};
