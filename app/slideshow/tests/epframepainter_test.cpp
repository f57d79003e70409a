// The timeline's frame painter, checked by the pixels it leaves on a memory surface.
#include <gtest/gtest.h>

#include "app/slideshow/epframepainter.h"
#include "app/slideshow/tests/slideshowfixture.h"

using slideshowtest::MemSurface;
using slideshowtest::PaintScope;
using slideshowtest::TBColour;

namespace
{
// The background between drawings; a pixel that differs from it has been painted.
const COLORREF kWhite = RGB(255, 255, 255);
}

TEST(FramePainter, FillFrameDrawsOnlyTheNineKindsAndLeavesTheTopRow)
{
    PaintScope scope;
    MemSurface s(48, 20);
    epFramePainter painter(s.dc());
    // The kinds run from 0 to 8, so 9 and -1 are the nearest values outside. The cast is needed
    // because an int does not convert to the enum by itself.
    for (int kind : {9, -1, 100})
    {
        RECT r{0, 0, 40, 18};
        painter.FillFrame(&r, (esFramePainter::TimeLineBrush)kind);
        EXPECT_EQ(s.CountInk(0, 0, 48, 20), 0) << kind;
        EXPECT_EQ(r.top, 0);
    }
    RECT r{0, 0, 40, 18};
    painter.FillFrame(&r, (esFramePainter::TimeLineBrush)1);
    // The painter starts one row below the top it is given, so it has to move a copy. Otherwise a
    // caller that draws again with the same rectangle would slide down by a row each time.
    EXPECT_EQ(r.top, 0) << "the caller's rectangle stays";
    EXPECT_EQ(s.CountInk(0, 0, 40, 1), 0) << "the top row is not filled";
    // Rows 1 to 17 of 40 pixels each, 680 in all.
    EXPECT_EQ(s.CountInk(0, 1, 40, 18), 40 * 17);
    EXPECT_EQ(s.CountInk(40, 0, 48, 20), 0);
}

TEST(FramePainter, BandBrushRepeatsFromTheBrushOrigin)
{
    PaintScope scope;
    MemSurface s(96, 20);
    epFramePainter painter(s.dc());
    RECT r{0, 0, 96, 18};
    painter.FillFrame(&r, (esFramePainter::TimeLineBrush)1);
    // Column lines dotted on even rows at every frame edge, the first frame in TB 1, the others TB 0,
    // the key line (row 11 at 96 dpi) dotted in TB 8, the bottom row solid TB 3.
    struct Case
    {
        // Frames are 8 pixels wide and the band repeats after 40, so x = 46 falls in the first
        // frame of the second band (TB 1) and x = 50 in the frame after it (TB 0). Row 3 is odd,
        // so even the column line at x = 0 shows the ground colour there.
        int x, y;
        COLORREF colour;
    } cases[] = {
        {0, 2, TBColour(3)}, {8, 2, TBColour(3)}, {40, 2, TBColour(3)}, {0, 3, TBColour(1)},
        {4, 3, TBColour(1)}, {12, 3, TBColour(0)}, {52, 3, TBColour(0)}, {2, 11, TBColour(8)},
        {3, 11, TBColour(1)}, {13, 17, TBColour(3)}, {46, 5, TBColour(1)}, {50, 5, TBColour(0)},
    };
    for (const Case& c : cases) EXPECT_EQ(s.At(c.x, c.y), c.colour) << c.x << "," << c.y;

    s.Fill(kWhite);
    ::SetBrushOrgEx(s.hdc(), 3, 1, nullptr);
    painter.FillFrame(&r, (esFramePainter::TimeLineBrush)1);
    // With the origin at (3, 1) the pixel (3, 3) is pattern column 0, row 2, a dot of the column
    // line. x = 0 wraps round to column 37 in the fifth frame, and x = 11 is column 8, the next
    // line.
    EXPECT_EQ(s.At(3, 3), TBColour(3)) << "the pattern starts at the brush origin";
    EXPECT_EQ(s.At(0, 3), TBColour(0));
    EXPECT_EQ(s.At(11, 3), TBColour(3));
}

TEST(FramePainter, PostureKeys)
{
    PaintScope scope;
    MemSurface s(16, 20);
    epFramePainter painter(s.dc());
    // The low four bits hold the kind, so 0x30 is kind 0 with two flags set, and flags alone leave
    // no mark.
    painter.DrawPostureKey(0, 0, 0x30);
    EXPECT_EQ(s.CountInk(0, 0, 16, 20), 0) << "kind 0 draws nothing";

    painter.DrawPostureKey(0, 0, 5);
    EXPECT_EQ(s.InkBox().left, 2);
    EXPECT_EQ(s.InkBox().top, 2);
    EXPECT_EQ(s.InkBox().right, 7);
    EXPECT_EQ(s.InkBox().bottom, 7);
    EXPECT_EQ(s.Count(RGB(0, 175, 0), 2, 2, 7, 7), 25) << "a filled square";

    struct Case
    {
        // Bit 0x10 selects TB 8. Without it the key is green: bit 0x20 raises the level from 175
        // to 255, and bit 0x100 adds red at the same level, so 0x124 is bright yellow and 0x104
        // dark yellow.
        DWORD flags;
        COLORREF colour;
    } colours[] = {{0x15, TBColour(8)}, {0x24, RGB(0, 255, 0)}, {0x124, RGB(255, 255, 0)}, {0x104, RGB(175, 175, 0)}};
    for (const Case& c : colours)
    {
        s.Fill(kWhite);
        painter.DrawPostureKey(0, 0, c.flags);
        EXPECT_EQ(s.At(4, 4), c.colour) << std::hex << c.flags;
    }
}

TEST(FramePainter, EffectKeyBoxAt96And192Dpi)
{
    {
        // The inner block ends this scope before the one for 192 dpi opens.
        PaintScope scope;
        MemSurface s(16, 20);
        epFramePainter painter(s.dc());
        painter.DrawEffectKey(0, 0, 0);
        const RECT box = s.InkBox();
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.top, 8);
        EXPECT_EQ(box.right - box.left, 5);
        EXPECT_EQ(box.bottom - box.top, 7);
        // 5 x 7 = 35 pixels: kind 0 is solid, edge included.
        EXPECT_EQ(s.Count(TBColour(8), 2, 8, 7, 15), 35);
        s.Fill(kWhite);
        // Kind 2 with flag 0x100: the flag turns the outline red, and the inside keeps the filling
        // of its kind.
        painter.DrawEffectKey(0, 0, 0x102);
        EXPECT_EQ(s.At(2, 8), RGB(255, 0, 0)) << "the outline in red";
        EXPECT_EQ(s.At(4, 11), TBColour(7)) << "kind 2 is filled in TB 7";
    }
    PaintScope scope(192);
    // The pixel positions below hold only for these measures, so the test stops here if the 192
    // dpi scope did not take effect.
    ASSERT_EQ(esFramePainter::m_cxBoxWidth, 16);
    ASSERT_EQ(epFramePainter::Inset(), 3);
    MemSurface s(32, 40);
    epFramePainter painter(s.dc());
    painter.DrawEffectKey(0, 0, 1);
    // Box (4, 17)-(13, 30): corner cells 5 wide and 4 high meet across the top.
    for (int x = 4; x < 13; x++) EXPECT_NE(s.At(x, 17), kWhite) << x;
    EXPECT_EQ(s.At(3, 17), kWhite);
    EXPECT_EQ(s.At(13, 17), kWhite);
    // The top cells cover rows 17-20 and the bottom ones rows 26-29, which leaves rows 21-25 of
    // the edge unpainted. Rows 20 and 26, read next, border that gap.
    EXPECT_EQ(s.At(4, 23), kWhite) << "between the corners the left edge is open";
    EXPECT_NE(s.At(4, 20), kWhite);
    EXPECT_NE(s.At(4, 26), kWhite);
}

TEST(FramePainter, RepeatTicksIncludeTheRightEdge)
{
    PaintScope scope;
    MemSurface s(48, 20);
    epFramePainter painter(s.dc());
    // The ticks are drawn with the pen that the caller has selected. This colour is picked out
    // from the brush's own, so ticks can be counted apart from the fill.
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = ::SelectObject(s.hdc(), pen);
    RECT r{0, 0, 32, 18};
    // A cycle of 2 frames of 8 pixels puts ticks at 16 and 32. The second lies on r.right, one
    // pixel beyond the filled area, where the last cycle ends. Each tick takes rows 8 to 14, seven
    // pixels.
    painter.DrawRepeatFrames(&r, 2, 0);
    for (int x : {16, 32}) EXPECT_EQ(s.Count(RGB(1, 2, 3), x, 0, x + 1, 20), 7) << x;
    EXPECT_EQ(s.At(16, 8), RGB(1, 2, 3));
    EXPECT_EQ(s.At(16, 14), RGB(1, 2, 3));
    EXPECT_NE(s.At(16, 15), RGB(1, 2, 3)) << "the end point is excluded";
    for (int x : {0, 8, 24, 40}) EXPECT_EQ(s.Count(RGB(1, 2, 3), x, 0, x + 1, 20), 0) << x;
    EXPECT_EQ(s.CountInk(0, 1, 32, 18), 32 * 17) << "the repeat brush fills the rectangle";

    s.Fill(kWhite);
    // With a cycle of 0 there is no distance to step by, so the ticks are left out.
    painter.DrawRepeatFrames(&r, 0, 0);
    EXPECT_EQ(s.Count(RGB(1, 2, 3), 0, 0, 48, 20), 0) << "no cycle, no ticks";
    ::SelectObject(s.hdc(), old);
    ::DeleteObject(pen);
}

TEST(FramePainter, StyleSwitchRebuildsTheBitmapsOnce)
{
    PaintScope scope;
    MemSurface s(8, 8);
    // The first painter brings the shared bitmaps to style 0, whatever was built earlier, which
    // gives the build count a fixed start.
    esVisualManager::SetVisualStyle(0);
    { epFramePainter first(s.dc()); }
    const int builds = epFramePainter::GetBrushBuilds();
    // The first painter is gone by now, so the bitmaps have to outlive the object that built them.
    for (int kind = 0; kind < 9; kind++) EXPECT_NE(epFramePainter::GetBrushBitmap(kind), nullptr) << kind;
    { epFramePainter again(s.dc()); }
    EXPECT_EQ(epFramePainter::GetBrushBuilds(), builds);
    esVisualManager::SetVisualStyle(2);
    { epFramePainter switched(s.dc()); }
    { epFramePainter next(s.dc()); }
    // Two painters after the switch add one build: the first finds the style changed, the second
    // finds the bitmaps up to date.
    EXPECT_EQ(epFramePainter::GetBrushBuilds(), builds + 1);
}

TEST(FramePainter, SelectionInvertsAndVisibleMarkFrames)
{
    PaintScope scope;
    MemSurface s(40, 20);
    epFramePainter painter(s.dc());
    RECT sel{2, 2, 6, 6};
    painter.FillSelectedRect(&sel);
    // Inverting white gives black: 4 x 4 = 16 pixels.
    EXPECT_EQ(s.Count(RGB(0, 0, 0), 0, 0, 40, 20), 16);

    for (int type : {0, 1, 2, 3})
    {
        s.Fill(kWhite);
        RECT r{10, 2, 30, 18};
        painter.DrawVisibleMark(&r, type);
        // The frame is one pixel wide around 20 x 16: two full rows and two sides of 14, as the
        // corners belong to the rows. The count also holds for the tinted types, so the tint has
        // to differ from TB 8.
        EXPECT_EQ(s.Count(TBColour(8), 10, 2, 30, 18), 2 * 20 + 2 * 14) << type;
        EXPECT_EQ(s.At(20, 10) != kWhite, type > 1) << "only repeat types above 1 tint the inside: " << type;
    }
}

TEST(FramePainter, NullDeviceContextDrawsNothing)
{
    PaintScope scope;
    // There are no pixels to read here, so the test passes if each call returns.
    epFramePainter painter(nullptr);
    RECT r{0, 0, 10, 10};
    painter.DrawSplitLine(0, 0);
    painter.DrawPostureKey(0, 0, 5);
    painter.FillSelectedRect(&r);
    painter.DrawPointerLine(0, 20, 0, 0x21);
    painter.DrawActionMark(0, 0, 1);
    painter.FillFrame(&r, (esFramePainter::TimeLineBrush)1);
    painter.DrawRepeatFrames(&r, 1, 0);
    painter.DrawEffectKey(0, 0, 1);
    painter.DrawVisibleMark(&r, 3);
    SUCCEED();
}
