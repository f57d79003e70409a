#pragma once
// The rectangle segment of a shape group (esSegGroupRect, 0xB001) and the grid of a repeat
// group (esShapeRepeater).
//
// The group's rectangle is a plain rectangle segment whose two corners are the group's extent in
// its own space and whose matrix carries the moves, scales and turns of the whole group until
// the group pushes them down into its members. Its kind is the low nibble of the rectangle's
// flags byte; bit 0 of that byte marks a symbol group with a framed part.
//
// Stored after the rectangle's record: two reserved DWORDs (the second first), absent before
// file version 1.9.9.45. serialize_data is the compact form the group's ungroup undo data
// carries: the matrix record, the two corners (int32 x, y), the flags byte and the lock scale.
//
// A repeater stores left and top (absent up to file version 1.7.5.16), cell width and height
// (int32), the horizontal and vertical gaps (int16), columns and rows (WORD).
#include "document/segments/essegrect.h"

#include <vector>

class esLineList;
class esShapeGroup;
class esShapeRepeater;

const WORD ES_SEG_GROUP_RECT = 0xB001;

class esSegGroupRect : public esSegRect
{
public:
    // No corners; code 0xB001.
    esSegGroupRect();
    // Both corners at pt.
    explicit esSegGroupRect(const zPoint& pt);

    ZOBJECT_IDENTITY_DECL(esSegGroupRect);

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // LoadProp: nothing for the frame of a repeating group (its handle style is not the user's to set).
    ES_SEG_PROP_OVERRIDES;
    // The rectangle's bracket, with the group told first; a repeater's column and row counts
    // travel with it (recorded for undo when a history is open, else put back at once).
    void unMPSave(zArchive& ar) override;
    // The outline filled with a light 50 percent hatch, so the group's extent shows.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // The rectangle's handles under the group's own matrix; 0 outside a group.
    int GetCtlPts(esVertexList* list, int mode) override;
    // p taken back through the matrix, inside the corners grown by tolerance: 1.
    int PtInRect(zPoint p, int tolerance) const;
    // The first corner through the matrix.
    POINT LeftTop() const;
    // The rectangle's part, and the reserved words from another group rectangle.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The segment's steps, then the rectangle fits the repeater again (not when a move begins).
    void MatrixProc(UINT code) override;
    // Resizes the group by scaling its content through the matrix; in repeat mode a dragged side
    // snaps to whole cells and sets the cell count instead (handles as esSegRect's).
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // Vertex editing: handle 0 answers 3, handle 1 moves the second corner to the snap point
    // (1), other handles 2.
    int SetPointPos(esSnapManager* manager, int handle, UINT keys, Gdiplus::Matrix* m) override;
    // One corner handle (acme number below 16) moved through MovePoint: 1; else 0.
    int MoveAcmePoints(esVertexGroup* group, POINT* pts, int n) override;

    // The corners become r where they differ: 1 and the segment modified; else 0.
    int ResetSize(const RECT* r);
    // Fits the rectangle to the owning group's repeater: the offset to the first cell goes into
    // the matrix and the size becomes the grid's. With whenIdle, nothing during a move.
    void Normalize(int whenIdle);
    // The compact form of the ungroup undo data (see above). Damaged data raises the memory
    // exception.
    void serialize_data(zArchive& ar);

    // The low nibble of the flags byte.
    int GetKind() const { return m_btRectFlags & 0x0F; }
    void SetFlagBits(BYTE bits) { m_btRectFlags |= bits; }

    DWORD m_dwReserved0 = 0;
    DWORD m_dwReserved1 = 0;

private:
    // The owning group's repeater, or null.
    esShapeRepeater* GetRepeater() const;
    // The owning group's repeat bits (flags & 0x7000); 0 without a group.
    DWORD GetRepeatMode() const;
};

class esShapeRepeater
{
public:
    esShapeRepeater() = default;
    esShapeRepeater(short gapX, short gapY) : m_sGapX(gapX), m_sGapY(gapY) {}
    esShapeRepeater(const esShapeRepeater&) = default;
    esShapeRepeater& operator=(const esShapeRepeater&) = default;
    virtual ~esShapeRepeater() = default;

    // The first cell becomes r.
    void InitializeSize(const RECT* r);
    // Cell size, gaps and counts equal; where the first cell lies does not count.
    int IsEqual(const esShapeRepeater* other) const;
    // The first cell; with withGap grown by the gaps to the right and bottom.
    zRect GetCellBox(int withGap) const;
    // The whole grid: counts (0 taken as 1) times the pitch, less one gap.
    zSize GetSize() const;
    // The cell under p (the frame's local space): p becomes the cell's offset from the first
    // cell and the result is 1; 0 outside the grid, in a ring's inner cells (mode 0x7000) or
    // without a positive pitch.
    int MapPoint(DWORD mode, POINT& p) const;
    // A dragged right (side not 0) or left (side 0) edge snapped to whole cells; the column
    // count follows. A negative side, or no positive pitch, leaves pos and the count alone.
    int AdjustHorz(int pos, int left, int right, int side);
    // The same down the rows.
    int AdjustVert(int pos, int top, int bottom, int side);
    // The offsets of the visited cells for a repeat mode (the group's flags & 0xF000), in
    // walking order: none for mode 0 or without a positive pitch; a ring's inner cells skipped.
    std::vector<POINT> GetCellOffsets(DWORD mode) const;
    // lines appended to out once per visited cell, moved by the cell's offset.
    void LoadLines(DWORD mode, esLineList* out, esLineList* lines) const;
    // The group's members (less its control shapes, and in tool mode those hidden from tools)
    // drawn once per visited cell, moved by the cell's offset and the frame's shift from the
    // first cell.
    void Draw(esShapeGroup* group, esRender* render) const;
    // One subject per visited cell under subject, over the first cell, holding the members
    // (less control shapes) and moved to its cell through its matrix.
    void Load(esShapeGroup* group, elfPage* page, elfSubject* subject) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet);

    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    short m_sGapX = 0;
    short m_sGapY = 0;
    WORD m_wCols = 1;
    WORD m_wRows = 1;
};
