// Brush wrappers and the hatch tile.
#include "document/player/direct2d/d2dbrush.h"

#include "document/brushes/eshatchpattern.h"
#include "document/player/direct2d/d2drendertarget.h"

#include "graphics/render/egbitmapdata.h"

#include <d2d1helper.h>
#include <gdiplus.h>

#include <cmath>

// Wraps Direct2D solid, gradient and bitmap brushes, and builds hatches and shape gradients as
// bitmap brushes. Creation runs through OnCreate, whose lambda makes the native brush on the boss.
// The typed pointer of a subclass owns the reference, and m_pBrush is a second, uncounted pointer
// to the same object through which the base sets transform and opacity. Hatches are drawn with
// GDI+ and shape gradients into a memory block; both are uploaded by MakeBitmap, wrapped by
// CreateBitmapBrush, then given wrap modes and a transform. Destroy drops the native objects but
// keeps the parameters they were made from.
void D2DBrush::Destroy()
{
    D2DDependentResource::Destroy();
}

int D2DBrush::IsValid(D2DRenderTarget* target) const
{
    return IsOwnedFor(target) && m_pBrush ? 1 : 0;
}

// Sets the brush's opacity to the low byte of the argument, as a fraction of 255, times
// m_fOpacity: 128 with m_fOpacity 0.5 gives about 0.251. m_fOpacity itself is left alone, so
// repeated calls do not compound. Gives 0 without a brush or for a zero argument, and 1 even when
// the value was already set.
int D2DBrush::CheckColor(unsigned long opacity, unsigned long)
{
    if (!m_pBrush || !opacity) return 0;
    const float value = (float)(opacity & 0xFF) * m_fOpacity / 255.0f;
    if (m_pBrush->GetOpacity() != value) m_pBrush->SetOpacity(value);
    return 1;
}

void D2DBrush::SetTransfrom(const D2DMatrix& m)
{
    if (m_pBrush) m_pBrush->SetTransform(&m);
}

// The value also becomes the base that CheckColor multiplies. Without a brush it is not
// remembered, so call this after a successful Create.
void D2DBrush::SetOpacity(float opacity)
{
    if (!m_pBrush) return;
    m_pBrush->SetOpacity(opacity);
    m_fOpacity = opacity;
}

// Sets transform and opacity together; the opacity becomes CheckColor's base just as in
// SetOpacity.
void D2DBrush::Transfrom(const D2DMatrix& m, float opacity)
{
    if (!m_pBrush) return;
    m_pBrush->SetTransform(&m);
    m_pBrush->SetOpacity(opacity);
    m_fOpacity = opacity;
}

// Null when no owner is registered; Direct2D takes a null stroke style as a plain solid line.
ID2D1StrokeStyle* D2DBrush::GetDefaultPenStyle() const
{
    return m_pOwner ? m_pOwner->GetDefaultPenStrokeStyle() : nullptr;
}

ID2D1StrokeStyle* D2DBrush::GetDefaultInkStyle() const
{
    return m_pOwner ? m_pOwner->GetDefaultInkStrokeStyle() : nullptr;
}

D2DSolidBrush::~D2DSolidBrush()
{
    if (m_pSolidBrush) m_pSolidBrush->Release();
    m_pSolidBrush = nullptr;
    // Cleared, not released: the one reference went with m_pSolidBrush.
    m_pBrush = nullptr;
}

void D2DSolidBrush::Destroy()
{
    D2DBrush::Destroy();
    if (m_pSolidBrush) m_pSolidBrush->Release();
    m_pSolidBrush = nullptr;
    m_pBrush = nullptr;
}

int D2DSolidBrush::IsValid(D2DRenderTarget* target) const
{
    return D2DBrush::IsValid(target) && m_pSolidBrush ? 1 : 0;
}

int D2DSolidBrush::Create(D2DRenderTarget* target, D3DCOLORVALUE colour)
{
    return OnCreate(target,
                    [this, &colour](D2DBossRenderTarget* boss)
                    {
                        ID2D1SolidColorBrush* brush = nullptr;
                        if (boss->GetRenderTarget()->CreateSolidColorBrush(colour, nullptr, &brush) < 0 ||
                            !brush)
                            return 0;
                        m_pSolidBrush = brush;
                        m_pBrush = brush;
                        return 1;
                    });
}

// Recolours the native brush in place, which avoids making a new one. The colour is not stored
// here, so after Destroy it has to be given to Create again.
void D2DSolidBrush::SetColor(D3DCOLORVALUE colour)
{
    if (m_pSolidBrush) m_pSolidBrush->SetColor(&colour);
}

D2DLinearGradientBrush::~D2DLinearGradientBrush()
{
    if (m_pGradientBrush) m_pGradientBrush->Release();
    m_pGradientBrush = nullptr;
    m_pBrush = nullptr;
    delete[] m_pStops;
}

// The stops, extend mode and rectangle survive, so Create can build the brush again without
// another Initialize; the stops are freed in the destructor.
void D2DLinearGradientBrush::Destroy()
{
    D2DBrush::Destroy();
    if (m_pGradientBrush) m_pGradientBrush->Release();
    m_pGradientBrush = nullptr;
    m_pBrush = nullptr;
}

int D2DLinearGradientBrush::IsValid(D2DRenderTarget* target) const
{
    return D2DBrush::IsValid(target) && m_pGradientBrush ? 1 : 0;
}

// Only records the parameters: a brush that already exists is unchanged until Create makes a new
// one. The stops are copied, so the caller's array may go afterwards. A null rectangle keeps the
// earlier one; no stops, or a count of 0 or less, leaves m_nCount at 0 and makes Create fail.
void D2DLinearGradientBrush::Initialize(D2D1_EXTEND_MODE mode, int count, const RECT* rect,
                                        const eg_gi::ES_GRADIENT_STOP* stops)
{
    m_extendMode = mode;
    if (rect) m_rect = D2DRectF((FLOAT)rect->left, (FLOAT)rect->top, (FLOAT)rect->right, (FLOAT)rect->bottom);
    delete[] m_pStops;
    m_pStops = nullptr;
    m_nCount = count > 0 && stops ? count : 0;
    if (!m_nCount) return;
    m_pStops = new D2D1_GRADIENT_STOP[(size_t)m_nCount];
    for (int i = 0; i < m_nCount; ++i)
        m_pStops[i] = D2D1_GRADIENT_STOP{stops[i].position, D2DColorF(stops[i].color)};
}

int D2DLinearGradientBrush::Create(D2DRenderTarget* target)
{
    return OnCreate(target,
                    [this](D2DBossRenderTarget* boss)
                    {
                        if (!m_nCount) return 0;
                        ID2D1RenderTarget* native = boss->GetRenderTarget();
                        ID2D1GradientStopCollection* collection = nullptr;
                        if (native->CreateGradientStopCollection(m_pStops, (UINT32)m_nCount, D2D1_GAMMA_1_0,
                                                                 m_extendMode, &collection) < 0 ||
                            !collection)
                            return 0;
                        // The gradient line runs left to right at half height. For the rectangle
                        // (10, 20, 110, 60) the middle is 20 + 40 / 2 = 40, so the line goes from
                        // (10, 40) to (110, 40).
                        const FLOAT middle = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
                        const D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES line{D2D1::Point2F(m_rect.left, middle),
                                                                         D2D1::Point2F(m_rect.right, middle)};
                        ID2D1LinearGradientBrush* brush = nullptr;
                        native->CreateLinearGradientBrush(line, nullptr, collection, &brush);
                        // The brush holds its own reference to the stops, so this one goes whether
                        // or not the brush was made.
                        collection->Release();
                        if (!brush) return 0;
                        m_pGradientBrush = brush;
                        m_pBrush = brush;
                        return 1;
                    });
}

// Two references are owned here, the source bitmap and the brush on it; m_pBrush only repeats the
// latter.
D2DBitmapBrush::~D2DBitmapBrush()
{
    m_pBrush = nullptr;
    if (m_pSourceBitmap) m_pSourceBitmap->Release();
    m_pSourceBitmap = nullptr;
    if (m_pBitmapBrush) m_pBitmapBrush->Release();
    m_pBitmapBrush = nullptr;
}

void D2DBitmapBrush::Destroy()
{
    D2DBrush::Destroy();
    m_pBrush = nullptr;
    if (m_pSourceBitmap) m_pSourceBitmap->Release();
    m_pSourceBitmap = nullptr;
    if (m_pBitmapBrush) m_pBitmapBrush->Release();
    m_pBitmapBrush = nullptr;
}

int D2DBitmapBrush::IsValid(D2DRenderTarget* target) const
{
    return D2DBrush::IsValid(target) && m_pBitmapBrush ? 1 : 0;
}

int D2DBitmapBrush::Create(D2DRenderTarget* target, ID2D1Bitmap* bitmap)
{
    if (bitmap && bitmap == m_pSourceBitmap) return 1;
    if (!bitmap) return 0;
    // Held across the release of the old source, which may be the last reference to it.
    bitmap->AddRef();
    const int made = OnCreate(target, [this, bitmap](D2DBossRenderTarget* boss)
                              { return CreateBitmapBrush(boss, bitmap); });
    // On success the added reference belongs to m_pSourceBitmap and goes with Destroy or the
    // destructor; on failure it is given back here. The caller's own reference is untouched in
    // both cases.
    if (!made) bitmap->Release();
    return made;
}

// Takes over the caller's reference to the bitmap, but only when it returns 1; after 0 the caller
// must still release it. It overwrites the held pointers without releasing them, so it belongs
// inside an OnCreate callback. Clamping is the starting mode; the tiled brushes switch to wrapping
// afterwards.
int D2DBitmapBrush::CreateBitmapBrush(D2DRenderTarget* target, ID2D1Bitmap* bitmap)
{
    if (!target || !target->GetRenderTarget() || !bitmap) return 0;
    const D2D1_BITMAP_BRUSH_PROPERTIES props{D2D1_EXTEND_MODE_CLAMP, D2D1_EXTEND_MODE_CLAMP,
                                             D2D1_BITMAP_INTERPOLATION_MODE_LINEAR};
    ID2D1BitmapBrush* brush = nullptr;
    if (target->GetRenderTarget()->CreateBitmapBrush(bitmap, &props, nullptr, &brush) < 0 || !brush) return 0;
    m_pSourceBitmap = bitmap;
    m_pBitmapBrush = brush;
    m_pBrush = brush;
    return 1;
}

ID2D1Bitmap* D2DBitmapBrush::MakeBitmap(D2DRenderTarget* target, UINT width, UINT height, const void* pixels,
                                        UINT stride)
{
    // At 96 DPI one pixel is one DIP, so GetSize on this bitmap gives its pixel counts, which the
    // shape gradient's scaling relies on.
    const D2D1_BITMAP_PROPERTIES props{
        {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED}, 96.0f, 96.0f};
    ID2D1Bitmap* bitmap = nullptr;
    // CreateBitmap copies the pixels, so the caller may unlock or free them straight after. The
    // returned reference is the caller's.
    if (target->GetRenderTarget()->CreateBitmap(D2D1::SizeU(width, height), pixels, stride, &props, &bitmap) <
        0)
        return nullptr;
    return bitmap;
}

void D2DBitmapBrush::SetExtendModeX(D2D1_EXTEND_MODE mode)
{
    if (m_pBitmapBrush) m_pBitmapBrush->SetExtendModeX(mode);
}

void D2DBitmapBrush::SetExtendModeY(D2D1_EXTEND_MODE mode)
{
    if (m_pBitmapBrush) m_pBitmapBrush->SetExtendModeY(mode);
}

int D2DBitmapBrush::CreateTileBrush(D2DRenderTarget* target, Gdiplus::Bitmap& tile)
{
    const Gdiplus::Rect all(0, 0, (INT)tile.GetWidth(), (INT)tile.GetHeight());
    Gdiplus::BitmapData data{};
    // Asking for PARGB makes GDI+ multiply colour by alpha, as MakeBitmap's format demands:
    // half-transparent red 0x80FF0000 is read as 0x80800000. Without it translucent edges would
    // come out too bright.
    if (tile.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return 0;
    ID2D1Bitmap* bitmap = MakeBitmap(target, data.Width, data.Height, data.Scan0, (UINT)data.Stride);
    // Unlocked before the result is looked at, so the failing path unlocks too.
    tile.UnlockBits(&data);
    if (!bitmap) return 0;
    if (CreateBitmapBrush(target, bitmap)) return 1;
    bitmap->Release();
    return 0;
}

int D2DHatchBrush::Create(D2DRenderTarget* target, unsigned char style, unsigned long fore,
                          unsigned long back)
{
    int ok = 0;
    if (style == m_style && fore == m_fore && back == m_back)
        ok = IsValid(target);
    else
    {
        // Stored before OnCreate runs because MakeTile takes style and colours from these members.
        m_style = style;
        m_fore = fore;
        m_back = back;
    }
    if (!ok) ok = OnCreate(target, [this](D2DBossRenderTarget* boss) { return MakeTile(boss); });
    if (!ok) return 0;
    SetExtendModeX(D2D1_EXTEND_MODE_WRAP);
    SetExtendModeY(D2D1_EXTEND_MODE_WRAP);
    // The tile stays in device pixels: the target's transform is undone, its offset kept.
    D2DMatrix matrix;
    target->GetTransform(&matrix);
    if (D2D1InvertMatrix(&matrix))
    {
        // With a target scale of 2 the inverse holds 0.5, and a map scale of 1.25 makes it 0.4,
        // cancelling both enlargements. The inverse's offset is zeroed so that the pattern still
        // moves with the target's origin. A transform that cannot be inverted leaves the brush's
        // own transform as it was.
        const float scale = target->GetMapScale();
        matrix._31 = 0;
        matrix._32 = 0;
        matrix._11 /= scale;
        matrix._22 /= scale;
        SetTransfrom(matrix);
    }
    return 1;
}

int D2DHatchBrush::MakeTile(D2DBossRenderTarget* boss)
{
    // GDI+ hatch patterns repeat every 8 pixels, so a 16 x 16 tile holds whole repeats and wraps
    // without a seam.
    Gdiplus::Bitmap tile(16, 16, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before CreateTileBrush locks the tile, since GDI+ does
        // not allow a bitmap to be locked while a Graphics is still drawing on it.
        Gdiplus::Graphics graphics(&tile);
        graphics.Clear(Gdiplus::Color(0));
        Gdiplus::HatchBrush hatch((Gdiplus::HatchStyle)m_style, Gdiplus::Color((Gdiplus::ARGB)m_fore),
                                  Gdiplus::Color((Gdiplus::ARGB)m_back));
        graphics.FillRectangle(&hatch, 0, 0, 16, 16);
    }
    return CreateTileBrush(boss, tile);
}

// ---------------------------------------------------------------- the program's own hatches

int D2DHatchBrushEx::Create(D2DRenderTarget* target, unsigned char style, unsigned long fore,
                            unsigned long back, int size, float penWidth)
{
    int ok = 0;
    // The size is part of the comparison because it sets the tile's pixel dimensions; a change in
    // it draws a new tile.
    if (style == m_style && fore == m_fore && back == m_back && size == m_nSize)
        ok = IsValid(target);
    else
    {
        m_style = style;
        m_fore = fore;
        m_back = back;
        m_nSize = size;
    }
    if (!ok)
        ok = OnCreate(target,
                      [this, penWidth](D2DBossRenderTarget* boss) { return MakeTile(boss, penWidth); });
    if (!ok || !m_pBitmapBrush) return 0;
    SetExtendModeX(D2D1_EXTEND_MODE_WRAP);
    SetExtendModeY(D2D1_EXTEND_MODE_WRAP);
    D2DMatrix matrix;
    target->GetTransform(&matrix);
    if (D2D1InvertMatrix(&matrix))
    {
        // Unlike D2DHatchBrush, the map scale is not divided out: a target scale of 2 gives the
        // brush 0.5 whatever the map scale is.
        matrix._31 = 0;
        matrix._32 = 0;
        SetTransfrom(matrix);
    }
    return 1;
}

int D2DHatchBrushEx::MakeTile(D2DBossRenderTarget* boss, float penWidth)
{
    // A tile the bitmap limits cannot hold is no tile.
    if (m_nSize <= 0 || m_nSize > 16384) return 0;
    Gdiplus::Bitmap tile(m_nSize, m_nSize, Gdiplus::PixelFormat32bppARGB);
    // A tile at the upper limit takes 16384 x 16384 x 4 bytes, 1 GiB, so the allocation can fail
    // and has to be checked before drawing.
    if (tile.GetLastStatus() != Gdiplus::Ok) return 0;
    epDrawHatchTile(&tile, (float)m_nSize, m_style, penWidth, (DWORD)m_fore, (DWORD)m_back);
    return CreateTileBrush(boss, tile);
}

// Picks a reduced size for rendering the gradient: a fiftieth of each side, held between 64 and
// 512. A side of 10000 gives 200, 1000 gives 20 and so 64, and 30000 gives 600 and so 512. The
// brush transform stretches the result back.
D2DSizeU D2DShapeGradientBrush::BitmapSizeFor(float width, float height)
{
    // Clamped as doubles: a huge or broken rectangle never reaches an integer conversion.
    auto side = [](float length)
    {
        double n = std::trunc((double)length / 50.0);
        // Written as a negation so that a NaN, for which each comparison is false, also becomes
        // 64.
        if (!(n >= 64.0)) n = 64.0;
        if (n > 512.0) n = 512.0;
        return (UINT32)n;
    };
    return D2DSizeU(side(width), side(height));
}

// The gradient is kept as a plain pointer that Render reads, so it must stay alive through the
// call. Extend modes and transform are set on each successful call, even when the rendered bitmap
// is reused.
int D2DShapeGradientBrush::Create(D2DRenderTarget* target, eg_gi::eg_gradient_brush* gradient)
{
    int ok = 0;
    if (gradient == m_pGradient)
        ok = IsValid(target);
    else
        m_pGradient = gradient;
    if (!ok) ok = OnCreate(target, [this](D2DBossRenderTarget* boss) { return Render(boss); });
    if (!ok || !m_pBitmapBrush) return 0;
    SetExtendModeX(D2D1_EXTEND_MODE_WRAP);
    SetExtendModeY(D2D1_EXTEND_MODE_WRAP);
    const Gdiplus::RectF& rect = m_pGradient->get_rect();
    const D2D1_SIZE_F size = m_pSourceBitmap->GetSize();
    D2DMatrix matrix(m_pGradient->get_transform_matrix());
    matrix.Translate(rect.X, rect.Y, 0);
    // Stretches the reduced bitmap to the full rectangle: 5000 x 4000 was rendered at 100 x 80, so
    // both factors are 50, while a width of 1000 rendered at 64 needs 15.625. The test keeps a
    // zero size out of the divisions.
    if (size.width > 0 && size.height > 0)
        matrix.Scale(rect.Width / size.width, rect.Height / size.height, 0);
    SetTransfrom(matrix);
    return 1;
}

int D2DShapeGradientBrush::Render(D2DBossRenderTarget* boss)
{
    if (!m_pGradient) return 0;
    const Gdiplus::RectF& rect = m_pGradient->get_rect();
    const D2DSizeU size = BitmapSizeFor(rect.Width, rect.Height);
    eg_gi::eg_bitmap_data block;
    block.initialize((int)size.width, (int)size.height);
    if (!block.is_valid()) return 0;
    // Must come before get_bitmap: MakeBitmap declares the pixels premultiplied.
    m_pGradient->setas_premultiplelied(1);
    if (!m_pGradient->get_bitmap(&block)) return 0;
    ID2D1Bitmap* bitmap = MakeBitmap(boss, block.width, block.height, block.row(0), block.stride);
    if (!bitmap) return 0;
    // On success the brush wrapper keeps the bitmap's reference; otherwise it is released below.
    if (CreateBitmapBrush(boss, bitmap)) return 1;
    bitmap->Release();
    return 0;
}
