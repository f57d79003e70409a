// The dock bars, their docking units, the toolbar container and the main toolbar's pages: sizes
// and places by the rules of each, the dock manager's docking and layout on a frame, painting on
// an off-screen surface, and a click on a button of a page reaching the frame as its command.
#include <gtest/gtest.h>
#include <vector>
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/tests/uifixture.h"

namespace
{
// The visual style for one test (the gap between units and panels follows it).
struct Style
{
    explicit Style(int style) : old(esVisualManager::m_nVisualStyle) { esVisualManager::m_nVisualStyle = style; }
    ~Style() { esVisualManager::m_nVisualStyle = old; }
    int old;
};

// A bar as the dock manager makes it, without its window: the layout needs none.
xDockBar* Bar(UINT id)
{
    auto* bar = id == 20000 ? new xRibbonBar : new xDockBar;
    bar->SetPanelID(id);
    return bar;
}

// A page with one group of the given buttons (commands with descriptions).
xDockPanel* Page(UINT caption, std::vector<UINT> buttons)
{
    auto* page = new xDockPanel(xBtnInfoList::Find(caption));
    xToolbarPanel* group = page->CreateToolbarPanel(xBtnInfoList::Find(caption));
    for (UINT id : buttons)
        group->AddButton(id, 0, 0, 0);
    return page;
}

class Docking : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id : {9824u, 9873u, 1502u, 1504u, 9825u})
            xBtnInfoList::AddInfo(new xBtnInfo(id, (WORD)id));
    }
    void TearDown() override
    {
        xBaseControlPanel::m_hit_manager.Clear(FALSE);
        xBtnInfoList::CleanUp();
    }
};
} // namespace

// The Part's numbers at 96 dpi: a top unit of two containers 500 wide with a gap of 2 gives the
// first 250 with a right margin of 2, the second the rest; the unit is 120 high unless told.
TEST_F(Docking, ContainersShareATopUnitsWidthByTheirWeights)
{
    xVisualManager::GetInstance(); // made first: making it sets the style
    Style style(2);
    const int gap = xVisualManager::GetInstance()->GetMetrics(7, 0);
    std::unique_ptr<xDockBar> bar(Bar(20001));
    auto* unit = new xDockUnit;
    bar->AddTail(unit);
    auto* first = new xToolbarContainer;
    auto* second = new xToolbarContainer;
    unit->AddTail(first);
    unit->AddTail(second);
    first->AddTail(new xPanelList);
    second->AddTail(new xPanelList);

    const zRect rest = bar->RecalcLayout(zRect(0, 0, 500, 400), 0);
    EXPECT_EQ(first->GetRect().Width(), 250);
    EXPECT_EQ(first->GetBorders().top, gap) << "the first container's right margin is the gap";
    EXPECT_EQ(second->GetRect().left, 250);
    EXPECT_EQ(second->GetRect().right, 500);
    EXPECT_EQ(second->GetBorders().top, 0);
    EXPECT_EQ(unit->GetRect().Height(), 120 + gap) << "the default height plus the gap below the unit";
    EXPECT_EQ(rest, zRect(0, 120 + gap, 500, 400)) << "the top bar takes its band from the top";
}

// Side units: a new one is a 30-pixel strip when collapsed and 240 wide when expanded; popped out
// it reaches 240 beyond its band, to the right on the left bar and to the left on the right bar.
TEST_F(Docking, SideUnitsSizeByStateAndPopOutTowardsTheClientArea)
{
    Style style(0);
    struct Case
    {
        UINT bar;
        LONG state;
        int width, offset;
    } cases[] = {
        {20002, 1, 240, 0}, {20002, 0, 30, 0}, {20002, -1, 30, 240}, {20003, -1, 30, -240}, {20003, 0, 30, 0},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<xDockBar> bar(Bar(c.bar));
        auto* unit = new xDockUnit;
        unit->SetPanelID(20011);
        bar->AddTail(unit);
        zTypedMap<UINT, LONG> saved;
        saved.Insert(20011u * 65536 + 6, c.state);
        bar->LoadState(saved);
        const zSize size = bar->CalcSize(800, 600, c.bar == 20002 ? 0x1000 : 0x4000);
        EXPECT_EQ(size.cx, c.width) << c.bar << " state " << c.state;
        EXPECT_EQ(unit->GetPopupOffset(), c.offset) << c.bar << " state " << c.state;
        EXPECT_EQ(unit->IsIconicMode(), c.state != 1);
    }
}

// Two expanded left units of 240 and 200 make a 440-pixel bar, the first at the band's left edge;
// an empty top bar takes nothing and hides.
TEST_F(Docking, ALeftBarLinesItsUnitsUpAndAnEmptyBarTakesNothing)
{
    Style style(0);
    std::unique_ptr<xDockBar> left(Bar(20002));
    auto* a = new xDockUnit;
    auto* b = new xDockUnit;
    b->SetExpWidth(200);
    left->AddTail(a);
    left->AddTail(b);
    const zRect rest = left->RecalcLayout(zRect(0, 100, 1000, 700), 0);
    EXPECT_EQ(rest, zRect(440, 100, 1000, 700));
    EXPECT_EQ(a->GetRect().left, 0);
    EXPECT_EQ(b->GetRect().left, 240);
    EXPECT_EQ(a->GetRect().Height(), 600) << "a side unit spans the band's height";

    std::unique_ptr<xDockBar> top(Bar(20001));
    EXPECT_EQ(top->CalcSize(1000, 700, 0x2000), zSize(0, 0));
    EXPECT_EQ(top->RecalcLayout(zRect(0, 0, 1000, 700), 0), zRect(0, 0, 1000, 700));
}

// A page without groups measures nothing; a page with groups is the band's height plus its margins
// (74 in compact form); groups stand left to right with a 6-pixel gap and a caption along their
// bottom.
TEST_F(Docking, APageLinesItsGroupsUpWithCaptionsAndGaps)
{
    xDockPanel empty(xBtnInfoList::Find(9824));
    EXPECT_EQ(empty.CalcSize(600, 200, 0), zSize(0, 0));

    std::unique_ptr<xDockPanel> page(Page(9824, {1502, 1504}));
    xToolbarPanel* second = page->CreateToolbarPanel(xBtnInfoList::Find(9825));
    second->AddButton(1502, 0, 0, 0);
    EXPECT_EQ(page->CalcSize(600, 200, 1).cy, 74 + 1 + 3) << "compact: 74 plus the top and bottom margins";
    const int full = page->CalcSize(600, 200, 0).cy;
    EXPECT_EQ(full, xVisualManager::GetInstance()->GetMetrics(8, 0) + 1 + 1 + 3);
    page->RecalcLayout(zRect(0, 0, 600, full), 0);
    auto* first = static_cast<xToolbarPanel*>(page->GetHead());
    EXPECT_EQ(first->GetRect().left, 2) << "the page's left margin";
    EXPECT_EQ(second->GetRect().left, first->GetRect().right + 6);
    const zRect caption = first->GetTabObj()->GetTabRect();
    EXPECT_EQ(caption, zRect(first->GetRect().left + 3, first->GetRect().bottom - 16, first->GetRect().right - 3,
                             first->GetRect().bottom));
    // The buttons stand inside their group, left to right.
    xToolbarButton* line = first->FindButton(1502);
    xToolbarButton* rect = first->FindButton(1504);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(rect, nullptr);
    EXPECT_GE(line->GetButtonRect().left, first->GetRect().left);
    EXPECT_LE(line->GetButtonRect().bottom, caption.top + 1);
    EXPECT_TRUE(rect->GetButtonRect().left >= line->GetButtonRect().right ||
                rect->GetButtonRect().top >= line->GetButtonRect().bottom);
}

// ---------------------------------------------------------------- on a frame

namespace
{
class Frame : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600),
                        nullptr, 0);
    }
    void PostNcDestroy() override {}
};

class App : public xWinApp
{
};

class FrameDocking : public Docking
{
protected:
    void SetUp() override
    {
        Docking::SetUp();
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
        Docking::TearDown();
    }
    xDockManager* Manager() { return frame.GetDockManager(); }
    // A page docked first and filled then, as the program builds its pages: a group takes its
    // dock site and owner from the page when it is added.
    xDockPanel* DockedPage(UINT caption, std::vector<UINT> buttons)
    {
        auto* page = new xDockPanel(xBtnInfoList::Find(caption));
        if (!frame.DockMainToolbar(page))
        {
            delete page;
            return nullptr;
        }
        xToolbarPanel* group = page->CreateToolbarPanel(xBtnInfoList::Find(caption));
        for (UINT id : buttons)
            group->AddButton(id, 0, 0, 0);
        return page;
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Frame frame;
};
} // namespace

// Enabling the four edges makes the edge bars and the main bar; side panels get units of their
// own (collapsed, numbered from 20011 on the left), top panels share the top unit, and every main
// toolbar page becomes a tab of the main bar's one container.
TEST_F(FrameDocking, DockingPutsPanelsIntoUnitsAndPagesIntoOneContainer)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    for (UINT id : {20000u, 20001u, 20002u, 20003u, 20004u})
        EXPECT_NE(Manager()->GetDockBar(id), nullptr) << id;
    EXPECT_TRUE(Manager()->GetDockBar(20000)->isKindOf(xRibbonBar::ID()));
    EXPECT_EQ(Manager()->GetBars().front(), Manager()->GetDockBar(20000)) << "the main bar heads the list";

    auto* pane1 = new xPanelList;
    auto* pane2 = new xPanelList;
    xToolbarContainer* c1 = frame.DockControlBar(pane1, 20002);
    xToolbarContainer* c2 = frame.DockControlBar(pane2, 20002);
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_NE(c1, c2);
    auto* u2 = static_cast<xDockUnit*>(c2->GetParent());
    EXPECT_EQ(static_cast<xDockUnit*>(c1->GetParent())->GetPanelID(), 20011u);
    EXPECT_EQ(u2->GetPanelID(), 20012u);
    EXPECT_TRUE(u2->IsUnexpainded());
    EXPECT_EQ(frame.DockControlBar(pane1, 20003), nullptr) << "a docked panel is left alone";

    xToolbarContainer* t1 = frame.DockControlBar(new xPanelList, 20001);
    xToolbarContainer* t2 = frame.DockControlBar(new xPanelList, 20001);
    EXPECT_EQ(t1->GetParent(), t2->GetParent()) << "the top bar keeps one unit";
    EXPECT_NE(t1, t2);

    xDockPanel* drawing = Page(9824, {1502});
    xDockPanel* other = Page(9825, {1504});
    xToolbarContainer* m1 = frame.DockMainToolbar(drawing);
    xToolbarContainer* m2 = frame.DockMainToolbar(other);
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1, m2);
    EXPECT_EQ(m1->GetCount(), 2);
    EXPECT_EQ(m1->GetActivePanel(FALSE), drawing) << "the first page shows first";
    EXPECT_EQ(frame.GetDockingState(), 0x3000u) << "the top and left bars hold something";
}

// The layout: the main bar takes its band under the top of the client area, then the top bar;
// the client area is what is left; an empty edge bar hides its window.
TEST_F(FrameDocking, TheLayoutStacksTheMainBarAboveTheClientArea)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    ASSERT_NE(DockedPage(9824, {1502, 1504}), nullptr);
    Manager()->AdjustDockingLayout(nullptr);
    session.PumpUntilIdle();
    zRect client;
    frame.GetClientRect(&client);
    xDockBar* main = Manager()->GetDockBar(20000);
    HWND mainWnd = main->GetPanelWnd()->GetSafeHwnd();
    zRect place;
    ::GetWindowRect(mainWnd, &place);
    ::MapWindowPoints(nullptr, frame.GetSafeHwnd(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.top, client.top);
    EXPECT_EQ(place.Width(), client.Width());
    EXPECT_GT(place.Height(), 60);
    const zRect area = Manager()->GetClientAreaBounds();
    EXPECT_EQ(area.top, place.bottom) << "the client area starts under the main bar";
    EXPECT_EQ(area.bottom, client.bottom);
    EXPECT_TRUE(::IsWindowVisible(mainWnd));
    EXPECT_EQ(Manager()->GetDockBar(20001)->GetRect().Height(), 0);
    EXPECT_FALSE(::IsWindowVisible(Manager()->GetDockBar(20001)->GetPanelWnd()->GetSafeHwnd()));

    // What a unit may still grow by: the client area less 5 and the kept 100.
    Manager()->SetClientAreaBounds(zRect(0, 0, 150, 400));
    EXPECT_EQ(Manager()->GetUseableSpace(TRUE), 45);
    EXPECT_EQ(Manager()->GetUseableSpace(FALSE), 295);
}

// Painted off screen: the page's group has the group background, the separator after it draws
// its line, and the container's active tab is drawn above the page.
TEST_F(FrameDocking, TheMainBarPaintsItsGroupsAndSeparators)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    xDockPanel* page = DockedPage(9824, {1502, 1504});
    ASSERT_NE(page, nullptr);
    Manager()->AdjustDockingLayout(nullptr);
    xDockBar* main = Manager()->GetDockBar(20000);
    const zRect r = main->GetRect();
    testsupport::DibSurface surface(r.Width(), r.Height());
    surface.Fill(0xFFFF00FF);
    CDC dc;
    dc.Attach(surface.dc());
    main->DoPaint(&dc, nullptr, 0);
    dc.Detach();
    surface.SavePng(testsupport::OutputDir() + "/dock_main_bar.png");
    xVisualManager* vm = xVisualManager::GetInstance();
    auto argb = [](COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    const zRect group = page->GetHead()->GetRect();
    const int sepX = group.right + xDockPanel::m_cxOffset;
    const int midY = (group.top + group.bottom) / 2;
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(sepX, midY), argb(vm->clrToolbarSeparator), 4))
        << "no separator after the group";
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(group.right - 2, group.top + 2), argb(vm->clrToolbarPanelBack), 4))
        << "no group background";
    EXPECT_EQ(surface.Count(0xFFFF00FF, 0, 0, r.Width(), r.Height()), 0) << "a part of the bar was left unpainted";
}

// A click on a page's button (press and release inside it) posts the button's command to the
// frame, which is how the user picks a drawing tool.
TEST_F(FrameDocking, AClickOnAPagesButtonPostsItsCommandToTheFrame)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    ASSERT_NE(DockedPage(9824, {1502, 1504}), nullptr);
    Manager()->AdjustDockingLayout(nullptr);
    session.PumpUntilIdle();
    xDockBar* main = Manager()->GetDockBar(20000);
    HWND bar = main->GetPanelWnd()->GetSafeHwnd();
    xToolbarButton* line = main->FindButton(1502);
    ASSERT_NE(line, nullptr);
    const zRect face = line->GetButtonRect();
    const POINT at{(face.left + face.right) / 2, (face.top + face.bottom) / 2};
    ui::Spy spy(frame.GetSafeHwnd());
    session.MoveTo(bar, at);
    session.MoveTo(bar, at);
    session.Advance(300);
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 7) << "the pointer is not over the button";
    POINT screen = at;
    ::ClientToScreen(bar, &screen);
    PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
    PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
    session.PumpUntilIdle();
    std::vector<WPARAM> commands;
    for (const ui::Spied& s : spy.Filtered({WM_COMMAND})) commands.push_back(s.wParam);
    EXPECT_EQ(commands, std::vector<WPARAM>{1502});
}
