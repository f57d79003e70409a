// The TIFF codec over libtiff: every page decodes into a frame.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <tiffio.h>
#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

// Decodes the pages of a TIFF into separate frames and encodes a bitmap as a one-page TIFF, with
// libtiff working on memory through callbacks. One buffer type serves both directions: reading
// uses borrowed bytes, writing a growing vector, and both share the position. The first page sets
// the format, palette and resolution, and each page then gets its own surface under a common byte
// budget. A page that cannot be read ends the loop and the earlier ones are kept, but running over
// the budget fails the whole decode.
struct TiffBuffer
{
    const BYTE* rdata = nullptr;
    // Set only while encoding, and owned by the caller of EncodeTiff. When it is set, its own
    // length counts and size is not used.
    std::vector<BYTE>* wdata = nullptr;
    size_t size = 0;
    // May lie past the end after a seek, so the callbacks compare it with the length before using
    // it.
    toff_t pos = 0;
};

// Serves the written vector as well, for when libtiff reads back what it has written. Near the end
// it returns a short count: at position 90 of 100, a request for 20 bytes gets 10.
tsize_t TiffRead(thandle_t h, tdata_t buf, tsize_t size)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    if (!b->rdata && b->wdata)
    {
        size_t n = b->pos < b->wdata->size() ? std::min<size_t>((size_t)size, b->wdata->size() - b->pos) : 0;
        std::memcpy(buf, b->wdata->data() + b->pos, n);
        b->pos += n;
        return (tsize_t)n;
    }
    // A position past the end yields 0. Without the comparison the unsigned subtraction would wrap
    // to a huge length.
    size_t n = b->pos < b->size ? std::min<size_t>((size_t)size, b->size - b->pos) : 0;
    std::memcpy(buf, b->rdata + b->pos, n);
    b->pos += n;
    return (tsize_t)n;
}

// libtiff seeks back to patch offsets it has already written, so this overwrites at pos and grows
// the vector only when the write runs past the end. With 100 bytes held, writing 8 at position 96
// makes it 104. A gap left by a seek is filled with zeros.
tsize_t TiffWrite(thandle_t h, tdata_t buf, tsize_t size)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    if (!b->wdata) return 0;
    if (b->pos + size > b->wdata->size()) b->wdata->resize(b->pos + size);
    std::memcpy(b->wdata->data() + b->pos, buf, (size_t)size);
    b->pos += size;
    return size;
}

// off is unsigned, so a negative relative offset arrives as a huge number and the addition wraps
// round to the intended position. The result is not limited to the length.
toff_t TiffSeek(thandle_t h, toff_t off, int whence)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    size_t len = b->wdata ? b->wdata->size() : b->size;
    toff_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? b->pos : len;
    b->pos = base + off;
    return b->pos;
}

// The buffer belongs to the calling function, so closing has nothing to release.
int TiffClose(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t h)
{
    TiffBuffer* b = static_cast<TiffBuffer*>(h);
    return b->wdata ? b->wdata->size() : b->size;
}

// Zero tells libtiff that mapping is not possible, and it goes through TiffRead instead.
int TiffMap(thandle_t, tdata_t*, toff_t*)
{
    return 0;
}

void TiffUnmap(thandle_t, tdata_t, toff_t) {}

void TiffQuiet(const char*, const char*, va_list) {}

} // namespace

// Writes status only when the budget runs out. Other failures return null and leave the caller's
// value as it was.
std::unique_ptr<ImageData> DecodeTiff(const BYTE* data, size_t size, Status& status)
{
    // Every page keeps a surface of its own: all of them together stay within the decode limit.
    DecodeBudget budget;
    // libtiff's handlers are global to the process, so this silences its other users too.
    TIFFSetErrorHandler(TiffQuiet);
    TIFFSetWarningHandler(TiffQuiet);
    TiffBuffer buf;
    buf.rdata = data;
    buf.size = size;
    // The m in the mode asks libtiff not to map the input.
    TIFF* tif = TIFFClientOpen("memory", "rm", &buf, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                               TiffMap, TiffUnmap);
    if (!tif) return nullptr;
    std::unique_ptr<ImageData> d;
    do
    {
        // A missing tag leaves zero here, which TooLarge refuses.
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        if (TooLarge(w, h)) break;
        // The page's surface, and the pixels it is read into for the time it is read.
        const uint64_t pageBytes = (uint64_t)w * h * 4;
        // With the default limit of 256 MiB, a 4096 by 4096 page takes 128 MiB and gives 64 back
        // once read. Three such pages fit exactly; the fourth finds 64 MiB left and is refused.
        if (!budget.Take(2 * pageBytes)) break;
        std::vector<uint32_t> raster((size_t)w * h);
        // Top-left orientation makes row 0 the top one, as in the surface. The final 0 lets
        // libtiff carry on after an error within the image data.
        if (!TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) break;
        if (!d)
        {
            uint16_t spp = 3, bps = 8, photometric = PHOTOMETRIC_RGB, extra = 0;
            uint16_t* extraTypes = nullptr;
            TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
            TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
            TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
            TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
            // The order decides: a page with extra samples counts as ARGB whatever its photometric
            // value, and the 1-bit test has to come before the general one-sample case.
            PixelFormat fmt = extra > 0                              ? PixelFormat32bppARGB
                              : photometric == PHOTOMETRIC_PALETTE   ? PixelFormat8bppIndexed
                              : photometric == PHOTOMETRIC_SEPARATED ? PixelFormat32bppCMYK
                              : (bps == 1 && spp == 1)               ? PixelFormat1bppIndexed
                              : spp == 1                             ? PixelFormat8bppIndexed
                                                                     : PixelFormat24bppRGB;
            d = NewBitmapData((int)w, (int)h, fmt, ImageFormatTIFF);
            if (!d) break;
            if (IsIndexedPixelFormat(fmt))
            {
                int n = 1 << std::min<int>(GetPixelFormatSize(fmt), 8);
                for (int i = 0; i < n; ++i)
                {
                    // Spreads the entries evenly from black to white: two entries give 0 and 255,
                    // and 256 entries give steps of 1.
                    BYTE v = (BYTE)(i * 255 / (n - 1));
                    d->palette.push_back(Color::MakeARGB(255, v, v, v));
                }
            }
            float xr = 0, yr = 0;
            uint16_t unit = RESUNIT_INCH;
            // Both resolutions must be present and positive, otherwise neither is used.
            if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xr) && TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yr) &&
                xr > 0 && yr > 0)
            {
                TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
                double f = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
                d->dpiX = (REAL)(xr * f);
                d->dpiY = (REAL)(yr * f);
                d->flags |= ImageFlagsHasRealDPI;
            }
            // The pixels live in the frames, so the surface made by NewBitmapData is released. The
            // field stays null until the first frame is attached after the loop.
            cairo_surface_destroy(d->surface);
            d->surface = nullptr;
        }
        cairo_surface_t* frame = NewSurface((int)w, (int)h);
        if (!frame) break;
        for (uint32_t y = 0; y < h; ++y)
        {
            uint32_t* out = Row(frame, (int)y);
            for (uint32_t x = 0; x < w; ++x)
            {
                // The RGBA reader hands out premultiplied pixels, as cairo keeps them.
                uint32_t p = raster[(size_t)y * w + x];
                // libtiff keeps red in the lowest byte and cairo keeps blue there, so only the
                // order changes: opaque red goes from 0xff0000ff to 0xffff0000.
                out[x] = Color::MakeARGB((BYTE)TIFFGetA(p), (BYTE)TIFFGetR(p), (BYTE)TIFFGetG(p),
                                         (BYTE)TIFFGetB(p));
            }
        }
        cairo_surface_mark_dirty(frame);
        d->frames.push_back(frame);
        // Returns the share of the raster, which is freed at the end of this round. The share of
        // the surface stays charged.
        budget.Give(pageBytes);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    // Tested before the frames are looked at, so that a file cut short by the limit is not
    // returned as if it were complete.
    if (budget.Exceeded())
    {
        status = OutOfMemory;
        return nullptr;
    }
    if (!d || d->frames.empty()) return nullptr;
    // The surface and the first frame are the same cairo surface, so it needs a second reference.
    d->surface = cairo_surface_reference(d->frames[0]);
    d->width = cairo_image_surface_get_width(d->surface);
    d->height = cairo_image_surface_get_height(d->surface);
    d->frameDimension = FrameDimensionPage;
    return d;
}

Status EncodeTiff(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    uint16_t compression = COMPRESSION_LZW;
    // Without the parameter LZW is used, while an unknown value is refused.
    if (const EncoderParameter* c = FindParam(params, EncoderCompression))
    {
        ULONG v = *static_cast<const ULONG*>(c->Value);
        if (v == EncoderValueCompressionNone)
            compression = COMPRESSION_NONE;
        else if (v == EncoderValueCompressionRle)
            compression = COMPRESSION_PACKBITS;
        else if (v == EncoderValueCompressionLZW)
            compression = COMPRESSION_LZW;
        else if (v == EncoderValueCompressionCCITT3 || v == EncoderValueCompressionCCITT4)
            compression = COMPRESSION_LZW; // fax codings need 1-bit pictures; colour keeps LZW
        else
            return InvalidParameter;
    }
    // A CMYK picture keeps its colour model, as ink amounts over white without alpha.
    const bool cmyk = d.format == PixelFormat32bppCMYK;
    // Unlike in EncodePng, a format without alpha still gets the channel if some pixel is not
    // opaque.
    bool alpha = !cmyk && (IsAlphaPixelFormat(d.format) || HasAlpha(px));
    TIFFSetErrorHandler(TiffQuiet);
    TIFFSetWarningHandler(TiffQuiet);
    out.clear();
    TiffBuffer buf;
    buf.wdata = &out;
    TIFF* tif = TIFFClientOpen("memory", "w", &buf, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                               TiffMap, TiffUnmap);
    if (!tif) return GenericError;
    int spp = alpha || cmyk ? 4 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, (uint32_t)d.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, (uint32_t)d.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, cmyk ? PHOTOMETRIC_SEPARATED : PHOTOMETRIC_RGB);
    if (cmyk) TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // The default strip size is worked out from the row size, so width, samples and bits must be
    // set first.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, (float)d.dpiX);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, (float)d.dpiY);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    if (alpha)
    {
        // Pixels returns straight colours, so the fourth sample is declared as alpha that is not
        // multiplied in.
        uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    std::vector<BYTE> line((size_t)d.width * spp);
    bool ok = true;
    for (int y = 0; ok && y < d.height; ++y)
    {
        const ARGB* in = &px[(size_t)y * d.width];
        for (int x = 0; x < d.width; ++x)
        {
            BYTE* o = &line[(size_t)x * spp];
            if (cmyk)
            {
                // Fills all four samples. Here 0 means no ink, so nothing is inverted as it is for
                // JPEG.
                InksOf(in[x], o);
                continue;
            }
            o[0] = (BYTE)(in[x] >> 16);
            o[1] = (BYTE)(in[x] >> 8);
            o[2] = (BYTE)in[x];
            if (alpha) o[3] = (BYTE)(in[x] >> 24);
        }
        ok = TIFFWriteScanline(tif, line.data(), (uint32_t)y, 0) >= 0;
    }
    // Closing flushes the last data and writes the directory through TiffWrite, so out is complete
    // only after this call. It is needed after a failed row too, to free the handle.
    TIFFClose(tif);
    return ok ? Ok : GenericError;
}

} // namespace Gdiplus::detail::codec
