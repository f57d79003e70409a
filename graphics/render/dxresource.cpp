/*
 * Turns the drawing resources of the eg_gi layer into Direct2D and DirectWrite objects. Each
 * wrapper reads its source object, builds the native object when constructed, updated or first
 * asked for, and keeps it for later calls. Brush building goes through one chain shared by brushes
 * and pens: the renderer is checked, a builder is picked by the source's kind, then opacity is
 * applied. Stroke styles, fonts and path geometries come from process-wide factories, so they need
 * no render target, while brushes and bitmaps are made from one. A change in a source reaches the
 * native object through Update. The text renderer at the end is called back by DirectWrite and
 * draws glyph runs at given positions.
 */
#include "graphics/render/dxresource.h"

#include "graphics/render/dxrender.h"
#include "graphics/render/egbitmapdata.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"

#include <algorithm>
#include <vector>

namespace eg_d2d
{
using namespace eg_gi;

namespace
{
// Gate for the static_cast: only a renderer that reports the Direct2D device type is cast, and one
// without a current target also yields null. Callers can therefore use GetTarget() on the result
// without testing it again.
DxRender* dx_of(IEsRenderer* renderer)
{
    if (!renderer || renderer->GetDeviceType() != egDeviceD2D) return nullptr;
    DxRender* dx = static_cast<DxRender*>(renderer);
    return dx->GetTarget() ? dx : nullptr;
}

// Wrap mode to extend modes (horizontal, vertical).
void extend_modes(int wrap, D2D1_EXTEND_MODE* x, D2D1_EXTEND_MODE* y)
{
    switch (wrap)
    {
    case 1: *x = D2D1_EXTEND_MODE_MIRROR, *y = D2D1_EXTEND_MODE_WRAP; break;
    case 2: *x = D2D1_EXTEND_MODE_WRAP, *y = D2D1_EXTEND_MODE_MIRROR; break;
    case 3: *x = D2D1_EXTEND_MODE_MIRROR, *y = D2D1_EXTEND_MODE_MIRROR; break;
    case 4: *x = D2D1_EXTEND_MODE_CLAMP, *y = D2D1_EXTEND_MODE_CLAMP; break;
    default: *x = D2D1_EXTEND_MODE_WRAP, *y = D2D1_EXTEND_MODE_WRAP; break;
    }
}

// Shared by the first build and by DxBrush::Update, so a wrap mode changed in place gives the same
// result as a rebuilt brush. Mode 1, for example, mirrors horizontally and repeats vertically.
void set_extend(ID2D1BitmapBrush* brush, int wrap)
{
    D2D1_EXTEND_MODE x, y;
    extend_modes(wrap, &x, &y);
    brush->SetExtendModeX(x);
    brush->SetExtendModeY(y);
}

// A bitmap brush over the bitmap (released here), or null.
ID2D1BitmapBrush* bitmap_brush(DxRender* dx, ID2D1Bitmap* bitmap)
{
    if (!bitmap) return nullptr;
    ID2D1BitmapBrush* brush = nullptr;
    dx->GetTarget()->CreateBitmapBrush(bitmap, nullptr, nullptr, &brush);
    // The brush holds its own reference to the bitmap, so the caller's reference is dropped here
    // whether or not the brush was made. Callers must not touch the bitmap after this call.
    bitmap->Release();
    return brush;
}

ID2D1Brush* build_solid(DxRender* dx, eg_solide_brush* solid)
{
    ID2D1SolidColorBrush* brush = nullptr;
    dx->GetTarget()->CreateSolidColorBrush(ToColor(solid->make_color(solid->get_color())), nullptr, &brush);
    return brush;
}

// The pattern is drawn by GDI+ on one 16 x 16 tile that Direct2D repeats.
ID2D1Brush* build_hatch(DxRender* dx, eg_hatch_brush* hatch)
{
    Gdiplus::Bitmap tile(16, 16, Gdiplus::PixelFormat32bppARGB);
    {
        // The inner scope destroys the Graphics before the tile is read, so that GDI+ has finished
        // drawing into it when ConvertBitmap takes the pixels.
        Gdiplus::Graphics graphics(&tile);
        graphics.Clear(Gdiplus::Color(0));
        Gdiplus::HatchBrush pattern((Gdiplus::HatchStyle)hatch->get_style(), Gdiplus::Color(hatch->get_fore_color()),
                                    Gdiplus::Color(hatch->get_back_color()));
        graphics.FillRectangle(&pattern, 0, 0, 16, 16);
    }
    Gdiplus::Rect whole(0, 0, 16, 16);
    ID2D1BitmapBrush* brush = bitmap_brush(dx, dx->ConvertBitmap(&tile, &whole, nullptr));
    if (!brush) return nullptr;
    // Cells stay 16 device pixels, axis-aligned, whatever the world transform is now.
    D2D1_MATRIX_3X2_F m;
    dx->GetTarget()->GetTransform(&m);
    // Direct2D applies the brush transform first and the world transform after it, so the inverse
    // cancels the world's scale and rotation. Under a world scale of 2 the brush gets 0.5 and a
    // cell keeps its size. Clearing the translation lets the pattern still move with the world's
    // offset. A world matrix without an inverse leaves the brush untransformed.
    if (D2D1IsMatrixInvertible(&m))
    {
        D2D1InvertMatrix(&m);
        m._31 = m._32 = 0;
        brush->SetTransform(&m);
    }
    brush->SetExtendModeX(D2D1_EXTEND_MODE_WRAP);
    brush->SetExtendModeY(D2D1_EXTEND_MODE_WRAP);
    return brush;
}

ID2D1Brush* build_texture(DxRender* dx, eg_texture_brush* texture)
{
    // A texture brush may have no image yet; the null result then travels through Build, which
    // skips the opacity step.
    if (!texture->get_image()) return nullptr;
    ID2D1BitmapBrush* brush = bitmap_brush(dx, dx->ConvertBitmap(texture->get_image(), nullptr, nullptr));
    if (!brush) return nullptr;
    set_extend(brush, texture->get_wrapmode_value());
    D2D1_MATRIX_3X2_F m = ToMatrix(texture->get_transform_matrix());
    brush->SetTransform(&m);
    return brush;
}

// The stops are copied into Direct2D's layout, gathered in a collection, and the brush is made
// from that collection and a start and end point.
ID2D1Brush* build_linear(DxRender* dx, eg_linear_brush* linear)
{
    std::vector<D2D1_GRADIENT_STOP> stops;
    for (int i = 0; i < linear->get_stop_count(); i++)
        stops.push_back({linear->get_stops()[i].position, ToColor(linear->get_stops()[i].color)});
    int wrap = linear->get_wrapmode_value();
    ID2D1GradientStopCollection* collection = nullptr;
    // Colour varies only along the line, which is horizontal before the transform, so just the
    // horizontal half of the wrap mode matters: modes 1 and 3 mirror, the others repeat.
    dx->GetTarget()->CreateGradientStopCollection(stops.data(), (UINT32)stops.size(), D2D1_GAMMA_1_0,
                                                  wrap == 1 || wrap == 3 ? D2D1_EXTEND_MODE_MIRROR
                                                                         : D2D1_EXTEND_MODE_WRAP,
                                                  &collection);
    if (!collection) return nullptr;
    // Horizontal across the middle of the rectangle; any rotation comes from the transform.
    const Gdiplus::RectF& r = linear->get_rect();
    // For a rectangle at (10, 20) of 100 x 40 the line runs from (10, 40) to (110, 40).
    D2D1_LINEAR_GRADIENT_BRUSH_PROPERTIES line{{r.X, r.Y + r.Height / 2}, {r.X + r.Width, r.Y + r.Height / 2}};
    ID2D1LinearGradientBrush* brush = nullptr;
    dx->GetTarget()->CreateLinearGradientBrush(line, nullptr, collection, &brush);
    // The brush keeps its own reference to the stops, so this one is dropped before the result is
    // tested and neither outcome leaks it.
    collection->Release();
    if (!brush) return nullptr;
    D2D1_MATRIX_3X2_F m = ToMatrix(linear->get_transform_matrix());
    brush->SetTransform(&m);
    return brush;
}

// One pixel per 50 units, held between 64 and 512: a length of 200 gives 4 and is raised to 64,
// 10000 gives 200, and 50000 gives 1000 and is cut to 512. This bounds the cost of the software
// gradient however large the rectangle is.
int gradient_side(float length)
{
    return std::clamp((int)(length / 50), 64, 512);
}

// Rendered once into a bitmap of 64 to 512 pixels a side and stretched over the rectangle.
ID2D1Brush* build_gradient(DxRender* dx, eg_gradient_brush* gradient)
{
    const Gdiplus::RectF& r = gradient->get_rect();
    eg_bitmap_data block;
    block.initialize(gradient_side(r.Width), gradient_side(r.Height));
    if (!gradient->get_bitmap(&block)) return nullptr;
    // The bitmap takes the target's DPI, so its size in device-independent units, used for the
    // scale below, is in the same units as the target's coordinates.
    FLOAT dpiX, dpiY;
    dx->GetTarget()->GetDpi(&dpiX, &dpiY);
    // The software gradients say whether they paint premultiplied pixels.
    D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, gradient->is_premultiplied()
                                                                   ? D2D1_ALPHA_MODE_PREMULTIPLIED
                                                                   : D2D1_ALPHA_MODE_STRAIGHT},
                                 dpiX, dpiY};
    ID2D1Bitmap* bitmap = nullptr;
    // Direct2D copies the pixels during this call, so the local block may go away when the
    // function returns.
    dx->GetTarget()->CreateBitmap({block.width, block.height}, block.row(0), block.stride, &props, &bitmap);
    if (!bitmap) return nullptr;
    // The size has to be read before bitmap_brush, which gives up this function's reference to the
    // bitmap.
    D2D1_SIZE_F dip = bitmap->GetSize();
    ID2D1BitmapBrush* brush = bitmap_brush(dx, bitmap);
    if (!brush) return nullptr;
    set_extend(brush, gradient->get_wrapmode_value());
    // Scaled onto the rectangle's size, moved to its place, then the source's transform.
    D2D1_MATRIX_3X2_F scale{r.Width / dip.width, 0, 0, r.Height / dip.height, 0, 0};
    D2D1_MATRIX_3X2_F move{1, 0, 0, 1, r.X, r.Y};
    D2D1_MATRIX_3X2_F source = ToMatrix(gradient->get_transform_matrix());
    D2D1_MATRIX_3X2_F m = Multiply(Multiply(scale, move), source);
    brush->SetTransform(&m);
    return brush;
}
} // namespace

// 0x80FF0000 becomes red 1, green 0, blue 0 and alpha 128 / 255, about 0.5. Alpha needs no mask
// because a DWORD is unsigned and the shift leaves only the top byte.
D2D1_COLOR_F ToColor(DWORD argb)
{
    return {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
            (argb >> 24) / 255.0f};
}

D2D1_MATRIX_3X2_F ToMatrix(const Gdiplus::Matrix* matrix)
{
    if (!matrix) return D2D1::IdentityMatrix();
    Gdiplus::REAL e[6];
    matrix->GetElements(e);
    return {e[0], e[1], e[2], e[3], e[4], e[5]};
}

// The order matters: scaling by 2 and then moving by 10 takes x = 1 to 12, while moving first
// takes it to 22. The last row carries a's translation through b's linear part before adding b's
// own.
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b)
{
    return {a._11 * b._11 + a._12 * b._21,         a._11 * b._12 + a._12 * b._22,
            a._21 * b._11 + a._22 * b._21,         a._21 * b._12 + a._22 * b._22,
            a._31 * b._11 + a._32 * b._21 + b._31, a._31 * b._12 + a._32 * b._22 + b._32};
}

bool OpenPathGeometry(ID2D1PathGeometry** geometry, ID2D1GeometrySink** sink)
{
    *geometry = nullptr;
    *sink = nullptr;
    ID2D1Factory* factory = DxRender::GetD2DFactory();
    if (!factory || FAILED(factory->CreatePathGeometry(geometry))) return false;
    if (SUCCEEDED((*geometry)->Open(sink))) return true;
    // The geometry exists but could not be opened; release also nulls the caller's pointer, so
    // both outputs are null on failure.
    release(*geometry);
    return false;
}

// ---------------------------------------------------------------------------------------------
// DxBrush

DxBrush::DxBrush(eg_brush* source) : IEsBrush(source), m_pBrush(nullptr), m_pTarget(nullptr) {}

DxBrush::~DxBrush()
{
    release(m_pBrush);
}

// The source's kind decides the static_cast, so get_brush_type must agree with the object's real
// class. Nothing is cached here: each call makes a new brush, which the caller has to release.
ID2D1Brush* DxBrush::Build(eg_brush* source, IEsRenderer* renderer)
{
    DxRender* dx = dx_of(renderer);
    if (!source || !dx) return nullptr;
    ID2D1Brush* brush = nullptr;
    switch (source->get_brush_type())
    {
    case egBrushSolid: brush = build_solid(dx, static_cast<eg_solide_brush*>(source)); break;
    case egBrushHatch: brush = build_hatch(dx, static_cast<eg_hatch_brush*>(source)); break;
    case egBrushTexture: brush = build_texture(dx, static_cast<eg_texture_brush*>(source)); break;
    case egBrushPathGradient: brush = build_gradient(dx, static_cast<eg_gradient_brush*>(source)); break;
    case egBrushLinearGradient: brush = build_linear(dx, static_cast<eg_linear_brush*>(source)); break;
    default: break;
    }
    // Opacity is set in one place for all kinds and multiplies the alpha already in the colours or
    // pixels. A transparency value of 255 is fully opaque and 128 gives about 0.5.
    if (brush) brush->SetOpacity(source->get_transparency() / 255.0f);
    return brush;
}

// Takes over the reference returned by Build without adding one. A failed build arrives as null
// and replaces the old brush, so GetNativeBrush will try again at the next request.
void DxBrush::Store(ID2D1Brush* brush, IEsRenderer* renderer)
{
    release(m_pBrush);
    m_pBrush = brush;
    m_pTarget = renderer ? renderer->GetNativeObject() : nullptr;
}

// Like the four makers below, it does nothing for a source of another kind, and a brush already
// held then stays as it is.
void DxBrush::CreateSolid(IEsRenderer* renderer)
{
    if (m_pSource && m_pSource->get_brush_type() == egBrushSolid) Store(Build(m_pSource, renderer), renderer);
}

void DxBrush::CreateHatch(IEsRenderer* renderer)
{
    if (m_pSource && m_pSource->get_brush_type() == egBrushHatch) Store(Build(m_pSource, renderer), renderer);
}

void DxBrush::CreateTexture(IEsRenderer* renderer)
{
    if (m_pSource && m_pSource->get_brush_type() == egBrushTexture) Store(Build(m_pSource, renderer), renderer);
}

void DxBrush::CreateLinearGradient(IEsRenderer* renderer)
{
    if (m_pSource && m_pSource->get_brush_type() == egBrushLinearGradient)
        Store(Build(m_pSource, renderer), renderer);
}

void DxBrush::CreateGradient(IEsRenderer* renderer)
{
    if (m_pSource && m_pSource->get_brush_type() == egBrushPathGradient)
        Store(Build(m_pSource, renderer), renderer);
}

// The stored brush is reused only while the renderer's native object is the one it was built for.
// Otherwise it is released and nulled first, so a rebuild that fails returns null and not a brush
// of another target.
ID2D1Brush* DxBrush::GetNativeBrush(IEsRenderer* renderer)
{
    if (!renderer) return nullptr;
    if (m_pBrush && m_pTarget == renderer->GetNativeObject()) return m_pBrush;
    release(m_pBrush);
    CreateByKind(renderer);
    return m_pBrush;
}

void DxBrush::Update(IEsRenderer* renderer)
{
    if (!m_pSource) return;
    // Texture brushes are the one kind edited in place, because rebuilding them means converting
    // the whole image again. The other kinds are rebuilt whatever the change flags say.
    if (m_pSource->get_brush_type() != egBrushTexture)
    {
        release(m_pBrush);
        CreateByKind(renderer);
        return;
    }
    WORD flags = m_pSource->get_flags();
    if (flags & egBrushChangeColor)
    {
        release(m_pBrush);
        CreateTexture(renderer);
        return;
    }
    // There is nothing to edit yet; a later GetNativeBrush builds the brush from the source's
    // current values, so these changes are not lost.
    if (!m_pBrush) return;
    eg_texture_brush* texture = static_cast<eg_texture_brush*>(m_pSource);
    // The cast holds because a texture source is built by build_texture, which makes bitmap
    // brushes only.
    ID2D1BitmapBrush* brush = static_cast<ID2D1BitmapBrush*>(m_pBrush);
    if (flags & egBrushChangeTransform)
    {
        D2D1_MATRIX_3X2_F m = ToMatrix(texture->get_transform_matrix());
        brush->SetTransform(&m);
    }
    if (flags & egBrushChangeTransparency) brush->SetOpacity(texture->get_transparency() / 255.0f);
    if (flags & egBrushChangeWrapMode) set_extend(brush, texture->get_wrapmode_value());
}

// ---------------------------------------------------------------------------------------------
// DxPen

DxPen::DxPen(eg_pen* source)
    : IEsPen(source), m_pTarget(nullptr), m_pBrush(nullptr), m_pStyle(nullptr), m_styleBuilds(0)
{
}

DxPen::~DxPen()
{
    release(m_pBrush);
    release(m_pStyle);
}

// The path gradient test comes before the cache test, so a pen switched to such a brush gets null
// even while an older brush is still held. The pen's brush is built separately from any DxBrush of
// the same source, so the two can have different transforms.
ID2D1Brush* DxPen::GetPenBrush(IEsRenderer* renderer)
{
    if (!m_pSource || !renderer) return nullptr;
    eg_brush* source = m_pSource->get_brush();
    if (!source || source->get_brush_type() == egBrushPathGradient) return nullptr;
    if (m_pBrush && m_pTarget == renderer->GetNativeObject()) return m_pBrush;
    release(m_pBrush);
    m_pBrush = DxBrush::Build(source, renderer);
    m_pTarget = renderer->GetNativeObject();
    return m_pBrush;
}

// A stroke style comes from the factory and not from a target, so one object serves every renderer
// and no target is compared here.
ID2D1StrokeStyle* DxPen::GetStrokeStyle()
{
    if (!m_pStyle) BuildStrokeStyle();
    return m_pStyle;
}

float DxPen::GetWidth() const
{
    return m_pSource ? m_pSource->get_width() : 0.0f;
}

// The old style is released first, so a missing source or factory leaves none behind and
// GetStrokeStyle tries again on its next call. Width is not among the properties: Direct2D takes
// it with each stroke.
void DxPen::BuildStrokeStyle()
{
    release(m_pStyle);
    ID2D1Factory* factory = DxRender::GetD2DFactory();
    if (!m_pSource || !factory) return;
    // GDI+ and Direct2D number the caps 0 to 3 alike, so those pass through; any other value, such
    // as an anchor cap, becomes flat.
    auto cap = [](int c) { return c >= 0 && c <= 3 ? (D2D1_CAP_STYLE)c : D2D1_CAP_STYLE_FLAT; };
    int dashCap = m_pSource->get_dash_cap();
    int join = m_pSource->get_line_join();
    int dash = m_pSource->get_dash_style();
    D2D1_STROKE_STYLE_PROPERTIES props{
        cap(m_pSource->get_start_cap()),
        cap(m_pSource->get_end_cap()),
        dashCap == 0 || dashCap == 2 || dashCap == 3 ? (D2D1_CAP_STYLE)dashCap : D2D1_CAP_STYLE_FLAT,
        join >= 0 && join <= 2 ? (D2D1_LINE_JOIN)join : D2D1_LINE_JOIN_MITER,
        m_pSource->get_miter_limit(),
        dash >= 0 && dash <= 5 ? (D2D1_DASH_STYLE)dash : D2D1_DASH_STYLE_SOLID,
        0.0f};
    // Direct2D refuses dashes with a predefined style and a custom style without dashes: the
    // pattern goes only with the custom style, and a custom style without one strokes solid.
    const float* dashes = nullptr;
    UINT32 count = 0;
    if (props.dashStyle == D2D1_DASH_STYLE_CUSTOM)
    {
        dashes = m_pSource->get_dash_pattern();
        count = m_pSource->get_dash_pattern_count() > 0 ? (UINT32)m_pSource->get_dash_pattern_count() : 0;
        if (!dashes || !count) props.dashStyle = D2D1_DASH_STYLE_SOLID, dashes = nullptr, count = 0;
    }
    factory->CreateStrokeStyle(props, dashes, count, &m_pStyle);
    m_styleBuilds++;
}

void DxPen::Update(IEsRenderer* renderer)
{
    if (!m_pSource || !renderer) return;
    WORD flags = m_pSource->get_changes();
    // Without a usable brush for this target, or after a colour change, both objects are dropped
    // and GetPenBrush builds the brush anew. Since the style is null by then, the next test
    // rebuilds it too.
    if (!m_pBrush || m_pTarget != renderer->GetNativeObject() || (flags & egPenChangeColor))
    {
        release(m_pStyle);
        release(m_pBrush);
        GetPenBrush(renderer);
    }
    // An existing style is kept unless one of the flag bits 2 to 8 is set.
    if (!m_pStyle || (flags & 0x1FC)) BuildStrokeStyle();
    // The brush may still be null here, for instance when the pen uses a path gradient. The pen's
    // transform replaces the one the brush was built with and is not combined with it.
    if ((flags & egPenChangeTransform) && m_pBrush)
    {
        D2D1_MATRIX_3X2_F m = ToMatrix(m_pSource->get_transform());
        m_pBrush->SetTransform(&m);
    }
}

// ---------------------------------------------------------------------------------------------
// DxFont

DxFont::DxFont(eg_win_font* source) : IEsFont(source), m_pFont(nullptr)
{
    CreateNative();
}

DxFont::~DxFont()
{
    release(m_pFont);
}

void DxFont::Update(IEsRenderer*)
{
    // The renderer is not needed, since a DirectWrite font does not belong to a render target.
    CreateNative();
}

// Builds the font from the source's LOGFONT and writes the metrics back into the source, so it
// must run again whenever the source font changes. The source receives metrics even if DirectWrite
// gives no font.
void DxFont::CreateNative()
{
    release(m_pFont);
    if (!m_pSource) return;
    if (IDWriteFactory* factory = DxRender::GetDWriteFactory())
    {
        IDWriteGdiInterop* interop = nullptr;
        if (SUCCEEDED(factory->GetGdiInterop(&interop)))
        {
            interop->CreateFontFromLOGFONT(&m_pSource->get_logfont(), &m_pFont);
            interop->Release();
        }
    }
    float em = m_pSource->get_em_size();
    if (!m_pFont)
    {
        // Fallback without a font: ascent and descent share the em size 70 to 30 with no extra
        // spacing, so an em of 10 gives 7 and 3 and line heights stay usable.
        m_pSource->set_metrics(0.7f * em, 0.3f * em, 0.0f);
        return;
    }
    DWRITE_FONT_METRICS m;
    m_pFont->GetMetrics(&m);
    // Font metrics are in design units and are scaled to the em size. With 2048 units and an em of
    // 16, an ascent of 1536 gives 12, a descent of 512 gives 4 and a line gap of 256 gives 2,
    // which is the third value passed on. The 2048 guards against dividing by zero.
    float units = m.designUnitsPerEm ? (float)m.designUnitsPerEm : 2048.0f;
    float ascent = m.ascent * em / units, descent = m.descent * em / units;
    float height = (m.ascent + m.descent + m.lineGap) * em / units;
    m_pSource->set_metrics(ascent, descent, height - ascent - descent);
}

IDWriteTextFormat* DxFont::CreateTextFormat(const Gdiplus::StringFormat* format) const
{
    IDWriteFactory* factory = DxRender::GetDWriteFactory();
    if (!m_pFont || !factory) return nullptr;
    WCHAR family[100] = {};
    IDWriteFontFamily* fontFamily = nullptr;
    IDWriteLocalizedStrings* names = nullptr;
    // The chain stops at the first failure, and the pointers begin as null, so the releases below
    // are right at whichever step it stopped. GetString fails if the name and its terminator do
    // not fit in 100 characters.
    bool named = SUCCEEDED(m_pFont->GetFontFamily(&fontFamily)) && SUCCEEDED(fontFamily->GetFamilyNames(&names)) &&
                 SUCCEEDED(names->GetString(0, family, 100));
    if (names) names->Release();
    if (fontFamily) fontFamily->Release();
    WCHAR locale[LOCALE_NAME_MAX_LENGTH] = {};
    if (!named || !GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH)) return nullptr;
    IDWriteTextFormat* text = nullptr;
    // A format is made from a family name and not from a font object, so weight, style and stretch
    // are passed along to select the same face within the family.
    if (FAILED(factory->CreateTextFormat(family, nullptr, m_pFont->GetWeight(), m_pFont->GetStyle(),
                                         m_pFont->GetStretch(), m_pSource->get_em_size(), locale, &text)))
        return nullptr;
    // Without a string format the text keeps DirectWrite's defaults, leading and near, which are
    // also what the last branches choose. Leading and trailing follow the reading direction, as
    // near and far do in GDI+.
    if (format)
    {
        Gdiplus::StringAlignment a = format->GetAlignment(), l = format->GetLineAlignment();
        text->SetTextAlignment(a == Gdiplus::StringAlignmentCenter ? DWRITE_TEXT_ALIGNMENT_CENTER
                               : a == Gdiplus::StringAlignmentFar  ? DWRITE_TEXT_ALIGNMENT_TRAILING
                                                                   : DWRITE_TEXT_ALIGNMENT_LEADING);
        text->SetParagraphAlignment(l == Gdiplus::StringAlignmentCenter ? DWRITE_PARAGRAPH_ALIGNMENT_CENTER
                                    : l == Gdiplus::StringAlignmentFar  ? DWRITE_PARAGRAPH_ALIGNMENT_FAR
                                                                        : DWRITE_PARAGRAPH_ALIGNMENT_NEAR);
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// DxImage and DxPath

DxImage::DxImage(eg_image* source) : IEsImage(source), m_pBitmap(nullptr) {}

DxImage::~DxImage()
{
    release(m_pBitmap);
}

// A picture that is not a GDI+ bitmap gives null and is looked at again on the next call. A bitmap
// once made is returned until Update replaces it.
ID2D1Bitmap* DxImage::GetBitmap(DxRender* renderer)
{
    if (m_pBitmap || !renderer || !m_pSource) return m_pBitmap;
    Gdiplus::Image* picture = m_pSource->get_image();
    if (picture && picture->GetType() == Gdiplus::ImageTypeBitmap)
        m_pBitmap = renderer->ConvertBitmap(picture, nullptr, nullptr);
    return m_pBitmap;
}

// Converts at once and does not wait for GetBitmap. Without a Direct2D target the image is left
// with no bitmap, and GetBitmap can make it later.
void DxImage::Update(IEsRenderer* renderer)
{
    release(m_pBitmap);
    DxRender* dx = dx_of(renderer);
    if (dx && m_pSource && m_pSource->get_image()) m_pBitmap = dx->ConvertBitmap(m_pSource->get_image(), nullptr, nullptr);
}

DxPath::DxPath(eg_path* source) : IEsGeometry(source), m_pGeometry(nullptr) {}

DxPath::~DxPath()
{
    release(m_pGeometry);
}

// Only forgets the geometry; the next GetGeometry reads the path again. Until this is called,
// changes to the source path do not show.
void DxPath::Update(IEsRenderer*)
{
    release(m_pGeometry);
}

// Replays the GDI+ point and type arrays into a Direct2D sink. Types 0, 1, 0x81 give one figure
// with two lines that ends closed: the low three bits are the kind of point, and 0x80 marks the
// end of a closed subpath.
ID2D1PathGeometry* DxPath::GetGeometry()
{
    if (m_pGeometry || !m_pSource || !m_pSource->get_path()) return m_pGeometry;
    const Gdiplus::GraphicsPath* path = m_pSource->get_path();
    int n = path->GetPointCount();
    ID2D1PathGeometry* geometry = nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (n <= 0 || !OpenPathGeometry(&geometry, &sink)) return nullptr;
    std::vector<Gdiplus::PointF> points(n);
    std::vector<BYTE> types(n);
    path->GetPathPoints(points.data(), n);
    path->GetPathTypes(types.data(), n);
    // The fill mode has to be set before the first BeginFigure.
    sink->SetFillMode(path->GetFillMode() == Gdiplus::FillModeWinding ? D2D1_FILL_MODE_WINDING
                                                                      : D2D1_FILL_MODE_ALTERNATE);
    int close = -1; // unset until the first segment
    bool open = false;
    for (int i = 0; i < n; i++)
    {
        int kind = types[i] & 0x07;
        D2D1_POINT_2F p{points[i].X, points[i].Y};
        if (kind == Gdiplus::PathPointTypeStart)
        {
            // A sink accepts one figure at a time, so the previous one ends here. Its last segment
            // decides whether it is closed, because each segment overwrites the value.
            if (open) sink->EndFigure(close == 1 ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
            sink->BeginFigure(p, D2D1_FIGURE_BEGIN_FILLED);
            open = true;
            close = 0;
        }
        else if (kind == Gdiplus::PathPointTypeLine && open)
        {
            sink->AddLine(p);
            close = (types[i] & 0x80) ? 1 : 0;
        }
        else if (kind == Gdiplus::PathPointTypeBezier && open && i + 2 < n)
        {
            sink->AddBezier({p, {points[i + 1].X, points[i + 1].Y}, {points[i + 2].X, points[i + 2].Y}});
            close = (types[i + 2] & 0x80) ? 1 : 0;
            i += 2;
        }
    }
    if (open) sink->EndFigure(close == 1 ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    // Errors made while writing the figures surface at Close, so the geometry is stored only after
    // this succeeds.
    HRESULT hr = sink->Close();
    sink->Release();
    if (FAILED(hr))
    {
        geometry->Release();
        return nullptr;
    }
    m_pGeometry = geometry;
    return m_pGeometry;
}

// ---------------------------------------------------------------------------------------------
// DxTextRendererTarget

DxTextRendererTarget::DxTextRendererTarget(ID2D1RenderTarget* target, int count, ID2D1Brush* brush,
                                           const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
    : m_refs(1), m_pTarget(target), m_count(count), m_pBrush(brush), m_pPositions(positions), m_pMatrix(matrix)
{
    if (m_pTarget) m_pTarget->AddRef();
}

DxTextRendererTarget::~DxTextRendererTarget()
{
    if (m_pTarget) m_pTarget->Release();
}

HRESULT DxTextRendererTarget::QueryInterface(REFIID, void** object)
{
    if (object) *object = nullptr;
    return E_NOTIMPL;
}

ULONG DxTextRendererTarget::AddRef()
{
    return ++m_refs;
}

ULONG DxTextRendererTarget::Release()
{
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT DxTextRendererTarget::IsPixelSnappingDisabled(void*, BOOL* disabled)
{
    if (disabled) *disabled = FALSE;
    return S_OK;
}

// Layout is told there is no transform and one pixel per unit; the matrix given to the constructor
// is applied in DrawGlyphRun instead.
HRESULT DxTextRendererTarget::GetCurrentTransform(void*, DWRITE_MATRIX* transform)
{
    if (transform) *transform = {1, 0, 0, 1, 0, 0};
    return S_OK;
}

HRESULT DxTextRendererTarget::GetPixelsPerDip(void*, FLOAT* pixelsPerDip)
{
    if (pixelsPerDip) *pixelsPerDip = 1.0f;
    return S_OK;
}

HRESULT DxTextRendererTarget::DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                           const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                           IUnknown*)
{
    if (!run || run->glyphCount == 0 || !m_pTarget) return S_OK;
    float sx = 1, sy = 1;
    D2D1_MATRIX_3X2_F saved;
    m_pTarget->GetTransform(&saved);
    if (m_pMatrix)
    {
        // The matrix's linear part about the baseline origin, before the target's transform.
        D2D1_MATRIX_3X2_F l = ToMatrix(m_pMatrix);
        l._31 = l._32 = 0;
        D2D1_MATRIX_3X2_F to{1, 0, 0, 1, -x, -y}, back{1, 0, 0, 1, x, y};
        // Moving the baseline origin to zero, applying the linear part and moving back keeps that
        // origin fixed, so only the glyphs around it are scaled or turned.
        D2D1_MATRIX_3X2_F m = Multiply(Multiply(Multiply(to, l), back), saved);
        m_pTarget->SetTransform(&m);
        // The changed target transform will also scale the glyph offsets, so they are divided by
        // these factors beforehand: with a factor of 2, a glyph meant to sit 20 units right gets
        // an offset of 10. Zero is replaced by 1 to avoid dividing by it.
        sx = l._11 != 0 ? l._11 : 1;
        sy = l._22 != 0 ? l._22 : 1;
    }
    if (m_pPositions && m_count > 0 && run->glyphCount > 1)
    {
        // Every glyph on its own position; glyphs past the last position keep their own advances
        // from it, so that a run longer than the text never reads past the positions.
        UINT32 n = run->glyphCount;
        std::vector<FLOAT> advances(n, 0.0f);
        std::vector<DWRITE_GLYPH_OFFSET> offsets(n);
        // With 5 glyphs and 3 positions, last is 2, and glyphs 3 and 4 go on from glyph 2. As
        // m_count is above zero here, last is never negative, the first glyph has a position, and
        // i - 1 below stays in range.
        UINT32 last = std::min<UINT32>(n, (UINT32)m_count) - 1;
        for (UINT32 i = 0; i < n; i++)
        {
            if (i <= last)
            {
                // The advances are all zero, so the offset alone places each glyph relative to the
                // origin. The vertical offset points up while target coordinates grow downwards,
                // hence y minus the position: a baseline at 100 and a position at 90 give 10.
                offsets[i] = {(m_pPositions[i].X - x) / sx, (y - m_pPositions[i].Y) / sy};
                continue;
            }
            offsets[i] = offsets[i - 1];
            offsets[i].advanceOffset += run->glyphAdvances ? run->glyphAdvances[i - 1] : 0.0f;
        }
        // The run is const and belongs to DirectWrite, so a shallow copy carries the new arrays;
        // they only need to live until the draw call returns.
        DWRITE_GLYPH_RUN placed = *run;
        placed.glyphAdvances = advances.data();
        placed.glyphOffsets = offsets.data();
        m_pTarget->DrawGlyphRun({x, y}, &placed, m_pBrush, mode);
    }
    else
    {
        m_pTarget->DrawGlyphRun({x, y}, run, m_pBrush, mode);
    }
    // Puts the caller's transform back, so the next run starts from it and matrices do not
    // accumulate.
    if (m_pMatrix) m_pTarget->SetTransform(&saved);
    return S_OK;
}
} // namespace eg_d2d
