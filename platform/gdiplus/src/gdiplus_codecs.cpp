// The codec registry: the encoders by class id and the decoders by the bytes' signature, the
// lists of codecs, and what the codecs of every format share. The formats themselves live in
// gdiplus_codec_<format>.cpp.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Gdiplus::detail
{

namespace codec
{

// Pictures beyond this many pixels are refused before anything is allocated for them: a damaged
// header must not make the reader claim gigabytes.
bool TooLarge(uint64_t width, uint64_t height)
{
    // The sides are tested first, so the product stays far inside 64 bits. A picture of 8192 by
    // 8192 is exactly at the limit and passes; one more row is refused.
    return width == 0 || height == 0 || width > 65535 || height > 65535 ||
           width * height > 64ull * 1024 * 1024;
}

// Sets up what bitmaps of all formats share and leaves palette, resolution and frames to the
// codec. Returns null if the surface cannot be made, so codecs test the result before filling it.
std::unique_ptr<ImageData> NewBitmapData(int width, int height, PixelFormat format, const GUID& raw)
{
    auto d = std::make_unique<ImageData>();
    d->type = ImageTypeBitmap;
    d->width = width;
    d->height = height;
    d->format = format;
    d->rawFormat = raw;
    d->flags = ImageFlagsReadOnly;
    // Indexed pictures get an alpha surface because palette entries can be transparent, as in
    // DecodePng.
    d->surface =
        NewSurface(width, height,
                   (IsAlphaPixelFormat(format) || IsIndexedPixelFormat(format)) ? CAIRO_FORMAT_ARGB32
                                                                                : CAIRO_FORMAT_RGB24);
    if (!d->surface) return nullptr;
    return d;
}

// The stride is in bytes and may exceed the width times four, so the offset is added before the
// cast. Flushing before reads, marking dirty after writes and keeping y in range are left to the
// caller.
uint32_t* Row(cairo_surface_t* s, int y)
{
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       (size_t)y * cairo_image_surface_get_stride(s));
}

// Non-premultiplied ARGB rows of the picture.
std::vector<ARGB> Pixels(ImageData& d)
{
    std::vector<ARGB> out((size_t)d.width * d.height);
    INT stride = 0;
    // Straight pixels are preferred where the picture has them, since dividing alpha back out of
    // the surface gives rounded colours.
    if (const BYTE* straight = d.StraightBits(&stride, false))
    {
        for (int y = 0; y < d.height; ++y)
            std::memcpy(&out[(size_t)y * d.width], straight + (ptrdiff_t)y * stride, (size_t)d.width * 4);
        return out;
    }
    cairo_surface_t* s = d.Source();
    // The encoders here take an empty result as InvalidParameter.
    if (!s) return {};
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(s);
    // cairo leaves the top byte of RGB24 pixels undefined, so it is set to opaque instead of being
    // read as alpha.
    bool opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
    for (int y = 0; y < d.height; ++y)
    {
        const uint32_t* r = Row(s, y);
        for (int x = 0; x < d.width; ++x)
            out[(size_t)y * d.width + x] = opaque ? (r[x] | 0xff000000) : Unpremultiply(r[x]);
    }
    return out;
}

// Stops at the first pixel that is not fully opaque, so an opaque picture is scanned to its end.
bool HasAlpha(const std::vector<ARGB>& px)
{
    for (ARGB c : px)
        if ((c >> 24) != 0xff) return true;
    return false;
}

void InksOf(ARGB c, BYTE inks[4])
{
    // Transparent pixels are laid over white.
    const int a = c >> 24;
    const int r = ((c >> 16) & 0xff) * a / 255 + (255 - a);
    const int g = ((c >> 8) & 0xff) * a / 255 + (255 - a);
    const int b = (c & 0xff) * a / 255 + (255 - a);
    // Black takes the darkness shared by the three channels, and the rest is scaled to what
    // remains. For opaque 200, 100, 50, k is 55 and the inks are 0, 100 * 255 / 200 = 127 and 150
    // * 255 / 200 = 191.
    const int k = 255 - std::max({r, g, b});
    // Pure black has k 255, which would divide by zero, so it is printed with black ink alone.
    inks[0] = (BYTE)(k == 255 ? 0 : (255 - r - k) * 255 / (255 - k));
    inks[1] = (BYTE)(k == 255 ? 0 : (255 - g - k) * 255 / (255 - k));
    inks[2] = (BYTE)(k == 255 ? 0 : (255 - b - k) * 255 / (255 - k));
    inks[3] = (BYTE)k;
}

// Low byte first, whatever the machine's own byte order: 0x1234 is stored as 34 12.
void Put16(std::vector<BYTE>& v, uint16_t x)
{
    v.push_back((BYTE)x);
    v.push_back((BYTE)(x >> 8));
}

void Put32(std::vector<BYTE>& v, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v.push_back((BYTE)(x >> (8 * i)));
}

// The bytes are widened before shifting, because p[3] << 24 on a plain int could reach the sign
// bit. The caller must make sure that four bytes are there.
uint32_t Get32(const BYTE* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

uint16_t Get16(const BYTE* p)
{
    return (uint16_t)(p[0] | (p[1] << 8));
}

// Returns the first entry with this id that has at least one value and a non-null pointer, so
// callers can read Value without a null test. The value's type is not checked here. Null means
// that the parameter is absent or unusable.
const EncoderParameter* FindParam(const EncoderParameters* params, const GUID& id)
{
    if (!params) return nullptr;
    for (UINT i = 0; i < params->Count; ++i)
        if (params->Parameter[i].Guid == id && params->Parameter[i].NumberOfValues >= 1 &&
            params->Parameter[i].Value)
            return &params->Parameter[i];
    return nullptr;
}

namespace
{
// Atomic, so that one thread may change the limit while another starts a decode.
std::atomic<uint64_t> g_decodeLimit{256ull * 1024 * 1024};
} // namespace

// The limit is copied once, so a later SetDecodeLimit does not affect a decode that is already
// running.
DecodeBudget::DecodeBudget() : m_limit(g_decodeLimit.load()) {}

// A refusal is final: later requests fail too, however small, and DecodeTiff can still see it
// after its loop.
bool DecodeBudget::Take(uint64_t bytes)
{
    // Subtracting from the limit avoids the overflow that m_used + bytes could have. This relies
    // on m_used not exceeding m_limit.
    if (m_exceeded || bytes > m_limit - m_used)
    {
        m_exceeded = true;
        return false;
    }
    m_used += bytes;
    return true;
}

// Giving back more than was taken stops at zero instead of wrapping. An earlier refusal is not
// cleared.
void DecodeBudget::Give(uint64_t bytes)
{
    m_used -= std::min(bytes, m_used);
}

} // namespace codec

using namespace codec;

void SetDecodeLimit(uint64_t bytes)
{
    g_decodeLimit = bytes;
}

uint64_t GetDecodeLimit()
{
    return g_decodeLimit;
}

namespace
{

// Encoder class ids, one per format.
const CLSID kClsidBmp = {0x557cf400, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidJpeg = {0x557cf401, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidGif = {0x557cf402, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidTiff = {0x557cf405, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
const CLSID kClsidPng = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// One row describes a format for both lists. A row with encoder false would be left out of the
// encoder list and stay in the decoder list.
struct CodecEntry
{
    const CLSID* clsid;
    const GUID* format;
    const char16_t* name;
    const char16_t* description;
    const char16_t* extensions;
    const char16_t* mime;
    bool encoder;
};

// The order here is the order in which callers see the codecs. A new row marked as an encoder also
// needs a branch in EncodeImage.
const CodecEntry kCodecs[] = {
    {&kClsidBmp, &ImageFormatBMP, u"Built-in BMP Codec", u"BMP", u"*.BMP;*.DIB;*.RLE", u"image/bmp", true},
    {&kClsidJpeg, &ImageFormatJPEG, u"Built-in JPEG Codec", u"JPEG", u"*.JPG;*.JPEG;*.JPE;*.JFIF",
     u"image/jpeg", true},
    {&kClsidGif, &ImageFormatGIF, u"Built-in GIF Codec", u"GIF", u"*.GIF", u"image/gif", true},
    {&kClsidTiff, &ImageFormatTIFF, u"Built-in TIFF Codec", u"TIFF", u"*.TIF;*.TIFF", u"image/tiff", true},
    {&kClsidPng, &ImageFormatPNG, u"Built-in PNG Codec", u"PNG", u"*.PNG", u"image/png", true},
};

// Counts UTF-16 units without the terminator, so callers add one for it.
size_t Len16(const char16_t* s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

// Must count exactly what FillList writes: one structure and four terminated strings per codec. A
// three-letter string such as BMP takes four characters.
void ListSize(bool encoders, UINT* num, UINT* size)
{
    UINT n = 0, bytes = 0;
    for (const CodecEntry& c : kCodecs)
    {
        if (encoders && !c.encoder) continue;
        ++n;
        bytes += sizeof(ImageCodecInfo);
        for (const char16_t* s : {c.name, c.description, c.extensions, c.mime})
            bytes += (UINT)((Len16(s) + 1) * sizeof(WCHAR));
    }
    *num = n;
    *size = bytes;
}

// The count must match exactly, while the block may be larger than needed. Nothing is written when
// the check fails.
Status FillList(bool encoders, UINT num, UINT size, ImageCodecInfo* out)
{
    UINT n, bytes;
    ListSize(encoders, &n, &bytes);
    if (!out || num != n || size < bytes) return InvalidParameter;
    // Strings follow the array in the caller's block.
    WCHAR* strings = reinterpret_cast<WCHAR*>(reinterpret_cast<BYTE*>(out) + n * sizeof(ImageCodecInfo));
    // Copies a string with its terminator, moves the write position past it and returns where it
    // began. The entries thus point into the caller's own block and stay valid only as long as
    // that block does.
    auto put = [&](const char16_t* s)
    {
        WCHAR* start = strings;
        size_t len = Len16(s);
        std::memcpy(strings, s, (len + 1) * sizeof(WCHAR));
        strings += len + 1;
        return (const WCHAR*)start;
    };
    UINT i = 0;
    for (const CodecEntry& c : kCodecs)
    {
        if (encoders && !c.encoder) continue;
        // Counts entries written, not table rows, so a skipped row leaves no gap.
        ImageCodecInfo& info = out[i++];
        std::memset(&info, 0, sizeof(info));
        info.Clsid = *c.clsid;
        info.FormatID = *c.format;
        info.CodecName = put(c.name);
        info.DllName = nullptr;
        info.FormatDescription = put(c.description);
        info.FilenameExtension = put(c.extensions);
        info.MimeType = put(c.mime);
        info.Flags = ImageCodecFlagsBuiltin | ImageCodecFlagsDecoder | ImageCodecFlagsSupportBitmap |
                     (c.encoder ? ImageCodecFlagsEncoder : 0);
        info.Version = 1;
    }
    return Ok;
}

} // namespace

// Chooses the decoder by the leading bytes alone. Data that matches no signature goes to the
// metafile decoder, and null or fewer than four bytes are refused without trying one.
std::unique_ptr<ImageData> DecodeImage(const BYTE* data, size_t size, Status* status)
{
    // Only the GIF and TIFF decoders can replace this reason. A failure in the others is reported
    // as an unknown format.
    Status why = UnknownImageFormat;
    std::unique_ptr<ImageData> d;
    // Four bytes cover the signatures tested here except PNG's, which checks for its eight itself.
    if (data && size >= 4)
    {
        if (data[0] == 'B' && data[1] == 'M')
            d = DecodeBmp(data, size);
        else if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
            d = DecodePng(data, size);
        else if (data[0] == 0xFF && data[1] == 0xD8)
            d = DecodeJpeg(data, size);
        else if (std::memcmp(data, "GIF8", 4) == 0)
            d = DecodeGif(data, size, why);
        else if ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                 (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42))
            d = DecodeTiff(data, size, why);
        else
            d = DecodeMetafile(data, size);
    }
    // Success overrides any reason left by a decoder, and callers that do not need one may pass
    // null.
    if (status) *status = d ? Ok : why;
    return d;
}

// Only JPEG and TIFF take parameters; for the other formats they are ignored. A class id without
// an encoder gives FileNotFound.
Status EncodeImage(ImageData& image, const CLSID& clsid, const EncoderParameters* params,
                   std::vector<BYTE>& out)
{
    if (image.type != ImageTypeBitmap) return InvalidParameter;
    if (clsid == kClsidBmp) return EncodeBmp(image, out);
    if (clsid == kClsidPng) return EncodePng(image, out);
    if (clsid == kClsidJpeg) return EncodeJpeg(image, params, out);
    if (clsid == kClsidGif) return EncodeGif(image, out);
    if (clsid == kClsidTiff) return EncodeTiff(image, params, out);
    return FileNotFound;
}

} // namespace Gdiplus::detail

namespace Gdiplus
{

using namespace detail;

// First of two calls: the caller allocates size bytes and passes both numbers on to
// GetImageEncoders unchanged.
Status GetImageEncodersSize(UINT* numEncoders, UINT* size)
{
    if (!numEncoders || !size) return InvalidParameter;
    ListSize(true, numEncoders, size);
    return Ok;
}

Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders)
{
    return FillList(true, numEncoders, size, encoders);
}

Status GetImageDecodersSize(UINT* numDecoders, UINT* size)
{
    if (!numDecoders || !size) return InvalidParameter;
    ListSize(false, numDecoders, size);
    return Ok;
}

// Expects the numbers from GetImageDecodersSize, since FillList computes them again and compares.
Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders)
{
    return FillList(false, numDecoders, size, decoders);
}

} // namespace Gdiplus
