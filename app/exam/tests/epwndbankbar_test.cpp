// The question-bank pane's bar: its identity, the view it makes in the dock site with the tree
// filled, the pane's buttons in their order, and their states following the view's rules.
#include <gtest/gtest.h>

#include <vector>

#include "app/exam/epwndbankbar.h"
#include "app/exam/tests/bankfixture.h"
#include "base/zsystem.h"
#include "base/zui.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xsimpletoolbar.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"

using namespace banktest;

namespace
{
// A dock site window and the bar, over the filled bank of the fixture; the command model knows
// every toolbar command but 668.
struct Bar
{
    Bar()
    {
        globalData.UpdateFonts();
        xBtnInfoList::CleanUp();
        for (UINT id : {652u, 667u, 669u, 663u, 676u, 678u, 677u})
            xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
        site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 600), nullptr, 0);
    }
    ~Bar()
    {
        if (bar.GetView().GetSafeHwnd()) bar.GetView().DestroyWindow();
        site.DestroyWindow();
        xBtnInfoList::CleanUp();
        CWnd::DeleteTempMap();
    }
    // The command ids of the bar's row, 0 for a separator.
    std::vector<UINT> Row()
    {
        std::vector<UINT> ids;
        for (xToolbarButton* button = bar.GetToolbar() ? bar.GetToolbar()->GetFirstButton() : nullptr; button;
             button = button->GetNext())
            ids.push_back(button->IsSeparator() || !button->GetButtonInfo() ? 0 : button->GetButtonInfo()->m_nID);
        return ids;
    }
    BOOL Enabled(UINT id)
    {
        xToolbarButton* button = bar.GetToolbar()->FindButton(id);
        return button && !(button->GetFlags() & 0x4);
    }

    ui::Session session;
    FilledBank fixture{0};
    CWnd site;
    epWndBankBar bar;
};
} // namespace

TEST(BankBar, TheBarIsKnownByItsOwnNameAndAnswersItsBaseClass)
{
    epWndBankBar bar;
    EXPECT_TRUE(bar.isOf(u"epWndBankBar"));
    EXPECT_FALSE(bar.isOf(u"xDockingControlBar"));
    EXPECT_TRUE(bar.isKindOf(u"epWndBankBar"));
    EXPECT_TRUE(bar.isKindOf(u"xDockingControlBar"));
    EXPECT_FALSE(bar.isKindOf(u"epFrontPageBar"));
    EXPECT_EQ(std::u16string(bar.className()), u"xDockingControlBar");
}

// Without a dock site nothing is made; with one the view stands in it as the bar's window,
// the tree shows the captions and the listed bank, and the row carries the pane's buttons the
// command model knows, in order, their commands going to the view. A second create message
// makes nothing twice.
TEST(BankBar, CreatingMakesTheViewFillsTheTreeAndPutsThePanesButtonsOnTheBar)
{
    Bar b;
    EXPECT_FALSE(b.bar.OnXMessage(1, 1, 0)) << "no dock site yet";
    EXPECT_EQ(b.bar.GetView().GetSafeHwnd(), nullptr);
    b.bar.SetDockSite(&b.site);
    ASSERT_TRUE(b.bar.OnXMessage(1, 1, 0));
    epWndBankView& view = b.bar.GetView();
    ASSERT_NE(view.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(view.GetSafeHwnd()), b.site.GetSafeHwnd());
    EXPECT_EQ(view.GetDlgCtrlID(), (int)epWndBankView::kControlId);
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_EQ(b.bar.GetClientWnd(), &view);
    EXPECT_EQ(b.bar.GetMiniSize(), zSize(zPixel(150), zPixel(150)));
    ASSERT_EQ(epGetBankTree().GetCount(), 4) << "three captions and the local bank";
    EXPECT_EQ(std::u16string(view.GetBankTree().GetRootAt(3)->GetText().GetString()), u"Filled");
    EXPECT_EQ(b.Row(), (std::vector<UINT>{652, 0, 667, 669, 663, 0, 676, 678, 677}));
    EXPECT_EQ(b.bar.GetToolbar()->GetOwner(), &view);

    ASSERT_TRUE(b.bar.OnXMessage(1, 1, 0));
    EXPECT_EQ(b.Row().size(), 9u);
    EXPECT_EQ(epGetBankTree().GetCount(), 4);
}

// The buttons are enabled by the view's rules for its selection.
TEST(BankBar, TheButtonsFollowTheViewsSelection)
{
    Bar b;
    b.bar.SetDockSite(&b.site);
    ASSERT_TRUE(b.bar.OnXMessage(1, 1, 0));
    epWndBankView& view = b.bar.GetView();
    xTreeItem* root = view.GetBankTree().GetRootAt(3);
    view.GetBankTree().Expand(root);
    xTreeItem* subject = root->GetChild(0);
    view.GetBankTree().Expand(subject);

    const struct
    {
        xTreeItem* selection;
        bool folder, del, down, up;
    } rows[] = {
        {view.GetBankTree().GetRootAt(2), false, false, false, false}, // a caption
        {root, false, true, false, false},
        {subject, true, true, false, false},
        {subject->GetChild(0), true, true, true, false}, // the first folder
        {subject->GetChild(3), false, true, false, true}, // the last question
    };
    for (const auto& r : rows)
    {
        view.SelectItem(r.selection);
        b.bar.OnUpdateCmdUI(nullptr, TRUE);
        const std::string name = U8(std::u16string(r.selection->GetText().GetString()));
        EXPECT_EQ(b.Enabled(652), r.folder) << name;
        EXPECT_EQ(b.Enabled(663), r.del) << name;
        EXPECT_EQ(b.Enabled(677), r.down) << name;
        EXPECT_EQ(b.Enabled(678), r.up) << name;
    }
}

// A new selection, by the program or by a click, has the bars update their buttons at the next
// idle time; the same selection again does not.
TEST(BankBar, ANewSelectionAsksForTheButtonsToBeUpdated)
{
    Bar b;
    b.bar.SetDockSite(&b.site);
    ASSERT_TRUE(b.bar.OnXMessage(1, 1, 0));
    epWndBankView& view = b.bar.GetView();
    view.MoveWindow(0, 0, 260, 300);
    b.session.PumpUntilIdle();
    xTreeItem* root = view.GetBankTree().GetRootAt(3);
    view.SelectItem(view.GetBankTree().GetRootAt(0));
    zUI::UpdateCommandUI(0);
    view.SelectItem(root);
    EXPECT_EQ(zUI::UpdateCommandUI(0), 1);
    view.SelectItem(root);
    EXPECT_EQ(zUI::UpdateCommandUI(0), 0);

    RECT row;
    ASSERT_TRUE(view.GetBankTree().GetItemRect(view.GetBankTree().GetRootAt(2), &row));
    // Its release already queued, as a user's is: the tree takes a press held 250 ms for a drag.
    b.session.QueuedClick(view.GetSafeHwnd(), POINT{row.left + 60, (row.top + row.bottom) / 2});
    EXPECT_EQ(view.GetBankTree().GetSelectedItem(), view.GetBankTree().GetRootAt(2));
    EXPECT_EQ(zUI::UpdateCommandUI(0), 1);
    b.session.Key(VK_DOWN);
    EXPECT_EQ(view.GetBankTree().GetSelectedItem(), root);
    EXPECT_EQ(zUI::UpdateCommandUI(0), 1);
}
