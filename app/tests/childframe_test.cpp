// The document windows' frame: opened maximized as a tab of the main frame, it gives the main
// frame the caption text of its document.
#include "app/tests/docfixture.h"

#include "app/shell/epchildframe.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
class ChildFrames : public doctest::DocFixture
{
protected:
    // Two new documents of the program's template, each in its window with its tab.
    bool OpenTwoProgramDocuments()
    {
        const bool opened = NewProgramDocument() && NewProgramDocument();
        session.PumpUntilIdle();
        return opened;
    }
    int ProgramDocumentCount()
    {
        POSITION pos = app.GetFirstDocTemplatePosition();
        CDocTemplate* program = app.GetNextDocTemplate(pos);
        int n = 0;
        for (POSITION p = program->GetFirstDocPosition(); p; ++n)
            program->GetNextDoc(p);
        return n;
    }
};
} // namespace

TEST_F(ChildFrames, AProgramDocumentOpensMaximizedAndItsTitleBecomesTheCaptionText)
{
    epDoc* doc = NewProgramDocument();
    ASSERT_NE(doc, nullptr) << "the program's own template makes no document";
    auto* child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr) << "the program's documents open in its own frame";
    EXPECT_TRUE(::IsZoomed(child->GetSafeHwnd()));

    zwstr caption;
    child->GetDocumentTitle(caption);
    EXPECT_FALSE(caption.IsEmpty());
    EXPECT_EQ(std::u16string((LPCWSTR)caption), std::u16string((LPCWSTR)doc->GetTitle()));
    EXPECT_EQ(std::u16string((LPCWSTR)frame->GetDocumentTitle()), std::u16string((LPCWSTR)caption));

    // A new title reaches the main frame's caption text with the next title update.
    doc->GetDocument()->SetTitle(u"Lesson 3");
    doc->UpdateDocTitle();
    session.PumpUntilIdle();
    EXPECT_EQ(std::u16string((LPCWSTR)frame->GetDocumentTitle()), u"Lesson 3");

    // The tab's text colour follows the tab's state.
    EXPECT_EQ(child->GetDocTabTextColor(TRUE), xVisualManager::GetInstance()->GetColor(11));
    EXPECT_EQ(child->GetDocTabTextColor(FALSE), xVisualManager::GetInstance()->GetColor(28));
}

#include "base/zsystem.h"
#include "ui/frame/xdoctabpanel.h"

namespace
{
std::vector<xDocTab*> TabsOf(const xDocTabPanel& strip)
{
    std::vector<xDocTab*> tabs;
    for (xBaseControlPanel* p = strip.GetHead(); p; p = p->GetNext())
        tabs.push_back(static_cast<xDocTab*>(p));
    return tabs;
}

// Press at `down` and release at `up`, both queued before the press is handled, as a hand
// that is quicker than the program.
void PressAndRelease(ui::Session& session, HWND wnd, POINT down, POINT up)
{
    session.MoveTo(wnd, down);
    session.MoveTo(wnd, down);
    POINT a = down, b = up;
    ::ClientToScreen(wnd, &a);
    ::ClientToScreen(wnd, &b);
    PlatformInjectMouse(WM_LBUTTONDOWN, a, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, b, MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, b, 0);
    session.PumpUntilIdle();
}

zRect StripPlace(const xDocTabPanel& strip, HWND frame)
{
    zRect r;
    HWND wnd = const_cast<xDocTabPanel&>(strip).GetPanelWnd()->GetSafeHwnd();
    if (!::IsWindowVisible(wnd)) return zRect(0, 0, 0, 0);
    ::GetWindowRect(wnd, &r);
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
} // namespace

// Each document window has its tab, in opening order, titled with its window text; the active
// window's tab is the active one; the tabs sit side by side sharing one pixel column, no wider
// than the strip's width over the count plus one; a closed window's tab goes, and a strip
// without tabs takes no space.
TEST_F(ChildFrames, TheDocumentTabsFollowTheDocumentWindows)
{
    xDocTabPanel& strip = frame->m_wndDocTabs;
    ASSERT_EQ(frame->GetDocTabPanel(), &strip) << "the UI build makes the strip";
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(StripPlace(strip, hwnd).Height(), 0);

    std::vector<epDoc*> docs;
    for (int i = 0; i < 3; ++i)
    {
        epDoc* doc = NewProgramDocument();
        ASSERT_NE(doc, nullptr);
        // Long titles: the width limit, not the text, decides.
        const std::u16string title = u"A rather long lesson title that does not fit " + std::u16string(1, (char16_t)(u'A' + i));
        doc->GetDocument()->SetTitle(title.c_str());
        doc->UpdateDocTitle();
        docs.push_back(doc);
    }
    session.PumpUntilIdle();

    std::vector<xDocTab*> tabs = TabsOf(strip);
    ASSERT_EQ(tabs.size(), 3u);
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(strip.GetActiveTab(), nullptr);
    EXPECT_EQ(strip.GetActiveTab()->GetOwner(), active);
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        CView* view = tabs[i]->GetOwner()->GetActiveView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument(), docs[i]) << "opening order";
        CString text;
        tabs[i]->GetOwner()->GetWindowText(text);
        EXPECT_EQ(std::u16string((LPCWSTR)tabs[i]->GetTitle()), std::u16string((LPCWSTR)text));
        // A document without a path shows text 2535 for its path.
        EXPECT_EQ(std::u16string((LPCWSTR)tabs[i]->GetPath()), u"#2535 %s");
    }

    const zRect place = StripPlace(strip, hwnd);
    EXPECT_EQ(place.Height(), zPixel(22));
    EXPECT_EQ(tabs[0]->GetRect().left, xDocTabPanel::LeftMargin());
    for (size_t i = 0; i < tabs.size(); ++i)
    {
        EXPECT_LE(tabs[i]->GetRect().Width(), place.Width() / 4);
        EXPECT_EQ(tabs[i]->GetRect().top, zPixel(2));
        if (i > 0) { EXPECT_EQ(tabs[i]->GetRect().left, tabs[i - 1]->GetRect().right - 1); }
    }

    // The middle window closes: its tab goes and the others keep their order.
    CFrameWnd* middle = tabs[1]->GetOwner();
    docs[1]->OnCloseDocument();
    session.PumpUntilIdle();
    tabs = TabsOf(strip);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(strip.FromWindow(middle), nullptr);
    EXPECT_EQ(tabs[0]->GetOwner()->GetActiveView()->GetDocument(), docs[0]);
    EXPECT_EQ(tabs[1]->GetOwner()->GetActiveView()->GetDocument(), docs[2]);
    EXPECT_EQ(strip.GetActiveTab()->GetOwner(), frame->MDIGetActive());

    docs[0]->OnCloseDocument();
    docs[2]->OnCloseDocument();
    session.PumpUntilIdle();
    EXPECT_EQ(strip.GetCount(), 0);
    EXPECT_EQ(strip.GetActiveTab(), nullptr);
    EXPECT_EQ(StripPlace(strip, hwnd).Height(), 0);
}

// A click on an inactive tab activates its window; a click on the close glyph closes it, and a
// press on the glyph released elsewhere closes nothing.
TEST_F(ChildFrames, ClickingATabActivatesOrClosesItsWindow)
{
    ASSERT_TRUE(OpenTwoProgramDocuments());
    xDocTabPanel& strip = frame->m_wndDocTabs;
    std::vector<xDocTab*> tabs = TabsOf(strip);
    ASSERT_EQ(tabs.size(), 2u);
    CMDIChildWnd* firstChild = tabs[0]->GetOwner();
    ASSERT_NE(frame->MDIGetActive(), firstChild);
    HWND stripWnd = strip.GetPanelWnd()->GetSafeHwnd();

    const zRect r0 = tabs[0]->GetRect();
    const POINT onFirst{r0.left + 4, (r0.top + r0.bottom) / 2};
    PressAndRelease(session, stripWnd, onFirst, onFirst);
    EXPECT_EQ(frame->MDIGetActive(), firstChild);
    EXPECT_EQ(strip.GetActiveTab(), tabs[0]);

    // Pressed on the glyph, released outside it: nothing closes.
    const zRect glyph = tabs[1]->GetCloseButtonRect(FALSE);
    const POINT onGlyph{(glyph.left + glyph.right) / 2, (glyph.top + glyph.bottom) / 2};
    PressAndRelease(session, stripWnd, onGlyph, POINT{tabs[1]->GetRect().left + 2, onGlyph.y});
    EXPECT_EQ(ProgramDocumentCount(), 2);

    session.Advance(1000); // not a double click
    PressAndRelease(session, stripWnd, onGlyph, onGlyph);
    EXPECT_EQ(ProgramDocumentCount(), 1);
    ASSERT_EQ(strip.GetCount(), 1);
    EXPECT_EQ(TabsOf(strip)[0]->GetOwner(), firstChild);
}

#include "ui/frame/xpanelwnd.h"

// A press on a tab acts on the tab under it however the pointer came there: after a single move
// that the panel windows' gate took (the pointer jumped there from another panel window), with no
// move at all since a hover on another tab, and never on a tab the press is not on. The window
// that becomes active has the keys.
TEST_F(ChildFrames, APressOnATabActsOnTheTabUnderItHoweverThePointerCame)
{
    ASSERT_TRUE(OpenTwoProgramDocuments());
    xDocTabPanel& strip = frame->m_wndDocTabs;
    std::vector<xDocTab*> tabs = TabsOf(strip);
    ASSERT_EQ(tabs.size(), 2u);
    CMDIChildWnd* firstChild = tabs[0]->GetOwner();
    CMDIChildWnd* secondChild = tabs[1]->GetOwner();
    HWND stripWnd = strip.GetPanelWnd()->GetSafeHwnd();
    const zRect r0 = tabs[0]->GetRect(), r1 = tabs[1]->GetRect();
    const POINT onFirst{r0.left + 4, (r0.top + r0.bottom) / 2};
    const POINT onSecond{r1.left + 4, (r1.top + r1.bottom) / 2};
    const POINT pastTabs{r1.right + 20, (r1.top + r1.bottom) / 2};
    ASSERT_FALSE(tabs[1]->GetRect().PtInRect(pastTabs));

    enum Road
    {
        kOneGatedMove, // one move, the strip window's first since another panel window's
        kNoMoveAfterHoverOnSecond,
        kNoMoveAfterHoverOnFirst,
    };
    const struct
    {
        const char* name;
        Road road;
        POINT press;
        CMDIChildWnd* active;
    } cases[] = {
        {"one move from another panel window", kOneGatedMove, onFirst, firstChild},
        {"no move since a hover on the active tab", kNoMoveAfterHoverOnSecond, onFirst, firstChild},
        {"a press beside the tabs after a hover on the other", kNoMoveAfterHoverOnFirst, pastTabs, secondChild},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->MDIActivate(secondChild);
        secondChild->GetActiveView()->SetFocus();
        session.Advance(1000); // no double click with the last case's press
        ASSERT_EQ(frame->MDIGetActive(), secondChild);
        switch (c.road)
        {
        case kOneGatedMove:
            xPanelWnd::m_pActive = nullptr; // the mouse was last in another panel window
            session.MoveTo(stripWnd, c.press);
            break;
        case kNoMoveAfterHoverOnSecond:
            session.MoveTo(stripWnd, onSecond);
            session.MoveTo(stripWnd, onSecond);
            break;
        case kNoMoveAfterHoverOnFirst:
            session.MoveTo(stripWnd, onFirst);
            session.MoveTo(stripWnd, onFirst);
            break;
        }
        POINT at = c.press;
        ::ClientToScreen(stripWnd, &at);
        PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(frame->MDIGetActive(), c.active);
        EXPECT_EQ(::GetFocus(), c.active->GetActiveView()->GetSafeHwnd()) << "the keys go elsewhere";
    }
}

#include "app/agents/epuiviewagent.h"
#include "app/slideshow/eptimlinepanel.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"

namespace
{
// The program's document frame with its view and bar.
class TimelineBar : public ChildFrames
{
protected:
    void SetUp() override
    {
        ASSERT_NE(NewProgramDocument(), nullptr);
        child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
        ASSERT_NE(child, nullptr);
        bar = child->GetTimeLineBar();
        ASSERT_NE(bar, nullptr);
        child->GetClientRect(&area);
    }
    zRect ViewRect()
    {
        zRect r;
        child->GetClientWindow()->GetWindowRect(&r);
        child->ScreenToClient(&r);
        return r;
    }
    epChildFrame* child = nullptr;
    epTimlinePanel* bar = nullptr;
    CRect area;
};
} // namespace

// The bar starts hidden and collapsed; the first open show gives it a default extent from the
// client area, and the view keeps the rest.
TEST_F(TimelineBar, TheFirstOpenShowGivesADefaultExtentOnEachSide)
{
    EXPECT_FALSE(bar->IsBarVisible());
    EXPECT_EQ(bar->m_nExtent, 0);
    EXPECT_EQ(bar->GetAlignment(), 0x1000u) << "a new bar docks at the left";
    EXPECT_EQ(bar->GetOwner(), frame) << "the main frame owns the bar's commands";
    EXPECT_EQ(child->CreateTimeLineBar(), FALSE) << "one bar a frame";

    const struct
    {
        DWORD side;
        int extent;
    } cases[] = {
        {0x8000, area.Height() / 4},
        {0x2000, area.Height() / 4},
        {0x1000, std::min(area.Width() * 2 / 5, zPixel(500))},
        {0x4000, std::min(area.Width() * 2 / 5, zPixel(500))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.side);
        child->ShowTimeLineBar(FALSE, TRUE);
        bar->m_nExtent = 0;
        bar->SetAlignment(c.side);
        child->ShowTimeLineBar(TRUE, FALSE);
        EXPECT_TRUE(bar->IsBarVisible());
        EXPECT_EQ(bar->m_nExtent, c.extent);
        const zRect view = ViewRect();
        const bool horizontal = c.side == 0x2000 || c.side == 0x8000;
        const int gap = epTimlinePanel::EdgeGap();
        EXPECT_EQ(horizontal ? area.Height() - view.Height() : area.Width() - view.Width(), c.extent + 2 * gap);
        // The frame's strip lies on every side of the view, away from the bar as well.
        EXPECT_EQ(horizontal ? area.Width() - view.Width() : area.Height() - view.Height(), 2 * gap);
        // Shown again, the extent stays; collapsed, it is 0 and the view takes everything.
        bar->m_nExtent = c.extent + 7;
        child->ShowTimeLineBar(TRUE, FALSE);
        EXPECT_EQ(bar->m_nExtent, c.extent + 7);
        // Collapsed, only the edge's gaps stay beside the view, to drag the bar open again.
        child->ShowTimeLineBar(TRUE, TRUE);
        EXPECT_EQ(bar->m_nExtent, 0);
        EXPECT_EQ(horizontal ? area.Height() - ViewRect().Height() : area.Width() - ViewRect().Width(), 2 * gap);
    }
    child->ShowTimeLineBar(FALSE, FALSE);
    EXPECT_FALSE(bar->IsBarVisible());
    EXPECT_EQ(ViewRect(), zRect(area));
}

// The edge band reaches zPixel(5) on either side of the view's border next to a shown bar;
// deeper inside the view, or with the bar hidden, there is no edge.
TEST_F(TimelineBar, TheEdgeLiesWithinFivePixelsOfTheViewsBorder)
{
    bar->SetAlignment(0x8000);
    child->ShowTimeLineBar(TRUE, FALSE);
    const zRect view = ViewRect();
    const int m = zPixel(5);
    const int x = view.left + view.Width() / 2;
    const struct
    {
        int y;
        DWORD side;
    } cases[] = {
        {view.bottom, 0x8000},     {view.bottom - m, 0x8000}, {view.bottom + m - 1, 0x8000},
        {view.bottom - m - 1, 0},  {view.top + view.Height() / 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(child->HitTestEdge(CPoint(x, c.y)), c.side) << "y " << c.y;
    child->ShowTimeLineBar(FALSE, FALSE);
    EXPECT_EQ(child->HitTestEdge(CPoint(x, view.bottom)), 0u);
}

// Dragging the edge resizes the bar; a bar left at zPixel(50) collapses, one pixel more stays.
TEST_F(TimelineBar, ADragToFiftyPixelsCollapsesTheBarAndOneMoreKeepsIt)
{
    bar->SetAlignment(0x8000);
    child->ShowTimeLineBar(TRUE, FALSE);
    HWND wnd = child->GetSafeHwnd();
    const int x = area.Width() / 2;
    for (const int target : {zPixel(50) + 1, zPixel(50)})
    {
        SCOPED_TRACE(target);
        bar->m_nExtent = area.Height() / 4;
        child->RecalcLayout(TRUE);
        session.Advance(1000);
        // In the gap between view and bar, where the frame itself takes the mouse.
        const POINT edge{x, ViewRect().bottom + 2};
        // Measured inside the frame's two-pixel rim.
        PressAndRelease(session, wnd, edge, POINT{x, area.bottom - zPixel(2) - target});
        EXPECT_EQ(bar->m_nExtent, target > zPixel(50) ? target : 0);
        EXPECT_EQ(ViewRect().Height(), area.Height() - bar->m_nExtent - 2 * epTimlinePanel::EdgeGap());
    }
}

// The timeline switch (34797) always turns the project off. In the normal view that is all; in
// single-page mode it shows a hidden bar or hides a shown one and goes to entire pages; from
// entire pages it shows the bar and goes to single pages.
TEST_F(TimelineBar, TheTimelineSwitchInTheNormalViewOnlyTurnsTheProjectOff)
{
    auto* view = dynamic_cast<epDocView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetViewType(0);
    doc->EnableProject(1);
    view->SendMessage(WM_COMMAND, epcmd::kAnimationTimeline, 0);
    session.PumpUntilIdle();
    EXPECT_FALSE(doc->IsProjectEnable());
    EXPECT_EQ(doc->GetViewType(), 0);
    EXPECT_FALSE(bar->IsBarVisible()) << "the normal view shows no bar";

    struct Step
    {
        WORD type;
        bool shown;
        WORD typeAfter;
        bool shownAfter;
    };
    const Step steps[] = {{ES_HDR_SINGLE_PAGE, false, ES_HDR_SINGLE_PAGE, true},
                          {ES_HDR_SINGLE_PAGE, true, ES_HDR_ENTIRE_PAGE, false},
                          {ES_HDR_ENTIRE_PAGE, false, ES_HDR_SINGLE_PAGE, true}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.type + s.shown);
        doc->SetViewType(s.type);
        child->ShowTimeLineBar(s.shown ? TRUE : FALSE, FALSE);
        doc->EnableProject(1);
        view->SendMessage(WM_COMMAND, epcmd::kAnimationTimeline, 0);
        session.PumpUntilIdle();
        EXPECT_FALSE(doc->IsProjectEnable());
        EXPECT_EQ(doc->GetViewType(), s.typeAfter);
        EXPECT_EQ(bar->IsBarVisible() ? true : false, s.shownAfter);
    }
    child->ShowTimeLineBar(FALSE, FALSE);
}

// The timeline the switch shows holds no rows until its first press opens the page; its paint
// meanwhile clears the grid instead of leaving whatever lay under the new bar.
TEST_F(TimelineBar, AShownTimelineWithoutItsPagesRowsClearsItsGrid)
{
    auto* view = dynamic_cast<epDocView*>(child->GetActiveView());
    ASSERT_NE(view, nullptr);
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetViewType(ES_HDR_ENTIRE_PAGE);
    child->ShowTimeLineBar(FALSE, FALSE);
    session.PumpUntilIdle();
    view->SendMessage(WM_COMMAND, 34797, 0);
    session.PumpUntilIdle();
    ASSERT_TRUE(bar->IsBarVisible());
    epWndTimeLine* timeline = bar->GetTimeLine();
    ASSERT_EQ(timeline->GetActiveSlice(), nullptr) << "the rows come with the first press";
    CRect client;
    timeline->GetClientRect(&client);
    ASSERT_GT(client.Height(), 40);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    CDC dc;
    dc.Attach(mem);
    const COLORREF stale = RGB(255, 0, 255);
    dc.FillSolidRect(&client, stale);
    timeline->Draw(&dc);
    const COLORREF middle = ::GetPixel(mem, client.Width() / 2, client.Height() / 4);
    dc.Detach();
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    EXPECT_NE(middle, stale) << "the grid kept the pixels under it";
    child->ShowTimeLineBar(FALSE, FALSE);
}

// The bar follows the edge being dragged: the view's bottom edge drags a left bar to the bottom.
TEST_F(TimelineBar, DraggingTheBottomEdgeOfALeftBarDocksItAtTheBottom)
{
    bar->SetAlignment(0x1000);
    child->ShowTimeLineBar(TRUE, FALSE);
    session.Advance(1000);
    HWND wnd = child->GetSafeHwnd();
    const zRect view = ViewRect();
    const int x = view.left + view.Width() / 2;
    // Below the view, in the frame's own strip: the pointer over it gives the frame the mouse.
    const POINT edge{x, view.bottom + 2};
    ASSERT_EQ(child->HitTestEdge(CPoint(edge.x, edge.y)), 0x8000u);
    POINT onScreen = edge;
    ::ClientToScreen(wnd, &onScreen);
    ASSERT_EQ(::WindowFromPoint(onScreen), wnd) << "the view reaches the frame's bottom";
    // The extent is measured inside the frame's two-pixel rim.
    PressAndRelease(session, wnd, edge, POINT{x, area.bottom - zPixel(2) - 100});
    EXPECT_EQ(bar->GetAlignment(), 0x8000u);
    EXPECT_EQ(bar->m_nExtent, 100);
    EXPECT_EQ(ViewRect().Width(), area.Width() - 2 * epTimlinePanel::EdgeGap()) << "the view takes the width back";
    EXPECT_EQ(ViewRect().Height(), area.Height() - 100 - 2 * epTimlinePanel::EdgeGap());
}

// A click on the edge, wherever in its band, leaves the bar as it is: the pointer is put on the
// bar's own edge before the drag follows it.
TEST_F(TimelineBar, AClickOnTheEdgeLeavesTheBarsExtent)
{
    for (const DWORD side : {0x8000u, 0x1000u})
    {
        SCOPED_TRACE(side);
        bar->SetAlignment(side);
        bar->m_nExtent = 0;
        child->ShowTimeLineBar(TRUE, FALSE);
        session.Advance(1000);
        const int extent = bar->m_nExtent;
        ASSERT_GT(extent, 0);
        HWND wnd = child->GetSafeHwnd();
        const zRect view = ViewRect();
        const POINT edge = side == 0x8000u ? POINT{view.left + view.Width() / 2, view.bottom + 2}
                                           : POINT{view.left - 2, view.top + view.Height() / 2};
        ASSERT_EQ(child->HitTestEdge(CPoint(edge.x, edge.y)), side);
        PressAndRelease(session, wnd, edge, edge);
        EXPECT_EQ(bar->m_nExtent, extent) << "a click moved the edge";
        EXPECT_EQ(bar->GetAlignment(), side);
        session.Advance(1000); // not a double click
        child->ShowTimeLineBar(FALSE, FALSE);
    }
}

namespace
{
// A hand that moves on only once the program took its last move: each next move is made after
// the one before was handled, as on a real screen, and every window a mouse message went to is
// kept.
struct SteppedHand
{
    std::vector<POINT> moves; // screen points; the last is where the button comes up
    size_t next = 0;
    std::vector<HWND> receivers;
};
SteppedHand* g_steppedHand = nullptr;

LRESULT CALLBACK TakeStep(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    SteppedHand* hand = g_steppedHand;
    if (code == HC_ACTION && wParam == PM_REMOVE && hand && m->message == WM_MOUSEMOVE)
    {
        hand->receivers.push_back(m->hwnd);
        if (hand->next < hand->moves.size())
        {
            const POINT p = hand->moves[hand->next++];
            PlatformInjectMouse(hand->next < hand->moves.size() ? WM_MOUSEMOVE : WM_LBUTTONUP, p,
                                hand->next < hand->moves.size() ? MK_LBUTTON : 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
} // namespace

// While the edge follows the mouse into the view, every move goes to the frame: the view under
// the pointer sees none of them, and the bar ends where the button came up.
TEST_F(TimelineBar, TheFrameKeepsTheMouseWhileTheEdgeIsDraggedOverTheView)
{
    bar->SetAlignment(0x8000);
    child->ShowTimeLineBar(TRUE, FALSE);
    session.Advance(1000);
    HWND wnd = child->GetSafeHwnd();
    const int x = area.Width() / 2;
    const POINT edge{x, ViewRect().bottom + 2};
    session.MoveTo(wnd, edge);
    session.MoveTo(wnd, edge);
    ASSERT_EQ(::GetCapture(), wnd) << "the frame takes the mouse over its edge";
    SteppedHand hand;
    for (int dy : {40, 80, 120, 160})
    {
        POINT p{edge.x, edge.y - dy};
        ::ClientToScreen(wnd, &p);
        hand.moves.push_back(p);
    }
    hand.moves.push_back(hand.moves.back());
    g_steppedHand = &hand;
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, TakeStep, nullptr, ::GetCurrentThreadId());
    POINT down = edge, first{edge.x, edge.y - 20};
    ::ClientToScreen(wnd, &down);
    ::ClientToScreen(wnd, &first);
    PlatformInjectMouse(WM_LBUTTONDOWN, down, 0);
    PlatformInjectMouse(WM_MOUSEMOVE, first, MK_LBUTTON);
    session.PumpUntilIdle();
    ::UnhookWindowsHookEx(hook);
    g_steppedHand = nullptr;
    EXPECT_EQ(hand.next, hand.moves.size()) << "the drag did not take every move";
    ASSERT_GE(hand.receivers.size(), 4u);
    for (size_t i = 0; i < hand.receivers.size(); i++) EXPECT_EQ(hand.receivers[i], wnd) << "move " << i;
    EXPECT_EQ(bar->m_nExtent, area.bottom - zPixel(2) - (edge.y - 160));
    child->ShowTimeLineBar(FALSE, FALSE);
}

// The embedded object's frame: its tab has colour 1, the object sits zPixel(8) inside, and
// closing the only such frame minimizes the main window.
TEST_F(ChildFrames, ClosingTheOnlyEmbeddedObjectFrameMinimizesTheMainWindow)
{
    auto openObject = [this]() -> epEmbedFrame*
    {
        auto* object = new epEmbedFrame;
        if (!object->LoadFrame(105, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, frame, nullptr)) return nullptr;
        object->InitialUpdateFrame(nullptr, TRUE);
        session.PumpUntilIdle();
        return object;
    };
    // Beside a document window, closing the object's frame leaves the main window as it is.
    epDoc* doc = NewProgramDocument();
    ASSERT_NE(doc, nullptr);
    epEmbedFrame* object = openObject();
    ASSERT_NE(object, nullptr);
    ASSERT_EQ(frame->MDIGetActive(), object);
    EXPECT_EQ(object->GetDocTabColor(), xVisualManager::GetInstance()->GetColor(1));
    object->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_FALSE(::IsIconic(hwnd));

    doc->OnCloseDocument();
    session.PumpUntilIdle();
    object = openObject();
    ASSERT_NE(object, nullptr);
    object->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsIconic(hwnd));
}

#include "app/shell/epdocmanager.h"
#include "app/slideshow/epplayview.h"

// A named namespace: the runtime-class macro declares members no test calls, which an anonymous
// one would report as unused.
namespace childframe_test
{
// Notes, when it goes, whether its show was still running.
class FramedPlayView : public epPlayView
{
    DECLARE_DYNCREATE(FramedPlayView)
public:
    ~FramedPlayView() override
    {
        playingAtEnd.push_back(GetStage() && GetStage()->IsPlayerRunning() ? TRUE : FALSE);
    }
    static std::vector<BOOL> playingAtEnd;
};
IMPLEMENT_DYNCREATE(FramedPlayView, epPlayView)
std::vector<BOOL> FramedPlayView::playingAtEnd;
} // namespace childframe_test
using childframe_test::FramedPlayView;

// A document window closing while its slideshow runs stops the show first.
TEST_F(ChildFrames, ClosingAWindowStopsItsSlideshowFirst)
{
    auto* shows = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(epChildFrame), RUNTIME_CLASS(FramedPlayView));
    app.AddDocTemplate(shows);
    ASSERT_NE(shows->OpenDocumentFile(nullptr), nullptr);
    session.PumpUntilIdle();
    auto* child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    auto* play = dynamic_cast<FramedPlayView*>(child->GetActiveView());
    ASSERT_NE(play, nullptr);
    auto* doc = dynamic_cast<epDoc*>(child->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetDocument(), nullptr);
    play->Attach(doc->GetDocument(), 0);
    play->StartPlay(0);
    ASSERT_TRUE(play->GetStage()->IsPlayerRunning());
    FramedPlayView::playingAtEnd.clear();
    child->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
    EXPECT_EQ(FramedPlayView::playingAtEnd, std::vector<BOOL>{FALSE});
}

#include "document/core/eshelper.h"
#include "ui/controls/xsplitterwnd.h"
#include "ui/controls/xwndtooltip.h"

// A document window's client is its splitter, which holds the view and room for a second row;
// the embedded object's frame has one pane and no scroll bars.
TEST_F(ChildFrames, TheViewLivesInTheFramesSplitter)
{
    ASSERT_NE(NewProgramDocument(), nullptr);
    auto* child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetClientWindow(), &child->m_wndSplitter);
    EXPECT_TRUE(child->GetClientWindow()->IsKindOf(RUNTIME_CLASS(xSplitterWnd)));
    EXPECT_EQ(child->m_wndSplitter.GetMaxRowCount(), 2);
    EXPECT_EQ(child->m_wndSplitter.GetMaxColumnCount(), 1);
    EXPECT_EQ(child->m_wndSplitter.GetScrollStyle(), (DWORD)(WS_HSCROLL | WS_VSCROLL));
    CView* view = child->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(child->m_wndSplitter.GetPane(0, 0), view);
    EXPECT_EQ(view->GetParentFrame(), child);
    // The splitter fills the frame's client area.
    CRect client, pane;
    child->GetClientRect(&client);
    child->m_wndSplitter.GetWindowRect(&pane);
    child->ScreenToClient(&pane);
    EXPECT_EQ(pane, client);

    auto* object = new epEmbedFrame;
    CCreateContext context;
    context.m_pNewViewClass = view->GetRuntimeClass();
    context.m_pCurrentDoc = view->GetDocument();
    ASSERT_TRUE(object->LoadFrame(105, WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, frame, &context));
    EXPECT_EQ(object->m_wndSplitter.GetMaxRowCount(), 1);
    EXPECT_EQ(object->m_wndSplitter.GetScrollStyle(), 0u);
    object->DestroyWindow();
    session.PumpUntilIdle();
}

// Idle command updates and cursor messages never reach a document frame's message map; the
// maximised and tracking sizes grow by the borders and the caption.
TEST_F(ChildFrames, AFrameLeavesIdleUpdatesAndCursorsToOthers)
{
    ASSERT_NE(NewProgramDocument(), nullptr);
    auto* child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr);
    LRESULT result = 0;
    EXPECT_FALSE(child->OnWndMsg(WM_IDLEUPDATECMDUI, 1, 0, &result));
    EXPECT_FALSE(child->OnWndMsg(WM_SETCURSOR, (WPARAM)child->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), &result));
    EXPECT_TRUE(child->OnWndMsg(WM_PAINT, 0, 0, &result)) << "other messages go through the map";

    MINMAXINFO info{};
    info.ptMaxSize = {800, 600};
    info.ptMaxTrackSize = {1000, 700};
    child->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&info);
    const int dx = 2 * ::GetSystemMetrics(SM_CXFRAME);
    const int dy = ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(info.ptMaxSize.x, 800 + dx);
    EXPECT_EQ(info.ptMaxSize.y, 600 + dy);
    EXPECT_EQ(info.ptMaxTrackSize.x, 1000 + dx);
    EXPECT_EQ(info.ptMaxTrackSize.y, 700 + dy);
}

// Hovering a tab shows its document's path as the frame's tip, or text 2535 for a document
// that has none; the tip sits on the tab, limited by the strip.
TEST_F(ChildFrames, HoveringATabShowsItsDocumentsPath)
{
    epDoc* first = NewProgramDocument();
    epDoc* second = NewProgramDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    second->SetPathName(Path("lesson.qrd").c_str(), FALSE);
    xDocTabPanel& strip = frame->m_wndDocTabs;
    strip.UpdateStrings(frame->MDIGetActive());
    std::vector<xDocTab*> tabs = TabsOf(strip);
    ASSERT_EQ(tabs.size(), 2u);
    xWndToolTip* tip = frame->GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    tip->hid_tips();
    HWND stripWnd = strip.GetPanelWnd()->GetSafeHwnd();

    // The first move enters the strip's window; the second moves over the tab.
    const zRect r0 = tabs[0]->GetRect();
    session.MoveTo(stripWnd, POINT{r0.left + 4, (r0.top + r0.bottom) / 2});
    session.MoveTo(stripWnd, POINT{r0.left + 4, (r0.top + r0.bottom) / 2});
    session.PumpUntilIdle();
    EXPECT_EQ(tip->GetTipOwner(), tabs[0]);
    const WCHAR* untitled = esHelper::LoadAppString(2535);
    EXPECT_EQ(std::u16string((LPCWSTR)tip->GetTipText()), std::u16string(untitled ? untitled : u""));
    zRect stripRect;
    ::GetWindowRect(stripWnd, &stripRect);
    EXPECT_EQ(tip->GetLimitRect(), stripRect);
    EXPECT_EQ(tip->GetItemRect().left, stripRect.left + r0.left);

    const zRect r1 = tabs[1]->GetRect();
    session.MoveTo(stripWnd, POINT{r1.left + 4, (r1.top + r1.bottom) / 2});
    session.PumpUntilIdle();
    EXPECT_EQ(tip->GetTipOwner(), tabs[1]);
    EXPECT_EQ(std::u16string((LPCWSTR)tip->GetTipText()), std::u16string((LPCWSTR)second->GetPathName()));
}
