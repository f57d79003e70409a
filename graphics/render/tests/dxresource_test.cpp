// Direct2D resources: brushes of every kind checked by pixels, software-gradient bitmap sizes,
// pen stroke styles and their rebuilding, font metrics with and without DirectWrite, and the
// positioned-glyph text renderer's reference count.
#include <gtest/gtest.h>

#include "graphics/render/dxrender.h"
#include "graphics/render/dxresource.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "testsupport/testsupport.h"

#include <d2d_platform.h>

#include <memory>

using namespace eg_gi;
using eg_d2d::DxBrush;
using eg_d2d::DxPen;
using eg_d2d::DxRender;
using testsupport::Channel;
using testsupport::DibSurface;
using testsupport::NearColor;

namespace
{
// The values are ARGB with full alpha, so they can be compared directly with the pixels read back
// from a surface.
const DWORD kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// The surface is declared before the renderer, so the renderer is destroyed first, while the
// device context it was made on still exists. Keep that order when adding members.
struct Fixture
{
    explicit Fixture(int w = 64, int h = 64) : surface(w, h)
    {
        // The white background has to be there before any brush is tried, because the blended
        // colours the tests expect are worked out over white.
        surface.Fill(kWhite);
        renderer = std::make_unique<DxRender>(surface.dc(), 1.0f, 1.0f);
    }
    // Fills the rectangle with the brush source in one drawing phase.
    void Fill(eg_brush& brush, Gdiplus::RectF rect)
    {
        // The source brush only describes the fill; the instance made by the renderer is what
        // FillRectangle receives. It must be set before get_instance is passed on.
        brush.set_instance(renderer->CreateBrush(&brush));
        renderer->BeginDraw();
        // With smoothing off the rectangle covers whole pixels, so its edges add no mixed colours
        // to the rows the tests read.
        renderer->SetSmoothingMode(Gdiplus::SmoothingModeNone);
        EXPECT_EQ(1, renderer->FillRectangle(brush.get_instance(), rect));
        // Direct2D gathers its drawing and delivers it to the device context at EndDraw, so pixels
        // may be read only after this call.
        renderer->EndDraw();
    }
    DibSurface surface;
    std::unique_ptr<DxRender> renderer;
};

// A picture of one row: red, then blue.
std::unique_ptr<Gdiplus::Bitmap> red_blue()
{
    auto picture = std::make_unique<Gdiplus::Bitmap>(2, 1, Gdiplus::PixelFormat32bppARGB);
    picture->SetPixel(0, 0, Gdiplus::Color(kRed));
    picture->SetPixel(1, 0, Gdiplus::Color(kBlue));
    return picture;
}

// Turns a pixel into a letter so that a whole row can be compared as a string. A colour more than
// 8 away from both red and blue becomes '?', which makes interpolated pixels visible in a failure
// message.
char letter(DWORD pixel)
{
    return NearColor(pixel, kRed, 8) ? 'R' : NearColor(pixel, kBlue, 8) ? 'B' : '?';
}
} // namespace

TEST(DxBrushes, OpacityActsInTheColourAndAsBrushOpacity)
{
    Fixture f;
    eg_solide_brush blue(kBlue);
    blue.set_transparency(128);
    f.Fill(blue, Gdiplus::RectF(0, 0, 64, 64));
    // 128/255 twice: about a quarter of blue over white.
    DWORD p = f.surface.Pixel(30, 30);
    // The second argument of Channel is the bit shift: 16 for red, 8 for green, 0 for blue. 128 /
    // 255 squared is 0.252, so red and green fall from 255 to about 191; opacity applied only once
    // would leave about 127.
    EXPECT_NEAR(255 * 0.75, Channel(p, 16), 3);
    EXPECT_NEAR(255 * 0.75, Channel(p, 8), 3);
    // Blue is 255 in both the brush and the background, so no amount of blending can change it.
    EXPECT_EQ(255, Channel(p, 0));
}

TEST(DxBrushes, HatchCellsStaySixteenDevicePixelsUnderScale)
{
    // The same hatch at scale 1 and at scale 2 shows the same device pattern.
    DWORD rows[2][32];
    for (int pass = 0; pass < 2; pass++)
    {
        DibSurface surface(64, 64);
        surface.Fill(kWhite);
        // Scale 2 maps the 64 unit rectangle to 128 device pixels, of which the surface shows the
        // first 64. A hatch that scaled with the drawing would have lines twice as far apart in
        // this pass.
        DxRender r(surface.dc(), pass ? 2.0f : 1.0f, pass ? 2.0f : 1.0f);
        eg_hatch_brush hatch(Gdiplus::HatchStyleCross, kBlack, kWhite);
        hatch.set_instance(r.CreateBrush(&hatch));
        r.BeginDraw();
        r.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        r.FillRectangle(hatch.get_instance(), Gdiplus::RectF(0, 0, 64, 64));
        r.EndDraw();
        for (int x = 0; x < 32; x++)
            rows[pass][x] = surface.Pixel(x, 3);
        // Comparing column x with column x + 16 proves that the pattern repeats every 16 device
        // pixels, in each pass separately.
        for (int x = 0; x < 16; x++)
            EXPECT_EQ(surface.Pixel(x, 5), surface.Pixel(x + 16, 5)) << "x " << x;
    }
    // The count of black pixels guards the equality checks: an empty or a completely black row
    // would be the same at both scales and pass them without showing any hatch.
    int lines = 0;
    for (int x = 0; x < 32; x++)
    {
        EXPECT_EQ(rows[0][x], rows[1][x]) << "x " << x;
        lines += rows[0][x] == kBlack;
    }
    EXPECT_GT(lines, 1);
    EXPECT_LT(lines, 32);
}

TEST(DxBrushes, TextureWrapModesMirrorRepeatOrClamp)
{
    std::unique_ptr<Gdiplus::Bitmap> picture = red_blue();
    struct Case
    {
        int wrap;
        const char* row;
    };
    // Mode 1 mirrors across x, mode 4 clamps, mode 0 repeats.
    const Case cases[] = {{0, "RBRBRBRB"}, {1, "RBBRRBBR"}, {4, "RBBBBBBB"}};
    for (const Case& c : cases)
    {
        // At scale 1 each picture pixel covers one device pixel, so eight columns show the
        // two-pixel picture four times over. In mirror mode column 2 shows the picture's column 1
        // and column 3 its column 0, which gives RBBR.
        Fixture f(8, 4);
        eg_texture_brush texture(picture.get());
        texture.set_wrapmode_value(c.wrap);
        f.Fill(texture, Gdiplus::RectF(0, 0, 8, 4));
        std::string row;
        for (int x = 0; x < 8; x++)
            row += letter(f.surface.Pixel(x, 0));
        // One operand is a std::string, so this compares the text and not the address of the
        // literal.
        EXPECT_EQ(c.row, row) << "wrap " << c.wrap;
        // Vertically every mode but clamp repeats the one row.
        EXPECT_EQ(f.surface.Pixel(1, 0), f.surface.Pixel(1, 3));
    }
}

TEST(DxBrushes, LinearGradientRepeatsForWrapTwoAndMirrorsForOneAndThree)
{
    struct Case
    {
        int wrap;
        bool mirrored;
    };
    const Case cases[] = {{0, false}, {2, false}, {1, true}, {3, true}};
    for (const Case& c : cases)
    {
        // The surface is three gradient widths long, so the fill runs well past the 20 unit
        // rectangle and the wrap mode decides what appears there.
        Fixture f(60, 4);
        ES_GRADIENT_STOP stops[2] = {{0.0f, kRed}, {1.0f, kBlue}};
        eg_linear_brush linear(Gdiplus::RectF(0, 0, 20, 4), stops, 2);
        linear.set_wrapmode_value(c.wrap);
        f.Fill(linear, Gdiplus::RectF(0, 0, 60, 4));
        // Columns 0 and 19 are the two ends of the first tile and column 20 opens the second. The
        // centre of column 20 lies one fortieth into that tile, so it is almost pure red or almost
        // pure blue, far from the threshold of 200 either way.
        DWORD start = f.surface.Pixel(0, 1), next = f.surface.Pixel(20, 1), end = f.surface.Pixel(19, 1);
        EXPECT_GT(Channel(start, 16), 200);
        EXPECT_GT(Channel(end, 0), 200);
        // Just past the rectangle: red again when repeating, still blue when mirroring.
        EXPECT_EQ(c.mirrored, Channel(next, 0) > 200) << "wrap " << c.wrap;
    }
}

TEST(DxBrushes, SoftwareGradientBitmapIsFiftiethOfTheRectangleWithinLimits)
{
    struct Case
    {
        float width, height;
        UINT32 px, py;
    };
    // Each side is divided by 50 and held between 64 and 512. 10000 gives 200, 1000 gives 20 and
    // is raised to 64, 40000 gives 800 and is cut to 512, and 30000 gives 600 and is cut as well.
    // The sides are limited independently, so the bitmap need not keep the rectangle's
    // proportions.
    const Case cases[] = {{10000, 1000, 200, 64}, {40000, 1000, 512, 64}, {100, 100, 64, 64}, {5000, 30000, 100, 512}};
    Fixture f;
    for (const Case& c : cases)
    {
        ES_GRADIENT_STOP stops[2] = {{0.0f, kRed}, {1.0f, kBlue}};
        eg_gradient_brush gradient(stops, 2, egGradientRadial, Gdiplus::RectF(0, 0, c.width, c.height));
        // The brush is made directly on the stack, without CreateBrush, and GetNativeBrush is
        // given the renderer whose target the native brush belongs to. The native pointer is
        // borrowed and is not released here.
        DxBrush brush(&gradient);
        ID2D1Brush* native = brush.GetNativeBrush(f.renderer.get());
        ASSERT_NE(nullptr, native);
        ID2D1Bitmap* bitmap = nullptr;
        // The cast holds because a software gradient is painted through a bitmap brush. GetBitmap
        // adds a reference, which the Release at the end of the loop gives back.
        static_cast<ID2D1BitmapBrush*>(native)->GetBitmap(&bitmap);
        ASSERT_NE(nullptr, bitmap);
        EXPECT_EQ(c.px, bitmap->GetPixelSize().width);
        EXPECT_EQ(c.py, bitmap->GetPixelSize().height);
        bitmap->Release();
    }
}

TEST(DxBrushes, SoftwareGradientFillsPathsThroughItsStretchedBitmap)
{
    Fixture f;
    ES_GRADIENT_STOP stops[2] = {{0.0f, kRed}, {1.0f, kBlue}};
    eg_gradient_brush gradient(stops, 2, egGradientRadial, Gdiplus::RectF(0, 0, 64, 64));
    gradient.set_instance(f.renderer->CreateBrush(&gradient));
    f.renderer->BeginDraw();
    EXPECT_EQ(1, f.renderer->FillEllipse(gradient.get_instance(), Gdiplus::RectF(0, 0, 64, 64)));
    f.renderer->EndDraw();
    // Pixel (1, 1) lies about 43 from the centre of a circle of radius 32, so it must keep the
    // background, while the centre must show some mix of red and blue.
    EXPECT_EQ(kWhite, f.surface.Pixel(1, 1));
    EXPECT_NE(kWhite, f.surface.Pixel(32, 32));
    // A pen whose brush is a software gradient cannot stroke.
    eg_pen pen(&gradient, 2);
    pen.set_instance(f.renderer->CreatePen(&pen));
    f.renderer->BeginDraw();
    EXPECT_EQ(0, f.renderer->DrawLine(pen.get_instance(), 0, 0, 60, 60));
    f.renderer->EndDraw();
}

TEST(DxBrushes, TextureUpdateChangesTheBrushInPlace)
{
    std::unique_ptr<Gdiplus::Bitmap> picture = red_blue();
    Fixture f(8, 2);
    eg_texture_brush texture(picture.get());
    texture.set_instance(f.renderer->CreateBrush(&texture));
    // The address is kept to show below that Update altered this very object and did not replace
    // it.
    ID2D1Brush* first = static_cast<DxBrush*>(texture.get_instance())->GetNativeBrush(f.renderer.get());
    texture.set_wrapmode_value(4);
    texture.set_transparency(51);
    // The flags tell Update which properties of the source have changed. Wrap mode and
    // transparency can both be set on an existing bitmap brush, so neither needs a new one.
    texture.set_flags(egBrushChangeWrapMode | egBrushChangeTransparency);
    texture.get_instance()->Update(f.renderer.get());
    EXPECT_EQ(first, static_cast<DxBrush*>(texture.get_instance())->PeekNativeBrush());
    // 51 / 255 is 0.2, the opacity Direct2D reports for the brush.
    EXPECT_NEAR(0.2f, first->GetOpacity(), 0.001f);
    EXPECT_EQ(D2D1_EXTEND_MODE_CLAMP, static_cast<ID2D1BitmapBrush*>(first)->GetExtendModeX());
    texture.set_flags(egBrushChangeColor); // the picture changed: a new brush
    texture.get_instance()->Update(f.renderer.get());
    // From here on the first pointer may refer to a released brush, so it is neither used nor
    // compared; a new brush could even get the same address.
    EXPECT_NE(nullptr, static_cast<DxBrush*>(texture.get_instance())->PeekNativeBrush());
}

TEST(DxPens, StrokeStylePropertiesFollowThePen)
{
    Fixture f;
    struct Case
    {
        // These are GDI+ enumeration values: joins 0 to 3 are miter, bevel, round and miter
        // clipped, and start cap 0x11 is the square anchor. Dash 9 lies outside the GDI+ styles
        // and is expected to stroke solid.
        int join, dashCap, startCap, dash;
        D2D1_LINE_JOIN expectJoin;
        D2D1_CAP_STYLE expectDashCap, expectStart;
        D2D1_DASH_STYLE expectDash;
    };
    // Miter clipped strokes with miter joins; the anchor caps and dash cap 1 become flat.
    const Case cases[] = {
        {3, 1, 0x11, 1, D2D1_LINE_JOIN_MITER, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, D2D1_DASH_STYLE_DASH},
        {2, 2, 2, 2, D2D1_LINE_JOIN_ROUND, D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_ROUND, D2D1_DASH_STYLE_DOT},
        {1, 3, 1, 9, D2D1_LINE_JOIN_BEVEL, D2D1_CAP_STYLE_TRIANGLE, D2D1_CAP_STYLE_SQUARE, D2D1_DASH_STYLE_SOLID},
        {0, 0, 3, 5, D2D1_LINE_JOIN_MITER, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_TRIANGLE, D2D1_DASH_STYLE_SOLID}};
    for (const Case& c : cases)
    {
        eg_pen pen(kBlack, 2);
        pen.set_line_join(c.join);
        pen.set_dash_cap(c.dashCap);
        pen.set_start_cap(c.startCap);
        pen.set_dash_style(c.dash); // a custom style without a pattern strokes solid
        // The pen is wrapped only after all its properties are set, so this test does not depend
        // on change flags or Update.
        DxPen dx(&pen);
        ID2D1StrokeStyle* style = dx.GetStrokeStyle();
        ASSERT_NE(nullptr, style);
        EXPECT_EQ(c.expectJoin, style->GetLineJoin());
        EXPECT_EQ(c.expectDashCap, style->GetDashCap());
        EXPECT_EQ(c.expectStart, style->GetStartCap());
        EXPECT_EQ(c.expectDash, style->GetDashStyle());
    }
}

TEST(DxPens, WidthChangeRebuildsNothingAndTheNextStrokeUsesIt)
{
    Fixture f;
    eg_pen pen(kBlack, 2);
    pen.set_instance(f.renderer->CreatePen(&pen));
    DxPen* dx = static_cast<DxPen*>(pen.get_instance());
    f.renderer->BeginDraw();
    f.renderer->SetSmoothingMode(Gdiplus::SmoothingModeNone);
    // A width of 2 around y = 10 covers rows 9 and 10 exactly, which gives the 2 * 64 black pixels
    // counted below. The later line of width 8 around y = 40 covers rows 36 to 43.
    f.renderer->DrawLine(pen.get_instance(), 0.0f, 10.0f, 64.0f, 10.0f);
    // The counter is read after the first stroke, when the style has already been made, so any
    // later difference comes from Update.
    int builds = dx->GetStyleBuilds();
    ID2D1Brush* brush = dx->GetPenBrush(f.renderer.get());
    pen.set_width(8);
    pen.add_flags(egPenChangeWidth);
    dx->Update(f.renderer.get());
    // Clearing drops the width flag, so the second Update further down sees the dash change alone.
    pen.clear_changes();
    EXPECT_EQ(builds, dx->GetStyleBuilds());
    EXPECT_EQ(brush, dx->GetPenBrush(f.renderer.get()));
    f.renderer->DrawLine(pen.get_instance(), 0.0f, 40.0f, 64.0f, 40.0f);
    f.renderer->EndDraw();
    // The split at row 20 keeps the two lines apart. The first must still be 2 wide, as the new
    // width acts only on later strokes.
    EXPECT_EQ(2 * 64, f.surface.Count(kBlack, 0, 0, 64, 20));
    EXPECT_EQ(8 * 64, f.surface.Count(kBlack, 0, 20, 64, 64));
    // A dash change makes the style again.
    pen.set_dash_style(1);
    pen.add_flags(egPenChangeDash);
    dx->Update(f.renderer.get());
    EXPECT_EQ(builds + 1, dx->GetStyleBuilds());
}

TEST(DxFonts, MetricsComeFromTheFontOrFallBackWithoutDirectWrite)
{
    LOGFONTW lf = {};
    // A negative height asks for an em of 20 pixels, not for a cell of that height.
    lf.lfHeight = -20;
    lf.lfWeight = 400;
    const char16_t face[] = u"Arial";
    // Six characters are copied: the five letters and the terminating zero.
    std::copy(face, face + 6, lf.lfFaceName);
    {
        Fixture f;
        eg_win_font font(lf);
        font.set_instance(f.renderer->CreateFont(&font));
        EXPECT_NE(nullptr, static_cast<eg_d2d::DxFont*>(font.get_instance())->GetDWriteFont());
        EXPECT_NEAR(18.1, font.get_ascent(), 0.2); // Liberation Sans: 1854 / 2048 of the em
        // The descent is 434 / 2048 of the 20 pixel em, or 4.24.
        EXPECT_NEAR(4.24, font.get_descent(), 0.2);
    }
    // The factories are shared between renderers, so they are dropped first; otherwise the next
    // renderer would go on using the working ones and never meet the failure. The block above has
    // closed by now, so no fixture still uses them.
    DxRender::ReleaseFactories();
    PlatformD2DFailFactories(FALSE, TRUE);
    {
        Fixture f;
        eg_win_font font(lf);
        // These odd starting metrics show that CreateFont really wrote the fallback: the 20 pixel
        // height is split into 14 above and 6 below the baseline, with no extra spacing.
        font.set_metrics(1, 1, 1);
        font.set_instance(f.renderer->CreateFont(&font));
        EXPECT_FLOAT_EQ(14.0f, font.get_ascent());
        EXPECT_FLOAT_EQ(6.0f, font.get_descent());
        EXPECT_FLOAT_EQ(0.0f, font.get_extra());
        EXPECT_EQ(nullptr, static_cast<eg_d2d::DxFont*>(font.get_instance())->CreateTextFormat(nullptr));
        Gdiplus::RectF box;
        EXPECT_EQ(0, f.renderer->MeasureString(u"a", 1, font.get_instance(), Gdiplus::PointF(0, 0), &box));
    }
    // The failure switch outlives this test, so it is put back and the factories are dropped for
    // the tests that follow. Only EXPECT is used in between, since a failing ASSERT would return
    // early and leave DirectWrite disabled.
    PlatformD2DFailFactories(FALSE, FALSE);
    DxRender::ReleaseFactories();
}

TEST(DxTextRenderer, ReleaseDestroysUnlessAnotherReferenceIsHeld)
{
    Fixture f;
    ID2D1RenderTarget* target = static_cast<ID2D1RenderTarget*>(f.renderer->GetNativeObject());
    // Reads the target's reference count without changing it: Release returns the count that is
    // left after undoing the AddRef.
    auto refs = [&] {
        target->AddRef();
        return target->Release();
    };
    ULONG before = refs();
    // The renderer starts with one reference owned by this test, which is why the first AddRef
    // answers 2. It must be given up with Release, never with delete.
    auto* renderer = new eg_d2d::DxTextRendererTarget(target, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(before + 1, refs()); // it holds the target
    EXPECT_EQ(2u, renderer->AddRef());
    EXPECT_EQ(1u, renderer->Release());
    EXPECT_EQ(before + 1, refs()); // still alive
    // The pointer starts as something other than null, so the check below proves that a refused
    // QueryInterface clears it.
    void* object = (void*)1;
    EXPECT_EQ(E_NOTIMPL, renderer->QueryInterface(IID_IDWriteFactory, &object));
    EXPECT_EQ(nullptr, object);
    // Both values start as the opposite of what is expected, so a call that wrote nothing would be
    // noticed.
    FLOAT ppd = 0;
    BOOL disabled = TRUE;
    renderer->GetPixelsPerDip(nullptr, &ppd);
    renderer->IsPixelSnappingDisabled(nullptr, &disabled);
    EXPECT_EQ(1.0f, ppd);
    EXPECT_FALSE(disabled);
    EXPECT_EQ(E_NOTIMPL, renderer->DrawUnderline(nullptr, 0, 0, nullptr, nullptr));
    // The last Release destroys the object, which lets go of the target in turn. The renderer
    // pointer must not be used after this line.
    EXPECT_EQ(0u, renderer->Release());
    EXPECT_EQ(before, refs());
}

TEST(DxTextRenderer, DriverStringPutsGlyphsOnTheGivenPositions)
{
    Fixture f(120, 40);
    LOGFONTW lf = {};
    lf.lfHeight = -20;
    lf.lfWeight = 400;
    const char16_t face[] = u"Arial";
    std::copy(face, face + 6, lf.lfFaceName);
    eg_win_font font(lf);
    font.set_instance(f.renderer->CreateFont(&font));
    eg_solide_brush black(kBlack);
    black.set_instance(f.renderer->CreateBrush(&black));
    // Two glyphs far apart: ink near each position, none between.
    const WORD text[2] = {'I', 'I'};
    // Each position gives the left end of a glyph and its baseline, so both letters stand on y =
    // 30, 80 pixels apart.
    const Gdiplus::PointF positions[2] = {{10, 30}, {90, 30}};
    f.renderer->BeginDraw();
    EXPECT_EQ(1, f.renderer->DrawDriverString(text, 2, font.get_instance(), black.get_instance(), positions, nullptr));
    // One glyph lands at DirectWrite's baseline derived from positions[0].
    const Gdiplus::PointF single[1] = {{50, 30}};
    EXPECT_EQ(1, f.renderer->DrawDriverString(text, 1, font.get_instance(), black.get_instance(), single, nullptr));
    f.renderer->EndDraw();
    EXPECT_GT(f.surface.CountNot(kWhite) - f.surface.Count(kWhite, 0, 0, 0, 0), 0);
    // Counts the pixels that are not pure white in a band of columns over the full 40 rows; ink(8,
    // 18) starts from 400 pixels and subtracts the white ones.
    auto ink = [&](int x0, int x1) { return (x1 - x0) * 40 - f.surface.Count(kWhite, x0, 0, x1, 40); };
    EXPECT_GT(ink(8, 18), 20);
    EXPECT_GT(ink(88, 98), 20);
    EXPECT_GT(ink(48, 58), 20);
    // The two gaps lie between the three letters. Ink here would mean that a glyph was placed by
    // its advance and not by its given position.
    EXPECT_EQ(0, ink(20, 46));
    EXPECT_EQ(0, ink(60, 86));
    // The ink stands on the baseline: nothing below the descent.
    EXPECT_EQ(0, 120 * 6 - f.surface.Count(kWhite, 0, 34, 120, 40));
}
