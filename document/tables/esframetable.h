#pragma once
// A main table standing in a frame of its own: the table of a canvas table segment, and the
// header and footer frames of pages. It lays itself out by its owner (a segment gives it the
// rectangle and any height; a header frame has one paper's height at most and starts from 2000),
// draws, loads into the play scene, hit-tests, moves the caret between rows and resizes a
// column by dragging its border (segments only).
//
// Stored record: the main table's (its type code 384, then the table part).
#include <windows.h>
#include "base/zgeometry.h"
#include "document/tables/estable.h"

class esCaret;
class esCell;
class esDrawInfo;
class esTextUI;
class esRender;
class elfPage;
class elfSubject;

class esFrameTable : public esMainTable
{
public:
    esFrameTable();
    // A controller still editing the frame lets it go first.
    ~esFrameTable() override;

    ES_TEXT_IDENTITY(esFrameTable)

    // The grid for a frame: the cells built by CreateItem(size) for rect's width, then width and
    // height at least 1000, the origin rect's top-left.
    void Create(esStyleSheet* sheet, const RECT& rect, DWORD size);
    // Only when modified and not locked: every cell laid out in one flow. A segment owner first
    // gives its rectangle (height kept, no height limit); other owners have at most 118800 and
    // start from 2000. The height becomes what the cells need; the table is left clean. Without
    // a sheet the table cannot measure and stays modified.
    void RecalcLayout() override;
    // Background, cell backgrounds, the cells' columns, grid lines and the editor's marks at the
    // table's origin moved by (x, y), inside the render's clip; a table that stays modified
    // after its layout draws nothing.
    void Draw(esRender* render, int x, int y);
    // The visible columns of the cells whose rectangles meet the clip.
    void DrawContent(esRender* render, esDrawInfo* info, int x, int y);
    // The play-scene form: per cell meeting the scene page a subject with the table's and cell's
    // backgrounds, the cell's text and its grid lines (esheader_scene.cpp).
    void Load(elfPage* scene, elfSubject* subject, int x, int y);
    // 1 when a laid-out column of a cell holds pt (owner coordinates); 0 while modified.
    int HitTest(zPoint pt) const;
    // The caret on the laid-out row nearest (x, y) in owner coordinates; a modified frame leaves
    // the caret as it is. A null caret is made here and belongs to the caller.
    esCaret* HitTestCaret(int x, int y, esCaret* caret, int localPage, int flag) override;
    using esMainTable::HitTestCaret;
    // A vertical caret move (38 up, other keys down) that left cell at pt (the frame's
    // coordinates) goes on in the cell of the grid row above or below, in the grid column under
    // pt.x; 0 outside the grid or when that cell has no paragraph. 1 when the caret was placed.
    int CaretVertMove(zPoint pt, esCell* cell, esCaret* caret, UINT key);
    // The border right of column line - 1 dragged by delta (segment tables only, else 0): the
    // column keeps at least 800, its old stored width recorded under 0xEF03, the table and the
    // segment widen by the change. A line <= 0 changes nothing and answers 1.
    int OnMoveCol(int line, int delta);
    // (x, y, width, height): the users hold the table at the origin.
    void GetRect(zRect& rect) const;
    // Level 4 answers the table itself.
    esObject* SearchUp(UINT level) override;

    // The first cell's style (the style of a one-cell header frame).
    WORD GetCellStyle() const;
    void SetCellStyle(WORD style);
    // The first cell; null before Initialize, Create or a record made one. Owned by the table.
    esCell* GetCell() const { return m_pFirstCell; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // The owner sets the frame's place and size.
    using esMainTable::m_nWidth;
    using esMainTable::m_nHeight;

    // The edit controller while the frame is edited (borrowed; set by the controller).
    void SetUI(esTextUI* ui) { m_pUI = ui; }
    esTextUI* GetUI() const { return m_pUI; }
    // The controller learns of every change first: its cached rows are the frame's.
    void SetModifiedFlags(int force) override;

private:
    esTextUI* m_pUI = nullptr;
};
