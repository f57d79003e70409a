/*
 * Turns a borrowed device context into a GDI+ surface on demand, hands the context back in its
 * earlier state, and draws the edge of a page. InitDeviceContext derives the scales from the
 * context's extents; the first GetGraphics saves the context and builds the surface with those
 * scales; ReleaseGraphics undoes both, after which GetGraphics can start again. The unit
 * conversions rest on the same scales. Page drawing goes through GetGpp-style access that must be
 * paired with a release, and keeps the last shadow it built per thread.
 */
#include "document/core/espainter.h"

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/core/escolorset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

WORD esPainter::m_wPaintID = 1;

esPainter::esPainter()
{
    m_viewportExt = zSize(100, 100);
    m_windowExt = zSize(10000, 10000);
}

esPainter::esPainter(eg_gui::GDC* dc) : m_pDC(dc)
{
    InitDeviceContext();
}

esPainter::~esPainter()
{
    // With a device context, ReleaseGraphics must also restore that context. Without one, only an
    // owned surface is deleted; a surface lent by the caller is left alone.
    if (m_pDC) ReleaseGraphics();
    else if (m_ownsGraphics) delete m_pGraphics;
    if (m_hAttribDC) ::DeleteDC(m_hAttribDC);
}

void esPainter::InitDeviceContext()
{
    m_deviceType = eg_gi::egDeviceType(0);
    // Made when first asked for: most paints measure nothing through it.
    if (m_hAttribDC) ::DeleteDC(m_hAttribDC);
    m_hAttribDC = nullptr;
    m_savedDC = -1;
    // The pointer is dropped without a delete, so an owned surface has to be released before this
    // reset runs.
    m_pGraphics = nullptr;
    m_ownsGraphics = 0;
    if (m_pDC)
    {
        SIZE v = m_pDC->GetViewportExt(), w = m_pDC->GetWindowExt();
        m_viewportExt = zSize(v.cx, v.cy);
        m_windowExt = zSize(w.cx, w.cy);
    }
    else
    {
        m_viewportExt = zSize(100, 100);
        m_windowExt = zSize(10000, 10000);
    }
    // Extents of 100 over 10000 give 0.01 device pixels per unit. A zero window extent falls back
    // to 1 instead of dividing by zero.
    m_scaleX = m_windowExt.cx ? (float)m_viewportExt.cx / (float)m_windowExt.cx : 1.0f;
    m_scaleY = m_windowExt.cy ? (float)m_viewportExt.cy / (float)m_windowExt.cy : 1.0f;
    m_patternScale = 100;
    m_handleSize = 4;
    m_opacity = 255;
}

void esPainter::OnCreateGraphics()
{
    // Only a type still at 0 is replaced; one chosen earlier through SetDeviceType stays.
    if (m_deviceType == eg_gi::egDeviceType(0)) m_deviceType = eg_gi::egDeviceType(1);
}

eg_graphics::egGraphics* esPainter::GetGraphics(int grapmode)
{
    if (m_pGraphics)
    {
        Gdiplus::SmoothingMode want =
            grapmode == 1 ? Gdiplus::SmoothingModeHighSpeed : Gdiplus::SmoothingModeAntiAlias;
        if (m_pGraphics->GetSmoothingMode() != want) m_pGraphics->SetSmoothingMode(want);
        return m_pGraphics;
    }
    if (!m_pDC) return nullptr;
    OnCreateGraphics();
    // Saved before the extents change, so that RestoreDC can bring the old ones back. Equal
    // extents take the scaling out of the context, because the surface receives m_scaleX and
    // m_scaleY itself and would otherwise scale twice.
    m_savedDC = m_pDC->SaveDC();
    m_pDC->SetWindowExt(100, 100);
    m_pDC->SetViewportExt(100, 100);
    m_pGraphics = new eg_graphics::egGraphics(m_pDC->GetSafeHdc(), m_scaleX, m_scaleY, m_deviceType);
    m_ownsGraphics = 1;
    return m_pGraphics;
}

void esPainter::RestoreGraphics(UINT state)
{
    if (m_pGraphics) m_pGraphics->Restore(state);
}

// The result is the saved state to hand to RestoreGraphics, which removes the clip again; 0 means
// there was no surface and nothing was saved.
UINT esPainter::ClipRect(RECT* rect)
{
    eg_graphics::egGraphics* g = GetGraphics(0);
    if (!g) return 0;
    UINT state = g->Save();
    g->SetClip(Gdiplus::Rect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
    return state;
}

eg_gui::GDC* esPainter::ReleaseGraphics()
{
    if (!m_pDC) return nullptr;
    // The surface goes before the context is touched, since it was built on the context's handle.
    // A second call finds no owned surface and a saved level of -1, so it just returns the
    // context.
    if (m_pGraphics && m_ownsGraphics)
    {
        delete m_pGraphics;
        m_pGraphics = nullptr;
        m_ownsGraphics = 0;
        m_pDC->SetWindowExt(m_windowExt.cx, m_windowExt.cy);
        m_pDC->SetViewportExt(m_viewportExt.cx, m_viewportExt.cy);
    }
    if (m_savedDC != -1)
    {
        m_pDC->RestoreDC(m_savedDC);
        m_savedDC = -1;
    }
    return m_pDC;
}

Gdiplus::Graphics* esPainter::GetGpp(int grapmode)
{
    eg_graphics::egGraphics* g = GetGraphics(grapmode);
    return g ? g->GetGpp() : nullptr;
}

void esPainter::ReleaseGpp(Gdiplus::Graphics* graphics)
{
    if (m_pGraphics && graphics) m_pGraphics->ReleaseGpp(graphics);
}

// The painter keeps the result and deletes it itself, so callers must not. Sources are tried in
// order: the device context, the existing surface, then the screen.
HDC esPainter::GetAttribDC()
{
    if (m_hAttribDC) return m_hAttribDC;
    if (m_pDC && m_pDC->GetSafeHdc()) m_hAttribDC = ::CreateCompatibleDC(m_pDC->GetSafeHdc());
    if (!m_hAttribDC && m_pGraphics)
    {
        HDC hdc = m_pGraphics->GetHDC();
        if (hdc)
        {
            m_hAttribDC = ::CreateCompatibleDC(hdc);
            // The memory context no longer needs its source, and a GDI+ surface stays busy until
            // its handle is given back.
            m_pGraphics->ReleaseHDC(hdc);
        }
    }
    if (!m_hAttribDC) m_hAttribDC = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    return m_hAttribDC;
}

int esPainter::SetDeviceType(eg_gi::egDeviceType type)
{
    // The type is passed to the surface when that is built, so a later change is refused with 0.
    if (m_pGraphics) return 0;
    m_deviceType = type;
    return 1;
}

BYTE esPainter::SetOpacity(DWORD value, int absolute)
{
    BYTE previous = (BYTE)m_opacity;
    // A relative value multiplies with the current one: 128 on top of 128 gives 128 * 128 / 255 =
    // 64. Passing the returned value back with absolute set restores the old opacity.
    m_opacity = absolute ? value : value * previous / 255;
    return previous;
}

BYTE esPainter::GetTotalTransparent() const
{
    return (BYTE)(m_grayMode ? m_opacity / 4 : m_opacity);
}

int esPainter::GetLPM(int n, float minScale) const
{
    // minScale bounds the result when zoomed far out: with 0.01, n = 4 gives 200 units at scale
    // 0.02 but 400 at both 0.01 and 0.005. One of the two scales must be above zero.
    float scale = m_scaleX > minScale ? m_scaleX : minScale;
    return (int)(n / scale);
}

float esPainter::GetPixelSize() const
{
    // Capped at 100 units, which also keeps a zero scale out of the division.
    return m_scaleX < 0.01f ? 100.0f : 1.0f / m_scaleX;
}

int esPainter::GetDPI(int& dpiX, int& dpiY) const
{
    // Without a device context both outputs are left untouched, so the result must be checked
    // before they are used.
    if (!m_pDC) return 0;
    dpiX = ::GetDeviceCaps(m_pDC->GetSafeHdc(), LOGPIXELSX);
    dpiY = ::GetDeviceCaps(m_pDC->GetSafeHdc(), LOGPIXELSY);
    return dpiX > 0 && dpiY > 0 ? 1 : 0;
}

WORD esPainter::MakeNextPaintID()
{
    // Stops at 0x7FFF instead of wrapping; from then on the same number is returned.
    if (m_wPaintID < 0x7FFF) m_wPaintID++;
    return m_wPaintID;
}

eg_gi::egImageCache* esPainter::GetImgManager() const
{
    // Does not build a surface: the answer stays null until one exists.
    if (!m_pGraphics || !m_pGraphics->GetRenderer()) return nullptr;
    return m_pGraphics->GetRenderer()->GetImageCache();
}

namespace
{
// The soft shadow around the paper: a rounded band s wide, fading outward from the page, with the
// regions it is filled in. Every paint of the same paper asks for the same shadow, so the last one
// built is kept (per thread: painting objects are not shared).
struct PageShadowShape
{
    RECT page{};
    int s = -1;
    std::unique_ptr<Gdiplus::PathGradientBrush> brush;
    std::unique_ptr<Gdiplus::Region> bands[4];
};

const PageShadowShape& PageShadowFor(const RECT& page, int s)
{
    thread_local PageShadowShape shape;
    // The rectangle and width are the whole key, as the colours are fixed. The reference points
    // into per-thread storage that the next call with another key overwrites.
    if (shape.brush && shape.s == s && std::memcmp(&shape.page, &page, sizeof page) == 0) return shape;
    const int l = page.left - s, t = page.top - s, r = page.right + s, b = page.bottom + s;
    const int d = 2 * s;
    Gdiplus::GraphicsPath path;
    // Angles run clockwise from the x axis, so 180 to 270 is the top left corner. GDI+ joins
    // successive arcs with straight edges, and each arc has radius s.
    path.AddArc(l, t, d, d, 180.0f, 90.0f);
    path.AddArc(r - d, t, d, d, 270.0f, 90.0f);
    path.AddArc(r - d, b - d, d, d, 0.0f, 90.0f);
    path.AddArc(l, b - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
    auto brush = std::make_unique<Gdiplus::PathGradientBrush>(&path);
    brush->SetCenterColor(Gdiplus::Color(0x20001020));
    Gdiplus::Color surround(0);
    INT count = 1;
    brush->SetSurroundColors(&surround, &count);
    // The focus area is as large as the paper, so the fade happens only in the band: a page 1000
    // wide with s = 50 gives 1000 / 1100, about 0.91.
    brush->SetFocusScales((float)(page.right - page.left) / (float)(r - l),
                          (float)(page.bottom - page.top) / (float)(b - t));
    // The ring filled as four bands, so that no fill spans the whole paper.
    const Gdiplus::Rect paper(page.left, page.top, page.right - page.left, page.bottom - page.top);
    // Top and bottom take the full width and the sides only the height between them. Overlapping
    // bands would show darker corners, because the brush is translucent.
    const Gdiplus::Rect bands[4] = {{l, t, r - l, s}, {l, b - s, r - l, s}, {l, t + s, s, b - t - 2 * s},
                                    {r - s, t + s, s, b - t - 2 * s}};
    for (int i = 0; i < 4; i++)
    {
        shape.bands[i] = std::make_unique<Gdiplus::Region>(&path);
        shape.bands[i]->Intersect(bands[i]);
        shape.bands[i]->Exclude(paper);
    }
    shape.brush = std::move(brush);
    shape.page = page;
    shape.s = s;
    return shape;
}

void FillPageShadow(Gdiplus::Graphics* gpp, const RECT& page, int s)
{
    const PageShadowShape& shadow = PageShadowFor(page, s);
    gpp->SetPageUnit(Gdiplus::UnitPixel);
    for (const auto& band : shadow.bands)
        gpp->FillRegion(shadow.brush.get(), band.get());
}

// Whether the visible clip lies inside the paper, clear of its frame (half of the pen runs
// inside the edge) and of two device pixels of antialiasing; in the units the edge is drawn in.
bool ReachesOnlyPaperInside(Gdiplus::Graphics* gpp, const RECT& page, double pen, bool shaded)
{
    const Gdiplus::Unit unit = gpp->GetPageUnit();
    // Visible bounds and transformed points depend on the page unit, so measuring uses the one the
    // shadow would leave set, then puts the old one back.
    if (shaded) gpp->SetPageUnit(Gdiplus::UnitPixel);
    Gdiplus::RectF visible;
    Gdiplus::PointF axes[3] = {{0, 0}, {1, 0}, {0, 1}};
    const bool read = gpp->GetVisibleClipBounds(&visible) == Gdiplus::Ok &&
                      gpp->TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, axes, 3) ==
                          Gdiplus::Ok;
    gpp->SetPageUnit(unit);
    // When the mapping cannot be read, the caller draws the whole edge.
    if (!read) return false;
    // Device pixels a world unit spans at least: the smallest stretch of the mapping, bounded
    // below by its determinant over its largest one.
    const double ax = axes[1].X - axes[0].X, ay = axes[1].Y - axes[0].Y;
    const double bx = axes[2].X - axes[0].X, by = axes[2].Y - axes[0].Y;
    // This root of squares is at least the true largest stretch, so least errs low and the margin
    // errs wide. A plain 0.01 scale gives 0.0001 / 0.01414 = 0.00707, and with a pen of 1 a margin
    // of about 283 units.
    const double largest = std::sqrt(ax * ax + ay * ay + bx * bx + by * by);
    const double least = largest > 0 ? std::fabs(ax * by - ay * bx) / largest : 0;
    // Written as a negation so that a NaN is rejected along with a collapsed mapping.
    if (!(least > 1e-9)) return false;
    const double margin = pen / 2 + 2 / least;
    return visible.X >= page.left + margin && visible.Y >= page.top + margin &&
           visible.X + visible.Width <= page.right - margin && visible.Y + visible.Height <= page.bottom - margin;
}

// A visual manager colour (COLORREF) as opaque ARGB.
Gdiplus::Color ManagerColour(int index)
{
    return Gdiplus::Color(esColorSet::GBRtoARGB(esVisualManager::GetCurrentManager()->GetColor(index), 255));
}
} // namespace

void esPainter::DrawPageEdge(RECT* page, int style, int shadow)
{
    if (!page || !esVisualManager::GetCurrentManager()) return;
    eg_graphics::egGraphics* g = GetGraphics(3);
    Gdiplus::Graphics* gpp = g ? g->GetGpp() : nullptr;
    if (!gpp) return;
    const int kind = style < 0 ? -style : style;
    // The soft shadow also needs a visual style; without one, a set shadow argument still selects
    // the thin frame below.
    const bool shaded = shadow && esVisualManager::GetVisualStyle();
    // A paint that reaches only the paper's inside (a typed line) has neither the shadow around
    // the paper nor its frame to draw; crop marks run into the paper and are always drawn. The
    // drawing state is left as drawing would leave it.
    const double pen = kind == 4 || kind == 8 ? (double)GetLPM(4, 0.01f) : 1.0;
    if ((kind >= 2 || shadow) && ReachesOnlyPaperInside(gpp, *page, pen, shaded))
    {
        if (shaded) gpp->SetPageUnit(Gdiplus::UnitPixel);
        if (kind < 2) gpp->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        // The early exit has to give the surface back just as the normal end does.
        g->ReleaseGpp(gpp);
        return;
    }
    if (shaded)
        FillPageShadow(gpp, *page, GetLPM(zPixel(6), 0.01f));
    const Gdiplus::Rect frame(page->left, page->top, page->right - page->left, page->bottom - page->top);
    if (kind >= 2)
    {
        Gdiplus::Color colour = ManagerColour(35);
        float width = 1;
        if (kind == 4 || kind == 8)
        {
            colour = kind == 4 ? ManagerColour(12) : Gdiplus::Color(0xFF000000);
            width = (float)GetLPM(4, 0.01f);
        }
        Gdiplus::Pen pen(colour, width);
        gpp->DrawRectangle(&pen, frame);
    }
    else if (shadow)
    {
        gpp->SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        Gdiplus::Pen pen(ManagerColour(35), 1);
        gpp->DrawRectangle(&pen, frame);
    }
    else
    {
        // Crop marks: S outside the paper, L inside, at each corner.
        Gdiplus::Pen pen(Gdiplus::Color(0x7F7F7F7F), 1);
        // A page of 21000 by 29700 gives L = 21000 / 8 = 2625 and S = 656; from a shorter side of
        // 32000 on, L stays at 4000.
        const int L = std::min(4000, (int)std::min(page->right - page->left, page->bottom - page->top) / 8);
        const int S = L / 4;
        const POINT corners[4] = {{page->left, page->top}, {page->right, page->top},
                                  {page->right, page->bottom}, {page->left, page->bottom}};
        for (const POINT& c : corners)
        {
            // The signs point into the paper from each corner, so subtracting goes outward by S
            // and adding goes inward by L.
            const int sx = c.x == page->left ? 1 : -1, sy = c.y == page->top ? 1 : -1;
            gpp->DrawLine(&pen, (INT)c.x, (INT)(c.y - sy * S), (INT)c.x, (INT)(c.y + sy * L));
            gpp->DrawLine(&pen, (INT)(c.x - sx * S), (INT)c.y, (INT)(c.x + sx * L), (INT)c.y);
        }
    }
    g->ReleaseGpp(gpp);
}
