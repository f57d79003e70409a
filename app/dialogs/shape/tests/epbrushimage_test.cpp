// The image fill pages' shared parts: the attribute as shown (percentages, colouring turned round
// for a swapped colour set, reset), where a picture sits in the preview, the crop corners and
// their mapping to picture pixels, and the texture folder read as outside input.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <gdiplus.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/shape/epbrushimage.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/tests/appfixture.h"
#include "document/canvas/esimage.h"
#include "graphics/render/egimageaide.h"
#include "testsupport/testsupport.h"

namespace
{
TEST(BrushImageAttrib, PercentagesRoundHalfAwayFromZeroBothWays)
{
    // The byte is scaled by 100/255 and rounded: 0x59 is 89, giving 34.9 and so 35. Bytes 1 and 2
    // (0.39 and 0.78) sit on either side of the half, so truncating instead of rounding would show
    // up at 2.
    struct Case
    {
        int byte, percent;
    } cases[] = {{0, 0}, {0x80, 50}, {0x59, 35}, {0xA6, 65}, {255, 100}, {1, 0}, {2, 1}};
    for (const Case& c : cases) EXPECT_EQ(c.percent, epImgPercentFromByte(c.byte)) << c.byte;
    // 65 % of 255 is 165.75, which rounds to 166 (0xA6). With the 0xA6 row above, this shows that
    // the percentage survives a trip to the byte and back.
    EXPECT_EQ(0xA6, epImgByteFromPercent(65));
    EXPECT_EQ(0x80, epImgByteFromPercent(50)) << "127.5 rounds up";
    EXPECT_EQ(255, epImgByteFromPercent(100));
    // -50 % is -127.5. Adding a half and truncating would give -127, so the sign has to be taken
    // into account when rounding.
    EXPECT_EQ(-128, epImgByteFromPercent(-50)) << "a negative contrast rounds away from zero";
}

TEST(BrushImageAttrib, DarkColouringUnderASwappedSetTurnsLightWithTheBrightnessMirrored)
{
    ES_IMAGE_ATTRIB a;
    // The attribute is packed into one word: the colouring mode is in the lowest two bits (1 dark,
    // 2 light), the contrast in bits 8 to 15 and the brightness in bits 16 to 23. Bit 3 records
    // which colour set the values were made for.
    a.flags = 0x00598000 | 0x1 | 0x14; // dark, bits 2 and 4 set, bit 3 clear, brightness 0x59
    a.color = 0xFF112233;
    ASSERT_EQ(1, epImgConvertForColorSet(a, 1));
    EXPECT_EQ(2, epImgMode(a));
    // The brightness is mirrored within the byte: 255 - 89 = 166, which is 0xA6. Mirroring twice
    // gives back the exact byte, so switching sets repeatedly does not drift.
    EXPECT_EQ(0xA6, epImgBrightness(a));
    EXPECT_EQ(65, epImgPercentFromByte(epImgBrightness(a)));
    EXPECT_EQ(100 - epImgPercentFromByte(0x59), epImgPercentFromByte(epImgBrightness(a)));
    EXPECT_EQ(0x8u | 0x14u, a.flags & 0x1Cu) << "bit 3 takes the swap state, bits 2 and 4 stay";
    EXPECT_EQ(0x80, epImgContrast(a));
    EXPECT_EQ(0xFF112233u, a.color);

    // The return value says whether anything changed. Bit 3 now equals the swap argument, so a
    // second call must not mirror the brightness again.
    EXPECT_EQ(0, epImgConvertForColorSet(a, 1)) << "already recorded for this set";
    ASSERT_EQ(1, epImgConvertForColorSet(a, 0)) << "and back for the plain set";
    EXPECT_EQ(1, epImgMode(a));
    EXPECT_EQ(0x59, epImgBrightness(a));
    EXPECT_EQ(0u, a.flags & 0x8u);
}

TEST(BrushImageAttrib, NoColouringIsNeverConverted)
{
    for (int swap : {0, 1})
    {
        ES_IMAGE_ATTRIB a;
        // Bit 3 is set to the opposite of the requested set, so a conversion would be due if there
        // were a colouring. With mode 0 even that bit stays as it was, hence the comparison of the
        // whole word.
        a.flags = 0x00598000 | (swap ? 0 : 0x8);
        const DWORD before = a.flags;
        EXPECT_EQ(0, epImgConvertForColorSet(a, swap));
        EXPECT_EQ(before, a.flags);
    }
}

TEST(BrushImageAttrib, ResetKeepsThePositionBitsAndMarksTheSwappedSet)
{
    ES_IMAGE_ATTRIB a;
    a.flags = 0x03207002 | (5u << 5); // filter 3, brightness 0x20, contrast 0x70, light, position 5
    a.color = 0xFF00FF00;
    // The second argument is the swap state, stored in bit 3; the third decides whether the filter
    // byte survives. Here the filter 3 in the top byte is dropped, brightness and contrast return
    // to the middle value 0x80, and only the position in bits 5 to 7 is kept.
    epImgReset(a, 1, 0);
    EXPECT_EQ(0x00808000u | (5u << 5) | 0x8u, a.flags);
    EXPECT_EQ(0u, a.color);

    a.flags = 0x03207062;
    epImgReset(a, 0, 1);
    EXPECT_EQ(3, epImgFilter(a)) << "the texture page keeps its filter byte";
    // The mask covers the mode and bits 2 to 4. Bit 3 is clear as well, because this reset is for
    // the plain set.
    EXPECT_EQ(0u, a.flags & 0x1Fu);
    EXPECT_EQ(0x80, epImgBrightness(a));
}

TEST(BrushImagePreview, PicturesAreScaledDownKeepingTheirShapeAndCentred)
{
    // A margin of 5 pixels on each side is taken off the 110 x 60 area.
    const RECT area{0, 0, 110, 60}; // 100 x 50 available
    struct Case
    {
        int w, h;
        RECT expect;
    } cases[] = {
        {40, 20, {35, 20, 75, 40}},    // small: kept, centred
        {400, 100, {5, 17, 105, 42}},  // too wide: by the height 200 wide, then by the width
        {100, 200, {42, 5, 67, 55}},   // too tall: by the height
        {100, 50, {5, 5, 105, 55}},    // exactly the available size
    };
    for (const Case& c : cases)
    {
        const RECT r = epImgLayoutPicture(area, c.w, c.h);
        EXPECT_EQ(c.expect.left, r.left) << c.w << "x" << c.h;
        EXPECT_EQ(c.expect.top, r.top) << c.w << "x" << c.h;
        EXPECT_EQ(c.expect.right, r.right) << c.w << "x" << c.h;
        EXPECT_EQ(c.expect.bottom, r.bottom) << c.w << "x" << c.h;
    }
    // The same small picture in an area that does not start at zero: the result must carry the
    // area's offset, 100 + 35 and 200 + 20.
    const RECT moved = epImgLayoutPicture(RECT{100, 200, 210, 260}, 40, 20);
    EXPECT_EQ(135, moved.left);
    EXPECT_EQ(220, moved.top);
}

TEST(BrushImageCrop, TheTopLeftCornerStopsOnePixelShortOfTheOther)
{
    const RECT display{10, 10, 110, 60};
    // One rectangle runs through all four drags, so each expectation builds on the crop left by
    // the drag before it.
    RECT crop = display;
    epImgDragCropCorner(crop, display, 0, POINT{500, 500});
    EXPECT_EQ(109, crop.left);
    EXPECT_EQ(59, crop.top);
    EXPECT_EQ(110, crop.right);
    EXPECT_EQ(60, crop.bottom);
    epImgDragCropCorner(crop, display, 0, POINT{-50, -50});
    EXPECT_EQ(10, crop.left) << "and never leaves the picture";
    EXPECT_EQ(10, crop.top);
    // The bottom right corner follows the mirrored rule: it stops one pixel past the top left one,
    // now at 10, so the crop never becomes empty.
    epImgDragCropCorner(crop, display, 1, POINT{0, 0});
    EXPECT_EQ(11, crop.right);
    EXPECT_EQ(11, crop.bottom);
    epImgDragCropCorner(crop, display, 1, POINT{900, 900});
    EXPECT_EQ(110, crop.right);
    EXPECT_EQ(60, crop.bottom);
}

TEST(BrushImageCrop, CornersAreGrabbedWithinTheirBoxes)
{
    // Each box reaches from 3 pixels before its corner pixel to 4 after it: 17 to 24 around 20.
    // The right and bottom edges are exclusive, so the second corner's pixel is (79, 49) and its
    // box ends at 83.
    const RECT crop{20, 20, 80, 50};
    struct Case
    {
        POINT p;
        int corner;
    } cases[] = {{{17, 17}, 0}, {{24, 24}, 0}, {{25, 20}, -1}, {{16, 20}, -1},
                 {{79, 49}, 1}, {{76, 46}, 1}, {{83, 53}, 1}, {{84, 49}, -1}, {{50, 35}, -1}};
    for (const Case& c : cases) EXPECT_EQ(c.corner, epImgHitCropCorner(crop, c.p)) << c.p.x << "," << c.p.y;
}

TEST(BrushImageCrop, TheCropIsMappedToPicturePixelsAndKeptInsideThePicture)
{
    const RECT display{5, 17, 105, 42}; // a 400 x 100 picture shown 100 x 25
    // An untouched crop must give the whole picture exactly. RECT has no comparison operator, so
    // the lambda turns it into a vector.
    EXPECT_EQ((std::vector<LONG>{0, 0, 400, 100}), ([&] {
                  const RECT r = epImgCropToPicture(display, display, 400, 100);
                  return std::vector<LONG>{r.left, r.top, r.right, r.bottom};
              }()));
    // Each display pixel stands for 4 picture pixels once the display's origin is subtracted: (30
    // - 5) * 4 = 100 and (56 - 5) * 4 = 204 across, (22 - 17) * 4 = 20 and (40 - 17) * 4 = 92
    // down.
    const RECT r = epImgCropToPicture(RECT{30, 22, 56, 40}, display, 400, 100);
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(20, r.top);
    EXPECT_EQ(204, r.right);
    EXPECT_EQ(92, r.bottom);
    const RECT out = epImgCropToPicture(RECT{0, 0, 200, 200}, display, 400, 100);
    EXPECT_EQ(0, out.left);
    EXPECT_EQ(400, out.right);
    EXPECT_EQ(100, out.bottom);
}

TEST(TextureFolder, OnlyPictureExtensionsAreCandidates)
{
    // Case does not matter, but the extension must match whole: shortened and lengthened ones are
    // refused, and so is a name with nothing before the dot.
    struct Case
    {
        const char16_t* name;
        int ok;
    } cases[] = {{u"wood.JPG", 1}, {u"a.jpeg", 1}, {u"b.PnG", 1}, {u"c.emf", 1}, {u"d.wmf", 1},
                 {u"e.gif", 1},    {u"f.bmp", 1},  {u"notes.txt", 0}, {u"x.jp", 0}, {u"y.pn", 0},
                 {u".png", 0},     {u"png", 0},    {u"z.pngx", 0},    {u"t.mp", 0}, {u"w.", 0}};
    for (const Case& c : cases) EXPECT_EQ(c.ok, epIsTextureFileName(c.name)) << testsupport::U8(c.name);
}

std::string Encoded(int kind, int w, int h, Gdiplus::ARGB colour)
{
    return shapetest::EncodedPicture(kind, w, h, [colour](int, int) { return colour; });
}

TEST(TextureFolder, GoodPicturesLoadInNameOrderAndDamagedFilesAreSkippedSilently)
{
    apptest::RecordingDialogs dialogs;
    testsupport::TempDir dir("maps");
    // The two pictures differ in width, 12 against 6, so the width alone tells later which file
    // landed at which index.
    const std::string jpg = Encoded(5, 12, 8, 0xFF804020), png = Encoded(7, 6, 9, 0xFF2040C0);
    ASSERT_FALSE(jpg.empty());
    ASSERT_FALSE(png.empty());
    dir.Write("wood.JPG", jpg);
    dir.Write("b_stone.png", png);
    // This file and x.jp hold intact pictures, so only their names can keep them out of the list.
    dir.Write("notes.txt", png);
    dir.Write("x.jp", jpg);
    dir.Write("damaged.png", png.substr(0, 40));
    dir.Write("garbage.png", std::string(300, '\x5A'));
    // The length is passed explicitly because the literal contains zero bytes; without it the
    // string would end after the first byte.
    dir.Write("truncated.emf", std::string("\x01\x00\x00\x00\x6C\x00\x00\x00", 8));
    dir.Write("empty.gif", "");
    const std::string huge = dir.Native("huge.bmp");
    const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // The file is one byte over the size limit; ftruncate extends it without writing any data.
    ASSERT_EQ(0, ftruncate(fd, (off_t)EP_TEXTURE_FILE_LIMIT + 1)) << "a sparse file costs no disk";
    close(fd);
    esImageList list;
    EXPECT_EQ(2, epLoadTextureFolder(testsupport::U16(dir.path()).c_str(), &list));
    ASSERT_EQ(2, list.GetCount());
    esImage first(list.GetImage(0));
    esImage second(list.GetImage(1));
    EXPECT_EQ(6, first.GetWidth()) << "b_stone.png sorts before wood.JPG";
    EXPECT_EQ(12, second.GetWidth());
    EXPECT_NE(nullptr, list.GetImage(0)->GetThumbnail());
    EXPECT_TRUE(dialogs.shown.empty()) << "the folder scan shows no message";
}

TEST(TextureFolder, AMissingOrEmptyFolderAddsNothing)
{
    apptest::RecordingDialogs dialogs;
    esImageList list;
    EXPECT_EQ(0, epLoadTextureFolder(u"", &list));
    EXPECT_EQ(0, epLoadTextureFolder(u"/nonexistent-texture-folder", &list));
    testsupport::TempDir dir("maps");
    EXPECT_EQ(0, epLoadTextureFolder(testsupport::U16(dir.path()).c_str(), &list));
    EXPECT_EQ(0, list.GetCount());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(TextureFolder, OnlyTheFirstThousandCandidatesAreRead)
{
    testsupport::TempDir dir("maps");
    const std::string png = Encoded(7, 2, 2, 0xFF000000);
    // Three valid pictures more than the limit are written, so the count can only come out right
    // if reading stops at the limit.
    for (int i = 0; i < EP_TEXTURE_FILE_COUNT + 3; i++)
    {
        char name[32];
        snprintf(name, sizeof name, "t%04d.png", i);
        dir.Write(name, png);
    }
    esImageList list;
    EXPECT_EQ(EP_TEXTURE_FILE_COUNT, epLoadTextureFolder(testsupport::U16(dir.path()).c_str(), &list));
}
TEST(TextureFolder, TheProgramListIsFilledOnceAndClosedForTheBuiltInPictures)
{
    testsupport::TempDir dir("maps");
    const std::string png = Encoded(7, 3, 3, 0xFF0000FF);
    dir.Write("a.png", png);
    const std::u16string folder = testsupport::U16(dir.path());
    // The list lives for the whole process, so anything an earlier test left in it has to go
    // before this folder is read.
    epFreeTextureList();
    esImageList* list = epTextureList(folder.c_str());
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(1, list->GetCount());
    EXPECT_EQ(1, list->GetSysCount());
    dir.Write("b.png", png);
    // The same pointer comes back and the new b.png is not noticed, because a filled list is
    // returned without another scan.
    EXPECT_EQ(list, epTextureList(folder.c_str()));
    EXPECT_EQ(1, list->GetCount()) << "the folder is read once a run";
    // Freeing ends the life of the object behind list, so that pointer must not be used from here
    // on; the next call scans again and finds both files.
    epFreeTextureList();
    EXPECT_EQ(2, epTextureList(folder.c_str())->GetCount());
    epFreeTextureList();
    EXPECT_EQ(0, epTextureList(nullptr)->GetSysCount()) << "no folder: closed with nothing";
    epFreeTextureList();
}
} // namespace
