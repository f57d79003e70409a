#pragma once
// Stand-in for DXGI as the window device context calls it: one software adapter with a fixed
// LUID, its factory, the device side of a Direct3D device (frame latency, adapter), surfaces over
// textures, and the flip-model swap chain of a window. The swap chain keeps two ARGB32 buffers of
// its size; Present1 copies the back buffer into the window's own surface through the window
// layer's device context (the road EndPaint takes), so a presented frame shows wherever the
// window shows, on X11 or headless.
#include <windows.h>

#include "d2d1_types.h"

#include <unknwn.h>

#define DXGI_ERROR_DEVICE_REMOVED ((HRESULT)0x887A0005L)
#define DXGI_ERROR_INVALID_CALL ((HRESULT)0x887A0001L)
#define DXGI_ERROR_NOT_FOUND ((HRESULT)0x887A0002L)
#define DXGI_USAGE_RENDER_TARGET_OUTPUT 0x20u
#define DXGI_FORMAT_D24_UNORM_S8_UINT ((DXGI_FORMAT)45)

extern const IID IID_IDXGIObject;
extern const IID IID_IDXGIDevice;
extern const IID IID_IDXGIDevice1;
extern const IID IID_IDXGIAdapter;
extern const IID IID_IDXGIAdapter1;
extern const IID IID_IDXGIFactory1;
extern const IID IID_IDXGIFactory2;
extern const IID IID_IDXGISurface;
extern const IID IID_IDXGISwapChain1;

struct DXGI_SAMPLE_DESC
{
    UINT Count;
    UINT Quality;
};

enum DXGI_SCALING { DXGI_SCALING_STRETCH = 0, DXGI_SCALING_NONE = 1 };
enum DXGI_SWAP_EFFECT { DXGI_SWAP_EFFECT_DISCARD = 0, DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL = 3 };
enum DXGI_ALPHA_MODE { DXGI_ALPHA_MODE_UNSPECIFIED = 0, DXGI_ALPHA_MODE_PREMULTIPLIED = 1 };
enum DXGI_SWAP_CHAIN_FLAG { DXGI_SWAP_CHAIN_FLAG_DISPLAY_ONLY = 32 };

struct DXGI_SWAP_CHAIN_DESC1
{
    UINT Width;
    UINT Height;
    DXGI_FORMAT Format;
    BOOL Stereo;
    DXGI_SAMPLE_DESC SampleDesc;
    UINT BufferUsage;
    UINT BufferCount;
    DXGI_SCALING Scaling;
    DXGI_SWAP_EFFECT SwapEffect;
    DXGI_ALPHA_MODE AlphaMode;
    UINT Flags;
};
struct DXGI_SWAP_CHAIN_FULLSCREEN_DESC;

struct DXGI_PRESENT_PARAMETERS
{
    UINT DirtyRectsCount;
    RECT* pDirtyRects;
    RECT* pScrollRect;
    POINT* pScrollOffset;
};

struct LUID
{
    DWORD LowPart;
    LONG HighPart;
};

struct DXGI_ADAPTER_DESC
{
    WCHAR Description[128];
    UINT VendorId;
    UINT DeviceId;
    UINT SubSysId;
    UINT Revision;
    SIZE_T DedicatedVideoMemory;
    SIZE_T DedicatedSystemMemory;
    SIZE_T SharedSystemMemory;
    LUID AdapterLuid;
};
struct DXGI_ADAPTER_DESC1 : DXGI_ADAPTER_DESC
{
    UINT Flags;
};

struct DXGI_SURFACE_DESC
{
    UINT Width;
    UINT Height;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
};

struct IDXGIObject : IUnknown
{
    // The object this one was made from, as the interface asked for (one reference).
    virtual HRESULT STDMETHODCALLTYPE GetParent(REFIID riid, void** parent) = 0;
};

struct IDXGIDeviceSubObject : IDXGIObject
{
};

// A buffer's pixels: premultiplied B8G8R8A8.
struct IDXGISurface : IDXGIDeviceSubObject
{
    virtual HRESULT STDMETHODCALLTYPE GetDesc(DXGI_SURFACE_DESC* desc) = 0;
};

struct IDXGIOutput;

struct IDXGIAdapter : IDXGIObject
{
    virtual HRESULT STDMETHODCALLTYPE GetDesc(DXGI_ADAPTER_DESC* desc) = 0;
};

struct IDXGIAdapter1 : IDXGIAdapter
{
    virtual HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_ADAPTER_DESC1* desc) = 0;
};

struct IDXGIDevice : IDXGIObject
{
    virtual HRESULT STDMETHODCALLTYPE GetAdapter(IDXGIAdapter** adapter) = 0;
};

struct IDXGIDevice1 : IDXGIDevice
{
    virtual HRESULT STDMETHODCALLTYPE SetMaximumFrameLatency(UINT maxLatency) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaximumFrameLatency(UINT* maxLatency) = 0;
};

struct IDXGISwapChain : IDXGIDeviceSubObject
{
    // Sync interval and flags are accepted and ignored: nothing waits for a vertical blank here.
    virtual HRESULT STDMETHODCALLTYPE Present(UINT syncInterval, UINT flags) = 0;
    // Buffer 0 (the back buffer) as ID3D11Texture2D or IDXGISurface.
    virtual HRESULT STDMETHODCALLTYPE GetBuffer(UINT buffer, REFIID riid, void** surface) = 0;
    // New buffers of the size (0: the window's client size), capped at 16384 a side; fails with
    // DXGI_ERROR_INVALID_CALL while a buffer is still referenced outside the chain.
    virtual HRESULT STDMETHODCALLTYPE ResizeBuffers(UINT count, UINT width, UINT height, DXGI_FORMAT format,
                                                    UINT flags) = 0;
    // The number of presents that reached the window so far.
    virtual HRESULT STDMETHODCALLTYPE GetLastPresentCount(UINT* count) = 0;
};

struct IDXGISwapChain1 : IDXGISwapChain
{
    virtual HRESULT STDMETHODCALLTYPE GetDesc1(DXGI_SWAP_CHAIN_DESC1* desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHwnd(HWND* hwnd) = 0;
    // Copies the back buffer into the window (DXGI_ERROR_DEVICE_REMOVED once its device is gone)
    // and swaps the buffers.
    virtual HRESULT STDMETHODCALLTYPE Present1(UINT syncInterval, UINT flags,
                                               const DXGI_PRESENT_PARAMETERS* parameters) = 0;
};

struct IDXGIFactory : IDXGIObject
{
    virtual HRESULT STDMETHODCALLTYPE EnumAdapters(UINT index, IDXGIAdapter** adapter) = 0;
};

struct IDXGIFactory1 : IDXGIFactory
{
    virtual HRESULT STDMETHODCALLTYPE EnumAdapters1(UINT index, IDXGIAdapter1** adapter) = 0;
};

struct IDXGIFactory2 : IDXGIFactory1
{
    // `device` is a Direct3D device of this stand-in; the window must exist. Width and height 0
    // take the client size; both are capped at 16384.
    virtual HRESULT STDMETHODCALLTYPE CreateSwapChainForHwnd(IUnknown* device, HWND window,
                                                             const DXGI_SWAP_CHAIN_DESC1* desc,
                                                             const DXGI_SWAP_CHAIN_FULLSCREEN_DESC* fullscreen,
                                                             IDXGIOutput* restrictToOutput,
                                                             IDXGISwapChain1** swapChain) = 0;
};

HRESULT WINAPI CreateDXGIFactory1(REFIID riid, void** factory);
