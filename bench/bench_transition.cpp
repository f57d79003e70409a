// The page-transition player at full HD through the platform's GDI, beside pixman doing the same
// per-frame work in the same run: a constant-alpha blend over the old page (fade, 20), a copy
// clipped to a growing ellipse (circle, 29), and random blocks copied across (dissolve, 19).
// Each iteration plays one whole transition of 25 steps on a manual clock (no frame waits), the
// same frames on both sides ("frames" per iteration), so the ratio of the times is the ratio of
// one frame's.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/slideshow/epswitchroleion.h"
#include "base/znocopy.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kW = 1920, kH = 1080, kSteps = 25;
constexpr double kPi = 3.14159265358979323846;

class Pages
{
public:
    Pages() : m_target(kW, kH)
    {
        m_dc.Attach(m_target.dc());
        for (auto [bitmap, colour] : {std::pair{&m_from, RGB(200, 40, 30)}, std::pair{&m_to, RGB(30, 60, 220)}})
        {
            // The bitmap is made from the target's DC, because a fresh memory DC holds a
            // monochrome bitmap and would give a monochrome page.
            bitmap->Attach(::CreateCompatibleBitmap(m_target.dc(), kW, kH));
            HDC dc = ::CreateCompatibleDC(m_target.dc());
            HGDIOBJ old = ::SelectObject(dc, (HBITMAP)*bitmap);
            HBRUSH brush = ::CreateSolidBrush(colour);
            const RECT all{0, 0, kW, kH};
            ::FillRect(dc, &all, brush);
            ::DeleteObject(brush);
            ::SelectObject(dc, old);
            ::DeleteDC(dc);
        }
        PlatformClockSetManual(1000);
    }
    ~Pages()
    {
        PlatformClockSetReal();
        // The DC is the surface's own. Without the detach, the CDC destructor would delete it
        // before m_target is destroyed.
        m_dc.Detach();
    }
    Z_NO_COPY(Pages);

    // Plays one whole transition with a fresh player and returns the number of frames its observer
    // was told of. Making the player and preparing it are therefore part of the measured time.
    int Play(int effect)
    {
        epSwitchRoleion player;
        const RECT area{0, 0, kW, kH};
        player.Prepare(&m_dc, area, area, &m_from, &m_to);
        int frames = 0;
        player.SetFrameObserver([&frames](int) { ++frames; });
        player.Play(&m_dc, effect, kSteps);
        return frames;
    }

private:
    testsupport::DibSurface m_target;
    CDC m_dc;
    CBitmap m_from, m_to;
};

void Gdi(benchmark::State& state, int effect)
{
    Pages pages;
    long long frames = 0;
    for (auto _ : state) frames += pages.Play(effect);
    // kAvgIterations divides the total by the iterations: 260 frames over 10 iterations show as
    // 26.
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kAvgIterations);
}

// The same work in pixman: images of the same size and format, one composite per copy or blend.
struct PixmanPages
{
    // The pixels live in these vectors and the images only point into them, so a vector must not
    // be resized once its image exists.
    std::vector<uint32_t> bits[4];
    pixman_image_t* from;
    pixman_image_t* to;
    pixman_image_t* mem;
    pixman_image_t* target;
    PixmanPages()
    {
        pixman_image_t** images[4] = {&from, &to, &mem, &target};
        const uint32_t fill[4] = {0xFFC8281E, 0xFF1E3CDC, 0xFF000000, 0xFF000000};
        for (int i = 0; i < 4; ++i)
        {
            bits[i].assign((size_t)kW * kH, fill[i]);
            *images[i] = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, bits[i].data(), kW * 4);
        }
    }
    ~PixmanPages()
    {
        for (pixman_image_t* image : {from, to, mem, target}) pixman_image_unref(image);
    }
    Z_NO_COPY(PixmanPages);
    void Copy(pixman_image_t* src, pixman_image_t* dst, int x, int y, int w, int h)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, x, y, 0, 0, x, y, w, h);
    }
};

void PixmanFade(benchmark::State& state)
{
    PixmanPages p;
    pixman_color_t black{0, 0, 0, 0xFFFF};
    pixman_image_t* blackFill = pixman_image_create_solid_fill(&black);
    long long frames = 0;
    for (auto _ : state)
    {
        for (int i = 0; i <= kSteps; ++i, ++frames)
        {
            pixman_image_composite32(PIXMAN_OP_SRC, blackFill, nullptr, p.mem, 0, 0, 0, 0, 0, 0, kW, kH);
            p.Copy(p.from, p.mem, 0, 0, kW, kH);
            // Eased progress, 0 at step 0 and 1 at step 25. Step 10 gives 1 - cos(0.2 pi) = 0.191,
            // which rounds to the 8-bit alpha 49; times 257 that is 12593, and 255 becomes exactly
            // 0xFFFF.
            const double f = 1 - std::cos((double)i / kSteps * kPi / 2);
            pixman_color_t alpha{0, 0, 0, (uint16_t)((int)(255 * f + 0.5) * 257)};
            pixman_image_t* mask = pixman_image_create_solid_fill(&alpha);
            // The new page is opaque, so OVER through the mask gives alpha parts of it and 1 -
            // alpha parts of the old page already in mem.
            pixman_image_composite32(PIXMAN_OP_OVER, p.to, mask, p.mem, 0, 0, 0, 0, 0, 0, kW, kH);
            pixman_image_unref(mask);
            p.Copy(p.mem, p.target, 0, 0, kW, kH);
        }
    }
    pixman_image_unref(blackFill);
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kAvgIterations);
}

// The circle's clip as the painter builds it each frame: one span per row of the ellipse.
void PixmanCircle(benchmark::State& state)
{
    PixmanPages p;
    const int hw = kW / 2, hh = kH / 2, m = std::max(hw, hh);
    long long frames = 0;
    std::vector<pixman_box32_t> spans;
    for (auto _ : state)
    {
        for (int i = 0; i <= kSteps; ++i, ++frames)
        {
            p.Copy(p.from, p.mem, 0, 0, kW, kH);
            if (i < kSteps)
            {
                // Adding 1 to both the step and the count keeps s above 0 and below 1, so ry, a
                // divisor below, is not 0. Step 0 gives g = 82, rx = 82 and ry = 46. The factor
                // sqrt(2) is what an ellipse of the page's proportions needs to reach the corners.
                const double s = std::sin((double)(i + 1) / (kSteps + 1) * kPi / 2);
                const double g = std::lround(m * std::sqrt(2.0) * s);
                const double rx = std::lround(hw * g / m), ry = std::lround(hh * g / m);
                spans.clear();
                for (int y = std::max(0, (int)(hh - ry)); y < std::min(kH, (int)(hh + ry)); ++y)
                {
                    const double dy = (y + 0.5 - hh) / ry;
                    if (dy * dy >= 1) continue;
                    const double dx = rx * std::sqrt(1 - dy * dy);
                    // A pixel belongs to the span when its centre lies inside: an edge at 10.3
                    // starts at pixel 10, one at 10.7 at pixel 11. The right end is exclusive.
                    const int x0 = std::max(0, (int)std::ceil(hw - dx - 0.5)), x1 = std::min(kW, (int)std::ceil(hw + dx - 0.5));
                    if (x1 > x0) spans.push_back({x0, y, x1, y + 1});
                }
                pixman_region32_t clip;
                pixman_region32_init_rects(&clip, spans.data(), (int)spans.size());
                pixman_image_set_clip_region32(p.mem, &clip);
                p.Copy(p.to, p.mem, 0, 0, kW, kH);
                // The clip has to go before the next frame, whose copy of the old page must cover
                // the whole image. pixman keeps its own copy of the region, so the local one can
                // be freed on its own.
                pixman_image_set_clip_region32(p.mem, nullptr);
                pixman_region32_fini(&clip);
            }
            else
                p.Copy(p.to, p.mem, 0, 0, kW, kH);
            p.Copy(p.mem, p.target, 0, 0, kW, kH);
        }
    }
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kAvgIterations);
}

void PixmanDissolve(benchmark::State& state)
{
    PixmanPages p;
    // Here b is 21, with 92 columns and 52 rows, so N is 4784. The extra column and row take the
    // remainder: 1920 - 91 * 21 leaves 9 pixels, as does 1080 - 51 * 21.
    const int b = std::max(2, std::min(kW, kH) / 50), columns = kW / b + 1, N = columns * (kH / b + 1);
    long long frames = 0;
    std::vector<char> done;
    for (auto _ : state)
    {
        done.assign((size_t)N, 0);
        p.Copy(p.from, p.mem, 0, 0, kW, kH);
        unsigned seed = 1;
        int count = 0;
        for (int i = 0; i < kSteps; ++i, ++frames)
        {
            // Integer shares of N: 191 blocks after the first frame, and exactly N after the last,
            // so no block is left over.
            for (const int target = (i + 1) * N / kSteps; count < target; ++count)
            {
                int k;
                do
                {
                    // Unsigned wraparound is part of the generator. Fifteen bits reach 32767,
                    // above N, so every block can be drawn; a block already done leads to another
                    // draw. From seed 1 the first k is 41, at x = 861, y = 0.
                    seed = seed * 214013u + 2531011u;
                    k = (int)((seed >> 16) & 0x7FFF) % N;
                } while (done[(size_t)k]);
                done[(size_t)k] = 1;
                const int x = (k % columns) * b, y = (k / columns) * b;
                p.Copy(p.to, p.mem, x, y, std::min(b, kW - x), std::min(b, kH - y));
            }
            p.Copy(p.mem, p.target, 0, 0, kW, kH);
        }
    }
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kAvgIterations);
}

void GdiFade(benchmark::State& state) { Gdi(state, 20); }
void GdiCircle(benchmark::State& state) { Gdi(state, 29); }
void GdiDissolve(benchmark::State& state) { Gdi(state, 19); }

BENCHMARK(GdiFade)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanFade)->Unit(benchmark::kMillisecond);
BENCHMARK(GdiCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(GdiDissolve)->Unit(benchmark::kMillisecond);
BENCHMARK(PixmanDissolve)->Unit(benchmark::kMillisecond);
} // namespace
