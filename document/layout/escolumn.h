#pragma once
// Columns: the laid-out result of one stretch of a text flow, a rectangle with a chain of rows.
// A text box or page frame is laid out into main columns (esMainColumn), one per page slot, in
// reading order; a table into plain columns (esColumn), one per cell slice under a table row.
//
// While layout fills a column the row chain is newest-first (AppendRow puts each row in front);
// ReverseOrder turns it top-to-bottom when the box takes the finished column. The column only
// lists its rows (their paragraphs and anchors own them); it owns its paragraph edges and its
// exam sector lines.
//
// A column prepares itself once for showing (OnPreshow: answer-space stretch, row alignment,
// paragraph backgrounds, sector lines) and marks that with flag 0x8000. Preparing moves rows and
// edits their alignment records, so it must run while layout holds the document for writing;
// RollbackTo clears the mark when a relayout restarts inside the column.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esobject.h"

class esBaseForm;
class esBaseParaRow;
class esBaseRow;
class esCaret;
class esDrawInfo;
class esLineBox;
class esMainColumn;
class esPapEdge;
class elfPage;
class elfSubject;
class esPara;
class esRender;
class esStyleSheet;
class esTableRow;

// Column type codes.
enum : WORD
{
    ES_TYPE_COLUMN = 8449,
    ES_TYPE_MAINCOLUMN = 8450,
};

// The bracket drawn beside the rows of one exam question, in the column's coordinates.
class esSectorLine
{
public:
    enum : BYTE
    {
        SECTOR_HEAD = 0x10,
        SECTOR_TAIL = 0x20,
        SECTOR_FILLED = 0x40,
    };
    // The deepest a head dot or tail arm reaches into its row.
    static constexpr int MAX_OFFSET = 1600;

    // Top and bottom from the row, exam id and belong from its paragraph, then the row joins.
    explicit esSectorLine(esBaseParaRow* row);
    Z_NO_COPY(esSectorLine);

    // Widens the line over the row and takes its head and tail marks.
    void UniconArea(esBaseParaRow* row);
    // Only in an edit mode of the render; (x, y) is the column's origin.
    void Draw(esRender* render, long x, long y) const;

    // Borrowed: the column owns the chain.
    esSectorLine* m_pNext;
    WORD m_wExamID;
    BYTE m_byBelong;
    BYTE m_bySectorFlags;
    int m_nHeadOffset;
    int m_nTailOffset;
    int m_nTop;
    int m_nBottom;
};

class esColumn : public esTypedObject
{
public:
    // Column flags.
    enum : WORD
    {
        COL_ID = 0x000F,
        COL_VALIGN = 0x0030,
        COL_VISIBLE = 0x0040,
        COL_CONSTRUCTED = 0x0080,
        COL_BREAK = 0x0100,
        COL_BREAK_1000 = 0x0200,
        COL_BREAKS = 0x0300,
        COL_BLANK_FITS = 0x0400,
        COL_BLANK_SPLIT = 0x0800,
        COL_BLANKS = 0x0C00,
        COL_HIDDEN = 0x1000,
        COL_PREPARED = 0x8000,
    };

    // An empty rectangle at rect's top; the limits are rect's top and bottom; flags 0xC0.
    // The table row is borrowed (null for main columns).
    esColumn(esTableRow* row, const RECT* rect, WORD number);
    // Deletes the paragraph edges and sector lines; the rows belong to others.
    ~esColumn() override;
    Z_NO_COPY(esColumn);

    static const WCHAR classid_esColumn[];
    static const WCHAR* ID() { return classid_esColumn; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // ------------------------------------------------ virtual operations after the identity
    // The caret on the nearest row that takes one (no canvas, blank, hidden-paragraph rows, no
    // table without an anchor in the text), pt in the column's coordinates; 0 when none.
    virtual int ResetCaretPos(zPoint pt, esCaret* caret);
    // Up (38) or down (other keys) from pt in the column's coordinates. from is the row the move
    // starts at (a paragraph row or a table row leaving its table), null when the move enters
    // the column from outside: then it starts at the top (down) or bottom (up). Without a row in
    // that direction a table column hands the move to its table row. 1 when the caret was placed.
    virtual int CaretVertMove(zPoint pt, void* from, esCaret* caret, UINT key);
    // The caret on the row nearest a point in page coordinates: a table's row lets the table
    // place it in the cell under the point. 1 when placed.
    int HitTestCaretEx(zPoint pagePt, esCaret* caret);
    virtual void Draw(esRender* render, esDrawInfo* info, int x, int y);
    // The column's part of the play scene, prepared with the scene's sheet: a cell's column
    // gets a subject of its own over its rectangle; then every paragraph edge and every row
    // loads itself with the column's top-left as origin. Nothing for an invisible column or one
    // with neither edges nor rows.
    void Load(elfPage* page, elfSubject* subject, int x, int y);
    // Moves the rectangle and the canvases of anchored rows (canvases keep page positions).
    virtual void VertOffsetContents(int dy);

    // ------------------------------------------------ building
    // Puts the row in front and makes this its column; with grow the rectangle reaches at
    // least to the row's bottom.
    void AppendRow(esBaseRow* row, int grow);
    // Stacks the row below the current first row (or at 0) and appends it, growing.
    void AddRowEx(esBaseRow* row);
    // The row at the end of the chain.
    esBaseRow* GetLastRow() const;
    // The height the rows cover, from the highest top to the lowest bottom; 0 without rows.
    int GetRowsHeight() const;
    // 1 when a row is a floating row (a canvas, a nested table): such rows hold page positions
    // of their own, which moving the column would leave behind.
    int HoldsFloatingRows() const;
    esBaseRow* GetFirstRow() const { return m_pFirstRow; }
    int IsEmpty() const { return m_pFirstRow ? 0 : 1; }
    int height() const { return m_nLimitBottom - m_nLimitTop; }
    int GetColID() const { return m_wFlags & COL_ID; }
    int IsVisible() const { return (m_wFlags & COL_VISIBLE) ? 1 : 0; }
    int IsPrepared() const { return (m_wFlags & COL_PREPARED) ? 1 : 0; }
    WORD GetFlags() const { return m_wFlags; }
    void SetFlags(WORD flags) { m_wFlags |= flags; }
    void RemoveFlags(WORD flags) { m_wFlags &= (WORD)~flags; }
    // Reverses the row chain (top-to-bottom order) and takes the box (borrowed).
    void ReverseOrder(esLineBox* box);

    // ------------------------------------------------ geometry
    // Limits and rectangle move; an applied vertical alignment is taken back first.
    void Offset(int dx, int dy, int);
    // 0 top, 0x10 centred, 0x20 bottom within the limits.
    void SetVertAlign(WORD align);
    // Re-places a stack of columns of one table row upward from bottom; the next column of the
    // table row (or what the stack's re-placing answered).
    esColumn* ReplcaceByBottom(int bottom);
    // (left, limit top, right, limit bottom), optionally in page coordinates.
    // With margins, a column of a table cell reaches out to the cell's grid lines.
    void GetRectByPoints(RECT* rect, int margins, int onPage) const;
    // A column of a table cell cut into page slices of sliceHeight: its limits from the cell's
    // grid rows on its page, inside the margins and half the line, then the cell's vertical
    // alignment. Other columns are left alone.
    void OnEndRecalcLayout(int sliceHeight);
    // Adds the rectangle's top-left; the main column the climb ends in, or null.
    esMainColumn* OffXY(int& x, int& y, int climb);
    esMainColumn* GetMainColumn();
    WORD GetPgIdx() const;

    // ------------------------------------------------ queries
    // The first row of the kind that contains the point.
    esBaseRow* GetRowFromPoint(zPoint pt, const WCHAR* kind) const;
    // The paragraph of the nearest paragraph row at or above pt.y, else the first row's owner.
    esPara* FindNearPap(zPoint pt) const;
    // Distances of a point from rectangles: vertical first, then horizontal.
    static int IsNearer(zSize a, zSize b) { return a.cy != b.cy ? a.cy < b.cy : a.cx < b.cx; }
    // The nearest visible row (vertical distance first); the first row when none.
    esBaseRow* HitTestRow(zPoint pt) const;

    // ------------------------------------------------ showing
    // Runs once (flag 0x8000): answer-space stretch, alignment, backgrounds, sector lines, and
    // the break flags of the last paragraph.
    void OnPreshow(esStyleSheet* sheet);
    void AddBackround(esStyleSheet* sheet, esBaseParaRow* row);
    void AddSector(esBaseParaRow* row);
    void DrawSectorsLines(esRender* render, int x, int y) const;
    // (0, height, width, height + 2 × the break width).
    void GetBreakRect(RECT* rect) const;
    void DrawBreak(esRender* render, int x, int y, int fill);
    esPapEdge* GetPapEdges() const { return m_pEdges; }
    esSectorLine* GetSectorLines() const { return m_pSectors; }

    // ------------------------------------------------ relayout
    // What a rollback leaves for the column item to restart from.
    struct ROLLBACK
    {
        // The largest bottom of the kept paragraph rows and inline tables.
        int bottom;
        // The largest line number kept.
        UINT lineNumber;
        // The bottom-most kept row of the paragraph rolled back to, or null.
        esBaseRow* lastRow;
    };
    // Unlinks every row at or after (para, index) (see the .cpp), clears flag bits 8 to 15 and
    // resets the rectangle's bottom to its top; the column item restarts from the answer. With
    // anchored, canvas rows follow their anchors and the anchors forget them.
    ROLLBACK RollbackRows(esPara* para, int index, int anchored);
    // The earliest paragraph among visible paragraph rows overlapping rect vertically, walking
    // a newest-first chain; null for a null rectangle.
    esPara* FindFirstParaInRect(const RECT* rect) const;
    // Unlinks row from the chain; 1 when it was there.
    int RemoveRow(const esBaseRow* row);

    WORD m_wFlags;
    short m_nNumber;
    zRect m_rcColumn;
    zRect m_rcContent;
    // Borrowed: the container whose content the column shows.
    esLineBox* m_pBox;
    // Owned chain.
    esPapEdge* m_pEdges;
    // Borrowed chain (rows belong to paragraphs and anchors).
    esBaseRow* m_pFirstRow;
    // Borrowed.
    esColumn* m_pNext;
    esColumn* m_pNextInRow;
    int m_nLimitTop;
    int m_nLimitBottom;
    // Owned chain.
    esSectorLine* m_pSectors;
    // Borrowed; null for main columns.
    esTableRow* m_pParentRow;
    WORD m_wPageIndex;

protected:
    esColumn(esTableRow* row, const RECT* rect, WORD number, WORD type);
    // Draws the edges and rows; 1 when the whole box is to be filled as selected.
    int DrawColumnContent(esRender* render, esDrawInfo* info, int x, int y);
    // The base drawing without the visibility test.
    void DrawColumn(esRender* render, esDrawInfo* info, int x, int y);
};

class esMainColumn : public esColumn
{
public:
    // No parent row; flags added to 0xC0.
    esMainColumn(const RECT* rect, WORD pageIndex, WORD number, WORD flags);

    static const WCHAR classid_esMainColumn[];
    static const WCHAR* ID() { return classid_esMainColumn; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The column's own move, then the page form's move across its columns.
    int CaretVertMove(zPoint pt, void* from, esCaret* caret, UINT key) override;
    void Draw(esRender* render, esDrawInfo* info, int x, int y) override;
    void VertOffsetContents(int dy) override;

    // The page form's vertical offset; 0 without a form.
    int GetPageOffY() const;
    // A new column (the caller owns it) over the same rectangle, one page and one number on.
    esMainColumn* MakeNextNoteColumn() const;
    // Takes the row and those chained after it, moved up by the first row's top.
    void TransferNoteRow(esBaseRow* row);
    // Makes every column of the page row as tall as the tallest; the height.
    int UnifyHeight(int height);
    // The rectangle joined with every row, 2000 deeper when a break follows.
    void CalcFillRect();
    // Only for a visible column of a page cell with column settings: the settings' background
    // and separator over the cell's column area at (x, y) (escolumn_back.cpp).
    void DrawBackround(esRender* render, int x, int y);
    void LoadElfBackround(elfPage* page, elfSubject* subject, int x, int y);
    // The background, then the column.
    void DrawEx(esRender* render, esDrawInfo* info, int x, int y);

    zRect m_rcFill;
    // Borrowed.
    esBaseForm* m_pForm;
    // Borrowed.
    esColumn* m_pPrev;
};
