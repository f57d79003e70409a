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

class eCellRange;
class esCaret;
class esStyleSheet;
class esTableAnchor;

// Type codes of the tables (a cell's is ES_BOX_CELL, a page table's cell's ES_BOX_CELLEX).
const WORD ES_TYPE_TOP_TABLE = 896;
const WORD ES_TYPE_DATA_TABLE = 128;
// The level SearchUp asks for the page table around an object.
const UINT ES_SEARCH_TOPTABLE = 5;

// A box of paragraphs: the kind of box whose text is laid out in columns (cells, text boxes).
class esParaBox : public esLineBox
{
public:
    esParaBox() {}
    ES_TEXT_IDENTITY(esParaBox)

    // The text width of the box, set by its layout.
    int GetBoxWidth() const { return m_nBoxWidth; }
    void SetBoxWidth(int width) { m_nBoxWidth = width; }

private:
    int m_nBoxWidth = 0;
};

// One cell: the columns [first column, end column) and rows [first row, end row) it covers.
// Its text is the text of its lines, the first of which every cell of a grid has.
class esCell : public esParaBox
{
public:
    esCell();
    ES_TEXT_IDENTITY(esCell)

    // Paragraphs for the paragraph type code, plain text lines for any other.
    esObject* CreateObject(WORD type) const override;
    // The cell's properties for the clipboard: its style word and its column and row spans.
    virtual void SerializeProperty(zArchive& ar, esStyleSheet* sheet);

    WORD m_wCol0;
    WORD m_wCol1;
    WORD m_wRow0;
    WORD m_wRow1;
    WORD m_wStyle;
    // The next cell of the table, row by row; the table owns it.
    esCell* m_pNext;
    // The previous cell, null for the first. Borrowed.
    esCell* m_pBack = nullptr;
};

// A cell of a page table (type 262): one page-wide stretch of the page's body text.
class esCellEx : public esCell
{
public:
    esCellEx() { m_wType = ES_BOX_CELLEX; }
    ES_TEXT_IDENTITY(esCellEx)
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
    esCell* GetLastCell() const;
    // The grid and each cell's place and lines: WORD column count, WORD row count, WORD cell
    // count, then per cell its four span words, its style word and its box. Read back as outside
    // data: counts beyond the grid or the bytes left raise the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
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
    // Deletes the text of the block's cells (the partly selected end cells only their selected
    // part) and places the caret at the start of what was deleted; the first cell touched.
    esCell* OnDelete(esStyleSheet* sheet, const eCellRange& range, esCaret* caret);
    // Each cell's plain text, with CR LF between consecutive cells and none after the last.
    void GetText(zArchive& ar);

protected:
    void RemoveAllCells();
    // The cell class of the grid; the table's parent owns nothing of it.
    virtual esCell* NewCell() const { return new esCell(); }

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
    // Answers the page-table level with itself.
    esObject* SearchUp(UINT level) override;
    int IsTableMode() const override { return m_bTableMode; }
    void SetTableMode(int on) { m_bTableMode = on ? 1 : 0; }
    // The page tables of the previous and next text page; null when there is none.
    esTopTable* backEx() const;
    esTopTable* nextEx() const;
    // After a deletion across pages: the text of this table joins the end of the previous page's
    // table (its first line joined to that table's last line when link is not 0) and this table
    // keeps one empty cell. The caret, when it lies here, follows its text. Undo is recorded
    // while a history is open. 1 when merged.
    int MergeIntoPrevious(esStyleSheet* sheet, WORD link, esCaret* caret);

protected:
    esCell* NewCell() const override { return new esCellEx(); }

private:
    int m_nPageCount = 1;
    int m_nPageHeight = 0;
    int m_bTableMode = 0;
};
