// The page ruler's layout and drawing. Everything is in client coordinates of the view: the top
// strip's image is copied to the window at (ruler width, 0), the left strip's at (0, ruler
// width), so that a client x (or y) is the same position in the strip's image.
#include "app/view/epruler.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/eptext.h"
#include "document/doc/esvolume.h"
#include "document/para/espara.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualmanager.h"

// Shared by all rulers and computed by the constructor only while it is still 0.
int epRuler::m_nWidth = 0;

namespace
{
// The visual manager's colours of the ruler.
enum
{
    kColourBack = 0,
    kColourFrame = 4,
    kColourScale = 5,
};

// One reference-line unit of the ruler: a millimetre is 400 document units.
const int kRulerUnit = 400;
const int kSubdivisions = 10;

COLORREF RulerColour(int index)
{
    // Asked afresh on each call, which is how MakeKey and Refresh notice a change of colours.
    return xVisualManager::GetInstance()->GetColor(index);
}

// The label step: every N centimetres, wider apart below zoom 100.
int PageLabelStep(int zoom)
{
    // With the 0.4 pixels per centimetre and zoom point of DrawPageScale, the steps keep labels at
    // least 40 pixels apart down to zoom 25: zoom 100 gives 40 x 1, zoom 50 gives 20 x 2 and zoom
    // 25 gives 10 x 4.
    if (zoom >= 100) return 1;
    if (zoom <= 24) return 8;
    return zoom >= 50 ? 2 : 4;
}

// Integer division rounding towards minus infinity.
int FloorDiv(int a, int b)
{
    // C++ division truncates towards zero: -7 / 40 is 0, and the correction makes it -1. The
    // divisor must not be 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
} // namespace

zRect epRuler::MappedBounds(const Gdiplus::Matrix& m, const RECT& r)
{
    // All four corners are mapped, because under a turn or a mirroring the top-left corner need
    // not stay the smallest.
    Gdiplus::PointF pts[4] = {{(float)r.left, (float)r.top}, {(float)r.right, (float)r.top},
                              {(float)r.right, (float)r.bottom}, {(float)r.left, (float)r.bottom}};
    m.TransformPoints(pts, 4);
    float x0 = pts[0].X, x1 = x0, y0 = pts[0].Y, y1 = y0;
    for (const Gdiplus::PointF& p : pts)
    {
        x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    return zRect(zFtoL(x0), zFtoL(y0), zFtoL(x1), zFtoL(y1));
}

// The length of the mapped vector (x, 0); the matrix's translation plays no part. With m11 = 0 and
// m12 = 0.5, a quarter turn at half size, -100 gives -50. A mirrored axis does not change the
// sign.
int epMatrixLengthX(const Gdiplus::Matrix* m, int x)
{
    Gdiplus::REAL e[6];
    m->GetElements(e);
    const double len = std::sqrt((x * (double)e[0]) * (x * (double)e[0]) + (x * (double)e[1]) * (x * (double)e[1]));
    return x < 0 ? -(int)zFtoL(len) : (int)zFtoL(len);
}

// As epMatrixLengthX, but for the vector (0, x), so it reads the second row of the matrix.
int epMatrixLengthY(const Gdiplus::Matrix* m, int x)
{
    Gdiplus::REAL e[6];
    m->GetElements(e);
    const double len = std::sqrt((x * (double)e[2]) * (x * (double)e[2]) + (x * (double)e[3]) * (x * (double)e[3]));
    return x < 0 ? -(int)zFtoL(len) : (int)zFtoL(len);
}

namespace
{
// Divides x by the length of the row (a, b): for a = 0, b = 0.5 and x = 50 it takes the root of
// 2500 / 0.25, which is 100. A row of zero length has no inverse and gives 0. The square is formed
// in double so that a large x cannot overflow an int.
int Unlength(double a, double b, int x)
{
    const double d = a * a + b * b;
    if (d <= 0) return 0;
    const int len = (int)zFtoL(std::sqrt((double)x * x / d));
    return x < 0 ? -len : len;
}
} // namespace

int epMatrixUnlengthX(const Gdiplus::Matrix* m, int x)
{
    Gdiplus::REAL e[6];
    m->GetElements(e);
    return Unlength(e[0], e[1], x);
}

int epMatrixUnlengthY(const Gdiplus::Matrix* m, int x)
{
    Gdiplus::REAL e[6];
    m->GetElements(e);
    return Unlength(e[2], e[3], x);
}

// Unlike epMatrixLengthX this keeps the sign of m11: with m11 = -0.5, 100 gives -50. Under a
// quarter turn it gives 0.
int epMatrixScaleX(const Gdiplus::Matrix* m, int x)
{
    Gdiplus::REAL e[6];
    m->GetElements(e);
    if (std::fabs(e[0]) < 1e-5) return 0;
    return (int)zFtoL(x * (double)e[0]);
}

// Halving and doubling drops an odd pixel before 1 is added, so zPixel(22) results of 22 and 23
// both give 23.
epRuler::epRuler(epUIViewAgent* agent) : m_pAgent(agent), m_rcArea(0, 0, 0, 0), m_rcExtent(0, 0, 0, 0), m_dWidthRatio(1.0)
{
    // Odd, so that the strip has a middle pixel for the markers' tips.
    if (m_nWidth == 0) m_nWidth = zPixel(22) / 2 * 2 + 1;
}

// Works on local copies and stores area, extent and option only at the end. The matrix and the
// metrics are changed on the way, so the text mode's failure path has to put them back.
int epRuler::Update()
{
    esDocument* doc = m_pAgent ? m_pAgent->GetDocument() : nullptr;
    // Without a document the text's metrics are gone with it.
    if (!doc) m_pMetrics = nullptr;
    // These returns come before the matrix is touched, so the previous layout stays usable.
    if (m_nSuspended || !doc || doc->IsModified()) return 0;
    tag_REFLINE_OPTION option{};
    esCanvas* canvas = m_pAgent->GetOrigin(option);
    m_bEmbedded = m_pAgent->IsEmbedded();
    Gdiplus::PointF origin(option.xOrigin, option.yOrigin);
    // The origin leaves the canvas's coordinates here, and goes through m_matrix to client pixels
    // only near the end.
    if (canvas) canvas->ToExternal(&origin, 1);
    Gdiplus::REAL kept[6];
    m_matrix.GetElements(kept);
    tag_UIMETRICS* const keptMetrics = m_pMetrics;
    m_pMetrics = nullptr;
    m_matrix.Reset();
    m_pAgent->GetPageMatrix(&m_matrix, -1);
    m_dWidthRatio = 1.0;
    esVolume* volume = m_pAgent->GetVolume();
    RECT client;
    m_pAgent->GetClientRect(&client);
    // The client area is the extent for an embedded document and in single page mode; otherwise
    // the mapped paper replaces it.
    zRect extent(client.left, client.top, client.right, client.bottom);
    if (!m_bEmbedded && !doc->IsSinglePageMode())
    {
        RECT paper;
        volume->GetPageRect(-1, &paper, 1);
        extent = MappedBounds(m_matrix, paper);
    }
    zRect area = extent;
    const bool textMode = (option.dwFlags & 0x0F) == 7;
    // UpdateText takes the origin and the area by reference, so it can replace both before they
    // are used below.
    const bool text = textMode && UpdateText(origin, area);
    if (textMode && !text && keptMetrics)
    {
        // A text not laid out yet keeps the previous layout; before the first, the page ruler
        // stands in.
        m_matrix.SetElements(kept[0], kept[1], kept[2], kept[3], kept[4], kept[5]);
        m_pMetrics = keptMetrics;
        return 0;
    }
    if (!text && !m_bEmbedded)
    {
        // Without a canvas, or on a fixed one, the measured area is the page's inner rectangle,
        // asked for with 0 where the paper above was asked for with 1.
        if (!canvas || canvas->IsFixed())
        {
            RECT inner;
            volume->GetPageRect(-1, &inner, 0);
            area = MappedBounds(m_matrix, inner);
        }
        else
        {
            // A free canvas: its frame through its own matrix, then onto the page.
            Gdiplus::Matrix m;
            canvas->GetMatrix(&m);
            // Append applies the page matrix after the canvas's own; the other order would turn
            // and scale the page's offset by the canvas matrix.
            m.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
            area = MappedBounds(m, canvas->GetFrameRect());
        }
    }
    m_matrix.TransformPoints(&origin, 1);
    // A canvas may reach beyond the paper, and the scale is drawn only within the extent: paper
    // from 100 to 500 and a frame from 50 to 300 give 50 to 500.
    extent.Union(area);
    m_rcArea = area;
    m_rcExtent = extent;
    m_option = option;
    m_option.xOrigin = origin.X;
    m_option.yOrigin = origin.Y;
    return 1;
}

void epRuler::Clear()
{
    if (!(m_pAgent && (m_pAgent->GetViewFlags() & EP_VF_RULER))) return;
    epWindow* wnd = m_pAgent ? m_pAgent->GetWindow() : nullptr;
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    HDC hdc = ::GetWindowDC(hwnd);
    if (!hdc) return;
    // The strips and the corner only: a non-client paint can come alone (the scroll bars
    // redrawn), and nothing would paint the pages or the bars again.
    RECT client;
    m_pAgent->GetClientRect(&client);
    const int w = m_nWidth;
    // Window coordinates, whose (0, 0) is the corner box. With a width of 23 and a client area of
    // 800 x 600, the first rectangle runs to (823, 23) and takes in the corner; the second covers
    // (0, 23) to (23, 623).
    const RECT strips[2] = {{0, 0, w + client.right - client.left, w}, {0, w, w, w + client.bottom - client.top}};
    // Without this the stored keys would still match, and the next Refresh would leave the strips
    // blank.
    Forget();
    HBRUSH brush = ::CreateSolidBrush(RulerColour(kColourBack));
    for (const RECT& r : strips) ::FillRect(hdc, &r, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(hwnd, hdc);
}

void epRuler::Draw(int singlePage, int horz, int vert, int corner)
{
    epWindow* wnd = m_pAgent ? m_pAgent->GetWindow() : nullptr;
    HWND hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (!hwnd) return;
    // The strips lie outside the client area, where a client DC would clip them away.
    HDC hdc = ::GetWindowDC(hwnd);
    if (!hdc) return;
    // Bit 1 is the top strip's cursor mark and bit 2 the left one's; a strip that is not redrawn
    // keeps its bit.
    UINT marks = m_pAgent->GetRulerMarks();
    if (horz)
    {
        DrawStrip(hdc, 1, singlePage);
        marks &= ~1u;
    }
    if (vert)
    {
        DrawStrip(hdc, 0, singlePage);
        marks &= ~2u;
    }
    // The strips drawn over the cursor marks took them away.
    m_pAgent->SetRulerMarks(marks);
    if (corner) DrawCorner(hdc);
    ::ReleaseDC(hwnd, hdc);
}

void epRuler::Refresh(int singlePage)
{
    // Index 0 is the left strip and 1 the top one, as in m_drawn; Draw takes the top one first,
    // hence the swapped arguments below.
    const bool strips[2] = {!(MakeKey(0) == m_drawn[0]), !(MakeKey(1) == m_drawn[1])};
    const bool corner = !m_bCornerDrawn || m_cornerColours[0] != RulerColour(kColourBack) ||
                        m_cornerColours[1] != RulerColour(kColourFrame) || m_nCornerFace != CornerFace();
    if (!strips[0] && !strips[1] && !corner) return;
    Draw(singlePage, strips[1], strips[0], corner);
}

void epRuler::Forget()
{
    // A default key has length -1, while MakeKey clamps lengths to 0 or more, so the next
    // comparison is bound to differ.
    m_drawn[0] = m_drawn[1] = ScaleKey();
    m_bCornerDrawn = false;
}

// Must hold whatever the scale's drawing depends on: an input left out would leave old pixels
// standing when it alone changes.
epRuler::ScaleKey epRuler::MakeKey(int horizontal) const
{
    ScaleKey key;
    RECT client;
    m_pAgent->GetClientRect(&client);
    key.length = std::max<int>(horizontal ? client.right - client.left : client.bottom - client.top, 0);
    key.from = horizontal ? m_rcExtent.left : m_rcExtent.top;
    key.to = horizontal ? m_rcExtent.right : m_rcExtent.bottom;
    key.zero = zFtoL(horizontal ? m_option.xOrigin : m_option.yOrigin);
    key.sign = (m_option.dwFlags & (horizontal ? ES_REFLINE_X_REVERSED : ES_REFLINE_Y_REVERSED)) ? -1 : 1;
    key.zoom = m_pAgent->GetZoom();
    // The page scale does not use the unit, so 0 stands in and a change of unit leaves the page
    // ruler alone.
    key.unit = m_pMetrics ? m_nUnit : 0;
    key.back = RulerColour(kColourBack);
    key.scale = RulerColour(kColourScale);
    if (m_pMetrics)
    {
        const tag_UIMETRICS& m = *m_pMetrics;
        // Several small values are folded into one number by shifting: a drag shift of 5 with mask
        // 2 gives 0x02000005. The numbers are only compared, not unpacked again.
        const int text[8] = {1 + GetTextOriginX(), m.nFirstStart, m.nOtherStart, m.nRight, (int)m.wTab,
                             (int)m.dwFlags ^ (m.nColWidth << 16), m_nDragShift ^ (m_nDragMask << 24),
                             m_nDragTabX ^ (m_nHiddenTab << 20) ^ (m_nDragTabKind << 28)};
        std::copy(text, text + 8, key.text);
        // With a text, the left strip is keyed by the top of the area instead of the option's
        // origin.
        if (!horizontal) key.zero = m_rcArea.top;
    }
    return key;
}

void epRuler::DrawStrip(HDC window, int horizontal, int singlePage)
{
    const ScaleKey key = MakeKey(horizontal);
    // Stored before the length test, so that an empty strip counts as drawn and is not tried again
    // until its key changes.
    m_drawn[horizontal ? 1 : 0] = key;
    const int length = key.length;
    const int w = m_nWidth;
    if (length <= 0) return;
    m_nScaleDraws[horizontal ? 1 : 0]++;
    // The image is laid along x; the left strip's is drawn turned.
    RECT image = horizontal ? RECT{0, 0, length, w} : RECT{0, 0, w, length};
    CDC target;
    target.Attach(window);
    {
        // The inner block ends the memory DC's life while the target it was made from is still
        // attached.
        xMemDC dc(&target, &image);
        HDC mem = dc.GetSafeHdc();
        dc.FillBack(RulerColour(kColourBack));
        const int from = horizontal ? m_rcExtent.left : m_rcExtent.top;
        const int to = horizontal ? m_rcExtent.right : m_rcExtent.bottom;
        // An extent wholly outside the strip leaves plain background.
        if (to > 0 && from < length)
        {
            // The bands go first, so that ticks and labels lie on top of them.
            if (m_pMetrics) DrawTextBands(mem, horizontal, singlePage);
            HPEN pen = ::CreatePen(PS_SOLID, 1, RulerColour(kColourScale));
            // The old pen and font are selected back before the new ones are deleted, since GDI
            // objects must not be deleted while in use by a DC.
            HGDIOBJ oldPen = ::SelectObject(mem, pen);
            LOGFONTW lf;
            GetDefLogFont(&lf, 0);
            std::u16string face = u"Arial";
            std::copy(face.begin(), face.end(), lf.lfFaceName);
            lf.lfFaceName[face.size()] = 0;
            // A negative height asks for the character height without internal leading; it does
            // not go below 11 pixels.
            lf.lfHeight = -std::max(zPixel(10), 11);
            // 900 tenths of a degree turn the text a quarter anticlockwise, so the labels read
            // upwards.
            if (!horizontal) lf.lfEscapement = lf.lfOrientation = 900;
            HFONT font = ::CreateFontIndirectW(&lf);
            HGDIOBJ oldFont = ::SelectObject(mem, font);
            const COLORREF oldText = ::SetTextColor(mem, RulerColour(kColourScale));
            const int oldMode = ::SetBkMode(mem, TRANSPARENT);
            if (m_pMetrics)
                DrawTextScale(mem, horizontal, std::max(from, 0), std::min(to, length));
            else
                DrawPageScale(mem, horizontal, std::max(from, 0), std::min(to, length));
            ::SetBkMode(mem, oldMode);
            ::SetTextColor(mem, oldText);
            ::SelectObject(mem, oldFont);
            ::DeleteObject(font);
            ::SelectObject(mem, oldPen);
            ::DeleteObject(pen);
        }
        if (horizontal)
            ::BitBlt(window, w, 0, length, w, mem, 0, 0, SRCCOPY);
        else
            ::BitBlt(window, 0, w, w, length, mem, 0, 0, SRCCOPY);
    }
    // The window DC belongs to Draw or its other caller; left attached, the CDC destructor would
    // delete it before it can be released.
    target.Detach();
}

void epRuler::DrawPageScale(HDC dc, int horizontal, int from, int to)
{
    const int n = PageLabelStep(m_pAgent->GetZoom());
    // Pixels from one label to the next: zoom 100 with n = 1 gives 40, zoom 24 with n = 8 gives
    // 77. A result of 0 must stop here, because b divides below.
    const int b = zFtoL((double)m_pAgent->GetZoom() * kRulerUnit * n / 1000.0);
    if (b <= 0) return;
    const int zero = zFtoL(horizontal ? m_option.xOrigin : m_option.yOrigin);
    // Reversal changes only the numbers written, not where the ticks stand.
    const int sign = (m_option.dwFlags & (horizontal ? ES_REFLINE_X_REVERSED : ES_REFLINE_Y_REVERSED)) ? -1 : 1;
    const int w = m_nWidth;
    // A tick of the given length up from the strip's inner edge at position p.
    auto tick = [&](int p, int len) {
        if (horizontal)
        {
            ::MoveToEx(dc, p, w, nullptr);
            ::LineTo(dc, p, w - len);
        }
        else
        {
            ::MoveToEx(dc, w, p, nullptr);
            ::LineTo(dc, w - len, p);
        }
    };
    // Rounding down finds the step that covers the near end even before zero. With from = 0, zero
    // = 15 and b = 40 it is step -1, whose own tick at -25 is off the strip while its subdivisions
    // from 3 on are visible. One more step at either end is margin.
    for (int i = FloorDiv(from - zero, b) - 1; i <= FloorDiv(to - zero, b) + 1; i++)
    {
        const int p = i * b + zero;
        if (p >= from && p < to)
        {
            tick(p, zPixel(6));
            // Each index stands for n centimetres: at zoom 50, where n is 2, index 3 writes 6, or
            // -6 on a reversed axis.
            const std::string text = std::to_string(i * n * sign);
            const std::u16string label(text.begin(), text.end());
            SIZE size{0, 0};
            ::GetTextExtentPoint32W(dc, label.c_str(), (int)label.size(), &size);
            // Both cases centre the label on its tick. Turned text runs upwards from its start, so
            // on the left strip it begins half its width below the tick.
            if (horizontal)
                ::TextOutW(dc, p - size.cx / 2 + 1, zPixel(4), label.c_str(), (int)label.size());
            else
                ::TextOutW(dc, zPixel(4), p + size.cx / 2, label.c_str(), (int)label.size());
        }
        for (int j = 1; j < kSubdivisions; j++)
        {
            // Multiplying before dividing spreads the lost fraction: for b = 43 the middle tick
            // lies 21 pixels on, where ten equal whole steps would put it at 20.
            const int q = p + b * j / kSubdivisions;
            if (q < from || q >= to) continue;
            // The half-way tick is as long as a labelled one, the others are shorter.
            tick(q, j == kSubdivisions / 2 ? zPixel(6) : zPixel(2));
        }
    }
}

void epRuler::DrawCorner(HDC window)
{
    // The colours and the face are noted before either picture is drawn, so that Refresh can
    // compare them for the text corner too.
    m_bCornerDrawn = true;
    m_cornerColours[0] = RulerColour(kColourBack);
    m_cornerColours[1] = RulerColour(kColourFrame);
    m_nCornerFace = CornerFace();
    const int w = m_nWidth;
    RECT box{0, 0, w, w};
    HBRUSH back = ::CreateSolidBrush(RulerColour(kColourBack));
    ::FillRect(window, &box, back);
    ::DeleteObject(back);
    if (m_pMetrics)
    {
        DrawTextCorner(window);
        return;
    }
    // Centres the 17-pixel glyph: a width of 23 leaves 3 pixels on each side. Bits 6 and 7 of the
    // flags give the axes' directions, the same value CornerFace builds on.
    epDrawAxisGlyph(window, (w - 17) / 2, (w - 17) / 2, (int)((m_option.dwFlags >> 6) & 3), RulerColour(kColourScale));
    RECT frame{1, 1, w - 1, w - 1};
    HBRUSH edge = ::CreateSolidBrush(RulerColour(kColourFrame));
    ::FrameRect(window, &frame, edge);
    ::DeleteObject(edge);
}

void epDrawAxisGlyph(HDC dc, int x, int y, int axis, COLORREF colour)
{
    // The origin's corner of the 17 x 17 box and the ways the two arrows run from it.
    const int sx = (axis & 2) ? -1 : 1, sy = (axis & 1) ? -1 : 1;
    // The tips lie 12 pixels from the origin: axis 0 runs from (2, 2) to 14 on both axes, axis 3
    // from (14, 14) back to 2.
    const int ox = x + (sx > 0 ? 2 : 14), oy = y + (sy > 0 ? 2 : 14);
    const int ex = ox + sx * 12, ey = oy + sy * 12;
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(dc, pen);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        ::MoveToEx(dc, x0, y0, nullptr);
        ::LineTo(dc, x1, y1);
    };
    // LineTo leaves out its end point, so each shaft aims one pixel past the tip to include it.
    line(ox, oy, ex + sx, oy);
    line(ox, oy, ox, ey + sy);
    // The heads: three pixels back either side of each tip.
    line(ex, oy, ex - sx * 3, oy - 3), line(ex, oy, ex - sx * 3, oy + 3);
    line(ox, ey, ox - 3, ey - sy * 3), line(ox, ey, ox + 3, ey - sy * 3);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}
