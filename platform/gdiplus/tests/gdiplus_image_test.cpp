// Images: bitmaps over caller memory, LockBits conversions, drawing with attributes, the codecs
// by MIME type, damaged input, animations composed frame by frame.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

using namespace gptest;

namespace
{

// The encoder for a MIME type, as callers look it up.
bool EncoderFor(const char16_t* mime, CLSID* clsid)
{
    UINT num = 0, size = 0;
    if (GetImageEncodersSize(&num, &size) != Ok || size == 0) return false;
    std::vector<BYTE> block(size);
    ImageCodecInfo* info = reinterpret_cast<ImageCodecInfo*>(block.data());
    if (GetImageEncoders(num, size, info) != Ok) return false;
    for (UINT i = 0; i < num; ++i)
        if (std::u16string(info[i].MimeType) == mime)
        {
            *clsid = info[i].Clsid;
            return true;
        }
    return false;
}

struct TempFile
{
    TempFile(const char* ext)
    {
        char tmpl[] = "/tmp/gdiplus-test-XXXXXX";
        int fd = mkstemp(tmpl);
        close(fd);
        std::remove(tmpl);
        path = std::string(tmpl) + ext;
        for (char ch : path)
            wide += (char16_t)ch;
    }
    ~TempFile() { std::remove(path.c_str()); }
    std::string path;
    std::u16string wide;
};

// A picture with opaque and half-transparent areas.
std::unique_ptr<Bitmap> Sample()
{
    auto b = std::make_unique<Bitmap>(20, 10, PixelFormat32bppARGB);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            b->SetPixel(x, y, Color(x < 10 ? kRed : (y < 5 ? kBlue : 0x80008000)));
    return b;
}

} // namespace

TEST(GdiplusImage, NewBitmapIsTransparentAndSized)
{
    Bitmap b(7, 3, PixelFormat32bppARGB);
    ASSERT_EQ(Ok, b.GetLastStatus());
    EXPECT_EQ(ImageTypeBitmap, b.GetType());
    EXPECT_EQ(7u, b.GetWidth());
    EXPECT_EQ(3u, b.GetHeight());
    Color c;
    b.GetPixel(6, 2, &c);
    EXPECT_EQ(0u, c.GetValue());
    EXPECT_EQ(InvalidParameter, b.GetPixel(7, 0, &c));
    Bitmap bad(0, 5, PixelFormat32bppARGB);
    EXPECT_NE(Ok, bad.GetLastStatus());
    EXPECT_EQ(ImageTypeUnknown, bad.GetType());
}

TEST(GdiplusImage, LockBitsConvertsFormats)
{
    Bitmap b(4, 2, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color(0x80ff0000));
    b.SetPixel(3, 1, Color(kBlue));
    BitmapData data;
    Rect all(0, 0, 4, 2);
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data));
    EXPECT_EQ(16, data.Stride);
    const uint32_t* row = static_cast<const uint32_t*>(data.Scan0);
    EXPECT_EQ(0x80ff0000u, row[0]);
    EXPECT_EQ(WrongState, b.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data));
    b.UnlockBits(&data);

    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data));
    EXPECT_EQ(0x80800000u, static_cast<const uint32_t*>(data.Scan0)[0]);
    b.UnlockBits(&data);

    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeRead, PixelFormat24bppRGB, &data));
    EXPECT_EQ(12, data.Stride);
    const BYTE* p = static_cast<const BYTE*>(data.Scan0) + data.Stride + 9;
    EXPECT_EQ(0xff, p[0]);
    EXPECT_EQ(0x00, p[2]);
    b.UnlockBits(&data);

    // Writing through a lock.
    Rect part(1, 0, 2, 1);
    ASSERT_EQ(Ok, b.LockBits(&part, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    uint32_t* w = static_cast<uint32_t*>(data.Scan0);
    w[0] = 0xff00ff00;
    w[1] = 0x40ffffff;
    b.UnlockBits(&data);
    Color c;
    b.GetPixel(1, 0, &c);
    EXPECT_EQ(0xff00ff00u, c.GetValue());
    b.GetPixel(2, 0, &c);
    EXPECT_EQ(0x40, c.GetA());
    Rect outside(3, 1, 2, 2);
    EXPECT_EQ(InvalidParameter, b.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data));
}

TEST(GdiplusImage, BitmapOverCallerMemory)
{
    // Premultiplied memory is drawn on directly.
    std::vector<uint32_t> pixels(10 * 10, 0);
    Bitmap direct(10, 10, 40, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels.data()));
    {
        Graphics g(&direct);
        SolidBrush half(Color(0x80ff0000));
        g.FillRectangle(&half, 0, 0, 5, 5);
    }
    EXPECT_EQ(0x80800000u, pixels[0]);
    EXPECT_EQ(0u, pixels[9]);

    // Straight-alpha memory is kept in step after each drawing call.
    std::vector<uint32_t> straight(10 * 10, 0xff0000ff);
    Bitmap conv(10, 10, 40, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(straight.data()));
    Color c;
    conv.GetPixel(3, 3, &c);
    EXPECT_EQ(kBlue, c.GetValue());
    {
        Graphics g(&conv);
        SolidBrush half(Color(0x80ff0000));
        g.SetCompositingMode(CompositingModeSourceCopy);
        g.FillRectangle(&half, 0, 0, 5, 5);
    }
    EXPECT_EQ(0x80ff0000u, straight[0]);
    EXPECT_EQ(0xff0000ffu, straight[9]);
    straight[9] = 0xff00ff00;
    conv.GetPixel(9, 0, &c);
    EXPECT_EQ(0xff00ff00u, c.GetValue());
}

TEST(GdiplusImage, DrawImageScalesAndUsesAlphaMatrix)
{
    auto src = Sample();
    Canvas c(40, 20);
    c.graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(Ok, c.graphics->DrawImage(src.get(), 0, 0, 40, 20));
    EXPECT_EQ(kRed, c.At(19, 19));
    EXPECT_EQ(kBlue, c.At(20, 0));

    // Alpha 128 by a colour matrix halves the opacity; alpha 0 shows nothing and succeeds.
    for (REAL alpha : {0.5f, 0.0f})
    {
        Canvas a(20, 10);
        ImageAttributes attrs;
        ColorMatrix cm = {
            {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, alpha, 0}, {0, 0, 0, 0, 1}}};
        attrs.SetColorMatrix(&cm);
        ASSERT_EQ(Ok, a.graphics->DrawImage(src.get(), RectF(0, 0, 20, 10), 0, 0, 20, 10, UnitPixel, &attrs));
        Color px(a.At(2, 2));
        if (alpha == 0.0f)
            EXPECT_EQ(kWhite, px.GetValue());
        else
        {
            EXPECT_EQ(255, px.GetR());
            EXPECT_NEAR(127, px.GetG(), 2);
        }
    }
    // Part of the picture into a rectangle.
    Canvas part(10, 10);
    part.graphics->DrawImage(src.get(), RectF(0, 0, 10, 10), 10, 0, 10, 5, UnitPixel);
    EXPECT_EQ(kBlue, part.At(5, 5));
    Bitmap* none = nullptr;
    EXPECT_EQ(InvalidParameter, part.graphics->DrawImage(none, 0, 0));
}

TEST(GdiplusImage, DrawImageAtNaturalSizeFollowsResolution)
{
    Bitmap src(10, 10, PixelFormat32bppARGB);
    src.SetResolution(48, 48); // shown twice as large on a 96 dpi surface
    Graphics g(&src);
    SolidBrush red{Color(kRed)};
    g.FillRectangle(&red, 0, 0, 10, 10);
    Canvas c(40, 40);
    c.graphics->DrawImage(&src, 0, 0);
    EXPECT_EQ(kRed, c.At(19, 19));
    EXPECT_EQ(kWhite, c.At(21, 21));
}

TEST(GdiplusImage, CodecRoundTripsByMimeType)
{
    struct Case
    {
        const char16_t* mime;
        const char* ext;
        GUID format;
        bool lossless;
        bool alpha;
    } cases[] = {{u"image/png", ".png", ImageFormatPNG, true, true},
                 {u"image/bmp", ".bmp", ImageFormatBMP, true, true},
                 {u"image/tiff", ".tif", ImageFormatTIFF, true, true},
                 {u"image/gif", ".gif", ImageFormatGIF, true, false},
                 {u"image/jpeg", ".jpg", ImageFormatJPEG, false, false}};
    auto src = Sample();
    src->SetResolution(150, 150);
    for (const Case& k : cases)
    {
        CLSID clsid;
        ASSERT_TRUE(EncoderFor(k.mime, &clsid));
        TempFile file(k.ext);
        ASSERT_EQ(Ok, src->Save((const WCHAR*)file.wide.c_str(), &clsid)) << file.path;
        std::unique_ptr<Image> img(Image::FromFile((const WCHAR*)file.wide.c_str()));
        ASSERT_EQ(Ok, img->GetLastStatus()) << file.path;
        EXPECT_EQ(ImageTypeBitmap, img->GetType());
        GUID raw;
        img->GetRawFormat(&raw);
        EXPECT_TRUE(raw == k.format) << file.path;
        ASSERT_EQ(20u, img->GetWidth());
        ASSERT_EQ(10u, img->GetHeight());
        if (k.format != ImageFormatGIF)
        {
            EXPECT_NEAR(150.0f, img->GetHorizontalResolution(), 1.0f) << file.path;
        }
        Bitmap* bmp = static_cast<Bitmap*>(img.get());
        Color red, blue, half;
        bmp->GetPixel(2, 2, &red);
        bmp->GetPixel(15, 2, &blue);
        bmp->GetPixel(15, 8, &half);
        if (k.lossless)
        {
            EXPECT_EQ(kRed, red.GetValue()) << file.path;
            EXPECT_EQ(kBlue, blue.GetValue()) << file.path;
        }
        else
        {
            EXPECT_GT(red.GetR(), 230);
            EXPECT_LT(red.GetB(), 30);
            EXPECT_GT(blue.GetB(), 230);
        }
        if (k.alpha)
        {
            EXPECT_EQ(0x80008000u, half.GetValue()) << file.path;
        }
    }
}

TEST(GdiplusImage, EncoderListAndUnknownEncoder)
{
    UINT num = 0, size = 0;
    ASSERT_EQ(Ok, GetImageEncodersSize(&num, &size));
    EXPECT_EQ(5u, num);
    CLSID clsid;
    EXPECT_FALSE(EncoderFor(u"image/x-icon", &clsid));
    EXPECT_FALSE(EncoderFor(u"IMAGE/PNG", &clsid)); // MIME types compare exactly
    UINT dnum = 0;
    GetImageDecodersSize(&dnum, &size);
    EXPECT_EQ(5u, dnum);
    auto src = Sample();
    CLSID bogus = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    TempFile file(".x");
    EXPECT_NE(Ok, src->Save((const WCHAR*)file.wide.c_str(), &bogus));
}

TEST(GdiplusImage, JpegQualityParameter)
{
    auto src = std::make_unique<Bitmap>(64, 64, PixelFormat24bppRGB);
    {
        Graphics g(src.get());
        LinearGradientBrush lin(RectF(0, 0, 64, 64), Color(kRed), Color(kBlue), 45.0f);
        g.FillRectangle(&lin, 0, 0, 64, 64);
    }
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(u"image/jpeg", &clsid));
    long sizes[2];
    ULONG qualities[2] = {10, 95};
    for (int i = 0; i < 2; ++i)
    {
        EncoderParameters params;
        params.Count = 1;
        params.Parameter[0].Guid = EncoderQuality;
        params.Parameter[0].NumberOfValues = 1;
        params.Parameter[0].Type = EncoderParameterValueTypeLong;
        params.Parameter[0].Value = &qualities[i];
        TempFile file(".jpg");
        ASSERT_EQ(Ok, src->Save((const WCHAR*)file.wide.c_str(), &clsid, &params));
        FILE* f = std::fopen(file.path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        sizes[i] = std::ftell(f);
        std::fclose(f);
    }
    EXPECT_LT(sizes[0], sizes[1]);
}

// A CMYK picture (the page exported with the CMYK colour model) is stored in CMYK by the TIFF
// encoder as by the JPEG one, and reads back in its colours.
TEST(GdiplusImage, CmykPicturesKeepTheirColourModelInTiffAndJpeg)
{
    Bitmap cmyk(20, 10, PixelFormat32bppCMYK);
    ASSERT_EQ(Ok, cmyk.GetLastStatus());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            cmyk.SetPixel(x, y, Color(x < 10 ? kRed : 0xFF808080));
    for (const char16_t* mime : {u"image/tiff", u"image/jpeg"})
    {
        const bool lossless = mime == std::u16string(u"image/tiff");
        CLSID clsid;
        ASSERT_TRUE(EncoderFor(mime, &clsid));
        TempFile file(lossless ? ".tif" : ".jpg");
        ASSERT_EQ(Ok, cmyk.Save((const WCHAR*)file.wide.c_str(), &clsid)) << file.path;
        std::unique_ptr<Image> img(Image::FromFile((const WCHAR*)file.wide.c_str()));
        ASSERT_EQ(Ok, img->GetLastStatus()) << file.path;
        EXPECT_EQ(PixelFormat32bppCMYK, img->GetPixelFormat()) << file.path;
        EXPECT_NE(0u, img->GetFlags() & ImageFlagsColorSpaceCMYK) << file.path;
        Color red, grey;
        static_cast<Bitmap*>(img.get())->GetPixel(2, 2, &red);
        static_cast<Bitmap*>(img.get())->GetPixel(15, 5, &grey);
        if (lossless)
        {
            EXPECT_EQ(kRed, red.GetValue()) << file.path;
            EXPECT_EQ(0xFF808080u, grey.GetValue()) << file.path;
        }
        else
        {
            EXPECT_GT(red.GetR(), 230) << file.path;
            EXPECT_LT(red.GetG(), 30) << file.path;
            EXPECT_NEAR(grey.GetG(), 0x80, 8) << file.path;
        }
    }
}

TEST(GdiplusImage, DamagedFilesFailWithoutCrashing)
{
    auto src = Sample();
    for (const char16_t* mime : {u"image/png", u"image/bmp", u"image/jpeg", u"image/gif", u"image/tiff"})
    {
        CLSID clsid;
        ASSERT_TRUE(EncoderFor(mime, &clsid));
        TempFile file(".img");
        src->Save((const WCHAR*)file.wide.c_str(), &clsid);
        FILE* f = std::fopen(file.path.c_str(), "rb");
        std::vector<BYTE> bytes(1 << 16);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        // Truncated and scrambled copies.
        for (int variant = 0; variant < 3; ++variant)
        {
            std::vector<BYTE> bad = bytes;
            if (variant == 0)
                bad.resize(bad.size() / 3);
            else if (variant == 1)
                for (size_t i = 8; i < bad.size(); i += 7)
                    bad[i] ^= 0x5a;
            else
                bad.resize(12);
            std::unique_ptr<Image> img(Image::FromMemory(bad.data(), bad.size()));
            if (img->GetLastStatus() == Ok)
            {
                // Whatever decodes must be drawable.
                Canvas c(4, 4);
                c.graphics->DrawImage(img.get(), 0, 0, 4, 4);
            }
        }
    }
    std::unique_ptr<Image> missing(Image::FromFile((const WCHAR*)u"/nonexistent/picture.png"));
    EXPECT_EQ(FileNotFound, missing->GetLastStatus());
    EXPECT_EQ(ImageTypeUnknown, missing->GetType());
    Canvas c(4, 4);
    EXPECT_NE(Ok, c.graphics->DrawImage(missing.get(), 0, 0));
}

// A FIFO without a writer, or a folder, named as a picture is refused at once instead of
// holding the caller for good.
TEST(GdiplusImage, NonRegularFilesAreRefusedWithoutBlocking)
{
    char folder[] = "/tmp/gpfifoXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string fifo = std::string(folder) + "/picture.png";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    for (const std::string& path : {fifo, std::string(folder)})
    {
        std::u16string wide(path.begin(), path.end());
        auto load = std::async(std::launch::async, [wide] {
            std::unique_ptr<Image> img(Image::FromFile((const WCHAR*)wide.c_str()));
            return img->GetLastStatus();
        });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        {
            // Let the blocked reader go before failing.
            int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (w >= 0) close(w);
            ADD_FAILURE() << path << " blocked";
        }
        EXPECT_NE(Ok, load.get()) << path;
    }
    unlink(fifo.c_str());
    rmdir(folder);
}

TEST(GdiplusImage, CloneRotateAndPalette)
{
    auto src = Sample();
    std::unique_ptr<Bitmap> part(src->Clone(Rect(8, 0, 4, 2), PixelFormat32bppARGB));
    ASSERT_TRUE(part);
    Color c;
    part->GetPixel(1, 0, &c);
    EXPECT_EQ(kRed, c.GetValue());
    part->GetPixel(2, 0, &c);
    EXPECT_EQ(kBlue, c.GetValue());
    EXPECT_EQ(nullptr, src->Clone(Rect(18, 0, 4, 2), PixelFormat32bppARGB));

    ASSERT_EQ(Ok, src->RotateFlip(Rotate90FlipNone));
    EXPECT_EQ(10u, src->GetWidth());
    EXPECT_EQ(20u, src->GetHeight());
    src->GetPixel(9, 0, &c); // old top-left corner moves to the top-right
    EXPECT_EQ(kRed, c.GetValue());
    src->GetPixel(9, 19, &c);
    EXPECT_EQ(kBlue, c.GetValue());

    Bitmap indexed(4, 4, PixelFormat8bppIndexed);
    EXPECT_EQ((INT)(sizeof(ColorPalette) + 255 * sizeof(ARGB)), indexed.GetPaletteSize());
    Graphics g(&indexed);
    EXPECT_NE(Ok, g.GetLastStatus()); // indexed pictures cannot be drawn on
    std::unique_ptr<Bitmap> grey(src->Clone(Rect(0, 0, 10, 10), PixelFormat8bppIndexed));
    ASSERT_TRUE(grey);
    EXPECT_EQ(PixelFormat8bppIndexed, grey->GetPixelFormat());
}

#include <gif_lib.h>

namespace
{
int AppendBytes(GifFileType* gif, const GifByteType* in, int len)
{
    auto* v = static_cast<std::vector<BYTE>*>(gif->UserData);
    v->insert(v->end(), in, in + len);
    return len;
}

// One frame of a GIF made for a test: its place, its colour indices one digit a pixel (rows top to
// bottom, '/' between them), its control block (none when disposal is negative) and its own colours, if any.
struct GifFrameSpec
{
    int left, top, width, height;
    const char* indices;
    int disposal;
    int transparent;
    bool interlaced = false;
    const std::vector<GifColorType>* colors = nullptr;
};

std::vector<BYTE> MakeGif(int width, int height, std::vector<GifColorType> colors,
                          const std::vector<GifFrameSpec>& frames)
{
    std::vector<BYTE> bytes;
    int err = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &err);
    if (!gif) return bytes;
    ColorMapObject* map = GifMakeMapObject((int)colors.size(), colors.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, width, height, map->BitsPerPixel, 0, map);
    for (const GifFrameSpec& f : frames)
    {
        if (f.disposal >= 0)
        {
            GraphicsControlBlock gcb{};
            gcb.DisposalMode = f.disposal;
            gcb.TransparentColor = f.transparent;
            GifByteType ext[4];
            size_t len = EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)len, ext);
        }
        ColorMapObject* local =
            f.colors ? GifMakeMapObject((int)f.colors->size(), f.colors->data()) : nullptr;
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
        std::vector<GifByteType> rows;
        for (const char* p = f.indices; *p; ++p)
            if (*p != '/') rows.push_back((GifByteType)(*p - '0'));
        // An interlaced frame's rows go in the order of its four passes.
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < (f.interlaced ? 4 : 1); ++pass)
            for (int y = f.interlaced ? start[pass] : 0; y < f.height; y += f.interlaced ? step[pass] : 1)
                EGifPutLine(gif, &rows[(size_t)y * f.width], f.width);
        if (local)
        {
            // The encoder keeps a copy of a frame's own colours that it forgets, unfreed, at a
            // next frame without colours of its own.
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
            GifFreeMapObject(local);
        }
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return bytes;
}

// The active frame as one letter a pixel, rows separated by '/': the colours of the test's
// palettes by their initials, '.' for transparent, '?' for anything else.
std::string FrameLetters(Image& img)
{
    static const std::pair<ARGB, char> kLetters[] = {{0x00000000, '.'}, {0xffff0000, 'R'}, {0xff00ff00, 'G'},
                                                     {0xff0000ff, 'B'}, {0xffffffff, 'W'}, {0xff000000, 'K'},
                                                     {0xffffff00, 'Y'}, {0xff00ffff, 'C'}, {0xffff00ff, 'M'}};
    Bitmap& b = static_cast<Bitmap&>(img);
    std::string out;
    for (INT y = 0; y < (INT)img.GetHeight(); ++y)
    {
        if (y) out += '/';
        for (INT x = 0; x < (INT)img.GetWidth(); ++x)
        {
            Color c;
            b.GetPixel(x, y, &c);
            char letter = '?';
            for (const auto& [argb, l] : kLetters)
                if (c.GetValue() == argb) letter = l;
            out += letter;
        }
    }
    return out;
}

const std::vector<GifColorType> kEight = {{255, 0, 0}, {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                          {0, 0, 0},   {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};

const std::vector<GifColorType> kMagentaCyan = {{255, 0, 255}, {0, 255, 255}};
const std::vector<GifColorType> kYellowWhite = {{255, 255, 0}, {255, 255, 255}};

// Every way a frame is laid on the ones before it, on a 6 x 4 screen of eight colours (R G B W K Y C M).
std::vector<BYTE> DisposalSampler()
{
    return MakeGif(
        6, 4, kEight,
        {
            // Full screen, kept; black (4) is transparent.
            {0, 0, 6, 4, "000000/011110/044440/444444", DISPOSE_DO_NOT, 4},
            // Cleared to transparent once shown; its own transparent pixel shows frame 0.
            {1, 1, 3, 2, "111/131", DISPOSE_BACKGROUND, 3},
            // No disposal said: kept.
            {2, 0, 2, 2, "22/22", DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR},
            // Undone once shown, transparent where 7.
            {0, 2, 4, 2, "3737/7373", DISPOSE_PREVIOUS, 7},
            // Undone too, partly off the screen.
            {4, 2, 3, 3, "555/555/555", DISPOSE_PREVIOUS, NO_TRANSPARENT_COLOR},
            // Interlaced, in colours of its own, cleared once shown.
            {0, 0, 2, 3, "01/10/01", DISPOSE_BACKGROUND, NO_TRANSPARENT_COLOR, true, &kMagentaCyan},
            // No control block: nothing transparent, kept.
            {3, 3, 3, 1, "464", -1, 0},
            // Undone after a frame that was kept.
            {1, 0, 4, 4, "6666/6006/6006/6666", DISPOSE_PREVIOUS, 0},
            {5, 0, 1, 1, "1", DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR},
            // Indices past its two colours of its own leave what is under them.
            {0, 1, 4, 1, "1320", DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR, false, &kYellowWhite},
        });
}
} // namespace

TEST(GdiplusImage, AnimatedGifFrames)
{
    // Two 4 x 4 frames: red, then a blue square over its top-left quarter.
    std::vector<BYTE> bytes;
    int err = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &err);
    ASSERT_NE(nullptr, gif);
    GifColorType colors[4] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 4, 2, 0, map);
    GifByteType red[16] = {0};
    EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
    for (int y = 0; y < 4; ++y)
        EGifPutLine(gif, red + 4 * y, 4);
    GifByteType blue[4] = {1, 1, 1, 1};
    EGifPutImageDesc(gif, 0, 0, 2, 2, false, nullptr);
    for (int y = 0; y < 2; ++y)
        EGifPutLine(gif, blue + 2 * y, 2);
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);

    std::unique_ptr<Image> img(Image::FromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(Ok, img->GetLastStatus());
    EXPECT_EQ(PixelFormat8bppIndexed, img->GetPixelFormat());
    GUID dim;
    ASSERT_EQ(1u, img->GetFrameDimensionsCount());
    img->GetFrameDimensionsList(&dim, 1);
    EXPECT_TRUE(dim == FrameDimensionTime);
    ASSERT_EQ(2u, img->GetFrameCount(&FrameDimensionTime));
    Bitmap* b = static_cast<Bitmap*>(img.get());
    Color c;
    b->GetPixel(0, 0, &c);
    EXPECT_EQ(kRed, c.GetValue());
    ASSERT_EQ(Ok, img->SelectActiveFrame(&FrameDimensionTime, 1));
    b->GetPixel(0, 0, &c);
    EXPECT_EQ(kBlue, c.GetValue());
    b->GetPixel(3, 3, &c); // the first frame shows through
    EXPECT_EQ(kRed, c.GetValue());
    EXPECT_EQ(InvalidParameter, img->SelectActiveFrame(&FrameDimensionTime, 2));
}

TEST(GdiplusImage, WindowsPathsLoad)
{
    auto src = Sample();
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(u"image/png", &clsid));
    TempFile file(".png");
    ASSERT_EQ(Ok, src->Save((const WCHAR*)file.wide.c_str(), &clsid));
    // Backslashes and another letter case name the same file.
    std::u16string windows;
    for (char16_t c : file.wide)
        windows +=
            c == u'/' ? u'\\' : (c >= u'a' && c <= u'z' && windows.size() > 5 ? (char16_t)(c - 32) : c);
    std::unique_ptr<Image> img(Image::FromFile((const WCHAR*)windows.c_str()));
    EXPECT_EQ(Ok, img->GetLastStatus());
    EXPECT_EQ(20u, img->GetWidth());
}

namespace
{
void Le16(std::vector<BYTE>& v, unsigned x)
{
    v.push_back((BYTE)x);
    v.push_back((BYTE)(x >> 8));
}

void Le32(std::vector<BYTE>& v, unsigned x)
{
    Le16(v, x & 0xFFFF);
    Le16(v, x >> 16);
}

// A GIF of a width x height screen holding `frames` frames of one pixel each: a few bytes each.
std::vector<BYTE> OnePixelFrames(unsigned width, unsigned height, int frames)
{
    std::vector<BYTE> v = {'G', 'I', 'F', '8', '9', 'a'};
    Le16(v, width);
    Le16(v, height);
    v.insert(v.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255}); // two colours
    for (int i = 0; i < frames; ++i)
    {
        v.push_back(0x2C);
        Le16(v, (unsigned)i % width);
        Le16(v, 0);
        Le16(v, 1);
        Le16(v, 1);
        // No local colours; code size 2: clear, index 0, end.
        v.insert(v.end(), {0, 2, 2, 0x44, 0x01, 0});
    }
    v.push_back(0x3B);
    return v;
}

// An uncompressed grey TIFF of `pages` pages of width x height, all sharing one strip.
std::vector<BYTE> SharedStripPages(unsigned width, unsigned height, int pages)
{
    std::vector<BYTE> v = {'I', 'I', 42, 0};
    unsigned strip = 8, bytes = width * height;
    unsigned firstIfd = strip + bytes;
    Le32(v, firstIfd);
    v.resize(firstIfd, 0x80);
    const unsigned kEntries = 9, kIfdSize = 2 + kEntries * 12 + 4;
    for (int p = 0; p < pages; ++p)
    {
        Le16(v, kEntries);
        auto entry = [&](unsigned tag, unsigned type, unsigned value)
        {
            Le16(v, tag);
            Le16(v, type);
            Le32(v, 1);
            Le32(v, value);
        };
        entry(256, 4, width);
        entry(257, 4, height);
        entry(258, 3, 8);
        entry(259, 3, 1);
        entry(262, 3, 1);
        entry(273, 4, strip);
        entry(277, 3, 1);
        entry(278, 4, height);
        entry(279, 4, bytes);
        Le32(v, p + 1 < pages ? firstIfd + (unsigned)(p + 1) * kIfdSize : 0);
    }
    return v;
}

// Puts the decode limit back when the test ends.
struct DecodeLimit
{
    explicit DecodeLimit(uint64_t bytes) : old(detail::GetDecodeLimit()) { detail::SetDecodeLimit(bytes); }
    ~DecodeLimit() { detail::SetDecodeLimit(old); }
    uint64_t old;
};
} // namespace

TEST(GdiplusImage, FramesTogetherStayWithinTheDecodeLimit)
{
    EXPECT_EQ(256ull << 20, detail::GetDecodeLimit());
    // Under a kilobyte that would decode into gigabytes: frames on a screen so large that the few
    // an animation holds at once pass the limit.
    std::vector<BYTE> bomb = OnePixelFrames(8192, 8192, 48);
    EXPECT_LT(bomb.size(), 1000u);
    std::unique_ptr<Image> img(Image::FromMemory(bomb.data(), bomb.size()));
    EXPECT_EQ(OutOfMemory, img->GetLastStatus());

    // The same frames on a small screen decode, every one of them.
    std::vector<BYTE> small = OnePixelFrames(64, 64, 48);
    std::unique_ptr<Image> ok(Image::FromMemory(small.data(), small.size()));
    ASSERT_EQ(Ok, ok->GetLastStatus());
    EXPECT_EQ(48u, ok->GetFrameCount(&FrameDimensionTime));

    // Pages of a TIFF count the same way.
    std::vector<BYTE> pages = SharedStripPages(64, 64, 20);
    std::unique_ptr<Image> tiff(Image::FromMemory(pages.data(), pages.size()));
    ASSERT_EQ(Ok, tiff->GetLastStatus());
    EXPECT_EQ(20u, tiff->GetFrameCount(&FrameDimensionPage));
    DecodeLimit limit(64 * 64 * 4 * 10);
    std::unique_ptr<Image> tooMany(Image::FromMemory(pages.data(), pages.size()));
    EXPECT_EQ(OutOfMemory, tooMany->GetLastStatus());

    // An animation holds its frames as the file has them, and a screen or two: more frames than
    // the limit has screens decode...
    std::unique_ptr<Image> gif(Image::FromMemory(small.data(), small.size()));
    ASSERT_EQ(Ok, gif->GetLastStatus());
    for (UINT frame = 0; frame < 48; ++frame)
        ASSERT_EQ(Ok, gif->SelectActiveFrame(&FrameDimensionTime, frame));
    // ...but not so many frames that what is held of them passes the limit...
    std::vector<BYTE> crowd = OnePixelFrames(64, 64, 4000);
    EXPECT_LT(crowd.size(), 64u * 64 * 4 * 10);
    std::unique_ptr<Image> crowded(Image::FromMemory(crowd.data(), crowd.size()));
    EXPECT_EQ(OutOfMemory, crowded->GetLastStatus());
    // ...nor frames whose pixels, decoded again to compose them, pass it together (at a byte each).
    const std::string full(64 * 64, '0');
    std::vector<GifFrameSpec> screens(48, GifFrameSpec{0, 0, 64, 64, full.c_str(), -1, 0});
    std::vector<BYTE> redrawn = MakeGif(64, 64, {{0, 0, 0}, {255, 255, 255}}, screens);
    EXPECT_LT(redrawn.size(), 64u * 64 * 4);
    std::unique_ptr<Image> redrawing(Image::FromMemory(redrawn.data(), redrawn.size()));
    EXPECT_EQ(OutOfMemory, redrawing->GetLastStatus());
    screens.resize(24);
    redrawn = MakeGif(64, 64, {{0, 0, 0}, {255, 255, 255}}, screens);
    redrawing.reset(Image::FromMemory(redrawn.data(), redrawn.size()));
    EXPECT_EQ(Ok, redrawing->GetLastStatus());
}

TEST(GdiplusImage, SavingCannotBeRedirected)
{
    auto src = Sample();
    CLSID clsid;
    ASSERT_TRUE(EncoderFor(u"image/png", &clsid));
    TempFile file(".png");
    TempFile victim(".txt");
    {
        std::FILE* f = std::fopen(victim.path.c_str(), "wb");
        std::fputs("victim", f);
        std::fclose(f);
    }
    // A link planted at the name the save once wrote through.
    std::string planted = file.path + ".tmp~";
    ASSERT_EQ(0, symlink(victim.path.c_str(), planted.c_str()));
    EXPECT_EQ(Ok, src->Save((const WCHAR*)file.wide.c_str(), &clsid));
    char buffer[16] = {0};
    std::FILE* f = std::fopen(victim.path.c_str(), "rb");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(6u, std::fread(buffer, 1, sizeof buffer, f));
    std::fclose(f);
    EXPECT_STREQ("victim", buffer);
    std::unique_ptr<Image> back(Image::FromFile((const WCHAR*)file.wide.c_str()));
    EXPECT_EQ(Ok, back->GetLastStatus());
    unlink(planted.c_str());
}

TEST(GdiplusImage, AnimatedGifFramesComposeByTheirDisposalInAnyOrder)
{
    // The frames as an animation shows them, in the order of the file.
    const char* const kShown[] = {
        "RRRRRR/RGGGGR/R....R/......", "RRRRRR/RGGGGR/RG.G.R/......", "RRBBRR/R.BBGR/R....R/......",
        "RRBBRR/R.BBGR/W.W..R/.W.W..", "RRBBRR/R.BBGR/R...YY/....YY", "MCBBRR/CMBBGR/MC...R/......",
        "..BBRR/..BBGR/.....R/...KCK", ".CCCCR/.CBBCR/.C..CR/.CCCCK", "..BBRG/..BBGR/.....R/...KCK",
        "..BBRG/W.BYGR/.....R/...KCK",
    };
    std::vector<BYTE> bytes = DisposalSampler();
    std::unique_ptr<Image> img(Image::FromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(Ok, img->GetLastStatus());
    const UINT kFrames = (UINT)std::size(kShown);
    ASSERT_EQ(kFrames, img->GetFrameCount(&FrameDimensionTime));
    EXPECT_EQ(kShown[0], FrameLetters(*img));
    // The first frame's colours are the palette, its transparent index transparent.
    std::vector<BYTE> block(img->GetPaletteSize());
    auto* palette = reinterpret_cast<ColorPalette*>(block.data());
    ASSERT_EQ(Ok, img->GetPalette(palette, (INT)block.size()));
    const ARGB kPalette[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff,
                             0x00000000, 0xffffff00, 0xff00ffff, 0xffff00ff};
    ASSERT_EQ(8u, palette->Count);
    for (UINT i = 0; i < 8; ++i)
        EXPECT_EQ(kPalette[i], palette->Entries[i]) << i;

    // Whatever the order of selection, every frame shows as in the animation: forwards, backwards,
    // the same twice, jumps both ways, and a copy that continues from where its original was.
    const std::vector<UINT> orders[] = {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                                        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                        {4, 4, 2, 8, 3, 3, 0, 9, 7, 5, 6, 1, 9}};
    for (const std::vector<UINT>& order : orders)
        for (UINT frame : order)
        {
            ASSERT_EQ(Ok, img->SelectActiveFrame(&FrameDimensionTime, frame));
            EXPECT_EQ(kShown[frame], FrameLetters(*img)) << "frame " << frame;
        }
    ASSERT_EQ(Ok, img->SelectActiveFrame(&FrameDimensionTime, 3));
    std::unique_ptr<Image> copy(img->Clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(kShown[3], FrameLetters(*copy));
    for (UINT frame : {4u, 5u, 1u})
    {
        ASSERT_EQ(Ok, copy->SelectActiveFrame(&FrameDimensionTime, frame));
        EXPECT_EQ(kShown[frame], FrameLetters(*copy)) << "copy's frame " << frame;
    }
    EXPECT_EQ(kShown[3], FrameLetters(*img));

    // A file cut short shows the frames it holds whole, as the whole file shows them.
    UINT last = 0;
    std::vector<int> cutsShowing(kFrames + 1, 0);
    for (size_t size = 1; size < bytes.size(); ++size)
    {
        std::unique_ptr<Image> cut(Image::FromMemory(bytes.data(), size));
        if (cut->GetLastStatus() != Ok) continue;
        UINT count = cut->GetFrameCount(&FrameDimensionTime);
        ASSERT_LE(last, count) << size;
        ASSERT_GE(kFrames, count) << size;
        last = count;
        ++cutsShowing[count];
        for (UINT frame = count; frame-- > 0;)
        {
            ASSERT_EQ(Ok, cut->SelectActiveFrame(&FrameDimensionTime, frame));
            ASSERT_EQ(kShown[frame], FrameLetters(*cut)) << "frame " << frame << " of " << size << " bytes";
        }
    }
    for (UINT count = 1; count <= kFrames; ++count)
        EXPECT_LT(0, cutsShowing[count]) << count;
}

TEST(GdiplusImage, LongAnimationOpensWithinTheDecodeLimitAndShowsEveryFrame)
{
    // A screen recording of 800 frames of 640 x 421, each a small box in a place and colour of its
    // own, kept, cleared or undone once shown. A surface for every frame would take some 860 MB.
    const int kFrames = 800, kWidth = 640, kHeight = 421;
    const int kDisposal[3] = {DISPOSE_DO_NOT, DISPOSE_BACKGROUND, DISPOSE_PREVIOUS};
    auto colorOf = [](int frame) { return 1 + frame % 7; };
    std::vector<std::string> boxes(kFrames);
    std::vector<GifFrameSpec> frames;
    for (int k = 0; k < kFrames; ++k)
    {
        boxes[k].assign(16 * 8, (char)('0' + colorOf(k)));
        frames.push_back(
            {(k % 40) * 16, (k / 40) * 8, 16, 8, boxes[k].c_str(), kDisposal[k % 3], NO_TRANSPARENT_COLOR});
    }
    std::vector<BYTE> bytes = MakeGif(kWidth, kHeight, kEight, frames);
    EXPECT_LT(bytes.size(), 100u * 1024);
    // A frame's box shows its colour while the frame shows, and afterwards only if it was kept.
    auto expected = [&](int box, int shown) -> ARGB
    {
        if (box > shown || (box < shown && kDisposal[box % 3] != DISPOSE_DO_NOT)) return 0;
        const GifColorType& c = kEight[colorOf(box)];
        return Color::MakeARGB(255, c.Red, c.Green, c.Blue);
    };
    auto check = [&](Image& img, int shown)
    {
        Bitmap& b = static_cast<Bitmap&>(img);
        for (int box : {0, 1, 2, shown - 2, shown - 1, shown, shown + 1})
        {
            if (box < 0 || box >= kFrames) continue;
            Color c;
            ASSERT_EQ(Ok, b.GetPixel((box % 40) * 16 + 5, (box / 40) * 8 + 3, &c));
            ASSERT_EQ(expected(box, shown), c.GetValue()) << "box " << box << " in frame " << shown;
        }
    };

    std::unique_ptr<Image> img(Image::FromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(Ok, img->GetLastStatus());
    ASSERT_EQ((UINT)kFrames, img->GetFrameCount(&FrameDimensionTime));
    for (int k = 0; k < kFrames; ++k)
    {
        ASSERT_EQ(Ok, img->SelectActiveFrame(&FrameDimensionTime, (UINT)k));
        EXPECT_EQ((UINT)kWidth, img->GetWidth());
        check(*img, k);
    }
    for (int k : {5, 798, 797, 400, 0, 799})
    {
        ASSERT_EQ(Ok, img->SelectActiveFrame(&FrameDimensionTime, (UINT)k));
        check(*img, k);
    }

    // What the animation holds is a few screens, however long it runs.
    DecodeLimit limit(4ull * kWidth * kHeight * 4);
    std::unique_ptr<Image> held(Image::FromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(Ok, held->GetLastStatus());
    ASSERT_EQ(Ok, held->SelectActiveFrame(&FrameDimensionTime, kFrames - 1));
    check(*held, kFrames - 1);
}

TEST(GdiplusImage, ArgbWritesStoreEveryAlphaAndChannelAsTheRoundedPremultipliedValue)
{
    // Every alpha with a spread of channel values goes through a 32-bit ARGB write lock and is
    // read back premultiplied: the stored value is (v * a + 127) / 255 for all of them.
    Bitmap b(256, 8, PixelFormat32bppARGB);
    Rect all(0, 0, 256, 8);
    const BYTE values[8] = {0, 1, 2, 127, 128, 200, 254, 255};
    BitmapData data;
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    for (int y = 0; y < 8; y++)
        for (int a = 0; a < 256; a++)
        {
            BYTE* p = static_cast<BYTE*>(data.Scan0) + (ptrdiff_t)y * data.Stride + 4 * a;
            p[0] = values[y];
            p[1] = (BYTE)(255 - values[y]);
            p[2] = values[(y + 3) % 8];
            p[3] = (BYTE)a;
        }
    b.UnlockBits(&data);
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeRead, PixelFormat32bppPARGB, &data));
    for (int y = 0; y < 8; y++)
        for (int a = 0; a < 256; a++)
        {
            const BYTE* p = static_cast<const BYTE*>(data.Scan0) + (ptrdiff_t)y * data.Stride + 4 * a;
            const int channels[3] = {values[y], 255 - values[y], values[(y + 3) % 8]};
            for (int k = 0; k < 3; k++)
                ASSERT_EQ((channels[k] * a + 127) / 255, p[k]) << "alpha " << a << " value " << channels[k];
            ASSERT_EQ(a, p[3]);
        }
    b.UnlockBits(&data);
}

TEST(GdiplusImage, AWriteOnlyLockStartsClearEvenAfterAnotherBitmapsLock)
{
    // Lock buffers are reused between locks: one meant only for writing must not show the
    // pixels of the bitmap locked before it.
    Bitmap first(64, 64, PixelFormat32bppARGB), second(64, 64, PixelFormat32bppARGB);
    Rect all(0, 0, 64, 64);
    BitmapData data;
    ASSERT_EQ(Ok, first.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    std::memset(data.Scan0, 0x5A, (size_t)data.Stride * 64);
    first.UnlockBits(&data);
    ASSERT_EQ(Ok, second.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    const BYTE* p = static_cast<const BYTE*>(data.Scan0);
    EXPECT_EQ((size_t)data.Stride * 64, (size_t)std::count(p, p + (size_t)data.Stride * 64, 0));
    second.UnlockBits(&data);
}

namespace
{
// Straight-alpha colours whose premultiplied form rounds their colour away, and the plain ends.
const ARGB kStraightCases[] = {
    0xC80A141E, // (200, 10, 20, 30)
    0x01FF8007, 0x02010203, 0x7F808182, 0x80FFFFFF, 0xFE123456,
    0x000A141E, // transparent keeps its colour
    0xFFABCDEF, 0x00000000,
};

std::vector<ARGB> ReadArgb(Bitmap& b)
{
    BitmapData data;
    Rect all(0, 0, (INT)b.GetWidth(), (INT)b.GetHeight());
    std::vector<ARGB> out;
    if (b.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &data) != Ok) return out;
    for (UINT y = 0; y < data.Height; ++y)
        for (UINT x = 0; x < data.Width; ++x)
            out.push_back(reinterpret_cast<const ARGB*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride)[x]);
    b.UnlockBits(&data);
    return out;
}
} // namespace

TEST(GdiplusImage, ArgbPixelsReadBackAsTheyWereSet)
{
    const INT n = (INT)(sizeof(kStraightCases) / sizeof(kStraightCases[0]));
    Bitmap b(n, 1, PixelFormat32bppARGB);
    for (INT x = 0; x < n; ++x)
        ASSERT_EQ(Ok, b.SetPixel(x, 0, Color(kStraightCases[x])));
    for (INT x = 0; x < n; ++x)
    {
        Color c;
        ASSERT_EQ(Ok, b.GetPixel(x, 0, &c));
        EXPECT_EQ(kStraightCases[x], c.GetValue()) << std::hex << kStraightCases[x];
    }
    EXPECT_EQ(std::vector<ARGB>(std::begin(kStraightCases), std::end(kStraightCases)), ReadArgb(b));

    // Premultiplied reads and drawing still see the rounded form.
    BitmapData data;
    Rect first(0, 0, 1, 1);
    ASSERT_EQ(Ok, b.LockBits(&first, ImageLockModeRead, PixelFormat32bppPARGB, &data));
    EXPECT_EQ(Gdiplus::detail::Premultiply(0xC80A141E), *static_cast<const uint32_t*>(data.Scan0));
    b.UnlockBits(&data);
    Canvas canvas(4, 4, 0xff000000);
    canvas.graphics->SetCompositingMode(CompositingModeSourceCopy);
    canvas.graphics->DrawImage(&b, 0, 0, 0, 0, 1, 1, UnitPixel);
    EXPECT_EQ(Gdiplus::detail::Unpremultiply(Gdiplus::detail::Premultiply(0xC80A141E)), canvas.At(0, 0));
}

TEST(GdiplusImage, ArgbLockRoundTripsDoNotDrift)
{
    // Every alpha with channels that premultiplying rounds; ten read-write locks later each pixel is
    // what was first written, through locks of the whole bitmap and of a part of it.
    Bitmap b(256, 3, PixelFormat32bppARGB);
    Rect all(0, 0, 256, 3);
    std::vector<ARGB> written;
    for (int y = 0; y < 3; ++y)
        for (int a = 0; a < 256; ++a)
            written.push_back(((ARGB)a << 24) | ((ARGB)(a * 7 + y) & 0xff) << 16 | (ARGB)(200 - y) << 8 | 13u);
    BitmapData data;
    ASSERT_EQ(Ok, b.LockBits(&all, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    for (int y = 0; y < 3; ++y)
        std::memcpy(static_cast<BYTE*>(data.Scan0) + y * data.Stride, &written[(size_t)y * 256], 256 * 4);
    b.UnlockBits(&data);
    for (int round = 0; round < 10; ++round)
    {
        Rect r = round % 2 ? Rect(17, 1, 100, 2) : all;
        ASSERT_EQ(Ok, b.LockBits(&r, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data));
        b.UnlockBits(&data);
    }
    EXPECT_EQ(written, ReadArgb(b));
    Color c;
    b.GetPixel(30, 0, &c);
    EXPECT_EQ(written[30], c.GetValue());
}

TEST(GdiplusImage, DrawingOnAnArgbBitmapIsWhatItReadsAfterwards)
{
    // A straight pixel set before drawing must not hide what was drawn over it.
    Bitmap b(4, 1, PixelFormat32bppARGB);
    b.SetPixel(0, 0, Color(0xC80A141E));
    b.SetPixel(1, 0, Color(0xC80A141E));
    {
        Graphics g(&b);
        g.SetCompositingMode(CompositingModeSourceCopy);
        SolidBrush green(Color(0xff00ff00));
        g.FillRectangle(&green, 0, 0, 1, 1);
    }
    Color c;
    b.GetPixel(0, 0, &c);
    EXPECT_EQ(0xff00ff00u, c.GetValue());
    EXPECT_EQ(0xff00ff00u, ReadArgb(b)[0]);
    // A later write is kept exactly again, the drawn pixel too.
    b.SetPixel(2, 0, Color(0x01FF8007));
    b.GetPixel(2, 0, &c);
    EXPECT_EQ(0x01FF8007u, c.GetValue());
    b.GetPixel(0, 0, &c);
    EXPECT_EQ(0xff00ff00u, c.GetValue());
    // Turning the bitmap keeps its pixels where they go.
    ASSERT_EQ(Ok, b.RotateFlip(Rotate180FlipNone));
    b.GetPixel(3, 0, &c);
    EXPECT_EQ(0xff00ff00u, c.GetValue());
}

TEST(GdiplusImage, ClonesAndPngFilesKeepStraightPixels)
{
    const INT n = (INT)(sizeof(kStraightCases) / sizeof(kStraightCases[0]));
    Bitmap b(n, 2, PixelFormat32bppARGB);
    for (INT x = 0; x < n; ++x)
    {
        b.SetPixel(x, 0, Color(kStraightCases[x]));
        b.SetPixel(x, 1, Color(kStraightCases[n - 1 - x]));
    }
    const std::vector<ARGB> want = ReadArgb(b);
    std::unique_ptr<Image> whole(b.Clone());
    ASSERT_TRUE(whole);
    EXPECT_EQ(want, ReadArgb(*static_cast<Bitmap*>(whole.get())));
    std::unique_ptr<Bitmap> part(b.Clone(1, 1, 3, 1, PixelFormat32bppARGB));
    ASSERT_TRUE(part);
    EXPECT_EQ(std::vector<ARGB>(want.begin() + n + 1, want.begin() + n + 4), ReadArgb(*part));

    CLSID png;
    ASSERT_TRUE(EncoderFor(u"image/png", &png));
    TempFile file(".png");
    ASSERT_EQ(Ok, b.Save(reinterpret_cast<const WCHAR*>(file.wide.c_str()), &png));
    Bitmap back(reinterpret_cast<const WCHAR*>(file.wide.c_str()));
    ASSERT_EQ(Ok, back.GetLastStatus());
    EXPECT_EQ(want, ReadArgb(back));
}

TEST(GdiplusImage, ArgbWritesOverCallerMemoryTouchOnlyTheirPixels)
{
    // The caller's straight rows are the pixels: a write changes its own and leaves the others' bytes.
    const INT n = (INT)(sizeof(kStraightCases) / sizeof(kStraightCases[0]));
    std::vector<ARGB> memory(kStraightCases, kStraightCases + n);
    Bitmap b(n, 1, n * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(memory.data()));
    ASSERT_EQ(Ok, b.SetPixel(n - 1, 0, Color(0x40102030)));
    std::vector<ARGB> want(kStraightCases, kStraightCases + n);
    want[n - 1] = 0x40102030;
    EXPECT_EQ(want, memory);
    BitmapData data;
    Rect one(2, 0, 1, 1);
    ASSERT_EQ(Ok, b.LockBits(&one, ImageLockModeWrite, PixelFormat32bppARGB, &data));
    *static_cast<ARGB*>(data.Scan0) = 0x03FFFFFF;
    b.UnlockBits(&data);
    want[2] = 0x03FFFFFF;
    EXPECT_EQ(want, memory);
    EXPECT_EQ(want, ReadArgb(b));
}
