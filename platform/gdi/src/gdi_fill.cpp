// Gradient fills, DrawStateW for bitmaps and the system colours' brushes. The fills go through
// the public drawing calls (a solid band per row or column, a pixel per point of a triangle),
// so that clipping, mapping and metafile recording apply to them as to any other drawing.
#include "wingdi_fill.h"
#include "winerror.h"
#include "winsyscolor.h"
#include "platform/gdi/src/gdi_internal.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace gdi
{
namespace
{

// COLOR16 carries the intensity in its high byte, so 0xFF00 and 0xFFFF both become 255.
BYTE Channel8(COLOR16 c) { return static_cast<BYTE>(c >> 8); }

// Blends a towards b by num/den per channel in integer arithmetic, rounding down: from 0 to 255 at
// 1 of 4 gives 63. den must not be zero, and num must stay within 0 to den for the result to fit a
// BYTE.
COLORREF Mix(const TRIVERTEX& a, const TRIVERTEX& b, long long num, long long den)
{
    auto mix = [&](COLOR16 p, COLOR16 q) -> BYTE
    { return static_cast<BYTE>((Channel8(p) * (den - num) + Channel8(q) * num) / den); };
    return RGB(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue));
}

void FillBand(HDC hdc, int left, int top, int right, int bottom, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    RECT band = {left, top, right, bottom};
    FillRect(hdc, &band, brush);
    // Each band makes its own brush, so it is released here; a wide gradient would otherwise hold
    // one handle per column.
    DeleteObject(brush);
}

// Steps one pixel at a time along the gradient's axis, right and bottom excluded. The blend stops
// one step short of b's colour: a span of 4 from 0 to 255 gives 0, 63, 127, 191. An empty span
// skips the loop, which also keeps Mix from dividing by zero.
void FillGradientRect(HDC hdc, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical)
{
    const TRIVERTEX& from = a;
    long left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    long top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    long span = vertical ? bottom - top : right - left;
    for (long i = 0; i < span; ++i)
    {
        COLORREF c = Mix(from, b, i, span);
        if (vertical)
            FillBand(hdc, (int)left, (int)(top + i), (int)right, (int)(top + i + 1), c);
        else
            FillBand(hdc, (int)(left + i), (int)top, (int)(left + i + 1), (int)bottom, c);
    }
}

// Each pixel whose centre lies inside the triangle takes the colours weighted by its
// barycentric coordinates.
void FillGradientTriangle(HDC hdc, const TRIVERTEX& p, const TRIVERTEX& q, const TRIVERTEX& r)
{
    // Twice the signed area. Its sign follows the winding and cancels in the divisions below, so
    // vertices may come in either order. For (0,0), (4,0), (0,4) it is 16, and pixel (0,0), with
    // its centre at 0.5, 0.5, gets weights 0.75, 0.125 and 0.125.
    double area = (double)(q.x - p.x) * (r.y - p.y) - (double)(r.x - p.x) * (q.y - p.y);
    if (area == 0) return;
    long left = std::min({p.x, q.x, r.x}), right = std::max({p.x, q.x, r.x});
    long top = std::min({p.y, q.y, r.y}), bottom = std::max({p.y, q.y, r.y});
    for (long y = top; y < bottom; ++y)
        for (long x = left; x < right; ++x)
        {
            double cx = x + 0.5, cy = y + 0.5;
            double wp = ((q.x - cx) * (r.y - cy) - (r.x - cx) * (q.y - cy)) / area;
            double wq = ((r.x - cx) * (p.y - cy) - (p.x - cx) * (r.y - cy)) / area;
            double wr = 1.0 - wp - wq;
            // A weight of exactly zero lies on an edge and is still painted, so where two
            // triangles share that edge the later one in the mesh decides the pixel.
            if (wp < 0 || wq < 0 || wr < 0) continue;
            auto mix = [&](COLOR16 a, COLOR16 b, COLOR16 c)
            { return static_cast<BYTE>(std::lround(std::clamp(wp * Channel8(a) + wq * Channel8(b) + wr * Channel8(c), 0.0, 255.0))); };
            SetPixelV(hdc, (int)x, (int)y, RGB(mix(p.Red, q.Red, r.Red), mix(p.Green, q.Green, r.Green), mix(p.Blue, q.Blue, r.Blue)));
        }
}

} // namespace
} // namespace gdi

BOOL WINAPI GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                         ULONG mode)
{
    // A null array is accepted when its count is zero; an empty mesh then succeeds without
    // drawing.
    if (!gdi::LookupDc(hdc) || (!vertices && vertexCount) || (!mesh && meshCount) || mode > GRADIENT_FILL_TRIANGLE)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (mode == GRADIENT_FILL_TRIANGLE)
    {
        auto tri = static_cast<const GRADIENT_TRIANGLE*>(mesh);
        // Every index is checked before the first triangle is drawn, so a bad mesh leaves the
        // surface untouched.
        for (ULONG i = 0; i < meshCount; ++i)
            if (tri[i].Vertex1 >= vertexCount || tri[i].Vertex2 >= vertexCount || tri[i].Vertex3 >= vertexCount)
                return FALSE;
        for (ULONG i = 0; i < meshCount; ++i)
            gdi::FillGradientTriangle(hdc, vertices[tri[i].Vertex1], vertices[tri[i].Vertex2], vertices[tri[i].Vertex3]);
        return TRUE;
    }
    auto rect = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < meshCount; ++i)
        if (rect[i].UpperLeft >= vertexCount || rect[i].LowerRight >= vertexCount) return FALSE;
    for (ULONG i = 0; i < meshCount; ++i)
        gdi::FillGradientRect(hdc, vertices[rect[i].UpperLeft], vertices[rect[i].LowerRight],
                              mode == GRADIENT_FILL_RECT_V);
    return TRUE;
}

BOOL WINAPI DrawStateW(HDC hdc, HBRUSH, DRAWSTATEPROC, LPARAM data, WPARAM, int x, int y, int cx, int cy,
                       UINT flags)
{
    // The low four bits select the kind of image and the rest its state; only a plain bitmap in
    // the normal state gets past this test.
    if ((flags & 0x000F) != DST_BITMAP || (flags & ~0x000Fu) != DSS_NORMAL)
    {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    HBITMAP bitmap = reinterpret_cast<HBITMAP>(data);
    BITMAP info{};
    if (!GetObjectW(bitmap, sizeof(info), &info)) return FALSE;
    // Zero means the bitmap's own extent. Other sizes select how much is copied, since BitBlt does
    // not scale.
    if (cx == 0) cx = info.bmWidth;
    if (cy == 0) cy = info.bmHeight;
    HDC source = CreateCompatibleDC(hdc);
    if (!source) return FALSE;
    HGDIOBJ old = SelectObject(source, bitmap);
    BOOL done = old != nullptr && BitBlt(hdc, x, y, cx, cy, source, 0, 0, SRCCOPY);
    // The bitmap belongs to the caller, so it is taken out of the temporary context before that
    // context is deleted.
    if (old) SelectObject(source, old);
    DeleteDC(source);
    return done;
}

// Brushes are made on first request and kept for the process. A changed system colour reaches a
// cached brush only when this is called again for its index.
HBRUSH WINAPI GetSysColorBrush(int index)
{
    static std::mutex lock;
    static HBRUSH brushes[COLOR_MENUBAR + 1] = {};
    if (index < 0 || index > COLOR_MENUBAR) return nullptr;
    // Held through both creation and recolouring, so two threads asking for the same index cannot
    // each make a brush.
    std::lock_guard<std::mutex> hold(lock);
    if (!brushes[index])
    {
        brushes[index] = CreateSolidBrush(GetSysColor(index));
        // System-owned: DeleteObject leaves it alone, as it does the stock objects.
        if (auto object = gdi::LookupAs<gdi::Brush>(brushes[index], OBJ_BRUSH)) object->stock = true;
    }
    // The handle stays when the system colour changes: those who keep it draw in the new one.
    else if (auto object = gdi::LookupAs<gdi::Brush>(brushes[index], OBJ_BRUSH);
             object && object->color != GetSysColor(index))
        object->color = GetSysColor(index);
    return brushes[index];
}
