// Render frames: what a recorded animation frame does to a Direct2D target and to a GDI+ painter
// while it is applied, and that everything is taken off again, by EndShow or, when drawing
// raised, by the frame's end.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/core/espainter.h"
#include "document/scene/elfrenderframe.h"
#include "document/scene/tests/frame_fixture.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

#include <cmath>
#include <stdexcept>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;

// A 64 x 64 target; red over everything the current transform and clips let through.
struct Canvas : frametest::PlayTarget
{
    void FillAll()
    {
        const RECT huge{-1000, -1000, 1000, 1000};
        target.fill_rectangle(kRed, &huge);
    }
};

// The frame records what a show would, then applies it.
void Record(elfFrame& frame, void (*what)(elfFrame&))
{
    frame.ResetRecoder();
    what(frame);
    frame.SetExecuteShow(nullptr, 0);
}

D2DMatrix Transform(D2DRenderTarget& t)
{
    D2DMatrix m;
    t.GetTransform(&m);
    return m;
}
} // namespace

TEST(RenderFrame, AnOpacityAloneAppliesNothingToTheSurface)
{
    Canvas c;
    ASSERT_TRUE(c.ok);
    const D2DMatrix before(2, 0, 0, 2, 3, 4);
    c.target.SetTransform(before);
    elfRenderFrame frame(nullptr, nullptr, nullptr, &c.target);
    Record(frame, [](elfFrame& f) { f.SetOpacity(128, 0); });
    EXPECT_EQ(frame.GetFlags(), elfFrame::kOpacity) << "not marked as applied";
    EXPECT_EQ(Transform(c.target), before);
    c.target.ResetTransform();
    c.FillAll();
    c.End();
    EXPECT_EQ(c.surface.Count(kRed, 0, 0, 64, 64), 64 * 64) << "no clip";
    DWORD alpha = 255, replacement = 0;
    EXPECT_EQ(frame.GetColorInfo(alpha, replacement), 128u) << "the opacity reaches the drawing this way";
}

// Rows: whether the target is turned 45 degrees about the centre when the rectangle
// (24, 24)-(40, 40) is recorded as the clip. Turned, an axis-aligned clip could only hold the
// bounds of the turned square; the frame masks with the outline instead.
TEST(RenderFrame, ARectangleClipUnderARotationBecomesALayer)
{
    struct Row
    {
        int rotated;
        WORD flags;
        DWORD centre, corner, beside;
    } rows[] = {
        {0, elfFrame::kClip | elfFrame::kClipRect | elfFrame::kApplied, kRed, kWhite, kWhite},
        {1, elfFrame::kClip | elfFrame::kApplied, kRed, kWhite, kRed},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.rotated);
        Canvas c;
        ASSERT_TRUE(c.ok);
        D2DMatrix turn;
        if (r.rotated)
        {
            // 45 degrees about (32, 32).
            const float k = std::sqrt(0.5f);
            turn = D2DMatrix(k, k, -k, k, 32 - 32 * k + 32 * k, 32 - 32 * k - 32 * k);
        }
        c.target.SetTransform(turn);
        {
            elfRenderFrame frame(nullptr, nullptr, nullptr, &c.target);
            Record(frame, [](elfFrame& f) { f.AddClipRect(24, 24, 16, 16); });
            EXPECT_EQ(frame.GetFlags(), r.flags);
            c.FillAll();
            frame.EndShow();
            EXPECT_EQ(frame.GetFlags(), 0);
            EXPECT_EQ(Transform(c.target), turn);
        }
        c.End();
        EXPECT_EQ(c.surface.Pixel(32, 32), r.centre);
        // The turned square reaches 11.3 pixels out along the axes and 8 along the diagonals.
        EXPECT_EQ(c.surface.Pixel(42, 42), r.corner) << "outside the square either way";
        EXPECT_EQ(c.surface.Pixel(40, 32), r.beside) << "inside only the turned square";
        EXPECT_EQ(c.surface.Pixel(2, 2), kWhite);
    }
}

// Rows: a rectangle clip (an axis-aligned clip) and an ellipse (a layer), each with a move;
// drawing raises while the frame is applied. When the frame is gone the target draws
// everywhere again, under its own transform.
TEST(RenderFrame, AThrowWhileAppliedLeavesTheTargetAsItWas)
{
    struct Row
    {
        const char* name;
        void (*record)(elfFrame&);
    } rows[] = {
        {"rectangle", [](elfFrame& f) { f.AddClipRect(8, 8, 24, 24); }},
        {"ellipse", [](elfFrame& f) { f.AddClipEllipse(8, 8, 40, 40); }},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        Canvas c;
        ASSERT_TRUE(c.ok);
        const D2DMatrix before(1, 0, 0, 1, 1, 0);
        c.target.SetTransform(before);
        try
        {
            elfRenderFrame frame(nullptr, nullptr, nullptr, &c.target);
            frame.ResetRecoder();
            r.record(frame);
            const Gdiplus::Matrix move(1, 0, 0, 1, 5, 0);
            frame.MultiplyMatrix(&move);
            frame.SetExecuteShow(nullptr, 0);
            ASSERT_TRUE(frame.GetFlags() & elfFrame::kApplied);
            EXPECT_EQ(Transform(c.target), D2DMatrix(1, 0, 0, 1, 6, 0));
            throw std::runtime_error("drawing failed");
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(Transform(c.target), before);
        c.target.ResetTransform();
        c.FillAll();
        c.End();
        EXPECT_EQ(c.surface.Count(kRed, 0, 0, 64, 64), 64 * 64) << "no clip or layer left";
    }
}

// Painter frames: the rectangle and the outline clip the graphics while applied; EndShow
// restores the graphics and hands a recorded opacity to the painter; a frame that dies applied
// restores the graphics itself.
TEST(PainterFrame, ClipsWhileAppliedAndRestoresTheGraphicsAfter)
{
    struct Row
    {
        const char* name;
        void (*record)(elfFrame&);
        int endShow;
        BYTE opacity;
    } rows[] = {
        {"rectangle", [](elfFrame& f) { f.AddClipRect(0, 0, 32, 64); }, 1, 255},
        {"outline", [](elfFrame& f) {
             const POINT tri[3] = {{0, 0}, {32, 0}, {0, 64}};
             f.AddClipGon(tri, 3);
             f.SetOpacity(100, 0);
         }, 1, 100},
        {"dies applied", [](elfFrame& f) { f.AddClipRect(0, 0, 32, 64); }, 0, 255},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        DibSurface surface(64, 64);
        surface.Fill(kWhite);
        eg_gui::GDC dc(surface.dc());
        esPainter painter(&dc);
        eg_graphics::egGraphics* g = painter.GetGraphics(0);
        ASSERT_NE(g, nullptr);
        eg_graphics::egSolidBrush red{Gdiplus::Color(kRed)};
        {
            elfPainterFrame frame(nullptr, nullptr, nullptr, &painter);
            Record(frame, r.record);
            EXPECT_TRUE(frame.GetFlags() & elfFrame::kApplied);
            EXPECT_EQ(frame.HoldsState(), 1);
            g->FillRectangle(&red, Gdiplus::Rect(0, 0, 64, 64));
            if (r.endShow)
            {
                frame.EndShow();
                EXPECT_EQ(frame.HoldsState(), 0);
                EXPECT_EQ(frame.GetFlags(), 0);
            }
        }
        EXPECT_EQ(painter.GetOpacity(), r.opacity);
        painter.ReleaseGraphics();
        EXPECT_EQ(surface.Pixel(8, 8), kRed);
        EXPECT_EQ(surface.Pixel(48, 8), kWhite) << "clipped";
        // Afterwards the painter draws everywhere.
        eg_graphics::egGraphics* again = painter.GetGraphics(0);
        ASSERT_NE(again, nullptr);
        again->FillRectangle(&red, Gdiplus::Rect(0, 0, 64, 64));
        painter.ReleaseGraphics();
        EXPECT_EQ(surface.Pixel(60, 60), kRed);
    }
}

// A show that applies its frame twice before the end leaves one clip to take off, not two.
TEST(RenderFrame, ApplyingTwiceTakesTheFirstOffBeforeTheSecondGoesOn)
{
    Canvas c;
    ASSERT_TRUE(c.ok);
    {
        elfRenderFrame frame(nullptr, nullptr, nullptr, &c.target);
        frame.ResetRecoder();
        frame.AddClipRect(0, 0, 8, 8);
        const Gdiplus::Matrix move(1, 0, 0, 1, 4, 0);
        frame.MultiplyMatrix(&move);
        frame.SetExecuteShow(nullptr, 0);
        frame.SetExecuteShow(nullptr, 0);
        EXPECT_EQ(Transform(c.target), D2DMatrix(1, 0, 0, 1, 4, 0)) << "moved once";
        frame.EndShow();
        EXPECT_EQ(Transform(c.target), D2DMatrix());
        c.FillAll();
    }
    c.End();
    EXPECT_EQ(c.surface.Count(kRed, 0, 0, 64, 64), 64 * 64);
}
