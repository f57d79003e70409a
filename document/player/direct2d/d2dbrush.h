#pragma once
// The brushes of the play path: solid, horizontal linear gradient, bitmap, and the GDI+ hatch
// emulated with a tiled bitmap. Each is a device-dependent resource: made on a target's boss,
// dropped with the boss's device state and made again at the next use. The brush classes own
// their native objects; the base keeps a borrowed pointer to the concrete one.
#include <d2d1.h>
#include <windows.h>

#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dresource.h"
#include "document/player/direct2d/d2dvalues.h"
#include "graphics/render/eggradient.h"

namespace Gdiplus
{
class Bitmap;
}

class D2DRenderTarget;
class D2DBossRenderTarget;

class D2DBrush : public D2DDependentResource
{
public:
    // Unregisters only: the concrete classes release their own objects.
    void Destroy() override;
    // 1 when the target's boss owns the brush and the brush exists.
    int IsValid(D2DRenderTarget* target) const override;
    // Applies the opacity factor (0 to 255) the scene hands every attribute, over the stored
    // opacity: 1, or 0 without a brush or with a factor of 0. The colour is not used here.
    virtual int CheckColor(unsigned long opacity, unsigned long replacement);

    // Borrowed.
    ID2D1Brush* GetBrush() const { return m_pBrush; }
    ID2D1Brush* GetResoruce() const { return m_pBrush; }
    operator ID2D1Brush*() const { return m_pBrush; }

    void SetTransfrom(const D2DMatrix& m);
    void SetOpacity(float opacity);
    void Transfrom(const D2DMatrix& m, float opacity);
    float GetOpacity() const { return m_fOpacity; }
    // The owner's default stroke styles; null while unregistered.
    ID2D1StrokeStyle* GetDefaultPenStyle() const;
    ID2D1StrokeStyle* GetDefaultInkStyle() const;

protected:
    ID2D1Brush* m_pBrush = nullptr;
    float m_fOpacity = 1.0f;
};

class D2DSolidBrush : public D2DBrush
{
public:
    ~D2DSolidBrush() override;
    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;

    // Always made again.
    int Create(D2DRenderTarget* target, D3DCOLORVALUE colour);
    // Only on an existing brush.
    void SetColor(D3DCOLORVALUE colour);
    ID2D1SolidColorBrush* GetSolidBrush() const { return m_pSolidBrush; }

private:
    ID2D1SolidColorBrush* m_pSolidBrush = nullptr;
};

class D2DLinearGradientBrush : public D2DBrush
{
public:
    D2DLinearGradientBrush() = default;
    ~D2DLinearGradientBrush() override;
    // The stops survive: the brush can be made again from them.
    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;

    // Keeps the mode, the rectangle and a copy of the stops (none for a count of 0 or less).
    void Initialize(D2D1_EXTEND_MODE mode, int count, const RECT* rect, const eg_gi::ES_GRADIENT_STOP* stops);
    // Always made again: horizontally across the rectangle, in linear light; 0 without stops.
    int Create(D2DRenderTarget* target);
    ID2D1LinearGradientBrush* GetGradientBrush() const { return m_pGradientBrush; }

private:
    ID2D1LinearGradientBrush* m_pGradientBrush = nullptr;
    int m_nCount = 0;
    D2DRectF m_rect;
    D2D1_EXTEND_MODE m_extendMode = D2D1_EXTEND_MODE_CLAMP;
    D2D1_GRADIENT_STOP* m_pStops = nullptr;
};

class D2DBitmapBrush : public D2DBrush
{
public:
    ~D2DBitmapBrush() override;
    // Releases the source bitmap and the brush.
    void Destroy() override;
    int IsValid(D2DRenderTarget* target) const override;

    // With the source bitmap already held: 1 at once. Otherwise made again, holding one
    // reference to the bitmap.
    int Create(D2DRenderTarget* target, ID2D1Bitmap* bitmap);
    void SetExtendModeX(D2D1_EXTEND_MODE mode);
    void SetExtendModeY(D2D1_EXTEND_MODE mode);
    ID2D1BitmapBrush* GetBitmapBrush() const { return m_pBitmapBrush; }
    ID2D1Bitmap* GetSourceBitmap() const { return m_pSourceBitmap; }

protected:
    // Clamped, linear; takes the bitmap as the source without a reference of its own.
    int CreateBitmapBrush(D2DRenderTarget* target, ID2D1Bitmap* bitmap);
    // The brush of a painted tile: its pixels copied premultiplied into a bitmap the brush
    // holds; 0 when either cannot be made.
    int CreateTileBrush(D2DRenderTarget* target, Gdiplus::Bitmap& tile);
    // A bitmap of premultiplied 32-bit pixels at 96 dpi, or null.
    static ID2D1Bitmap* MakeBitmap(D2DRenderTarget* target, UINT width, UINT height, const void* pixels,
                                   UINT stride);

    ID2D1BitmapBrush* m_pBitmapBrush = nullptr;
    ID2D1Bitmap* m_pSourceBitmap = nullptr;
};

class D2DHatchBrush : public D2DBitmapBrush
{
public:
    // Made again only when the style or a colour changed or the brush is not valid for the
    // target; tiles wrap, in device pixels whatever the target's transform.
    int Create(D2DRenderTarget* target, unsigned char style, unsigned long fore, unsigned long back);

protected:
    // Paints the 16 x 16 tile of the stored hatch and makes the bitmap brush of it.
    virtual int MakeTile(D2DBossRenderTarget* boss);

    unsigned char m_style = 0;
    unsigned long m_fore = 0;
    unsigned long m_back = 0;
};

// A tile of the program's own hatch patterns, size x size pixels, drawn by the brushes' pattern
// painter with a pen of the given width.
class D2DHatchBrushEx : public D2DBitmapBrush
{
public:
    // Made again only when the style, a colour or the size changed or the brush is not valid for
    // the target; a new pen width alone keeps a valid tile. Tiles wrap, in device pixels.
    int Create(D2DRenderTarget* target, unsigned char style, unsigned long fore, unsigned long back, int size,
               float penWidth);

protected:
    virtual int MakeTile(D2DBossRenderTarget* boss, float penWidth);

    int m_nSize = 0;
    unsigned char m_style = 0;
    unsigned long m_fore = 0;
    unsigned long m_back = 0;
};

// A path gradient rendered once into a bitmap of 64 to 512 pixels a side (one per 50 units of
// its rectangle), stretched over the rectangle and then following the gradient's transform.
class D2DShapeGradientBrush : public D2DBitmapBrush
{
public:
    // Rendered again only for another gradient object or when not valid for the target: a
    // gradient changed in place keeps its old picture.
    int Create(D2DRenderTarget* target, eg_gi::eg_gradient_brush* gradient);
    // The pixel size for a rectangle of the given size.
    static D2DSizeU BitmapSizeFor(float width, float height);

protected:
    virtual int Render(D2DBossRenderTarget* boss);

    // Not owned.
    eg_gi::eg_gradient_brush* m_pGradient = nullptr;
};
