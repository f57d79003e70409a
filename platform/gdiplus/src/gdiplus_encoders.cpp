// Encoding into streams: Image::Save to an IStream with the encoder of a class id and its
// parameters (EncoderQuality among them), written at the stream's position.
#include "platform/gdiplus/src/gdiplus_internal.h"

#include <objidl.h>

#include <algorithm>

namespace Gdiplus
{

using namespace detail;
Status Image::Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams)
{
    if (!stream || !clsidEncoder) return SetStatus(InvalidParameter);
    if (data_->status != Ok) return SetStatus(data_->status);
    if (data_->locked) return SetStatus(WrongState);
    std::vector<BYTE> out;
    Status s = EncodeImage(*data_, *clsidEncoder, encoderParams, out);
    if (s != Ok) return SetStatus(s);
    // Written in pieces below 4 GB each; a stream that takes fewer bytes is full.
    size_t done = 0;
    while (done < out.size())
    {
        const ULONG chunk = static_cast<ULONG>(std::min<size_t>(out.size() - done, 0x40000000));
        ULONG written = 0;
        if (stream->Write(out.data() + done, chunk, &written) != S_OK || written != chunk)
        {
            return SetStatus(Win32Error);
        }
        done += chunk;
    }
    return Ok;
}

} // namespace Gdiplus
