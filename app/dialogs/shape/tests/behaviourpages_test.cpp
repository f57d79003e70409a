// The object behaviour pages through the UI driver, each hosted in a tab as the object property
// dialog hosts it: the private page's rows built from descriptors, the three-state boxes of the
// group, touch and media pages, what a click writes into the bag, the rules that enable one
// option by another, and pictures of the group and media pages.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/shape/eptabgroupprop.h"
#include "app/dialogs/shape/eptabmediaprop.h"
#include "app/dialogs/shape/eptabprops.h"
#include "app/dialogs/shape/eptabtouchprop.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/services/epdialogtemplate.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xtab.h"
#include "ui/tests/uifixture.h"

namespace
{
using paratest::Text;

constexpr UINT kHostTemplate = 0x7E10;
constexpr int kHostTab = 100;
#include "app/dialogs/shape/tests/behaviourpages_test.dlg.h"

// A modeless dialog holding one tab control, as the object property dialog holds its pages.
class Host : public pagetest::TabHost
{
public:
    Host() : TabHost(kHostTemplate, kHost, kHostTab) {}
};

// Asks the button itself and not the page, so a test sees what the user sees even if the page's
// stored state differs.
int Check(CWnd* page, int id)
{
    return (int)::SendMessageW(::GetDlgItem(page->GetSafeHwnd(), id), BM_GETCHECK, 0, 0);
}
bool Enabled(CWnd* page, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE;
}

// The fixture supplies the string resources the pages load. Text 3805 holds three actions, each
// ended by a tab, so the touch list has indexes 0 to 2.
class BehaviourPagesTest : public paratest::DialogTest
{
protected:
    BehaviourPagesTest()
        : DialogTest({{2618, u"Width"}, {2623, u"Kind"}, {2630, u"Closed"}, {3805, u"None\tPlay\tHide\t"},
                      {2526, u"Enter a number from %s to %s."}})
    {
    }

    // Clicks through the UI driver at a point just inside the control, so the page handles the
    // click as it would a user's.
    void ClickBox(CWnd* page, int id) { session.Click(::GetDlgItem(page->GetSafeHwnd(), id), POINT{5, 5}); }
};
} // namespace

TEST_F(BehaviourPagesTest, PrivateRowsFollowTheItemsTwentyEightPixelsApart)
{
    // One number, one list and one check: two rows with controls, the check box on the third.
    // An item of a kind the page does not know (a text) still takes its row.
    struct Case
    {
        bool otherKindFirst;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.otherKindFirst);
        esPropGroup group(0x2100);
        // Added first, the unknown item pushes the others down by one row.
        if (c.otherKindFirst) group.AddItem(0x2106, zwstr(u"text"));
        group.AddItem(0x2103, 500);
        group.AddItem(0x2104, (DWORD)1);
        group.AddItem(0x2105, (DWORD)1);
        Host host;
        auto* page = new epTabProps(&group, &host.tab);
        ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABPROPS, u"Private"));
        // The check box is not counted as a row, although it takes up the third place.
        ASSERT_EQ(2, page->GetRowCount());
        // The unknown item adds no entry to the rows, so the indexes stay 0 and 1 while the
        // positions move by 28.
        const int shift = c.otherKindFirst ? zPixel(28) : 0;
        EXPECT_EQ(zPixel(40) + shift, page->GetRow(0)->rcLabel.top);
        EXPECT_EQ(zPixel(68) + shift, page->GetRow(1)->rcLabel.top);
        EXPECT_EQ(21, page->GetRow(0)->nLabel);
        EXPECT_EQ(26, page->GetRow(1)->nLabel);
        CRect edit;
        // GetWindowRect gives screen coordinates, which have to be turned into the page's before
        // they can be compared.
        page->GetRow(0)->pWnd->GetWindowRect(&edit);
        page->ScreenToClient(&edit);
        EXPECT_EQ(zPixel(125), edit.left);
        EXPECT_EQ(zPixel(40) + shift, edit.top);
        HWND check = ::GetDlgItem(page->GetSafeHwnd(), IDC_PROPS_CHECK);
        EXPECT_TRUE(::IsWindowVisible(check));
        EXPECT_EQ(u"Closed", Text(check));
        RECT r{};
        ::GetWindowRect(check, &r);
        POINT at{r.left, r.top};
        ::ScreenToClient(page->GetSafeHwnd(), &at);
        // The third place: 40 + 2 * 28 = 96.
        EXPECT_EQ(zPixel(96) + shift, at.y);
        EXPECT_EQ(zPixel(125), at.x);
        EXPECT_EQ(BST_CHECKED, Check(page, IDC_PROPS_CHECK));
        EXPECT_EQ(500, (int)static_cast<xNumEdit*>(page->GetRow(0)->pWnd)->GetValue());
    }
}

TEST_F(BehaviourPagesTest, PrivateChangesGoIntoTheirItemsAndBadNumbersKeepThePage)
{
    esPropGroup group(0x2100);
    group.AddItem(0x2103, 500);
    group.AddItem(0x2105, (DWORD)1);
    Host host;
    auto* page = new epTabProps(&group, &host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABPROPS, u"Private"));
    // Two decimals: 42 is 4200 hundredths.
    session.Edit(0x2103).Type(u"42");
    // A typed number reaches its item at once, without CheckDDX, unlike the check box further
    // down.
    EXPECT_TRUE(group.Find(0x2103)->IsModified());
    EXPECT_EQ(4200, group.Find(0x2103)->GetIntValue());
    ClickBox(page, IDC_PROPS_CHECK);
    EXPECT_FALSE(group.Find(0x2105)->IsModified()); // taken on the page's check
    // CheckDDX carries the box into its item: 0x2105 started at 1, the click switched it off, and
    // 0 arrives here.
    EXPECT_TRUE(page->CheckDDX());
    EXPECT_TRUE(group.Find(0x2105)->IsModified());
    EXPECT_EQ((DWORD)0, group.Find(0x2105)->GetDWordValue());

    // 0x2103 ranges from 0.10 to 100.00.
    session.AnswerMessageBox(IDOK);
    // 200 means 20000 hundredths, twice the upper limit, so the page must refuse to be left and
    // mark the edit as invalid.
    session.Edit(0x2103).Type(u"200");
    EXPECT_FALSE(page->CheckDDX());
    EXPECT_TRUE(static_cast<xNumEdit*>(page->GetRow(0)->pWnd)->IsInvalidate());
}

TEST_F(BehaviourPagesTest, GroupBoxesLoadThreeStatesAndAClickedIndeterminateBoxEndsOff)
{
    esPropGroup group(0x0F00);
    group.AddItem(0x0F01, (DWORD)1);
    group.AddItem(0x0F02, (DWORD)0);
    group.AddItem(0x0F03, (DWORD)1);
    // Adding an id a second time with another value stands for a second selected object that
    // differs from the first, which makes the box indeterminate.
    group.AddItem(0x0F03, (DWORD)0); // the objects differ
    Host host;
    auto* page = new epTabGroupProp(&host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABGROUPPROP, u"Group"));
    page->LoadGroup(&group);
    EXPECT_EQ(BST_CHECKED, Check(page, 5260));
    EXPECT_EQ(BST_UNCHECKED, Check(page, 5261));
    EXPECT_EQ(BST_INDETERMINATE, Check(page, 5262));
    // Boxes whose items the group lacks are disabled, not just shown as off.
    EXPECT_FALSE(Enabled(page, 5264)); // missing items
    EXPECT_FALSE(Enabled(page, 5619));

    // The first click on an indeterminate box settles it at off for all the objects and writes 0,
    // though one of them had 1.
    ClickBox(page, 5262);
    EXPECT_EQ(BST_UNCHECKED, Check(page, 5262));
    EXPECT_EQ(0, page->GetState(2));
    EXPECT_TRUE(group.Find(0x0F03)->IsModified());
    EXPECT_EQ((DWORD)0, group.Find(0x0F03)->GetDWordValue());
    // On and off again.
    ClickBox(page, 5262);
    EXPECT_EQ((DWORD)1, group.Find(0x0F03)->GetDWordValue());
    // A checked box goes to off and not to indeterminate, so a user cannot bring back the mixed
    // state by clicking.
    ClickBox(page, 5260);
    EXPECT_EQ(BST_UNCHECKED, Check(page, 5260));
    EXPECT_EQ((DWORD)0, group.Find(0x0F01)->GetDWordValue());
    // The item of a box that was not clicked must stay unmodified, or closing the dialog would
    // write to objects the user left alone.
    EXPECT_FALSE(group.Find(0x0F02)->IsModified());
    uitest::SavePicture(session, host.m_hWnd, "behaviour-group.png");
}

TEST_F(BehaviourPagesTest, CopyableForcesMovableAndLocksIt)
{
    esPropGroup group(0x0800);
    // All eight boxes start at 0, so Movable is free to change and Invisible is locked.
    for (WORD item = 0x0801; item <= 0x0808; item++) group.AddItem(item, (DWORD)0);
    group.AddItem(0x0809, (DWORD)2);
    Host host;
    auto* page = new epTabTouchProp(&host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABTOUCHPROP, u"Touch"));
    page->LoadGroup(&group);
    // Both the page's value and the list itself are checked, as LoadGroup sets them separately.
    EXPECT_EQ(2, page->GetAction());
    EXPECT_EQ(2, ::SendDlgItemMessageW(page->GetSafeHwnd(), IDC_TOUCH_ACTION, CB_GETCURSEL, 0, 0));
    EXPECT_TRUE(Enabled(page, IDC_TOUCH_MOVABLE));
    EXPECT_FALSE(Enabled(page, IDC_TOUCH_INVISIBLE)); // not movable

    ClickBox(page, IDC_TOUCH_COPYABLE);
    // One click on Copyable has to change three things about Movable: its check mark, its item and
    // its enabling. Invisible becomes available as a result.
    EXPECT_EQ(BST_CHECKED, Check(page, IDC_TOUCH_MOVABLE));
    EXPECT_FALSE(Enabled(page, IDC_TOUCH_MOVABLE));
    EXPECT_TRUE(Enabled(page, IDC_TOUCH_INVISIBLE));
    EXPECT_TRUE(group.Find(0x0804)->IsModified());
    EXPECT_EQ((DWORD)1, group.Find(0x0804)->GetDWordValue());
    EXPECT_EQ((DWORD)1, group.Find(0x0801)->GetDWordValue());

    // With Copyable off again Movable is unlocked, but the page does not remember that it had been
    // off before.
    ClickBox(page, IDC_TOUCH_COPYABLE);
    EXPECT_EQ((DWORD)0, group.Find(0x0801)->GetDWordValue());
    EXPECT_TRUE(Enabled(page, IDC_TOUCH_MOVABLE));
    EXPECT_EQ(BST_CHECKED, Check(page, IDC_TOUCH_MOVABLE)); // stays on

    // The double-click action from the keyboard.
    ::SetFocus(::GetDlgItem(page->GetSafeHwnd(), IDC_TOUCH_ACTION));
    // The key moves the list from index 2 to 1, and the resulting CBN_SELCHANGE lets the page
    // write 1 into 0x0809.
    session.Key(VK_UP);
    EXPECT_TRUE(group.Find(0x0809)->IsModified());
    EXPECT_EQ((DWORD)1, group.Find(0x0809)->GetDWordValue());
}

TEST_F(BehaviourPagesTest, AnIndeterminateMovableKeepsInvisibleBeforeTouchEnabled)
{
    esPropGroup group(0x0800);
    for (WORD item = 0x0801; item <= 0x0808; item++) group.AddItem(item, (DWORD)0);
    // A second value for 0x0804 makes Movable indeterminate; the other seven boxes stay at 0.
    group.AddItem(0x0804, (DWORD)1); // the objects differ
    Host host;
    auto* page = new epTabTouchProp(&host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABTOUCHPROP, u"Touch"));
    page->LoadGroup(&group);
    EXPECT_EQ(BST_INDETERMINATE, Check(page, IDC_TOUCH_MOVABLE));
    // The rule asks whether Movable is not 0, so a mixed state counts as movable here.
    EXPECT_TRUE(Enabled(page, IDC_TOUCH_INVISIBLE));
    EXPECT_FALSE(Enabled(page, IDC_TOUCH_ACTION)); // no 0x0809
    // The click settles the mixed state at off, and with no movable object left Invisible is
    // locked.
    ClickBox(page, IDC_TOUCH_MOVABLE);
    EXPECT_EQ(BST_UNCHECKED, Check(page, IDC_TOUCH_MOVABLE));
    EXPECT_EQ((DWORD)0, group.Find(0x0804)->GetDWordValue());
    EXPECT_FALSE(Enabled(page, IDC_TOUCH_INVISIBLE));
}

TEST_F(BehaviourPagesTest, MediaOptionsEnableEachOther)
{
    // A video: every item, the poster's among them.
    esPropGroup group(0x0900);
    // The starting values leave the options free: autoplay is on, while loop, silence and clear
    // poster are off. The checks after loading confirm this before the clicks lock one option
    // after another.
    group.AddItem(0x0901, (DWORD)1);
    group.AddItem(0x0902, 3);
    group.AddItem(0x0903, 4);
    group.AddItem(0x0904, (DWORD)0);
    group.AddItem(0x0905, 80);
    group.AddItem(0x0906, (DWORD)0);
    group.AddItem(0x0907, (DWORD)0);
    group.AddItem(0x0908, (DWORD)0);
    group.AddItem(0x0909, (DWORD)0);
    Host host;
    auto* page = new epTabMediaProp(&host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABMEDIAPROP, u"Media"));
    page->LoadGroup(&group);
    EXPECT_EQ(4, (int)page->m_count.GetValue());
    EXPECT_EQ(80, (int)page->m_volume.GetValue());
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_COUNT));
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_AUTOEND));
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_VOLUME));
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_DELAY));
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_CLEARPOSTER));

    // A looping medium has no use for a play count or an automatic end, so both are locked.
    ClickBox(page, IDC_MEDIA_LOOP);
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_COUNT));
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_AUTOEND));
    EXPECT_EQ((DWORD)1, group.Find(0x0908)->GetDWordValue());
    ClickBox(page, IDC_MEDIA_SILENCE);
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_VOLUME));
    // Autoplay starts at 1, so this click switches it off; the delay applies to automatic starts
    // and is locked with it.
    ClickBox(page, IDC_MEDIA_AUTOPLAY);
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_DELAY));
    EXPECT_EQ((DWORD)0, group.Find(0x0901)->GetDWordValue());
    // Clearing the poster and choosing a new one exclude each other, so Browse is locked.
    ClickBox(page, IDC_MEDIA_CLEARPOSTER);
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_BROWSE));
    EXPECT_EQ((DWORD)1, group.Find(0x0909)->GetDWordValue());
    // Loop off frees the count again, although silence and clear poster are still on and autoplay
    // is still off.
    ClickBox(page, IDC_MEDIA_LOOP);
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_COUNT));

    // A typed count goes into its item.
    session.Edit(IDC_MEDIA_COUNT).Type(u"9");
    EXPECT_TRUE(group.Find(0x0903)->IsModified());
    EXPECT_EQ(9, group.Find(0x0903)->GetIntValue());
    uitest::SavePicture(session, host.m_hWnd, "behaviour-media.png");
}

TEST_F(BehaviourPagesTest, AnAudioObjectHasNoPosterToClear)
{
    esPropGroup group(0x0900);
    group.AddItem(0x0901, (DWORD)0);
    group.AddItem(0x0905, 100);
    // Two different volumes leave the edit empty, so neither value is shown as if it held for both
    // objects.
    group.AddItem(0x0905, 50); // differing volumes
    Host host;
    auto* page = new epTabMediaProp(&host.tab);
    ASSERT_TRUE(host.tab.AddPage(page, IDD_EPTABMEDIAPROP, u"Media"));
    page->LoadGroup(&group);
    // Item 0x0909 is missing, so Clear is disabled; Browse does not depend on that item and stays
    // available.
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_CLEARPOSTER));
    EXPECT_TRUE(Enabled(page, IDC_MEDIA_BROWSE));
    EXPECT_TRUE(page->m_volume.IsEmpty());
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_COUNT)); // missing
    EXPECT_FALSE(Enabled(page, IDC_MEDIA_DELAY)); // autoplay off

    // The poster path is the file the user chose; a cancelled choice changes nothing.
    session.AnswerFileDialog([&](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    session.Click(IDC_MEDIA_BROWSE);
    // The group had no 0x090A to begin with, so a cancelled dialog must not have added one.
    EXPECT_EQ(nullptr, group.Find(0x090A));
}
