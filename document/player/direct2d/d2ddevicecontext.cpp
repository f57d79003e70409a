// The slideshow window's device context: devices, the swap chain and its rebuilds.
#include "document/player/direct2d/d2ddevicecontext.h"

#include "document/player/direct2d/d2drelease.h"

#include <algorithm>

namespace
{
// The window's size comes from outside: a swap chain side stays within what a bitmap may have.
const UINT32 kMaximumSide = 16384;

UINT32 Side(float v)
{
    if (!(v > 0)) return 0;
    return std::min<UINT32>((UINT32)v, kMaximumSide);
}
} // namespace

D2DDeviceContext::~D2DDeviceContext()
{
    // Dependents go first, because they were made on the Direct2D context that ReleaseAll releases
    // next.
    ReleaseAllDependents();
    ReleaseAll();
    m_inkStrokeStyle.Destroy();
    m_penStrokeStyle.Destroy();
}

int D2DDeviceContext::Destroy()
{
    // The render-target field carries no reference here: the boss's Destroy would release the
    // device context a second time.
    ReleaseAllDependents();
    // Read before ReleaseAll clears the pointer, so the result tells whether there was a context
    // to release; a second Destroy in a row gives 0.
    const int had = m_pD2DContext ? 1 : 0;
    ReleaseAll();
    return had;
}

// The size is the one recorded by the last rebuild, not asked of the window now. After ReleaseAll
// or a device loss the bounds are empty and the result is (0, 0, 0, 0).
void D2DDeviceContext::GetViewRect(RECT* rect)
{
    if (!rect) return;
    *rect = RECT{0, 0, (LONG)(m_windowBounds.right - m_windowBounds.left),
                 (LONG)(m_windowBounds.bottom - m_windowBounds.top)};
}

// Made at the first request, and again whenever the held style is no longer valid. The ink style
// below works the same way from the same value.
ID2D1StrokeStyle* D2DDeviceContext::GetDefaultPenStrokeStyle()
{
    if (!m_penStrokeStyle.IsValid()) m_penStrokeStyle.Create(this, 0x2200);
    return m_penStrokeStyle.GetStrokeStyle();
}

ID2D1StrokeStyle* D2DDeviceContext::GetDefaultInkStrokeStyle()
{
    if (!m_inkStrokeStyle.IsValid()) m_inkStrokeStyle.Create(this, 0x2200);
    return m_inkStrokeStyle.GetStrokeStyle();
}

int D2DDeviceContext::Create(HWND window, float dpi)
{
    // The window doubles as the mark of a finished Create. It is set last, so a failed call can be
    // repeated, while another window or DPI is ignored until ReleaseAll clears it.
    if (m_hWnd) return 1;
    m_fDpi = dpi;
    m_fCreateDpi = dpi;
    if (!OnCreateInstance())
    {
        // OnCreateInstance returns at the first failure and leaves what it had made so far, so its
        // callers must clear up.
        ReleaseAll();
        return 0;
    }
    m_pDevice = &m_device;
    m_pRenderTarget = m_pD2DContext;
    m_hWnd = window;
    return 1;
}

// Builds in order of need: the factories, the Direct3D device and its 11.1 interfaces, then
// through its DXGI interface the Direct2D device and context. It makes nothing that depends on the
// window's size.
int D2DDeviceContext::OnCreateInstance()
{
    if (!m_device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED)) return 0;
    // Ordered from highest to lowest, because Direct3D takes the first level in the list that the
    // hardware supports.
    static const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_1, D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1,
                                               D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,
                                               D3D_FEATURE_LEVEL_9_1};
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    // Direct2D can share the device only with BGRA support. The 7 is the length of the list above
    // and must change with it.
    if (D2DFailed(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT,
                                    levels, 7, D3D11_SDK_VERSION, &device, &m_featureLevel, &context)))
        return 0;
    // Both queries run before either result is tested, so the two plain interfaces are released on
    // every path; the 11.1 interfaces hold references of their own.
    const HRESULT hr1 = device->QueryInterface(IID_ID3D11Device1, reinterpret_cast<void**>(&m_pD3DDevice));
    const HRESULT hr2 = context->QueryInterface(IID_ID3D11DeviceContext1, reinterpret_cast<void**>(&m_pD3DContext));
    device->Release();
    context->Release();
    if (D2DFailed(hr1) || D2DFailed(hr2)) return 0;

    IDXGIDevice* dxgiDevice = nullptr;
    if (D2DFailed(m_pD3DDevice->QueryInterface(IID_IDXGIDevice, reinterpret_cast<void**>(&dxgiDevice)))) return 0;
    int ok = 0;
    IDXGIAdapter* adapter = nullptr;
    // Each step uses the pointer made by the one before, so the chain must stop at the first
    // failure. The DXGI factory is taken from the device's own adapter, since the swap chain has
    // to come from the factory behind its device.
    if (!D2DFailed(m_device.GetDirect2dFactory()->CreateDevice(dxgiDevice, &m_pD2DDevice)) &&
        !D2DFailed(m_pD2DDevice->CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS_NONE, &m_pD2DContext)) &&
        !D2DFailed(dxgiDevice->GetParent(IID_IDXGIAdapter, reinterpret_cast<void**>(&adapter))) &&
        !D2DFailed(adapter->GetParent(IID_IDXGIFactory2, reinterpret_cast<void**>(&m_pDXGIFactory))))
        ok = 1;
    D2DReleaseOf(adapter);
    dxgiDevice->Release();
    return ok;
}

void D2DDeviceContext::ReleaseAll()
{
    // The swap chain goes: a later Resize must build again, whatever the size.
    m_windowBounds = D2DRectU();
    // Only borrowed pointers are cleared here, before their objects go, so the base is not left
    // pointing at a released context.
    m_pRenderTarget = nullptr;
    m_pDevice = nullptr;
    m_hWnd = nullptr;
    // Released from the most dependent object to the least: what wraps the back buffer, the swap
    // chain, the contexts and devices, and the factories last.
    D2DReleaseOf(m_pTargetBitmap);
    D2DReleaseOf(m_pDepthStencilView);
    D2DReleaseOf(m_pRenderTargetView);
    D2DReleaseOf(m_pSwapChain);
    D2DReleaseOf(m_pDXGIFactory);
    D2DReleaseOf(m_pD2DContext);
    D2DReleaseOf(m_pD2DDevice);
    D2DReleaseOf(m_pD3DContext);
    D2DReleaseOf(m_pD3DDevice);
    m_device.Release();
}

void D2DDeviceContext::ReleaseSizeDependents()
{
    // ResizeBuffers fails while anything still refers to the back buffer, and a binding counts as
    // a reference. Both contexts therefore let go of it before the objects are released.
    if (m_pD3DContext)
    {
        ID3D11RenderTargetView* none[1] = {nullptr};
        m_pD3DContext->OMSetRenderTargets(1, none, nullptr);
    }
    if (m_pD2DContext) m_pD2DContext->SetTarget(nullptr);
    D2DReleaseOf(m_pTargetBitmap);
    D2DReleaseOf(m_pRenderTargetView);
    D2DReleaseOf(m_pDepthStencilView);
    // Direct3D may put off destroying released objects; the flush carries it out now, before the
    // swap chain is resized or replaced.
    if (m_pD3DContext) m_pD3DContext->Flush();
}

void D2DDeviceContext::Resize(int onlyIfChanged)
{
    if (!m_hWnd || !IsWindow(m_hWnd) || !IsWindowVisible(m_hWnd)) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Only width and height are compared. A device loss empties the bounds, so a client area of
    // 1280 x 720 then differs from 0 x 0 and the rebuild goes ahead.
    if (onlyIfChanged && (UINT32)(client.right - client.left) == m_windowBounds.right - m_windowBounds.left &&
        (UINT32)(client.bottom - client.top) == m_windowBounds.bottom - m_windowBounds.top)
        return;
    ReleaseAllDependents();
    ReleaseSizeDependents();
    CreateWindowSizeDependentResources();
}

void D2DDeviceContext::CreateWindowSizeDependentResources()
{
    // After a loss: the DPI given to Create again, and new devices when the old one is gone.
    if (m_fDpi < 0)
    {
        m_fDpi = m_fCreateDpi;
        // The reason is a success code while the device still works; in that case the devices stay
        // and only the swap chain is made anew.
        if (m_pD3DDevice && D2DFailed(m_pD3DDevice->GetDeviceRemovedReason()))
        {
            // ReleaseAll clears the window, so it is kept here and put back once the new devices
            // exist. If they cannot be made it stays null, and Resize does nothing until Create is
            // called again.
            const HWND window = m_hWnd;
            ReleaseAll();
            if (!OnCreateInstance())
            {
                ReleaseAll();
                return;
            }
            m_pDevice = &m_device;
            m_pRenderTarget = m_pD2DContext;
            m_hWnd = window;
        }
    }
    if (!m_pD3DDevice || !m_pD2DContext || !m_pDXGIFactory) return;
    RECT client{};
    GetClientRect(m_hWnd, &client);
    m_windowBounds = D2DRectU((UINT32)std::max<LONG>(0, client.left), (UINT32)std::max<LONG>(0, client.top),
                              (UINT32)std::max<LONG>(0, client.right), (UINT32)std::max<LONG>(0, client.bottom));
    m_renderSize = D2DSizeF((float)(client.right - client.left), (float)(client.bottom - client.top));
    const UINT32 width = Side(m_renderSize.width), height = Side(m_renderSize.height);

    if (m_pSwapChain)
    {
        // Works only after ReleaseSizeDependents, which Resize calls first. The buffer count and
        // format repeat those used at creation.
        const HRESULT hr = m_pSwapChain->ResizeBuffers(2, width, height, DXGI_FORMAT_B8G8R8A8_UNORM, 0);
        if (hr == DXGI_ERROR_DEVICE_REMOVED)
        {
            HandleDeviceLost();
            return;
        }
        if (D2DFailed(hr)) return;
    }
    else
    {
        DXGI_SWAP_CHAIN_DESC1 desc{};
        desc.Width = width;
        desc.Height = height;
        desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
        desc.Stereo = 0;
        // The flip model allows no multisampling and needs at least two buffers.
        desc.SampleDesc = {1, 0};
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = 2;
        desc.Scaling = DXGI_SCALING_STRETCH;
        desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
        desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
        desc.Flags = DXGI_SWAP_CHAIN_FLAG_DISPLAY_ONLY;
        if (D2DFailed(m_pDXGIFactory->CreateSwapChainForHwnd(m_pD3DDevice, m_hWnd, &desc, nullptr, nullptr,
                                                             &m_pSwapChain)))
            return;
        IDXGIDevice1* dxgiDevice = nullptr;
        if (D2DFailed(m_pD3DDevice->QueryInterface(IID_IDXGIDevice1, reinterpret_cast<void**>(&dxgiDevice)))) return;
        // At most one frame waits in the queue, which keeps the delay between drawing and display
        // short.
        const HRESULT latency = dxgiDevice->SetMaximumFrameLatency(1);
        dxgiDevice->Release();
        if (D2DFailed(latency)) return;
    }

    ID3D11Texture2D* backBuffer = nullptr;
    if (D2DFailed(m_pSwapChain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&backBuffer)))) return;
    const HRESULT view = m_pD3DDevice->CreateRenderTargetView(backBuffer, nullptr, &m_pRenderTargetView);
    // The view holds its own reference; a leftover one here would make the next ResizeBuffers
    // fail.
    backBuffer->Release();
    if (D2DFailed(view)) return;

    // Size and sample count match the back buffer, as Direct3D requires of a depth buffer bound
    // together with a render target.
    const D3D11_TEXTURE2D_DESC depthDesc{width, height, 1, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0},
                                         D3D11_USAGE_DEFAULT, D3D11_BIND_DEPTH_STENCIL, 0, 0};
    ID3D11Texture2D* depth = nullptr;
    if (D2DFailed(m_pD3DDevice->CreateTexture2D(&depthDesc, nullptr, &depth))) return;
    const D3D11_DEPTH_STENCIL_VIEW_DESC dsv{DXGI_FORMAT_UNKNOWN, D3D11_DSV_DIMENSION_TEXTURE2D, 0, {0}};
    const HRESULT depthView = m_pD3DDevice->CreateDepthStencilView(depth, &dsv, &m_pDepthStencilView);
    depth->Release();
    if (D2DFailed(depthView)) return;

    const D3D11_VIEWPORT viewport{0, 0, m_renderSize.width, m_renderSize.height, 0, 1};
    m_pD3DContext->RSSetViewports(1, &viewport);

    IDXGISurface* surface = nullptr;
    if (D2DFailed(m_pSwapChain->GetBuffer(0, IID_IDXGISurface, reinterpret_cast<void**>(&surface)))) return;
    // Wraps the same back buffer that the Direct3D view uses, so both draw on the same pixels. The
    // buffers were made for render-target output only, so the bitmap must be marked as one that
    // cannot be a drawing source.
    const D2D1_BITMAP_PROPERTIES1 props{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, m_fDpi, m_fDpi,
                                        D2D1_BITMAP_OPTIONS_TARGET | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, nullptr};
    const HRESULT bitmap = m_pD2DContext->CreateBitmapFromDxgiSurface(surface, &props, &m_pTargetBitmap);
    surface->Release();
    if (D2DFailed(bitmap)) return;
    m_pD2DContext->SetTarget(m_pTargetBitmap);
    // Set at every rebuild because the context may be a new one. ClearType needs an opaque target,
    // and this one has an alpha channel.
    m_pD2DContext->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
}

void D2DDeviceContext::HandleDeviceLost()
{
    // The mark stays until the next rebuild, so GetDpiValue gives -1 in between.
    m_fDpi = -1.0f;
    m_windowBounds = D2DRectU();
    // The views and the target bitmap go at the next Resize, before the new swap chain.
    D2DReleaseOf(m_pSwapChain);
}

void D2DDeviceContext::ValidateDevice()
{
    if (!m_pD3DDevice) return;
    IDXGIDevice1* dxgiDevice = nullptr;
    if (D2DFailed(m_pD3DDevice->QueryInterface(IID_IDXGIDevice1, reinterpret_cast<void**>(&dxgiDevice)))) return;
    IDXGIAdapter* adapter = nullptr;
    DXGI_ADAPTER_DESC mine{};
    if (D2DFailed(dxgiDevice->GetAdapter(&adapter)) || D2DFailed(adapter->GetDesc(&mine)))
    {
        D2DReleaseOf(adapter);
        dxgiDevice->Release();
        return;
    }
    adapter->Release();
    IDXGIFactory2* factory = nullptr;
    IDXGIAdapter1* first = nullptr;
    DXGI_ADAPTER_DESC current{};
    // A new factory is made for the comparison because a factory lists the adapters as they were
    // when it was created. If any query fails, nothing is concluded and the device is kept.
    if (D2DFailed(CreateDXGIFactory1(IID_IDXGIFactory2, reinterpret_cast<void**>(&factory))) ||
        D2DFailed(factory->EnumAdapters1(0, &first)) || D2DFailed(first->GetDesc(&current)))
    {
        D2DReleaseOf(first);
        D2DReleaseOf(factory);
        dxgiDevice->Release();
        return;
    }
    factory->Release();
    // The LUID identifies an adapter until the system restarts; both halves must agree.
    const bool changed = mine.AdapterLuid.LowPart != current.AdapterLuid.LowPart ||
                         mine.AdapterLuid.HighPart != current.AdapterLuid.HighPart;
    const bool removed = D2DFailed(m_pD3DDevice->GetDeviceRemovedReason()) != 0;
    dxgiDevice->Release();
    first->Release();
    if (changed || removed) HandleDeviceLost();
}

void D2DDeviceContext::Present()
{
    if (!m_pSwapChain) return;
    const DXGI_PRESENT_PARAMETERS parameters{0, nullptr, nullptr, nullptr};
    // With an interval of 0 the call does not wait for the vertical blank, and the empty
    // parameters present the whole frame.
    const HRESULT hr = m_pSwapChain->Present1(0, 0, &parameters);
    if (m_pD3DContext)
    {
        // The contents of both views are given up after presenting, so the next frame must be
        // painted in full.
        if (m_pRenderTargetView) m_pD3DContext->DiscardView(m_pRenderTargetView);
        if (m_pDepthStencilView) m_pD3DContext->DiscardView(m_pDepthStencilView);
    }
    // Handled last because it releases the swap chain; the rebuild itself waits for the next
    // Resize.
    if (hr == DXGI_ERROR_DEVICE_REMOVED) HandleDeviceLost();
}

ID2D1Bitmap1* D2DDeviceContext::CreateBitmap1(D2D_SIZE_U* size, DXGI_FORMAT format, D2D1_ALPHA_MODE alpha)
{
    if (!m_pD2DContext) return nullptr;
    D2D_SIZE_U use{0, 0};
    if (size)
        use = *size;
    else
    {
        // At 144 dpi a target 1280 pixels wide measures 853.33 DIPs, which gives a bitmap 853
        // pixels wide.
        const D2D_SIZE_F dips = m_pD2DContext->GetSize();
        use = D2D_SIZE_U{(UINT32)dips.width, (UINT32)dips.height};
    }
    // Direct2D accepts CPU reading only together with the cannot-draw option.
    const D2D1_BITMAP_PROPERTIES1 props{{format, alpha}, 0, 0,
                                        D2D1_BITMAP_OPTIONS_CPU_READ | D2D1_BITMAP_OPTIONS_CANNOT_DRAW, nullptr};
    ID2D1Bitmap1* bitmap = nullptr;
    if (D2DFailed(m_pD2DContext->CreateBitmap(use, nullptr, 0, &props, &bitmap))) return nullptr;
    return bitmap;
}

int D2DDeviceContext::CreateEffect(const GUID& id, ID2D1Effect** effect)
{
    if (!m_pD2DContext) return 0;
    return D2DFailed(m_pD2DContext->CreateEffect(id, effect)) ? 0 : 1;
}

void D2DDeviceContext::DrawImage(ID2D1Effect* effect)
{
    if (m_pD2DContext)
        m_pD2DContext->DrawImage(effect, nullptr, nullptr, D2D1_INTERPOLATION_MODE_LINEAR,
                                 D2D1_COMPOSITE_MODE_SOURCE_OVER);
}

void D2DDeviceContext::DrawImage(ID2D1Image* image, D2D_POINT_2F offset, D2D_RECT_F* imageRect,
                                 D2D1_COMPOSITE_MODE mode)
{
    if (m_pD2DContext) m_pD2DContext->DrawImage(image, &offset, imageRect, D2D1_INTERPOLATION_MODE_LINEAR, mode);
}

void D2DDeviceContext::DrawLine(float x1, float y1, float x2, float y2, ID2D1Brush* brush, float width)
{
    // Without a stroke style the line is solid with flat ends, its width centred on the line.
    // Failures in drawing show up only at EndDraw.
    if (m_pD2DContext) m_pD2DContext->DrawLine(D2D1_POINT_2F{x1, y1}, D2D1_POINT_2F{x2, y2}, brush, width, nullptr);
}
