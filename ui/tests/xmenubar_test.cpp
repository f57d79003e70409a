// The main menu view: its three children's places, the left menu's entries and version block,
// the build line, the right panel's ownership and the return arrow's command check.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xform.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xtoolbarcheckbox.h"

namespace
{
// Commands 100 to 109 have descriptions; the captions are empty so that only the version block
// inks the left menu.
class MenuBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 100; id < 110; ++id)
            xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }
};

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The runs of rows in [top, bottom) holding a pixel other than the background.
std::vector<std::pair<int, int>> InkRuns(const testsupport::DibSurface& s, int top, int bottom, DWORD back)
{
    std::vector<std::pair<int, int>> runs;
    for (int y = top; y < bottom; ++y)
    {
        bool ink = false;
        for (int x = 0; x < s.width() && !ink; ++x)
            ink = !testsupport::NearColor(s.Pixel(x, y), back, 8);
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == y)
            runs.back().second = y + 1;
        else
            runs.push_back({y, y + 1});
    }
    return runs;
}

// A list panel that tells when it goes.
struct Watched : xxListPanel
{
    explicit Watched(int* gone) : gone(gone) {}
    ~Watched() override { ++*gone; }
    int* gone;
};
} // namespace

TEST(MenuBarIdentity, TheViewAndItsLeftMenuAnswerTheirNamesAndTheirBasesClasses)
{
    xMenuBar bar;
    EXPECT_TRUE(bar.isOf(u"xMenuBar"));
    EXPECT_TRUE(bar.isKindOf(u"xBaseDockPanel"));
    EXPECT_EQ(std::u16string(bar.className()), u"xBaseDockPanel");
    xLeftMenuPanel left;
    EXPECT_TRUE(left.isOf(u"xLeftMenuPanel"));
    EXPECT_TRUE(left.isKindOf(u"xToolbarPanel"));
    EXPECT_EQ(std::u16string(left.className()), u"xToolbarPanel");
    EXPECT_FALSE(bar.IsBarVisible()) << "made hidden";
    EXPECT_EQ(bar.GetBorders(), zRect(0, 0, 0, 0));
    EXPECT_TRUE(xMenuBar::IsMenuShadows());
}

TEST(MenuBarBuildLine, TheCompilersDateAndTimeGiveYearMonthAndTheDayWithItsBlank)
{
    const struct
    {
        const char* date;
        const char* time;
        const char16_t* line;
    } cases[] = {
        {"Mar  3 2024", "09:05:07", u"Build: 2024/03/ 3  09:05:07"},
        {"Dec 25 2023", "23:59:59", u"Build: 2023/12/25  23:59:59"},
        {"Jan 10 2030", "00:00:00", u"Build: 2030/01/10  00:00:00"},
        {"Foo  3 2024", "09:05:07", u"Build: ??"},
        {"Mar 3 2024", "09:05:07", u"Build: ??"},
        {nullptr, "09:05:07", u"Build: ??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string((const WCHAR*)xLeftMenuPanel::FormatBuildLine(c.date, c.time)), c.line)
            << (c.date ? c.date : "null");
    EXPECT_EQ(std::u16string((const WCHAR*)xLeftMenuPanel::ProductLine()), u"Varnica(Release) V2.0.8");
    EXPECT_EQ(xLeftMenuPanel::BuildLine().GetLength(), 27) << "this build's own line has the same shape";
}

TEST_F(MenuBar, AReturnArrowNeedsADescriptionAndGoesAtTheHead)
{
    xLeftMenuPanel left;
    EXPECT_FALSE(left.AddReturnButton(150)) << "no description for 150";
    EXPECT_TRUE(left.IsEmpty()) << "nothing added";
    ASSERT_NE(left.AddButton(100, 0), nullptr);
    EXPECT_TRUE(left.GetFirstButton()->isOf(xToolbarTextButton::ID())) << "entries are text buttons";
    ASSERT_TRUE(left.AddReturnButton(101));
    EXPECT_TRUE(left.GetFirstButton()->isOf(xReturnButton::ID()));
    EXPECT_EQ(left.GetFirstButton()->GetNext()->GetButtonInfo()->m_nID, 100u);
}

TEST_F(MenuBar, TheLeftMenuStacksItsEntriesBelowTheTopMarginWithTheArrowSetIn)
{
    for (BOOL withReturn : {FALSE, TRUE})
    {
        xLeftMenuPanel left;
        if (withReturn)
        {
            ASSERT_TRUE(left.AddReturnButton(109));
        }
        left.AddButton(100, 0);
        left.AddButton(101, 0);
        const zSize size = left.CalcSize(0, 0, 0);
        EXPECT_EQ(left.GetBorders(), zRect(0, 0, zPixel(85), 0)) << "left, right, top, bottom";
        EXPECT_EQ(size.cx, zPixel(240));
        left.RecalcLayout(zRect(0, 0, 800, 600), 0x1000);
        EXPECT_EQ(left.GetRect(), zRect(0, 0, zPixel(240), 600)) << "a full-height column at the left";
        xToolbarButton* b = left.GetFirstButton();
        int y = zPixel(85);
        if (withReturn)
        {
            const zRect arrow = b->GetButtonRect();
            EXPECT_EQ(arrow.left, zPixel(22));
            EXPECT_EQ(arrow.top, y);
            EXPECT_EQ(arrow.Size(), b->GetSize()) << "its own size";
            y += arrow.Height() + zPixel(10);
            b = b->GetNext();
        }
        EXPECT_EQ(b->GetButtonRect(), zRect(0, y, zPixel(240), y + zPixel(32))) << "the first entry, full width";
        y += zPixel(32) + 1;
        EXPECT_EQ(b->GetNext()->GetButtonRect().top, y) << "one pixel between entries";
        int expectedCy = zPixel(85) + 2 * zPixel(32) + zPixel(10);
        if (withReturn) expectedCy += left.GetFirstButton()->GetSize().cy;
        EXPECT_EQ(size.cy, expectedCy);
    }
}

TEST_F(MenuBar, TheVersionBlockNeedsMoreThanSixtyPixelsBelowTheEntries)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    ASSERT_NE(Argb(vm->GetColor(18)), 0u);
    // The pixels other than the background, and the runs of inked rows below the entries, for a
    // free height below the entries.
    const auto paint = [](int free, std::vector<std::pair<int, int>>* runs) {
        xLeftMenuPanel left;
        left.AddButton(100, 0);
        left.AddButton(101, 0);
        const zSize size = left.CalcSize(0, 0, 0);
        const int height = size.cy + free;
        testsupport::DibSurface surface(zPixel(240), height);
        surface.Fill(0xFF000000);
        left.RecalcLayout(zRect(0, 0, zPixel(240), height), 0x1000);
        CDC dc;
        dc.Attach(surface.dc());
        left.DoPaint(&dc, nullptr, 0);
        dc.Detach();
        const DWORD back = surface.Pixel(1, 1);
        if (runs) *runs = InkRuns(surface, size.cy, height, back);
        return surface.CountNot(back);
    };
    std::vector<std::pair<int, int>> runs;
    const int none = paint(zPixel(60), &runs);
    EXPECT_TRUE(runs.empty()) << "exactly sixty pixels: no version text";
    const int crowded = paint(zPixel(60) + 1, &runs);
    EXPECT_GT(crowded, none + 200) << "one pixel more: the block is drawn";
    const int roomy = paint(zPixel(200), &runs);
    EXPECT_EQ(runs.size(), 4u) << "four separate lines when there is room";
    EXPECT_GT(roomy, none + 200);
    EXPECT_LT(crowded, roomy + 50) << "the crowded block draws the same four lines";
    EXPECT_GT(crowded, roomy - 50);
}

TEST_F(MenuBar, TheViewTakesTheWholeRectangleWithTheMenuLeftTheCaptionTopAndThePanelBelow)
{
    ui::Session session;
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600),
                              nullptr, 0));
    xMenuBar bar;
    ASSERT_TRUE(bar.Create(&site, 0x40000000, 20101));
    EXPECT_FALSE(bar.IsBarVisible()) << "a child that is not visible";
    EXPECT_EQ(bar.GetOwner(), &site);
    ASSERT_NE(bar.GetLeftMenuPanel(), nullptr);
    ASSERT_NE(bar.GetCaptionBar(), nullptr);
    EXPECT_EQ(bar.GetHead(), bar.GetLeftMenuPanel()) << "the left menu heads the list";
    EXPECT_EQ(bar.GetTail(), bar.GetCaptionBar());
    EXPECT_GE(bar.GetCaptionBar()->GetCount(), 2) << "the title and the window buttons";
    auto* right = new xxListPanel;
    bar.SetRightPanel(right);
    EXPECT_EQ(bar.GetRightPanel(), right);
    const zRect given(0, 0, 1000, 600);
    bar.RecalcLayout(given, 0);
    EXPECT_EQ(bar.GetRect(), zRect(0, 0, 1000, 600)) << "the whole rectangle, in its own window";
    const zRect left = bar.GetLeftMenuPanel()->GetRect();
    EXPECT_EQ(left, zRect(0, 0, zPixel(240), 600));
    const zRect caption = bar.GetCaptionBar()->GetRect();
    EXPECT_EQ(caption.left, left.right);
    EXPECT_EQ(caption.top, 0);
    EXPECT_EQ(caption.right, 1000);
    EXPECT_GT(caption.Height(), 0);
    EXPECT_EQ(right->GetRect().left, left.right);
    EXPECT_EQ(right->GetRect().top, caption.bottom) << "the right panel below the caption";
    // A second Create of the children does not happen: the panel list stays as it is.
    const int count = bar.GetCount();
    bar.RecalcLayout();
    EXPECT_EQ(bar.GetCount(), count);
    site.DestroyWindow();
}

TEST_F(MenuBar, ANewRightPanelDeletesTheOldOneAndTheSameOneIsKept)
{
    xMenuBar bar;
    int gone = 0;
    auto* first = new Watched(&gone);
    bar.SetRightPanel(first);
    bar.SetRightPanel(first);
    EXPECT_EQ(gone, 0) << "setting the panel already set keeps it";
    EXPECT_EQ(bar.GetRightPanel(), first);
    EXPECT_EQ(bar.GetCount(), 1);
    bar.SetRightPanel(new Watched(&gone));
    EXPECT_EQ(gone, 1) << "the first panel is deleted";
    EXPECT_EQ(bar.GetCount(), 1) << "and unlinked";
    bar.DeleteRightPanel();
    EXPECT_EQ(gone, 2);
    EXPECT_EQ(bar.GetRightPanel(), nullptr);
    EXPECT_EQ(bar.GetCount(), 0);
    bar.DeleteRightPanel();
    EXPECT_EQ(gone, 2) << "nothing to delete";
}

TEST_F(MenuBar, ThePictureOfTheViewShowsTheMenuColumnAndTheCaption)
{
    ui::Session session;
    CWnd site;
    ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(0), u"site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 560),
                              nullptr, 0));
    for (UINT id = 100; id < 104; ++id)
    {
        xBtnInfo* info = xBtnInfoList::Find(id);
        info->m_short = id == 100 ? u"New" : id == 101 ? u"Open" : id == 102 ? u"Save" : u"Save As";
        info->m_tip = info->m_short;
    }
    xMenuBar bar;
    ASSERT_TRUE(bar.Create(&site, WS_CHILD | WS_VISIBLE, 20101));
    ASSERT_TRUE(bar.GetLeftMenuPanel()->AddReturnButton(109));
    for (UINT id = 100; id < 104; ++id)
        bar.GetLeftMenuPanel()->AddButton(id, 0);
    bar.SetDocumentTitle(u"Lesson 1");
    bar.RecalcLayout(zRect(0, 0, 900, 560), 0);
    bar.Reposition(nullptr, 0, nullptr);
    bar.RecalcLayout();
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(bar.GetPanelWnd()->GetSafeHwnd());
    ASSERT_TRUE(image.valid());
    const std::string dir = testsupport::OutputDir() + "/menu";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.SavePng(dir + "/menu-view.png"));
    const zRect left = bar.GetLeftMenuPanel()->GetRect();
    const DWORD column = image.Pixel(left.right - 2, left.bottom - zPixel(70) - 1);
    // The entries' captions ink the column below the top margin; the version block its bottom.
    // Pixels in the area other than the column's colour.
    const auto other = [&](int l, int t, int r, int b) { return (r - l) * (b - t) - image.Count(column, l, t, r, b); };
    // The entries' captions ink the column below the top margin; the version block its bottom.
    const xToolbarButton* entry = bar.GetLeftMenuPanel()->GetFirstButton()->GetNext();
    const zRect er = entry->GetButtonRect();
    EXPECT_GT(other(er.left, er.top, er.right, er.bottom), 20) << "the first entry's caption";
    EXPECT_GT(other(left.left, left.bottom - zPixel(60), left.right, left.bottom), 40) << "the version lines";
    EXPECT_EQ(other(left.left, 0, left.left + zPixel(22), zPixel(85) - zPixel(2)), 0)
        << "nothing left of the arrow above the margin";
    site.DestroyWindow();
}
