#pragma once
// Stand-in for Direct3D 11.1 as far as the window device context calls it: a software "device"
// (feature level 11.1 at most) with its immediate context, 2-D textures kept as records with
// pixels for render targets, and render-target and depth-stencil views as records. Nothing is
// rasterised here: Direct2D draws into the textures' pixels through dxgi1_2.h's surfaces.
#include "dxgi1_2.h"

enum D3D_DRIVER_TYPE
{
    D3D_DRIVER_TYPE_UNKNOWN = 0,
    D3D_DRIVER_TYPE_HARDWARE = 1,
    D3D_DRIVER_TYPE_REFERENCE = 2,
    D3D_DRIVER_TYPE_NULL = 3,
    D3D_DRIVER_TYPE_SOFTWARE = 4,
    D3D_DRIVER_TYPE_WARP = 5
};
enum D3D_FEATURE_LEVEL
{
    D3D_FEATURE_LEVEL_9_1 = 0x9100,
    D3D_FEATURE_LEVEL_9_2 = 0x9200,
    D3D_FEATURE_LEVEL_9_3 = 0x9300,
    D3D_FEATURE_LEVEL_10_0 = 0xA000,
    D3D_FEATURE_LEVEL_10_1 = 0xA100,
    D3D_FEATURE_LEVEL_11_0 = 0xB000,
    D3D_FEATURE_LEVEL_11_1 = 0xB100
};
enum D3D11_CREATE_DEVICE_FLAG { D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20 };
#define D3D11_SDK_VERSION 7
enum D3D11_USAGE { D3D11_USAGE_DEFAULT = 0 };
enum D3D11_BIND_FLAG { D3D11_BIND_RENDER_TARGET = 0x20, D3D11_BIND_DEPTH_STENCIL = 0x40 };
enum D3D11_DSV_DIMENSION { D3D11_DSV_DIMENSION_UNKNOWN = 0, D3D11_DSV_DIMENSION_TEXTURE2D = 3 };

extern const IID IID_ID3D11Device;
extern const IID IID_ID3D11Device1;
extern const IID IID_ID3D11DeviceContext1;
extern const IID IID_ID3D11Texture2D;

struct D3D11_TEXTURE2D_DESC
{
    UINT Width;
    UINT Height;
    UINT MipLevels;
    UINT ArraySize;
    DXGI_FORMAT Format;
    DXGI_SAMPLE_DESC SampleDesc;
    D3D11_USAGE Usage;
    UINT BindFlags;
    UINT CPUAccessFlags;
    UINT MiscFlags;
};
struct D3D11_SUBRESOURCE_DATA;
struct D3D11_RENDER_TARGET_VIEW_DESC;
struct D3D11_TEX2D_DSV
{
    UINT MipSlice;
};
struct D3D11_DEPTH_STENCIL_VIEW_DESC
{
    DXGI_FORMAT Format;
    D3D11_DSV_DIMENSION ViewDimension;
    UINT Flags;
    D3D11_TEX2D_DSV Texture2D;
};
struct D3D11_VIEWPORT
{
    FLOAT TopLeftX;
    FLOAT TopLeftY;
    FLOAT Width;
    FLOAT Height;
    FLOAT MinDepth;
    FLOAT MaxDepth;
};

struct ID3D11Device;

struct ID3D11DeviceChild : IUnknown
{
    virtual void STDMETHODCALLTYPE GetDevice(ID3D11Device** device) = 0;
};
struct ID3D11Resource : ID3D11DeviceChild
{
};
struct ID3D11Texture2D : ID3D11Resource
{
    virtual void STDMETHODCALLTYPE GetDesc(D3D11_TEXTURE2D_DESC* desc) = 0;
};
struct ID3D11View : ID3D11DeviceChild
{
    // The texture viewed (one reference).
    virtual void STDMETHODCALLTYPE GetResource(ID3D11Resource** resource) = 0;
};
struct ID3D11RenderTargetView : ID3D11View
{
};
struct ID3D11DepthStencilView : ID3D11View
{
};

struct ID3D11DeviceContext : ID3D11DeviceChild
{
    // The views bound for output (the context holds a reference to each).
    virtual void STDMETHODCALLTYPE OMSetRenderTargets(UINT count, ID3D11RenderTargetView* const* views,
                                                      ID3D11DepthStencilView* depthStencil) = 0;
    virtual void STDMETHODCALLTYPE RSSetViewports(UINT count, const D3D11_VIEWPORT* viewports) = 0;
    virtual void STDMETHODCALLTYPE RSGetViewports(UINT* count, D3D11_VIEWPORT* viewports) = 0;
    virtual void STDMETHODCALLTYPE Flush() = 0;
};
struct ID3D11DeviceContext1 : ID3D11DeviceContext
{
    // The view's contents need not be kept. Nothing to do in software.
    virtual void STDMETHODCALLTYPE DiscardView(ID3D11View* view) = 0;
};

struct ID3D11Device : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc,
                                                      const D3D11_SUBRESOURCE_DATA* initial,
                                                      ID3D11Texture2D** texture) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateRenderTargetView(ID3D11Resource* resource,
                                                             const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                                             ID3D11RenderTargetView** view) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDepthStencilView(ID3D11Resource* resource,
                                                             const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                                             ID3D11DepthStencilView** view) = 0;
    virtual D3D_FEATURE_LEVEL STDMETHODCALLTYPE GetFeatureLevel() = 0;
    // S_OK, or DXGI_ERROR_DEVICE_REMOVED once PlatformD2DRemoveDevice removed the device.
    virtual HRESULT STDMETHODCALLTYPE GetDeviceRemovedReason() = 0;
    virtual void STDMETHODCALLTYPE GetImmediateContext(ID3D11DeviceContext** context) = 0;
};
struct ID3D11Device1 : ID3D11Device
{
};

// Only the hardware driver type without a software module; adapter must be null (the one
// adapter). The first level asked for that is at most 11.1 is reached.
HRESULT WINAPI D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                                 const D3D_FEATURE_LEVEL* featureLevels, UINT levels, UINT sdkVersion,
                                 ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                                 ID3D11DeviceContext** immediateContext);
