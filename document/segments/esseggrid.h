#pragma once
// The grid figure (esSegGrid, 0x6002): a rectangle divided into equal columns and rows by
// straight inner lines. The rectangle's two corner vertices give the frame; the grid adds the
// column and row counts (0 and 1 both mean no inner line) and offers the node nearest to the
// pointer as a snap target.
//
// Stored after the rectangle's record: one byte of columns, one byte of rows.
#include "document/segments/esownfields.h"
#include "document/segments/essegrect.h"

const WORD ES_SEG_GRID = 0x6002;
// Property group of the grid and its items (also the undo codes of the counts).
const WORD ES_PROP_GRID = 0x1700;
const WORD ES_PROP_GRID_COLS = 0x1701;
const WORD ES_PROP_GRID_ROWS = 0x1702;

class esSegGrid : public esSegRect
{
public:
    // An empty grid: no vertices, no columns, no rows.
    esSegGrid();
    // Both corners at pt; columns from bits 16 to 23 of layout, rows from bits 0 to 7.
    esSegGrid(zPoint pt, DWORD layout);

    // The family's base name (className): "esSegRect".
    ZOBJECT_IDENTITY_DECL(esSegGrid);

    // SaveProp: each changed count is an undo step of its own; a change drops the built points.
    ES_SEG_PROP_OVERRIDES;
    ES_SEG_STORED_OVERRIDES;
    // Control held: the grid stays as it is.
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // Loading records each changed count as an undo item.
    void unMPSave(zArchive& ar) override;

    BYTE GetCols() const { return m_btCols; }
    BYTE GetRows() const { return m_btRows; }

protected:
    // The frame as one closed figure, then one two-point figure per inner line.
    void Build(int) override;
    // Offers the one node nearest the pointer (point snap); always 0.
    int DoSnap(esSnapManager* manager) override;

private:
    BYTE m_btCols = 0;
    BYTE m_btRows = 0;
    ES_OWN_FIELDS(s.m_btCols, s.m_btRows);
};
