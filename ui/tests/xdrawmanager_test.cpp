// The draw manager and the drawing helpers, checked by their pixels.
#include <gtest/gtest.h>
#include <cmath>
#include "testsupport/testsupport.h"
#include "ui/controls/xdrawmanager.h"
#include "ui/controls/xglobaldata.h"

namespace
{
// A white surface with a CDC over its borrowed context.
class Canvas
{
public:
    // The surface owns the device context and dc only borrows it, so a Canvas has to outlive any
    // manager built on canvas.dc.
    Canvas(int width, int height) : surface(width, height)
    {
        surface.Fill(0xFFFFFFFF);
        dc.Attach(surface.dc());
    }
    // A CDC deletes the handle it still holds when it is destroyed. Detaching first leaves the
    // context to the surface, its owner.
    ~Canvas() { dc.Detach(); }
    // The mask drops the top byte, so comparisons are on colour alone and come out as 0xRRGGBB.
    DWORD At(int x, int y) const { return surface.Pixel(x, y) & 0xFFFFFF; }
    bool SameAs(const Canvas& other) const
    {
        // The loops run over this canvas's size, so the other one must be at least as large.
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                if (At(x, y) != other.At(x, y)) return false;
        return true;
    }
    void Save(const char* name) const { surface.SavePng(testsupport::OutputDir() + "/" + name); }

    testsupport::DibSurface surface;
    CDC dc;
};

// Sets the screen depth the effects read, for one test.
class ScreenDepth
{
public:
    // The depth is program-wide state. Restoring it in the destructor also covers a test that
    // returns early from a failed ASSERT.
    explicit ScreenDepth(int bits) : m_old(globalData.bitsPerPixel) { globalData.bitsPerPixel = bits; }
    ~ScreenDepth() { globalData.bitsPerPixel = m_old; }

private:
    int m_old;
};

// Red goes in the high byte, to match At(). The RGB macro puts red in the low byte, so the two are
// not interchangeable: expected pixels use Rgb, arguments to the drawing calls use RGB.
DWORD Rgb(int r, int g, int b) { return (DWORD)(r << 16 | g << 8 | b); }
} // namespace

TEST(DrawManager, VerticalGradientPaintsOnlyTheBandsThatHaveHeight)
{
    Canvas canvas(4, 10);
    xDrawManager(canvas.dc).FillGradient(zRect(0, 0, 4, 10), RGB(0, 0, 0), RGB(255, 128, 64), 1);
    // The colours advance in 64 steps, each rounded down. Step 6 is (23, 12, 6) and step 63 is
    // (251, 126, 63), so the second colour itself is never quite reached.
    auto step = [](int i) { return Rgb((255 * i) >> 6, (128 * i) >> 6, (64 * i) >> 6); };
    // The vertical gradient starts at the bottom. Ten rows shared by 64 steps put the end of step
    // 5 at 60/64, still row 0, and the end of step 6 at 70/64, which gives the first painted row.
    EXPECT_EQ(canvas.At(0, 9), step(6)); // steps 0 to 5 have no height
    EXPECT_EQ(canvas.At(3, 0), step(63));
    Canvas across(64, 2);
    // With 64 columns each step is exactly one pixel wide, so column i shows step i, running from
    // left to right.
    xDrawManager(across.dc).FillGradient(zRect(0, 0, 64, 2), RGB(0, 0, 0), RGB(255, 128, 64), 0);
    for (int i : {0, 17, 63})
        EXPECT_EQ(across.At(i, 1), step(i));
}

TEST(DrawManager, RightAnglesOfTheAngledGradientAreTheStraightOnes)
{
    // Each row: the angle, and the straight gradient it must equal.
    struct Row
    {
        int angle;
        bool swapped;
        // 180 and 270 degrees are the 0 and 90 degree gradients with their two colours exchanged;
        // 360 is the same as 0.
        int vertical;
    } rows[] = {{0, false, 0}, {90, false, 1}, {180, true, 0}, {270, true, 1}, {360, false, 0}};
    // The colours differ in every channel, so a gradient drawn in the wrong direction cannot pass
    // for the right one.
    COLORREF a = RGB(10, 200, 30), b = RGB(250, 20, 90);
    for (const Row& row : rows)
    {
        Canvas angled(20, 30), straight(20, 30);
        xDrawManager(angled.dc).FillGradient2(zRect(0, 0, 20, 30), a, b, row.angle);
        xDrawManager(straight.dc).FillGradient(zRect(0, 0, 20, 30), row.swapped ? b : a, row.swapped ? a : b, row.vertical);
        EXPECT_TRUE(angled.SameAs(straight)) << row.angle;
    }
    Canvas slanted(40, 40);
    xDrawManager(slanted.dc).FillGradient2(zRect(0, 0, 40, 40), RGB(255, 0, 0), RGB(0, 0, 255), 45);
    slanted.Save("gradient45.png");
    // At a slant only the coverage is checked: more than 1440 of the 1600 pixels must have lost
    // their white. Red to blue never passes through white, so a white pixel is one that was not
    // painted.
    EXPECT_GT(slanted.surface.CountNot(0xFFFFFFFF, 0), 40 * 40 * 9 / 10);
}

TEST(DrawManager, GradientRingNeedsFivePixelsAndStaysInsideItsRectangle)
{
    Canvas thin(4, 100);
    // The height of 100 does not help: one side under five pixels is enough to refuse, and the
    // refusal comes before anything is painted.
    EXPECT_FALSE(xDrawManager(thin.dc).DrawGradientRing(zRect(0, 0, 4, 100), 0, 0xFF, -1, 0, 3, -1));
    EXPECT_EQ(thin.surface.CountNot(0xFFFFFFFF, 0), 0);

    Canvas ring(60, 40);
    ASSERT_TRUE(xDrawManager(ring.dc).DrawGradientRing(zRect(10, 5, 50, 35), RGB(255, 0, 0), RGB(0, 0, 255),
                                                        RGB(0, 0, 0), 90, 3, RGB(0, 255, 0)));
    ring.Save("ring.png");
    // (30, 20) is the centre of the rectangle, well inside the three-pixel ring. The two points
    // after it lie five pixels or more beyond the left and right edges.
    EXPECT_EQ(ring.At(30, 20), Rgb(0, 255, 0)); // the face
    EXPECT_EQ(ring.At(5, 20), 0xFFFFFFu);      // outside the rectangle
    EXPECT_EQ(ring.At(55, 20), 0xFFFFFFu);
}

TEST(DrawManager, HighlightAtOneHundredOrOnEightBitsChangesNothing)
{
    Canvas canvas(10, 10);
    canvas.surface.Fill(0xFF336699);
    EXPECT_TRUE(xDrawManager(canvas.dc).HighlightRect(zRect(0, 0, 10, 10), 100));
    EXPECT_EQ(canvas.At(5, 5), 0x336699u);
    {
        // The inner block ends the eight-bit depth before the later calls, which need the effect
        // to work again.
        ScreenDepth depth(8);
        EXPECT_TRUE(xDrawManager(canvas.dc).HighlightRect(zRect(0, 0, 10, 10), 50));
        EXPECT_TRUE(xDrawManager(canvas.dc).GrayRect(zRect(0, 0, 10, 10), 50));
    }
    EXPECT_EQ(canvas.At(5, 5), 0x336699u);
    // Halfway to the highlight (white) with -1; scaled with a percentage.
    EXPECT_TRUE(xDrawManager(canvas.dc).HighlightRect(zRect(0, 0, 5, 10), -1));
    // For red, 51 + 204 / 2 = 153; green gives 102 + 76 = 178 and blue 153 + 51 = 204. The halves
    // are rounded down.
    EXPECT_EQ(canvas.At(2, 2), Rgb(0x33 + (255 - 0x33) / 2, 0x66 + (255 - 0x66) / 2, 0x99 + (255 - 0x99) / 2));
    // The right half still holds 0x336699, as the call before stopped at column 5. Doubling gives
    // 0x66 and 0xCC, while blue would be 306 and is held at 255.
    EXPECT_TRUE(xDrawManager(canvas.dc).HighlightRect(zRect(5, 0, 10, 10), 200));
    EXPECT_EQ(canvas.At(7, 2), Rgb(0x66, 0xCC, 0xFF));
}

TEST(DrawManager, GreyKeepsTheTransparentColour)
{
    Canvas canvas(10, 10);
    RECT left = {0, 0, 5, 10}, right = {5, 0, 10, 10};
    canvas.dc.FillSolidRect(&left, RGB(255, 0, 0));
    canvas.dc.FillSolidRect(&right, RGB(0, 0, 255));
    EXPECT_TRUE(xDrawManager(canvas.dc).GrayRect(zRect(0, 0, 10, 10), 50, RGB(255, 0, 0)));
    EXPECT_EQ(canvas.At(2, 5), Rgb(255, 0, 0));
    // The grey is midway between the largest and smallest channel, (255 + 0) / 2 = 127; a mean of
    // the three channels would be 85. Half of 127 is 63.5, which becomes 64.
    EXPECT_EQ(canvas.At(7, 5), Rgb(64, 64, 64)); // grey 127, then half of it rounded
}

TEST(DrawManager, ColourArithmeticFollowsItsFormulas)
{
    // Black is a case of its own: multiplying zero would leave it black, yet the result is a
    // middle grey.
    EXPECT_EQ(xDrawManager::PixelAlpha(RGB(0, 0, 0), 1.5, 1.5, 1.5), RGB(128, 128, 128));
    EXPECT_EQ(xDrawManager::PixelAlpha(RGB(100, 200, 10), 1.5, 1.0, 0.5), RGB(150, 200, 5));
    // One whole percentage applies to all three channels; red would reach 300 and stops at 255.
    EXPECT_EQ(xDrawManager::PixelAlpha(RGB(200, 100, 50), 150), RGB(255, 150, 75));
    // The percentage is the share of the first colour: red is 200 * 25% = 50 and green 200 * 75% =
    // 150.
    EXPECT_EQ(xDrawManager::PixelAlpha(RGB(200, 0, 100), RGB(0, 200, 100), 25), RGB(50, 150, 100));
    double h, s, l;
    // The input is read as 0xRRGGBB, not as a COLORREF: this value gives hue 0, red, and
    // 0x000000FF gives 2/3, blue.
    xDrawManager::RGBtoHSL(0x00FF0000, &h, &s, &l);
    EXPECT_DOUBLE_EQ(h, 0);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(l, 0.5);
    xDrawManager::RGBtoHSL(0x000000FF, &h, &s, &l);
    EXPECT_NEAR(h, 2.0 / 3.0, 1e-12);
    // Lightness comes before saturation in these arguments, unlike the order of RGBtoHSL's
    // results.
    EXPECT_EQ(xDrawManager::_HLStoRGB_ONE(0, 0.5, 1), RGB(255, 0, 0));
    // Without saturation the hue has no effect, and 0.5 * 255 = 127.5 is cut to 127, not rounded
    // up.
    EXPECT_EQ(xDrawManager::_HLStoRGB_ONE(0.3, 0.5, 0), RGB(127, 127, 127));
    EXPECT_EQ(xDrawManager::_HLStoRGB_TWO(0, 0.5, 1), RGB(255, 0, 0));
    // This variant takes the hue in degrees: 240 is the blue that RGBtoHSL reports as 2/3.
    EXPECT_EQ(xDrawManager::_HLStoRGB_TWO(240, 0.5, 1), RGB(0, 0, 255));
    EXPECT_EQ(xDrawManager::_HLStoRGB_TWO(0, 0.25, 0), RGB(63, 63, 63));
}

TEST(DrawManager, BufferPixelsOutsideTheBufferAreDropped)
{
    COLORREF bits[4 * 3] = {};
    // Each row: x, y; then the index written, or -1 when the pixel is dropped.
    struct Row
    {
        // Rows count upwards from 1, so the index is (3 - y) * 4 + x: (3, 1) gives 11. The x check
        // matters on its own, since (-1, 1) would give 7, a valid index in the wrong row.
        int x, y, index;
    } rows[] = {{0, 3, 0}, {3, 1, 11}, {1, 0, -1}, {4, 1, -1}, {-1, 1, -1}, {0, 4, -1}};
    for (const Row& row : rows)
    {
        std::fill(std::begin(bits), std::end(bits), 0u);
        xDrawManager::SetPixel(bits, 4, 3, row.x, row.y, RGB(1, 2, 3));
        // All twelve entries are compared, so a pixel written to the wrong place fails too. RGB(1,
        // 2, 3) is stored as 0x010203, with red and blue exchanged from the COLORREF.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(bits[i] & 0xFFFFFF, i == row.index ? 0x010203u : 0u) << row.x << "," << row.y;
    }
    std::fill(std::begin(bits), std::end(bits), 0x00646464u);
    // The 2 by 1 rectangle widened by the shadow size of 2 describes the same 4 by 3 buffer. Here
    // y = 0 would mean index 13, past the end; y = 3 below gives index 1, where 100 * 50% = 50, or
    // 0x32.
    xDrawManager::SetAlphaPixel(bits, zRect(0, 0, 2, 1), 1, 0, 50, 2); // y = 0: dropped
    xDrawManager::SetAlphaPixel(bits, zRect(0, 0, 2, 1), 1, 3, 50, 2); // row 0
    EXPECT_EQ(bits[1] & 0xFFFFFF, 0x323232u);
    EXPECT_EQ(bits[0] & 0xFFFFFF, 0x646464u);
}

TEST(DrawManager, FixedShadowDarkensBandsAndCornersByTheirFactors)
{
    Canvas canvas(20, 20);
    wqDrawShadow(&canvas.dc, zRect(0, 0, 20, 20));
    canvas.Save("shadow.png");
    // On a white canvas the darkened value equals the factor itself, so 190 shows as grey 190.
    auto grey = [](int f) { return Rgb(255 * f / 255, 255 * f / 255, 255 * f / 255); };
    // Each row: a pixel and the factor it was darkened by (255: untouched).
    struct Row
    {
        // The shadow takes the last four rows and columns, fading outwards through 190, 205, 230
        // and 245. It also fades towards its far ends, as (16, 2) at 240 against (16, 5) at 190
        // shows, and leaves the outermost corners alone.
        int x, y, factor;
    } rows[] = {{10, 16, 190}, {10, 17, 205}, {10, 18, 230}, {10, 19, 245}, {16, 10, 190}, {19, 10, 245},
                {6, 16, 190},  {15, 16, 190}, {16, 16, 190}, {17, 16, 220}, {19, 19, 255}, {18, 19, 250},
                {16, 5, 190},  {16, 2, 240},  {5, 16, 190},  {2, 16, 240},  {10, 10, 255}, {1, 19, 255}};
    for (const Row& row : rows)
        EXPECT_EQ(canvas.At(row.x, row.y), grey(row.factor)) << row.x << "," << row.y;
}

TEST(DrawManager, ShadowWithBothSavedStripsOnlyDrawsThemBack)
{
    Canvas first(30, 30);
    CBitmap bottom, right;
    xDrawManager(first.dc).DrawShadow(zRect(0, 0, 20, 20), 4, 100, 50, &bottom, &right);
    // The first call fills the empty bitmaps. The second call is a restore only when both hold a
    // handle, so the test stops here without them.
    ASSERT_NE(bottom.GetSafeHandle(), nullptr);
    ASSERT_NE(right.GetSafeHandle(), nullptr);

    Canvas again(30, 30);
    RECT inside = {0, 0, 20, 20};
    again.dc.FillSolidRect(&inside, RGB(1, 2, 3)); // the restore path does not read the target
    EXPECT_TRUE(xDrawManager(again.dc).DrawShadow(zRect(0, 0, 20, 20), 4, 100, 50, &bottom, &right));
    for (int y = 0; y < 24; ++y)
        for (int x = 20; x < 24; ++x)
            EXPECT_EQ(again.At(x, y), first.At(x, y)) << x << "," << y;
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(again.At(x, 21), first.At(x, 21)) << x;
    // Putting the strips back must leave the area inside the rectangle as it was.
    EXPECT_EQ(again.At(10, 10), Rgb(1, 2, 3));
    // A shadow of size zero counts as success.
    EXPECT_TRUE(xDrawManager(again.dc).DrawShadow(zRect(0, 0, 20, 20), 0));
}

TEST(DrawManager, CheckerboardCellHasTwoGreyQuarters)
{
    Canvas canvas(16, 16);
    RECT all = {0, 0, 16, 16};
    wqFillTrsBackround(&canvas.dc, &all, 8, 8, 0, 0);
    canvas.Save("checkerboard.png");
    const DWORD grey = Rgb(220, 220, 220), white = 0xFFFFFF;
    // Each row: a pixel and its colour.
    struct Row
    {
        int x, y;
        // Grey fills the top left and bottom right 4 by 4 quarters of each 8 by 8 cell. (12, 12)
        // is (4, 4) within its cell, so it is grey.
        DWORD color;
    } rows[] = {{0, 0, grey}, {3, 3, grey}, {4, 0, white}, {0, 4, white}, {4, 4, grey}, {7, 7, grey},
                {8, 0, grey}, {12, 0, white}, {12, 12, grey}};
    for (const Row& row : rows)
        EXPECT_EQ(canvas.At(row.x, row.y), row.color) << row.x << "," << row.y;
    Canvas shifted(16, 16);
    // The offset moves the pattern right by half a cell: x = 4 now starts a cell, and x = 0 falls
    // in the white quarter of the one before.
    wqFillTrsBackround(&shifted.dc, &all, 8, 8, 4, 0);
    EXPECT_EQ(shifted.At(4, 0), grey);
    EXPECT_EQ(shifted.At(0, 0), white);
}

TEST(DrawManager, FourCornerGradientRunsBetweenItsCorners)
{
    Canvas canvas(32, 32);
    RECT all = {0, 0, 32, 32};
    // The corners go top left, top right, bottom left, bottom right, so this is black above and
    // white below.
    COLORREF plain[4] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};
    wqGradientRectXP(canvas.dc, &all, plain);
    EXPECT_EQ(canvas.At(0, 0), 0u);
    EXPECT_EQ(canvas.At(31, 0), 0u);
    // The last row is one step short of the end: 255 * 31 / 32 is about 247, or 0xF7.
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(5, 31), 0xFFF7F7F7, 8));
    COLORREF corners[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255)};
    Canvas four(32, 32);
    wqGradientRectXP(four.dc, &all, corners);
    four.Save("gradient4.png");
    EXPECT_TRUE(testsupport::NearColor(four.surface.Pixel(0, 0), 0xFFFF0000, 24));
    EXPECT_TRUE(testsupport::NearColor(four.surface.Pixel(31, 0), 0xFF00FF00, 24));
    EXPECT_TRUE(testsupport::NearColor(four.surface.Pixel(0, 31), 0xFF0000FF, 24));
    // Only the area near the white corner may still match the background: over 960 of the 1024
    // pixels must differ.
    EXPECT_EQ(four.surface.CountNot(0xFFFFFFFF, 0) > 32 * 30, true);
}

TEST(DrawManager, ScreenCopyIsABitmapOfTheAreaAndNothingWithoutOne)
{
    RECT area = {0, 0, 50, 40};
    HBITMAP copy = wqGetScreenBitmap(&area);
    ASSERT_NE(copy, nullptr);
    BITMAP info{};
    GetObjectW(copy, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 50);
    EXPECT_EQ(info.bmHeight, 40);
    // The bitmap belongs to the caller, who has to delete it.
    DeleteObject(copy);
    EXPECT_EQ(wqGetScreenBitmap(nullptr), nullptr);
}

TEST(DrawManager, LineRectangleAndFillHelpersUseTheirColours)
{
    Canvas canvas(20, 20);
    wqDrawLine(&canvas.dc, 0, 1, 10, 1, RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(5, 1), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.At(10, 1), 0xFFFFFFu); // the end point is not painted
    RECT box = {2, 4, 12, 14};
    wqRectangle(&canvas.dc, &box, PS_SOLID, 1, RGB(0, 0, 255), RGB(0, 255, 0));
    // x = 2 is the left edge, painted by the one-pixel pen; (6, 8) lies inside and takes the fill
    // colour.
    EXPECT_EQ(canvas.At(2, 8), Rgb(0, 0, 255));
    EXPECT_EQ(canvas.At(6, 8), Rgb(0, 255, 0));
    RECT fill = {15, 15, 20, 20};
    wqFillRect(&canvas.dc, &fill, RGB(9, 8, 7));
    EXPECT_EQ(canvas.At(17, 17), Rgb(9, 8, 7));
}
