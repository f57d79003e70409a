// The number-field toolbar buttons: the page field's widths, its empty state, the typed number,
// and Enter as the button's command.
#include <gtest/gtest.h>

#include <vector>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xtoolbarnumberbutton.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/tests/uifixture.h"

namespace
{
// The owner window: the commands posted to it (the field's own notifications, which carry its
// window, are not counted).
class Owner : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0) commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

class App : public xWinApp
{
};

class NumberButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalData.UpdateFonts();
        xBtnInfoList::CleanUp();
        xBtnInfoList::AddInfo(new xBtnInfo(647, 647));
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 400, 300), nullptr, 0));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        xBtnInfoList::CleanUp();
        CWnd::DeleteTempMap();
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Owner owner;
};
} // namespace

TEST_F(NumberButton, IdentityFilesThePageFieldWithTheToolbarButtons)
{
    xToolbarPageNumberButton page(xBtnInfoList::Find(647));
    EXPECT_TRUE(page.isKindOf(u"xToolbarPageNumberButton"));
    EXPECT_TRUE(page.isKindOf(u"xToolbarNumberButton"));
    EXPECT_TRUE(page.isKindOf(u"xToolbarButton"));
    EXPECT_FALSE(page.isOf(u"xToolbarNumberButton"));
    EXPECT_EQ(std::u16string(page.className()), std::u16string(xToolbarButton::ID()));
    xToolbarNumberButton plain(xBtnInfoList::Find(647), 0);
    EXPECT_EQ(plain.GetButtonWidth(), zPixel(100));
    EXPECT_EQ(page.GetButtonWidth(), zPixel(55));
    EXPECT_EQ(page.CalcButtonSize((panel_mode)0),
              zSize(zPixel(55) + xToolbarNumberButton::Inset(), zPixel(20)));
}

// The width grows with the count's digits; the same page and count again changes nothing; no
// pages empties and disables the field.
TEST_F(NumberButton, ThePageFieldWidensWithTheCountAndEmptiesWithoutPages)
{
    xToolbarPageNumberButton page(xBtnInfoList::Find(647));
    page.SetOwner(&owner);
    ASSERT_TRUE(page.OnCreateControls(&owner, TRUE));
    const struct
    {
        int count, width;
    } table[] = {{9, 55}, {10, 70}, {99, 70}, {100, 82}, {1000, 94}, {12000, 106}, {3, 55}};
    for (const auto& row : table)
    {
        page.SetPageNumber(1, row.count);
        EXPECT_EQ(page.GetButtonWidth(), zPixel(row.width)) << row.count;
    }
    EXPECT_EQ(page.SetPageNumber(2, 12), 1) << "9 to 12 pages widens";
    EXPECT_EQ(page.SetPageNumber(2, 12), 0) << "the same again";
    EXPECT_EQ(page.SetPageNumber(3, 12), 0) << "another page, the same width";
    EXPECT_TRUE(page.GetEdit().IsWindowEnabled());
    EXPECT_EQ(page.GetNumber(FALSE, -1), 3);
    WCHAR text[32] = {};
    ::GetWindowTextW(page.GetEdit().GetSafeHwnd(), text, 32);
    EXPECT_EQ(std::u16string(text), u"3 / 12");

    page.SetPageNumber(0, 0);
    EXPECT_TRUE(page.GetFlags() & 4);
    EXPECT_FALSE(page.GetEdit().IsWindowEnabled());
    EXPECT_TRUE(page.GetEdit().IsEmpty());
    EXPECT_EQ(page.GetNumber(FALSE, -1), -1) << "an empty field gives the fallback";
    page.SetPageNumber(1, 5);
    EXPECT_FALSE(page.GetFlags() & 4);
    EXPECT_TRUE(page.GetEdit().IsWindowEnabled());
}

// Enter in the field posts the button's command to the owner once; a button without a command
// posts nothing.
TEST_F(NumberButton, EnterPostsTheCommandOnce)
{
    xToolbarPageNumberButton page(xBtnInfoList::Find(647));
    page.SetOwner(&owner);
    ASSERT_TRUE(page.OnCreateControls(&owner, TRUE));
    page.SetPageNumber(1, 5);
    page.SetRect(10, 10, page.CalcButtonSize((panel_mode)0).cx, zPixel(24));
    page.OnAdjustControlPosition();
    page.GetEdit().SetFocus();
    page.GetEdit().SetSel(0, -1);
    session.Type(u"4");
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{647}));
    EXPECT_EQ(page.GetNumber(FALSE, -1), 4);

    xToolbarNumberButton none;
    none.SetOwner(&owner);
    none.OnKeyReturn();
    session.PumpUntilIdle();
    EXPECT_EQ(owner.commands.size(), 1u);
}
