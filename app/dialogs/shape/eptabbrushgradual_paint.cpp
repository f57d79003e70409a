// The gradient page's drawing (stop bar, direction control, presets, preview) and its mouse.
#include "app/dialogs/shape/eptabbrushgradual.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/controls/epareapaint.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "base/zsystem.h"
#include "document/core/esbrushinfo.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "ui/controls/xdrager.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The right and bottom edges are left out, so neighbouring preset squares that share an edge don't
// both claim the same pixel.
bool GradContains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Works on a copy of the rectangle. Negative amounts shrink it, which PaintDirection and
// PaintPresets use for their inner frames.
RECT GradInflate(RECT r, int dx, int dy)
{
    r.left -= dx;
    r.right += dx;
    r.top -= dy;
    r.bottom += dy;
    return r;
}

// The paint methods call this with minus the corner of their buffered area, which turns page
// coordinates into the buffer's own, starting at 0, 0.
RECT GradOffset(RECT r, int dx, int dy)
{
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

// Both old objects go back into the DC before the new ones are deleted, because GDI doesn't free a
// brush or pen properly while it is selected.
void GradPolygon(CDC* dc, const POINT* points, int n, COLORREF fill, COLORREF outline)
{
    HBRUSH brush = ::CreateSolidBrush(fill);
    HPEN pen = ::CreatePen(PS_SOLID, 1, outline);
    HGDIOBJ oldBrush = ::SelectObject(dc->GetSafeHdc(), brush);
    HGDIOBJ oldPen = ::SelectObject(dc->GetSafeHdc(), pen);
    ::Polygon(dc->GetSafeHdc(), points, n);
    ::SelectObject(dc->GetSafeHdc(), oldBrush);
    ::SelectObject(dc->GetSafeHdc(), oldPen);
    ::DeleteObject(brush);
    ::DeleteObject(pen);
}

// Turns 0xAARRGGBB into a COLORREF, whose bytes run the other way, and drops the alpha: 0xFFFF8000
// becomes RGB(255, 128, 0), stored as 0x000080FF.
COLORREF GradGdi(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// The 8 x 8 design-pixel checkerboard the strip shows under see-through stops.
void GradChecker(CDC* dc, const RECT& r)
{
    // The cell is the step of both loops, so it must be at least 1 or they would not end.
    const int cell = std::max(1, zPixel(8));
    for (int y = r.top, row = 0; y < r.bottom; y += cell, row++)
        for (int x = r.left, column = 0; x < r.right; x += cell, column++)
        {
            // Cells at the far edges are cut to the rectangle. With a cell of 8 and a width of 20
            // they span 0-8, 8-16 and 16-20.
            RECT c{x, y, std::min<LONG>(x + cell, r.right), std::min<LONG>(y + cell, r.bottom)};
            dc->FillSolidRect(&c, (row + column) % 2 ? RGB(0xC0, 0xC0, 0xC0) : RGB(255, 255, 255));
        }
}
// The buffer starts with the background cached at the first paint, taken from the screen then.
void GradCachedBack(xMemDC& mem, std::unique_ptr<CBitmap>& cache)
{
    // The bitmap from UseCurrentBack belongs to the page from here on. Starting each later paint
    // from it wipes the markers of the paint before, which also lie outside the strip where the
    // gradient would not cover them.
    if (cache)
        mem.FillBack(cache.get());
    else
        cache.reset(mem.UseCurrentBack(TRUE, FALSE));
}
} // namespace

// Without a window the rectangle stays empty. PaintBar checks for that before it draws.
RECT epTabBrushGradual::GetBarRect()
{
    RECT r{};
    if (m_hWnd) GetItemRect(IDC_GRAD_BAR, &r);
    return r;
}

// The strip is the middle third of the bar. The end markers and the factor box sit above it, the
// stop markers below. A bar 60 high gives a strip from 20 to 40; with a height of 50 the thirds
// round down to 16 and the strip gets the 18 that remain.
RECT epTabBrushGradual::GetStripRect()
{
    RECT r = GetBarRect();
    const int h = r.bottom - r.top;
    r.top += h / 3;
    r.bottom -= h / 3;
    return r;
}

RECT epTabBrushGradual::GetDirectionRect()
{
    RECT r{};
    if (m_hWnd) GetItemRect(IDC_GRAD_DIRECTION, &r);
    return r;
}

// The presets are equal squares packed from the left. The side is the smaller of the area's height
// and a kPresets-th of its width, so the row fits both ways. The index isn't checked here; callers
// keep it in 0 to kPresets - 1.
RECT epTabBrushGradual::GetPresetRect(int index)
{
    RECT area{};
    if (m_hWnd) GetItemRect(IDC_GRAD_PRESETS, &area);
    const int s = std::min<int>(area.bottom - area.top, (area.right - area.left) / kPresets);
    return RECT{area.left + index * s, area.top, area.left + (index + 1) * s, area.top + s};
}

// Gives the tip of a stop's marker, on the strip's lower edge. Positions run from 0 to 1 over the
// width less one, so that position 1 falls on the last pixel inside the bar: with left 10 and
// right 211, 0.25 gives 10 + 200 * 0.25 = 60. The index is into the list of the current mode.
POINT epTabBrushGradual::GetStopPoint(int index)
{
    const RECT r = GetBarRect();
    const RECT strip = GetStripRect();
    const float p = m_nMode == 1 ? m_blends[index].position : m_colors[index].position;
    return POINT{r.left + (LONG)std::lround((r.right - r.left - 1) * p), strip.bottom};
}

// Handles run clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1, 3, 5 and 7 the
// middles of the sides. An index out of range is clamped to the nearest end.
POINT epTabBrushGradual::GetHandlePoint(int k)
{
    const RECT s = GetDirectionRect();
    const LONG mx = (s.left + s.right) / 2, my = (s.top + s.bottom) / 2;
    const POINT points[8] = {{s.left, s.top},       {mx, s.top},       {s.right, s.top}, {s.right, my},
                             {s.right, s.bottom},   {mx, s.bottom},    {s.left, s.bottom}, {s.left, my}};
    return points[std::clamp(k, 0, 7)];
}

// The factor box takes the middle third of the bar's width in the space above the strip, with a
// quarter of that space free above and below. In a bar 60 high it runs from 5 to 15. PaintBar
// draws it and DragFactor measures the mouse against it, so both must take it from here.
RECT epTabBrushGradual::GetFactorRect()
{
    const RECT r = GetBarRect();
    const int w = r.right - r.left, third = (r.bottom - r.top) / 3;
    return RECT{r.left + w / 3, r.top + third / 4, r.right - w / 3, r.top + third - third / 4};
}

// Call this after a change to the gradient's data: it brings the label, the page and the dialog's
// preview into line with it.
void epTabBrushGradual::Repaint()
{
    if (!m_hWnd) return;
    // The direction control's label names what it sets: an angle, or a centre.
    if (m_nPathKind >= 0)
    {
        const eString label((WORD)(m_nPathKind == 0 ? 2267 : 2268));
        WCHAR shown[64] = {};
        ::GetDlgItemTextW(m_hWnd, IDC_GRAD_DIRECTION_LABEL, shown, 64);
        // The text is set only when it differs, so a drag that calls Repaint at each step doesn't
        // redraw the label each time.
        if (!label.IsEmpty() && zwstr(shown) != label.GetString()) SetDlgItemText(IDC_GRAD_DIRECTION_LABEL, label.GetString());
    }
    // No background erase is asked for, because the bar and the direction control are painted
    // through buffers that hold their own background.
    Invalidate(FALSE);
    if (auto* dialog = dynamic_cast<epDlgBrush*>(GetParentDialog())) dialog->RedrawPreview();
}

void epTabBrushGradual::OnPaint()
{
    CPaintDC dc(this);
    PaintPresets(&dc);
    PaintBar(&dc);
    PaintDirection(&dc);
}

// Shared by the strip and the preview. For the strip (forBar) the gradient is linear, at angle 0
// and untiled whatever the page is set to, so that each colour lies above its stop's marker.
// Otherwise the page's kind, angle, centre and repeats apply. The colour list must hold at least
// one stop, since its first and last entries are read.
void epTabBrushGradual::FillGradient(CDC* dc, const RECT& rect, int alpha, BOOL forBar)
{
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return;
    // A negative kind, meaning none is set, is drawn as linear too.
    const int kind = forBar || m_nPathKind < 0 ? 0 : m_nPathKind;
    int rh = forBar ? 1 : std::max(1, RepeatValue(m_repeatH, m_nRepeatH));
    int rv = forBar ? 1 : std::max(1, RepeatValue(m_repeatV, m_nRepeatV));
    // The brush covers one tile and the wrap mode repeats it over the rectangle. A width of 200
    // with 4 repeats gives tiles 50 wide. The lower limit of 1 keeps the tile from being empty
    // when there are more repeats than pixels.
    const Gdiplus::Rect tile(rect.left, rect.top, std::max(1, w / rh), std::max(1, h / rv));
    const DWORD first = esColorSet::GetColorEx(m_colors[0].colour, (DWORD)alpha);
    const DWORD last = esColorSet::GetColorEx(m_colors[m_nColorCount - 1].colour, (DWORD)alpha);
    // In mode 1 the stops are factors between the first and last colour; otherwise each stop has a
    // colour of its own. The two brush calls below follow the same split.
    const Normal normal = m_nMode == 1 ? NormalBlends() : NormalColors();
    // The array bounds the normalised list: normal.count may be at most two more than kMaxStops.
    DWORD resolved[kMaxStops + 2];
    for (int i = 0; i < normal.count; i++) resolved[i] = esColorSet::GetColor(normal.colours[i]);
    // The four tiling modes of GDI+ are 0 to 3. Any other value, such as clamp (4) or an unset
    // negative one, falls back to plain tiling.
    const Gdiplus::WrapMode wrap = m_nWrap >= 0 && m_nWrap <= 3 ? (Gdiplus::WrapMode)m_nWrap : Gdiplus::WrapModeTile;
    eg_graphics::egGraphics graphics(dc->GetSafeHdc(), 1, 1, eg_gi::egDeviceType(1));
    if (kind == 0)
    {
        eg_graphics::egLinearGradientBrush brush(tile, first, last, forBar ? 0.0f : (float)m_nAngle);
        if (m_nMode == 1)
            brush.SetBlend(normal.values, normal.positions, normal.count);
        else
            brush.SetInterpolationColors(resolved, normal.positions, normal.count);
        brush.SetWrapMode(wrap);
        brush.SetGammaCorrection(FALSE);
        graphics.FillRectangle(&brush, (int)rect.left, (int)rect.top, w, h);
        return;
    }
    eg_graphics::egPathGradientBrush brush((eg_gi::egGradientMode)kind, tile);
    if (m_nMode == 1)
        brush.SetBlend(first, last, normal.values, normal.positions, normal.count);
    else
        brush.SetInterpolationColors(resolved, normal.positions, normal.count);
    // The centre is a fraction of one tile, not of the whole rectangle, so each repeat gets its
    // own centre. A tile at 10 that is 50 wide, with a centre of 0.5, puts it at 35.
    brush.SetCenterPoint(Gdiplus::Point(tile.X + (INT)std::lround(tile.Width * m_fCentreX),
                                        tile.Y + (INT)std::lround(tile.Height * m_fCentreY)));
    brush.SetCenterColor(last);
    brush.SetWrapMode(wrap);
    brush.SetGammaCorrection(FALSE);
    graphics.FillRectangle(&brush, (int)rect.left, (int)rect.top, w, h);
}

// The result tells whether anything was drawn. Without the type bit in the mask there is no
// gradient to show and the rectangle is left untouched.
int epTabBrushGradual::DrawPreview(CDC* dc, RECT* rect, int alpha)
{
    if (!dc || !rect || !(m_dwMask & ES_BI_TYPE)) return 0;
    FillGradient(dc, *rect, alpha, FALSE);
    return 1;
}

// Draws a pointer with its tip at x, y and a colour square beyond it, downwards or, with above
// set, mirrored upwards. The square is centred 2d from the tip. For a tip at 100, 40 and d = 5,
// the pointer ends at y = 45 and the square covers 94 to 107 by 44 to 57. OnBarClick relies on the
// same 2d for the end markers.
void epTabBrushGradual::PaintMarker(CDC* dc, int x, int y, int d, DWORD argb, BOOL selected, BOOL above)
{
    const int dir = above ? -1 : 1;
    const POINT pointer[3] = {{x, y}, {x + d, y + dir * d}, {x - d, y + dir * d}};
    const COLORREF outline = ::GetSysColor(selected ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);
    GradPolygon(dc, pointer, 3, selected ? RGB(0, 0, 0) : ::GetSysColor(COLOR_BTNFACE), outline);
    const int half = d + 1, cy = y + dir * 2 * d;
    RECT square{x - half, cy - half, x - half + 2 * d + 3, cy - half + 2 * d + 3};
    dc->FillSolidRect(&square, GradGdi(argb));
    epFrameIn(dc->GetSafeHdc(), square, outline);
}

// Everything is drawn in a buffer and copied at the end, so a drag doesn't flicker. The helpers
// return page coordinates; dx and dy move them into the buffer.
void epTabBrushGradual::PaintBar(CDC* dc)
{
    const RECT r = GetBarRect();
    const int h = r.bottom - r.top;
    if (r.right <= r.left || h <= 0) return;
    // The extra width at both sides makes room for the halves of markers that stick out at
    // positions 0 and 1. With a height of 60 that is 10 pixels, against a half marker of about 6.
    RECT area = GradInflate(r, h / 6, 0);
    xMemDC mem(dc, &area);
    GradCachedBack(mem, m_pBarBack);
    const int dx = -area.left, dy = -area.top;
    const RECT strip = GradOffset(GetStripRect(), dx, dy);
    // The marker size is a quarter of the strip's height. HitStop, InAddBand and OnBarClick
    // compute the same d, so what can be hit matches what is drawn.
    const int d = std::max(1, (int)(strip.bottom - strip.top) / 4);
    // The checkerboard must come before the gradient, which is blended over it where stops are
    // see-through.
    GradChecker(&mem, strip);
    FillGradient(&mem, strip, 255, TRUE);
    epFrameIn(mem.GetSafeHdc(), strip, RGB(0, 0, 0));
    const DWORD first = esColorSet::GetColor(m_colors[0].colour);
    const DWORD last = esColorSet::GetColor(m_colors[m_nColorCount - 1].colour);
    const int count = m_nMode == 1 ? m_nBlendCount : m_nColorCount;
    const int selected = m_nMode == 1 ? m_nSelBlend : m_nSelColor;
    for (int i = 0; i < count; i++)
    {
        const POINT p = GetStopPoint(i);
        // A blend stop has no colour, so its marker shows the mix of the two end colours at its
        // factor.
        const DWORD colour = m_nMode == 1 ? MixArgb(first, last, m_blends[i].factor) : esColorSet::GetColor(m_colors[i].colour);
        PaintMarker(&mem, p.x + dx, p.y + dy, d, colour, i == selected, FALSE);
    }
    if (m_nMode == 1)
    {
        const int top = strip.top;
        // The end colours of a blend have markers above the strip. A selection of -1 stands for
        // the first colour and -2 for the last; 0 and up is a blend stop below the strip.
        PaintMarker(&mem, r.left + dx, top, d, first, m_nSelBlend == -1, TRUE);
        PaintMarker(&mem, r.right - 1 + dx, top, d, last, m_nSelBlend == -2, TRUE);
        if (m_nSelBlend >= 0 && m_nSelBlend < m_nBlendCount)
        {
            const RECT f = GradOffset(GetFactorRect(), dx, dy);
            // The right part of the box, in the last colour, is as wide as the factor says. A box
            // 100 wide with a factor of 0.25 splits at 75. DragFactor is the inverse of this line.
            const int split = f.left + (int)((f.right - f.left) * (1.0f - m_blends[m_nSelBlend].factor));
            RECT left{f.left, f.top, split, f.bottom}, right{split, f.top, f.right, f.bottom};
            mem.FillSolidRect(&left, GradGdi(first));
            mem.FillSolidRect(&right, GradGdi(last));
            RECT line{split, f.top - 1, split + 1, f.bottom + 1};
            mem.FillSolidRect(&line, ::GetSysColor(COLOR_WINDOWTEXT));
            epFrameIn(mem.GetSafeHdc(), f, ::GetSysColor(COLOR_BTNSHADOW));
        }
    }
    mem.EndPaint(SRCCOPY);
}

// Draws the static dial first, then, when a path kind is set, the red direction line or centre
// cross with the eight handles over it.
void epTabBrushGradual::PaintDirection(CDC* dc)
{
    const RECT s = GetDirectionRect();
    if (s.right <= s.left) return;
    // The margin of 3 holds the parts that reach past the control: the handle dots on its edges
    // and the small square around a centre at 0 or 1.
    RECT area = GradInflate(s, 3, 3);
    xMemDC mem(dc, &area);
    GradCachedBack(mem, m_pDirectionBack);
    const int dx = -area.left, dy = -area.top;
    const RECT local = GradOffset(s, dx, dy);
    const RECT inner = GradInflate(local, -4, -4);
    {
        Gdiplus::Graphics g(mem.GetSafeHdc());
        Gdiplus::Pen grey(Gdiplus::Color(0xFF7F7F7F), 1.0f);
        g.DrawEllipse(&grey, (INT)inner.left, (INT)inner.top, (INT)(inner.right - inner.left), (INT)(inner.bottom - inner.top));
        g.DrawRectangle(&grey, (INT)inner.left, (INT)inner.top, (INT)(inner.right - inner.left), (INT)(inner.bottom - inner.top));
    }
    const int cx = (local.left + local.right) / 2, cy = (local.top + local.bottom) / 2;
    RECT axisH{local.left, cy, local.right, cy + 1}, axisV{cx, local.top, cx + 1, local.bottom};
    mem.FillSolidRect(&axisH, RGB(0x80, 0x80, 0x80));
    mem.FillSolidRect(&axisV, RGB(0x80, 0x80, 0x80));
    if (m_nPathKind >= 0)
    {
        Gdiplus::Graphics g(mem.GetSafeHdc());
        Gdiplus::Pen red(Gdiplus::Color(0xFFFF0000), 1.0f);
        if (m_nPathKind == 0)
        {
            // The line runs from the middle towards the side where the gradient starts, hence the
            // minus signs. At angle 0 it points left, at 90 it points up. DragDirection adds 180
            // degrees for the same reason, so the line follows the mouse.
            const double a = m_nAngle * 3.14159265358979 / 180.0, len = (inner.right - inner.left) / 2.0;
            g.DrawLine(&red, (INT)cx, (INT)cy, (INT)std::lround(cx - len * std::cos(a)), (INT)std::lround(cy - len * std::sin(a)));
        }
        else
        {
            // The centre is kept as a fraction of the control, so 0.5 falls on the grey axes and 0
            // or 1 on an edge.
            const int px = local.left + (int)std::lround((local.right - local.left) * m_fCentreX);
            const int py = local.top + (int)std::lround((local.bottom - local.top) * m_fCentreY);
            g.DrawLine(&red, (INT)local.left, (INT)py, (INT)local.right, (INT)py);
            g.DrawLine(&red, (INT)px, (INT)local.top, (INT)px, (INT)local.bottom);
            g.DrawRectangle(&red, (INT)(px - 3), (INT)(py - 3), 6, 6);
        }
        for (int k = 0; k < 8; k++)
        {
            const POINT hp = GetHandlePoint(k);
            RECT dot{hp.x + dx - 1, hp.y + dy - 1, hp.x + dx + 2, hp.y + dy + 2};
            mem.FillSolidRect(&dot, RGB(255, 255, 0));
        }
    }
    mem.EndPaint(SRCCOPY);
}

// The squares are painted straight to the page without a buffer, since they don't change while the
// mouse drags.
void epTabBrushGradual::PaintPresets(CDC* dc)
{
    for (int i = 0; i < kPresets; i++)
    {
        const RECT c = GetPresetRect(i);
        // The squares all have the same side, so when one is empty the rest are too.
        if (c.right <= c.left) return;
        // Both colours of a preset share the low word 0xFF01 + i and differ in the byte above it.
        // For i = 2 they are 0x99FF03 and 0x3CFF03.
        const DWORD dark = esColorSet::GetColor((0xFF01 + (DWORD)i) | 0x990000);
        const DWORD light = esColorSet::GetColor((0xFF01 + (DWORD)i) | 0x3C0000);
        {
            Gdiplus::Graphics g(dc->GetSafeHdc());
            // The two colours given to the constructor are replaced by the three set below, which
            // run from dark to light and back along the diagonal.
            Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(c.left, c.top, c.right - c.left, c.bottom - c.top),
                                               Gdiplus::Color(dark), Gdiplus::Color(dark), 45.0f, FALSE);
            const Gdiplus::Color colours[3] = {Gdiplus::Color(dark), Gdiplus::Color(light), Gdiplus::Color(dark)};
            const Gdiplus::REAL positions[3] = {0.0f, 0.5f, 1.0f};
            brush.SetInterpolationColors(colours, positions, 3);
            brush.SetWrapMode(Gdiplus::WrapModeClamp);
            brush.SetGammaCorrection(FALSE);
            g.FillRectangle(&brush, (INT)c.left, (INT)c.top, (INT)(c.right - c.left), (INT)(c.bottom - c.top));
        }
        epFrameIn(dc->GetSafeHdc(), c, ::GetSysColor(COLOR_WINDOWTEXT));
        epFrameIn(dc->GetSafeHdc(), GradInflate(c, -1, -1), ::GetSysColor(COLOR_WINDOW));
    }
}

// ---------------------------------------------------------------- the mouse

int epTabBrushGradual::HitPreset(CPoint point)
{
    for (int i = 0; i < kPresets; i++)
        if (GradContains(GetPresetRect(i), point)) return i;
    return -1;
}

// A handle takes presses up to 4 pixels away in each direction, more than its 3 pixel dot. Where
// two handles overlap the lower index wins. Without a path kind the handles aren't drawn and can't
// be hit.
int epTabBrushGradual::HitHandle(CPoint point)
{
    if (m_nPathKind < 0 || !m_hWnd) return -1;
    for (int k = 0; k < 8; k++)
    {
        const POINT h = GetHandlePoint(k);
        if (std::abs(point.x - h.x) <= 4 && std::abs(point.y - h.y) <= 4) return k;
    }
    return -1;
}

// Finds the stop of the current mode whose marker lies under the point, or -1. The band goes from
// the strip's lower edge to 3d below it, and each marker takes d to either side. When markers
// overlap, the one first in the list is found.
int epTabBrushGradual::HitStop(CPoint point)
{
    const RECT r = GetBarRect();
    const RECT strip = GetStripRect();
    const int d = std::max(1, (int)(strip.bottom - strip.top) / 4);
    if (point.y < strip.bottom || point.y > strip.bottom + 3 * d) return -1;
    const int count = m_nMode == 1 ? m_nBlendCount : m_nColorCount;
    for (int i = 0; i < count; i++)
    {
        const float p = m_nMode == 1 ? m_blends[i].position : m_colors[i].position;
        if (std::abs(point.x - (r.left + (int)std::lround((r.right - r.left) * p))) <= d) return i;
    }
    return -1;
}

// Tells whether a press here would add a stop: in the marker band, between the bar's ends, on no
// marker and with room left in the list. OnSetCursor uses it, so a change to where OnBarClick
// inserts belongs here too.
BOOL epTabBrushGradual::InAddBand(CPoint point)
{
    const RECT r = GetBarRect();
    const RECT strip = GetStripRect();
    const int d = std::max(1, (int)(strip.bottom - strip.top) / 4);
    if (point.y < strip.bottom || point.y > strip.bottom + 3 * d || HitStop(point) >= 0) return FALSE;
    if (point.x < r.left || point.x > r.right) return FALSE;
    return (m_nMode == 1 ? m_nBlendCount : m_nColorCount) < kMaxStops;
}

// TRUE means the press fell in the bar's area and is used up, even when it changed nothing, so
// that OnLButtonDown doesn't try the other controls with it.
BOOL epTabBrushGradual::OnBarClick(CPoint point)
{
    const RECT r = GetBarRect();
    const int h = r.bottom - r.top;
    if (!GradContains(GradInflate(r, h / 6, 0), point)) return FALSE;
    const RECT strip = GetStripRect();
    const int d = std::max(1, (int)(strip.bottom - strip.top) / 4);
    const bool upper = point.y < (r.top + r.bottom) / 2;
    if (m_nMode == 1 && upper)
    {
        // This is the middle of the end markers' colour squares, as PaintMarker places them.
        const int my = strip.top - 2 * d;
        if (std::abs(point.y - my) <= d && std::abs(point.x - r.left) <= d) SelectBlendStop(-1);
        if (std::abs(point.y - my) <= d && std::abs(point.x - r.right) <= d) SelectBlendStop(-2);
    }
    else if (point.y >= strip.bottom && point.y <= strip.bottom + 3 * d)
    {
        const int hit = HitStop(point);
        if (hit >= 0)
        {
            // The selection is set first because DragStop moves whichever stop is selected.
            if (m_nMode == 1)
                m_nSelBlend = hit;
            else
                m_nSelColor = hit;
            DragStop(FALSE);
            return TRUE;
        }
        if (!InsertStop((float)(point.x - r.left) / (float)std::max<LONG>(1, r.right - r.left))) return TRUE;
        // A new stop changes the gradient at once. Picking a stop above doesn't, so there the mark
        // is left to the drag.
        Mark(ES_BI_STOPS);
        DragStop(TRUE);
        return TRUE;
    }
    // The end colours (-1 and -2) have no factor, so the box answers only to a selected blend
    // stop. The area is a little larger than the box because it is so thin.
    if (m_nMode == 1 && m_nSelBlend >= 0 && GradContains(GradInflate(GetFactorRect(), 1, 3), point)) DragFactor();
    return TRUE;
}

// Shows the selected stop, then follows the mouse with it. Above the strip or below the bar the
// stop is detached, and coming back attaches it again; letting go while it is detached removes it.
void epTabBrushGradual::DragStop(BOOL)
{
    UpdateStopControls();
    Repaint();
    // Paints at once, so the new selection is visible before the wait below.
    UpdateWindow();
    // A nonzero result ends the method here, with the stop selected but not moved.
    if (epPeekMouseMessage(200, 0)) return;
    // The dragged stop goes to the end of its list, so that taking it off is a shorter count.
    int& selected = m_nMode == 1 ? m_nSelBlend : m_nSelColor;
    // These are references to the members, so the loop and the checks after it see a count that
    // changes while the stop is taken off or put back.
    int& count = m_nMode == 1 ? m_nBlendCount : m_nColorCount;
    if (selected < 0 || selected >= count) return;
    if (m_nMode == 1)
        std::rotate(m_blends + selected, m_blends + selected + 1, m_blends + count);
    else
        std::rotate(m_colors + selected, m_colors + selected + 1, m_colors + count);
    // With stops A B C D and B selected, the rotation gives A C D B and the selection becomes 3.
    // The list stays out of order until the sort after the drag.
    selected = count - 1;
    const RECT r = GetBarRect();
    const RECT strip = GetStripRect();
    {
        xDrager drag(m_hWnd, 1);
        for (UINT step; (step = drag.GetMouseMsg()) != 0;)
        {
            if (step != 1) continue;
            const zPoint& p = drag.GetPoint();
            // Only the height decides whether the stop is on the bar. Sideways the position is
            // clamped to 0 and 1, so dragging past an end keeps the stop there.
            if (p.y > strip.top && p.y < r.bottom)
            {
                AttachDragged();
                const float at = std::clamp((float)(p.x - r.left) / (float)std::max<LONG>(1, r.right - r.left), 0.0f, 1.0f);
                if (m_nMode == 1)
                    m_blends[selected].position = at;
                else
                    m_colors[selected].position = at;
                // The position field counts ten-thousandths: 0.25 is shown from 2500.
                m_position.SetValue((INT64)std::lround(at * 10000.0f));
            }
            else
                DetachDragged();
            Mark(ES_BI_STOPS);
            Repaint();
            epDoEvent(0);
        }
    }
    // A stop left off the bar is gone.
    m_bDetached = FALSE;
    if (m_nMode == 1)
        SortBlends();
    else
        SortColors();
    // After a removal the selection would point past the list, so it moves to the last stop that
    // remains.
    if (selected >= count) selected = count - 1;
    UpdateStopControls();
    Repaint();
}

// Follows the mouse with the factor of the selected blend stop, measured from the box's right
// edge. With the right edge at 200 and a width of 100, the mouse at 175 gives 0.25. Steps that
// leave the factor unchanged are skipped and mark nothing.
void epTabBrushGradual::DragFactor()
{
    const RECT f = GetFactorRect();
    const int w = std::max<int>(1, f.right - f.left);
    xDrager drag(m_hWnd, 1);
    for (UINT step; (step = drag.GetMouseMsg()) != 0;)
    {
        if (step != 1 || m_nSelBlend < 0 || m_nSelBlend >= m_nBlendCount) continue;
        const float factor = std::clamp((float)(f.right - drag.GetPoint().x) / (float)w, 0.0f, 1.0f);
        if (factor == m_blends[m_nSelBlend].factor) continue;
        m_blends[m_nSelBlend].factor = factor;
        Mark(ES_BI_STOPS);
        Repaint();
        epDoEvent(0);
    }
}

BOOL epTabBrushGradual::OnDirectionClick(CPoint point)
{
    const RECT s = GetDirectionRect();
    // The margin of 5 takes in the whole reach of the handles on the edges, which is 4 pixels.
    // Without a path kind the press isn't used and OnLButtonDown goes on to the presets.
    if (s.right <= s.left || !GradContains(GradInflate(s, 5, 5), point) || m_nPathKind < 0) return FALSE;
    const int k = HitHandle(point);
    if (k >= 0)
        PickHandle(k);
    else
        DragDirection();
    return TRUE;
}

// Sets the centre for kinds above 0 and the angle for kind 0, with the cursor held to the control
// during the drag.
void epTabBrushGradual::DragDirection()
{
    const RECT s = GetDirectionRect();
    const int side = std::max<int>(1, s.right - s.left);
    // ClipCursor wants screen coordinates and holds the cursor for the whole desktop until it is
    // released. The loop must therefore have no return in it, so that the release after it is
    // reached.
    RECT clip = GradInflate(s, 2, 2);
    ClientToScreen(&clip);
    ::ClipCursor(&clip);
    xDrager drag(m_hWnd, 1);
    for (UINT step; (step = drag.GetMouseMsg()) != 0;)
    {
        if (step != 1) continue;
        const zPoint& p = drag.GetPoint();
        if (m_nPathKind > 0)
        {
            // The same side serves both directions, since the control is taken as square. The clip
            // lets the cursor go 2 pixels past the edges, hence the clamp.
            const float x = std::clamp((float)(p.x - s.left) / side, 0.0f, 1.0f);
            const float y = std::clamp((float)(p.y - s.top) / side, 0.0f, 1.0f);
            if (x == m_fCentreX && y == m_fCentreY) continue;
            m_fCentreX = x;
            m_fCentreY = y;
            Mark(ES_BI_FOCUS_X | ES_BI_FOCUS_Y);
        }
        else
        {
            const double rad = GetAngle_x((s.left + s.right) / 2.0, (s.top + s.bottom) / 2.0, (double)p.x, (double)p.y);
            // The half turn makes the angle point from the mouse to the middle, as the gradient
            // runs. A measured 200 degrees gives 380 and is stored as 20; 0 gives 180 and 180
            // gives 360. The result lies between 1 and 360.
            int angle = std::clamp((int)std::floor(rad * 180.0 / 3.14159265358979 + 0.5), 0, 360) + 180;
            if (angle > 360) angle -= 360;
            if (angle == m_nAngle) continue;
            m_nAngle = angle;
            Mark(ES_BI_ANGLE);
        }
        Repaint();
        epDoEvent(0);
    }
    ::ClipCursor(nullptr);
}

void epTabBrushGradual::OnLButtonDown(UINT flags, CPoint point)
{
    xDialog::OnLButtonDown(flags, point);
    // The order matters: the first control that uses the press ends the search, and the presets
    // get what is left.
    if (OnBarClick(point) || OnDirectionClick(point)) return;
    const int preset = HitPreset(point);
    if (preset >= 0) ApplyPreset(preset);
}

// A quick second press is a press of its own: it adds, picks or drags as the first did.
void epTabBrushGradual::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}

BOOL epTabBrushGradual::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (wnd == this && hitTest == HTCLIENT)
    {
        // WM_SETCURSOR carries no position, so it is asked for and turned into page coordinates
        // for the hit tests.
        POINT p{};
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        const CPoint point(p.x, p.y);
        if (InAddBand(point) || HitHandle(point) >= 0 || HitPreset(point) >= 0)
        {
            // If the cursor can't be loaded, the base class sets its own below.
            HCURSOR cursor = AfxGetApp() ? AfxGetApp()->LoadCursor(IDC_GRAD_CURSOR) : nullptr;
            if (cursor)
            {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
    }
    return xDialog::OnSetCursor(wnd, hitTest, message);
}
