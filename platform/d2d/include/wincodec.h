#pragma once
// Stand-in for the Windows Imaging Component: its imaging factory, made through COM with
// CoCreateInstance(CLSID_WICImagingFactory2, ...). Pictures are decoded by the GDI+ stand-in's
// codecs (BMP, PNG, JPEG, GIF, TIFF); a decoder holds the decoded first frame.
#include <objbase.h>

#define WINCODEC_ERR_COMPONENTNOTFOUND ((HRESULT)0x88982F50L)

extern const CLSID CLSID_WICImagingFactory2;
extern const IID IID_IWICImagingFactory;
extern const IID IID_IWICImagingFactory2;
extern const IID IID_IWICBitmapSource;

typedef GUID WICPixelFormatGUID;
typedef const GUID& REFWICPixelFormatGUID;
// Straight and premultiplied 32-bit BGRA: the formats the stand-in's frames and converters give.
extern const GUID GUID_WICPixelFormat32bppBGRA;
extern const GUID GUID_WICPixelFormat32bppPBGRA;

enum WICDecodeOptions
{
    WICDecodeMetadataCacheOnDemand = 0,
    WICDecodeMetadataCacheOnLoad = 1
};
enum WICBitmapDitherType
{
    WICBitmapDitherTypeNone = 0
};
enum WICBitmapPaletteType
{
    WICBitmapPaletteTypeCustom = 0,
    WICBitmapPaletteTypeMedianCut = 1
};

struct WICRect
{
    INT X, Y, Width, Height;
};

struct IWICPalette;

struct IWICBitmapSource : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(WICPixelFormatGUID* format) = 0;
    // The rectangle (null: all) into rows `stride` bytes apart; the buffer must hold them all.
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT stride, UINT bufferSize, BYTE* buffer) = 0;

protected:
    ~IWICBitmapSource() = default;
};

struct IWICBitmapFrameDecode : IWICBitmapSource
{
protected:
    ~IWICBitmapFrameDecode() = default;
};

struct IWICFormatConverter : IWICBitmapSource
{
    // Only 32-bit BGRA and PBGRA targets; dithering and palettes are not used by them.
    virtual HRESULT STDMETHODCALLTYPE Initialize(IWICBitmapSource* source, REFWICPixelFormatGUID format,
                                                 WICBitmapDitherType dither, IWICPalette* palette,
                                                 double alphaThresholdPercent,
                                                 WICBitmapPaletteType paletteTranslate) = 0;

protected:
    ~IWICFormatConverter() = default;
};

struct IWICBitmapDecoder : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE GetFrameCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFrame(UINT index, IWICBitmapFrameDecode** frame) = 0;

protected:
    ~IWICBitmapDecoder() = default;
};

// A stream over a block of memory the caller keeps alive while the stream is read.
struct IWICStream : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE InitializeFromMemory(BYTE* buffer, DWORD size) = 0;

protected:
    ~IWICStream() = default;
};

struct IWICImagingFactory : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE CreateDecoderFromFilename(LPCWSTR path, const GUID* vendor, DWORD access,
                                                                WICDecodeOptions options,
                                                                IWICBitmapDecoder** decoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDecoderFromStream(IWICStream* stream, const GUID* vendor,
                                                              WICDecodeOptions options,
                                                              IWICBitmapDecoder** decoder) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStream(IWICStream** stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFormatConverter(IWICFormatConverter** converter) = 0;

protected:
    ~IWICImagingFactory() = default;
};

struct IWICImagingFactory2 : IWICImagingFactory
{
protected:
    ~IWICImagingFactory2() = default;
};
