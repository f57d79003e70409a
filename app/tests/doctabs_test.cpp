// The main frame's document tabs and the vertical document list, with documents in frames of
// the framework's own kind: tab widths and the right reserve, painting by pixels, a drag that
// reorders, the hover that activates, the path tip and the close glyph, and the list's rows.
#include "app/tests/docfixture.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/epmainframe.h"
#include "document/core/eshelper.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xdoclist.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xmdiframewnd.h"

using doctest::DocView;

namespace
{
class DocTabs : public doctest::DocFixture
{
protected:
    DocTabs()
    {
        // Documents in the framework's own frame kind, which the main frame gives a tab.
        tabbed = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(xChildWnd), RUNTIME_CLASS(DocView));
        app.AddDocTemplate(tabbed);
    }
    ~DocTabs() override
    {
        // The tabs go with their frames, as the program's frames take theirs away.
        for (xDocTab* tab : Tabs())
            if (tab->GetOwner()) Strip().RemoveTab(tab->GetOwner());
        for (POSITION p = tabbed->GetFirstDocPosition(); p;)
            tabbed->GetNextDoc(p)->SetModifiedFlag(FALSE);
        xMDIFrameWnd::m_dwUIOption = uiOption;
    }
    // n documents titled "Lesson k, the long title of a tab"; the last opened is active.
    std::vector<xChildWnd*> Open(int n)
    {
        std::vector<xChildWnd*> children;
        for (int k = 0; k < n; ++k)
        {
            CDocument* doc = tabbed->OpenDocumentFile(nullptr);
            if (!doc) return {};
            session.PumpUntilIdle();
            doc->SetTitle((u"Lesson " + testsupport::U16(std::to_string(k + 1)) + u", the long title of a tab").c_str());
            auto* child = dynamic_cast<xChildWnd*>(frame->MDIGetActive());
            if (!child) return {};
            // The program's document frame adds its tab itself; this one is given it.
            Strip().AddTab(child);
            children.push_back(child);
        }
        session.PumpUntilIdle();
        Strip().UpdateStrings(frame->MDIGetActive());
        return children;
    }
    xDocTabPanel& Strip() { return frame->m_wndDocTabs; }
    HWND StripWnd() { return Strip().GetPanelWnd()->GetSafeHwnd(); }
    // The strip laid out across the given width at the top of its window.
    void LayOut(int width)
    {
        Strip().RecalcLayout(zRect(0, 0, width, 100), 0);
        Strip().AdjustLayout();
    }
    std::vector<xDocTab*> Tabs()
    {
        std::vector<xDocTab*> tabs;
        for (xBaseControlPanel* p = Strip().GetHead(); p; p = p->GetNext())
            tabs.push_back(static_cast<xDocTab*>(p));
        return tabs;
    }
    POINT ScreenOf(POINT client)
    {
        ::ClientToScreen(StripWnd(), &client);
        return client;
    }
    static POINT Centre(const zRect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    epDocTemplate* tabbed = nullptr;
    DWORD uiOption = xMDIFrameWnd::m_dwUIOption;
};

uint32_t Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
} // namespace

// Ten tabs in a strip 1100 pixels wide are each at most 1100 / 11 = 100 wide, from the left
// margin of 25, neighbours sharing one pixel column.
TEST_F(DocTabs, TenTabsInA1100PixelStripAreAtMost100Wide)
{
    ASSERT_EQ(Open(10).size(), 10u);
    LayOut(1100);
    const std::vector<xDocTab*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 10u);
    EXPECT_EQ(tabs[0]->GetRect().left, 25);
    for (size_t k = 0; k < tabs.size(); ++k)
    {
        EXPECT_EQ(tabs[k]->GetRect().Width(), 100) << k;
        if (k)
        {
            EXPECT_EQ(tabs[k]->GetRect().left, tabs[k - 1]->GetRect().right - 1) << k;
        }
    }
}

// Painted off screen: tabs whose right edge passes right - 50 are not drawn and not reachable by
// the mouse, except the active tab, which is always drawn in its colour; the picture is kept.
TEST_F(DocTabs, NothingIsDrawnPastTheRightReserveButTheActiveTab)
{
    const std::vector<xChildWnd*> children = Open(4);
    ASSERT_EQ(children.size(), 4u);
    LayOut(300);
    const std::vector<xDocTab*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 4u);
    ASSERT_GT(tabs[3]->GetRect().right, 300 - 50) << "the fixture needs a tab past the reserve";
    ASSERT_LE(tabs[2]->GetRect().right, 300 - 50);
    const COLORREF active = children[3]->GetDocTabColor();
    auto paint = [&](testsupport::DibSurface& surface, const char* name)
    {
        surface.Fill(0xFFFF00FF);
        CDC dc;
        dc.Attach(surface.dc());
        Strip().DoPaint(&dc, nullptr, 0);
        dc.Detach();
        if (!name) return;
        std::filesystem::create_directories(testsupport::OutputDir() + "/frame");
        EXPECT_TRUE(surface.SavePng(testsupport::OutputDir() + "/frame/" + name));
    };
    struct Case
    {
        int active;
        bool lastDrawn;
    } cases[] = {{3, true}, {0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.active);
        ::SendMessageW(frame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)children[c.active]->GetSafeHwnd(), 0);
        session.PumpUntilIdle();
        Strip().UpdateStrings(frame->MDIGetActive());
        LayOut(300);
        ASSERT_EQ(Strip().GetActiveTab(), tabs[c.active]);
        testsupport::DibSurface surface(300, Strip().GetRect().Height());
        paint(surface, c.active == 3 ? "doc-tabs.png" : nullptr);
        const POINT inLast{tabs[3]->GetRect().left + 6, Strip().GetRect().top + 8};
        const POINT inActive{tabs[c.active]->GetRect().left + 6, Strip().GetRect().top + 8};
        EXPECT_TRUE(testsupport::NearColor(surface.Pixel(inActive.x, inActive.y), Argb(active), 4))
            << "the active tab is not drawn in its colour";
        EXPECT_EQ(testsupport::NearColor(surface.Pixel(inLast.x, inLast.y), Argb(active), 4), c.lastDrawn);
        EXPECT_EQ(surface.Count(0xFFFF00FF, 0, 0, 300, Strip().GetRect().Height()), 0) << "the strip left pixels unpainted";
    }
    xBaseControlPanel::m_hit_manager.Clear(0);
    EXPECT_FALSE(Strip().OnMouseMove(0, CPoint(Centre(tabs[3]->GetRect())))) << "a hidden tab is reachable";
    EXPECT_TRUE(Strip().OnMouseMove(0, CPoint(Centre(tabs[2]->GetRect()))));
    xBaseControlPanel::m_hit_manager.Clear(0);
}

namespace
{
// Counts the strip window's immediate repaints (the drag repaints at once after each move of a
// tab), for the user's hand on another thread.
std::atomic<int> g_stripPaints{0};
HWND g_strip = nullptr;
LRESULT CALLBACK CountPaints(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent && sent->hwnd == g_strip && sent->message == WM_PAINT) g_stripPaints.fetch_add(1);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

// The drag's loop polls the button and the cursor without leaving its handler: the user's hand
// is a second thread. A drag of 8 pixels leaves the order even where it crosses the tab's edge;
// one past the edge by more than 8 moves the tab one place; the press activates its document.
TEST_F(DocTabs, ADragOfEightPixelsDoesNothingAndAFurtherOneReorders)
{
    const std::vector<xChildWnd*> children = Open(3);
    ASSERT_EQ(children.size(), 3u);
    frame->RecalcLayout(TRUE);
    session.PumpUntilIdle();
    const std::vector<xDocTab*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 3u);
    const zRect first = tabs[0]->GetRect();
    // Pressed 3 pixels inside the tab's right edge: 8 pixels on would cross it but for the dead
    // zone, 12 cross it past the dead zone.
    const POINT press{first.right - 3, Centre(first).y};
    const POINT at = ScreenOf(press);
    g_strip = StripWnd();
    HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CountPaints, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    struct Case
    {
        int dx;
        bool moves;
    } cases[] = {{8, false}, {12, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dx);
        session.MoveTo(StripWnd(), press);
        session.MoveTo(StripWnd(), press);
        ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 4);
        session.Advance(1000); // the next press is no double click
        const int before = g_stripPaints.load();
        PlatformInjectMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
        std::thread hand(
            [&]
            {
                // Until the strip repaints for a moved tab, or long enough for a loop that
                // never moves one.
                for (int i = 0; i < (c.moves ? 2000000 : 20000) && g_stripPaints.load() == before; ++i)
                {
                    PlatformInjectMouse(WM_MOUSEMOVE, POINT{at.x + c.dx, at.y}, MK_LBUTTON);
                    std::this_thread::yield();
                }
                PlatformInjectMouse(WM_LBUTTONUP, POINT{at.x + c.dx, at.y}, 0);
            });
        session.PumpUntilIdle();
        hand.join();
        session.PumpUntilIdle();
        EXPECT_EQ(frame->MDIGetActive(), children[0]) << "the press activates the tab's document";
        EXPECT_EQ(Tabs(), c.moves ? (std::vector<xDocTab*>{tabs[1], tabs[0], tabs[2]}) : tabs);
    }
    ::UnhookWindowsHookEx(hook);
    g_strip = nullptr;
}

// With the option bit 4 a pointer resting 150 ms on an inactive tab activates it; the tip shows
// the document's path, or text 2535 for a document without one.
TEST_F(DocTabs, AHoverOf150MsActivatesATabAndTheTipShowsItsPath)
{
    const std::vector<xChildWnd*> children = Open(2);
    ASSERT_EQ(children.size(), 2u);
    ASSERT_EQ(frame->MDIGetActive(), children[1]);
    xMDIFrameWnd::m_dwUIOption |= 4;
    xMDIFrameWnd::m_dwTabDelay = 150;
    frame->RecalcLayout(TRUE);
    session.PumpUntilIdle();
    const POINT on = Centre(Tabs()[0]->GetRect());
    session.MoveTo(StripWnd(), on);
    session.MoveTo(StripWnd(), on);
    xWndToolTip* tip = frame->GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(std::u16string((LPCWSTR)tip->GetTipText()), std::u16string(esHelper::LoadAppString(2535)));
    EXPECT_EQ(std::u16string((LPCWSTR)Tabs()[0]->GetPath()), std::u16string(esHelper::LoadAppString(2535)));
    session.Advance(140);
    EXPECT_EQ(frame->MDIGetActive(), children[1]) << "activated before 150 ms";
    session.Advance(20);
    EXPECT_EQ(frame->MDIGetActive(), children[0]);
}

// A press on the close glyph closes the document when it is released on the glyph, and closes
// nothing when released outside it.
TEST_F(DocTabs, TheCloseGlyphClosesTheDocumentOnlyWhenReleasedOnIt)
{
    const std::vector<xChildWnd*> children = Open(2);
    ASSERT_EQ(children.size(), 2u);
    frame->RecalcLayout(TRUE);
    session.PumpUntilIdle();
    auto countOpen = [&]
    {
        int n = 0;
        for (POSITION p = tabbed->GetFirstDocPosition(); p; ++n)
            tabbed->GetNextDoc(p);
        return n;
    };
    ASSERT_EQ(countOpen(), 2);
    // The close loop waits only for the release: the whole gesture is given at once.
    for (bool releaseOnGlyph : {false, true})
    {
        SCOPED_TRACE(releaseOnGlyph);
        const zRect glyph = Tabs()[0]->GetCloseButtonRect(FALSE);
        const POINT on = Centre(glyph);
        session.MoveTo(StripWnd(), on);
        session.MoveTo(StripWnd(), on);
        ASSERT_EQ(xBaseControlPanel::m_hit_manager.GetHitCode(), 11) << "the pointer is not on the glyph";
        ASSERT_EQ(::WindowFromPoint(ScreenOf(on)), StripWnd());
        session.Advance(1000); // the next press is no double click
        const POINT release = ScreenOf(releaseOnGlyph ? on : POINT{on.x, on.y + 60});
        PlatformInjectMouse(WM_LBUTTONDOWN, ScreenOf(on), MK_LBUTTON);
        PlatformInjectMouse(WM_MOUSEMOVE, release, MK_LBUTTON);
        PlatformInjectMouse(WM_LBUTTONUP, release, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(countOpen(), releaseOnGlyph ? 1 : 2);
        session.PumpUntilIdle();
    }
}

// The vertical list shows one row per document, stacked from the top, the active one in its
// colour; a removed document's row goes and the rows close up.
TEST_F(DocTabs, TheDocumentListListsTheDocuments)
{
    const std::vector<xChildWnd*> children = Open(3);
    ASSERT_EQ(children.size(), 3u);
    xDocList list;
    EXPECT_TRUE(list.isKindOf(u"xDocList"));
    EXPECT_TRUE(list.isKindOf(u"xPanelList"));
    EXPECT_FALSE(list.isKindOf(u"xDocTabPanel"));
    list.SetDockSite(frame);
    for (xChildWnd* child : children)
        list.AddTab(child);
    list.AddTab(children[0]);
    ASSERT_EQ(list.GetCount(), 3);
    list.UpdateStrings(frame->MDIGetActive());
    ASSERT_NE(list.GetActiveTab(), nullptr);
    EXPECT_EQ(list.GetActiveTab()->GetOwner(), children[2]);
    const zRect area(10, 40, 210, 400);
    EXPECT_EQ(list.RecalcLayout(area, 0), area);
    const int row = xDocTabPanel::RowHeight();
    int k = 0;
    for (xBaseControlPanel* p = list.GetHead(); p; p = p->GetNext(), ++k)
    {
        auto* tab = static_cast<xDocTab*>(p);
        EXPECT_EQ(tab->GetRect(), zRect(10, 40 + k * row, 210, 40 + (k + 1) * row)) << k;
        EXPECT_EQ(std::u16string((LPCWSTR)tab->GetTitle()),
                  u"Lesson " + testsupport::U16(std::to_string(k + 1)) + u", the long title of a tab");
    }

    testsupport::DibSurface surface(220, 420);
    surface.Fill(0xFFFF00FF);
    CDC dc;
    dc.Attach(surface.dc());
    list.DoPaint(&dc, nullptr, 0);
    dc.Detach();
    const COLORREF active = children[2]->GetDocTabColor();
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(14, 40 + 2 * row + 3), Argb(active), 4)) << "the active row";
    EXPECT_FALSE(testsupport::NearColor(surface.Pixel(14, 40 + 3), Argb(active), 4)) << "an inactive row";
    EXPECT_EQ(surface.Pixel(5, 5), 0xFFFF00FFu) << "the list painted outside its rectangle";

    EXPECT_TRUE(list.RemoveTab(children[0]));
    EXPECT_FALSE(list.RemoveTab(children[0]));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetHead()->GetRect().top, 40) << "the rows close up";
    EXPECT_EQ(static_cast<xDocTab*>(list.GetHead())->GetOwner(), children[1]);
}
