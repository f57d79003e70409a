#pragma once
// The column settings of a multi-column cell (esColumnInfo): how many columns, their widths and
// the gaps between them, the separator line and the column background, with their stored record
// and their undo records.
//
// Widths and gaps are kept in design units: the width the settings were made for (the design
// width) maps onto the width the columns are laid out in (the applied width). A design width of
// 0 stands for the applied width itself, so that no scale ever divides by 0.
//
// The record owns its two arrays. It is not copyable: a copy that shared the arrays would free
// them twice; Clone makes the deep copy callers need.
//
// A stored record is outside input: a short record raises the memory exception through the
// archive, and the object keeps its previous arrays until the whole record has been read.
#include <windows.h>
#include "base/znocopy.h"

class esColumn;
class elfPage;
class elfSubject;
class esObject;
class esRender;
class esStyleSheet;
class zArchive;

// Undo codes of the settings' fields; the owning cell records them under its own identifier and
// hands them back to Undo.
enum : WORD
{
    ES_UNDO_COLINFO_FILL = 28676,
    ES_UNDO_COLINFO_LINESTYLE = 28677,
    ES_UNDO_COLINFO_LINECOLOR = 28678,
    ES_UNDO_COLINFO_MODE = 28679,
    ES_UNDO_COLINFO_DESIGN = 28680,
};

class esColumnInfo
{
public:
    // Mode flags.
    enum : BYTE
    {
        // Every column takes the first width and every gap the first gap.
        MODE_SHARED = 0x1,
        // Settings that came from a file older than the mode flags.
        MODE_OLD_FILE = 0x2,
    };
    // The first version whose record carries the mode flags.
    static constexpr DWORD VERSION_MODE_FLAGS = 0x01060509;
    // Versions up to this one store no design width.
    static constexpr DWORD VERSION_NO_DESIGN = 0x0107020F;

    // Count 0, mode 0, line style 3, no colours, widths 0, no arrays.
    esColumnInfo();
    ~esColumnInfo();
    // Sharing the arrays would free them twice: use Clone.
    Z_NO_COPY(esColumnInfo);

    // A new record (the caller owns it) with the count, line style, colours, widths and gaps;
    // neither the mode flags nor the applied and design widths.
    esColumnInfo* Clone() const;

    // Copies of both arrays (gaps only for more than one column); a design width of 0 becomes
    // the sum of all widths and gaps.
    void SetColumnInfo(const DWORD* widths, const DWORD* gaps, BYTE count, int designWidth);
    // The applied width; the design width follows it while it is still 0.
    void SetApplyWidth(int width);

    // Scaled to the applied width; 0 beyond the count.
    int GetColumnWidth(int i) const;
    // The gap after column i, scaled; 0 for the last column and beyond.
    int GetColumnOffset(int i) const;
    // Every scaled width and gap, always from the arrays (room for count and count - 1 values);
    // the count.
    int GetWidthsAndOffsets(DWORD* widths, DWORD* gaps) const;
    int IsEqualColumnWidth() const;
    // Count, colours, line style, mode flags, widths and gaps (only the first of each when
    // shared).
    int IsEqual(const esColumnInfo* other) const;

    // Takes other's line style, colours and mode flags and a design width of the cell's
    // paragraph width ÷ 40, each change recorded in the open history under the cell. 0 (and
    // nothing changed) unless the count, widths and gaps already equal other's.
    int SetColumnInfo(const esColumnInfo* other, esObject* cell, int paragraphWidth);
    // Writes the code and the current value to out and restores the value read from in; 0 for
    // a code that is not the settings'.
    int Undo(WORD code, zArchive& out, zArchive& in);

    // The stored record (see the .cpp for the fields and the versions).
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // The record without a sheet in a new malloc block the caller owns; its length in length.
    BYTE* GetData(int& length);
    // A new record (the caller owns it) read from such bytes; a damaged record raises the
    // memory exception.
    static esColumnInfo* Create(const BYTE* data, int length);

    // The background and the separator of one column of the cell whose column area is given.
    void Draw(esRender* render, esColumn* column, const RECT* area) const;
    // The same into the play scene: the background as a filled rectangle, the separator as a
    // pen with a one-line path.
    void Load(esColumn* column, elfPage* page, elfSubject* subject, const RECT* area) const;

    BYTE GetCount() const { return m_byCount; }
    // The caller that has read the stored count byte itself stores it here before Serialize.
    void SetCount(BYTE count) { m_byCount = count; }
    BYTE GetModeFlags() const { return m_byMode; }
    void SetModeFlags(BYTE mode) { m_byMode = mode; }
    int IsShared() const { return (m_byMode & MODE_SHARED) ? 1 : 0; }
    BYTE GetLineStyle() const { return m_byLineStyle; }
    void SetLineStyle(BYTE style) { m_byLineStyle = style; }
    DWORD GetLineColor() const { return m_dwLineColor; }
    void SetLineColor(DWORD colour) { m_dwLineColor = colour; }
    DWORD GetFillColor() const { return m_dwFillColor; }
    void SetFillColor(DWORD colour) { m_dwFillColor = colour; }
    int GetApplyWidth() const { return m_nApplyWidth; }
    int GetDesignWidth() const { return m_nDesignWidth; }
    // The stored (unscaled) values; 0 beyond the arrays.
    DWORD GetStoredWidth(int i) const;
    DWORD GetStoredGap(int i) const;

private:
    // value × applied width ÷ design width, with the applied width standing in for a design
    // width of 0.
    int Scale(DWORD value) const;
    // Frees the arrays and takes the given ones (owned, new[]).
    void TakeArrays(DWORD* widths, DWORD* gaps);

    BYTE m_byCount;
    BYTE m_byMode;
    // Pen width index in bits 0-3, dash style in bits 4-7.
    BYTE m_byLineStyle;
    // 0: no separator.
    DWORD m_dwLineColor;
    // 0: no background.
    DWORD m_dwFillColor;
    int m_nApplyWidth;
    int m_nDesignWidth;
    // Owned, new[]: count widths and count - 1 gaps (null when there are none).
    DWORD* m_pWidths;
    DWORD* m_pGaps;
};
