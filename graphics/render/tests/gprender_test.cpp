// The GDI+ renderer drawing into a memory device context: fills, strokes, clips, transforms,
// text, pictures and the software road for path gradients, checked by pixels.
#include <gtest/gtest.h>

#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "graphics/render/gpresource.h"
#include "graphics/render/tests/gravlin_test_util.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace eg_gi;
using eg_gdiplus::CGpBrush;
using eg_gdiplus::CGpRender;
using gravlin_test::blue;
using gravlin_test::flush;
using gravlin_test::green;
using gravlin_test::kBlack;
using gravlin_test::kBlue;
using gravlin_test::kRed;
using gravlin_test::kWhite;
using gravlin_test::NearColor;
using gravlin_test::red;
using gravlin_test::Surface;

namespace
{

// Sources with their instances, as the facade keeps them.
struct Pen
{
    // The source has to be complete before CreatePen receives its address, so the instance is made
    // in the constructor body and then stored in the source. get() reads it back from there, and
    // no second pointer is kept in the helper.
    Pen(IEsRenderer& r, DWORD argb, float width) : source(argb, width)
    {
        source.set_instance(r.CreatePen(&source));
    }
    IEsPen* get() { return source.get_instance(); }
    eg_pen source;
};

// Pairs a brush source of type B with its instance. The arguments after the renderer go straight
// to B's constructor, so one helper serves solid, hatch, linear and gradient brushes, and it also
// takes a ready-made source such as the one radial() returns.
template <class B> struct Brush
{
    template <class... A> Brush(IEsRenderer& r, A&&... args) : source(std::forward<A>(args)...)
    {
        source.set_instance(r.CreateBrush(&source));
    }
    IEsBrush* get() { return source.get_instance(); }
    B source;
};

// Tests add their figures through path() after the geometry instance has been made, so drawing has
// to use what the source path holds at the time of the call, not what it held at creation.
struct Path
{
    explicit Path(IEsRenderer& r) { source.set_instance(r.CreateGeometry(&source)); }
    IEsGeometry* get() { return source.get_instance(); }
    Gdiplus::GraphicsPath* path() { return source.get_path(); }
    eg_path source;
};

// Position 0 is the rim and position 1 the centre, so this brush runs from red at the edge of the
// rectangle to blue in its middle. The pixel checks on gradients below rest on that direction.
eg_gradient_brush radial(Gdiplus::RectF rect)
{
    ES_GRADIENT_STOP stops[2] = {{0.0f, kRed}, {1.0f, kBlue}};
    return eg_gradient_brush(stops, 2, egGradientRadial, rect);
}

// Finds the encoder whose MIME type equals the given one and copies its class id out. On false,
// *clsid is left as it was, so callers must test the result before saving.
bool encoder_for(const WCHAR* mime, CLSID* clsid)
{
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (!size) return false;
    // The size is in bytes and covers more than count records: the strings that the records point
    // to lie in the same block. That is why a byte buffer is used, and why the names are compared
    // while it is still alive.
    std::unique_ptr<BYTE[]> buffer(new BYTE[size]);
    auto* codecs = (Gdiplus::ImageCodecInfo*)buffer.get();
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; i++)
    {
        if (std::u16string_view(codecs[i].MimeType) == std::u16string_view(mime))
        {
            *clsid = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

// Widens byte by byte, one UTF-16 unit for each char, with no decoding. This gives the right path
// for ASCII text, which is what the callers need to pass.
std::u16string wide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

// Gives each test a fresh 200 x 150 white surface with a renderer on it, so any pixel that is
// still kWhite was not painted. The surface must be declared before the renderer: its device
// context is needed to build the renderer, and it has to outlive it.
class GravlinGdiplusRender : public ::testing::Test
{
protected:
    GravlinGdiplusRender() : surface(200, 150), r(surface.dc(), 1.0f, 1.0f) { surface.Fill(kWhite); }
    Surface surface;
    CGpRender r;
};
} // namespace

// ---------------------------------------------------------------------------------------------

TEST(GravlinGdiplusTargets, NullTargetsAndRebinding)
{
    // The casts on the null arguments choose between the constructors for a device context, an
    // image and a device context with a printer handle. All three must give a renderer that
    // reports IsNull.
    CGpRender none((HDC) nullptr, 1.0f, 1.0f);
    EXPECT_EQ(1, none.IsNull());
    EXPECT_EQ(egDeviceGdiplus, none.GetDeviceType());
    CGpRender noImage((Gdiplus::Image*)nullptr);
    EXPECT_EQ(1, noImage.IsNull());
    CGpRender printer((HDC) nullptr, (HANDLE) nullptr);
    EXPECT_EQ(1, printer.IsNull());
    // Without a graphics object nothing is drawn and nothing breaks.
    EXPECT_EQ(0, none.Clear(Gdiplus::Color(kRed)));
    EXPECT_EQ(0, none.ResetTransform());

    Surface surface(20, 20);
    // A renderer that began without a target becomes usable through BindToDC, with no need to
    // build a new one.
    EXPECT_EQ(1, none.BindToDC(surface.dc(), 1, 1));
    EXPECT_EQ(0, none.IsNull());
    void* graphics = none.GetNativeObject();
    // Binding to a null context fails and leaves the current binding alone: the native graphics
    // object is still the one noted before the call.
    EXPECT_EQ(0, none.BindToDC(nullptr, 1, 1));
    EXPECT_EQ(graphics, none.GetNativeObject());
    // Unbinding, by contrast, drops the graphics object, and the image cache is gone with it.
    none.UnbindDC(nullptr);
    EXPECT_EQ(1, none.IsNull());
    EXPECT_EQ(nullptr, none.GetImageCache());

    Gdiplus::Bitmap bitmap(10, 10, Gdiplus::PixelFormat32bppARGB);
    // The bitmap is declared first, so it outlives the renderer that draws into it.
    CGpRender onImage(&bitmap);
    EXPECT_EQ(0, onImage.IsNull());
    EXPECT_EQ(1, onImage.Clear(Gdiplus::Color(kBlue)));
    // GDI+ may still hold drawing back, so the tests flush before they read pixels.
    flush(onImage);
    Gdiplus::Color c;
    bitmap.GetPixel(5, 5, &c);
    EXPECT_EQ(kBlue, c.GetValue());
}

TEST_F(GravlinGdiplusRender, RebindingScalesFromAFreshGraphicsObject)
{
    Brush<eg_solide_brush> brush(r, kRed);
    // Binding twice with scale 2 must not multiply the scales. The square at 10 to 20 has to land
    // on 20 to 40; a scale of 4 would put it at 40 to 80, leaving (25, 25) white and painting (45,
    // 45). With no scale at all, (15, 15) would be red.
    ASSERT_EQ(1, r.BindToDC(surface.dc(), 2, 2));
    ASSERT_EQ(1, r.BindToDC(surface.dc(), 2, 2));
    EXPECT_EQ(1, r.FillRectangle(brush.get(), Gdiplus::RectF(10, 10, 10, 10)));
    flush(r);
    EXPECT_EQ(kRed, surface.Pixel(25, 25));
    EXPECT_EQ(kRed, surface.Pixel(38, 38));
    EXPECT_EQ(kWhite, surface.Pixel(45, 45));
    EXPECT_EQ(kWhite, surface.Pixel(15, 15));
}

TEST_F(GravlinGdiplusRender, FilledAndStrokedShapes)
{
    Brush<eg_solide_brush> brush(r, kBlue);
    Pen pen(r, kBlack, 3);
    Path path(r);
    // The ellipse is centred on (50, 40) and touches x = 20 at its left, where the stroke of width
    // 3 covers about 18.5 to 21.5. Edge pixels may be blended, hence the tolerance of 60 on the
    // stroke checks.
    path.path()->AddEllipse(Gdiplus::RectF(20, 20, 60, 40));
    EXPECT_EQ(1, r.FillAndDrawPath(pen.get(), brush.get(), path.get()));
    // At y = 60 this triangle spans only x = 144 to 156, so (125, 60) lies within its bounding box
    // but outside the shape and must stay white.
    Gdiplus::Point tri[3] = {{120, 20}, {180, 20}, {150, 70}};
    EXPECT_EQ(1, r.FillPolygon(brush.get(), tri, 3, Gdiplus::FillModeAlternate));
    EXPECT_EQ(1, r.DrawRectangle(pen.get(), Gdiplus::RectF(10, 90, 50, 40)));
    flush(r);
    EXPECT_EQ(kBlue, surface.Pixel(50, 40));
    EXPECT_TRUE(NearColor(kBlack, surface.Pixel(20, 40), 60));
    EXPECT_EQ(kBlue, surface.Pixel(150, 30));
    EXPECT_EQ(kWhite, surface.Pixel(125, 60));
    EXPECT_TRUE(NearColor(kBlack, surface.Pixel(10, 110), 60));
    // DrawRectangle strokes the outline and leaves the inside alone, so the middle of the
    // rectangle is still white.
    EXPECT_EQ(kWhite, surface.Pixel(35, 110));
}

TEST_F(GravlinGdiplusRender, DashesAndCaps)
{
    // Dash style 1: dashes of three widths with gaps of one width.
    Pen dashed(r, kBlack, 4);
    // The style is set after the pen instance exists and no update is requested here, yet the
    // stroke must show it. The caps of the square pen below depend on the same behaviour.
    dashed.source.set_dash_style(Gdiplus::DashStyleDash);
    EXPECT_EQ(1, r.DrawLine(dashed.get(), 10.0f, 20.0f, 190.0f, 20.0f));
    // A square cap runs half a width past the end; a flat one stops there.
    Pen flat(r, kBlack, 10);
    Pen square(r, kBlack, 10);
    square.source.set_start_cap(Gdiplus::LineCapSquare);
    square.source.set_end_cap(Gdiplus::LineCapSquare);
    EXPECT_EQ(1, r.DrawLine(flat.get(), 50, 60, 100, 60));
    EXPECT_EQ(1, r.DrawLine(square.get(), 50, 90, 100, 90));
    flush(r);
    int on = 0, off = 0, changes = 0;
    bool last = false;
    // Walks along the centre of the dashed line, starting and stopping a little inside its ends so
    // that the edges there don't count. With width 4 a period is 12 pixels of ink and 4 of gap,
    // about eleven periods over the line.
    for (int x = 12; x < 188; x++)
    {
        bool ink = red(surface.Pixel(x, 20)) < 128;
        (ink ? on : off)++;
        if (x > 12 && ink != last) changes++;
        last = ink;
    }
    EXPECT_GT(changes, 10);
    // A solid line would leave off at 0; the division is in double, so it gives infinity and the
    // check fails instead of trapping.
    EXPECT_NEAR(3.0, (double)on / off, 1.0);
    // Both lines start at x = 50 with width 10, so the square cap reaches back to x = 45. Pixel 46
    // is therefore black on the square line and white on the flat one.
    EXPECT_EQ(kWhite, surface.Pixel(46, 60));
    EXPECT_EQ(kBlack, surface.Pixel(46, 90));
    EXPECT_EQ(kBlack, surface.Pixel(75, 60));
}

TEST_F(GravlinGdiplusRender, HatchAndLinearGradientFills)
{
    Brush<eg_hatch_brush> hatch(r, Gdiplus::HatchStyleCross, kBlack, kWhite);
    EXPECT_EQ(1, r.FillRectangle(hatch.get(), Gdiplus::RectF(0, 0, 64, 64)));
    Brush<eg_linear_brush> linear(r, kRed, kBlue, 0.0f, Gdiplus::RectF(100, 0, 100, 50));
    EXPECT_EQ(1, r.FillRectangle(linear.get(), Gdiplus::RectF(100, 0, 100, 50)));
    flush(r);
    int black = 0, white = 0;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            (red(surface.Pixel(x, y)) < 128 ? black : white)++;
    // The block has 4096 pixels. The limits don't fix the exact pattern, but they do fail if
    // either colour fills the whole block or if the lines outweigh the background.
    EXPECT_GT(black, 200);
    EXPECT_GT(white, 2000);
    // At angle 0 the colour changes from left to right. Samples ten pixels apart, from 102 to 192,
    // must lose red at every step, which also catches a gradient that repeats or turns back inside
    // the rectangle.
    for (int x = 102; x < 186; x += 10)
        EXPECT_GT(red(surface.Pixel(x, 25)), red(surface.Pixel(x + 10, 25)));
    EXPECT_GT(red(surface.Pixel(101, 25)), 240);
    EXPECT_GT(blue(surface.Pixel(199, 25)), 240);
}

TEST_F(GravlinGdiplusRender, SoftwareGradientFillsOnlyTheShape)
{
    Brush<eg_gradient_brush> gradient(r, radial(Gdiplus::RectF(40, 30, 100, 80)));
    // A radial gradient has no native brush, so a fill that asked for one would have nothing to
    // draw with. This check makes sure that the ellipse below really takes the software road.
    EXPECT_EQ(nullptr, static_cast<CGpBrush*>(gradient.get())->GetNativeBrush());
    EXPECT_EQ(1, r.FillEllipse(gradient.get(), Gdiplus::RectF(40, 30, 100, 80)));
    flush(r);
    DWORD centre = surface.Pixel(90, 70);
    EXPECT_GT(blue(centre), 200);
    EXPECT_LT(red(centre), 60);
    // This point is 45 pixels from the centre on a radius of 50, nine tenths of the way to the
    // rim, so red must dominate.
    EXPECT_GT(red(surface.Pixel(45, 70)), 150);
    // Inside the bounding rectangle but outside the ellipse: the software fill has to be cut to
    // the shape and not just to its box.
    EXPECT_EQ(kWhite, surface.Pixel(42, 32));
    EXPECT_EQ(kWhite, surface.Pixel(150, 70));
}

TEST_F(GravlinGdiplusRender, SoftwareGradientUnderRotationKeepsTheTransform)
{
    Brush<eg_gradient_brush> gradient(r, radial(Gdiplus::RectF(-40, -40, 80, 80)));
    // The translation is appended and the rotation prepended, so a point is first turned about the
    // origin and then moved to (100, 75). The other order would swing the centre of the square
    // away from that point.
    r.TranslateTransform(100, 75, Gdiplus::MatrixOrderAppend);
    r.RotateTransform(45, Gdiplus::MatrixOrderPrepend);
    Gdiplus::Matrix before, after;
    r.GetTransform(&before);
    EXPECT_EQ(1, r.FillRectangle(gradient.get(), Gdiplus::RectF(-40, -40, 80, 80)));
    r.GetTransform(&after);
    // The software road may touch the transform while it works, but the caller must find it
    // unchanged afterwards.
    EXPECT_TRUE(before.Equals(&after));
    flush(r);
    // The square stands on a corner: its tips are 56 pixels from the centre along the axes,
    // while the corners of the upright square stay empty.
    EXPECT_NE(kWhite, surface.Pixel(100, 75 - 50));
    EXPECT_NE(kWhite, surface.Pixel(100 + 50, 75));
    // For the turned square, the two distances from the centre may add up to about 56 at most.
    // Here they are 36 + 36 = 72, so the point is outside, although the upright square would reach
    // it.
    EXPECT_EQ(kWhite, surface.Pixel(100 - 36, 75 - 36));
    EXPECT_EQ(kWhite, surface.Pixel(100 + 36, 75 + 36));
}

TEST_F(GravlinGdiplusRender, TwoDisjointClipsLeaveNothingVisible)
{
    Brush<eg_gradient_brush> gradient(r, radial(Gdiplus::RectF(0, 0, 200, 150)));
    Brush<eg_solide_brush> solid(r, kRed);
    UINT state = r.Save();
    EXPECT_EQ(1, r.SetClip(Gdiplus::Rect(0, 0, 50, 50)));
    EXPECT_EQ(0, r.IsVisibleClipEmpty());
    // A second SetClip intersects with the first instead of replacing it. Columns 0 to 50 and 100
    // to 150 share nothing, so the visible clip becomes empty.
    EXPECT_EQ(1, r.SetClip(Gdiplus::RectF(100, 100, 50, 40)));
    EXPECT_EQ(1, r.IsVisibleClipEmpty());
    EXPECT_EQ(0, r.IsVisible(0, 0, 200, 150));
    // A gradient fill with nothing visible still counts as a success: the result is 1 although no
    // pixel changes.
    EXPECT_EQ(1, r.FillRectangle(gradient.get(), Gdiplus::RectF(0, 0, 200, 150)));
    r.FillRectangle(solid.get(), Gdiplus::RectF(0, 0, 200, 150));
    flush(r);
    EXPECT_EQ(0, surface.CountNot(kWhite, 0));
    // Back to the earlier clip.
    EXPECT_EQ(1, r.Restore(state));
    EXPECT_EQ(0, r.IsVisibleClipEmpty());
}

TEST_F(GravlinGdiplusRender, NestedClipsIntersectAndRestore)
{
    Brush<eg_solide_brush> solid(r, kRed);
    UINT outer = r.Save();
    r.SetClip(Gdiplus::Rect(10, 10, 100, 100));
    UINT inner = r.Save();
    // The clips span 10 to 110 and 50 to 150, so the overlap is 50 to 110: X is 50 and the width
    // 60. Had the new clip replaced the old one, the width would be 100.
    r.SetClip(Gdiplus::Rect(50, 50, 100, 100));
    Gdiplus::Rect bounds;
    ASSERT_EQ(1, r.GetVisibleClipBounds(&bounds));
    EXPECT_EQ(50, bounds.X);
    EXPECT_EQ(60, bounds.Width);
    r.FillRectangle(solid.get(), Gdiplus::RectF(0, 0, 200, 150));
    // Saved states are undone from the inside out. Restoring the inner one brings back the outer
    // clip of 10 to 110, not the unclipped surface.
    r.Restore(inner);
    ASSERT_EQ(1, r.GetVisibleClipBounds(&bounds));
    EXPECT_EQ(10, bounds.X);
    EXPECT_EQ(100, bounds.Width);
    r.Restore(outer);
    flush(r);
    // The fill was made under both clips: (80, 80) lies in both, (30, 30) only in the outer one
    // and (120, 120) only in the inner one.
    EXPECT_EQ(kRed, surface.Pixel(80, 80));
    EXPECT_EQ(kWhite, surface.Pixel(30, 30));
    EXPECT_EQ(kWhite, surface.Pixel(120, 120));
}

TEST_F(GravlinGdiplusRender, ExcludedPathHidesDrawingUntilRestored)
{
    Brush<eg_solide_brush> solid(r, kRed);
    Path all(r);
    all.path()->AddRectangle(Gdiplus::RectF(-10, -10, 400, 400));
    UINT state = r.Save();
    // ExcutePath takes the area of the path out of the clip. The rectangle runs past the surface
    // on every side, so nothing stays visible until Restore.
    r.ExcutePath(all.get());
    r.FillRectangle(solid.get(), Gdiplus::RectF(0, 0, 200, 150));
    flush(r);
    EXPECT_EQ(0, surface.CountNot(kWhite, 0));
    r.Restore(state);
    r.FillRectangle(solid.get(), Gdiplus::RectF(0, 0, 20, 20));
    flush(r);
    EXPECT_EQ(kRed, surface.Pixel(10, 10));
}

TEST_F(GravlinGdiplusRender, TransformedText)
{
    LOGFONTW lf = {};
    // A negative height asks for the em size, here 28 pixels, rather than the height of the whole
    // cell.
    lf.lfHeight = -28;
    const char16_t face[] = u"DejaVu Sans";
    // The range includes the terminating zero, and the name is well within LF_FACESIZE.
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    eg_win_font font(lf);
    // Creating the instance also writes the metrics back to the source, so ascent and descent can
    // be read from it only after this line.
    font.set_instance(r.CreateFont(&font));
    ASSERT_NE(nullptr, static_cast<eg_gdiplus::CGpFont*>(font.get_instance())->GetNativeFont());
    EXPECT_GT(font.get_ascent(), 15);
    EXPECT_GT(font.get_descent(), 3);
    Brush<eg_solide_brush> ink(r, kBlack);

    const WCHAR* text = u"Hxg";
    EXPECT_EQ(1, r.DrawString(text, 3, font.get_instance(), Gdiplus::PointF(10, 10), ink.get()));
    r.TranslateTransform(120, 40, Gdiplus::MatrixOrderAppend);
    // With the quarter turn, local (x, y) lands on (120 - y, 40 + x): text that runs right now
    // runs down, and its rows below the origin go to the left. Nothing may appear from x = 121 on.
    r.RotateTransform(90, Gdiplus::MatrixOrderPrepend);
    EXPECT_EQ(1, r.DrawString(text, 3, font.get_instance(), Gdiplus::PointF(0, 0), ink.get()));
    flush(r);
    // Counts dark pixels in a box whose right and bottom edges are not included.
    auto ink_in = [&](int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += red(surface.Pixel(x, y)) < 128;
        return n;
    };
    // Upright text is wider than tall; the turned copy runs down from (120, 40) to its left.
    EXPECT_GT(ink_in(10, 10, 80, 50), 50);
    EXPECT_GT(ink_in(80, 40, 121, 110), 50);
    EXPECT_EQ(0, ink_in(121, 40, 200, 150));

    Gdiplus::RectF box;
    const WORD glyph[1] = {u'H'};
    ASSERT_EQ(1, r.MeasureDriverString(glyph, 1, font.get_instance(), &box));
    // The box is relative to the glyph's origin on the baseline, so the top of a capital letter
    // has a negative Y.
    EXPECT_LT(box.Y, -10);
    EXPECT_GT(box.Width, 10);
    EXPECT_GT(box.Height, 20);

    Gdiplus::PointF positions[2] = {{10, 140}, {40, 140}};
    const WORD codes[2] = {u'A', u'B'};
    r.ResetTransform();
    EXPECT_EQ(1, r.DrawDriverString(codes, 2, font.get_instance(), ink.get(), positions, nullptr));
    // Text needs a native brush. The radial gradient has none, and there is no software road for
    // text, so both text calls report 0.
    Brush<eg_gradient_brush> soft(r, radial(Gdiplus::RectF(0, 0, 10, 10)));
    EXPECT_EQ(0, r.DrawDriverString(codes, 2, font.get_instance(), soft.get(), positions, nullptr));
    EXPECT_EQ(0, r.DrawString(text, 3, font.get_instance(), Gdiplus::PointF(0, 0), soft.get()));
}

TEST_F(GravlinGdiplusRender, DecodedPngAndJpegDrawnScaled)
{
    // A 20 x 20 picture: left half red, right half blue, saved and decoded again.
    Gdiplus::Bitmap source(20, 20, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            source.SetPixel(x, y, Gdiplus::Color(x < 10 ? kRed : kBlue));
    std::string folder = std::filesystem::temp_directory_path().string();
    struct Kind
    {
        const WCHAR* mime;
        const char* ext;
        int tolerance;
    } kinds[2] = {{u"image/png", "png", 0}, {u"image/jpeg", "jpg", 40}};
    int left = 0;
    for (const Kind& kind : kinds)
    {
        CLSID clsid;
        ASSERT_TRUE(encoder_for(kind.mime, &clsid)) << kind.ext;
        // The process id in the name keeps test runs that share the temporary folder from
        // overwriting each other's picture.
        std::u16string path = wide(folder + "/gravlin_picture_" + std::to_string(getpid()) + "." + kind.ext);
        ASSERT_EQ(Gdiplus::Ok, source.Save(path.c_str(), &clsid));
        std::unique_ptr<Gdiplus::Image> picture(Gdiplus::Image::FromFile(path.c_str()));
        // The file is removed before the decode is checked, so a failing assertion leaves nothing
        // behind. The picture must still draw once its file is gone.
        std::remove(std::string(path.begin(), path.end()).c_str());
        ASSERT_TRUE(picture && picture->GetLastStatus() == Gdiplus::Ok) << kind.ext;
        // The unique_ptr keeps ownership of the picture and is declared first, so the picture
        // outlives the eg_image that refers to it.
        eg_image image(picture.get());
        image.set_instance(r.CreateImage(&image));
        EXPECT_EQ(1, r.DrawImage(image.get_instance(), (float)left, 10, 80, 40));
        flush(r);
        // The picture is stretched four times across and twice down, which puts the seam at left +
        // 40. The samples at 10 and 70 are far from it, so neither smoothing nor JPEG loss near
        // the seam matters; (left + 40, 60) is below the picture, which ends at y = 50.
        EXPECT_TRUE(NearColor(kRed, surface.Pixel(left + 10, 30), kind.tolerance)) << kind.ext;
        EXPECT_TRUE(NearColor(kBlue, surface.Pixel(left + 70, 30), kind.tolerance)) << kind.ext;
        EXPECT_EQ(kWhite, surface.Pixel(left + 40, 60));
        left += 100;
    }
}

TEST_F(GravlinGdiplusRender, ImageOpacity)
{
    Gdiplus::Bitmap picture(4, 4, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            picture.SetPixel(x, y, Gdiplus::Color(kRed));
    eg_image image(&picture);
    image.set_instance(r.CreateImage(&image));
    // Fully opaque, one step below it, half and invisible. On white, an opacity of 128 leaves 255
    // - 128 = 127 in green and blue, the 0x7F expected below. Opacity 0 paints nothing but still
    // returns 1.
    const float alphas[4] = {255, 254, 128, 0};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(1, r.DrawImage(image.get_instance(), Gdiplus::RectF(i * 40.0f, 0, 40, 40), 0, 0, 4, 4,
                                 (BYTE)alphas[i]));
    flush(r);
    EXPECT_EQ(kRed, surface.Pixel(20, 20));
    EXPECT_TRUE(NearColor(kRed, surface.Pixel(60, 20), 2));
    EXPECT_TRUE(NearColor(0xFFFF7F7F, surface.Pixel(100, 20), 3));
    EXPECT_EQ(kWhite, surface.Pixel(140, 20));

    // An image without a picture still gets an instance; the failure shows up in the result of
    // both DrawImage forms.
    eg_image empty(nullptr);
    empty.set_instance(r.CreateImage(&empty));
    EXPECT_EQ(0, r.DrawImage(empty.get_instance(), 0, 0, 10, 10));
    EXPECT_EQ(0, r.DrawImage(empty.get_instance(), Gdiplus::RectF(0, 0, 1, 1), 0, 0, 1, 1, 255));
}

TEST_F(GravlinGdiplusRender, FillAndDrawStrokesOnlyAfterAGoodFill)
{
    Pen pen(r, kBlack, 4);
    Path path(r);
    path.path()->AddRectangle(Gdiplus::RectF(20, 20, 60, 60));
    // This gradient has a kind and a rectangle but no stops, so its fill fails. The stroke must
    // then be skipped too: (20, 50) lies on the left edge and stays white until the good brush is
    // used.
    Brush<eg_gradient_brush> empty(r, egGradientRadial, Gdiplus::RectF(20, 20, 60, 60));
    EXPECT_EQ(0, r.FillAndDrawPath(pen.get(), empty.get(), path.get()));
    flush(r);
    EXPECT_EQ(kWhite, surface.Pixel(20, 50));
    Brush<eg_gradient_brush> good(r, radial(Gdiplus::RectF(20, 20, 60, 60)));
    EXPECT_EQ(1, r.FillAndDrawPath(pen.get(), good.get(), path.get()));
    flush(r);
    EXPECT_TRUE(NearColor(kBlack, surface.Pixel(20, 50), 60));
}

TEST_F(GravlinGdiplusRender, TransformQueriesAndNullMatrices)
{
    // A null matrix is accepted when setting or multiplying, but reading the transform into null
    // reports failure.
    EXPECT_EQ(1, r.SetTransform(nullptr));
    EXPECT_EQ(0, r.GetTransform(nullptr));
    EXPECT_EQ(1, r.MultiplyTransform(nullptr, Gdiplus::MatrixOrderAppend));
    Gdiplus::Matrix m(2, 0, 0, 2, 5, 5);
    EXPECT_EQ(1, r.SetTransform(&m));
    Gdiplus::Point pts[1] = {{10, 10}};
    EXPECT_EQ(1, r.TransformPoints(Gdiplus::CoordinateSpaceDevice, Gdiplus::CoordinateSpaceWorld, pts, 1));
    // 10 * 2 + 5 = 25, from world to device space.
    EXPECT_EQ(25, pts[0].X);
    // Prepending scales before the existing matrix: the factor becomes 2 * 0.5 = 1 while the
    // offset stays 5. Appending would have halved the offset to 2.5 as well.
    EXPECT_EQ(1, r.ScaleTransform(0.5f, 0.5f, Gdiplus::MatrixOrderPrepend));
    Gdiplus::Matrix read;
    r.GetTransform(&read);
    Gdiplus::REAL e[6];
    read.GetElements(e);
    EXPECT_FLOAT_EQ(1, e[0]);
    EXPECT_FLOAT_EQ(5, e[4]);
    EXPECT_EQ(1, r.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, r.GetSmoothingMode());
    // Clear covers the whole surface whatever the transform, right up to the last pixel, even with
    // the offset of 5 still set.
    EXPECT_EQ(1, r.Clear(Gdiplus::Color(kBlue)));
    flush(r);
    EXPECT_EQ(kBlue, surface.Pixel(199, 149));
    HDC dc = r.GetHDC();
    EXPECT_NE(nullptr, dc);
    // The context must be handed back before the graphics object can be used again.
    r.ReleaseHDC(dc);
}

TEST_F(GravlinGdiplusRender, ResourcesAreCompatibleWithTheirDeviceTypeOnly)
{
    Brush<eg_solide_brush> brush(r, kRed);
    Surface other(10, 10);
    CGpRender second(other.dc(), 1.0f, 1.0f);
    // The PDF renderer is here just for the compatibility question; nothing is drawn on it.
    eg_pdf::XGraphics pdf(nullptr, 1.0f, 1.0f);
    EXPECT_TRUE(brush.get()->IsCompatible(&second));
    EXPECT_FALSE(brush.get()->IsCompatible(&pdf));
    // The instance made here also draws on the other GDI+ renderer.
    EXPECT_EQ(1, second.FillRectangle(brush.get(), Gdiplus::RectF(0, 0, 10, 10)));
    flush(second);
    EXPECT_EQ(kRed, other.Pixel(5, 5));
}

TEST_F(GravlinGdiplusRender, UnknownBrushKindsGetNoNativeBrush)
{
    // A brush whose type value the renderer has no case for. CreateBrush still returns an
    // instance, but one without a native brush, so the fill reports 0 and leaves the surface
    // white.
    struct odd : eg_brush
    {
        eg_brush* Clone() const override { return new odd; }
        egBrushType get_brush_type() const override { return (egBrushType)9; }
    };
    odd source;
    source.set_instance(r.CreateBrush(&source));
    EXPECT_EQ(nullptr, static_cast<CGpBrush*>(source.get_instance())->GetNativeBrush());
    EXPECT_EQ(0, r.FillRectangle(source.get_instance(), Gdiplus::RectF(0, 0, 10, 10)));
    flush(r);
    EXPECT_EQ(kWhite, surface.Pixel(5, 5));
}

// A scene with every kind of fill and stroke, written for a person to look at.
TEST(GravlinGdiplusSample, WritesTheSampleScene)
{
    Gdiplus::Bitmap bitmap(480, 320, Gdiplus::PixelFormat32bppARGB);
    CGpRender r(&bitmap);
    ASSERT_EQ(0, r.IsNull());
    r.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    r.Clear(Gdiplus::Color(0xFFF4F4F0));

    Brush<eg_linear_brush> sky(r, 0xFF2050A0, 0xFFE0F0FF, 90.0f, Gdiplus::RectF(0, 0, 480, 140));
    r.FillRectangle(sky.get(), Gdiplus::RectF(0, 0, 480, 140));
    Brush<eg_gradient_brush> sun(r, egGradientRadial, Gdiplus::RectF(340, 20, 100, 100));
    // The first colour has alpha 0 and sits at the rim, so the sun fades out into the sky instead
    // of ending in a hard edge.
    const DWORD sunColors[3] = {0x00FFA000, 0xFFFFC000, 0xFFFFFFA0};
    const float sunStops[3] = {0.0f, 0.4f, 1.0f};
    sun.source.set_interpolation_colors(sunColors, sunStops, 3);
    r.FillEllipse(sun.get(), Gdiplus::RectF(340, 20, 100, 100));

    int mode = 3;
    // Steps through the modes 3, 6, 7 and 8: the jump of 3 happens once, after the first tile. The
    // tiles start at x = 20, 130, 240 and 350, with 20 pixels between them.
    for (int i = 0; i < 4; i++, mode += (mode == 3 ? 3 : 1))
    {
        Brush<eg_gradient_brush> tile(r, egGradientRectangle, Gdiplus::RectF(20.0f + i * 110, 170, 90, 90));
        const DWORD colors[2] = {0xFF804020, 0xFFFFE0A0};
        const float positions[2] = {0, 1};
        tile.source.set_interpolation_colors(colors, positions, 2);
        tile.source.set_mode((egGradientMode)mode);
        r.FillRectangle(tile.get(), Gdiplus::RectF(20.0f + i * 110, 170, 90, 90));
    }
    // The background colour has alpha 0, so whatever is already painted shows between the hatch
    // lines.
    Brush<eg_hatch_brush> hatch(r, Gdiplus::HatchStyleDiagonalCross, 0xFF306030, 0x00000000);
    Path hill(r);
    // The curve forms the ridge; the two lines run down the right side and back along the bottom,
    // and closing the figure adds the left side.
    hill.path()->AddBezier(0, 150, 120, 90, 260, 180, 480, 130);
    hill.path()->AddLine(480, 130, 480, 160);
    hill.path()->AddLine(480, 160, 0, 160);
    hill.path()->CloseFigure();
    Pen outline(r, 0xFF203020, 2);
    r.FillAndDrawPath(outline.get(), hatch.get(), hill.get());

    Pen dashed(r, 0xFFC02020, 3);
    dashed.source.set_dash_style(Gdiplus::DashStyleDashDot);
    dashed.source.set_start_cap(Gdiplus::LineCapRound);
    dashed.source.set_end_cap(Gdiplus::LineCapRound);
    r.DrawBezier(dashed.get(), 20.0f, 290.0f, 160.0f, 260.0f, 320.0f, 320.0f, 460.0f, 280.0f);

    LOGFONTW lf = {};
    lf.lfHeight = -22;
    lf.lfWeight = 700;
    const char16_t face[] = u"Liberation Sans";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    eg_win_font font(lf);
    font.set_instance(r.CreateFont(&font));
    Brush<eg_solide_brush> ink(r, 0xFF101010);
    r.TranslateTransform(24, 40, Gdiplus::MatrixOrderAppend);
    // Prepended, so the text turns about its own origin and is then moved to (24, 40). A negative
    // angle turns it anticlockwise, and the line climbs to the right.
    r.RotateTransform(-8, Gdiplus::MatrixOrderPrepend);
    r.DrawString(u"Gravlin sample", 14, font.get_instance(), Gdiplus::PointF(0, 0), ink.get());
    r.ResetTransform();
    // The drawing has to reach the bitmap before it is encoded, or the saved file could miss the
    // last items.
    flush(r);

    CLSID png;
    ASSERT_TRUE(encoder_for(u"image/png", &png));
    std::u16string path = wide(std::string(VARNICA_BUILD_DIR) + "/graphics_sample.png");
    ASSERT_EQ(Gdiplus::Ok, bitmap.Save(path.c_str(), &png));
    // Reading the file back shows that it is a complete picture that can be decoded, not merely
    // that Save reported success.
    std::unique_ptr<Gdiplus::Image> back(Gdiplus::Image::FromFile(path.c_str()));
    ASSERT_TRUE(back && back->GetLastStatus() == Gdiplus::Ok);
    EXPECT_EQ(480u, back->GetWidth());
}
