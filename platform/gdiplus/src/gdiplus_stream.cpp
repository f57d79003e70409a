// Images read from COM streams: the stream's bytes from its position to its end go through the
// same decoders as files and memory. The stream is read once and not kept, so the caller may
// release it (and its memory) as soon as the image is made.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <objidl.h>

#include <vector>

namespace Gdiplus
{

using namespace detail;
namespace detail
{
namespace
{

std::unique_ptr<ImageData> DecodeStream(IStream* stream)
{
    std::unique_ptr<ImageData> d;
    Status failure = InvalidParameter;
    if (stream)
    {
        std::vector<BYTE> bytes;
        BYTE chunk[65536];
        ULONG got = 0;
        HRESULT hr;
        while (SUCCEEDED(hr = stream->Read(chunk, sizeof(chunk), &got)) && got > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        if (SUCCEEDED(hr) && !bytes.empty()) d = DecodeImage(bytes.data(), bytes.size());
        failure = SUCCEEDED(hr) ? UnknownImageFormat : Win32Error;
    }
    if (!d)
    {
        d = std::make_unique<ImageData>();
        d->status = failure;
    }
    return d;
}

} // namespace
} // namespace detail

Image::Image(IStream* stream, BOOL) : Image(DecodeStream(stream)) {}

Image* Image::FromStream(IStream* stream, BOOL)
{
    return new Bitmap(DecodeStream(stream));
}

Bitmap::Bitmap(IStream* stream, BOOL) : Bitmap(DecodeStream(stream)) {}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(stream, useEmbeddedColorManagement);
}

} // namespace Gdiplus
