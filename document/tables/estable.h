#pragma once
// The table family: a grid of cells, each a box of lines, found by column and row; its upkeep
// and structural edits (inserting, appending, merging, splitting and deleting cells, rows and
// columns), each written as undo records the table applies itself; and the body table's page
// sections (one continuous coordinate space cut into sections of one height) that carets,
// update rectangles and selections read.
//
// The table owns its cells, and each cell owns its lines.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/text/eslinebox.h"
#include "document/tables/esnotetable.h"
#include "document/layout/esnumallocator.h"
#include "document/tables/esparabox.h"
#include "document/tables/escell.h"

class eCellRange;
class esCaret;
class esTmplBookMark;
class esStyleSheet;
class esPara;
class esTableAnchor;
class esDataTable;
class esCvsAnchor;
class esDocPage;
class esPageList;
class esPageForm;
class esNumAllocatorEx;
class esRender;
class esDrawInfo;
class elfPage;
class elfSubject;
class esTableRow;
class esUndo;
class esCell;
class esColumn;
class esColumnItem;
class esLayouter;
class esLayoutInfo;
class esNumAllocator;
class esColumnInfo;
class esTableLayouter;
class ndSheet;
class ndNode;
class esMarkArray;
class esAnchoredObj;
class esCanvas;
class esGridLineList;
class esCanvasList;
class esFontTyper;
class esFontSheet;
class esMessage;
class esPropManager;
struct esExamMD5s;


// Type codes of the tables (a cell's is ES_BOX_CELL, a page table's cell's ES_BOX_CELLEX).
const WORD ES_TYPE_TOP_TABLE = 896;
const WORD ES_TYPE_DATA_TABLE = 128;
// Undo data of a table (applied by esTable::Undata, estable_undo.cpp). Markers: table properties
// changed (the value records carry them); the closing marker of a structural edit, whose undo
// frees the grid and has the next look-up rebuild it with the cells re-sorted; the closing
// marker of a merging deletion, whose undo only frees the grid.
const WORD ES_UNDO_TABLE_PROPS = 0x5777;
const WORD ES_UNDO_TABLE_REGRID = 0xEF16;
const WORD ES_UNDO_TABLE_FREEGRID = 0xEF17;
// The complete stored row heights of a data table before a reset.
const WORD ES_UNDO_TABLE_HEIGHTS = 0xEF0D;
// The redo forms of the column and row renumberings (0xEF05, 0xEF06).
const WORD ES_UNDO_GRID_COLMAP_REDO = 0xEF07;
const WORD ES_UNDO_GRID_ROWMAP_REDO = 0xEF08;
// Shifts of the cells' indexes: 32-bit index, 32-bit shift, applied without recording.
const WORD ES_UNDO_TABLE_OFFROWS1 = 0xEF0E;
const WORD ES_UNDO_TABLE_OFFROWS2 = 0xEF0F;
const WORD ES_UNDO_TABLE_OFFROWS = 0xEF10;
const WORD ES_UNDO_TABLE_OFFCOLS = 0xEF11;
// Appended rows and columns: 16-bit former count, 16-bit cells added; the archive of the removed
// cells is the redo form.
const WORD ES_UNDO_TABLE_APPENDROWS = 0xEF12;
const WORD ES_UNDO_TABLE_APPENDCOLS = 0xEF13;
const WORD ES_UNDO_TABLE_ROWCELLS = 0xEF14;
const WORD ES_UNDO_TABLE_COLCELLS = 0xEF15;
// Value records of the table's properties.
const WORD ES_UNDO_TABLE_LEFTMARGIN = 0x5705;
const WORD ES_UNDO_TABLE_RIGHTMARGIN = 0x5706;
const WORD ES_UNDO_TABLE_TOPMARGIN = 0x5707;
const WORD ES_UNDO_TABLE_BOTTOMMARGIN = 0x5708;
const WORD ES_UNDO_TABLE_SPACING = 0x5709;
const WORD ES_UNDO_TABLE_X = 0x570C;
const WORD ES_UNDO_TABLE_Y = 0x570D;
const WORD ES_UNDO_TABLE_OFFX = 0xE202;
const WORD ES_UNDO_TABLE_OFFY = 0xE201;
const WORD ES_UNDO_TABLE_BACK = 0x5713;
// Undo data of the recorded sizes: a 32-bit first column (row), then the 32-bit widths (heights)
// from it on; undoing swaps them with the table's.
const WORD ES_UNDO_TABLE_COL_WIDTHS = 0xEF03;
const WORD ES_UNDO_TABLE_ROW_HEIGHTS = 0xEF04;
// The level SearchUp asks for the page table around an object.
const UINT ES_SEARCH_TOPTABLE = 5;

class esCellSheet;
class esSelCell;
class esSelector;

// A table line under the pointer, as the editor's hit test and the table tools hand it over
// (all 32-bit).
struct tag_TABLELINE
{
    // 0: moving the line resizes the table; else only the neighbouring cells change. The hit
    // test leaves it.
    int nMove;
    // 0 a vertical line (between columns), 1 a horizontal one (between rows).
    int nKind;
    // Filled by IsCanDeleteLine: the first row (column) and the end of the merged area.
    int nStart;
    int nEnd;
    // The column or row number of the line.
    int nIndex;
    // The line's anchor in owner coordinates: the cell's left or right edge, top or bottom.
    int x;
    int y;
    // The hit cell's rectangle, owner coordinates.
    RECT rcCell;
    // The cell whose edge the line is. Borrowed.
    esCell* pCell;
};

// A freehand stroke over a table.
struct tag_SELCELL
{
    // The cell the stroke started in. Borrowed.
    esCell* cell;
    // That cell's top-left in the stroke's coordinates.
    int cellX;
    int cellY;
    int reserved1;
    int reserved2;
    // The stroke's start, in the stroke's coordinates.
    POINT start;
    int endX;
    int endY;
    // The snapped line and the column (row) range it spans, set by GetFreehandInfo.
    int lineX1;
    int lineY1;
    int lineX2;
    int lineY2;
    int first;
    int last;
    int page;
};

class esTable : public esTextObj
{
    // A cell moves its chain between tables; the grid-line list compacts the grid.
    friend class esCell;
    friend class esGridLineList;

public:
    esTable();
    Z_NO_COPY(esTable);
    ~esTable() override;

    ES_TEXT_IDENTITY(esTable)

    // Replaces the cells with a grid of columns x rows single cells, row by row, each holding
    // one empty line.
    void SetGrid(WORD columns, WORD rows);

    // ------------------------------------------------ making the grid (estable_items.cpp)
    // A new grid: rows from the low word of size, columns from bits 16 to 23, the cells made by
    // AddChild and placed by InitChilds. A size without rows or columns leaves no cell.
    void CreateItem(DWORD size, esStyleSheet* sheet, int width);
    // count new cells appended to the list, each holding a copy of one paragraph of the sheet's
    // defaults.
    virtual void AddChild(esStyleSheet* sheet, int count);
    // Column widths (a data table shares width among its columns, others take the minimum),
    // automatic rows, and the cells in list order given the grid's places row by row.
    void InitChilds(int width);
    // Links a cell after ref (first without one) or, with after 0, before ref (last without
    // one); the table becomes its parent.
    void Insert(esObject* cell, esObject* ref, int after) override;
    // 1 while the cell grid is built.
    int IsValid() const { return m_guArray.size() == (size_t)m_wCols * m_wRows && !m_guArray.empty() ? 1 : 0; }
    // A data table; with strict only one standing in a page table's text.
    int IsDataTable(int strict) const;
    // A data table standing in a paragraph that is not shown.
    int IsInvisiable() const;
    // The cell that covers (col, row); with oneBased both are first reduced by 1. An index at or
    // beyond the column or row count reads the last column or row, one below 0 the first. Null
    // for a table without cells.
    esCell* GetCellByCR(int col, int row, BOOL oneBased) const;
    WORD GetColCount() const { return m_wCols; }
    WORD GetRowCount() const { return m_wRows; }
    esCell* GetFirstCell() const { return m_pFirstCell; }
    esCell* GetLastCell() const;
    // The stored record (estable_store.cpp): DWORD cell count, WORD column and row counts, each
    // cell's record (after its WORD type code when there is no sheet: an undo snapshot), the
    // background, the four margins and the spacing, then the column widths and row heights.
    // Older files place their cells by span in reading order. Read as outside data: beyond 254
    // columns, 65534 rows, more cells than positions, a cell outside the grid or a short record,
    // the cells read are freed and the memory exception is raised, unless the bytes hold a whole
    // and consistent record of the earlier file form (read then, saved in the current one).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The same counts, sizes, background, margins and spacing, and equal cells pairwise.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Applies a table record and answers the one that reverses it (estable_undo.cpp).
    void* Undata(WORD& code, void* data, int& size) override;
    // The margins, spacing, origin and background value records.
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    // A cell of the table's class, whatever the code: undo brings deleted cells back by it.
    esObject* CreateObject(WORD) const override { return NewCell(); }
    // The first position of the first cell and the last of the last cell.
    ePos begin() const;
    ePos end() const;

    // ------------------------------------------------ blocks of cells
    // Table order: by first row, then first column; -1, 0 or 1.
    static int Compre(const esCell* a, const esCell* b);
    // With first: the first cell of the block whose first row is row1, scanning the columns from
    // col1; else the cell with the largest first row below row2 met scanning the block's last row
    // from col2 - 1 leftwards. Null when the rows lie outside the table.
    esCell* FindCell(int col1, int col2, WORD row1, WORD row2, int first) const;
    // row2 raised to the largest end row of the cells of the block's last row that start at or
    // below row1.
    WORD GetMaxRow2(int col1, int col2, WORD row1, WORD row2) const;
    // 1 when the block's edges cut no cell.
    int IsRectSel(int col1, int col2, int row1, int row2) const;
    // From first to the table's end: a straight upper edge; up to last: a straight lower edge.
    int IsRectSel(const esCell* first, const esCell* last) const;
    // 1 for every table but a page table, which answers its switch.
    virtual int IsTableMode() const { return 1; }

    // ------------------------------------------------ grid upkeep (estable_upkeep.cpp)
    // 1 when every position of the row is covered by a cell that starts in it.
    int IsWholeRow(WORD row) const;
    // Repairs a table a reader filled with cells of arbitrary indexes: columns and rows where no
    // cell starts merge with the next, sizes follow (a merged column takes the sum of the widths
    // it merged, so the total is kept), uncovered positions get new empty cells, and the list is
    // sorted. 0 for a table without cells.
    int CheckTableIntegrity(int width, const std::vector<int>& widths, const std::vector<int>& heights);
    // The stored heights become the laid-out ones, unrecorded.
    void SetRowSaveFromPos();
    // The stored heights of the range's rows from the first to the last fixed one become
    // automatic (recorded under 0xEF04).
    void TightenTableHeight(const eCellRange& range);
    // Makes the range's rows (rows set) or columns equal: the laid-out height shared out, or the
    // stored widths' mean. range null: the whole table. 1 when a size changed (recorded).
    int EqualizeCellSize(const eCellRange* range, int rows);
    // Sets the range's border lines (edge flags 0x1 bottom, 0x2 right, 0x4 top, 0x8 left, 0x10
    // inner vertical, 0x20 inner horizontal) or diagonals (0x100, 0x200) through the sheet's
    // styles; each cell's old style is recorded. range null: the whole table.
    void SetTableLine(const eCellRange* range, esCellSheet* sheet, DWORD edges, BYTE kind, BYTE width, DWORD colour);
    // Names cells for animations: with a cell selection of this table (item) every selected
    // cell, the name alone when the selection is one cell, else followed by a counter from 1;
    // with the caret alone (caretLine) the cell that owns the caret's line. A null name only
    // asks. 6 when there is such a cell or selection, else 0.
    WORD SetRoles(esSelCell* item, esTextLine* caretLine, esStyleSheet* sheet, const WCHAR* name);
    // The same over what the editor's selector holds in this table: its single item's block or
    // the caret's cell; the whole table without a selector. Nothing outside this table.
    // Defined with the selector (edit/estable_selector.cpp).
    int EqualizeCellSize(esSelector* selector, int rows);
    void SetTableLine(esSelector* selector, esCellSheet* sheet, DWORD edges, BYTE kind, BYTE width, DWORD colour);
    // Roles through the selector: a cell selection of this table, or the caret's cell.
    WORD SetRoles(esSelector* selector, esStyleSheet* sheet, const WCHAR* name);
    // The grid rebuilt now when an undo freed it (re-sorting when the marker asked for it).
    void EnsureGrid() const;

    // ------------------------------------------------ inserting (estable_insert.cpp)
    // A row above the range's first (below its last) row, the new cells made from the
    // neighbours; the caret goes to the first new cell. 0 when refused (nothing changed): at
    // 65535 rows, and where a new cell would end at row 65535.
    int InsertRow(const eCellRange& range, esCaret* caret, int below);
    // A column left of the range (right of it), as wide as the neighbour column. Table mode only;
    // refused from 254 columns on.
    int InsertCol(const eCellRange& range, esCaret* caret, int right);
    // Rows (at most 32767 in all) and columns (at most 63) added at the end, the new cells made
    // from the last row's (column's) cells.
    void AppendRows(WORD count);
    void AppendCols(WORD count);
    // Links the cell after the last; with grow the counts reach the cell's ends.
    void AppendCell(esCell* cell, int grow);
    // count zero sizes inserted at index (recorded while undo is given).
    void InsertRowSaves(int index, int count, esUndo* undo);
    void InsertColSaves(int index, int count, esUndo* undo);
    // The shifts of the cells' indexes (recorded while undo is given).
    void OffsetRows(int index, int shift, esUndo* undo);
    void OffsetCols(int index, int shift, esUndo* undo);
    esCell* OffsetRowsBaseRow1(int index, int shift, esUndo* undo);
    esCell* OffsetRowsBaseRow2(int index, int shift, esUndo* undo);
    // Merges a rectangle whose edges cut no cell into its first cell, which is answered; null
    // when refused.
    esCell* MergeCells(const eCellRange& range, esCellSheet* sheet);
    // 1 when the line has a neighbour of the same span on its other side (start and end filled).
    int IsCanDeleteLine(tag_TABLELINE* line) const;
    // Merges the two cells the line parts.
    void DeleteTableLine(tag_TABLELINE* line, esCellSheet* sheet);
    // Splits every selected cell into across x down equal parts. 0 when refused.
    int SplitCells(const eCellRange& range, int across, int down);
    // Snaps a freehand stroke to a horizontal (mode 1) or vertical (mode 2) table line over the
    // columns (rows) its ends reach; the mode, or 0 when the stroke is another table's.
    int GetFreehandInfo(int mode, tag_SELCELL* rec) const;
    // Splits the cells a snapped freehand line crosses (mode 1 across, 2 down); the new parts
    // and the cut cells take the line (kind, width, colour) on the edges it made; a horizontal
    // cut moves the text below the stroke down (estable_split.cpp).
    void SplitEx(int mode, tag_SELCELL* rec, esCellSheet* sheet, BYTE kind, BYTE width, DWORD colour);


    // ------------------------------------------------ deleting (estable_delete.cpp)
    // The delete command: mode -1 answers the shift mask; 0 the whole table, 1-4 cells pushed
    // down, up, right, left over the range, 5 whole rows, 6 whole columns. -1 for another
    // table's range (or mode 0 of a data table), 0 for a shift the neighbours do not allow.
    int DoDeleteCells(const eCellRange& range, int mode, esCaret* caret);
    // Reduces the table to its first cell, emptied.
    void SetEmpty();
    // The stored sizes of rows (columns) first to end - 1 removed (recorded while undo is given).
    void DeleteRowSaves(int first, int end, esUndo* undo);
    void DeleteColSaves(int first, int end, esUndo* undo);
    // Deletes a selection. A page table out of table mode merges what is left of the selected
    // cells into the first one (removing the cells and grid lines that empties); every other
    // table only clears the selected text. The cell that holds what is left, or null.
    esCell* OnDelete(esStyleSheet* sheet, const eCellRange& range, esCaret* caret);
    // Mark-up: "cols" and "rows" above 1 (in table mode or with several columns), then each cell
    // in a "cell" node (table mode) or a "unit" environment.
    virtual void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const;
    // Replaces this table's content with a copy of another table (estable_copy.cpp): grid
    // sizes, cell margins and spacing, the cells with their places and paragraphs, the column
    // widths and row heights; nothing for an object that is no table.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // ------------------------------------------------ the clipboard (estable_clip.cpp)
    // Table data: the type code, spacing, background, the block's first column and row and its
    // column and row counts, the record count, the block's column and row positions, then each
    // selected cell's clipboard record (every cell when sel is null). Nothing for a selection of
    // another table.
    void GetSelData(esSelCell* sel, esStyleSheet* sheet, zArchive& ar);
    // Text data dealt out one paragraph per selected cell, again from the first when they run
    // out. 0 when the selection's ends are not this table's cells, else 1.
    int PastTextDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode);
    // Table data: the source rows repeat down the selected rows and each source row's cells
    // along a selected row. 0 or 1 as above.
    int PastTableDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode);
    // Stream data: each page cell record and each cell of a text page fills the next selected
    // cell, from the start again at the end record; a pass that fills no cell ends the paste.
    void PastStremDataToCells(esSelCell* sel, zArchive& ar, esStyleSheet* sheet, int mode);
    // Table data over the block that starts at the caret's cell: the cells it meets are
    // cleared, each copied cell's paragraphs go to the cell at its place. A data table grows to
    // hold the block; other tables clip it.
    void PastDataForTable(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode);

    // ------------------------------------------------ walks (estable_walk.cpp)
    // Cells in list order; stops and answers 1 at the first non-zero answer, else 0.
    int EnumCells(const std::function<int(esCell*)>& fn);
    // Each cell's lines in order (the next taken before fn, which may detach the line); an
    // answer of exactly 1 stops with 1, else 0.
    int EnumTextLines(const std::function<int(esTextLine*)>& fn);
    // Each cell's lines and the lines nested in their objects; a non-zero answer stops with 1.
    int EnumAllTextLines(const std::function<int(esTextLine*)>& fn, int flag);
    // Adds the MD5 text (low digit first) of the table's plain text to the digests.
    void GetMd5ForExam(esExamMD5s* digests);
    void ReplaceFontIndex(esFontSheet* fonts);
    // The message to every cell; a cell that answers non-zero marks the table modified. The
    // table's modified flag.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Kind 256: the margins, spacing and background in group 0x5700 of the bag; written back
    // (each change recorded, then an empty 0x5777 record when any changed). Other kinds with a
    // low byte go to every paragraph.
    void LoadProp(esPropManager* bag, DWORD kind) override;
    void SaveProp(esPropManager* bag, DWORD kind) override;

    // Each cell's plain text, with CR LF between consecutive cells and none after the last.
    void GetText(zArchive& ar);
    // Calls the visitor with every paragraph of the cells in order; stops and answers 1 at the
    // first non-zero answer, else 0.
    int EnumParagraphs(esStyleSheet* sheet, const std::function<int(esPara*)>& visitor, DWORD flags);
    // Rebuilds the cell grid (column count x rows entries, each the cell covering it, null
    // where none does); with sort the cell list is first re-linked in row-major order of the
    // cells' top-left corners (estable_grid.cpp).
    void ResetGUArray(int sort);
    // The grid entry at (col, row); null outside the grid, where no cell covers it, or before
    // the first rebuild.
    esCell* GetGUCell(int col, int row) const;
    // Marks what every cell uses in the sheet: its cell style, then its lines' styles. Callers
    // pass the writing flags (255 for a whole table); no flag narrows the marks yet
    // (estable_styles.cpp).
    void CollectStyles(esStyleSheet* sheet, WORD flags) const;
    // The lines of every cell styled by the typer (estext_stylize.cpp).
    void StylizeFonts(esFontTyper* typer, esUndo* undo);
    // Search and font changes through the cells: the search goes on after the cell from (or
    // from the first / last) and then into what holds the table, turning back once at stop
    // (edit/essearch_boxes.cpp); each cell's line-box font change (estable_walk.cpp).
    int EnumSearch(esSpider* spider, const std::function<int()>& step, const esLineBox* from, const esObject* stop);
    void ModifyFonts(const esFont* font, DWORD mask, DWORD value, esFontSheet* sheet, esUndo* undo);

    // ------------------------------------------------ moving grid lines (estable_move_lines.cpp)
    // The stretch of line i that moves, as rows [start, end) of a vertical line or columns of a
    // horizontal one: 1 for the whole line, 0 for the part beside the cell selection (the line
    // may split there).
    int GetCRMovePart(esSelCell* sel, int i, int& start, int& end, int vertical) const;
    // How far line i may travel toward lower indexes (flag 1, lower) and higher ones (flag 2,
    // upper); both distances at least 0. Row lines keep the content of the cells beside them on
    // the page.
    int GetCRMoveRange(esSelCell* sel, int page, int i, int& lower, int& upper, int vertical);
    // A finished drag of a line by distance: the last edge through SetLastColOrRow, an inner
    // line through the four moves below; the first edge of a table other than a data table
    // stays. The selection is placed again after the move.
    void SetColOrRowPos(tag_TABLELINE* line, esSelCell* sel, int page, int distance);
    // Inner column line i moved by d (left below 0, right above): with mode 0 and no selection
    // the table's width follows, else the neighbour gives up what the moved side gains. A line
    // within 300 of another takes that one, and a partial line splits off: the cells beside it
    // re-attach and the lines compact (0xEF16). 1 when the table changed.
    int MoveCol_Left(esSelCell* sel, int i, int d, int mode);
    int MoveCol_Right(esSelCell* sel, int i, int d, int mode);
    // Inner row line i moved by d (up below 0, down above), as the column moves; out of table
    // mode only the stored height of the row above changes.
    int MoveRow_Up(esSelCell* sel, int i, int d, int mode);
    int MoveRow_Down(esSelCell* sel, int i, int d, int mode);
    // ------------------------------------------------ geometry (estable_hit.cpp)
    // The cell nearest p (table coordinates) by the grid lines; null before the layout placed
    // them.
    esCell* FindNearCellFromPt(zPoint p) const;
    // The cell's rectangle by the grid lines, table coordinates; empty before the layout.
    RECT GetCellRect(const esCell* cell) const;
    // The grid's extent moved by the origin.
    RECT GetBounds() const;
    // The cell nearest (x, y) (the origin's coordinates) with its rectangle in those
    // coordinates; zone 2 when the point lies left of the grid beside a row. Null before the
    // layout. The caller frees the record.
    virtual tag_CELLINFO* HitTestTable(int x, int y, int tolerance, int localPage, int& zone);
    // The caret at (x, y) on the local page (-1: any), placed on the nearest laid-out row of the
    // cells' paragraphs; a new caret when none is given. The caret.
    virtual esCaret* HitTestCaret(int x, int y, esCaret* caret, int localPage, int);

    // Laid-out grid lines relative to the origin: row count + 1 tops, column count + 1 lefts.
    // Empty until the layout (or ResetColPos for the columns) writes them.
    std::vector<int> m_colPos;
    std::vector<int> m_rowPos;
    // The table's top-left corner in its owner's coordinates.
    LONG m_nX = 0;
    // The cell grid ResetGUArray builds: entry column + column count * row. Borrowed cells.
    std::vector<esCell*> m_guArray;
    LONG m_nY = 0;

    // ------------------------------------------------ grid geometry
    // Edge i of the rows is the y of the grid line above row i (row count + 1 edges), edge i of
    // the columns the x of the line left of column i, both relative to the table's origin. The
    // row edges are the layout's; the column edges follow the nominal widths (ResetColPos). An
    // edge outside the table reads as the nearest one; a table without rows or columns reads 0.
    int GetRowPos(int i) const;
    // 1 once the layout has given the rows their edges; the grid is sized with the table but its
    // rows have no height before that.
    int HasRowEdges() const;
    int GetColPos(int i) const;
    void SetRowPos(int i, int y);
    // The nominal width of a column; the narrowest a column may be laid out.
    int GetColWidth(int col) const;
    void SetColWidth(int col, int width);
    int GetMinColWidth() const { return m_wLeftMargin + m_wRightMargin + m_wCellSpacing + 800; }
    // The requested height of a row; 0 is automatic.
    int GetRowHeight(int row) const;
    void SetRowHeight(int row, int height);
    // The recorded forms: 0 when the size is already that (or the index lies outside); else
    // the old size is recorded while a history is open, the size stored, and 1. The modified
    // flag is the caller's.
    int SetColSave(int col, int width);
    int SetRowSave(int row, int height);
    // Applies a size record (either code), which becomes its own inverse.
    void UndoSizes(WORD code, void* data, int size);
    // Column edges from the widths scaled to width (0: unscaled); a column below the minimum is
    // widened and the excess taken from the columns after it that have room.
    void ResetColPos(int width);
    // The row whose band holds y; y on a grid line belongs to the row above it.
    WORD GetStartRow(int y) const;
    // The nominal widths' sum over the laid-out width; 1 before the columns have edges.
    float GetColScale() const;
    // Every nominal width times f, rounded half away from zero.
    void ScaleWidth(float f);

    // Inner margins of every cell and the gap between cells.
    WORD m_wLeftMargin = 800;
    WORD m_wTopMargin = 200;
    WORD m_wRightMargin = 800;
    WORD m_wBottomMargin = 200;
    WORD m_wCellSpacing = 0;
    // Width and colour (ARGB) of the grid lines (none drawn at width 0).
    WORD m_wLineWidth = 0;
    DWORD m_crLine = 0xFF000000;
    // Fill of the whole table area (a colour reference or ARGB); 0: none.
    DWORD m_crBack = 0;
    // ------------------------------------------------ drawing (estable_draw.cpp)
    // Fills area with the table's background at full opacity; nothing without one.
    void FillBackRound(esRender* render, RECT* area) const;
    // The rows [first, last] that hold cells with a background colour of the cell styles; first
    // 0xFFFF and last 0 when none does. Drawing reads them; layouts and style changes set them.
    void ResetBackgroundArea(esCellSheet* cells);
    // Widens those rows over the cell when its style has a background colour.
    void WidenBackgroundArea(const esCell* cell, esCellSheet* cells);
    WORD m_wFirstBackRow = 0xFFFF;
    WORD m_wLastBackRow = 0;
    // Fills the backgrounds of the visible cells of area (table origin at (ox, oy)) within the
    // render's clip; nothing without clip bounds or background rows.
    void DrawCellBack(esRender* render, int ox, int oy, zRect area);
    // The grid lines of the visible cells of area by their cell styles, each cell's edges by
    // the walk's edge mask; nothing while the table is modified (its layout is not current).
    void DrawTableLines(esRender* render, int ox, int oy, RECT* area);
    // Calls fn with each visible cell of area, its whole rectangle and its non-zero edge mask;
    // the number of calls.
    int EnumLineCells(int ox, int oy, const RECT* area, const std::function<void(esCell*, RECT&, BYTE)>& fn);
    // The play-scene form of a slice of the table (a layout row of it): per visible cell of area
    // a subject over the cell's rectangle (origin (ox, oy), the slice offset taken off) with the
    // table's and the cell's backgrounds, the cell's text and the cell style's lines.
    void LoadCells(elfPage* page, elfSubject* parent, RECT* area, int ox, int oy, esTableRow* row);
    // Places the caret in the cell under pt: a data table takes pt relative to where it stands
    // on its page; every other table first resets the caret and takes pt as it is.
    virtual void HitTestCaretEx(zPoint pt, esCaret* caret);

protected:
    void RemoveAllCells();
    // A cell of the table's class over [c0, c1) x [r0, r1) after src, with src's flags word,
    // style and paragraph styles; null (nothing made) beyond 254 columns or 65534 rows.
    esCell* AddNewCell(esCell* src, int c0, int c1, int r0, int r1);
    // to in every grid entry of the cell's block, or of [c0, c1) x [r0, r1).
    void SetPtr(esCell* cell, esCell* to);
    void SetPtr(int c0, int c1, int r0, int r1, esCell* to);
    // The table's right edge (column) or bottom edge (row) dragged by delta: the last column
    // keeps at least 800, a last row below 800 becomes automatic. Frame and page tables keep
    // their columns, frame and page tables their rows.
    void SetLastColOrRow(int isRow, int key, int delta);
    // The cell class of the grid; the table's parent owns nothing of it.
    virtual esCell* NewCell() const { return new esCell(); }
    // The current stored record after the text-object part (estable_store.cpp).
    void ReadRecord(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Rewinds to start and reads the earlier file form of the record; false, with no cells kept,
    // unless every field is in range and the cells tile the grid in reading order
    // (estable_oldrecord.cpp).
    bool ReadEarlierRecord(zArchive& ar, esStyleSheet* sheet, WORD flags, LONG start);
    // Sizes the geometry to the grid: new columns take the minimum width, new rows automatic
    // height, edges are kept where they exist.
    void FitGeometry();

    // ------------------------------------------------ deleting
    // Clears the selected text of the block's cells; the caret goes to the start of the last
    // cell or the end of the first. The range's first cell.
    esCell* ClearSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret);
    // The merging deletion of a page table out of table mode.
    esCell* DeleteSel(esStyleSheet* sheet, const eCellRange& range, esCaret* caret);
    // Unlinks and destroys a cell; the caller has recorded its undo.
    void RemoveCell(esCell* cell);
    // Records a cell's deletion and destroys it.
    void DeleteCell(esCell* cell);
    // Relinks the cells in table order (row by row, left to right).
    void SortCellList();
    // Deletes the cells inside the rectangle and lets the band beside it (0 above, 1 below, 2
    // left, 3 right) grow over it; the band's corner cell.
    esCell* DeleteCells(int shift, int c1, int c2, int r1, int r2);
    void DeleteRows(WORD r1, WORD r2);
    void DeleteCols(int c1, int c2);
    // Rows (or columns) [first, end) go: the cells inside are deleted, those crossing the band
    // stay without their text and shrink out of it.
    void DeleteBand(int first, int end, bool rows);
    void DeleteAllCells();
    // Grows a cell into the free grid area beside it (left, right, up, down).
    void ExpandSpace(esCell* cell);
    // The protected form of merging: the rectangle's first cell takes the others.
    esCell* MergeCells(int c1, int c2, int r1, int r2, esCellSheet* sheet);
    // The leftmost cell starting in the row, or null.
    esCell* GetFirstCell(int row) const;
    // The grid position under a table point.
    void GetCellColAndRow(int x, int y, int& col, int& row) const;
    // Grid lines no cell edge uses, dropped with undo: from the laid-out positions (layout) or
    // the stored sizes.
    void CompactLines(int layout, int columns, int rows);
    // Records a closing marker and sets the modified flag.
    void RecordMarker(WORD code);
    // The cells beside line i along [start, end) re-attached to line found of lines, the lines
    // compacted with undo, the grid rebuilt (re-sorted for rows) and 0xEF16 recorded
    // (estable_move_lines.cpp).
    void ReattachLine(esGridLineList& lines, int i, int start, int end, WORD found, int vertical);
    // The stored sizes' middle replaced: the first p and the last q kept, values between; the
    // laid-out edges follow the new count (estable_undo.cpp).
    void ReplaceSizes(int rows, int p, int q, const std::vector<int>& values);
    // The steps of Undata, one per record family; each returns the inverse payload (the same
    // bytes when the record is its own inverse or too short to apply) and may turn the code.
    void* UndoWholeSizes(WORD code, BYTE* bytes, int have, int& size);
    void* UndoGridSizes(WORD code, BYTE* bytes, int have, int& size);
    void* UndoGridMap(WORD& code, BYTE* bytes, int have);
    void* UndoOffset(WORD code, BYTE* bytes, int have);
    void* UndoAppended(WORD& code, BYTE* bytes, int have, int& size);
    void* UndoRestoreCells(WORD& code, BYTE* bytes, int have, int& size);
    // Removes stored sizes [first, end) of the rows (rows != 0) or columns, recording them.
    void DeleteSizeSaves(int rows, int first, int end, esUndo* undo);
    // Every cell's column (row) indexes passed through the map.
    void ChangCols(const std::vector<WORD>& map);
    void ChangRows(const std::vector<WORD>& map);
    // Whether the grid must be rebuilt with the list re-sorted at the next look-up.
    int m_nGridMode = 0;

    WORD m_wCols;
    WORD m_wRows;
    // Owned: the chain of cells.
    esCell* m_pFirstCell;
    // Per column and per row (see the grid geometry above); sized by FitGeometry.
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
};

// A table that owns a whole area of a page (the page table, later the frame tables): the sheet
// its styles index, its width and height, and the lock its owner holds while laying it out.
// Its cells are page-table cells.
class esMainTable : public esTable
{
public:
    // Width and height 10000, cell margins 400 left and right, 200 top and bottom.
    esMainTable();
    ES_TEXT_IDENTITY(esMainTable)

    // The sheet; with no cell, one cell holding a default paragraph; width and height at least
    // 1000; the one column as wide as the table and its row automatic.
    void Initialize(esStyleSheet* sheet, long width, long height);
    // The type code, then the table part. Reading empties the table first, takes the sheet when
    // it has none (the given one, else the open history's) and marks the table modified.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Level 3 answers the table itself.
    esObject* SearchUp(UINT level) override;
    // Page-table cells, whatever the code.
    esObject* CreateObject(WORD type) const override;
    // The table's copy, then the exchanger's destination sheet becomes the table's.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // count new cells, each holding one default paragraph.
    void AddChild(esStyleSheet* sheet, int count) override;
    // Lays the table out where it stands; the page and frame tables each know how.
    virtual void RecalcLayout() = 0;
    // Lays every cell out in list order in one page flow over info's pages (esmaintable_layout.cpp):
    // the columns fitted to the width, the rows ending where the cells' text does, info's page
    // count the pages reached; the table is left clean. allocator (may be null) numbers the
    // paragraphs on from cell to cell.
    void RecalcLayout_SubProc(esLayoutInfo* info, esNumAllocator* allocator);
    // The cells laid out anew (not kept as laid) by every layout so far.
    int GetCellLayouts() const { return m_nCellLayouts; }
    esStyleSheet* style_sheet() const { return m_pSheet; }
    void SetStyleSheet(esStyleSheet* sheet) { m_pSheet = sheet; }
    // Rescales the column widths to a new table width (the width itself is the caller's); the
    // old widths are recorded under 0xEF0C while undo is given. 1 when a width changed.
    int ResetTableWidth(int width, esUndo* undo);
    // (origin, origin + width and height): the area the table owns, not its grid's extent.
    RECT GetBounds() const;
    LONG GetWidth() const { return m_nWidth; }
    LONG GetHeight() const { return m_nHeight; }
    // A table of one cell takes a text width: its column and the table become that wide plus the
    // cell margins and spacing (escell_spacing.cpp). 0 for any other table or a width below 1.
    int FitSingleCell(int textWidth);
    void LockAccess() { m_nAccessLock = 1; }
    void UnlockAccess() { m_nAccessLock = 0; }
    int IsLocked() const { return m_nAccessLock; }
    void* Undata(WORD& code, void* data, int& size) override;

    // ------------------------------------------------ services to the page (esmaintable.cpp)
    // The grid-wide forms stay reachable beside the page forms below.
    using esTable::HitTestCaret;
    using esTable::HitTestTable;
    // The nearest cell of pt (page coordinates): a table nested in its text when pt is near
    // one, else a new record of the cell with its page rectangle. The caller frees it; null
    // before the layout.
    tag_CELLINFO* HitTestTable(zPoint pt, int tolerance, int, int& part);
    // The caret in the cell under pt; a new caret when none is given. A modified table (its
    // layout not current) leaves the caret as it is.
    esCaret* HitTestCaret(zPoint pt, esCaret* caret, int page, int);
    // The largest height a cell's first-page columns need with the cell's margins and spacing,
    // never below minimum.
    int GetFirstPageMinHeight(int minimum) const;
    // Every cell drawn with solid lines and its first paragraph in the first style.
    void SetSolidLineStyle();
    // The selection's repaint area is the page's business here: 0, nothing done.
    int GetSelUpdateRect(WORD, WORD, WORD, WORD, WORD, WORD) { return 0; }
    // The canvas list of the text page that owns the table; null elsewhere.
    esCanvasList* GetMainCanvasList() const;
    // Drawing marks of the page's edit state: the pending anchor mark of an anchored canvas (its
    // rectangle stored in the render, drawn by the host), and the host's table marks
    // (esmaintable_marks.cpp).
    void DrawAnchor(esRender* render, int ox, int oy);
    void DrawOthers(esRender* render, esDrawInfo* info);
    // Appends the canvas to the page's canvas list: 1. Without one an anchored canvas is made to
    // follow its text (flag 8) and the answer is 0.
    int AddCanvas(esAnchoredObj* canvas);
    // Moves a floating data table dropped at pt (page coordinates) on a local page: its anchor
    // goes to the text under the table's new top (with flags & 8 by row halves: the lower half
    // of a row takes the next row) and its offset follows pt. The anchor's layout is unblocked
    // on every way out. 1 when the anchor moved; 0 when it stayed or could not move.
    int RepositionTable(esDataTable* table, zPoint pt, int page, UINT flags);
    // Puts the canvas into the text under its centre as an embedded figure, with undo. 0
    // without an open history or without a line there.
    int SetAsEmbeddFiture(esAnchoredObj* canvas, esStyleSheet* sheet);

protected:
    esCell* NewCell() const override { return new esCellEx(); }

    // Borrowed.
    esStyleSheet* m_pSheet = nullptr;
    LONG m_nWidth = 10000;
    LONG m_nHeight = 10000;
    int m_nAccessLock = 0;
    int m_nCellLayouts = 0;
};

// Undo data of a main table: its column widths before a rescale (4 bytes a column).
const WORD ES_UNDO_TABLE_WIDTHS = 0xEF0C;
// Undo data of a page table: its four text-area margins (16 bytes).
const WORD ES_UNDO_TOPTABLE_MARGINS = 0xEF18;

class esHitTest;

// The top-level table of a page or string table.
class esTopTable : public esMainTable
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
    // The canvas list of the page that holds the table; null outside a page.
    esCanvasList* GetCanvasManager() const;
    // The bookmark placed on local page local of the table's page whose flag holds pt (page
    // coordinates); null outside a page list or when none is there (estable_bookmark.cpp).
    esTmplBookMark* HitTestBookMark(int local, zPoint pt) const;
    // ------------------------------------------------ the pointer on a local page (estable_hit.cpp)
    using esMainTable::HitTestCaret;
    using esMainTable::HitTestTable;
    // The cell under (x, y) (page coordinates) on local page local, through that page's form: the
    // cell of a data table of the text at the point, else the nearest block (or a cell of a table
    // nested in it) with its rectangle on that page; zone 1 left of the block. Null when the page
    // has no form with columns. Before any layout made forms, esTable's grid test. The caller
    // frees the record.
    tag_CELLINFO* HitTestTable(int x, int y, int tolerance, int local, int& zone) override;
    // The caret for (x, y) on local page local, placed by that page's form and adjusted for
    // typing; with flag, a point below the end of a flowing section's text on its last local page
    // (the lowest of its rows there) goes to the start of the next page's text when a text page
    // follows, else to this section's end. Local page -1 (no page) takes the nearest row of any
    // page. A modified table or another page out of range leaves the caret untouched; a new caret
    // when none is given. Before any layout made forms, the nearest row of the cells' text.
    esCaret* HitTestCaret(int x, int y, esCaret* caret, int local, int flag) override;
    // Answers the page-table level with itself.
    esObject* SearchUp(UINT level) override;
    int IsTableMode() const override { return m_bTableMode; }
    // The table's full width from row edge fromRow down to row edge toRow, in the table's
    // coordinates; before the first layout has placed the rows, the whole of its sections.
    zRect GetRowsRect(int fromRow, int toRow) const;
    void SetTableMode(int on) { m_bTableMode = on ? 1 : 0; }
    // The page tables of the previous and next text page; null when there is none.
    esTopTable* backEx() const;
    esTopTable* nextEx() const;
    // The first page table of the list's text pages from its first page (forward) or from its
    // last; null when no text page holds one.
    static esTopTable* EndOf(const esPageList* pages, int forward);
    // After a deletion across a section break (estoptable_section.cpp): a flowing one-column
    // section joins the flowing one-column text page right before it. With mode not 0 its first
    // block's paragraphs join the end of that section's last block (with bit 1 the first of them
    // joined to the line before it); with mode 0 the first block's text goes (a caret in it moves
    // to the previous section's end). The other blocks follow as blocks with their heights, and
    // this table's page is deleted, with the table. Undo is recorded while a history is open. 1
    // when merged; 0 (nothing changed) for any other section.
    int MergeIntoPrevious(esStyleSheet* sheet, WORD mode, esCaret* caret);
    // ------------------------------------------------ blocks and sections (estoptable_blocks.cpp,
    // estoptable_section.cpp, estoptable_streampaste.cpp)
    using esTable::AppendCell;
    // A block at the end: a new automatic row spanned by cell (null: a new cell of one empty
    // paragraph), with the last cell's style (0 without one); the grid is rebuilt. No undo.
    void AppendCell(esCellEx* cell);
    // The last cell unlinked and handed to the caller, the rows ending where it began; null when
    // it is the first cell or no page cell.
    esCellEx* DetachLastCell();
    // A block break at the caret: the caret's paragraph (from the caret's index, or the one after
    // when the caret lies behind its end or deeper in the paragraph) and the ones after it go into
    // a new block below, which takes the block's break-line style; the old block gets style 0.
    // Recorded in the open history; the caret goes to the new block's first paragraph. The new
    // block, or null (nothing changed) when the caret's cell is not this table's or touches
    // neither side edge.
    esCell* SplitRow(esCaret* caret);
    // A section break at the caret: a new text page of this page's kind after this page, of the
    // section type, holding the text from the caret on and the blocks below the caret's row;
    // this page keeps the text before it (at least one empty paragraph a cell). Recorded in the
    // open history. The new section's table, or null when the caret's cell is not this table's
    // or this table stands on no page of a list.
    esTopTable* SeparatePageSection(esCaret* caret, DWORD sectionType);
    // Pastes selection stream data (paragraphs, block breaks, whole pages) at the caret, which
    // must stand in a paragraph of a block of this table touching a side edge (else 0, nothing
    // read). The data is read whole before anything changes: damaged data raises the memory
    // exception with the document unchanged. Recorded in the open history; the caret ends at
    // the start of the text that followed it. 1 when pasted.
    int PastDataForStrem(esCaret* caret, zArchive& ar, esStyleSheet* sheet, int mode);
    // Only the table part, with flags 0: the form the table data file carries.
    void SerializeTable(zArchive& ar, esStyleSheet* sheet) { esTable::Serialize(ar, sheet, 0); }

    // ------------------------------------------------ the page's body (estoptable.cpp)
    // Deletes the page forms.
    ~esTopTable() override;
    // Table mode (files from 0x0107000D on) and the four margins (from 0x01070210 on) as int32,
    // then the main table. Older files keep table mode 1 and no margins.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // 0xEF18 swaps the recorded margins with the current ones; other codes go to the table.
    void* Undata(WORD& code, void* data, int& size) override;
    // The page that holds the table, and its page list; null elsewhere.
    esDocPage* GetOwnPage() const;
    esPageList* get_ppl() const;
    // The page tables of the page right after and before, when those are text pages.
    esTopTable* next() const;
    esTopTable* back() const;

    // Margins of the text area from the edges of the page's client area (left, top, right,
    // bottom).
    const RECT& GetMargins() const { return m_rcMargins; }
    // The text area of one local page: the origin, the width and the page height.
    RECT GetClientRect() const;
    // The text area from the margins within the page's client size, never smaller than the
    // 4000-unit square at its centre.
    void CalcClientRect(RECT* r) const;
    // New margins (recorded under 0xEF18 while a history is open); the columns follow the new
    // text width.
    void ResetRcmm(const RECT* margins);
    // Moves one edge of the text area (1 left, 2 right, 3 top, 4 bottom) within its limits.
    void AdjustTextArea(int side, int delta);
    // The edge of the text area near the test's point (1 left, 2 right, 3 top, 4 bottom, the
    // first within the point size, inside the area grown by it): kind 52 with this table and
    // the side recorded in the test, and 1; 0 without one.
    int HitTestClientRect(esHitTest* test);
    // The main table's copy, then a page table's table mode and margins.
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    // Mark-up: a "textarea" command with the four margins when any is set, then the table part.
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const override;

    // The page list lays the pages out again when the table sits on a page of one.
    void RecalcLayout() override;
    // Lays the section out when it is modified (or force): the text area, the cells' paragraphs
    // flowed over as many local pages of the page height as they need, and one page form per
    // local page; the table and its cells are left clean. The numbering state goes on unchanged.
    esNumAllocatorEx* RecalcLayout(esNumAllocatorEx* numbers, int force);
    // RecalcLayout that may stop once the first `pages` local pages are final: the rest of the
    // text is laid out later by ContinueLayout, in steps, and the page count grows as it goes.
    // Only a section of one cell can stop: with more cells it is RecalcLayout. A change to the
    // text before the rest is laid out is laid out by RecalcLayout from the start, as ever.
    esNumAllocatorEx* RecalcLayoutFirst(esNumAllocatorEx* numbers, int force, int pages);
    // Whether the text is laid out only in part, the rest still to come.
    bool IsLayoutPending() const { return m_pPending != nullptr; }
    // Whether the last layout ran with another page height than the layout before it (or with
    // none before it): split cells and cut tables are then laid out anew.
    DWORD GetLastHeightChanged() const { return m_dwLastHeightChanged; }
    // Prepares and measures about `chars` more characters' paragraphs of a pending layout (at
    // least one paragraph), flows them and adds the pages they finish; 1 while more remains. A
    // changed text is laid out whole instead. Text that anchors objects (figures, tables, notes)
    // may reach back into finished pages: met after the first pages, the section is laid out
    // whole at once.
    int ContinueLayout(int paragraphs);
    // The form of a local page; with any 0 only one that holds a column.
    esPageForm* GetPageForm(int local, int any) const;
    // Whether a layout of the section made its page forms.
    bool HasPageForms() const { return !m_pageForms.empty(); }
    // 1 when the global page is the section's last.
    int IsLastPage(int globalPage) const;
    // The columns of a local page, in the page's client coordinates, then the canvas being edited
    // (edited, may be null) on top; nothing while the layout is not current. marks (may be null)
    // takes the bookmarks placed on the page.
    void DrawPage(esRender* render, int local, esMarkArray* marks = nullptr, esAnchoredObj* edited = nullptr);
    // Outlines the text area with a dashed pen one device pixel wide, while the page's own canvas
    // is the one edited (estoptable_textarea.cpp).
    void DrawTextAreaRect(esRender* render);
    // A local page into subject of the play-mode scene, as DrawPage draws it: the cells'
    // backgrounds (in table mode the table's too), the canvases behind the text, in table mode
    // the grid lines, the columns, the other canvases (estoptable_scene.cpp). The first form
    // takes the local page of the scene's page and loads nothing for another section's page.
    void Load(elfPage* scene, elfSubject* subject);
    void Load(elfPage* scene, elfSubject* subject, int local);
    // The section's notes: the table that lists the note boxes its layout meets.
    esNoteTable* GetNoteTable() const { return const_cast<esNoteTable*>(&m_noteTable); }
    // This table's note table when it holds a note, else the note table of the nearest text page
    // after (forward) or before it that holds one; null when none does (esnotetable.cpp).
    esNoteTable* GetValidNoteTable(int forward);
    // Ties an anchored canvas to the text nearest its top-left corner on local page local (which
    // becomes the canvas's page): a locked anchor keeps its place, and a move by one position
    // within its own paragraph is no move. Past the text's last page it goes to the end of the
    // last paragraph (estoptable_anchor.cpp).
    void RepositionAnchor(esCvsAnchor* anchor, int local);
    // A free canvas of the page becomes a figure anchored in the text nearest it on local page
    // local (its page from now on); the text controller's selection is cancelled. 1 when the
    // anchor stands in the text (it needs the open history), else the canvas stays free.
    int SetAsAnchorFiture(esAnchoredObj* canvas, int local);

protected:
    esCell* NewCell() const override { return new esCellEx(); }
    // Called on a new section's table: the blocks from cell's row on leave cell's table for this
    // one (their first row becomes row 0), cells of that row keeping their part above it. The
    // clones of the row's cells, in column order, are the first cells here.
    void PowerMoveCells(esCellEx* cell, std::vector<esCell*>& rowCells);
    // The start of a layout: the access lock taken, the origin, width and page height from the
    // text area, no page forms, the notes to be listed and numbered anew.
    void OnBeginLayout();
    // The end of a layout: FinishPages(1), then the access lock released.
    void OnEndLayout();
    void RemoveAllPageForms();
    void MakePageForms();

public:
    // The page's floating canvases: an anchored one takes the page its anchor's row was laid out
    // on; with addToForms each canvas of a local page joins that page's form in its layer. The
    // paragraph commands call it after they moved text.
    void ResetGraphicsPosition(int addToForms);

private:
    int m_nPageCount = 1;
    int m_nPageHeight = 0;
    // The page height of the last whole layout; 0 before one, or while one is only in part.
    int m_nLaidPageHeight = 0;
    DWORD m_dwLastHeightChanged = 1;
    // A new page table is in table mode; a writing page clears it (InitAsStreamPage).
    int m_bTableMode = 1;
    RECT m_rcMargins{0, 0, 0, 0};
    // Owned: one per local page after a layout.
    std::vector<esPageForm*> m_pageForms;
    // The table is its parent.
    esNoteTable m_noteTable{this};
    // The numbering this section's layout started from and reached; handed to the next page.
    esNumAllocatorEx m_numbering;
    // The flow of a layout that stopped after its first pages; null when the layout is whole.
    struct Pending;
    // Deleted in estoptable.cpp, where the flow is known.
    struct PendingDeleter
    {
        void operator()(Pending* pending) const;
    };
    std::unique_ptr<Pending, PendingDeleter> m_pPending;
    // Whether the last layout numbered nothing while every cell was checked (or only cells
    // that numbered nothing were checked since such a layout).
    bool m_bQuietNumbers = false;
    esNumAllocatorEx* Layout(esNumAllocatorEx* numbers, int force, int pages);
    // Ends a pending flow: the rows it made go, so that no row is left in a column it owned.
    void DropPending();
    // Hands the finished items' columns to the cell; with all, every item's and the layout is
    // whole. The page count and forms follow.
    void CommitPending(bool all);
    // After the text is laid out (the whole of it with closeNotes): the notes close, their pages
    // raise the page count and stand at the page foot; then the page forms and the page's
    // bookmarks follow the new layout.
    void FinishPages(int closeNotes);
};
