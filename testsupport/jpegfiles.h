#pragma once
// JPEG files made in memory for tests of the code that reads or passes them on: three-component
// colour, gray, and four-component CMYK stored plainly or as YCCK (the Adobe marker's transform
// 2). Pixels are a left-to-right ramp, so that a decoded picture can be told from a flat one.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace testsupport
{
enum class JpegKind
{
    Rgb,
    Gray,
    Cmyk,
    Ycck
};

inline std::vector<unsigned char> MakeJpeg(JpegKind kind, int width, int height, int quality = 90)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    int components = kind == JpegKind::Gray ? 1 : kind == JpegKind::Rgb ? 3 : 4;
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    if (kind == JpegKind::Cmyk) jpeg_set_colorspace(&cinfo, JCS_CMYK);
    if (kind == JpegKind::Ycck) jpeg_set_colorspace(&cinfo, JCS_YCCK);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)width * components);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        for (int x = 0; x < width; x++)
        {
            // Smooth in every component, so that scaling and block coding move values little.
            const int ramp = x * 255 / (width > 1 ? width - 1 : 1);
            const int values[4] = {ramp, 255 - ramp, 128 + ramp / 4, ramp / 2};
            for (int c = 0; c < components; c++)
                row[(size_t)x * components + c] = (unsigned char)values[c];
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<unsigned char> bytes(out, out + size);
    free(out);
    return bytes;
}
} // namespace testsupport
