// GDI+ resources: native brushes and pens made from their sources and changed in place, font
// metrics, and the private symbol font.
#include <gtest/gtest.h>

#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "graphics/render/gpresource.h"
#include "graphics/render/tests/gravlin_test_util.h"

#include <memory>

using namespace eg_gi;
using eg_gdiplus::CGpBrush;
using eg_gdiplus::CGpFont;
using eg_gdiplus::CGpPen;
using eg_gdiplus::CGpRender;
using gravlin_test::flush;
using gravlin_test::kBlack;
using gravlin_test::kRed;
using gravlin_test::kWhite;
using gravlin_test::NearColor;
using gravlin_test::Surface;

namespace
{

// Builds a LOGFONTW from a zeroed structure. A name longer than LF_FACESIZE - 1 units is cut, and
// the last unit stays zero, so the name is always terminated.
LOGFONTW logfont(const char16_t* face, int height, int weight = 400)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++)
        lf.lfFaceName[i] = face[i];
    return lf;
}

// The surface is declared before the renderer because the renderer is built on its device context
// and must be destroyed first. Both are shared by the helpers and the tests.
class GravlinGdiplusResources : public ::testing::Test
{
protected:
    GravlinGdiplusResources() : surface(100, 100), r(surface.dc(), 1.0f, 1.0f) { surface.Fill(kWhite); }

    // Draws a 40 x 40 square at (10, 10) with the brush and answers the pixel in its middle.
    DWORD fill_square(eg_brush& source)
    {
        // The instance is made on the first call and reused afterwards. A later change to the
        // source therefore needs update() before the next call if it is to be seen.
        if (!source.get_instance()) source.set_instance(r.CreateBrush(&source));
        r.FillRectangle(source.get_instance(), Gdiplus::RectF(10, 10, 40, 40));
        flush(r);
        return surface.Pixel(30, 30);
    }
    // Re-realises the source as the facade does after a change.
    void update(eg_brush& source)
    {
        // The flags on the source tell Update which settings to apply, so they are cleared only
        // afterwards; left standing, they would be applied again next time. The source must
        // already have an instance, which a first fill_square provides.
        source.get_instance()->Update(&r);
        source.clear_flags();
    }

    Surface surface;
    CGpRender r;
};
} // namespace

TEST(GravlinGdiplusFont, MetricsFromDesignUnits)
{
    float ascent, descent, leading;
    // 20 * 1638 / 2048 = 15.99609375 and 20 * 410 / 2048 = 4.00390625. The divisor is a power of
    // two, so the results are exact and can be compared without a tolerance. 1638 + 410 = 2048
    // uses up the whole spacing, which leaves a leading of 0.
    CGpFont::ComputeMetrics(20.0f, 1638, 410, 2048, &ascent, &descent, &leading);
    EXPECT_EQ(15.99609375f, ascent);
    EXPECT_EQ(4.00390625f, descent);
    EXPECT_EQ(0.0f, leading);
}

TEST(GravlinGdiplusFont, PrivateSymbolFontIsLoadedOnceAndMatchedExactly)
{
    Surface surface(10, 10);
    CGpRender r(surface.dc(), 1.0f, 1.0f);
    eg_win_font symbol(logfont(u"RI Zadez", -20));
    // Here the test owns the instance through the unique_ptr and never stores it in the source;
    // the metrics are still written to the source.
    std::unique_ptr<IEsFont> font(r.CreateFont(&symbol));
    // The private font is loaded by the time the first font has been created. The same state is
    // checked again after the second font.
    EXPECT_EQ(1, CGpFont::GetPrivateFontState());
    Gdiplus::Font* native = static_cast<CGpFont*>(font.get())->GetNativeFont();
    ASSERT_NE(nullptr, native);
    // Asking the native font for its family catches a silent fallback to another face, which would
    // also give a font that is not null.
    Gdiplus::FontFamily family;
    native->GetFamily(&family);
    WCHAR name[LF_FACESIZE] = {};
    family.GetFamilyName(name);
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(name));
    // The family's cell ascent 1638, descent 410 and spacing 2048 at a height of 20 pixels.
    EXPECT_EQ(15.99609375f, symbol.get_ascent());
    EXPECT_EQ(4.00390625f, symbol.get_descent());
    EXPECT_EQ(0.0f, symbol.get_extra());
    EXPECT_EQ(20.0f, symbol.get_line_height());

    // Another spelling goes to the installed fonts. They hold the program's own "RI Zadez" (the
    // build makes it), with the same cell metrics, so the glyphs tell the two apart: the private
    // test font draws 'A' as a filled block, the installed face as a letter.
    eg_win_font other(logfont(u"ri zadez", -20));
    std::unique_ptr<IEsFont> otherFont(r.CreateFont(&other));
    Gdiplus::Font* otherNative = static_cast<CGpFont*>(otherFont.get())->GetNativeFont();
    ASSERT_NE(nullptr, otherNative);
    // Draws an 'A' on an empty transparent bitmap and counts the pixels with more than half alpha,
    // so the result depends on the glyph's shape alone and not on a background.
    auto inkOfA = [](Gdiplus::Font* f)
    {
        Gdiplus::Bitmap bitmap(40, 40, Gdiplus::PixelFormat32bppARGB);
        Gdiplus::Graphics g(&bitmap);
        Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
        g.DrawString(reinterpret_cast<const WCHAR*>(u"A"), 1, f, Gdiplus::PointF(4, 4), &black);
        int ink = 0;
        for (INT y = 0; y < 40; y++)
            for (INT x = 0; x < 40; x++)
            {
                Gdiplus::Color c;
                bitmap.GetPixel(x, y, &c);
                ink += c.GetA() > 128;
            }
        return ink;
    };
    // In whole numbers this says that the private glyph has more than one and a half times the ink
    // of the installed one.
    EXPECT_GT(2 * inkOfA(native), 3 * inkOfA(otherNative));
    EXPECT_EQ(1, CGpFont::GetPrivateFontState());
}

TEST(GravlinGdiplusFont, UpdateRebuildsTheFontAndItsMetrics)
{
    Surface surface(10, 10);
    CGpRender r(surface.dc(), 1.0f, 1.0f);
    eg_win_font source(logfont(u"DejaVu Sans", -20, 700));
    std::unique_ptr<IEsFont> font(r.CreateFont(&source));
    Gdiplus::Font* native = static_cast<CGpFont*>(font.get())->GetNativeFont();
    ASSERT_NE(nullptr, native);
    // Weight 700 must arrive as the bold style, and the height of -20 as an em size of exactly 20.
    EXPECT_EQ(Gdiplus::FontStyleBold, native->GetStyle() & Gdiplus::FontStyleBold);
    EXPECT_FLOAT_EQ(20, native->GetSize());
    // The line height kept in the source has to agree with what GDI+ itself reports for this font
    // on this graphics object.
    float height = native->GetHeight(static_cast<Gdiplus::Graphics*>(r.GetNativeObject()));
    EXPECT_NEAR(height, source.get_line_height(), 1e-3);
    EXPECT_GT(source.get_ascent(), source.get_descent());
    font->Update(&r);
    // The native font is fetched again because Update rebuilds it; the pointer taken earlier must
    // not be used after that call.
    EXPECT_NE(nullptr, static_cast<CGpFont*>(font.get())->GetNativeFont());
}

TEST_F(GravlinGdiplusResources, SolidOpacityChangesInPlace)
{
    eg_solide_brush brush(kRed);
    // Set before the instance exists, so this opacity takes effect when the brush is created. Half
    // red over white leaves 127, or 0x7F, in green and blue.
    brush.set_transparency(128);
    DWORD half = fill_square(brush);
    EXPECT_TRUE(NearColor(0xFFFF7F7F, half, 2));
    auto* instance = static_cast<CGpBrush*>(brush.get_instance());
    Gdiplus::Brush* native = instance->PeekNativeBrush();
    brush.set_transparency(255);
    // The test raises the flag itself; without it, Update would have no sign that the opacity
    // changed.
    brush.add_flags(egBrushChangeTransparency);
    update(brush);
    // The same pointer before and after shows that the native brush was altered and not replaced.
    EXPECT_EQ(native, instance->PeekNativeBrush());
    Gdiplus::Color c;
    static_cast<Gdiplus::SolidBrush*>(native)->GetColor(&c);
    EXPECT_EQ(kRed, c.GetValue());
    EXPECT_EQ(kRed, fill_square(brush));
}

TEST_F(GravlinGdiplusResources, HatchOpacityTakesEffectAfterUpdate)
{
    // Both hatch colours are black, so the pixel that is read has the same colour wherever the
    // pattern falls.
    eg_hatch_brush brush(Gdiplus::HatchStyleSolidDiamond, kBlack, kBlack);
    EXPECT_EQ(kBlack, fill_square(brush));
    // The surface must be white again: half-transparent black over the earlier black square would
    // still read as black, and the change could not be seen.
    surface.Fill(kWhite);
    brush.set_transparency(128);
    brush.add_flags(egBrushChangeTransparency);
    update(brush);
    EXPECT_TRUE(NearColor(0xFF7F7F7F, fill_square(brush), 2));
}

TEST_F(GravlinGdiplusResources, TextureOpacityWrapAndTransform)
{
    Gdiplus::Bitmap picture(4, 4, Gdiplus::PixelFormat32bppARGB);
    // A picture of one colour makes the result independent of tiling, wrap mode and scale, so the
    // pixel checks measure opacity alone.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            picture.SetPixel(x, y, Gdiplus::Color(kRed));
    eg_texture_brush brush(&picture);
    EXPECT_EQ(kRed, fill_square(brush));
    auto* texture =
        static_cast<Gdiplus::TextureBrush*>(static_cast<CGpBrush*>(brush.get_instance())->PeekNativeBrush());
    EXPECT_EQ(Gdiplus::WrapModeTile, texture->GetWrapMode());
    // Wrap mode and transform change the brush in place.
    brush.set_wrapmode(3);
    Gdiplus::Matrix m(2, 0, 0, 2, 0, 0);
    brush.set_transfrom(&m);
    brush.add_flags(egBrushChangeWrapMode | egBrushChangeTransform);
    update(brush);
    EXPECT_EQ(Gdiplus::WrapModeTileFlipXY, texture->GetWrapMode());
    Gdiplus::Matrix read;
    texture->GetTransform(&read);
    EXPECT_TRUE(read.Equals(&m));
    // Opacity rebuilds it through the colour matrix.
    surface.Fill(kWhite);
    brush.set_transparency(128);
    brush.add_flags(egBrushChangeTransparency);
    update(brush);
    // The brush has been rebuilt, so the native pointer is read again and the old one is not used
    // any more. The wrap mode set earlier has to be carried over to the new brush.
    auto* rebuilt =
        static_cast<Gdiplus::TextureBrush*>(static_cast<CGpBrush*>(brush.get_instance())->PeekNativeBrush());
    EXPECT_EQ(Gdiplus::WrapModeTileFlipXY, rebuilt->GetWrapMode());
    EXPECT_TRUE(NearColor(0xFFFF7F7F, fill_square(brush), 3));

    // Without a picture nothing can be drawn.
    eg_texture_brush empty(nullptr);
    // The instance itself is still created; the lack of a picture shows up as a result of 0 from
    // the fill.
    empty.set_instance(r.CreateBrush(&empty));
    EXPECT_EQ(0, r.FillRectangle(empty.get_instance(), Gdiplus::RectF(0, 0, 5, 5)));
}

TEST_F(GravlinGdiplusResources, LinearGradientPresetBlendNeedsTwoStops)
{
    eg_linear_brush two(kRed, kBlack, 0.0f, Gdiplus::RectF(0, 0, 100, 10));
    two.set_instance(r.CreateBrush(&two));
    auto* native = static_cast<Gdiplus::LinearGradientBrush*>(
        static_cast<CGpBrush*>(two.get_instance())->GetNativeBrush());
    ASSERT_NE(nullptr, native);
    // The constructor with two colours is realised as a preset blend with two stops.
    EXPECT_EQ(2, native->GetInterpolationColorCount());

    ES_GRADIENT_STOP stop = {0.5f, kRed};
    // A preset blend needs at least two colours. With one stop the native brush is still made, but
    // no blend is set on it, so the count is 0.
    eg_linear_brush one(Gdiplus::RectF(0, 0, 100, 10), &stop, 1);
    one.set_instance(r.CreateBrush(&one));
    auto* single = static_cast<Gdiplus::LinearGradientBrush*>(
        static_cast<CGpBrush*>(one.get_instance())->GetNativeBrush());
    ASSERT_NE(nullptr, single);
    EXPECT_EQ(0, single->GetInterpolationColorCount());

    // Stops and gamma change the existing brush.
    const DWORD colors[3] = {kRed, kWhite, kBlack};
    const float positions[3] = {0, 0.5f, 1};
    two.set_interpolation_colors(colors, positions, 3);
    two.set_gamma(1);
    two.add_flags(egBrushChangeStops | egBrushChangeColor);
    two.get_instance()->Update(&r);
    // The brush keeps its identity through the update: the pointer from before now reports three
    // stops and gamma correction.
    EXPECT_EQ(native, static_cast<CGpBrush*>(two.get_instance())->PeekNativeBrush());
    EXPECT_EQ(3, native->GetInterpolationColorCount());
    EXPECT_TRUE(native->GetGammaCorrection());
}

TEST_F(GravlinGdiplusResources, PenDashSettings)
{
    eg_pen custom(kBlack, 2);
    // A custom style without a pattern has nothing to draw with, so the native pen falls back to
    // solid.
    custom.set_dash_style(Gdiplus::DashStyleCustom);
    custom.set_dash_offset(3);
    CGpPen a(&custom);
    ASSERT_NE(nullptr, a.GetNativePen());
    EXPECT_EQ(Gdiplus::DashStyleSolid, a.GetNativePen()->GetDashStyle());

    const float pattern[2] = {4, 2};
    custom.set_dash_pattern(pattern, 2);
    // A second pen is built from the same source, which now has a pattern. The custom style takes
    // hold this time, but the dash offset of 3 is not passed on: the native pen keeps 0.
    CGpPen b(&custom);
    EXPECT_EQ(Gdiplus::DashStyleCustom, b.GetNativePen()->GetDashStyle());
    EXPECT_EQ(2, b.GetNativePen()->GetDashPatternCount());
    EXPECT_EQ(0.0f, b.GetNativePen()->GetDashOffset());

    eg_pen dashed(kBlack, 2);
    dashed.set_dash_style(Gdiplus::DashStyleDash);
    dashed.set_dash_offset(3);
    CGpPen c(&dashed);
    EXPECT_EQ(Gdiplus::DashStyleDash, c.GetNativePen()->GetDashStyle());
    // For a predefined style, the same offset of 3 does reach the native pen.
    EXPECT_EQ(3.0f, c.GetNativePen()->GetDashOffset());
}

TEST_F(GravlinGdiplusResources, PenSettingsAndUpdates)
{
    eg_pen source(0xFF00FF00, 3);
    // The values here differ from the defaults of a GDI+ pen, so a setting that is not copied
    // shows up in the checks below.
    source.set_miter_limit(4);
    source.set_start_cap(Gdiplus::LineCapRound);
    source.set_end_cap(Gdiplus::LineCapSquare);
    source.set_dash_cap(Gdiplus::DashCapRound);
    source.set_line_join(Gdiplus::LineJoinBevel);
    source.set_alignment(Gdiplus::PenAlignmentInset);
    CGpPen pen(&source);
    Gdiplus::Pen* native = pen.GetNativePen();
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(3.0f, native->GetWidth());
    EXPECT_EQ(4.0f, native->GetMiterLimit());
    EXPECT_EQ(Gdiplus::LineCapRound, native->GetStartCap());
    EXPECT_EQ(Gdiplus::LineCapSquare, native->GetEndCap());
    EXPECT_EQ(Gdiplus::DashCapRound, native->GetDashCap());
    EXPECT_EQ(Gdiplus::LineJoinBevel, native->GetLineJoin());
    EXPECT_EQ(Gdiplus::PenAlignmentInset, native->GetAlignment());

    // The colour belongs to the pen's brush, which is solid because the pen was made from a
    // colour; the cast relies on that. The change is then announced by a flag on the pen.
    static_cast<eg_solide_brush*>(source.get_brush())->set_color(kRed);
    source.set_width(7);
    source.set_line_join(Gdiplus::LineJoinRound);
    // The line join was changed as well but is left out of the flags on purpose, to show that
    // Update applies just what is flagged.
    source.set_flags(egPenChangeColor | egPenChangeWidth);
    pen.Update(&r);
    EXPECT_EQ(native, pen.GetNativePen());
    EXPECT_EQ(7.0f, native->GetWidth());
    Gdiplus::Color color;
    native->GetColor(&color);
    EXPECT_EQ(kRed, color.GetValue());
    // Not flagged: not applied.
    EXPECT_EQ(Gdiplus::LineJoinBevel, native->GetLineJoin());
}

// The pen's own transform (a broad nib) reaches the native pen when it is made and on update.
TEST_F(GravlinGdiplusResources, PenTransformShapesTheNativeNib)
{
    eg_pen source(0xFF000000, 10);
    // get_transform gives access to the source's own matrix, so it is scaled in place before the
    // native pen is built from it.
    source.get_transform()->Scale(0.3f, 1.0f, Gdiplus::MatrixOrderAppend);
    CGpPen pen(&source);
    Gdiplus::Pen* native = pen.GetNativePen();
    ASSERT_NE(nullptr, native);
    Gdiplus::Matrix m;
    native->GetTransform(&m);
    float e[6];
    m.GetElements(e);
    EXPECT_FLOAT_EQ(e[0], 0.3f);
    EXPECT_FLOAT_EQ(e[3], 1.0f);
    // Appending the quarter turn to the scale (0.3, 1) gives a first row of (0, 0.3). Prepending
    // it would give (0, 1), so e[1] tells the two orders apart. The small tolerance covers the
    // rounding of the turn.
    source.get_transform()->Rotate(90.0f, Gdiplus::MatrixOrderAppend);
    source.set_flags(egPenChangeTransform);
    pen.Update(&r);
    native->GetTransform(&m);
    m.GetElements(e);
    EXPECT_NEAR(e[0], 0.0f, 1e-6);
    EXPECT_NEAR(e[1], 0.3f, 1e-6);
}

TEST_F(GravlinGdiplusResources, PensOverOtherBrushKinds)
{
    eg_hatch_brush hatch(Gdiplus::HatchStyleCross, kBlack, kWhite);
    eg_pen hatched(&hatch, 4);
    // A hatch has a native brush, so a native pen can be built over it.
    CGpPen a(&hatched);
    EXPECT_NE(nullptr, a.GetNativePen());

    ES_GRADIENT_STOP stops[2] = {{0, kRed}, {1, kBlack}};
    eg_gradient_brush soft(stops, 2, egGradientRadial, Gdiplus::RectF(0, 0, 10, 10));
    eg_pen gradient(&soft, 4);
    gradient.set_instance(r.CreatePen(&gradient));
    // A radial gradient has no native brush, and so the pen over it gets no native pen. The pen
    // instance exists all the same, and drawing with it returns 0.
    EXPECT_EQ(nullptr, static_cast<CGpPen*>(gradient.get_instance())->GetNativePen());
    EXPECT_EQ(0, r.DrawLine(gradient.get_instance(), 0, 0, 50, 50));
}
