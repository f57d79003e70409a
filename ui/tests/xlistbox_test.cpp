// The check-box list: the highlight and its scroll, the moves of ticked items, the cached state,
// clicks, the owned items, the stored item and a picture of the rows.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xlistbox.h"
#include "ui/controls/xvisualcontrol.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// A list that counts its reported changes.
class CountingList : public xListBox
{
public:
    // Counts calls of OnContentChanged. The tests set it back to zero just before the step they
    // measure, so a check such as changes == 1 speaks for that step alone.
    int changes = 0;
    using xBaseListBox::GetTopRow;

protected:
    void OnContentChanged() override { ++changes; }
};

// A popup frame 300 wide with the list inset by 10, so the default height of 200 gives a list of
// 240 x 180, which shows 12 whole rows. The scroll tests below rest on that page of 12. The
// session is declared before the windows and so outlives them.
struct ListHost
{
    explicit ListHost(int height = 200)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0), u"list", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 100 + height),
                       nullptr, 0);
        list.Create(CRect(10, 10, 250, height - 10), &frame, 7);
        session.PumpUntilIdle();
    }
    // Destroying the frame takes the child list's window with it while both C++ objects are still
    // alive; the members are destroyed only after this body.
    ~ListHost() { frame.DestroyWindow(); }
    // Rows by text, ticked ones marked with a trailing '*'.
    void Fill(const std::vector<std::u16string>& rows)
    {
        xItemArray items;
        for (const std::u16string& row : rows)
        {
            // The empty test comes first because back() on an empty string is undefined. A row
            // "c*" becomes the text "c" with check 1, and "b" stays "b" with check 0.
            const bool ticked = !row.empty() && row.back() == u'*';
            const std::u16string text = ticked ? row.substr(0, row.size() - 1) : row;
            auto* item = new xListItemData(text.c_str(), 0);
            item->SetCheck(ticked ? 1 : 0);
            items.Add(item);
        }
        list.LoadItems(items);
    }
    // Reads the list back in the notation Fill takes, so a test compares before and after
    // directly. Any nonzero check value gives the '*', not only 1.
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> rows;
        for (int i = 0; i < list.GetItemCount(); i++)
        {
            const xListItemData* item = list.GetItemData(i);
            rows.push_back(std::u16string(item->GetString()) + (item->IsChecked() ? u"*" : u""));
        }
        return rows;
    }
    // The middle of a row in the list's client coordinates. It takes row 0 to be at the top, so it
    // holds only while the list is not scrolled. A row past the last gives a point in the empty
    // area below.
    POINT RowPoint(int row) const { return POINT{60, row * list.GetItemHeight() + list.GetItemHeight() / 2}; }

    ui::Session session;
    CWnd frame;
    CountingList list;
};

using Rows = std::vector<std::u16string>;
} // namespace

TEST(ListBox, SetCurSelClampsAndScrollsToTheRow)
{
    ListHost host;
    host.Fill({u"a", u"b", u"c"});
    // With three rows the last index is 2, so 5 is cut to 2. Below, -7 becomes -1, the value for
    // no highlight.
    host.list.SetCurSel(5);
    EXPECT_EQ(host.list.GetCyrSek(), 2);
    EXPECT_EQ(host.list.GetTopRow(), 0) << "three rows fit in the page";
    host.list.SetCurSel(-7);
    EXPECT_EQ(host.list.GetCyrSek(), -1);

    std::vector<std::u16string> many;
    for (int i = 0; i < 20; i++) many.push_back(u"row " + std::u16string(1, (char16_t)(u'a' + i)));
    host.Fill(many);
    host.list.SetCurSel(5);
    EXPECT_EQ(host.list.GetCyrSek(), 5);
    EXPECT_EQ(host.list.GetTopRow(), 5) << "the row goes to the top of the view";
    // Of 20 rows 12 fit in the page, so the highest possible top row is 20 - 12 = 8, although the
    // highlight itself is on 19.
    host.list.SetCurSel(19);
    EXPECT_EQ(host.list.GetTopRow(), 8) << "no further than the last page";
}

// Ticked rows move one place as a group and keep their order among themselves. A ticked row
// already at the edge, or stacked against ticked rows that are, stays: in "a*, b, c*" moving up
// only c passes b.
TEST(ListBox, TickedItemsMoveUpAndDown)
{
    struct Case
    {
        Rows before;
        int up;
        Rows after;
        // Both the return value expected from the move and the number of change reports. It is 1
        // even when two rows move, as in "x, a*, b*", so it is a flag and not a count of rows.
        int moved;
    } cases[] = {
        {{u"a*", u"b", u"c*"}, 1, {u"a*", u"c*", u"b"}, 1},
        {{u"a*", u"b", u"c*"}, 0, {u"b", u"a*", u"c*"}, 1},
        {{u"x", u"a*", u"b*"}, 1, {u"a*", u"b*", u"x"}, 1},
        {{u"a*", u"b*", u"x"}, 0, {u"x", u"a*", u"b*"}, 1},
        {{u"a*", u"b"}, 1, {u"a*", u"b"}, 0},
        {{u"a", u"b*"}, 0, {u"a", u"b*"}, 0},
        {{}, 1, {}, 0},
    };
    for (const Case& c : cases)
    {
        // A new list for each case, so no highlight, scroll position or cached state carries over.
        ListHost host;
        host.Fill(c.before);
        host.list.changes = 0;
        EXPECT_EQ(c.up ? host.list.MoveUp() : host.list.MoveDown(), c.moved);
        EXPECT_EQ(host.Rows(), c.after);
        EXPECT_EQ(host.list.changes, c.moved) << "a change is reported only when something moved";
    }
}

TEST(ListBox, MovesBringTheMovedItemIntoView)
{
    ListHost host;
    Rows rows;
    for (int i = 0; i < 30; i++) rows.push_back(std::u16string(1, (char16_t)(u'A' + i)));
    // Only row 20 is ticked. Moving down puts it at 21, below the first page of rows 0 to 11, so
    // the list must scroll to top row 10 to show 10 to 21.
    rows[20] += u"*";
    host.Fill(rows);
    host.list.MoveDown();
    EXPECT_EQ(host.list.GetTopRow(), 21 - 12 + 1) << "the moved item shows on the page's last row";
    rows = Rows(30, u"r");
    rows[3] = u"t*";
    host.Fill(rows);
    // Scrolls the ticked row 3 out of view above the page; 15 is allowed as top row because 30 -
    // 12 = 18 is the limit. MoveUp then takes the item to row 2 and the list scrolls back just far
    // enough to show it.
    host.list.SetCurSel(15);
    ASSERT_EQ(host.list.GetTopRow(), 15);
    host.list.MoveUp();
    EXPECT_EQ(host.list.GetTopRow(), 2) << "the moved item is the first row shown";
}

TEST(ListBox, TheStateSummarisesTheTicksAndIsCached)
{
    const struct
    {
        Rows rows;
        // The cases bear out a sum of flags: 1 when some row is ticked, 2 when some row is not, 4
        // when a ticked row can move up and 8 when one can move down. "a, b*" gives 1 + 2 + 4 = 7,
        // "a*, b" gives 1 + 2 + 8 = 11, and an empty list 0.
        DWORD state;
    } cases[] = {
        {{u"a*", u"b*"}, 1}, {{u"a", u"b*"}, 7}, {{u"a*", u"b"}, 11}, {{u"a", u"b"}, 2}, {{}, 0},
    };
    for (const auto& c : cases)
    {
        ListHost host;
        host.Fill(c.rows);
        EXPECT_EQ(host.list.GetState(), c.state);
    }
    ListHost host;
    host.Fill({u"a", u"b"});
    // This read fills the cache. Without it the check after SelectAll would pass even if the old
    // value were never dropped.
    EXPECT_EQ(host.list.GetState(), 2u);
    host.list.SelectAll();
    EXPECT_EQ(host.list.GetState(), 1u) << "an operation forgets the cached state";
}

TEST(ListBox, WithoutCheckModeTheOperationsDoNothing)
{
    ListHost host;
    host.Fill({u"a*", u"b"});
    // Turned off after loading, so the list still holds a ticked row. MoveDown would otherwise
    // swap a and b, and DeleteAllSel would remove a.
    host.list.SetAsCheckBox(0);
    EXPECT_EQ(host.list.SelectAll(), 0);
    EXPECT_EQ(host.list.CancelAll(), 0);
    EXPECT_EQ(host.list.MoveDown(), 0);
    host.list.DeleteAllSel();
    EXPECT_EQ(host.Rows(), (Rows{u"a*", u"b"}));
    host.session.Click(host.list.m_hWnd, host.RowPoint(1));
    EXPECT_EQ(host.Rows(), (Rows{u"a*", u"b"})) << "a click ticks nothing";
    // The click still sets the highlight; only the ticking is switched off.
    EXPECT_EQ(host.list.GetCyrSek(), 1);
}

TEST(ListBox, TheItemsAccessorsAndTheHeight)
{
    ListHost host;
    host.Fill({u"a", u"b", u"c"});
    // Index 3 equals the count and is the first one out of range; it gives null, as -1 does.
    EXPECT_EQ(host.list.GetItemText(3), nullptr);
    EXPECT_EQ(host.list.GetItemData(3), nullptr);
    EXPECT_EQ(host.list.GetItemText(-1), nullptr);
    EXPECT_EQ(std::u16string(host.list.GetItemText(2)), u"c");
    // The height is that of 12 rows, though only three are loaded.
    EXPECT_EQ(host.list.CalcHeight(), 12 * host.list.GetItemHeight() + 3);
    EXPECT_EQ(host.list.GetItemHeight(), xVisualControl::GetButtonHeight(1) + zPixel(3));

    host.list.changes = 0;
    host.list.Append(u"d", 4);
    host.list.Prepend(u"z", 5);
    EXPECT_EQ(host.Rows(), (Rows{u"z", u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(host.list.changes, 2);
    host.Fill({u"q"});
    EXPECT_EQ(host.list.changes, 2) << "loading is no change";
    host.list.CancelAll();
    host.list.DeleteAllSel();
    EXPECT_EQ(host.list.changes, 2) << "nothing ticked, nothing changed";
}

TEST(ListBox, AClickTicksOnlyItsRowAndBelowTheRowsNothing)
{
    ListHost host;
    host.Fill({u"a", u"b", u"c"});
    host.list.changes = 0;
    host.session.Click(host.list.m_hWnd, host.RowPoint(1));
    EXPECT_EQ(host.Rows(), (Rows{u"a", u"b*", u"c"}));
    EXPECT_EQ(host.list.changes, 1);
    // The ticked row is in the middle, so it can move both ways and all four flags are set.
    EXPECT_EQ(host.list.GetState(), 1u | 2u | 4u | 8u);
    // A second passes between the clicks, longer than the usual double-click time, so each counts
    // as a click of its own.
    host.session.Advance(1000);
    // Row 5 does not exist, but its point is still inside the list, since the page has room for 12
    // rows.
    host.session.Click(host.list.m_hWnd, host.RowPoint(5));
    EXPECT_EQ(host.Rows(), (Rows{u"a", u"b*", u"c"}));
    EXPECT_EQ(host.list.changes, 1);
    host.session.Advance(1000);
    host.session.Click(host.list.m_hWnd, host.RowPoint(1));
    EXPECT_EQ(host.Rows(), (Rows{u"a", u"b", u"c"})) << "a second click clears it";
}

TEST(ListBox, TheHighlightFollowsThePointerAndLeavesWithIt)
{
    ListHost host;
    host.Fill({u"a", u"b", u"c"});
    host.session.MoveTo(host.list.m_hWnd, host.RowPoint(2));
    EXPECT_EQ(host.list.GetCyrSek(), 2);
    // The list covers x 10 to 250 in the frame, so x 280 is on the frame beside it and the pointer
    // leaves the list.
    host.session.MoveTo(host.frame.m_hWnd, POINT{280, 5});
    EXPECT_EQ(host.list.GetCyrSek(), -1) << "the leave clears it";
}

TEST(ListBox, TheItemArrayOwnsAndMergesItsItems)
{
    xItemArray items;
    // Insert puts an item at the front, so after two calls the order is b, a. The array takes over
    // the pointers; nothing here deletes them.
    items.Insert(new xListItemData(u"a", 1));
    items.Insert(new xListItemData(u"b", 2));
    // SafeInsert looks for an equal text first. "a" is found, so that entry keeps its place and
    // takes the data 9; "A" is not found and goes to the front, which gives A, b, a.
    items.SafeInsert(new xListItemData(u"a", 9));
    items.SafeInsert(new xListItemData(u"A", 3));
    ASSERT_EQ(items.GetCount(), 3u);
    EXPECT_TRUE(items.At(0)->GetText() == u"A") << "the comparison is case-sensitive";
    EXPECT_TRUE(items.At(1)->GetText() == u"b");
    EXPECT_EQ(items.At(2)->GetData(), 9u) << "the equal text took the new data";
    items.Clear();
    EXPECT_EQ(items.GetCount(), 0u);
    // A null text is stored as an empty one.
    xListItemData item(nullptr, 4);
    EXPECT_TRUE(item.GetText() == u"");
    // Clone returns a new object that the caller must delete.
    std::unique_ptr<xListItemData> copy(item.Clone());
    EXPECT_EQ(copy->GetData(), 4u);
}

TEST(ListBox, AnItemIsStoredAsTextDataAndTick)
{
    xListItemData item(u"ab", 0x01020304);
    // A value other than 0 or 1 shows that the whole signed number is stored, not just a yes or
    // no.
    item.SetCheck(-2);
    zMemory block;
    {
        // The second argument gives the direction: 0 writes into the block and 1 reads from it.
        zArchive ar(&block, 0);
        item.Serialize(ar);
        ar.Close();
    }
    // Three marker bytes, the length 2 in characters, the text as UTF-16 low byte first, then the
    // data and the tick as four bytes each: 4 + 4 + 4 + 4 = 16. The literal is split because
    // "\x02a" would be read as one hex escape, and the length is passed because the bytes contain
    // zeros.
    const std::string expected("\xFF\xFE\xFF\x02"
                               "a\x00"
                               "b\x00"
                               "\x04\x03\x02\x01\xFE\xFF\xFF\xFF",
                               16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength()), expected);
    // Writing left the position at the end, so it goes back to the start before the read.
    block.Seek(0, 0);
    xListItemData back;
    {
        zArchive ar(&block, 1);
        back.Serialize(ar);
    }
    EXPECT_TRUE(back.GetText() == u"ab");
    EXPECT_EQ(back.GetData(), 0x01020304u);
    EXPECT_EQ(back.IsChecked(), -2);

    // A text longer than the bytes held is refused, not read past the end.
    zMemory cut;
    // The length byte 0x40 announces 64 characters, 128 bytes, but only one character of two bytes
    // follows.
    cut.Write("\xFF\xFE\xFF\x40"
              "a\x00",
              6);
    cut.Seek(0, 0);
    bool refused = false;
    try
    {
        zArchive ar(&cut, 1);
        back.Serialize(ar);
    }
    catch (...)
    {
        refused = true;
    }
    EXPECT_TRUE(refused);
}

TEST(ListBox, ThePictureShowsTicksTextAndTheHighlight)
{
    // A lower list of 120 pixels, so three rows leave a bare strip whose colour is checked near
    // the bottom edge.
    ListHost host(140);
    host.Fill({u"first", u"second*", u"third"});
    host.session.MoveTo(host.list.m_hWnd, host.RowPoint(2));
    ui::Image shot = host.session.SurfaceSnapshot(host.list.m_hWnd);
    ASSERT_TRUE(shot.valid());
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output";
    std::filesystem::create_directories(dir);
    shot.SavePng(dir + "/checklist.png");

    xVisualManager* vm = xVisualManager::GetInstance();
    // A COLORREF keeps red in its low byte, while the picture's pixels are 0xAARRGGBB, so red and
    // blue change places and the alpha is set to opaque.
    auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    const int h = host.list.GetItemHeight();
    EXPECT_EQ(shot.Pixel(0, 0), argb(vm->GetColor(27))) << "the one-pixel frame";
    EXPECT_EQ(shot.Pixel(shot.width() - 1, shot.height() - 1), argb(vm->GetColor(27)));
    // Rows below the frame's pixel: the third is highlighted, the area after the rows is plain.
    EXPECT_GT(shot.Count(argb(vm->GetColor(15)), 1, 1 + 2 * h + zPixel(2), shot.width() - 1, 1 + 3 * h), 0);
    // Row i covers y from 1 + i * h to 1 + (i + 1) * h, so this range is exactly the first two
    // rows, which must hold none of the highlight colour.
    EXPECT_EQ(shot.Count(argb(vm->GetColor(15)), 1, 1, shot.width() - 1, 1 + 2 * h), 0);
    EXPECT_EQ(shot.Pixel(shot.width() / 2, shot.height() - 4), argb(vm->GetColor(19)));
    // The ticked row's box differs from the unticked rows' boxes.
    const RECT box1{1 + zPixel(3) + 1, 1 + zPixel(2), 1 + zPixel(3) + 1 + zPixel(15), 1 + zPixel(1) + h};
    // The same box one row lower, which is the ticked row "second".
    const RECT box2{box1.left, box1.top + h, box1.right, box1.bottom + h};
    EXPECT_NE(shot.InkApart(box2, 60), shot.InkApart(box1, 60));
    EXPECT_GT(shot.InkApart(RECT{box1.right + 2, box1.top, shot.width() / 2, box1.bottom}, 200), 0) << "text";
}
