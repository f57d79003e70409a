// The tiles of the background grid and their texture fill.
#include "document/shapes/esdotgrid.h"

#include <algorithm>
#include <cmath>

#include "document/core/esmatrix.h"

namespace
{
// Projection modes of the canvas: bits 0-3 an axonometric view, bits 4-5 an oblique one.
bool IsAxonometric(WORD mode)
{
    return (mode & 0x0F) != 0;
}
bool IsOblique(WORD mode)
{
    // The axonometric bits win when both groups are set: 0x11 counts as axonometric, 0x10 and 0x20
    // as oblique.
    return !IsAxonometric(mode) && (mode & 0x30) != 0;
}

int Round(double v)
{
    return (int)std::lround(v);
}

Gdiplus::Color WithAlpha(DWORD rgb, int alpha)
{
    // The top byte of the stored colour is dropped, so a colour passed with zero alpha still draws
    // at the strength asked for here.
    return Gdiplus::Color((Gdiplus::ARGB)(((DWORD)alpha << 24) | (rgb & 0xFFFFFF)));
}
} // namespace

int esDotGrid::InitImage(DWORD dotColor, DWORD lineColor, WORD kind, WORD viewMode, int spacing, int zoom)
{
    // Leaves before any member changes, so tiles of an earlier call survive a 0; the caller must
    // go by the result, not by GetLineImage.
    if (kind == 0 || zoom < 50) return 0;
    // 50 to 99 % use the tiles of 100 to 198 %: a finer lattice would be a grey wash.
    if (zoom < 100) zoom *= 2;
    // The zoom compared is the doubled one, so 60 and 120 share one tile. A missing line tile
    // forces a new build on each call, even with equal values.
    if (!m_pLineImage || dotColor != m_dwDotColor || lineColor != m_dwLineColor || kind != m_wKind ||
        viewMode != m_wViewMode || spacing != m_nSpacing || zoom != m_nZoom)
    {
        m_dwDotColor = dotColor;
        m_dwLineColor = lineColor;
        m_wKind = kind;
        m_wViewMode = viewMode;
        m_nSpacing = spacing;
        m_nZoom = zoom;
        ResetImage();
    }
    return m_pLineImage ? 1 : 0;
}

int esDotGrid::GetRectCount(double pitch)
{
    if (pitch == std::floor(pitch)) return 1;
    double best = pitch;
    int result = 1;
    for (int i = 2; i <= 50; i++)
    {
        // Looks for the count whose length has the smallest fraction. A pitch of 12.25 gives 24.5,
        // 36.75 and then 49, so the answer is 4.
        const double v = i * pitch;
        const double f = v - std::floor(v);
        if (f < 0.001) return i;
        if (f < best)
        {
            best = f;
            result = i;
        }
        // Tested after the candidate was weighed, so the count returned may reach past 500 pixels
        // by up to one pitch, and a large fractional pitch still gets two pitches tried.
        if (v > 500) break;
    }
    return result;
}

void esDotGrid::ResetImage()
{
    m_nBuilds++;
    // The pitch in pixels: a spacing of 1000 at zoom 200 gives 20, a spacing of 500 at zoom 150
    // gives 7.5.
    const double a = (double)m_nSpacing * m_nZoom / 10000.0;
    // The columns of a true-angle triangular lattice stand √3/2 of the row pitch apart.
    const double b = IsAxonometric(m_wViewMode) && esMatrix::m_bStd_Zdc ? a * std::sqrt(0.75) : a;
    // Both tiles go first: a change away from kind 3 must not leave its dots behind, and a build
    // that gives up must leave null so that InitImage reports 0.
    m_pDotImage.reset();
    m_pLineImage.reset();
    if (a <= 0) return;
    if (m_wKind == 3)
    {
        const int ny = GetRectCount(a);
        int nx = GetRectCount(b);
        // Odd columns sit half a row lower in the axonometric view, so a tile needs an even number
        // of columns or the stagger would break at the seam; 3 becomes 6.
        if (nx % 2) nx *= 2;
        CreateBitmap1(b, a, nx, ny);
    }
    // The line tile spans ten pitches each way, whatever fraction the pitch has; the matrix takes
    // up the rounding.
    CreateBitmap2(b, a, 10, 10);
}

void esDotGrid::CreateBitmap1(double xPitch, double yPitch, int nx, int ny)
{
    const int w = Round(nx * xPitch), h = Round(ny * yPitch);
    if (w <= 0 || h <= 0) return;
    m_dotMatrix.Reset();
    // Stretches the whole-pixel tile back to its true length: ten pitches of 7.53 are 75.3, the
    // bitmap is 75 wide, the scale is 1.004. Without it the error would add up tile after tile.
    m_dotMatrix.Scale((float)(nx * xPitch / w), (float)(ny * yPitch / h));
    // Dots grow stronger with the zoom: 5 + 48 = 53 at 100, 207 + 48 = 255 at 1000, and capped
    // there beyond.
    const int alpha = std::min(255, (int)((m_nZoom - 75) / 925.0 * 207) + 48);
    const Gdiplus::Color dot = WithAlpha(m_dwDotColor, alpha);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(bitmap.get());
        g.Clear(Gdiplus::Color(0));
    }
    auto put = [&](int x, int y) {
        // Rounding can land a dot on the far edge: at a pitch of 0.8 with five rows h is 4, and
        // the last staggered dot at 3.6 rounds to 4, outside the bitmap.
        if (x >= 0 && x < w && y >= 0 && y < h) bitmap->SetPixel(x, y, dot);
    };
    if (IsAxonometric(m_wViewMode))
    {
        // Staggered dots: every other column half a row down.
        for (int i = 0; i < ny; i++)
            for (int j = 0; j < nx; j++)
                put(Round(j * xPitch), j % 2 ? Round(i * yPitch + yPitch / 2) : Round(i * yPitch));
    }
    else
        for (int l = 0; l < ny; l++)
            for (int k = 0; k < nx; k++)
                put(Round(k * xPitch), Round(l * yPitch));
    m_pDotImage = std::move(bitmap);
}

void esDotGrid::CreateBitmap2(double xPitch, double yPitch, int nx, int ny)
{
    const int w = Round(nx * xPitch), h = Round(ny * yPitch);
    if (w <= 0 || h <= 0) return;
    m_lineMatrix.Reset();
    m_lineMatrix.Scale((float)(nx * xPitch / w), (float)(ny * yPitch / h));
    Gdiplus::Pen major(WithAlpha(m_dwLineColor, 0x40), 1);
    Gdiplus::Pen middle(WithAlpha(m_dwLineColor, 0x20), 0.5f);
    Gdiplus::Pen minor(WithAlpha(m_dwLineColor, 0x13), 0.5f);
    // Parts per tile of ten pitches: 5 draws a line every two pitches, 10 one at each pitch, 2
    // only a halfway line. Only the ten-part tile has a stronger line at its middle.
    const int s = m_wKind == 2 ? (m_nZoom < 200 ? 5 : 10) : 2;
    const int mid = s == 10 ? 5 : -1;
    auto pen = [&](int i) { return i == mid ? &middle : &minor; };
    const bool axo = IsAxonometric(m_wViewMode);
    // Twice the width makes the tile's diagonals the lattice directions: their slope is h / 2w,
    // about 0.577 (30 degrees) with the √3/2 column pitch and 0.5 without it.
    const int width = axo ? 2 * w : w;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, h, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0x00FFFFFF));
    g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
    if (axo)
    {
        const int W2 = width;
        for (int i = 1; i < s; i++)
        {
            // Two falling and two rising pieces per step. With s 2 and a 200 by 100 tile, x is 100
            // and y is 50, and the four pieces form a diamond. A line that leaves at one edge goes
            // on at the opposite edge of the next tile.
            const int x = W2 * i / s, y = h * i / s;
            g.DrawLine(pen(i), x, 0, W2, h - y);
            g.DrawLine(pen(i), 0, y, W2 - x, h);
            g.DrawLine(pen(i), x, 0, 0, y);
            g.DrawLine(pen(i), W2 - x, h, W2, h - y);
        }
        Gdiplus::Pen* verticals = &major;
        Gdiplus::Pen* falling = &major;
        Gdiplus::Pen* rising = &major;
        // One of the three directions is drawn fainter, chosen by the view mode; modes other than
        // 1, 2 and 4 weaken the rising one.
        if (m_wViewMode == 1 || m_wViewMode == 2)
            verticals = &middle;
        else if (m_wViewMode == 4)
            falling = &middle;
        else
            rising = &middle;
        g.DrawLine(verticals, 0, 0, 0, h);
        g.DrawLine(verticals, w, 0, w, h);
        g.DrawLine(falling, 0, 0, W2, h);
        g.DrawLine(rising, 0, h, W2, 0);
    }
    else if (IsOblique(m_wViewMode))
    {
        g.DrawLine(&major, w, 0, 0, h);
        const int half = s / 2;
        for (int i = 0; i < half; i++)
        {
            // Parallels to the diagonal in both corner triangles. With s 10 and a 100 by 100 tile
            // they start at 20, 40, 60 and 80; step 0 has no length.
            const int x = w * i / half, y = h * i / half;
            g.DrawLine(&minor, 0, y, x, 0);
            g.DrawLine(&minor, w - x, h, w, h - y);
        }
        if (m_wViewMode == 0x10)
        {
            for (int i = 1; i < s; i++)
                g.DrawLine(i == mid ? &major : &minor, 0, h * i / s, w, h * i / s);
            g.DrawLine(&middle, w / 2, 0, w / 2, h);
            g.DrawLine(&major, 0, 0, w, 0);
            g.DrawLine(&middle, 0, 0, 0, h);
        }
        else
        {
            for (int i = 1; i < s; i++)
                g.DrawLine(i == mid ? &major : &minor, w * i / s, 0, w * i / s, h);
            g.DrawLine(&middle, 0, h / 2, w, h / 2);
            g.DrawLine(&middle, 0, 0, w, 0);
            g.DrawLine(&major, 0, 0, 0, h);
        }
    }
    else
    {
        for (int i = 1; i < s; i++)
        {
            g.DrawLine(pen(i), 0, h * i / s, w, h * i / s);
            g.DrawLine(pen(i), w * i / s, 0, w * i / s, h);
        }
        // Only the top and left edges are drawn; the neighbouring tiles supply the other two,
        // which would otherwise come out double.
        g.DrawLine(&major, 0, 0, w, 0);
        g.DrawLine(&major, 0, 0, 0, h);
    }
    m_pLineImage = std::move(bitmap);
}

void esDotGrid::OnDraw(Gdiplus::Graphics* g, RECT* area, zPoint origin)
{
    if (!g || !area || m_nZoom < 50 || !m_wKind || !m_pLineImage) return;
    const Gdiplus::Rect visible(area->left, area->top, area->right - area->left, area->bottom - area->top);
    if (!g->IsVisible(visible)) return;
    const Gdiplus::GraphicsState state = g->Save();
    Gdiplus::PointF pts[3] = {Gdiplus::PointF((float)area->left, (float)area->top),
                              Gdiplus::PointF((float)area->right, (float)area->bottom),
                              Gdiplus::PointF((float)origin.x, (float)origin.y)};
    g->TransformPoints(Gdiplus::CoordinateSpacePage, Gdiplus::CoordinateSpaceWorld, pts, 3);
    // The points had to be converted under the old transform; from here on one unit is one page
    // unit, so the tile is not scaled a second time by the view's zoom.
    g->ResetTransform();
    const float x0 = std::min(pts[0].X, pts[1].X), x1 = std::max(pts[0].X, pts[1].X);
    const float y0 = std::min(pts[0].Y, pts[1].Y), y1 = std::max(pts[0].Y, pts[1].Y);
    Gdiplus::RectF fill(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    // Only what the clip shows is filled: the tiles are placed by the origin, not by the fill,
    // and the cut edges lie beyond the clip, so the pixels shown stay the same.
    Gdiplus::RectF shown;
    if (g->GetVisibleClipBounds(&shown) == Gdiplus::Ok)
    {
        shown.Inflate(2, 2);
        const float left = std::max(fill.X, shown.X), top = std::max(fill.Y, shown.Y);
        const float right = std::min(fill.X + fill.Width, shown.X + shown.Width);
        const float bottom = std::min(fill.Y + fill.Height, shown.Y + shown.Height);
        if (right <= left || bottom <= top)
        {
            // Every way out after Save has to restore, since the world transform was reset.
            g->Restore(state);
            return;
        }
        fill = Gdiplus::RectF(left, top, right - left, bottom - top);
    }
    auto tile = [&](Gdiplus::Bitmap* image, const Gdiplus::Matrix& matrix) {
        Gdiplus::TextureBrush brush(image, Gdiplus::WrapModeTile);
        brush.SetTransform(&matrix);
        // Appended, so the origin is added after the residual scale. Put before it, an origin of
        // 500 with a scale of 1.004 would land at 502 and the lattice would slide off its anchor.
        brush.TranslateTransform(pts[2].X, pts[2].Y, Gdiplus::MatrixOrderAppend);
        g->FillRectangle(&brush, fill);
    };
    if (m_pDotImage && m_wKind == 3 && m_nZoom >= 100) tile(m_pDotImage.get(), m_dotMatrix);
    // The lines over the dots.
    tile(m_pLineImage.get(), m_lineMatrix);
    g->Restore(state);
}
