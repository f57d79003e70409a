// Page transitions on a headless stage: a red page is left for a blue one in a 1000 x 750
// window, and the pixels the device presents are read frame by frame. The frame count, the
// delay and the repeated frame; the effects' arithmetic at the centre, along a column and over
// the area; the shapes' pictures under test-output; areas too small for any grid.
#include <gtest/gtest.h>

#include <user_backend.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "document/doc/esdocument.h"
#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"
#include "document/testing/colour_presenter.h"
#include "document/testing/playwindow_fixture.h"
#include "document/testing/stage_fixture.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;
const float kPi = 3.14159265f;

using stagetest::ColourPresenter;

elfPageSwitch::Side Showing(const zRect& page)
{
    elfPageSwitch::Side side;
    side.view = zRect(0, 0, 1000, 750);
    side.pageOnView = page;
    side.hasPage = 1;
    return side;
}

// The harness: the red page composed and presented, ready for a switch to the blue one.
struct Harness
{
    Harness() : window(playtest::PlayWindow(1000, 750))
    {
        stage.SetCurPresenter(&lamp);
        EXPECT_EQ(1, device.Create(window, 96));
        device.Resize(1);
        EXPECT_EQ(1, canvas.SetPaintDevice(&device));
        canvas.Update(&stage);
    }
    ~Harness()
    {
        canvas.ReleaseDevice();
        device.Destroy();
        DestroyWindow(window);
    }
    // A switch over the page rectangle (the whole window unless given), prepared on the red
    // page; the canvas then composes the blue one.
    std::unique_ptr<elfPageSwitch> Start(WORD effect, WORD next = 0, zRect page = zRect(0, 0, 1000, 750))
    {
        auto s = std::make_unique<elfPageSwitch>(Showing(page), Showing(page), effect, next);
        EXPECT_EQ(1, s->Prepare(&canvas));
        EXPECT_EQ(1, s->IsReady());
        lamp.Show(kBlue);
        canvas.Update(&stage);
        return s;
    }
    // One player frame: its NextFrame result; drawn and presented when not 0.
    int Frame(elfPageSwitch& s, int frame)
    {
        const int r = s.NextFrame(frame);
        if (r)
        {
            EXPECT_EQ(1, s.Render(&canvas)) << frame;
            device.Present();
        }
        return r;
    }
    DWORD Pixel(int x, int y)
    {
        cairo_surface_t* surface = PlatformWindowSurface(window);
        if (!surface) return 0;
        cairo_surface_flush(surface);
        DWORD p;
        std::memcpy(&p,
                    cairo_image_surface_get_data(surface) + (size_t)y * cairo_image_surface_get_stride(surface) + x * 4,
                    4);
        return p;
    }
    void Save(int kind, int frame)
    {
        cairo_surface_t* surface = PlatformWindowSurface(window);
        if (!surface) return;
        cairo_surface_flush(surface);
        const std::string path =
            testsupport::OutputDir() + "/transition-" + std::to_string(kind) + "-" + std::to_string(frame) + ".png";
        cairo_surface_write_to_png(surface, path.c_str());
    }
    HWND window;
    ColourPresenter lamp;
    esStage stage;
    D2DDeviceContext device;
    esStageCanvas canvas{&stage};
};

int R(DWORD p)
{
    return (p >> 16) & 0xFF;
}
int B(DWORD p)
{
    return p & 0xFF;
}
} // namespace

// What each family does to the centre pixel from the first frame to the last, against its
// formula (x the progress, frame / frames): within 2 levels everywhere.
TEST(PageSwitch, TheCentreFollowsEachFamilysFormula)
{
    struct Case
    {
        int kind;
        int frames;
        // The expected red and blue levels at progress x.
        int (*red)(float x);
        int (*blue)(float x);
    };
    const Case cases[] = {
        // Nothing: the old page until the new one replaces it with the last frame.
        {0, 25, [](float x) { return x < 1 ? 255 : 0; }, [](float x) { return x < 1 ? 0 : 255; }},
        // The crossfade: the new page over the old one at opacity x squared.
        {20, 25, [](float x) { return (int)std::lround(255 * (1 - x * x)); },
         [](float x) { return (int)std::lround(255 * x * x); }},
        // Through black, twice as long: the old page darkens, then the new one comes up.
        {18, 50, [](float x) { return x < 0.5f ? (int)std::lround(255 * (1 - std::sin(kPi * x))) : 0; },
         [](float x) { return x < 0.5f ? 0 : (int)std::lround(255 * (x - 0.5f) * 2 * (x - 0.5f) * 2); }},
        // The plain fade over black.
        {80, 25, [](float) { return 0; }, [](float x) { return (int)std::lround(255 * x); }},
        // Cut: the new page at once.
        {60, 25, [](float) { return 0; }, [](float) { return 255; }},
    };
    Harness h;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        auto s = h.Start((WORD)c.kind);
        ASSERT_EQ(c.frames, s->GetTotalFrames());
        for (int frame = 1; frame <= c.frames; frame++)
        {
            ASSERT_EQ(frame == c.frames ? 2 : 1, h.Frame(*s, frame)) << frame;
            const float x = s->GetProgress();
            EXPECT_FLOAT_EQ(x, (float)frame / c.frames);
            const DWORD p = h.Pixel(500, 375);
            EXPECT_NEAR(R(p), c.red(x), 2) << "frame " << frame;
            EXPECT_NEAR(B(p), c.blue(x), 2) << "frame " << frame;
        }
        h.lamp.Show(kRed);
        h.canvas.Update(&h.stage);
    }
}

// The cover from the top: the new page slides down over the old one, whose first row showing
// is the top plus 750 sin(x pi / 2).
TEST(PageSwitch, ACoverSlidesTheNewPageInByTheSine)
{
    Harness h;
    auto s = h.Start(9);
    for (int frame = 1; frame < 25; frame++)
    {
        h.Frame(*s, frame);
        const float x = s->GetProgress();
        const int expected = (int)std::lround(750 * std::sin(x * kPi / 2));
        int firstRed = 750;
        for (int y = 0; y < 750; y++)
            if (R(h.Pixel(500, y)) > 128)
            {
                firstRed = y;
                break;
            }
        EXPECT_NEAR(firstRed, expected, 1) << "frame " << frame;
    }
}

// The dissolve: pieces of the new page land cell by cell at random, their share of the area
// following the progress and never shrinking.
TEST(PageSwitch, ADissolveCoversItsShareAndKeepsWhatLanded)
{
    Harness h;
    auto s = h.Start(19);
    ASSERT_NE(nullptr, s->GetCells());
    double last = 0;
    for (int frame = 1; frame <= 25; frame++)
    {
        h.Frame(*s, frame);
        long blue = 0, all = 0;
        for (int y = 2; y < 750; y += 5)
            for (int x = 2; x < 1000; x += 5)
            {
                all++;
                blue += B(h.Pixel(x, y)) > 128 ? 1 : 0;
            }
        const double share = (double)blue / all;
        EXPECT_NEAR(share, s->GetProgress(), 0.05) << "frame " << frame;
        EXPECT_GE(share, last) << "frame " << frame;
        last = share;
    }
    EXPECT_EQ(1.0, last);
}

// Duration byte 0 is 25 frames; the fades through a colour take twice the duration, the
// opening cells a quarter more; the delay adds its frames on top.
TEST(PageSwitch, FrameCountsFollowTheKindAndTheDelay)
{
    struct Case
    {
        WORD effect;
        WORD next;
        int frames;
        int delay;
    };
    const Case cases[] = {
        {0x0014, 0, 25, 0},      {0x0A14, 0, 10, 0},     {0x0012, 0, 50, 0},    {0x0A15, 0, 20, 0},
        {0x0011, 0, 31, 0},      {0x0024, 0, 31, 0},     {0x0825, 0, 10, 0},    {0x0026, 0, 31, 0},
        {0x0027, 0, 31, 0},      {0x0013, 0, 25, 0},     {0x0014, 5 << 10, 30, 5},
        {0x0014, 0x3C00 | 0x0300 | 0x3F, 40, 15},
    };
    for (const Case& c : cases)
    {
        elfPageSwitch s(Showing(zRect(0, 0, 1000, 750)), Showing(zRect(0, 0, 1000, 750)), c.effect, c.next);
        EXPECT_EQ(c.frames, s.GetTotalFrames()) << std::hex << c.effect << " " << c.next;
        EXPECT_EQ(c.delay, s.GetDelay()) << std::hex << c.effect << " " << c.next;
    }
}

// Frames are counted, not timed: a frame number seen again does nothing; inside the delay only
// the first frame draws, at progress 0; the last one answers 2.
TEST(PageSwitch, FramesAreCountedNotTimed)
{
    elfPageSwitch s(Showing(zRect(0, 0, 100, 100)), Showing(zRect(0, 0, 100, 100)), 0x0514, 3 << 10);
    ASSERT_EQ(8, s.GetTotalFrames());
    EXPECT_EQ(1, s.NextFrame(40));
    EXPECT_EQ(0.0f, s.GetProgress());
    EXPECT_EQ(0, s.NextFrame(40)) << "the same frame again";
    EXPECT_EQ(1, s.GetStep());
    EXPECT_EQ(0, s.NextFrame(41));
    EXPECT_EQ(0, s.NextFrame(45)) << "a late frame is one step";
    EXPECT_EQ(3, s.GetStep());
    EXPECT_EQ(0.0f, s.GetProgress());
    EXPECT_EQ(1, s.NextFrame(46));
    EXPECT_FLOAT_EQ(0.2f, s.GetProgress());
    for (int f = 47; f < 50; f++)
        EXPECT_EQ(1, s.NextFrame(f));
    EXPECT_EQ(2, s.NextFrame(50));
    EXPECT_EQ(1.0f, s.GetProgress());
}

// The area: the old page's part of its view, joined with the new one's; a side without a page
// adds nothing, and with no page on either side the effect is skipped.
TEST(PageSwitch, TheAreaIsWhatThePagesShowOfTheirViews)
{
    elfPageSwitch::Side old = Showing(zRect(-100, 50, 600, 700));
    elfPageSwitch::Side sub = Showing(zRect(200, 0, 1200, 400));
    elfPageSwitch both(old, sub, 0x14, 0);
    EXPECT_EQ(zRect(0, 0, 1000, 700), both.GetArea());
    sub.hasPage = 0;
    elfPageSwitch oldOnly(old, sub, 0x14, 0);
    EXPECT_EQ(zRect(0, 50, 600, 700), oldOnly.GetArea());
    old.hasPage = 0;
    elfPageSwitch none(old, sub, 0x14, 0);
    EXPECT_EQ(zRect(0, 0, 0, 0), none.GetArea());
    EXPECT_EQ(0, none.GetCols());
}

// The diagonal sweeps seed the left column and top row and copy along the diagonals; the
// circles open from the middle. Every entry lies in [-0.5, 0.25].
TEST(PageSwitch, CellTablesRunAlongTheirDiagonals)
{
    const elfPageSwitch::Side page = Showing(zRect(0, 0, 150, 75));
    for (int kind : {17, 36, 37, 38, 39})
    {
        elfPageSwitch s(page, page, (WORD)kind, 0);
        const int cols = s.GetCols(), rows = s.GetRows();
        // Cells of min(150 / 15, 75 / 15) = 5 pixels, one more each way.
        ASSERT_EQ(31, cols) << kind;
        ASSERT_EQ(16, rows) << kind;
        const float* cell = s.GetCells();
        ASSERT_NE(nullptr, cell);
        for (int i = 0; i < cols * rows; i++)
        {
            EXPECT_GE(cell[i], -0.5f - 1e-6f) << kind << " " << i;
            EXPECT_LE(cell[i], 0.25f + 1e-6f) << kind << " " << i;
        }
        auto at = [&](int r, int c) { return cell[r * cols + c]; };
        if (kind == 36 || kind == 39)
        {
            EXPECT_EQ(at(3, 5), at(4, 6)) << kind;
            EXPECT_EQ(at(0, 0), at(7, 7)) << kind;
        }
        if (kind == 37 || kind == 38)
        {
            EXPECT_EQ(at(3, 5), at(4, 4)) << kind;
            EXPECT_EQ(at(0, 15), at(7, 8)) << kind;
        }
        // The highest entry (the first cell to open) is the corner the sweep starts from: the
        // last seed (value 1) or, reversed, the first (1 - 1 / n).
        const int firstRow = kind == 39 || kind == 37 ? rows - 1 : 0;
        const int firstCol = kind == 36 || kind == 37 ? cols - 1 : 0;
        const float top = kind == 39 || kind == 37 ? (1 - 1.0f / (cols + rows - 1)) * 0.75f - 0.5f : 0.25f;
        if (kind != 17)
        {
            EXPECT_FLOAT_EQ(top, at(firstRow, firstCol)) << kind;
            EXPECT_EQ(top, *std::max_element(cell, cell + cols * rows)) << kind;
        }
        if (kind == 17)
        {
            EXPECT_GT(at(rows / 2, cols / 2), at(0, 0) + 0.7f) << "the middle opens first";
            EXPECT_NEAR(at(0, 0), -0.5f, 1e-5f);
        }
    }
}

// A centre band on a portrait area still spans the whole height; the combs at a progress
// that truncates to no offset show only the old page.
TEST(PageSwitch, BandsAndCombsAtTheirEdges)
{
    Harness h;
    {
        auto s = h.Start(35, 0, zRect(350, 0, 650, 750));
        for (int f = 1; f <= 12; f++)
            h.Frame(*s, f);
        EXPECT_GT(B(h.Pixel(500, 1)), 200);
        EXPECT_GT(B(h.Pixel(500, 748)), 200);
        EXPECT_GT(R(h.Pixel(352, 375)), 200) << "the band has not reached the sides";
        EXPECT_EQ(0u, h.Pixel(100, 375) & 0xFFFFFF) << "black beside the area";
    }
    for (int kind : {7, 8})
    {
        h.lamp.Show(kRed);
        h.canvas.Update(&h.stage);
        // Ten pixels wide and tall: the first frame's offset 10 sin(pi / 50) truncates to 0.
        auto s = h.Start((WORD)kind, 0, zRect(0, 0, 10, 10));
        h.Frame(*s, 1);
        ASSERT_GT(s->GetProgress(), 0.0f);
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 10; x++)
                EXPECT_EQ(kRed, h.Pixel(x, y) | 0xFF000000) << kind << " at " << x << "," << y;
    }
}

// Every kind, on areas of 0 x 0 and 10 x 3 (grids whose side would be 0), plays to its end
// without a fault; the empty area shows the new page as it is.
TEST(PageSwitch, TinyAndEmptyAreasPlayEveryKind)
{
    Harness h;
    for (const zRect& page : {zRect(0, 0, 0, 0), zRect(0, 0, 10, 3)})
        for (int kind = 0; kind <= 81; kind++)
        {
            h.lamp.Show(kRed);
            h.canvas.Update(&h.stage);
            auto s = h.Start((WORD)kind, 0, page);
            int frame = 0, r = 0;
            while ((r = h.Frame(*s, ++frame)) != 2)
                ASSERT_LT(frame, 100) << kind;
            if (page.Width() == 0)
            {
                EXPECT_EQ(kBlue, h.Pixel(500, 375) | 0xFF000000) << kind;
            }
            EXPECT_EQ(kBlue, h.Pixel(1, 1) | 0xFF000000) << kind;
        }
}

// Each kind half-way, as a picture (test-output/transition-<kind>-<frame>.png): the shapes
// and sectors leave both pages showing, and every kind ends on the new page alone.
TEST(PageSwitch, EveryKindShowsBothPagesOnTheWayAndEndsOnTheNewOne)
{
    Harness h;
    for (int kind = 0; kind <= 58; kind++)
    {
        SCOPED_TRACE(kind);
        h.lamp.Show(kRed);
        h.canvas.Update(&h.stage);
        auto s = h.Start((WORD)(kind == 58 ? 80 : kind));
        const int half = s->GetTotalFrames() / 2;
        int frame = 0;
        while (++frame < half)
            h.Frame(*s, frame);
        ASSERT_EQ(1, h.Frame(*s, frame));
        h.Save(kind == 58 ? 80 : kind, frame);
        long red = 0, blue = 0;
        for (int y = 3; y < 750; y += 7)
            for (int x = 3; x < 1000; x += 7)
            {
                const DWORD p = h.Pixel(x, y);
                red += R(p) > 200 && B(p) < 55;
                blue += B(p) > 200 && R(p) < 55;
            }
        // Fades mix the colours instead; nothing and the cut show one page.
        const bool mixes = kind == 18 || kind == 20 || kind == 21 || kind == 58 || kind == 22;
        if (!mixes && kind != 0)
        {
            EXPECT_GT(blue, 0);
            EXPECT_GT(red, 0);
        }
        while (h.Frame(*s, ++frame) != 2)
        {
        }
        for (POINT p : {POINT{1, 1}, POINT{500, 375}, POINT{998, 748}})
            EXPECT_EQ(kBlue, h.Pixel(p.x, p.y) | 0xFF000000) << p.x << "," << p.y;
    }
}

// A show starts on black: when the page left is the blank page, whatever a render pass last
// drew of it (here the red picture), the first page comes in from black, over the same frames.
TEST(PageSwitch, FromTheBlankPageTheOldPictureIsBlack)
{
    for (int blank : {0, 1})
    {
        Harness h;
        elfPageSwitch::Side left = Showing(zRect(0, 0, 1000, 750));
        left.blank = blank;
        elfPageSwitch s(left, left, 0x14, 0);
        ASSERT_EQ(1, s.Prepare(&h.canvas));
        EXPECT_EQ(1, s.IsReady());
        h.lamp.Show(kBlue);
        h.canvas.Update(&h.stage);
        ASSERT_EQ(1, h.Frame(s, 1));
        const DWORD first = h.Pixel(500, 375) | 0xFF000000;
        EXPECT_EQ(blank ? 0 : 255, R(first)) << blank << std::hex << " " << first;
        EXPECT_LT(B(first), 8) << blank << std::hex << " " << first;
        EXPECT_EQ(25, s.GetTotalFrames());
    }
}

// A switch whose canvas has no device cannot be prepared; without a snapshot the old page is
// black, and without a composed page nothing is drawn.
TEST(PageSwitch, NoDeviceNoSnapshot)
{
    esStage stage;
    esStageCanvas canvas(&stage);
    elfPageSwitch s(Showing(zRect(0, 0, 10, 10)), Showing(zRect(0, 0, 10, 10)), 0x14, 0);
    EXPECT_EQ(0, s.Prepare(&canvas));
    EXPECT_EQ(0, s.IsReady());
    EXPECT_EQ(0, s.Render(&canvas));
    EXPECT_EQ(0, s.Render(nullptr));
}

namespace
{
// The test scene, counting the transitions the stage drops.
class DroppingScene : public stagetest::TestScene
{
public:
    void RemovePageSwitch() override { dropped++; }
    int dropped = 0;
};
} // namespace

// The stage takes the transition's snapshot when the page becomes active; without a paint
// device (the show not started) it cannot, and drops the transition rather than leave the
// pages waiting for one that never plays.
TEST(PageSwitch, TheStagePreparesTheTransitionOrDropsIt)
{
    HWND hwnd = playtest::PlayWindow(64, 48);
    stagetest::TestWindow window(hwnd);
    esDocument doc(nullptr);
    DroppingScene scene;
    D2DDeviceContext device;
    ASSERT_EQ(1, device.Create(hwnd, 96));
    device.Resize(1);
    {
        esStage stage(&window, &doc, &scene);
        elfPageSwitch early(Showing(zRect(0, 0, 64, 48)), Showing(zRect(0, 0, 64, 48)), 0x14, 0);
        stage.OnPageActive(nullptr, &early);
        EXPECT_EQ(1, scene.dropped);
        EXPECT_EQ(0, early.IsReady());

        ASSERT_EQ(1, stage.DoPlay(&device, 0));
        elfPageSwitch later(Showing(zRect(0, 0, 64, 48)), Showing(zRect(0, 0, 64, 48)), 0x14, 0);
        stage.OnPageActive(nullptr, &later);
        EXPECT_EQ(1, scene.dropped) << "a prepared transition stays";
        EXPECT_EQ(1, later.IsReady());
        stage.OnPageActive(nullptr, nullptr);
        EXPECT_EQ(1, scene.dropped);
        stage.Exit();
    }
    device.Destroy();
    DestroyWindow(hwnd);
}
