// The text ruler's face: the caret paragraph's metrics laid over the page transform, the
// centimetres from the text's left edge, the tab stops and default tabs, the indent markers, the
// table borders and the tab kind in the corner.
#include "app/view/epruler.h"

#include <afxwin.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "base/zsystem.h"
#include "document/edit/estextui.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// The controllers whose text the ruler measures: body, frame table, text box, notes.
const UINT kTextRulerMask = 23;
// The low 24 bits of a stop hold its position; the glyph kind is read from bits 28 to 30.
const DWORD kTabPositionBits = 0x00FFFFFF;
// Tables of this kind carry their marks larger and measure their own width.
const int kWideMarkTableKind = 896;

COLORREF TextRulerColour(int index)
{
    return xVisualManager::GetInstance()->GetColor(index);
}

void FillBand(HDC dc, const RECT& r, int colour)
{
    // Empty or inverted bands are dropped here, so callers can pass clipped ranges without
    // checking them.
    if (r.left >= r.right || r.top >= r.bottom) return;
    HBRUSH brush = ::CreateSolidBrush(TextRulerColour(colour));
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void FrameBand(HDC dc, const RECT& r, int colour)
{
    if (r.left >= r.right || r.top >= r.bottom) return;
    HBRUSH brush = ::CreateSolidBrush(TextRulerColour(colour));
    ::FrameRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void Label(HDC dc, int horizontal, int at, int value)
{
    const std::string text = std::to_string(value);
    // Copying char by char is enough, since std::to_string yields just ASCII digits and a sign.
    const std::u16string label(text.begin(), text.end());
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(dc, label.c_str(), (int)label.size(), &size);
    // The length of the text, cx, centres it on the tick in both directions. On the vertical strip
    // half of it is added downwards, which suits a font that runs upwards from its starting point.
    if (horizontal)
        ::TextOutW(dc, at - size.cx / 2 + 1, zPixel(4), label.c_str(), (int)label.size());
    else
        ::TextOutW(dc, zPixel(4), at + size.cx / 2, label.c_str(), (int)label.size());
}

void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}
} // namespace

// Gives the document length of one scale step and the number its label grows by. An inch is 25.4 x
// 400 = 10160; the point scale steps by half an inch, 5080 units for 36 points; two characters of
// 10.5 points make 2963; fifty pixels at four to the millimetre make 5000.
epRulerStep epRulerUnitStep(int unit)
{
    // 400 document units to the millimetre; a character is the body text's 10.5 points; a pixel
    // is one of the view at 100 %, where a millimetre takes four.
    switch (unit)
    {
    case EP_RULER_MM: return {4000, 10};
    case EP_RULER_INCH: return {10160, 1};
    case EP_RULER_POINT: return {5080, 36};
    case EP_RULER_CHAR: return {2963, 2};
    case EP_RULER_PIXEL: return {5000, 50};
    default: return {4000, 1};
    }
}

// Labels thin out as the view shrinks: at 100 % or more every step has one, from 51 to 99 every
// second, from 26 to 50 every fourth, and at 25 or less every eighth.
int epTextLabelStep(int zoom)
{
    if (zoom >= 100) return 1;
    if (zoom <= 25) return 8;
    return zoom <= 50 ? 4 : 2;
}

// The 10 x 6 picture of a tab kind, its top-left at (x, y): left, centre, right, decimal, bar
// and the rest, each an L, a T or a bar of one-pixel lines.
void epDrawTabGlyph(HDC dc, int x, int y, int kind, COLORREF colour)
{
    // LineTo leaves out its end pixel, so the end coordinates below lie one past the last pixel
    // painted: from y to base + 1 covers the rows y to y + 5, the full height of 6.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    const int base = y + 5;
    switch (kind)
    {
    case 0: // left
        Line(dc, x + 4, y, x + 4, base + 1), Line(dc, x + 4, base, x + 9, base);
        Line(dc, x + 5, y, x + 5, base + 1), Line(dc, x + 4, base - 1, x + 9, base - 1);
        break;
    case 1: // centre
        Line(dc, x + 4, y, x + 4, base), Line(dc, x + 5, y, x + 5, base), Line(dc, x, base, x + 10, base);
        Line(dc, x, base - 1, x + 10, base - 1);
        break;
    case 2: // right
        Line(dc, x + 4, y, x + 4, base + 1), Line(dc, x + 5, y, x + 5, base + 1), Line(dc, x, base, x + 6, base);
        Line(dc, x, base - 1, x + 6, base - 1);
        break;
    case 3: // decimal: a centre stop with its dot
        Line(dc, x + 4, y, x + 4, base), Line(dc, x + 1, base, x + 9, base), Line(dc, x + 7, y + 2, x + 9, y + 2);
        Line(dc, x + 7, y + 1, x + 9, y + 1);
        break;
    default: // bar and the rest
        Line(dc, x + 4, y, x + 4, base + 1), Line(dc, x + 5, y, x + 5, base + 1);
        break;
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

// Returns 0 when there is no measured text, its layout is pending or it has no row yet; the
// matrix, the metrics pointer and both outputs are then left as they were.
int epRuler::UpdateText(Gdiplus::PointF& origin, zRect& area)
{
    esTextUI* ui = m_pAgent->GetTUI(kTextRulerMask);
    if (!ui || ui->IsLayoutPending()) return 0;
    tag_UIMETRICS* m = ui->GetUiMetrics();
    if (!m || !m->pRow) return 0;
    // Prepended, so the text's own transform acts first and the one already in m_matrix after it.
    // The product stays in m_matrix, so the matrix has to be set afresh before another call.
    if (Gdiplus::Matrix* t = ui->GetUITransfrom()) m_matrix.Multiply(t, Gdiplus::MatrixOrderPrepend);
    // A copy, because it is widened below and the text's own metrics must not change.
    RECT box = m->rcBounds;
    origin = Gdiplus::PointF((float)m->ptOffset.x, (float)m->ptOffset.y);
    if (m->pTable)
    {
        origin.X += (float)m->nTableX;
        origin.Y += (float)(m->nTableY - m->nPageOffY);
        // Inside a table the area reaches over all columns, not just the caret's cell, so that
        // every column border has room on the strip.
        const LONG right = (LONG)origin.X + m->pTable->GetColPos(m->pTable->GetColCount());
        box.left = std::min(box.left, (LONG)origin.X);
        box.right = std::max(box.right, right);
    }
    area = MappedBounds(m_matrix, box);
    m_pMetrics = m;
    return 1;
}

int epRuler::GetTextOriginX() const
{
    int x = zFtoL(m_option.xOrigin);
    if (!m_pMetrics) return x;
    // The zero point of scale, tabs and markers: the column's left edge, stretched by the width
    // ratio while an edge is dragged. In a table the caret row's offset adds its horizontal share.
    x += zFtoL(epMatrixLengthX(&m_matrix, m_pMetrics->nColLeft) * m_dWidthRatio);
    if (m_pMetrics->pTable) x += epMatrixScaleX(&m_matrix, m_pMetrics->pTable->GetRowPos(m_pMetrics->nCellRow));
    return x;
}

esTable* epRuler::GetTable() const
{
    return m_pMetrics ? m_pMetrics->pTable : nullptr;
}

POINT epRuler::GetCellOrigin() const
{
    const tag_UIMETRICS* m = m_pMetrics;
    // Without a table the result is 0, 0, which callers can't tell from a real position.
    if (!m || !m->pTable) return POINT{0, 0};
    return POINT{m->ptOffset.x + m->nTableX + m->pTable->GetColPos(m->nCellCol),
                 m->ptOffset.y + m->nTableY - m->nPageOffY + m->pTable->GetRowPos(m->nCellRow)};
}

int epRuler::GetMarkerX(int marker) const
{
    const tag_UIMETRICS* m = m_pMetrics;
    if (!m) return 0;
    const int zero = GetTextOriginX();
    switch (marker)
    {
    // The marker numbers are the flag bits. Starts beyond the column are held at its right end,
    // and 2 and 4 share one x because the box sits right under the left marker.
    case 1:
        return zero + epMatrixLengthX(&m_matrix, std::min(m->nFirstStart, m->nColWidth));
    case 2:
    case 4:
        return zero + epMatrixLengthX(&m_matrix, std::min(m->nOtherStart, m->nColWidth));
    default:
        // Counted back from the column's right end: with a width of 16000 and a right indent of
        // 800 the marker stands at 15200. It isn't let past the text's left edge.
        return zero + std::max(0, (int)zFtoL(epMatrixLengthX(&m_matrix, m->nColWidth) * m_dWidthRatio) -
                                      epMatrixLengthX(&m_matrix, m->nRight));
    }
}

void epRuler::DrawTextScale(HDC dc, int horizontal, int from, int to)
{
    const tag_UIMETRICS* m = m_pMetrics;
    const int zoom = m_pAgent->GetZoom();
    const int n = epTextLabelStep(zoom);
    const int w = m_nWidth;
    const epRulerStep unit = epRulerUnitStep(m_nUnit);
    const int step = horizontal ? epMatrixLengthX(&m_matrix, unit.length) : epMatrixLengthY(&m_matrix, unit.length);
    const int zero = horizontal ? GetTextOriginX() : m_rcArea.top;
    const int lo = from + zPixel(4), hi = to - zPixel(4);
    // A view so small that a step rounds to 0 pixels gets no scale, since the loop bounds below
    // divide by it.
    if (step > 0 && lo < hi)
    {
        // Integer division drops the fraction towards zero, so the range is taken one step wider
        // at both ends and the test on p discards the surplus. With zero at 100, lo at 4 and a
        // step of 38, the loop starts at -3, skips -14 and draws its first step at 24.
        for (int i = (lo - zero) / step - 1; i <= (hi - zero) / step + 1; i++)
        {
            const int p = zero + i * step;
            if (p < lo || p > hi) continue;
            // Numbers count up on both sides of the text's left edge, hence the absolute value.
            if (i % n == 0) Label(dc, horizontal, p, std::abs(i) * unit.label);
            // The half-way tick between two labels.
            if (n > 1 && ((i % n) + n) % n == n / 2)
            {
                const int q = p - step / 2;
                if (horizontal)
                    Line(dc, q, zPixel(8), q, w - zPixel(8));
                else
                    Line(dc, zPixel(8), q, w - zPixel(8), q);
            }
        }
    }
    const bool area = horizontal ? m_rcArea.left < m_rcArea.right : m_rcArea.top < m_rcArea.bottom;
    if (!horizontal)
    {
        if (m->pTable) DrawTableMarks(dc, 0);
        return;
    }
    // Drawn from back to front: tabs, then table marks, then the indent markers, which stay on top
    // where they meet. The mask 15 asks for all four markers.
    if (area) DrawTabs(dc, from, to);
    if (m->pTable) DrawTableMarks(dc, 1);
    if (area) DrawIndentMarkers(dc, 0, 15, RECT{from, 0, to, w});
}

void epRuler::DrawTabs(HDC dc, int from, int to)
{
    const tag_UIMETRICS* m = m_pMetrics;
    esPara* para = m->pRow ? m->pRow->GetPara() : nullptr;
    if (!para) return;
    const int zero = GetTextOriginX();
    const int w = m_nWidth;
    esStyleSheet* sheet = m_pAgent->GetStyleSheet();
    // A tab style number of 0 means none; the default tabs further down are drawn either way.
    const esTabStyle* tabs = sheet && m->wTab ? sheet->m_tabSheet[m->wTab] : nullptr;
    const COLORREF colour = TextRulerColour((m->dwFlags & 0x1000) ? 7 : 8);
    for (int i = 0; tabs && i < tabs->GetCount(); i++)
    {
        if (i == m_nHiddenTab) continue;
        const DWORD stop = tabs->GetStop(i);
        const int x = zero + epMatrixLengthX(&m_matrix, (int)(stop & kTabPositionBits));
        // The glyph is 10 wide and 6 high, so -5 centres it on the stop and -6 makes it end right
        // above the row zPixel(17).
        epDrawTabGlyph(dc, x - 5, zPixel(17) - 6, (int)((stop >> 28) & 7), colour);
    }
    if (m_nHiddenTab >= 0 && tabs && m_nHiddenTab < tabs->GetCount())
    {
        // The dragged stop's old place, faded.
        const DWORD stop = tabs->GetStop(m_nHiddenTab);
        const int x = zero + epMatrixLengthX(&m_matrix, (int)(stop & kTabPositionBits));
        epDrawTabGlyph(dc, x - 5, zPixel(17) - 6, (int)((stop >> 28) & 7), TextRulerColour(7));
    }
    // Drawn after the stored stops, so the dragged one covers them. A negative x means that no
    // stop is being dragged, or that it has been pulled off the strip.
    if (m_nDragTabX >= 0) epDrawTabGlyph(dc, m_nDragTabX - 5, zPixel(17) - 6, m_nDragTabKind, TextRulerColour(11));
    // The default tabs.
    const int s = epMatrixLengthX(&m_matrix, m->nStepWidth);
    const int c = epMatrixLengthX(&m_matrix, m->nRowX);
    // A step that rounds to 0 pixels would divide by zero in the loop's start and heap all ticks
    // on one spot.
    if (s <= 0 || m->nStepWidth <= 0) return;
    const int top = w - zPixel(m->nChoiceCols ? 4 : 3);
    // Starts near the strip's left end. With nChoiceCols at 0 nothing limits the count and the
    // break at the right end stops the loop; otherwise the ticks end after that many columns.
    for (int i = std::max(0, (from - zero - c) / s); m->nChoiceCols == 0 || i <= m->nChoiceCols; i++)
    {
        // Converted from the full length instead of adding up s, so rounding doesn't build up: at
        // 29.6 pixels a step the tenth tick belongs at 296, not at 300.
        const int x = zero + c + epMatrixLengthX(&m_matrix, i * m->nStepWidth);
        if (x > to) break;
        if (x > from) Line(dc, x, top, x, w);
    }
}

void epRuler::DrawIndentMarkers(HDC dc, int offset, int mask, const RECT& clip)
{
    const tag_UIMETRICS* m = m_pMetrics;
    const int w4 = zPixel(4);
    const int u = zPixel(1);
    struct Marker
    {
        int bit, top, bottom, shape;
    };
    // Shapes: 0 a pentagon pointing down, 1 one pointing up, 2 the box under the left marker.
    const Marker markers[] = {{1, 1, zPixel(8) + 1, 0},
                              {2, zPixel(8), zPixel(8) + zPixel(14), 1},
                              {4, zPixel(8), zPixel(8) + zPixel(14), 2},
                              {8, zPixel(2) + 8, zPixel(10) + 8, 1}};
    HPEN pen = ::CreatePen(PS_SOLID, 1, TextRulerColour(4));
    HBRUSH brush = ::CreateSolidBrush(TextRulerColour(0));
    HGDIOBJ oldPen = ::SelectObject(dc, pen), oldBrush = ::SelectObject(dc, brush);
    for (const Marker& k : markers)
    {
        // A marker must be asked for by the caller and also be flagged in the paragraph's metrics.
        if (!(mask & k.bit) || !(m->dwFlags & k.bit)) continue;
        int x = GetMarkerX(k.bit) + offset;
        // TrackIndent puts its code into m_nDragMask, so the markers of the running drag move by
        // its snapped shift while the others stay.
        if (m_nDragMask & k.bit) x += m_nDragShift;
        const RECT r{x - w4, k.top, x + w4, k.bottom};
        // Markers fully outside the clip are skipped; one that crosses its edge is still drawn
        // whole.
        if (r.right < clip.left || r.left > clip.right) continue;
        const int x0 = r.left, y0 = r.top;
        if (k.shape == 2)
        {
            ::Rectangle(dc, x0, y0 + 7 * u, x0 + 8 * u + 1, y0 + 13 * u + 1);
            continue;
        }
        POINT pts[5];
        if (k.shape == 0)
        {
            const POINT down[5] = {{0, 0}, {0, 3}, {4, 7}, {8, 3}, {8, 0}};
            std::copy(down, down + 5, pts);
        }
        else
        {
            const POINT up[5] = {{0, 7}, {0, 4}, {4, 0}, {8, 4}, {8, 7}};
            std::copy(up, up + 5, pts);
        }
        // The outlines are given on an 8 by 7 grid and scaled by u, which keeps their shape when
        // zPixel(1) is more than one pixel.
        for (POINT& p : pts) p = POINT{x0 + p.x * u, y0 + p.y * u};
        ::Polygon(dc, pts, 5);
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void epRuler::DrawTableMarks(HDC dc, int horizontal)
{
    const tag_UIMETRICS* m = m_pMetrics;
    esTable* table = m->pTable;
    if (!table) return;
    const bool wide = table->type() == kWideMarkTableKind;
    // Half the mark's thickness: column marks are thicker than row marks, and the wide table kind
    // adds one more zPixel(2) to either.
    const int half = zPixel(2) * (horizontal ? (wide ? 3 : 2) : (wide ? 2 : 1));
    const int dot = std::max(zPixel(2), 1);
    const int w = m_nWidth;
    const bool fixedWidthData = table->isKindOf(esDataTable::ID()) && !static_cast<esDataTable*>(table)->IsAutoWidthMode();
    const int first = horizontal ? 0 : m->nFirstRow;
    const int last = horizontal ? table->GetColCount() : std::min<int>(m->nLastRow, table->GetRowCount());
    const int rowShift = epMatrixScaleX(&m_matrix, table->GetRowPos(m->nCellRow));
    for (int i = first; i <= last; i++)
    {
        int at;
        bool fixed;
        if (horizontal)
        {
            // The shown positions come from the drag copy while a border is moved, so the marks
            // follow the pointer before the table itself has changed.
            at = zFtoL(epMatrixLengthX(&m_matrix, GetShownColPos(i)) * m_dWidthRatio) + zFtoL(m_option.xOrigin) + rowShift;
            // The outer column borders get the colour of fixed ones, except in a data table of
            // fixed width, matching what ColumnBorderMovable allows to be dragged.
            fixed = (i == 0 || i == last) && !fixedWidthData;
        }
        else
        {
            at = zFtoL(m_option.yOrigin) + epMatrixLengthY(&m_matrix, GetShownRowPos(i) - table->GetRowPos(m->nFirstRow));
            fixed = (i == first && !wide) || (i == last && (table->type() & 0x180) == 0x180);
        }
        // Rounded to the dot grid.
        const int a = (at - half) / dot * dot, b = (at + half + dot - 1) / dot * dot;
        const RECT r = horizontal ? RECT{a, zPixel(4), b, w - zPixel(4)} : RECT{zPixel(4), a, w - zPixel(4), b};
        FillBand(dc, r, fixed ? 25 : 7);
        FrameBand(dc, r, 2);
        const COLORREF dots = TextRulerColour(19);
        // The dots start one grid step inside the frame and stop short of its far side, leaving
        // the frame line unbroken.
        for (int y = r.top + dot; y < r.bottom - 1; y += dot)
            for (int x = r.left + dot; x < r.right - 1; x += dot) ::SetPixel(dc, x, y, dots);
    }
}

void epRuler::DrawTextBands(HDC dc, int horizontal, int singlePage)
{
    const int w = m_nWidth;
    const int a0 = horizontal ? m_rcArea.left : m_rcArea.top, a1 = horizontal ? m_rcArea.right : m_rcArea.bottom;
    const int e0 = horizontal ? m_rcExtent.left : m_rcExtent.top, e1 = horizontal ? m_rcExtent.right : m_rcExtent.bottom;
    // Both strips share this shape: the given range along the strip, and zPixel(4) left free on
    // either side across it.
    auto band = [&](int lo, int hi) {
        return horizontal ? RECT{lo, zPixel(4), hi, w - zPixel(4)} : RECT{zPixel(4), lo, w - zPixel(4), hi};
    };
    // The extent goes first because the area is painted over it; in the other order it would cover
    // the area. In single-page mode the extent isn't filled.
    if (!singlePage) FillBand(dc, band(e0, e1), 2);
    FillBand(dc, band(a0, a1), 3);
    FrameBand(dc, band(a0, a1), 2);
}

void epRuler::DrawTextCorner(HDC dc)
{
    const int w = m_nWidth;
    // Half of what the 10 by 6 glyph leaves free goes before it: in a box of 24 it starts at 7, 9.
    epDrawTabGlyph(dc, (w - 10) / 2, (w - 6) / 2, epUIAgent::GetTabKind(), TextRulerColour(8));
    const RECT frame{3, 3, w - 3, w - 3};
    FrameBand(dc, frame, 4);
}

// HitTest packs this kind into the code of a new stop, and the corner shows the same one, so a
// click on the strip sets the kind seen there.
int epUIAgentTabKind()
{
    return epUIAgent::GetTabKind();
}
