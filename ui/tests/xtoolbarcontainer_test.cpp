// The toolbar container: its tab strip's hits, widths and painting in a docking unit, the menu
// button's answers, and, on a frame's main bar, tabs activated by a resting pointer, collapsed and
// expanded by a double click and reordered by dragging.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xdockunit.h"
#include "ui/frame/xlibrary.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/framefixture.h"
#include "ui/tests/uifixture.h"

namespace
{
// Commands 9820 to 9839 are pages with captions "Page 0" to "Page 19"; 247 is the menu command.
class ToolbarContainer : public ::testing::Test
{
protected:
    // The description list is shared by the whole process, so it is emptied first; entries left
    // from elsewhere could otherwise be found under the same ids. Id 9831, for example, gets the
    // caption "Page 11", its digits widened one by one to UTF-16.
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (UINT id = 9820; id < 9840; ++id)
        {
            auto* info = new xBtnInfo(id, (WORD)id);
            std::u16string caption = u"Page ";
            for (char digit : std::to_string(id - 9820)) caption += (char16_t)digit;
            info->m_short = caption.c_str();
            info->m_tip = info->m_short;
            xBtnInfoList::AddInfo(info);
        }
        auto* menu = new xBtnInfo(247, 247);
        menu->m_short = u"File";
        menu->m_tip = u"File";
        xBtnInfoList::AddInfo(menu);
        auto* empty = new xBtnInfo(9899, 9899); // a page without a caption
        xBtnInfoList::AddInfo(empty);
    }
    void TearDown() override
    {
        // The hit record is static and outlives the test, while the unit is a fixture member
        // destroyed after this method. Clearing it here keeps a pointer to this test's container
        // from reaching the next test.
        xBaseControlPanel::m_hit_manager.Clear(FALSE);
        xBtnInfoList::CleanUp();
    }

    // A unit of one container with `count` recording pages, laid out in `rect`.
    xToolbarContainer* Build(int count, const zRect& rect, BOOL menuStyle = FALSE)
    {
        // Tests call Build several times. Assigning the new unit destroys the former one, so a
        // container or page pointer from an earlier call must not be used after this line.
        unit = std::make_unique<xDockUnit>();
        auto* container = new xToolbarContainer;
        unit->AddTail(container);
        // Id 0 sets the menu style without making a button, and it comes before the layout below
        // so that the tab widths already follow that style.
        if (menuStyle) container->SetMenuButton(0);
        pages.clear();
        for (int i = 0; i < count; ++i)
        {
            auto* page = new uitest::RecordingPanel;
            // SetUp registers twenty pages, so `count` may be at most 20.
            page->SetInfo(xBtnInfoList::Find(9820 + i));
            page->size = zSize(rect.Width(), 60);
            container->AddTail(page);
            pages.push_back(page);
        }
        Layout(container, rect);
        return container;
    }
    void Layout(xToolbarContainer* container, const zRect& rect)
    {
        // Sizes are computed before places are given, both with the same mode. Tab rectangles come
        // from this pass, so a test that changes a description, the width or the menu button calls
        // Layout again before it reads them.
        container->CalcSize(rect.Width(), rect.Height(), 0x2000);
        container->RecalcLayout(rect, 0x2000);
    }
    // The container's width that makes its tab strip `strip` pixels wide.
    int WidthForStrip(xToolbarContainer* container, int strip)
    {
        // A trial layout at 400 pixels shows how much of the width is not strip. If the strip
        // measured 370, the rest would be 30 and a 50-pixel strip would need a container of 80.
        // This assumes the rest keeps its width, which the callers assert, and it leaves the
        // container laid out at 400, so they must lay it out again.
        Layout(container, zRect(0, 0, 400, 100));
        return 400 + strip - container->GetTabsRect().Width();
    }

    std::unique_ptr<xDockUnit> unit;
    std::vector<uitest::RecordingPanel*> pages;
};

POINT Middle(const zRect& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace

TEST_F(ToolbarContainer, OnePanelShowsOneTabAndTheStripRightOfItIsHitFive)
{
    xToolbarContainer* container = Build(1, zRect(0, 0, 400, 100));
    xHighlightManager& hits = xBaseControlPanel::m_hit_manager;
    xTabObj* tab = pages[0]->GetTabObj();
    ASSERT_TRUE(tab->IsVisible());
    const zRect strip = container->GetTabsRect(), t = tab->GetTabRect();
    // Guards the second case below: its point, 5 pixels right of the tab, must still lie inside
    // the strip.
    ASSERT_LT(t.right + 10, strip.right);
    struct Case
    {
        POINT at;
        BOOL answer;
        int code;
        void* object;
    };
    const Case cases[] = {
        {Middle(t), TRUE, 4, pages[0]},
        {POINT{t.right + 5, (strip.top + strip.bottom) / 2}, TRUE, 5, nullptr},
        {POINT{strip.right - 2, strip.top + 1}, TRUE, 5, nullptr},
    };
    for (const Case& c : cases)
    {
        // Each case starts without a hit, so a result left by the case before cannot pass for this
        // one's.
        hits.Clear(FALSE);
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(container->OnMouseMove(0, CPoint(c.at)), c.answer);
        EXPECT_EQ(hits.GetHitPanel(), container);
        EXPECT_EQ(hits.GetHitCode(), c.code);
        EXPECT_EQ(hits.GetHitObj(), c.object);
    }
    // Below the strip the move belongs to the page.
    hits.Clear(FALSE);
    // The page is made to refuse the move. The container's FALSE is then the page's own answer,
    // and the recorded call shows that the page was really asked.
    pages[0]->answer = FALSE;
    const POINT inPage = Middle(container->GetClientRect());
    EXPECT_FALSE(container->OnMouseMove(0, CPoint(inPage)));
    EXPECT_EQ(pages[0]->Count("move"), 1);
    EXPECT_EQ(hits.GetHitPanel(), nullptr);
    EXPECT_FALSE(container->OnMouseMove(0, CPoint(700, 50))) << "outside";
}

TEST_F(ToolbarContainer, TabsShowOnlyInAStripWiderThanFiftyPixelsWhileThePageAlwaysPaints)
{
    // 50 and 51 stand on the two sides of the limit: at exactly 50 no tab is drawn, one pixel more
    // draws it.
    for (int strip : {50, 51, 120})
    {
        SCOPED_TRACE(strip);
        // A new container for each width also gives a new recording page, so its paint count
        // starts at zero.
        xToolbarContainer* container = Build(1, zRect(0, 0, 400, 100));
        const int width = WidthForStrip(container, strip);
        Layout(container, zRect(0, 0, width, 100));
        ASSERT_EQ(container->GetTabsRect().Width(), strip);
        testsupport::DibSurface surface(width, 100);
        const DWORD back = 0xFFFF00FF;
        surface.Fill(back);
        CDC dc;
        dc.Attach(surface.dc());
        // Both paint passes run on the same surface, yet the page may count just one paint, which
        // shows that it answers to only one of them.
        container->DoPaint(&dc, nullptr, 0x10000000);
        container->DoPaint(&dc, nullptr, 0x20000000);
        dc.Detach();
        EXPECT_EQ(pages[0]->Count("paint"), 1) << "the page paints in the foreground pass";
        const zRect tab = pages[0]->GetTabObj()->GetTabRect();
        // Even in the 50-pixel strip the tab has a place, it is just not painted. With an empty
        // rectangle the loop below would visit no pixel and the zero would prove nothing.
        ASSERT_FALSE(tab.IsRectEmpty());
        int ink = 0;
        // The bottom rows are the page area's top edge.
        for (int y = tab.top; y < tab.bottom - 2; ++y)
            for (int x = tab.left; x < tab.right; ++x) ink += surface.Pixel(x, y) != back;
        if (strip > 50)
            EXPECT_GT(ink, tab.Width() * tab.Height() / 2) << "the tab is drawn";
        else
            EXPECT_EQ(ink, 0) << "no tab is drawn";
    }
}

TEST_F(ToolbarContainer, TabWidthsAreTheStripsAverageHeldBetweenTheMinimumAndTheMaximum)
{
    const xLengths& lengths = xGetLengths();
    const int m = lengths.tabMargin;
    xVisualManager* vm = xVisualManager::GetInstance();
    // The width a tab would take if nothing limited it: its measured caption and three margins.
    auto natural = [&](int i) {
        CString caption(xBtnInfoList::Find(9820 + i)->m_short.GetString());
        return (int)vm->CalcTabTextSize(caption, TRUE).cx + 3 * m;
    };
    struct Case
    {
        int count;
        BOOL menuStyle;
    };
    // With a 20-pixel reserve the averages are 380 / 12 = 31, 380 / 2 = 190 and 380 / 20 = 19, so
    // the cases cover crowded and roomy strips, in both styles for 12 and 2 pages.
    for (const Case& c : {Case{12, FALSE}, Case{12, TRUE}, Case{2, FALSE}, Case{2, TRUE}, Case{20, FALSE}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " menu " << c.menuStyle);
        xToolbarContainer* container = Build(c.count, zRect(0, 0, 400, 100), c.menuStyle);
        const int width = WidthForStrip(container, 400);
        Layout(container, zRect(0, 0, width, 100));
        ASSERT_EQ(container->GetTabsRect().Width(), 400);
        // Integer division drops the remainder: 380 / 12 is 31.67 and gives 31. Rounding up would
        // let twelve tabs take 384 pixels and run into the reserve.
        const int average = (400 - zPixel(20)) / c.count;
        const int least = c.menuStyle ? lengths.containerTabWidthSmall : lengths.containerTabWidthMin;
        // Both limits are capped by the same average. In a crowded strip they meet at it and all
        // visible tabs become equally wide; in a roomy one the style's own minimum and the common
        // maximum apply.
        const int minimum = std::min(least, average);
        const int maximum = std::min(lengths.containerTabWidth, average);
        if (c.count == 12)
        {
            EXPECT_EQ(average, 31) << "380 over 12";
        }
        // `right` starts at the strip's left edge and then follows the right edge of the last
        // visible tab, so after the loop it can be compared with the start of the reserve.
        int shown = 0, right = container->GetTabsRect().left;
        for (int i = 0; i < c.count; ++i)
        {
            xTabObj* tab = pages[i]->GetTabObj();
            // Hidden tabs are passed over because their rectangles are not part of the row; only
            // up to twelve pages must all be visible.
            if (!tab->IsVisible()) continue;
            ++shown;
            EXPECT_EQ(tab->GetTabRect().Width(), std::clamp(natural(i), minimum, maximum)) << i;
            // Neighbours may share one pixel column, hence the 1.
            EXPECT_GE(tab->GetTabRect().left, right - 1) << "side by side";
            right = tab->GetTabRect().right;
        }
        EXPECT_LE(right, container->GetTabsRect().right - zPixel(20)) << "the right reserve stays free";
        if (c.count <= 12)
        {
            EXPECT_EQ(shown, c.count);
        }
    }
}

TEST_F(ToolbarContainer, TabCaptionsAreTheShortCaptionsOfThePagesDescriptions)
{
    xToolbarContainer* container = Build(2, zRect(0, 0, 600, 100));
    // The descriptions change after Build has laid the container out, so the tabs' texts and
    // widths are read only after the second Layout.
    pages[1]->SetInfo(xBtnInfoList::Find(9899)); // no caption
    auto* longer = new xBtnInfo(9898, 9898);
    longer->m_short = u"A much longer caption";
    longer->m_tip = longer->m_short;
    xBtnInfoList::AddInfo(longer);
    pages[0]->SetInfo(longer);
    Layout(container, zRect(0, 0, 600, 100));
    EXPECT_EQ(std::u16string(pages[0]->GetTabObj()->GetText()), u"A much longer caption");
    const zRect named = pages[0]->GetTabObj()->GetTabRect(), bare = pages[1]->GetTabObj()->GetTabRect();
    EXPECT_GT(named.Width(), bare.Width()) << "the caption widens its tab";
    // An empty caption measures nothing and leaves the three margins, raised to the minimum if
    // that is larger. Two tabs in 600 pixels have so large an average that it lowers neither.
    EXPECT_EQ(bare.Width(), std::max(xGetLengths().containerTabWidthMin, 3 * xGetLengths().tabMargin));

    // The caption's ink inside the named tab, none inside the bare one beyond its face.
    testsupport::DibSurface surface(600, 100);
    CDC dc;
    dc.Attach(surface.dc());
    surface.Fill(0xFFFFFFFF);
    container->DoPaint(&dc, nullptr, 0x10000000);
    container->DoPaint(&dc, nullptr, 0x20000000);
    dc.Detach();
    surface.SavePng(testsupport::OutputDir() + "/container_tabs.png");
    // Counts the different colours inside a rectangle, leaving out a 2-pixel rim so that borders
    // do not count. A plain face gives one colour, while a caption with smoothed edges adds
    // several.
    auto distinct = [&](const zRect& r) {
        std::vector<DWORD> colours;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x)
                if (std::find(colours.begin(), colours.end(), surface.Pixel(x, y)) == colours.end())
                    colours.push_back(surface.Pixel(x, y));
        return colours.size();
    };
    EXPECT_GT(distinct(named), 2u) << "text drawn over the face";
    EXPECT_LE(distinct(bare), 1u) << "a plain face";
}

TEST_F(ToolbarContainer, TheMenuButtonIsMadeOnceAndZeroOnlyMarksTheMenuStyle)
{
    struct Step
    {
        UINT id;
        BOOL answer;
        bool hasButton;
    };
    // The program's sequence: the menu command, then 0, then the command again.
    const Step steps[] = {{0, TRUE, false}, {247, TRUE, true}, {0, TRUE, true}, {247, FALSE, true}, {248, FALSE, true}};
    xToolbarContainer container;
    xToolbarButton* made = nullptr;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.id);
        EXPECT_EQ(container.SetMenuButton(s.id), s.answer);
        EXPECT_EQ(container.GetMenuButton() != nullptr, s.hasButton);
        // Set at the second step, the first that yields a button, and compared at every later one.
        if (!made) made = container.GetMenuButton();
        if (s.hasButton)
        {
            EXPECT_EQ(container.GetMenuButton(), made) << "the first button stays";
        }
    }
    ASSERT_NE(made, nullptr);
    // The refused 248 must not have changed the command of the existing button.
    EXPECT_EQ(made->GetButtonInfo()->m_nID, 247u);
}

TEST_F(ToolbarContainer, TheMenuButtonSitsLeftOfTheTabsAndPostsItsCommandOnRelease)
{
    ui::Session session;
    // A real window is needed here: the button posts its command to it, and the spy reads what
    // arrives there.
    uitest::HostWnd site;
    ASSERT_TRUE(site.Open(500, 120));
    ui::Spy spy(site.GetSafeHwnd());
    xToolbarContainer* container = Build(2, zRect(0, 0, 500, 120));
    ASSERT_TRUE(container->SetMenuButton(247));
    container->SetDockSite(&site);
    container->SetOwner(&site);
    // The button was added after Build's layout, so it gets its rectangle, and the strip its new
    // left edge, only now.
    Layout(container, zRect(0, 0, 500, 120));
    const zRect button = container->GetMenuButton()->GetButtonRect();
    EXPECT_LT(button.right, container->GetTabsRect().left) << "the strip starts past the button";
    EXPECT_LE(button.right, pages[0]->GetTabObj()->GetTabRect().left);
    const POINT at = Middle(button);
    // Paints just the first pass on a new white surface and returns one pixel, 2 pixels in from
    // the button's left edge at half height, so that three states of the face can be compared by
    // colour.
    auto face = [&] {
        testsupport::DibSurface surface(500, 120);
        surface.Fill(0xFFFFFFFF);
        CDC dc;
        dc.Attach(surface.dc());
        container->DoPaint(&dc, nullptr, 0x10000000);
        dc.Detach();
        return surface.Pixel(button.left + 2, at.y);
    };
    const DWORD plain = face();
    POINT screen = at;
    ::ClientToScreen(site.GetSafeHwnd(), &screen);
    // The pointer's real position and the container's hit record are set separately: the injected
    // move does the first, the direct call to OnMouseMove the second. The highlight needs both.
    PlatformInjectMouse(WM_MOUSEMOVE, screen, 0);
    EXPECT_TRUE(container->OnMouseMove(0, CPoint(at)));
    EXPECT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 7);
    const DWORD hot = face();
    EXPECT_NE(hot, plain) << "the pointer over it lights it";
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{1900, 1060}, 0); // gone, the highlight not yet cleared
    // The hit record still names the button here. The plain colour shows that painting also asks
    // where the pointer is.
    EXPECT_EQ(face(), plain);
    // The pointer returns before the press, so that press and release happen with it over the
    // button.
    PlatformInjectMouse(WM_MOUSEMOVE, screen, 0);
    session.PumpUntilIdle();
    EXPECT_TRUE(container->OnLButtonDown(0, CPoint(at)));
    session.PumpUntilIdle();
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty()) << "the command waits for the release";
    EXPECT_TRUE(container->OnLButtonUp(0, CPoint(at)));
    session.PumpUntilIdle();
    const auto posted = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 247u);
    // A zero lParam marks the message as a command that comes from no control window.
    EXPECT_EQ(posted[0].lParam, 0);
    // Taken apart from the inside out: first the hit that points to the container, then the unit
    // with the container, which refers to the site, and the site's window last.
    xBaseControlPanel::m_hit_manager.Clear(FALSE);
    unit.reset();
    site.DestroyWindow();
}

// ---------------------------------------------------------------- on a frame's main bar

namespace
{
using Frame = uitest::TestFrame;
using App = uitest::TestApp;

// Runs a list of steps, one per posted message, while a modal loop of the program pumps.
class StepWnd : public CWnd
{
public:
    // The window is never shown; it exists to receive posted messages.
    BOOL Open() { return CreateEx(0, AfxRegisterWndClass(0), u"steps", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0); }
    void Start(std::vector<std::function<void()>> list)
    {
        steps = std::move(list);
        next = 0;
        PostMessage(kStep);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kStep) return CWnd::WindowProc(message, wParam, lParam);
        if (next < steps.size())
        {
            // `next` moves on before the step runs, and the next message is posted only after it
            // returns. A step that itself pumps messages is therefore never interrupted by its
            // successor.
            steps[next++]();
            if (next < steps.size()) PostMessage(kStep);
        }
        return 0;
    }
    static const UINT kStep = WM_USER + 77;
    std::vector<std::function<void()>> steps;
    size_t next = 0;
};

// A page that starts the steps when it is activated: a press on its tab is then being handled,
// and the drag loop that follows pumps them.
class StepPage : public xDockPanel
{
public:
    explicit StepPage(xBtnInfo* info) : xDockPanel(info) {}
    BOOL OnTabClicked() override
    {
        // Start only posts a message, so the base class handles the click first and the steps run
        // when something pumps afterwards.
        if (steps && !pending.empty()) steps->Start(std::move(pending));
        // A moved-from vector has no promised content. Clearing it ensures that a later activation
        // without a new list starts nothing.
        pending.clear();
        return xDockPanel::OnTabClicked();
    }
    StepWnd* steps = nullptr;
    std::vector<std::function<void()>> pending;
};

// The interface options and the tab delay, restored after each test.
struct Options
{
    Options() : ui(xMDIFrameWnd::m_dwUIOption), tab(xMDIFrameWnd::m_dwTabDelay) {}
    ~Options()
    {
        xMDIFrameWnd::m_dwUIOption = ui;
        xMDIFrameWnd::m_dwTabDelay = tab;
    }
    DWORD ui, tab;
};

class MainBarTabs : public ToolbarContainer
{
protected:
    void SetUp() override
    {
        ToolbarContainer::SetUp();
        // The value 3 includes bit 1, which lets a resting pointer activate a tab; a test turns
        // that off by writing 2.
        xMDIFrameWnd::m_dwUIOption = 3;
        xMDIFrameWnd::m_dwTabDelay = 150;
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        ASSERT_TRUE(frame.EnableDocking(0xF000));
        for (UINT id : {9820u, 9821u, 9822u})
        {
            auto* page = new StepPage(xBtnInfoList::Find(id));
            page->steps = &steps;
            container = frame.DockMainToolbar(page);
            ASSERT_NE(container, nullptr);
            docked.push_back(page);
        }
        // The docked pages get their tab rectangles here, and the tests take their pointer
        // positions from these.
        frame.GetDockManager()->AdjustDockingLayout(nullptr);
        session.PumpUntilIdle();
        // The window that receives the mouse input; tab rectangles are in its client coordinates.
        bar = frame.GetDockManager()->GetDockBar(20000)->GetPanelWnd()->GetSafeHwnd();
        ASSERT_TRUE(steps.Open());
    }
    void TearDown() override
    {
        steps.DestroyWindow();
        // The application must not keep a pointer to the frame once its window is destroyed. The
        // descriptions go last, in the base TearDown, because the docked pages were made from
        // them.
        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
        ToolbarContainer::TearDown();
    }
    // Computed at each call, since tabs move whenever the bar is laid out again.
    POINT TabPoint(int page) { return Middle(docked[page]->GetTabObj()->GetTabRect()); }
    // A press on the tab of an inactive page, then, with `to`, a move there, and the release,
    // given to the program's drag loop when it first pumps. The loop reads the key's state: a
    // press off every window (no message) leaves the "pressed since" bit set, so that the loop
    // still counts the button as held once and takes the move before it sees the release.
    void Press(int page, POINT at, const POINT* to)
    {
        epDoEvent(1); // the drag loop pumps, as in the program
        // Injected mouse input takes screen coordinates, while the session's moves take those of
        // the bar, so both end points are converted here.
        POINT end = to ? *to : at;
        ::ClientToScreen(bar, &end);
        const BOOL moves = to != nullptr;
        // One step holds the whole rest of the gesture, so the loop finds move and release queued
        // together. The values are captured by copy because the step runs from a later message.
        std::vector<std::function<void()>> list{[end, moves] {
            if (moves)
            {
                PlatformInjectMouse(WM_LBUTTONDOWN, POINT{1900, 1060}, MK_LBUTTON);
                PlatformInjectMouse(WM_MOUSEMOVE, end, MK_LBUTTON);
            }
            PlatformInjectMouse(WM_LBUTTONUP, end, 0);
        }};
        session.Advance(1000); // no double click with an earlier press
        session.MoveTo(bar, at);
        session.MoveTo(bar, at);
        // The page gets a copy, as the list's size is still needed for the check at the end. The
        // cast holds because SetUp docks nothing but StepPage objects.
        static_cast<StepPage*>(docked[page])->pending = list;
        // Without this reset the count left by an earlier press would satisfy the last check even
        // if the steps had never started.
        steps.next = 0;
        POINT screen = at;
        ::ClientToScreen(bar, &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, MK_LBUTTON);
        session.PumpUntilIdle();
        EXPECT_EQ(steps.next, list.size()) << "every step ran";
    }
    std::vector<xBaseControlPanel*> Order()
    {
        std::vector<xBaseControlPanel*> order;
        for (xBaseControlPanel* p = container->GetHead(); p; p = p->GetNext()) order.push_back(p);
        return order;
    }
    xDockUnit* Unit() { return static_cast<xDockUnit*>(container->GetParent()); }

    // Declared first, so it saves the settings before SetUp changes them and restores them after
    // all the other members are gone.
    Options options;
    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Frame frame;
    xToolbarContainer* container = nullptr;
    StepWnd steps;
    std::vector<xBaseControlPanel*> docked;
    HWND bar = nullptr;
};
} // namespace

TEST_F(MainBarTabs, APointerRestingOnAnotherTabActivatesItAfterTheTabDelay)
{
    ASSERT_EQ(container->GetActivePanel(FALSE), docked[0]);
    session.MoveTo(bar, TabPoint(1));
    session.MoveTo(bar, TabPoint(1));
    // 120 ms is short of the 150 ms delay; the 60 ms that follow make 180 and pass it.
    session.Advance(120);
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[0]) << "not before 150 ms";
    session.Advance(60);
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[1]);

    // Resting on the active tab never activates anything again.
    session.Advance(1000);
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[1]);
    EXPECT_EQ(frame.GetDelayCallback()->GetPendingPanel(), nullptr);

    // Without the option's bit 1 a resting pointer only points.
    xMDIFrameWnd::m_dwUIOption = 2;
    session.MoveTo(bar, TabPoint(2));
    session.MoveTo(bar, TabPoint(2));
    session.Advance(1000);
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[1]);
    // A click still activates it.
    Press(2, TabPoint(2), nullptr);
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[2]);
}

TEST_F(MainBarTabs, ADoubleClickOnTheTabStripCollapsesTheUnitAndASecondExpandsItAgain)
{
    ASSERT_TRUE(Unit()->IsExpainded());
    const zRect strip = container->GetTabsRect();
    // Between the last tab and the unit's own button at the right.
    const int lastTab = docked.back()->GetTabObj()->GetTabRect().right;
    const POINT empty{lastTab + 40, (strip.top + strip.bottom) / 2};
    session.MoveTo(bar, empty);
    session.MoveTo(bar, empty); // the panel window takes the pointer in on the first move
    // Confirms that the chosen point is bare strip, neither a tab nor the unit's button, before
    // the double click relies on it.
    ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 5);
    session.DoubleClick(bar, empty);
    session.PumpUntilIdle();
    EXPECT_TRUE(Unit()->IsUnexpainded());
    EXPECT_TRUE(Unit()->IsTabbedMode()) << "a top unit keeps its tabs";
    EXPECT_EQ(container->GetActivePanel(container->IsAutoHideMode()), nullptr) << "no page shows";

    // Enough time passes that the next clicks are not counted together with the first double
    // click. Collapsing laid the bar out anew, so strip and point are then read again.
    session.Advance(1000);
    const zRect again = container->GetTabsRect();
    ASSERT_TRUE(docked[0]->GetTabObj()->IsVisible()) << "the tabs stay";
    const POINT stillEmpty{docked.back()->GetTabObj()->GetTabRect().right + 40, (again.top + again.bottom) / 2};
    session.MoveTo(bar, stillEmpty);
    session.MoveTo(bar, stillEmpty);
    ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 5);
    session.DoubleClick(bar, stillEmpty);
    session.PumpUntilIdle();
    EXPECT_TRUE(Unit()->IsExpainded());
    EXPECT_EQ(container->GetActivePanel(FALSE), docked[0]) << "the page shows again";
}

TEST_F(MainBarTabs, DraggingATabMoreThanEightPixelsOntoItsNeighbourSwapsThem)
{
    struct Case
    {
        int dx;
        std::vector<int> order; // of the pages, after the drag of page 1
    };
    // The limit is tested on both sides and in both directions: 8 pixels leave the order alone, 9
    // swap. At 25 the tab still moves by one place only.
    const Case cases[] = {
        {8, {0, 1, 2}}, {9, {0, 2, 1}}, {-8, {0, 1, 2}}, {-9, {1, 0, 2}}, {25, {0, 2, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dx);
        // Back to the first order, page 0 active.
        for (xBaseControlPanel* p : docked)
        {
            // Moving each page to the end in turn restores the order from any other: {0, 2, 1}
            // becomes {2, 1, 0}, then {2, 0, 1}, then {0, 1, 2}.
            p->Detach();
            container->AddTail(p);
        }
        // Page 1 must be inactive before the press, because its steps start only when the press
        // activates it.
        container->SetActivePanel(docked[0], FALSE);
        frame.GetDockManager()->AdjustDockingLayout(nullptr);
        session.PumpUntilIdle();
        const zRect tab = docked[1]->GetTabObj()->GetTabRect();
        const int y = (tab.top + tab.bottom) / 2;
        // The press lands 2 pixels inside the edge that faces the drag. A move of 8 ends 6 pixels
        // beyond that edge and a move of 9 ends 7 beyond, both over the neighbour, so the distance
        // alone decides the outcome.
        const POINT from{c.dx > 0 ? tab.right - 2 : tab.left + 2, y};
        const POINT to{from.x + c.dx, y};
        Press(1, from, &to);
        EXPECT_EQ(container->GetActivePanel(FALSE), docked[1]) << "the pressed tab is active";
        std::vector<xBaseControlPanel*> expected;
        for (int i : c.order) expected.push_back(docked[i]);
        EXPECT_EQ(Order(), expected);
    }
}
