// Metafile pictures: made over an enhanced-metafile handle or from bytes, their size and header,
// the handle's ownership, clones, and drawing them scaled, turned and into a recording.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using namespace Gdiplus;

namespace
{

// Gives the pixel as 0xAARRGGBB, the form the expected colours below are written in.
ARGB At(Bitmap& b, int x, int y)
{
    Color c;
    b.GetPixel(x, y, &c);
    return c.GetValue();
}

} // namespace

TEST(GdiplusMetafile, SizeFormatAndHeaderComeFromTheFrame)
{
    // TRUE hands the handle over to the picture, so the test does not delete it.
    Metafile picture(testsupport::RedAndBlueMetafile(), TRUE);
    ASSERT_EQ(Ok, picture.GetLastStatus());
    EXPECT_EQ(ImageTypeMetafile, picture.GetType());
    EXPECT_EQ(96u, picture.GetWidth());
    EXPECT_EQ(48u, picture.GetHeight());
    EXPECT_FLOAT_EQ(96.0f, picture.GetHorizontalResolution());
    GUID raw{};
    picture.GetRawFormat(&raw);
    EXPECT_EQ(0, std::memcmp(&raw, &ImageFormatEMF, sizeof raw));
    MetafileHeader header;
    ASSERT_EQ(Ok, picture.GetMetafileHeader(&header));
    EXPECT_EQ(MetafileTypeEmf, header.GetType());
    EXPECT_TRUE(header.IsEmfOrEmfPlus());
    // The frame is in hundredths of a millimetre: 2540 is 25.4 mm, one inch, which makes the 96
    // pixels of width at 96 dpi.
    EXPECT_EQ(2540, header.EmfHeader.rclFrame.right);
}

TEST(GdiplusMetafile, DrawingPlaysTheRecordsAtTheSizeDrawn)
{
    Metafile picture(testsupport::RedAndBlueMetafile(), TRUE);
    Bitmap canvas(200, 200, PixelFormat32bppARGB);
    Graphics g(&canvas);
    g.Clear(Color(0xFFFFFFFF));
    // Twice the picture's own size, so the border between red and blue moves from x = 48 to x =
    // 96. The pixels at 90 and 100 lie on either side of it, and 195 is past the right edge at
    // 192.
    ASSERT_EQ(Ok, g.DrawImage(&picture, 0, 0, 192, 96));
    EXPECT_EQ(0xFFFF0000u, At(canvas, 90, 90));
    EXPECT_EQ(0xFF0000FFu, At(canvas, 100, 5));
    EXPECT_EQ(0xFFFFFFFFu, At(canvas, 195, 50));

    // Turned a quarter: the red half comes out on top of the blue one.
    g.Clear(Color(0xFFFFFFFF));
    // Each call is prepended, so the turn applies before the move: (x, y) goes to (100 - y, x).
    // Canvas pixel (75, 20) thus shows picture point (20, 25), in the red half, and (75, 70) shows
    // (70, 25), in the blue half.
    g.TranslateTransform(100, 0);
    g.RotateTransform(90);
    ASSERT_EQ(Ok, g.DrawImage(&picture, 0, 0, 96, 48));
    EXPECT_EQ(0xFFFF0000u, At(canvas, 75, 20));
    EXPECT_EQ(0xFF0000FFu, At(canvas, 75, 70));
}

TEST(GdiplusMetafile, TheHandleIsOwnedTakenBackOrCopied)
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    {
        Metafile borrowed(emf, FALSE);
        // Cloned while the picture still has its handle, since the next step takes that away.
        std::unique_ptr<Metafile> clone(borrowed.Clone());
        ASSERT_NE(nullptr, clone);
        HENHMETAFILE taken = nullptr;
        // Gives back the very handle the picture was made over and leaves the picture without one,
        // which the failing header call and the unknown type then show.
        EXPECT_EQ(Ok, GdipGetHemfFromMetafile(&borrowed, &taken));
        EXPECT_EQ(emf, taken);
        MetafileHeader header;
        EXPECT_NE(Ok, borrowed.GetMetafileHeader(&header));
        EXPECT_EQ(ImageTypeUnknown, borrowed.GetType()); // invalid once the handle is taken
        Bitmap canvas(96, 48, PixelFormat32bppARGB);
        Graphics g(&canvas);
        EXPECT_EQ(Ok, g.DrawImage(clone.get(), 0, 0, 96, 48)); // the clone has its own records
        EXPECT_EQ(0xFFFF0000u, At(canvas, 10, 10));
    }
    // With no buffer the call returns the number of bytes needed, so a result above zero shows
    // that the handle is still alive.
    EXPECT_GT(GetEnhMetaFileBits(emf, 0, nullptr), 0u); // a borrowed handle stays
    GpMetafile* owner = nullptr;
    ASSERT_EQ(Ok, GdipCreateMetafileFromEmf(emf, TRUE, &owner));
    // Goes through the flat function and a plain delete, to show that the TRUE passed at creation
    // is what ties the handle to the object's life.
    delete owner;
    EXPECT_EQ(0u, GetEnhMetaFileBits(emf, 0, nullptr)); // an owned handle goes with the picture
    EXPECT_EQ(InvalidParameter, GdipCreateMetafileFromEmf(nullptr, TRUE, &owner));
}

TEST(GdiplusMetafile, BytesDecodeAndDamagedBytesDoNot)
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    // Asked twice: first for the size, then for the bytes themselves.
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
    // Deleted before decoding, so the decoded picture has to stand on the bytes alone.
    DeleteEnhMetaFile(emf);
    std::unique_ptr<Image> decoded(Image::FromMemory(bytes.data(), bytes.size()));
    ASSERT_EQ(ImageTypeMetafile, decoded->GetType());
    EXPECT_EQ(96u, decoded->GetWidth());
    // Offset 40 follows the record type, its size and the two rectangles of the header: 4 + 4 + 16
    // + 16.
    bytes[40] = 'X'; // the signature
    std::unique_ptr<Image> damaged(Image::FromMemory(bytes.data(), bytes.size()));
    // Bad bytes still give an object, and its status carries the failure.
    EXPECT_NE(Ok, damaged->GetLastStatus());
    std::unique_ptr<Image> shortened(Image::FromMemory(bytes.data(), 60));
    EXPECT_NE(Ok, shortened->GetLastStatus());
}

TEST(GdiplusMetafile, DrawnIntoARecordingItStaysRecords)
{
    Metafile picture(testsupport::RedAndBlueMetafile(), TRUE);
    // In hundredths of a millimetre: two inches by one, which is 192 by 96 pixels at 96 dpi.
    const RECT frame{0, 0, 5080, 2540};
    HDC rec = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    {
        // The block ends the Graphics before CloseEnhMetaFile finishes the recording, so it no
        // longer holds the DC.
        Graphics g(rec);
        EXPECT_EQ(Ok, g.DrawImage(&picture, 0, 0, 192, 96));
    }
    HENHMETAFILE emf = CloseEnhMetaFile(rec);
    std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, static_cast<UINT>(bytes.size()), bytes.data());
    // No picture of pixels: the fills arrive as pattern blits.
    int blits = 0;
    uint32_t size = 0;
    // Walks the records. Each begins with a 4-byte type and a 4-byte size that counts the whole
    // record, so the size is also the step to the next one. The bound keeps both reads inside the
    // buffer.
    for (size_t off = 0; off + 8 <= bytes.size(); off += size)
    {
        DWORD type = 0;
        std::memcpy(&type, &bytes[off], 4);
        std::memcpy(&size, &bytes[off + 4], 4);
        blits += type == EMR_BITBLT ? 1 : 0;
        // A size of zero would keep the loop on the same record for ever.
        if (size == 0) break;
    }
    // One blit for the red fill and one for the blue.
    EXPECT_EQ(2, blits);
    // Takes over the handle, and playing it back shows that the records also give the right
    // colours, not just the right count.
    Metafile again(emf, TRUE);
    Bitmap canvas(192, 96, PixelFormat32bppARGB);
    Graphics g(&canvas);
    g.DrawImage(&again, 0, 0, 192, 96);
    EXPECT_EQ(0xFFFF0000u, At(canvas, 40, 40));
    EXPECT_EQ(0xFF0000FFu, At(canvas, 150, 40));
}

TEST(GdiplusMetafile, RecordingKeepsWhatAGraphicsDrewAsRecordsOfTheTypeAsked)
{
    // For a requested type, the kind the header must report and whether EMF+ data must be found in
    // the bytes.
    const struct
    {
        EmfType type;
        MetafileType kind;
        bool plus;
    } cases[] = {{EmfTypeEmfOnly, MetafileTypeEmf, false},
                 {EmfTypeEmfPlusOnly, MetafileTypeEmfPlusOnly, true},
                 {EmfTypeEmfPlusDual, MetafileTypeEmfPlusDual, true}};
    for (const auto& c : cases)
    {
        // The description holds two strings, each with its own zero, and the literal adds the
        // final zero: 3 + 1 + 3 + 1 + 1 = 9 characters, the count checked below.
        Metafile recording(nullptr, RectF(0, 0, 40, 20), MetafileFrameUnitPixel, c.type, u"app\0pic\0");
        ASSERT_EQ(recording.GetLastStatus(), Ok);
        {
            // The recording is complete once this Graphics is gone, so the header and the handle
            // are read after the block.
            Graphics g(&recording);
            ASSERT_EQ(g.GetLastStatus(), Ok);
            SolidBrush green(Color(255, 0, 160, 0));
            g.FillRectangle(&green, 0, 0, 20, 20);
        }
        MetafileHeader header;
        ASSERT_EQ(recording.GetMetafileHeader(&header), Ok);
        EXPECT_EQ(header.GetType(), c.kind);
        EXPECT_EQ(header.EmfHeader.nDescription, 9u) << "app, pic and the closing zeros";
        // The handle now belongs to the test, until the picture played below takes it with TRUE.
        HENHMETAFILE emf = recording.GetHENHMETAFILE();
        ASSERT_NE(emf, nullptr);
        std::vector<BYTE> bytes(GetEnhMetaFileBits(emf, 0, nullptr));
        GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
        const char plus[4] = {'E', 'M', 'F', '+'};
        // EMF+ records travel inside comment records that carry this four-letter mark, so a search
        // of the raw bytes finds them without parsing.
        const bool hasPlus = std::search(bytes.begin(), bytes.end(), plus, plus + 4) != bytes.end();
        EXPECT_EQ(hasPlus, c.plus);

        Bitmap target(40, 20, PixelFormat32bppARGB);
        {
            Graphics g(&target);
            g.Clear(Color(255, 255, 255, 255));
            Metafile played(emf, TRUE);
            g.DrawImage(&played, 0, 0, 40, 20);
        }
        // Green 160 is 0xA0. The fill covers x from 0 to 20, so pixel 5 is inside it and pixel 35
        // shows the white canvas.
        EXPECT_EQ(At(target, 5, 10), 0xFF00A000u) << "the drawn half";
        EXPECT_EQ(At(target, 35, 10), 0xFFFFFFFFu) << "the picture is clear where nothing was drawn";
    }

    // The same constructor with a millimetre frame fails through its status and has no handle to
    // give.
    Metafile refused(nullptr, RectF(0, 0, 10, 10), MetafileFrameUnitMillimeter, EmfTypeEmfOnly, nullptr);
    EXPECT_NE(refused.GetLastStatus(), Ok);
    EXPECT_EQ(refused.GetHENHMETAFILE(), nullptr);
}

TEST(GdiplusMetafile, MetafilesSayTheyAreScalable)
{
    // Callers read flags of 0 as "no picture".
    Metafile picture(testsupport::RedAndBlueMetafile(), TRUE);
    // Masked, since other flags may be set beside this one.
    EXPECT_EQ((UINT)ImageFlagsScalable, picture.GetFlags() & ImageFlagsScalable);
}
