// The framework combo: the item height it gives, where its list opens, the wheel on a closed
// box, and toolbar mode's keys, looks and hover timer.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "platform/testing/uidriver.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{

class CountingCombo : public xComboBox
{
public:
    void OnKeyReturn() override { ++returns; }
    int returns = 0;
};

class ComboHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
    }
    void TearDown() override
    {
        if (combo.m_hWnd) combo.DestroyWindow();
        parent.DestroyWindow();
    }
    // A drop-down list of n items whose dropped rectangle holds `rows` items.
    void Make(int n, int rows)
    {
        const int item = 16;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 160, 10 + rows * item),
                                 &parent, 7));
        for (int i = 0; i < n; ++i)
        {
            CString s;
            s.Format(u"%d", i);
            combo.AddString(s);
        }
        ASSERT_EQ(combo.GetItemHeight(0), item);
    }
    MSG KeyMsg(UINT key) const { return MSG{combo.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}, 0}; }
    ui::Session session;
    CWnd parent;
    CountingCombo combo;
};

} // namespace

TEST(ComboItems, EveryItemIsAsTallAsTheSmallButton)
{
    xComboBox combo;
    for (UINT id : {0u, 5u, (UINT)-1})
    {
        MEASUREITEMSTRUCT mi{ODT_COMBOBOX, 3, id, 100, 1, 0};
        combo.MeasureItem(&mi);
        EXPECT_EQ(mi.itemHeight, (UINT)xVisualControl::GetButtonHeight(1)) << (int)id;
    }
}

// Half the rows the dropped rectangle holds, less one, stand above the selection: with 9 rows
// item 2 opens at the top (2 - 3 < 0) and item 15 with item 12 on top.
TEST_F(ComboHost, TheListOpensWithTheSelectionInItsMiddle)
{
    Make(20, 9);
    struct Case
    {
        int selection;
        int top;
    } const cases[] = {{2, 0}, {15, 12}, {-1, 0}};
    for (const Case& c : cases)
    {
        combo.SetTopIndex(0);
        combo.SetCurSel(c.selection);
        combo.ShowDropDown(TRUE);
        EXPECT_EQ(combo.GetHoverTimer(), -1);
        EXPECT_EQ(combo.GetTopIndex(), c.top) << c.selection;
        combo.ShowDropDown(FALSE);
        EXPECT_EQ(combo.GetHoverTimer(), 1);
    }
}

TEST_F(ComboHost, InDialogModeTheWheelLeavesAClosedBoxAloneAndKeysAreTheBoxs)
{
    Make(5, 9);
    combo.SetCurSel(1);
    EXPECT_EQ(combo.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-WHEEL_DELTA), 0), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    for (UINT key : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_DOWN})
    {
        MSG m = KeyMsg(key);
        EXPECT_FALSE(combo.PreTranslateMessage(&m)) << key;
    }
    EXPECT_EQ(combo.returns, 0);
    EXPECT_FALSE(combo.GetDroppedState());
}

TEST_F(ComboHost, InToolbarModeItKeepsEnterTabAndTheArrowsForItself)
{
    Make(5, 9);
    combo.SetToolbarMode();
    MSG enter = KeyMsg(VK_RETURN), tab = KeyMsg(VK_TAB), down = KeyMsg(VK_DOWN), left = KeyMsg(VK_LEFT);
    EXPECT_TRUE(combo.PreTranslateMessage(&enter));
    EXPECT_EQ(combo.returns, 1);
    EXPECT_TRUE(combo.PreTranslateMessage(&tab));
    EXPECT_FALSE(combo.PreTranslateMessage(&left));
    // Up with Alt held is the box's own (it opens and closes the list), not toolbar mode's.
    session.KeyDown(VK_MENU);
    MSG up = KeyMsg(VK_UP);
    EXPECT_FALSE(combo.PreTranslateMessage(&up));
    EXPECT_FALSE(combo.GetDroppedState());
    session.KeyUp(VK_MENU);
    EXPECT_TRUE(combo.PreTranslateMessage(&down));
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
}

TEST_F(ComboHost, InToolbarModeTheLookFollowsFocusEnablingAndTheMouse)
{
    Make(5, 9);
    combo.SetToolbarMode();
    combo.EnableWindow(FALSE);
    EXPECT_EQ(combo.GetButtonState() & xComboBox::kStateDisabled, xComboBox::kStateDisabled);
    combo.EnableWindow(TRUE);
    EXPECT_EQ(combo.GetButtonState() & xComboBox::kStateDisabled, 0u);
    combo.SetFocus();
    EXPECT_EQ(combo.GetButtonState() & xComboBox::kStateFocused, xComboBox::kStateFocused);

    // Over the box: hot, and the hover timer runs; once the mouse has left, a tick ends it.
    session.MoveTo(combo.m_hWnd, POINT{20, 5});
    EXPECT_EQ(combo.GetButtonState(), xComboBox::kStateHot);
    EXPECT_EQ(combo.GetHoverTimer(), xComboBox::kHoverTimer);
    session.MoveTo(parent.m_hWnd, POINT{300, 300});
    session.Advance(2 * xComboBox::kHoverPeriod);
    EXPECT_EQ(combo.GetHoverTimer(), 1);
    EXPECT_EQ(combo.GetButtonState() & (xComboBox::kStateHot | xComboBox::kStatePressed), 0u);

    // A move while the list is dropped sets no look and starts no timer.
    combo.ShowDropDown(TRUE);
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
    EXPECT_EQ(combo.GetButtonState(), 0u);
    EXPECT_EQ(combo.GetHoverTimer(), -1);
    combo.ShowDropDown(FALSE);
}
