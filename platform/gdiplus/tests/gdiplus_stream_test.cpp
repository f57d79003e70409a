// Images read from memory streams: decoded from the stream's position, independent of the
// stream afterwards, and failing with a status for a null stream or bytes of no known format.
#include "platform/gdiplus/tests/gp_test_util.h"

#include <ole2.h>

#include <cstring>
#include <string>

using namespace gptest;

namespace
{

void Put16(std::string& s, unsigned v)
{
    s.push_back((char)(v & 0xFF));
    s.push_back((char)((v >> 8) & 0xFF));
}
void Put32(std::string& s, unsigned v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A 2 x 1 24-bit BMP: a red pixel then a blue one.
std::string TwoPixelBmp()
{
    std::string s = "BM";
    Put32(s, 14 + 40 + 8);
    Put32(s, 0);
    Put32(s, 14 + 40);
    Put32(s, 40);
    Put32(s, 2);
    Put32(s, 1);
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, 8);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    s += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8); // B G R, B G R, padding
    return s;
}

// A stream that owns a copy of the bytes.
IStream* StreamOf(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    IStream* s = nullptr;
    EXPECT_EQ(S_OK, CreateStreamOnHGlobal(h, TRUE, &s));
    return s;
}

TEST(GdiplusStream, BitmapDecodesFromTheStreamPositionAndOutlivesTheStream)
{
    IStream* s = StreamOf("junk" + TwoPixelBmp());
    LARGE_INTEGER skip;
    skip.QuadPart = 4;
    s->Seek(skip, STREAM_SEEK_SET, nullptr);
    Bitmap* bitmap = Bitmap::FromStream(s);
    EXPECT_EQ(0u, s->Release());
    ASSERT_EQ(Ok, bitmap->GetLastStatus());
    EXPECT_EQ(2u, bitmap->GetWidth());
    EXPECT_EQ(1u, bitmap->GetHeight());
    Color c;
    bitmap->GetPixel(0, 0, &c);
    EXPECT_EQ(0xFFFF0000u, c.GetValue());
    bitmap->GetPixel(1, 0, &c);
    EXPECT_EQ(0xFF0000FFu, c.GetValue());
    delete bitmap;
}

TEST(GdiplusStream, ImageFromStreamIsABitmapImage)
{
    IStream* s = StreamOf(TwoPixelBmp());
    Image image(s);
    s->Release();
    EXPECT_EQ(Ok, image.GetLastStatus());
    EXPECT_EQ(ImageTypeBitmap, image.GetType());
    Image* other = Image::FromStream(s = StreamOf(TwoPixelBmp()));
    s->Release();
    EXPECT_EQ(2u, other->GetWidth());
    delete other;
}

// What a bad stream leaves behind.
TEST(GdiplusStream, BadStreamsLeaveAnImageWithAFailureStatus)
{
    Bitmap none(static_cast<IStream*>(nullptr));
    EXPECT_EQ(InvalidParameter, none.GetLastStatus());
    IStream* garbage = StreamOf("this is no picture");
    Bitmap unknown(garbage);
    garbage->Release();
    EXPECT_EQ(UnknownImageFormat, unknown.GetLastStatus());
    IStream* empty = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &empty);
    Bitmap nothing(empty);
    empty->Release();
    EXPECT_EQ(UnknownImageFormat, nothing.GetLastStatus());
    EXPECT_EQ(0u, nothing.GetWidth());
}

} // namespace
