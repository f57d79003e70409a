#pragma once
// The one-cell text table of headers and footers, in the least form the document's headers and
// footers need: its frame (position, width, height) and its cell's style. The cell's text and
// its layout come with the tables area.
//
// Stored record: int32 x, int32 y, int32 width, int32 height, WORD cell style, then the object
// part (undo snapshots only).
#include <windows.h>
#include "document/core/esobject.h"

class esFrameTable : public esObject
{
public:
    esFrameTable() : m_nX(0), m_nY(0), m_nWidth(0), m_nHeight(0), m_wCellStyle(1) {}
    esFrameTable(const esFrameTable&) = delete;
    esFrameTable& operator=(const esFrameTable&) = delete;

    static const WCHAR classid_esFrameTable[];
    static const WCHAR* ID() { return classid_esFrameTable; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override { return ID(); }

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Marks the cell's style in the sheet.
    void CollectStyles(esStyleSheet* sheet, WORD mark) const;
    // Width and height of at least 1000 units.
    void Initialize(esStyleSheet* sheet, LONG width, LONG height);
    // Lays the frame out; the flag is cleared.
    void RecalcLayout() { EraseModifyFlags(0); }

    WORD GetCellStyle() const { return m_wCellStyle; }
    void SetCellStyle(WORD style) { m_wCellStyle = style; }

    LONG m_nX;
    LONG m_nY;
    LONG m_nWidth;
    LONG m_nHeight;

private:
    WORD m_wCellStyle;
};
