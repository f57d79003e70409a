#pragma once
// The guide lines of a canvas. This share is the guide lines' option word, which the view reads
// for the dot grid's style and the reference mode; the guide lines themselves, their origin,
// drawing and snapping build on it. The canvas embeds one and owns it.
#include <windows.h>
#include <gdiplus.h>

#include <vector>
#include "base/znocopy.h"

class esCanvas;
class esDocPage;
class esRender;
class esSnapManager;
class esStyleSheet;
class esUndo;
class zArchive;

// The guide lines' option as callers read it: the option word and the origin.
struct tag_REFLINE_OPTION
{
    DWORD dwFlags = 0;
    float xOrigin = 0;
    float yOrigin = 0;
};
// Undo keeps the option as its 12 raw bytes.
static_assert(sizeof(tag_REFLINE_OPTION) == 12);

// Bits of the option word.
enum : DWORD
{
    ES_REFLINE_GRID_STYLE = 0x30,  // the dot grid's style
    ES_REFLINE_Y_REVERSED = 0x40,
    ES_REFLINE_X_REVERSED = 0x80,
    ES_REFLINE_MODE = 0xFF00,      // the reference mode
    ES_REFLINE_ARROWS = 0x10000,   // arrows at the origin
    ES_REFLINE_ORIGIN_KIND = 0x0F, // where the origin lies, below
};

// Origin kinds: corners and centre of the page's client area, or the custom origin point. Other
// values act as the top-left corner.
constexpr DWORD ES_REFLINE_ORG_TOPLEFT = 0;
constexpr DWORD ES_REFLINE_ORG_TOPRIGHT = 1;
constexpr DWORD ES_REFLINE_ORG_BOTTOMLEFT = 2;
constexpr DWORD ES_REFLINE_ORG_BOTTOMRIGHT = 3;
constexpr DWORD ES_REFLINE_ORG_CENTRE = 4;
constexpr DWORD ES_REFLINE_ORG_CUSTOM = 5;

// Undo records the canvas keeps for its guide lines (esUnData blocks, read by esRefLine::Undata):
// a line removed ({int index, int position}), a line added (WORD index), a line moved
// ({int index, int old position}), all lines cleared (the Clear block) and its reverse, and the
// option word with the origin (12 bytes).
constexpr WORD ES_UNDO_REFLINE_REMOVE_H = 0x3141;
constexpr WORD ES_UNDO_REFLINE_ADD_H = 0x3142;
constexpr WORD ES_UNDO_REFLINE_REMOVE_V = 0x3143;
constexpr WORD ES_UNDO_REFLINE_ADD_V = 0x3144;
constexpr WORD ES_UNDO_REFLINE_POS_H = 0x3145;
constexpr WORD ES_UNDO_REFLINE_POS_V = 0x3146;
constexpr WORD ES_UNDO_REFLINE_RECLEAR = 0x3147;
constexpr WORD ES_UNDO_REFLINE_CLEAR = 0x3148;
constexpr WORD ES_UNDO_REFLINE_OPTION = 0x400D;
// The most lines of one orientation.
constexpr size_t ES_REFLINE_MAX_LINES = 4095;

class esRefLine
{
public:
    // The canvas is borrowed: it owns the guide lines (null for free-standing ones).
    // New lines show the origin arrows and the default grid style.
    explicit esRefLine(esCanvas* canvas)
        : m_pCanvas(canvas), m_dwOption(ES_REFLINE_ARROWS | ((DWORD)(m_def_grid_state & 3) << 4))
    {
    }
    Z_NO_COPY(esRefLine);

    // The grid style (bits 0-1) new guide lines start with; the user's choice is kept in the
    // profile.
    static int m_def_grid_state;

    // A line in either direction.
    bool IsHasRefline() const { return !m_horz.empty() || !m_vert.empty(); }
    // Null without a canvas.
    esCanvas* GetCanvas() const { return m_pCanvas; }
    // The option word.
    DWORD GetRefLine() const { return m_dwOption; }
    void SetRefLine(DWORD option) { m_dwOption = option; }
    // A copy of the option with the origin, in the canvas's coordinates.
    void GetRefLine(tag_REFLINE_OPTION& option) const
    {
        option.dwFlags = m_dwOption;
        option.xOrigin = m_ptOrigin.X;
        option.yOrigin = m_ptOrigin.Y;
    }
    void SetOrigin(float x, float y)
    {
        m_ptOrigin.X = x;
        m_ptOrigin.Y = y;
    }

    // The origin of the coordinates on the page: the custom point for kind 5 or without a page,
    // else the corner or centre of the page's client area that the kind names, taken into the
    // canvas's coordinates when the lines belong to one.
    Gdiplus::PointF GetCurrentOrigin(esDocPage* page) const;
    // The custom origin point while a second origin is shown, else null.
    const Gdiplus::PointF* GetOtherOrg() const { return m_bOtherOrg ? &m_ptOrigin : nullptr; }
    void SetOtherOrg(BOOL on) { m_bOtherOrg = on; }
    // The lines across the render's visible clip, one pixel past their position, in the colour
    // (ARGB); dash 1 to 4 picks a dashed pattern, any other value draws them solid.
    void DrawRefline(esRender* render, DWORD colour, WORD dash);

    // The lines' positions, horizontal lines by their y, vertical ones by their x.
    const std::vector<int>& GetLines(int horizontal) const { return horizontal ? m_horz : m_vert; }
    void SetLines(int horizontal, std::vector<int> positions) { (horizontal ? m_horz : m_vert) = std::move(positions); }
    // The line nearest the page point within tol (horizontal lines first, the earlier line on a
    // tie; a line exactly tol away is not hit): horizontal and index name it, the point moves
    // onto it, and the result is 1. Else 0 and nothing is written.
    int HitTestRefline(POINT& pt, int& horizontal, int& index, int tol) const;
    // A dragged rectangle pulled onto the lines within tol of its edges: delta's y moves its top
    // or bottom onto a horizontal line (bit 2 of the result), delta's x its left or right onto a
    // vertical one (bit 1); a later match overwrites an earlier one. 0 when nothing snapped.
    int HitTestSnap(const RECT* rect, POINT& delta, int tol) const;
    // Offers the lines near the rectangle's edges (and its middle once it is larger than tol) to
    // the snap manager as alignment targets: horizontal lines up to tol away, vertical lines
    // below tol.
    void LoadRefLines(esSnapManager* snap, const RECT* rect, int tol) const;
    // Moves one line; with a history and a canvas the old position is recorded there first.
    // 0 for an index that names no line or an unchanged position.
    int SetAt(int horizontal, int index, int position, esUndo* undo);
    // A new last line at position; 0 when that orientation is full or already has a line there.
    // With a history and a canvas the addition is recorded.
    int AddNew(int horizontal, int position, esUndo* undo);
    // Removes one line, recorded likewise; 0 for an index that names no line.
    int RemoveAt(int horizontal, int index, esUndo* undo);
    // Removes every line; with a history and a canvas the lines are recorded first.
    void Clear(esUndo* undo);
    // Puts a removed line back at its index (the undo of RemoveAt); 0 when the index lies past
    // the end.
    int InsertAt(int horizontal, int index, int position);
    // New option word and origin; with the open history and a canvas the old ones are recorded.
    void SetRefLine(const tag_REFLINE_OPTION& option);
    // Undoes one of the records above and turns it into its opposite; the result is the reverse
    // block (data itself when it was exchanged in place, else a new malloc'ed block or null).
    // Damaged or foreign records change nothing and give data back.
    void* Undata(WORD& code, void* data, int& size);
    static bool IsRefLineUndoCode(WORD code)
    {
        return (code >= ES_UNDO_REFLINE_REMOVE_H && code <= ES_UNDO_REFLINE_CLEAR) || code == ES_UNDO_REFLINE_OPTION;
    }
    // Old files keep the origin as a point and the guide kind and axis directions in a flag word.
    void SetCoorInfo_forOld(POINT origin, WORD flags);
    // The option word and origin (files before 1.7.0.13: a flag byte and a point; before 1.6.5.9:
    // nothing), the two counts, the horizontal then the vertical positions. A stored count above
    // the limit or negative raises the memory exception; a failed read leaves the lines as they
    // were.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Same option, origin and lines in the same order.
    int IsEqual(const esRefLine* other) const;

private:
    // The Clear block of the current lines: the two counts (WORD), then the positions (int).
    BYTE* MakeClearBlock(int& size) const;
    void RecordData(esUndo* undo, WORD code, const void* data, int size) const;

    esCanvas* m_pCanvas;
    BOOL m_bOtherOrg = 0;
    DWORD m_dwOption;
    // The custom origin, in the canvas's coordinates.
    Gdiplus::PointF m_ptOrigin{0, 0};
    std::vector<int> m_horz;
    std::vector<int> m_vert;
};
