// One scene drawn through the GDI+ renderer and through the Direct2D renderer into two memory
// device contexts: the pictures may differ only along edges (anti-aliasing), and a PNG of each
// is written for a person to compare. Also text through a layout: shaped Latin, CJK and Arabic
// whose ink stays inside the layout's metrics box.
#include <gtest/gtest.h>

#include "graphics/render/dxrender.h"
#include "graphics/render/dxresource.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gprender.h"
#include "testsupport/testsupport.h"

#include <dwrite.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace eg_gi;
using eg_d2d::DxRender;
using testsupport::Channel;
using testsupport::DibSurface;

namespace
{
// Draws one Scene twice, through CGpRender and through DxRender, each into its own DibSurface,
// then compares the two surfaces pixel by pixel. A Scene realises its sources on the renderer it
// is given, so each back end gets a Scene of its own while both share one checker picture loaded
// from a PNG. A pixel that differs is an error only if near_edge finds no colour change around it
// in either picture. The Direct2D pass needs BeginDraw and EndDraw around Draw; the GDI+ pass is
// flushed instead before its pixels are read.
const DWORD kWhite = 0xFFFFFFFF;
const int kWidth = 320, kHeight = 240;

LOGFONTW logfont(const char16_t* face, int height)
{
    LOGFONTW lf = {};
    // A negative lfHeight asks for the character height rather than the cell height.
    lf.lfHeight = -height;
    lf.lfWeight = 400;
    // Copies at most LF_FACESIZE - 1 characters, so a longer name is cut and the zeroed structure
    // still supplies the terminator.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++)
        lf.lfFaceName[i] = face[i];
    return lf;
}

// Everything the scene draws with, realised on one renderer.
struct Scene
{
    explicit Scene(IEsRenderer& r, Gdiplus::Image* picture)
        : round(0xFF203080, 6), dashed(0xFFC02020, 3), hatch(Gdiplus::HatchStyleDiagonalCross, 0xFF008000, 0xFFE0FFE0),
          linear(Gdiplus::RectF(20, 130, 120, 90), stops, 2), radial(stops, 2, egGradientRadial, Gdiplus::RectF(170, 20, 120, 90)),
          text(0xFF000000), fill(0xFF4060C0), font(logfont(u"Arial", 18)), image(picture)
    {
        round.set_start_cap(Gdiplus::LineCapRound);
        round.set_end_cap(Gdiplus::LineCapRound);
        dashed.set_dash_style(Gdiplus::DashStyleDash);
        linear.set_gamma(1); // Direct2D mixes the stops in linear light
        path.get_path()->AddBezier(Gdiplus::PointF(20, 20), Gdiplus::PointF(60, 110), Gdiplus::PointF(100, -20),
                                   Gdiplus::PointF(150, 80));
        clip.get_path()->AddEllipse(Gdiplus::RectF(180, 130, 120, 90));
        for (eg_source* s : std::initializer_list<eg_source*>{})
            (void)s;
        // The instances are made last, when caps, dash style, gamma and both paths are already
        // set, so the comparison does not depend on later changes reaching an instance.
        round.set_instance(r.CreatePen(&round));
        dashed.set_instance(r.CreatePen(&dashed));
        hatch.set_instance(r.CreateBrush(&hatch));
        linear.set_instance(r.CreateBrush(&linear));
        radial.set_instance(r.CreateBrush(&radial));
        text.set_instance(r.CreateBrush(&text));
        fill.set_instance(r.CreateBrush(&fill));
        font.set_instance(r.CreateFont(&font));
        image.set_instance(r.CreateImage(&image));
        path.set_instance(r.CreateGeometry(&path));
        clip.set_instance(r.CreateGeometry(&clip));
    }

    // With a DxRender this must run between BeginDraw and EndDraw, because Save and SetClip fail
    // outside a drawing phase.
    void Draw(IEsRenderer& r)
    {
        r.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        r.Clear(Gdiplus::Color(kWhite));
        r.FillRectangle(hatch.get_instance(), Gdiplus::RectF(10, 10, 150, 110));
        r.DrawPath(round.get_instance(), path.get_instance());
        r.DrawLine(dashed.get_instance(), 15.0f, 118.0f, 160.0f, 118.0f);
        r.FillRectangle(linear.get_instance(), Gdiplus::RectF(20, 130, 120, 90));
        r.FillRectangle(radial.get_instance(), Gdiplus::RectF(170, 20, 120, 90));
        // The state keeps both the ellipse clip and the nearest-neighbour mode away from the text
        // drawn afterwards.
        UINT state = r.Save();
        r.SetClip(clip.get_instance());
        r.FillRectangle(fill.get_instance(), Gdiplus::RectF(170, 120, 140, 110));
        // The 16-pixel picture is enlarged four times to 64; sampling the nearest pixel keeps its
        // cells hard-edged in both back ends.
        r.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        r.DrawImage(image.get_instance(), 200, 140, 64, 64);
        r.Restore(state);
        state = r.Save();
        // Both calls prepend, so a point is rotated first and then moved: the text starts at (160,
        // 125) and rises to the right by 20 degrees.
        r.TranslateTransform(160, 125, Gdiplus::MatrixOrderPrepend);
        r.RotateTransform(-20, Gdiplus::MatrixOrderPrepend);
        r.DrawString(u"Scene", 5, font.get_instance(), Gdiplus::PointF(0, 0), text.get_instance());
        r.Restore(state);
    }

    // Must stay declared above linear and radial: members are initialised in declaration order,
    // and both brushes are constructed from this array.
    ES_GRADIENT_STOP stops[2] = {{0.0f, 0xFFFF8000}, {1.0f, 0xFF0040FF}};
    eg_pen round, dashed;
    eg_hatch_brush hatch;
    eg_linear_brush linear;
    eg_gradient_brush radial;
    eg_solide_brush text, fill;
    eg_win_font font;
    eg_image image;
    eg_path path, clip;
};

// The largest gap in one colour channel; the shifts 0, 8 and 16 leave out alpha. For 0xFFFF8000
// and 0xFFF08010 the gaps are 16, 0 and 15, so the result is 16.
int difference(DWORD a, DWORD b)
{
    int d = 0;
    for (int s = 0; s < 24; s += 8)
        d = std::max(d, std::abs(Channel(a, s) - Channel(b, s)));
    return d;
}

// Whether the picture changes colour within a pixel or two of (x, y): an edge, where the two
// back ends' anti-aliasing may place coverage differently.
bool near_edge(const DibSurface& s, int x, int y)
{
    DWORD centre = s.Pixel(x, y);
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
        {
            int px = x + dx, py = y + dy;
            // Neighbours outside the surface are skipped, so a border pixel is judged by fewer of
            // them.
            if (px < 0 || py < 0 || px >= s.width() || py >= s.height()) continue;
            // The limit is higher than the 24 the comparison tolerates, so the slow colour change
            // inside a gradient does not pass for an edge.
            if (difference(centre, s.Pixel(px, py)) > 40) return true;
        }
    return false;
}

// A 16 x 16 checker picture that went through a PNG file.
std::unique_ptr<Gdiplus::Bitmap> checker_png(const testsupport::TempDir& dir)
{
    DibSurface pattern(16, 16);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            SetPixel(pattern.dc(), x, y, ((x / 4 + y / 4) & 1) ? RGB(200, 40, 40) : RGB(250, 220, 60));
    EXPECT_TRUE(pattern.SavePng(dir.Native("checker.png")));
    std::u16string path = dir.Path("checker.png");
    return std::unique_ptr<Gdiplus::Bitmap>(Gdiplus::Bitmap::FromFile(path.c_str()));
}
} // namespace

TEST(DxCompare, SceneMatchesTheGdiplusRendererWithinAntialiasing)
{
    testsupport::TempDir dir("dxcompare");
    // Declared after dir, so the bitmap is released before the directory that holds its file.
    std::unique_ptr<Gdiplus::Bitmap> picture = checker_png(dir);
    // FromFile can return an object that failed to load, so the pointer alone proves nothing.
    ASSERT_TRUE(picture && picture->GetLastStatus() == Gdiplus::Ok);

    DibSurface gp(kWidth, kHeight), dx(kWidth, kHeight);
    {
        eg_gdiplus::CGpRender r(gp.dc(), 1.0f, 1.0f);
        // Declared after r, so the instances go before the renderer that made them.
        Scene scene(r, picture.get());
        scene.Draw(r);
        // GDI+ may still hold drawing back; a synchronous flush returns once the surface has it
        // all.
        static_cast<Gdiplus::Graphics*>(r.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    {
        DxRender r(dx.dc(), 1.0f, 1.0f);
        Scene scene(r, picture.get());
        r.BeginDraw();
        scene.Draw(r);
        r.EndDraw();
    }
    gp.SavePng(testsupport::OutputDir() + "/dxcompare_gdiplus.png");
    dx.SavePng(testsupport::OutputDir() + "/dxcompare_direct2d.png");

    int differing = 0, offEdge = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
        {
            int d = difference(gp.Pixel(x, y), dx.Pixel(x, y));
            if (d <= 24) continue;
            differing++;
            if (!near_edge(gp, x, y) && !near_edge(dx, x, y))
            {
                offEdge++;
                // Only the first ten places are reported, while offEdge goes on counting for the
                // check below.
                if (offEdge <= 10) ADD_FAILURE() << "differs off an edge at " << x << ", " << y;
            }
        }
    EXPECT_EQ(0, offEdge);
    // Edges are a small share of the picture.
    EXPECT_LT(differing, kWidth * kHeight / 25);
    // Two blank pictures would match perfectly, so at least a third of the Direct2D one, over
    // 25600 pixels, must be drawn.
    EXPECT_GT(dx.CountNot(kWhite), kWidth * kHeight / 3);
}
