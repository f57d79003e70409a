#pragma once
// The row family: one horizontal strip that layout places into a column. A piece of a
// paragraph's line (esParaRow, in esparow.h), the answer space of an exam question (esBlankRow),
// a canvas anchored in the text (esCanvasRow) and a table flowing with the text (esTableRow).
//
// Rows are transient: never stored, rebuilt by every relayout. A row owns nothing its links
// name: the owner (paragraph, anchor or table), the column and the next row belong to others;
// a paragraph owns the rows of its own chain (next in paragraph), a column only lists them.
//
// Identity follows the layout family's rule: className answers the direct base's ID().
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/text/estextobj.h"

class elfPage;
class elfSubject;
class esCaret;
class esChrObj;
class esColumn;
class esCvsAnchor;
class esDrawInfo;
class esMainColumn;
class esPara;
class esRender;

// Row type codes.
enum : WORD
{
    ES_ROW_PARA = 225,
    ES_ROW_TABLE = 226,
    ES_ROW_CANVAS = 227,
};

// The answer-space request of an exam paragraph.
struct BLANKINFO
{
    DWORD dwFlags;
    int nUsed;
    int nToPlace;
    int nWanted;
    int nMinimum;
};

class esBaseRow : public esTypedObject
{
public:
    // The owner is borrowed; an empty rectangle, no links, baseline offset 0.
    explicit esBaseRow(esTextObj* owner);
    // Every field, links included: the links name objects the row does not own.
    esBaseRow(const esBaseRow&) = default;
    esBaseRow& operator=(const esBaseRow&) = default;
    ~esBaseRow() override {}

    ES_TEXT_IDENTITY(esBaseRow)

    // ------------------------------------------------ virtual operations, in slot order
    // Per axis the distance from the point to the rectangle, 0 inside.
    virtual zSize GetVertOffset(zPoint pt);
    // Moves a column origin to the origin of the row's content.
    virtual void OffXY(int& x, int& y) = 0;
    // Loads what the row shows into the play scene, with the column origin at (x, y).
    virtual void Load(elfPage* page, elfSubject* subject, int x, int y) = 0;
    // Places the caret at pt, relative to the row's top-left; 1 when placed. Rows that take no
    // caret answer 0.
    virtual int ResetCaretPos(zPoint pt, esCaret* caret);

    int width() const { return m_rcRow.Width(); }
    int height() const { return m_rcRow.Height(); }
    // 1 when owner is the row's owner.
    int IsMemberOf(const esTextObj* owner) const { return m_pOwner == owner; }
    // The enclosing paragraph's invisibility; 0 when no paragraph encloses the owner.
    int IsInvisiable() const;

    // Baseline offset (paragraph rows), slice offset (table rows), else 0.
    int m_nBaseline;
    // In the column's coordinates.
    zRect m_rcRow;
    // Borrowed: the next row of the column.
    esBaseRow* m_pNext;
    // Borrowed.
    esTextObj* m_pOwner;
    // Borrowed; null until the row is appended to a column.
    esColumn* m_pColumn;
};

class esFloatingRow : public esBaseRow
{
public:
    explicit esFloatingRow(esTextObj* owner);
    ES_TEXT_IDENTITY(esFloatingRow)

    // The origin of the content: rectangle top-left plus the borders.
    void OffXY(int& x, int& y) override;
    // Draws the row's object with the column origin at (x, y); selMode 0x20000000 draws it as
    // wholly selected. Canvas rows draw nothing until their anchors carry canvases.
    // Canvas rows: the anchor's canvas is first moved to where the row was laid out
    // (esfloatrow_draw.cpp).
    virtual void Draw(esRender* render, int x, int y, esDrawInfo* info, UINT selMode);
    // The anchor object in the text, or null.
    virtual esChrObj* GetAnchor() const = 0;
    // The anchor's canvas loads itself into the play scene, unless another object holds it.
    void Load(elfPage* page, elfSubject* subject, int x, int y) override;

    // Arguments in the order left, top, right, bottom.
    void SetBorder(int left, int top, int right, int bottom);

    // Bit 0 canvas row; 0x80000 the canvas cuts a text region out of its column.
    DWORD m_dwFloatFlags;
    // The shift the column's preparation applied.
    int m_nPrepShift;
    int m_nTopBorder;
    int m_nBottomBorder;
    int m_nLeftBorder;
    int m_nRightBorder;
};

class esCanvasRow : public esFloatingRow
{
public:
    // The anchor is borrowed.
    explicit esCanvasRow(esCvsAnchor* anchor);
    ES_TEXT_IDENTITY(esCanvasRow)
    // The owner when it is a canvas anchor, else null.
    esChrObj* GetAnchor() const override;
    // At the anchor in its paragraph, or behind it when pt lies in the row's right half.
    int ResetCaretPos(zPoint pt, esCaret* caret) override;
};

class esTableRow : public esFloatingRow
{
public:
    // The table (the row's owner) is borrowed; the slice offset is kept as the baseline offset.
    esTableRow(esTextObj* table, int sliceOffset, int titleBandHeight);
    // The columns it listed (their cells own them) forget it, so none names a deleted row.
    ~esTableRow() override;
    Z_NO_COPY(esTableRow);
    ES_TEXT_IDENTITY(esTableRow)
    // The anchor of the owning data table in the text; null for other owners or none.
    esChrObj* GetAnchor() const override;
    // The owning data table's placement kind; 0 for other owners.
    WORD GetPlacement() const;
    // Points and the caret reach the table only when it has an anchor and placement kind 0.
    int IsInTextFlow() const { return GetAnchor() && GetPlacement() == 0 ? 1 : 0; }
    int IsEmpty() const { return m_pFirstColumn ? 0 : 1; }
    // The rectangle deflated by the four borders.
    void GetTableRect(RECT* rc) const;
    // The slice is placed: each column's limit ends within the table rectangle's height, and a
    // cell's column takes the cell's vertical alignment when its own differs.
    void OnComplete();
    // The slice (and above it the repeated header band) with cell backgrounds, the cells'
    // columns and the grid lines (establerow_draw.cpp).
    void Draw(esRender* render, int x, int y, esDrawInfo* info, UINT selMode) override;
    // A subject for the table over its rectangle receives the cells and, with an outer line, the
    // table's outline (band included) (establerow_draw.cpp).
    void Load(elfPage* page, elfSubject* subject, int x, int y) override;

    // ------------------------------------------------ caret (points in the content's coordinates
    // unless said otherwise)
    // The only column, else the column nearest pt (vertical distance first, then horizontal, then
    // the earlier); null without columns.
    esColumn* GetColumnNearby(zPoint pt) const;
    // pt relative to the row: clamped to its height, then placed in the nearest column.
    int ResetCaretPos(zPoint pt, esCaret* caret) override;
    // Up (38) or down (other keys) into the nearest column above or below pt other than from;
    // without one the move leaves the table through the row's own column.
    int CaretVertMove(zPoint pt, esColumn* from, esCaret* caret, UINT key);

    // 0 or less: no title band.
    int m_nTitleBand;
    // Borrowed: each cell owns the columns its layout made.
    esColumn* m_pFirstColumn;
    esColumn* m_pLastColumn;
};

class esBaseParaRow : public esBaseRow
{
public:
    // The paragraph is borrowed: it owns the row.
    explicit esBaseParaRow(esPara* para);
    ES_TEXT_IDENTITY(esBaseParaRow)

    virtual int GetDescent() const { return 0; }
    virtual int GetAscent() const { return height(); }

    esPara* GetPara() const;
    // Paragraph rows: the nearest place of the row at pt (relative to the row); the row's end is
    // a row end (trim 1) unless the row is its paragraph's last. Blank rows take no caret.
    int ResetCaretPos(zPoint pt, esCaret* caret) override;
    // No owner, or the owner paragraph is hidden.
    int IsHidden() const;
    int IsLeadRow() const { return (m_dwFlags & ES_ROW_LEAD) ? 1 : 0; }

protected:
    // In an edit mode showing marks: corner brackets above the first row of a run of answer-space
    // paragraphs and below its last, across the column.
    void draw_blank_edge(esRender* render, int x, int y, esDrawInfo* info);

public:

    // Row flags shared by the paragraph and blank rows.
    static const DWORD ES_ROW_DROPCAP = 0x10;
    static const DWORD ES_ROW_LEAD = 0x20;
    static const DWORD ES_BLANK_INVISIBLE = 0x100;
    static const DWORD ES_BLANK_FITS = 0x400;
    static const DWORD ES_BLANK_SPLIT = 0x800;

    DWORD m_dwFlags;
    // The paragraph's next row; the paragraph keeps the chain.
    esBaseParaRow* m_pNextRow;
};

class esBlankRow : public esBaseParaRow
{
public:
    // Flags and heights from the info (all 0 without one).
    esBlankRow(esPara* para, const BLANKINFO* info);
    ES_TEXT_IDENTITY(esBlankRow)

    void OffXY(int& x, int& y) override;
    // Only with draw info: the answer-space marks at the column origin (x, y).
    void Draw(esRender* render, int x, int y, esDrawInfo* info);
    // Answer space shows nothing in the play scene.
    void Load(elfPage* page, elfSubject* subject, int x, int y) override;

    DWORD GetBlankFlag() const { return m_dwFlags & 0xC00; }
    // Top and bottom; with limit set a height below the wanted one becomes the wanted height.
    // The minimum never exceeds the wanted height. Answers bottom.
    int SetLocation(int top, int bottom, int limit);
    // Rows with flag 0x100 or 0x800 add their height and used height to placed and their used
    // and wanted height to wanted.
    void GetBlanks(int& placed, int& wanted) const;
    // Takes this row's share of the column's spare space (see the .cpp); the height change.
    int SetBlanks(int& space, int& wanted);

    int m_nUsed;
    int m_nWanted;
    int m_nMinimum;
};
