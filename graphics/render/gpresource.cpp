// Native GDI+ pens, brushes, fonts, images and paths built from the drawing items.
#include "graphics/render/gpresource.h"

#include "base/zstring.h"
#include "base/zsystem.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace eg_gdiplus
{
using namespace eg_gi;

namespace
{
// The values 0 to 4 are those of Gdiplus::WrapMode, so the number is cast as it is: 3 gives
// WrapModeTileFlipXY. Others, such as -1 or 7, become WrapModeTile.
Gdiplus::WrapMode wrap_of(const eg_brush_ex* brush)
{
    int mode = brush->get_wrapmode_value();
    return (mode >= 0 && mode <= 4) ? (Gdiplus::WrapMode)mode : Gdiplus::WrapModeTile;
}

// The device type must be tested first, since the void* tells nothing about what is behind it. A
// GDI+ renderer that is not bound also gives null, and CreateNative then measures at 96 dpi.
Gdiplus::Graphics* graphics_of(IEsRenderer* renderer)
{
    if (!renderer || renderer->GetDeviceType() != egDeviceGdiplus) return nullptr;
    return static_cast<Gdiplus::Graphics*>(renderer->GetNativeObject());
}
} // namespace

// The matrix keeps red, green and blue and scales alpha: 51 gives 51 / 255 = 0.2, so a pixel of
// alpha 200 is drawn with 40. The caller owns the result and must delete it.
Gdiplus::ImageAttributes* CreateOpacityAttributes(BYTE alpha)
{
    Gdiplus::ColorMatrix matrix = {};
    matrix.m[0][0] = 1;
    matrix.m[1][1] = 1;
    matrix.m[2][2] = 1;
    matrix.m[3][3] = alpha / 255.0f;
    matrix.m[4][4] = 1;
    Gdiplus::ImageAttributes* attributes = new Gdiplus::ImageAttributes();
    attributes->SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeDefault);
    return attributes;
}

// ---------------------------------------------------------------------------------------------
// CGpBrush

CGpBrush::CGpBrush(eg_brush* source) : IEsBrush(source), m_pBrush(nullptr) {}

CGpBrush::~CGpBrush()
{
    delete m_pBrush;
}

// Takes ownership of the brush and frees the one before. The comparison keeps the current brush
// from being deleted when it is passed in again. Null is allowed and leaves no native brush.
void CGpBrush::SetNative(Gdiplus::Brush* brush)
{
    if (brush != m_pBrush) delete m_pBrush;
    m_pBrush = brush;
}

// Builds the brush at the first request and then returns the stored one, so later changes of the
// source arrive through Update, not here. Null can stand in for the renderer because the Create
// methods ignore that parameter.
Gdiplus::Brush* CGpBrush::GetNativeBrush()
{
    if (!m_pBrush) CreateByKind(nullptr);
    return m_pBrush;
}

// The kind test protects the cast below. For a source of another kind the method leaves the native
// brush as it is.
void CGpBrush::CreateSolid(IEsRenderer*)
{
    if (!m_pSource || m_pSource->get_brush_type() != egBrushSolid) return;
    eg_solide_brush* solid = static_cast<eg_solide_brush*>(m_pSource);
    SetNative(new Gdiplus::SolidBrush(Gdiplus::Color(solid->make_color(solid->get_color()))));
}

void CGpBrush::CreateHatch(IEsRenderer*)
{
    if (!m_pSource || m_pSource->get_brush_type() != egBrushHatch) return;
    eg_hatch_brush* hatch = static_cast<eg_hatch_brush*>(m_pSource);
    SetNative(new Gdiplus::HatchBrush((Gdiplus::HatchStyle)hatch->get_style(),
                                      Gdiplus::Color(hatch->make_color(hatch->get_fore_color())),
                                      Gdiplus::Color(hatch->make_color(hatch->get_back_color()))));
}

void CGpBrush::CreateTexture(IEsRenderer*)
{
    if (!m_pSource || m_pSource->get_brush_type() != egBrushTexture) return;
    eg_texture_brush* texture = static_cast<eg_texture_brush*>(m_pSource);
    Gdiplus::Image* image = texture->get_image();
    if (!image)
    {
        // Nothing to tile: drawing with this brush fails.
        SetNative(nullptr);
        return;
    }
    Gdiplus::TextureBrush* brush = nullptr;
    BYTE opacity = texture->get_transparency();
    if (opacity == 255)
    {
        brush = new Gdiplus::TextureBrush(image, wrap_of(texture));
    }
    else
    {
        // The constructor that takes attributes wants a rectangle and no wrap mode, so the whole
        // image is named as the source and the wrap mode is set afterwards.
        std::unique_ptr<Gdiplus::ImageAttributes> attributes(CreateOpacityAttributes(opacity));
        Gdiplus::RectF bounds;
        Gdiplus::Unit unit = Gdiplus::UnitPixel;
        image->GetBounds(&bounds, &unit);
        brush = new Gdiplus::TextureBrush(image, bounds, attributes.get());
        brush->SetWrapMode(wrap_of(texture));
    }
    brush->SetTransform(texture->get_transform_matrix());
    SetNative(brush);
}

// GDI+ takes colours and positions as two arrays, so the stops are split up. It wants the first
// position to be 0 and the last 1, as in 0, 0.3, 1. With fewer than two stops the brush keeps the
// colours it has. The cast is not tested here: both callers have already established the kind.
void CGpBrush::SetLineBlend(Gdiplus::LinearGradientBrush* brush)
{
    eg_linear_brush* linear = static_cast<eg_linear_brush*>(m_pSource);
    int count = linear->get_stop_count();
    if (count < 2) return;
    const ES_GRADIENT_STOP* stops = linear->get_stops();
    std::vector<Gdiplus::Color> colors(count);
    std::vector<Gdiplus::REAL> positions(count);
    for (int i = 0; i < count; i++)
    {
        colors[i] = Gdiplus::Color(linear->make_color(stops[i].color));
        positions[i] = stops[i].position;
    }
    brush->SetInterpolationColors(colors.data(), positions.data(), count);
}

void CGpBrush::CreateLinearGradient(IEsRenderer*)
{
    if (!m_pSource || m_pSource->get_brush_type() != egBrushLinearGradient) return;
    eg_linear_brush* linear = static_cast<eg_linear_brush*>(m_pSource);
    // The gradient's rotation lives in the brush transform, not in the angle.
    Gdiplus::LinearGradientBrush* brush = new Gdiplus::LinearGradientBrush(
        linear->get_rect(), Gdiplus::Color(linear->make_color(linear->get_start_color())),
        Gdiplus::Color(linear->make_color(linear->get_end_color())), 0.0f, FALSE);
    brush->SetWrapMode(wrap_of(linear));
    // With two or more stops this replaces the start and end colours given to the constructor.
    SetLineBlend(brush);
    brush->SetTransform(linear->get_transform_matrix());
    brush->SetGammaCorrection(linear->get_gamma() ? TRUE : FALSE);
    SetNative(brush);
}

// Makes no GDI+ brush: CGpRender recognises a path gradient before it asks for a native brush and
// paints it by software.
void CGpBrush::CreateGradient(IEsRenderer*) {}

// Brings the native brush in line with a changed source, by setters where they suffice and by a
// new brush otherwise. The casts of m_pBrush hold only while the source is of the kind the native
// brush was built for.
void CGpBrush::Update(IEsRenderer* renderer)
{
    if (!m_pSource) return;
    WORD flags = m_pSource->get_flags();
    switch (m_pSource->get_brush_type())
    {
    case egBrushSolid:
        if (m_pBrush)
        {
            eg_solide_brush* solid = static_cast<eg_solide_brush*>(m_pSource);
            static_cast<Gdiplus::SolidBrush*>(m_pBrush)->SetColor(
                Gdiplus::Color(solid->make_color(solid->get_color())));
        }
        else
        {
            CreateSolid(renderer);
        }
        break;
    case egBrushHatch:
        // GDI+ has no setters for a hatch brush, so it is built anew whatever the flags say.
        CreateHatch(renderer);
        break;
    case egBrushTexture:
        // Opacity is worked into a texture brush when it is made, so changing it takes a new one.
        // A missing brush, for instance because there was no image before, is also tried again
        // here.
        if (!m_pBrush || (flags & (egBrushChangeTransparency | egBrushChangeColor)))
        {
            CreateTexture(renderer);
        }
        else
        {
            eg_texture_brush* texture = static_cast<eg_texture_brush*>(m_pSource);
            Gdiplus::TextureBrush* brush = static_cast<Gdiplus::TextureBrush*>(m_pBrush);
            if (flags & egBrushChangeWrapMode) brush->SetWrapMode(wrap_of(texture));
            if (flags & egBrushChangeTransform) brush->SetTransform(texture->get_transform_matrix());
        }
        break;
    case egBrushLinearGradient:
        // A brush built now already reflects the source, so the flags matter only for one that
        // exists.
        if (!m_pBrush)
        {
            CreateLinearGradient(renderer);
        }
        else
        {
            eg_linear_brush* linear = static_cast<eg_linear_brush*>(m_pSource);
            Gdiplus::LinearGradientBrush* brush = static_cast<Gdiplus::LinearGradientBrush*>(m_pBrush);
            if (flags & (egBrushChangeTransparency | egBrushChangeStops)) SetLineBlend(brush);
            if (flags & (egBrushChangeTransform | egBrushChangeGamma))
                brush->SetTransform(linear->get_transform_matrix());
            if (flags & egBrushChangeColor) brush->SetGammaCorrection(linear->get_gamma() ? TRUE : FALSE);
            if (flags & egBrushChangeWrapMode) brush->SetWrapMode(wrap_of(linear));
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// CGpPen

CGpPen::CGpPen(eg_pen* source) : IEsPen(source), m_pPen(nullptr) {}

CGpPen::~CGpPen()
{
    delete m_pPen;
}

// SetDashPattern switches the pen to the custom style by itself. A custom style with no pattern,
// or with a count of 0, falls back to a solid line. Both callers have made sure that m_pSource is
// not null.
void CGpPen::ApplyDash(Gdiplus::Pen* pen)
{
    int style = m_pSource->get_dash_style();
    if (style == Gdiplus::DashStyleCustom)
    {
        if (m_pSource->get_dash_pattern() && m_pSource->get_dash_pattern_count() > 0)
            pen->SetDashPattern(m_pSource->get_dash_pattern(), m_pSource->get_dash_pattern_count());
        else
            pen->SetDashStyle(Gdiplus::DashStyleSolid);
    }
    else
    {
        pen->SetDashStyle((Gdiplus::DashStyle)style);
        pen->SetDashOffset(m_pSource->get_dash_offset());
    }
}

// Builds the pen at the first request and keeps it. Without a source or a usable brush it returns
// null and stores nothing, so a later call can still succeed.
Gdiplus::Pen* CGpPen::GetNativePen()
{
    if (m_pPen || !m_pSource) return m_pPen;
    eg_brush* brush = m_pSource->get_brush();
    if (!brush) return nullptr;
    Gdiplus::Pen* pen = nullptr;
    if (brush->get_brush_type() == egBrushSolid)
    {
        eg_solide_brush* solid = static_cast<eg_solide_brush*>(brush);
        pen = new Gdiplus::Pen(Gdiplus::Color(solid->make_color(solid->get_color())), m_pSource->get_width());
    }
    else
    {
        // The GDI+ pen takes its own copy of the brush, so the temporary one may go at the end of
        // this block.
        CGpBrush temporary(brush);
        Gdiplus::Brush* native = temporary.GetNativeBrush();
        if (!native) return nullptr;
        pen = new Gdiplus::Pen(native, m_pSource->get_width());
    }
    // A new GDI+ pen is solid already, so the dash settings are touched only for other styles.
    if (m_pSource->get_dash_style() != Gdiplus::DashStyleSolid) ApplyDash(pen);
    pen->SetMiterLimit(m_pSource->get_miter_limit());
    pen->SetStartCap((Gdiplus::LineCap)m_pSource->get_start_cap());
    pen->SetEndCap((Gdiplus::LineCap)m_pSource->get_end_cap());
    pen->SetDashCap((Gdiplus::DashCap)m_pSource->get_dash_cap());
    pen->SetLineJoin((Gdiplus::LineJoin)m_pSource->get_line_join());
    pen->SetAlignment((Gdiplus::PenAlignment)m_pSource->get_alignment());
    // The nib's shape: a scaled or turned pen strokes across and along a path differently.
    if (const Gdiplus::Matrix* nib = m_pSource->get_transform()) pen->SetTransform(nib);
    m_pPen = pen;
    return m_pPen;
}

// With no native pen there is nothing to do, as GetNativePen will read the current settings when
// it builds one. Otherwise the flags pick the setters, and the pen object itself stays the same.
void CGpPen::Update(IEsRenderer*)
{
    if (!m_pSource || !m_pPen) return;
    WORD flags = m_pSource->get_changes();
    eg_brush* brush = m_pSource->get_brush();
    if ((flags & egPenChangeColor) && brush && brush->get_brush_type() == egBrushSolid)
    {
        eg_solide_brush* solid = static_cast<eg_solide_brush*>(brush);
        m_pPen->SetColor(Gdiplus::Color(solid->make_color(solid->get_color())));
    }
    if (flags & egPenChangeWidth) m_pPen->SetWidth(m_pSource->get_width());
    if (flags & egPenChangeMiterLimit) m_pPen->SetMiterLimit(m_pSource->get_miter_limit());
    if (flags & egPenChangeDash) ApplyDash(m_pPen);
    if (flags & egPenChangeStartCap) m_pPen->SetStartCap((Gdiplus::LineCap)m_pSource->get_start_cap());
    if (flags & egPenChangeEndCap) m_pPen->SetEndCap((Gdiplus::LineCap)m_pSource->get_end_cap());
    if (flags & egPenChangeDashCap) m_pPen->SetDashCap((Gdiplus::DashCap)m_pSource->get_dash_cap());
    if (flags & egPenChangeLineJoin) m_pPen->SetLineJoin((Gdiplus::LineJoin)m_pSource->get_line_join());
    if (flags & egPenChangeAlignment) m_pPen->SetAlignment((Gdiplus::PenAlignment)m_pSource->get_alignment());
    if (flags & egPenChangeTransform)
        if (const Gdiplus::Matrix* nib = m_pSource->get_transform()) m_pPen->SetTransform(nib);
}

// ---------------------------------------------------------------------------------------------
// CGpFont

namespace
{
Gdiplus::PrivateFontCollection* g_privateFonts = nullptr;
// Stays -1 until the load has run and then holds the number of families in the collection, 0 if
// the file is missing.
int g_privateFontState = -1;
std::once_flag g_privateFontsOnce;

// The collection is made and loaded once; a missing file leaves it empty and is not retried.
void load_private_fonts()
{
    std::call_once(g_privateFontsOnce,
                   []
                   {
                       // Being static, the holder keeps the collection alive after the lambda
                       // returns, so the plain pointer g_privateFonts stays valid and must not be
                       // deleted through.
                       static std::unique_ptr<Gdiplus::PrivateFontCollection> holder(
                           new Gdiplus::PrivateFontCollection());
                       g_privateFonts = holder.get();
                       zwstr path = zApiGetAppPath();
                       path += u"\\fonts\\RiZadez.ttf";
                       if (zApiFileExists(path.GetString())) g_privateFonts->AddFontFile(path.GetString());
                       g_privateFontState = g_privateFonts->GetFamilyCount();
                   });
}

// Compares nine units, the eight characters and the terminator, so a longer name such as "RI Zadez
// 2" fails at index 8. Upper and lower case differ.
bool is_private_face(const LOGFONTW& logfont)
{
    static const WCHAR name[] = u"RI Zadez";
    for (size_t i = 0; i < sizeof(name) / sizeof(name[0]); i++)
    {
        // Keeps the index inside lfFaceName, should the name above ever be longer than that field.
        if (i >= LF_FACESIZE) return false;
        if (logfont.lfFaceName[i] != name[i]) return false;
    }
    return true;
}
} // namespace

// Loads first, so the pointer is set even when the font file is missing; the collection is then
// empty.
Gdiplus::PrivateFontCollection* CGpFont::GetPrivateFontCollection()
{
    load_private_fonts();
    return g_privateFonts;
}

// Does not start the load: before the first font or collection request the answer is -1.
int CGpFont::GetPrivateFontState()
{
    return g_privateFontState;
}

// Splits the line height h in the proportions of the design units. With h 30, ascent 2000, descent
// 500 and spacing 3000 the results are 20, 5 and 5, which add up to h. The spacing must not be 0;
// CreateNative tests that before calling.
void CGpFont::ComputeMetrics(float h, UINT cellAscent, UINT cellDescent, UINT lineSpacing, float* ascent,
                             float* descent, float* leading)
{
    *ascent = h * (float)cellAscent / (float)lineSpacing;
    *descent = h * (float)cellDescent / (float)lineSpacing;
    *leading = h - *ascent - *descent;
}

namespace
{
// The native fonts this thread made, most recently used first. A text run's font item lives for
// one drawing, so without them every run would resolve its family and build its font again. An
// entry stands for everything the native font is made from: the face as named, the collection
// it is looked up in, the em size and the style; the families behind a name do not change while
// the program runs. Per thread, as a native font is not to be shared between threads.
struct NativeFontKey
{
    // One longer than the LOGFONTW field, so a name that fills the field without a terminator
    // still ends in zero here.
    WCHAR face[LF_FACESIZE + 1];
    const Gdiplus::FontCollection* collection;
    float emSize;
    int style;

    // The whole face array is compared, including what follows the terminator, so a key has to
    // start out zeroed or equal names could differ. Em sizes must match exactly: 12 and 12.5 are
    // two entries.
    bool operator==(const NativeFontKey& other) const
    {
        return collection == other.collection && emSize == other.emSize && style == other.style &&
               std::memcmp(face, other.face, sizeof(face)) == 0;
    }
};

struct NativeFont
{
    NativeFontKey key;
    // Shared with the CGpFont objects that use it, so a font dropped from the list lives on until
    // the last of them lets go.
    std::shared_ptr<Gdiplus::Font> font;
    // The family's cell metrics for the style, in design units.
    UINT ascent, descent, spacing;
};

// On a thread holding 32 fonts, another one pushes out the font unused for longest.
constexpr size_t kNativeFontsKept = 32;

std::vector<NativeFont>& thread_native_fonts()
{
    thread_local std::vector<NativeFont> fonts;
    return fonts;
}

// The cached font of the key, made when missing; null when the family is not found (not kept,
// so that it is looked up again). A font the family refuses (no size) is kept without metrics.
const NativeFont* native_font(const NativeFontKey& key)
{
    // The result points into this vector, and the next call on the thread may move or drop the
    // entry. Callers must take what they need at once, as CreateNative does by copying the shared
    // pointer.
    std::vector<NativeFont>& fonts = thread_native_fonts();
    for (size_t i = 0; i < fonts.size(); i++)
    {
        if (!(fonts[i].key == key)) continue;
        // Moves the hit to the front and shifts those before it back by one: with i = 2, A B C D
        // becomes C A B D.
        if (i > 0) std::rotate(fonts.begin(), fonts.begin() + (std::ptrdiff_t)i, fonts.begin() + (std::ptrdiff_t)i + 1);
        return &fonts.front();
    }
    Gdiplus::FontFamily family(key.face, key.collection);
    if (family.GetLastStatus() != Gdiplus::Ok) return nullptr;
    auto font = std::make_shared<Gdiplus::Font>(&family, key.emSize, key.style, Gdiplus::UnitPixel);
    NativeFont made{key, font, 0, 0, 0};
    // For a refused font the three metrics stay 0, and the zero spacing tells CreateNative to set
    // no metrics.
    if (font->GetLastStatus() == Gdiplus::Ok)
    {
        made.ascent = family.GetCellAscent(key.style);
        made.descent = family.GetCellDescent(key.style);
        made.spacing = family.GetLineSpacing(key.style);
    }
    // The last entry is the least recently used, because hits and new fonts go to the front.
    // Dropping it before the insert holds the list at its limit.
    if (fonts.size() >= kNativeFontsKept) fonts.pop_back();
    fonts.insert(fonts.begin(), std::move(made));
    return &fonts.front();
}
} // namespace

CGpFont::CGpFont(IEsRenderer* renderer, eg_win_font* source) : IEsFont(source)
{
    CreateNative(renderer);
}

CGpFont::~CGpFont() = default;

// Looks the font up again from the source's present values; one used recently on this thread comes
// from the list.
void CGpFont::Update(IEsRenderer* renderer)
{
    CreateNative(renderer);
}

void CGpFont::CreateNative(IEsRenderer* renderer)
{
    // Let go first, so no outdated font remains when the source or the family is missing.
    m_pFont.reset();
    if (!m_pSource) return;
    // Has to come before g_privateFontState is read below: it would still be -1, and the private
    // face would be looked up among the installed fonts.
    load_private_fonts();
    const LOGFONTW& logfont = m_pSource->get_logfont();
    NativeFontKey key = {};
    for (int i = 0; i < LF_FACESIZE && logfont.lfFaceName[i]; i++)
        key.face[i] = logfont.lfFaceName[i];
    // The private collection is used when it holds exactly one family and the face name matches.
    // Null makes GDI+ search the installed fonts.
    key.collection = (g_privateFontState == 1 && is_private_face(logfont)) ? g_privateFonts : nullptr;
    key.emSize = m_pSource->get_em_size();
    key.style = m_pSource->get_style();
    const NativeFont* native = native_font(key);
    if (!native) return;
    m_pFont = native->font;
    // Stops before ComputeMetrics would divide by zero; the source item keeps the metrics it had.
    if (native->spacing == 0) return;
    Gdiplus::Graphics* graphics = graphics_of(renderer);
    float h = graphics ? m_pFont->GetHeight(graphics) : m_pFont->GetHeight(96.0f);
    float ascent, descent, leading;
    ComputeMetrics(h, native->ascent, native->descent, native->spacing, &ascent, &descent, &leading);
    // The metrics go back into the source item, so code that holds just the item can read them.
    m_pSource->set_metrics(ascent, descent, leading);
}

// ---------------------------------------------------------------------------------------------

Gdiplus::Image* CGpImage::GetNativeImage() const
{
    // The image belongs to the source item. It is fetched anew on each call and not stored, so a
    // replaced image is seen at once; callers must not delete it.
    return m_pSource ? m_pSource->get_image() : nullptr;
}

// Borrowed from the source item in the same way, which is why the software gradient transforms a
// clone and not this path.
Gdiplus::GraphicsPath* CGpPath::GetNativePath() const
{
    return m_pSource ? m_pSource->get_path() : nullptr;
}
} // namespace eg_gdiplus
