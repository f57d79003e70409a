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

class esShapeRepeater;

const WORD ES_SEG_GROUP_RECT = 0xB001;

class esSegGroupRect : public esSegRect
{
public:
    // No corners; code 0xB001.
    esSegGroupRect();
    // Both corners at pt.
    explicit esSegGroupRect(const zPoint& pt);

    static const WCHAR classid_esSegGroupRect[];
    static const WCHAR* ID() { return classid_esSegGroupRect; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The rectangle's part, and the reserved words from another group rectangle.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The segment's steps, then the rectangle fits the repeater again (not when a move begins).
    void MatrixProc(UINT code) override;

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
