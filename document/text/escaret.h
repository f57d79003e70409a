#pragma once
// The caret (esCaret): the insertion point of the text editor, a text position with its place
// and size on the page and a back pointer to the edit controller that owns it. The selector holds
// the active caret; commands make temporary carets, hand them to the text model, which moves them
// while it inserts and deletes, and copy them back.
//
// Only assignment, ResetEx(const ePos&) and OffsetPos tell the controller that the caret moved
// (so that it drops its cached row metrics); Preset, the reactions to edits and the moves of the
// keys do not, since their callers repaint as a whole. Equality compares the position only.
//
// The controller is borrowed and never copied with the caret. The caret's x and y are page
// coordinates (the row's column climbed to its main column); vertical moves hand them to the
// columns, which find the row above or below across cells, columns and boxes.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/text/epos.h"

class eRange;
class esChrObj;
class esDataTable;
class esMainColumn;
class esObject;
class esPara;
class esStyleSheet;
class esParaRow;
class esTextLine;
class esTextUI;
class esTopTable;
class esUndo;
class esUpdateRect;
class zArchive;

// Arrow keys as the caret receives them.
enum : UINT
{
    ES_VK_LEFT = 37,
    ES_VK_UP = 38,
    ES_VK_RIGHT = 39,
    ES_VK_DOWN = 40,
};

class esCaret : public ePos
{
public:
    // x 134217727 marks a caret not placed yet.
    static constexpr int kUnplacedX = 134217727;

    esCaret() : m_nX(kUnplacedX), m_nY(0), m_size(1, 16), m_pTUI(nullptr) {}
    explicit esCaret(const ePos& pos) : ePos(pos), m_nX(0), m_nY(0), m_size(1, 16), m_pTUI(nullptr) {}
    // Normalised through ePos::Reset.
    esCaret(esTextLine* line, int index, eTrim trim)
        : ePos(line, index, trim), m_nX(0), m_nY(0), m_size(1, 16), m_pTUI(nullptr)
    {
    }
    // Position, x, y, size and the remembered x; never the controller.
    esCaret(const esCaret& other)
        : ePos(other), m_nRemX(other.m_nRemX), m_nX(other.m_nX), m_nY(other.m_nY), m_size(other.m_size),
          m_pTUI(nullptr)
    {
    }
    ~esCaret() override {}

    // Copies x, y and size, then the position; the controller stays and is told when the
    // position changed.
    esCaret& operator=(const esCaret& other);
    // Moves the caret; x, y, size and the remembered x stay. Tells the controller as above.
    esCaret& operator=(const ePos& other);
    bool operator==(const esCaret& other) const { return IsEqual(other); }
    bool operator!=(const esCaret& other) const { return !IsEqual(other); }

    // ------------------------------------------------ the controller, borrowed
    void SetTUI(esTextUI* ui) { m_pTUI = ui; }
    esTextUI* GetTUI() const { return m_pTUI; }

    // ------------------------------------------------ placement
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    const zSize& GetCaretSize() const { return m_size; }
    void SetXY(int x, int y)
    {
        m_nX = x;
        m_nY = y;
    }
    void SetCaretSize(int cx, int cy) { m_size = zSize(cx, cy); }

    // ------------------------------------------------ setting the position
    // No line: (null, 0, 2). Negative index: (line, 0, 0); beyond the length: the end (trim 4 on
    // paragraphs); else (line, index, 2); normalised. 1 when it changed; the controller is not
    // told.
    int ResetEx(esTextLine* line, int index);
    // Normalised; the controller is told when it changed. Always 0.
    int ResetEx(const ePos& pos);
    // Stores the position without normalising; a negative index means the line's length.
    // Without a line: (null, 0, 2).
    void Preset(esTextLine* line, int index, eTrim trim);
    // An index beyond the text (or the end with trim 4) becomes (line, length, 2).
    void NormalPos();
    int SetTrim(eTrim trim) { return Reset(m_pLine, Pos(), trim); }
    // Moves by n characters within the line; 1 (and the controller told) when it moved.
    int OffsetPos(int n);
    // Storing: the position record; loading: the record, its line found in the undo history and
    // its index bounded by that line.
    void Serialize(zArchive& ar, esUndo* undo);

    // ------------------------------------------------ following edits (1 when concerned)
    // The line is being removed: the next line's start, else the previous line's end, else no
    // line.
    int OnDelLine(esTextLine* line);
    // count characters were inserted at at; a caret at or behind at moves behind them.
    int OnInsert(esTextLine* line, int at, int count);
    // The in-text object is being removed: the caret goes to its place in the outer line.
    int OnDelObject(esChrObj* obj);
    // Characters [at, at + count) of line were deleted.
    int OnDelContent(esTextLine* line, int at, int count);
    // A range of one line was deleted.
    int OnDelContent(const eRange& range);
    // line was split and its tail went to a new next line.
    int OnBreaked(esTextLine* line);

    // ------------------------------------------------ queries
    // The outermost line between the caret's line and obj (the line itself when none); null
    // without a line, when obj is the line or when obj is not above it.
    esTextLine* GetSubLine(esObject* obj) const;
    esPara* InParaLine() const;
    // The nearest main table above the line when it is a page's body table.
    esTopTable* GetTopTable() const;
    // Lines that are not paragraphs: their ordinal; paragraphs: the row's line number.
    UINT GetLineNumber() const;
    // The four corners of the caret at origin; 2 for the thin form, 1 for the thick one (raised
    // and lowered by 100); 0 without a line.
    int GetSize(esTextUI* ui, zPoint origin, POINT* points, int thin) const;
    // The laid-out row of the paragraph that holds the caret (lifted out of formulas); null
    // while the layout is stale.
    esParaRow* GetParaRow() const;
    // The main column of the column of the caret's row; null without either.
    esMainColumn* GetMainColumn() const;
    // Adds the rectangle of the equation line holding the caret on the page of the caret's main
    // column; the page offset is set to the first page of the page table around the line, or
    // reset. 0 off equation lines.
    int GetEquBoxRect(esUpdateRect* rect) const;

    // ------------------------------------------------ moving and placing
    // Left and right step through the text; up and down aim for x on the neighbouring row. 1
    // when the caret moved.
    int CaretMove(UINT key, int x);
    // The position nearest x (page coordinates) on the row above (38) or below (40), into
    // result: the caret's column finds it, across table cells, columns of the page and into note
    // boxes. Nothing when there is no such row.
    void CaretVertMove(int x, esCaret* result, UINT key);
    // The caret's place on its page from the character rectangle (a hidden column places it at
    // the end of the column before). 0 while the line's layout (or the controller's owner) is
    // stale; then x and y stay. A successful call leaves width 100.
    int UpdateXY(int erase);
    // The clickable in-text object (objects and marks) on the caret's row under pt, in the
    // coordinates UpdateXY gives; null when none.
    esChrObj* HitestTextObj(zPoint pt, esStyleSheet* sheet) const;
    // Before typing: off zero-width tabs at the end of a row and off a leading table anchor.
    void AdjustForInsertPos();
    // The caret becomes the anchor position of a canvas placed at its row: the row's middle (or
    // its start at index 0); preferPrevious takes the row before in the same column. The row.
    esParaRow* MakeCanvasAnchorPos(int preferPrevious);
    // The caret becomes the anchor position of an inline table dropped at pt (page coordinates):
    // above the middle of the caret's row it goes to the row before (or the previous visible
    // paragraph's end), else onto the row by its breaks and pt; a wrapping table is anchored as
    // a canvas. The row, null without one.
    esParaRow* MakeTableAnchorPos(esDataTable* table, POINT pt);

    // The x that vertical moves aim for; kUnsetX until a move remembers one.
    static constexpr int kUnsetX = 0x3FFFFFFF;
    int m_nRemX = kUnsetX;
    // Hit testing by a point: the distance of the best place found so far.
    LONG m_nBestDist = kUnsetX;

private:
    // Tells the controller that the caret moved.
    void Notify();
    // The deletion rule for [a, b) of line.
    void on_del_content(esTextLine* line, int a, int b);

    int m_nX;
    int m_nY;
    zSize m_size;
    // Borrowed; null for free carets.
    esTextUI* m_pTUI;
};
