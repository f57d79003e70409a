// Brushes: solid, hatch (our own 8 x 8 cells), texture, linear and path gradients.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <cfloat>
#include <numbers>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// Hatch cells, one byte a row, bit 7 the leftmost pixel; a set bit shows the fore colour.
const BYTE kHatch[HatchStyleTotal][8] = {
    {0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // horizontal
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // backward diagonal
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // diagonal cross
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, // 5 %
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, // 10 %
    {0x88, 0x10, 0x22, 0x01, 0x88, 0x10, 0x22, 0x01}, // 20 %
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}, // 25 %
    {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}, // 30 %
    {0xAA, 0x54, 0xAA, 0x45, 0xAA, 0x54, 0xAA, 0x45}, // 40 %
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, // 50 %
    {0x55, 0xAB, 0x55, 0xBA, 0x55, 0xAB, 0x55, 0xBA}, // 60 %
    {0x77, 0xDD, 0x77, 0x5D, 0x77, 0xDD, 0x77, 0x5D}, // 70 %
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}, // 75 %
    {0x77, 0xFD, 0xDD, 0xDF, 0x77, 0xFD, 0xDD, 0xDF}, // 80 %
    {0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF}, // 90 %
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, // light downward diagonal
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}, // light upward diagonal
    {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}, // dark downward diagonal
    {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}, // dark upward diagonal
    {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83}, // wide downward diagonal
    {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1}, // wide upward diagonal
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}, // light vertical
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}, // light horizontal
    {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}, // narrow vertical
    {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}, // narrow horizontal
    {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}, // dark vertical
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // dark horizontal
    {0x00, 0x00, 0x00, 0x00, 0x88, 0x44, 0x22, 0x11}, // dashed downward diagonal
    {0x00, 0x00, 0x00, 0x00, 0x11, 0x22, 0x44, 0x88}, // dashed upward diagonal
    {0xF0, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00}, // dashed horizontal
    {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}, // dashed vertical
    {0x80, 0x04, 0x20, 0x01, 0x08, 0x40, 0x02, 0x10}, // small confetti
    {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D}, // large confetti
    {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}, // zigzag
    {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03}, // wave
    {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81}, // diagonal brick
    {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}, // horizontal brick
    {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51}, // weave
    {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}, // plaid
    {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01}, // divot
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, // dotted grid
    {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00}, // dotted diamond
    {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01}, // shingle
    {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99}, // trellis
    {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8}, // sphere
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // small grid
    {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}, // small checker board
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}, // large checker board
    {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}, // outlined diamond
    {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00}, // solid diamond
};

// Blends the four 8-bit channels one by one, alpha included, on colours that are not
// premultiplied. t is clamped first, so a blend factor outside 0 to 1 gives one of the two end
// colours. Example: channels 0 and 255 at t = 0.5 give 127.5, which rounds to 128.
ARGB Lerp(ARGB a, ARGB b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    ARGB out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        ARGB c = (ARGB)std::clamp((int)std::lround(ca + (cb - ca) * t), 0, 255);
        out |= c << shift;
    }
    return out;
}

// Maps a position along the gradient to a blend factor by linear interpolation between
// neighbouring entries. With fewer than two factors the position itself is the answer, so a single
// stored factor leaves the blend linear. Example: positions 0, 0.5, 1 with factors 0, 1, 0 turn t
// = 0.25 into 0.5.
double BlendFactor(const GradientBlend& b, double t)
{
    if (b.factors.size() < 2) return t;
    if (t <= b.positions.front()) return b.factors.front();
    for (size_t i = 1; i < b.positions.size(); ++i)
        if (t <= b.positions[i])
        {
            // Any t up to positions[i - 1] has been answered by an earlier step. Of two equal
            // positions the first therefore supplies the factor at that exact spot, and the second
            // starts the next segment, which gives a hard step.
            double span = b.positions[i] - b.positions[i - 1];
            double f = span > 0 ? (t - b.positions[i - 1]) / span : 1.0;
            return b.factors[i - 1] + (b.factors[i] - b.factors[i - 1]) * f;
        }
    return b.factors.back();
}

// Blend factors and preset colours exclude each other: storing one set clears the other, and the
// readers rely on that. Arguments are checked before anything is written, so a refused call keeps
// the old blend. A single entry is accepted at any position; from two on, the ends must be exactly
// 0 and 1.
Status SetFactors(GradientBlend& b, const REAL* factors, const REAL* positions, INT count)
{
    if (!factors || !positions || count < 1) return InvalidParameter;
    if (count >= 2 && (positions[0] != 0.0f || positions[count - 1] != 1.0f)) return InvalidParameter;
    b.factors.assign(factors, factors + count);
    b.positions.assign(positions, positions + count);
    b.presetColors.clear();
    b.presetPositions.clear();
    return Ok;
}

// The counterpart of SetFactors: it needs at least two colours with end positions of exactly 0 and
// 1, and drops the factors once the input has passed.
Status SetPresets(GradientBlend& b, const Color* colors, const REAL* positions, INT count)
{
    if (!colors || !positions || count < 2 || positions[0] != 0.0f || positions[count - 1] != 1.0f)
        return InvalidParameter;
    b.presetColors.clear();
    for (INT i = 0; i < count; ++i)
        b.presetColors.push_back(colors[i].GetValue());
    b.presetPositions.assign(positions, positions + count);
    b.factors.clear();
    b.positions.clear();
    return Ok;
}

// A brush without presets and a count that is too small both give InvalidParameter, whereas
// GetFactors answers InsufficientBuffer for a short buffer. A larger count is fine; entries past
// the stored ones stay untouched.
Status GetPresets(const GradientBlend& b, Color* colors, REAL* positions, INT count)
{
    if (!colors || !positions || b.presetColors.empty() || count < (INT)b.presetColors.size())
        return InvalidParameter;
    for (size_t i = 0; i < b.presetColors.size(); ++i)
    {
        colors[i] = Color(b.presetColors[i]);
        positions[i] = b.presetPositions[i];
    }
    return Ok;
}

Status GetFactors(const GradientBlend& b, REAL* factors, REAL* positions, INT count)
{
    if (!factors || !positions) return InvalidParameter;
    // With no factors stored the caller gets one entry, factor 1 at position 1. This agrees with
    // GetBlendCount, which reports 1 in that state, so a buffer sized by that count is big enough.
    if (b.factors.empty())
    {
        if (count < 1) return InsufficientBuffer;
        factors[0] = 1.0f;
        positions[0] = 1.0f;
        return Ok;
    }
    if (count < (INT)b.factors.size()) return InsufficientBuffer;
    std::copy(b.factors.begin(), b.factors.end(), factors);
    std::copy(b.positions.begin(), b.positions.end(), positions);
    return Ok;
}

bool OutOfUnitRange(double focus, double scale)
{
    return focus < 0 || focus > 1 || scale < 0 || scale > 1;
}

// Bell blend: a smooth rise to `scale` at `focus` and a smooth fall after it.
Status BellShape(GradientBlend& b, double focus, double scale)
{
    if (OutOfUnitRange(focus, scale)) return InvalidParameter;
    const int n = 16;
    b.factors.clear();
    b.positions.clear();
    b.presetColors.clear();
    b.presetPositions.clear();
    // An error-function curve rescaled to run exactly from 0 to 1: the inner quotient is -1 at u =
    // 0 and 1 at u = 1, so curve(0) = 0, curve(0.5) = 0.5 and curve(1) = 1.
    auto curve = [](double u) { return (std::erf((u - 0.5) * 4.0) / std::erf(2.0) + 1.0) / 2.0; };
    if (focus > 0)
        for (int i = 0; i <= n; ++i)
        {
            double u = (double)i / n;
            b.positions.push_back((REAL)(u * focus));
            b.factors.push_back((REAL)(curve(u) * scale));
        }
    // The falling half skips its first sample when a rising half exists, because the peak is
    // already stored. A focus of 0.5 gives 17 + 16 = 33 entries; a focus of 0 or 1 has one half
    // only and gives 17.
    if (focus < 1)
        for (int i = (focus > 0 ? 1 : 0); i <= n; ++i)
        {
            double u = (double)i / n;
            b.positions.push_back((REAL)(focus + u * (1 - focus)));
            b.factors.push_back((REAL)((1 - curve(u)) * scale));
        }
    // Rounding in focus + u * (1 - focus) could leave the last position just off 1. Pinning both
    // ends lets values read back with GetFactors pass the exact comparison in SetFactors.
    b.positions.front() = 0.0f;
    b.positions.back() = 1.0f;
    return Ok;
}

// Two or three entries describe the shape. Focus 0.3 with scale 0.8 gives positions 0, 0.3, 1 and
// factors 0, 0.8, 0. At focus 0 or 1 the peak is itself an end, so the zero entry on that side is
// left out and positions still run from 0 to 1.
Status TriangularShape(GradientBlend& b, double focus, double scale)
{
    if (OutOfUnitRange(focus, scale)) return InvalidParameter;
    b.factors.clear();
    b.positions.clear();
    b.presetColors.clear();
    b.presetPositions.clear();
    if (focus > 0)
    {
        b.positions.push_back(0.0f);
        b.factors.push_back(0.0f);
    }
    b.positions.push_back((REAL)focus);
    b.factors.push_back((REAL)scale);
    if (focus < 1)
    {
        b.positions.push_back(1.0f);
        b.factors.push_back(0.0f);
    }
    return Ok;
}

} // namespace
} // namespace detail

// ---------------------------------------------------------------- Brush

Brush::~Brush() = default;

GDIPLUS_LAST_STATUS(Brush)

// ---------------------------------------------------------------- SolidBrush

SolidBrush::SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), color_(color) {}

// The copy is allocated with new and belongs to the caller.
Brush* SolidBrush::Clone() const
{
    return new SolidBrush(*this);
}

Status SolidBrush::GetColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    *color = color_;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    color_ = color;
    return Ok;
}

// ---------------------------------------------------------------- HatchBrush

HatchBrush::HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor)
    : Brush(BrushTypeHatchFill), style_(hatchStyle), fore_(foreColor), back_(backColor)
{
    // A constructor has no return value, so a bad style is reported through lastResult_. The
    // fallback keeps style_ a valid index into the hatch table.
    if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax)
    {
        style_ = HatchStyleHorizontal;
        lastResult_ = InvalidParameter;
    }
}

Brush* HatchBrush::Clone() const
{
    return new HatchBrush(*this);
}

HatchStyle HatchBrush::GetHatchStyle() const
{
    return style_;
}

Status HatchBrush::GetForegroundColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    *color = fore_;
    return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    *color = back_;
    return Ok;
}

BYTE HatchBrush::PatternRow(HatchStyle style, INT row)
{
    if (style < HatchStyleMin || style > HatchStyleMax) return 0;
    return kHatch[style][row & 7];
}

// Renders one hatch cell as an 8 x 8 image surface. The caller owns the result and must destroy
// it; null means that the surface could not be made.
cairo_surface_t* detail::HatchSurface(HatchStyle style, ARGB fore, ARGB back)
{
    cairo_surface_t* s = NewSurface(8, 8);
    if (!s) return nullptr;
    // Cairo's pixels with alpha hold colour already multiplied by alpha, so both colours are
    // converted once here and then written unchanged.
    uint32_t f = Premultiply(fore), b = Premultiply(back);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 8; ++y)
    {
        // Rows are found by the stride that cairo reports, which may be larger than eight pixels
        // of four bytes.
        uint32_t* row = reinterpret_cast<uint32_t*>(data + (size_t)y * stride);
        BYTE bits = HatchBrush::PatternRow(style, y);
        for (int x = 0; x < 8; ++x)
            row[x] = (bits & (0x80 >> x)) ? f : b;
    }
    // The pixels were written behind cairo's back; without this call it could go on using what it
    // had cached for the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

// ---------------------------------------------------------------- TransformedBrush

Status TransformedBrush::SetTransform(const Matrix* matrix)
{
    if (!matrix) return SetStatus(InvalidParameter);
    transform_ = *matrix;
    return Ok;
}

GDIPLUS_TRANSFORM_STEPS(TransformedBrush)

Status TransformedBrush::SetWrapMode(WrapMode wrapMode)
{
    // The upper bound is a member because it depends on the kind of brush: texture brushes are
    // built with a range up to WrapModeClamp, linear gradients with one that ends at
    // WrapModeTileFlipXY.
    return SetStatus(PutInRange(wrapMode_, wrapMode, WrapModeTile, lastWrapMode_));
}

WrapMode TransformedBrush::GetWrapMode() const
{
    return wrapMode_;
}

// ---------------------------------------------------------------- TextureBrush

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    Init(image, wrapMode, nullptr, nullptr);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    Init(image, wrapMode, &dstRect, nullptr);
}

TextureBrush::TextureBrush(Image* image, const RectF& dstRect, const ImageAttributes* imageAttributes)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    // This form has no wrap argument, so the mode comes from the image attributes, or is plain
    // tiling when there are none.
    Init(image, imageAttributes ? imageAttributes->GetWrapModeInternal() : WrapModeTile, &dstRect,
         imageAttributes);
}

TextureBrush::TextureBrush(Image* image, const Rect& dstRect, const ImageAttributes* imageAttributes)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    RectF r((REAL)dstRect.X, (REAL)dstRect.Y, (REAL)dstRect.Width, (REAL)dstRect.Height);
    Init(image, imageAttributes ? imageAttributes->GetWrapModeInternal() : WrapModeTile, &r, imageAttributes);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    RectF r((REAL)dstRect.X, (REAL)dstRect.Y, (REAL)dstRect.Width, (REAL)dstRect.Height);
    Init(image, wrapMode, &r, nullptr);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth,
                           REAL dstHeight)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    RectF r(dstX, dstY, dstWidth, dstHeight);
    Init(image, wrapMode, &r, nullptr);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, INT dstX, INT dstY, INT dstWidth, INT dstHeight)
    : TransformedBrush(BrushTypeTextureFill, WrapModeTile, WrapModeClamp)
{
    RectF r((REAL)dstX, (REAL)dstY, (REAL)dstWidth, (REAL)dstHeight);
    Init(image, wrapMode, &r, nullptr);
}

// The texture has a single owner, so the copy needs its own clone. A brush whose construction
// failed has no texture, and its copy has none either. The const_cast is there because Clone is
// called through a non-const pointer.
TextureBrush::TextureBrush(const TextureBrush& other)
    : TransformedBrush(other)
{
    if (other.texture_) texture_.reset(const_cast<Image*>(other.texture_.get())->Clone());
}

TextureBrush::~TextureBrush() = default;

// Common tail of the public constructors other than the copy constructor. Each failure sets
// lastResult_ and returns with texture_ empty, after which GetImage and TexturePattern answer
// null. A wrap mode out of range is replaced by tiling without an error. A null src skips the
// bounds check.
void TextureBrush::Init(Image* image, WrapMode wrapMode, const RectF* src, const ImageAttributes* attributes)
{
    wrapMode_ = (wrapMode >= WrapModeTile && wrapMode <= WrapModeClamp) ? wrapMode : WrapModeTile;
    if (!image)
    {
        lastResult_ = InvalidParameter;
        return;
    }
    if (src)
    {
        // The rectangle must lie within the picture.
        UINT w = image->GetWidth(), h = image->GetHeight();
        // Half a pixel of slack on the right and bottom absorbs rounding in float rectangles. In a
        // picture 100 wide, X = 10 with Width = 90.4 passes, while Width = 90.6 is refused. The
        // left and top edges get no slack, and an empty rectangle is refused.
        if (src->X < 0 || src->Y < 0 || src->Width <= 0 || src->Height <= 0 ||
            src->X + src->Width > (REAL)w + 0.5f || src->Y + src->Height > (REAL)h + 0.5f)
        {
            lastResult_ = OutOfMemory;
            return;
        }
    }
    Bitmap* copy = CopyImageRegion(*image, src, attributes);
    if (!copy)
    {
        // The picture's own status tells the two causes apart: an image already in error is
        // reported as a bad parameter, anything else as lack of memory.
        lastResult_ = image->GetLastStatus() != Ok ? InvalidParameter : OutOfMemory;
        return;
    }
    texture_.reset(copy);
}

Brush* TextureBrush::Clone() const
{
    return new TextureBrush(*this);
}


Image* TextureBrush::GetImage() const
{
    // Hands out a fresh clone that the caller must delete, so changes to it do not reach the
    // brush. Null means that construction failed.
    if (!texture_) return nullptr;
    return const_cast<Image*>(texture_.get())->Clone();
}

// Turns the brush's texture and wrap mode into a cairo pattern that the caller must destroy. Plain
// tiling, flipping on both axes and clamping map onto cairo extend modes; flipping on one axis has
// no such mode and needs a double-sized tile. The brush transform is not applied here.
cairo_pattern_t* detail::TexturePattern(const TextureBrush& brush, InterpolationMode mode)
{
    const Image* tex = brush.Texture();
    if (!tex) return nullptr;
    ImageData& data = const_cast<Image*>(tex)->Data();
    cairo_surface_t* src = data.Source();
    if (!src) return nullptr;
    int w = data.width, h = data.height;
    WrapMode wrap = brush.GetWrapMode();
    cairo_surface_t* tile = nullptr;
    cairo_extend_t extend = CAIRO_EXTEND_REPEAT;
    if (wrap == WrapModeTileFlipX || wrap == WrapModeTileFlipY)
    {
        // One tile and its mirror image, repeated.
        bool fx = wrap == WrapModeTileFlipX;
        // The tile doubles along the flipped axis only: a 10 x 6 texture becomes 20 x 6 for FlipX
        // and 10 x 12 for FlipY.
        tile = NewSurface(fx ? 2 * w : w, fx ? h : 2 * h);
        if (!tile) return nullptr;
        cairo_t* cr = cairo_create(tile);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_matrix_t m;
        if (fx)
            cairo_matrix_init(&m, -1, 0, 0, 1, 2 * w, 0);
        else
            cairo_matrix_init(&m, 1, 0, 0, -1, 0, 2 * h);
        // The matrix sends x to 2w - x, or y to 2h - y, so the second copy lands mirrored in the
        // empty half. With w = 10, column edge 3 goes to 17, and the two copies meet at 10 with
        // matching pixels.
        cairo_transform(cr, &m);
        // Cairo ties a source to the transformation in force when it is set, so the source must be
        // set again after the flip; painting with the earlier one would repeat the unflipped copy.
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    else
    {
        // Taking a reference gives this branch something to release, so the single
        // cairo_surface_destroy below is right for both branches and leaves the image's own
        // surface alive.
        tile = cairo_surface_reference(src);
        if (wrap == WrapModeTileFlipXY)
            extend = CAIRO_EXTEND_REFLECT;
        else if (wrap == WrapModeClamp)
            extend = CAIRO_EXTEND_NONE;
    }
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
    // The pattern holds its own reference to the surface, so the local one can go now.
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(p, extend);
    cairo_pattern_set_filter(p, mode == InterpolationModeNearestNeighbor ? CAIRO_FILTER_NEAREST
                                                                         : CAIRO_FILTER_GOOD);
    return p;
}

// ---------------------------------------------------------------- GradientBrush

Status GradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    // Stored only; LinearGradientBrush::Stops reads the flag when it builds the colour stops.
    gamma_ = useGammaCorrection;
    return Ok;
}

BOOL GradientBrush::GetGammaCorrection() const
{
    return gamma_;
}

// An unset blend counts as one entry, matching the single pair that GetBlend writes in that case.
INT GradientBrush::GetBlendCount() const
{
    return blend_.factors.empty() ? 1 : (INT)blend_.factors.size();
}

Status GradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetFactors(blend_, blendFactors, blendPositions, count));
}

Status GradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    return SetStatus(GetFactors(blend_, blendFactors, blendPositions, count));
}

INT GradientBrush::GetInterpolationColorCount() const
{
    return (INT)blend_.presetColors.size();
}

Status GradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetPresets(blend_, presetColors, blendPositions, count));
}

Status GradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const
{
    return SetStatus(GetPresets(blend_, presetColors, blendPositions, count));
}

Status GradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(BellShape(blend_, focus, scale));
}

Status GradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(TriangularShape(blend_, focus, scale));
}

// ---------------------------------------------------------------- LinearGradientBrush

LinearGradientBrush::LinearGradientBrush(const Color& color1, const Color& color2)
    // A linear gradient repeats in some way; clamping is not one of its modes.
    : GradientBrush(BrushTypeLinearGradient, WrapModeTile, WrapModeTileFlipXY), colors_{color1.GetValue(),
                                                                                        color2.GetValue()}
{
}

// Lays a square with sides as long as the line so that point1 is the middle of its left side, then
// turns it about point1 into the line's direction. For (0,0) to (3,4) the length is 5, the
// rectangle is (0, -2.5, 5, 5) and the turn is about 53.13 degrees, which carries (5,0) onto
// (3,4).
LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(color1, color2)
{
    double dx = point2.X - point1.X, dy = point2.Y - point1.Y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Coinciding points have no direction. The brush records the error and keeps a 1 x 1 rectangle
    // at the point, so its width and height are not zero.
    if (len <= 0)
    {
        lastResult_ = OutOfMemory;
        rect_ = RectF(point1.X, point1.Y, 1, 1);
        return;
    }
    rect_ = RectF(point1.X, point1.Y - (REAL)len / 2, (REAL)len, (REAL)len);
    transform_.RotateAt((REAL)(std::atan2(dy, dx) * 180.0 / std::numbers::pi), point1);
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1,
                                         const Color& color2)
    : LinearGradientBrush(PointF((REAL)point1.X, (REAL)point1.Y), PointF((REAL)point2.X, (REAL)point2.Y),
                          color1, color2)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(color1, color2)
{
    // The diagonal modes ask for a scalable angle, so the turn happens in a unit square and is
    // then stretched. The halfway colour then runs through the other two corners whatever the
    // rectangle's proportions. Horizontal and unknown modes share the default branch.
    switch (mode)
    {
    case LinearGradientModeVertical:
        InitAngle(rect, 90.0f, FALSE);
        break;
    case LinearGradientModeForwardDiagonal:
        InitAngle(rect, 45.0f, TRUE);
        break;
    case LinearGradientModeBackwardDiagonal:
        InitAngle(rect, 135.0f, TRUE);
        break;
    default:
        InitAngle(rect, 0.0f, FALSE);
        break;
    }
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : LinearGradientBrush(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height), color1,
                          color2, mode)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(color1, color2)
{
    InitAngle(rect, angle, isAngleScalable);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(RectF((REAL)rect.X, (REAL)rect.Y, (REAL)rect.Width, (REAL)rect.Height), color1,
                          color2, angle, isAngleScalable)
{
}

// Sets rect_ and works out transform_, which places the left-to-right gradient of that rectangle
// at the wanted angle. The zero-size test must come before the divisions by width and height
// below; such a brush keeps the identity transform and reports OutOfMemory.
void LinearGradientBrush::InitAngle(const RectF& rect, REAL angle, BOOL scalable)
{
    rect_ = rect;
    transform_.Reset();
    if (rect.Width == 0 || rect.Height == 0)
    {
        lastResult_ = OutOfMemory;
        return;
    }
    // The gradient runs along the rectangle's width; turned by the angle about the centre and
    // stretched so that the corners take the end colours.
    auto angleMatrix = [](double x, double y, double w, double h, double degrees)
    {
        Matrix m;
        double rad = degrees * std::numbers::pi / 180.0;
        double cx = x + w / 2, cy = y + h / 2;
        double c = std::cos(rad), s = std::sin(rad);
        // Half the rectangle's extent along the gradient direction. Two corners are enough, since
        // the opposite ones mirror them through the centre. For 100 x 50 at 90 degrees it is 25,
        // so scale is 25 / 50 = 0.5 and the 100-long gradient shrinks to the height of 50.
        double a =
            std::max(std::fabs((x - cx) * c + (y - cy) * s), std::fabs((x + w - cx) * c + (y - cy) * s));
        double scale = a / (w / 2);
        // With append order the steps act as written: centre to the origin, turn, scale, centre
        // back. Any other order would shift the gradient away from the rectangle's centre.
        m.Translate((REAL)-cx, (REAL)-cy, MatrixOrderAppend);
        m.Rotate((REAL)degrees, MatrixOrderAppend);
        m.Scale((REAL)scale, (REAL)scale, MatrixOrderAppend);
        m.Translate((REAL)cx, (REAL)cy, MatrixOrderAppend);
        return m;
    };
    // At whole turns the matrix would be the identity apart from rounding, so the transform that
    // was just reset is kept.
    if (std::fabs(std::fmod((double)angle, 360.0)) < 0.00005) return;
    if (!scalable)
    {
        transform_ = angleMatrix(rect.X, rect.Y, rect.Width, rect.Height, angle);
        return;
    }
    // In the unit square, then stretched back onto the rectangle.
    Matrix toUnit;
    toUnit.Translate(-rect.X, -rect.Y, MatrixOrderAppend);
    toUnit.Scale(1.0f / rect.Width, 1.0f / rect.Height, MatrixOrderAppend);
    Matrix unit = angleMatrix(0, 0, 1, 1, angle);
    Matrix fromUnit;
    fromUnit.Scale(rect.Width, rect.Height, MatrixOrderAppend);
    fromUnit.Translate(rect.X, rect.Y, MatrixOrderAppend);
    // Order matters: into the unit square, turn there, then back. For (10, 20, 100, 50) at 45
    // degrees the start point (10, 45) becomes (0, 0.5), the turn and the 1.414 scale take it to
    // (0, 0), and the way back gives (10, 20), the top-left corner.
    transform_ = toUnit;
    transform_.Multiply(&unit, MatrixOrderAppend);
    transform_.Multiply(&fromUnit, MatrixOrderAppend);
}

Brush* LinearGradientBrush::Clone() const
{
    return new LinearGradientBrush(*this);
}

// Preset colours take precedence in Stops, so these two show only while no presets are stored.
Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2)
{
    colors_[0] = color1.GetValue();
    colors_[1] = color2.GetValue();
    return Ok;
}

// The array must have room for two colours; there is no count to check.
Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors) return SetStatus(InvalidParameter);
    colors[0] = Color(colors_[0]);
    colors[1] = Color(colors_[1]);
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    *rect = rect_;
    return Ok;
}

Status LinearGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    *rect = Rect(GpRound(rect_.X), GpRound(rect_.Y), GpRound(rect_.Width), GpRound(rect_.Height));
    return Ok;
}

// Reduces the blend state to a sorted list of positions and colours. Presets win, then a blend of
// two or more factors, which mixes the two end colours at each position; otherwise the two end
// colours stand alone.
std::vector<std::pair<REAL, ARGB>> LinearGradientBrush::Stops() const
{
    std::vector<std::pair<REAL, ARGB>> stops;
    if (blend_.presetColors.size() >= 2)
    {
        for (size_t i = 0; i < blend_.presetColors.size(); ++i)
            stops.push_back({std::clamp(blend_.presetPositions[i], 0.0f, 1.0f), blend_.presetColors[i]});
    }
    else if (blend_.factors.size() >= 2)
    {
        for (size_t i = 0; i < blend_.factors.size(); ++i)
            stops.push_back({std::clamp(blend_.positions[i], 0.0f, 1.0f),
                             Lerp(colors_[0], colors_[1], blend_.factors[i])});
    }
    else
    {
        stops.push_back({0.0f, colors_[0]});
        stops.push_back({1.0f, colors_[1]});
    }
    // The sort has to be stable: stops at the same position keep their given order, and that order
    // decides which colour lies on which side of a hard step.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (gamma_)
    {
        // Blend in linear light: intermediate stops carry the gamma-corrected mixture.
        std::vector<std::pair<REAL, ARGB>> fine;
        // Approximates the transfer curve by a power of 2.2. Halfway between channel values 0 and
        // 255 the linear value is 0.5, which encodes to 186, where a plain blend would give 128.
        auto lin = [](double c) { return std::pow(c / 255.0, 2.2); };
        auto enc = [](double l)
        { return (ARGB)std::clamp((int)std::lround(std::pow(l, 1 / 2.2) * 255), 0, 255); };
        for (size_t i = 0; i + 1 < stops.size(); ++i)
        {
            ARGB a = stops[i].second, b = stops[i + 1].second;
            // Eight steps from each stop up to, but not including, the next, so n stops become 8 *
            // (n - 1) + 1, or 9 for a plain two-colour gradient. Between these points the consumer
            // can blend in the ordinary way and stay close to the curve.
            for (int k = 0; k < 8; ++k)
            {
                double t = k / 8.0;
                // Alpha is coverage rather than light, so it is blended linearly and only the
                // three colour channels go through the curve.
                ARGB c = Lerp(a, b, t) & 0xff000000;
                for (int shift = 0; shift < 24; shift += 8)
                {
                    double la = lin((a >> shift) & 0xff), lb = lin((b >> shift) & 0xff);
                    c |= enc(la + (lb - la) * t) << shift;
                }
                fine.push_back({(REAL)(stops[i].first + (stops[i + 1].first - stops[i].first) * t), c});
            }
        }
        // The loop emits the start of each interval, so the final stop has to be added by hand.
        fine.push_back(stops.back());
        return fine;
    }
    return stops;
}

// ---------------------------------------------------------------- PathGradientBrush

PathGradientBrush::PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode)
    : GradientBrush(BrushTypePathGradient, wrapMode, WrapModeClamp)
{
    if (!points || count < 2)
    {
        lastResult_ = OutOfMemory;
        // Even a failed brush gets a path object, because the copy constructor, GetGraphicsPath
        // and GetRectangle use path_ without a null test. The outline stays empty, which makes
        // ColorAt answer transparent.
        path_ = std::make_unique<GraphicsPath>();
        return;
    }
    path_ = std::make_unique<GraphicsPath>();
    path_->AddLines(points, count);
    path_->CloseFigure();
    InitOutline(points, count);
}

PathGradientBrush::PathGradientBrush(const Point* points, INT count, WrapMode wrapMode)
    : GradientBrush(BrushTypePathGradient, wrapMode, WrapModeClamp)
{
    path_ = std::make_unique<GraphicsPath>();
    if (!points || count < 2)
    {
        lastResult_ = OutOfMemory;
        return;
    }
    std::vector<PointF> p;
    for (INT i = 0; i < count; ++i)
        p.push_back(PointF((REAL)points[i].X, (REAL)points[i].Y));
    path_->AddLines(p.data(), count);
    path_->CloseFigure();
    InitOutline(p.data(), count);
}

PathGradientBrush::PathGradientBrush(const GraphicsPath* path)
    : GradientBrush(BrushTypePathGradient, WrapModeClamp, WrapModeClamp)
{
    path_ = std::make_unique<GraphicsPath>();
    if (!path || path->GetPointCount() < 2)
    {
        lastResult_ = OutOfMemory;
        return;
    }
    // The brush keeps a clone, so later edits to the caller's path have no effect. Null points
    // make InitOutline read the outline from path_, which therefore has to be set first.
    path_.reset(path->Clone());
    InitOutline(nullptr, 0);
}

// The path is cloned because each brush owns its own; the derived outline, bounds and centre are
// copied rather than worked out again, which also keeps a centre that the caller has moved.
PathGradientBrush::PathGradientBrush(const PathGradientBrush& other)
    : GradientBrush(other), path_(other.path_->Clone()), outline_(other.outline_),
      outlinePos_(other.outlinePos_), pointCount_(other.pointCount_), bounds_(other.bounds_),
      center_(other.center_), centerColor_(other.centerColor_), surround_(other.surround_),
      focusX_(other.focusX_), focusY_(other.focusY_)
{
}

PathGradientBrush::~PathGradientBrush() = default;

// Rebuilds all that is derived from the shape: outline_, outlinePos_, pointCount_, bounds_ and
// center_, and resets the surround colours. path_ must already hold the shape. outlinePos_ runs
// parallel to outline_ and gives each vertex a position in units of path points, which is how
// surround colours find their place.
void PathGradientBrush::InitOutline(const PointF* points, INT count)
{
    outline_.clear();
    outlinePos_.clear();
    if (points)
    {
        pointCount_ = count;
        for (INT i = 0; i < count; ++i)
        {
            outline_.push_back(points[i]);
            outlinePos_.push_back((REAL)i);
        }
    }
    else
    {
        // The first figure of the path, flattened; positions count the path's own points.
        const std::vector<PointF>& pts = path_->Points();
        const std::vector<BYTE>& tys = path_->Types();
        // Counts the points of the whole path, curve control points and later figures included; it
        // is also the upper limit for surround colours.
        pointCount_ = (INT)pts.size();
        for (size_t i = 0; i < pts.size(); ++i)
        {
            // The type byte also carries flags such as the one that closes a figure, so it is
            // masked before the comparison.
            BYTE t = tys[i] & PathPointTypePathTypeMask;
            if (i > 0 && t == PathPointTypeStart) break;
            if (t == PathPointTypeBezier && i + 2 < pts.size() && !outline_.empty())
            {
                std::vector<PointF> seg = {outline_.back(), pts[i], pts[i + 1], pts[i + 2]};
                std::vector<BYTE> segTypes = {PathPointTypeStart, PathPointTypeBezier, PathPointTypeBezier,
                                              PathPointTypeBezier};
                std::vector<Polyline> flat = FlattenFigures(seg, segTypes, 0.1);
                const std::vector<PointF>& fp = flat[0].points;
                double base = outlinePos_.back();
                // The first flattened point equals the vertex already stored, so it is skipped. A
                // curve uses up three path points, and its vertices share those three units
                // evenly: from base 0 with 6 segments, vertex 2 gets position 0 + 3 * 2 / 6 = 1.
                for (size_t k = 1; k < fp.size(); ++k)
                {
                    outline_.push_back(fp[k]);
                    outlinePos_.push_back((REAL)(base + 3.0 * k / (fp.size() - 1)));
                }
                // Together with the loop's own step this moves past all three points of the curve.
                i += 2;
            }
            else
            {
                outline_.push_back(pts[i]);
                outlinePos_.push_back((REAL)i);
            }
        }
    }
    path_->GetBounds(&bounds_);
    // Centre: the centroid of the outline's area (the mean of its points when it has none).
    double area = 0, cx = 0, cy = 0;
    size_t n = outline_.size();
    for (size_t i = 0; i < n; ++i)
    {
        const PointF& p0 = outline_[i];
        const PointF& p1 = outline_[(i + 1) % n];
        // Shoelace sum: area ends up as twice the signed area, so the centroid is the weighted sum
        // divided by 3 * area. The sign cancels, hence the winding direction is irrelevant. The
        // unit square gives area 2 and cx 3, so the centre is 3 / 6 = 0.5.
        double cross = (double)p0.X * p1.Y - (double)p1.X * p0.Y;
        area += cross;
        cx += (p0.X + p1.X) * cross;
        cy += (p0.Y + p1.Y) * cross;
    }
    if (std::fabs(area) > 1e-9)
        center_ = PointF((REAL)(cx / (3 * area)), (REAL)(cy / (3 * area)));
    else if (n > 0)
    {
        double sx = 0, sy = 0;
        for (const PointF& p : outline_)
            sx += p.X, sy += p.Y;
        center_ = PointF((REAL)(sx / n), (REAL)(sy / n));
    }
    // Back to a single opaque white surround colour, so callers that want to keep theirs must save
    // them first, as SetGraphicsPath does.
    surround_.assign(1, 0xffffffff);
}

Brush* PathGradientBrush::Clone() const
{
    return new PathGradientBrush(*this);
}

Status PathGradientBrush::GetCenterColor(Color* color) const
{
    if (!color) return SetStatus(InvalidParameter);
    *color = Color(centerColor_);
    return Ok;
}

Status PathGradientBrush::SetCenterColor(const Color& color)
{
    centerColor_ = color.GetValue();
    return Ok;
}

INT PathGradientBrush::GetPointCount() const
{
    return pointCount_;
}

INT PathGradientBrush::GetSurroundColorCount() const
{
    return (INT)surround_.size();
}

// count works both ways: on entry the room in the array, on success the number of colours written.
// A failed call writes neither.
Status PathGradientBrush::GetSurroundColors(Color* colors, INT* count) const
{
    if (!colors || !count || *count < (INT)surround_.size()) return SetStatus(InvalidParameter);
    for (size_t i = 0; i < surround_.size(); ++i)
        colors[i] = Color(surround_[i]);
    *count = (INT)surround_.size();
    return Ok;
}

// Fewer colours than points is allowed; ColorInside then uses the last colour for the remaining
// points.
Status PathGradientBrush::SetSurroundColors(const Color* colors, INT* count)
{
    if (!colors || !count || *count < 1 || *count > pointCount_) return SetStatus(InvalidParameter);
    surround_.clear();
    for (INT i = 0; i < *count; ++i)
        surround_.push_back(colors[i].GetValue());
    return Ok;
}

Status PathGradientBrush::GetGraphicsPath(GraphicsPath* path) const
{
    if (!path) return SetStatus(InvalidParameter);
    // The target is emptied first so that nothing it held mixes with the brush's path. The fill
    // mode is copied separately after that, since a reset puts it back to its default.
    path->Reset();
    path->AddPath(path_.get(), FALSE);
    path->SetFillMode(path_->GetFillMode());
    return Ok;
}

Status PathGradientBrush::SetGraphicsPath(const GraphicsPath* path)
{
    if (!path || path->GetPointCount() < 2) return SetStatus(InvalidParameter);
    std::vector<ARGB> keep = surround_;
    ARGB centre = centerColor_;
    path_.reset(path->Clone());
    InitOutline(nullptr, 0);
    centerColor_ = centre;
    // The old surround colours return only if the new path has enough points: five colours on a
    // four-point path are dropped in favour of the white set by InitOutline. The centre point is
    // computed anew, so one set by SetCenterPoint is lost, while blend, focus and wrap mode stay.
    if ((INT)keep.size() <= pointCount_) surround_ = keep;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(PointF* point) const
{
    if (!point) return SetStatus(InvalidParameter);
    *point = center_;
    return Ok;
}

Status PathGradientBrush::GetCenterPoint(Point* point) const
{
    if (!point) return SetStatus(InvalidParameter);
    *point = Point(GpRound(center_.X), GpRound(center_.Y));
    return Ok;
}

// Overrides the computed centroid until the path is replaced. A Sampler has its direction table
// built around the centre, so one built before this call does not fit the new centre.
Status PathGradientBrush::SetCenterPoint(const PointF& point)
{
    center_ = point;
    return Ok;
}

Status PathGradientBrush::SetCenterPoint(const Point& point)
{
    center_ = PointF((REAL)point.X, (REAL)point.Y);
    return Ok;
}

Status PathGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    return path_->GetBounds(rect);
}

Status PathGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect) return SetStatus(InvalidParameter);
    return path_->GetBounds(rect);
}

Status PathGradientBrush::GetFocusScales(REAL* xScale, REAL* yScale) const
{
    if (!xScale || !yScale) return SetStatus(InvalidParameter);
    *xScale = focusX_;
    *yScale = focusY_;
    return Ok;
}

// The scales are the fraction of the way from centre to outline that keeps the centre colour, 0
// meaning none; 0.5 for both fills the inner half. They are stored unchecked, and ColorInside
// limits their effect.
Status PathGradientBrush::SetFocusScales(REAL xScale, REAL yScale)
{
    focusX_ = xScale;
    focusY_ = yScale;
    return Ok;
}

REAL PathGradientBrush::BlendAt(REAL t, ARGB edge, ARGB* out) const
{
    // t: 0 on the outline, 1 at the centre.
    if (blend_.presetColors.size() >= 2)
    {
        // Presets run from the outline to the centre and replace both the surround and the centre
        // colour, so edge is ignored here. The return value is t itself; in the other branch it is
        // the blend factor.
        const std::vector<REAL>& p = blend_.presetPositions;
        const std::vector<ARGB>& c = blend_.presetColors;
        if (t <= p.front())
            *out = c.front();
        else if (t >= p.back())
            *out = c.back();
        else
            for (size_t i = 1; i < p.size(); ++i)
                if (t <= p[i])
                {
                    double span = p[i] - p[i - 1];
                    *out = Lerp(c[i - 1], c[i], span > 0 ? (t - p[i - 1]) / span : 1.0);
                    break;
                }
        return t;
    }
    // Factor 0 gives the surround colour and 1 the centre colour, so a custom blend is read from
    // the outline inwards.
    double f = BlendFactor(blend_, t);
    *out = Lerp(edge, centerColor_, f);
    return (REAL)f;
}

// Brings a point of the plane into the base tile. With clamping, or with bounds that have no width
// or height, the point stays as it is, which also avoids a division by zero; outside the outline
// it then comes out transparent.
void PathGradientBrush::Fold(double& px, double& py) const
{
    const RectF& b = bounds_;
    if (wrapMode_ == WrapModeClamp || b.Width <= 0 || b.Height <= 0) return;
    // Fold the point into the brush's own rectangle, mirroring where the mode flips.
    auto fold = [](double v, double origin, double size, bool flip)
    {
        double u = (v - origin) / size;
        // floor, not truncation, keeps the fraction within 0 to 1 left of the origin too. With
        // origin 10 and size 20, v = 35 lies a quarter into tile 1 and maps to 15, or to 25 when
        // flipped; v = -5 lies in tile -1, which is odd and so mirrored as well.
        double k = std::floor(u);
        double f = u - k;
        if (flip && ((long long)k & 1)) f = 1 - f;
        return origin + f * size;
    };
    px = fold(px, b.X, b.Width, wrapMode_ == WrapModeTileFlipX || wrapMode_ == WrapModeTileFlipXY);
    py = fold(py, b.Y, b.Height, wrapMode_ == WrapModeTileFlipY || wrapMode_ == WrapModeTileFlipXY);
}

// Even-odd test: counts the edges crossed by a horizontal ray to the right of the point. Edge i
// runs from vertex i to the next, the last one closing the shape. A null list means all edges; a
// given list must hold every edge that can cross this height, and each just once, since a
// duplicate would toggle the answer back.
bool PathGradientBrush::Inside(double px, double py, const uint32_t* edges, size_t count) const
{
    bool inside = false;
    const size_t n = outline_.size();
    for (size_t k = 0, m = edges ? count : n; k < m; ++k)
    {
        const size_t i = edges ? edges[k] : k;
        const PointF& a = outline_[i];
        const PointF& c = outline_[(i + 1) % n];
        // One end counts as above only when its Y is not greater than py. A vertex shared by two
        // edges is therefore crossed once, and horizontal edges fail the first test, so the
        // division by their zero height is never reached.
        if ((a.Y <= py) != (c.Y <= py) && px < a.X + (py - a.Y) * (c.X - a.X) / (c.Y - a.Y)) inside = !inside;
    }
    return inside;
}

// Colour for an offset (dx, dy) from the centre, given that the point has passed Inside. It finds
// where the ray through the point leaves the outline, takes the surround colour there and blends
// towards the centre. An edge list must contain all edges that the ray can meet.
ARGB PathGradientBrush::ColorInside(double dx, double dy, const uint32_t* edges, size_t count) const
{
    const double cx = center_.X, cy = center_.Y;
    ARGB edge = surround_.empty() ? 0xffffffff : surround_[0];
    double r = 0; // 0 at the centre, 1 on the outline
    // At the centre itself the ray has no direction; r stays 0 and the point takes the centre end
    // of the blend.
    if (std::fabs(dx) > 1e-9 || std::fabs(dy) > 1e-9)
    {
        // Nearest crossing of the ray from the centre through the point with the outline.
        double best = DBL_MAX, bestPos = 0;
        const size_t n = outline_.size();
        for (size_t k = 0, m = edges ? count : n; k < m; ++k)
        {
            const size_t i = edges ? edges[k] : k;
            const PointF& a = outline_[i];
            const PointF& c = outline_[(i + 1) % n];
            double ex = c.X - a.X, ey = c.Y - a.Y;
            // Zero when the edge runs parallel to the ray, which would make both quotients below
            // meaningless.
            double den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-12) continue;
            double ax = a.X - cx, ay = a.Y - cy;
            double t = (ax * ey - ay * ex) / den; // along the ray
            double u = (ax * dy - ay * dx) / den; // along the edge
            // t is measured in lengths of (dx, dy), so 1 is the point itself and values up to zero
            // lie behind the centre. The slack on u stops a ray through a vertex from slipping
            // between its two edges.
            if (t > 1e-9 && u >= -1e-9 && u <= 1 + 1e-9 && t < best)
            {
                best = t;
                double p0 = outlinePos_[i];
                // The closing edge leads back to vertex 0, but its end position is pointCount_
                // rather than 0, so that positions keep rising along it; the fmod below wraps the
                // result.
                double p1 = (i + 1 < n) ? outlinePos_[i + 1] : (double)pointCount_;
                bestPos = p0 + (p1 - p0) * std::clamp(u, 0.0, 1.0);
            }
        }
        if (best == DBL_MAX)
            r = 1;
        else
        {
            // A crossing at 4 lengths puts the point a quarter of the way out, r = 0.25. On a
            // concave outline the nearest crossing can lie before the point, giving a quotient
            // above 1, hence the limit.
            r = std::min(1.0, 1.0 / best);
            if (surround_.size() > 1)
            {
                int count = std::max(pointCount_, 1);
                double pos = std::fmod(bestPos, (double)count);
                int i0 = (int)std::floor(pos);
                int i1 = (i0 + 1) % count;
                // Points beyond the last surround colour reuse it. With 3 colours on 5 points,
                // position 1.25 mixes colours 1 and 2 at 0.25, while position 3.5 shows colour 2
                // alone.
                auto colorOf = [&](int i) { return surround_[std::min<size_t>(i, surround_.size() - 1)]; };
                edge = Lerp(colorOf(i0), colorOf(i1), pos - i0);
            }
            // The focus area keeps the centre colour; the blend runs over the rest.
            if (focusX_ > 0 || focusY_ > 0)
            {
                double fx = dx * best * focusX_, fy = dy * best * focusY_;
                // The part of this ray that the focus covers. With both scales at 0.5 it is 0.5,
                // so r = 0.75 is remapped to (0.75 - 0.5) / 0.5 = 0.5. The clamp below keeps it
                // under 1 so that 1 - fr cannot be zero.
                double fr = std::sqrt(fx * fx + fy * fy) / (std::sqrt(dx * dx + dy * dy) * best);
                fr = std::clamp(fr, 0.0, 0.999999);
                r = r <= fr ? 0.0 : (r - fr) / (1 - fr);
            }
        }
    }
    ARGB out;
    // r grows outwards, whereas BlendAt expects 0 on the outline and 1 at the centre, so it is
    // reversed here.
    BlendAt((REAL)(1.0 - r), edge, &out);
    return out;
}

// Tests every edge for each call, which suits single points. Sampler::ColorAt takes the same steps
// with prepared edge lists, so a change to the order of folding, inside test and colouring belongs
// in both.
ARGB PathGradientBrush::ColorAt(REAL x, REAL y) const
{
    if (outline_.size() < 2) return 0;
    double px = x, py = y;
    Fold(px, py);
    if (!Inside(px, py, nullptr, 0)) return 0;
    return ColorInside(px - center_.X, py - center_.Y, nullptr, 0);
}

// ---------------------------------------------------------------- PathGradientBrush::Sampler

namespace
{

// A monotonic stand-in for the angle of (dx, dy), in [0, 4): cheaper than atan2 and enough to
// sort directions into buckets.
double PseudoAngle(double dx, double dy)
{
    // Divides by the sum of absolute values, so the result depends on direction alone. Right, (0,
    // 1), left and (0, -1) give 0, 1, 2 and 3. A zero vector has no direction and answers 0.
    const double sum = std::fabs(dx) + std::fabs(dy);
    if (sum == 0) return 0;
    const double p = dx / sum;
    const double a = dy < 0 ? 3 + p : 1 - p;
    // For a tiny negative dy the quotient can round to 1 and yield 4, which is the same direction
    // as 0; mapping it there keeps the range half-open.
    return a >= 4 ? 0 : a;
}

// Fills the lists from each edge's bucket range [first, last] (inclusive, wrapping past the end
// when last < first; all buckets when first < 0). Answers false past the size limit.
template <class RangeOf>
bool FillBuckets(PathGradientBrush::Sampler::Buckets& out, size_t edgeCount, int buckets, size_t limit,
                 RangeOf rangeOf)
{
    // Two passes build one flat array: the first counts entries per bucket, the second places
    // them. Counts are stored one slot up so that the running sum turns them into start offsets:
    // 2, 0, 1 become 0, 2, 2, 3, and bucket b owns the entries from start[b] up to start[b + 1].
    std::vector<uint32_t> counts((size_t)buckets + 1, 0);
    size_t total = 0;
    auto each = [&](size_t i, auto&& visit)
    {
        int first, last;
        rangeOf(i, first, last);
        if (first < 0)
        {
            for (int b = 0; b < buckets; ++b)
                visit(b);
            return;
        }
        for (int b = first;; b = (b + 1) % buckets)
        {
            // Visiting before comparing makes the range inclusive, so first == last covers one
            // bucket, and a range that wraps past the end still stops at last.
            visit(b);
            if (b == last) break;
        }
    };
    for (size_t i = 0; i < edgeCount; ++i)
    {
        each(i,
             [&](int b)
             {
                 ++counts[(size_t)b + 1];
                 ++total;
             });
        // Checked before the edge array is allocated, so a costly layout is given up early with
        // out left unchanged, and the caller can try again with fewer buckets.
        if (total > limit) return false;
    }
    for (int b = 0; b < buckets; ++b)
        counts[(size_t)b + 1] += counts[(size_t)b];
    // The offsets must be copied now: the next pass uses counts as write positions and advances
    // them.
    out.start = counts;
    out.edges.assign(total, 0);
    // Going through the edges in index order leaves every bucket sorted by index. ColorInside
    // keeps the first of equally near crossings, so a bucket settles ties just as a scan over all
    // edges does.
    for (size_t i = 0; i < edgeCount; ++i)
        each(i, [&](int b) { out.edges[counts[(size_t)b]++] = (uint32_t)i; });
    return true;
}

} // namespace

// Builds two lookup tables, horizontal bands for the inside test and directions for the ray
// search, so that colouring many points need not visit every edge. A table that cannot be built
// leaves its count at 0, and ColorAt falls back to all edges. Later changes to the outline or
// centre are not picked up; a new Sampler is needed then.
PathGradientBrush::Sampler::Sampler(const PathGradientBrush& brush) : brush_(brush)
{
    const std::vector<PointF>& o = brush.outline_;
    const size_t n = o.size();
    if (n < 2) return;
    // Caps the entries of each table in proportion to the outline; 100 vertices allow 71936.
    const size_t limit = 64 * n + 65536;

    // Horizontal bands: an edge can flip the even-odd test only in the bands its ends span.
    minY_ = maxY_ = o[0].Y;
    for (const PointF& p : o)
        minY_ = std::min<double>(minY_, p.Y), maxY_ = std::max<double>(maxY_, p.Y);
    // Starts with 16 bands per vertex, within 64 to 8192, and halves the number whenever the table
    // would exceed the limit. An outline without height gets no bands, as the scale would divide
    // by zero.
    for (int bands = (int)std::clamp<size_t>(16 * n, 64, 8192); bands >= 1 && maxY_ > minY_; bands /= 2)
    {
        // Scale and count have to be set before FillBuckets runs, because the range callback calls
        // Band, which reads both.
        bandScale_ = bands / (maxY_ - minY_);
        bandCount_ = bands;
        if (FillBuckets(bands_, n, bands, limit,
                        [&](size_t i, int& first, int& last)
                        {
                            const PointF& a = o[i];
                            const PointF& c = o[(i + 1) % n];
                            // One extra band on either side leaves room for rounding. A
                            // superfluous edge costs a little time, but a missing one would flip
                            // the inside test.
                            first = std::max(0, Band(std::min(a.Y, c.Y)) - 1);
                            last = std::min(bands - 1, Band(std::max(a.Y, c.Y)) + 1);
                        }))
            break;
        bandCount_ = 0;
    }

    // Direction buckets around the centre: a ray meets only the edges that its direction sees.
    const double cx = brush.center_.X, cy = brush.center_.Y;
    for (int buckets = (int)std::clamp<size_t>(4 * n, 64, 4096); buckets >= 4; buckets /= 2)
    {
        // Must be set before the call below, since Ray scales by it; it goes back to 0 if the
        // table does not fit.
        rayCount_ = buckets;
        if (FillBuckets(rays_, n, buckets, limit,
                        [&](size_t i, int& first, int& last)
                        {
                            const PointF& a = o[i];
                            const PointF& c = o[(i + 1) % n];
                            const double ax = a.X - cx, ay = a.Y - cy, bx = c.X - cx, by = c.Y - cy;
                            // The sign tells which way the edge turns around the centre. Positive
                            // means from +x towards +y, the direction in which Ray's buckets
                            // increase; otherwise the ends are swapped below.
                            const double cross = ax * by - ay * bx;
                            const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                            // An edge through (or next to) the centre is seen from every side.
                            if (la == 0 || lb == 0 || std::fabs(cross) <= 1e-6 * la * lb)
                            {
                                first = last = -1;
                                return;
                            }
                            // The edge covers the shorter turn between its ends' directions.
                            int from = Ray(ax, ay), to = Ray(bx, by);
                            if (cross < 0) std::swap(from, to);
                            // Widened by one bucket at each end against rounding, with
                            // wrap-around. Of 64 buckets, an edge from 62 to 1 is listed in 61 to
                            // 2, passing through 0.
                            first = (from - 1 + buckets) % buckets;
                            last = (to + 1) % buckets;
                            // A span that would wrap onto itself covers everything.
                            const int span = (to - from + buckets) % buckets;
                            // The widened range holds span + 3 buckets. Once that exceeds the
                            // total, walking it would either list the edge twice in a bucket or
                            // stop too early, so the edge goes into every bucket once instead.
                            if (span + 2 >= buckets) first = last = -1;
                        }))
            return;
        rayCount_ = 0;
    }
}

// Appends the raw bytes of the state that decides the brush's colours, so brushes with equal keys
// paint alike and a sampler can be matched to a brush by key. A new member that affects ColorAt
// has to be added here, or two differing brushes would share a key.
void PathGradientBrush::Sampler::AppendKey(const PathGradientBrush& brush, std::string& key)
{
    auto add = [&key](const void* data, size_t size) { key.append(static_cast<const char*>(data), size); };
    auto addVector = [&add](const auto& v)
    {
        // The length comes first so that neighbouring lists cannot run together: {1, 2}, {3} and
        // {1}, {2, 3} give different keys.
        const size_t n = v.size();
        add(&n, sizeof n);
        if (n) add(v.data(), n * sizeof v[0]);
    };
    addVector(brush.outline_);
    addVector(brush.outlinePos_);
    addVector(brush.surround_);
    addVector(brush.blend_.factors);
    addVector(brush.blend_.positions);
    addVector(brush.blend_.presetColors);
    addVector(brush.blend_.presetPositions);
    const REAL reals[] = {brush.bounds_.X, brush.bounds_.Y, brush.bounds_.Width, brush.bounds_.Height,
                          brush.center_.X, brush.center_.Y, brush.focusX_,       brush.focusY_};
    add(reals, sizeof reals);
    const int ints[] = {brush.pointCount_, (int)brush.wrapMode_, (int)brush.gamma_, (int)brush.centerColor_};
    add(ints, sizeof ints);
}

// Requires bandCount_ above 0. The clamp happens on the double, before the cast, so that a far-off
// y cannot overflow the int. With 64 bands over 0 to 100, y = 50 is band 32, and y = 100 works out
// as 64 and is held to 63.
int PathGradientBrush::Sampler::Band(double y) const
{
    const double b = std::floor((y - minY_) * bandScale_);
    return (int)std::clamp(b, 0.0, (double)(bandCount_ - 1));
}

// Requires rayCount_ above 0. The four quarter turns share the buckets evenly, so with 64 buckets
// the direction (0, 1) falls in bucket 16. The constructor and ColorAt both go through this
// function, which is what makes their buckets agree.
int PathGradientBrush::Sampler::Ray(double dx, double dy) const
{
    const int b = (int)(PseudoAngle(dx, dy) * rayCount_ / 4);
    return std::clamp(b, 0, rayCount_ - 1);
}

ARGB PathGradientBrush::Sampler::ColorAt(double px, double py) const
{
    // Without a table every edge is tested, in order (a null edge list).
    if (brush_.outline_.size() < 2) return 0;
    brush_.Fold(px, py);
    if (bandCount_ > 0)
    {
        // Band would clamp such a point into the first or last band, but above or below the
        // outline no edge can enclose it, so it is transparent at once.
        if (py < minY_ || py > maxY_) return 0;
        const int b = Band(py);
        // start has one entry more than there are bands, so b + 1 is valid for the last band too.
        const uint32_t s = bands_.start[b], e = bands_.start[b + 1];
        if (!brush_.Inside(px, py, bands_.edges.data() + s, e - s)) return 0;
    }
    else if (!brush_.Inside(px, py, nullptr, 0))
        return 0;
    const double dx = px - brush_.center_.X, dy = py - brush_.center_.Y;
    if (rayCount_ > 0)
    {
        // The offset comes from the folded point and the same centre that the table was built
        // around; a different origin would select edges that this ray does not meet.
        const int b = Ray(dx, dy);
        const uint32_t s = rays_.start[b], e = rays_.start[b + 1];
        return brush_.ColorInside(dx, dy, rays_.edges.data() + s, e - s);
    }
    return brush_.ColorInside(dx, dy, nullptr, 0);
}

} // namespace Gdiplus
