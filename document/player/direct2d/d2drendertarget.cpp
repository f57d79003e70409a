// The native target's lifetime and the boss's list of dependent resources.
#include "document/player/direct2d/d2drendertarget.h"

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dresource.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2dpath.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/d2dtargets.h"

#include "base/zlinks.h"

#include <cfloat>
#include <vector>

#include <d2d1helper.h>
#include <windows.h>

// Wraps one native Direct2D target: it forwards state and drawing calls to it, and most turn into
// no-ops or neutral answers while no target is held. The lower-case drawing methods and their
// float counterparts build a temporary geometry, directly or through MakePath, and pass it to
// DrawKeyed, which draws and releases it. Transforms are read, combined as D2DMatrix and set back.
// GDI access goes through one borrowed device context at a time. The boss target adds a linked
// list of dependent resources, destroyed ahead of the native target they depend on.
D2DRenderTarget::~D2DRenderTarget()
{
    D2DRenderTarget::Destroy();
}

int D2DRenderTarget::Destroy()
{
    // A device context still handed out is given back first, while the target it belongs to is
    // alive.
    if (m_pGdiInterop)
    {
        m_pGdiInterop->ReleaseDC(nullptr);
        m_pGdiInterop->Release();
        m_pGdiInterop = nullptr;
    }
    // The result tells whether a native target was held, so a second call returns 0.
    if (!m_pRenderTarget) return 0;
    m_pRenderTarget->Release();
    m_pRenderTarget = nullptr;
    return 1;
}

HDC D2DRenderTarget::GetHDC(int)
{
    // A held interop pointer means a context is already out. A second request gets null until
    // ReleaseHDC or Destroy clears it.
    if (!m_pRenderTarget || m_pGdiInterop) return nullptr;
    ID2D1GdiInteropRenderTarget* interop = nullptr;
    if (m_pRenderTarget->QueryInterface(IID_ID2D1GdiInteropRenderTarget, reinterpret_cast<void**>(&interop)) < 0 ||
        !interop)
        return nullptr;
    HDC hdc = nullptr;
    // The copy mode keeps what has been drawn so far visible to GDI, so GDI output lands on top of
    // it.
    if (interop->GetDC(D2D1_DC_INITIALIZE_MODE_COPY, &hdc) < 0 || !hdc)
    {
        interop->Release();
        return nullptr;
    }
    // Stored once the context exists, so the failure paths above leave no mark that a context is
    // out.
    m_pGdiInterop = interop;
    // GDI accepts world transforms on a context only in the advanced graphics mode.
    if (GetGraphicsMode(hdc) != GM_ADVANCED) SetGraphicsMode(hdc, GM_ADVANCED);
    return hdc;
}

void D2DRenderTarget::ReleaseHDC(HDC hdc)
{
    // The handle is tested for null and not compared; the context released is the one that belongs
    // to m_pGdiInterop.
    if (!hdc || !m_pGdiInterop) return;
    m_pGdiInterop->ReleaseDC(nullptr);
    m_pGdiInterop->Release();
    m_pGdiInterop = nullptr;
}

// Clamps to 0.25 to 1: 0.1 becomes 0.25 and 3 becomes 1. The lower test is written in the negative
// so that a NaN, which fails every comparison, also becomes 0.25.
void D2DRenderTarget::SetMapScale(float scale)
{
    // Below a quarter the offscreen layers turn to mush; above one they would cost more pixels
    // than the window shows.
    if (!(scale >= 0.25f)) scale = 0.25f;
    if (scale > 1.0f) scale = 1.0f;
    m_fMapScale = scale;
}

ID2D1Factory1* D2DRenderTarget::GetDirect2dFactory() const
{
    // The three factory getters require a device; callers that may have none test for it first.
    return m_pDevice->GetDirect2dFactory();
}

IDWriteFactory* D2DRenderTarget::GetDWriteFactory() const
{
    return m_pDevice->GetWriteFactory();
}

IWICImagingFactory2* D2DRenderTarget::GetWicFactory() const
{
    return m_pDevice->GetWICFactory();
}

// The caller owns the returned brush and releases it. DrawRect and DrawKeyed do so right after
// drawing.
ID2D1SolidColorBrush* D2DRenderTarget::CreateSolidBrush(const D3DCOLORVALUE& color)
{
    if (!m_pRenderTarget) return nullptr;
    ID2D1SolidColorBrush* brush = nullptr;
    if (m_pRenderTarget->CreateSolidColorBrush(color, nullptr, &brush) < 0) return nullptr;
    return brush;
}

D2DSolidBrush* D2DRenderTarget::GetSolideBrush()
{
    // Made on first use and again whenever the brush is not valid for this target. Callers share
    // this one object, so a colour set by one of them is seen by the next.
    if (!m_scratchBrush.IsValid(this)) m_scratchBrush.Create(this, D2DColorF((DWORD)0));
    return &m_scratchBrush;
}

int D2DRenderTarget::Flush(D2D1_TAG* tag1, D2D1_TAG* tag2)
{
    if (!m_pRenderTarget) return 0;
    // Direct2D drawing calls return no result of their own; errors they meet show up here or in
    // EndDraw.
    return m_pRenderTarget->Flush(tag1, tag2) >= 0 ? 1 : 0;
}

UINT32 D2DRenderTarget::GetMaximumBitmapSize() const
{
    return m_pRenderTarget ? m_pRenderTarget->GetMaximumBitmapSize() : 0;
}

int D2DRenderTarget::IsSupported(const D2D1_RENDER_TARGET_PROPERTIES& properties) const
{
    return m_pRenderTarget && m_pRenderTarget->IsSupported(&properties) ? 1 : 0;
}

int D2DRenderTarget::BeginDraw()
{
    if (!m_pRenderTarget) return 0;
    m_pRenderTarget->BeginDraw();
    // Each frame starts anti-aliased, whatever mode the previous one ended in.
    SetAntialiasMode(1);
    return 1;
}

int D2DRenderTarget::EndDraw()
{
    if (!m_pRenderTarget) return 0;
    // A lost device is reported here as a failed result as well, so 0 can mean that the target has
    // to be made again.
    return m_pRenderTarget->EndDraw(nullptr, nullptr) >= 0 ? 1 : 0;
}

void D2DRenderTarget::Clear(const D2DColorF& color)
{
    if (m_pRenderTarget) m_pRenderTarget->Clear(&color);
}

// Clears all but keep. On a 100 by 80 target with keep (20, 10, 60, 50), the bands are (0, 0, 100,
// 10), (0, 50, 100, 80), (0, 10, 20, 50) and (60, 10, 100, 50).
void D2DRenderTarget::ClearOutside(const D2DColorF& color, const D2D_RECT_F& keep)
{
    if (!m_pRenderTarget) return;
    const D2DSizeF size = GetSize(), dpi = GetDpi();
    // At 96 dpi a unit is one pixel. At another resolution, or with an empty or NaN keep, the
    // whole target is cleared instead.
    if (dpi.width != 96.0f || dpi.height != 96.0f || !(keep.left < keep.right && keep.top < keep.bottom))
    {
        Clear(color);
        return;
    }
    D2DMatrix saved;
    GetTransform(&saved);
    // Clip rectangles pass through the current transform, while the bands are in target
    // coordinates, so the identity has to be in force.
    ResetTransform();
    // Four bands round keep: above, below, then left and right of it.
    const D2D_RECT_F bands[4] = {{0, 0, size.width, keep.top},
                                 {0, keep.bottom, size.width, size.height},
                                 {0, keep.top, keep.left, keep.bottom},
                                 {keep.right, keep.top, size.width, keep.bottom}};
    for (const D2D_RECT_F& band : bands)
    {
        // A keep that touches or passes an edge of the target leaves an empty or inverted band
        // there, which is skipped.
        if (!(band.left < band.right && band.top < band.bottom)) continue;
        PushAxisAlignedClip(band, 1);
        // Clear ignores the transform but respects the clip, so it fills exactly this band.
        Clear(color);
        PopAxisAlignedClip();
    }
    SetTransform(saved);
}

int D2DRenderTarget::SetAntialiasMode(int perPrimitive)
{
    if (!m_pRenderTarget) return 0;
    const D2D1_ANTIALIAS_MODE mode = perPrimitive ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED;
    // The mode is read first and set only when it differs.
    if (m_pRenderTarget->GetAntialiasMode() != mode) m_pRenderTarget->SetAntialiasMode(mode);
    return 1;
}

int D2DRenderTarget::IsAntialiasPerPrimitiveMode() const
{
    return m_pRenderTarget && m_pRenderTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE ? 1 : 0;
}

// If no block can be made, state is left as it was.
void D2DRenderTarget::Save(D2DState& state)
{
    if (!m_pRenderTarget || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1DrawingStateBlock* block = nullptr;
    if (m_pDevice->GetDirect2dFactory()->CreateDrawingStateBlock(nullptr, nullptr, &block) < 0 || !block) return;
    m_pRenderTarget->SaveDrawingState(block);
    // The block's reference passes to state, so it is not released here.
    state.Adopt(block);
}

int D2DRenderTarget::Restore(D2DState& state)
{
    if (!state.IsValid()) return 0;
    // The saved state is dropped even when the native target has gone, so one Save serves one
    // Restore and a second Restore returns 0.
    if (m_pRenderTarget) m_pRenderTarget->RestoreDrawingState(state.GetState());
    state.Release();
    return 1;
}

void D2DRenderTarget::SetTransform(const D2DMatrix& matrix)
{
    if (m_pRenderTarget) m_pRenderTarget->SetTransform(&matrix);
}

void D2DRenderTarget::SetTransform(const D2D_MATRIX_3X2_F* matrix)
{
    if (m_pRenderTarget && matrix) m_pRenderTarget->SetTransform(matrix);
}

void D2DRenderTarget::GetTransform(D2DMatrix* matrix) const
{
    if (m_pRenderTarget && matrix) m_pRenderTarget->GetTransform(matrix);
}

void D2DRenderTarget::ResetTransform()
{
    if (!m_pRenderTarget) return;
    const D2DMatrix identity;
    m_pRenderTarget->SetTransform(&identity);
}

// Order 0 moves the origin in the current local coordinates, so the offset is scaled and turned
// with them; another value moves it in target units.
void D2DRenderTarget::Translate(float x, float y, int order)
{
    if (!m_pRenderTarget) return;
    D2DMatrix matrix;
    m_pRenderTarget->GetTransform(&matrix);
    matrix.Translate(x, y, order);
    m_pRenderTarget->SetTransform(&matrix);
}

void D2DRenderTarget::MultiplyTransform(const D2DMatrix* matrix)
{
    if (!m_pRenderTarget || !matrix) return;
    D2DMatrix current;
    m_pRenderTarget->GetTransform(&current);
    // The given matrix is applied before the current one. With a current dx of 10 and a given
    // scale of 2, x = 3 lands on 16.
    const D2DMatrix product(*matrix * current);
    m_pRenderTarget->SetTransform(&product);
}

int D2DRenderTarget::IsRotated() const
{
    // Without a target the answer is 1, the same as for a rotated one, unlike the other tests here
    // that answer 0.
    if (!m_pRenderTarget) return 1;
    D2DMatrix matrix;
    m_pRenderTarget->GetTransform(&matrix);
    return matrix.IsRotated();
}

// The rectangle is taken under the transform in force now. Each push needs its PopAxisAlignedClip
// before drawing ends, in the reverse order of other clips and layers.
void D2DRenderTarget::PushAxisAlignedClip(const D2D_RECT_F& clip, int aliased)
{
    if (m_pRenderTarget)
        m_pRenderTarget->PushAxisAlignedClip(clip, aliased ? D2D1_ANTIALIAS_MODE_ALIASED
                                                           : D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
}

void D2DRenderTarget::PopAxisAlignedClip()
{
    if (m_pRenderTarget) m_pRenderTarget->PopAxisAlignedClip();
}

void D2DRenderTarget::PushLayer(ID2D1Geometry* geometry, ID2D1Layer* layer)
{
    if (!m_pRenderTarget) return;
    // The content bounds are practically unlimited, so the geometry alone limits what shows; with
    // a null geometry nothing is cut away. Opacity is full and there is no opacity brush.
    const D2D1_LAYER_PARAMETERS parameters{D2D1::RectF(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX),
                                           geometry,
                                           D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                           D2D1::IdentityMatrix(),
                                           1.0f,
                                           nullptr,
                                           D2D1_LAYER_OPTIONS_NONE};
    m_pRenderTarget->PushLayer(parameters, layer);
}

void D2DRenderTarget::PushLayer(ID2D1Geometry* geometry, D2DLayer& layer)
{
    PushLayer(geometry, layer.Get());
}

void D2DRenderTarget::PushLayer(D2DGeometry& geometry, D2DLayer& layer)
{
    PushLayer(geometry.GetGeometry(), layer.Get());
}

void D2DRenderTarget::PopLayer()
{
    if (m_pRenderTarget) m_pRenderTarget->PopLayer();
}

D2DSizeF D2DRenderTarget::GetSize() const
{
    return m_pRenderTarget ? D2DSizeF(m_pRenderTarget->GetSize()) : D2DSizeF();
}

D2DSizeU D2DRenderTarget::GetPixelSize() const
{
    return m_pRenderTarget ? D2DSizeU(m_pRenderTarget->GetPixelSize()) : D2DSizeU();
}

D2DSizeF D2DRenderTarget::GetDpi() const
{
    D2DSizeF dpi;
    if (m_pRenderTarget) m_pRenderTarget->GetDpi(&dpi.width, &dpi.height);
    return dpi;
}

void D2DRenderTarget::SetDpi(const D2DSizeF& dpi)
{
    if (m_pRenderTarget) m_pRenderTarget->SetDpi(dpi.width, dpi.height);
}

D2D1_PIXEL_FORMAT D2DRenderTarget::GetPixelFormat() const
{
    if (m_pRenderTarget) return m_pRenderTarget->GetPixelFormat();
    return D2D1_PIXEL_FORMAT{DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_UNKNOWN};
}

void D2DRenderTarget::GetTags(D2D1_TAG* tag1, D2D1_TAG* tag2) const
{
    if (m_pRenderTarget)
    {
        m_pRenderTarget->GetTags(tag1, tag2);
        return;
    }
    // Without a target the outputs are still written, so the caller does not read old values.
    if (tag1) *tag1 = 0;
    if (tag2) *tag2 = 0;
}

void D2DRenderTarget::SetTags(D2D1_TAG tag1, D2D1_TAG tag2)
{
    if (m_pRenderTarget) m_pRenderTarget->SetTags(tag1, tag2);
}

// The part of drawing space that shows on the target: its corners are taken back through the
// transform and boxed. For size 200 by 100, scale 2 and dx 20, the result is (-10, 0, 90, 50).
D2DRectF D2DRenderTarget::GetVisualRect() const
{
    if (!m_pRenderTarget) return D2DRectF();
    const D2DSizeF size = GetSize();
    D2D_POINT_2F corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    D2DMatrix matrix;
    m_pRenderTarget->GetTransform(&matrix);
    // A singular transform leaves the corners as they are.
    matrix.InvertPoints(corners, 4);
    // Starts as a single point, so a later corner can lie beyond one side per axis at most, which
    // is why the tests below use else. Under rotation the box is larger than the visible area.
    D2DRectF box(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (int i = 1; i < 4; ++i)
    {
        if (corners[i].x < box.left)
            box.left = corners[i].x;
        else if (corners[i].x > box.right)
            box.right = corners[i].x;
        if (corners[i].y < box.top)
            box.top = corners[i].y;
        else if (corners[i].y > box.bottom)
            box.bottom = corners[i].y;
    }
    return box;
}

void D2DRenderTarget::DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, float width, ID2D1StrokeStyle* style)
{
    if (m_pRenderTarget) m_pRenderTarget->DrawGeometry(geometry, brush, width, style);
}

void D2DRenderTarget::FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, ID2D1Brush* opacityBrush)
{
    if (m_pRenderTarget && geometry) m_pRenderTarget->FillGeometry(geometry, brush, opacityBrush);
}

void D2DRenderTarget::DrawGeometry(D2DGeometry* geometry, D2DBrush* brush, float width, ID2D1StrokeStyle* style)
{
    // The wrapper is tested as well as its content, since an empty D2DGeometry converts to a null
    // native pointer.
    if (m_pRenderTarget && geometry && geometry->GetGeometry() && brush)
        m_pRenderTarget->DrawGeometry(geometry->GetGeometry(), brush->GetBrush(), width, style);
}

void D2DRenderTarget::FillGeometry(D2DGeometry* geometry, D2DBrush* fill, D2DBrush* opacity)
{
    if (m_pRenderTarget && geometry && geometry->GetGeometry() && fill)
        m_pRenderTarget->FillGeometry(geometry->GetGeometry(), fill->GetBrush(), opacity ? opacity->GetBrush() : nullptr);
}

int D2DRenderTarget::DrawRelize(D2DRelize* relize, D2DBrush* brush, REALIZATION_RENDER_MODE mode)
{
    if (!m_pRenderTarget || !relize || !brush) return 0;
    // The first argument selects the stroke forms with 0; FillRelize passes 1 for the fill forms.
    return relize->Draw(0, m_pRenderTarget, brush->GetBrush(), mode);
}

int D2DRenderTarget::FillRelize(D2DRelize* relize, D2DBrush* brush, REALIZATION_RENDER_MODE mode)
{
    if (!m_pRenderTarget || !relize || !brush) return 0;
    return relize->Draw(1, m_pRenderTarget, brush->GetBrush(), mode);
}

void D2DRenderTarget::FillRectangle(ID2D1Brush* brush, const D2D_RECT_F* rect)
{
    if (m_pRenderTarget && brush && rect) m_pRenderTarget->FillRectangle(*rect, brush);
}

void D2DRenderTarget::FillOpacityMask(ID2D1Bitmap* mask, ID2D1Brush* brush, const D2D_RECT_F* rect)
{
    if (!m_pRenderTarget || !mask) return;
    const D2D1_ANTIALIAS_MODE previous = m_pRenderTarget->GetAntialiasMode();
    // Direct2D refuses an opacity mask in any other mode, so the target is switched for this one
    // call and put back.
    if (previous != D2D1_ANTIALIAS_MODE_ALIASED) m_pRenderTarget->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    // The same rectangle serves as destination and source, so the mask is drawn unscaled at its
    // own coordinates; null stands for its full extent in both.
    m_pRenderTarget->FillOpacityMask(mask, brush, D2D1_OPACITY_MASK_CONTENT_GRAPHICS, rect, rect);
    if (previous != D2D1_ANTIALIAS_MODE_ALIASED) m_pRenderTarget->SetAntialiasMode(previous);
}

void D2DRenderTarget::DrawBitmap(ID2D1Bitmap* bitmap, const D2DRectF& dst, const D2DRectF& src, float opacity)
{
    if (m_pRenderTarget && bitmap)
        m_pRenderTarget->DrawBitmap(bitmap, &dst, opacity, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, &src);
}

void D2DRenderTarget::DrawBitmap(ID2D1Bitmap* bitmap, const RECT* dst, const RECT* src, float opacity)
{
    if (!dst || !src) return;
    DrawBitmap(bitmap, D2DRectF((FLOAT)dst->left, (FLOAT)dst->top, (FLOAT)dst->right, (FLOAT)dst->bottom),
               D2DRectF((FLOAT)src->left, (FLOAT)src->top, (FLOAT)src->right, (FLOAT)src->bottom), opacity);
}

void D2DRenderTarget::DrawBitmap(ID2D1Bitmap* bitmap, float opacity)
{
    if (!m_pRenderTarget || !bitmap) return;
    const D2DSizeF size = GetSize();
    const D2DRectF dst(0, 0, size.width, size.height);
    // A null source takes the whole bitmap, which is stretched to the target's size whatever its
    // proportions.
    m_pRenderTarget->DrawBitmap(bitmap, &dst, opacity, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
}

void D2DRenderTarget::DrawRect(const D2DRectF& rect, const D3DCOLORVALUE& color, float width)
{
    if (!m_pRenderTarget || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1RectangleGeometry* geometry = nullptr;
    if (m_pDevice->GetDirect2dFactory()->CreateRectangleGeometry(rect, &geometry) < 0 || !geometry) return;
    ID2D1SolidColorBrush* brush = CreateSolidBrush(color);
    // The geometry is released below whether or not the brush could be made.
    if (brush)
    {
        m_pRenderTarget->DrawGeometry(geometry, brush, width, nullptr);
        brush->Release();
    }
    geometry->Release();
}

// Takes over the caller's reference to the geometry and releases it on each path. A null geometry
// is accepted, so callers pass on the result of a creation without testing it. The width is not
// used for a fill.
void D2DRenderTarget::DrawKeyed(ID2D1Geometry* geometry, DWORD argb, int fill, float width)
{
    if (!geometry) return;
    ID2D1SolidColorBrush* brush = CreateSolidBrush(D2DColorF(argb));
    // CreateSolidBrush returns null without a native target, so this test also covers the calls on
    // m_pRenderTarget below.
    if (brush)
    {
        if (fill)
            m_pRenderTarget->FillGeometry(geometry, brush, nullptr);
        else
            m_pRenderTarget->DrawGeometry(geometry, brush, width, nullptr);
        brush->Release();
    }
    geometry->Release();
}

// Builds a one-figure path from the points and returns it with one reference for the caller, or
// null with nothing held. Callers here hand it straight to DrawKeyed.
ID2D1Geometry* D2DRenderTarget::MakePath(const D2D_POINT_2F* points, int count, int closed, int beziers)
{
    ID2D1Factory* factory = m_pDevice ? m_pDevice->GetDirect2dFactory() : nullptr;
    if (!factory || !points || count <= 0) return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    ID2D1PathGeometry* path = D2DOpenPath(factory, &sink);
    if (!path) return nullptr;
    sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
    sink->BeginFigure(points[0], D2D1_FIGURE_BEGIN_FILLED);
    if (beziers)
    {
        // The first point starts the figure and each segment takes three more. With 8 points there
        // are (8 - 1) / 3 = 2 segments using points 1 to 6, and the last point is left out.
        const int segments = (count - 1) / 3;
        std::vector<D2D1_BEZIER_SEGMENT> list(segments);
        for (int i = 0; i < segments; ++i)
            list[i] = D2D1_BEZIER_SEGMENT{points[1 + 3 * i], points[2 + 3 * i], points[3 + 3 * i]};
        if (segments > 0) sink->AddBeziers(list.data(), (UINT32)segments);
    }
    else if (count == 2)
        sink->AddLine(points[1]);
    else if (count > 2)
        sink->AddLines(points + 1, (UINT32)(count - 1));
    // An open figure can still be filled; the flag decides whether a stroke joins the last point
    // to the first.
    sink->EndFigure(closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    // Errors made while the figure was written surface at Close, so this one result decides
    // whether the path is kept.
    const HRESULT hr = sink->Close();
    sink->Release();
    if (hr < 0)
    {
        path->Release();
        return nullptr;
    }
    return path;
}

namespace
{
D2DRectF ToRectF(const RECT& r)
{
    return D2DRectF((FLOAT)r.left, (FLOAT)r.top, (FLOAT)r.right, (FLOAT)r.bottom);
}

D2D1_ELLIPSE Inscribed(const RECT& r)
{
    // The extents become FLOAT before the division, so odd sizes keep their half: a width of 5
    // gives a radius of 2.5.
    const FLOAT rx = (FLOAT)(r.right - r.left) / 2, ry = (FLOAT)(r.bottom - r.top) / 2;
    return D2D1_ELLIPSE{D2D1::Point2F((FLOAT)r.left + rx, (FLOAT)r.top + ry), rx, ry};
}

std::vector<D2D_POINT_2F> ToPointsF(const POINT* points, int count)
{
    std::vector<D2D_POINT_2F> out;
    // Bad input gives an empty vector; the float overloads then see a count of 0 and return.
    if (!points || count <= 0) return out;
    out.reserve((size_t)count);
    for (int i = 0; i < count; ++i)
        out.push_back(D2D1::Point2F((FLOAT)points[i].x, (FLOAT)points[i].y));
    return out;
}
} // namespace

// The creation result is not tested: the pointer starts as null, and DrawKeyed ignores a null
// geometry.
void D2DRenderTarget::fill_ellipse(DWORD argb, const RECT* rect)
{
    if (!m_pRenderTarget || !rect || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1EllipseGeometry* geometry = nullptr;
    m_pDevice->GetDirect2dFactory()->CreateEllipseGeometry(Inscribed(*rect), &geometry);
    DrawKeyed(geometry, argb, 1, 0);
}

void D2DRenderTarget::draw_ellipse(DWORD argb, long width, const RECT* rect)
{
    if (!m_pRenderTarget || !rect || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1EllipseGeometry* geometry = nullptr;
    m_pDevice->GetDirect2dFactory()->CreateEllipseGeometry(Inscribed(*rect), &geometry);
    DrawKeyed(geometry, argb, 0, (float)width);
}

void D2DRenderTarget::draw_rectangle(DWORD argb, long width, const RECT* rect)
{
    if (!m_pRenderTarget || !rect || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1RectangleGeometry* geometry = nullptr;
    m_pDevice->GetDirect2dFactory()->CreateRectangleGeometry(ToRectF(*rect), &geometry);
    DrawKeyed(geometry, argb, 0, (float)width);
}

void D2DRenderTarget::fill_rectangle(DWORD argb, const RECT* rect)
{
    if (rect) FillRect(argb, ToRectF(*rect));
}

void D2DRenderTarget::FillRect(DWORD argb, const D2DRectF& rect)
{
    if (!m_pRenderTarget || !m_pDevice || !m_pDevice->GetDirect2dFactory()) return;
    ID2D1RectangleGeometry* geometry = nullptr;
    m_pDevice->GetDirect2dFactory()->CreateRectangleGeometry(rect, &geometry);
    // The 1 asks for a fill, so the width of 0 has no effect.
    DrawKeyed(geometry, argb, 1, 0);
}

void D2DRenderTarget::fill_polygon(DWORD argb, const D2D_POINT_2F* points, int count)
{
    if (!m_pRenderTarget || count <= 0) return;
    // Closed and made of straight lines. The fill is alternate, so areas covered twice by a
    // self-crossing outline stay empty.
    DrawKeyed(MakePath(points, count, 1, 0), argb, 1, 0);
}

void D2DRenderTarget::fill_polygon(DWORD argb, const POINT* points, int count)
{
    if (!m_pRenderTarget || count <= 0) return;
    const std::vector<D2D_POINT_2F> copy = ToPointsF(points, count);
    // The copy lives until this call returns, which is long enough because the path takes its own
    // points.
    fill_polygon(argb, copy.data(), (int)copy.size());
}

void D2DRenderTarget::draw_line(DWORD argb, long width, long x1, long y1, long x2, long y2)
{
    DrawLine(argb, (float)width, (float)x1, (float)y1, (float)x2, (float)y2);
}

void D2DRenderTarget::DrawLine(DWORD argb, float width, float x1, float y1, float x2, float y2)
{
    if (!m_pRenderTarget) return;
    const D2D_POINT_2F points[2] = {D2D1::Point2F(x1, y1), D2D1::Point2F(x2, y2)};
    // Drawn as a two-point open path, so a line goes through the same route as the other shapes.
    DrawKeyed(MakePath(points, 2, 0, 0), argb, 0, width);
}

void D2DRenderTarget::draw_lines(DWORD argb, float width, const D2D_POINT_2F* points, int count)
{
    if (!m_pRenderTarget || count <= 0) return;
    DrawKeyed(MakePath(points, count, 0, 0), argb, 0, width);
}

void D2DRenderTarget::draw_lines(DWORD argb, float width, const POINT* points, int count)
{
    if (!m_pRenderTarget || count <= 0) return;
    const std::vector<D2D_POINT_2F> copy = ToPointsF(points, count);
    draw_lines(argb, width, copy.data(), (int)copy.size());
}

void D2DRenderTarget::draw_beziers(DWORD argb, float width, const D2D_POINT_2F* points, int count)
{
    // Four points are the least for a curve: the start, two control points and the end.
    if (!m_pRenderTarget || count < 4) return;
    DrawKeyed(MakePath(points, count, 0, 1), argb, 0, width);
}

D2DBossRenderTarget::~D2DBossRenderTarget()
{
    // Done while this is still a boss; the base destructor, which runs next, releases the native
    // target.
    ReleaseAllDependents();
}

int D2DBossRenderTarget::Destroy()
{
    // The dependents go first, while the native target they were made on still exists.
    ReleaseAllDependents();
    return D2DRenderTarget::Destroy();
}

void D2DBossRenderTarget::Add(D2DDependentResource* resource)
{
    if (!resource) return;
    // A resource sits on one list at most, because its link pointers are its own members. It
    // leaves its present owner first, even when that is this boss.
    if (resource->m_pOwner) resource->Detach();
    using Dep = D2DDependentResource;
    zLinks<Dep>{&Dep::m_pNext, &Dep::m_pPrev, m_pHead, m_pTail}.AtTail(resource);
    resource->m_pOwner = this;
}

void D2DBossRenderTarget::Remove(D2DDependentResource* resource)
{
    // A resource of another boss is ignored. So is one being destroyed by ReleaseAllDependents,
    // whose owner is already null by then.
    if (!resource || resource->m_pOwner != this) return;
    using Dep = D2DDependentResource;
    zLinks<Dep>{&Dep::m_pNext, &Dep::m_pPrev, m_pHead, m_pTail}.Unlink(resource);
    resource->m_pOwner = nullptr;
    // Cleared so that the resource holds no pointers to former neighbours, which may be destroyed
    // before it.
    resource->m_pNext = nullptr;
    resource->m_pPrev = nullptr;
}

void D2DBossRenderTarget::ReleaseAllDependents()
{
    D2DDependentResource* resource = m_pHead;
    // Emptied first, so that a Destroy that reaches back into this boss finds no list to walk.
    m_pHead = nullptr;
    m_pTail = nullptr;
    while (resource)
    {
        // Read before the links are cleared and before Destroy runs, as neither leaves a way to
        // reach the rest of the list.
        D2DDependentResource* next = resource->m_pNext;
        // With no owner set, a Remove for this resource from inside its Destroy returns at once.
        resource->m_pOwner = nullptr;
        resource->m_pNext = nullptr;
        resource->m_pPrev = nullptr;
        resource->Destroy();
        resource = next;
    }
}
