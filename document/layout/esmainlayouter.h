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

class esColumn;
class esColumnInfo;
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
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    esNoteTable* GetNoteTable() const override { return m_pNoteTable; }
    // A page flow that lays out a page table's cells without the table's grid names the table's
    // note table here (borrowed).
    void SetNoteTable(esNoteTable* table) { m_pNoteTable = table; }

    // ------------------------------------------------ the page flow of a page table's cells
    // A cell starts: the items of the cell before go and first (the cell's text area on its
    // first page) becomes the current item; every later page of the cell takes the same width
    // from pageTop, pageHeight high. A flow stops after maxPages pages. Column settings of more
    // than one column (borrowed; their applied width already set) make each page's first item
    // their first column's width, the others follow beside it; other settings are ignored.
    void PrepareCellColumns(const RECT& first, int page, int pageTop, int pageHeight, int maxPages,
                            esColumnInfo* columns = nullptr);
    // The item after item, else the next column of its page, else the cell's next page (made
    // when needed). Before a cell is prepared the flow has one item, as a plain flow.
    esColumnItem* GetNextColumn(esColumnItem* item, int newPage) override;
    // After the cell's paragraphs were flowed: with column settings of several columns, the
    // columns of the last page are cut to about equal heights, unless a column break ends one
    // of them or they are short enough already. When no cut height works the page is laid out
    // as before.
    void BalanceColumns();
    // The grid rows the cells reach, rows + 1 bottoms in the section's y, all 0; no page reached.
    void BeginRows(int rows);
    // The cell's columns (from first, in chain) end its rows: its bottom is the larger of top
    // + topMargin and its lowest column's bottom in the section's y, then tail below; the rows
    // from row1 on reach at least that. The pages the columns stand on are reached.
    void FinishCell(const esColumn* first, int top, int row1, int topMargin, int tail);
    // The same with the cell's end measured: bottom (in the section, before the tail) and the
    // pages its columns reach (0 without columns), as FinishCell measures them, which a cell
    // kept as laid remembers from its layout.
    void FinishCell(const esColumn* first, int top, int row1, int topMargin, int tail, int& bottom, int& pages);
    void FinishCellAt(int bottom, int pages, int row1, int tail);
    // The bottom reached by a grid row so far (0 past the rows).
    int GetRowBottom(int row) const;
    // The pages the finished cells' columns stand on, at least 1.
    int GetReachedPages() const { return m_nReached; }
    // Hands the row bottoms over; the flow keeps none.
    std::vector<int> TakeRowPos();

private:
    esNoteTable* m_pNoteTable;
    // The prepared cell's page frame; height 0 before a cell is prepared.
    RECT m_rcCell{0, 0, 0, 0};
    int m_nPageTop = 0;
    int m_nFlowPageHeight = 0;
    int m_nMaxPages = 1;
    // Borrowed: the prepared cell's settings of several columns, or null.
    esColumnInfo* m_pColumnInfo = nullptr;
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
