// The favourites list: its stored bytes, damaged files, the delayed save and the option column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/find/epcollectbox.h"
#include "base/zmemory.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// "abc" with options 9, checked.
const std::string kOneItem("\x01\x00\x00\x00\xFF\xFE\xFF\x03"
                           "a\x00"
                           "b\x00"
                           "c\x00"
                           "\x09\x00\x00\x00\x01\x00\x00\x00",
                           22);

// Goes through the static WriteItems, so the stored format is tested without a window, a file or
// the save timer.
std::string Bytes(const std::vector<xListItemData>& items)
{
    zMemory block;
    epCollectBox::WriteItems(items, block);
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

std::vector<xListItemData> Items(const std::string& bytes)
{
    zMemory block;
    block.Write(bytes.data(), (unsigned)bytes.size());
    return epCollectBox::ReadItems(block);
}

xListItemData Item(const char16_t* text, DWORD data, int checked)
{
    xListItemData item;
    item.m_strText = text;
    item.m_dwData = data;
    item.m_bCheck = checked;
    return item;
}

TEST(Favourites, OneCheckedItemIsStoredAsItsExactBytes)
{
    // The 22 bytes are the row count 1 (four bytes, low byte first), FF FE FF and the length 3,
    // six bytes of letters, then the options and the tick as four bytes each. Comparing with the
    // literal also catches a format change made to writing and reading alike.
    EXPECT_EQ(Bytes({Item(u"abc", 9, 1)}), kOneItem);
    const std::vector<xListItemData> back = Items(kOneItem);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].m_strText == u"abc");
    EXPECT_EQ(back[0].m_dwData, 9u);
    EXPECT_EQ(back[0].m_bCheck, 1);
}

TEST(Favourites, ListsRoundTripInOrder)
{
    const std::vector<xListItemData> items = {Item(u"第一", 3, 0), Item(u"", 0, 1), Item(u"(a+)\\1", 0x0F, 1)};
    const std::vector<xListItemData> back = Items(Bytes(items));
    ASSERT_EQ(back.size(), items.size());
    for (size_t i = 0; i < items.size(); i++)
    {
        EXPECT_TRUE(back[i].m_strText == items[i].m_strText.GetString()) << i;
        EXPECT_EQ(back[i].m_dwData, items[i].m_dwData) << i;
        EXPECT_EQ(back[i].m_bCheck, items[i].m_bCheck) << i;
    }
    EXPECT_TRUE(Items(Bytes({})).empty());
}

// Every cut of a stored list, a count the file cannot hold and the refused count load nothing.
TEST(Favourites, DamagedFilesLoadAnEmptyList)
{
    // Four bytes of count and 18 for each row make 40. The cut at 22 leaves the first row whole,
    // yet the count still says 2, so nothing may load, not even that row.
    const std::string two = Bytes({Item(u"abc", 9, 1), Item(u"xyz", 1, 0)});
    for (size_t n = 0; n < two.size(); n++) EXPECT_TRUE(Items(two.substr(0, n)).empty()) << "cut at " << n;
    EXPECT_EQ(Items(two).size(), 2u);

    std::string refused = kOneItem;
    refused[0] = '\x00';
    refused[1] = '\x00';
    refused[2] = '\x01'; // 0x10000 rows
    EXPECT_TRUE(Items(refused).empty());
    std::string huge = kOneItem;
    huge[0] = '\xFF';
    huge[1] = '\xFF'; // 0xFFFF rows in 22 bytes
    EXPECT_TRUE(Items(huge).empty());
    // A string length far beyond the file.
    std::string longText = kOneItem;
    // Byte 7 is the one-byte length 3. FF there announces a two-byte length, and the inserted FF
    // 7F reads as 0x7FFF characters with 14 bytes left in the block.
    longText[7] = '\xFF';
    longText.insert(8, "\xFF\x7F", 2);
    EXPECT_TRUE(Items(longText).empty());
}

TEST(Favourites, TheOptionColumnNamesEachBit)
{
    // 9 is 1 + 8, the first and last letters. In 0xF4 the upper four bits have no letter and are
    // ignored, which leaves 4, the E.
    EXPECT_TRUE(epCollectBox::OptionCode(9) == u"C--R");
    EXPECT_TRUE(epCollectBox::OptionCode(0) == u"----");
    EXPECT_TRUE(epCollectBox::OptionCode(3) == u"CW--");
    EXPECT_TRUE(epCollectBox::OptionCode(0xF4) == u"--E-");
}

TEST(FavouritesList, StateAndMovesWorkOnTheCheckedRows)
{
    epCollectBox list;
    for (const char16_t* t : {u"d", u"c", u"b", u"a"}) list.Prepend(t, 0);
    EXPECT_EQ(list.GetState(), 2u);
    list.GetItemData(2)->SetCheck(1); // c, behind the list's back: the cached state stays
    EXPECT_EQ(list.GetState(), 2u);
    list.UpdateState();
    // Bit 1 stands for a ticked row, 2 for an unticked one, 4 for a tick that can move up and 8
    // for one that can move down. The list reads a, b, c, d, so c in row 2 sets them all.
    EXPECT_EQ(list.GetState(), 1u | 2u | 4u | 8u);
    EXPECT_EQ(list.MoveUp(), 1);
    EXPECT_EQ(list.MoveUp(), 1);
    EXPECT_TRUE(list.GetItemData(0)->GetText() == u"c");
    EXPECT_EQ(list.GetState(), 1u | 2u | 8u);
    EXPECT_EQ(list.MoveUp(), 0) << "at the top already";
    EXPECT_EQ(list.MoveDown(), 1);
    EXPECT_TRUE(list.GetItemData(1)->GetText() == u"c");
    EXPECT_EQ(list.SelectAll(), 1);
    EXPECT_EQ(list.GetState(), 1u);
    EXPECT_EQ(list.SelectAll(), 0) << "nothing left to tick";
    EXPECT_EQ(list.CancelAll(), 1);
    list.GetItemData(0)->SetCheck(1);
    list.GetItemData(3)->SetCheck(1);
    // The order is now a, c, b, d. a and d were ticked without UpdateState, so the deletion must
    // go by the rows' own ticks, not by the cached state.
    list.DeleteAllSel();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_TRUE(list.GetItemData(0)->GetText() == u"c");
    EXPECT_TRUE(list.GetItemData(1)->GetText() == u"b");
}

class FavouritesFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.Path("myfinds.dat");
        parent.CreateEx(0, u"Static", u"", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0);
        list.SetFilePath(reinterpret_cast<const WCHAR*>(path.c_str()));
        ASSERT_TRUE(list.Create(CRect(0, 0, 200, 100), &parent, 193));
        // Shown, so that a click reaches the list.
        parent.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
    }
    ui::Session session;
    testsupport::TempDir dir;
    std::u16string path;
    CWnd parent;
    epCollectBox list;

    // The user ticks the row with a click.
    void Tick(int row)
    {
        // Aims at the middle of the row, which is right while the list is not scrolled: with a
        // height of 20, row 1 is clicked at y = 30.
        const int h = list.GetItemHeight();
        session.Click(list.m_hWnd, POINT{60, row * h + h / 2});
    }
};

// The save waits for ten quiet seconds of the program clock, then writes once.
TEST_F(FavouritesFile, IsSavedOnceTenSecondsAfterTheLastChange)
{
    list.Prepend(u"abc", 9);
    session.Advance(6000);
    Tick(0); // the last change
    // This ends 16 seconds after the Prepend but 10 after the tick: being still unsaved shows that
    // the tick restarted the wait. The write comes within the next second.
    session.Advance(10000);
    EXPECT_EQ(list.IsModified(), 1);
    EXPECT_EQ(dir.Read("myfinds.dat"), "");
    session.Advance(1000);
    EXPECT_EQ(list.IsModified(), 0);
    EXPECT_EQ(dir.Read("myfinds.dat"), kOneItem);

    // A second list, without a window, reads the file back. Loading must not count as a change, or
    // it would lead to a needless save.
    epCollectBox other;
    other.SetFilePath(reinterpret_cast<const WCHAR*>(path.c_str()));
    other.Load();
    ASSERT_EQ(other.GetItemCount(), 1);
    EXPECT_EQ(other.GetItemData(0)->GetData(), 9u);
    EXPECT_EQ(other.GetItemData(0)->IsChecked(), 1);
    EXPECT_EQ(other.IsModified(), 0);
}

// A failed save is reported and kept: the next tick tries again and nothing is lost.
TEST_F(FavouritesFile, AFailedSaveIsReportedAndRetried)
{
    const std::u16string blocked = dir.Path("missing") + u"/myfinds.dat";
    list.SetFilePath(reinterpret_cast<const WCHAR*>(blocked.c_str()));
    testsupport::DiagnosticCapture diag;
    list.Prepend(u"abc", 9);
    session.Advance(12000);
    EXPECT_EQ(list.IsModified(), 1);
    EXPECT_NE(diag.Take().find("myfinds.dat"), std::string::npos);
    list.SetFilePath(reinterpret_cast<const WCHAR*>(path.c_str()));
    // One second is enough here: the change is still pending and its quiet time has passed, so the
    // retry does not wait another ten.
    session.Advance(1000);
    EXPECT_EQ(list.IsModified(), 0);
    EXPECT_EQ(Items(dir.Read("myfinds.dat")).size(), 1u);
}

TEST_F(FavouritesFile, AnUnsavedChangeIsSavedWhenTheWindowGoes)
{
    list.Prepend(u"abc", 9);
    Tick(0);
    // The test has not advanced the clock, so the save has to come from the destruction of the
    // window, not from the ten-second wait.
    list.DestroyWindow();
    EXPECT_EQ(dir.Read("myfinds.dat"), kOneItem);
}
} // namespace
