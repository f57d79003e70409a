// PDF export: a 50-page document (text in two fonts, 20 JPEG pictures, gradient and texture
// fills) drawn through egPdfGraphics and saved, beside cairo's own PDF surface drawing the same
// content (the JPEGs given with their encoded bytes) and finishing its file, in the same run.
// Targets: time within 1.5x of cairo's, file size within 1.25x. The last entry prints both
// ratios as counters. Our save is durable (the file and its folder are synced before it
// replaces the target), cairo's is not; a second time figure sets ours beside cairo's file
// synced the same way.
#include <benchmark/benchmark.h>

#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egimagecache.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egresource.h"
#include "testsupport/jpegfiles.h"
#include "testsupport/logfont.h"
#include "testsupport/testsupport.h"

#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::Logfont;

// Two pictures a page over 50 pages make 100 draws, so each of the 20 pictures is drawn five
// times. The file sizes therefore depend on whether a writer stores a repeated picture once or at
// every use.
constexpr int kPages = 50;
constexpr int kPictures = 20;
// Logical units per point.
constexpr double kUnits = 10160.0 / 72.0;

// Must stay plain ASCII: WriteCairo makes its UTF-8 by casting each character to char.
const char16_t* const kLatin = u"The quick brown fox jumps over the lazy dog 0123456789";
// WriteCairo encodes each character as exactly three UTF-8 bytes, so the text must keep to U+0800
// and above, with no surrogate pairs.
const char16_t* const kChinese = u"敏捷的棕色狐狸跳过了那只懒狗";

// One JPEG in the forms the two writers need: the image and its source for WriteOurs, the pixel
// surface for WriteCairo.
struct Picture
{
    // The cairo surface points at these bytes without copying them, so they must not change or
    // move while the surface lives.
    std::vector<unsigned char> jpeg;
    eg_gi::eg_orgimg* stored = nullptr;
    std::unique_ptr<Gdiplus::Image> image;
    std::unique_ptr<eg_gi::egImgSrc> source;
    cairo_surface_t* surface = nullptr;
};

// Returns a new movable block holding a copy of the bytes. The constructor below makes one for the
// stored picture and another for the stream, since the stream takes its block over.
HGLOBAL BlockOf(const std::vector<unsigned char>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

struct Content
{
    Content() : texture(32, 32, Gdiplus::PixelFormat32bppARGB)
    {
        for (int i = 0; i < kPictures; i++)
        {
            Picture& p = pictures[i];
            // Widths run from 240 to 392 in steps of 8, so no two pictures are the same size.
            const int w = 240 + 8 * i, h = 180;
            p.jpeg = testsupport::MakeJpeg(testsupport::JpegKind::Rgb, w, h, 85);
            p.stored = new eg_gi::eg_orgimg(BlockOf(p.jpeg));
            p.stored->AddRef();
            p.source = std::make_unique<eg_gi::egImgSrc>(p.stored);
            IStream* stream = nullptr;
            // TRUE hands the block to the stream, which frees it with its last reference; nothing
            // here may free it.
            CreateStreamOnHGlobal(BlockOf(p.jpeg), TRUE, &stream);
            p.image.reset(Gdiplus::Image::FromStream(stream));
            stream->Release();
            // cairo gets the decoded pixels and, beside them, the JPEG bytes to embed.
            p.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
            // cairo requires a flush before its pixels are written directly and a mark_dirty
            // afterwards, or it may go on using what it held before.
            cairo_surface_flush(p.surface);
            auto* bitmap = static_cast<Gdiplus::Bitmap*>(p.image.get());
            unsigned char* data = cairo_image_surface_get_data(p.surface);
            // cairo chooses the row stride in bytes, so the row offset is added to the byte
            // pointer before the cast to 32-bit pixels.
            const int stride = cairo_image_surface_get_stride(p.surface);
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                {
                    Gdiplus::Color c;
                    bitmap->GetPixel(x, y, &c);
                    ((uint32_t*)(data + y * stride))[x] = 0xFF000000u | c.GetValue();
                }
            cairo_surface_mark_dirty(p.surface);
            // Attached after the last pixel write, because the JPEG has to stand for the surface's
            // final contents. The null destroy callback leaves the bytes owned by p.jpeg.
            cairo_surface_set_mime_data(p.surface, CAIRO_MIME_TYPE_JPEG, p.jpeg.data(), p.jpeg.size(), nullptr, nullptr);
        }
        // The largest values are 120 + 4 * 31 = 244 and 90 + 5 * 31 = 245, so neither channel
        // wraps in its byte.
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                texture.SetPixel(x, y, Gdiplus::Color(255, (BYTE)(120 + 4 * x), (BYTE)(90 + 5 * y), 160));
        textureSource.Write(1, [](zArchive& ar) { ar.WriteInt32(7); });
        textureSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 32, 32);
        cairo_surface_flush(textureSurface);
        unsigned char* data = cairo_image_surface_get_data(textureSurface);
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
            {
                Gdiplus::Color c;
                texture.GetPixel(x, y, &c);
                ((uint32_t*)(data + y * cairo_image_surface_get_stride(textureSurface)))[x] = c.GetValue();
            }
        cairo_surface_mark_dirty(textureSurface);
    }
    // The surfaces go in the destructor's body, before the members are destroyed, so none outlives
    // the JPEG bytes it points at.
    ~Content()
    {
        for (Picture& p : pictures)
        {
            cairo_surface_destroy(p.surface);
            p.stored->Release();
        }
        cairo_surface_destroy(textureSurface);
    }

    Picture pictures[kPictures];
    Gdiplus::Bitmap texture;
    eg_gi::egImgSrc textureSource;
    cairo_surface_t* textureSurface = nullptr;
};

// Built on the first call and shared by every run. Run calls this before its clock starts, so
// decoding and pixel copying are never timed.
Content& TheContent()
{
    static Content content;
    return content;
}

struct Result
{
    double seconds = 0;
    double bytes = 0;
};
// Filled by Run and read by BM_PdfExportRatios. The library may call a benchmark several times
// while it settles the iteration count; each call overwrites the result, so the last one stays.
Result g_ours, g_cairo, g_cairoSynced;

// Opening at the end makes the first tellg the size. A file that cannot be opened counts as 0.
long FileSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? (long)in.tellg() : 0;
}

// Glyph positions spaced by a fixed advance per character (the same on both sides).
std::vector<Gdiplus::PointF> Row(const std::u16string& text, float x, float y, float advance)
{
    // With x at 50 points and an advance of 6, the third character lands at 62 points.
    std::vector<Gdiplus::PointF> at;
    for (size_t i = 0; i < text.size(); i++)
        at.emplace_back(x + advance * (float)i, y);
    return at;
}

void WriteOurs(const std::string& path)
{
    Content& c = TheContent();
    eg_pdf::pdfDocument doc;
    // Sources are entered under the image's address before any page is drawn. The egImage and the
    // texture brush below are made from those same pointers.
    for (Picture& p : c.pictures)
        doc.GetImageSourceCache().SetAt(p.image.get(), *p.source);
    doc.GetImageSourceCache().SetAt(&c.texture, c.textureSource);
    testsupport::DibSurface dc(8, 8);
    eg_graphics::egPdfGraphics g(dc.dc());
    LOGFONTW latinLf = Logfont(u"Liberation Serif", (int)(12 * kUnits)), chineseLf = Logfont(u"WenQuanYi Micro Hei", (int)(12 * kUnits));
    eg_graphics::egFont latin(&latinLf), chinese(&chineseLf);
    eg_graphics::egSolidBrush ink(Gdiplus::Color(0xFF000000));
    // The ramp spans x from 50 to 250 points, the same as the rectangle it fills and as cairo's
    // ramp.
    eg_graphics::egLinearGradientBrush ramp(Gdiplus::RectF((float)(50 * kUnits), 0, (float)(200 * kUnits), 10), 0xFFFF0000,
                                            0xFF0000FF, 0);
    eg_graphics::egTextureBrush tiles(&c.texture);
    // Makes one texture pixel one point, as in cairo's pattern, so a 32-pixel tile repeats about
    // six times across the 200-point rectangle.
    tiles.ScaleTransform((float)kUnits, (float)kUnits);
    const std::u16string latinText(kLatin), chineseText(kChinese);
    for (int n = 0; n < kPages; n++)
    {
        eg_pdf::pdfPage* page = doc.AddPage();
        // A4 in millimetres; 210 / 25.4 * 72 gives the 595.2756 points that WriteCairo passes.
        page->SetPageSize(210, 297);
        g.StartPdfPage(page);
        for (int line = 0; line < 20; line++)
        {
            // Baselines run from 60 to 60 + 14 * 19 = 326 points, clear of the fills that begin at
            // 360.
            float y = (float)((60 + 14 * line) * kUnits);
            const bool east = line % 2 == 1;
            const std::u16string& text = east ? chineseText : latinText;
            std::vector<Gdiplus::PointF> at = Row(text, (float)(50 * kUnits), y, (float)((east ? 12 : 6) * kUnits));
            g.DrawDriverString((const WORD*)text.c_str(), (int)text.size(), east ? &chinese : &latin, &ink, at.data(), nullptr);
        }
        g.FillRectangle(&ramp, (float)(50 * kUnits), (float)(360 * kUnits), (float)(200 * kUnits), (float)(40 * kUnits));
        g.FillRectangle(&tiles, (float)(300 * kUnits), (float)(360 * kUnits), (float)(200 * kUnits), (float)(40 * kUnits));
        for (int k = 0; k < 2; k++)
        {
            // Page 0 takes pictures 0 and 1, page 9 takes 18 and 19, and page 10 starts again at
            // 0. WriteCairo uses the same rule, so both files show the same pictures on the same
            // pages.
            Picture& p = c.pictures[(2 * n + k) % kPictures];
            eg_graphics::egImage image(p.image.get());
            g.DrawImage(&image, (float)((50 + 260 * k) * kUnits), (float)(430 * kUnits), (float)(240 * kUnits),
                        (float)(180 * kUnits));
        }
        g.EndPdfPage();
    }
    doc.Save((const WCHAR*)testsupport::U16(path).c_str());
}

// Works directly in points, so its coordinates are those of WriteOurs without kUnits. A change to
// either layout must be made in both, or the ratios compare different content.
void WriteCairo(const std::string& path)
{
    Content& c = TheContent();
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 595.2756, 841.8898);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(50, 0, 250, 0);
    cairo_pattern_add_color_stop_rgb(ramp, 0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(ramp, 1, 0, 0, 1);
    cairo_pattern_t* tiles = cairo_pattern_create_for_surface(c.textureSurface);
    cairo_pattern_set_extend(tiles, CAIRO_EXTEND_REPEAT);
    std::string latinUtf8, chineseUtf8;
    for (const char16_t* p = kLatin; *p; p++)
        latinUtf8 += (char)*p;
    // Three-byte UTF-8: the top 4 bits, then 6, then 6. The first character, U+654F, becomes E6 95
    // 8F.
    for (const char16_t* p = kChinese; *p; p++)
        chineseUtf8 += {(char)(0xE0 | (*p >> 12)), (char)(0x80 | ((*p >> 6) & 0x3F)), (char)(0x80 | (*p & 0x3F))};
    for (int n = 0; n < kPages; n++)
    {
        for (int line = 0; line < 20; line++)
        {
            const bool east = line % 2 == 1;
            cairo_select_font_face(cr, east ? "WenQuanYi Micro Hei" : "Liberation Serif", CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 12);
            // Set again for text because the source carries over from page to page: after the
            // first page it would still be the tile pattern.
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_move_to(cr, 50, 60 + 14 * line);
            cairo_show_text(cr, east ? chineseUtf8.c_str() : latinUtf8.c_str());
        }
        cairo_set_source(cr, ramp);
        cairo_rectangle(cr, 50, 360, 200, 40);
        cairo_fill(cr);
        cairo_set_source(cr, tiles);
        cairo_rectangle(cr, 300, 360, 200, 40);
        cairo_fill(cr);
        for (int k = 0; k < 2; k++)
        {
            Picture& p = c.pictures[(2 * n + k) % kPictures];
            // Keeps the translation and scale to this one picture; without the pair they would
            // build up over later drawing.
            cairo_save(cr);
            cairo_translate(cr, 50 + 260 * k, 430);
            // Stretches each picture to 240 x 180 points whatever its width: one 280 pixels wide
            // is scaled by 240 / 280, about 0.86, across and by 1 down.
            cairo_scale(cr, 240.0 / cairo_image_surface_get_width(p.surface), 180.0 / cairo_image_surface_get_height(p.surface));
            cairo_set_source_surface(cr, p.surface, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_show_page(cr);
    }
    cairo_pattern_destroy(ramp);
    cairo_pattern_destroy(tiles);
    cairo_destroy(cr);
    // Finishing writes out the rest of the file, so it must come before the file is synced or
    // measured.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// cairo's file, then the same syncs our save makes: the file and the folder that holds it.
void WriteCairoSynced(const std::string& path)
{
    WriteCairo(path);
    // The file comes first, then its folder, found by cutting the path at its last slash. The path
    // must therefore contain one.
    for (const std::string& name : {path, path.substr(0, path.rfind('/'))})
    {
        // A folder cannot be opened for writing, and fsync accepts a read-only descriptor.
        const int fd = open(name.c_str(), O_RDONLY);
        // Stops the program rather than report a time that leaves out a sync.
        if (fd < 0) std::abort();
        fsync(fd);
        close(fd);
    }
}

// Times the writer with its own clock, because the ratios entry needs the mean afterwards. Each
// iteration writes to the same path, so the size is that of the last file.
template <class F> void Run(benchmark::State& state, F write, Result& result, const char* name)
{
    TheContent();
    testsupport::TempDir dir("benchpdf");
    const std::string path = dir.Native(name);
    double total = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        write(path);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    result.seconds = total / (double)state.iterations();
    result.bytes = (double)FileSize(path);
    // When the variable names a folder, the last file is copied there for a look, after the timing
    // is over.
    if (const char* keep = std::getenv("BENCH_PDF_KEEP")) std::ofstream(std::string(keep) + "/" + name, std::ios::binary) << std::ifstream(path, std::ios::binary).rdbuf();
    state.counters["bytes"] = result.bytes;
    // Counts pages, so the reported items per second are pages per second.
    state.SetItemsProcessed(state.iterations() * kPages);
}

void BM_PdfExportEgPdfGraphics(benchmark::State& state)
{
    Run(state, WriteOurs, g_ours, "ours.pdf");
}

void BM_PdfExportCairo(benchmark::State& state)
{
    Run(state, WriteCairo, g_cairo, "cairo.pdf");
}

void BM_PdfExportCairoSynced(benchmark::State& state)
{
    Run(state, WriteCairoSynced, g_cairoSynced, "cairo-synced.pdf");
}

// Targets: time_ratio at most 1.5, size_ratio at most 1.25.
void BM_PdfExportRatios(benchmark::State& state)
{
    // Needs the three other entries to have run earlier in this process; one left out by a filter
    // leaves zeros here.
    const Result ours = g_ours, cairo = g_cairo, synced = g_cairoSynced;
    for (auto _ : state)
        benchmark::ClobberMemory();
    // A ratio of 0 means cairo's figure is missing, not that the target was met. With 30 ms
    // against 20 ms it is 1.5, just on target.
    const double time = cairo.seconds > 0 ? ours.seconds / cairo.seconds : 0;
    const double size = cairo.bytes > 0 ? ours.bytes / cairo.bytes : 0;
    state.counters["time_ratio"] = benchmark::Counter(time);
    state.counters["size_ratio"] = benchmark::Counter(size);
    std::printf("pdf export: time %.3f ms vs cairo %.3f ms (ratio %.2f, target 1.5); size %.0f vs %.0f bytes (ratio %.2f, target 1.25)\n",
                ours.seconds * 1000, cairo.seconds * 1000, time, ours.bytes, cairo.bytes, size);
    const double durable = synced.seconds > 0 ? ours.seconds / synced.seconds : 0;
    state.counters["time_ratio_synced"] = benchmark::Counter(durable);
    std::printf("pdf export, both saves synced to disk: %.3f ms vs cairo %.3f ms (ratio %.2f, target 1.5)\n",
                ours.seconds * 1000, synced.seconds * 1000, durable);
}
} // namespace

// Benchmarks run in the order they are registered, so the ratios entry has to stay last.
BENCHMARK(BM_PdfExportEgPdfGraphics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfExportCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfExportCairoSynced)->Unit(benchmark::kMillisecond);
// There is nothing to time here; a fixed single iteration keeps the library from calling it
// repeatedly to settle a count, which would print the lines again.
BENCHMARK(BM_PdfExportRatios)->Iterations(1);
