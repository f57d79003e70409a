// Classic 3-D frames: which system colour each ring of an edge takes, what BF_MIDDLE and
// BF_ADJUST do, and the push-button and scroll-arrow faces of DrawFrameControl.
#include <gtest/gtest.h>
#include "platform/gdi/tests/gdi_test_util.h"
#include "wingdi_fill.h"
#include "wingdi_frame.h"
#include "winsyscolor.h"

// The outer ring's corners and the inner ring's corners of a 10 x 10 edge, per kind.
TEST(DrawEdge, EachRingTakesItsSystemColoursOnTheSidesAsked)
{
    // The outer pair is probed at (0, 0) and (9, 9), the inner pair at (1, 1) and (8, 8).
    // BDR_SUNKENOUTER has no inner ring, so both inner values are -1; BF_TOPLEFT leaves the bottom
    // right of both rings at -1.
    struct Case
    {
        UINT edge, flags;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight; // -1: untouched (white)
    } cases[] = {
        {EDGE_SUNKEN, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_RAISED, BF_RECT, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_ETCHED, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {BDR_SUNKENOUTER, BF_RECT, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, -1, -1},
        {EDGE_SUNKEN, BF_TOPLEFT, COLOR_BTNSHADOW, -1, COLOR_3DDKSHADOW, -1},
        {EDGE_RAISED, BF_RECT | BF_FLAT, COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNSHADOW, COLOR_BTNSHADOW},
    };
    auto colour = [](int index) { return index < 0 ? RGB(255, 255, 255) : GetSysColor(index); };
    for (const Case& c : cases)
    {
        // A fresh white surface per case: a side left undrawn must read white, not a colour of the
        // case before.
        MemDc dc(10, 10);
        RECT r{0, 0, 10, 10};
        ASSERT_TRUE(DrawEdge(dc.dc, &r, c.edge, c.flags));
        EXPECT_EQ(dc.At(0, 0), colour(c.outerTopLeft)) << c.edge << " " << c.flags;
        EXPECT_EQ(dc.At(9, 9), colour(c.outerBottomRight)) << c.edge << " " << c.flags;
        EXPECT_EQ(dc.At(1, 1), colour(c.innerTopLeft)) << c.edge << " " << c.flags;
        EXPECT_EQ(dc.At(8, 8), colour(c.innerBottomRight)) << c.edge << " " << c.flags;
        // Without BF_MIDDLE the inside is not painted.
        EXPECT_EQ(dc.At(5, 5), RGB(255, 255, 255));
        EXPECT_EQ(r.left, 0); // no BF_ADJUST: the rectangle is left alone
    }
}

TEST(DrawEdge, MiddleFillsAndAdjustShrinksByTheBordersDrawn)
{
    MemDc dc(12, 12);
    // The rectangle starts one pixel in, so (0, 0) lies outside it and must stay white.
    // EDGE_SUNKEN draws two rings, so BF_ADJUST moves each side by 2: 1 + 2 = 3 and 11 - 2 = 9.
    RECT r{1, 1, 11, 11};
    ASSERT_TRUE(DrawEdge(dc.dc, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(r.bottom, 9);
    EXPECT_EQ(dc.At(5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dc.At(0, 0), RGB(255, 255, 255));
    // One ring on one side: only left moves, by 1, and right stays at 4.
    RECT one{0, 0, 4, 4};
    ASSERT_TRUE(DrawEdge(dc.dc, &one, BDR_RAISEDINNER, BF_LEFT | BF_ADJUST));
    EXPECT_EQ(one.left, 1);
    EXPECT_EQ(one.right, 4);
    // Diagonal edges and a null rectangle are refused with FALSE.
    EXPECT_FALSE(DrawEdge(dc.dc, &r, EDGE_SUNKEN, BF_RECT | BF_DIAGONAL));
    EXPECT_FALSE(DrawEdge(dc.dc, nullptr, EDGE_SUNKEN, BF_RECT));
}

TEST(DrawFrameControl, PushButtonsAndScrollArrowsOnAButtonFace)
{
    MemDc dc(20, 20);
    RECT r{0, 0, 20, 20};
    ASSERT_TRUE(DrawFrameControl(dc.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH));
    // The corner tells the two states apart: it takes the outer top-left colour of EDGE_RAISED,
    // and once pushed that of EDGE_SUNKEN.
    EXPECT_EQ(dc.At(0, 0), GetSysColor(COLOR_3DLIGHT)); // raised
    EXPECT_EQ(dc.At(10, 10), GetSysColor(COLOR_BTNFACE));
    ASSERT_TRUE(DrawFrameControl(dc.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(dc.At(0, 0), GetSysColor(COLOR_BTNSHADOW)); // sunken

    // Wipes the pushed button, so that the count below sees only what the scroll arrow call draws.
    dc.Fill(RGB(255, 255, 255));
    ASSERT_TRUE(DrawFrameControl(dc.dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN));
    int ink = 0, inactive = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ink += dc.At(x, y) == GetSysColor(COLOR_BTNTEXT);
    // A lower bound only: the arrow's exact shape and size are left open.
    EXPECT_GT(ink, 3);
    ASSERT_TRUE(DrawFrameControl(dc.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) inactive += dc.At(x, y) == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_GT(inactive, 3);

    // DFCS_ADJUSTRECT writes the inside of the frame back, so a copy is passed and r keeps its
    // full size for the calls after it. The two rings take 2 from each side: 0 + 2 = 2 and 20 - 2
    // = 18.
    RECT adjusted = r;
    ASSERT_TRUE(DrawFrameControl(dc.dc, &adjusted, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    EXPECT_EQ(adjusted.left, 2);
    EXPECT_EQ(adjusted.bottom, 18);
    // Caption buttons and check boxes are not drawn here, and the caller learns so from FALSE.
    EXPECT_FALSE(DrawFrameControl(dc.dc, &r, DFC_CAPTION, 0));
    EXPECT_FALSE(DrawFrameControl(dc.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK));
}
