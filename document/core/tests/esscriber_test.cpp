// The scriber's numbered dash styles: the table itself, and pens that take it (by their dash
// state and by the runs of a drawn line). Line caps: their size from the line width, binding to
// straight and curved ends, their figures, and lines drawn with them, checked by pixels.
#include <gtest/gtest.h>

#include "document/brushes/esscriber.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

TEST(ScriberDashes, EveryStyleHasItsPatternAndOthersNone)
{
    // Dash and gap lengths in pen widths; styles outside 1..14 (0 is solid) have none.
    const std::vector<float> table[] = {
        {},
        {1, 2},
        {1, 4},
        {4, 3},
        {8, 3.3f},
        {12, 3.6f},
        {16, 4},
        {10, 3, 2, 3},
        {20, 3.5f, 2.5f, 3.5f},
        {40, 4, 3, 4},
        {80, 4.5f, 3.5f, 4.5f},
        {160, 5, 4, 5},
        {20, 3, 2, 3, 2, 3},
        {40, 4, 3, 4, 3, 4},
        {80, 5, 4, 5, 4, 5},
        {},
    };
    for (int style = 0; style < 16; style++)
    {
        int count = -1;
        const float* pattern = esScriber::GetPenDash(style, count);
        ASSERT_EQ((int)table[style].size(), count) << style;
        EXPECT_EQ(table[style].empty(), pattern == nullptr) << style;
        if (pattern)
        {
            EXPECT_EQ(table[style], std::vector<float>(pattern, pattern + count)) << style;
        }
    }
    for (int style : {-1, 100, INT_MIN})
    {
        int count = 7;
        EXPECT_EQ(nullptr, esScriber::GetPenDash(style, count)) << style;
        EXPECT_EQ(0, count) << style;
    }
}

TEST(ScriberDashes, PensTakeTheCustomPatternOrBecomeSolid)
{
    for (int style = 1; style <= 14; style++)
    {
        eg_graphics::egPen pen(0xFF000000, 2);
        esScriber::SetPenDash(&pen, style);
        int count = 0;
        esScriber::GetPenDash(style, count);
        EXPECT_EQ(Gdiplus::DashStyleCustom, pen.GetDashStyle()) << style;
        EXPECT_EQ(count, pen.GetDashPatternCount()) << style;
    }
    // A style without a pattern makes an already dashed pen solid.
    for (int style : {0, 15, -3})
    {
        eg_graphics::egPen pen(0xFF000000, 2);
        pen.SetDashStyle(Gdiplus::DashStyleDot);
        esScriber::SetPenDash(&pen, style);
        EXPECT_EQ(Gdiplus::DashStyleSolid, pen.GetDashStyle()) << style;
        EXPECT_EQ(0, pen.GetDashPatternCount()) << style;
    }
    esScriber::SetPenDash(nullptr, 3); // no pen, nothing to do
}

TEST(ScriberDashes, ALineDrawnWithStyleThreeRunsFourOnThreeOffInPenWidths)
{
    testsupport::DibSurface surface(200, 20);
    surface.Fill(0xFFFFFFFF);
    {
        eg_graphics::egGraphics graphics(surface.dc(), 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
        eg_graphics::egPen pen(0xFF000000, 2);
        esScriber::SetPenDash(&pen, 3);
        graphics.DrawLine(&pen, 0.0f, 10.0f, 200.0f, 10.0f);
        static_cast<Gdiplus::Graphics*>(graphics.GetNativeObject())->Flush(Gdiplus::FlushIntentionSync);
    }
    surface.SavePng(testsupport::OutputDir() + "/scriber_dash_style3.png");
    // Runs of ink and of paper along the line's middle row: 8 and 6 pixels at width 2.
    std::vector<int> runs;
    bool ink = false;
    for (int x = 0; x < 200; x++)
    {
        const bool dark = testsupport::NearColor(surface.Pixel(x, 10), 0xFF000000, 100);
        if (x == 0 || dark != ink) runs.push_back(0);
        ink = dark;
        runs.back()++;
    }
    ASSERT_GE(runs.size(), 20u);
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(0, 10), 0xFF000000, 100));
    // Inner runs only: the last one is cut by the surface's edge.
    for (size_t i = 0; i + 1 < runs.size(); i++) EXPECT_NEAR(i % 2 == 0 ? 8 : 6, runs[i], 1) << i;
}

namespace
{
const DWORD kPaper = 0xFFFFFFFF;

// Draws on a white surface through a render of one logical unit per pixel; the graphics is gone
// (and flushed) before the pixels are read.
void DrawOn(testsupport::DibSurface& dib, DWORD mode, const std::function<void(esRender*)>& draw)
{
    dib.Fill(kPaper);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, 1, 1);
    render.SetModeFlags(mode);
    draw(&render);
}

bool Inked(const testsupport::DibSurface& dib, int x, int y)
{
    return dib.Pixel(x, y) != kPaper;
}
} // namespace

// The cap size is the size step (high byte) times a quarter of the line width, the width first
// scaled by the percentage and held at 2 or more, the size at 10 or more.
TEST(LineCap, TheSizeGrowsWithTheWidthTheStepAndTheScale)
{
    struct Case
    {
        int width;
        WORD code;
        int scale;
        int expectWidth, expectSize;
    } cases[] = {
        {100, 0x0402, 0, 100, 100}, {100, 0x0402, 200, 200, 200}, {80, 0x0417, 50, 40, 40},
        {1, 0x0001, 0, 2, 10},      {5000, 0x0001, 0, 5000, 10}, {400, 0x0401, 0, 400, 400},
    };
    for (const Case& c : cases)
    {
        esLineCap cap(c.width, c.code, c.scale);
        EXPECT_EQ(c.expectWidth, cap.GetWidth()) << c.code;
        EXPECT_EQ(c.expectSize, cap.GetSize()) << c.code;
    }
    eg_graphics::egPen pen(0xFF000000, 100.9f);
    EXPECT_EQ(100, esLineCap(&pen, 0x0402, 0).GetSize());
}

// An arrow head pulls a straight end back into itself by its inset; a line shorter than that
// keeps its end; no kind or no length places nothing.
TEST(LineCap, AStraightEndIsPulledBackIntoTheHead)
{
    esLineCap head(100, 0x0402, 0);
    POINT out{-1, -1};
    ASSERT_EQ(2, head.BindingLine(POINT{0, 0}, POINT{5000, 0}, out));
    EXPECT_EQ(3770, out.x);
    EXPECT_EQ(0, out.y);
    // Kind 2 in place: 13 units back along the line, 4 to each side.
    const std::vector<POINT> expect{{3700, 0}, {3700, -400}, {5000, 0}, {3700, 400}, {3700, 0}};
    const std::vector<POINT>& got = head.GetPrimary();
    ASSERT_EQ(expect.size(), got.size());
    for (size_t i = 0; i < got.size(); i++)
    {
        EXPECT_EQ(expect[i].x, got[i].x) << i;
        EXPECT_EQ(expect[i].y, got[i].y) << i;
    }

    esLineCap shortLine(100, 0x0401, 0);
    out = POINT{-1, -1};
    EXPECT_EQ(2, shortLine.BindingLine(POINT{0, 0}, POINT{0, 500}, out));
    EXPECT_EQ(500, out.y);
    EXPECT_EQ(0, out.x);

    esLineCap zero(100, 0x0401, 0);
    EXPECT_EQ(0, zero.BindingLine(POINT{7, 7}, POINT{7, 7}, out));
    EXPECT_TRUE(zero.GetPrimary().empty());
    esLineCap none(100, 0x0400, 0);
    EXPECT_EQ(0, none.BindingLine(POINT{0, 0}, POINT{100, 0}, out));
    EXPECT_FALSE(none.IsValid());
}

// Kinds with a frame offset move a figure back instead of the line end; an inset counts for the
// scene's split whether or not the line moves.
TEST(LineCap, OffsetKindsMoveTheirFigureBackAndKeepTheLine)
{
    POINT out{-1, -1};
    esLineCap bar(100, 0x0429, 0); // kind 41: the bar 8 units back, the dot at the end
    EXPECT_EQ(1, bar.BindingLine(POINT{0, 0}, POINT{5000, 0}, out));
    EXPECT_EQ(-1, out.x);
    EXPECT_EQ(4200, bar.GetTip2().x);
    EXPECT_EQ(5000, bar.GetTip().x);
    EXPECT_EQ(1, esLineCap::IsInsetCap(0x0429, 0));

    esLineCap dot(100, 0x0428, 0); // kind 40: the dot 8 units back, the T-bar at the end
    EXPECT_EQ(1, dot.BindingLine(POINT{0, 0}, POINT{5000, 0}, out));
    EXPECT_EQ(4200, dot.GetTip().x);
    EXPECT_EQ(5000, dot.GetTip2().x);

    EXPECT_EQ(1, esLineCap::IsInsetCap(0, 0x0401));
    EXPECT_EQ(0, esLineCap::IsInsetCap(0x0416, 0x0400)); // a cross and nothing
    EXPECT_EQ(0, esLineCap::IsInsetCap(0x0430, 0x04FF)); // beyond the table
}

// Half heads are mirror images: on a line running right (y down), kind 37's barb lies above the
// line and kind 36's below; the hooks 38 and 39 likewise.
TEST(LineCap, MirroredKindsLieOnOppositeSidesOfTheLine)
{
    struct Case
    {
        WORD code;
        bool above;
    } cases[] = {{0x0425, true}, {0x0424, false}, {0x0426, true}, {0x0427, false}};
    for (const Case& c : cases)
    {
        esLineCap cap(100, c.code, 0);
        POINT out;
        ASSERT_NE(0, cap.BindingLine(POINT{0, 1000}, POINT{5000, 1000}, out));
        const std::vector<POINT>& f = cap.GetPrimary();
        ASSERT_FALSE(f.empty());
        const auto [lo, hi] = std::minmax_element(f.begin(), f.end(), [](POINT a, POINT b) { return a.y < b.y; });
        if (c.above)
        {
            EXPECT_LT(lo->y, 1000) << c.code;
            EXPECT_EQ(1000, hi->y) << c.code;
        }
        else
        {
            EXPECT_GT(hi->y, 1000) << c.code;
            EXPECT_EQ(1000, lo->y) << c.code;
        }
    }
}

// Into the scene a cap adds its figures: a dot as the corners of its box (radius 2 sizes with the
// small-dot flag, else 3.5 sizes rounded down), crossed bars as separate segments; a kind beyond
// the table binds but adds nothing.
TEST(LineCap, CapsLoadTheirFiguresIntoTheScene)
{
    struct Case
    {
        WORD code;
        int width;
        std::vector<std::vector<POINT>> figures;
        std::vector<WORD> flags;
    } cases[] = {
        {0x0417, 100, {{{4800, -200}, {5200, 200}}}, {0x0505}},
        {0x0410, 101, {{{4647, -353}, {5353, 353}}}, {0x0105}},
        {0x0416, 100, {{{4700, -300}, {5300, 300}}, {{5300, -300}, {4700, 300}}}, {6, 6}},
        {0x0430, 100, {}, {}},
        {0x04FF, 100, {}, {}},
    };
    for (const Case& c : cases)
    {
        esLineCap cap(c.width, c.code, 0);
        POINT out;
        EXPECT_NE(0, cap.BindingLine(POINT{0, 0}, POINT{5000, 0}, out)) << c.code;
        elfPathGeometry geometry(1);
        cap.Load(&geometry);
        const auto& figures = geometry.GetFigures();
        ASSERT_EQ(c.figures.size(), figures.size()) << c.code;
        for (size_t i = 0; i < figures.size(); i++)
        {
            EXPECT_EQ(c.flags[i], figures[i].cap) << c.code;
            ASSERT_EQ(c.figures[i].size(), figures[i].points.size()) << c.code;
            for (size_t k = 0; k < figures[i].points.size(); k++)
            {
                EXPECT_EQ(c.figures[i][k].x, figures[i].points[k].x) << c.code << " " << i << " " << k;
                EXPECT_EQ(c.figures[i][k].y, figures[i].points[k].y) << c.code << " " << i << " " << k;
            }
        }
    }
}

// A scriber over a path that starts with a Bezier shortens the curve (three points replaced, the
// far end kept); a flagged Bezier type is bound as a straight end. Without a copy the caller's
// points take the shortened ends; with one they stay.
TEST(Scriber, BindingShortensTheEndsItsCapsCover)
{
    const std::vector<POINT> curve{{0, 0}, {3000, 0}, {6000, 0}, {9000, 0}};
    BYTE bezier[4] = {0, 3, 3, 3};
    std::vector<POINT> pts = curve;
    esScriber own(100, pts.data(), bezier, 4, 0x0402, 0, 0, 0);
    EXPECT_NEAR(1230, pts[0].x, 30); // the search stops within a few units
    EXPECT_NE(curve[1].x, pts[1].x);
    EXPECT_NE(curve[2].x, pts[2].x);
    EXPECT_EQ(9000, pts[3].x);

    pts = curve;
    esScriber copied(100, pts.data(), bezier, 4, 0x0402, 0x0402, 1, 0);
    for (size_t i = 0; i < 4; i++) EXPECT_EQ(curve[i].x, pts[i].x) << i;
    EXPECT_NE(pts.data(), copied.GetPoints());
    EXPECT_NEAR(1230, copied.GetPoints()[0].x, 30);
    EXPECT_NEAR(9000 - 1230, copied.GetPoints()[3].x, 30);

    BYTE flagged[4] = {0, 0x83, 1, 1};
    pts = curve;
    esScriber straight(100, pts.data(), flagged, 4, 0x0402, 0, 0, 0);
    EXPECT_EQ(1230, pts[0].x);
    EXPECT_EQ(3000, pts[1].x);

    // Without a cap kind nothing moves and nothing is copied.
    pts = curve;
    esScriber plain(100, pts.data(), nullptr, 4, 0x0400, 0x0400, 1, 0);
    EXPECT_EQ(pts.data(), plain.GetPoints());
}

// Drawn lines: a filled head at the end, the wide line pulled back so it does not show beside
// the tip; observe mode draws the line without the head; a cap on coinciding points draws
// nothing.
TEST(Scriber, LinesDrawTheirHeadsByPixels)
{
    testsupport::DibSurface dib(400, 100);
    POINT pts[2] = {{20, 50}, {380, 50}};
    DrawOn(dib, 0, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 20);
        esScriber::DrawTypedLines(r, &pen, pts, nullptr, 2, 0, 0x0401, 1, 0);
    });
    dib.SavePng(testsupport::OutputDir() + "/scriber_head.png");
    // The head: 260 long, 60 to each side at its base (size 20): 41 to each side 180 from the
    // tip, 18 at 80 from it.
    EXPECT_TRUE(Inked(dib, 200, 50));
    EXPECT_TRUE(Inked(dib, 200, 50 - 35));
    EXPECT_FALSE(Inked(dib, 200, 50 - 47));
    EXPECT_TRUE(Inked(dib, 300, 50 + 15));
    EXPECT_FALSE(Inked(dib, 300, 50 + 25));
    // Near the tip the head is narrow; the 20-wide line would show there if it ran to the tip.
    EXPECT_FALSE(Inked(dib, 375, 50 + 7));
    EXPECT_FALSE(Inked(dib, 375, 50 - 7));
    EXPECT_FALSE(Inked(dib, 390, 50));
    EXPECT_EQ(380, pts[1].x); // the copy took the pulled-back end

    DrawOn(dib, ES_MODE_OBSERVE, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 20);
        esScriber::DrawTypedLines(r, &pen, pts, nullptr, 2, 0, 0x0401, 1, 0);
    });
    EXPECT_FALSE(Inked(dib, 300, 50 + 15));

    DrawOn(dib, 0, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 20);
        esScriber::DrawLine(r, &pen, POINT{20, 50}, POINT{380, 50}, 0x0401, 0x0401, 0);
    });
    EXPECT_TRUE(Inked(dib, 100, 50 + 15)); // the start head
    EXPECT_TRUE(Inked(dib, 300, 50 + 15)); // the end head
    EXPECT_FALSE(Inked(dib, 25, 50 + 7));

    DrawOn(dib, 0, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 20);
        esScriber::DrawCap(r, &pen, zPoint(200, 50), zPoint(200, 50), 0x0401, 0, nullptr);
        esScriber::DrawCap(r, &pen, zPoint(0, 50), zPoint(200, 50), 0x0400, 0, nullptr);
    });
    EXPECT_EQ(0, dib.CountNot(kPaper));

    // One cap, mapped through the matrix: the head moves 40 down.
    Gdiplus::Matrix down(1, 0, 0, 1, 0, 40);
    DrawOn(dib, 0, [&](esRender* r) {
        eg_graphics::egPen pen(0xFF000000, 20);
        esScriber::DrawCap(r, &pen, zPoint(0, 10), zPoint(300, 10), 0x0401, 0, &down);
    });
    EXPECT_TRUE(Inked(dib, 250, 50));
    EXPECT_FALSE(Inked(dib, 250, 10));
    EXPECT_FALSE(Inked(dib, 20, 50)); // only the head, no line behind its base
}

// For the scene, a line with caps is the pulled-back line and the caps' figures; without caps
// the plain line.
TEST(Scriber, LinesLoadTheirCapsIntoTheScene)
{
    elfPathGeometry plain(1);
    esScriber::LoadLine(&plain, 100, POINT{0, 0}, POINT{5000, 0}, 0x0400, 0, 0);
    ASSERT_EQ(1u, plain.GetFigures().size());
    EXPECT_EQ(5000, plain.GetFigures()[0].points[1].x);

    elfPathGeometry capped(1);
    esScriber::LoadLine(&capped, 100, POINT{0, 0}, POINT{5000, 0}, 0x0402, 0x0402, 0);
    const auto& f = capped.GetFigures();
    ASSERT_EQ(3u, f.size());
    EXPECT_EQ(1230, f[0].points[0].x);
    EXPECT_EQ(3770, f[0].points[1].x);
    EXPECT_EQ(0x2003, f[1].cap);
    EXPECT_EQ(1, f[1].closed);
    EXPECT_EQ(0x2003, f[2].cap);

    elfPathGeometry one(1);
    esScriber::LoadCap(&one, 100, zPoint(0, 0), zPoint(5000, 0), 0x0402, 0, nullptr);
    ASSERT_EQ(1u, one.GetFigures().size());
    EXPECT_EQ(5000, one.GetFigures()[0].points[2].x);

    // An open typed figure with a head at each end loads the shortened figure and both heads.
    POINT pts[3] = {{0, 0}, {5000, 0}, {5000, 5000}};
    BYTE types[3] = {0, 1, 1};
    esScriber scriber(100, pts, types, 3, 0x0402, 0x0402, 1, 0);
    elfPathGeometry typed(1);
    scriber.Load(&typed, 0);
    ASSERT_EQ(3u, typed.GetFigures().size());
    EXPECT_EQ(1230, typed.GetFigures()[0].points[0].x);
    EXPECT_EQ(5000 - 1230, typed.GetFigures()[0].points[2].y);
}

// A pen made for a line leaves its own cap off an end whose arrow word has a kind (the arrow
// covers that end); a style without cap bits leaves the caps as they are whatever the words say.
TEST(PenCaps, AnEndWithAnArrowKindGetsNoCapOfItsOwn)
{
    struct Case
    {
        DWORD style;
        WORD start, end;
        Gdiplus::LineCap startCap, endCap;
    } cases[] = {
        {0x2100, 0x0400, 0x0400, Gdiplus::LineCapSquare, Gdiplus::LineCapRound},
        {0x2100, 0x0401, 0x0400, Gdiplus::LineCapNoAnchor, Gdiplus::LineCapRound},
        {0x2100, 0x0400, 0x0417, Gdiplus::LineCapSquare, Gdiplus::LineCapNoAnchor},
        {0x3300, 0x0302, 0x0001, Gdiplus::LineCapNoAnchor, Gdiplus::LineCapNoAnchor},
    };
    for (const Case& c : cases)
    {
        esPenInfo info;
        info.m_dwStyle = c.style;
        std::unique_ptr<eg_graphics::egPen> pen(info.CreatePen(nullptr, c.start, c.end));
        EXPECT_EQ(c.startCap, pen->GetStartCap()) << std::hex << c.style << " " << c.start;
        EXPECT_EQ(c.endCap, pen->GetEndCap()) << std::hex << c.style << " " << c.end;
    }
    esPenInfo plain;
    eg_graphics::egPen reference(0xFF000000, 1);
    std::unique_ptr<eg_graphics::egPen> pen(plain.CreatePen(nullptr, 0x0401, 0x0401));
    EXPECT_EQ(reference.GetStartCap(), pen->GetStartCap());
    EXPECT_EQ(reference.GetEndCap(), pen->GetEndCap());
}
