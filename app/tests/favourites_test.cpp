// The favourite colours and brushes: the newest last, a bounded list, and the two files that
// keep them between runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/shape/epfavoritestyles.h"
#include "base/zstring.h"
#include "document/core/esbrushinfo.h"
#include "testsupport/testsupport.h"

namespace
{
std::vector<DWORD> Colours(const epFavoritePenStyles& list)
{
    std::vector<DWORD> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetColor(i));
    return out;
}

zwstr Folder(const testsupport::TempDir& dir)
{
    return zwstr(dir.Path("").c_str());
}

std::string Le32(DWORD v)
{
    return std::string{(char)(v & 0xFF), (char)((v >> 8) & 0xFF), (char)((v >> 16) & 0xFF), (char)(v >> 24)};
}
} // namespace

TEST(FavouriteColours, TheNewestComeLastAndAFullListKeepsNineteen)
{
    epFavoritePenStyles list;
    for (DWORD c = 1; c <= 20; ++c)
        list.AddColor(0xFF000000 | c);
    ASSERT_EQ(list.GetCount(), 19);
    EXPECT_EQ(list.GetColor(0), 0xFF000002u) << "the oldest went";
    EXPECT_EQ(list.GetColor(18), 0xFF000014u);

    list.AddColor(0xFF000005); // listed: moves to the end
    EXPECT_EQ(list.GetCount(), 19);
    EXPECT_EQ(list.GetColor(18), 0xFF000005u);
    EXPECT_EQ(list.GetColor(3), 0xFF000006u);
    list.AddColor(0); // no colour
    EXPECT_EQ(list.GetCount(), 19);
}

TEST(FavouriteBrushes, ATenthBrushDropsTheOldestAndAnEqualOneMovesToTheEnd)
{
    epFavoriteBrushStyles list;
    for (DWORD c = 1; c <= 10; ++c)
        list.AddBrush(esBrushInfo(0xFF000000 | c));
    ASSERT_EQ(list.GetCount(), 9);
    EXPECT_TRUE(*list.GetBrush(0) == esBrushInfo(0xFF000002));
    EXPECT_TRUE(*list.GetBrush(8) == esBrushInfo(0xFF00000A));

    list.AddBrush(esBrushInfo(0xFF000004));
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_TRUE(*list.GetBrush(8) == esBrushInfo(0xFF000004));
    EXPECT_TRUE(*list.GetBrush(2) == esBrushInfo(0xFF000005));

    esBrushInfo none;
    none.m_byType = 0;
    list.AddBrush(none);
    EXPECT_EQ(list.GetCount(), 9);
}

// The colour file holds the tag, the count and the colours, little-endian; loading it gives the
// same list, and a file with another tag, a count above 20 or too few colours changes nothing.
TEST(FavouriteColours, TheFileKeepsTheListAndADamagedOneIsIgnored)
{
    testsupport::TempDir dir;
    epFavoritePenStyles saved;
    saved.AddColor(0x80112233);
    saved.AddColor(0x00008003);
    saved.Save(Folder(dir));
    EXPECT_EQ(dir.Read("FavrColors.sav"), Le32(0x02000432) + Le32(2) + Le32(0x80112233) + Le32(0x00008003));

    epFavoritePenStyles loaded;
    loaded.Load(Folder(dir));
    EXPECT_EQ(Colours(loaded), Colours(saved));

    const std::string damaged[] = {
        Le32(0x02000433) + Le32(1) + Le32(5),  // another tag
        Le32(0x02000432) + Le32(21) + std::string(84, '\1'), // more than 20
        Le32(0x02000432) + Le32(3) + Le32(7),  // ends early
    };
    for (const std::string& bytes : damaged)
    {
        dir.Write("FavrColors.sav", bytes);
        loaded.Load(Folder(dir));
        EXPECT_EQ(Colours(loaded), Colours(saved));
    }

    epFavoritePenStyles nowhere;
    nowhere.Load(zwstr());
    nowhere.Save(zwstr());
    EXPECT_EQ(nowhere.GetCount(), 0);
}

TEST(FavouriteBrushes, TheFileKeepsTheBrushes)
{
    testsupport::TempDir dir;
    epFavoriteBrushStyles saved;
    saved.AddBrush(esBrushInfo(0xFF102030));
    saved.AddBrush(esBrushInfo(0x80405060));
    saved.Save(Folder(dir));
    const std::string bytes = dir.Read("FavrBrushs.sav");
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(bytes.substr(0, 8), Le32(0x02000432) + Le32(2));
    EXPECT_EQ((unsigned char)bytes[8], 130) << "each brush in its own record form";

    epFavoriteBrushStyles loaded;
    loaded.Load(Folder(dir));
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_TRUE(loaded.GetBrush(0)->IsEqual(saved.GetBrush(0)));
    EXPECT_TRUE(loaded.GetBrush(1)->IsEqual(saved.GetBrush(1)));

    dir.Write("FavrBrushs.sav", Le32(0x02000432) + Le32(11));
    loaded.Load(Folder(dir));
    EXPECT_EQ(loaded.GetCount(), 2);
}
