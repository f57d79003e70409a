// The draw manager's effects and colour arithmetic, and the free drawing helpers.
#include "base/znocopy.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"

#include <user_backend.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;

// Buffer pixels are 0x00RRGGBB, COLORREF 0x00BBGGRR: the same swap both ways.
inline COLORREF SwapRB(COLORREF c)
{
    return (c & 0x0000FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

// The surface keeps premultiplied alpha: pixels written into a buffer stay opaque.
inline COLORREF Opaque(COLORREF c)
{
    return 0xFF000000u | (c & 0x00FFFFFFu);
}

// A private 32-bit bottom-up copy of an area of the target, in a memory context, put back once.
class EffectBuffer
{
public:
    EffectBuffer(CDC& target, const zRect& area, bool copyIn) : m_target(target), m_area(area)
    {
        if (!m_mem.CreateCompatibleDC(&target)) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = area.Width();
        info.bmiHeader.biHeight = area.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        info.bmiHeader.biSizeImage = (DWORD)(area.Width() * area.Height() * 4);
        void* bits = nullptr;
        m_section = CreateDIBSection(m_mem, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_section || !bits) return;
        m_old = m_mem.SelectObject(m_section);
        if (!m_old) return;
        m_bits = static_cast<COLORREF*>(bits);
        if (copyIn) m_mem.BitBlt(0, 0, area.Width(), area.Height(), &target, area.left, area.top, SRCCOPY);
    }
    ~EffectBuffer()
    {
        if (m_old) m_mem.SelectObject(m_old);
        if (m_section) DeleteObject(m_section);
    }
    Z_NO_COPY(EffectBuffer);

    bool Ready() const { return m_bits != nullptr; }
    CDC& Mem() { return m_mem; }
    // The section's pixels, after any GDI drawing on the memory context has landed in them.
    COLORREF* Bits()
    {
        GdiFlush();
        return m_bits;
    }
    void CopyBack() { m_target.BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), &m_mem, 0, 0, SRCCOPY); }

private:
    CDC& m_target;
    zRect m_area;
    CDC m_mem;
    HBITMAP m_section = nullptr;
    HGDIOBJ m_old = nullptr;
    COLORREF* m_bits = nullptr;
};

COLORREF GradientStep(COLORREF start, COLORREF finish, int i)
{
    auto mix = [&](int shift) { return (BYTE)((((start >> shift) & 0xFF) * (64 - i) + ((finish >> shift) & 0xFF) * i) >> 6); };
    return RGB(mix(0), mix(8), mix(16));
}

void FillSolid(HDC hdc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// A pixel of a device darkened by factor / 255.
void Darken(CDC* dc, int x, int y, int factor)
{
    COLORREF c = dc->GetPixel(x, y);
    if (c == CLR_INVALID) return;
    dc->SetPixel(x, y, RGB(GetRValue(c) * factor / 255, GetGValue(c) * factor / 255, GetBValue(c) * factor / 255));
}

// Grey or highlight: the shared pixel pass of GrayRect and HighlightRect.
BOOL ShadeRect(CDC& target, zRect rect, int percent, COLORREF transparent, bool grey)
{
    if (rect.Height() <= 0 || rect.Width() <= 0 || globalData.bitsPerPixel <= 8) return 1;
    EffectBuffer buffer(target, rect, true);
    if (!buffer.Ready()) return 0;
    COLORREF skip = transparent == (COLORREF)-1 ? (COLORREF)-1 : SwapRB(transparent);
    COLORREF hilite = globalData.hiliteColor;
    double p = percent * 0.01;
    COLORREF* bits = buffer.Bits();
    size_t count = (size_t)rect.Width() * (size_t)rect.Height();
    for (size_t i = 0; i < count; ++i)
    {
        COLORREF pixel = bits[i] & 0x00FFFFFFu;
        if (pixel == skip) continue;
        if (grey)
        {
            double h, s, l;
            xDrawManager::RGBtoHSL(pixel, &h, &s, &l);
            pixel = xDrawManager::_HLStoRGB_ONE(h, l, 0);
        }
        if (percent == -1)
        {
            // Bits 0 to 7 of a buffer pixel are blue: they pair with the highlight's blue.
            auto half = [&](int shift, int hiliteShift)
            {
                int v = (int)((pixel >> shift) & 0xFF), h = (int)((hilite >> hiliteShift) & 0xFF);
                return (COLORREF)std::min(v + (h - v) / 2, 255) << shift;
            };
            pixel = half(0, 16) | half(8, 8) | half(16, 0);
        }
        else
            pixel = xDrawManager::PixelAlpha(pixel, p, p, p);
        bits[i] = Opaque(pixel);
    }
    buffer.CopyBack();
    return 1;
}

} // namespace

// ---------------------------------------------------------------- colour arithmetic

COLORREF xDrawManager::PixelAlpha(COLORREF color, int percent)
{
    auto scale = [&](int shift) { return (BYTE)std::min<long long>(((color >> shift) & 0xFF) * (long long)percent / 100, 255); };
    return RGB(scale(0), scale(8), scale(16));
}

COLORREF xDrawManager::PixelAlpha(COLORREF source, COLORREF destination, int percent)
{
    auto mix = [&](int shift)
    { return (BYTE)((((source >> shift) & 0xFF) * percent + ((destination >> shift) & 0xFF) * (100 - percent)) / 100); };
    return RGB(mix(0), mix(8), mix(16));
}

COLORREF xDrawManager::PixelAlpha(COLORREF color, double red, double green, double blue)
{
    auto scale = [&](int shift, double p)
    {
        int component = (int)((color >> shift) & 0xFF);
        int v = component == 0 && p > 1.0 ? (int)((p - 1) * 255 + 0.5) : (int)(component * p + 0.5);
        return (COLORREF)std::clamp(v, 0, 255) << shift;
    };
    return scale(0, red) | scale(8, green) | scale(16, blue);
}

void xDrawManager::RGBtoHSL(COLORREF value, double* hue, double* saturation, double* lightness)
{
    double r = ((value >> 16) & 0xFF) / 255.0, g = ((value >> 8) & 0xFF) / 255.0, b = (value & 0xFF) / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b});
    double h = 0, s = 0, l = (max + min) / 2;
    if (max != min)
    {
        double delta = max - min;
        s = l < 0.5 ? delta / (max + min) : delta / (2 - max - min);
        if (r == max)
            h = (g - b) / delta;
        else if (g == max)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        if (h < 0) h += 1;
    }
    if (hue) *hue = h;
    if (saturation) *saturation = s;
    if (lightness) *lightness = l;
}

double xDrawManager::HuetoRGB(double m1, double m2, double h)
{
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    if (6 * h < 1) return m1 + (m2 - m1) * h * 6;
    if (2 * h < 1) return m2;
    if (3 * h < 2) return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6;
    return m1;
}

COLORREF xDrawManager::_HLStoRGB_ONE(double H, double L, double S)
{
    double r, g, b;
    if (S == 0)
        r = g = b = L;
    else
    {
        double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
        double m1 = 2 * L - m2;
        r = HuetoRGB(m1, m2, H + 1.0 / 3.0);
        g = HuetoRGB(m1, m2, H);
        b = HuetoRGB(m1, m2, H - 1.0 / 3.0);
    }
    return RGB((BYTE)(unsigned)(r * 255), (BYTE)(unsigned)(g * 255), (BYTE)(unsigned)(b * 255));
}

BYTE xDrawManager::HueToRGB(float m1, float m2, float h)
{
    if (h > 360) h -= 360;
    if (h < 0) h += 360;
    float v;
    if (h < 60)
        v = m1 + (m2 - m1) * h / 60;
    else if (h < 180)
        v = m2;
    else if (h < 240)
        v = m1 + (m2 - m1) * (240 - h) / 60;
    else
        v = m1;
    return (BYTE)(int)(v * 255);
}

COLORREF xDrawManager::_HLStoRGB_TWO(double H, double L, double S)
{
    if (S == 0)
    {
        BYTE grey = (BYTE)(int)(L * 255);
        return RGB(grey, grey, grey);
    }
    float h = (float)H, l = (float)L, s = (float)S;
    float m2 = l <= 0.5f ? l * s + l : l + s - l * s;
    float m1 = 2 * l - m2;
    return RGB(HueToRGB(m1, m2, h + 120), HueToRGB(m1, m2, h), HueToRGB(m1, m2, h - 120));
}

void xDrawManager::SetPixel(COLORREF* bits, int cx, int cy, int x, int y, COLORREF color)
{
    // Row cy - y: a y of 0 would be one row past the buffer's end.
    if (!bits || x < 0 || x >= cx || y < 1 || y > cy) return;
    bits[(size_t)(cy - y) * (size_t)cx + (size_t)x] = Opaque(SwapRB(color));
}

void xDrawManager::SetAlphaPixel(COLORREF* bits, zRect rect, int x, int y, int percent, int shadowSize)
{
    int cx = rect.Width() + shadowSize, cy = rect.Height() + shadowSize;
    if (!bits || x < 0 || x >= cx || y < 1 || y > cy) return;
    COLORREF& pixel = bits[(size_t)cx * (size_t)(cy - y) + (size_t)x];
    pixel = Opaque(PixelAlpha(pixel & 0x00FFFFFFu, percent));
}

// ---------------------------------------------------------------- gradients

void xDrawManager::FillGradient(zRect rect, COLORREF start, COLORREF finish, int vertical)
{
    long long width = rect.Width(), height = rect.Height();
    for (int i = 0; i < 64; ++i)
    {
        RECT band = rect;
        if (vertical)
        {
            band.bottom = (LONG)(rect.bottom - ((height * i) >> 6));
            band.top = (LONG)(rect.bottom - ((height * (i + 1)) >> 6));
            if (band.top == band.bottom) continue;
        }
        else
        {
            band.left = (LONG)(rect.left + ((width * i) >> 6));
            band.right = (LONG)(rect.left + ((width * (i + 1)) >> 6));
            if (band.left == band.right) continue;
        }
        FillSolid(m_dc, band, GradientStep(start, finish, i));
    }
}

void xDrawManager::FillGradient2(zRect rect, COLORREF start, COLORREF finish, int angle)
{
    switch (angle)
    {
    case 0:
    case 360:
        return FillGradient(rect, start, finish, 0);
    case 90:
        return FillGradient(rect, start, finish, 1);
    case 180:
        return FillGradient(rect, finish, start, 0);
    case 270:
        return FillGradient(rect, finish, start, 1);
    }
    int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&m_dc)) return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&m_dc, width, height)) return;
    HGDIOBJ oldBitmap = mem.SelectObject(&bitmap);
    HGDIOBJ oldPen = mem.SelectStockObject(NULL_PEN);
    double a = (angle + 180) * kPi / 180;
    int offset = (int)(cos(a) * height);
    long long total = width + std::abs(offset);
    long long xs = offset > 0 ? -offset : 0;
    for (int i = 0; i < 64; ++i)
    {
        long long x1 = xs + ((i * total) >> 6), x2 = xs + (((i + 1) * total) >> 6);
        if (x1 == x2) continue;
        POINT points[4] = {{(LONG)x1, 0}, {(LONG)x2, 0}, {(LONG)(x2 + offset), height}, {(LONG)(x1 + offset), height}};
        HBRUSH brush = CreateSolidBrush(GradientStep(start, finish, i));
        HGDIOBJ oldBrush = mem.SelectObject(brush);
        mem.Polygon(points, 4);
        mem.SelectObject(oldBrush);
        DeleteObject(brush);
    }
    m_dc.BitBlt(rect.left, rect.top, width, height, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBitmap);
}

BOOL xDrawManager::DrawGradientRing(zRect rect, COLORREF start, COLORREF finish, COLORREF border, int angle,
                                    int ringWidth, COLORREF face)
{
    int width = rect.Width(), height = rect.Height();
    if (width < 5 || height < 5) return 0;
    EffectBuffer buffer(m_dc, rect, true);
    if (!buffer.Ready()) return 0;
    zRect ring(0, 0, width, height);
    POINT centre = {(ring.left + ring.right) / 2, (ring.top + ring.bottom) / 2};
    const double s = angle * kPi / 180, f = s + 2 * kPi, step = kPi / 180;
    double factor[3];
    for (int c = 0; c < 3; ++c)
        factor[c] = (((finish >> (8 * c)) & 0xFF) + 0.5 - ((start >> (8 * c)) & 0xFF)) / 360 * 2;

    for (int i = 0; i < ringWidth; ++i)
    {
        int radius = std::min(ring.Width(), ring.Height()) / 2;
        int d = ring.Width() - ring.Height();
        if (i == 0 && face != (COLORREF)-1)
        {
            CDC& mem = buffer.Mem();
            HBRUSH brush = CreateSolidBrush(face);
            HGDIOBJ oldBrush = mem.SelectObject(brush);
            HGDIOBJ oldPen = mem.SelectStockObject(NULL_PEN);
            if (d == 0)
                mem.Ellipse(&ring);
            else if (d < 0)
            {
                int w = ring.Width();
                RECT top = {ring.left, ring.top, ring.right, ring.top + w};
                RECT bottom = {ring.left, ring.bottom - w, ring.right, ring.bottom};
                RECT middle = {ring.left, ring.top + w / 2, ring.right, ring.bottom - w / 2};
                mem.Ellipse(&top);
                mem.Ellipse(&bottom);
                mem.Rectangle(&middle);
            }
            else
            {
                int h = ring.Height();
                RECT left = {ring.left, ring.top, ring.left + h, ring.bottom};
                RECT right = {ring.right - h, ring.top, ring.right, ring.bottom};
                RECT middle = {ring.left + h / 2, ring.top, ring.right - h / 2, ring.bottom};
                mem.Ellipse(&left);
                mem.Ellipse(&right);
                mem.Rectangle(&middle);
            }
            mem.SelectObject(oldPen);
            mem.SelectObject(oldBrush);
            DeleteObject(brush);
        }
        COLORREF* bits = buffer.Bits();
        POINT previous = {-1, -1};
        int n = 0;
        for (double t = s; t < f + step; t += step, ++n)
        {
            int m = t <= (s + f) / 2 ? n : 360 - n;
            COLORREF color;
            if (i == 0 && border != (COLORREF)-1)
                color = border;
            else
            {
                BYTE channel[3];
                for (int c = 0; c < 3; ++c)
                    channel[c] = (BYTE)std::clamp(((start >> (8 * c)) & 0xFF) + m * factor[c] + 0.5, 0.0, 255.0);
                color = RGB(channel[0], channel[1], channel[2]);
            }
            int x = centre.x + (int)(cos(t) * radius);
            int y = centre.y + (int)(sin(t) * radius);
            if (d > 0)
            {
                x += (x >= centre.x ? 1 : -1) * (int)(d * 0.5);
                // Where the ring crosses the centre line, the straight run between the two ends.
                if (previous.x != -1 && (previous.x < centre.x) != (x < centre.x))
                    for (int run = std::min(x, (int)previous.x); run < std::max(x, (int)previous.x); ++run)
                        SetPixel(bits, width, height, run, y, color);
            }
            else if (d < 0)
            {
                y += (y >= centre.y ? 1 : -1) * std::abs((int)(d * 0.5));
                if (previous.y != -1 && (previous.y < centre.y) != (y < centre.y))
                    for (int run = std::min(y, (int)previous.y); run < std::max(y, (int)previous.y); ++run)
                        SetPixel(bits, width, height, x, run, color);
            }
            SetPixel(bits, width, height, x, y, color);
            previous = {x, y};
        }
        ring.DeflateRect(1, 1);
    }
    buffer.CopyBack();
    return 1;
}

// ---------------------------------------------------------------- shadows, grey, highlight

BOOL xDrawManager::DrawShadow(zRect rect, int depth, int, int, CBitmap* saveBottom, CBitmap* saveRight)
{
    if (depth == 0 || rect.IsRectEmpty()) return 1;
    int width = rect.Width(), height = rect.Height();
    if (saveBottom && saveRight && saveBottom->GetSafeHandle() && saveRight->GetSafeHandle())
    {
        m_dc.DrawState(POINT{rect.right, rect.top}, SIZE{depth, height + depth}, saveRight, DSS_NORMAL);
        m_dc.DrawState(POINT{rect.left, rect.bottom}, SIZE{width + depth, depth}, saveBottom, DSS_NORMAL);
        return 1;
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(&m_dc)) return 0;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&m_dc, width + depth, height + depth)) return 0;
    HGDIOBJ old = mem.SelectObject(&bitmap);
    mem.BitBlt(0, 0, width + depth, height + depth, &m_dc, rect.left, rect.top, SRCCOPY);
    wqDrawShadow(&mem, zRect(0, 0, width + depth, height + depth));
    m_dc.BitBlt(rect.left, rect.top, width + depth, height + depth, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);

    // Keep the shadowed strips, so that a later call can put them back as they are.
    auto keep = [&](CBitmap* save, int cx, int cy, int x, int y, int copyCx, int copyCy)
    {
        if (!save) return;
        save->DeleteObject();
        if (!save->CreateCompatibleBitmap(&m_dc, cx, cy)) return;
        HGDIOBJ previous = mem.SelectObject(save);
        mem.BitBlt(0, 0, copyCx, copyCy, &m_dc, x, y, SRCCOPY);
        mem.SelectObject(previous);
    };
    keep(saveRight, depth + 1, height + depth, rect.right, rect.top, depth, height + depth);
    keep(saveBottom, width + depth, depth + 1, rect.left, rect.bottom, width + depth, depth);
    return 1;
}

BOOL xDrawManager::GrayRect(zRect rect, int percent, COLORREF transparent)
{
    return ShadeRect(m_dc, rect, percent, transparent, true);
}

BOOL xDrawManager::HighlightRect(zRect rect, int percent, COLORREF transparent)
{
    if (percent == 100) return 1;
    return ShadeRect(m_dc, rect, percent, transparent, false);
}

// ---------------------------------------------------------------- free helpers

void wqDrawLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    if (!dc) return;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = dc->SelectObject(pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
    DeleteObject(pen);
}

void wqRectangle(CDC* dc, RECT* rect, int penStyle, int penWidth, COLORREF penColor, COLORREF brushColor)
{
    if (!dc || !rect) return;
    HPEN pen = CreatePen(penStyle, penWidth, penColor);
    HBRUSH brush = CreateSolidBrush(brushColor);
    HGDIOBJ oldPen = dc->SelectObject(pen);
    HGDIOBJ oldBrush = dc->SelectObject(brush);
    dc->Rectangle(rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void wqFillRect(CDC* dc, RECT* rect, COLORREF color)
{
    if (dc && rect) dc->FillSolidRect(rect, color);
}

void wqFillTrsBackround(CDC* dc, RECT* rect, int cx, int cy, int dx, int dy)
{
    if (!dc || !rect || cx <= 0 || cy <= 0) return;
    CDC mem;
    CBitmap cell;
    if (!mem.CreateCompatibleDC(dc) || !cell.CreateCompatibleBitmap(dc, cx, cy)) return;
    HGDIOBJ old = mem.SelectObject(&cell);
    RECT all = {0, 0, cx, cy}, topLeft = {0, 0, cx / 2, cy / 2}, bottomRight = {cx / 2, cy / 2, cx, cy};
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    mem.FillSolidRect(&topLeft, RGB(220, 220, 220));
    mem.FillSolidRect(&bottomRight, RGB(220, 220, 220));
    mem.SelectObject(old);
    CBrush brush;
    if (!brush.CreatePatternBrush(&cell)) return;
    POINT origin = dc->SetBrushOrg(rect->left + dx, rect->top + dy);
    dc->FillRect(rect, &brush);
    dc->SetBrushOrg(origin.x, origin.y);
}

void wqGradientRectXP(HDC hdc, RECT* rect, COLORREF colors[4])
{
    if (!rect || !colors) return;
    TRIVERTEX v[4];
    const LONG xs[4] = {rect->left, rect->right, rect->left, rect->right};
    const LONG ys[4] = {rect->top, rect->top, rect->bottom, rect->bottom};
    for (int i = 0; i < 4; ++i)
    {
        COLORREF c = colors[i];
        v[i] = TRIVERTEX{xs[i], ys[i], (COLOR16)((c & 0xFF) << 8), (COLOR16)(c & 0xFF00),
                         (COLOR16)(((c >> 16) & 0xFF) << 8), (COLOR16)((c >> 24) << 8)};
    }
    if (colors[0] == colors[1] && colors[2] == colors[3])
    {
        GRADIENT_RECT r = {0, 3};
        GradientFill(hdc, v, 4, &r, 1, GRADIENT_FILL_RECT_V);
        return;
    }
    GRADIENT_TRIANGLE t[2] = {{0, 1, 2}, {3, 1, 2}};
    GradientFill(hdc, v, 4, t, 2, GRADIENT_FILL_TRIANGLE);
}

void wqDrawShadow(CDC* dc, zRect rect)
{
    if (!dc) return;
    static const int kBand[4] = {190, 205, 230, 245};
    static const int kCorner[7] = {190, 220, 230, 240, 240, 250, 255};
    for (int k = 0; k < 4; ++k)
    {
        for (int x = 6; x <= rect.right - 5; ++x)
            Darken(dc, x, rect.bottom - 4 + k, kBand[k]);
        for (int y = 6; y <= rect.bottom - 5; ++y)
            Darken(dc, rect.right - 4 + k, y, kBand[k]);
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
        {
            int factor = kCorner[i + j];
            Darken(dc, rect.right - 4 + i, rect.bottom - 4 + j, factor);
            Darken(dc, rect.right - 4 + i, rect.top + 5 - j, factor);
            Darken(dc, rect.left + 5 - i, rect.bottom - 4 + j, factor);
        }
}

HBITMAP wqGetScreenBitmap(const RECT* rect, HWND except)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return nullptr;
    // A window that keeps the screen under it answers what lay there when it was shown (on a
    // real screen other programs' windows too); its own pixels are not part of it.
    if (except)
        if (HBITMAP saved = PlatformCopySavedBits(except, rect)) return saved;
    int width = rect->right - rect->left, height = rect->bottom - rect->top;
    HDC screen = GetDC(nullptr);
    if (!screen) return nullptr;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = mem ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    ReleaseDC(nullptr, screen);
    if (!bitmap)
    {
        if (mem) DeleteDC(mem);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all = {0, 0, width, height};
    FillSolid(mem, all, GetSysColor(COLOR_DESKTOP));
    // Each window draws into its own surface; the screen is them stacked, bottom-most first.
    std::vector<HWND> windows;
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
        windows.push_back(h);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    {
        RECT window;
        if (*it == except || !IsWindowVisible(*it) || !GetWindowRect(*it, &window)) continue;
        RECT part = {std::max(window.left, rect->left), std::max(window.top, rect->top),
                     std::min(window.right, rect->right), std::min(window.bottom, rect->bottom)};
        if (part.right <= part.left || part.bottom <= part.top) continue;
        HDC source = GetWindowDC(*it);
        if (!source) continue;
        BitBlt(mem, part.left - rect->left, part.top - rect->top, part.right - part.left, part.bottom - part.top,
               source, part.left - window.left, part.top - window.top, SRCCOPY);
        ReleaseDC(*it, source);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    return bitmap;
}
