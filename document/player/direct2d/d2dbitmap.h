#pragma once
// A device-dependent bitmap made on a render target's boss from pixels in memory; it goes with
// its boss's device state and is made again on its next use. The other sources of a bitmap
// (picture files and bytes, imaging sources) and the mappable 1.1 bitmap come later.
#include <d2d1.h>

#include "document/player/direct2d/d2dresource.h"
#include "document/player/direct2d/d2dvalues.h"

class D2DBitmap : public D2DDependentResource
{
public:
    // A8 coverage (premultiplied) when alphaOnly; else B8G8R8A8, premultiplied or opaque.
    D2DBitmap(int alphaOnly, int premultiplied);
    ~D2DBitmap() override;

    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;

    // width x height pixels from rows `pitch` bytes apart, always made again: 1 when a bitmap
    // exists afterwards.
    int Create(D2DRenderTarget* target, unsigned width, unsigned height, const void* pixels, unsigned pitch);
    // (0, 0) without a bitmap.
    D2DSizeF GetSize() const;

    ID2D1Bitmap* GetBitmap() const { return m_pBitmap; }
    ID2D1Bitmap* GetResoruce() const { return m_pBitmap; }
    operator ID2D1Bitmap*() const { return m_pBitmap; }

private:
    D2D1_BITMAP_PROPERTIES m_props;
    ID2D1Bitmap* m_pBitmap = nullptr;
};
