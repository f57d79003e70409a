#pragma once
// A table in text (esDataTable), as the line composer meets it behind its anchor: whether it
// flows inline with the text or floats, whether its anchor is blocked, whether it already has
// rows in the current flow, its vertical offset below the line and its outer distances.
//
// The cells, their layout and their drawing come with the table layout; this share carries what
// the composer reads and the entry the table layout fills (RecalcLayout).
#include <windows.h>
#include "document/tables/estable.h"

class esLayouter;
class esTableAnchor;
class esTableRow;
class esUpdateRect;

// A table of the text (type 128): a grid of cells like every table.
class esDataTable : public esTable
{
public:
    esDataTable() { m_wType = ES_TYPE_DATA_TABLE; }
    ES_TEXT_IDENTITY(esDataTable)

    // The anchor in the text when the table's parent is one; else null.
    esTableAnchor* GetAnchor() const;

    // Flag 0x4000 clear: the table flows with the text.
    int IsInline() const { return (m_dwFlags & 0x4000) ? 0 : 1; }
    // Flag 0x4000 set and the no-wrap flag 0x20000 clear: text flows around the table.
    int IsWarpping() const { return (m_dwFlags & 0x4000) && !(m_dwFlags & 0x20000) ? 1 : 0; }
    int IsBlocked() const { return m_bBlocked; }
    // 1 while the current flow holds rows of the table.
    int HasRows() const { return m_pFirstRow ? 1 : 0; }
    // Flag 0x20000: the table's width follows its column.
    int IsAutoWidthMode() const { return (m_dwFlags & 0x20000) ? 1 : 0; }
    // Flag 0x800: the table may not be moved.
    int IsLocked() const { return (m_dwFlags & 0x800) ? 1 : 0; }
    // The table's area on page, without the outer spacing, from the layout row that holds pt
    // (page coordinates); 0 when none does (estable_hit.cpp).
    int GetTableRect(zPoint pt, int page, RECT* out) const;
    // 3 the move handle at the top-left (4 while locked), 5 the size handle at the bottom-right,
    // else 0; unit is the length of one screen pixel.
    int HitTestHandel(zPoint pt, int page, int unit) const;
    // The cell nearest pt, given as table coordinate tablePt (pt less the content origin of a
    // layout row): a table nested in that cell when pt is near it, else a new record of the cell
    // with its rectangle in pt's coordinates. The caller frees it.
    tag_CELLINFO* HitTestCell(zPoint pt, zPoint tablePt, int tolerance, int& zone);
    // Lays the table out in the driver's flow below its vertical offset; 0 when placed, 2 when
    // the driver must place the line first. The table layout gives this its body.
    virtual int RecalcLayout(esLayouter*) { return 0; }
    // Adds what the layout rows show of grid rows [fromRow, toRow) to the repaint area, each
    // slice on its column's page.
    void GetBounding(WORD fromRow, WORD toRow, esUpdateRect* update) const;

    DWORD m_dwFlags = 0;
    int m_bBlocked = 0;
    // Distance of the first row below the line top.
    int m_nVertOffset = 0;
    // Outer distances to the text.
    int m_nTopDist = 0;
    int m_nBottomDist = 0;
    int m_nLeftDist = 0;
    int m_nRightDist = 0;
    // Borrowed: the flow's rows of the table, null when it has none.
    esTableRow* m_pFirstRow = nullptr;
    esTableRow* m_pLastRow = nullptr;
};
