// Owner-drawn combo boxes through the framework: the parent's WM_MEASUREITEM and WM_DRAWITEM reach
// the box's own MeasureItem and DrawItem with the item's data, unless the parent's map takes
// them first.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxctrls.h>

#include "platform/testing/uidriver.h"

#include <vector>

namespace
{

class CRecordingCombo : public CComboBox
{
public:
    void MeasureItem(LPMEASUREITEMSTRUCT item) override
    {
        measured.push_back(*item);
        item->itemHeight = 14 + (UINT)item->itemData;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(*item); }
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
};

// A parent that measures one control itself and leaves the others to the framework.
class CMeasuringParent : public CWnd
{
public:
    afx_msg void OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
    {
        if (idCtl == kOwnId)
            item->itemHeight = 33;
        else
            CWnd::OnMeasureItem(idCtl, item);
    }
    static constexpr int kOwnId = 9;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMeasuringParent, CWnd)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

} // namespace

TEST(OwnerDrawnComboBox, TheBoxMeasuresAndDrawsItsOwnItemsWithTheirData)
{
    ui::Session session;
    CMeasuringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    CRecordingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, CRect(10, 10, 160, 200),
                             &parent, 5));
    // The object is attached before the box measures its field.
    ASSERT_EQ(combo.measured.size(), 1u);
    EXPECT_EQ((int)combo.measured[0].itemID, -1);
    for (int data : {1, 6})
        combo.AddString(reinterpret_cast<LPCWSTR>((INT_PTR)data));
    ASSERT_EQ(combo.measured.size(), 3u);
    EXPECT_EQ(combo.measured[2].itemData, 6u);
    EXPECT_EQ(combo.GetItemHeight(1), 20);

    combo.SetCurSel(1);
    combo.ShowDropDown(TRUE);
    HWND list = session.Find(WC_COMBOLBOXW);
    ASSERT_NE(list, nullptr);
    combo.drawn.clear();
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(combo.drawn.size(), 2u);
    EXPECT_EQ(combo.drawn[1].itemID, 1u);
    EXPECT_EQ(combo.drawn[1].itemData, 6u);
    EXPECT_TRUE(combo.drawn[1].itemState & ODS_SELECTED);
    EXPECT_EQ(combo.drawn[1].rcItem.top, 15);
    combo.ShowDropDown(FALSE);

    // The parent's own handler answers for its control; the box's object is not asked.
    CRecordingCombo own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                           CRect(10, 40, 160, 200), &parent, CMeasuringParent::kOwnId));
    EXPECT_TRUE(own.measured.empty());
    EXPECT_EQ(own.GetItemHeight(0), 33);
    own.DestroyWindow();
    combo.DestroyWindow();
    parent.DestroyWindow();
}
