// Shared pieces of the slideshow window tests.
#include "app/slideshow/tests/slideshowfixture.h"

#include "app/slideshow/epframepainter.h"

#include <algorithm>

namespace slideshowtest
{
// The style is read in the initialiser, before the distinct manager goes in. The dpi is set ahead
// of InitMetrics so that the metrics are worked out under it.
PaintScope::PaintScope(int dpi) : m_nStyle(esVisualManager::GetVisualStyle())
{
    zApiSetDIP(dpi);
    epFramePainter::InitMetrics();
    esVisualManager::m_visual_obj.Set(new DistinctManager);
}

// Puts back the saved style, but the dpi goes to 96 whatever it was before the scope began.
PaintScope::~PaintScope()
{
    esVisualManager::m_visual_obj.Set(nullptr);
    esVisualManager::SetVisualStyle(m_nStyle);
    epFramePainter::FreeBrushes();
    zApiSetDIP(96);
    epFramePainter::InitMetrics();
}

MemSurface::MemSurface(int width, int height) : m_cx(width), m_cy(height)
{
    HDC screen = ::GetDC(nullptr);
    m_dc.Attach(::CreateCompatibleDC(screen));
    // Made from the screen's DC, because a new memory DC holds a one-pixel monochrome bitmap and a
    // bitmap compatible with it would be monochrome too.
    m_bitmap = ::CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    m_old = ::SelectObject(hdc(), m_bitmap);
    Fill(RGB(255, 255, 255));
}

MemSurface::~MemSurface()
{
    ::SelectObject(hdc(), m_old);
    ::DeleteObject(m_bitmap);
    ::DeleteDC(m_dc.Detach());
}

void MemSurface::Fill(COLORREF colour)
{
    // A painter may have left an origin or a clip region in the DC. Both are reset so that the
    // whole bitmap is filled, then restored for the painter.
    const int saved = ::SaveDC(hdc());
    ::SetViewportOrgEx(hdc(), 0, 0, nullptr);
    ::SelectClipRgn(hdc(), nullptr);
    HBRUSH brush = ::CreateSolidBrush(colour);
    const RECT r{0, 0, m_cx, m_cy};
    ::FillRect(hdc(), &r, brush);
    ::DeleteObject(brush);
    ::RestoreDC(hdc(), saved);
}

COLORREF MemSurface::At(int x, int y) const
{
    const int saved = ::SaveDC(hdc());
    ::SetViewportOrgEx(hdc(), 0, 0, nullptr);
    ::SelectClipRgn(hdc(), nullptr);
    const COLORREF c = ::GetPixel(hdc(), x, y);
    ::RestoreDC(hdc(), saved);
    return c;
}

// Right and bottom are exclusive. GetPixel gives CLR_INVALID outside the bitmap, which differs
// from white, so the rectangle must stay within the surface.
int MemSurface::CountInk(int left, int top, int right, int bottom) const
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) n += At(x, y) != RGB(255, 255, 255) ? 1 : 0;
    return n;
}

int MemSurface::Count(COLORREF colour, int left, int top, int right, int bottom) const
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) n += At(x, y) == colour ? 1 : 0;
    return n;
}

RECT MemSurface::InkBox() const
{
    // Starts inside out so that the first ink pixel sets all four sides: one at (3, 2) gives 3, 2,
    // 4, 3. Without ink, right stays 0 and the box is emptied below.
    RECT box{m_cx, m_cy, 0, 0};
    for (int y = 0; y < m_cy; y++)
        for (int x = 0; x < m_cx; x++)
            if (At(x, y) != RGB(255, 255, 255))
            {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right <= box.left) box = RECT{0, 0, 0, 0};
    return box;
}
} // namespace slideshowtest
