// The tabbed dialog pages through the UI driver: captions, which page shows, a page that cannot
// be made, a page that refuses to be left, the messages to the owner, silent switches, removal
// with and without the delete mode, and painting.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "platform/testing/uidriver.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xnumedit.h"
#include "ui/controls/xtab.h"

namespace
{
constexpr int kOwner = 940;
constexpr int kPageA = 941;
constexpr int kPageB = 942;
constexpr int kMissing = 949;
constexpr int kTab = 200;
constexpr int kField = 300;

#include "ui/tests/xtab_test.dlg.h"

// A page with a numeric field; it refuses to be left while the field is out of range.
class Page : public xDialog
{
public:
    Page(UINT id, int* deaths) : xDialog(id, nullptr), m_deaths(deaths) {}
    ~Page() override
    {
        if (m_deaths) ++*m_deaths;
    }
    void DoDataExchange(CDataExchange* dx) override { DDX_ControlEx(dx, kField, field); }
    BOOL OnInitDialog() override
    {
        field.Format(0, 100, -1, 0, 0, -1);
        return xDialog::OnInitDialog();
    }
    xNumEdit field;

private:
    int* m_deaths;
};

class Owner : public xDialog
{
public:
    Owner() : xDialog(kOwner, nullptr) {}
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kTab, tab); }
    xTab tab;
};

class TabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kOwner), &kOwnerTemplate, sizeof kOwnerTemplate},
            {RT_DIALOG, MAKEINTRESOURCEW(kPageA), &kPageTemplate, sizeof kPageTemplate},
            {RT_DIALOG, MAKEINTRESOURCEW(kPageB), &kPageTemplate, sizeof kPageTemplate},
        };
        PlatformRegisterResources(nullptr, kResources, 3);
        globalData.UpdateFonts();
        ASSERT_TRUE(owner.Create(kOwner));
        ShowWindow(owner.m_hWnd, SW_SHOW);
    }
    void TearDown() override
    {
        if (owner.m_hWnd) owner.DestroyWindow();
        CWnd::DeleteTempMap();
    }
    std::u16string Caption(int index)
    {
        WCHAR text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        owner.tab.GetItem(index, &item);
        return text;
    }
    ui::Session session;
    Owner owner;
    int deaths = 0;
};
} // namespace

TEST_F(TabTest, CaptionsAreTrimmedAndOnlyTheFirstPageShows)
{
    auto* a = new Page(kPageA, &deaths);
    auto* b = new Page(kPageB, &deaths);
    ASSERT_TRUE(owner.tab.AddPage(a, kPageA, u"  Font "));
    ASSERT_TRUE(owner.tab.AddPage(b, kPageB, u"Size"));
    EXPECT_EQ(Caption(0), u"Font ");
    EXPECT_EQ(Caption(1), u"Size ");
    EXPECT_TRUE(IsWindowVisible(a->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(b->m_hWnd));
    EXPECT_EQ(GetParent(a->m_hWnd), owner.tab.m_hWnd);
    EXPECT_TRUE(a->IsInTabPage());
    EXPECT_EQ(owner.tab.GetPageCount(), 2);
    EXPECT_EQ(owner.tab.GetActivePage(), a);
    EXPECT_EQ(owner.tab.GetPageAt(1), b);
    EXPECT_EQ(owner.tab.GetPageAt(2), nullptr);
    EXPECT_TRUE(owner.tab.FindPage(b));
    EXPECT_FALSE(owner.tab.FindPage(nullptr));
    EXPECT_TRUE(owner.tab.IsFirstPage(a));
    EXPECT_FALSE(owner.tab.IsFirstPage(b));
    // The page fills the display area, a little wider to the left and taller.
    CRect area, page;
    owner.tab.GetClientRect(&area);
    owner.tab.AdjustRect(FALSE, &area);
    GetWindowRect(b->m_hWnd, &page);
    owner.tab.ScreenToClient(&page);
    EXPECT_EQ(page, CRect(area.left - 3, area.top - 1, area.right, area.bottom + 1));
    std::vector<std::pair<CWnd*, BOOL>> seen;
    owner.tab.EnumPage([&](CWnd* p, BOOL current) { seen.push_back({p, current}); });
    EXPECT_EQ(seen, (std::vector<std::pair<CWnd*, BOOL>>{{a, TRUE}, {b, FALSE}}));
}

// A page that, as it is made, loads another text into the buffer its caption came from.
class LoadingPage : public Page
{
public:
    LoadingPage(UINT id, std::u16string* shared) : Page(id, nullptr), m_shared(shared) {}
    BOOL OnInitDialog() override
    {
        m_shared->assign(u"Other text");
        return Page::OnInitDialog();
    }

private:
    std::u16string* m_shared;
};

TEST_F(TabTest, TheCaptionIsTakenBeforeThePageIsMade)
{
    std::u16string shared = u"Colour";
    shared.reserve(64);
    ASSERT_TRUE(owner.tab.AddPage(new LoadingPage(kPageA, &shared), kPageA, shared.c_str()));
    EXPECT_EQ(shared, u"Other text");
    EXPECT_EQ(Caption(0), u"Colour ");
}

TEST_F(TabTest, APageThatCannotBeMadeIsDeletedAndNotAdded)
{
    EXPECT_FALSE(owner.tab.AddPage(new Page(kMissing, &deaths), kMissing, u"Lost"));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(owner.tab.GetItemCount(), 0);
    EXPECT_EQ(owner.tab.GetPageCount(), 0);
}

TEST_F(TabTest, SwitchingTellsTheOwnerAndARefusingPageKeepsTheUser)
{
    auto* a = new Page(kPageA, &deaths);
    auto* b = new Page(kPageB, &deaths);
    owner.tab.AddPage(a, kPageA, u"A");
    owner.tab.AddPage(b, kPageB, u"B");
    session.PumpUntilIdle();
    ui::Spy spy(owner.m_hWnd);

    // An out-of-range value on the page: the switch is refused, the owner hears nothing.
    a->field.SetValue(5);
    SetWindowTextW(a->field.m_hWnd, u"500");
    session.Tab(kTab).Select(1);
    EXPECT_EQ(owner.tab.GetCurSel(), 0);
    EXPECT_TRUE(IsWindowVisible(a->m_hWnd));
    EXPECT_TRUE(spy.Messages({WM_XTAB_LEAVEPAGE, WM_XTAB_ENTERPAGE}).empty());

    SetWindowTextW(a->field.m_hWnd, u"50");
    session.Tab(kTab).Select(1);
    EXPECT_EQ(owner.tab.GetCurSel(), 1);
    EXPECT_FALSE(IsWindowVisible(a->m_hWnd));
    EXPECT_TRUE(IsWindowVisible(b->m_hWnd));
    const auto log = spy.Filtered({WM_XTAB_LEAVEPAGE, WM_XTAB_ENTERPAGE});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].msg, WM_XTAB_LEAVEPAGE);
    EXPECT_EQ(log[0].wParam, 0u);
    EXPECT_EQ(log[1].msg, WM_XTAB_ENTERPAGE);
    EXPECT_EQ(log[1].wParam, 1u);
    EXPECT_TRUE(owner.eraseBackground);
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == b->m_hWnd || IsChild(b->m_hWnd, focus));

    // A silent switch sends nothing.
    spy.Clear();
    owner.tab.SetCurSelect(0);
    EXPECT_EQ(owner.tab.GetCurSel(), 0);
    EXPECT_TRUE(IsWindowVisible(a->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(b->m_hWnd));
    EXPECT_TRUE(spy.Messages({WM_XTAB_LEAVEPAGE, WM_XTAB_ENTERPAGE}).empty());
}

TEST_F(TabTest, RemovingPagesFollowsTheDeleteMode)
{
    auto* a = new Page(kPageA, &deaths);
    auto* b = new Page(kPageB, &deaths);
    auto* c = new Page(kPageB, &deaths);
    owner.tab.AddPage(a, kPageA, u"A");
    owner.tab.AddPage(b, kPageB, u"B");
    owner.tab.AddPage(c, kPageB, u"C");
    owner.tab.SetCurSelect(2);
    owner.tab.RemoveAllItem(1);
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(owner.tab.GetItemCount(), 1);
    EXPECT_EQ(owner.tab.GetPageCount(), 1);
    EXPECT_TRUE(IsWindowVisible(a->m_hWnd));

    // Without the delete mode the page is only hidden and the object stays the owner's.
    Page kept(kPageB, nullptr);
    owner.tab.AddPage(&kept, kPageB, u"K");
    owner.tab.SetDeleteMode(FALSE);
    owner.tab.RemovPage(&kept);
    EXPECT_EQ(owner.tab.GetPageCount(), 1);
    EXPECT_TRUE(IsWindow(kept.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(kept.m_hWnd));
    owner.tab.RemovPage(nullptr);
    EXPECT_EQ(owner.tab.GetPageCount(), 1);
    kept.DestroyWindow();
    owner.tab.SetDeleteMode(TRUE);
    // Destroying the tab control deletes the pages it still owns.
    owner.DestroyWindow();
    EXPECT_EQ(deaths, 3);
}

TEST_F(TabTest, TheSelectedTabIsPaintedWhiteAndTheOthersPlain)
{
    // The pointer rests away from the tabs, so none is lit.
    session.MoveTo(owner.m_hWnd, POINT{2, 2});
    owner.tab.AddPage(new Page(kPageA, &deaths), kPageA, u"A");
    owner.tab.AddPage(new Page(kPageB, &deaths), kPageB, u"B");
    ui::Image shown = session.SurfaceSnapshot(owner.tab.m_hWnd);
    RECT first{}, second{};
    owner.tab.GetItemRect(0, &first);
    owner.tab.GetItemRect(1, &second);
    // The theme fills the selected tab white and the others light grey.
    EXPECT_EQ(shown.Pixel(first.left + 3, first.top + 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.Pixel(second.left + 3, second.top + 4) & 0xFFFFFF, 0xF0F0F0u);
}
