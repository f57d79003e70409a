// The device context's tracking rectangle and halftone brush.
#include <afxwin.h>

#include <mutex>

namespace
{
// The frame of rect in device coordinates: the rectangle less its inside, deflated by size.
HRGN FrameRegion(HDC dc, const RECT* rect, SIZE size)
{
    // A missing or empty rect, or a zero size, gives an empty region instead of null, so callers
    // can combine and delete the result without a check.
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top || size.cx <= 0 || size.cy <= 0)
        return ::CreateRectRgn(0, 0, 0, 0);
    POINT p[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    ::LPtoDP(dc, p, 2);
    HRGN outer = ::CreateRectRgn(p[0].x, p[0].y, p[1].x, p[1].y);
    // With one unit per pixel, a rect 0,0 to 10,10 and size 2 leave an inside of 2,2 to 8,8. Size
    // 5 leaves none, and the whole rectangle counts as frame.
    POINT q[2] = {{rect->left + size.cx, rect->top + size.cy}, {rect->right - size.cx, rect->bottom - size.cy}};
    ::LPtoDP(dc, q, 2);
    if (q[1].x > q[0].x && q[1].y > q[0].y)
    {
        HRGN inner = ::CreateRectRgn(q[0].x, q[0].y, q[1].x, q[1].y);
        ::CombineRgn(outer, outer, inner, RGN_DIFF);
        ::DeleteObject(inner);
    }
    return outer;
}

// Inverts the region's pixels through the brush.
void InvertThrough(HDC dc, HRGN region, HBRUSH brush)
{
    RECT box{};
    if (::GetRgnBox(region, &box) == NULLREGION) return;
    const int saved = ::SaveDC(dc);
    ::SelectClipRgn(dc, region);
    ::GetClipBox(dc, &box);
    ::SelectObject(dc, brush);
    ::PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::RestoreDC(dc, saved);
}
} // namespace

CBrush* CDC::GetHalftoneBrush()
{
    static CBrush brush;
    static std::once_flag made;
    std::call_once(made, [] {
        WORD rows[8];
        // Scan lines are WORD-aligned, so eight pixels use one byte of each row. Alternating 0x55
        // and 0xAA makes a checkerboard.
        for (int i = 0; i < 8; i++) rows[i] = (i & 1) ? 0xAAAA : 0x5555;
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, rows);
        if (pattern)
        {
            brush.Attach(::CreatePatternBrush(pattern));
            ::DeleteObject(pattern);
        }
    });
    return &brush;
}

void CDC::DrawDragRect(const RECT* rect, SIZE size, const RECT* last, SIZE sizeLast, CBrush* brush, CBrush* brushLast)
{
    if (!m_hDC) return;
    if (!brush) brush = GetHalftoneBrush();
    if (!brushLast) brushLast = brush;
    HRGN now = FrameRegion(m_hDC, rect, size);
    HRGN before = last ? FrameRegion(m_hDC, last, sizeLast) : nullptr;
    // Handles are compared, not CBrush objects, so two wrappers of one brush still take the
    // single-pass path.
    if (before && (HBRUSH)*brush == (HBRUSH)*brushLast)
    {
        // Where the two frames overlap, two inversions would cancel: only the difference.
        ::CombineRgn(now, now, before, RGN_XOR);
        InvertThrough(m_hDC, now, *brush);
    }
    else
    {
        // The old frame is inverted with the brush that drew it, as only the same pattern restores
        // the pixels.
        if (before) InvertThrough(m_hDC, before, *brushLast);
        InvertThrough(m_hDC, now, *brush);
    }
    ::DeleteObject(now);
    if (before) ::DeleteObject(before);
}
