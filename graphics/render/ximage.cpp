// The codec kit: BMP files in, JPEG files out (libjpeg-turbo).
#include "graphics/render/ximage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "base/zbytes.h"

namespace
{
// Larger pictures are refused before anything is allocated for them.
const int kMaxSide = 16384;

// mgr has to stay the first member: libjpeg hands the error handler only a pointer to it, and the
// handler casts that back to the whole JpegError to reach jump.
struct JpegError
{
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// libjpeg requires that error_exit never return, and its default ends the process; this one lands
// in the setjmp branch of Encode.
void JpegErrorExit(j_common_ptr cinfo)
{
    longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}
} // namespace

CxImage::CxImage(const BYTE* buffer, DWORD size, DWORD imageType)
{
    if (buffer && imageType == CXIMAGE_FORMAT_BMP && !DecodeBmp(buffer, size))
    {
        m_nWidth = m_nHeight = 0;
        m_rgb.clear();
    }
}

// Every check runs before a member is assigned, so a refused file has changed nothing in the
// picture.
bool CxImage::DecodeBmp(const BYTE* data, size_t size)
{
    // 54 is the 14-byte file header plus the 40-byte info header, so the fixed-offset reads below
    // stay inside the data.
    if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t offBits = zDWordAt(data + 10);
    const BYTE* h = data + 14;
    uint32_t headerSize = zDWordAt(h);
    if (headerSize < 40 || 14 + (size_t)headerSize > size) return false;
    int32_t width = (int32_t)zDWordAt(h + 4);
    int32_t height = (int32_t)zDWordAt(h + 8);
    int bpp = zWordAt(h + 14);
    uint32_t compression = zDWordAt(h + 16);
    uint32_t used = zDWordAt(h + 32);
    bool topDown = height < 0;
    // Widened before negating, because the most negative int32_t has no positive counterpart; it
    // becomes 2147483648 and fails the side limit.
    int64_t rows = topDown ? -(int64_t)height : height;
    if (width <= 0 || rows <= 0 || width > kMaxSide || rows > kMaxSide) return false;
    if (compression != BI_RGB) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;

    std::vector<DWORD> palette;
    if (bpp <= 8)
    {
        // A count of zero means a full table: 2, 16 or 256 entries.
        size_t count = used ? used : ((size_t)1 << bpp);
        if (count > 256) return false;
        size_t at = 14 + headerSize;
        if (count > (size - at) / 4) return false;
        for (size_t i = 0; i < count; i++)
        {
            const BYTE* e = data + at + 4 * i;
            palette.push_back(((DWORD)e[2] << 16) | ((DWORD)e[1] << 8) | e[0]);
        }
    }
    // Rows are padded to four bytes: two 24-bit pixels are 48 bits, (48 + 31) / 32 = 2 words, 8
    // bytes.
    size_t stride = (((size_t)width * bpp + 31) / 32) * 4;
    // offBits is tested first so that the subtraction cannot wrap.
    if (offBits > size || stride * (size_t)rows > size - offBits) return false;

    m_nWidth = width;
    m_nHeight = (int)rows;
    m_rgb.assign((size_t)width * rows * 3, 0);
    for (int64_t row = 0; row < rows; row++)
    {
        const BYTE* in = data + offBits + stride * row;
        // In a bottom-up file of two rows, file row 0 lands in picture row 1.
        BYTE* out = &m_rgb[(size_t)(topDown ? row : rows - 1 - row) * width * 3];
        for (int x = 0; x < width; x++)
        {
            DWORD c = 0;
            if (bpp <= 8)
            {
                // The leftmost pixel sits in the highest bits: 0x12 at 4 bits gives indices 1 then
                // 2, and 0x40 at 1 bit gives 0 then 1.
                unsigned index = bpp == 8   ? in[x]
                                 : bpp == 4 ? ((x & 1) ? (in[x >> 1] & 0x0F) : (in[x >> 1] >> 4))
                                            : ((in[x >> 3] >> (7 - (x & 7))) & 1);
                // A palette may be shorter than the depth allows; indices past its end become
                // black.
                c = index < palette.size() ? palette[index] : 0;
            }
            else
            {
                const BYTE* p = in + (size_t)x * (bpp / 8);
                c = ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
            }
            out[3 * x] = (BYTE)(c >> 16);
            out[3 * x + 1] = (BYTE)(c >> 8);
            out[3 * x + 2] = (BYTE)c;
        }
    }
    return true;
}

DWORD CxImage::GetPixelColor(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    const BYTE* p = &m_rgb[((size_t)y * m_nWidth + x) * 3];
    return ((DWORD)p[0] << 16) | ((DWORD)p[1] << 8) | p[2];
}

bool CxImage::Encode(BYTE*& buffer, int32_t& size, DWORD imageType)
{
    buffer = nullptr;
    size = 0;
    if (!IsValid() || imageType != CXIMAGE_FORMAT_JPG) return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegErrorExit;
    err.mgr.emit_message = JpegSilence;
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // Set before the first libjpeg call that can fail, since the handler needs a valid place to
    // jump to.
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        free(out);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // With out null, libjpeg allocates the buffer itself and enlarges it as needed; out and
    // outSize are final only after jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = (JDIMENSION)m_nWidth;
    cinfo.image_height = (JDIMENSION)m_nHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quantisation tables, so this goes after
    // the colour space and before the quality.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, m_nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = &m_rgb[(size_t)cinfo.next_scanline * m_nWidth * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (outSize > 0x7FFFFFFF)
    {
        free(out);
        return false;
    }
    buffer = out;
    size = (int32_t)outSize;
    return true;
}

void CxImage::FreeMemory(void* buffer)
{
    // libjpeg's memory destination allocates with malloc.
    free(buffer);
}
