#pragma once
// Column items (esColumnItem): the working state of one column of a flow while it is laid out,
// and the note items (esNoteItem) that record the notes placed under it.
//
// An item keeps its rectangle, the top of the line being built (current y) and the lowest bottom
// reached so far (next y), the metrics of the line just finished so that the next line can join
// it baseline to baseline, a drop-cap area, the wrap regions of floating objects that reach into
// it, its notes and the output column that receives the rows. All y values are relative to the
// item's top, x values to its left.
//
// Lines join: when the next line's top touches the previous line's bottom, the new baseline is
// the previous baseline plus the larger of (previous row descent + row ascent) and (previous text
// descent + text ascent), so a tall object pushes only its own line down, not the gap between
// text lines.
//
// The layouter owns its items and chains them; an item owns its output column until TakeColumn
// hands it over, and its note items always. Rows, paragraphs and note boxes are borrowed.
#include <windows.h>
#include "base/znocopy.h"
#include "document/layout/esregion.h"

class esAnt;
class esBaseLayouter;
class esBaseRow;
class esBlankRow;
class esCanvasRow;
class esColumn;
class esConner;
class esFloatingRow;
class esLayoutInfo;
class esMainColumn;
class esNoteBox;
class esNoteStyle;
class esPara;
class esParaRow;
class esStyleSheet;
class esTableRow;
struct tag_PARASTATE;

class esNoteItem
{
public:
    // The note box's rows from the first row of its first column to the last row of its last
    // column. Row and box are borrowed.
    esNoteItem(esParaRow* row, esNoteBox* box);
    // The continuation of a split note: box, referencing row and last row from item, the first
    // row given.
    esNoteItem(esBaseRow* first, esNoteItem* item);
    // Items are linked in a list; copying one would break it.
    Z_NO_COPY(esNoteItem);
    ~esNoteItem() {}

    // Bottom of the last row - top of the first row; 0 without rows.
    void ResetHeight();
    // The heights of this item and all before it, the note gap between neighbours and the note
    // style's two block spacings once (none without a sheet).
    int GetTotalHeight(esStyleSheet* sheet) const;
    // Deletes every item after this one; those of other boxes forget their place first.
    void RemoveAfterItems();
    // The note box's last column; null without a box.
    esMainColumn* lastColumn() const;
    // Called on the last note of a list: places every note's column, from the last one up, in a
    // block whose bottom is the larger of y + the total height and the page height.
    void MakeNoteColumns(esLayoutInfo* info, int y, WORD page);
    // Places the column of the note's first row to end at bottom on the page; rows of the box
    // after this item's last row move to a new column of the box. The height used: the note's,
    // the gap, and the block spacings for the first note of the list.
    int ReplaceColumn(esNoteStyle* style, int bottom, WORD page);

    int m_nHeight;
    // Borrowed: the paragraph row that references the note.
    esParaRow* m_pRow;
    // Borrowed.
    esNoteBox* m_pBox;
    // The list under one column item; the column item owns the items.
    esNoteItem* m_pNext;
    esNoteItem* m_pPrev;
    // Borrowed: the range of the box's rows this item covers.
    esBaseRow* m_pFirstRow;
    esBaseRow* m_pLastRow;
};

class esColumnItem
{
public:
    // An item of a text box or page cell: the rectangle as given and a new main column over it.
    // The layouter is borrowed (it owns the item).
    esColumnItem(esBaseLayouter* layouter, const RECT* rect, int visible, WORD page, WORD index, WORD column);
    // An item of a note flow under host: visible flag and numbers from the host, left = host's
    // left + indent, width = host's width - indent, top and height 0 (no height limit).
    esColumnItem(esBaseLayouter* layouter, const esColumnItem* host, int indent);
    // An item of a table slice laid out by a table unit: the rectangle moved up by the unit's top
    // offset; visible flag, page and index from the unit's host item (all 0 without one), column
    // number 0; a new plain column on the unit's table row (borrowed).
    esColumnItem(esBaseLayouter* unit, esTableRow* row, const RECT* rect, int topOffset, const esColumnItem* host);
    // Deletes a column that was not taken, all note items and the regions.
    virtual ~esColumnItem();
    Z_NO_COPY(esColumnItem);

    // ------------------------------------------------ geometry
    int left() const { return m_nLeft; }
    int top() const { return m_nTop; }
    int width() const { return m_nWidth; }
    int height() const { return m_nHeight; }
    int right() const { return m_nLeft + m_nWidth; }
    int bottom() const { return m_nTop + m_nHeight; }
    int IsVisible() const { return m_bVisible; }
    esBaseLayouter* GetLayouter() const { return m_pLayouter; }
    esLineRegion* GetRegion() { return &m_region; }
    esColumn* GetColumn() const { return m_pColumn; }
    esNoteItem* GetNotes() const { return m_pNotes; }
    WORD GetColumnID() const { return m_wColumn; }
    WORD GetIndex() const { return m_wIndex; }
    WORD GetPgIdx() const { return m_wPage; }
    WORD GetFlags() const { return m_wFlags; }
    int GetCurrPos() const { return m_nCurY; }
    int GetNextPos() const { return m_nNextY; }
    UINT GetLineNumber() const { return m_nLineNumber; }
    int GetBaseline() const { return m_nBaseline; }
    int GetDropcapLeft() const { return m_nDropcapLeft; }
    int GetDropcapBottom() const { return m_nDropcapBottom; }
    esParaRow* GetLeadRow() const { return m_pLeadRow; }
    esParaRow* GetPrevLeadRow() const { return m_pPrevLeadRow; }
    // The drop-cap left while the current line is beside the drop cap, else x.
    int GetLeft(int x) const { return m_nCurY < m_nDropcapBottom ? m_nDropcapLeft : x; }
    int GetRight(int x) const { return m_nWidth - x; }
    int GetHorzSpacing(int a, int b) const { return GetRight(b) - GetLeft(a); }
    int IsNewLine() const { return m_nCurY >= m_nNextY; }
    // No rows in the column and no wrap regions.
    int IsEmpty() const;
    // The column's most recent row, or null.
    esBaseRow* GetLastRow() const;
    // (left, top + current y, left + width, top + height).
    RECT GetUsableRect() const;

    // ------------------------------------------------ line state
    void start_next_line(int y);
    // Moves below the drop cap and starts a line (1); 0 when not beside one.
    int StartNextLineEx();
    void SetNextLineYPos(int y);
    void SetCurrY(int y) { m_nCurY = y; }
    void SetYPos(int cur, int next)
    {
        m_nCurY = cur;
        m_nNextY = next;
    }
    // Reserves the space down to y (a paragraph edge at the top of the item).
    void Occupy(int y);
    // A new height for the item and its column's allotted space (balancing a page's columns).
    void ResetSpace(int height);
    // Advances next y by a (plus b once the column holds rows).
    void Skip(int a, int b);
    void OnBeginParaLayout(esPara* para);
    void OnEndParaLayout(esConner* composer);
    // Starts a line and writes the item's state into the slot.
    void OnLayoutPara(tag_PARASTATE* state);
    // Called back while the column rolls back: prepares the next line to join row (the last row
    // kept), whose bottom is y.
    void ResetStartPos(esBaseRow* row, int y, UINT number);
    // The column drops the rows from row on (all without one); the item restarts after the rest.
    void RollbackLines(esParaRow* row, int keepLines);
    // Back to the state saved before para (state null: back to the start of the item).
    void RollbackTo(esPara* para, tag_PARASTATE* state, int keepLines);
    // For n > 0 the next line started gets number n.
    void SetNextLineNumber(UINT n);

    // ------------------------------------------------ rows
    // Places the row on the current line: ant carries the line's text metrics.
    void AppendParaRow(esAnt* ant, esParaRow* row);
    void AppendBlankRow(esBlankRow* row, int height, int split);
    void AppendFloatingRow(esBaseRow* row);
    // Hands the output column over (the caller owns it); null when it has no rows.
    esColumn* TakeColumn(int minHeight);

    // ------------------------------------------------ measures
    int CalcLineHeight(esConner* composer);
    int CalcLineHeightEx(esConner* composer, int ascent, int descent);
    int CheckAccommodate(esConner* composer, int ascent, int descent);
    int GetCurBasePos(esConner* composer);
    void GetLinePosition(esConner* composer, RECT& rect);
    int GetUsableHeight() const;
    int IsEnoughSpace(int h) const;
    int IsEntireHeight() const;
    int IsEntireSpace() const;
    int IsAllocateFirstRow(const esPara* para) const;

    // ------------------------------------------------ floating objects
    // Takes the region over when it still matters (1); else deletes it (0).
    int AddRgn(esRgn* rgn);
    // A table row cuts its rectangle with the table's wrap mode out of the text below the
    // current y; a blocking table (mode 1) also pushes the next line below it and reaches 800
    // beyond both edges of the item. The row gets flag 0x80000.
    int AddTableRowRgn(esTableRow* row, WORD wrapMode);
    // A canvas row adds its canvas's wrap region at the row (the region is taken over) and gets
    // flag 0x80000.
    int AddCanvasRowRgn(esCanvasRow* row, esRgn* rgn);
    // A floating row's region again: a canvas row's canvas region at the row's place, a table
    // row's rectangle with its table's wrap mode. 0 for other rows or when nothing is added.
    int AddRowRgn(esFloatingRow* row);
    // Adds copies, moved by (dx, dy), of the source's regions that then meet rect.
    void InitRegion(const esRegion* source, const RECT* rect, int dx, int dy);
    // Offers a floating object of height h: state in says where the offer came from (0 the
    // caller, 1 the previous item, -1 the next item), state out where it must go (0 here, -1 the
    // previous item, 1 the next item). The answer is the figure's top (here) or the y to offer
    // the other item. Flags: 1 the figure follows the text, 2 it ignores other wrap regions.
    int LayoutFigure(const esRgn* rgn, int x, int y, int w, int h, WORD flags, int& state);
    // Moves below every wrap region; with newItem, an item too short for that gives the next.
    esColumnItem* StartWholeLine(int newItem);
    int GetNextSpace(int& x, LONG& width) { return m_region.GetNextSpace(x, width); }

    // ------------------------------------------------ chain
    esColumnItem* GetNextColumn(int newPage);
    esColumnItem* GetMainColumn() { return this; }

    // ------------------------------------------------ notes
    // The chain from first (moved over, with its ownership) goes in front of this item's notes.
    void TransferNoteItems(esNoteItem* first);
    // 1 when the notes do not fit under the text; with a target the notes that do not fit (the
    // one that crosses the bottom split at its first row that does not fit) move there.
    int TransferOverflowNotes(esColumnItem* target);
    // Cuts the note list back to item (deleting all without one).
    void ResetNoteItems(esNoteItem* item);
    // The first note item of the list, or null.
    esNoteItem* GetFirstNote() const;
    // Adds the note box of every note reference among the row's characters (AddNoteBox).
    void ProcessNotes(esParaRow* row);
    // Under a main flow with a note table: lists the box there when it has no owner, lays it out
    // anew unless its columns can be reused, numbers it, puts its column on this item's page and
    // appends a note item for row and box. A box already numbered in this layout is left alone
    // (1); 0 without a main flow or note table.
    int AddNoteBox(esParaRow* row, esNoteBox* box);

    static const WORD ITEM_NOTES_CHECKED = 0x1;
    static const DWORD ROW_CUTS_REGION = 0x80000;

    // Borrowed: the layouter's chain.
    esColumnItem* m_pNext;
    esColumnItem* m_pPrev;

private:
    void Init(esBaseLayouter* layouter, int visible, WORD page, WORD index, WORD column);
    void DropLeadRows()
    {
        m_pLeadRow = nullptr;
        m_pPrevLeadRow = nullptr;
    }
    // Rolls the column back from (para, index) and restarts the item after what stays.
    void RollbackColumn(esPara* para, int index, int anchored);
    void DeleteNotes(esNoteItem* from);
    esStyleSheet* NoteSheet() const;
    // The limit of a y value: the height, except for an item without one (height 0).
    int Limit(int y) const { return m_nHeight > 0 && y > m_nHeight ? m_nHeight : y; }

    int m_bVisible;
    esBaseLayouter* m_pLayouter;
    UINT m_nLineNumber;
    // Borrowed: the first row of the line being built; null between lines.
    esParaRow* m_pLeadRow;
    // Borrowed: the lead row of the line just finished while the next line may join it.
    esParaRow* m_pPrevLeadRow;
    int m_nLeft;
    int m_nTop;
    int m_nWidth;
    int m_nHeight;
    int m_nRowAscent;
    int m_nRowDescent;
    int m_nTextDescent;
    int m_nBaseline;
    int m_nPrevBaseline;
    int m_nPrevRowDescent;
    int m_nPrevTextDescent;
    esLineRegion m_region;
    WORD m_wColumn;
    WORD m_wIndex;
    WORD m_wPage;
    WORD m_wFlags;
    int m_nCurY;
    int m_nNextY;
    int m_nDropcapLeft;
    int m_nDropcapBottom;
    // Owned until TakeColumn.
    esColumn* m_pColumn;
    // Owned: the last note item of the list.
    esNoteItem* m_pNotes;
};
