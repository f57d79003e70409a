// Direct3D 11 and DXGI as far as a window device context needs them: a software device whose
// textures are records (render targets and swap-chain buffers carry ARGB32 pixels), its DXGI
// side, one adapter, the factory and the flip-model swap chain that presents into the window.
#include "platform/d2d/include/d2d_platform.h"
#include "platform/d2d/include/d3d11_1.h"
#include "platform/d2d/src/d2d_internal.h"
#include "platform/gdi/include/gdi_surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

// These objects form a small COM graph in which D3D11CreateDevice makes a device, the factory
// builds a swap chain over that device and a window, and the chain's buffers are ordinary textures
// of the device. Drawing code reaches a buffer's cairo surface through SurfaceOfDxgi, and Present1
// copies that surface into the window. The DXGI faces of devices and textures are small separate
// objects, made on request, that hold a reference to the object they stand for. Lasting state such
// as the removed flag and frame latency therefore lives in the device. Once the device is removed,
// creating resources, presenting and resizing fail.
const IID IID_IDXGIObject = {0xaec22fb8, 0x76f3, 0x4639, {0x9b, 0xe0, 0x28, 0xeb, 0x43, 0xa6, 0x7a, 0x2e}};
const IID IID_IDXGIDevice = {0x54ec77fa, 0x1377, 0x44e6, {0x8c, 0x32, 0x88, 0xfd, 0x5f, 0x44, 0xc8, 0x4c}};
const IID IID_IDXGIDevice1 = {0x77db970f, 0x6276, 0x48ba, {0xba, 0x28, 0x07, 0x01, 0x43, 0xb4, 0x39, 0x2c}};
const IID IID_IDXGIAdapter = {0x2411e7e1, 0x12ac, 0x4ccf, {0xbd, 0x14, 0x97, 0x98, 0xe8, 0x53, 0x4d, 0xc0}};
const IID IID_IDXGIAdapter1 = {0x29038f61, 0x3839, 0x4626, {0x91, 0xfd, 0x08, 0x68, 0x79, 0x01, 0x1a, 0x05}};
const IID IID_IDXGIFactory1 = {0x770aae78, 0xf26f, 0x4dba, {0xa8, 0x29, 0x25, 0x3c, 0x83, 0xd1, 0xb3, 0x87}};
const IID IID_IDXGIFactory2 = {0x50c83a1c, 0xe072, 0x4c48, {0x87, 0xb0, 0x36, 0x30, 0xfa, 0x36, 0xa6, 0xd0}};
const IID IID_IDXGISurface = {0xcafcb56c, 0x6ac3, 0x4889, {0xbf, 0x47, 0x9e, 0x23, 0xbb, 0xd2, 0x60, 0xec}};
const IID IID_IDXGISwapChain1 = {0x790a45f7, 0x0d42, 0x4876, {0x98, 0x3a, 0x0a, 0x55, 0xcf, 0xe6, 0xf4, 0xaa}};
const IID IID_ID3D11Device = {0xdb6f6ddb, 0xac77, 0x4e88, {0x82, 0x53, 0x81, 0x9d, 0xf9, 0xbb, 0xf1, 0x40}};
const IID IID_ID3D11Device1 = {0xa04bfb29, 0x08ef, 0x43d6, {0xa4, 0x9c, 0xa9, 0xbd, 0xbd, 0xcb, 0xe6, 0x86}};
const IID IID_ID3D11DeviceContext1 = {0xbb2c6faa, 0xb5fb, 0x4082, {0x8e, 0x6b, 0x38, 0x8b, 0x8c, 0xfa, 0x90, 0xe1}};
const IID IID_ID3D11Texture2D = {0x6f15aaf2, 0xd208, 0x4e89, {0x9a, 0xb4, 0x48, 0x95, 0x35, 0xd3, 0x4f, 0x9c}};

namespace d2d_impl
{

namespace
{
// Largest width or height in pixels. CreateTexture2D refuses anything above it, while ClientSize
// clamps to it, so a swap chain's size always passes the texture check.
const UINT kMaximumSide = 16384;
// The one adapter's identity: fixed, so a check against a fresh factory always agrees.
const LUID kAdapterLuid = {0x5EED, 0};

// Clears the pointer after releasing it, so a second call does nothing. Build and Unbind rely on
// this when they run on members that may already be empty.
template <class T> void SafeRelease(T*& p)
{
    if (p) p->Release();
    p = nullptr;
}

class D3DDevice;

// ---------------------------------------------------------------- adapter and factory

class DxgiAdapter : public Com<IDXGIAdapter1>
{
public:
    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) override;
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_ADAPTER_DESC* desc) override
    {
        if (!desc) return E_INVALIDARG;
        std::memset(desc, 0, sizeof(*desc));
        const char16_t name[] = u"Software adapter";
        // The size of the array includes the terminator, so 17 UTF-16 units are copied, 16 letters
        // and the closing zero.
        std::memcpy(desc->Description, name, sizeof(name));
        desc->AdapterLuid = kAdapterLuid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_ADAPTER_DESC1* desc) override
    {
        if (!desc) return E_INVALIDARG;
        // GetDesc clears and fills only the part the two structures have in common, so Flags,
        // which it does not reach, has to be set separately.
        GetDesc(desc);
        desc->Flags = 0;
        return S_OK;
    }

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IDXGIObject || riid == IID_IDXGIAdapter || riid == IID_IDXGIAdapter1)
            return static_cast<IDXGIAdapter1*>(this);
        return Com::Query(riid);
    }
};

class DxgiFactory : public Com<IDXGIFactory2>
{
public:
    // The factory is the top of the DXGI parent chain. The out pointer is still cleared, so a
    // caller that ignores the result does not use a stale value.
    HRESULT STDMETHODCALLTYPE GetParent(REFIID, void** parent) override
    {
        if (parent) *parent = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE EnumAdapters(UINT index, IDXGIAdapter** adapter) override
    {
        if (!adapter) return E_INVALIDARG;
        *adapter = nullptr;
        // Only index 0 exists. A caller that counts upwards until DXGI_ERROR_NOT_FOUND stops after
        // one adapter, whose reference it must release.
        if (index > 0) return DXGI_ERROR_NOT_FOUND;
        *adapter = new DxgiAdapter;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumAdapters1(UINT index, IDXGIAdapter1** adapter) override
    {
        if (!adapter) return E_INVALIDARG;
        *adapter = nullptr;
        if (index > 0) return DXGI_ERROR_NOT_FOUND;
        *adapter = new DxgiAdapter;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
                                                     const DXGI_SWAP_CHAIN_FULLSCREEN_DESC*, IDXGIOutput*,
                                                     IDXGISwapChain1** swapChain) override;

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IDXGIObject || riid == IID_IDXGIFactory1 || riid == IID_IDXGIFactory2)
            return static_cast<IDXGIFactory2*>(this);
        return Com::Query(riid);
    }
};

// Defined outside the class because it needs the complete DxgiFactory, which in turn creates
// adapters.
HRESULT DxgiAdapter::GetParent(REFIID riid, void** parent)
{
    if (!parent) return E_INVALIDARG;
    DxgiFactory* factory = new DxgiFactory;
    const HRESULT hr = factory->QueryInterface(riid, parent);
    // Drops the reference from creation. If QueryInterface succeeded, the caller's reference keeps
    // the factory alive; if it failed, this destroys the factory. The other make, query and
    // release sequences here work the same way.
    factory->Release();
    return hr;
}

// ---------------------------------------------------------------- textures and views

// A 2-D texture; render-target textures (and swap-chain buffers) hold ARGB32 pixels.
class D3DTexture : public Com<ID3D11Texture2D>
{
public:
    // Takes over the caller's reference to pixels, which may be null, and adds its own reference
    // to the device. The destructor gives both back.
    D3DTexture(ID3D11Device* device, const D3D11_TEXTURE2D_DESC& desc, cairo_surface_t* pixels)
        : m_device(device), m_desc(desc), m_pixels(pixels)
    {
        m_device->AddRef();
    }
    ~D3DTexture() override
    {
        if (m_pixels) cairo_surface_destroy(m_pixels);
        m_device->Release();
    }
    void STDMETHODCALLTYPE GetDevice(ID3D11Device** device) override
    {
        if (!device) return;
        *device = m_device;
        m_device->AddRef();
    }
    void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE2D_DESC* desc) override
    {
        if (desc) *desc = m_desc;
    }
    // Borrowed pointer, null for textures without pixels. Code that keeps it beyond the texture's
    // life must take a cairo reference, and ResizeBuffers looks for such references.
    cairo_surface_t* Pixels() const { return m_pixels; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_ID3D11Texture2D) return static_cast<ID3D11Texture2D*>(this);
        return Com::Query(riid);
    }

private:
    ID3D11Device* m_device;
    D3D11_TEXTURE2D_DESC m_desc;
    cairo_surface_t* m_pixels;
};

// The DXGI face of a texture: a separate object that keeps the texture alive.
class DxgiSurface : public Com<IDXGISurface>
{
public:
    explicit DxgiSurface(D3DTexture* texture) : m_texture(texture) { m_texture->AddRef(); }
    ~DxgiSurface() override { m_texture->Release(); }
    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) override
    {
        // Forwards to the texture, so the interfaces available here are those the texture answers
        // to, including a further IDXGISurface.
        return m_texture->QueryInterface(riid, parent);
    }
    HRESULT STDMETHODCALLTYPE GetDesc(DXGI_SURFACE_DESC* desc) override
    {
        if (!desc) return E_INVALIDARG;
        D3D11_TEXTURE2D_DESC t;
        m_texture->GetDesc(&t);
        *desc = {t.Width, t.Height, t.Format, t.SampleDesc};
        return S_OK;
    }
    D3DTexture* Owner() const { return m_texture; }

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IDXGIObject || riid == IID_IDXGISurface) return static_cast<IDXGISurface*>(this);
        return Com::Query(riid);
    }

private:
    D3DTexture* m_texture;
};

// A request for IDXGISurface cannot be met by casting this object, so it is caught before the
// usual lookup and answered with a new DxgiSurface. Its creation reference goes to the caller, and
// it counts the texture until released. Two requests give two different pointers over the same
// pixels.
HRESULT D3DTexture::QueryInterface(REFIID riid, void** object)
{
    if (riid != IID_IDXGISurface) return Com::QueryInterface(riid, object);
    if (!object) return E_POINTER;
    *object = static_cast<IDXGISurface*>(new DxgiSurface(this));
    return S_OK;
}

// Shared by render-target and depth-stencil views. It only ties a resource to its device and
// counts both, so a view on a swap-chain buffer is enough to make ResizeBuffers refuse.
template <class I> class D3DView : public Com<I>
{
public:
    D3DView(ID3D11Device* device, ID3D11Resource* resource) : m_device(device), m_resource(resource)
    {
        m_device->AddRef();
        m_resource->AddRef();
    }
    ~D3DView() override
    {
        m_resource->Release();
        m_device->Release();
    }
    void STDMETHODCALLTYPE GetDevice(ID3D11Device** device) override
    {
        if (!device) return;
        *device = m_device;
        m_device->AddRef();
    }
    void STDMETHODCALLTYPE GetResource(ID3D11Resource** resource) override
    {
        if (!resource) return;
        *resource = m_resource;
        m_resource->AddRef();
    }

private:
    ID3D11Device* m_device;
    ID3D11Resource* m_resource;
};

// ---------------------------------------------------------------- the immediate context

class D3DContext : public Com<ID3D11DeviceContext1>
{
public:
    // Called from the device's constructor, so the device is not yet complete here. The pointer
    // may be stored but not used.
    explicit D3DContext(ID3D11Device* device) : m_device(device) {}
    ~D3DContext() override { Unbind(); }
    // The device owns its context; the context does not count the device.
    void STDMETHODCALLTYPE GetDevice(ID3D11Device** device) override
    {
        if (!device) return;
        *device = m_device;
        if (m_device) m_device->AddRef();
    }
    // Replaces the whole binding. Null entries are skipped, so the stored list can be shorter than
    // count: views {A, null, B} leave two entries. A bound view is counted here and itself counts
    // its device, so the device stays alive until the view is unbound, for example by a call with
    // count 0 and null pointers.
    void STDMETHODCALLTYPE OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                                              ID3D11DepthStencilView* depthStencil) override
    {
        Unbind();
        for (UINT i = 0; i < count && views; i++)
            if (views[i])
            {
                views[i]->AddRef();
                m_views.push_back(views[i]);
            }
        if (depthStencil) depthStencil->AddRef();
        m_depth = depthStencil;
    }
    void STDMETHODCALLTYPE RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) override
    {
        // A null array makes both ends of the range equal, which clears the list whatever count
        // says.
        m_viewports.assign(viewports, viewports + (viewports ? count : 0));
    }
    // On entry count is the room in the array, on return the number of viewports stored. With two
    // stored and room for one, one is copied and count becomes 2. A null array asks for the number
    // only.
    void STDMETHODCALLTYPE RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) override
    {
        if (!count) return;
        if (viewports)
            for (UINT i = 0; i < std::min<UINT>(*count, (UINT)m_viewports.size()); i++)
                viewports[i] = m_viewports[i];
        *count = (UINT)m_viewports.size();
    }
    void STDMETHODCALLTYPE Flush() override {}
    void STDMETHODCALLTYPE DiscardView(ID3D11View*) override {}
    // Called by the device's destructor. A caller may still hold the context after the device has
    // gone, and GetDevice then returns null instead of a dangling pointer.
    void Detach() { m_device = nullptr; }

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_ID3D11DeviceContext1) return static_cast<ID3D11DeviceContext1*>(this);
        return Com::Query(riid);
    }

private:
    void Unbind()
    {
        for (ID3D11RenderTargetView* v : m_views)
            v->Release();
        m_views.clear();
        SafeRelease(m_depth);
    }
    ID3D11Device* m_device;
    std::vector<ID3D11RenderTargetView*> m_views;
    ID3D11DepthStencilView* m_depth = nullptr;
    std::vector<D3D11_VIEWPORT> m_viewports;
};

// ---------------------------------------------------------------- the device

// The DXGI face of a device: a separate object that keeps the device alive.
class DxgiDevice : public Com<IDXGIDevice1>
{
public:
    explicit DxgiDevice(D3DDevice* device);
    ~DxgiDevice() override;
    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) override
    {
        DxgiAdapter* adapter = new DxgiAdapter;
        const HRESULT hr = adapter->QueryInterface(riid, parent);
        adapter->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetAdapter(IDXGIAdapter** adapter) override
    {
        if (!adapter) return E_INVALIDARG;
        *adapter = new DxgiAdapter;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMaximumFrameLatency(UINT latency) override;
    HRESULT STDMETHODCALLTYPE GetMaximumFrameLatency(UINT* latency) override;
    // Returned without a new reference; it stays valid only as long as this object or another
    // holder keeps the device.
    D3DDevice* Owner() const { return m_device; }

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_IDXGIObject || riid == IID_IDXGIDevice || riid == IID_IDXGIDevice1)
            return static_cast<IDXGIDevice1*>(this);
        return Com::Query(riid);
    }

private:
    D3DDevice* m_device;
};

class D3DDevice : public Com<ID3D11Device1>
{
public:
    // The context gets a bare pointer back to the device. If it counted the device, the two would
    // keep each other alive for ever.
    explicit D3DDevice(D3D_FEATURE_LEVEL level) : m_level(level) { m_context = new D3DContext(this); }
    ~D3DDevice() override
    {
        // Must come before the Release, since the context survives that call when someone else
        // still holds a reference to it.
        m_context->Detach();
        m_context->Release();
    }
    HRESULT STDMETHODCALLTYPE CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA*,
                                              ID3D11Texture2D** texture) override
    {
        if (!texture) return E_INVALIDARG;
        *texture = nullptr;
        // Both sides must lie in 1 to 16384. The limit also keeps the conversion to int for cairo
        // in range.
        if (!desc || desc->Width == 0 || desc->Height == 0 || desc->Width > kMaximumSide ||
            desc->Height > kMaximumSide)
            return E_INVALIDARG;
        if (m_removed) return DXGI_ERROR_DEVICE_REMOVED;
        cairo_surface_t* pixels = nullptr;
        // Only colour targets carry pixels; depth and stencil are never read here.
        if ((desc->BindFlags & D3D11_BIND_RENDER_TARGET) && desc->Format == DXGI_FORMAT_B8G8R8A8_UNORM)
        {
            pixels = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)desc->Width, (int)desc->Height);
            // cairo reports failure through the surface's status and not with a null pointer, so
            // the failed surface still has to be destroyed.
            if (cairo_surface_status(pixels) != CAIRO_STATUS_SUCCESS)
            {
                cairo_surface_destroy(pixels);
                return E_OUTOFMEMORY;
            }
        }
        *texture = new D3DTexture(this, *desc, pixels);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC*,
                                                     ID3D11RenderTargetView** view) override
    {
        if (!view) return E_INVALIDARG;
        *view = nullptr;
        if (!resource) return E_INVALIDARG;
        if (m_removed) return DXGI_ERROR_DEVICE_REMOVED;
        *view = new D3DView<ID3D11RenderTargetView>(this, resource);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC*,
                                                     ID3D11DepthStencilView** view) override
    {
        if (!view) return E_INVALIDARG;
        *view = nullptr;
        if (!resource) return E_INVALIDARG;
        if (m_removed) return DXGI_ERROR_DEVICE_REMOVED;
        *view = new D3DView<ID3D11DepthStencilView>(this, resource);
        return S_OK;
    }
    D3D_FEATURE_LEVEL STDMETHODCALLTYPE GetFeatureLevel() override { return m_level; }
    HRESULT STDMETHODCALLTYPE GetDeviceRemovedReason() override { return m_removed ? DXGI_ERROR_DEVICE_REMOVED : S_OK; }
    void STDMETHODCALLTYPE GetImmediateContext(ID3D11DeviceContext** context) override
    {
        if (!context) return;
        *context = m_context;
        m_context->AddRef();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // The DXGI interfaces, IDXGIObject among them, belong to a separate DxgiDevice, made anew
        // for each request. Other interfaces take the usual route. Pointers from two such requests
        // differ, which is why DxgiDeviceIdentity exists.
        if (riid != IID_IDXGIDevice && riid != IID_IDXGIDevice1 && riid != IID_IDXGIObject)
            return Com::QueryInterface(riid, object);
        if (!object) return E_POINTER;
        *object = static_cast<IDXGIDevice1*>(new DxgiDevice(this));
        return S_OK;
    }

    // One way: nothing sets the flag back. Existing objects stay valid and can be released, but
    // the calls that check the flag return DXGI_ERROR_DEVICE_REMOVED from then on.
    void Remove() { m_removed = true; }
    bool Removed() const { return m_removed; }
    // Kept on the device because a DxgiDevice may live for one call only; a value set through one
    // is seen through the next.
    UINT m_latency = 3;

protected:
    void* Query(REFIID riid) override
    {
        if (riid == IID_ID3D11Device || riid == IID_ID3D11Device1) return static_cast<ID3D11Device1*>(this);
        return Com::Query(riid);
    }

private:
    D3D_FEATURE_LEVEL m_level;
    D3DContext* m_context;
    bool m_removed = false;
};

// Placed after D3DDevice because the calls on it need the complete type.
DxgiDevice::DxgiDevice(D3DDevice* device) : m_device(device)
{
    m_device->AddRef();
}

DxgiDevice::~DxgiDevice()
{
    m_device->Release();
}

HRESULT DxgiDevice::SetMaximumFrameLatency(UINT latency)
{
    // Values 1 to 16 are stored as given, 0 restores the default of 3, and 17 or more is refused
    // with the old value left in place.
    if (latency > 16) return DXGI_ERROR_INVALID_CALL;
    m_device->m_latency = latency ? latency : 3;
    return S_OK;
}

HRESULT DxgiDevice::GetMaximumFrameLatency(UINT* latency)
{
    if (!latency) return E_INVALIDARG;
    *latency = m_device->m_latency;
    return S_OK;
}

// ---------------------------------------------------------------- the swap chain

class DxgiSwapChain : public Com<IDXGISwapChain1>
{
public:
    // Leaves the chain without buffers. ClientSize must run next to settle the size, then Build to
    // make the textures, because Build uses m_desc as it stands and a side of 0 would be refused.
    DxgiSwapChain(D3DDevice* device, HWND window, const DXGI_SWAP_CHAIN_DESC1& desc)
        : m_device(device), m_window(window), m_desc(desc)
    {
        m_device->AddRef();
    }
    ~DxgiSwapChain() override
    {
        SafeRelease(m_buffers[0]);
        SafeRelease(m_buffers[1]);
        m_device->Release();
    }
    // Makes both buffers anew at the size in m_desc, releasing each old one first. If a creation
    // fails, that slot stays null, and GetBuffer and Present1 refuse to work while the first slot
    // is empty.
    HRESULT Build()
    {
        for (D3DTexture*& b : m_buffers)
        {
            SafeRelease(b);
            // This format and bind flag are the pair for which CreateTexture2D allocates pixels,
            // so Present1 can use the buffer's surface without a null test.
            const D3D11_TEXTURE2D_DESC t{m_desc.Width, m_desc.Height, 1, 1, DXGI_FORMAT_B8G8R8A8_UNORM, {1, 0},
                                         D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0, 0};
            ID3D11Texture2D* made = nullptr;
            const HRESULT hr = m_device->CreateTexture2D(&t, nullptr, &made);
            if (FAILED(hr)) return hr;
            // The cast holds because the device's CreateTexture2D makes only D3DTexture objects.
            // The creation reference passes to the slot.
            b = static_cast<D3DTexture*>(made);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) override
    {
        DxgiFactory* factory = new DxgiFactory;
        const HRESULT hr = factory->QueryInterface(riid, parent);
        factory->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Present(UINT sync, UINT flags) override { return Present1(sync, flags, nullptr); }
    HRESULT STDMETHODCALLTYPE GetBuffer(UINT buffer, REFIID riid, void** surface) override
    {
        if (!surface) return E_INVALIDARG;
        *surface = nullptr;
        // The flip model hands out only the back buffer.
        if (buffer != 0 || !m_buffers[0]) return DXGI_ERROR_INVALID_CALL;
        // A request for IDXGISurface yields a DxgiSurface that counts the buffer, so the caller
        // must release it before ResizeBuffers can succeed.
        return m_buffers[0]->QueryInterface(riid, surface);
    }
    // All checks on arguments and references come before m_desc or a buffer is touched, so a
    // resize they refuse leaves the chain as it was and it can still present.
    HRESULT STDMETHODCALLTYPE ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format, UINT) override
    {
        if (m_device->Removed()) return DXGI_ERROR_DEVICE_REMOVED;
        if (count > 16 || (format != DXGI_FORMAT_UNKNOWN && format != DXGI_FORMAT_B8G8R8A8_UNORM))
            return DXGI_ERROR_INVALID_CALL;
        // A buffer still referenced elsewhere (a view, a bitmap) may not be replaced.
        for (D3DTexture* b : m_buffers)
            if (b)
            {
                // The count can only be read from what Release returns, hence the pair. If the
                // chain alone holds the buffer, the count goes from 1 to 2 and back to 1. One view
                // makes it 2, and the resize is refused. The cairo count is tested too, since a
                // drawing target may hold the pixels without holding the texture.
                b->AddRef();
                const ULONG held = b->Release();
                if (held > 1 || (b->Pixels() && cairo_surface_get_reference_count(b->Pixels()) > 1))
                    return DXGI_ERROR_INVALID_CALL;
            }
        const HRESULT sized = ClientSize(width, height);
        if (FAILED(sized)) return sized;
        // A count of 0 keeps the old value. The number only changes what GetDesc1 reports, as the
        // chain holds two textures in either case.
        if (count) m_desc.BufferCount = count;
        return Build();
    }
    HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) override
    {
        if (!desc) return E_INVALIDARG;
        *desc = m_desc;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetLastPresentCount(UINT* count) override
    {
        if (!count) return E_INVALIDARG;
        *count = m_presents.load();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetHwnd(HWND* hwnd) override
    {
        if (!hwnd) return E_INVALIDARG;
        *hwnd = m_window;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Present1(UINT, UINT, const DXGI_PRESENT_PARAMETERS*) override
    {
        if (m_device->Removed()) return DXGI_ERROR_DEVICE_REMOVED;
        if (!IsWindow(m_window) || !m_buffers[0]) return DXGI_ERROR_INVALID_CALL;
        // Into the window's pixels through its device context, as a paint would go.
        if (HDC hdc = GetDC(m_window))
        {
            POINT origin{0, 0};
            // Turns the client area's logical origin into device pixels, because the cairo surface
            // is addressed in device coordinates.
            LPtoDP(hdc, &origin, 1);
            if (cairo_surface_t* dc = GdiAcquireSurface(hdc))
            {
                cairo_surface_t* back = m_buffers[0]->Pixels();
                // Finishes pending drawing on the back buffer before it is read as a source.
                cairo_surface_flush(back);
                cairo_t* cr = cairo_create(dc);
                // SOURCE replaces the window's pixels, alpha included. The default operator would
                // blend translucent parts of the frame with what was there before.
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_surface(cr, back, origin.x, origin.y);
                cairo_rectangle(cr, origin.x, origin.y, m_desc.Width, m_desc.Height);
                cairo_fill(cr);
                // Also drops the reference to the back buffer held by the source pattern. While
                // that lasted, ResizeBuffers would find the pixels in use.
                cairo_destroy(cr);
                // The area reported as changed, in device pixels. With the origin at (8, 30) and a
                // 200 by 100 buffer it is {8, 30, 208, 130}.
                RECT changed{origin.x, origin.y, origin.x + (LONG)m_desc.Width, origin.y + (LONG)m_desc.Height};
                GdiReleaseSurface(hdc, TRUE, &changed);
            }
            ReleaseDC(m_window, hdc);
        }
        m_presents.fetch_add(1);
        // Flip: what was shown becomes the next back buffer. The back buffer is handed out as
        // buffer 0 only, so the bitmap over it keeps drawing into the buffer it was made on;
        // the two buffers therefore keep their roles and nothing is copied twice.
        return S_OK;
    }

    // Width and height 0 take the window's client area; both are capped.
    HRESULT ClientSize(UINT width, UINT height)
    {
        if (width == 0 || height == 0)
        {
            RECT client{};
            if (!GetClientRect(m_window, &client)) return DXGI_ERROR_INVALID_CALL;
            if (width == 0) width = (UINT)std::max<LONG>(1, client.right - client.left);
            if (height == 0) height = (UINT)std::max<LONG>(1, client.bottom - client.top);
        }
        m_desc.Width = std::min(width, kMaximumSide);
        m_desc.Height = std::min(height, kMaximumSide);
        return S_OK;
    }

private:
    D3DDevice* m_device;
    HWND m_window;
    std::atomic<UINT> m_presents{0};
    DXGI_SWAP_CHAIN_DESC1 m_desc;
    D3DTexture* m_buffers[2] = {nullptr, nullptr};
};

// Accepts either face of a device, the D3D object or its DXGI object, and returns the device
// behind it without adding a reference. Null and foreign objects give null.
D3DDevice* DeviceOf(IUnknown* unknown)
{
    if (D3DDevice* d = dynamic_cast<D3DDevice*>(unknown)) return d;
    if (DxgiDevice* d = dynamic_cast<DxgiDevice*>(unknown)) return d->Owner();
    return nullptr;
}

HRESULT DxgiFactory::CreateSwapChainForHwnd(IUnknown* device, HWND window, const DXGI_SWAP_CHAIN_DESC1* desc,
                                        const DXGI_SWAP_CHAIN_FULLSCREEN_DESC*, IDXGIOutput*,
                                        IDXGISwapChain1** swapChain)
{
    if (!swapChain) return E_INVALIDARG;
    *swapChain = nullptr;
    D3DDevice* owner = DeviceOf(device);
    if (!owner || !desc || !IsWindow(window)) return DXGI_ERROR_INVALID_CALL;
    if (owner->Removed()) return DXGI_ERROR_DEVICE_REMOVED;
    if (desc->Format != DXGI_FORMAT_B8G8R8A8_UNORM || desc->BufferCount < 2 || desc->SampleDesc.Count != 1)
        return DXGI_ERROR_INVALID_CALL;
    DxgiSwapChain* chain = new DxgiSwapChain(owner, window, *desc);
    // Replaces zero sides in the copied description with real ones, so GetDesc1 later reports the
    // size in use.
    HRESULT hr = chain->ClientSize(desc->Width, desc->Height);
    if (SUCCEEDED(hr)) hr = chain->Build();
    if (FAILED(hr))
    {
        // Destroys the half-built chain, which releases any buffer already made and its reference
        // to the device. The caller's pointer is still null.
        chain->Release();
        return hr;
    }
    *swapChain = chain;
    return S_OK;
}
} // namespace

// The surface is borrowed. The result is null for a surface of another class or a texture without
// pixels, so callers have to test it.
cairo_surface_t* SurfaceOfDxgi(IDXGISurface* surface)
{
    DxgiSurface* s = dynamic_cast<DxgiSurface*>(surface);
    return s ? s->Owner()->Pixels() : nullptr;
}

// Two IDXGIDevice pointers may differ and yet stand for one device; comparing these results tells.
// The value serves as an identity only and carries no reference.
void* DxgiDeviceIdentity(IDXGIDevice* device)
{
    return DeviceOf(device);
}

} // namespace d2d_impl

HRESULT WINAPI CreateDXGIFactory1(REFIID riid, void** factory)
{
    if (!factory) return E_INVALIDARG;
    *factory = nullptr;
    d2d_impl::DxgiFactory* made = new d2d_impl::DxgiFactory;
    const HRESULT hr = made->QueryInterface(riid, factory);
    made->Release();
    return hr;
}

HRESULT WINAPI D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT,
                                 const D3D_FEATURE_LEVEL* featureLevels, UINT levels, UINT sdkVersion,
                                 ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                                 ID3D11DeviceContext** immediateContext)
{
    if (device) *device = nullptr;
    if (immediateContext) *immediateContext = nullptr;
    if (adapter || software || driverType != D3D_DRIVER_TYPE_HARDWARE || sdkVersion != D3D11_SDK_VERSION)
        return E_INVALIDARG;
    D3D_FEATURE_LEVEL reached = D3D_FEATURE_LEVEL_11_1;
    if (featureLevels && levels)
    {
        const D3D_FEATURE_LEVEL* end = featureLevels + levels;
        // Takes the first level in the caller's order that is not above 11.1, not the highest one.
        // {12_0, 11_0, 10_1} gives 11_0, and a list with only 12_0 fails. Without a list the
        // result is 11.1.
        const D3D_FEATURE_LEVEL* first =
            std::find_if(featureLevels, end, [](D3D_FEATURE_LEVEL l) { return l <= D3D_FEATURE_LEVEL_11_1; });
        if (first == end) return E_INVALIDARG;
        reached = *first;
    }
    if (featureLevel) *featureLevel = reached;
    // With nowhere to put an object this is a query for the feature level, which has already been
    // written.
    if (!device && !immediateContext) return S_FALSE;
    d2d_impl::D3DDevice* made = new d2d_impl::D3DDevice(reached);
    // Must come before the Release below. If only the context is wanted, that Release destroys the
    // device, and the reference taken here keeps the context alive, detached from it.
    if (immediateContext) made->GetImmediateContext(immediateContext);
    if (device)
        *device = made;
    else
        made->Release();
    return S_OK;
}

// Simulates the loss of a device. It returns FALSE if the pointer is null or not one of these
// devices.
BOOL PlatformD2DRemoveDevice(ID3D11Device* device)
{
    d2d_impl::D3DDevice* d = d2d_impl::DeviceOf(device);
    if (!d) return FALSE;
    d->Remove();
    return TRUE;
}
