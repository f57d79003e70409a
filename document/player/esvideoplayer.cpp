// The picture rows a media library hands over, checked against the buffer that holds them.
#include "document/player/esvideoplayer.h"

#include <cstring>

int esVideoPlayer::PackFrame(const BYTE* data, size_t size, size_t offset, size_t stride, int width, int height,
                             std::vector<BYTE>& out)
{
    if (!data || width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return 0;
    const size_t row = (size_t)width * 4;
    if (stride < row || offset > size) return 0;
    // Compared by subtraction: no sum of the library's numbers may wrap around.
    const size_t room = size - offset;
    if (row > room || (size_t)(height - 1) > (room - row) / stride) return 0;
    out.resize(row * (size_t)height);
    for (int y = 0; y < height; y++) std::memcpy(out.data() + row * (size_t)y, data + offset + stride * (size_t)y, row);
    return 1;
}
