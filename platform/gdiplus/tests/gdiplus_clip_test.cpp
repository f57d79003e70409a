// Clipping and regions: combine modes, saved states, transforms and visibility queries.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <memory>

using namespace gptest;

namespace
{
} // namespace

// The clips cover 10 to 60 and 30 to 80 on both axes, so together they leave 30 to 60, which is 30
// * 30 = 900 pixels. Pixel (30, 30) is the first one inside and (60, 60) the first one outside.
TEST(GdiplusClip, RectanglesIntersectAndRestore)
{
    Canvas c;
    SolidBrush red{Color(kRed)};
    // The state is saved before either clip is set, so Restore brings back the unclipped surface
    // and the second fill reaches all 100 * 100 pixels.
    GraphicsState s = c.graphics->Save();
    ASSERT_EQ(Ok, c.graphics->SetClip(Rect(10, 10, 50, 50), CombineModeIntersect));
    ASSERT_EQ(Ok, c.graphics->SetClip(RectF(30, 30, 50, 50), CombineModeIntersect));
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(30 * 30, c.Count(kRed));
    EXPECT_EQ(kRed, c.At(30, 30));
    EXPECT_EQ(kWhite, c.At(60, 60));
    Rect vis;
    c.graphics->GetVisibleClipBounds(&vis);
    EXPECT_TRUE(vis.Equals(Rect(30, 30, 30, 30)));
    c.graphics->Restore(s);
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(100 * 100, c.Count(kRed));
}

TEST(GdiplusClip, DisjointClipsLeaveNothingVisible)
{
    Canvas c;
    // The two boxes share no area, which leaves an empty clip rather than no clip. Drawing under
    // it still returns Ok and simply paints nothing.
    c.graphics->SetClip(Rect(0, 0, 10, 10), CombineModeIntersect);
    c.graphics->SetClip(Rect(50, 50, 10, 10), CombineModeIntersect);
    EXPECT_TRUE(c.graphics->IsVisibleClipEmpty());
    EXPECT_FALSE(c.graphics->IsVisible(5, 5));
    EXPECT_FALSE(c.graphics->IsVisible(0, 0, 100, 100));
    RectF b;
    c.graphics->GetVisibleClipBounds(&b);
    EXPECT_EQ(0.0f, b.Width);
    SolidBrush red{Color(kRed)};
    EXPECT_EQ(Ok, c.graphics->FillRectangle(&red, 0, 0, 100, 100));
    EXPECT_EQ(0, c.Count(kRed));
}

TEST(GdiplusClip, ExcludedPathHidesDrawingUntilRestore)
{
    Canvas c;
    GraphicsState s = c.graphics->Save();
    GraphicsPath all;
    // The path runs from -10 to 190 and so covers the whole surface. The clip left over still has
    // area far outside the surface, which is why the check below asks for the visible clip and not
    // for the clip alone.
    all.AddRectangle(RectF(-10, -10, 200, 200));
    ASSERT_EQ(Ok, c.graphics->SetClip(&all, CombineModeExclude));
    SolidBrush red{Color(kRed)};
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(0, c.Count(kRed));
    EXPECT_TRUE(c.graphics->IsVisibleClipEmpty());
    // Without this Restore the next exclusion would be combined with a clip that already hides the
    // whole surface, and the fill around the hole could not show.
    c.graphics->Restore(s);

    // A hole cut out of the clip.
    GraphicsPath hole;
    // The ellipse is a circle of radius 25 about (50, 50). The points (5, 5) and (5, 50) lie
    // outside it and stay paintable, while its centre is cut out.
    hole.AddEllipse(25, 25, 50, 50);
    c.graphics->SetClip(&hole, CombineModeExclude);
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(kRed, c.At(5, 5));
    EXPECT_EQ(kWhite, c.At(50, 50));
    EXPECT_FALSE(c.graphics->IsVisible(50, 50));
    EXPECT_TRUE(c.graphics->IsVisible(5, 50));
}

TEST(GdiplusClip, ClipStaysOnTheDeviceWhenTheTransformChanges)
{
    Canvas c;
    c.graphics->TranslateTransform(20, 0);
    // The rectangle goes through the world transform in force at this call, so x 0 to 10 becomes
    // device 20 to 30. Resetting the transform afterwards does not move it back, so the fill shows
    // at x = 25 and not at x = 5.
    c.graphics->SetClip(Rect(0, 0, 10, 10)); // device 20..30
    c.graphics->ResetTransform();
    SolidBrush red{Color(kRed)};
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(kRed, c.At(25, 5));
    EXPECT_EQ(kWhite, c.At(5, 5));
    RectF b;
    c.graphics->GetClipBounds(&b);
    EXPECT_FLOAT_EQ(20.0f, b.X);
    // World x now maps to device x - 20, so the clip's unchanged left edge at device 20 is
    // reported as world 40.
    c.graphics->TranslateTransform(-20, 0);
    c.graphics->GetClipBounds(&b); // in the new world coordinates
    EXPECT_FLOAT_EQ(40.0f, b.X);
    Region r;
    // The copied region is also in the current world coordinates. It spans x 40 to 50, so (45, 5)
    // is inside it.
    c.graphics->GetClip(&r);
    EXPECT_TRUE(r.IsVisible(45.0f, 5.0f));
    // Resetting removes the clip but keeps the transform, so the surface is the only limit left.
    // World (20, 99) is in the first device column, and world (0, 99) falls at device x = -20, off
    // the surface.
    c.graphics->ResetClip();
    EXPECT_FALSE(c.graphics->IsClipEmpty());
    EXPECT_TRUE(c.graphics->IsVisible(20, 99)); // device (0, 99)
    EXPECT_FALSE(c.graphics->IsVisible(0, 99));
}

TEST(GdiplusClip, RotatedClipUsesAMaskWhenNeeded)
{
    Canvas c;
    GraphicsPath diamond;
    // The diamond is centred on (50, 50) and reaches 40 pixels each way, so a point is inside when
    // its x and y distances from the centre add up to less than 40.
    PointF pts[4] = {PointF(50, 10), PointF(90, 50), PointF(50, 90), PointF(10, 50)};
    diamond.AddPolygon(pts, 4);
    c.graphics->SetClip(&diamond);
    // The union adds the left half of the surface. Each red probe belongs to just one of the two
    // shapes: (5, 95) to the rectangle and (70, 50) to the diamond. At (95, 95) the distances add
    // up to 90 and x is past 50, so it is in neither.
    c.graphics->SetClip(Rect(0, 0, 50, 100), CombineModeUnion);
    SolidBrush red{Color(kRed)};
    c.graphics->FillRectangle(&red, 0, 0, 100, 100);
    EXPECT_EQ(kRed, c.At(5, 95));  // left half
    EXPECT_EQ(kRed, c.At(70, 50)); // diamond
    EXPECT_EQ(kWhite, c.At(95, 95));
}

TEST(GdiplusClip, RegionSetOperations)
{
    Canvas c;
    struct Case
    {
        CombineMode mode;
        bool inA, inB, inBoth, bounds[4];
    };
    Rect a(0, 0, 20, 20), b(10, 10, 20, 20);
    // Builds a combined with b, always with a on the left. The order matters for two modes:
    // Exclude gives a without b, and Complement gives b without a. The result is a heap clone
    // because r is local to the lambda, and the caller must delete it.
    auto make = [&](CombineMode mode)
    {
        Region r(a);
        Region other(b);
        switch (mode)
        {
        case CombineModeIntersect:
            r.Intersect(&other);
            break;
        case CombineModeUnion:
            r.Union(&other);
            break;
        case CombineModeXor:
            r.Xor(&other);
            break;
        case CombineModeExclude:
            r.Exclude(&other);
            break;
        // In the table below only CombineModeComplement gets here. Another mode added to the table
        // needs its own case, or it would be worked out as a complement.
        default:
            r.Complement(&other);
            break;
        }
        return r.Clone();
    };
    // The squares span 0 to 20 and 10 to 30 on both axes, so (5, 5) is only in a, (25, 25) only in
    // b and (15, 15) in both. The bounds enclose what remains: Xor still spans 0 to 30 though its
    // middle is gone, and Exclude keeps the full 20x20 box because the remaining L shape still
    // touches all four sides.
    struct Expect
    {
        CombineMode mode;
        bool onlyA, onlyB, both;
        Rect bounds;
    } cases[] = {{CombineModeIntersect, false, false, true, Rect(10, 10, 10, 10)},
                 {CombineModeUnion, true, true, true, Rect(0, 0, 30, 30)},
                 {CombineModeXor, true, true, false, Rect(0, 0, 30, 30)},
                 {CombineModeExclude, true, false, false, Rect(0, 0, 20, 20)},
                 {CombineModeComplement, false, true, false, Rect(10, 10, 20, 20)}};
    for (const Expect& e : cases)
    {
        // The unique_ptr takes over the clone that make returns.
        std::unique_ptr<Region> r(make(e.mode));
        EXPECT_EQ(e.onlyA, (bool)r->IsVisible(5, 5)) << e.mode;
        EXPECT_EQ(e.onlyB, (bool)r->IsVisible(25, 25)) << e.mode;
        EXPECT_EQ(e.both, (bool)r->IsVisible(15, 15)) << e.mode;
        Rect bounds;
        r->GetBounds(&bounds, c.graphics.get());
        EXPECT_TRUE(bounds.Equals(e.bounds))
            << e.mode << ": " << bounds.X << "," << bounds.Y << " " << bounds.Width << "x" << bounds.Height;
    }
    // A region built without a shape is infinite, not empty. Its bounds are still finite numbers,
    // with the left edge at -4194304, which is -2^22.
    Region inf;
    EXPECT_TRUE(inf.IsInfinite(c.graphics.get()));
    RectF ib;
    inf.GetBounds(&ib, c.graphics.get());
    EXPECT_FLOAT_EQ(-4194304.0f, ib.X);
    inf.MakeEmpty();
    EXPECT_TRUE(inf.IsEmpty(c.graphics.get()));
    Region t(Rect(0, 0, 10, 10));
    Matrix m;
    m.Scale(2, 3);
    // The order of these two steps shows in the result: the 10x10 box is first scaled to 20x30 and
    // then moved to x = 5. Moving it before scaling would put its left edge at 10.
    t.Transform(&m);
    t.Translate(5, 0);
    RectF tb;
    t.GetBounds(&tb, c.graphics.get());
    EXPECT_TRUE(tb.Equals(RectF(5, 0, 20, 30)));
    // The region reached through the two transforms must compare equal to one built directly from
    // the resulting rectangle.
    Region same(Rect(5, 0, 20, 30));
    EXPECT_TRUE(t.Equals(&same, c.graphics.get()));
}

TEST(GdiplusClip, FillRegionPaintsItsArea)
{
    Canvas c;
    Region r(Rect(0, 0, 40, 40));
    // The square hole spans 10 to 30 on both axes, so 1600 - 400 = 1200 pixels are painted and
    // (15, 15) stays white.
    r.Exclude(Rect(10, 10, 20, 20));
    SolidBrush red{Color(kRed)};
    ASSERT_EQ(Ok, c.graphics->FillRegion(&red, &r));
    EXPECT_EQ(40 * 40 - 20 * 20, c.Count(kRed));
    EXPECT_EQ(kWhite, c.At(15, 15));
}

TEST(GdiplusClip, AGradientRegionAwayFromTheOriginPaintsOnlyItsArea)
{
    // A ring well inside the surface: its colours are computed over its own box only, so the
    // mask and the colours must line up there.
    Canvas c;
    GraphicsPath outer;
    outer.AddRectangle(Rect(30, 20, 50, 40));
    PathGradientBrush brush(&outer);
    // Centre and surround are the same red, so every painted pixel should be exactly kRed. That
    // lets the test count pixels by exact colour even though a gradient brush does the painting.
    brush.SetCenterColor(Color(kRed));
    Color surround(kRed);
    INT count = 1;
    brush.SetSurroundColors(&surround, &count);
    Region ring(&outer);
    // The ring spans x 30 to 80 and y 20 to 60, with a hole at x 40 to 70 and y 30 to 50, which
    // leaves 2000 - 600 = 1400 pixels. The two red probes sit just inside opposite corners, so a
    // shift between mask and colours would show at one of them or in the count.
    ring.Exclude(Rect(40, 30, 30, 20));
    ASSERT_EQ(Ok, c.graphics->FillRegion(&brush, &ring));
    EXPECT_EQ(50 * 40 - 30 * 20, c.Count(kRed));
    EXPECT_EQ(kWhite, c.At(50, 40)) << "the hole";
    EXPECT_EQ(kWhite, c.At(25, 20)) << "left of the ring";
    EXPECT_EQ(kRed, c.At(31, 21));
    EXPECT_EQ(kRed, c.At(78, 58));
}

TEST(GdiplusClip, CombinationsWithAPathFillAsTheirGroupedFormsDo)
{
    // A combination whose second side is a plain path is worked out on the mask itself; with a
    // union around that path (an empty rectangle added) the same set goes through groups. Both
    // must cover the same pixels, alone and after a union that already painted.
    GraphicsPath ellipse;
    // The fractional coordinates of both shapes make their edges cut through pixels, where two
    // ways of computing the same coverage are most likely to differ.
    ellipse.AddEllipse(RectF(10.3f, 12.6f, 61.7f, 47.2f));
    GraphicsPath slanted;
    const PointF corners[4] = {{25.5f, 5.2f}, {88.4f, 30.7f}, {70.1f, 91.3f}, {8.6f, 66.9f}};
    slanted.AddPolygon(corners, 4);
    const CombineMode modes[] = {CombineModeIntersect, CombineModeExclude, CombineModeXor};
    for (CombineMode mode : modes)
        for (bool afterUnion : {false, true})
        {
            Region direct(&ellipse), grouped(&ellipse);
            Region side(&slanted);
            // The empty rectangle adds no area, so side covers exactly what slanted covers and
            // differs only in how it is built.
            side.Union(RectF(0, 0, 0, 0));
            if (afterUnion)
            {
                // This box spans 70.5 to 95.5 on both axes. It lies below the ellipse but overlaps
                // the slanted shape, so each mode has to treat an area that came from the union
                // and not from the ellipse. Both regions must get the same box to stay comparable.
                direct.Union(RectF(70.5f, 70.5f, 25, 25));
                grouped.Union(RectF(70.5f, 70.5f, 25, 25));
            }
            switch (mode)
            {
            case CombineModeIntersect:
                direct.Intersect(&slanted);
                grouped.Intersect(&side);
                break;
            case CombineModeExclude:
                direct.Exclude(&slanted);
                grouped.Exclude(&side);
                break;
            // Xor is the only mode of the list left for this branch, so a mode added to the list
            // needs a case of its own.
            default:
                direct.Xor(&slanted);
                grouped.Xor(&side);
                break;
            }
            Canvas a, b;
            SolidBrush red{Color(kRed)};
            ASSERT_EQ(Ok, a.graphics->FillRegion(&red, &direct));
            ASSERT_EQ(Ok, b.graphics->FillRegion(&red, &grouped));
            int differing = 0;
            for (INT y = 0; y < 100; ++y)
                for (INT x = 0; x < 100; ++x)
                    differing += a.At(x, y) != b.At(x, y);
            EXPECT_EQ(differing, 0) << "mode " << (int)mode << (afterUnion ? " after a union" : "");
            // Two blank canvases would also agree, so this makes sure that something was really
            // painted.
            EXPECT_GT(a.Count(kRed), 100) << "mode " << (int)mode;
        }
}

// A rectangle is visible when it shares some area with the visible clip: the surface, the
// graphics' clip and a device context's clip, the rectangle taken through the world transform.
// Touching an edge, a size of zero or a far edge lost to rounding show nothing; a negative size
// covers the same area as its positive one. Clips and transforms that make no plain rectangle
// answer by the same rule.
TEST(GdiplusClip, RectangleVisibilityFollowsTheClipTheSurfaceAndTheTransform)
{
    enum Setup
    {
        Plain,
        ClipRect,
        ClipUnion, // two boxes: (10,10)-(30,30) and (60,60)-(80,80)
        Scaled,    // world x2 then moved by (5, 5)
        Rotated,   // 90 degrees about (50, 50)
        DcClip,    // a device context clipped to (20,20)-(40,40)
        DcTwoBoxes // a device context clipped to (0,0)-(10,10) and (50,50)-(60,60)
    };
    // Worked rows: near 90 neighbouring floats are about 7.6e-6 apart, so adding 1e-6 gives 90
    // again and the width is lost, while near 50 the step is about 3.8e-6 and 1e-5 survives. Under
    // Scaled, x = 50 lands at 105 and 47.5 at exactly 100, the surface's edge, while 20 to 25
    // becomes 45 to 55.
    const struct
    {
        Setup setup;
        RectF rect;
        bool visible;
        const char* what;
    } cases[] = {
        {Plain, RectF(10, 10, 5, 5), true, "inside"},
        {Plain, RectF(100, 10, 5, 5), false, "touching the surface's right edge"},
        {Plain, RectF(-5, -5, 5.5f, 5.5f), true, "over the top left corner"},
        {Plain, RectF(20, 20, 0, 5), false, "no width"},
        {Plain, RectF(20, 20, -5, -5), true, "a negative size"},
        {Plain, RectF(90, 20, 1e-6f, 5), false, "a width lost against its place"},
        {Plain, RectF(50, 20, 1e-5f, 5), true, "a small width kept"},
        {ClipRect, RectF(0, 0, 20, 20), true, "across the clip's corner"},
        {ClipRect, RectF(0, 0, 10, 10), false, "touching the clip's corner"},
        {ClipRect, RectF(60, 60, 5, 5), false, "outside the clip"},
        {ClipUnion, RectF(40, 40, 10, 10), false, "between the boxes"},
        {ClipUnion, RectF(75, 75, 10, 10), true, "across the second box"},
        {Scaled, RectF(50, 50, 5, 5), false, "scaled past the surface"},
        {Scaled, RectF(20, 20, 5, 5), true, "scaled inside"},
        {Scaled, RectF(47.5f, 0, 5, 5), false, "scaled onto the surface's edge"},
        {Rotated, RectF(-30, 40, 20, 5), false, "turned away"},
        {Rotated, RectF(40, 40, 5, 5), true, "turned inside"},
        {DcClip, RectF(30, 30, 30, 30), true, "across the device context's clip"},
        {DcClip, RectF(40, 20, 10, 10), false, "beside the device context's clip"},
        {DcTwoBoxes, RectF(20, 20, 10, 10), false, "between the device context's boxes"},
        {DcTwoBoxes, RectF(55, 55, 10, 10), true, "across a device context's box"},
    };
    for (const auto& c : cases)
    {
        // Canvas and surface are made anew for each row, so no clip or transform carries over to
        // the next one.
        Canvas canvas;
        testsupport::DibSurface surface(100, 100);
        // Declared after the surface, so the Graphics is destroyed before the device context it
        // draws on.
        std::unique_ptr<Graphics> dcGraphics;
        Graphics* g = canvas.graphics.get();
        switch (c.setup)
        {
        case Plain:
            break;
        case ClipRect:
            g->SetClip(RectF(10, 10, 40, 40), CombineModeIntersect);
            break;
        case ClipUnion:
            // Replace has to come first: a union with the initial infinite clip would still be
            // infinite, and the gap between the boxes would count as visible.
            g->SetClip(RectF(10, 10, 20, 20), CombineModeReplace);
            g->SetClip(RectF(60, 60, 20, 20), CombineModeUnion);
            break;
        case Scaled:
            // Each call puts its step in front of the earlier ones, so a point is scaled first and
            // then moved: x becomes 2x + 5.
            g->TranslateTransform(5, 5);
            g->ScaleTransform(2, 2);
            break;
        case Rotated:
            // The steps apply to a point in reverse order of the calls: the centre goes to the
            // origin, the turn is made, and the centre goes back. Together they map (x, y) to (100
            // - y, x), so the box at (-30, 40) ends up with y from -30 to -10, above the surface.
            g->TranslateTransform(50, 50);
            g->RotateTransform(90);
            g->TranslateTransform(-50, -50);
            break;
        case DcClip:
            // The clip is put on the device context before the Graphics is made from it. The
            // Graphics' own clip is left alone, so the answer depends on the device context's
            // clip.
            IntersectClipRect(surface.dc(), 20, 20, 40, 40);
            dcGraphics = std::make_unique<Graphics>(surface.dc());
            break;
        case DcTwoBoxes:
        {
            HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(50, 50, 60, 60);
            // The first region is both source and destination, which CombineRgn allows.
            CombineRgn(a, a, b, RGN_OR);
            // SelectClipRgn works with a copy of the region, so both handles still belong to this
            // code and can be deleted right away.
            SelectClipRgn(surface.dc(), a);
            DeleteObject(a);
            DeleteObject(b);
            dcGraphics = std::make_unique<Graphics>(surface.dc());
            break;
        }
        }
        if (dcGraphics) g = dcGraphics.get();
        EXPECT_EQ((bool)g->IsVisible(c.rect), c.visible) << c.what;
        // The casts cut off fractions, so the integer overload is asked only when all four values
        // come through unchanged. A width of 5.5 would become 5, which is a different rectangle
        // from the one the row describes.
        const Rect whole((INT)c.rect.X, (INT)c.rect.Y, (INT)c.rect.Width, (INT)c.rect.Height);
        if (c.rect.Width == (REAL)whole.Width && c.rect.Height == (REAL)whole.Height && c.rect.X == (REAL)whole.X &&
            c.rect.Y == (REAL)whole.Y)
        {
            EXPECT_EQ((bool)g->IsVisible(whole), c.visible) << c.what << " (whole units)";
        }
    }
}
