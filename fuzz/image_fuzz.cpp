// Decodes arbitrary bytes as a picture, through the decoder that the first bytes select: bytes
// that start with a known signature go in as they are, and otherwise the first byte picks a
// format whose signature is put in front of the rest, so that every decoder is reached from the
// first run. Whatever decodes is walked frame by frame and read back in another pixel format.
// The decoded frames stay under a lower decode limit than the program's, so that a picture bomb
// shows up as a refusal rather than as the fuzzer's memory limit. An empty corpus folder is
// seeded with a small picture in every format the encoders write.
#include <gdiplus.h>
#include "platform/gdiplus/src/gdiplus_internal.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Gdiplus;

namespace
{
const struct
{
    const char* bytes;
    size_t size;
} kSignatures[] = {
    {"", 0},
    {"BM", 2},
    {"\x89PNG\r\n\x1a\n", 8},
    {"\xFF\xD8", 2},
    {"GIF89a", 6},
    {"II*\0", 4},
    {"MM\0*", 4},
};

bool Signed(const uint8_t* data, size_t size)
{
    for (const auto& s : kSignatures)
        if (s.size && size >= s.size && std::memcmp(data, s.bytes, s.size) == 0) return true;
    return false;
}

// A two-colour picture saved by every encoder into the folder.
void Seed(const std::string& folder)
{
    UINT num = 0, size = 0;
    if (GetImageEncodersSize(&num, &size) != Ok || !size) return;
    std::vector<BYTE> block(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(block.data());
    if (GetImageEncoders(num, size, codecs) != Ok) return;
    Bitmap picture(7, 5, PixelFormat32bppARGB);
    for (INT y = 0; y < 5; ++y)
        for (INT x = 0; x < 7; ++x)
            picture.SetPixel(x, y, Color(x < 3 ? 0xFFFF0000 : 0x800000FF));
    for (UINT i = 0; i < num; ++i)
    {
        std::u16string path = PlatformWidePath(folder + "/seed" + std::to_string(i));
        picture.Save((const WCHAR*)path.c_str(), &codecs[i].Clsid);
    }
}

void Walk(Image& image)
{
    const GUID* dimensions[] = {&FrameDimensionTime, &FrameDimensionPage};
    for (const GUID* dimension : dimensions)
    {
        UINT frames = image.GetFrameCount(dimension);
        for (UINT i = 0; i < frames && i < 64; ++i)
        {
            if (image.SelectActiveFrame(dimension, i) != Ok) break;
            Bitmap& bitmap = static_cast<Bitmap&>(image);
            Color c;
            bitmap.GetPixel(0, 0, &c);
            UINT w = image.GetWidth(), h = image.GetHeight();
            if (w && h) bitmap.GetPixel((INT)w - 1, (INT)h - 1, &c);
        }
    }
    UINT w = image.GetWidth(), h = image.GetHeight();
    if (w && h && (uint64_t)w * h <= (1u << 20))
    {
        BitmapData data;
        Rect all(0, 0, (INT)w, (INT)h);
        Bitmap& bitmap = static_cast<Bitmap&>(image);
        if (bitmap.LockBits(&all, ImageLockModeRead, PixelFormat24bppRGB, &data) == Ok) bitmap.UnlockBits(&data);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    detail::SetDecodeLimit(64ull << 20);
    std::string folder = EmptyCorpusFolder(*argc, *argv);
    if (!folder.empty()) Seed(folder);
    return 0;
}

FUZZ_INPUT_OF(1, 1u << 20)
{
    std::vector<BYTE> bytes;
    if (Signed(data, size))
        bytes.assign(data, data + size);
    else
    {
        const auto& signature = kSignatures[data[0] % (sizeof kSignatures / sizeof kSignatures[0])];
        bytes.assign(signature.bytes, signature.bytes + signature.size);
        bytes.insert(bytes.end(), data + 1, data + size);
    }
    std::unique_ptr<Image> image(Image::FromMemory(bytes.data(), bytes.size()));
    if (image && image->GetLastStatus() == Ok) Walk(*image);
    return 0;
}
