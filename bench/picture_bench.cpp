// Colouring a picture by its display attributes: a 4000 x 3000 bitmap is built with a tint,
// darkening tone, contrast, brightness and half opacity (every pixel goes through the tint
// tables and its alpha is scaled), beside a memcpy of the same 48 MB of pixels in the same run.
// Each build colours a fresh opaque copy, as drawing does (the copy is not timed).
// BM_ColourRatio reports colouring / memcpy (target: at most 20).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "document/brushes/esbufmap.h"

namespace
{
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Writes the opaque test picture into the bitmap: every build colours a fresh copy of a
// picture, as drawing does, never the result of the previous build.
void Paint(Gdiplus::Bitmap* bitmap)
{
    Gdiplus::Rect all(0, 0, kWidth, kHeight);
    Gdiplus::BitmapData bits{};
    bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &bits);
    for (int y = 0; y < kHeight; y++)
    {
        auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(bits.Scan0) + (ptrdiff_t)y * bits.Stride);
        for (int x = 0; x < kWidth; x++)
            row[x] = 0xFF000000u | (DWORD)((x * 255 / kWidth) << 16) | (DWORD)((y * 255 / kHeight) << 8) |
                     (DWORD)((x + y) & 0xFF);
    }
    bitmap->UnlockBits(&bits);
}

Gdiplus::Bitmap* Picture()
{
    auto* bitmap = new Gdiplus::Bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppARGB);
    Paint(bitmap);
    return bitmap;
}

ES_IMAGE_ATTRIB Tinted()
{
    ES_IMAGE_ATTRIB a;
    a.flags = 0x00A09001; // darken, brightness 0xA0, contrast 0x90
    a.color = 0xFF3366CC;
    return a;
}

template <class Fn> double Seconds(Fn fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Colour(benchmark::State& state)
{
    esBufMap map(Picture());
    const ES_IMAGE_ATTRIB a = Tinted();
    for (auto _ : state)
    {
        state.PauseTiming();
        Paint(map.GetBitmap());
        state.ResumeTiming();
        map.Build(&a, 128);
        benchmark::DoNotOptimize(map.GetBitmap());
    }
}
BENCHMARK(BM_Colour)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state)
{
    std::vector<DWORD> from((size_t)kWidth * kHeight, 0xFF808080u), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(DWORD));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

// Both in turn per iteration; the ratio of the sums.
void BM_ColourRatio(benchmark::State& state)
{
    esBufMap map(Picture());
    const ES_IMAGE_ATTRIB a = Tinted();
    std::vector<DWORD> from((size_t)kWidth * kHeight, 0xFF808080u), to(from.size());
    double ours = 0, copy = 0;
    for (auto _ : state)
    {
        Paint(map.GetBitmap());
        ours += Seconds([&] { map.Build(&a, 128); });
        copy += Seconds([&] {
            std::memcpy(to.data(), from.data(), from.size() * sizeof(DWORD));
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
    }
    state.counters["colour_over_memcpy"] = copy > 0 ? ours / copy : 0;
}
BENCHMARK(BM_ColourRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
