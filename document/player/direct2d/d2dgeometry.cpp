// Geometries from the device's factory and stroke styles from the pens' flag words.
#include "document/player/direct2d/d2dgeometry.h"

#include "document/brushes/esscriber.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dpath.h"
#include "document/player/direct2d/d2drelease.h"
#include "document/player/direct2d/d2drendertarget.h"

#include <d2d1_1.h>
#include <d2d1helper.h>

namespace
{
// Turns a null device into a null factory, so the creation methods need one test for both cases.
ID2D1Factory* FactoryOf(D2DDevice* device)
{
    return device ? device->GetDirect2dFactory() : nullptr;
}
} // namespace

D2DGeometry::~D2DGeometry()
{
    // A virtual call in a destructor never reaches a derived class, and the qualified name makes
    // that plain.
    D2DGeometry::Destroy();
}

void D2DGeometry::Destroy()
{
    if (m_pGeometry) m_pGeometry->Release();
    m_pGeometry = nullptr;
}

void D2DGeometry::CreateRectGeometry(D2DDevice* device, const D2D_RECT_F& rect)
{
    ID2D1Factory* factory = FactoryOf(device);
    // Without a factory the call ends before Destroy, so the wrapper still holds whatever it held.
    if (!factory) return;
    Destroy();
    ID2D1RectangleGeometry* geometry = nullptr;
    // Direct2D reports failure as a negative HRESULT. The pointer is stored on success alone, so
    // after a failed creation the member stays null from Destroy.
    if (factory->CreateRectangleGeometry(rect, &geometry) >= 0) m_pGeometry = geometry;
}

void D2DGeometry::CreateEllipseGeometry(D2DDevice* device, const D2D_RECT_F& rect)
{
    ID2D1Factory* factory = FactoryOf(device);
    if (!factory) return;
    Destroy();
    // The centre is the mean of opposite edges and the radii are half the extents: (10, 20, 50,
    // 40) gives centre (30, 30) and radii 20 and 10.
    const D2D1_ELLIPSE ellipse{D2D1::Point2F((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2),
                               (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2};
    ID2D1EllipseGeometry* geometry = nullptr;
    if (factory->CreateEllipseGeometry(ellipse, &geometry) >= 0) m_pGeometry = geometry;
}

void D2DGeometry::CreateRoundRectGeometry(D2DDevice* device, const D2D_RECT_F& rect, float radiusX, float radiusY)
{
    ID2D1Factory* factory = FactoryOf(device);
    if (!factory) return;
    Destroy();
    const D2D1_ROUNDED_RECT rounded{rect, radiusX, radiusY};
    ID2D1RoundedRectangleGeometry* geometry = nullptr;
    if (factory->CreateRoundedRectangleGeometry(rounded, &geometry) >= 0) m_pGeometry = geometry;
}

// The wrapper keeps the path while the caller fills the sink. The path is not usable as a geometry
// until EndPath has closed that sink, so nothing should draw or measure it in between.
ID2D1GeometrySink* D2DGeometry::BeginPath(D2DDevice* device)
{
    ID2D1Factory* factory = FactoryOf(device);
    if (!factory) return nullptr;
    Destroy();
    ID2D1GeometrySink* sink = nullptr;
    ID2D1PathGeometry* path = D2DOpenPath(factory, &sink);
    // D2DOpenPath has already released its own objects when it returns null, so there is nothing
    // to clean up here.
    if (!path) return nullptr;
    m_pGeometry = path;
    return sink;
}

void D2DGeometry::EndPath(ID2D1GeometrySink* sink)
{
    if (!sink)
    {
        Destroy();
        return;
    }
    // Closing ends the writing phase of the path, and it must come before the release because the
    // sink may not be touched afterwards. The path itself stays in m_pGeometry.
    sink->Close();
    sink->Release();
}

// Widens into a separate path and swaps it in at the end, because the old geometry is the input of
// Widen and must outlive that call.
int D2DGeometry::ConvertToWidenGeometry(D2DRenderTarget* target, float strokeWidth, ID2D1StrokeStyle* style)
{
    if (!m_pGeometry || !target) return 0;
    // The factory may be null here; D2DOpenPath checks for that and returns null.
    ID2D1Factory* factory = FactoryOf(target->GetDevice());
    ID2D1GeometrySink* sink = nullptr;
    ID2D1PathGeometry* path = D2DOpenPath(factory, &sink);
    if (!path) return 0;
    const D2D1_MATRIX_3X2_F identity = D2D1::IdentityMatrix();
    HRESULT hr = m_pGeometry->Widen(strokeWidth, style, &identity, 0.25f, sink);
    // The sink is closed even when Widen failed, and both results are kept: a path counts as
    // complete when the outline was written and the close succeeded.
    const HRESULT closed = sink->Close();
    sink->Release();
    if (hr < 0 || closed < 0)
    {
        path->Release();
        return 0;
    }
    // From here nothing can fail. The old reference is dropped and the new path's reference moves
    // into the member, so no AddRef is needed.
    m_pGeometry->Release();
    m_pGeometry = path;
    return 1;
}

int D2DGeometry::GetBounds(D2D_RECT_F& rect) const
{
    // On this return rect is left as the caller passed it.
    if (!m_pGeometry) return 0;
    return m_pGeometry->GetBounds(nullptr, &rect) >= 0 ? 1 : 0;
}

D2DStrokeStyle::~D2DStrokeStyle()
{
    D2DStrokeStyle::Destroy();
}

void D2DStrokeStyle::Destroy()
{
    if (m_pStrokeStyle) m_pStrokeStyle->Release();
    m_pStrokeStyle = nullptr;
}

D2D1_CAP_STYLE D2DStrokeStyle::CapOf(int field)
{
    // The field is four bits wide, so 4 to 15 can occur in a style word; they take the default
    // branch together with 0.
    switch (field)
    {
    case 1:
        return D2D1_CAP_STYLE_SQUARE;
    case 2:
        return D2D1_CAP_STYLE_ROUND;
    case 3:
        return D2D1_CAP_STYLE_TRIANGLE;
    default:
        return D2D1_CAP_STYLE_FLAT;
    }
}

// The arrays are static, so the returned pointer stays valid after the call and must not be freed.
// Values alternate dash and gap: kind 3 is dash 8, gap 3, dash 2, gap 3.
const float* D2DStrokeStyle::GetFixedDash(int kind, int& count)
{
    static const float k1[] = {2, 3}, k2[] = {5, 3}, k3[] = {8, 3, 2, 3}, k4[] = {8, 3, 2, 3, 2, 3}, k5[] = {2, 2},
                       k6[] = {2, 1.5f}, k7[] = {6, 3}, k8[] = {4, 2}, k9[] = {10, 3}, k10[] = {6, 2},
                       k11[] = {8, 2, 2, 2}, k12[] = {8, 2, 2, 2, 2, 2};
    // Row kind - 1 belongs to the kind. The counts are written by hand and must match the array
    // lengths, since Direct2D reads that many floats from the pattern.
    static const struct
    {
        const float* pattern;
        int count;
    } table[] = {{k1, 2}, {k2, 2}, {k3, 4}, {k4, 6}, {k5, 2},  {k6, 2},
                 {k7, 2}, {k8, 2}, {k9, 2}, {k10, 2}, {k11, 4}, {k12, 6}};
    if (kind < 1 || kind > 12)
    {
        count = 0;
        return nullptr;
    }
    count = table[kind - 1].count;
    return table[kind - 1].pattern;
}

// Splits the word by masks. For 0x2183 the kind is 3, bit 7 selects GetFixedDash, the start cap
// field is 1 (square) and the end cap field is 2 (round).
int D2DStrokeStyle::Create(D2DRenderTarget* target, int styleWord)
{
    if (m_pStrokeStyle) return 1;
    // The device is tested before the factory is asked for, because the target's
    // GetDirect2dFactory goes through its device pointer without a check.
    ID2D1Factory* factory = target && target->GetDevice() ? target->GetDirect2dFactory() : nullptr;
    if (!factory) return 0;
    const int kind = styleWord & 0x0F;
    const float* dashes = nullptr;
    int count = 0;
    // Kind 0 means no dashes: neither table is asked and the line is solid.
    if (kind)
    {
        if (styleWord & 0x80)
            dashes = GetFixedDash(kind, count);
        else
            dashes = esScriber::GetPenDash(kind, count);
    }
    // Keeps count and pattern in step. Kinds 13 to 15 fit the mask but have no row in the fixed
    // table, so with bit 7 set they end up as a solid line.
    if (!dashes) count = 0;
    // The dash style follows count: the custom style needs an array, while the solid one must be
    // given none. Caps inside the dashes are flat whatever the end caps are.
    const D2D1_STROKE_STYLE_PROPERTIES props{CapOf((styleWord >> 8) & 0x0F),
                                             CapOf((styleWord >> 12) & 0x0F),
                                             D2D1_CAP_STYLE_FLAT,
                                             D2D1_LINE_JOIN_MITER,
                                             2.0f,
                                             count ? D2D1_DASH_STYLE_CUSTOM : D2D1_DASH_STYLE_SOLID,
                                             0.0f};
    ID2D1StrokeStyle* style = nullptr;
    if (factory->CreateStrokeStyle(props, count ? dashes : nullptr, (UINT32)count, &style) >= 0) m_pStrokeStyle = style;
    return m_pStrokeStyle ? 1 : 0;
}

// ---------------------------------------------------------------- realizations

D2DRelize::~D2DRelize()
{
    D2DReleaseOf(m_pGeometry);
    D2DReleaseOf(m_pFillMesh);
    D2DReleaseOf(m_pStrokeMesh);
    D2DReleaseOf(m_pFillMask);
    D2DReleaseOf(m_pStrokeMask);
    D2DReleaseOf(m_pStrokeStyle);
}

int D2DRelize::Draw(int fill, ID2D1RenderTarget* target, ID2D1Brush* brush, REALIZATION_RENDER_MODE mode) const
{
    if (!target || !brush) return 0;
    // Read before anything is changed: this mode decides between mesh and mask below and is the
    // value put back at the end.
    const D2D1_ANTIALIAS_MODE antialias = target->GetAntialiasMode();
    // Describes a software target with format and alpha left unknown, so that IsSupported answers
    // for the target type alone.
    D2D1_RENDER_TARGET_PROPERTIES software{};
    software.type = D2D1_RENDER_TARGET_TYPE_SOFTWARE;
    software.pixelFormat = {DXGI_FORMAT_UNKNOWN, D2D1_ALPHA_MODE_UNKNOWN};
    const bool onSoftware = target->IsSupported(&software) != FALSE;
    if (mode == REALIZATION_RENDER_MODE_SOURCE || (mode == REALIZATION_RENDER_MODE_SOURCE_ON_SOFTWARE && onSoftware))
    {
        // The source path returns before any state is changed, so it draws under the target's own
        // mode and transform.
        if (!m_pGeometry) return 0;
        if (fill)
            target->FillGeometry(m_pGeometry, brush, nullptr);
        else
            target->DrawGeometry(m_pGeometry, brush, m_fStrokeWidth, m_pStrokeStyle);
        return 1;
    }
    ID2D1Mesh* mesh = fill ? m_pFillMesh : m_pStrokeMesh;
    ID2D1BitmapRenderTarget* mask = fill ? m_pFillMask : m_pStrokeMask;
    // A missing form changes nothing on the target.
    if (antialias == D2D1_ANTIALIAS_MODE_ALIASED ? !mesh : !mask) return 0;
    // Direct2D accepts FillMesh and FillOpacityMask in aliased mode only; a mask carries its
    // smooth edges in its coverage values.
    if (antialias != D2D1_ANTIALIAS_MODE_ALIASED) target->SetAntialiasMode(D2D1_ANTIALIAS_MODE_ALIASED);
    D2D1_MATRIX_3X2_F saved{};
    if (!m_bNoTransform)
    {
        target->GetTransform(&saved);
        // Row vectors apply the left factor first, so points pass through the realization
        // transform and then through the one the target had.
        const D2D1::Matrix3x2F product = *D2D1::Matrix3x2F::ReinterpretBaseType(&m_mRealization) *
                                         *D2D1::Matrix3x2F::ReinterpretBaseType(&saved);
        target->SetTransform(&product);
    }
    int drawn = 0;
    if (antialias == D2D1_ANTIALIAS_MODE_ALIASED)
    {
        target->FillMesh(mesh, brush);
        drawn = 1;
    }
    else
    {
        ID2D1Bitmap* coverage = nullptr;
        // GetBitmap hands out a reference, released after the fill. If it fails, drawn stays 0,
        // but the mode and transform are still put back below.
        if (SUCCEEDED(mask->GetBitmap(&coverage)) && coverage)
        {
            const D2D_RECT_F& dest = fill ? m_rcFillDest : m_rcStrokeDest;
            const D2D_RECT_F& source = fill ? m_rcFillSource : m_rcStrokeSource;
            target->FillOpacityMask(coverage, brush, D2D1_OPACITY_MASK_CONTENT_GRAPHICS, &dest, &source);
            coverage->Release();
            drawn = 1;
        }
    }
    target->SetAntialiasMode(antialias);
    if (!m_bNoTransform) target->SetTransform(&saved);
    return drawn;
}
