// The visual manager's painting primitives: solid and alpha fills, plain and rounded rectangles,
// three-sided frames, lines, paths, vertical gradients, highlight bands and labels in the
// interface fonts. GDI for plain fills, lines and text; a GDI+ Graphics made on the DC for one
// call for anti-aliased shapes and colours with alpha. Nothing is cached but the button radius.
#include "ui/controls/xvisualmanager.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/zsystem.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"

namespace
{
const COLORREF kPaintNone = 0xFFFFFFFF;

HDC PaintHdc(CDC* dc)
{
    return dc ? dc->GetSafeHdc() : nullptr;
}

Gdiplus::Color PaintOpaque(COLORREF colour)
{
    return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Selects the font, draws transparent in the colour, and gives the DC its font, mode and colour
// back.
template <class Draw> void PaintWithFont(CDC* dc, CFont& font, COLORREF colour, Draw draw)
{
    HGDIOBJ face = font.GetSafeHandle();
    if (!face) face = ::GetStockObject(DEFAULT_GUI_FONT);
    const COLORREF oldColour = dc->SetTextColor(colour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc->SelectObject(face);
    draw(dc->GetSafeHdc());
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
}

// DrawTextEx may change the text it is given (ellipsis modes): a copy goes.
void PaintTextCopy(HDC hdc, const std::u16string& text, RECT rect, UINT format)
{
    std::u16string copy = text;
    ::DrawTextExW(hdc, copy.data(), (int)copy.size(), &rect, format, nullptr);
}
} // namespace

// ---------------------------------------------------------------- paths

int xVisualManager::GetButtonRadius(const zRect& rect)
{
    // Computed once per process, as the radius of every button.
    static const int kMaxRadius = zPixel(4);
    return std::min(std::min((int)rect.Height() / 10, (int)rect.Width() / 10), kMaxRadius);
}

void xVisualManager::MackRoundRect(Gdiplus::GraphicsPath& path, const zRect& rect, int radius)
{
    const int w10 = rect.Width() / 10, h10 = rect.Height() / 10 - 1;
    if (radius == 0) radius = std::min(w10, h10) / 2;
    const int d = 2 * radius, bottom = rect.bottom - 1;
    const int left = rect.left, top = rect.top, right = rect.right;
    // An arc of no size adds nothing: the figure's joins close it.
    auto arc = [&](int x, int y, float start) {
        if (d > 0) path.AddArc(x, y, d, d, start, 90.0f);
    };
    arc(left, top, 180.0f);
    if (h10 < w10) path.AddLine(left + radius, top, right - radius, top);
    arc(right - d, top, 270.0f);
    if (w10 < h10) path.AddLine(right, top + radius, right, bottom - radius);
    arc(right - d, bottom - d, 0.0f);
    if (h10 < w10) path.AddLine(right - radius, bottom, left + radius, bottom);
    arc(left, bottom - d, 90.0f);
    if (w10 < h10) path.AddLine(left, bottom - radius, left, top + radius);
    path.CloseFigure();
}

void xVisualManager::MackRoundButtonRect(Gdiplus::GraphicsPath& path, const zRect& rect)
{
    MackRoundRect(path, rect, GetButtonRadius(rect));
}

int xVisualManager::make_round_tab(Gdiplus::GraphicsPath& path, const zRect& rect)
{
    const int r = rect.Height() / 7, q = rect.Height() / 14;
    const int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    path.AddLine(left, bottom, left, top + r);
    path.AddBezier(left, top + r, left, top + q, left + q, top, left + r, top);
    path.AddLine(left + r, top, right - r, top);
    path.AddBezier(right - r, top, right - q, top, right, top + q, right, top + r);
    path.AddLine(right, top + r, right, bottom);
    return r;
}

void xVisualManager::draw_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF colour, float width)
{
    if (!graphics || !path) return;
    float pen = 1.0f;
    if (std::fabs(width) < 0.00001f)
        pen = 1.0f;
    else if (width < 0)
        pen = -width;
    else
        pen = width * (float)zApiGetDIP() / 96.0f;
    Gdiplus::Pen outline(PaintOpaque(colour), pen);
    graphics->DrawPath(&outline, path);
}

void xVisualManager::fill_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF colour)
{
    if (!graphics || !path) return;
    Gdiplus::SolidBrush brush(PaintOpaque(colour));
    graphics->FillPath(&brush, path);
}

void xVisualManager::fill_Path(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, COLORREF top,
                               COLORREF middle, COLORREF bottom)
{
    if (!graphics || !path) return;
    Gdiplus::RectF bounds;
    path->GetBounds(&bounds);
    if (bounds.Width <= 0 || bounds.Height <= 0) return;
    Gdiplus::LinearGradientBrush brush(bounds, PaintOpaque(top), PaintOpaque(bottom), 90.0f, FALSE);
    const Gdiplus::Color colours[3] = {PaintOpaque(top), PaintOpaque(middle), PaintOpaque(bottom)};
    const Gdiplus::REAL positions[3] = {0.0f, 0.5f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 3);
    graphics->FillPath(&brush, path);
}

// ---------------------------------------------------------------- lines and bands

void xVisualManager::draw_line(CDC* dc, COLORREF colour, long x1, long y1, long x2, long y2)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc) return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

void xVisualManager::draw_line(Gdiplus::Graphics* graphics, COLORREF colour, long x1, long y1, long x2, long y2)
{
    if (!graphics) return;
    Gdiplus::Pen pen(PaintOpaque(colour), 1.0f);
    graphics->DrawLine(&pen, (INT)x1, (INT)y1, (INT)x2, (INT)y2);
}

void xVisualManager::draw_light(Gdiplus::Graphics* graphics, RECT* rect, DWORD argb, float from, float to, int height)
{
    if (!graphics || !rect) return;
    Gdiplus::RectF band((Gdiplus::REAL)rect->left, (Gdiplus::REAL)rect->top, (Gdiplus::REAL)(rect->right - rect->left),
                        (Gdiplus::REAL)(height > 0 ? height : rect->bottom - rect->top));
    if (band.Width <= 0 || band.Height <= 0) return;
    const Gdiplus::Color peak((Gdiplus::ARGB)argb), clear((Gdiplus::ARGB)(argb & 0x00FFFFFF));
    Gdiplus::LinearGradientBrush brush(band, clear, clear, Gdiplus::LinearGradientModeHorizontal);
    const Gdiplus::Color colours[5] = {clear, clear, peak, clear, clear};
    const Gdiplus::REAL positions[5] = {0.0f, from, (from + to) / 2, to, 1.0f};
    if (brush.SetInterpolationColors(colours, positions, 5) != Gdiplus::Ok) return;
    graphics->FillRectangle(&brush, band);
}

void xVisualManager::draw_light_ex(Gdiplus::Graphics* graphics, RECT* rect, DWORD argb, float from, float to, int height)
{
    if (!rect) return;
    // Clear of the rounded ends: moved right by h / 2 + 1 and narrowed by h + 2.
    const int h = rect->bottom - rect->top;
    RECT band = *rect;
    band.left += h / 2 + 1;
    band.right = band.left + (rect->right - rect->left) - (h + 2);
    draw_light(graphics, &band, argb, from, to, height);
}

COLORREF xVisualManager::ShiftColor(COLORREF colour, int delta)
{
    const int r = std::clamp((int)GetRValue(colour) + delta, 0, 255);
    const int g = std::clamp((int)GetGValue(colour) + delta, 0, 255);
    const int b = std::clamp((int)GetBValue(colour) + delta, 0, 255);
    return RGB(r, g, b);
}

void xVisualManager::fill_rect_vert(CDC* dc, RECT* rect, COLORREF top, COLORREF bottom)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc || !rect) return;
    COLORREF colours[4] = {top, top, bottom, bottom};
    wqGradientRectXP(hdc, rect, colours);
}

void xVisualManager::fill_rect_vert(CDC* dc, RECT* rect, COLORREF top, COLORREF middle, COLORREF bottom)
{
    if (!rect) return;
    const int split = rect->top + (rect->bottom - rect->top) / 2;
    RECT upper = *rect, lower = *rect;
    upper.bottom = split;
    lower.top = split;
    fill_rect_vert(dc, &upper, top, middle);
    fill_rect_vert(dc, &lower, middle, bottom);
}

void xVisualManager::fill_rect_vert_up(CDC* dc, RECT* rect, COLORREF colour, int delta)
{
    fill_rect_vert(dc, rect, ShiftColor(colour, delta), colour);
}

void xVisualManager::fill_rect_vert_down(CDC* dc, RECT* rect, COLORREF colour, int delta)
{
    fill_rect_vert(dc, rect, colour, ShiftColor(colour, delta));
}

// ---------------------------------------------------------------- fills and frames

void xVisualManager::paint_round_rect(CDC* dc, const zRect& rect, int penWidth, COLORREF pen, COLORREF fill)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc) return;
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    MackRoundButtonRect(path, rect);
    if (fill != kPaintNone) fill_Path(&graphics, &path, fill);
    const COLORREF outline = pen != kPaintNone ? pen : fill;
    if (outline != kPaintNone) draw_Path(&graphics, &path, outline, (float)penWidth);
}

void xVisualManager::fill_rect(CDC* dc, const zRect& rect, COLORREF colour)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc || colour == kPaintNone) return;
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(hdc, &rect, brush);
    ::DeleteObject(brush);
}

void xVisualManager::draw_rect(CDC* dc, const zRect& rect, COLORREF colour)
{
    if (!PaintHdc(dc) || colour == kPaintNone) return;
    dc->Draw3dRect(&rect, colour, colour);
}

void xVisualManager::draw_round_rect(CDC* dc, const zRect& rect, COLORREF colour)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc || colour == kPaintNone) return;
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    MackRoundButtonRect(path, rect);
    draw_Path(&graphics, &path, colour, 0.0f);
}

void xVisualManager::fill_round_rect(CDC* dc, const zRect& rect, COLORREF colour)
{
    fill_round_rect_forARGB(dc, rect, ToARGB(colour, 255));
}

void xVisualManager::draw_and_fill_round_rect(CDC* dc, const zRect& rect, COLORREF pen, COLORREF fill, int radius)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc) return;
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    MackRoundRect(path, rect, radius);
    if (fill != kPaintNone) fill_Path(&graphics, &path, fill);
    if (pen != kPaintNone) draw_Path(&graphics, &path, pen, 0.0f);
}

void xVisualManager::fill_round_rect_forARGB(CDC* dc, const zRect& rect, DWORD argb)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc) return;
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::GraphicsPath path;
    MackRoundButtonRect(path, rect);
    Gdiplus::SolidBrush brush(Gdiplus::Color((Gdiplus::ARGB)argb));
    graphics.FillPath(&brush, &path);
}

void xVisualManager::fill_rect_forARGB(CDC* dc, const zRect& rect, DWORD argb)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc || rect.Width() <= 0 || rect.Height() <= 0) return;
    Gdiplus::Graphics graphics(hdc);
    Gdiplus::SolidBrush brush(Gdiplus::Color((Gdiplus::ARGB)argb));
    graphics.FillRectangle(&brush, (INT)rect.left, (INT)rect.top, (INT)rect.Width(), (INT)rect.Height());
}

void xVisualManager::Draw3DFrame(CDC* dc, RECT* rect, COLORREF topLeft, COLORREF bottomRight, DWORD sides)
{
    HDC hdc = PaintHdc(dc);
    if (!hdc || !rect) return;
    const RECT r = *rect;
    auto stroke = [hdc](COLORREF colour, auto&& lines) {
        HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
        HGDIOBJ old = ::SelectObject(hdc, pen);
        lines();
        ::SelectObject(hdc, old);
        ::DeleteObject(pen);
    };
    auto line = [hdc](int x1, int y1, int x2, int y2) {
        ::MoveToEx(hdc, x1, y1, nullptr);
        ::LineTo(hdc, x2, y2);
    };
    if (sides & (8 | 4))
        stroke(bottomRight, [&] {
            if (sides & 8) line(r.left, r.bottom, r.right, r.bottom);
            if (sides & 4) line(r.right - 1, r.top, r.right - 1, r.bottom);
        });
    if (sides & (1 | 2))
        stroke(topLeft, [&] {
            if (sides & 1) line(r.left, r.top, r.left, r.bottom);
            if (sides & 2) line(r.left + 1, r.top, r.right - 1, r.top);
        });
}

// ---------------------------------------------------------------- text

void xVisualManager::DrawDoubleString(CDC* dc, const WCHAR* text, RECT* rect, eAlignment alignment, COLORREF colour)
{
    if (!PaintHdc(dc) || !text || !rect) return;
    if (colour == kPaintNone) colour = clrText;
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS;
    if (alignment == 1) format |= DT_CENTER;
    if (alignment == 2) format |= DT_RIGHT;
    const std::u16string whole(text);
    const size_t feed = whole.find(u'\n');
    const std::u16string first = whole.substr(0, feed);
    const std::u16string rest = feed == std::u16string::npos ? std::u16string() : whole.substr(feed + 1);
    const int middle = (rect->top + rect->bottom) / 2;
    RECT upper = *rect, lower = *rect;
    upper.bottom = middle;
    lower.top = middle;
    PaintWithFont(dc, globalData.uiFont, colour, [&](HDC hdc) {
        if (!first.empty()) PaintTextCopy(hdc, first, upper, format | DT_BOTTOM);
        if (!rest.empty()) PaintTextCopy(hdc, rest, lower, format | DT_TOP);
    });
}

void xVisualManager::DrawMessageString(CDC* dc, const WCHAR* text, RECT* rect, COLORREF colour)
{
    DrawString(dc, text, rect, DT_END_ELLIPSIS | DT_WORDBREAK | DT_VCENTER, colour);
}
