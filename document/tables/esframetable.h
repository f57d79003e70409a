#pragma once
// The one-cell text table of headers and footers, in the least form the document's headers and
// footers need: its frame (position, width, height), its cell's style and its cell of
// paragraphs, laid out in the frame's width and drawn through the paragraph drawing. The grid,
// editing and the rest of the table's behaviour come with the tables area.
//
// Stored record: int32 x, int32 y, int32 width, int32 height, WORD cell style, BYTE 1, the
// cell's type word and box when the frame holds text (0 alone for one empty line), then the
// object part (undo snapshots only).
#include <windows.h>
#include <memory>
#include "document/core/esobject.h"

class esCaret;
class esCell;
class esLayouter;
class esTextUI;
class esLayoutInfo;
class esRender;
class elfPage;
class elfSubject;
class ndSheet;
class ndNode;

class esFrameTable : public esObject
{
public:
    esFrameTable();
    esFrameTable(const esFrameTable&) = delete;
    esFrameTable& operator=(const esFrameTable&) = delete;
    // The layout's columns go before the paragraphs whose rows point at them; a controller still
    // editing the frame lets it go first.
    ~esFrameTable() override;

    static const WCHAR classid_esFrameTable[];
    static const WCHAR* ID() { return classid_esFrameTable; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override { return ID(); }

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Marks the cell's style in the sheet.
    void CollectStyles(esStyleSheet* sheet, WORD mark) const;
    // Width and height of at least 1000 units; the cell with one empty paragraph when missing.
    void Initialize(esStyleSheet* sheet, LONG width, LONG height);
    // Only when modified: the paragraphs are laid out in the frame's width (at most 118800
    // high) with the frame's sheet and the height becomes the content's, at least 2000; the
    // frame's flag and its cell's are cleared. Without a sheet (none given to Initialize, a
    // record or Draw) the frame cannot measure and stays modified.
    void RecalcLayout();
    // The paragraphs at the frame's place moved by (x, y); a modified frame is laid out first
    // (with the render's sheet when it has none) and drawn only when that cleared the flag.
    void Draw(esRender* render, int x, int y);
    // The same paragraphs into subject of the play-mode scene, laid out first with the scene's
    // sheet when needed (esheader_scene.cpp).
    void Load(elfPage* scene, elfSubject* subject, int x, int y);
    // (x, y, x + width, y + height).
    RECT GetBounds() const;
    // Mark-up of a one-cell table: its cell as a "cell" node (estable_eml.cpp).
    void OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const;

    WORD GetCellStyle() const { return m_wCellStyle; }
    void SetCellStyle(WORD style) { m_wCellStyle = style; }
    // The cell of paragraphs; null until Initialize or a record made it. Owned.
    esCell* GetCell() const { return m_pCell.get(); }
    // The sheet given to Initialize, a record or Draw; null before. Borrowed.
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }

    // The edit controller while the frame is edited (borrowed; set by the controller).
    void SetUI(esTextUI* ui) { m_pUI = ui; }
    esTextUI* GetUI() const { return m_pUI; }
    // The controller learns of every change first: its cached rows are the frame's.
    void SetModifiedFlags(int force) override;
    // The caret on the laid-out row nearest (x, y) in page coordinates; a modified frame leaves
    // the caret as it is. A null caret is made here and belongs to the caller.
    esCaret* HitTestCaret(int x, int y, esCaret* caret, int localPage, int flag);
    // A vertical caret move (38 up, other keys down) that left cell at pt (the frame's
    // coordinates) goes on in the cell of the grid row above or below, in the grid column under
    // pt.x; 0 when that row lies outside the grid (the frame holds one row) or the cell has no
    // paragraph. 1 when the caret was placed.
    int CaretVertMove(zPoint pt, esCell* cell, esCaret* caret, UINT key);

    LONG m_nX;
    LONG m_nY;
    LONG m_nWidth;
    LONG m_nHeight;

private:
    // Drops the rows of the last layout and the columns they point at.
    void ClearLayout();

    WORD m_wCellStyle;
    std::unique_ptr<esCell> m_pCell;
    // The sheet the paragraphs' styles index; borrowed from the document that owns the frame.
    esStyleSheet* m_pSheet = nullptr;
    esTextUI* m_pUI = nullptr;
    // The last layout's driver and its record: its column items own the columns the rows name.
    std::unique_ptr<esLayoutInfo> m_pLayoutInfo;
    std::unique_ptr<esLayouter> m_pLayouter;
};
