// The common-control wrappers over their windows: items in, texts, data and check states out,
// the selection walk, and the image list's ownership.
#include <gtest/gtest.h>
#include <afxcmn.h>
#include "platform/testing/uidriver.h"

#include <string>
#include <vector>

namespace
{

// Gives a string type that compares by content with u"" literals in the EXPECT_EQ lines.
std::u16string S(const CString& s)
{
    return s.str();
}

// Each test gets a fresh parent window for its controls. The session is declared before the
// parent, so it is constructed first and destroyed last.
class CommonControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests may rely on the
        // parent.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                                    nullptr, 0));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        CWnd::DeleteTempMap(); // no application runs the idle work that frees them
    }
    ui::Session session;
    CWnd parent;
};

} // namespace

TEST_F(CommonControls, TreeItemsCarryTextDataAndCheckStates)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES | TVS_CHECKBOXES, CRect(0, 0, 200, 200), &parent, 10));
    HTREEITEM root = tree.InsertItem(u"Root");
    // New items go to the end of their siblings, so this one precedes the next; the sibling check
    // below depends on that order.
    HTREEITEM child = tree.InsertItem(std::u16string(300, u'x').c_str(), root);
    HTREEITEM second = tree.InsertItem(u"第二", root);
    ASSERT_TRUE(root && child && second);
    EXPECT_EQ(3u, tree.GetCount());
    EXPECT_EQ(root, tree.GetRootItem());
    EXPECT_EQ(child, tree.GetChildItem(root));
    EXPECT_EQ(second, tree.GetNextSiblingItem(child));
    EXPECT_EQ(root, tree.GetParentItem(second));
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_EQ(std::u16string(300, u'x'), S(tree.GetItemText(child))); // longer than the first buffer
    EXPECT_EQ(u"第二", S(tree.GetItemText(second)));
    EXPECT_TRUE(tree.SetItemText(second, u"Second"));
    EXPECT_EQ(u"Second", S(tree.GetItemText(second)));
    EXPECT_TRUE(tree.SetItemData(second, 77));
    EXPECT_EQ(77u, tree.GetItemData(second));
    EXPECT_FALSE(tree.GetCheck(second));
    EXPECT_TRUE(tree.SetCheck(second));
    EXPECT_TRUE(tree.GetCheck(second));
    // Must come before the rectangle is asked for: an item under a collapsed parent is not shown
    // and has no rectangle.
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.SelectItem(second));
    EXPECT_EQ(second, tree.GetSelectedItem());
    CRect row;
    // FALSE asks for the whole line, not just the text. The result is in client coordinates, which
    // HitTest also takes, so the centre can be passed on unchanged.
    ASSERT_TRUE(tree.GetItemRect(second, &row, FALSE));
    UINT flags = 0;
    EXPECT_EQ(second, tree.HitTest(row.CenterPoint(), &flags));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
}

TEST_F(CommonControls, ListRowsCarryTextsDataChecksAndASelectionWalk)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 11));
    // In a list the check boxes are an extended style, set by message after creation, and not a
    // window style as in the tree.
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ((DWORD)(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT), list.GetExtendedStyle());
    EXPECT_EQ(0, list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, u"Size", LVCFMT_RIGHT, 60));
    EXPECT_EQ(120, list.GetColumnWidth(0));
    for (int i = 0; i < 4; ++i)
    {
        // Builds a single digit, so the names stay right for up to ten rows.
        std::u16string name = u"row" + std::u16string(1, (char16_t)(u'0' + i));
        EXPECT_EQ(i, list.InsertItem(i, name.c_str()));
        EXPECT_TRUE(list.SetItemText(i, 1, u"1 KB"));
        EXPECT_TRUE(list.SetItemData(i, (DWORD_PTR)(100 + i)));
    }
    EXPECT_EQ(4, list.GetItemCount());
    EXPECT_EQ(u"row2", S(list.GetItemText(2, 0)));
    EXPECT_EQ(u"1 KB", S(list.GetItemText(2, 1)));
    EXPECT_EQ(103u, list.GetItemData(3));
    EXPECT_FALSE(list.GetCheck(1));
    EXPECT_TRUE(list.SetCheck(1));
    EXPECT_TRUE(list.GetCheck(1));

    // The third argument is the mask of bits to change, so focus and other states are left alone.
    for (int i : {1, 3})
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(2u, list.GetSelectedCount());
    std::vector<int> selected;
    // GetNextSelectedItem moves the position on and makes it null after the last row, which is why
    // the loop has no step of its own.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        selected.push_back(list.GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{1, 3}), selected);
    CRect r;
    // Code 0 is LVIR_BOUNDS, the whole row. The columns are 120 + 60 = 180 wide, so the centre
    // lies near 90, inside the first column.
    ASSERT_TRUE(list.GetItemRect(2, &r, 0));
    EXPECT_EQ(2, list.HitTest(r.CenterPoint()));
    // Later rows move up by one, so the former row 1 now answers at index 0.
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(u"row1", S(list.GetItemText(0, 0)));
}

TEST_F(CommonControls, TabsProgressAndTooltipsTakeTheirSettings)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &parent, 12));
    EXPECT_EQ(0, tab.InsertItem(0, u"General"));
    EXPECT_EQ(1, tab.InsertItem(1, u"Layout"));
    EXPECT_EQ(2, tab.GetItemCount());
    tab.SetCurSel(1);
    EXPECT_EQ(1, tab.GetCurSel());
    WCHAR buffer[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // The caller supplies the memory for the text, and cchTextMax gives its size in characters,
    // not bytes.
    item.pszText = buffer;
    item.cchTextMax = 32;
    ASSERT_TRUE(tab.GetItem(1, &item));
    EXPECT_EQ(u"Layout", std::u16string(buffer));

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 110, 300, 130), &parent, 13));
    progress.SetRange32(0, 200);
    progress.SetStep(25);
    progress.SetPos(50);
    // Moves by the step set above: 50 + 25 = 75, inside the range and so without wrapping.
    progress.StepIt();
    EXPECT_EQ(75, progress.GetPos());
    // Start values outside the range, so that reading 0 back proves it was written.
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(0, low);
    EXPECT_EQ(200, high);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    EXPECT_TRUE(tips.AddTool(&tab, u"Pages"));
    // A tool may be a whole window or, as here, a rectangle in one, told apart by its id. Removing
    // the tab's tool must leave this one.
    EXPECT_TRUE(tips.AddTool(&parent, u"Area", CRect(0, 150, 100, 200), 5));
    EXPECT_EQ(2, tips.GetToolCount());
    tips.DelTool(&tab);
    EXPECT_EQ(1, tips.GetToolCount());
    tips.SetDelayTime(TTDT_INITIAL, 300);
    EXPECT_EQ(300, tips.GetDelayTime(TTDT_INITIAL));
}

TEST_F(CommonControls, AnImageListIsOwnedUntilDetached)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4));
    int cx = 0, cy = 0;
    EXPECT_TRUE(images.GetIconSize(&cx, &cy));
    EXPECT_EQ(16, cx);
    EXPECT_EQ(0, images.GetImageCount());
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 14));
    // Returns the list set before, and there was none.
    EXPECT_EQ(nullptr, tree.SetImageList(&images, 0));
    // The handle leaves the wrapper without being destroyed. The emptied wrapper then has nothing
    // to delete, and the next one takes the handle over but refuses a second while it holds one.
    HIMAGELIST raw = images.Detach();
    EXPECT_EQ(nullptr, images.m_hImageList);
    EXPECT_FALSE(images.DeleteImageList());
    CImageList other;
    EXPECT_TRUE(other.Attach(raw));
    EXPECT_FALSE(other.Attach(raw));
    // Locals are destroyed in reverse order, so the wrapper now owning the list goes before the
    // tree. Taking the list off first keeps the tree from holding a destroyed handle.
    tree.SetImageList(nullptr, 0);
}
