// The texture page's list: a folder of 50 pictures (PNG and JPEG, 256 x 192) read into a
// texture list with its 80 x 80 thumbnails, as the first texture page of a run does, beside
// decoding the same files directly with the platform's codecs and scaling each into an 80 x 80
// cairo surface, in the same run (target: within 1.5x of the direct way).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <gdiplus.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/shape/epbrushimage.h"
#include "bench_ratio.h"
#include "document/canvas/esimage.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kTexCount = 50;
constexpr int kTexW = 256, kTexH = 192;
constexpr int kThumb = 80;

// Each channel is cast to a byte, so values wrap: with y = 100 and seed 5, green is 305 - 256 =
// 49. Alpha stays 255, so every pixel is opaque.
std::string TexEncoded(int kind, int seed)
{
    Gdiplus::Bitmap bitmap(kTexW, kTexH, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < kTexH; y++)
        for (int x = 0; x < kTexW; x++)
            bitmap.SetPixel(x, y, Gdiplus::Color(255, (BYTE)(x + seed), (BYTE)(y * 3 + seed), (BYTE)((x ^ y) + seed)));
    return testsupport::TakeBlockBytes(eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0));
}

// The folder, made once for the run.
struct TexFolder
{
    TexFolder()
    {
        // Even indexes become PNG and odd ones JPEG, 25 of each. Seeds run from 0 to 245 in steps
        // of 5 and never wrap past a byte, so no two files are generated from the same pixels.
        for (int i = 0; i < kTexCount; i++)
        {
            char name[32];
            const bool png = i % 2 == 0;
            std::snprintf(name, sizeof name, "t%02d.%s", i, png ? "png" : "jpg");
            dir.Write(name, TexEncoded(png ? 7 : 5, i * 5));
            files.push_back(dir.Path(name));
        }
    }
    testsupport::TempDir dir{"texbench"};
    std::vector<std::u16string> files;
};

// The files are written on the first call. Both benchmarks call this before their timed loop, so
// neither one's figures include the encoding.
TexFolder& Folder()
{
    static TexFolder folder;
    return folder;
}

void BM_TextureList(benchmark::State& state)
{
    const std::u16string path = testsupport::U16(Folder().dir.path());
    for (auto _ : state)
    {
        // A new list for every iteration, so nothing held by the previous list is reused; its
        // destruction is timed too.
        esImageList list;
        const int added = epLoadTextureFolder(path.c_str(), &list);
        if (added != kTexCount) state.SkipWithError("not every picture loaded");
        for (int i = 0; i < added; i++)
            if (!list.GetImage(i)->GetThumbnail()) state.SkipWithError("a picture without its thumbnail");
    }
}
BENCHMARK(BM_TextureList)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_DirectDecodeAndScale(benchmark::State& state)
{
    const std::vector<std::u16string>& files = Folder().files;
    for (auto _ : state)
        for (const std::u16string& file : files)
        {
            Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromFile(file.c_str());
            if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok)
            {
                delete bitmap;
                state.SkipWithError("no picture");
                return;
            }
            const int w = (int)bitmap->GetWidth(), h = (int)bitmap->GetHeight();
            Gdiplus::Rect all(0, 0, w, h);
            Gdiplus::BitmapData bits{};
            // Cairo's ARGB32 holds premultiplied colour, hence the PARGB lock format. The surface
            // made next draws straight from the locked pixels without copying them.
            bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &bits);
            cairo_surface_t* source = cairo_image_surface_create_for_data(
                static_cast<unsigned char*>(bits.Scan0), CAIRO_FORMAT_ARGB32, w, h, bits.Stride);
            cairo_surface_t* thumb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kThumb, kThumb);
            cairo_t* cr = cairo_create(thumb);
            // Each axis has its own factor, so the picture fills the square without keeping its
            // proportions: 80 / 256 = 0.3125 across and 80 / 192 = 0.4167 down.
            cairo_scale(cr, (double)kThumb / w, (double)kThumb / h);
            cairo_set_source_surface(cr, source, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_flush(thumb);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(thumb));
            cairo_surface_destroy(thumb);
            // The source surface borrows the locked memory, so it goes before UnlockBits, and the
            // bitmap is deleted last.
            cairo_surface_destroy(source);
            bitmap->UnlockBits(&bits);
            delete bitmap;
        }
}
BENCHMARK(BM_DirectDecodeAndScale)->Unit(benchmark::kMillisecond)->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    // Both names must match the functions registered with BENCHMARK above; renaming one means
    // changing its string here.
    return bench_ratio::RunAndCompare(argc, argv, "BM_TextureList", "BM_DirectDecodeAndScale", 1.5,
                                      "the texture list of 50 pictures against decoding and scaling them directly");
}
