// Pens drawn by cairo's stroker against the same pens drawn by filling their outline: where the
// stand-in takes the quick way, the pixels must stay those of the outline within antialiasing.
#include "platform/gdiplus/src/gdiplus_internal.h"
#include "platform/gdiplus/tests/gp_test_util.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

using namespace gptest;

namespace
{

const int kSide = 240;

struct Scene
{
    const char* name;
    std::function<void(Pen&)> pen;
    std::function<void(GraphicsPath&)> path;
    std::function<void(Graphics&)> graphics; // transform, smoothing, offset; may be empty
};

void Zigzag(GraphicsPath& p)
{
    PointF pts[] = {{20, 200}, {60, 40}, {100, 200}, {140, 60}, {220, 120}, {120, 160}};
    p.AddLines(pts, 6);
}

void Curves(GraphicsPath& p)
{
    p.AddBezier(PointF(20, 120), PointF(60, -20), PointF(180, 260), PointF(220, 120));
    p.StartFigure();
    p.AddEllipse(60.0f, 60.0f, 120.0f, 80.0f);
    p.AddRectangle(RectF(30, 30, 50, 40));
}

// Random closed Bezier figures of every width, as documents and the renderer draw them.
void RandomFigures(GraphicsPath& p)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> where(20, kSide - 20), spread(-30, 30);
    for (int f = 0; f < 12; f++)
    {
        float cx = where(random), cy = where(random);
        PointF pts[7];
        for (PointF& q : pts)
            q = PointF(cx + spread(random), cy + spread(random));
        p.StartFigure();
        p.AddBeziers(pts, 7);
        p.CloseFigure();
    }
}

void Draw(testsupport::DibSurface& surface, const Scene& scene, bool outline)
{
    surface.Fill(0xFFFFFFFF);
    Graphics g(surface.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    if (scene.graphics) scene.graphics(g);
    Pen pen(Color(0xFF000000), 6.0f);
    scene.pen(pen);
    GraphicsPath path;
    scene.path(path);
    if (outline)
        ASSERT_EQ(Ok,
                  detail::RunDraw(g, [&](cairo_t* cr) { return detail::StrokeOutline(cr, g, pen, path); }));
    else
        ASSERT_EQ(Ok, g.DrawPath(&pen, &path));
}

bool TakesCairo(const Scene& scene)
{
    Pen pen(Color(0xFF000000), 6.0f);
    scene.pen(pen);
    GraphicsPath path;
    scene.path(path);
    return detail::CairoStrokesLikeOutline(pen, path);
}

// Largest channel difference of two pixels.
int Difference(DWORD a, DWORD b)
{
    int d = 0;
    for (int shift = 0; shift < 32; shift += 8)
        d = std::max(d, std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)));
    return d;
}

struct Comparison
{
    int ink = 0;     // pixels either way touched
    int flipped = 0; // pixels one way inked and the other way nearly not
    int largest = 0;
};

Comparison Compare(const testsupport::DibSurface& a, const testsupport::DibSurface& b)
{
    Comparison c;
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++)
        {
            DWORD pa = a.Pixel(x, y), pb = b.Pixel(x, y);
            if (pa != 0xFFFFFFFF || pb != 0xFFFFFFFF) c.ink++;
            int d = Difference(pa, pb);
            c.largest = std::max(c.largest, d);
            if (d > 160) c.flipped++;
        }
    return c;
}

// The scene drawn as the stand-in draws it and by the outline, compared; the pictures are written
// for a person to look at when asked.
Comparison DrawBothWays(const Scene& scene, bool save = false)
{
    testsupport::DibSurface drawn(kSide, kSide), outline(kSide, kSide);
    Draw(drawn, scene, false);
    Draw(outline, scene, true);
    if (save)
    {
        std::string stem = testsupport::OutputDir() + "/gdiplus_stroke_" + scene.name;
        drawn.SavePng(stem + "_drawn.png");
        outline.SavePng(stem + "_outline.png");
    }
    return Compare(drawn, outline);
}

} // namespace

// Pens that cairo strokes as the outline would: the quick way is taken, and its pixels differ from
// the outline's only along edges, by partial coverage (curves are flattened and round caps and
// joins approximated a little differently), never by a pixel drawn one way and missing the other.
TEST(GdiplusStroke, CairoStrokesDrawTheOutlinesPixels)
{
    const Scene scenes[] = {
        {"random_figures", [](Pen& p) { p.SetWidth(2.5f); }, RandomFigures, nullptr},
        {"flat_miter", [](Pen&) {}, Zigzag, nullptr},
        {"square_bevel",
         [](Pen& p)
         {
             p.SetLineCap(LineCapSquare, LineCapSquare, DashCapFlat);
             p.SetLineJoin(LineJoinBevel);
         },
         Zigzag, nullptr},
        {"round_round",
         [](Pen& p)
         {
             p.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
             p.SetLineJoin(LineJoinRound);
         },
         Zigzag, nullptr},
        {"miter_limit_bevels", [](Pen& p) { p.SetMiterLimit(1.5f); }, Zigzag, nullptr},
        {"curves_closed", [](Pen& p) { p.SetWidth(9.0f); }, Curves, nullptr},
        {"dashes_flat", [](Pen& p) { p.SetDashStyle(DashStyleDashDot); }, Zigzag, nullptr},
        {"dots_round",
         [](Pen& p)
         {
             p.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
             p.SetDashStyle(DashStyleDot);
             p.SetDashOffset(0.5f);
         },
         Zigzag, nullptr},
        {"custom_dashes_offset",
         [](Pen& p)
         {
             REAL pattern[] = {4, 1.5f, 0.5f};
             p.SetDashPattern(pattern, 3);
             p.SetDashOffset(2.25f);
         },
         Zigzag, nullptr},
        {"dashes_back_from_the_start",
         [](Pen& p)
         {
             p.SetDashStyle(DashStyleDashDotDot);
             p.SetDashOffset(-3.5f);
         },
         Zigzag, nullptr},
        {"hairline", [](Pen& p) { p.SetWidth(0.4f); }, Curves, nullptr},
        {"hairline_dashed_under_scale",
         [](Pen& p)
         {
             p.SetWidth(2.0f);
             p.SetDashStyle(DashStyleDash);
         },
         Zigzag, [](Graphics& g) { g.ScaleTransform(0.45f, 0.45f); }},
        {"world_sheared_and_rotated", [](Pen& p) { p.SetWidth(4.0f); }, Curves,
         [](Graphics& g)
         {
             g.TranslateTransform(120, 20);
             g.RotateTransform(30);
             g.ScaleTransform(0.8f, 0.5f);
         }},
        {"pen_rotated_and_scaled",
         [](Pen& p)
         {
             p.SetWidth(3.0f);
             p.ScaleTransform(2.0f, 2.0f);
             p.RotateTransform(40);
         },
         Zigzag, nullptr},
        {"pixel_width_under_world_scale",
         [](Pen& p)
         {
             p.SetWidth(3.0f);
             p.SetUnitInternal(UnitPixel);
         },
         Curves, [](Graphics& g) { g.ScaleTransform(0.5f, 0.5f); }},
        {"half_pixel_offset", [](Pen& p) { p.SetWidth(1.0f); }, Curves,
         [](Graphics& g) { g.SetPixelOffsetMode(PixelOffsetModeHalf); }},
        {"zero_length_line_flat", [](Pen&) {},
         [](GraphicsPath& p)
         {
             p.AddLine(50.0f, 50.0f, 50.0f, 50.0f);
             p.AddLine(80.0f, 80.0f, 160.0f, 90.0f);
         },
         nullptr},
    };
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        EXPECT_TRUE(TakesCairo(scene));
        Comparison c = DrawBothWays(scene, true);
        EXPECT_GT(c.ink, 50);
        EXPECT_LE(c.flipped, c.ink / 200) << "largest difference " << c.largest;
    }
}

// Without antialiasing a pixel is in or out by where its centre falls, and centres that lie on an
// edge (flat caps at whole coordinates, say) would be settled differently: the outline is kept.
TEST(GdiplusStroke, AliasedStrokesKeepTheOutline)
{
    const Scene scene{"aliased",
                      [](Pen& p)
                      {
                          p.SetWidth(3.0f);
                          p.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
                      },
                      Curves, [](Graphics& g) { g.SetSmoothingMode(SmoothingModeNone); }};
    ASSERT_TRUE(TakesCairo(scene));
    Comparison c = DrawBothWays(scene);
    EXPECT_GT(c.ink, 1000);
    EXPECT_EQ(0, c.largest);
}

// Pens whose shape cairo cannot stroke keep the outline, pixel for pixel.
TEST(GdiplusStroke, PensCairoCannotShapeKeepTheOutline)
{
    auto closedSquare = [](GraphicsPath& p) { p.AddRectangle(RectF(40, 40, 150, 120)); };
    auto lonePoint = [](GraphicsPath& p)
    {
        p.AddLine(60.0f, 60.0f, 60.0f, 60.0f);
        p.StartFigure();
        p.AddLine(80.0f, 80.0f, 200.0f, 100.0f);
    };
    const Scene scenes[] = {
        {"triangle_caps", [](Pen& p) { p.SetLineCap(LineCapTriangle, LineCapTriangle, DashCapFlat); }, Zigzag,
         nullptr},
        {"different_caps", [](Pen& p) { p.SetLineCap(LineCapRound, LineCapFlat, DashCapFlat); }, Zigzag,
         nullptr},
        {"anchor_cap", [](Pen& p) { p.SetLineCap(LineCapArrowAnchor, LineCapArrowAnchor, DashCapFlat); },
         Zigzag, nullptr},
        {"clipped_miter",
         [](Pen& p)
         {
             p.SetLineJoin(LineJoinMiterClipped);
             p.SetMiterLimit(1.5f);
         },
         Zigzag, nullptr},
        {"inset", [](Pen& p) { p.SetAlignment(PenAlignmentInset); }, closedSquare, nullptr},
        {"pen_stretched", [](Pen& p) { p.ScaleTransform(3.0f, 1.0f); }, Zigzag, nullptr},
        {"dashed_closed_figure", [](Pen& p) { p.SetDashStyle(DashStyleDash); }, closedSquare, nullptr},
        {"dash_cap_unlike_line_caps",
         [](Pen& p)
         {
             p.SetDashStyle(DashStyleDash);
             p.SetDashCap(DashCapRound);
         },
         Zigzag, nullptr},
        {"hatched_pen",
         [](Pen& p)
         {
             HatchBrush hatch(HatchStyleCross, Color(0xFF000000), Color(0xFFFFFF00));
             p.SetBrush(&hatch);
         },
         Zigzag, nullptr},
        {"lone_point_round", [](Pen& p) { p.SetLineCap(LineCapRound, LineCapRound, DashCapRound); },
         lonePoint, nullptr},
    };
    for (const Scene& scene : scenes)
    {
        SCOPED_TRACE(scene.name);
        EXPECT_FALSE(TakesCairo(scene));
        EXPECT_EQ(0, DrawBothWays(scene).largest);
    }
}

// The device context's clip bounds the quick stroke too; a clip that holds the whole surface
// draws as no clip.
TEST(GdiplusStroke, StrokesKeepToTheDeviceContextsClip)
{
    testsupport::DibSurface surface(100, 60);
    surface.Fill(0xFFFFFFFF);
    IntersectClipRect(surface.dc(), 0, 0, 50, 60);
    {
        Graphics g(surface.dc());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        Pen pen(Color(0xFF000000), 8.0f);
        ASSERT_EQ(Ok, g.DrawLine(&pen, 10.0f, 30.0f, 90.0f, 30.0f));
    }
    EXPECT_EQ(0xFF000000u, surface.Pixel(40, 30));
    EXPECT_EQ(0xFFFFFFFFu, surface.Pixel(60, 30));

    SelectClipRgn(surface.dc(), nullptr);
    IntersectClipRect(surface.dc(), -10, -10, 200, 200);
    {
        Graphics g(surface.dc());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        Pen pen(Color(0xFF000000), 8.0f);
        ASSERT_EQ(Ok, g.DrawLine(&pen, 10.0f, 30.0f, 90.0f, 30.0f));
    }
    EXPECT_EQ(0xFF000000u, surface.Pixel(60, 30));
    EXPECT_EQ(0xFF000000u, surface.Pixel(88, 30));
}

namespace
{
// The pieces filled by the winding rule and the two boxes StrokeIsFrame names, each on its own
// coverage surface.
bool FillsAlike(const std::vector<std::vector<PointF>>& polys, const double outer[4], const double inner[4],
                cairo_antialias_t aa)
{
    cairo_surface_t* pieces = cairo_image_surface_create(CAIRO_FORMAT_A8, 80, 80);
    cairo_surface_t* boxes = cairo_image_surface_create(CAIRO_FORMAT_A8, 80, 80);
    cairo_t* cr = cairo_create(pieces);
    cairo_set_antialias(cr, aa);
    for (const auto& poly : polys)
    {
        cairo_move_to(cr, poly[0].X, poly[0].Y);
        for (size_t i = 1; i < poly.size(); ++i)
            cairo_line_to(cr, poly[i].X, poly[i].Y);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cr = cairo_create(boxes);
    cairo_set_antialias(cr, aa);
    cairo_rectangle(cr, outer[0], outer[1], outer[2] - outer[0], outer[3] - outer[1]);
    cairo_rectangle(cr, inner[2], inner[1], inner[0] - inner[2], inner[3] - inner[1]);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(pieces);
    cairo_surface_flush(boxes);
    const bool same = std::equal(cairo_image_surface_get_data(pieces),
                                 cairo_image_surface_get_data(pieces) + 80 * cairo_image_surface_get_stride(pieces),
                                 cairo_image_surface_get_data(boxes));
    cairo_surface_destroy(pieces);
    cairo_surface_destroy(boxes);
    return same;
}
} // namespace

// A rectangle's outline with mitred corners is filled as an outer box less an inner one: the
// pixels must be the pieces' own, antialiased or not, wherever the edges fall between pixels.
TEST(GdiplusStroke, RectangleOutlinesFillAsTwoBoxesWithThePiecesPixels)
{
    int checked = 0;
    for (double width : {1.0, 1.5, 3.0})
        for (double fx : {0.0, 0.25, 0.5, 0.75})
            for (double fy : {0.0, 0.125, 0.5})
            {
                Gdiplus::detail::Polyline figure;
                const float x0 = (float)(10 + fx), y0 = (float)(12 + fy), x1 = (float)(61 + fy), y1 = (float)(70 - fx);
                figure.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                figure.closed = true;
                Pen pen(Color(255, 0, 0, 0), (REAL)width);
                const auto polys = Gdiplus::detail::StrokePolygons({figure}, pen, width, 0.2);
                double outer[4], inner[4];
                ASSERT_TRUE(Gdiplus::detail::StrokeIsFrame(polys, outer, inner)) << width << " " << fx << " " << fy;
                EXPECT_DOUBLE_EQ(x0 - width / 2, outer[0]);
                EXPECT_DOUBLE_EQ(y1 - width / 2, inner[3]);
                for (cairo_antialias_t aa : {CAIRO_ANTIALIAS_DEFAULT, CAIRO_ANTIALIAS_NONE})
                    EXPECT_TRUE(FillsAlike(polys, outer, inner, aa)) << width << " " << fx << " " << fy << " aa " << aa;
                checked++;
            }
    EXPECT_EQ(36, checked);
}

// Anything but such a frame is filled piece by piece.
TEST(GdiplusStroke, OnlyFramesAreFilledAsTwoBoxes)
{
    auto box = [](float l, float t, float r, float b) { return std::vector<PointF>{{l, t}, {r, t}, {r, b}, {l, b}}; };
    auto reversed = [](std::vector<PointF> p)
    {
        std::reverse(p.begin(), p.end());
        return p;
    };
    const std::vector<PointF> frame[4] = {box(0, 0, 10, 1), box(0, 9, 10, 10), box(0, 0, 1, 10), box(9, 0, 10, 10)};
    struct Case
    {
        const char* name;
        std::vector<std::vector<PointF>> polys;
        bool frame;
    };
    const Case cases[] = {
        {"four sides", {frame[0], frame[1], frame[2], frame[3]}, true},
        {"a solid box", {box(0, 0, 10, 10)}, false},
        {"three sides", {frame[0], frame[1], frame[2]}, false},
        {"an L shape", {box(0, 0, 10, 1), box(0, 0, 1, 10)}, false},
        {"a side turning the other way cancels its corners", {frame[0], frame[1], reversed(frame[2]), frame[3]}, false},
        {"two holes", {frame[0], frame[1], frame[2], frame[3], box(4, 0, 6, 10)}, false},
        {"a slanted piece", {frame[0], frame[1], frame[2], {{9, 0}, {10, 0}, {10.5f, 10}, {9, 10}}}, false},
        {"a rounded corner", {frame[0], frame[1], frame[2], frame[3], {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 0.5f}}}, false},
    };
    for (const Case& c : cases)
    {
        double outer[4], inner[4];
        EXPECT_EQ(c.frame, Gdiplus::detail::StrokeIsFrame(c.polys, outer, inner)) << c.name;
    }
}

namespace
{
// A background of every colour and alpha-free noise, so that translucent pens show any difference.
void Noise(testsupport::DibSurface& s, unsigned seed)
{
    std::mt19937 rng(seed);
    DWORD* words = s.Words();
    for (int i = 0; i < s.width() * s.height(); i++)
        words[i] = 0xFF000000u | (rng() & 0xFFFFFFu);
}

struct MaskScene
{
    float width;
    LineCap cap;
    LineJoin join;
    DashStyle dash;
    std::vector<PointF> points;
    bool closed;
    float dx, dy, scale, angle;
    PixelOffsetMode offset;
    int clip; // 0 none, 1 the device context's, 2 whole pixels, 3 between pixels
};

MaskScene RandomScene(std::mt19937& rng)
{
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    auto real = [&](float lo, float hi) { return lo + (hi - lo) * (float)(rng() % 10000) / 10000.0f; };
    MaskScene s;
    const float widths[] = {0.4f, 1.0f, 1.5f, 2.0f, 3.0f, 5.3f};
    const LineCap caps[] = {LineCapFlat, LineCapRound, LineCapSquare, LineCapTriangle};
    const LineJoin joins[] = {LineJoinMiter, LineJoinBevel, LineJoinRound};
    const DashStyle dashes[] = {DashStyleSolid, DashStyleSolid, DashStyleDash, DashStyleDot};
    s.width = widths[pick(6)];
    s.cap = caps[pick(4)];
    s.join = joins[pick(3)];
    s.dash = dashes[pick(4)];
    const int n = 2 + pick(4);
    // Some figures reach past the surface's edges.
    for (int i = 0; i < n; i++)
        s.points.push_back(PointF(real(-8, 100), real(-8, 84)));
    s.closed = pick(3) == 0;
    s.dx = pick(2) ? real(-3, 3) : (float)pick(5);
    s.dy = pick(2) ? real(-3, 3) : (float)pick(5);
    s.scale = pick(2) ? 1.0f : real(0.6f, 1.7f);
    s.angle = pick(3) ? 0.0f : real(-40, 40);
    s.offset = pick(2) ? PixelOffsetModeHalf : PixelOffsetModeNone;
    s.clip = pick(2) ? 0 : 1 + pick(3);
    return s;
}

void DrawMaskScene(testsupport::DibSurface& surface, const MaskScene& s, DWORD colour)
{
    if (s.clip == 1) IntersectClipRect(surface.dc(), 5, 7, 47, 41);
    {
        Graphics g(surface.dc());
        if (s.clip == 2) g.SetClip(Rect(6, 5, 70, 60));
        if (s.clip == 3) g.SetClip(RectF(6.5f, 5.25f, 60.0f, 50.0f));
        g.SetSmoothingMode(SmoothingModeNone);
        g.SetPixelOffsetMode(s.offset);
        g.TranslateTransform(s.dx, s.dy);
        g.ScaleTransform(s.scale, s.scale);
        g.RotateTransform(s.angle);
        Pen pen(Color(colour), s.width);
        pen.SetLineCap(s.cap, s.cap, DashCapFlat);
        pen.SetLineJoin(s.join);
        pen.SetDashStyle(s.dash);
        GraphicsPath path;
        path.AddLines(s.points.data(), (INT)s.points.size());
        if (s.closed) path.CloseFigure();
        ASSERT_EQ(Ok, g.DrawPath(&pen, &path));
    }
    if (s.clip == 1) SelectClipRgn(surface.dc(), nullptr);
}

// The same scenes, each drawn twice in two colours, with and without kept coverage.
void DrawMaskScenes(testsupport::DibSurface& surface, const std::vector<MaskScene>& scenes, bool masks)
{
    detail::EnableStrokeMasks(masks);
    Noise(surface, 7);
    const DWORD colours[] = {0xFF102030, 0x5F000000, 0x80FF2000, 0xFFFFFFFF};
    for (size_t i = 0; i < scenes.size(); i++)
        for (int k = 0; k < 2; k++)
            DrawMaskScene(surface, scenes[i], colours[(i + (size_t)k) % 4]);
}
} // namespace

// Unsmoothed strokes drawn again take their kept coverage: the pixels are those the outline's
// fill gives, exactly, over any background, for every pen shape, transform, pixel offset and clip,
// and for figures that leave the surface or the clip; a new colour over the same geometry shows
// the new colour.
TEST(GdiplusStroke, KeptCoverageDrawsTheOutlinesPixels)
{
    std::mt19937 rng(2027);
    std::vector<MaskScene> scenes;
    for (int i = 0; i < 300; i++)
        scenes.push_back(RandomScene(rng));
    // A figure a quarter pixel over from the one before is a new figure.
    MaskScene near = scenes.back();
    for (PointF& p : near.points)
        p.X += 0.25f;
    scenes.push_back(near);
    testsupport::DibSurface fill(96, 80), kept(96, 80);
    DrawMaskScenes(fill, scenes, false);
    EXPECT_EQ(detail::StrokeMaskCount(), 0u);
    DrawMaskScenes(kept, scenes, true);
    EXPECT_GT(detail::StrokeMaskCount(), 100u) << "the strokes kept no coverage";
    EXPECT_GT(detail::StrokeMaskUses(), 80u) << "the kept coverage was not drawn";
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < fill.height(); y++)
        for (int x = 0; x < fill.width(); x++)
            if (fill.Pixel(x, y) != kept.Pixel(x, y))
            {
                if (!differ) firstX = x, firstY = y;
                differ++;
            }
    EXPECT_EQ(differ, 0) << "first at " << firstX << "," << firstY;
    detail::EnableStrokeMasks(true);
}

// Smoothed strokes and pens drawn inside their figure never take kept coverage.
TEST(GdiplusStroke, OnlyUnsmoothedStrokesKeepCoverage)
{
    detail::EnableStrokeMasks(false);
    detail::EnableStrokeMasks(true);
    testsupport::DibSurface surface(40, 40);
    surface.Fill(0xFFFFFFFF);
    Graphics g(surface.dc());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    Pen pen(Color(0xFF000000), 3.0f);
    pen.SetLineCap(LineCapTriangle, LineCapFlat, DashCapFlat);
    ASSERT_EQ(Ok, g.DrawLine(&pen, 5.0f, 5.0f, 30.0f, 20.0f));
    Pen inset(Color(0xFF000000), 3.0f);
    inset.SetAlignment(PenAlignmentInset);
    g.SetSmoothingMode(SmoothingModeNone);
    ASSERT_EQ(Ok, g.DrawRectangle(&inset, 5, 5, 20, 20));
    EXPECT_EQ(detail::StrokeMaskCount(), 0u);
    ASSERT_EQ(Ok, g.DrawLine(&pen, 5.0f, 5.0f, 30.0f, 20.0f));
    EXPECT_EQ(detail::StrokeMaskCount(), 1u);
}
