#pragma once
// Pictures crossing the clipboard bridge in another program's format. Kept apart from the X
// headers, whose macros (Status, None...) clash with the picture API's names.
#include <windows.h>

#include <vector>

namespace x11
{
// A picture file as a file of the MIME type ("image/png", "image/bmp"), through the platform's
// codecs; empty when the bytes are no picture, a side is larger than 16384 pixels, or the
// encoder fails.
std::vector<BYTE> ReencodePicture(const std::vector<BYTE>& bytes, const char16_t* mime);
// An enhanced metafile's bytes played onto white at 96 dpi, its frame's size, as a PNG file;
// empty when the bytes are no metafile or the picture would be empty or too large.
std::vector<BYTE> PngOfMetafile(const std::vector<BYTE>& emf);
} // namespace x11
