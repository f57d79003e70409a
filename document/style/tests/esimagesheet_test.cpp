// The image list: a picture equal to one in the list merges into it, wherever it stands and after
// the list has changed; different pictures stay apart.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <vector>

#include "document/core/esdtimg.h"
#include "document/style/esimagesheet.h"

namespace
{
// A small PNG picture whose pixels depend on the seed: equal seeds give equal bytes.
esDtImg* Picture(int seed)
{
    auto* bitmap = new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap->SetPixel(x, y, Gdiplus::Color(255, (BYTE)seed, (BYTE)(seed >> 8), (BYTE)(x * 16 + y)));
    GUID png = Gdiplus::ImageFormatPNG;
    return esDtImg::FromImage(bitmap, png);
}

class Sheet : public esImageSheet
{
public:
    Sheet() : esImageSheet(nullptr) {}
    using esImageSheet::DeleteItem;
};

int AddPicture(Sheet& sheet, int seed)
{
    esDtImg* picture = Picture(seed);
    EXPECT_NE(picture, nullptr) << seed;
    // The entry takes the picture's only reference.
    return sheet.GetIndex(new esImageObj(picture));
}
} // namespace

TEST(ImageSheet, EqualPicturesMergeIntoTheFirstAndOthersStayApart)
{
    Sheet sheet;
    std::vector<int> first;
    for (int seed = 0; seed < 300; ++seed) first.push_back(AddPicture(sheet, seed));
    ASSERT_EQ(sheet.GetCount(), 300);
    for (int seed = 0; seed < 300; ++seed) EXPECT_EQ(first[seed], seed);
    // The same bytes again, as new pictures: the entries they equal.
    for (int seed : {0, 150, 299}) EXPECT_EQ(AddPicture(sheet, seed), seed);
    EXPECT_EQ(sheet.GetCount(), 300);
    // An entry given again is its own index.
    EXPECT_EQ(sheet.GetIndex(sheet[7]), 7);
    // Null entries are equal to one another.
    EXPECT_EQ(sheet.GetIndex(new esImageObj(nullptr)), 300);
    EXPECT_EQ(sheet.GetIndex(new esImageObj(nullptr)), 300);
}

TEST(ImageSheet, MergingFollowsTheListAfterItChanges)
{
    Sheet sheet;
    for (int seed = 0; seed < 10; ++seed) AddPicture(sheet, seed);
    ASSERT_TRUE(sheet.DeleteItem(2));
    // Seed 3 now stands at 2; seed 2 is gone and comes back as a new entry.
    EXPECT_EQ(AddPicture(sheet, 3), 2);
    EXPECT_EQ(AddPicture(sheet, 2), 9);
    sheet.Clear();
    EXPECT_EQ(AddPicture(sheet, 5), 0);
    EXPECT_EQ(AddPicture(sheet, 5), 0);
    EXPECT_EQ(sheet.GetCount(), 1);
}
