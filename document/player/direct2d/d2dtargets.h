#pragma once
// The kinds of render target the player draws through besides the window's own: a boss over a
// GDI device context, and offscreen targets made compatible with a boss (the stage canvas's
// layers and the snapshot of a page switch). An offscreen target is not a boss: what is made
// for drawing into it belongs to the boss it was made on, so the boss and all its offscreen
// targets share their brushes and bitmaps. D2DLayer is the layer PushLayer masks with.
#include <d2d1.h>
#include <windows.h>

#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dresource.h"
#include "document/player/direct2d/d2dvalues.h"

class D2DDevice;

class D2DLayer : public D2DDependentResource
{
public:
    D2DLayer() = default;
    ~D2DLayer() override;

    // Releases the layer, then leaves the boss's list.
    void Destroy() override;
    // 1 when the target's boss owns the layer and the layer exists.
    int IsValid(D2DRenderTarget* target) const override;

    // Made on the target's boss, replacing any old layer: 1 when a layer exists afterwards.
    int Create(D2DRenderTarget* target);
    // Borrowed.
    ID2D1Layer* Get() const { return m_pLayer; }
    operator ID2D1Layer*() const { return m_pLayer; }
    // (0, 0) without a layer.
    D2DSizeF GetSize() const;

private:
    ID2D1Layer* m_pLayer = nullptr;
};

class D2DBitmapRenderTarget : public D2DRenderTarget
{
public:
    D2DBitmapRenderTarget();
    ~D2DBitmapRenderTarget() override;

    // Releases the target and forgets it; the boss is remembered for Resize. Always 1.
    int Destroy() override;
    // With a nonzero flag, the device context's world transform follows the current transform
    // at the map scale, so GDI drawing lands where Direct2D drawing would.
    HDC GetHDC(int applyTransform) override;
    // The pixel rectangle: the size in DIPs at the map scale, truncated.
    void GetViewRect(RECT* rect) override;
    // Made again on the remembered boss, at its present size.
    void Resize(int flags) override;

    // Compatible with the parent's boss, at the boss's size in DIPs and that size times the map
    // scale in pixels; takes over the parent's device. Already made on the same boss: 1 at once;
    // on another boss the old target goes first. 1 when a target exists afterwards.
    int Create(D2DRenderTarget* parent, int gdiCompatible);
    // Of the given pixel size at map scale 1, always GDI compatible; the device stays as it was.
    int Create(D2DRenderTarget* parent, D2DSizeU size);

    // The pixels so far; the caller releases the bitmap. Null without a target.
    ID2D1Bitmap* GetBitmap();
    // Alpha-only or B8G8R8A8 pixels, premultiplied or opaque: for the next creation.
    void SetPixelFormat(int alphaOnly, int premultiplied);
    void SetFormat(DXGI_FORMAT format) { m_pixelFormat.format = format; }
    void SetAlphaMode(D2D1_ALPHA_MODE mode) { m_pixelFormat.alphaMode = mode; }
    const D2D1_PIXEL_FORMAT& GetRequestedPixelFormat() const { return m_pixelFormat; }
    ID2D1BitmapRenderTarget* GetBitmapRenderTarget() const { return m_pBitmapRT; }

private:
    // Kept for the layout of the class; nothing reads it.
    D2DRectF m_rcUnused;
    // The one reference; the base's render target points to the same object without its own.
    ID2D1BitmapRenderTarget* m_pBitmapRT = nullptr;
    D2D1_PIXEL_FORMAT m_pixelFormat{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED};

    int CreateOn(D2DBossRenderTarget* boss, const D2D1_SIZE_F& size, const D2D1_SIZE_U& pixels, int gdiCompatible);
    // The boss's own target to make this one on; null with kept set when this one is made on
    // that boss already, null when there is no boss or it has no target (an older one is destroyed).
    ID2D1RenderTarget* NativeOf(D2DBossRenderTarget* boss, bool& kept);
};

class D2DDCRenderTarget : public D2DBossRenderTarget
{
public:
    D2DDCRenderTarget() = default;
    // Gives the device context back to its window.
    ~D2DDCRenderTarget() override;

    // Releases the dependents and the target: 1 when there was a target.
    int Destroy() override;
    // The window's client rectangle when a window is set.
    void GetViewRect(RECT* rect) override;

    // A software target of B8G8R8A8 pixels without alpha at the system DPI. 0 when one
    // already exists or the device has no factory.
    int Create(D2DDevice* device);
    // Also remembers the window whose device context Resize binds.
    int Create(D2DDevice* device, HWND window);
    // Binds the rectangle of the device context: 1 on success.
    int BindDC(HDC hdc, const RECT* rect);
    // Binds the clip box of a device context whose mapping scales; the transform takes over the
    // scale and the offset, and the extents are left at 100 x 100.
    int BindDC(HDC hdc);
    // Binds the window's client area (its device context is fetched once).
    void Resize();

    HWND GetWindow() const { return m_hWnd; }
    HDC GetDC() const { return m_hDC; }

protected:
    // Releases the target and gives a fetched device context back to the window.
    void ReleaseAllRef();

private:
    HWND m_hWnd = nullptr;
    HDC m_hDC = nullptr;
    // The one reference; the base's render target points to the same object.
    ID2D1DCRenderTarget* m_pDCRT = nullptr;
};
