// Brushes: hatch cells, textures with wrap modes and transforms, linear and path gradients.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <cstring>
#include <vector>

using namespace gptest;

namespace
{

// A paper shadow's outline: a rectangle with rounded corners of radius s around the paper.
void AddRoundedRing(GraphicsPath& path, int l, int t, int r, int b, int s)
{
    const int d = 2 * s;
    path.AddArc(l, t, d, d, 180.0f, 90.0f);
    path.AddArc(r - d, t, d, d, 270.0f, 90.0f);
    path.AddArc(r - d, b - d, d, d, 0.0f, 90.0f);
    path.AddArc(l, b - d, d, d, 90.0f, 90.0f);
    path.CloseFigure();
}

// A paper shadow's colours: the centre fading to one surround colour, the focus over the paper
// (l, t, r, b) that the ring of width s surrounds.
void ShadeRing(PathGradientBrush& brush, ARGB centre, ARGB surround, int l, int t, int r, int b, int s)
{
    brush.SetCenterColor(Color(centre));
    Color around(surround);
    INT count = 1;
    brush.SetSurroundColors(&around, &count);
    brush.SetFocusScales((float)(r - l) / (r - l + 2 * s), (float)(b - t) / (b - t + 2 * s));
}

} // namespace

TEST(GdiplusBrush, HatchCellsFollowTheirPatterns)
{
    for (int style = HatchStyleMin; style <= HatchStyleMax; ++style)
    {
        Canvas c(16, 16);
        HatchBrush brush((HatchStyle)style, Color(kBlack), Color(kWhite));
        ASSERT_EQ(Ok, c.graphics->FillRectangle(&brush, 0, 0, 16, 16));
        for (int y = 0; y < 16; ++y)
        {
            BYTE row = HatchBrush::PatternRow((HatchStyle)style, y);
            for (int x = 0; x < 16; ++x)
            {
                bool fore = (row & (0x80 >> (x & 7))) != 0;
                ASSERT_EQ(fore ? kBlack : kWhite, c.At(x, y)) << "style " << style << " at " << x << "," << y;
            }
        }
    }
}

TEST(GdiplusBrush, HatchAlignsToDeviceAndRenderingOrigin)
{
    // A hatch does not move with the shape or the world transform, only with the rendering origin.
    Canvas c(32, 32), moved(32, 32);
    HatchBrush brush(HatchStyleVertical, Color(kBlack), Color(kWhite));
    c.graphics->TranslateTransform(3, 0);
    c.graphics->FillRectangle(&brush, 0, 0, 20, 20);
    EXPECT_EQ(kBlack, c.At(8, 5));
    EXPECT_EQ(kWhite, c.At(11, 5));
    moved.graphics->SetRenderingOrigin(3, 0);
    moved.graphics->FillRectangle(&brush, 0, 0, 20, 20);
    EXPECT_EQ(kBlack, moved.At(11, 5));
    EXPECT_EQ(kWhite, moved.At(8, 5));
    HatchBrush bad((HatchStyle)99, Color(kBlack), Color(kWhite));
    EXPECT_EQ(InvalidParameter, bad.GetLastStatus());
}

namespace
{
// A 2 x 2 picture: red, blue / black, white.
std::unique_ptr<Bitmap> Tile()
{
    auto b = std::make_unique<Bitmap>(2, 2, PixelFormat32bppARGB);
    b->SetPixel(0, 0, Color(kRed));
    b->SetPixel(1, 0, Color(kBlue));
    b->SetPixel(0, 1, Color(kBlack));
    b->SetPixel(1, 1, Color(kWhite));
    return b;
}
} // namespace

TEST(GdiplusBrush, TextureWrapModes)
{
    auto tile = Tile();
    struct Case
    {
        WrapMode mode;
        ARGB at20; // pixel (2, 0): the next tile's first column
        ARGB at02; // pixel (0, 2)
    } cases[] = {{WrapModeTile, kRed, kRed},
                 {WrapModeTileFlipX, kBlue, kRed},
                 {WrapModeTileFlipY, kRed, kBlack},
                 {WrapModeTileFlipXY, kBlue, kBlack}};
    for (const Case& k : cases)
    {
        Canvas c(8, 8);
        TextureBrush brush(tile.get(), k.mode);
        ASSERT_EQ(Ok, brush.GetLastStatus());
        c.graphics->FillRectangle(&brush, 0, 0, 8, 8);
        EXPECT_EQ(kRed, c.At(0, 0)) << k.mode;
        EXPECT_EQ(k.at20, c.At(2, 0)) << k.mode;
        EXPECT_EQ(k.at02, c.At(0, 2)) << k.mode;
    }
    Canvas clamp(8, 8);
    TextureBrush brush(tile.get(), WrapModeClamp);
    clamp.graphics->FillRectangle(&brush, 0, 0, 8, 8);
    EXPECT_EQ(kBlue, clamp.At(1, 0));
    EXPECT_EQ(kWhite, clamp.At(5, 5)); // nothing painted beyond the picture
}

TEST(GdiplusBrush, TextureTransformAndSubRectangle)
{
    auto tile = Tile();
    TextureBrush brush(tile.get(), WrapModeTile);
    brush.ScaleTransform(3, 3);
    brush.TranslateTransform(1, 0, MatrixOrderAppend);
    Canvas c(12, 12);
    c.graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    c.graphics->FillRectangle(&brush, 0, 0, 12, 12);
    EXPECT_EQ(kRed, c.At(1, 0));
    EXPECT_EQ(kRed, c.At(3, 2));
    EXPECT_EQ(kBlue, c.At(4, 0));
    EXPECT_EQ(kBlack, c.At(1, 3));

    // A part of the picture as the texture.
    TextureBrush part(tile.get(), WrapModeTile, Rect(1, 0, 1, 2));
    Canvas p(4, 4);
    p.graphics->FillRectangle(&part, 0, 0, 4, 4);
    EXPECT_EQ(kBlue, p.At(0, 0));
    EXPECT_EQ(kBlue, p.At(1, 0));
    EXPECT_EQ(kWhite, p.At(0, 1));
    TextureBrush outside(tile.get(), WrapModeTile, Rect(1, 1, 5, 5));
    EXPECT_NE(Ok, outside.GetLastStatus());
}

TEST(GdiplusBrush, TextureWithAlphaAttributes)
{
    auto tile = Tile();
    ImageAttributes attrs;
    ColorMatrix cm = {
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0.5f, 0}, {0, 0, 0, 0, 1}}};
    attrs.SetColorMatrix(&cm);
    TextureBrush brush(tile.get(), Rect(0, 0, 2, 2), &attrs);
    Canvas c(4, 4, 0x00000000);
    c.graphics->FillRectangle(&brush, 0, 0, 4, 4);
    Color px(c.At(0, 0));
    EXPECT_NEAR(128, px.GetA(), 1);
    EXPECT_EQ(255, px.GetR());
}

TEST(GdiplusBrush, LinearGradientEndsAndAngles)
{
    Canvas c(101, 20);
    LinearGradientBrush lin(RectF(0, 0, 101, 20), Color(kBlack), Color(kWhite), LinearGradientModeHorizontal);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillRectangle(&lin, 0, 0, 101, 20);
    EXPECT_LE(Channel(c.At(0, 10), 16), 3);
    EXPECT_GE(Channel(c.At(100, 10), 16), 252);
    EXPECT_NEAR(128, Channel(c.At(50, 10), 16), 3);
    EXPECT_EQ(c.At(50, 0), c.At(50, 19)); // vertical colour lines

    Canvas v(20, 101);
    LinearGradientBrush down(RectF(0, 0, 20, 101), Color(kBlack), Color(kWhite), 90.0f);
    v.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    v.graphics->FillRectangle(&down, 0, 0, 20, 101);
    EXPECT_LE(Channel(v.At(10, 0), 8), 3);
    EXPECT_GE(Channel(v.At(10, 100), 8), 252);
    EXPECT_EQ(v.At(0, 60), v.At(19, 60));

    // Two points: colours run along the segment and repeat beyond it.
    Canvas p(100, 10);
    LinearGradientBrush seg(PointF(0, 0), PointF(50, 0), Color(kRed), Color(kBlue));
    p.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    p.graphics->FillRectangle(&seg, 0, 0, 100, 10);
    EXPECT_GT(Channel(p.At(1, 5), 16), 240);
    EXPECT_GT(Channel(p.At(48, 5), 0), 240);
    EXPECT_GT(Channel(p.At(51, 5), 16), 240);
}

TEST(GdiplusBrush, LinearGradientPresetsAndBlend)
{
    Canvas c(100, 4);
    LinearGradientBrush lin(RectF(0, 0, 100, 4), Color(kBlack), Color(kWhite), LinearGradientModeHorizontal);
    Color colors[3] = {Color(kRed), Color(0xff00ff00), Color(kBlue)};
    REAL pos[3] = {0, 0.5f, 1};
    ASSERT_EQ(Ok, lin.SetInterpolationColors(colors, pos, 3));
    EXPECT_EQ(3, lin.GetInterpolationColorCount());
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillRectangle(&lin, 0, 0, 100, 4);
    EXPECT_GT(Channel(c.At(0, 1), 16), 240);
    EXPECT_GT(Channel(c.At(50, 1), 8), 240);
    EXPECT_GT(Channel(c.At(99, 1), 0), 240);

    // A blend that stays at the start colour until the middle.
    LinearGradientBrush blend(RectF(0, 0, 100, 4), Color(kBlack), Color(kWhite),
                              LinearGradientModeHorizontal);
    REAL factors[3] = {0, 0, 1};
    ASSERT_EQ(Ok, blend.SetBlend(factors, pos, 3));
    EXPECT_EQ(3, blend.GetBlendCount());
    Canvas b(100, 4);
    b.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    b.graphics->FillRectangle(&blend, 0, 0, 100, 4);
    EXPECT_LE(Channel(b.At(40, 1), 16), 3);
    EXPECT_NEAR(128, Channel(b.At(75, 1), 16), 4);
    REAL badPos[2] = {0.2f, 1};
    EXPECT_EQ(InvalidParameter, blend.SetBlend(factors, badPos, 2));
    EXPECT_EQ(InvalidParameter, blend.SetWrapMode(WrapModeClamp));
}

// Both gradient brushes shape their blend alike: a focus or scale outside [0, 1] is refused,
// recorded as the last status and leaves the blend as it was; a triangle at the middle rises
// to the scale there and falls back to nothing at the ends.
template <class B> void CheckBlendShapes(B& brush)
{
    EXPECT_EQ(1, brush.GetBlendCount());
    const REAL bad[][2] = {{-0.1f, 1}, {1.1f, 1}, {0.5f, -0.1f}, {0.5f, 1.1f}};
    for (const auto& b : bad)
    {
        EXPECT_EQ(InvalidParameter, brush.SetBlendTriangularShape(b[0], b[1])) << b[0] << " " << b[1];
        EXPECT_EQ(InvalidParameter, brush.SetBlendBellShape(b[0], b[1])) << b[0] << " " << b[1];
        EXPECT_EQ(1, brush.GetBlendCount()) << "a refused shape leaves the blend";
    }
    EXPECT_EQ(InvalidParameter, brush.GetLastStatus());
    ASSERT_EQ(Ok, brush.SetBlendTriangularShape(0.5f, 0.8f));
    ASSERT_EQ(3, brush.GetBlendCount());
    REAL factors[3], positions[3];
    ASSERT_EQ(Ok, brush.GetBlend(factors, positions, 3));
    EXPECT_EQ((std::vector<REAL>{0, 0.8f, 0}), std::vector<REAL>(factors, factors + 3));
    EXPECT_EQ((std::vector<REAL>{0, 0.5f, 1}), std::vector<REAL>(positions, positions + 3));
    ASSERT_EQ(Ok, brush.SetBlendBellShape(0.5f, 1));
    EXPECT_EQ(33, brush.GetBlendCount()) << "sixteen steps up and sixteen down";
}

TEST(GdiplusBrush, BothGradientsRefuseABlendShapeOutsideTheUnitRange)
{
    LinearGradientBrush lin(RectF(0, 0, 100, 4), Color(kBlack), Color(kWhite), LinearGradientModeHorizontal);
    ASSERT_NO_FATAL_FAILURE(CheckBlendShapes(lin));
    PointF square[4] = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)};
    PathGradientBrush path(square, 4);
    ASSERT_NO_FATAL_FAILURE(CheckBlendShapes(path));
}

TEST(GdiplusBrush, PathGradientCentreSurroundAndFocus)
{
    PointF square[4] = {PointF(0, 0), PointF(100, 0), PointF(100, 100), PointF(0, 100)};
    PathGradientBrush brush(square, 4);
    PointF centre;
    brush.GetCenterPoint(&centre);
    EXPECT_FLOAT_EQ(50.0f, centre.X);
    brush.SetCenterColor(Color(kRed));
    Color surround(kBlue);
    INT count = 1;
    ASSERT_EQ(Ok, brush.SetSurroundColors(&surround, &count));
    Canvas c(120, 120);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    ASSERT_EQ(Ok, c.graphics->FillRectangle(&brush, 0, 0, 120, 120));
    Color mid(c.At(50, 50)), edge(c.At(1, 50)), halfway(c.At(25, 50));
    EXPECT_GT(mid.GetR(), 240);
    EXPECT_GT(edge.GetB(), 240);
    EXPECT_NEAR(128, halfway.GetR(), 8);
    EXPECT_EQ(kWhite, c.At(110, 110)); // outside the outline nothing is painted

    // With focus scales the inner half keeps the centre colour.
    ASSERT_EQ(Ok, brush.SetFocusScales(0.5f, 0.5f));
    Canvas f(120, 120);
    f.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    f.graphics->FillRectangle(&brush, 0, 0, 120, 120);
    EXPECT_GT(Color(f.At(30, 50)).GetR(), 240);
    EXPECT_LT(Color(f.At(5, 50)).GetR(), 60);

    // One colour for each corner.
    Color corners[4] = {Color(kRed), Color(kRed), Color(kBlue), Color(kBlue)};
    count = 4;
    brush.SetFocusScales(0, 0);
    ASSERT_EQ(Ok, brush.SetSurroundColors(corners, &count));
    EXPECT_EQ(4, brush.GetSurroundColorCount());
    count = 5;
    Color five[5];
    EXPECT_EQ(InvalidParameter, brush.SetSurroundColors(five, &count));
    Canvas s(120, 120);
    s.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    s.graphics->FillRectangle(&brush, 0, 0, 120, 120);
    EXPECT_GT(Color(s.At(50, 1)).GetR(), 200);
    EXPECT_GT(Color(s.At(50, 98)).GetB(), 200);
}

TEST(GdiplusBrush, PathGradientFromEllipse)
{
    GraphicsPath path;
    path.AddEllipse(0, 0, 100, 60);
    PathGradientBrush brush(&path);
    EXPECT_EQ(13, brush.GetPointCount());
    brush.SetCenterColor(Color(kBlack));
    Color white(kWhite);
    INT one = 1;
    brush.SetSurroundColors(&white, &one);
    Canvas c(100, 60, 0xff00ff00);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->FillEllipse(&brush, 0, 0, 100, 60);
    EXPECT_LT(Channel(c.At(50, 30), 16), 10);
    EXPECT_GT(Channel(c.At(50, 1), 16), 200);
    EXPECT_EQ(0xff00ff00u, c.At(1, 1));
    RectF r;
    brush.GetRectangle(&r);
    EXPECT_NEAR(100.0f, r.Width, 0.01);
}

TEST(GdiplusBrush, PathGradientFillSamplerGivesTheExactColours)
{
    // The fill indexes the outline's edges; every point must still get the colour that testing
    // all edges gives, inside, outside and on the way through the outline.
    GraphicsPath ring;
    AddRoundedRing(ring, 2000, 1500, 2794, 2623, 16);
    GraphicsPath ellipse;
    ellipse.AddEllipse(-40, 10, 90, 50);
    const PointF star[10] = {{50, 0},  {61, 35}, {98, 35}, {68, 57}, {79, 91},
                             {50, 70}, {21, 91}, {32, 57}, {2, 35},  {39, 35}};
    const Color corners[10] = {Color(kRed),  Color(kBlue), Color(kRed),  Color(kBlue), Color(kRed),
                               Color(kBlue), Color(kRed),  Color(kBlue), Color(kRed),  Color(kBlue)};
    struct Case
    {
        const char* name;
        std::unique_ptr<PathGradientBrush> brush;
        RectF area;
    };
    Case cases[4];
    cases[0] = {"shadow ring with focus", std::make_unique<PathGradientBrush>(&ring),
                RectF(1990, 1490, 820, 1150)};
    cases[0].brush->SetFocusScales(794.0f / 826.0f, 1123.0f / 1155.0f);
    cases[1] = {"ellipse tiled and flipped", std::make_unique<PathGradientBrush>(&ellipse),
                RectF(-200, -100, 400, 300)};
    cases[1].brush->SetWrapMode(WrapModeTileFlipXY);
    cases[2] = {"star, a colour a point", std::make_unique<PathGradientBrush>(star, 10),
                RectF(-10, -10, 120, 120)};
    INT count = 10;
    ASSERT_EQ(Ok, cases[2].brush->SetSurroundColors(corners, &count));
    cases[3] = {"star, centre off the middle", std::make_unique<PathGradientBrush>(star, 10),
                RectF(-10, -10, 120, 120)};
    cases[3].brush->SetCenterPoint(PointF(30, 60));
    for (Case& c : cases)
    {
        c.brush->SetCenterColor(Color(0x80204060));
        const PathGradientBrush::Sampler sampler(*c.brush);
        int inside = 0;
        for (int j = 0; j <= 300; ++j)
            for (int i = 0; i <= 300; ++i)
            {
                // Off the grid of the outline's own coordinates, as pixel centres are.
                const REAL x = c.area.X + c.area.Width * (i + 0.37f) / 300;
                const REAL y = c.area.Y + c.area.Height * (j + 0.61f) / 300;
                const ARGB want = c.brush->ColorAt(x, y);
                ASSERT_EQ(want, sampler.ColorAt(x, y)) << c.name << " at " << x << ", " << y;
                inside += want != 0;
            }
        EXPECT_GT(inside, 1000) << c.name;
    }
}

TEST(GdiplusBrush, PathGradientRingAwayFromTheOriginKeepsItsColours)
{
    // A shadow ring drawn through a scaling transform far from the origin: each pixel of the
    // band is the brush's colour at that pixel's centre. Painted again with another centre
    // colour, and again as before, as a view repaints: kept results must not be handed out for
    // another brush.
    const int l = 100000, t = 80000, r = 104000, b = 83600, s = 200;
    GraphicsPath path;
    AddRoundedRing(path, l - s, t - s, r + s, b + s, s);
    Region ring(&path);
    ring.Exclude(Rect(l, t, r - l, b - t));
    for (ARGB centre : {0xff204080u, 0xff20a040u, 0xff204080u})
    {
        Canvas c(260, 250, 0);
        c.graphics->TranslateTransform(-99400, -79400, MatrixOrderAppend);
        c.graphics->ScaleTransform(0.05f, 0.05f, MatrixOrderAppend);
        c.graphics->TranslateTransform(10, 10, MatrixOrderAppend);
        PathGradientBrush brush(&path);
        brush.SetCenterColor(Color(centre));
        Color surround(0xffe0c000);
        INT count = 1;
        brush.SetSurroundColors(&surround, &count);
        brush.SetFocusScales((float)(r - l) / (r - l + 2 * s), (float)(b - t) / (b - t + 2 * s));
        ASSERT_EQ(Ok, c.graphics->FillRegion(&brush, &ring));
        Matrix world;
        c.graphics->GetTransform(&world);
        world.Invert();
        int checked = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 260; ++x)
            {
                PointF p((REAL)x + 0.5f, (REAL)y + 0.5f);
                world.TransformPoints(&p, 1);
                // Away from the band's own edges, where coverage mixes in the background.
                bool deep = true;
                for (int k = 0; k < 4 && deep; ++k)
                {
                    PointF q((REAL)x + (k & 1), (REAL)y + (k >> 1));
                    world.TransformPoints(&q, 1);
                    deep = ring.IsVisible(q) && path.IsVisible(q);
                }
                if (!deep) continue;
                const ARGB want = brush.ColorAt(p.X, p.Y), got = c.At(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    ASSERT_NEAR(Channel(want, shift), Channel(got, shift), 2) << x << ", " << y;
                ++checked;
            }
        EXPECT_GT(checked, 700);
        EXPECT_EQ(0u, c.At(140, 130)) << "the paper itself stays unpainted";
    }
}

TEST(GdiplusBrush, PensWithBrushes)
{
    HatchBrush hatch(HatchStyleCross, Color(kRed), Color(kBlue));
    Pen pen(&hatch, 8);
    EXPECT_EQ(PenTypeHatchFill, pen.GetPenType());
    Color col;
    EXPECT_EQ(WrongState, pen.GetColor(&col));
    Canvas c(40, 40);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    c.graphics->DrawLine(&pen, 0, 20, 40, 20);
    int red = c.Count(kRed, 0, 16, 40, 24), blue = c.Count(kBlue, 0, 16, 40, 24);
    EXPECT_GT(red, 0);
    EXPECT_GT(blue, red);
    Brush* b = pen.GetBrush();
    EXPECT_EQ(BrushTypeHatchFill, b->GetType());
    delete b;
    pen.SetColor(Color(kBlack));
    EXPECT_EQ(PenTypeSolidColor, pen.GetPenType());
}

TEST(GdiplusBrush, PathGradientRingFilledInBandsAndAgainGivesTheWholeRingsPixels)
{
    // A paper shadow filled as four bands, as a view does at every paint, and then again from
    // what the first paint kept: every pixel is the one a single fill of the whole ring (too
    // large to be kept) gives.
    const int l = 60, t = 50, r = 660, b = 700, s = 24;
    GraphicsPath path;
    AddRoundedRing(path, l - s, t - s, r + s, b + s, s);
    PathGradientBrush brush(&path);
    // An opaque surround, so that the ring's antialiased outer edge shows in the pixels.
    ShadeRing(brush, 0x80204060, 0xffe0c000, l, t, r, b, s);
    const Rect paper(l, t, r - l, b - t);

    Canvas whole(720, 760, 0xffc0c0c0);
    Region ring(&path);
    ring.Exclude(paper);
    ASSERT_EQ(Ok, whole.graphics->FillRegion(&brush, &ring));

    const Rect bands[4] = {{l - s, t - s, r - l + 2 * s, s},
                           {l - s, b, r - l + 2 * s, s},
                           {l - s, t, s, b - t},
                           {r, t, s, b - t}};
    for (int paint = 0; paint < 2; ++paint)
    {
        Canvas banded(720, 760, 0xffc0c0c0);
        for (const Rect& part : bands)
        {
            Region band(&path);
            band.Intersect(part);
            band.Exclude(paper);
            ASSERT_EQ(Ok, banded.graphics->FillRegion(&brush, &band));
        }
        int shaded = 0;
        for (int y = 0; y < 760; ++y)
            for (int x = 0; x < 720; ++x)
            {
                ASSERT_EQ(whole.At(x, y), banded.At(x, y)) << "paint " << paint << " at " << x << ", " << y;
                shaded += whole.At(x, y) != 0xffc0c0c0;
            }
        EXPECT_GT(shaded, 2 * (r - l + b - t) * s / 2) << "the ring is shaded";
    }
}

TEST(GdiplusBrush, KeptPathGradientLayersKeepToTheClip)
{
    // The top band, kept and laid again, through a clip of whole pixels, of a fractional
    // rectangle and of an ellipse: each paint gives the pixels of the whole ring (too large to be
    // kept, so filled afresh) under that clip. The clips reach only the top band's part of the ring.
    const int l = 40, t = 40, r = 600, b = 500, s = 12;
    GraphicsPath path;
    AddRoundedRing(path, l - s, t - s, r + s, b + s, s);
    PathGradientBrush brush(&path);
    ShadeRing(brush, 0x90306090, 0x20e0c000, l, t, r, b, s);
    const Rect paper(l, t, r - l, b - t);
    const Rect top(l - s, t - s, r - l + 2 * s, s);
    const ARGB ground = 0xff80a0c0;

    GraphicsPath ellipse;
    ellipse.AddEllipse(60, 20, 200, 30);
    for (int clipKind = 0; clipKind < 3; ++clipKind)
    {
        auto paint = [&](bool whole)
        {
            auto c = std::make_unique<Canvas>(640, 540, ground);
            if (clipKind == 0) c->graphics->SetClip(Rect(50, 20, 120, 40));
            if (clipKind == 1) c->graphics->SetClip(RectF(50.5f, 20.25f, 120, 40));
            if (clipKind == 2) c->graphics->SetClip(&ellipse);
            Region region(&path);
            if (!whole) region.Intersect(top);
            region.Exclude(paper);
            EXPECT_EQ(Ok, c->graphics->FillRegion(&brush, &region));
            return c;
        };
        std::unique_ptr<Canvas> ring = paint(true), first = paint(false), again = paint(false);
        int shaded = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 300; ++x)
            {
                const ARGB want = ring->At(x, y);
                ASSERT_EQ(want, first->At(x, y)) << "clip " << clipKind << " at " << x << ", " << y;
                ASSERT_EQ(want, again->At(x, y)) << "clip " << clipKind << " at " << x << ", " << y;
                shaded += want != ground;
                if (clipKind == 0 && (x < 50 || x >= 170 || y < 20 || y >= 60))
                {
                    ASSERT_EQ(ground, want) << "outside the clip at " << x << ", " << y;
                }
            }
        EXPECT_GT(shaded, 500) << "clip " << clipKind;
    }
}

namespace
{

// Whether two ARGB32 surfaces of the same size hold the same bytes, row by row.
bool SamePixels(cairo_surface_t* a, cairo_surface_t* b)
{
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
    for (int y = 0; y < h; ++y)
        if (std::memcmp(cairo_image_surface_get_data(a) + (size_t)y * cairo_image_surface_get_stride(a),
                        cairo_image_surface_get_data(b) + (size_t)y * cairo_image_surface_get_stride(b),
                        (size_t)w * 4) != 0)
            return false;
    return true;
}

} // namespace

TEST(GdiplusBrush, PathGradientAreasMovedByWholePixelsComeFromTheKeptAreaWithTheFreshPixels)
{
    // A shadow ring's gradient on a transform with a fractional translation, asked for again moved
    // by whole pixels, for an area inside the first and through a coverage mask: each answer has
    // the bytes a fresh computation gives, and only a new geometry or a new mask is computed.
    GraphicsPath path;
    AddRoundedRing(path, 0, 0, 90, 70, 10);
    PathGradientBrush brush(&path);
    ShadeRing(brush, 0x70125634, 0x05e0c000, 10, 10, 80, 60, 10);

    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, 96, 76);
    cairo_surface_t* otherMask = cairo_image_surface_create(CAIRO_FORMAT_A8, 96, 76);
    for (cairo_surface_t* m : {mask, otherMask})
    {
        cairo_t* cr = cairo_create(m);
        cairo_rectangle(cr, 0, 0, 96, 12);
        cairo_rectangle(cr, 0, 60, m == mask ? 96 : 50, 16);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    struct Case
    {
        const char* name;
        double dx, dy;            // the brush's move on the device
        int x, y, width, height;  // the area, relative to the move
        cairo_surface_t* coverage;
        bool computed;
    };
    const Case cases[] = {
        {"first", 0, 0, -2, -3, 96, 76, nullptr, true},
        {"moved right and down", 3, 5, -2, -3, 96, 76, nullptr, false},
        {"moved left and down", -40, 17, -2, -3, 96, 76, nullptr, false},
        {"a band inside, moved", 11, -2, 5, 30, 60, 8, nullptr, false},
        {"reaching outside", 0, 0, -3, -3, 96, 76, nullptr, true},
        {"moved half a pixel", 0.5, 0, -2, -3, 96, 76, nullptr, true},
        {"through a mask", 0, 0, -2, -3, 96, 76, mask, true},
        {"through the mask, moved", 7, 9, -2, -3, 96, 76, mask, false},
        {"a band inside the masked area", 7, 9, -2, -3, 96, 20, mask, true},
        {"through another mask", 7, 9, -2, -3, 96, 76, otherMask, true},
    };
    cairo_surface_t* first = nullptr;
    for (const Case& c : cases)
    {
        cairo_matrix_t toDevice;
        cairo_matrix_init_translate(&toDevice, 20.25 + c.dx, 30.5 + c.dy);
        const int x = 20 + (int)c.dx + c.x, y = 30 + (int)c.dy + c.y;
        const long before = detail::PathGradientComputations();
        cairo_surface_t* got =
            detail::PathGradientSurface(brush, toDevice, x, y, c.width, c.height, c.coverage, x - c.x - 2, y - c.y - 3);
        EXPECT_EQ(c.computed, detail::PathGradientComputations() != before) << c.name;
        cairo_surface_t* fresh = detail::ComputePathGradientSurface(brush, toDevice, x, y, c.width, c.height,
                                                                    c.coverage, x - c.x - 2, y - c.y - 3);
        ASSERT_TRUE(got && fresh) << c.name;
        EXPECT_TRUE(SamePixels(got, fresh)) << c.name;
        if (!first)
            first = cairo_surface_reference(got);
        else if (!c.coverage && c.dx == (int)c.dx)
        {
            // Moved by whole pixels, the colours move with the brush.
            cairo_surface_t* part = cairo_surface_create_similar_image(first, CAIRO_FORMAT_ARGB32, c.width, c.height);
            cairo_t* cr = cairo_create(part);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(cr, first, -(c.x + 2), -(c.y + 3));
            cairo_paint(cr);
            cairo_destroy(cr);
            EXPECT_TRUE(SamePixels(got, part)) << c.name;
            cairo_surface_destroy(part);
        }
        cairo_surface_destroy(got);
        cairo_surface_destroy(fresh);
    }
    cairo_surface_destroy(first);
    cairo_surface_destroy(mask);
    cairo_surface_destroy(otherMask);
}

TEST(GdiplusBrush, PathGradientRegionScrolledByWholePixelsIsLaidFromTheFirstPaint)
{
    // A shadow band painted, then painted again with the view scrolled, partly off the surface and
    // through a band's clip: every pixel is the first paint's moved with the view, and none of the
    // later paints computes the gradient again. A far scrolled view's float transform puts the
    // band a few thousandths of a pixel off the whole pixel it means, differently at every place:
    // that is the whole pixel's paint too. Half a pixel off is a new geometry.
    const int l = 30, t = 40, r = 230, b = 160, s = 14;
    GraphicsPath path;
    AddRoundedRing(path, l - s, t - s, r + s, b + s, s);
    PathGradientBrush brush(&path);
    ShadeRing(brush, 0x80345612, 0xffe0c000, l, t, r, b, s);
    const ARGB ground = 0xffc0c0c0;
    auto paint = [&](REAL dx, REAL dy, const Rect* clip)
    {
        auto c = std::make_unique<Canvas>(260, 200, ground);
        if (clip) c->graphics->SetClip(*clip);
        c->graphics->TranslateTransform(dx, dy);
        Region band(&path);
        band.Intersect(Rect(l - s, t - s, s, b - t + 2 * s));
        band.Exclude(Rect(l, t, r - l, b - t));
        EXPECT_EQ(Ok, c->graphics->FillRegion(&brush, &band));
        return c;
    };
    std::unique_ptr<Canvas> first = paint(0, 0, nullptr);
    EXPECT_GT(260 * 200 - first->Count(ground), (b - t) * s / 2) << "the band is shaded";
    struct Case
    {
        REAL dx, dy;
        int wholeX, wholeY; // the move the pixels show
        bool clipped, computed;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, false},           {0, -70, 0, -70, false, false},
        {5, 80, 5, 80, false, false},         {-20, -33, -20, -33, true, false},
        {3, 12, 3, 12, true, false},          {0.004f, -0.003f, 0, 0, false, false},
        {4.997f, 10.0027f, 5, 10, true, false}, {-7.0078f, 3, -7, 3, false, false},
        {0.5f, 0, 0, 0, false, true},
    };
    for (const Case& c : cases)
    {
        const Rect clip(0, 60 + c.wholeY, 260, 17);
        const long before = detail::PathGradientComputations();
        std::unique_ptr<Canvas> moved = paint(c.dx, c.dy, c.clipped ? &clip : nullptr);
        EXPECT_EQ(c.computed, detail::PathGradientComputations() != before) << c.dx << ", " << c.dy;
        if (c.computed) continue;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 260; ++x)
            {
                const int fx = x - c.wholeX, fy = y - c.wholeY;
                const bool inClip = !c.clipped || (y >= clip.Y && y < clip.Y + clip.Height);
                const ARGB want = fx >= 0 && fx < 260 && fy >= 0 && fy < 200 && inClip ? first->At(fx, fy) : ground;
                ASSERT_EQ(want, moved->At(x, y)) << c.dx << ", " << c.dy << " at " << x << ", " << y;
            }
    }
}
