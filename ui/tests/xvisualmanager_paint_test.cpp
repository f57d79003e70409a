// The visual manager's painting primitives on 32-bit DIB memory DCs at 96 dpi, each case in the
// three styles: rounded shapes by their path points, path widths, three-sided frames, two-line
// labels, shifted gradients, alpha fills and highlight bands; a null DC paints nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <gdiplus.h>

#include <vector>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/tests/vmpaintfixture.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
DWORD PaintArgb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A fresh active manager; the style put back and the document library's holder emptied after.
using VisualPaint = vmtest::ActiveManager;

// A white surface with a CDC attached for one case.
struct PaintSurface : vmtest::Surface
{
    PaintSurface(int w, int h) : Surface(w, h, 0xFFFFFFFF) {}
};

bool HasPoint(const std::vector<Gdiplus::PointF>& points, float x, float y)
{
    for (const Gdiplus::PointF& p : points)
        if (std::abs(p.X - x) < 0.01f && std::abs(p.Y - y) < 0.01f) return true;
    return false;
}

std::vector<Gdiplus::PointF> PathPoints(const Gdiplus::GraphicsPath& path)
{
    std::vector<Gdiplus::PointF> points(path.GetPointCount());
    if (!points.empty()) path.GetPathPoints(points.data(), (INT)points.size());
    return points;
}

// Non-white pixels of a row between x0 and x1.
int Inked(const testsupport::DibSurface& s, int y, int x0, int x1)
{
    int n = 0;
    for (int x = x0; x < x1; ++x) n += s.Pixel(x, y) != 0xFFFFFFFFu;
    return n;
}
} // namespace

// The button radius is 2 on a 20 x 20 rectangle and 4 on 200 x 40: the arcs' ends lie that far
// from the corners, the bottom one row inside the rectangle.
TEST_F(VisualPaint, RoundButtonShapeHasTheButtonRadius)
{
    const struct
    {
        zRect rect;
        int radius;
    } cases[] = {{zRect(0, 0, 20, 20), 2}, {zRect(10, 5, 210, 45), 4}};
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        for (const auto& c : cases)
        {
            EXPECT_EQ(xVisualManager::GetButtonRadius(c.rect), c.radius);
            Gdiplus::GraphicsPath path;
            xVisualManager::MackRoundButtonRect(path, c.rect);
            const std::vector<Gdiplus::PointF> p = PathPoints(path);
            const float l = c.rect.left, t = c.rect.top, r = c.rect.right, b = c.rect.bottom - 1, k = c.radius;
            const float expected[8][2] = {{l, t + k}, {l + k, t}, {r - k, t}, {r, t + k},
                                          {r, b - k}, {r - k, b}, {l + k, b}, {l, b - k}};
            for (const auto& e : expected) EXPECT_TRUE(HasPoint(p, e[0], e[1])) << style << " " << e[0] << "," << e[1];
            Gdiplus::RectF bounds;
            path.GetBounds(&bounds);
            EXPECT_NEAR(bounds.Width, c.rect.Width(), 0.01);
            EXPECT_NEAR(bounds.Height, c.rect.Height() - 1, 0.01);
        }
    }
    // Radius 0 on a rectangle whose tenths make no arc: the straight edges still close it.
    Gdiplus::GraphicsPath square;
    xVisualManager::MackRoundRect(square, zRect(0, 0, 20, 20), 0);
    const std::vector<Gdiplus::PointF> p = PathPoints(square);
    for (const auto& e : {std::pair{0.f, 0.f}, {20.f, 0.f}, {20.f, 19.f}, {0.f, 19.f}})
        EXPECT_TRUE(HasPoint(p, e.first, e.second)) << e.first << "," << e.second;
}

// The open tab outline: up the left side, over the top between the rounded corners, down the
// right; the corner is a seventh of the height.
TEST_F(VisualPaint, RoundTabIsOpenWithRoundedTopCorners)
{
    Gdiplus::GraphicsPath path;
    EXPECT_EQ(xVisualManager::make_round_tab(path, zRect(0, 0, 60, 28)), 4);
    const std::vector<Gdiplus::PointF> p = PathPoints(path);
    ASSERT_FALSE(p.empty());
    EXPECT_NEAR(p.front().X, 0, 0.01);
    EXPECT_NEAR(p.front().Y, 28, 0.01);
    EXPECT_NEAR(p.back().X, 60, 0.01);
    EXPECT_NEAR(p.back().Y, 28, 0.01);
    EXPECT_TRUE(HasPoint(p, 4, 0));
    EXPECT_TRUE(HasPoint(p, 56, 0));
    std::vector<BYTE> types(p.size());
    path.GetPathTypes(types.data(), (INT)types.size());
    EXPECT_EQ(types.back() & 0x80, 0); // not closed
}

// Path widths: 0 is one pixel, -3 three device pixels (2 is three pixels only at 144 dpi, in
// the high-dpi suite).
TEST_F(VisualPaint, PathWidthsInPixels)
{
    const struct
    {
        float width;
        int pixels;
    } cases[] = {{0.0f, 1}, {-3.0f, 3}, {1.0f, 1}, {3.0f, 3}};
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        for (const auto& c : cases)
        {
            PaintSurface p(40, 40);
            Gdiplus::Graphics g(p.s.dc());
            Gdiplus::GraphicsPath path;
            path.AddLine(20, 2, 20, 38);
            xVisualManager::draw_Path(&g, &path, RGB(0, 0, 255), c.width);
            EXPECT_EQ(Inked(p.s, 20, 0, 40), c.pixels) << style << " width " << c.width;
            EXPECT_EQ(p.s.Pixel(20, 20), 0xFF0000FFu);
        }
    }
}

// Sides 7 draws left, top and right, no bottom; 8 alone only the row below the rectangle. The
// right line is on the last column.
TEST_F(VisualPaint, ThreeDFrameDrawsTheChosenSides)
{
    const COLORREF tl = RGB(255, 0, 0), br = RGB(0, 0, 255);
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        PaintSurface p(40, 40);
        RECT r{5, 5, 25, 25};
        manager->Draw3DFrame(&p.dc, &r, tl, br, 7);
        EXPECT_EQ(p.s.Count(PaintArgb(tl), 5, 5, 6, 25), 20) << style;  // left
        EXPECT_EQ(p.s.Count(PaintArgb(tl), 6, 5, 24, 6), 18) << style;  // top
        EXPECT_EQ(p.s.Count(PaintArgb(br), 24, 5, 25, 25), 20) << style; // right
        EXPECT_EQ(Inked(p.s, 25, 0, 40), 0) << style;                     // no bottom
        EXPECT_EQ(p.s.CountNot(0xFFFFFFFF, 0), 20 + 18 + 20) << style;

        PaintSurface q(40, 40);
        manager->Draw3DFrame(&q.dc, &r, tl, br, 8);
        EXPECT_EQ(q.s.Count(PaintArgb(br), 5, 25, 25, 26), 20) << style;
        EXPECT_EQ(q.s.CountNot(0xFFFFFFFF, 0), 20) << style;
    }
}

// Without a line feed the label is drawn only in the upper half, bottom-aligned; with one, the
// rest goes below the middle. The DC's colour and mode are given back.
TEST_F(VisualPaint, DoubleStringSplitsAtTheFirstLineFeed)
{
    globalData.UpdateFonts();
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        PaintSurface p(120, 60);
        p.dc.SetTextColor(RGB(1, 2, 3));
        RECT r{0, 0, 120, 60};
        manager->DrawDoubleString(&p.dc, u"Wg", &r, 1, (COLORREF)-1);
        int upper = 0, lower = 0;
        for (int y = 0; y < 60; ++y) (y < 30 ? upper : lower) += Inked(p.s, y, 0, 120);
        EXPECT_GT(upper, 0) << style;
        EXPECT_EQ(lower, 0) << style;
        EXPECT_EQ(::GetTextColor(p.s.dc()), RGB(1, 2, 3));
        // Bottom-aligned: the ink reaches the lower rows of the upper half.
        int lowest = -1;
        for (int y = 0; y < 30; ++y)
            if (Inked(p.s, y, 0, 120)) lowest = y;
        EXPECT_GE(lowest, 20) << style;

        PaintSurface q(120, 60);
        manager->DrawDoubleString(&q.dc, u"Wg\nWg", &r, 0, RGB(0, 0, 0));
        lower = 0;
        for (int y = 30; y < 60; ++y) lower += Inked(q.s, y, 0, 120);
        EXPECT_GT(lower, 0) << style;

        PaintSurface e(120, 60);
        manager->DrawDoubleString(&e.dc, u"\nWg", &r, 0, RGB(0, 0, 0));
        upper = 0;
        for (int y = 0; y < 30; ++y) upper += Inked(e.s, y, 0, 120);
        EXPECT_EQ(upper, 0) << style;
    }
}

// (240, 240, 240) shifted by -5 at the top runs down to the colour itself; the shift clamps
// each channel.
TEST_F(VisualPaint, ShiftedGradientsRunToTheColour)
{
    EXPECT_EQ(xVisualManager::ShiftColor(RGB(250, 3, 128), 10), RGB(255, 13, 138));
    EXPECT_EQ(xVisualManager::ShiftColor(RGB(250, 3, 128), -5), RGB(245, 0, 123));
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        PaintSurface p(10, 20);
        RECT r{0, 0, 10, 20};
        xVisualManager::fill_rect_vert_up(&p.dc, &r, RGB(240, 240, 240), -5);
        EXPECT_EQ(p.s.Pixel(3, 0), 0xFFEBEBEBu) << style;
        EXPECT_TRUE(testsupport::NearColor(p.s.Pixel(3, 19), 0xFFF0F0F0u, 1)) << std::hex << p.s.Pixel(3, 19);
        for (int y = 1; y < 20; ++y) EXPECT_GE(p.s.Pixel(3, y) & 0xFF, p.s.Pixel(3, y - 1) & 0xFF) << y;

        PaintSurface d(10, 20);
        xVisualManager::fill_rect_vert_down(&d.dc, &r, RGB(240, 240, 240), -5);
        EXPECT_EQ(d.s.Pixel(3, 0), 0xFFF0F0F0u) << style;
        EXPECT_TRUE(testsupport::NearColor(d.s.Pixel(3, 19), 0xFFEBEBEBu, 1));

        // Three colours: the halves meet at the middle colour.
        PaintSurface t(10, 20);
        xVisualManager::fill_rect_vert(&t.dc, &r, RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255));
        EXPECT_EQ(t.s.Pixel(3, 0), 0xFFFF0000u);
        EXPECT_EQ(t.s.Pixel(3, 10), 0xFF00FF00u);
        EXPECT_GT(t.s.Pixel(3, 19) & 0xFF, 0xE0u);
    }
}

// Fills: a solid GDI fill, an ARGB fill that blends over what is below, the rounded fill that
// keeps its corner clear, the rounded frame inside its rectangle, and -1 switching parts off.
TEST_F(VisualPaint, FillsAndFramesWithTheirColoursSwitchedOff)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        PaintSurface p(60, 40);
        manager->fill_rect(&p.dc, zRect(0, 0, 10, 10), RGB(10, 20, 30));
        EXPECT_EQ(p.s.Count(PaintArgb(RGB(10, 20, 30)), 0, 0, 60, 40), 100);
        manager->fill_rect_forARGB(&p.dc, zRect(20, 0, 30, 10), 0x80FF0000);
        const DWORD blend = p.s.Pixel(25, 5);
        EXPECT_EQ(testsupport::Channel(blend, 16), 255);
        EXPECT_NEAR(testsupport::Channel(blend, 8), 127, 2);
        manager->draw_rect(&p.dc, zRect(40, 0, 50, 10), RGB(0, 128, 0));
        EXPECT_EQ(p.s.Count(PaintArgb(RGB(0, 128, 0)), 40, 0, 50, 10), 36);

        PaintSurface r(200, 40);
        manager->fill_round_rect(&r.dc, zRect(0, 0, 200, 40), RGB(0, 0, 255));
        EXPECT_EQ(r.s.Pixel(100, 20), 0xFF0000FFu);
        EXPECT_EQ(r.s.Pixel(0, 0), 0xFFFFFFFFu); // the rounded corner
        // The shape ends a row short: its last row is only the anti-aliased edge.
        EXPECT_NE(r.s.Pixel(100, 39), 0xFF0000FFu);
        EXPECT_NE(r.s.Pixel(100, 39), 0xFFFFFFFFu);

        PaintSurface o(200, 40);
        manager->draw_round_rect(&o.dc, zRect(0, 0, 200, 40), RGB(0, 0, 0));
        EXPECT_EQ(o.s.Pixel(100, 20), 0xFFFFFFFFu);
        EXPECT_NE(o.s.Pixel(100, 0), 0xFFFFFFFFu);

        // The outline falls back to the fill colour; no fill leaves the inside alone.
        PaintSurface a(200, 40);
        manager->paint_round_rect(&a.dc, zRect(0, 0, 200, 40), 1, (COLORREF)-1, RGB(255, 0, 0));
        EXPECT_EQ(a.s.Pixel(100, 20), 0xFFFF0000u);
        EXPECT_TRUE(testsupport::NearColor(a.s.Pixel(100, 0), 0xFFFF0000u, 130));
        PaintSurface b(200, 40);
        manager->draw_and_fill_round_rect(&b.dc, zRect(0, 0, 200, 40), RGB(0, 0, 0), (COLORREF)-1, 6);
        EXPECT_EQ(b.s.Pixel(100, 20), 0xFFFFFFFFu);
        EXPECT_NE(b.s.Pixel(100, 0), 0xFFFFFFFFu);
        PaintSurface n(200, 40);
        manager->draw_and_fill_round_rect(&n.dc, zRect(0, 0, 200, 40), (COLORREF)-1, (COLORREF)-1, 6);
        EXPECT_EQ(n.s.CountNot(0xFFFFFFFF, 0), 0);
    }
}

// The band peaks halfway between its fractions and leaves both ends untouched; the inset form
// keeps clear of the rounded ends.
TEST_F(VisualPaint, LightBandPeaksBetweenItsFractions)
{
    PaintSurface p(100, 10);
    Gdiplus::Graphics g(p.s.dc());
    RECT r{0, 0, 100, 10};
    xVisualManager::draw_light(&g, &r, 0xFFFF0000, 0.2f, 0.8f, 4);
    EXPECT_EQ(p.s.Pixel(10, 1), 0xFFFFFFFFu);
    EXPECT_EQ(p.s.Pixel(90, 1), 0xFFFFFFFFu);
    EXPECT_LT(testsupport::Channel(p.s.Pixel(50, 1), 8), 20);
    EXPECT_EQ(p.s.Pixel(50, 6), 0xFFFFFFFFu); // only 4 rows high

    PaintSurface q(100, 10);
    Gdiplus::Graphics h(q.s.dc());
    xVisualManager::draw_light_ex(&h, &r, 0xFFFF0000, 0.0f, 1.0f, 0);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(q.s.Pixel(x, 5), 0xFFFFFFFFu) << x;
    EXPECT_NE(q.s.Pixel(50, 5), 0xFFFFFFFFu);
}

// A null DC, a DC without a handle and null rectangles paint nothing and never crash.
TEST_F(VisualPaint, NullDeviceContextPaintsNothing)
{
    CDC empty;
    for (CDC* dc : {(CDC*)nullptr, &empty})
    {
        RECT r{0, 0, 20, 20};
        const zRect z(0, 0, 20, 20);
        manager->paint_round_rect(dc, z, 1, 0, 0);
        manager->fill_rect(dc, z, 0);
        manager->draw_rect(dc, z, 0);
        manager->draw_round_rect(dc, z, 0);
        manager->fill_round_rect(dc, z, 0);
        manager->draw_and_fill_round_rect(dc, z, 0, 0, 3);
        manager->fill_round_rect_forARGB(dc, z, 0xFF000000);
        manager->fill_rect_forARGB(dc, z, 0xFF000000);
        manager->DrawDoubleString(dc, u"a\nb", &r, 0, 0);
        manager->DrawMessageString(dc, u"a", &r, 0);
        manager->Draw3DFrame(dc, &r, 0, 0, 15);
        xVisualManager::draw_line(dc, 0, 0, 0, 10, 10);
        xVisualManager::fill_rect_vert(dc, &r, 0, 0);
        xVisualManager::fill_rect_vert_up(dc, &r, 0, 3);
    }
    PaintSurface p(10, 10);
    manager->Draw3DFrame(&p.dc, nullptr, 0, 0, 15);
    manager->DrawDoubleString(&p.dc, nullptr, nullptr, 0, 0);
    xVisualManager::draw_Path(nullptr, nullptr, 0, 1);
    xVisualManager::fill_Path(nullptr, nullptr, 0);
    xVisualManager::draw_light(nullptr, nullptr, 0, 0, 1, 0);
    EXPECT_EQ(p.s.CountNot(0xFFFFFFFF, 0), 0);
}
