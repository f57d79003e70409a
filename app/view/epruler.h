#pragma once
// The ruler strips of the editor view: a horizontal strip above the client area, a vertical one
// to its left and a corner box where they meet, drawn into the view's non-client area through a
// window DC. Two faces: the page ruler, centimetres from the document's origin over the page's
// extent and the measured area; and, while the origin option asks for text mode and the caret
// is in a text, the text ruler: centimetres from the text's left edge, the paragraph's indent
// markers and tab stops, the default tabs and a table's borders. The ruler also answers where a
// point of the top strip hits a marker and runs the drags of the markers and the stops.
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/segments/esrefline.h"

class epUIViewAgent;
// The agent's current tab kind (the ruler's header does not take the agent's).
int epUIAgentTabKind();
class esTable;
struct tag_UIMETRICS;
struct tag_TABLELINE;

// Lengths along the transform's x and y rows (its m11, m12 and m21, m22), rounded half away
// from zero, with the sign of x.
int epMatrixLengthX(const Gdiplus::Matrix* m, int x);
int epMatrixLengthY(const Gdiplus::Matrix* m, int x);
// The inverse lengths: the document length whose image along the row is x pixels long.
int epMatrixUnlengthX(const Gdiplus::Matrix* m, int x);
int epMatrixUnlengthY(const Gdiplus::Matrix* m, int x);
// x scaled by m11 alone (0 when m11 is next to nothing).
int epMatrixScaleX(const Gdiplus::Matrix* m, int x);

// Every how many centimetres the text ruler writes a label at this zoom: 1, 2, 4 or 8.
int epTextLabelStep(int zoom);

// The text ruler's units, in the order of the corner's menu and its cycle.
enum epRulerUnit
{
    EP_RULER_MM = 0,
    EP_RULER_CM = 1,
    EP_RULER_INCH = 2,
    EP_RULER_POINT = 3,
    EP_RULER_CHAR = 4,
    EP_RULER_PIXEL = 5,
    EP_RULER_UNITS = 6,
};
// One labelled step of the text ruler in a unit: its length in document units and the number
// each step adds to the labels (a centimetre writes 1, 2, 3; millimetres 10, 20, 30).
struct epRulerStep
{
    int length = 4000, label = 1;
};
epRulerStep epRulerUnitStep(int unit);

// The geometry of an indent drag, in document units: the value dragged, where its marker
// stands (from the text's left edge) and how far it may go either way. Codes: 1 first-line
// indent, 6 left indent, 7 both together, 8 right indent (measured from the right edge).
struct epIndentDrag
{
    int value = 0, reference = 0, lowest = 0, highest = 0;
};
epIndentDrag epIndentDragLimits(int code, int first, int left, int right, int width);
// A dragged value on the snap grid: down to a multiple of unit (half of it with ctrl) unless
// shift is held, then into 0 ... 1000000.
int epRulerSnap(int value, int unit, bool shift, bool ctrl);
// The 10 x 6 picture of a tab kind with its top-left at (x, y).
void epDrawTabGlyph(HDC dc, int x, int y, int kind, COLORREF colour);
// The 17 x 17 picture of the axes' directions (0 x right and y down; 1 y up; 2 x left; 3 both
// turned) with its top-left at (x, y): two arrows from the corner the origin stands in.
void epDrawAxisGlyph(HDC dc, int x, int y, int axis, COLORREF colour);

class epRuler
{
public:
    // The agent is borrowed: it owns the ruler.
    explicit epRuler(epUIViewAgent* agent);
    Z_NO_COPY(epRuler);
    ~epRuler() = default;

    // The width of the strips in pixels, always odd (23 at 96 dpi); 0 before the first ruler.
    static int GetWidth() { return m_nWidth; }
    epUIViewAgent* GetAgent() const { return m_pAgent; }
    double GetWidthRatio() const { return m_dWidthRatio; }

    // Recomputes the layout: 1 on success; 0 while suspended, without a document, while the
    // document is not laid out, or in text mode without a laid-out text at the caret. A
    // failure keeps the previous layout.
    int Update();
    // Draws the requested parts (horz the top strip, vert the left one, corner the box); each
    // strip drawn takes its cursor mark (the agent's ruler marks) away.
    void Draw(int singlePage, int horz, int vert, int corner);
    // Draws only what changed since it was last drawn: a strip whose scale has other inputs
    // (its length, the extent, the origin, the zoom, the colours), the corner once after a
    // clear. A view paint leaves the strips alone when nothing of theirs moved.
    void Refresh(int singlePage);
    // Forgets what the strips show (their pixels were lost): the next Refresh draws them all.
    void Forget();
    // How many times a strip's scale was drawn, for the tests of what a paint redraws.
    int GetScaleDraws(int horizontal) const { return m_nScaleDraws[horizontal ? 1 : 0]; }
    // Fills the strips and the corner with the ruler's background (nothing while the rulers are
    // hidden: there are no strips then).
    void Clear();
    void Suspend(int on) { m_nSuspended = on; }
    // The unit the text ruler counts in (epRulerUnit); out-of-range values wrap into it.
    int GetUnit() const { return m_nUnit; }
    void SetUnit(int unit) { m_nUnit = ((unit % EP_RULER_UNITS) + EP_RULER_UNITS) % EP_RULER_UNITS; }

    // The layout of the last Update, client coordinates: what is measured (the page's text
    // area, a free canvas's frame, the client area of an embedded document), the page's extent
    // united with it, and the origin.
    const zRect& GetArea() const { return m_rcArea; }
    const zRect& GetExtent() const { return m_rcExtent; }
    Gdiplus::PointF GetOrigin() const { return Gdiplus::PointF(m_option.xOrigin, m_option.yOrigin); }
    const Gdiplus::Matrix* GetMatrix() const { return &m_matrix; }

    // ---- the text ruler
    // The caret paragraph's metrics while the text ruler shows, else null (borrowed).
    const tag_UIMETRICS* GetMetrics() const { return m_pMetrics; }
    // Client x of the text ruler's zero: the text's left edge (in a table, the cell's).
    int GetTextOriginX() const;
    esTable* GetTable() const;
    // Document point of the caret's table cell; (0, 0) without a table.
    POINT GetCellOrigin() const;
    // Client x of an indent marker (mask bit 1, 2, 4 or 8) as drawn.
    int GetMarkerX(int marker) const;
    // What a client point of the top strip (y from -width to -1) hits: 0; an indent code (1
    // first line, 6 left alone, 7 left with first line, 8 right); or a tab code (position in
    // bits 0-23, action 3 an existing stop or 1 a new one in bits 24-27, kind in 28-31).
    DWORD HitTest(POINT pt) const;
    // The modal drag of indent marker code under the pressed left button: the new value in
    // out; whether it differs from the old one; -1 without text metrics.
    int DragIndent(int code, int& out);
    // The modal drag of a tab stop (a HitTest tab code): 1 with the new position in out (-1:
    // the stop is to be removed), 0 when nothing is to be done.
    int DragTab(DWORD code, int& out);
    // After an Update, moves one side of the area by delta pixels (1 left, 2 right, 3 top, 4
    // bottom); 0 when the Update fails.
    int MoveEdge(int delta, int side);

    // ---- table borders on the strips
    // Whether a client point of the top strip (horizontal) or the left one hits a movable
    // border mark of the caret's table; with out, also the hit line as the text hit test
    // fills it (owner coordinates, the cell beside the border). 0 during a table-line drag.
    int HitTestTableLine(POINT pt, int horizontal, tag_TABLELINE* out) const;
    // During the drag of line (owner coordinates x, y of the dragged border): the strip's
    // marks follow from a copy of the positions, shifted from the dragged border on (only it
    // when line.nMove is set), and the strip is drawn again. Ignored for another table.
    void UpdateTableDrag(const tag_TABLELINE& line, int x, int y, int singlePage);
    void EndTableDrag();
    int IsTableDragging() const { return !m_tableCopy.empty(); }
    // The border position the strip shows (the drag's copy while one runs).
    int GetShownColPos(int i) const;
    int GetShownRowPos(int i) const;

private:
    // The box around a rectangle mapped through the matrix: the area the ruler marks for a page,
    // a canvas or a text box shown turned or scaled.
    static zRect MappedBounds(const Gdiplus::Matrix& m, const RECT& r);
    // What a strip's pixels follow from; a strip whose key is unchanged shows the right scale.
    struct ScaleKey
    {
        int length = -1, from = 0, to = 0, zero = 0, sign = 0, zoom = 0, unit = 0;
        COLORREF back = 0, scale = 0;
        // The text ruler's inputs: its zero, the markers and stops as drawn, the drag's state.
        int text[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        bool operator==(const ScaleKey& o) const
        {
            return length == o.length && from == o.from && to == o.to && zero == o.zero && sign == o.sign &&
                   zoom == o.zoom && unit == o.unit && back == o.back && scale == o.scale && std::equal(text, text + 8, o.text);
        }
    };
    ScaleKey MakeKey(int horizontal) const;
    // The top strip (horizontal) or the left one, drawn through a memory image.
    void DrawStrip(HDC window, int horizontal, int singlePage);
    void DrawPageScale(HDC dc, int horizontal, int from, int to);
    void DrawCorner(HDC window);
    int UpdateText(Gdiplus::PointF& origin, zRect& area);
    void DrawTextScale(HDC dc, int horizontal, int from, int to);
    void DrawTabs(HDC dc, int from, int to);
    void DrawIndentMarkers(HDC dc, int offset, int mask, const RECT& clip);
    void DrawTableMarks(HDC dc, int horizontal);
    void DrawTextBands(HDC dc, int horizontal, int singlePage);
    void DrawTextCorner(HDC dc);
    void TrackIndent(int code, const epIndentDrag& d, int& value);
    int TrackTab(int kind, int existing, int position, int& last);
    void RedrawTop();
    void WidenRatio(int left, int right);

    static int m_nWidth;
    int m_nSuspended = 0;
    // Centimetres until the user picks another unit.
    int m_nUnit = EP_RULER_CM;
    int m_bEmbedded = 0;
    tag_REFLINE_OPTION m_option;
    epUIViewAgent* m_pAgent;
    zRect m_rcArea;
    zRect m_rcExtent;
    Gdiplus::Matrix m_matrix;
    double m_dWidthRatio;
    tag_UIMETRICS* m_pMetrics = nullptr;
    // While a marker is dragged: the markers drawn shifted (mask) and by how many pixels.
    int m_nDragMask = 0;
    int m_nDragShift = 0;
    // While a tab stop is dragged: the stop's list position hidden (-1 none) and the dragged
    // glyph's position (-1 off the strip) and kind.
    int m_nHiddenTab = -1;
    int m_nDragTabX = -1;
    int m_nDragTabKind = 0;
    // The keys of the strips as last drawn (left, top); length -1 while unknown.
    ScaleKey m_drawn[2];
    bool m_bCornerDrawn = false;
    COLORREF m_cornerColours[2] = {0, 0};
    // What the corner shows: 1 + the tab kind with a text, else -1 - the axes' directions.
    int CornerFace() const { return m_pMetrics ? 1 + epUIAgentTabKind() : -1 - (int)((m_option.dwFlags >> 6) & 3); }
    int m_nCornerFace = 0;
    int m_nScaleDraws[2] = {0, 0};
    // A table-line drag's copy of the borders: columns 0..count, or the rows shown from
    // m_nCopyFirst; its kind (0 columns, 1 rows).
    std::vector<int> m_tableCopy;
    int m_nCopyKind = 0;
    int m_nCopyFirst = 0;
};
