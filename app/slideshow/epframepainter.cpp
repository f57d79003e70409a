// The timeline's frame painter: GDI marks and the nine shared cell brushes.
#include "app/slideshow/epframepainter.h"
#include "base/znocopy.h"

#include <windows.h>
#include <gdiplus.h>

#include <atomic>
#include <mutex>

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"

// Shared by all painters and kept when one is destroyed; FreeBrushes releases them.
HBITMAP epFramePainter::m_bitmaps[9] = {};
// The visual style the bitmaps were drawn for, -1 while there is no complete set.
int epFramePainter::m_nBrushStyle = -1;
// Raised at the start of each build, so failed builds count too.
int epFramePainter::m_nBrushBuilds = 0;

namespace
{
// -1 means not worked out yet; Inset fills it on first use unless InitMetrics has stored a value.
std::atomic<int> g_inset{-1};
std::once_flag g_insetOnce;

int CellWidth() { return esFramePainter::m_cxBoxWidth; }
int CellHeight() { return esFramePainter::m_cyBoxHeight; }
COLORREF TB(int n) { return esVisualManager::GetCurrentManager()->GetTBColor(n); }
// The key line of a cell whose top is y: keys, tweens and ticks are centred on it.
int KeyLine(int y) { return y + CellHeight() + epFramePainter::Inset() - CellWidth(); }

// A pen (and a brush, or none) selected for the life of the object, then deleted.
class PenBrush
{
public:
    PenBrush(HDC dc, int width, COLORREF pen, const COLORREF* brush) : m_dc(dc)
    {
        m_pen = ::CreatePen(PS_SOLID, width, pen);
        m_oldPen = ::SelectObject(dc, m_pen);
        m_brush = brush ? ::CreateSolidBrush(*brush) : nullptr;
        // Without a brush the stock NULL_BRUSH is selected, so shapes drawn meanwhile keep what is
        // inside them.
        m_oldBrush = ::SelectObject(dc, m_brush ? (HGDIOBJ)m_brush : ::GetStockObject(NULL_BRUSH));
    }
    // The old objects go back first, because GDI objects must not be deleted while selected. The
    // stock brush is not ours to delete, and m_brush is null in that case.
    ~PenBrush()
    {
        ::SelectObject(m_dc, m_oldPen);
        ::SelectObject(m_dc, m_oldBrush);
        ::DeleteObject(m_pen);
        if (m_brush) ::DeleteObject(m_brush);
    }
    Z_NO_COPY(PenBrush);

private:
    HDC m_dc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldPen;
    HGDIOBJ m_oldBrush;
};

// LineTo leaves out the end point, so callers pass one pixel more where the last one must be
// drawn.
void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// 0x200 wins over 0x100 when both are set.
COLORREF MarkColour(DWORD flags)
{
    if (flags & 0x200) return TB(9);
    if (flags & 0x100) return RGB(255, 0, 0);
    return TB(8);
}

void EffectKey(HDC dc, int x, int y, DWORD flags)
{
    const int p = epFramePainter::Inset();
    const int left = x + p + 1, right = x + CellWidth() - p, w = right - left, s = w * 3 / 2;
    const int top = KeyLine(y) - s / 2, bottom = top + s;
    const COLORREF pen = MarkColour(flags);
    const COLORREF brush = (flags & 0x0F) == 2 ? TB(7) : pen;
    PenBrush tools(dc, 1, pen, &brush);
    if ((flags & 0x0F) != 1)
    {
        ::Rectangle(dc, left, top, right, bottom);
        return;
    }
    // For a key 5 wide and 7 high the corners are 1 by 2 and the centre is 3 by 3.
    const int cw = w / 3 + (w / 3 >= 3 ? 2 : 0), ch = s / 3;
    ::Rectangle(dc, left, top, left + cw, top + ch);
    ::Rectangle(dc, right - cw, top, right, top + ch);
    ::Rectangle(dc, left, bottom - ch, left + cw, bottom);
    ::Rectangle(dc, right - cw, bottom - ch, right, bottom);
    ::Rectangle(dc, left + cw, top + ch, right - cw, bottom - ch);
}

// Here the low bits' value 1 gives the mark filled with TB(7), whereas EffectKey uses 2 for that.
// The circle is as wide as an effect key and centred on the same line.
void ActionMark(HDC dc, int x, int y, DWORD flags)
{
    const int p = epFramePainter::Inset();
    const int left = x + p + 1, right = x + CellWidth() - p, d = right - left;
    const int top = KeyLine(y) - d / 2, bottom = top + d;
    const COLORREF pen = MarkColour(flags);
    const COLORREF brush = (flags & 0x0F) == 1 ? TB(7) : pen;
    PenBrush tools(dc, 1, pen, &brush);
    ::Ellipse(dc, left, top, right, bottom);
}

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &r, brush);
    ::DeleteObject(brush);
}

void SolidLine(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2)
{
    PenBrush tools(dc, 1, colour, nullptr);
    Line(dc, x1, y1, x2, y2);
}

// The film cells' two-row stipple over a rectangle of the memory DC.
BOOL Stipple(HDC mem, HDC target, const RECT& r)
{
    // Made compatible with the target rather than with a new memory DC, which would give a
    // monochrome tile.
    HBITMAP tile = ::CreateCompatibleBitmap(target, CellWidth(), 2);
    if (!tile) return FALSE;
    HDC tdc = ::CreateCompatibleDC(target);
    if (!tdc)
    {
        ::DeleteObject(tile);
        return FALSE;
    }
    HGDIOBJ old = ::SelectObject(tdc, tile);
    FillSolid(tdc, 0, 0, CellWidth(), 2, TB(7));
    // Even columns set the lower row and odd ones the upper, which makes a checkerboard; column 0
    // has its own colour and so marks the cell's edge.
    for (int i = 0; i < CellWidth(); i++) ::SetPixel(tdc, i, (i & 1) ? 0 : 1, i == 0 ? TB(6) : TB(5));
    ::SelectObject(tdc, old);
    ::DeleteDC(tdc);
    // The tile was taken out of its DC above, as a bitmap should not be selected anywhere while a
    // brush is made from it.
    HBRUSH brush = ::CreatePatternBrush(tile);
    ::FillRect(mem, &r, brush);
    ::DeleteObject(brush);
    ::DeleteObject(tile);
    return TRUE;
}

// The dotted column lines of the band bitmaps, with the key line's dots when asked.
void DottedColumns(HDC mem, int keyLine, BOOL keyDots)
{
    const COLORREF c3 = TB(3), c8 = TB(8);
    // The band is five cells wide, so the sixth column falls just past the bitmap's right edge and
    // is clipped; when the pattern repeats, the next copy's first column stands there.
    for (int b = 0; b <= 5; b++)
    {
        const int x = b * CellWidth();
        for (int y = 0; y < CellHeight() - 1; y += 2) ::SetPixel(mem, x, y, c3);
        if (keyDots)
            for (int j = 0; j < CellWidth(); j += 2) ::SetPixel(mem, x + j, keyLine, c8);
    }
    SolidLine(mem, c3, 0, CellHeight() - 1, 5 * CellWidth() + 1, CellHeight() - 1);
}

// The first of the five cells is tinted, so the repeated pattern marks every fifth frame. The tint
// must follow the full fill, which would cover it.
void BandBackground(HDC mem)
{
    FillSolid(mem, 0, 0, 5 * CellWidth(), CellHeight(), TB(0));
    FillSolid(mem, 0, 0, CellWidth() + 1, CellHeight(), TB(1));
}

// Draws kind's picture into the memory DC that holds its bitmap.
BOOL DrawBrushBitmap(int kind, HDC mem, HDC target, int keyLine)
{
    const RECT cell{0, 0, CellWidth(), CellHeight()};
    switch (kind)
    {
    case 1:
        BandBackground(mem);
        DottedColumns(mem, keyLine, TRUE);
        return TRUE;
    case 5:
        BandBackground(mem);
        for (int b = 0; b <= 5; b++) SolidLine(mem, TB(4), b * CellWidth(), 0, b * CellWidth(), CellHeight() - 1);
        SolidLine(mem, TB(4), 0, CellHeight() - 1, 5 * CellWidth() + 1, CellHeight() - 1);
        return TRUE;
    case 3:
        // The highlight colour inverted: a cell filled with it and then inverted by
        // FillSelectedRect shows the highlight itself. RGB(0, 120, 215) is stored as RGB(255, 135,
        // 40); the mask clears the byte above the colour.
        FillSolid(mem, 0, 0, CellWidth(), CellHeight(), ~::GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
        SolidLine(mem, TB(4), 0, 0, 0, CellHeight());
        SolidLine(mem, TB(4), 0, CellHeight() - 1, CellWidth(), CellHeight() - 1);
        return TRUE;
    case 0:
        BandBackground(mem);
        DottedColumns(mem, keyLine, FALSE);
        return TRUE;
    case 2:
        // This bitmap has only two rows, which the pattern brush repeats down the cell.
        return Stipple(mem, target, RECT{0, 0, CellWidth(), 2});
    case 6:
        if (!Stipple(mem, target, cell)) return FALSE;
        for (int j = 0; j < CellWidth(); j += 2) ::SetPixel(mem, j, keyLine, TB(8));
        return TRUE;
    case 4:
    {
        if (!Stipple(mem, target, cell)) return FALSE;
        const int m = CellWidth() / 2, u = zPixel(1);
        // Seven dots form a small wave around the cell's middle. The steps across grow with the
        // screen scale, the ones up and down stay one pixel.
        const int dx[7] = {-3, -2, -1, 0, 1, 2, 3}, dy[7] = {0, -1, -1, 0, 1, 1, 0};
        for (int i = 0; i < 7; i++) ::SetPixel(mem, m + dx[i] * u, keyLine + dy[i], TB(8));
        SolidLine(mem, TB(3), 0, CellHeight() - 1, CellWidth() + 1, CellHeight() - 1);
        return TRUE;
    }
    case 7:
        if (!Stipple(mem, target, cell)) return FALSE;
        EffectKey(mem, 0, -1, 0x200);
        return TRUE;
    case 8:
        if (!Stipple(mem, target, cell)) return FALSE;
        ActionMark(mem, 0, -1, 0x200);
        return TRUE;
    }
    return FALSE;
}

// Must agree with what DrawBrushBitmap draws: with cells of 8 by 18, the bands are 40 by 18, kind
// 2 is 8 by 2 and the rest are one cell.
zSize BitmapSize(int kind)
{
    if (kind == 0 || kind == 1 || kind == 5) return zSize(5 * CellWidth(), CellHeight());
    if (kind == 2) return zSize(CellWidth(), 2);
    return zSize(CellWidth(), CellHeight());
}
} // namespace

// Bitmaps already built keep their old size, since BuildBrushes looks only at the style. After a
// change of scale FreeBrushes has to run before the next painter is made.
void epFramePainter::InitMetrics()
{
    m_cxBoxWidth = zPixel(8);
    m_cyBoxHeight = zPixel(18);
    g_inset.store(zPixel(2) - 1);
}

int epFramePainter::Inset()
{
    std::call_once(g_insetOnce, [] {
        int unset = -1;
        // Replaces only the -1, so a value that InitMetrics stored earlier is kept.
        g_inset.compare_exchange_strong(unset, zPixel(2) - 1);
    });
    return g_inset.load();
}

// Making a painter is what builds the shared bitmaps, or redraws them after a change of style. The
// DC is borrowed and must outlive the painter; with a null one the drawing methods do nothing.
epFramePainter::epFramePainter(CDC* dc) : m_pDC(dc)
{
    if (dc && dc->GetSafeHdc()) BuildBrushes(dc->GetSafeHdc());
}

epFramePainter::~epFramePainter() {}

// The bitmap stays owned by the class, so the caller must not delete it.
HBITMAP epFramePainter::GetBrushBitmap(int kind)
{
    return kind >= 0 && kind < 9 ? m_bitmaps[kind] : nullptr;
}

void epFramePainter::FreeBrushes()
{
    for (HBITMAP& bitmap : m_bitmaps)
    {
        if (bitmap) ::DeleteObject(bitmap);
        bitmap = nullptr;
    }
    // Without this reset the next painter would take the set as current and draw with no bitmaps.
    m_nBrushStyle = -1;
}

BOOL epFramePainter::BuildBrushes(HDC target)
{
    const int style = esVisualManager::GetVisualStyle();
    if (style == m_nBrushStyle) return TRUE;
    m_nBrushBuilds++;
    const int keyLine = CellHeight() + Inset() - CellWidth();
    HDC mem = ::CreateCompatibleDC(target);
    if (!mem) return FALSE;
    // The order of building, as the kinds depend on nothing but the colours.
    static const int kOrder[9] = {1, 5, 3, 0, 2, 6, 4, 7, 8};
    BOOL ok = TRUE;
    for (int kind : kOrder)
    {
        const zSize size = BitmapSize(kind);
        // After a change of style the existing bitmaps are drawn over, so handles given out
        // earlier stay valid.
        if (!m_bitmaps[kind]) m_bitmaps[kind] = ::CreateCompatibleBitmap(target, size.cx, size.cy);
        if (!m_bitmaps[kind])
        {
            ok = FALSE;
            break;
        }
        HGDIOBJ old = ::SelectObject(mem, m_bitmaps[kind]);
        const BOOL drawn = DrawBrushBitmap(kind, mem, target, keyLine);
        ::SelectObject(mem, old);
        if (!drawn)
        {
            ok = FALSE;
            break;
        }
    }
    ::DeleteDC(mem);
    // Recorded only when all nine succeeded, so after a failure the next painter builds again.
    if (ok) m_nBrushStyle = style;
    return ok;
}

void epFramePainter::DrawSplitLine(int x, int y)
{
    if (!m_pDC) return;
    SolidLine(m_pDC->GetSafeHdc(), TB(8), x, y + zPixel(2) + 1, x, y + CellHeight() - zPixel(2));
}

// Low bits of 0 draw nothing, 1 is a slash, 3 a cross, 2 a disc and the rest a square. For the
// colour 0x10 comes before all else; otherwise 0x100 picks yellow over green and 0x20 the brighter
// shade.
void epFramePainter::DrawPostureKey(int x, int y, DWORD flags)
{
    const int kind = (int)(flags & 0x0F);
    if (!m_pDC || !kind) return;
    HDC dc = m_pDC->GetSafeHdc();
    COLORREF colour;
    if (flags & 0x10)
        colour = TB(8);
    else if (flags & 0x20)
        colour = (flags & 0x100) ? RGB(255, 255, 0) : RGB(0, 255, 0);
    else
        colour = (flags & 0x100) ? RGB(175, 175, 0) : RGB(0, 175, 0);
    const int p = Inset();
    // The mark stands at the cell's top, not on the key line: with an 8-pixel cell at (0, 0) and
    // an inset of 1 it spans 2 to 7 both ways.
    const int left = x + p + 1, top = y + p + 1, right = x + CellWidth() - p, bottom = top + (right - left);
    if (kind == 1 || kind == 3)
    {
        PenBrush tools(dc, 2, colour, nullptr);
        Line(dc, right, top, left, bottom);
        if (kind == 3) Line(dc, left, top, right, bottom);
        return;
    }
    PenBrush tools(dc, 1, colour, &colour);
    if (kind == 2)
        ::Ellipse(dc, left, top, right, bottom);
    else
        ::Rectangle(dc, left, top, right, bottom);
}

// Inverts the pixels in place, so a second call on the same rectangle restores them.
void epFramePainter::FillSelectedRect(RECT* rect)
{
    if (!m_pDC || !rect) return;
    HDC dc = m_pDC->GetSafeHdc();
    ::BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, dc, rect->left,
             rect->top, NOTSRCCOPY);
}

void epFramePainter::DrawPointerLine(int x1, int x2, int y, DWORD flags)
{
    if (!m_pDC) return;
    HDC dc = m_pDC->GetSafeHdc();
    const int p = Inset(), yk = KeyLine(y);
    int a = CellWidth() - 2 * p - 1;
    PenBrush tools(dc, 1, TB(8), nullptr);
    // Moves the start to where a key in that cell has its left edge.
    if (flags & 0x10) x1 += p + 1;
    if (flags & 0x01)
    {
        if (flags & 0x20)
        {
            a -= 1;
            x2 -= p;
            // The lower end lies one pixel further out than the upper, because Polyline leaves out
            // its last point; the drawn head is then even.
            const POINT head[3] = {{x2 - a + 1, yk - a + 1}, {x2, yk}, {x2 - a, yk + a}};
            ::Polyline(dc, head, 3);
        }
        Line(dc, x1, yk, x2, yk);
        return;
    }
    if (flags & 0x20)
    {
        x2 -= p;
        const POINT head[3] = {{x2 - a + 1, yk - a + 1}, {x2, yk}, {x2 - a, yk + a}};
        ::Polyline(dc, head, 3);
        // The double line ends short of the tip so that it stays inside the head: by 1 pixel when
        // a is 5.
        x2 -= a / 2 - 1;
    }
    Line(dc, x1, yk - p, x2, yk - p);
    Line(dc, x1, yk + p, x2, yk + p);
}

void epFramePainter::DrawActionMark(int x, int y, DWORD flags)
{
    if (m_pDC) ActionMark(m_pDC->GetSafeHdc(), x, y, flags);
}

void epFramePainter::FillFrame(RECT* rect, TimeLineBrush kind)
{
    if (!m_pDC || !rect || (int)kind < 0 || (int)kind > 8) return;
    HBITMAP bitmap = m_bitmaps[(int)kind];
    if (!bitmap) return;
    // GDI aligns the pattern to the DC's brush origin, not to the rectangle, so neighbouring fills
    // join without a seam.
    HBRUSH brush = ::CreatePatternBrush(bitmap);
    RECT r = *rect;
    // The row at the top is left as it is; the change is made on a copy, so the caller's rectangle
    // stays the same.
    r.top += 1;
    ::FillRect(m_pDC->GetSafeHdc(), &r, brush);
    ::DeleteObject(brush);
}

void epFramePainter::DrawRepeatFrames(RECT* rect, int frames, int)
{
    if (!m_pDC || !rect) return;
    FillFrame(rect, (TimeLineBrush)4);
    // Besides having no meaning, a count of 0 would give a step of 0 and a loop without end.
    if (frames < 1) return;
    HDC dc = m_pDC->GetSafeHdc();
    const int yk = KeyLine(rect->top), step = frames * CellWidth();
    // One tick per repeat: 3 frames of 8 pixels put them 24, 48 and so on from the left. They use
    // the pen the DC already holds.
    for (int x = rect->left + step; x <= rect->right; x += step) Line(dc, x, yk - zPixel(3), x, yk + zPixel(3) + 1);
}

void epFramePainter::DrawEffectKey(int x, int y, DWORD flags)
{
    if (m_pDC) EffectKey(m_pDC->GetSafeHdc(), x, y, flags);
}

void epFramePainter::DrawVisibleMark(RECT* rect, int repeatType)
{
    if (!m_pDC || !rect) return;
    HDC dc = m_pDC->GetSafeHdc();
    // Type 2 is tinted black and higher ones yellow, at an opacity of 32 in 255, so the cells show
    // through; lower types get only the frame. GDI+ must have been started by then.
    if (repeatType > 1)
    {
        Gdiplus::Graphics g(dc);
        const Gdiplus::Color tint = repeatType == 2 ? Gdiplus::Color(0x20, 0, 0, 0) : Gdiplus::Color(0x20, 255, 255, 0);
        Gdiplus::SolidBrush brush(tint);
        g.FillRectangle(&brush, (INT)rect->left, (INT)rect->top, (INT)(rect->right - rect->left),
                        (INT)(rect->bottom - rect->top));
    }
    HBRUSH frame = ::CreateSolidBrush(TB(8));
    ::FrameRect(dc, rect, frame);
    ::DeleteObject(frame);
}
