// The favourite colours and brushes: the newest last, a bounded list, and the two files that
// keep them between runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <afxwin.h>

#include "app/dialogs/shape/epfavoritestyles.h"
#include "app/shell/services/epbrushbuttonvalue.h"
#include "base/zsystem.h"
#include "base/zstring.h"
#include "document/core/esbrushinfo.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xcolorpanel.h"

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

// A favourite applied to a colour button: as it is with transparency; without it an ARGB colour
// gets the alpha 0xFF and a scheme colour with alpha its alpha byte 0xFF. The add box adds the
// button's colour and applies nothing.
TEST(FavouriteColours, AnEntryAppliesToTheButtonAndTheAddBoxAddsItsColour)
{
    EXPECT_EQ(0xFF123456u, epFavoritePenStyles::OpaqueColour(0x80123456));
    EXPECT_EQ(0x0000FF03u, epFavoritePenStyles::OpaqueColour(0x00008003));
    EXPECT_EQ(0u, epFavoritePenStyles::OpaqueColour(0x00000003));
    epFavoritePenStyles list;
    list.AddColor(0x80123456);
    list.AddColor(0x00008003);
    xButtonValue value(1, 0xFF00FF00);
    list.EnableTransparent(TRUE);
    EXPECT_TRUE(list.ApplyFavorite(&value, 0));
    EXPECT_EQ(0x80123456u, value.GetValue());
    list.EnableTransparent(FALSE);
    EXPECT_TRUE(list.ApplyFavorite(&value, 0));
    EXPECT_EQ(0xFF123456u, value.GetValue());
    EXPECT_TRUE(list.ApplyFavorite(&value, 1));
    EXPECT_EQ(0x0000FF03u, value.GetValue());
    // The add box: the value's colour, already listed, moves to the end.
    value.SetValue(0x80123456);
    EXPECT_FALSE(list.ApplyFavorite(&value, list.GetCount()));
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(0x80123456u, list.GetColor(1));
    // A button value of colour 0 adds nothing.
    value.SetValue(0);
    EXPECT_FALSE(list.ApplyFavorite(&value, list.GetCount()));
    EXPECT_EQ(2, list.GetCount());
}

// Nineteen colours and the add box fill two rows of ten; nine brushes and the add box two rows
// of five.
TEST(FavouritePanels, TheBoxesFillTwoRows)
{
    epFavoritePenStyles colours;
    for (DWORD c = 1; c <= 20; ++c) colours.AddColor(0xFF000000 | c);
    xFavoriteBoxPnael colourPanel;
    colourPanel.Initialize(&colours);
    EXPECT_EQ(20, colourPanel.GetCount());
    EXPECT_EQ(10, colourPanel.GetColumns());
    EXPECT_EQ(zPixel(13), colourPanel.GetBoxSize());
    EXPECT_EQ(19u, colourPanel.GetAt(19)->m_dwColor) << "the last box is the add box";

    epFavoriteBrushStyles brushes;
    for (DWORD c = 1; c <= 10; ++c) brushes.AddBrush(esBrushInfo(0xFF000000 | c));
    xFavoriteBoxPnael brushPanel;
    brushPanel.Initialize(&brushes);
    EXPECT_EQ(10, brushPanel.GetCount());
    EXPECT_EQ(5, brushPanel.GetColumns());
    EXPECT_EQ(zPixel(30), brushPanel.GetBoxSize());
}

// A brush favourite applies only to a brush button's value; the add box adds the brush it shows.
TEST(FavouriteBrushes, AnEntryAppliesToABrushButtonOnly)
{
    epFavoriteBrushStyles list;
    list.AddBrush(esBrushInfo(0xFF0000FF));
    xButtonValue plain(1, 0);
    EXPECT_FALSE(list.ApplyFavorite(&plain, 0)) << "not a brush button";
    epBrushButtonValue value(4, 0);
    EXPECT_TRUE(list.ApplyFavorite(&value, 0));
    EXPECT_TRUE(value.GetBrushInfo() == esBrushInfo(0xFF0000FF));
    value.SetBrush(esBrushInfo(0xFF00FF00));
    value.UpdateFromSelection(FALSE, nullptr);
    EXPECT_FALSE(list.ApplyFavorite(&value, list.GetCount()));
    ASSERT_EQ(2, list.GetCount());
    EXPECT_TRUE(*list.GetBrush(1) == esBrushInfo(0xFF00FF00));
}

// The add box: a plus sign of the edge colour in the middle, the face colour at the corners.
TEST(FavouritePanels, TheAddBoxShowsAPlus)
{
    testsupport::DibSurface dib(30, 30);
    dib.Fill(0xFF00FF00);
    CDC dc;
    dc.Attach(dib.dc());
    RECT box{0, 0, 30, 30};
    epFavoriteStyle::DrawAddBox(&dc, &box);
    dc.Detach();
    EXPECT_NE(0xFF00FF00u, dib.Pixel(1, 1)) << "the face is filled";
    EXPECT_NE(dib.Pixel(1, 1), dib.Pixel(15, 9)) << "the plus's upper arm";
    EXPECT_NE(dib.Pixel(1, 1), dib.Pixel(9, 15)) << "the plus's left arm";
    EXPECT_EQ(dib.Pixel(1, 1), dib.Pixel(5, 5)) << "beside the arms";
}
