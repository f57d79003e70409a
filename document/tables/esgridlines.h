#pragma once
// The grid lines of one table while an edit works on it: the vertical and horizontal lines in
// order of position, lines found or added at a position, and the table compacted to the lines
// some cell's edge still uses (the cells renumbered, the widths or heights merged), with the
// records that let the renumbering and the sizes be undone.
//
// The list borrows the table and lives for one edit; the table's cell grid is stale after a
// compaction and is the caller's to rebuild.
#include <windows.h>
#include <map>
#include <utility>
#include <vector>
#include "base/znocopy.h"

class esTable;
class esUndo;

// Undo data of a compaction: the old widths / heights that changed, and the old line index of
// each renumbered line.
const WORD ES_UNDO_GRID_WIDTHS = 0xEF01;
const WORD ES_UNDO_GRID_HEIGHTS = 0xEF02;
const WORD ES_UNDO_GRID_COLMAP = 0xEF05;
const WORD ES_UNDO_GRID_ROWMAP = 0xEF06;
// What a find-or-add answers past the last line.
const WORD ES_GRID_NO_LINE = 0xFFFF;

class esGridLineList
{
public:
    // The lines at the table's laid-out edges: the columns' with withColumns, the rows' with
    // withRows (an axis left out has no lines).
    esGridLineList(esTable* table, int withColumns, int withRows);
    // The lines at the running sums of the nominal column widths and row heights, from 0.
    explicit esGridLineList(esTable* table);
    ~esGridLineList();
    Z_NO_COPY(esGridLineList);

    // The line within tolerance of pos (never line 0), else a new unused line at pos linked
    // before the first line beyond it, numbered after every line so far; ES_GRID_NO_LINE past
    // the last line.
    WORD FindOrAddColumnLine(int pos, int tolerance);
    WORD FindOrAddRowLine(int pos, int tolerance);
    // Keeps the lines some cell's edge uses: the cells take the new numbers, the widths (the
    // heights) between kept lines become the table's, and with a history the index map and the
    // changed sizes are recorded. A table other than a data table keeps its last row no higher
    // than it was.
    void CompactColumns(esUndo* undo);
    void CompactRows(esUndo* undo);

    // The highest index given to a line of each axis so far.
    WORD GetColumnLineCount() const { return m_columns.count; }
    WORD GetRowLineCount() const { return m_rows.count; }
    // The positions of the lines in order.
    std::vector<int> GetColumnPositions() const { return m_columns.Positions(); }
    std::vector<int> GetRowPositions() const { return m_rows.Positions(); }

private:
    struct Line
    {
        WORD index;
        int pos;
        bool used;
        Line* next;
    };
    struct Axis
    {
        Line* first = nullptr;
        WORD count = 0;
        // The same lines by position (ties in list order), so that a find-or-add is a lookup
        // rather than a walk along the list: a tall split adds lines by the thousand.
        std::map<std::pair<int, unsigned>, Line*> byPos;
        bool ordered = true;
        void Index();
        void Build(const std::vector<int>& positions);
        void Clear();
        WORD FindOrAdd(int pos, int tolerance);
        std::vector<int> Positions() const;
    };
    void Compact(Axis& axis, bool rows, esUndo* undo);

    // Borrowed.
    esTable* m_pTable;
    Axis m_columns;
    Axis m_rows;
};
