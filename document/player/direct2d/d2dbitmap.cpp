// Bitmaps made on a boss from pixels, picture files and bytes, imaging sources; 1.1 bitmaps
// that map and copy.
#include "document/player/direct2d/d2dbitmap.h"

#include <wincodec.h>

#include "base/zsystem.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2drelease.h"
#include "document/player/direct2d/d2drendertarget.h"

// Turns raw pixels, WIC sources, picture files and picture bytes into Direct2D bitmaps tied to the
// boss of a render target. Each creating method hands OnCreate a lambda that gets the boss, makes
// the native bitmap and stores it in m_pBitmap; the method then answers from m_pBitmap, not from
// OnCreate's result. The file and byte routes differ only in how they open a decoder and meet in
// FromDecoder. A wrapper holds one reference, given up by Destroy or the destructor. The copying
// methods and Map need an existing bitmap and give 0 without one.
D2DBitmap::D2DBitmap(int alphaOnly, int premultiplied)
{
    m_props.pixelFormat.format = alphaOnly ? DXGI_FORMAT_A8_UNORM : DXGI_FORMAT_B8G8R8A8_UNORM;
    // Coverage bitmaps ignore the second argument: (1, 0) still gives premultiplied A8, while (0,
    // 0) gives BGRA whose alpha is disregarded, so it draws opaque.
    m_props.pixelFormat.alphaMode =
        alphaOnly || premultiplied ? D2D1_ALPHA_MODE_PREMULTIPLIED : D2D1_ALPHA_MODE_IGNORE;
    m_props.dpiX = 0;
    m_props.dpiY = 0;
}

D2DBitmap::~D2DBitmap()
{
    Detach();
    D2DReleaseOf(m_pBitmap);
}

void D2DBitmap::Destroy()
{
    D2DDependentResource::Destroy();
    D2DReleaseOf(m_pBitmap);
}

int D2DBitmap::IsValid(D2DRenderTarget* target) const
{
    return IsOwnedFor(target) && m_pBitmap ? 1 : 0;
}

int D2DBitmap::CreateFromWicBitmapSource(D2DRenderTarget* target, IWICBitmapSource* source)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        ID2D1RenderTarget* native = boss->GetRenderTarget();
        ID2D1Bitmap* bitmap = nullptr;
        if (!native || !source || native->CreateBitmapFromWicBitmap(source, &m_props, &bitmap) < 0 || !bitmap)
            return 0;
        m_pBitmap = bitmap;
        return 1;
    });
    return m_pBitmap ? 1 : 0;
}

int D2DBitmap::Create(D2DRenderTarget* target, unsigned width, unsigned height, const void* pixels, unsigned pitch)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        ID2D1RenderTarget* native = boss->GetRenderTarget();
        ID2D1Bitmap* bitmap = nullptr;
        if (!native || native->CreateBitmap(D2D1_SIZE_U{width, height}, pixels, pitch, &m_props, &bitmap) < 0 ||
            !bitmap)
            return 0;
        m_pBitmap = bitmap;
        return 1;
    });
    return m_pBitmap ? 1 : 0;
}

// Needs a non-null decoder and a boss with an imaging factory; both callers check these first and
// release the decoder themselves. Only frame 0 is read, so an animated picture shows its first
// frame.
int D2DBitmap::FromDecoder(D2DBossRenderTarget* boss, IWICBitmapDecoder* decoder)
{
    IWICImagingFactory2* wic = boss->GetWicFactory();
    ID2D1RenderTarget* native = boss->GetRenderTarget();
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    ID2D1Bitmap* bitmap = nullptr;
    // The chain stops at the first failure, leaving the later pointers null for the releases
    // below. The converter is needed because Direct2D does not accept many of the formats decoders
    // deliver, such as 24-bit BGR.
    if (native && decoder->GetFrame(0, &frame) >= 0 && wic->CreateFormatConverter(&converter) >= 0 &&
        converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                              WICBitmapPaletteTypeMedianCut) >= 0 &&
        native->CreateBitmapFromWicBitmap(converter, &m_props, &bitmap) >= 0)
        m_pBitmap = bitmap;
    else
        D2DReleaseOf(bitmap);
    D2DReleaseOf(converter);
    D2DReleaseOf(frame);
    return m_pBitmap ? 1 : 0;
}

int D2DBitmap::Create(D2DRenderTarget* target, LPCWSTR path)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        IWICImagingFactory2* wic = boss->GetWicFactory();
        IWICBitmapDecoder* decoder = nullptr;
        if (!wic || !path ||
            wic->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder) < 0)
            return 0;
        const int made = FromDecoder(boss, decoder);
        decoder->Release();
        return made;
    });
    return m_pBitmap ? 1 : 0;
}

// The WIC stream reads the caller's memory in place, so the bytes must stay valid during the call.
// They are not needed afterwards: the bitmap has its own pixels, and decoder and stream are
// released before the lambda returns.
int D2DBitmap::Create(D2DRenderTarget* target, unsigned char* const bytes, unsigned size)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        IWICImagingFactory2* wic = boss->GetWicFactory();
        IWICStream* stream = nullptr;
        IWICBitmapDecoder* decoder = nullptr;
        int made = 0;
        if (wic && bytes && size && wic->CreateStream(&stream) >= 0 && stream->InitializeFromMemory(bytes, size) >= 0 &&
            wic->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder) >= 0)
            made = FromDecoder(boss, decoder);
        D2DReleaseOf(decoder);
        D2DReleaseOf(stream);
        return made;
    });
    return m_pBitmap ? 1 : 0;
}

int D2DBitmap::CopyfromMemory(unsigned width, unsigned height, const void* pixels, unsigned pitch)
{
    if (!m_pBitmap) return 0;
    const D2D1_RECT_U rect{0, 0, width, height};
    return m_pBitmap->CopyFromMemory(&rect, pixels, pitch) >= 0 ? 1 : 0;
}

D2DSizeF D2DBitmap::GetSize() const
{
    return m_pBitmap ? D2DSizeF(m_pBitmap->GetSize()) : D2DSizeF();
}

// ---------------------------------------------------------------- D2DBitmap1

D2DBitmap1::~D2DBitmap1()
{
    // The base must be named here: this class's own Detach hides it and would only forget
    // m_pBitmap, leaving nothing to release on the next line and leaking the reference.
    D2DDependentResource::Detach();
    D2DReleaseOf(m_pBitmap);
}

void D2DBitmap1::Destroy()
{
    D2DDependentResource::Destroy();
    D2DReleaseOf(m_pBitmap);
}

// Both conditions matter because Attach and Detach change the pointer without touching the
// registration: an attached bitmap may have no owner, and a detached wrapper may still have one.
int D2DBitmap1::IsValid(D2DRenderTarget* target) const
{
    return m_pBitmap && IsOwnedFor(target) ? 1 : 0;
}

int D2DBitmap1::Create(D2DRenderTarget* target, D2DSizeU size, int premultiplied)
{
    OnCreate(target, [&](D2DBossRenderTarget* boss) {
        ID2D1RenderTarget* native = boss->GetRenderTarget();
        if (!native) return 0;
        // One zero side replaces both sides. With a boss of 400 x 300 DIPs and a map scale of 1.5,
        // a request for 0 x 200 makes a 600 x 450 pixel bitmap.
        if (size.width == 0 || size.height == 0)
        {
            const D2DSizeF dips = boss->GetSize();
            const float scale = boss->GetMapScale();
            size = D2DSizeU((UINT32)zFtoL(dips.width * scale), (UINT32)zFtoL(dips.height * scale));
        }
        const D2DSizeF dpi = boss->GetDpi();
        const D2D1_BITMAP_PROPERTIES props{
            {DXGI_FORMAT_B8G8R8A8_UNORM, premultiplied ? D2D1_ALPHA_MODE_PREMULTIPLIED : D2D1_ALPHA_MODE_IGNORE},
            dpi.width,
            dpi.height};
        ID2D1Bitmap* plain = nullptr;
        // No source pixels are given, so the contents are undefined until something is copied in.
        if (native->CreateBitmap(size, nullptr, 0, &props, &plain) < 0 || !plain) return 0;
        ID2D1Bitmap1* bitmap = nullptr;
        // The render target only offers the 1.0 interface, so the 1.1 one is asked for.
        // QueryInterface adds its own reference, which is why the plain one is released either
        // way; where 1.1 is not supported the pointer stays null and Create gives 0.
        plain->QueryInterface(IID_ID2D1Bitmap1, reinterpret_cast<void**>(&bitmap));
        plain->Release();
        m_pBitmap = bitmap;
        return m_pBitmap ? 1 : 0;
    });
    return m_pBitmap ? 1 : 0;
}

// The context makes the bitmap itself, so the boss passed to the lambda is not used; the context
// must not be null.
int D2DBitmap1::CreateEx(D2DDeviceContext* context, D2DSizeU size)
{
    OnCreate(context, [&](D2DBossRenderTarget*) {
        m_pBitmap = context->CreateBitmap1(&size, DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED);
        return m_pBitmap ? 1 : 0;
    });
    return m_pBitmap ? 1 : 0;
}

void D2DBitmap1::Attach(ID2D1Bitmap1* bitmap)
{
    D2DReleaseOf(m_pBitmap);
    m_pBitmap = bitmap;
}

ID2D1Bitmap1* D2DBitmap1::Detach()
{
    ID2D1Bitmap1* held = m_pBitmap;
    m_pBitmap = nullptr;
    return held;
}

D2D_SIZE_F D2DBitmap1::GetSize() const
{
    return m_pBitmap ? m_pBitmap->GetSize() : D2D_SIZE_F{0, 0};
}

int D2DBitmap1::CopyFromMemory(const D2D_RECT_U& rect, void* pixels, unsigned pitch)
{
    if (!m_pBitmap) return 0;
    return m_pBitmap->CopyFromMemory(&rect, pixels, pitch) >= 0 ? 1 : 0;
}

// A successful Map must be paired with Unmap before Direct2D can use the bitmap again. The pointer
// in the mapped rectangle is good only until then.
int D2DBitmap1::Map(D2D1_MAP_OPTIONS options, D2D1_MAPPED_RECT* mapped)
{
    if (!m_pBitmap) return 0;
    return m_pBitmap->Map(options, mapped) >= 0 ? 1 : 0;
}

void D2DBitmap1::Unmap()
{
    if (m_pBitmap) m_pBitmap->Unmap();
}

// Copies between a target and a bitmap work only within one device's resources, hence the owner
// test before the call. The rectangle holds edges: {10, 20, 110, 70} puts a block of 100 x 50
// pixels at (0, 0).
int D2DBitmap1::CopyFromTarget(D2DRenderTarget* target, const D2D1_RECT_U& from)
{
    if (!m_pBitmap || !IsOwnedFor(target) || !target->GetRenderTarget()) return 0;
    const D2D1_POINT_2U origin{0, 0};
    return m_pBitmap->CopyFromRenderTarget(&origin, target->GetRenderTarget(), &from) >= 0 ? 1 : 0;
}

int D2DBitmap1::CopyImageFrom(D2DRenderTarget* target)
{
    const D2D_SIZE_F size = GetSize();
    return CopyFromTarget(target, D2D1_RECT_U{0, 0, (UINT32)size.width, (UINT32)size.height});
}

// Negative edges are refused before the casts, since -1 would turn into 4294967295 as a UINT32. An
// empty rectangle, with equal edges, passes this test.
int D2DBitmap1::CopyImageFrom(D2DRenderTarget* target, RECT* rect)
{
    // The given rectangle itself (its right and bottom, not its width and height).
    if (!rect || rect->left < 0 || rect->top < 0 || rect->right < rect->left || rect->bottom < rect->top) return 0;
    return CopyFromTarget(target, D2D1_RECT_U{(UINT32)rect->left, (UINT32)rect->top, (UINT32)rect->right,
                                              (UINT32)rect->bottom});
}

// No target or owner is consulted here; with two non-null bitmaps, Direct2D's own result decides
// between 1 and 0.
int D2DBitmap1::CopyImageFrom(ID2D1Bitmap1* source)
{
    if (!m_pBitmap || !source) return 0;
    const D2D_SIZE_F size = source->GetSize();
    const D2D1_POINT_2U origin{0, 0};
    const D2D1_RECT_U from{0, 0, (UINT32)size.width, (UINT32)size.height};
    return m_pBitmap->CopyFromBitmap(&origin, source, &from) >= 0 ? 1 : 0;
}
