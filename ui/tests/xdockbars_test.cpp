// The dock bars, their docking units, the toolbar container and the main toolbar's pages: sizes
// and places by the rules of each, the dock manager's docking and layout on a frame, painting on
// an off-screen surface, and a click on a button of a page reaching the frame as its command.
#include <gtest/gtest.h>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>
#include "base/zsystem.h"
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
#include "ui/tests/framefixture.h"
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
class Frame : public uitest::LayoutFrame
{
public:
    void RecalcLayout(BOOL notify = TRUE) override
    {
        xMDIFrameWnd::RecalcLayout(notify);
        layouts.fetch_add(1);
    }
    // Counted for a modal loop's user on another thread.
    std::atomic<int> layouts{0};
    // The frame's own bars, when a test gives them (borrowed).
    xBaseDockPanel* GetCaptionBar() override { return caption; }
    xBaseDockPanel* GetStatusBar() override { return status; }
    xBaseDockPanel* GetDocTabPanel() override { return tabs; }
    xBaseDockPanel* caption = nullptr;
    xBaseDockPanel* status = nullptr;
    xBaseDockPanel* tabs = nullptr;
};

// A frame bar of a fixed height that takes its band along the edge it is made for, as the
// caption band (top), the status bar (bottom) and the document tabs (top) do.
class EdgeBand : public xBaseDockPanel
{
public:
    EdgeBand(int height, DWORD align) : height(height), align(align) {}
    zSize CalcSize(int cx, int, DWORD) override
    {
        m_szMin = zSize(cx, height);
        return m_szMin;
    }
    zRect RecalcLayout(zRect rect, DWORD flags) override
    {
        seen.push_back(rect);
        flagsSeen = flags;
        CalcSize(rect.Width(), rect.Height(), align);
        return xBaseControlPanel::RecalcLayout(rect, align);
    }
    int height;
    DWORD align;
    DWORD flagsSeen = 0xFFFFFFFF;
    std::vector<zRect> seen;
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
    uitest::TestApp app;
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
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(sepX, midY), argb(vm->clrSeparator), 4))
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

// ---------------------------------------------------------------- states and saved values

namespace
{
// A unit on a bar in the given expand state, as a restored state leaves it.
xDockUnit* UnitInState(xDockBar* bar, UINT id, LONG state)
{
    auto* unit = new xDockUnit;
    unit->SetPanelID(id);
    bar->AddTail(unit);
    zTypedMap<UINT, LONG> saved;
    saved.Insert(id * 65536 + 6, state);
    bar->LoadState(saved);
    return unit;
}
} // namespace

// Expaind answers whether the state changed: a popped-out unit always changes.
TEST_F(Docking, ExpaindAnswersWhetherTheStateChanged)
{
    struct Case
    {
        LONG from;
        BOOL expand, answer;
        int to;
    } cases[] = {
        {1, TRUE, FALSE, 1}, {1, FALSE, TRUE, 0}, {0, FALSE, FALSE, 0},
        {0, TRUE, TRUE, 1},  {-1, FALSE, TRUE, 0}, {-1, TRUE, TRUE, 1},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<xDockBar> bar(Bar(20002));
        xDockUnit* unit = UnitInState(bar.get(), 20011, c.from);
        ASSERT_EQ(unit->GetExpandState(), c.from);
        EXPECT_EQ(unit->Expaind(c.expand), c.answer) << "from " << c.from << " to " << c.expand;
        EXPECT_EQ(unit->GetExpandState(), c.to) << "from " << c.from << " to " << c.expand;
    }
}

// The saved values come from a file: sizes a screen cannot show and states that are none of the
// three keep what the unit had, sound values are taken.
TEST_F(Docking, AUnitTakesOnlySoundValuesFromTheSavedState)
{
    struct Case
    {
        UINT item;
        LONG value;
        bool taken;
    } cases[] = {
        {6, 0, true},     {6, -1, true},        {6, 2, false},      {6, -2, false},     {6, 0x7FFFFFFF, false},
        {3, 200, true},   {3, -5, false},       {3, 40000, false},  {4, 31, true},      {4, -1, false},
        {2, 0, true},     {2, 300, true},       {2, -300, false},   {5, -7, true},      {3, 32767, true},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<xDockBar> bar(Bar(20002));
        auto* unit = new xDockUnit;
        unit->SetPanelID(20011);
        bar->AddTail(unit);
        zArray<XSTATE> before;
        unit->SaveState(before);
        zTypedMap<UINT, LONG> saved;
        saved.Insert(20011u * 65536 + c.item, c.value);
        bar->LoadState(saved);
        zArray<XSTATE> after;
        unit->SaveState(after);
        ASSERT_EQ(after.GetCount(), 6u);
        EXPECT_EQ(after[c.item - 1].value, c.taken ? c.value : before[c.item - 1].value)
            << "item " << c.item << " value " << c.value;
    }
}

// On a right bar the first unit lies at the right edge of the band, the next to its left.
TEST_F(Docking, ARightBarPutsItsFirstUnitAtTheRightEdge)
{
    Style style(0);
    std::unique_ptr<xDockBar> right(Bar(20003));
    auto* a = new xDockUnit;
    auto* b = new xDockUnit;
    b->SetExpWidth(200);
    right->AddTail(a);
    right->AddTail(b);
    const zRect rest = right->RecalcLayout(zRect(0, 100, 1000, 700), 0);
    EXPECT_EQ(rest, zRect(0, 100, 560, 700));
    // The bar's rectangle is its window's: the band 440 wide.
    EXPECT_EQ(right->GetRect(), zRect(0, 0, 440, 600));
    EXPECT_EQ(a->GetRect().right, 440);
    EXPECT_EQ(b->GetRect().right, 440 - 240);
}

// ---------------------------------------------------------------- on a frame: layout and state

// Without any bar the client area is the frame's whole client rectangle.
TEST_F(FrameDocking, WithNoBarsTheClientAreaIsTheWholeClientRectangle)
{
    Manager()->AdjustDockingLayout(nullptr);
    zRect client;
    frame.GetClientRect(&client);
    EXPECT_EQ(Manager()->GetClientAreaBounds(), client);
    EXPECT_EQ(Manager()->GetTotalDokingBounds(), client);
    EXPECT_FALSE(Manager()->IsInAdjustLayout());
}

// An empty side bar of a maximised frame keeps a 5-pixel strip along the edge and shows it; in a
// frame that is not maximised it takes nothing and hides.
TEST_F(FrameDocking, AnEmptySideBarOfAMaximisedFrameKeepsAFivePixelStrip)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    for (bool maximised : {false, true})
    {
        SCOPED_TRACE(maximised);
        frame.ShowWindow(maximised ? SW_MAXIMIZE : SW_RESTORE);
        session.PumpUntilIdle();
        Manager()->AdjustDockingLayout(nullptr);
        session.PumpUntilIdle();
        zRect client;
        frame.GetClientRect(&client);
        for (UINT id : {20002u, 20003u})
        {
            xDockBar* bar = Manager()->GetDockBar(id);
            EXPECT_EQ(bar->GetRect().Width(), maximised ? 5 : 0) << id;
            EXPECT_EQ(::IsWindowVisible(bar->GetPanelWnd()->GetSafeHwnd()) != FALSE, maximised) << id;
        }
        EXPECT_EQ(Manager()->GetClientAreaBounds().Width(), client.Width() - (maximised ? 10 : 0));
    }
}

// Each edge bar numbers ten units; an eleventh would take the next bar's first id and overwrite
// its saved state: it docks, but keeps none.
TEST_F(FrameDocking, AnEleventhUnitOfAnEdgeBarDocksButKeepsNoState)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    std::vector<xDockUnit*> units;
    for (int i = 0; i < 11; ++i)
    {
        xToolbarContainer* c = frame.DockControlBar(new xPanelList, 20002);
        ASSERT_NE(c, nullptr);
        units.push_back(static_cast<xDockUnit*>(c->GetParent()));
    }
    xToolbarContainer* right = frame.DockControlBar(new xPanelList, 20003);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetParent()->GetPanelID(), 20021u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(units[i]->GetPanelID(), 20011u + i);
    EXPECT_EQ(units[10]->GetPanelID(), 0u);
    EXPECT_EQ(units[10]->GetParent(), Manager()->GetDockBar(20002)) << "the eleventh unit docks";

    zArray<XSTATE> states;
    for (xBaseControlPanel* bar : Manager()->GetBars())
        bar->SaveState(states);
    int rightKeys = 0;
    for (unsigned i = 0; i < states.GetCount(); ++i)
        if (states[i].key >> 16 == 20021) ++rightKeys;
    EXPECT_EQ(rightKeys, 6) << "only the right unit saves under its keys";
}

// A bar whose alignment names no edge keeps its id; a bar without a parent window is not made.
TEST_F(FrameDocking, CreateTakesTheIdFromTheAlignmentAndAnswersFalseWithoutAWindow)
{
    struct Case
    {
        UINT align, id;
    } cases[] = {{0x2000, 20001}, {0x1000, 20002}, {0x4000, 20003}, {0x8000, 20004}, {0, 20000}, {0x3000, 7}};
    for (const Case& c : cases)
    {
        xDockBar bar;
        bar.SetPanelID(7);
        EXPECT_TRUE(bar.Create(&frame, 0, c.align));
        EXPECT_EQ(bar.GetPanelID(), c.id) << std::hex << c.align;
        EXPECT_EQ(bar.GetPanelWnd()->GetStyle() & 0xFFFF0000u, 0x56000000u);
        bar.GetPanelWnd()->DestroyWindow();
    }
    CWnd gone;
    xDockBar orphan;
    BOOL made = TRUE;
    EXPECT_NO_THROW(made = orphan.Create(&gone, 0, 0x1000));
    EXPECT_FALSE(made);
}

// A double click on an empty part of the main bar switches the compact form; twice restores it,
// and the state keeps the last value under 20000 * 65536 + 1.
TEST_F(FrameDocking, DoubleClickingTheMainBarTwiceRestoresItsFormAndTheStateKeepsIt)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    ASSERT_NE(DockedPage(9824, {1502, 1504}), nullptr);
    Manager()->AdjustDockingLayout(nullptr);
    auto* main = static_cast<xRibbonBar*>(Manager()->GetDockBar(20000));
    const int first = xRibbonBar::m_bCompact;
    auto compactAfterSave = [&]
    {
        zArray<XSTATE> states;
        main->SaveState(states);
        for (unsigned i = 0; i < states.GetCount(); ++i)
            if (states[i].key == 1310720001u) return (int)states[i].value;
        return -1;
    };
    xBaseControlPanel::m_hit_manager.Clear(0);
    EXPECT_TRUE(main->OnLButtonDblClk(0, CPoint(2, 2)));
    EXPECT_EQ(xRibbonBar::m_bCompact, !first);
    EXPECT_EQ(compactAfterSave(), !first);
    xBaseControlPanel::m_hit_manager.Clear(0);
    EXPECT_TRUE(main->OnLButtonDblClk(0, CPoint(2, 2)));
    EXPECT_EQ(xRibbonBar::m_bCompact, first);
    EXPECT_EQ(compactAfterSave(), first);
}

namespace
{
// A side panel docked at the left edge, its unit laid out in the given state.
xDockUnit* LeftUnit(xMDIFrameWnd& frame, xBaseControlPanel* pane)
{
    xToolbarContainer* c = frame.DockControlBar(pane, 20002);
    return c ? static_cast<xDockUnit*>(c->GetParent()) : nullptr;
}
} // namespace

// Dragging a left unit's slider: the width stops where the client area keeps 100 pixels plus 5,
// and at 30 the other way; a collapsed unit's strip grows to 200 at most.
TEST_F(FrameDocking, ASideUnitsSliderStopsAtThirtyAndWhereTheClientAreaKeepsItsMinimum)
{
    Style style(0);
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    frame.AllowLayout();
    xDockUnit* unit = LeftUnit(frame, new xPanelList);
    ASSERT_NE(unit, nullptr);
    xDockBar* left = Manager()->GetDockBar(20002);
    HWND bar = left->GetPanelWnd()->GetSafeHwnd();
    // The resize loop polls the button and the cursor without leaving its handler: the user's
    // hand is a second thread, which moves the pointer until the frame was laid out again and
    // then lets the button go.
    auto drag = [&](int toScreenX)
    {
        frame.RecalcLayout(TRUE);
        session.PumpUntilIdle();
        const zRect r = unit->GetRect();
        const POINT at{r.right - 2, (r.top + r.bottom) / 2};
        session.MoveTo(bar, at);
        session.MoveTo(bar, at);
        session.Advance(300);
        ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 3) << "the pointer is not on the slider";
        POINT press = at;
        ::ClientToScreen(bar, &press);
        const int before = frame.layouts.load();
        PlatformInjectMouse(WM_LBUTTONDOWN, press, MK_LBUTTON);
        std::thread hand(
            [&]
            {
                for (int i = 0; i < 200000 && frame.layouts.load() == before; ++i)
                {
                    PlatformInjectMouse(WM_MOUSEMOVE, POINT{toScreenX, press.y}, MK_LBUTTON);
                    std::this_thread::yield();
                }
                PlatformInjectMouse(WM_LBUTTONUP, POINT{toScreenX, press.y}, 0);
            });
        session.PumpUntilIdle();
        hand.join();
        session.PumpUntilIdle();
    };
    struct Case
    {
        BOOL expanded;
        int toScreenX; // far right, far left
    } cases[] = {{TRUE, 5000}, {TRUE, -5000}, {FALSE, 5000}, {FALSE, -5000}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "expanded " << c.expanded << " to " << c.toScreenX);
        unit->Expaind(c.expanded);
        drag(c.toScreenX);
        frame.RecalcLayout(TRUE);
        const int width = c.expanded ? unit->GetExpWidth() : unit->GetMiniWidth();
        if (c.toScreenX < 0)
            EXPECT_EQ(width, 30);
        else if (c.expanded)
            EXPECT_EQ(Manager()->GetClientAreaBounds().Width(), 105) << "width " << width;
        else
            EXPECT_EQ(width, 200);
    }
}

namespace
{
// A top-level popup of the class at a point of the screen, as a combo box's drop-down list
// hangs outside the unit that holds the combo box.
HWND PopupOfClass(LPCWSTR name, POINT at)
{
    WNDCLASSW known{};
    if (!::GetClassInfoW(nullptr, name, &known))
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &::DefWindowProcW;
        wc.lpszClassName = name;
        ::RegisterClassW(&wc);
    }
    return ::CreateWindowExW(WS_EX_TOPMOST, name, nullptr, WS_POPUP | WS_VISIBLE, at.x - 20, at.y - 20, 40, 40, nullptr,
                             nullptr, nullptr, nullptr);
}
} // namespace

// A popped-out left unit stays open for a press in a combo box's drop-down list (a window of the
// class "ComboLBox", in any case) that hangs outside it, and closes for a press anywhere else
// outside it, also on a window of a longer class name.
TEST_F(FrameDocking, APressInAComboDropDownOutsideThePoppedOutUnitKeepsItOpen)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    frame.AllowLayout();
    auto* pane = new xPanelList;
    xDockUnit* unit = LeftUnit(frame, pane);
    ASSERT_NE(unit, nullptr);
    frame.RecalcLayout(TRUE);
    session.PumpUntilIdle();
    zRect client;
    frame.GetClientRect(&client);
    POINT far{client.right - 40, client.bottom - 40};
    ::ClientToScreen(frame.GetSafeHwnd(), &far);
    struct Case
    {
        LPCWSTR className;
        BOOL closes;
    } cases[] = {{u"ComboLBox", FALSE}, {u"COMBOLBOX", FALSE}, {u"ComboLBox2", TRUE}, {u"ComboBox", TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "class " << std::u16string(c.className).size() << " units, closes " << c.closes);
        ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
        ASSERT_TRUE(unit->IsHideMode());
        session.PumpUntilIdle();
        EXPECT_EQ(Manager()->GetTopUnit(), unit);
        HWND popup = PopupOfClass(c.className, far);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(::WindowFromPoint(far), popup);
        EXPECT_EQ(Manager()->CloseTopmostBarFromPoint(CPoint(far)), c.closes);
        EXPECT_EQ(unit->IsUnexpainded(), c.closes);
        EXPECT_EQ(Manager()->GetTopUnit(), c.closes ? nullptr : unit);
        ::DestroyWindow(popup);
        if (!c.closes)
        {
            EXPECT_TRUE(Manager()->CloseTopmostBarFromPoint(CPoint(far))) << "nothing keeps it open any more";
            EXPECT_TRUE(unit->IsUnexpainded());
        }
    }
}

// A pointer that went away and came back onto the popped-out unit (past its bar, where the pane
// shows) before 200 ms drops the pending check: nothing fires, so the click that follows counts.
TEST_F(FrameDocking, APointerBackOnThePoppedOutUnitDropsThePendingCheck)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    frame.AllowLayout();
    auto* pane = new xPanelList;
    xDockUnit* unit = LeftUnit(frame, pane);
    ASSERT_NE(unit, nullptr);
    frame.RecalcLayout(TRUE);
    session.PumpUntilIdle();
    ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
    session.PumpUntilIdle();
    ASSERT_EQ(Manager()->GetTopUnit(), unit);
    HWND hwnd = frame.GetSafeHwnd();
    HWND site = unit->GetDockSite()->GetSafeHwnd();
    const zRect barRect = unit->GetParent()->GetWindowRect();
    POINT away{barRect.right + 300, (barRect.top + barRect.bottom) / 2};
    ::ScreenToClient(hwnd, &away);
    session.MoveTo(hwnd, away);
    session.Advance(100);
    EXPECT_EQ(frame.GetDelayCallback()->GetPendingKind(), (UINT)xDelayCallback::kDockCheck);
    ASSERT_NE(frame.GetDelayCallback()->GetPendingPanel(), nullptr) << "a check waits";
    // Back inside the unit's own rectangle.
    const zRect inside = unit->GetRect();
    session.MoveTo(site, POINT{inside.right - 5, (inside.top + inside.bottom) / 2});
    EXPECT_EQ(frame.GetDelayCallback()->GetPendingPanel(), nullptr) << "the check was dropped";
    session.Advance(300);
    EXPECT_TRUE(unit->IsHideMode());
    EXPECT_TRUE(frame.GetDelayCallback()->IsClickable()) << "no check fired";
}

// A pop-up of the frame above the popped-out unit (a pane's find box: owned by the frame, or by a
// window the frame owns) keeps the unit open while the pointer is on it; a pop-up of no owner, or
// of another top-level window, does not.
TEST_F(FrameDocking, APopupTheFrameOwnsKeepsThePoppedOutUnitOpen)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    frame.AllowLayout();
    auto* pane = new xPanelList;
    xDockUnit* unit = LeftUnit(frame, pane);
    ASSERT_NE(unit, nullptr);
    frame.RecalcLayout(TRUE);
    session.PumpUntilIdle();
    zRect client;
    frame.GetClientRect(&client);
    POINT far{client.right - 40, client.bottom - 40};
    ::ClientToScreen(frame.GetSafeHwnd(), &far);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.lpszClassName = u"OwnedPopupForTest";
    ::RegisterClassW(&wc);
    auto popup = [&](HWND owner) {
        return ::CreateWindowExW(WS_EX_TOPMOST, u"OwnedPopupForTest", nullptr, WS_POPUP | WS_VISIBLE, far.x - 20,
                                 far.y - 20, 40, 40, owner, nullptr, nullptr, nullptr);
    };
    HWND other = ::CreateWindowExW(0, u"OwnedPopupForTest", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
    HWND tool = popup(frame.GetSafeHwnd());
    ::ShowWindow(tool, SW_HIDE);
    enum Owner
    {
        kFrame,
        kFramesTool,
        kNone,
        kOther
    };
    struct Case
    {
        Owner owner;
        BOOL closes;
    } cases[] = {{kFrame, FALSE}, {kFramesTool, FALSE}, {kNone, TRUE}, {kOther, TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "owner kind " << c.owner);
        ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
        session.PumpUntilIdle();
        const HWND owner = c.owner == kFrame ? frame.GetSafeHwnd() : c.owner == kFramesTool ? tool
                           : c.owner == kOther  ? other
                                                : nullptr;
        HWND box = popup(owner);
        ASSERT_EQ(::GetAncestor(::WindowFromPoint(far), GA_ROOT), box);
        EXPECT_EQ(Manager()->CloseTopmostBarFromPoint(CPoint(far)), c.closes);
        EXPECT_EQ(unit->IsUnexpainded(), c.closes);
        ::DestroyWindow(box);
        if (!c.closes)
        {
            EXPECT_TRUE(Manager()->CloseTopmostBarFromPoint(CPoint(far)));
        }
    }
    ::DestroyWindow(tool);
    ::DestroyWindow(other);
}

// The pointer leaving a popped-out unit closes it once it has stayed more than 20 pixels away
// from the unit's bar for 200 ms of the program clock; nearer, or back in time, it stays open.
TEST_F(FrameDocking, APoppedOutUnitClosesWhenThePointerStaysAwayFor200Ms)
{
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    frame.AllowLayout();
    auto* pane = new xPanelList;
    xDockUnit* unit = LeftUnit(frame, pane);
    ASSERT_NE(unit, nullptr);
    frame.RecalcLayout(TRUE);
    session.PumpUntilIdle();
    ASSERT_TRUE(unit->CheckExpandState(pane, nullptr));
    session.PumpUntilIdle();
    ASSERT_EQ(Manager()->GetTopUnit(), unit);
    const zRect barRect = unit->GetParent()->GetWindowRect();
    HWND hwnd = frame.GetSafeHwnd();
    auto moveToScreen = [&](int x, int y)
    {
        POINT p{x, y};
        ::ScreenToClient(hwnd, &p);
        session.MoveTo(hwnd, p);
    };
    // Within 20 pixels of the bar: no close, however long.
    moveToScreen(barRect.right + 19, (barRect.top + barRect.bottom) / 2);
    session.Advance(500);
    EXPECT_TRUE(unit->IsHideMode());
    // Further away: open at 199 ms, closed at 200.
    moveToScreen(barRect.right + 120, (barRect.top + barRect.bottom) / 2);
    session.Advance(199);
    EXPECT_TRUE(unit->IsHideMode()) << "closed before 200 ms";
    session.Advance(21);
    EXPECT_TRUE(unit->IsUnexpainded());
    EXPECT_EQ(Manager()->GetTopUnit(), nullptr);
}

// One pass places the frame's caption band, then its status bar, the main bar, the edge bars and
// last the document tabs; each takes its part of what the earlier ones left.
TEST_F(FrameDocking, TheCaptionStatusBarAndTabsJoinTheLayoutPassInTheirOrder)
{
    Style style(0);
    EdgeBand caption(30, 0x2000), status(20, 0x8000), tabs(22, 0x2000);
    frame.caption = &caption;
    frame.status = &status;
    frame.tabs = &tabs;
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    ASSERT_NE(DockedPage(9824, {1502, 1504}), nullptr);
    xDockUnit* unit = LeftUnit(frame, new xPanelList);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->Expaind(TRUE));
    Manager()->AdjustDockingLayout(nullptr);
    zRect client;
    frame.GetClientRect(&client);
    ASSERT_EQ(caption.seen.size(), 1u);
    ASSERT_EQ(status.seen.size(), 1u);
    ASSERT_EQ(tabs.seen.size(), 1u);
    EXPECT_EQ(caption.seen[0], client) << "the caption comes first";
    EXPECT_EQ(caption.flagsSeen, 0u);
    EXPECT_EQ(caption.GetPanelWnd()->GetPlaceRect(), zRect(0, 0, client.right, 30));
    EXPECT_EQ(status.seen[0], zRect(0, 30, client.right, client.bottom)) << "then the status bar";
    EXPECT_EQ(status.GetPanelWnd()->GetPlaceRect(), zRect(0, client.bottom - 20, client.right, client.bottom));
    const zRect docking(0, 30, client.right, client.bottom - 20);
    EXPECT_EQ(Manager()->GetTotalDokingBounds(), docking);

    zRect mainPlace = Manager()->GetDockBar(20000)->GetPanelWnd()->GetPlaceRect();
    EXPECT_EQ(mainPlace.top, 30) << "the main bar lies under the caption";
    const int leftWidth = Manager()->GetDockBar(20002)->GetRect().Width();
    EXPECT_GT(leftWidth, 200);
    // The tabs come last: under the main bar, right of the left bar.
    const zRect tabsGot = tabs.seen[0];
    EXPECT_EQ(tabsGot, zRect(leftWidth, mainPlace.bottom, client.right, client.bottom - 20));
    EXPECT_EQ(Manager()->GetClientAreaBounds(), zRect(leftWidth, mainPlace.bottom + 22, client.right, client.bottom - 20));

    // Hidden bars take nothing.
    caption.SetVisible(FALSE);
    status.SetVisible(FALSE);
    Manager()->AdjustDockingLayout(nullptr);
    EXPECT_EQ(caption.seen.size(), 1u);
    EXPECT_EQ(Manager()->GetTotalDokingBounds(), client);
    frame.caption = frame.status = frame.tabs = nullptr;
}

namespace
{
// A caption dock bar as the dock manager sees one: its kind's name and the map holder.
class CaptionBand : public EdgeBand, public xBackMapHolder
{
public:
    CaptionBand() : EdgeBand(30, 0x2000) {}
    int isKindOf(const WCHAR* name) const override
    {
        return zObject::IsSameName(name, u"xCaptionDockBar") || EdgeBand::isKindOf(name);
    }
    void SetBackMap(XBACKMAP* map) override { got = map; }
    XBACKMAP* got = nullptr;
};

// The visual manager with the background picture the program finds beside its executable,
// made for one test and replaced by a plain one after it.
struct PictureManager
{
    explicit PictureManager(int width, int height)
    {
        folder = testsupport::U8(std::u16string((LPCWSTR)zApiGetAppPath())) + "/Images";
        std::filesystem::create_directories(folder);
        testsupport::DibSurface picture(width, height);
        picture.Fill(0xFF3060A0);
        picture.SavePng(folder + "/BkMap.png");
        manager = new xVisualManager;
        manager->SetAsActiveManager();
        manager->LoadState();
        std::filesystem::remove(folder + "/BkMap.png");
    }
    ~PictureManager()
    {
        (new xVisualManager)->SetAsActiveManager();
        std::error_code ec;
        std::filesystem::remove(folder, ec); // only when nothing else is there
    }
    std::string folder;
    xVisualManager* manager;
};
} // namespace

// With a background picture and a style that uses it, the caption dock bar and the main bar get
// the parts of the picture behind them, cut to one aspect ratio; a style without a picture
// takes both maps away.
TEST_F(FrameDocking, TheCaptionDockBarAndTheMainBarGetTheirPartsOfTheBackgroundPicture)
{
    PictureManager pictures(400, 200);
    ASSERT_NE(pictures.manager->GetBackroundImage(), nullptr) << "the picture was not loaded";
    CaptionBand caption;
    frame.caption = &caption;
    ASSERT_TRUE(frame.EnableDocking(0xF000));
    ASSERT_NE(DockedPage(9824, {1502, 1504}), nullptr);
    pictures.manager->SetTextureOption(1);
    Manager()->AdjustDockingLayout(nullptr);
    ASSERT_NE(caption.got, nullptr);
    xDockBar* main = Manager()->GetDockBar(20000);
    ASSERT_NE(main->GetBackMap(), nullptr);
    const int w = caption.GetPanelWnd()->GetPlaceRect().Width(), h = 30;
    const int m = pictures.manager->GetMetrics(1, 0) + pictures.manager->GetMetrics(8, 0), t = h + m;
    const XBACKMAP& top = *caption.got;
    const XBACKMAP& band = *main->GetBackMap();
    EXPECT_EQ((std::vector<int>{top.srcLeft, top.srcTop, top.srcWidth, top.srcHeight, top.dstLeft, top.dstTop,
                                top.dstWidth, top.dstHeight}),
              (std::vector<int>{0, 0, std::min(w * 200 / t, 400), 200 * h / t, 0, 0, w, h}));
    EXPECT_EQ((std::vector<int>{band.srcLeft, band.srcTop, band.srcWidth, band.srcHeight, band.dstLeft, band.dstTop,
                                band.dstWidth, band.dstHeight}),
              (std::vector<int>{0, 200 * h / t, std::min(w * 200 / t, 400), 200 * m / t, 0, 0, w, m}));

    pictures.manager->SetTextureOption(0);
    Manager()->AdjustDockingLayout(nullptr);
    EXPECT_EQ(caption.got, nullptr);
    EXPECT_EQ(main->GetBackMap(), nullptr);
    frame.caption = nullptr;
}

// A unit's edge on a left bar in style 1: two lines thick between units, one on the bar's last
// unit (the edge painter's single line), in the edge colour below the header band.
TEST_F(Docking, AUnitsEdgeIsDoubleBetweenUnitsAndSingleOnTheLast)
{
    Style style(1);
    xVisualManager* vm = xVisualManager::GetInstance();
    std::unique_ptr<xDockBar> left(Bar(20002));
    auto* a = new xDockUnit;
    auto* b = new xDockUnit;
    left->AddTail(a);
    left->AddTail(b);
    left->RecalcLayout(zRect(0, 0, 1000, 400), 0);
    const DWORD edge = 0xFF000000u | (GetRValue(vm->clrEdge) << 16) | (GetGValue(vm->clrEdge) << 8) | GetBValue(vm->clrEdge);
    for (xDockUnit* unit : {a, b})
    {
        SCOPED_TRACE(unit == a ? "between" : "last");
        testsupport::DibSurface surface(1000, 400);
        surface.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(surface.dc());
        unit->DoPaint(&dc, nullptr, 0x20000000);
        dc.Detach();
        const zRect r = unit->GetRect();
        const int y = r.bottom - 5;
        EXPECT_EQ(surface.Pixel(r.right - 1, y), edge);
        EXPECT_EQ(surface.Pixel(r.right - 2, y) == edge, unit == a);
        EXPECT_NE(surface.Pixel(r.right - 3, y), edge);
    }
}
