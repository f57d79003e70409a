// Map modes, window and viewport origins and extents, world transforms.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"

#include <cmath>

namespace
{

// Converts a copy in place under the mapping the DC holds at the time of the call, so the tests
// call it again after each change of mode, origin or transform.
POINT ToDevice(HDC dc, int x, int y)
{
    POINT p{x, y};
    EXPECT_TRUE(LPtoDP(dc, &p, 1));
    return p;
}

} // namespace

TEST(GdiMapping, TextModeIgnoresExtents)
{
    MemDc m(4, 4);
    SIZE prev{};
    // The call reports success though MM_TEXT keeps its extents at 1; prev receives the extent in
    // force.
    EXPECT_TRUE(SetWindowExtEx(m.dc, 10, 10, &prev));
    EXPECT_EQ(prev.cx, 1);
    SIZE ext{};
    GetWindowExtEx(m.dc, &ext);
    EXPECT_EQ(ext.cx, 1);
    SetViewportOrgEx(m.dc, 5, 6, nullptr);
    SetWindowOrgEx(m.dc, 1, 1, nullptr);
    // Only the origins count: device = logical - window origin + viewport origin, so x is 10 - 1 +
    // 5 = 14 and y is 20 - 1 + 6 = 25.
    const POINT p = ToDevice(m.dc, 10, 20);
    EXPECT_EQ(p.x, 14);
    EXPECT_EQ(p.y, 25);
}

TEST(GdiMapping, AnisotropicWithFlippedWindowExtent)
{
    MemDc m(4, 4);
    EXPECT_EQ(SetMapMode(m.dc, MM_ANISOTROPIC), MM_TEXT);
    SetWindowExtEx(m.dc, 100, -100, nullptr);
    SetViewportExtEx(m.dc, 50, 50, nullptr);
    // Each axis scales by viewport extent / window extent: x is 10 * 50 / 100 = 5, and the
    // negative window extent turns y into 10 * 50 / -100 = -5.
    const POINT p = ToDevice(m.dc, 10, 10);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, -5);
    // A window extent is a divisor, so zero is refused, and the extents set before stay in force:
    // the way back below still gives (10, 10).
    EXPECT_FALSE(SetWindowExtEx(m.dc, 0, 10, nullptr));
    POINT back = p;
    ASSERT_TRUE(DPtoLP(m.dc, &back, 1));
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 10);
}

TEST(GdiMapping, IsotropicKeepsUnitsSquare)
{
    MemDc m(4, 4);
    SetMapMode(m.dc, MM_ISOTROPIC);
    SetWindowExtEx(m.dc, 100, 100, nullptr);
    // The scales asked for are 200 / 100 = 2 and 50 / 100 = 0.5. The x extent is cut to 100 * 0.5
    // = 50, while y keeps its size and its sign.
    SetViewportExtEx(m.dc, 200, -50, nullptr);
    SIZE vp{};
    GetViewportExtEx(m.dc, &vp);
    EXPECT_EQ(vp.cx, 50); // the larger scale shrinks to the smaller
    EXPECT_EQ(vp.cy, -50);
    const POINT p = ToDevice(m.dc, 40, 40);
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, -20);
}

TEST(GdiMapping, FixedModesFollowTheDpi)
{
    struct Case
    {
        int mode;
        int dpi;
        int logical;
        int device;
    };
    // Each logical value is a length in the mode's unit, and device is that length in pixels at
    // the DPI. The last row is half an inch: 127 tenths of a millimetre at 144 DPI give 72.
    const Case cases[] = {
        {MM_LOMETRIC, 96, 254, 96},     // 25.4 mm is an inch
        {MM_HIMETRIC, 96, 2540, 96},    //
        {MM_LOENGLISH, 96, 100, 96},    //
        {MM_HIENGLISH, 120, 1000, 120}, //
        {MM_TWIPS, 144, 1440, 144},     //
        {MM_LOMETRIC, 144, 127, 72},    //
    };
    for (const Case& c : cases)
    {
        // Set before the DC is made and its mode chosen, so that the mode's extents come from this
        // case's DPI.
        ASSERT_TRUE(GdiSetScreenDpi(c.dpi));
        MemDc m(4, 4);
        SetMapMode(m.dc, c.mode);
        const POINT p = ToDevice(m.dc, c.logical, c.logical);
        EXPECT_EQ(p.x, c.device) << c.mode;
        EXPECT_EQ(p.y, -c.device) << c.mode; // y grows upwards
        // Extents cannot be changed in a fixed mode.
        SIZE before{}, after{};
        GetWindowExtEx(m.dc, &before);
        // As in text mode, the call returns TRUE but changes nothing.
        EXPECT_TRUE(SetWindowExtEx(m.dc, 1, 1, nullptr));
        GetWindowExtEx(m.dc, &after);
        EXPECT_EQ(before.cx, after.cx);
    }
    // The screen DPI outlives the DCs of this test, and other tests here count on 96.
    GdiSetScreenDpi(96);
}

TEST(GdiMapping, AnisotropicKeepsTheExtentsOfTheModeBefore)
{
    MemDc m(4, 4);
    SetMapMode(m.dc, MM_LOENGLISH);
    // Sets no extents of its own: 100 hundredths of an inch still map to 96 pixels, with y
    // upwards. MM_TEXT below does reset them to 1.
    SetMapMode(m.dc, MM_ANISOTROPIC);
    const POINT p = ToDevice(m.dc, 100, 100);
    EXPECT_EQ(p.x, 96);
    EXPECT_EQ(p.y, -96);
    SetMapMode(m.dc, MM_TEXT);
    SIZE ext{};
    GetViewportExtEx(m.dc, &ext);
    EXPECT_EQ(ext.cx, 1);
    EXPECT_EQ(ext.cy, 1);
}

TEST(GdiMapping, WorldTransformNeedsAdvancedMode)
{
    MemDc m(4, 4);
    const XFORM scale{2, 0, 0, 2, 0, 0};
    // In the compatible mode both setting and modifying the transform fail.
    EXPECT_FALSE(SetWorldTransform(m.dc, &scale));
    EXPECT_FALSE(ModifyWorldTransform(m.dc, &scale, MWT_LEFTMULTIPLY));
    EXPECT_EQ(SetGraphicsMode(m.dc, GM_ADVANCED), GM_COMPATIBLE);
    EXPECT_TRUE(SetWorldTransform(m.dc, &scale));
    // Not back to the compatible mode while the transform is in force.
    EXPECT_EQ(SetGraphicsMode(m.dc, GM_COMPATIBLE), 0);
    // The determinant is 1 * 1 - 1 * 1 = 0, so the matrix has no inverse and device points could
    // not be mapped back. It is refused and the scale by 2 remains.
    const XFORM singular{1, 1, 1, 1, 0, 0};
    EXPECT_FALSE(SetWorldTransform(m.dc, &singular));
    XFORM got{};
    GetWorldTransform(m.dc, &got);
    EXPECT_FLOAT_EQ(got.eM11, 2);
    // MWT_IDENTITY ignores the matrix argument, so null will do. With the identity back, the
    // change to the compatible mode is allowed and returns the mode before.
    EXPECT_TRUE(ModifyWorldTransform(m.dc, nullptr, MWT_IDENTITY));
    EXPECT_EQ(SetGraphicsMode(m.dc, GM_COMPATIBLE), GM_ADVANCED);
}

TEST(GdiMapping, WorldThenPageTransform)
{
    MemDc m(4, 4);
    SetGraphicsMode(m.dc, GM_ADVANCED);
    const XFORM translate{1, 0, 0, 1, 10, 0};
    const XFORM scale{3, 0, 0, 3, 0, 0};
    SetWorldTransform(m.dc, &translate);
    // Left multiply: the new transform is applied first.
    ModifyWorldTransform(m.dc, &scale, MWT_LEFTMULTIPLY);
    // Scaled first, (1, 1) becomes (3, 3), then moves by 10 to (13, 3).
    POINT p = ToDevice(m.dc, 1, 1);
    EXPECT_EQ(p.x, 13);
    EXPECT_EQ(p.y, 3);
    SetWorldTransform(m.dc, &translate);
    // Right multiply applies the scale last: (1, 1) moves to (11, 1), then becomes (33, 3).
    ModifyWorldTransform(m.dc, &scale, MWT_RIGHTMULTIPLY);
    p = ToDevice(m.dc, 1, 1);
    EXPECT_EQ(p.x, 33);
    EXPECT_EQ(p.y, 3);
    // The page mapping comes after the world transform.
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 2, 2, nullptr);
    SetViewportExtEx(m.dc, 1, 1, nullptr);
    // The viewport origin is in device units, so it is added after the halving: 100 + 16.5.
    SetViewportOrgEx(m.dc, 100, 0, nullptr);
    p = ToDevice(m.dc, 1, 1);
    EXPECT_EQ(p.x, 117); // 33 / 2 = 16.5 rounds up
    EXPECT_EQ(p.y, 2);   // 1.5 rounds up
    // A rotation by 90 degrees.
    const XFORM rotate{0, 1, -1, 0, 0, 0};
    // The page mapping goes back to one to one, so that only the rotation acts: x' = -y and y' =
    // x.
    SetMapMode(m.dc, MM_TEXT);
    SetViewportOrgEx(m.dc, 0, 0, nullptr);
    SetWorldTransform(m.dc, &rotate);
    p = ToDevice(m.dc, 5, 2);
    EXPECT_EQ(p.x, -2);
    EXPECT_EQ(p.y, 5);
    POINT back = p;
    DPtoLP(m.dc, &back, 1);
    EXPECT_EQ(back.x, 5);
    EXPECT_EQ(back.y, 2);
}

TEST(GdiMapping, CombineTransformAppliesFirstThenSecond)
{
    const XFORM a{2, 0, 0, 2, 1, 0};
    const XFORM b{1, 0, 0, 1, 0, 5};
    XFORM r{};
    // The y value tells the order: b before a would give (1, 6) and then (3, 12), not 7.
    ASSERT_TRUE(CombineTransform(&r, &a, &b));
    // (1, 1) -> a -> (3, 2) -> b -> (3, 7)
    EXPECT_FLOAT_EQ(r.eM11 * 1 + r.eM21 * 1 + r.eDx, 3);
    EXPECT_FLOAT_EQ(r.eM12 * 1 + r.eM22 * 1 + r.eDy, 7);
}

TEST(GdiMapping, DrawingFollowsTheMapping)
{
    MemDc m(40, 40);
    // A uniform scale of 50 / 100 halves every coordinate.
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 100, 100, nullptr);
    SetViewportExtEx(m.dc, 50, 50, nullptr);
    SetWindowOrgEx(m.dc, 0, 0, nullptr);
    SetViewportOrgEx(m.dc, 0, 0, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    // In device pixels this is 10 to 30 across and 10 to 20 down. Right and bottom are exclusive,
    // so (29, 19) is the last red pixel.
    RECT r{20, 20, 60, 40};
    FillRect(m.dc, &r, red);
    EXPECT_EQ(m.At(10, 10), kRed);
    EXPECT_EQ(m.At(29, 19), kRed);
    EXPECT_EQ(m.At(30, 19), kWhite);
    EXPECT_EQ(m.At(9, 10), kWhite);
    EXPECT_EQ(m.At(10, 20), kWhite);
    EXPECT_EQ(m.Count(kRed, 0, 0, 40, 40), 20 * 10);
    // y flipped: logical (0, 0)-(10, -10) with the origin at device (20, 20).
    m.Fill(kWhite);
    SetWindowExtEx(m.dc, 1, -1, nullptr);
    SetViewportExtEx(m.dc, 1, 1, nullptr);
    SetViewportOrgEx(m.dc, 20, 20, nullptr);
    // Logical y 0 to 10 runs upwards from device row 20, so rows 10 to 19 are filled and row 20
    // stays white.
    RECT up{0, 0, 10, 10};
    FillRect(m.dc, &up, red);
    EXPECT_EQ(m.At(20, 19), kRed);
    EXPECT_EQ(m.At(29, 10), kRed);
    EXPECT_EQ(m.At(20, 20), kWhite);
    EXPECT_EQ(m.Count(kRed, 0, 0, 40, 40), 100);
    // A world rotation of 90 degrees turns a wide bar into a tall one.
    m.Fill(kWhite);
    SetMapMode(m.dc, MM_TEXT);
    SetViewportOrgEx(m.dc, 0, 0, nullptr);
    // The world transform is refused unless the advanced mode is set first.
    SetGraphicsMode(m.dc, GM_ADVANCED);
    const XFORM rotate{0, 1, -1, 0, 30, 0};
    SetWorldTransform(m.dc, &rotate);
    // With x' = 30 - y and y' = x, the 20 by 4 bar covers columns 26 to 29 and rows 0 to 19: 80
    // pixels, with (27, 25) below its end.
    RECT bar{0, 0, 20, 4};
    FillRect(m.dc, &bar, red);
    EXPECT_EQ(m.Count(kRed, 0, 0, 40, 40), 80);
    EXPECT_EQ(m.At(27, 10), kRed);
    EXPECT_EQ(m.At(27, 25), kWhite);
    DeleteObject(red);
}

TEST(GdiMapping, ClipRectanglesAreLogical)
{
    MemDc m(40, 40);
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 2, 2, nullptr);
    SetViewportExtEx(m.dc, 1, 1, nullptr);
    // The logical 20 becomes 10 device pixels, and GetClipBox turns it back into logical units,
    // hence 20 again.
    EXPECT_EQ(IntersectClipRect(m.dc, 0, 0, 20, 20), SIMPLEREGION);
    RECT box{};
    EXPECT_EQ(GetClipBox(m.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 20);
    EXPECT_EQ(box.bottom, 20);
    m.Fill(kRed); // fills without the clip
    // The clip does not follow a later change of mapping: in text mode it is still 10 by 10
    // pixels, so the fill of the whole surface blackens 100.
    SetMapMode(m.dc, MM_TEXT);
    PatBlt(m.dc, 0, 0, 40, 40, BLACKNESS);
    EXPECT_EQ(m.Count(kBlack, 0, 0, 40, 40), 100); // device 10 x 10
    // Cutting a corner out leaves an L shape, no longer one rectangle, with 100 - 25 = 75 pixels.
    // The red outside the clip keeps the white count to those alone.
    EXPECT_EQ(ExcludeClipRect(m.dc, 0, 0, 5, 5), COMPLEXREGION);
    PatBlt(m.dc, 0, 0, 40, 40, WHITENESS);
    EXPECT_EQ(m.Count(kWhite, 0, 0, 40, 40), 75);
}
