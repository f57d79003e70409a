#pragma once
// Direct2D 1.1: the factory's device, the device context over a DXGI surface, bitmaps with
// options, and effects (the alpha-mask effect only). The stand-in's one factory and one target
// class answer for them: the device context is the DC target class drawing into the bitmap set
// by SetTarget, so it derives from the offscreen target interface here; BindDC and GetBitmap
// fail on it.
#include "d2d1.h"
#include "dxgi1_2.h"

extern const IID IID_ID2D1Factory1;
extern const IID IID_ID2D1DeviceContext;
extern const IID IID_ID2D1Bitmap1;
extern const CLSID CLSID_D2D1AlphaMask;

enum D2D1_BITMAP_OPTIONS
{
    D2D1_BITMAP_OPTIONS_NONE = 0,
    D2D1_BITMAP_OPTIONS_TARGET = 1,
    D2D1_BITMAP_OPTIONS_CANNOT_DRAW = 2,
    D2D1_BITMAP_OPTIONS_CPU_READ = 4,
    D2D1_BITMAP_OPTIONS_GDI_COMPATIBLE = 8
};
inline D2D1_BITMAP_OPTIONS operator|(D2D1_BITMAP_OPTIONS a, D2D1_BITMAP_OPTIONS b)
{
    return (D2D1_BITMAP_OPTIONS)((int)a | (int)b);
}
enum D2D1_DEVICE_CONTEXT_OPTIONS { D2D1_DEVICE_CONTEXT_OPTIONS_NONE = 0 };
enum D2D1_INTERPOLATION_MODE
{
    D2D1_INTERPOLATION_MODE_NEAREST_NEIGHBOR = 0,
    D2D1_INTERPOLATION_MODE_LINEAR = 1
};
enum D2D1_COMPOSITE_MODE
{
    D2D1_COMPOSITE_MODE_SOURCE_OVER = 0,
    D2D1_COMPOSITE_MODE_DESTINATION_OVER = 1,
    D2D1_COMPOSITE_MODE_SOURCE_IN = 2,
    D2D1_COMPOSITE_MODE_DESTINATION_IN = 3,
    D2D1_COMPOSITE_MODE_SOURCE_OUT = 4,
    D2D1_COMPOSITE_MODE_DESTINATION_OUT = 5,
    D2D1_COMPOSITE_MODE_SOURCE_ATOP = 6,
    D2D1_COMPOSITE_MODE_DESTINATION_ATOP = 7,
    D2D1_COMPOSITE_MODE_XOR = 8,
    D2D1_COMPOSITE_MODE_PLUS = 9,
    D2D1_COMPOSITE_MODE_SOURCE_COPY = 10
};
enum D2D1_MAP_OPTIONS { D2D1_MAP_OPTIONS_NONE = 0, D2D1_MAP_OPTIONS_READ = 1 };

struct ID2D1ColorContext;

struct D2D1_BITMAP_PROPERTIES1
{
    D2D1_PIXEL_FORMAT pixelFormat;
    FLOAT dpiX;
    FLOAT dpiY;
    D2D1_BITMAP_OPTIONS bitmapOptions;
    ID2D1ColorContext* colorContext;
};

struct D2D1_MAPPED_RECT
{
    UINT32 pitch;
    BYTE* bits;
};

struct ID2D1Bitmap1 : ID2D1Bitmap
{
    virtual D2D1_BITMAP_OPTIONS STDMETHODCALLTYPE GetOptions() const = 0;
    // The pixels of a CPU_READ bitmap, until Unmap.
    virtual HRESULT STDMETHODCALLTYPE Map(D2D1_MAP_OPTIONS options, D2D1_MAPPED_RECT* mapped) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unmap() = 0;
};

// An effect: its inputs by index, its output an image the device context draws.
struct ID2D1Effect : IUnknown
{
    virtual void STDMETHODCALLTYPE SetInput(UINT32 index, ID2D1Image* input, BOOL invalidate = TRUE) = 0;
    // One reference to the input at the index, or null.
    virtual void STDMETHODCALLTYPE GetInput(UINT32 index, ID2D1Image** input) const = 0;
    virtual UINT32 STDMETHODCALLTYPE GetInputCount() const = 0;
    // The effect's output (one reference); it follows later changes of the inputs.
    virtual void STDMETHODCALLTYPE GetOutput(ID2D1Image** output) const = 0;
};

struct ID2D1DeviceContext : ID2D1BitmapRenderTarget
{
    using ID2D1RenderTarget::CreateBitmap;
    // TARGET bitmaps may be set as the target; CANNOT_DRAW ones are not drawn; CPU_READ ones
    // (always with CANNOT_DRAW) can be mapped. B8G8R8A8 pixels.
    virtual HRESULT STDMETHODCALLTYPE CreateBitmap(D2D1_SIZE_U size, const void* srcData, UINT32 pitch,
                                                   const D2D1_BITMAP_PROPERTIES1* properties,
                                                   ID2D1Bitmap1** bitmap) = 0;
    // A bitmap sharing the surface's pixels (a swap chain's buffer).
    virtual HRESULT STDMETHODCALLTYPE CreateBitmapFromDxgiSurface(IDXGISurface* surface,
                                                                  const D2D1_BITMAP_PROPERTIES1* properties,
                                                                  ID2D1Bitmap1** bitmap) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateEffect(REFCLSID effectId, ID2D1Effect** effect) = 0;
    // A TARGET bitmap (or null): drawing goes into its pixels; the context takes the bitmap's DPI.
    virtual void STDMETHODCALLTYPE SetTarget(ID2D1Image* image) = 0;
    virtual void STDMETHODCALLTYPE GetTarget(ID2D1Image** image) const = 0;
    // A bitmap or an effect's output at the offset (null: the origin), in the current transform.
    virtual void STDMETHODCALLTYPE DrawImage(ID2D1Image* image, const D2D1_POINT_2F* targetOffset,
                                             const D2D1_RECT_F* imageRectangle,
                                             D2D1_INTERPOLATION_MODE interpolationMode,
                                             D2D1_COMPOSITE_MODE compositeMode) = 0;
    void DrawImage(ID2D1Effect* effect, const D2D1_POINT_2F* targetOffset = nullptr,
                   const D2D1_RECT_F* imageRectangle = nullptr,
                   D2D1_INTERPOLATION_MODE interpolationMode = D2D1_INTERPOLATION_MODE_LINEAR,
                   D2D1_COMPOSITE_MODE compositeMode = D2D1_COMPOSITE_MODE_SOURCE_OVER)
    {
        ID2D1Image* output = nullptr;
        if (effect) effect->GetOutput(&output);
        DrawImage(output, targetOffset, imageRectangle, interpolationMode, compositeMode);
        if (output) output->Release();
    }
};

struct ID2D1Device : ID2D1Resource
{
    virtual HRESULT STDMETHODCALLTYPE CreateDeviceContext(D2D1_DEVICE_CONTEXT_OPTIONS options,
                                                          ID2D1DeviceContext** context) = 0;
};

struct ID2D1Factory1 : ID2D1Factory
{
    // A Direct2D device over a DXGI device of this stand-in.
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(IDXGIDevice* dxgiDevice, ID2D1Device** device) = 0;
};
