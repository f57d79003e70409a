#pragma once
// Device-dependent bitmaps made on a render target's boss; they go with their boss's device state
// and are made again on their next use. `D2DBitmap` comes from pixels, picture files, picture bytes
// or imaging sources; `D2DBitmap1` is a 1.1 bitmap that can be mapped and filled by copying.
#include <d2d1.h>
#include <d2d1_1.h>

#include "document/player/direct2d/d2dresource.h"
#include "document/player/direct2d/d2dvalues.h"

#include <windows.h>

struct IWICBitmapSource;
struct IWICBitmapDecoder;
class D2DDeviceContext;

class D2DBitmap : public D2DDependentResource
{
public:
    // A8 coverage (premultiplied) when alphaOnly; else B8G8R8A8, premultiplied or opaque.
    D2DBitmap(int alphaOnly, int premultiplied);
    ~D2DBitmap() override;

    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;

    // Each creation makes the bitmap again and gives 1 when a bitmap exists afterwards.
    int CreateFromWicBitmapSource(D2DRenderTarget* target, IWICBitmapSource* source);
    // width x height pixels from rows `pitch` bytes apart.
    int Create(D2DRenderTarget* target, unsigned width, unsigned height, const void* pixels, unsigned pitch);
    // A picture file, decoded to premultiplied BGRA.
    int Create(D2DRenderTarget* target, LPCWSTR path);
    // Picture bytes in memory (from a document: untrusted), decoded to premultiplied BGRA.
    int Create(D2DRenderTarget* target, unsigned char* const bytes, unsigned size);
    // Into (0, 0, width, height) of the existing bitmap: 0 without one.
    int CopyfromMemory(unsigned width, unsigned height, const void* pixels, unsigned pitch);
    // (0, 0) without a bitmap.
    D2DSizeF GetSize() const;

    const D2D1_BITMAP_PROPERTIES& GetProperties() const { return m_props; }
    ID2D1Bitmap* GetBitmap() const { return m_pBitmap; }
    ID2D1Bitmap* GetResoruce() const { return m_pBitmap; }
    operator ID2D1Bitmap*() const { return m_pBitmap; }

private:
    // The decoder's first frame through a PBGRA converter into the bitmap.
    int FromDecoder(D2DBossRenderTarget* boss, IWICBitmapDecoder* decoder);

    D2D1_BITMAP_PROPERTIES m_props;
    ID2D1Bitmap* m_pBitmap = nullptr;
};

class D2DBitmap1 : public D2DDependentResource
{
public:
    D2DBitmap1() = default;
    // Takes over the reference (none added); unregistered.
    explicit D2DBitmap1(ID2D1Bitmap1* bitmap) : m_pBitmap(bitmap) {}
    ~D2DBitmap1() override;

    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;
    // A B8G8R8A8 bitmap at the boss's DPI; a 0 side takes the boss's size times its map scale.
    virtual int Create(D2DRenderTarget* target, D2DSizeU size, int premultiplied);

    // The context's mappable bitmap of that size.
    int CreateEx(D2DDeviceContext* context, D2DSizeU size);
    // Releases the held bitmap and takes over the reference.
    void Attach(ID2D1Bitmap1* bitmap);
    // The held pointer, forgotten here (the caller owns the reference); registration unchanged.
    ID2D1Bitmap1* Detach();

    D2D_SIZE_F GetSize() const;
    int CopyFromMemory(const D2D_RECT_U& rect, void* pixels, unsigned pitch);
    int Map(D2D1_MAP_OPTIONS options, D2D1_MAPPED_RECT* mapped);
    void Unmap();
    // From the target's pixels to (0, 0): all of this bitmap's size, or the given rectangle.
    int CopyImageFrom(D2DRenderTarget* target);
    int CopyImageFrom(D2DRenderTarget* target, RECT* rect);
    int CopyImageFrom(ID2D1Bitmap1* source);

    ID2D1Bitmap1* GetBitmap() const { return m_pBitmap; }
    operator ID2D1Bitmap*() const { return m_pBitmap; }

private:
    int CopyFromTarget(D2DRenderTarget* target, const D2D1_RECT_U& from);

    ID2D1Bitmap1* m_pBitmap = nullptr;
};
