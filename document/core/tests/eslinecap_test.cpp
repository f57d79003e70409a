// Line caps drawn: every kind's head in place at the end of a long line, grey mode's bare
// outlines, the plain GDI+ form the pickers use, curve ends cut at the inset, and caps handed on
// by moving.
#include <gtest/gtest.h>

#include "document/brushes/eslinecap.h"
#include "document/brushes/esscriber.h"
#include "document/core/espagerender.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kGreen = 0xFF00C000;

// Draws on a surface filled with paper through a render at the given pixels per logical unit;
// the graphics is gone (and flushed) before the pixels are read.
void DrawAt(testsupport::DibSurface& dib, DWORD paper, float scale, int grey,
            const std::function<void(esRender*)>& draw)
{
    dib.Fill(paper);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, scale, scale);
    if (grey)
    {
        render.SetDrawMode(1);
        render.SetGrayMode(1);
    }
    draw(&render);
}

double Distance(const POINT& a, const POINT& b)
{
    return std::hypot((double)a.x - b.x, (double)a.y - b.y);
}
} // namespace

// Each kind's head sits at the end of its own 4000-unit line, one row per kind (size 50 on a
// 100-wide line, 20 logical units a pixel): every kind inks pixels well off the line's axis and
// none outside the box around its tip; kinds beyond the table draw nothing.
TEST(LineCapPixels, EveryKindDrawsItsHeadAroundTheTipOfItsLine)
{
    const float scale = 0.05f;
    const int pitch = 1000, tipX = 4400, size = 50;
    testsupport::DibSurface dib(250, 47 * 50);
    DrawAt(dib, kWhite, scale, 0, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 100);
        for (int kind = 1; kind <= 47; kind++)
        {
            const int y = pitch / 2 + (kind - 1) * pitch;
            esScriber::DrawCap(r, &pen, zPoint(400, y), zPoint(tipX, y), (WORD)(0x0200 | kind), 0, nullptr);
        }
    });
    dib.SavePng(testsupport::OutputDir() + "/linecap_kinds.png");
    for (int kind = 1; kind <= 47; kind++)
    {
        const int centre = 25 + (kind - 1) * 50;
        int offAxis = 0, outside = 0;
        for (int y = centre - 25; y < centre + 25; y++)
            for (int x = 0; x < dib.width(); x++)
            {
                if (dib.Pixel(x, y) == kWhite) continue;
                // The figures reach at most 16 units back and 10 ahead and aside (plus the pen).
                if (x < (tipX - 17 * size) * scale || x > (tipX + 11 * size) * scale) outside++;
                if (std::abs(y - centre) >= 5) offAxis++;
            }
        EXPECT_GT(offAxis, 0) << "kind " << kind;
        EXPECT_EQ(0, outside) << "kind " << kind;
    }

    for (WORD code : {(WORD)0x0230, (WORD)0x02FF})
    {
        DrawAt(dib, kWhite, scale, 0, [&](esRender* r) {
            eg_graphics::egPen pen(0xFF000000, 100);
            esScriber::DrawCap(r, &pen, zPoint(400, 500), zPoint(tipX, 500), code, 0, nullptr);
        });
        EXPECT_EQ(0, dib.CountNot(kWhite)) << code;
    }
}

// Grey mode leaves an outlined head unfilled: kind 5's inside keeps the paper while its outline
// is drawn; outside grey mode the inside takes the ground colour.
TEST(LineCapPixels, GreyModeDrawsAnOutlinedHeadWithoutItsFill)
{
    testsupport::DibSurface dib(400, 100);
    // Kind 5, size 20: the tip at 380, the barbs' ends 320 back, the notch 240 back; a point
    // 60 back on the axis lies inside, 80 to either side of the notch.
    auto draw = [](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 4);
        POINT out;
        esLineCap cap(20, 0x0405, 0);
        cap.BindingLine(POINT{20, 50}, POINT{380, 50}, out);
        cap.Draw(r, &pen);
    };
    DrawAt(dib, kGreen, 1, 1, draw);
    dib.SavePng(testsupport::OutputDir() + "/linecap_grey.png");
    EXPECT_EQ(kGreen, dib.Pixel(300, 50));
    EXPECT_NE(kGreen, dib.Pixel(380 - 2, 50)); // the outline at the tip
    EXPECT_GT(dib.CountNot(kGreen), 100);

    DrawAt(dib, kGreen, 1, 0, draw);
    EXPECT_NE(kGreen, dib.Pixel(300, 50));
}

// The pickers' samples in plain GDI+: the caps at twice their size pull the line back inside a
// filled head; an outlined head is filled with white whatever the ground; a sample without caps
// is the plain line to its end.
TEST(LineCapPixels, PickerSamplesDrawTheirHeadsInPlainGdiPlus)
{
    testsupport::DibSurface dib(400, 100);
    auto sample = [&](WORD startCap, WORD endCap) {
        dib.Fill(kGreen);
        Gdiplus::Graphics graphics(dib.dc());
        Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 4);
        pen.SetDashStyle(Gdiplus::DashStyleDash);
        esScriber::DrawSampleLine(&graphics, &pen, zPoint(20, 50), zPoint(380, 50), startCap, endCap);
    };
    // Width 4 at scale 200 is 8; the size step 5 makes the size 10: kind 2 reaches 130 back
    // from the tip, 40 to each side.
    sample(0, 0x0502);
    dib.SavePng(testsupport::OutputDir() + "/linecap_sample.png");
    EXPECT_NE(kGreen, dib.Pixel(300, 50 + 15)); // inside the head, off the line
    EXPECT_EQ(kGreen, dib.Pixel(300, 50 + 30)); // outside it
    EXPECT_EQ(kGreen, dib.Pixel(375, 50 + 5));  // the head is narrow at the tip
    EXPECT_EQ(kGreen, dib.Pixel(390, 50));

    // Kind 5 at the start: outlined with the square solid pen, filled with white.
    sample(0x0505, 0);
    EXPECT_EQ(kWhite, dib.Pixel(20 + 60, 50));
    EXPECT_NE(kGreen, dib.Pixel(22, 50));

    sample(0, 0);
    EXPECT_NE(kGreen, dib.Pixel(376, 50));
    EXPECT_EQ(kGreen, dib.Pixel(300, 50 + 15));
}

// A curve end is cut where the curve is the inset away from the end (the search for the place
// gives up after ten halvings, so within a few units): the far end kept; a curve shorter than the inset keeps its length;
// a drive kind points along the chord from a point a little way along the curve.
TEST(LineCap, ACurveEndIsCutAtTheInset)
{
    const POINT p0{0, 0}, p1{3000, 0}, p2{6000, 2000}, p3{9000, 2000};
    POINT out[4];
    esLineCap head(100, 0x0402, 0); // inset 1230
    ASSERT_EQ(3, head.BindingBezier(p0, p1, p2, p3, out));
    EXPECT_NEAR(1230, Distance(p0, out[0]), 30);
    EXPECT_EQ(p3.x, out[3].x);
    EXPECT_EQ(p3.y, out[3].y);
    EXPECT_EQ(0, head.GetTip().x);
    // Placed along the cut: the head's base lies on the line beyond its tip.
    const std::vector<POINT>& f = head.GetPrimary();
    ASSERT_EQ(5u, f.size());
    EXPECT_NEAR(1300, Distance(p0, f[0]), 30);

    const POINT q0{0, 0}, q1{100, 0}, q2{200, 0}, q3{300, 0};
    esLineCap longHead(100, 0x0402, 0);
    EXPECT_EQ(1, longHead.BindingBezier(q0, q1, q2, q3, out));
    EXPECT_EQ(100, out[1].x);

    // Kind 3 (drive 60, inset 10): the base 600 along the curve, the end cut 100 along.
    esLineCap open(100, 0x0403, 0);
    ASSERT_EQ(3, open.BindingBezier(p0, p1, p2, p3, out));
    EXPECT_NEAR(100, Distance(p0, out[0]), 5);
    const std::vector<POINT>& v = open.GetPrimary();
    ASSERT_EQ(3u, v.size());
    EXPECT_EQ(0, v[1].x); // the tip
    EXPECT_EQ(0, v[1].y);

    // Kind 40 moves its dot 800 back along the curve and leaves the curve to the caller.
    esLineCap dot(100, 0x0428, 0);
    EXPECT_EQ(1, dot.BindingBezier(p0, p1, p2, p3, out));
    EXPECT_NEAR(800, Distance(p0, dot.GetTip()), 30);
    EXPECT_EQ(0, dot.GetTip2().x);
}

// A cap handed on by moving keeps its binding and figures: the figures are owned once.
TEST(LineCap, AMovedCapKeepsItsPlacedFigures)
{
    esLineCap head(100, 0x0402, 0);
    POINT out;
    ASSERT_EQ(2, head.BindingLine(POINT{0, 0}, POINT{5000, 0}, out));
    const std::vector<POINT> before = head.GetPrimary();
    std::vector<esLineCap> caps;
    caps.push_back(std::move(head));
    caps.emplace_back(100, 0x0417, 0);
    ASSERT_EQ(before.size(), caps[0].GetPrimary().size());
    for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(before[i].x, caps[0].GetPrimary()[i].x) << i;
    EXPECT_EQ(100, caps[0].GetSize());
}
