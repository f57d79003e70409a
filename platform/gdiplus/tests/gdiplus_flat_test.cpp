// The flat calls as a renderer makes them: statuses, out parameters and the sequences it relies on.
#include "platform/gdiplus/tests/gp_test_util.h"

#include <thread>
#include <vector>

using namespace gptest;

namespace
{

// The identity matrix but for the alpha scale in the fourth row and column, so colours pass
// through and opacity is multiplied by a. With a = 0.5, a source alpha of 200 becomes 100.
ColorMatrix AlphaMatrix(REAL a)
{
    return ColorMatrix{{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, a, 0}, {0, 0, 0, 0, 1}}};
}
} // namespace

// One graphics is carried through all the steps, so the order matters: the doubling set early on
// still applies to the points, clip bounds and visibility checks after it. ASSERT stands where
// later lines need the handle or value, EXPECT where the test can go on.
TEST(GdiplusFlat, GraphicsOnAnImageAndItsState)
{
    GpBitmap* bmp = nullptr;
    // Stride 0 with a null pixel pointer makes the bitmap allocate its own memory.
    ASSERT_EQ(Ok, GdipCreateBitmapFromScan0(50, 50, 0, PixelFormat32bppARGB, nullptr, &bmp));
    GpGraphics* g = nullptr;
    ASSERT_EQ(Ok, GdipGetImageGraphicsContext(bmp, &g));
    EXPECT_EQ(Ok, GdipSetPixelOffsetMode(g, PixelOffsetModeHighQuality));
    EXPECT_EQ(Ok, GdipSetPageUnit(g, UnitPixel));
    // Starts as the invalid mode, so a getter that wrote nothing would show in the comparison.
    SmoothingMode sm = SmoothingModeInvalid;
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    GdipGetSmoothingMode(g, &sm);
    EXPECT_EQ(SmoothingModeAntiAlias, sm);
    // The page unit is the pixel, so this doubling is all that separates world from device units:
    // (10, 5) becomes (20, 10).
    GdipScaleWorldTransform(g, 2, 2, MatrixOrderAppend);
    Point pts[1] = {Point(10, 5)};
    ASSERT_EQ(Ok, GdipTransformPointsI(g, CoordinateSpaceDevice, CoordinateSpaceWorld, pts, 1));
    EXPECT_EQ(20, pts[0].X);
    EXPECT_EQ(10, pts[0].Y);
    GraphicsState s = 0;
    // Saved after the scale and before the clips, so restoring drops the clips and keeps the
    // doubling.
    GdipSaveGraphics(g, &s);
    GdipSetClipRectI(g, 0, 0, 5, 5, CombineModeIntersect);
    // The clips span 0 to 5 and 10 to 15 on each axis. They share nothing, so their intersection
    // is empty.
    GdipSetClipRectI(g, 10, 10, 5, 5, CombineModeIntersect);
    BOOL empty = FALSE;
    GdipIsVisibleClipEmpty(g, &empty);
    EXPECT_TRUE(empty);
    GdipRestoreGraphics(g, s);
    GdipIsVisibleClipEmpty(g, &empty);
    EXPECT_FALSE(empty);
    RectF vis;
    // The 50 pixel wide surface divided by the scale of 2 gives 25 world units.
    GdipGetVisibleClipBounds(g, &vis);
    EXPECT_FLOAT_EQ(25.0f, vis.Width); // in world units under the doubling
    BOOL visible = FALSE;
    // World 30 lands on device 60, past the surface's edge at 50.
    GdipIsVisibleRectI(g, 30, 30, 5, 5, &visible);
    EXPECT_FALSE(visible);
    Matrix m;
    EXPECT_EQ(InvalidParameter, GdipGetWorldTransform(g, nullptr));
    GdipGetWorldTransform(g, &m);
    EXPECT_EQ(2.0f, m.Elements()[0]);
    EXPECT_EQ(Ok, GdipGraphicsClear(g, kWhite));
    HDC dc = nullptr;
    ASSERT_EQ(Ok, GdipGetDC(g, &dc));
    // The device context has to go back before the graphics is used or deleted, since a graphics
    // refuses drawing while its context is handed out.
    EXPECT_EQ(Ok, GdipReleaseDC(g, dc));
    GdipDeleteGraphics(g);
    GdipDisposeImage(bmp);
}

// Follows a pixel buffer through bitmap, texture brush and path fill, once for each 32-bit alpha
// format. The pixels are all opaque, so their straight and premultiplied forms are the same and
// both passes expect the same colours.
TEST(GdiplusFlat, SoftwareGradientTextureRoad)
{
    // A caller's pixel buffer wrapped without copying, used as a texture at a device position.
    const int w = 10, h = 6, x = 20, y = 30;
    // Declared outside the loop because each bitmap points into this memory and must not outlive
    // it.
    std::vector<uint32_t> pixels(w * h);
    // i % w is the column, so each row is five red pixels followed by five blue ones.
    for (int i = 0; i < w * h; ++i)
        pixels[i] = (i % w) < 5 ? kRed : kBlue;
    for (PixelFormat fmt : {PixelFormat32bppARGB, PixelFormat32bppPARGB})
    {
        GpBitmap* buf = nullptr;
        ASSERT_EQ(Ok,
                  GdipCreateBitmapFromScan0(w, h, w * 4, fmt, reinterpret_cast<BYTE*>(pixels.data()), &buf));
        GpImageAttributes* attrs = nullptr;
        GdipCreateImageAttributes(&attrs);
        // An alpha scale of 1 makes this the identity, so the attributes take part without
        // changing a colour.
        ColorMatrix cm = AlphaMatrix(1.0f);
        ASSERT_EQ(Ok, GdipSetImageAttributesColorMatrix(attrs, ColorAdjustTypeDefault, TRUE, &cm, nullptr,
                                                        ColorMatrixFlagsDefault));
        GpTexture* tex = nullptr;
        ASSERT_EQ(Ok, GdipCreateTextureIAI(buf, attrs, 0, 0, w, h, &tex));
        ASSERT_EQ(Ok, GdipSetTextureWrapMode(tex, WrapModeTileFlipXY));
        // Moves the tile's corner to (20, 30), the corner of the rectangle filled below. The
        // rectangle is exactly one tile in size, so no mirrored neighbour shows.
        ASSERT_EQ(Ok, GdipTranslateTextureTransform(tex, (REAL)x, (REAL)y, MatrixOrderAppend));
        Canvas c;
        GpPath* path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        GdipAddPathRectangle(path, (REAL)x, (REAL)y, (REAL)w, (REAL)h);
        ASSERT_EQ(Ok, GdipFillPath(c.graphics.get(), tex, path));
        EXPECT_EQ(kRed, c.At(x, y));
        // Device (29, 35) is tile pixel (9, 5), the last of the buffer and in the blue half.
        EXPECT_EQ(kBlue, c.At(x + 9, y + 5));
        EXPECT_EQ(kWhite, c.At(x - 1, y));
        GdipDeletePath(path);
        GdipDeleteBrush(tex);
        GdipDisposeImageAttributes(attrs);
        // The bitmap goes after the texture made from it, and before the buffer it wraps.
        GdipDisposeImage(buf);
    }
}

// Draws one opaque colour twice, first without attributes and then with alpha scaled by 254/255,
// to show that the slight fade changes alpha and leaves the colour alone.
TEST(GdiplusFlat, ImageOpacityByColourMatrix)
{
    GpBitmap* src = nullptr;
    GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &src);
    GpGraphics* sg = nullptr;
    GdipGetImageGraphicsContext(src, &sg);
    GdipGraphicsClear(sg, 0xff336699);
    GdipDeleteGraphics(sg);
    ARGB results[2];
    REAL alphas[2] = {1.0f, 254 / 255.0f};
    for (int i = 0; i < 2; ++i)
    {
        // A fresh transparent canvas for each pass: source over nothing leaves the source itself,
        // so the pixel read back is the drawn colour and not a blend.
        Canvas c(4, 4, 0x00000000);
        GpImageAttributes* attrs = nullptr;
        GdipCreateImageAttributes(&attrs);
        ColorMatrix cm = AlphaMatrix(alphas[i]);
        GdipSetImageAttributesColorMatrix(attrs, ColorAdjustTypeDefault, TRUE, &cm, nullptr,
                                          ColorMatrixFlagsDefault);
        // The first pass hands over null attributes, so its matrix has no part in the result. The
        // second pass uses its own.
        ASSERT_EQ(Ok, GdipDrawImageRectRect(c.graphics.get(), src, 0, 0, 4, 4, 0, 0, 4, 4, UnitPixel,
                                            i ? attrs : nullptr, nullptr, nullptr));
        results[i] = c.At(2, 2);
        GdipDisposeImageAttributes(attrs);
    }
    EXPECT_EQ(0xff336699u, results[0]);
    // Alpha is 255 * 254 / 255 = 254, or 0xfe. The colour has to survive premultiplying: 0x99 is
    // 153, which is stored as 152 at this alpha, and 152 * 255 / 254 rounds back to 153.
    EXPECT_EQ(0xfe336699u, results[1]); // the same colour, alpha 254
    GdipDisposeImage(src);
}

TEST(GdiplusFlat, BrushesAsTheResourcesBuildThem)
{
    GpSolidFill* solid = nullptr;
    ASSERT_EQ(Ok, GdipCreateSolidFill(0x80ff0000, &solid));
    ARGB col = 0;
    GdipSetSolidFillColor(solid, 0xffff0000);
    GdipGetSolidFillColor(solid, &col);
    EXPECT_EQ(0xffff0000u, col);

    GpHatch* hatch = nullptr;
    ASSERT_EQ(Ok, GdipCreateHatchBrush(HatchStyleCross, kRed, kBlue, &hatch));
    GpBrushType type;
    GdipGetBrushType(hatch, &type);
    EXPECT_EQ(BrushTypeHatchFill, type);
    GpHatch* badHatch = nullptr;
    // Hatch styles end at 52, so 60 is out of range and must be refused.
    EXPECT_EQ(InvalidParameter, GdipCreateHatchBrush((GpHatchStyle)60, kRed, kBlue, &badHatch));

    // A linear gradient built with angle 0, the rotation in its transform, a two-stop preset.
    RectF rect(0, 0, 100, 10);
    GpLineGradient* lin = nullptr;
    ASSERT_EQ(Ok, GdipCreateLineBrushFromRectWithAngle(&rect, kRed, kBlue, 0, FALSE, WrapModeTile, &lin));
    // The preset replaces the red to blue given at creation with blue to red. Its positions have
    // to start at 0 and end at 1.
    ARGB stops[2] = {kBlue, kRed};
    REAL pos[2] = {0, 1};
    ASSERT_EQ(Ok, GdipSetLinePresetBlend(lin, stops, pos, 2));
    // Maps x to 100 - x, which mirrors the gradient within its own rectangle.
    Matrix flip(-1, 0, 0, 1, 100, 0);
    ASSERT_EQ(Ok, GdipSetLineTransform(lin, &flip));
    EXPECT_EQ(Ok, GdipSetLineGammaCorrection(lin, FALSE));
    EXPECT_EQ(Ok, GdipSetLineWrapMode(lin, WrapModeTileFlipX));
    Canvas c(100, 10);
    // Puts pixel centres at half coordinates, so the fill covers whole pixels and the ends can be
    // compared closely.
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    GdipFillRectangleI(c.graphics.get(), lin, 0, 0, 100, 10);
    // Pixel 1 has its centre at 1.5, which the flip takes to 98.5 of 100: about 251 of 255 red,
    // hence the margin at 240. Pixel 98 is the same case for blue.
    EXPECT_GT(Channel(c.At(1, 5), 16), 240); // flipped: red on the left
    EXPECT_GT(Channel(c.At(98, 5), 0), 240);

    GpTexture* tex = nullptr;
    GpBitmap* pic = nullptr;
    GdipCreateBitmapFromScan0(3, 3, 0, PixelFormat32bppARGB, nullptr, &pic);
    RectF bounds;
    Unit unit;
    GdipGetImageBounds(pic, &bounds, &unit);
    EXPECT_EQ(UnitPixel, unit);
    GpImageAttributes* attrs = nullptr;
    GdipCreateImageAttributes(&attrs);
    ASSERT_EQ(Ok, GdipCreateTextureIA(pic, attrs, bounds.X, bounds.Y, bounds.Width, bounds.Height, &tex));
    EXPECT_EQ(Ok, GdipSetTextureWrapMode(tex, WrapModeTileFlipY));
    GpWrapMode wm;
    GdipGetTextureWrapMode(tex, &wm);
    EXPECT_EQ(WrapModeTileFlipY, wm);
    GpTexture* plain = nullptr;
    ASSERT_EQ(Ok, GdipCreateTexture(pic, WrapModeTile, &plain));
    GpBrush* copy = nullptr;
    // The clone is a brush of its own: it is deleted before its original, and each needs its own
    // delete.
    GdipCloneBrush(plain, &copy);
    GdipDeleteBrush(copy);
    GdipDeleteBrush(plain);
    GdipDeleteBrush(tex);
    GdipDisposeImageAttributes(attrs);
    GdipDisposeImage(pic);
    GdipDeleteBrush(lin);
    GdipDeleteBrush(hatch);
    GdipDeleteBrush(solid);
}

// One pen goes through the dash styles and then every setter, so each step starts from the state
// the last one left. The second pen is made from a brush instead of a colour.
TEST(GdiplusFlat, PensAsTheResourcesBuildThem)
{
    GpPen* pen = nullptr;
    ASSERT_EQ(Ok, GdipCreatePen1(kBlue, 2, UnitWorld, &pen));
    // A custom style with no pattern draws solid.
    EXPECT_EQ(Ok, GdipSetPenDashStyle(pen, DashStyleCustom));
    Canvas c(60, 10);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    GdipDrawLineI(c.graphics.get(), pen, 0, 5, 60, 5);
    EXPECT_EQ(60 * 2, c.Count(kBlue));
    EXPECT_EQ(InvalidParameter, GdipSetPenDashArray(pen, nullptr, 0));
    // Style 1 with an offset of 3: the first gap moves to the start.
    GdipSetPenDashStyle(pen, DashStyleDash);
    // Dash lengths and the offset count in pen widths. The dash pattern is 3 on and 1 off, so at
    // width 2 it is 6 pixels on and 2 off. An offset of 3 skips the first 6 pixels: the gap covers
    // pixels 0 and 1, and the next dash runs from 2 to 7.
    GdipSetPenDashOffset(pen, 3);
    Canvas d(60, 10);
    d.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    GdipDrawLineI(d.graphics.get(), pen, 0, 5, 60, 5);
    EXPECT_EQ(kWhite, d.At(0, 5));
    EXPECT_EQ(kBlue, d.At(3, 5));
    EXPECT_EQ(Ok, GdipSetPenMiterLimit(pen, 3));
    EXPECT_EQ(Ok, GdipSetPenStartCap(pen, LineCapRound));
    EXPECT_EQ(Ok, GdipSetPenEndCap(pen, LineCapArrowAnchor));
    EXPECT_EQ(Ok, GdipSetPenDashCap197819(pen, DashCapRound));
    EXPECT_EQ(Ok, GdipSetPenLineJoin(pen, LineJoinBevel));
    EXPECT_EQ(Ok, GdipSetPenMode(pen, PenAlignmentInset));
    EXPECT_EQ(Ok, GdipSetPenColor(pen, kRed));
    EXPECT_EQ(Ok, GdipSetPenWidth(pen, 3));
    ARGB col;
    GdipGetPenColor(pen, &col);
    EXPECT_EQ(kRed, col);

    GpHatch* hatch = nullptr;
    GdipCreateHatchBrush(HatchStyleHorizontal, kRed, kBlue, &hatch);
    GpPen* hp = nullptr;
    ASSERT_EQ(Ok, GdipCreatePen2(hatch, 4, UnitWorld, &hp));
    GdipDeleteBrush(hatch); // the pen keeps its own copy
    Canvas e(20, 20);
    e.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    EXPECT_EQ(Ok, GdipDrawRectangle(e.graphics.get(), hp, 2, 2, 16, 16));
    // The stroke reaches 2 to each side of the outline, from 0 to 20 outside and 4 to 16 inside,
    // which is 400 - 144 = 256 pixels. The low bound asks for hatch colours without fixing how the
    // lines fall.
    EXPECT_GT(e.Count(kBlue) + e.Count(kRed), 40);
    GdipDeletePen(hp);
    GdipDeletePen(pen);
}

TEST(GdiplusFlat, PathsAndRegions)
{
    GpPath* p = nullptr;
    GdipCreatePath(FillModeWinding, &p);
    Point pts[3] = {Point(0, 0), Point(10, 20), Point(20, 0)};
    EXPECT_EQ(Ok, GdipAddPathCurveI(p, pts, 3));
    INT count = 0;
    GdipGetPointCount(p, &count);
    // A curve through 3 points has 2 Bezier segments: one start point and 3 more for each segment,
    // 1 + 2 * 3 = 7.
    EXPECT_EQ(7, count);
    GpRegion* r = nullptr;
    GdipCreateRegionPath(p, &r);
    BOOL vis = FALSE;
    GdipIsVisibleRegionPoint(r, 10, 10, nullptr, &vis);
    EXPECT_TRUE(vis);
    RectF rf(100, 100, 10, 10);
    GdipCombineRegionRect(r, &rf, CombineModeUnion);
    Canvas c;
    RectF b;
    GdipGetRegionBounds(r, c.graphics.get(), &b);
    // The added rectangle runs from 100 to 110 and lies right of the curve, so it sets the right
    // edge of the union.
    EXPECT_NEAR(110.0f, b.GetRight(), 0.5);
    GdipDeleteRegion(r);
    GpPath* clone = nullptr;
    // Widening replaces a path with the outline of its stroke, so it is done to a copy. The
    // original is still needed for the outline check below.
    GdipClonePath(p, &clone);
    GpPen* pen = nullptr;
    GdipCreatePen1(kRed, 4, UnitWorld, &pen);
    EXPECT_EQ(Ok, GdipWidenPath(clone, pen, nullptr, 0.25f));
    GdipIsOutlineVisiblePathPoint(p, 0, 0, pen, nullptr, &vis);
    EXPECT_TRUE(vis);
    GdipDeletePen(pen);
    GdipDeletePath(clone);
    GdipDeletePath(p);

    GpMatrix* m = nullptr;
    GdipCreateMatrix2(2, 0, 0, 2, 0, 0, &m);
    BOOL inv = FALSE;
    GdipIsMatrixInvertible(m, &inv);
    EXPECT_TRUE(inv);
    // Appending a zero x scale turns the diagonal (2, 2) into (0, 2). The determinant falls from 4
    // to 0, so there is no inverse.
    GdipScaleMatrix(m, 0, 1, MatrixOrderAppend);
    GdipIsMatrixInvertible(m, &inv);
    EXPECT_FALSE(inv);
    Point q(3, 3);
    // A matrix without an inverse still maps forwards: (3, 3) becomes (3 * 0, 3 * 2) = (0, 6).
    GdipTransformMatrixPointsI(m, &q, 1);
    EXPECT_EQ(0, q.X);
    EXPECT_EQ(6, q.Y);
    GdipDeleteMatrix(m);
}

// A missing object, source or out pointer must come back as a status and not as a crash.
TEST(GdiplusFlat, NullArgumentsAreRefused)
{
    EXPECT_EQ(InvalidParameter, GdipDrawLine(nullptr, nullptr, 0, 0, 1, 1));
    EXPECT_EQ(InvalidParameter, GdipFillPath(nullptr, nullptr, nullptr));
    EXPECT_EQ(InvalidParameter, GdipCreateSolidFill(0, nullptr));
    EXPECT_EQ(InvalidParameter, GdipSetWorldTransform(nullptr, nullptr));
    GpGraphics* g = nullptr;
    EXPECT_EQ(InvalidParameter, GdipGetImageGraphicsContext(nullptr, &g));
    GpStringFormat* sf = nullptr;
    GdipStringFormatGetGenericDefault(&sf);
    EXPECT_EQ(Ok, GdipDeleteStringFormat(sf)); // the shared format stays usable
    // Starts at -1, so the 0 expected below has to have been written by the getter.
    INT flags = -1;
    GdipGetStringFormatFlags(sf, &flags);
    EXPECT_EQ(0, flags);
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    // The output argument may be null because the default input leaves the background thread on.
    // The token filled in here is what shutdown takes.
    EXPECT_EQ(Ok, GdiplusStartup(&token, &input, nullptr));
    GdiplusShutdown(token);
}

TEST(ConcurrencyGdiplus, TextAndShapesOnSeveralThreads)
{
    // Worker threads draw pages of their own at the same time, fonts and all.
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized, so the captured reference stays good. Each
    // thread writes its own element, which needs no lock.
    std::vector<int> inked(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t, &inked]
            {
                for (int round = 0; round < 5; ++round)
                {
                    Canvas c(120, 40);
                    // Thread number parity picks the font, so two threads share each face while
                    // the other two use another, with Latin and Chinese characters in the same
                    // string.
                    Font font((const WCHAR*)(t % 2 ? u"Arial" : u"宋体"), 16, FontStyleRegular, UnitPixel);
                    SolidBrush black(Color(0xff000000));
                    c.graphics->SetSmoothingMode(SmoothingModeAntiAlias);
                    c.graphics->DrawString((const WCHAR*)u"Ab中", -1, &font, PointF(2, 2), &black);
                    PointF tri[3] = {PointF(80, 5), PointF(110, 35), PointF(80, 35)};
                    PathGradientBrush pg(tri, 3);
                    pg.SetCenterColor(Color(0xffff0000));
                    c.graphics->FillPolygon(&pg, tri, 3);
                    // The comparison binds looser than the arithmetic, so a round adds 1 if at
                    // least one of the 4000 pixels is no longer white, and 0 otherwise.
                    inked[t] += 100 * 40 - c.Count(0xffffffff, 0, 0, 100, 40) > 0;
                }
            });
    // Joining comes before the counts are read, and before the vector is destroyed: a thread still
    // joinable at that point ends the process.
    for (auto& th : threads)
        th.join();
    // 5 means that every round of that thread left ink.
    for (int n : inked)
        EXPECT_EQ(5, n);
}
