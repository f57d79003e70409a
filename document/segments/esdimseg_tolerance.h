#pragma once
// The geometric tolerance frame (esSegTolerance): one to three rows, each a label box whose
// text lines are the row's cells laid side by side, with the characteristic sign in a square
// cell on the left drawn from the symbol font (rows of one characteristic share it), extra
// rows for the projected-zone height and an identifier, and an optional leader whose first
// segment stays vertical and second horizontal until the user drags them apart.
//
// Stored points: the frame's attach point, or the leader start, the knee and the attach point.
// Stored form after the dimension base with its labels: WORD flags. The geometry fields are
// rebuilt by Build. A record with no label, or a point count of neither form, raises the memory
// exception. Only the first k rows get the sign cell, k the number of nonzero characteristic
// nibbles and never more than the rows there are; a nibble of 15 has no sign.
#include <windows.h>
#include <gdiplus.h>
#include <vector>
#include "document/segments/esdiffer.h"
#include "document/segments/esdimbase.h"
#include "document/segments/esownfields.h"

class esFontSheet;
class esSnapManager;
class esDimenStyle;
namespace eg_graphics
{
class egGraphics;
}

// Bits of the frame's flag word above the three characteristic nibbles.
enum : WORD
{
    ES_TOL_SIGNS = 0x0FFF,
    ES_TOL_OTHER = 0x1000,
    ES_TOL_IDENT = 0x2000,
    ES_TOL_KNEE_Y = 0x4000,
    ES_TOL_KNEE_X = 0x8000,
};
// Undo code of a drag's old flag word.
const WORD ES_UNDO_TOL_FLAGS = 0xF2DB;
// A knee dragged nearer than this to the leader start's x snaps above or below it.
const int ES_TOL_KNEE_SNAP = 400;

class esSegTolerance : public esDimBaseEx
{
public:
    esSegTolerance();
    // Three points at pt for a code with bit 0x0001, else one; one label box per row of the
    // creation context, its height and its identifier (at least one).
    esSegTolerance(const zPoint& pt, WORD tool);

    ZOBJECT_IDENTITY_DECL(esSegTolerance);

    ES_SEG_STORED_OVERRIDES;
    void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) override;
    // Index 1 of the leader form places the frame (1); anything else ends (2).
    int SetPointPos(esSnapManager* snap, int index, UINT flags, Gdiplus::Matrix* m) override;
    // The built outline alone, without the labels' points.
    int GetPts(POINT*& pts, BYTE*& types) override;
    void unMPSave(zArchive& ar) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    // The cells from the creation context, and the characteristic nibbles.
    void InitText(esFontSheet* fonts);

    WORD GetFlags() const { return m_wFlags; }
    int GetLeft() const { return m_nLeft; }
    int GetSymRight() const { return m_nSymRight; }
    int GetTop() const { return m_nTop; }
    int GetRowBottom(int i) const { return i >= 0 && i < 3 ? m_nRowBottom[i] : 0; }
    // The rows that get the sign cell.
    int SignRows() const;

    // The rows the next frame is built from; the tolerance dialog edits it.
    static esDifferContext m_createinfo;

protected:
    void Build(int full) override;
    // The sign of row 0, 1 or 2; 0 for none, for a nibble without a sign and any other row.
    WCHAR GetGcTypeChr(int row) const;
    // The glyphs' font and, each with its point, the signs to draw; measured on g (none: no glyph).
    int SignGlyphs(esFontSheet* fonts, eg_graphics::egGraphics* g, LOGFONTW& lf, std::vector<WORD>& chars,
                   std::vector<Gdiplus::PointF>& at);
    // The built points and kinds to stroke, with the leader's start cap; a collapsed first
    // segment starts the stroke at the knee.
    int StrokeFrom(const esDimenStyle* style, WORD& cap, std::vector<BYTE>& kinds);

    WORD m_wFlags;
    int m_nLeft;
    int m_nSymRight;
    int m_nTop;
    int m_nRowBottom[3];

private:
    ES_OWN_FIELDS(s.m_wFlags);
};
