#pragma once
// The render target of the slideshow window: a boss whose drawing goes to the window through a
// Direct3D 11 device, a DXGI flip-model swap chain of two buffers and a Direct2D 1.1 device
// context whose target is the swap chain's back buffer. Create makes the devices; the first
// Resize makes the swap chain and the size-dependent objects; Present shows the back buffer.
// It also gives what only a 1.1 device context can: effects, images and CPU-readable bitmaps.
//
// A lost device (DXGI_ERROR_DEVICE_REMOVED) drops the swap chain, empties the bounds and marks
// the DPI -1; the next Resize rebuilds on the devices it still has, or on new ones when the
// Direct3D device itself is gone, with the DPI given to Create.
#include <d2d1_1.h>
#include <d3d11_1.h>
#include <dxgi1_2.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"

class D2DDeviceContext : public D2DBossRenderTarget
{
public:
    D2DDeviceContext() = default;
    ~D2DDeviceContext() override;

    // The dependents go, then every device object (the device context interface once).
    int Destroy() override;
    // (0, 0, bounds width, bounds height).
    void GetViewRect(RECT* rect) override;
    // Rebuilds the size-dependent objects; with a nonzero flag only when the client size changed
    // (or the device was lost). Nothing for a hidden window or one that is gone.
    void Resize(int onlyIfChanged) override;
    ID2D1StrokeStyle* GetDefaultPenStrokeStyle() override;
    ID2D1StrokeStyle* GetDefaultInkStrokeStyle() override;

    // 1 at once when a window is already set; else the device objects for the window: 1, or 0
    // with everything released. No swap chain until the first Resize.
    int Create(HWND window, float dpi);
    // Checks that the default adapter is still this device's and that the device is not
    // removed; either failing is a device loss.
    void ValidateDevice();
    // Shows the back buffer; nothing without a swap chain.
    void Present();
    // A CPU-readable bitmap that is never drawn (the caller owns it): of the size, or of the
    // context's size in DIPs truncated when null. Null without a device context.
    ID2D1Bitmap1* CreateBitmap1(D2D_SIZE_U* size, DXGI_FORMAT format, D2D1_ALPHA_MODE alpha);
    // 1 when the effect was made.
    int CreateEffect(const GUID& id, ID2D1Effect** effect);
    // The effect's output at the origin, linear, source-over.
    void DrawImage(ID2D1Effect* effect);
    void DrawImage(ID2D1Image* image, D2D_POINT_2F offset, D2D_RECT_F* imageRect, D2D1_COMPOSITE_MODE mode);
    void DrawLine(float x1, float y1, float x2, float y2, ID2D1Brush* brush, float width);

    // Borrowed.
    ID2D1DeviceContext* GetContext() const { return m_pD2DContext; }
    operator ID2D1DeviceContext*() const { return m_pD2DContext; }
    // The back buffer as a bitmap, borrowed; null without a swap chain.
    ID2D1Bitmap1* GetBitmap() const { return m_pTargetBitmap; }
    HWND GetWindow() const { return m_hWnd; }
    float GetDpiValue() const { return m_fDpi; }
    D3D_FEATURE_LEVEL GetFeatureLevel() const { return m_featureLevel; }
    IDXGISwapChain1* GetSwapChain() const { return m_pSwapChain; }
    ID3D11Device1* GetD3DDevice() const { return m_pD3DDevice; }

protected:
    int OnCreateInstance();
    void ReleaseAll();
    void CreateWindowSizeDependentResources();
    void HandleDeviceLost();

private:
    // Releases the size-dependent objects and unbinds them from both contexts.
    void ReleaseSizeDependents();

    HWND m_hWnd = nullptr;
    D2DDevice m_device;
    IDXGIFactory2* m_pDXGIFactory = nullptr;
    ID3D11Device1* m_pD3DDevice = nullptr;
    ID3D11DeviceContext1* m_pD3DContext = nullptr;
    IDXGISwapChain1* m_pSwapChain = nullptr;
    ID3D11RenderTargetView* m_pRenderTargetView = nullptr;
    ID2D1Device* m_pD2DDevice = nullptr;
    // The base's render target points to it too, without a reference of its own.
    ID2D1DeviceContext* m_pD2DContext = nullptr;
    ID2D1Bitmap1* m_pTargetBitmap = nullptr;
    ID3D11DepthStencilView* m_pDepthStencilView = nullptr;
    float m_fDpi = 96.0f;
    // The DPI given to Create, for the rebuild after a device loss.
    float m_fCreateDpi = 96.0f;
    D3D_FEATURE_LEVEL m_featureLevel = D3D_FEATURE_LEVEL_9_1;
    D2DSizeF m_renderSize;
    D2DRectU m_windowBounds;
    D2DStrokeStyle m_inkStrokeStyle;
    D2DStrokeStyle m_penStrokeStyle;
};
