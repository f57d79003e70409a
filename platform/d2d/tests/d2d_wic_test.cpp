// The imaging stand-in: decoders from memory, frames, converters and their buffer checks.
#include <gtest/gtest.h>

#include "platform/d2d/include/wincodec.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Reads the file byte for byte through stream buffer iterators, so no whitespace is skipped. A
// file that cannot be opened gives an empty vector, which the calling test asserts against before
// it decodes.
std::vector<BYTE> Picture()
{
    std::ifstream in(std::string(VARNICA_TESTDATA) + "/pictures/scene-5x3-rgba.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Hands the caller a reference to release. The result of CoCreateInstance is not looked at: on
// failure the pointer keeps its null start value, so each test asserts on that first.
IWICImagingFactory* Factory()
{
    // A function-local static, so COM is initialised once, on the first call, however many tests
    // ask for a factory.
    static const HRESULT com = CoInitialize(nullptr);
    (void)com;
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory2, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&factory));
    return factory;
}
} // namespace

TEST(WicStandIn, FrameThroughConverterGivesPremultipliedRowsWithinTheBuffer)
{
    std::vector<BYTE> bytes = Picture();
    ASSERT_FALSE(bytes.empty());
    IWICImagingFactory* factory = Factory();
    ASSERT_NE(nullptr, factory);
    IWICStream* stream = nullptr;
    ASSERT_EQ(S_OK, factory->CreateStream(&stream));
    ASSERT_EQ(S_OK, stream->InitializeFromMemory(bytes.data(), (DWORD)bytes.size()));
    IWICBitmapDecoder* decoder = nullptr;
    ASSERT_EQ(S_OK, factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    IWICBitmapFrameDecode* frame = nullptr;
    // Frame indexes count from zero, so for this one-frame picture index 1 is the first one past
    // the end.
    EXPECT_NE(S_OK, decoder->GetFrame(1, &frame));
    ASSERT_EQ(S_OK, decoder->GetFrame(0, &frame));
    IWICFormatConverter* converter = nullptr;
    ASSERT_EQ(S_OK, factory->CreateFormatConverter(&converter));
    // Five pixels of 4 bytes make a 20-byte row, and three rows make 60 bytes; the pitch of 20
    // passed below leaves no padding.
    BYTE buffer[5 * 3 * 4] = {};
    // Not initialised yet: nothing to read.
    EXPECT_NE(S_OK, converter->CopyPixels(nullptr, 20, sizeof buffer, buffer));
    ASSERT_EQ(S_OK, converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr,
                                          0.0, WICBitmapPaletteTypeMedianCut));
    UINT w = 0, h = 0;
    ASSERT_EQ(S_OK, converter->GetSize(&w, &h));
    EXPECT_EQ(5u, w);
    EXPECT_EQ(3u, h);
    // A buffer one byte short, a pitch below a row, a rectangle outside: refused, nothing written.
    EXPECT_NE(S_OK, converter->CopyPixels(nullptr, 20, sizeof buffer - 1, buffer));
    EXPECT_NE(S_OK, converter->CopyPixels(nullptr, 19, sizeof buffer, buffer));
    // The fields are x, y, width, height: columns 3 to 5 are asked for, but the last column of a
    // picture 5 wide is 4.
    const WICRect outside{3, 0, 3, 1};
    EXPECT_NE(S_OK, converter->CopyPixels(&outside, 20, sizeof buffer, buffer));
    ASSERT_EQ(S_OK, converter->CopyPixels(nullptr, 20, sizeof buffer, buffer));
    // (4, 0) is transparent: premultiplied it is all zero; (3, 2) half transparent: colour <= alpha.
    for (int c = 0; c < 4; c++) EXPECT_EQ(0, buffer[4 * 4 + c]);
    // Row 2 starts at byte 40 and pixel 3 lies 12 bytes further, so this points at byte 52 and the
    // alpha is byte 55.
    const BYTE* half = &buffer[2 * 20 + 3 * 4];
    EXPECT_EQ(128, half[3]);
    // Premultiplying scales a colour by alpha / 255, so even a full 255 comes out no higher than
    // 128 here.
    for (int c = 0; c < 3; c++) EXPECT_LE(half[c], half[3]);
    // Straight pixels from the frame keep the colour of the transparent one.
    BYTE straight[5 * 3 * 4] = {};
    ASSERT_EQ(S_OK, frame->CopyPixels(nullptr, 20, sizeof straight, straight));
    EXPECT_EQ(0, straight[4 * 4 + 3]);
    EXPECT_EQ(180, straight[4 * 4 + 2]); // red of x = 4
    converter->Release();
    frame->Release();
    decoder->Release();
    stream->Release();
    factory->Release();
}

TEST(WicStandIn, UndecodableBytesGiveNoDecoder)
{
    IWICImagingFactory* factory = Factory();
    ASSERT_NE(nullptr, factory);
    // Begins like a PNG signature but stops at seven bytes, one short of the full eight.
    BYTE junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    IWICStream* stream = nullptr;
    ASSERT_EQ(S_OK, factory->CreateStream(&stream));
    ASSERT_EQ(S_OK, stream->InitializeFromMemory(junk, sizeof junk));
    IWICBitmapDecoder* decoder = nullptr;
    EXPECT_NE(S_OK, factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    // The pointer was null before the call, so this shows that the failed call left no decoder
    // behind.
    EXPECT_EQ(nullptr, decoder);
    // The same holds for the route by file name, here with a path that does not exist.
    EXPECT_NE(S_OK, factory->CreateDecoderFromFilename(u"/nonexistent.png", nullptr, 0,
                                                       WICDecodeMetadataCacheOnDemand, &decoder));
    EXPECT_EQ(nullptr, decoder);
    stream->Release();
    factory->Release();
}
