#pragma once
// The flows that collect and lay out notes. esMainLayouter is the driver of text boxes and page
// cells: the flows whose rows may carry note references, and the only ones that place notes
// under their columns. It offers the note table of the page table it lays out (none for a text
// box or any other table). esNoteLayouter lays out the paragraphs of one note box in a single
// item under the column item that holds the note's reference: an item without height, so every
// line of a note fits and the flow never moves on.
//
// The page flow of a page cell goes from column to column of its page (when the cell has column
// settings of several columns) and from page to page; the last page's columns can be balanced.
// Drivers that derive from esMainLayouter may answer GetNextColumn themselves.
#include <vector>
#include "document/layout/eslayouter.h"

class esCellEx;
class esColumn;
class esColumnInfo;
class esMainColumn;
class esNoteTable;

class esMainLayouter : public esLayouter
{
public:
    // The note table is the page table's when the table is one (borrowed); else none.
    esMainLayouter(esLayoutInfo* info, esTable* table);
    // The layout that met the notes is over: the note table is current again.
    ~esMainLayouter() override;

    static const WCHAR classid_esMainLayouter[];
    static const WCHAR* ID() { return classid_esMainLayouter; }
    // Column settings keep widths and gaps in units of 40 layout units.
    static constexpr int kColumnUnit = 40;
    // A cell never runs over more pages than this: a line taller than a page cannot make the flow
    // ask for pages without end.
    static constexpr int kMaxFlowPages = 4096;
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    esNoteTable* GetNoteTable() const override { return m_pNoteTable; }
    // A page flow that lays out a page table's cells without the table's grid names the table's
    // note table here (borrowed).
    void SetNoteTable(esNoteTable* table) { m_pNoteTable = table; }

    // ------------------------------------------------ text boxes
    // A text box's flow starts: one visible item over the layout record's page height, width
    // wide (both less the margins, 0 without a table). With the record's single-flow mark the
    // text past it goes on in one invisible item that draws nothing.
    esColumnItem* BeginBoxFlow(int width, int);

    // ------------------------------------------------ the page flow of a page table's cells
    // A cell starts where the rows above it end, on the page that place falls on, or at the top
    // of the next page when less than 800 units are left there. The items of the cell before
    // go; the first item is the cell's text area on its first page. Column settings of more
    // than one column, each wider than 0 (borrowed; their applied width set here from the
    // cell's paragraph width), make each page's first item their first column's width, the
    // others follow beside it; other settings flow as one column. The cell must stand in a
    // table; its tab step becomes the flow's.
    esColumnItem* BeginCellFlow(esCellEx* cell, esColumnInfo* info);
    // BeginCellFlow in two steps: the cell's place alone (false when the cell stands in no
    // table), then its first item (null when no cell was placed or its items are open). A cell
    // kept as laid needs only the place, and a table's keystroke places every cell.
    bool PlaceCellFlow(esCellEx* cell, esColumnInfo* info);
    esColumnItem* OpenCellFlow();
    // The started cell's place: its top in the section (before the top margin), its first
    // page and its text area there; the page height the flow measures pages with.
    int GetCellTop() const { return m_nCellTop; }
    int GetCellPage() const { return m_nCellPage; }
    const RECT& GetFlowRect() const { return m_rcCell; }
    int GetFlowPageHeight() const { return m_nFlowPageHeight; }
    // The started cell's settings of several columns; null when it flows in one.
    esColumnInfo* GetColumnInfo() const { return m_pColumnInfo; }
    // The item after item, else the next column of its page, else the cell's next page (made
    // when needed); in a text box past its height the invisible item, which is its own
    // successor. Before a flow begins the flow has one item, as a plain flow.
    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override;
    // After the cell's paragraphs were flowed: with column settings of several columns, the
    // columns of the last page are cut to about equal heights, unless a column break ends one
    // of them or they are short enough already. When no cut height works the page is laid out
    // as before.
    void BalanceColumns();
    // The grid rows the cells reach, rows + 1 bottoms in the section's y and the pages they end
    // on, all 0.
    void BeginRows(int rows);
    // After the started cell's columns were taken (first, and the list of page columns after
    // it, which may be null): the cell's end, the deeper of its columns' bottom plus the bottom
    // margin and cell spacing and of what the rows it spans ask for, ends the rows from its last
    // row on. A page the rows' end only reaches less than top + bottom margin + 2000 units into
    // is not counted.
    void UpdateFlowExtent(esColumn* first, esMainColumn* columns);
    // The started cell kept its columns as laid: its end and last page as its layout measured
    // them (GetCellBottom, GetCellLastPage after UpdateFlowExtent) end its rows again.
    void KeepFlowExtent(int bottom, int lastPage);
    // Raises the rows from row on to bottom (in the section), ending on page; the page is
    // reached. A row past the rows raises none.
    void RaiseRows(int row, int bottom, int page);
    int GetCellBottom() const { return m_nCellBottom; }
    int GetCellLastPage() const { return m_nCellLastPage; }
    // The bottom reached by a grid row so far, and the page it ends on (0 past the rows).
    int GetRowBottom(int row) const;
    int GetRowPage(int row) const;
    // The pages the finished cells reach, at least 1.
    int GetReachedPages() const { return m_nReached; }
    // Hands the row bottoms over; the flow keeps none.
    std::vector<int> TakeRowPos();

private:
    esNoteTable* m_pNoteTable;
    // The started flow's area on a page; 0 high before a flow begins.
    RECT m_rcCell{0, 0, 0, 0};
    // The y of the cell's pages (its table's) and their height; 0 before a cell flow begins.
    int m_nPageTop = 0;
    int m_nFlowPageHeight = 0;
    // Borrowed: the started cell, its table, and its settings of several columns or null.
    esCellEx* m_pCell = nullptr;
    esTable* m_pCellTable = nullptr;
    esColumnInfo* m_pColumnInfo = nullptr;
    // A text box's flow: past its item the text goes invisible.
    bool m_bBoxFlow = false;
    int m_nCellTop = 0;
    int m_nCellPage = 0;
    int m_nCellBottom = 0;
    int m_nCellLastPage = 0;
    // The page each row ends on, beside the row bottoms and settled with them.
    mutable std::vector<int> m_rowPages;
    // A finished cell raises only the row it ends at; the rows after it take the raise when they
    // are asked for (rows below m_nRowsSettled already have), so that one cell costs no walk over
    // every row below it.
    mutable std::vector<int> m_rowBottom;
    mutable size_t m_nRowsSettled = 0;
    int m_nReached = 1;
    // Carries the raises down to row (inside the rows).
    void SettleRows(size_t row) const;
};

class esNoteLayouter : public esLayouter
{
public:
    // The sheet and layout record are the host's flow's; one item from the host indented by the
    // note style's indent becomes current. The host is borrowed.
    explicit esNoteLayouter(esColumnItem* host);

    static const WCHAR classid_esNoteLayouter[];
    static const WCHAR* ID() { return classid_esNoteLayouter; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // A note never breaks: the item goes on.
    esColumnItem* GetNextColumn(esColumnItem* item, int) override { return item; }
    esNoteTable* GetNoteTable() const override { return nullptr; }
    esColumnItem* GetHost() const { return m_pHost; }

private:
    esColumnItem* m_pHost;
};
