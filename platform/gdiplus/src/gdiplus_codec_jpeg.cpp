// The JPEG codec over libjpeg-turbo.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <cstdio>
#include <jpeglib.h>
#include <csetjmp>
#include <algorithm>
#include <cstring>

namespace Gdiplus::detail::codec
{

namespace
{

// Decodes JPEG bytes into a bitmap and encodes a bitmap as JPEG, one scanline at a time, with
// libjpeg working on memory buffers. Both directions share one way of failing: libjpeg's error
// hook jumps to the setjmp point of the running function, which destroys the codec object and
// returns null or an error status. The hook and the jump point must therefore be set up before the
// codec object is created. Ink files are decoded as CMYK and turned into RGB by hand, and CMYK
// pictures are written back as inks.
struct JpegError
{
    // Must stay the first member, because JpegErrorExit casts libjpeg's pointer to it back to the
    // whole JpegError.
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process. Jumping
// makes the setjmp call return 1 instead.
void JpegErrorExit(j_common_ptr cinfo)
{
    JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
    longjmp(e->jump, 1);
}

// Replaces the default that prints to stderr. Damage that libjpeg only warns about does not stop
// decoding.
void JpegSilence(j_common_ptr, int) {}

} // namespace

std::unique_ptr<ImageData> DecodeJpeg(const BYTE* data, size_t size)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    std::unique_ptr<ImageData> d;
    std::vector<BYTE> line;
    if (setjmp(err.jump))
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    // The source reads straight from data, so the bytes must stay alive until decompression ends.
    jpeg_mem_src(&cinfo, data, (unsigned long)size);
    jpeg_read_header(&cinfo, TRUE);
    bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    // libjpeg converts YCCK to CMYK but not CMYK to RGB, so ink files come out with four
    // components. The choice has to fall between reading the header and starting decompression.
    cinfo.out_color_space = cmyk ? JCS_CMYK : (gray ? JCS_GRAYSCALE : JCS_RGB);
    // Checked before jpeg_start_decompress, which allocates working buffers for the declared size.
    if (TooLarge(cinfo.image_width, cinfo.image_height))
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_start_decompress(&cinfo);
    PixelFormat fmt = cmyk ? PixelFormat32bppCMYK : (gray ? PixelFormat8bppIndexed : PixelFormat24bppRGB);
    d = NewBitmapData((int)cinfo.output_width, (int)cinfo.output_height, fmt, ImageFormatJPEG);
    if (!d)
    {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    if (gray)
        for (int i = 0; i < 256; ++i)
            d->palette.push_back(Color::MakeARGB(255, (BYTE)i, (BYTE)i, (BYTE)i));
    // The colour space as the file declares it: an Adobe marker with transform 2 stores YCCK.
    if (cinfo.jpeg_color_space == JCS_YCCK)
        d->flags |= ImageFlagsColorSpaceYCCK;
    else if (cmyk)
        d->flags |= ImageFlagsColorSpaceCMYK;
    else if (gray)
        d->flags |= ImageFlagsColorSpaceGRAY;
    else
        d->flags |= ImageFlagsColorSpaceRGB;
    bool adobe = cinfo.saw_Adobe_marker;
    // Unit 1 is dots per inch and unit 2 dots per centimetre. Unit 0 gives only an aspect ratio,
    // so it sets neither the resolution nor the flag.
    if (cinfo.density_unit == 1 && cinfo.X_density && cinfo.Y_density)
    {
        d->dpiX = cinfo.X_density;
        d->dpiY = cinfo.Y_density;
        d->flags |= ImageFlagsHasRealDPI;
    }
    else if (cinfo.density_unit == 2 && cinfo.X_density && cinfo.Y_density)
    {
        // For example, 118 dots per centimetre become 299.72 per inch.
        d->dpiX = (REAL)(cinfo.X_density * 2.54);
        d->dpiY = (REAL)(cinfo.Y_density * 2.54);
        d->flags |= ImageFlagsHasRealDPI;
    }
    line.resize((size_t)cinfo.output_width * cinfo.output_components);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW rowp = line.data();
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int y = (int)cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &rowp, 1);
        uint32_t* out = Row(d->surface, y);
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x)
        {
            ARGB c;
            if (cmyk)
            {
                // Adobe files store inverted ink amounts.
                int C = line[4 * x], M = line[4 * x + 1], Y = line[4 * x + 2], K = line[4 * x + 3];
                // After this step a byte counts the light let through, so C * K / 255 is red
                // directly. Without the marker, C 0 and K 127 become 255 and 128, which gives red
                // 128.
                if (!adobe) C = 255 - C, M = 255 - M, Y = 255 - Y, K = 255 - K;
                c = Color::MakeARGB(255, (BYTE)(C * K / 255), (BYTE)(M * K / 255), (BYTE)(Y * K / 255));
            }
            else if (gray)
                c = Color::MakeARGB(255, line[x], line[x], line[x]);
            else
                c = Color::MakeARGB(255, line[3 * x], line[3 * x + 1], line[3 * x + 2]);
            out[x] = cairo_image_surface_get_format(d->surface) == CAIRO_FORMAT_RGB24 ? c : Premultiply(c);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    cairo_surface_mark_dirty(d->surface);
    return d;
}

// The new bytes reach out only after compression has finished, so a failure leaves its old content
// in place.
Status EncodeJpeg(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out)
{
    std::vector<ARGB> px = Pixels(d);
    if (px.empty()) return InvalidParameter;
    volatile int quality = 75;
    if (const EncoderParameter* q = FindParam(params, EncoderQuality))
    {
        if (q->Type == EncoderParameterValueTypeLong)
            quality = (int)*static_cast<const ULONG*>(q->Value);
        else if (q->Type == EncoderParameterValueTypeByte)
            quality = *static_cast<const BYTE*>(q->Value);
        // Zero passes this check, and jpeg_set_quality then treats it as 1.
        if (quality < 0 || quality > 100) return InvalidParameter;
    }
    bool cmyk = d.format == PixelFormat32bppCMYK;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    std::vector<BYTE> line((size_t)d.width * 4);
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        free(buffer);
        return GenericError;
    }
    jpeg_create_compress(&cinfo);
    // Starting from null and zero, libjpeg allocates the buffer with malloc and grows it. The
    // final address and length are known after jpeg_finish_compress, and freeing the buffer is
    // left to this function.
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = (JDIMENSION)d.width;
    cinfo.image_height = (JDIMENSION)d.height;
    cinfo.input_components = cmyk ? 4 : 3;
    cinfo.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Derives the file's colour space and tables from in_color_space, so the input fields come
    // before it and the overrides of quality, density and marker after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = (UINT16)std::lround(d.dpiX);
    cinfo.Y_density = (UINT16)std::lround(d.dpiY);
    // The marker tells readers, DecodeJpeg among them, that the inks are inverted. It belongs
    // together with the 255 - inks[i] below.
    if (cmyk) cinfo.write_Adobe_marker = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const ARGB* in = &px[(size_t)cinfo.next_scanline * d.width];
        for (int x = 0; x < d.width; ++x)
        {
            // Transparent pixels are written over white.
            ARGB c = in[x];
            int a = c >> 24;
            // Black with alpha 128 gives 0 + 127 = 127, and alpha 0 gives 255. Only the RGB branch
            // uses these values, since InksOf does the same blend itself.
            int r = ((c >> 16) & 0xff) * a / 255 + (255 - a);
            int g = ((c >> 8) & 0xff) * a / 255 + (255 - a);
            int b = (c & 0xff) * a / 255 + (255 - a);
            if (cmyk)
            {
                BYTE inks[4];
                InksOf(c, inks);
                // Adobe convention: inverted ink amounts.
                for (int i = 0; i < 4; ++i)
                    line[4 * x + i] = (BYTE)(255 - inks[i]);
            }
            else
            {
                line[3 * x] = (BYTE)r;
                line[3 * x + 1] = (BYTE)g;
                line[3 * x + 2] = (BYTE)b;
            }
        }
        JSAMPROW rowp = line.data();
        jpeg_write_scanlines(&cinfo, &rowp, 1);
    }
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return Ok;
}

} // namespace Gdiplus::detail::codec
