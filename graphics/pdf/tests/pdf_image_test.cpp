// Image XObjects: JPEG bytes passed through unchanged, pictures re-encoded at the document's
// quality, alpha as stencil and soft masks, palette pictures with their colour spaces and masks,
// metafiles rendered first; and the 1-bit mask builder's row layout.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/render/ximage.h"
#include "testsupport/jpegfiles.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

using namespace eg_pdf;
using namespace pdf_test;
using testsupport::JpegKind;
using testsupport::MakeJpeg;

namespace
{
// Built from the iterator range, so zero bytes inside the data are kept and the result compares
// directly with what StreamBytes returns.
std::string Bytes(const std::vector<BYTE>& v)
{
    return std::string(v.begin(), v.end());
}

// An indexed bitmap with the palette and each pixel's index from the function.
std::unique_ptr<Gdiplus::Bitmap> PaletteBitmap(Gdiplus::PixelFormat format, const std::vector<Gdiplus::ARGB>& colours,
                                               int width, int height, int (*index)(int x, int y))
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, format);
    // ColorPalette already declares one entry of its own, so the block is one entry larger than
    // needed and the loop below stays inside it.
    std::vector<BYTE> block(sizeof(Gdiplus::ColorPalette) + colours.size() * sizeof(Gdiplus::ARGB));
    auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(block.data());
    palette->Flags = 0;
    palette->Count = (UINT)colours.size();
    for (size_t i = 0; i < colours.size(); i++)
        palette->Entries[i] = colours[i];
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this
    // function has to return a bitmap.
    EXPECT_EQ(Gdiplus::Ok, bitmap->SetPalette(palette));
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data;
    // Locking in the bitmap's own indexed format gives access to the raw indices, with no colour
    // conversion on the way.
    EXPECT_EQ(Gdiplus::Ok, bitmap->LockBits(&all, Gdiplus::ImageLockModeWrite, format, &data));
    int bits = format == Gdiplus::PixelFormat8bppIndexed ? 8 : format == Gdiplus::PixelFormat4bppIndexed ? 4 : 1;
    for (int y = 0; y < height; y++)
    {
        // Rows are found by the stride, which may be larger than the bytes the pixels take.
        BYTE* row = (BYTE*)data.Scan0 + (size_t)y * data.Stride;
        // The narrow formats below only OR bits in, so the row has to start at zero. The byte
        // count rounds up: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
        std::memset(row, 0, (size_t)(width * bits + 7) / 8);
        for (int x = 0; x < width; x++)
        {
            // The index must fit the format's bits; at 4 bits a value above 15 would spill into
            // the neighbouring pixel.
            int v = index(x, y);
            // The leftmost pixel sits in the high bits of its byte. At 4 bits x = 0 is shifted by
            // 4 and x = 1 by 0; at 1 bit x = 9 falls into byte 1 with a shift of 6, that is 0x40.
            if (bits == 8)
                row[x] = (BYTE)v;
            else if (bits == 4)
                row[x / 2] |= (BYTE)(v << ((x & 1) ? 0 : 4));
            else
                row[x / 8] |= (BYTE)(v << (7 - (x & 7)));
        }
    }
    bitmap->UnlockBits(&data);
    return bitmap;
}
} // namespace

TEST(PdfMonochromeMask, RowsAreTopFirstAndFilledFromTheHighBit)
{
    // A row of width 10 takes 2 bytes; the second holds its 2 bits at the top.
    pdfMonochromeMask mask(10, 2);
    mask.BeginRow(0); // the bottom row, stored last
    for (int x = 0; x < 10; x++)
        mask.AddBit(x == 0 || x == 9);
    // Had this bit been taken, it would follow x = 9 and turn the last byte from 0x40 into 0x60.
    mask.AddBit(1); // beyond the width: ignored
    mask.BeginRow(1);
    for (int x = 0; x < 10; x++)
        mask.AddBit(x == 8);
    int length = 0;
    const BYTE* bits = mask.GetData(length);
    ASSERT_EQ(4, length);
    // The first two bytes are row 1, whose single bit at x = 8 opens the second byte as 0x80. Row
    // 0 follows, with x = 0 as 0x80 and x = 9 as 0x40.
    EXPECT_EQ(0x00, bits[0]);
    EXPECT_EQ(0x80, bits[1]);
    EXPECT_EQ(0x80, bits[2]);
    EXPECT_EQ(0x40, bits[3]);

    // Sides outside what a mask may have give no bits at all.
    pdfMonochromeMask none(0, 5), huge(16385, 1);
    EXPECT_EQ(nullptr, none.GetData(length));
    // The length still held 4 from the first mask, so this shows that a refusal sets it to zero.
    EXPECT_EQ(0, length);
    EXPECT_EQ(nullptr, huge.GetData(length));
}

TEST(PdfImages, JpegPhotosAreStoredByteForByteWhateverTheQuality)
{
    const std::vector<BYTE> photo = MakeJpeg(JpegKind::Rgb, 40, 30, 90);
    StoredPicture picture(photo);
    ASSERT_NE(nullptr, picture.image);
    // The photo was made at quality 90. Encoding it again at one of these settings would change
    // its bytes, so equality at all three shows that the document's quality plays no part here.
    for (int quality : {10, 60, 100})
    {
        ImageDocument doc;
        doc.SetJpegQuality(quality);
        pdfImage image(&doc, picture.image.get(), picture.source);
        EXPECT_EQ(Bytes(photo), StreamBytes(&image)) << quality;
        EXPECT_EQ("/DCTDecode", NameOf(&image, pdfStreamKeys::Filter));
        EXPECT_EQ("/DeviceRGB", NameOf(&image, pdfImageKeys::ColorSpace));
        EXPECT_EQ(40, image.GetInteger(pdfImageKeys::Width));
        EXPECT_EQ(30, image.GetInteger(pdfImageKeys::Height));
        EXPECT_EQ(8, image.GetInteger(pdfImageKeys::BitsPerComponent));
        EXPECT_EQ("/XObject", NameOf(&image, pdfImageKeys::Type));
        EXPECT_EQ("/Image", NameOf(&image, pdfImageKeys::Subtype));
    }
}

TEST(PdfImages, JpegColourSpacesFollowTheFile)
{
    // What the table proves: the stored colour space decides /ColorSpace, and only YCCK files
    // (inverted inks) get a /Decode array.
    struct Case
    {
        JpegKind kind;
        const char* space;
        // An empty string stands for no /Decode entry, since LiteralOf returns "" when the key is
        // missing.
        const char* decode;
    } cases[] = {{JpegKind::Rgb, "/DeviceRGB", ""},
                 {JpegKind::Gray, "/DeviceGray", ""},
                 {JpegKind::Cmyk, "/DeviceCMYK", ""},
                 {JpegKind::Ycck, "/DeviceCMYK", "[1 0 1 0 1 0 1 0]"}};
    for (const Case& k : cases)
    {
        const std::vector<BYTE> bytes = MakeJpeg(k.kind, 16, 8);
        StoredPicture picture(bytes);
        ASSERT_NE(nullptr, picture.image) << k.space;
        ImageDocument doc;
        pdfImage image(&doc, picture.image.get(), picture.source);
        // The stream stays as it came even for the inverted inks. The /Decode array alone reverses
        // them, by mapping each of the four components from 1 down to 0.
        EXPECT_EQ(Bytes(bytes), StreamBytes(&image)) << k.space;
        EXPECT_EQ(k.space, NameOf(&image, pdfImageKeys::ColorSpace));
        EXPECT_EQ(k.decode, LiteralOf(&image, pdfImageKeys::Decode)) << k.space;
    }
}

TEST(PdfImages, PngScreenshotIsReencodedAsJpegAtTheDocumentQuality)
{
    Gdiplus::Bitmap shot(24, 12, Gdiplus::PixelFormat24bppRGB);
    {
        Gdiplus::Graphics g(&shot);
        g.Clear(Gdiplus::Color(0xFF2040C0));
        Gdiplus::SolidBrush yellow(Gdiplus::Color(0xFFF0E020));
        g.FillRectangle(&yellow, 0, 0, 12, 12);
    }
    // The stored bytes are PNG, which a /DCTDecode stream cannot carry, so the image has to be
    // encoded anew. The 24-bit source has no alpha and therefore gets no mask.
    StoredPicture picture(Encoded(&shot, u"image/png"));
    ASSERT_NE(nullptr, picture.image);
    ImageDocument doc;
    pdfImage image(&doc, picture.image.get(), picture.source);
    EXPECT_EQ("/DCTDecode", NameOf(&image, pdfStreamKeys::Filter));
    EXPECT_EQ("/DeviceRGB", NameOf(&image, pdfImageKeys::ColorSpace));
    EXPECT_FALSE(image.HasKey(pdfImageKeys::Mask));

    // The bytes are the codec kit's encoding of the picture at quality 60.
    std::vector<BYTE> bmp = Encoded(picture.image.get(), u"image/bmp");
    // The expected bytes are made by the same codec from the same pixels, so the comparison is
    // exact. The document's quality was not set, which makes 60 its default.
    CxImage kit(bmp.data(), (DWORD)bmp.size(), CXIMAGE_FORMAT_BMP);
    ASSERT_TRUE(kit.IsValid());
    // One pixel from each half proves that the picture reached the codec the right way round. Both
    // colours differ in red and blue, so swapped channels would show.
    EXPECT_EQ(0xF0E020u, kit.GetPixelColor(2, 2));
    EXPECT_EQ(0x2040C0u, kit.GetPixelColor(20, 2));
    kit.SetJpegQuality(60);
    BYTE* jpeg = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(kit.Encode(jpeg, size, CXIMAGE_FORMAT_JPG));
    EXPECT_EQ(std::string((const char*)jpeg, (size_t)size), StreamBytes(&image));
    // The buffer was allocated by the kit's Encode and goes back through the kit's own function.
    CxImage::FreeMemory(jpeg);
}

TEST(PdfImages, AlphaBecomesAStencilAndASoftMask)
{
    // Row 0: alpha 127 (masked), 128 (painted), then opaque, the last pixel clear.
    Gdiplus::Bitmap picture(10, 3, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 10; x++)
            picture.SetPixel(x, y, Gdiplus::Color(0xFF336699));
    picture.SetPixel(0, 0, Gdiplus::Color(127, 0x33, 0x66, 0x99));
    picture.SetPixel(1, 0, Gdiplus::Color(128, 0x33, 0x66, 0x99));
    picture.SetPixel(9, 0, Gdiplus::Color(0, 0x33, 0x66, 0x99));
    // This source is given no encoded bytes, so the image has only the bitmap's pixels to work
    // from.
    eg_gi::egImgSrc source;

    ImageDocument doc;
    pdfImage image(&doc, &picture, source);
    EXPECT_EQ("/DCTDecode", NameOf(&image, pdfStreamKeys::Filter));
    pdfDictionary* stencil = Referenced(&image, pdfImageKeys::Mask);
    ASSERT_NE(nullptr, stencil);
    EXPECT_EQ(1, stencil->GetInteger(pdfImageKeys::BitsPerComponent));
    EXPECT_EQ(10, stencil->GetInteger(pdfImageKeys::Width));
    EXPECT_EQ(3, stencil->GetInteger(pdfImageKeys::Height));
    EXPECT_NE(nullptr, stencil->Find(pdfImageKeys::ImageMask));
    // A set bit in a stencil means "do not paint". In row 0 that holds for x = 0 (alpha 127) and x
    // = 9 (alpha 0), giving 0x80 0x40; rows 1 and 2 are opaque and give four zero bytes. The
    // explicit length keeps the zeros in the string.
    EXPECT_EQ(std::string("\x80\x40\0\0\0\0", 6), Inflate(StreamBytes(stencil)));
    pdfDictionary* soft = Referenced(&image, pdfImageKeys::SMask);
    ASSERT_NE(nullptr, soft);
    EXPECT_EQ("/DeviceGray", NameOf(soft, pdfImageKeys::ColorSpace));
    EXPECT_EQ(8, soft->GetInteger(pdfImageKeys::BitsPerComponent));
    std::string alpha = Inflate(StreamBytes(soft));
    // One byte a pixel with no row padding: 10 x 3 = 30. Index 10 is therefore the first pixel of
    // the second row. Unlike the stencil, the soft mask keeps 127 and 128 as they are.
    ASSERT_EQ(30u, alpha.size());
    EXPECT_EQ(127, (BYTE)alpha[0]);
    EXPECT_EQ(128, (BYTE)alpha[1]);
    EXPECT_EQ(0, (BYTE)alpha[9]);
    EXPECT_EQ(255, (BYTE)alpha[10]);
}

TEST(PdfImages, OnlyClearAndOpaquePixelsGetASoftMaskFromVersionOnePointFour)
{
    Gdiplus::Bitmap picture(4, 4, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            picture.SetPixel(x, y, Gdiplus::Color(x < 2 ? 0 : 255, 200, 10, 10));
    eg_gi::egImgSrc source;
    // 13 and 14 stand for PDF 1.3 and 1.4; soft masks exist from 1.4 on. The stencil is expected
    // in both, so a reader of the older version still sees the clear half as clear.
    for (int version : {13, 14})
    {
        ImageDocument doc;
        doc.SetVersion(version);
        pdfImage image(&doc, &picture, source);
        EXPECT_NE(nullptr, Referenced(&image, pdfImageKeys::Mask)) << version;
        EXPECT_EQ(version > 13, Referenced(&image, pdfImageKeys::SMask) != nullptr) << version;
    }
    // An opaque picture has no mask at all.
    Gdiplus::Bitmap opaque(4, 4, Gdiplus::PixelFormat32bppARGB);
    // The temporary Graphics is gone at the end of the statement, so the bitmap is free again
    // before the image reads it.
    Gdiplus::Graphics(&opaque).Clear(Gdiplus::Color(0xFF00FF00));
    ImageDocument doc;
    pdfImage image(&doc, &opaque, source);
    // The format has an alpha channel, but every pixel is opaque: the pixels decide about masks,
    // not the format.
    EXPECT_FALSE(image.HasKey(pdfImageKeys::Mask));
    EXPECT_FALSE(image.HasKey(pdfImageKeys::SMask));
    EXPECT_TRUE(image.HasData());
}

TEST(PdfImages, PalettePicturesChooseTheirColourSpace)
{
    std::vector<Gdiplus::ARGB> grays;
    // Entry i is gray level i, so an index is already a /DeviceGray sample and the palette can be
    // dropped.
    for (int i = 0; i < 256; i++)
        grays.push_back(0xFF000000u | (Gdiplus::ARGB)(i * 0x010101));
    auto ramp = PaletteBitmap(Gdiplus::PixelFormat8bppIndexed, grays, 6, 2, [](int x, int y) { return x * 40 + y; });
    eg_gi::egImgSrc source;
    ImageDocument doc;
    // A palette stream would be an object of its own and raise this count, so an unchanged count
    // shows that none was made.
    const int before = doc.GetReferenceTable().GetCount();
    pdfImage gray(&doc, ramp.get(), source);
    EXPECT_EQ("/DeviceGray", NameOf(&gray, pdfImageKeys::ColorSpace));
    EXPECT_EQ(8, gray.GetInteger(pdfImageKeys::BitsPerComponent));
    EXPECT_EQ(before, doc.GetReferenceTable().GetCount()); // no palette stream
    // Row 0 is 0, 40, 80, 120, 160, 200 and row 1 is one more each. The top row comes first, and
    // the rows of 6 bytes follow each other without padding.
    EXPECT_EQ(std::string("\0\x28\x50\x78\xa0\xc8\x01\x29\x51\x79\xa1\xc9", 12), Inflate(StreamBytes(&gray)));

    auto blackWhite = PaletteBitmap(Gdiplus::PixelFormat1bppIndexed, {0xFF000000, 0xFFFFFFFF}, 10, 1, [](int x, int) { return x & 1; });
    pdfImage bw(&doc, blackWhite.get(), source);
    EXPECT_EQ("/DeviceGray", NameOf(&bw, pdfImageKeys::ColorSpace));
    EXPECT_EQ(1, bw.GetInteger(pdfImageKeys::BitsPerComponent));
    // Ten pixels alternating from 0 give the bits 01010101 01, which is 0x55 and then 0x40 with
    // the unused bits at zero.
    EXPECT_EQ(std::string("\x55\x40", 2), Inflate(StreamBytes(&bw)));

    // The same pixels with the two colours exchanged. Index 0 now means white, the opposite of a
    // 1-bit gray sample, so the palette has to be written.
    auto whiteBlack = PaletteBitmap(Gdiplus::PixelFormat1bppIndexed, {0xFFFFFFFF, 0xFF000000}, 10, 1, [](int x, int) { return x & 1; });
    pdfImage indexed(&doc, whiteBlack.get(), source);
    auto* space = dynamic_cast<pdfArray*>(indexed.Find(pdfImageKeys::ColorSpace));
    ASSERT_NE(nullptr, space);
    ASSERT_EQ(4, space->GetCount());
    EXPECT_EQ(std::u16string(u"/Indexed"), std::u16string(dynamic_cast<pdfName*>(space->GetAt(0))->m_text));
    EXPECT_EQ(std::u16string(u"/DeviceRGB"), std::u16string(dynamic_cast<pdfName*>(space->GetAt(1))->m_text));
    // The third element is the highest index, not the number of colours: two entries give 1.
    EXPECT_EQ(1, dynamic_cast<pdfInteger*>(space->GetAt(2))->m_nValue);
    auto* table = dynamic_cast<pdfRefPtr*>(space->GetAt(3));
    ASSERT_NE(nullptr, table);
    auto* palette = dynamic_cast<pdfDictionary*>(dynamic_cast<pdfReference*>(table->GetItem())->GetObject());
    // The table holds red, green and blue for each entry without alpha, white first, so two
    // entries take 6 bytes. It is compared without inflating.
    EXPECT_EQ(std::string("\xff\xff\xff\0\0\0", 6), StreamBytes(palette));
}

namespace
{
// Feeds hand-made BMP files to the palette road of an image of the same size.
class PaletteProbe : public pdfImage
{
public:
    PaletteProbe(pdfDocument* document, Gdiplus::Image* image) : pdfImage(document, image, eg_gi::egImgSrc()) {}
    bool Writes(const std::vector<BYTE>& bmp, int bits)
    {
        // The stream left by the constructor or an earlier call is dropped first. Otherwise
        // HasData would still report it after a refusal, and the refusals below would look like
        // successes.
        delete m_pStream;
        m_pStream = nullptr;
        WritePalette(bmp.data(), (int)bmp.size(), bits);
        return HasData();
    }
};

// A 2 x 2 BMP of the bit count with the palette entries given (blue, green, red, alpha each).
std::vector<BYTE> Bmp(int bits, const std::vector<BYTE>& palette, uint32_t declared)
{
    // 54 is the 14-byte file header plus the 40-byte info header. Two pixels of 8 bits take 2
    // bytes, padded to 4 a row, hence 8 for both rows; the fill value makes each of those pixels
    // index 1.
    std::vector<BYTE> b(54 + palette.size() + 8, 0x01); // two rows of 4 bytes after the palette
    std::fill(b.begin(), b.begin() + 54, 0);
    for (size_t i = 0; i < palette.size(); i++)
        b[54 + i] = palette[i];
    // BMP header fields are stored with the low byte first.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++)
            b[at + i] = (BYTE)(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Where the pixels start: straight after the palette, at 54 + 8 = 62 for two entries.
    put32(10, (uint32_t)(54 + palette.size()));
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    b[26] = 1;
    b[28] = (BYTE)bits;
    // The number of colours the header claims is passed separately from the entries, so a test can
    // make the two disagree.
    put32(46, declared);
    put32(2, (uint32_t)b.size());
    return b;
}
} // namespace

TEST(PdfImages, PaletteFilesAreCheckedBeforeTheirPixelsAreRead)
{
    auto bitmap = PaletteBitmap(Gdiplus::PixelFormat8bppIndexed, {0xFF000000, 0xFFFF0000}, 2, 2, [](int, int) { return 1; });
    ImageDocument doc;
    // The probe is 2 x 2, the size the files from Bmp declare, so size alone does not refuse them.
    PaletteProbe probe(&doc, bitmap.get());
    ASSERT_TRUE(probe.HasData());
    const std::vector<BYTE> two = {0, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_TRUE(probe.Writes(Bmp(8, two, 2), 8));
    EXPECT_TRUE(probe.Writes(Bmp(1, {}, 0), 1)); // black and white needs no palette
    // What each refusal proves: the header must agree with the palette and the size, and
    // indices need entries to stand for.
    EXPECT_FALSE(probe.Writes(Bmp(8, {}, 0), 8));
    EXPECT_FALSE(probe.Writes(Bmp(4, {}, 0), 4));
    // The header claims three colours, but the file has room for two before its pixels begin.
    EXPECT_FALSE(probe.Writes(Bmp(8, two, 3), 8));
    EXPECT_FALSE(probe.Writes(Bmp(24, {}, 0), 8));
    std::vector<BYTE> cut = Bmp(8, two, 2);
    // The file had 54 + 8 + 8 = 70 bytes; with three gone, the second row is incomplete.
    cut.resize(cut.size() - 3);
    EXPECT_FALSE(probe.Writes(cut, 8));
    std::vector<BYTE> wide = Bmp(8, two, 2);
    // Three pixels of 8 bits still fit into the padded 4 bytes, so the file is long enough and
    // only the width, 3 against the image's 2, is wrong.
    wide[18] = 3;
    EXPECT_FALSE(probe.Writes(wide, 8));
}

TEST(PdfImages, TransparentPaletteEntriesBecomeAColourKeyOrAStencil)
{
    // What the table proves: one run of transparent entries is a colour key from version 1.3 on;
    // a scattered set, or a gray picture (whose samples are levels, not indices), takes a stencil.
    auto colours = [](std::initializer_list<int> clear, bool gray) {
        // The coloured palette adds steps of 0x000103 to 0x200000. The last entry is 0x2101FD, so
        // the sum does not run into the alpha byte, and the entries are not grays, which keeps the
        // picture off the /DeviceGray road.
        std::vector<Gdiplus::ARGB> c;
        for (int i = 0; i < 256; i++)
            c.push_back(0xFF000000u | (gray ? (Gdiplus::ARGB)(i * 0x010101) : (Gdiplus::ARGB)(i * 0x000103 + 0x200000)));
        // Only the alpha byte is cleared; the entry keeps its colour.
        for (int i : clear)
            c[(size_t)i] &= 0x00FFFFFF;
        return c;
    };
    struct Case
    {
        std::vector<Gdiplus::ARGB> palette;
        int version;
        const char* key; // the colour key, or "" for a stencil
    } cases[] = {{colours({5, 6, 7}, false), 14, "[5 7]"},
                 {colours({5, 9}, false), 14, ""},
                 {colours({5, 6, 7}, false), 12, ""},
                 {colours({5, 6, 7}, true), 14, ""}};
    for (const Case& k : cases)
    {
        // Each pixel's index is its column, so 12 columns use the indices 0 to 11 and cover the
        // cleared entries 5, 6, 7 and 9.
        auto bitmap = PaletteBitmap(Gdiplus::PixelFormat8bppIndexed, k.palette, 12, 2, [](int x, int) { return x; });
        ImageDocument doc;
        doc.SetVersion(k.version);
        eg_gi::egImgSrc source;
        pdfImage image(&doc, bitmap.get(), source);
        ASSERT_TRUE(image.HasData());
        if (*k.key)
        {
            auto* range = dynamic_cast<pdfArray*>(image.Find(pdfImageKeys::Mask));
            ASSERT_NE(nullptr, range) << k.key;
            // A colour key has a lowest and a highest value for each component. Indexed samples
            // have one component, so the run 5, 6, 7 becomes the pair 5 and 7.
            EXPECT_EQ(5, dynamic_cast<pdfInteger*>(range->GetAt(0))->m_nValue);
            EXPECT_EQ(7, dynamic_cast<pdfInteger*>(range->GetAt(1))->m_nValue);
        }
        else
        {
            // Referenced returns null for an array, so this also shows that no colour key was
            // written.
            pdfDictionary* stencil = Referenced(&image, pdfImageKeys::Mask);
            ASSERT_NE(nullptr, stencil) << k.version;
            EXPECT_EQ(1, stencil->GetInteger(pdfImageKeys::BitsPerComponent));
        }
    }
}

TEST(PdfImages, MetafilesAreRenderedWithTheirLongerSideAtAThousandPixels)
{
    Gdiplus::Metafile drawing(nullptr, Gdiplus::RectF(0, 0, 300, 200));
    {
        // The metafile is complete only when this Graphics is destroyed, so the drawing is kept in
        // a block of its own.
        Gdiplus::Graphics g(&drawing);
        Gdiplus::SolidBrush red(Gdiplus::Color(0xFFFF0000));
        g.FillRectangle(&red, 0, 0, 150, 200);
    }
    ASSERT_EQ(Gdiplus::ImageTypeMetafile, drawing.GetType());
    ASSERT_EQ(300u, drawing.GetWidth());
    ImageDocument doc;
    eg_gi::egImgSrc source;
    pdfImage image(&doc, &drawing, source);
    EXPECT_EQ(1000, image.GetWidth());
    // The longer side goes from 300 to 1000, and 200 * 1000 / 300 = 666.67 is cut to 666.
    EXPECT_EQ(666, image.GetHeight());
    EXPECT_EQ(1000, image.GetInteger(pdfImageKeys::Width));
    EXPECT_EQ(666, image.GetInteger(pdfImageKeys::Height));
    EXPECT_EQ("/DCTDecode", NameOf(&image, pdfStreamKeys::Filter));
    // The unpainted half is transparent.
    EXPECT_NE(nullptr, Referenced(&image, pdfImageKeys::Mask));
}

TEST(PdfImages, SavedFileHandsOutTheJpegUnchanged)
{
    if (!HaveTool("pdfimages") || !HaveTool("qpdf")) GTEST_SKIP() << "poppler-utils or qpdf missing";
    const std::vector<BYTE> photo = MakeJpeg(JpegKind::Rgb, 64, 48, 85);
    StoredPicture picture(photo);
    Gdiplus::Bitmap shot(20, 10, Gdiplus::PixelFormat24bppRGB);
    Gdiplus::Graphics(&shot).Clear(Gdiplus::Color(0xFF808000));
    StoredPicture screenshot(Encoded(&shot, u"image/png"));

    testsupport::TempDir dir("pdfimg");
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    // Names are given in the order in which pictures are first asked for. The operators below
    // spell out /Image0 and /Image1, so the order of these two calls matters.
    pdfImageRes* photoName = page->GetImage(picture.image.get(), picture.source);
    pdfImageRes* shotName = page->GetImage(screenshot.image.get(), screenshot.source);
    ASSERT_NE(nullptr, photoName);
    ASSERT_NE(nullptr, shotName);
    EXPECT_EQ(std::u16string(u"/Image0"), std::u16string(photoName->GetName()));
    EXPECT_EQ(std::u16string(u"/Image1"), std::u16string(shotName->GetName()));
    // An image fills the unit square, so each cm matrix scales it to one unit a pixel, 64 x 48 and
    // 20 x 10.
    const char* ops = "q 64 0 0 48 10 700 cm /Image0 Do Q\nq 20 0 0 10 100 700 cm /Image1 Do Q\n";
    page->GetContents()->AppendContent()->SetContentData(ops, (int)strlen(ops));
    const std::string path = dir.Native("images.pdf");
    ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(path).c_str()));

    int code = 0;
    std::string out = RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    out = RunTool("pdfimages -list '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    // The columns are width, height, colour space, components, bits and encoding.
    EXPECT_TRUE(std::regex_search(out, std::regex(" 64 +48 +rgb +3 +8 +jpeg "))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex(" 20 +10 +rgb +3 +8 +jpeg "))) << out;
    // With -j the tool writes JPEG streams out as they are, so the first file can be compared with
    // the original photo.
    out = RunTool("cd '" + dir.path() + "' && pdfimages -j images.pdf img", code);
    EXPECT_EQ(0, code) << out;
    std::ifstream in(dir.Native("img-000.jpg"), std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<BYTE> extracted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(photo, extracted);
}

// Pictures too long, too tall or too large to embed whole are drawn smaller and written; the
// file they make passes the readers' checks.
TEST(PdfImages, OversizedPicturesAreWrittenSmaller)
{
    struct Case
    {
        int width, height;
        Gdiplus::PixelFormat format;
    };
    const Case cases[] = {{30000, 1, Gdiplus::PixelFormat1bppIndexed},
                          {1, 30000, Gdiplus::PixelFormat1bppIndexed},
                          {20000, 2000, Gdiplus::PixelFormat1bppIndexed},
                          {5000, 5000, Gdiplus::PixelFormat32bppARGB}};
    testsupport::TempDir dir("pdfimg");
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    std::string ops;
    int n = 0;
    for (const Case& c : cases)
    {
        Gdiplus::Bitmap bitmap(c.width, c.height, c.format);
        ASSERT_EQ(Gdiplus::Ok, bitmap.GetLastStatus()) << c.width << " x " << c.height;
        eg_gi::egImgSrc source;
        // Each source gets its own number, 100 to 103, so the four pictures differ by source. The
        // names /Image0 to /Image3 used below rely on four separate entries.
        source.Write(1, [n](zArchive& ar) { ar.WriteInt32(100 + n); });
        pdfImage image(&doc, &bitmap, source);
        EXPECT_TRUE(image.HasData()) << c.width << " x " << c.height;
        EXPECT_LE(image.GetWidth(), pdfImage::MaxSide);
        EXPECT_LE(image.GetHeight(), pdfImage::MaxSide);
        // The product is taken in 64 bits, so it cannot overflow before it is compared.
        EXPECT_LE((long long)image.GetWidth() * image.GetHeight(), (long long)pdfImage::MaxPixels);
        // Shrinking 30000 x 1 in proportion takes the short side below one pixel; it has to be
        // held at 1 or the image would be empty.
        EXPECT_GE(image.GetWidth(), 1);
        EXPECT_GE(image.GetHeight(), 1);
        ASSERT_NE(nullptr, page->GetImage(&bitmap, source)) << c.width << " x " << c.height;
        // The pictures are drawn 100 units high at 100, 210, 320 and 430, so they do not overlap.
        ops += "q 100 0 0 100 10 " + std::to_string(100 + 110 * n) + " cm /Image" + std::to_string(n) + " Do Q\n";
        n++;
    }
    // A picture the document could not write would be counted here.
    EXPECT_EQ(0, doc.GetImageTable().GetLeftOutCount());
    page->GetContents()->AppendContent()->SetContentData(ops.data(), (int)ops.size());
    const std::string path = dir.Native("large.pdf");
    ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(path).c_str()));
    // The tools are looked for only now, so the size checks and the save run even where the tools
    // are missing.
    if (!HaveTool("pdfinfo") || !HaveTool("qpdf")) GTEST_SKIP() << "poppler-utils or qpdf missing";
    int code = 0;
    std::string out = RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
    out = RunTool("pdfinfo '" + path + "'", code);
    EXPECT_EQ(0, code) << out;
}

// A CMYK picture without JPEG data (a TIFF, say) is written, converted.
TEST(PdfImages, CmykPicturesAreWritten)
{
    Gdiplus::Bitmap cmyk(6, 4, Gdiplus::PixelFormat32bppCMYK);
    // Checked first, so a platform that cannot make such a bitmap is not mistaken for a failure of
    // the image.
    ASSERT_EQ(Gdiplus::Ok, cmyk.GetLastStatus());
    eg_gi::egImgSrc source;
    ImageDocument doc;
    pdfImage image(&doc, &cmyk, source);
    EXPECT_TRUE(image.HasData());
    EXPECT_EQ(6, image.GetInteger(pdfImageKeys::Width));
    EXPECT_EQ(4, image.GetInteger(pdfImageKeys::Height));
    // A CMYK JPEG keeps /DeviceCMYK because its bytes pass through; here the pixels are encoded
    // anew and come out as RGB.
    EXPECT_EQ("/DeviceRGB", NameOf(&image, pdfImageKeys::ColorSpace));
}
