// Metafile conversions of the graphics library: Windows metafiles to enhanced ones, enhanced ones
// to GDI+ pictures (owned or copied) and back to bytes, reference device contexts for OLE targets.
#include <gtest/gtest.h>

#include "graphics/render/egimageaide.h"
#include "graphics/render/egmetafile.h"
#include "testsupport/testsupport.h"

#include <objidl.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace eg_gui;
using eg_gi::ImageAide;

namespace
{

bool Valid(HENHMETAFILE emf)
{
    // With no buffer the call only reports the size in bytes. A deleted handle has no bits and
    // gives 0.
    return GetEnhMetaFileBits(emf, 0, nullptr) > 0;
}

// Draws the picture at 0, 0 in w x h on a white bitmap and reads its pixel at (x, y).
Gdiplus::ARGB DrawnPixel(Gdiplus::Image* picture, int w, int h, int x, int y)
{
    Gdiplus::Bitmap canvas(w, h, Gdiplus::PixelFormat32bppARGB);
    Gdiplus::Graphics g(&canvas);
    // The white ground separates "drew nothing" from the red and blue the tests look for.
    g.Clear(Gdiplus::Color(0xFFFFFFFF));
    EXPECT_EQ(Gdiplus::Ok, g.DrawImage(picture, 0, 0, w, h));
    Gdiplus::Color c;
    canvas.GetPixel(x, y, &c);
    return c.GetValue();
}

std::vector<BYTE> WinMetafileBytes(HENHMETAFILE emf)
{
    // The first call, without a buffer, returns the size needed; the second one fills the vector.
    std::vector<BYTE> bytes(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, nullptr));
    GetWinMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data(), MM_ANISOTROPIC, nullptr);
    return bytes;
}

} // namespace

TEST(MetafileConversion, WindowsMetafile96PixelsWideBecomesAnEnhancedFrame2540Wide)
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    const std::vector<BYTE> wmf = WinMetafileBytes(emf);
    // The bytes are independent of the handle they came from, so it can go before they are used.
    DeleteEnhMetaFile(emf);
    HMETAFILE hmf = SetMetaFileBitsEx(static_cast<UINT>(wmf.size()), wmf.data());
    ASSERT_NE(nullptr, hmf);
    Gdiplus::WmfPlaceableFileHeader placeable{};
    placeable.Key = 0x9AC6CDD7;
    // 96 units at 96 units to the inch make the picture one inch wide and half an inch high.
    placeable.BoundingBox = {0, 0, 96, 48};
    placeable.Inch = 96;
    // TRUE hands the metafile handle to the picture, which deletes it; the test must not.
    Gdiplus::Metafile picture(hmf, &placeable, TRUE);
    ASSERT_EQ(Gdiplus::ImageTypeMetafile, picture.GetType());
    EXPECT_EQ(96u, picture.GetWidth());
    Gdiplus::MetafileHeader header;
    ASSERT_EQ(Gdiplus::Ok, picture.GetMetafileHeader(&header));
    EXPECT_TRUE(header.IsWmf());

    // The display is 1920 pixels on 508 mm: 96 x 508 x 100 / 1920 = 2540.
    HENHMETAFILE converted = ImageAide::CreateEnhMetaFileFrom(&picture);
    ASSERT_NE(nullptr, converted);
    ENHMETAHEADER h{};
    // The frame in the header is in hundredths of a millimetre, unlike the pixel sizes above, so
    // 2540 is the same inch as 96 pixels at 96 to the inch.
    GetEnhMetaFileHeader(converted, sizeof h, &h);
    EXPECT_EQ(0, h.rclFrame.left);
    EXPECT_EQ(2540, h.rclFrame.right);
    // In whole numbers 48 x 28600 / 1080 = 1271. The vertical scale has its own rounding, so this
    // is not exactly half of 2540.
    EXPECT_EQ(48 * 286 * 100 / 1080, h.rclFrame.bottom); // VERTSIZE 286 of 1080 pixels
    // The records came along as records: the halves keep their colours.
    Gdiplus::Metafile again(converted, TRUE);
    EXPECT_EQ(0xFFFF0000u, DrawnPixel(&again, 96, 48, 10, 24));
    EXPECT_EQ(0xFF0000FFu, DrawnPixel(&again, 96, 48, 80, 24));
}

TEST(MetafileConversion, EnhancedMetafilesGiveTheirBytesAndKeepTheirFormat)
{
    Gdiplus::Metafile picture(testsupport::RedAndBlueMetafile(), TRUE);
    HGLOBAL block = ImageAide::GetImageData(&picture);
    ASSERT_NE(nullptr, block);
    IStream* stream = nullptr;
    // FALSE keeps the memory block out of the stream's hands: releasing the stream does not free
    // it, so the test does so with GlobalFree.
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(block, FALSE, &stream));
    Gdiplus::Image decoded(stream, FALSE);
    stream->Release();
    ASSERT_EQ(Gdiplus::ImageTypeMetafile, decoded.GetType());
    EXPECT_EQ(96u, decoded.GetWidth());
    // The picture is drawn at twice its size, so the blue half covers columns 96 to 191 and column
    // 150 lies in it.
    EXPECT_EQ(0xFF0000FFu, DrawnPixel(&decoded, 192, 96, 150, 50));
    GlobalFree(block);

    // Any other format asked for becomes the picture's own.
    GUID format = Gdiplus::ImageFormatPNG;
    HGLOBAL bytes = ImageAide::GetImageData(&picture, format);
    ASSERT_NE(nullptr, bytes);
    EXPECT_EQ(0, std::memcmp(&format, &Gdiplus::ImageFormatEMF, sizeof(GUID)));
    GlobalFree(bytes);
    // The cast picks the overload for metafiles; a bare null would not say which one is meant.
    EXPECT_EQ(nullptr, ImageAide::GetImageData(static_cast<Gdiplus::Metafile*>(nullptr)));
}

TEST(MetafileConversion, EmfToWmfDeletesItsSourceOnlyWhenAsked)
{
    HENHMETAFILE kept = testsupport::RedAndBlueMetafile();
    HMETAFILE wmf = EmfToWmf(kept, nullptr, 0);
    ASSERT_NE(nullptr, wmf);
    EXPECT_TRUE(Valid(kept));
    // The header of a Windows metafile takes 18 bytes, so anything longer holds records too.
    EXPECT_GT(GetMetaFileBitsEx(wmf, 0, nullptr), 18u);
    DeleteMetaFile(wmf);

    // A last argument of 1 gives the source away, so kept must not be used or deleted after this
    // call.
    HMETAFILE again = EmfToWmf(kept, nullptr, 1);
    EXPECT_NE(nullptr, again);
    EXPECT_FALSE(Valid(kept));
    DeleteMetaFile(again);

    // Deleted also when the conversion yields nothing (a reference that is gone).
    HENHMETAFILE doomed = testsupport::RedAndBlueMetafile();
    // Deleting the context at once yields a handle that cannot serve as a reference, which makes
    // the conversion fail while the metafile itself is sound.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    EXPECT_EQ(nullptr, EmfToWmf(doomed, gone, 1));
    EXPECT_FALSE(Valid(doomed));
    // There is nothing to convert or delete, so a null source simply gives null.
    EXPECT_EQ(nullptr, EmfToWmf(nullptr, nullptr, 1));
}

TEST(MetafileConversion, ImageFromEmfTakesOrCopiesTheHandle)
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    std::unique_ptr<Gdiplus::Image> copy(CreateImageFromEMF(emf, 0));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(Gdiplus::ImageTypeMetafile, copy->GetType());
    EXPECT_EQ(0xFFFF0000u, DrawnPixel(copy.get(), 96, 48, 5, 5));
    // The copy has to be gone before the check, since only its destructor could have taken the
    // handle along.
    copy.reset();
    EXPECT_TRUE(Valid(emf)); // take 0: the caller's handle outlives the picture

    std::unique_ptr<Gdiplus::Image> owner(CreateImageFromEMF(emf, 1));
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(0xFF0000FFu, DrawnPixel(owner.get(), 96, 48, 90, 40));
    // The picture works on the handle itself, so it stays valid exactly as long as the owner
    // lives.
    EXPECT_TRUE(Valid(emf));
    owner.reset();
    EXPECT_FALSE(Valid(emf)); // take 1: the picture deleted it
    EXPECT_EQ(nullptr, CreateImageFromEMF(nullptr, 1));
}

TEST(MetafileConversion, ImageFromMetafilePictureLeavesTheCallersMetafile)
{
    // The extents are hundredths of a millimetre: 2540 x 1270 is 96 x 48 pixels at 96 to the inch.
    // Without a metafile handle they are not enough for a picture.
    METAFILEPICT none{MM_ANISOTROPIC, 2540, 1270, nullptr};
    EXPECT_EQ(nullptr, CreateImageFromMFP(&none));
    EXPECT_EQ(nullptr, CreateImageFromMFP(nullptr));

    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    const std::vector<BYTE> bytes = WinMetafileBytes(emf);
    DeleteEnhMetaFile(emf);
    METAFILEPICT mfp{MM_ANISOTROPIC, 2540, 1270,
                     SetMetaFileBitsEx(static_cast<UINT>(bytes.size()), bytes.data())};
    std::unique_ptr<Gdiplus::Image> picture(CreateImageFromMFP(&mfp));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(96u, picture->GetWidth());
    EXPECT_EQ(0xFFFF0000u, DrawnPixel(picture.get(), 96, 48, 20, 20));
    EXPECT_EQ(0xFF0000FFu, DrawnPixel(picture.get(), 96, 48, 70, 20));
    picture.reset();
    // DeleteMetaFile succeeds only on a live handle, so this both frees it and proves that the
    // picture did not take it.
    EXPECT_TRUE(DeleteMetaFile(mfp.hMF)); // still the caller's
}

TEST(MetafileConversion, OleContextRefusesNamesOutsideTheStatedSize)
{
    // Without a target device the context is one for the display, here 1920 pixels wide.
    HDC display = CreateOleContext(nullptr);
    ASSERT_NE(nullptr, display);
    EXPECT_EQ(1920, GetDeviceCaps(display, HORZRES));
    EXPECT_TRUE(DeleteDC(display));

    // A block of the structure and the names "DISPLAY" (driver) and "" (device), no port, no mode.
    struct Block
    {
        DVTARGETDEVICE td;
        char16_t names[12];
    } block{};
    // Offsets in the structure count bytes from its own start, so the names begin where the fixed
    // fields end.
    const WORD first = static_cast<WORD>(offsetof(Block, names));
    // "DISPLAY" and its end mark are 8 characters or 16 bytes, and the empty device name adds 2
    // more, 18 in all. The device name therefore starts at first + 16.
    std::memcpy(block.names, u"DISPLAY\0\0", 18);
    block.td.tdSize = sizeof block;
    block.td.tdDriverNameOffset = first;
    block.td.tdDeviceNameOffset = static_cast<WORD>(first + 16);
    HDC named = CreateOleContext(&block.td);
    ASSERT_NE(nullptr, named);
    DeleteDC(named);

    // Each damaged block: the offset or the name's end lies outside the stated size.
    const struct
    {
        const char* what;
        // The stated size is the limit, even though the memory behind it is larger. With first + 6
        // only "DIS" lies inside, so the name has no end there; 4 bytes cover nothing but the size
        // field.
        DWORD size;
        WORD driver;
        WORD devmode;
    } refused[] = {{"driver past the size", sizeof block, 0x7000, 0},
                   {"name not ended within the size", first + 6, first, 0},
                   {"offset inside the fixed fields", sizeof block, 2, 0},
                   {"device mode past the size", sizeof block, first, 0x7000},
                   {"size shorter than the fixed fields", 4, first, 0}};
    for (const auto& c : refused)
    {
        // Every case starts from the block that was accepted above, so a refusal comes from the
        // values set here.
        Block b = block;
        b.td.tdSize = c.size;
        b.td.tdDriverNameOffset = c.driver;
        b.td.tdExtDevmodeOffset = c.devmode;
        EXPECT_EQ(nullptr, CreateOleContext(&b.td)) << c.what;
    }
}
