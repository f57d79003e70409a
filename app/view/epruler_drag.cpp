// Where a point of the top strip hits the text ruler, and the modal drags of its indent markers
// and tab stops. The drags only measure: the view turns their results into document changes.
#include "app/view/epruler.h"

#include <afxwin.h>

#include <algorithm>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdragline.h"
#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "ui/controls/xdrager.h"

namespace
{
// One millimetre: the snap unit of the drags.
const int kDragUnit = 400;
// Upper bound epRulerSnap puts on indents and tab positions alike: at 400 units to the millimetre
// this is 2500 mm.
const int kMostIndent = 1000000;
// A tab code packs three things: the position in the low 24 bits, the action in bits 24 to 27 and
// the kind from bit 28 up. The two actions share bit 24 and differ in bit 25, which is the bit
// DragTab tests to tell an existing stop from a new one.
const DWORD kTabPosition = 0x00FFFFFF;
const DWORD kTabAction = 0x0F000000;
const DWORD kTabExisting = 0x03000000;
const DWORD kTabNew = 0x01000000;

bool KeyHeld(int key)
{
    return ::GetKeyState(key) < 0;
}

// As a ruler drag begins: the view's client area, the line drawn down it at x, and the cursor in
// the window's client coordinates (returned).
POINT BeginRulerDrag(epUIViewAgent* agent, HWND hwnd, epDragLine& line, int x, RECT& client)
{
    agent->GetClientRect(&client);
    POINT start;
    ::GetCursorPos(&start);
    ::ScreenToClient(hwnd, &start);
    line.Move(x, client.top, x, client.bottom);
    return start;
}
} // namespace

epIndentDrag epIndentDragLimits(int code, int first, int left, int right, int width)
{
    // Lowest and highest bound the marker's movement from where it stands, not its final value.
    // With width 16000, first 800, left 400 and right 0, a is 12000, so the first-line marker may
    // move from -800 to 11200 and ends between 0 and 12000.
    const int lo = std::min(first, left), hi = std::max(first, left);
    // The text keeps at least a quarter of its width.
    const int a = (int)(0.75 * width);
    switch (code)
    {
    case 1:
        return {first, first, -first, a - right - first};
    case 6:
        return {left, left, -left, a - right - left};
    case 7:
        // Both left markers move together here, so the smaller indent sets how far left they can
        // go and the larger how far right. The value tracked is the smaller indent, while the
        // guide line starts at the left one.
        return {lo, left, -lo, a - right - hi};
    default:
        // The right indent is measured back from the column's right edge, so the reference is
        // width - right, and a move to the right is limited to the indent itself, which brings it
        // to 0.
        return {right, width - right, 2 * lo + right - a, right};
    }
}

// Rounds down to the grid, not to the nearest step: with unit 400, 1130 gives 800, with Ctrl (grid
// 200) 1000, and with Shift it stays 1130. The test u > 0 keeps a unit of 1 halved by Ctrl from
// dividing by zero.
int epRulerSnap(int value, int unit, bool shift, bool ctrl)
{
    const int u = ctrl ? unit / 2 : unit;
    if (!shift && u > 0) value = (value >= 0 ? value / u : -((-value + u - 1) / u)) * u;
    return std::clamp(value, 0, kMostIndent);
}

// Returns 0 for no hit, 1, 6, 7 or 8 for an indent marker, or a packed tab code. The point is in
// client coordinates, where the strip lies above the client area and so has negative y.
DWORD epRuler::HitTest(POINT pt) const
{
    const tag_UIMETRICS* m = m_pMetrics;
    if (m_nSuspended || !m || IsTableDragging()) return 0;
    const int s = zPixel(4), w = m_nWidth;
    RECT client;
    m_pAgent->GetClientRect(&client);
    if (std::max<int>(m_rcArea.left, 0) >= std::min<int>(m_rcArea.right, client.right) || s - w >= -s) return 0;
    if (pt.y <= -zPixel(12) && pt.y >= zPixel(8) - w) return 0;
    const int zero = GetTextOriginX();
    if (pt.x < zero - s) return 0;
    // From here on rows count from the strip's top edge, as the bands below do.
    const int sy = pt.y + w;
    struct Band
    {
        int bit, top, bottom;
        DWORD code;
    };
    // Each band pairs a marker's flag bit with its rows and the code returned. The pentagon of bit
    // 2 gives 6 while the box of bit 4 is shown and 7 without it; the box itself gives 7. The rows
    // of bit 8 overlap both, so with markers at the same x the earlier entry wins.
    const Band bands[] = {{1, zPixel(1), zPixel(9), 1},
                          {2, zPixel(9), zPixel(15), (m->dwFlags & 4) ? 6u : 7u},
                          {4, zPixel(15), zPixel(22), 7},
                          {8, zPixel(10), zPixel(18), 8}};
    for (const Band& b : bands)
    {
        if (!(m->dwFlags & b.bit) || sy < b.top || sy >= b.bottom) continue;
        const int x = GetMarkerX(b.bit);
        if (pt.x >= x - s && pt.x < x + s) return b.code;
    }
    if (sy < zPixel(11) || sy > zPixel(22)) return 0;
    esStyleSheet* sheet = m_pAgent->GetStyleSheet();
    const esTabStyle* tabs = m->pRow && sheet && m->wTab ? sheet->m_tabSheet[m->wTab] : nullptr;
    for (int i = 0; tabs && i < tabs->GetCount(); i++)
    {
        const DWORD stop = tabs->GetStop(i);
        // Kind and position stay as stored and the action bits are replaced: a stop 0x20000FA0,
        // kind 2 at 4000, comes back as 0x23000FA0.
        if (std::abs(pt.x - (zero + epMatrixLengthX(&m_matrix, (int)(stop & kTabPosition)))) <= s)
            return (stop & ~kTabAction) | kTabExisting;
    }
    // A free place inside the column asks for a new stop of the current kind. A press slightly
    // left of the text's edge is taken as position 0, since a negative number would spill into the
    // action and kind bits.
    if (m->pRow && pt.x < zero + epMatrixLengthX(&m_matrix, m->nColWidth) + s)
        return ((DWORD)(epUIAgentTabKind() & 0xF) << 28) | kTabNew |
               ((DWORD)epMatrixUnlengthX(&m_matrix, std::max(0, (int)pt.x - zero)) & kTabPosition);
    return 0;
}

void epRuler::RedrawTop()
{
    esDocument* doc = m_pAgent->GetDocument();
    Draw(doc ? doc->IsSinglePageMode() : 0, 1, 0, 0);
}

// Returns -1 without metrics, otherwise 1 if the value changed and 0 if not; out is written in
// both of the latter cases.
int epRuler::DragIndent(int code, int& out)
{
    if (!m_pMetrics) return -1;
    const tag_UIMETRICS& m = *m_pMetrics;
    const epIndentDrag d = epIndentDragLimits(code, m.nFirstStart, m.nOtherStart, m.nRight, m.nColWidth);
    int value = d.value;
    TrackIndent(code, d, value);
    out = value;
    return value != d.value;
}

void epRuler::TrackIndent(int code, const epIndentDrag& d, int& value)
{
    epWindow* wnd = m_pAgent->GetWindow();
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    // Zero is forced into the range, so the clamp below gets ordered bounds and the marker can
    // stay put even when the indents already exceed the limit.
    const int lowPx = std::min(0, epMatrixLengthX(&m_matrix, d.lowest));
    const int highPx = std::max(0, epMatrixLengthX(&m_matrix, d.highest));
    const int marker = GetTextOriginX() + epMatrixLengthX(&m_matrix, d.reference);
    RECT client;
    epDragLine line(m_pAgent);
    const POINT start = BeginRulerDrag(m_pAgent, hwnd, line, marker, client);
    // The codes double as marker bits: 6 is 2 + 4 and 7 is 1 + 2 + 4, so DrawIndentMarkers shifts
    // exactly the markers that belong to the drag.
    m_nDragMask = code;
    m_nDragShift = 0;
    RedrawTop();
    {
        xDrager drager(hwnd, 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const int x = std::clamp<int>(drager.GetPoint().x, 0, client.right);
            const int offset = std::clamp(x - (int)start.x, lowPx, highPx);
            const int moved = epMatrixUnlengthX(&m_matrix, offset);
            // A right indent shrinks as the pointer moves right, hence the subtraction: from 800,
            // a move of -1200 gives 2000.
            value = epRulerSnap(code == 8 ? d.value - moved : d.value + moved, kDragUnit, KeyHeld(VK_SHIFT),
                                KeyHeld(VK_CONTROL));
            // The pixel shift is taken back from the snapped value, so marker and line jump with
            // the grid instead of following the pointer.
            const int diff = epMatrixLengthX(&m_matrix, value - d.value);
            const int shift = code == 8 ? -diff : diff;
            if (shift == m_nDragShift) continue;
            m_nDragShift = shift;
            RedrawTop();
            line.Move(marker + shift, client.top, marker + shift, client.bottom);
        }
    }
    line.Erase();
    // The drag state must be cleared before the last redraw, or the markers would be painted
    // shifted once more.
    m_nDragMask = 0;
    m_nDragShift = 0;
    RedrawTop();
}

// Returns 1 with a position in out to set the stop there, 1 with -1 to remove an existing stop
// pulled off the strip, and 0 when there is nothing to do, as when a new stop is pulled off.
int epRuler::DragTab(DWORD code, int& out)
{
    if (!m_pMetrics || !m_pMetrics->pRow) Update();
    if (!m_pMetrics || !m_pMetrics->pRow) return 0;
    const int kind = (int)((code >> 28) & 7);
    const int existing = (code >> 25) & 1;
    int last = (int)(code & kTabPosition);
    const int onStrip = TrackTab(kind, existing, (int)(code & kTabPosition), last);
    if (onStrip)
    {
        out = last;
        return 1;
    }
    if (!existing) return 0;
    out = -1;
    return 1;
}

int epRuler::TrackTab(int kind, int existing, int position, int& last)
{
    epWindow* wnd = m_pAgent->GetWindow();
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return 0;
    const tag_UIMETRICS& m = *m_pMetrics;
    const int zero = GetTextOriginX();
    const int end = zero + epMatrixLengthX(&m_matrix, m.nColWidth);
    const int x0 = zero + epMatrixLengthX(&m_matrix, position);
    m_nHiddenTab = -1;
    esStyleSheet* sheet = m_pAgent->GetStyleSheet();
    const esTabStyle* tabs = existing && sheet && m.wTab ? sheet->m_tabSheet[m.wTab] : nullptr;
    // DrawTabs skips this stop in its normal pass and paints it faded at its old place while the
    // moving glyph is drawn at m_nDragTabX.
    for (int i = 0; tabs && i < tabs->GetCount(); i++)
        if ((int)(tabs->GetStop(i) & kTabPosition) == position) m_nHiddenTab = i;
    m_nDragTabKind = kind;
    m_nDragTabX = x0;
    RECT client;
    epDragLine line(m_pAgent);
    const POINT start = BeginRulerDrag(m_pAgent, hwnd, line, x0, client);
    RedrawTop();
    int onStrip = 1;
    {
        xDrager drager(hwnd, 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const zPoint p = drager.GetPoint();
            if (p.y >= 0)
            {
                // Dragged off downwards.
                if (!onStrip) continue;
                onStrip = 0;
                m_nDragTabX = -1;
                RedrawTop();
                line.Erase();
                continue;
            }
            int x = std::max(zero, x0 + (int)(p.x - start.x));
            // A stop that started beyond the column's end gets no right limit, so it doesn't jump
            // back to the end on the first move.
            if (x0 <= end) x = std::min(x, end);
            const int pos = epRulerSnap(epMatrixUnlengthX(&m_matrix, x - zero), kDragUnit, KeyHeld(VK_SHIFT),
                                        KeyHeld(VK_CONTROL));
            // Back on the strip at the old position, glyph and line still have to be drawn again,
            // because leaving the strip took them away.
            if (pos == last && onStrip) continue;
            last = pos;
            onStrip = 1;
            m_nDragTabX = zero + epMatrixLengthX(&m_matrix, pos);
            RedrawTop();
            line.Move(m_nDragTabX, client.top, m_nDragTabX, client.bottom);
        }
    }
    line.Erase();
    m_nHiddenTab = -1;
    m_nDragTabX = -1;
    RedrawTop();
    return onStrip;
}

int epRuler::MoveEdge(int delta, int side)
{
    if (!Update()) return 0;
    switch (side)
    {
    case 1:
        // WidenRatio reads the old width from m_rcArea, so it has to run before the edge is moved.
        WidenRatio(delta, 0);
        m_rcArea.left += delta;
        m_option.xOrigin += (float)delta;
        break;
    case 2:
        WidenRatio(0, delta);
        m_rcArea.right += delta;
        break;
    case 3:
        m_rcArea.top += delta;
        m_option.yOrigin += (float)delta;
        break;
    default:
        m_rcArea.bottom += delta;
        break;
    }
    m_rcExtent.Union(m_rcArea);
    return 1;
}

void epRuler::WidenRatio(int left, int right)
{
    // A table that measures its own width stretches its column marks with the edge.
    const esTable* table = GetTable();
    const int width = m_rcArea.right - m_rcArea.left;
    if (!table || table->type() != 896 || width <= 0) return;
    // New width over old: at 400 pixels, a right edge moved by 40 gives 1.1 and a left edge moved
    // by 40 gives 0.9. The text origin, the right marker and the column marks are multiplied by
    // it.
    m_dWidthRatio = (double)(width - left + right) / width;
}
