// Layers, offscreen targets and the DC target.
#include "document/player/direct2d/d2dtargets.h"

#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dmatrix.h"

#include <d2d1_1.h>
#include <d2d1helper.h>

#include <cmath>

D2DLayer::~D2DLayer()
{
    // Destroy leaves a null pointer behind, so a layer already destroyed is not released a second
    // time here.
    if (m_pLayer) m_pLayer->Release();
    m_pLayer = nullptr;
}

void D2DLayer::Destroy()
{
    if (m_pLayer) m_pLayer->Release();
    m_pLayer = nullptr;
    D2DDependentResource::Destroy();
}

int D2DLayer::IsValid(D2DRenderTarget* target) const
{
    // The && binds tighter than the ?:, so both conditions must hold for 1: a layer made on
    // another boss counts as invalid even though it exists.
    return IsOwnedFor(target) && m_pLayer ? 1 : 0;
}

int D2DLayer::Create(D2DRenderTarget* target)
{
    // The lambda makes the native layer on the boss that OnCreate passes in, and m_pLayer is
    // written only after a successful call, so the result below can be read from the field.
    OnCreate(target, [this](D2DBossRenderTarget* boss) {
        ID2D1RenderTarget* native = boss->GetRenderTarget();
        if (!native) return 0;
        ID2D1Layer* layer = nullptr;
        // With a null size the layer has no initial extent; Direct2D sizes it when it is pushed.
        if (native->CreateLayer(nullptr, &layer) < 0 || !layer) return 0;
        m_pLayer = layer;
        return 1;
    });
    return m_pLayer ? 1 : 0;
}

D2DSizeF D2DLayer::GetSize() const
{
    return m_pLayer ? D2DSizeF(m_pLayer->GetSize()) : D2DSizeF();
}

D2DBitmapRenderTarget::D2DBitmapRenderTarget()
{
    m_fMapScale = 1.0f;
    SetPixelFormat(0, 1);
}

D2DBitmapRenderTarget::~D2DBitmapRenderTarget()
{
    D2DBitmapRenderTarget::Destroy();
}

int D2DBitmapRenderTarget::Destroy()
{
    // The base releases the one reference through its own field.
    D2DRenderTarget::Destroy();
    // Cleared without a Release: CreateOn stores one pointer in two fields but holds a single
    // reference, so releasing here as well would drop one too many. m_pBossRT is left alone.
    m_pBitmapRT = nullptr;
    return 1;
}

void D2DBitmapRenderTarget::SetPixelFormat(int alphaOnly, int premultiplied)
{
    m_pixelFormat.format = alphaOnly ? DXGI_FORMAT_A8_UNORM : DXGI_FORMAT_B8G8R8A8_UNORM;
    m_pixelFormat.alphaMode = premultiplied ? D2D1_ALPHA_MODE_PREMULTIPLIED : D2D1_ALPHA_MODE_IGNORE;
}

// Passing both sizes fixes the DPI of the new target at 96 * pixels / DIPs: 800 DIPs over 1600
// pixels gives 192 DPI. The fields change only after success, so a failed call leaves the object
// as it was.
int D2DBitmapRenderTarget::CreateOn(D2DBossRenderTarget* boss, const D2D1_SIZE_F& size, const D2D1_SIZE_U& pixels,
                                    int gdiCompatible)
{
    ID2D1RenderTarget* native = boss->GetRenderTarget();
    if (!native) return 0;
    ID2D1BitmapRenderTarget* target = nullptr;
    if (native->CreateCompatibleRenderTarget(&size, &pixels, &m_pixelFormat,
                                             gdiCompatible ? D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_GDI_COMPATIBLE
                                                           : D2D1_COMPATIBLE_RENDER_TARGET_OPTIONS_NONE,
                                             &target) < 0 ||
        !target)
        return 0;
    m_pBossRT = boss;
    m_pBitmapRT = target;
    m_pRenderTarget = target;
    return 1;
}

// Decides between keeping, replacing and making. The same boss sets kept and returns null; another
// boss destroys the old target first, so CreateOn never overwrites a live pointer. Callers must
// test kept before they treat null as failure.
ID2D1RenderTarget* D2DBitmapRenderTarget::NativeOf(D2DBossRenderTarget* boss, bool& kept)
{
    kept = false;
    if (!boss) return nullptr;
    if (m_pRenderTarget)
    {
        kept = m_pBossRT == boss;
        if (kept) return nullptr;
        Destroy();
    }
    return boss->GetRenderTarget();
}

int D2DBitmapRenderTarget::Create(D2DRenderTarget* parent, int gdiCompatible)
{
    if (!parent) return 0;
    m_pDevice = parent->GetDevice();
    if (!m_pDevice) return 0;
    D2DBossRenderTarget* boss = parent->GetBossRT();
    bool kept = false;
    ID2D1RenderTarget* native = NativeOf(boss, kept);
    // A kept target is returned as it is, even if the boss's size, the pixel format or the GDI
    // flag has changed since. Call Destroy first, as Resize does, to have such a change take
    // effect.
    if (kept) return 1;
    if (!native) return 0;
    const D2D1_SIZE_F size = native->GetSize();
    // The window's size comes from outside: checked before it becomes a pixel count.
    const double limit = native->GetMaximumBitmapSize();
    const double w = zFtoL((double)size.width * m_fMapScale), h = zFtoL((double)size.height * m_fMapScale);
    // Written as !(x > 0) so that a NaN size is refused too; the tests on w and h refuse a target
    // of less than one pixel.
    if (!(size.width > 0) || !(size.height > 0) || w < 1 || h < 1) return 0;
    // Clamped while still a double, so the cast cannot overflow. With a scale of 2 and a limit of
    // 16384, a boss 12000 DIPs wide asks for 24000 pixels and gets 16384; the size in DIPs stays
    // 12000, so the resolution drops and not the area covered.
    const D2D1_SIZE_U pixels{(UINT32)std::fmin(w, limit), (UINT32)std::fmin(h, limit)};
    CreateOn(boss, size, pixels, gdiCompatible);
    return m_pRenderTarget ? 1 : 0;
}

int D2DBitmapRenderTarget::Create(D2DRenderTarget* parent, D2DSizeU size)
{
    if (!parent) return 0;
    m_fMapScale = 1.0f;
    D2DBossRenderTarget* boss = parent->GetBossRT();
    bool kept = false;
    ID2D1RenderTarget* native = NativeOf(boss, kept);
    if (kept) return 1;
    if (!native) return 0;
    const UINT64 limit = native->GetMaximumBitmapSize();
    // An oversized request is refused here, not clamped as in the other overload: 20000 pixels
    // against a limit of 16384 returns 0.
    if (size.width == 0 || size.height == 0 || (UINT64)size.width > limit || (UINT64)size.height > limit) return 0;
    // The same numbers serve as DIPs and as pixels, so one DIP is one pixel.
    CreateOn(boss, D2D1::SizeF((FLOAT)size.width, (FLOAT)size.height), size, 1);
    return m_pRenderTarget ? 1 : 0;
}

ID2D1Bitmap* D2DBitmapRenderTarget::GetBitmap()
{
    if (!m_pBitmapRT) return nullptr;
    ID2D1Bitmap* bitmap = nullptr;
    if (m_pBitmapRT->GetBitmap(&bitmap) < 0) return nullptr;
    return bitmap;
}

// Truncation drops a partial last pixel: 333 DIPs at scale 1.5 are 499.5 and give 499.
void D2DBitmapRenderTarget::GetViewRect(RECT* rect)
{
    if (!rect) return;
    const D2DSizeF size = GetSize();
    *rect = RECT{0, 0, (LONG)(size.width * m_fMapScale), (LONG)(size.height * m_fMapScale)};
}

HDC D2DBitmapRenderTarget::GetHDC(int applyTransform)
{
    D2DMatrix matrix;
    // Read before the base hands out the device context, so the matrix is the one in force when
    // the caller asked.
    GetTransform(&matrix);
    HDC hdc = D2DRenderTarget::GetHDC(applyTransform);
    if (hdc && applyTransform)
    {
        matrix.Scale(m_fMapScale, m_fMapScale, 1);
        const XFORM xform{matrix._11, matrix._12, matrix._21, matrix._22, matrix._31, matrix._32};
        SetWorldTransform(hdc, &xform);
    }
    return hdc;
}

void D2DBitmapRenderTarget::Resize(int)
{
    // Must come before Create: with a target still present on the same boss, NativeOf would report
    // it as kept and the old size would stay.
    Destroy();
    if (m_pBossRT) Create(m_pBossRT, 1);
}

D2DDCRenderTarget::~D2DDCRenderTarget()
{
    // Dependents go first, while the target they were made on still exists; then the target and
    // the device context.
    ReleaseAllDependents();
    ReleaseAllRef();
}

// Leaves m_hDC and m_hWnd set, so after a new Create, Resize can bind the same device context
// without fetching it again.
int D2DDCRenderTarget::Destroy()
{
    const int released = D2DBossRenderTarget::Destroy();
    m_pDCRT = nullptr;
    return released;
}

void D2DDCRenderTarget::ReleaseAllRef()
{
    // The base's field carries the one reference of the DC target.
    D2DRenderTarget::Destroy();
    m_pDCRT = nullptr;
    // Done after the target is gone, since the target draws into this context. Without a window
    // nothing is given back: the context then belongs to whoever passed it to BindDC. Clearing
    // m_hDC makes a repeated call harmless.
    if (m_hDC && m_hWnd) ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

int D2DDCRenderTarget::Create(D2DDevice* device)
{
    if (m_pRenderTarget) return 0;
    m_pDevice = device;
    ID2D1Factory* factory = device ? device->GetDirect2dFactory() : nullptr;
    if (!factory) return 0;
    const D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                              {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                              0,
                                              0,
                                              D2D1_RENDER_TARGET_USAGE_NONE,
                                              D2D1_FEATURE_LEVEL_DEFAULT};
    ID2D1DCRenderTarget* target = nullptr;
    if (factory->CreateDCRenderTarget(&props, &target) < 0 || !target) return 0;
    m_pDCRT = target;
    m_pRenderTarget = target;
    return 1;
}

int D2DDCRenderTarget::Create(D2DDevice* device, HWND window)
{
    // An existing target is kept and the device argument is then ignored; only the window is
    // replaced.
    if (!m_pRenderTarget && !Create(device)) return 0;
    m_hWnd = window;
    return 1;
}

int D2DDCRenderTarget::BindDC(HDC hdc, const RECT* rect)
{
    if (!m_pDCRT || !hdc || !rect) return 0;
    // A DC target needs a successful bind before it can draw. m_hDC is recorded only then, so a
    // failed bind keeps the previous value.
    if (m_pDCRT->BindDC(hdc, rect) < 0) return 0;
    m_hDC = hdc;
    return 1;
}

int D2DDCRenderTarget::BindDC(HDC hdc)
{
    if (!m_pDCRT || !hdc) return 0;
    SIZE viewport{1, 1}, window{1, 1};
    // Equal extents take the scaling out of the mapping, and the calls hand back the old extents
    // for the transform below. This precedes GetClipBox because the clip box is reported in
    // logical units, which would otherwise still be scaled.
    SetViewportExtEx(hdc, 100, 100, &viewport);
    SetWindowExtEx(hdc, 100, 100, &window);
    RECT clip{};
    GetClipBox(hdc, &clip);
    if (!BindDC(hdc, &clip)) return 0;
    // A zero extent would make the scale meaningless: it stays 1 then.
    const FLOAT sx = window.cx ? (FLOAT)viewport.cx / (FLOAT)window.cx : 1.0f;
    const FLOAT sy = window.cy ? (FLOAT)viewport.cy / (FLOAT)window.cy : 1.0f;
    // Maps x to x * sx - clip.left. With an old viewport extent of 200, a window extent of 100 and
    // a clip box starting at 30, x = 50 becomes 50 * 2 - 30 = 70 in the bound rectangle.
    SetTransform(D2DMatrix(sx, 0, 0, sy, (FLOAT)-clip.left, (FLOAT)-clip.top));
    return 1;
}

void D2DDCRenderTarget::Resize()
{
    if (!m_hWnd) return;
    if (!m_hDC) m_hDC = ::GetDC(m_hWnd);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Bound anew on each call because the binding carries the rectangle. If GetDC gave null,
    // BindDC returns 0 and nothing changes.
    BindDC(m_hDC, &client);
}

void D2DDCRenderTarget::GetViewRect(RECT* rect)
{
    // Without a window the caller's rectangle is left untouched.
    if (rect && m_hWnd) GetClientRect(m_hWnd, rect);
}
