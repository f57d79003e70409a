// The view's zoom by every road and its keys: the zoom rule and the steps, fitting, the wheel's
// continuous zoom with held keys on the manual clock, the animated transition between two view
// states, and the keys that page, zoom and nudge, on a document of twenty writing pages.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/dialogs/function/epdlgbztext.h"
#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "app/tests/twolineview.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/core/essettings.h"
#include "document/para/espara.h"
#include "document/segments/eshdim.h"
#include "document/segments/eshl.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegon.h"
#include "document/shapes/esshapeholder.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/canvaspage_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "testsupport/testsupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The keys of the view go to the test's agent; the commands it sends are recorded.
epUIViewAgent* g_agent = nullptr;
WNDPROC g_viewProc = nullptr;
std::vector<UINT> g_commands;

LRESULT CALLBACK Route(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (g_agent && (msg == WM_KEYDOWN || msg == WM_KEYUP))
    {
        if (msg == WM_KEYDOWN)
            g_agent->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        else
            g_agent->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    }
    // Typed characters wait for this message to become text.
    if (g_agent && msg == EPM_FLUSHCHARS) return g_agent->FlushTypedChars();
    if (msg == WM_COMMAND)
    {
        g_commands.push_back(LOWORD(wParam));
        return 0;
    }
    return CallWindowProcW(g_viewProc, hwnd, msg, wParam, lParam);
}

// The agent attached to the document in the view at 100 %, laid out, and the view's keys and
// commands routed to it through Route.
void AttachRouted(epUIViewAgent& agent, epDocument* doc, epDocView* view, HWND hwnd)
{
    agent.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
    agent.SetZoom(100);
    agent.LayoutPages();
    g_agent = &agent;
    g_commands.clear();
    g_viewProc = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Route);
}

// One editor view on a document of writing pages at zoom 100, its keys routed to the agent.
class Zooming : public ::testing::Test, protected viewtest::AgentOnView
{
protected:
    explicit Zooming(int pages = 20)
    {
        ShowWritingPages(pages);
        hwnd = view->GetSafeHwnd();
        AttachRouted(agent, doc, view, hwnd);
        ::SetFocus(hwnd);
        session.PumpUntilIdle();
    }
    ~Zooming() override
    {
        g_agent = nullptr;
        if (::IsWindow(hwnd)) ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)g_viewProc);
        epViewCaret::Release();
    }
    int Pos(int bar) { return ::GetScrollPos(hwnd, bar); }
    int ActivePage() { return agent.GetVolume()->GetActiveVPage() & esVolume::INDEX_MASK; }
    double Now() { return epGetCurrentMoment(); }

    HWND hwnd = nullptr;
};
} // namespace

// ---------------------------------------------------------------- the zoom rule and the steps

TEST(ZoomRule, MagnitudeAtLeastTenFiftyAndBelowExactAboveDownToFiveAndAtMostTheMaximum)
{
    EXPECT_EQ(epUIViewAgent::GetMaxZoom(), zApiGetDIP() * 2500 / 96);
    const struct
    {
        int in, out;
    } cases[] = {{-30, 30}, {7, 10}, {0, 10}, {10, 10}, {50, 50}, {52, 50}, {57, 55}, {100, 100}, {-57, 55}};
    for (const auto& c : cases)
        EXPECT_EQ(epUIViewAgent::ClampViewZoom(c.in), c.out) << c.in;
    EXPECT_EQ(epUIViewAgent::ClampViewZoom(3000), epUIViewAgent::GetMaxZoom());
    EXPECT_EQ(epUIViewAgent::ClampViewZoom(1000000), epUIViewAgent::GetMaxZoom());
    if (zApiGetDIP() == 96)
    {
        EXPECT_EQ(epUIViewAgent::ClampViewZoom(3000), 2500);
    }
}

TEST(ZoomRule, StepsGoThroughTheTableAndAreStoredOnADetachedAgentToo)
{
    const struct
    {
        int from, zoomIn, to;
    } cases[] = {
        {100, 1, 150}, {180, 1, 200}, {900, 1, 1000}, {1200, 1, 1500}, {30, 1, 50},   {75, 1, 100},
        {100, 0, 75},  {200, 0, 150}, {1000, 0, 800}, {90, 0, 75},     {80, 0, 75},   {75, 0, 50},
        {25, 0, 10},   {170, 0, 150}, {150, 0, 100},  {600, 0, 400},   {1700, 0, 1500}, {2000, 0, 1500},
    };
    for (const auto& c : cases)
    {
        epUIViewAgent agent;
        agent.SetZoom(c.from);
        EXPECT_EQ(agent.StepZoom(c.zoomIn), c.to) << c.from << (c.zoomIn ? " in" : " out");
        EXPECT_EQ(agent.GetZoom(), c.to);
    }
    epUIViewAgent agent;
    agent.SetZoom(2400);
    EXPECT_EQ(agent.StepZoom(1), epUIViewAgent::GetMaxZoom());
}

TEST(ZoomRule, AFitOfAnEmptyRectangleIsThreeHundred)
{
    epUIViewAgent agent;
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, 0, 0}, 0), 300);
    EXPECT_EQ(agent.FitZoom(RECT{500, 500, 100, 100}, 100), 300);
    // Percentages below 25 are not applied.
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, 0, 0}, 20), 300);
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, 0, 0}, 50), 150);
}

TEST_F(Zooming, AFitTakesTheSmallerAxisOfTheClientLessTenPixels)
{
    RECT client;
    agent.GetViewClientRect(&client);
    const int w = client.right - client.left - 10, h = client.bottom - client.top - 10;
    // A rectangle of the client's own size in units at zoom 100 fits at 100.
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 100, h * 100}, 0), 100);
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 100, h * 50}, 0), 100);
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 50, h * 100}, 0), 100);
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 50, h * 50}, 0), 200);
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 50, h * 50}, 90), 180);
    // Only a width: the height's 300 is the smaller.
    EXPECT_EQ(agent.FitZoom(RECT{0, 0, w * 10, 0}, 0), 300);
}

TEST_F(Zooming, TheZoomCommandKeepsTheClientCentreAndTheTurnScale)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT centre{client.right / 2, client.bottom / 2};
    ::SetScrollPos(hwnd, SB_VERT, 3000, FALSE);
    const POINT before = agent.ClientToDoc(centre, -1);
    EXPECT_EQ(agent.SetZoomCommand(203), 203);
    EXPECT_EQ(agent.GetZoom(), 200);
    const POINT after = agent.ClientToDoc(centre, -1);
    EXPECT_LE(std::abs(after.x - before.x), 100);
    EXPECT_LE(std::abs(after.y - before.y), 100);
    // The explicit zoom is remembered negated, so a focus does not take it back.
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    EXPECT_EQ(rotation->GetTurnScale(300), -200);
}

TEST_F(Zooming, OutsideSinglePageModeAFitBelowTheNaturalSizeShowsTheNaturalSize)
{
    // The frame grows until the paper fits at 80.
    CFrameWnd* frame = view->GetParentFrame();
    int fit = 0;
    for (int height = 600; height < 1400 && fit != 80; height += 4)
    {
        ::SetWindowPos(frame->GetSafeHwnd(), nullptr, 0, 0, 1400, height, SWP_NOZORDER | SWP_NOMOVE);
        session.PumpUntilIdle();
        fit = agent.ComputeFitZoom(0, 0);
    }
    ASSERT_EQ(fit, 80);
    ASSERT_LT(fit, zPixel(100));
    EXPECT_EQ(agent.ApplyFitZoom(), 0);
    EXPECT_EQ(agent.GetZoom(), zPixel(100));

    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    EXPECT_EQ(agent.ApplyFitZoom(), 1);
    EXPECT_EQ(agent.GetZoom(), 80);
}

TEST_F(Zooming, ZoomToFitShowsTheWholeActivePaperAtItsCentre)
{
    const RECT paper = doc->get_ppl()->GetPaperRect(-1);
    const int fit = agent.FitZoom(paper, 100);
    agent.ZoomToFit();
    EXPECT_EQ(agent.GetZoom(), fit);
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT shown = agent.DocToClient(POINT{(paper.left + paper.right) / 2, (paper.top + paper.bottom) / 2}, -1);
    EXPECT_LE(std::abs(shown.x - client.right / 2), 10);
    EXPECT_LE(std::abs(shown.y - client.bottom / 2), 10);
    // Nothing while the mouse is locked.
    agent.SetZoom(300);
    agent.SetMouseLock(1);
    agent.ZoomToFit();
    EXPECT_EQ(agent.GetZoom(), 300);
    agent.SetMouseLock(0);
}

// ---------------------------------------------------------------- the wheel's continuous zoom

TEST(WheelZoom, EachPassStepsBySquareOfTheZoomAndAStopSnapsToFive)
{
    const int max = epUIViewAgent::GetMaxZoom();
    const struct
    {
        int zoom, d, held, previous, next;
    } cases[] = {
        {100, 1, 1, 1, 103},   {103, 1, 1, 1, 106},  {100, -1, 1, -1, 97}, {12, -1, 1, -1, 11},
        {10, -1, 1, -1, 10},   {max - 2, 1, 1, 1, max},
        // A reverse notch stops the zoom on a multiple of 5, past it when it was zooming in.
        {103, 0, 1, 1, 105},   {103, 0, 1, -1, 100}, {103, 1, 0, 1, 105},  {97, -1, 0, -1, 95},
        {100, 0, 1, 1, 100},   {47, 0, 1, 1, 47},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epUIViewAgent::NextWheelZoom(c.zoom, c.d, c.held, c.previous), c.next)
            << c.zoom << " d " << c.d << " held " << c.held << " previous " << c.previous;
}

TEST_F(Zooming, AltHeldZoomsInByTheWheelAndAReverseNotchStopsOnAMultipleOfFive)
{
    // The turn that started the zoom, then one notch back; Alt's release never arrives.
    session.KeyDown(VK_MENU);
    ::PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    ::PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)-WHEEL_DELTA), 0);
    const double start = Now();
    agent.WheelZoomLoop(1);
    const double took = Now() - start;
    // 100 -> 103 on the first pass, 105 when the reverse notch stopped it.
    EXPECT_EQ(agent.GetZoom(), 105);
    // The lost release ends the loop a minute after the last turn, the lock cleared.
    EXPECT_GE(took, 60.0);
    EXPECT_LT(took, 61.0);
    EXPECT_EQ(agent.GetMouseLock(), 0);
    EXPECT_NE(::GetCapture(), hwnd);
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, hwnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_NOREMOVE));
    session.KeyUp(VK_MENU);
}

TEST_F(Zooming, TheWheelLoopEndsOnTheFirstPassWhenNothingIsHeldOrEscapeIs)
{
    auto expectEndsAtOnce = [&](const char* when)
    {
        const double start = Now();
        agent.WheelZoomLoop(1);
        EXPECT_LT(Now() - start, 0.2) << when;
        EXPECT_EQ(agent.GetZoom(), 100) << when;
        EXPECT_EQ(agent.GetMouseLock(), 0) << when;
    };
    expectEndsAtOnce("nothing held");

    session.KeyDown(VK_MENU);
    session.KeyDown(VK_ESCAPE);
    ::PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    expectEndsAtOnce("Escape held");
    session.KeyUp(VK_ESCAPE);
    session.KeyUp(VK_MENU);
}

// ---------------------------------------------------------------- animated transitions

TEST_F(Zooming, AShiftBelowFourHundredIsNotAnimatedAndAZoomLastsPointEightSeconds)
{
    epUIViewAgent::ViewState from{};
    agent.CaptureViewState(from);
    EXPECT_EQ(from.zoom, 100);
    EXPECT_EQ(from.page, 0);

    epUIViewAgent::ViewState to = from;
    to.centre.y += 300;
    double start = Now();
    EXPECT_EQ(agent.AnimateViewTransition(from, to), 0);
    EXPECT_EQ(Now() - start, 0.0);
    EXPECT_EQ(agent.GetMouseLock(), 0);

    agent.CaptureViewState(from);
    to = from;
    to.zoom = 200;
    to.centre.y += 5000;
    start = Now();
    EXPECT_EQ(agent.AnimateViewTransition(from, to), 1);
    const double took = Now() - start;
    EXPECT_GE(took, 0.8);
    EXPECT_LT(took, 0.8 + 0.05);
    EXPECT_EQ(agent.GetZoom(), 200);
    EXPECT_EQ(agent.GetMouseLock(), 0);
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    EXPECT_TRUE(rotation->IsIdentity());
}

TEST_F(Zooming, ATurnWithTheZoomLastsOneSecondAndEndsAtTheTargetAngle)
{
    epUIViewAgent::ViewState from{};
    agent.CaptureViewState(from);
    epUIViewAgent::ViewState to = from;
    to.zoom = 150;
    to.angle = 30.0f;
    to.centre.y += 2000;
    const double start = Now();
    EXPECT_EQ(agent.AnimateViewTransition(from, to), 1);
    const double took = Now() - start;
    EXPECT_GE(took, 1.0);
    EXPECT_LT(took, 1.05);
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    EXPECT_FLOAT_EQ(rotation->GetAngle(), 30.0f);
    EXPECT_EQ(agent.GetZoom(), 150);
    EXPECT_EQ(agent.GetMouseLock(), 0);
}

// ---------------------------------------------------------------- the zoom rectangle

TEST_F(Zooming, ARubberZoomToAPointChangesNothing)
{
    const int pos = Pos(SB_VERT);
    // The button is already up: the band never grew.
    EXPECT_EQ(agent.ZoomToRectangle(100, 100, 1), 1);
    EXPECT_EQ(agent.GetZoom(), 100);
    EXPECT_EQ(Pos(SB_VERT), pos);
    EXPECT_NE(::GetCapture(), hwnd);
}

TEST_F(Zooming, ARubberBandZoomsOntoItsRectangleAndALostReleaseEndsIt)
{
    const POINT from{100, 100}, to{300, 250};
    const POINT a = agent.ClientToDoc(from, -1), b = agent.ClientToDoc(to, -1);
    const int expected = agent.FitZoom(RECT{a.x, a.y, b.x, b.y}, 90);
    ASSERT_GT(expected, 100);
    POINT screenFrom = from, screenTo = to;
    ::ClientToScreen(hwnd, &screenFrom);
    ::ClientToScreen(hwnd, &screenTo);
    ::SetCursorPos(screenFrom.x, screenFrom.y);
    PlatformInjectMouse(WM_LBUTTONDOWN, screenFrom, 0);
    ::SetCursorPos(screenTo.x, screenTo.y);
    // The release never comes: the band ends a minute after the mouse last moved.
    const double start = Now();
    EXPECT_EQ(agent.ZoomToRectangle(from.x, from.y, 1), 1);
    EXPECT_GE(Now() - start, 60.0);
    EXPECT_EQ(agent.GetZoom(), expected);
    EXPECT_EQ(agent.GetMouseLock(), 0);
    // The rectangle's centre is at the client's centre.
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT shown = agent.DocToClient(POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, -1);
    EXPECT_LE(std::abs(shown.x - client.right / 2), 3);
    EXPECT_LE(std::abs(shown.y - client.bottom / 2), 3);
    PlatformInjectMouse(WM_LBUTTONUP, screenTo, 0);
    session.PumpUntilIdle();
}

// ---------------------------------------------------------------- keys

TEST_F(Zooming, EqualsAndMinusZoomOneStepWithoutAnEditController)
{
    session.Key(187);
    EXPECT_EQ(agent.GetZoom(), 150);
    session.Key(187);
    EXPECT_EQ(agent.GetZoom(), 200);
    session.KeyDown(189);
    EXPECT_EQ(agent.GetZoom(), 150);
    EXPECT_EQ(agent.GetLastKey(), 189u);
    // The release passes the key on and clears it.
    session.KeyUp(189);
    EXPECT_EQ(agent.GetLastKey(), 0u);
}

TEST_F(Zooming, PageDownScrollsOnePageAndActivatesThePageAtTheTopLeft)
{
    int mapMode = 0;
    SIZE total{}, page{}, line{};
    view->GetDeviceScrollSizes(mapMode, total, page, line);
    ASSERT_GT(page.cy, 0);
    const int before = Pos(SB_VERT);
    EXPECT_EQ(ActivePage(), 0);
    // A paper is taller than the client: the third page down shows the second paper at the top.
    for (int i = 1; i <= 3; i++)
    {
        session.Key(VK_NEXT);
        EXPECT_EQ(Pos(SB_VERT) - before, i * page.cy);
        const POINT corner = agent.ClientToDoc(POINT{0, 0}, -1);
        EXPECT_EQ(agent.GetVPageAtPoint(corner) & esVolume::INDEX_MASK, ActivePage()) << i;
    }
    EXPECT_EQ(ActivePage(), 1);
    // Page Up goes back.
    session.Key(VK_PRIOR);
    EXPECT_EQ(Pos(SB_VERT) - before, 2 * page.cy);
    EXPECT_EQ(ActivePage(), 0);
}

TEST_F(Zooming, CtrlPageDownShowsTheNextPaperAndEndTheLast)
{
    session.Key(VK_NEXT, ui::kCtrl);
    EXPECT_EQ(ActivePage(), 1);
    session.Key(VK_NEXT, ui::kCtrl);
    EXPECT_EQ(ActivePage(), 2);
    session.Key(VK_PRIOR, ui::kCtrl);
    EXPECT_EQ(ActivePage(), 1);
    session.Key(VK_END);
    EXPECT_EQ(ActivePage(), 19);
    session.Key(VK_NEXT, ui::kCtrl);
    EXPECT_EQ(ActivePage(), 19);
    session.Key(VK_HOME);
    EXPECT_EQ(ActivePage(), 0);
}

TEST_F(Zooming, InSinglePageModeHomeOnTheFirstAndPageDownOnTheLastChangeNothing)
{
    doc->SetViewType(ES_HDR_SINGLE_PAGE);
    esPageList* list = doc->get_ppl();
    agent.LayoutPages();
    session.PumpUntilIdle();
    ASSERT_EQ(list->GetActivePPage(), 0);
    ASSERT_EQ(list->GetPaperCount(), 20);
    const int layouts = agent.GetPaperLayoutCount();
    session.Key(VK_HOME);
    EXPECT_EQ(list->GetActivePPage(), 0);
    EXPECT_EQ(agent.GetPaperLayoutCount(), layouts);

    session.Key(VK_NEXT);
    EXPECT_EQ(list->GetActivePPage(), 1);
    session.Key(VK_END);
    const int last = list->GetActivePPage();
    EXPECT_EQ(last, 19);
    const int layoutsAtEnd = agent.GetPaperLayoutCount();
    session.Key(VK_NEXT);
    EXPECT_EQ(list->GetActivePPage(), last);
    EXPECT_EQ(agent.GetPaperLayoutCount(), layoutsAtEnd);
    session.Key(VK_PRIOR);
    EXPECT_EQ(list->GetActivePPage(), 18);
}

namespace
{
// The view on a page with a drawing canvas besides its own: the drawing is the active canvas.
class Nudging : public Zooming
{
protected:
    Nudging() : Zooming(1)
    {
        doc->get_ppl()->Add(page);
        page->canvases.Append(box);
        box->SetOffset(10000, 0);
        doc->AdjustLayoutPages(1);
        doc->get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
        agent.LayoutPages();
        box->SetActive();
        session.PumpUntilIdle();
    }
    POINT Origin()
    {
        Gdiplus::Matrix m;
        box->GetMatrix(&m);
        float e[6];
        m.GetElements(e);
        return POINT{(LONG)std::lround(e[4]), (LONG)std::lround(e[5])};
    }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
    canvastest::CanvasPage* page = new canvastest::CanvasPage;
    esCanvas* box = new esCanvas(4000, 3000);
};
} // namespace

TEST_F(Nudging, ArrowsMoveTheSelectionByTheGridStepCtrlATenthShiftOnePixelAsOneUndoStep)
{
    ASSERT_EQ(agent.GetActiveCanvas(), box);
    const POINT start = Origin();
    const int steps = Steps();
    session.Key(VK_RIGHT);
    EXPECT_EQ(Origin().x - start.x, 400);
    session.Key(VK_DOWN, ui::kCtrl);
    EXPECT_EQ(Origin().y - start.y, 40);
    session.Key(VK_LEFT, ui::kShift);
    EXPECT_EQ(Origin().x - start.x, 400 - 10000 / agent.GetZoom());
    session.Key(VK_UP);
    EXPECT_EQ(Origin().y - start.y, 40 - 400);
    // The run of nudges is one step: one undo takes all of them back.
    EXPECT_EQ(Steps(), steps + 1);
    agent.UndoRedo(1);
    EXPECT_EQ(Origin().x, start.x);
    EXPECT_EQ(Origin().y, start.y);
}

TEST_F(Nudging, SpaceShortcutsOfTheCanvasAreSentAsCommands)
{
    const struct
    {
        UINT key, command;
    } cases[] = {{'A', 33312}, {'C', 1092}, {'G', 32875}, {'S', 34676}, {220, 34512}};
    for (const auto& c : cases)
    {
        g_commands.clear();
        agent.OnSpaceShortcut(c.key);
        ASSERT_EQ(g_commands.size(), 1u) << c.key;
        EXPECT_EQ(g_commands[0], c.command);
    }
    g_commands.clear();
    agent.OnSpaceShortcut('B');
    EXPECT_TRUE(g_commands.empty());
}

TEST_F(Zooming, SaveReplacesTheFileOnlyWhenTheWholeDocumentWasWritten)
{
    testsupport::TempDir dir("zoomsave");
    dir.Write("doc.eml", "old");
    const zwstr path(dir.Path("doc.eml").c_str());
    // A folder that takes no new file: the old one stays.
    ::chmod(dir.path().c_str(), 0500);
    if (::access(dir.path().c_str(), W_OK) != 0) // not when running with every permission
    {
        EXPECT_EQ(agent.SaveDocumentToFile(path, 0), 0);
        EXPECT_EQ(dir.Read("doc.eml"), "old");
    }
    ::chmod(dir.path().c_str(), 0700);
    // Without a document nothing is written.
    epUIViewAgent detached;
    EXPECT_EQ(detached.SaveDocumentToFile(path, 0), 0);
    EXPECT_EQ(dir.Read("doc.eml"), "old");
    // A whole save replaces it.
    EXPECT_EQ(agent.SaveDocumentToFile(path, 0), 1);
    const std::string saved = dir.Read("doc.eml");
    EXPECT_NE(saved, "old");
    EXPECT_FALSE(saved.empty());
}

namespace
{
// A view whose document's controller edits a body of two paragraphs, the caret after "a".
class EditingKeys : public viewtest::TwoLineView
{
protected:
    EditingKeys()
    {
        OpenView();
        AttachRouted(agent, doc, view, hwnd);
        EditBodyAt(1);
    }
    ~EditingKeys() override
    {
        g_agent = nullptr;
        if (::IsWindow(hwnd)) ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)g_viewProc);
        doc->GetTextUI()->SetTextUI(nullptr);
        esSetting::m_Options.Options1 = savedOptions;
        epViewCaret::Release();
    }
    std::u16string First() { return linetest::Text(*body.First()); }

    epUIViewAgent agent;
};
} // namespace

TEST_F(EditingKeys, DeleteWithShiftOrCtrlLeavesTheTextAlone)
{
    session.Key(VK_DELETE, ui::kShift);
    EXPECT_EQ(First(), u"abc");
    session.Key(VK_DELETE, ui::kCtrl);
    EXPECT_EQ(First(), u"abc");
    session.Key(VK_DELETE);
    EXPECT_EQ(First(), u"ac");
}

TEST_F(EditingKeys, TheZoomKeysGoToTheTextWhileItIsEdited)
{
    session.Key(187);
    session.Key(189);
    EXPECT_EQ(agent.GetZoom(), 100);
}

TEST_F(EditingKeys, WithTheOptionAQuickSpaceIsTypedAndASlowOneSwitchesTheInputMode)
{
    esSetting::m_Options.Options1 |= 1024;
    ui->CancelSel(ePos(body.First(), 3, ES_TRIM_NORMAL));
    // Space held for the time after a second's rest: the key state while it was down.
    auto spaceHeld = [&](int ms)
    {
        session.Advance(1000);
        agent.OnKeyDown(VK_SPACE, 1, 0);
        const int state = ui->m_keyTimes.nSpaceState;
        session.Advance(ms);
        agent.OnKeyUp(VK_SPACE, 1, 0);
        session.PumpUntilIdle();
        return state;
    };
    ASSERT_EQ(spaceHeld(150), 2);
    EXPECT_EQ(First(), u"abc ");

    const int mode = ui->GetInputMode();
    ASSERT_EQ(spaceHeld(250), 2);
    EXPECT_EQ(First(), u"abc ") << "a slow Space is not typed";
    EXPECT_NE(ui->GetInputMode(), mode);
    EXPECT_EQ(ui->m_keyTimes.dwFirstPress, 0u);
}

TEST_F(EditingKeys, ACompositionOfAnInputMethodNotAtTheCaretSwallowsTheKeys)
{
    const WORD language = LOWORD((ULONG_PTR)::GetKeyboardLayout(0));
    // A layout without an input method of its own: no composition at the caret.
    PlatformSetInputLanguage(0x0409);
    session.PumpUntilIdle();
    ASSERT_EQ(::ImmGetProperty(::GetKeyboardLayout(0), IGP_PROPERTY) & IME_PROP_AT_CARET, 0u);
    ui->GetCompGroup()->StartComosition(ui->GetCompGroup()->GetCaretKind());
    agent.OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(agent.GetLastKey(), 0u);
    EXPECT_EQ(ui->caret().Pos(), 1) << "the composition had the key";
    ui->GetCompGroup()->EndCompsition();
    agent.OnKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(agent.GetLastKey(), (UINT)VK_RIGHT);
    EXPECT_EQ(ui->caret().Pos(), 2);
    PlatformSetInputLanguage(language);
    session.PumpUntilIdle();
}

TEST_F(EditingKeys, SpaceShortcutsOfTheTextAreSentAsCommands)
{
    const struct
    {
        UINT key, command;
    } cases[] = {{'A', 34250}, {'B', 5494}, {220, 33637}, {VK_BACK, 32865}, {'Y', 34281}, {192, 34282}};
    for (const auto& c : cases)
    {
        g_commands.clear();
        agent.OnSpaceShortcut(c.key);
        ASSERT_EQ(g_commands.size(), 1u) << c.key;
        EXPECT_EQ(g_commands[0], c.command) << c.key;
    }
    // Through the keyboard: A pressed while Space is held.
    g_commands.clear();
    ui->m_keyTimes.nSpaceState = 2;
    session.KeyDown(VK_SPACE);
    ui->m_keyTimes.nSpaceState = 2;
    session.Key('A');
    session.KeyUp(VK_SPACE);
    EXPECT_EQ(g_commands, (std::vector<UINT>{34250}));
    EXPECT_EQ(First(), u"abc");
}

TEST_F(Zooming, SpaceReleasedInTheEmbeddedViewWithNothingSelectedClosesIt)
{
    // The embedded view's own agent: it goes with its view.
    epDocView* embedded = viewtest::MakeView(700);
    HWND frame = embedded->GetParentFrame()->GetSafeHwnd();
    epUIViewAgent* inPlace = embedded->GetAgent();
    ASSERT_EQ(inPlace->Attach(doc, new epMFCWnd(embedded), EP_VIEW_EMBEDDED), 1);
    ui::Spy spy(frame);
    inPlace->OnKeyUp(VK_SPACE, 1, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(spy.Filtered({WM_CLOSE}).size(), 1u);
    EXPECT_FALSE(::IsWindow(frame));
}

// ---------------------------------------------------------------- focus targets

TEST_F(Nudging, GuideLinePointsAreFourUnitsEachFromTheOriginAndReversedAxesFlip)
{
    esRefLine* lines = box->GetRefLine();
    ASSERT_EQ(doc->get_ppl()->GetRefLine(), lines);
    lines->SetOrigin(1000, 2000);
    const struct
    {
        DWORD flags;
        int a, b;
        POINT out;
    } cases[] = {
        {0, 1, 1, {1004, 2004}},    {0, 0, 0, {1000, 2000}},     {ES_REFLINE_X_REVERSED, 1, 0, {996, 2000}},
        {ES_REFLINE_Y_REVERSED, 1, 1, {1004, 1996}}, {ES_REFLINE_X_REVERSED | ES_REFLINE_Y_REVERSED, -2, 3, {1008, 1988}},
    };
    for (const auto& c : cases)
    {
        // A specified origin (kind 5): the point itself, not a corner of the page.
        lines->SetRefLine(c.flags | ES_REFLINE_ORG_CUSTOM);
        const POINT p = agent.RefLineToDoc(c.a, c.b);
        EXPECT_EQ(p.x, c.out.x) << c.flags << " " << c.a << "," << c.b;
        EXPECT_EQ(p.y, c.out.y) << c.flags << " " << c.a << "," << c.b;
    }
}

TEST_F(Zooming, WithNothingFocusedAModeKeepsTheZoomOrIsTheZoomAndModeOneFitsThePage)
{
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    epUIViewAgent::ViewState from{};
    agent.CaptureViewState(from);
    from.angle = 12.0f;
    epUIViewAgent::ViewState to{};
    EXPECT_EQ(agent.ComputeFocusTarget(0, 0, from, to, 0), 0);
    EXPECT_EQ(to.zoom, 100);
    EXPECT_EQ(to.angle, 0.0f) << "a focus always stands the page upright";
    EXPECT_EQ(to.centre.y, from.centre.y);
    EXPECT_EQ(agent.ComputeFocusTarget(150, 0, from, to, 0), 150);
    EXPECT_EQ(to.zoom, 150);

    // Mode 1 after a zoom command: the turn scale holds no zoom to return to, so the page fit
    // (or the width fit when that is larger) is the target, centred on the paper.
    agent.SetZoomCommand(100);
    const int w = agent.ComputeFitZoom(1, 0), p = agent.ComputeFitZoom(0, 0);
    int expected = w < p ? p : w;
    if (expected == 100) expected = zPixel(100);
    EXPECT_EQ(agent.ComputeFocusTarget(1, 0, from, to, 0), 1);
    EXPECT_EQ(to.zoom, expected);
    if (p >= expected)
    {
        EXPECT_EQ(to.centre.x, from.rotationCentre.x);
        EXPECT_EQ(to.centre.y, from.rotationCentre.y);
    }
    EXPECT_LT(rotation->GetTurnScale(1000), 10) << "the turn scale is switched off";
}

TEST_F(Nudging, AFocusedBoxIsFittedAtSeventyPerCentAndTheZoomItLeftIsKeptForTheWayBack)
{
    ASSERT_FALSE(box->IsFixed());
    box->SetFocus();
    ASSERT_TRUE(box->IsFocused());
    esPageRotation* rotation = doc->get_ppl()->GetPageRotation();
    rotation->SetTurnScale(0);
    epUIViewAgent::ViewState from{};
    agent.CaptureViewState(from);
    epUIViewAgent::ViewState to{};
    EXPECT_EQ(agent.ComputeFocusTarget(1, 1, from, to, 0), 1);
    // The focused box is the page list's focus object: fitted with the focus margin.
    const RECT frame = box->GetFrameRect();
    zRect grown = frame;
    grown.InflateRect(400, 400);
    EXPECT_EQ(to.zoom, agent.FitZoom(grown, 70));
    ASSERT_GT(to.zoom, 100);
    Gdiplus::Point centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    box->ToExternal(&centre, 1);
    EXPECT_LE(std::abs(to.centre.x - centre.X), 1);
    EXPECT_LE(std::abs(to.centre.y - centre.Y), 1);
    EXPECT_EQ(rotation->GetTurnScale(1000), 100) << "the zoom before the focus";
}

TEST_F(Nudging, ATurnedBoxWithTheFocusIsTurnedUprightAndFilledByTheTransition)
{
    const RECT frame = box->GetFrameRect();
    box->matrix()->RotateAt(30.0f, Gdiplus::PointF((frame.left + frame.right) / 2.0f, (frame.top + frame.bottom) / 2.0f));
    box->SetFocus();
    esPageList* list = doc->get_ppl();
    esPageRotation* rotation = list->GetPageRotation();
    // The probe takes the focus over and leaves the turn to the transition.
    EXPECT_EQ(rotation->UpdateFocusObject(1), 1);
    ASSERT_EQ(rotation->GetFocusObj(), box);
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_EQ(list->GetFocusObject(box, 1), box);
    esCanvas loose(100, 100);
    EXPECT_EQ(list->GetFocusObject(&loose, 1), box) << "the key picks only an active shape holder";

    epUIViewAgent::ViewState from{};
    agent.CaptureViewState(from);
    epUIViewAgent::ViewState to{};
    EXPECT_EQ(agent.ComputeFocusTarget(1, 1, from, to, 0), 1);
    EXPECT_NEAR(to.angle, -30.0f, 0.01f);
    zRect grown = box->GetFrameRect();
    grown.InflateRect(400, 400);
    EXPECT_EQ(to.zoom, agent.FitZoom(grown, 70));
    Gdiplus::Matrix m;
    box->GetMatrix(&m);
    Gdiplus::PointF c((grown.left + grown.right) / 2.0f, (grown.top + grown.bottom) / 2.0f);
    m.TransformPoints(&c, 1);
    EXPECT_LE(std::abs(to.centre.x - c.X), 1.0f);
    EXPECT_LE(std::abs(to.centre.y - c.Y), 1.0f);

    // The focus shows the page turned.
    rotation->SetFocusState(1);
    const double start = Now();
    EXPECT_EQ(agent.AnimateViewTransition(from, to), 1);
    EXPECT_GE(Now() - start, 1.0) << "a turn takes the whole second";
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);
    EXPECT_EQ(agent.GetZoom(), to.zoom);
    // The box's centre stands at the client's centre, its top edge level.
    RECT client;
    ::GetClientRect(hwnd, &client);
    const POINT shown = agent.DocToClient(POINT{(LONG)c.X, (LONG)c.Y}, -1);
    EXPECT_LE(std::abs(shown.x - client.right / 2), 3);
    EXPECT_LE(std::abs(shown.y - client.bottom / 2), 3);
    Gdiplus::PointF edge[2] = {{(float)frame.left, (float)frame.top}, {(float)frame.right, (float)frame.top}};
    m.TransformPoints(edge, 2);
    const POINT a = agent.DocToClient(POINT{(LONG)edge[0].X, (LONG)edge[0].Y}, -1);
    const POINT b = agent.DocToClient(POINT{(LONG)edge[1].X, (LONG)edge[1].Y}, -1);
    EXPECT_LE(std::abs(a.y - b.y), 2);
}

// The view follows the focus: a box turned by 30 degrees that takes the focus (here by the
// choice of a drawing tool, which focuses the active canvas) turns the page upright; nothing
// more happens while the focus stays, nothing at all while an undo step is open, and the page
// stands as before once the focus goes to the page layer.
TEST_F(Nudging, TheFocusOnATurnedBoxTurnsThePageUprightAndItsLeavingTurnsItBack)
{
    const RECT frame = box->GetFrameRect();
    const Gdiplus::PointF mid((frame.left + frame.right) / 2.0f, (frame.top + frame.bottom) / 2.0f);
    box->matrix()->RotateAt(30.0f, mid);
    esPageList* list = doc->get_ppl();
    esPageRotation* rotation = list->GetPageRotation();
    ASSERT_FALSE(box->IsFocused());
    // The page's turn in degrees, within (-180, 180].
    auto pageAngle = [&] {
        Gdiplus::Matrix m;
        agent.GetPageMatrix(&m, agent.GetVolume()->GetActiveVPage());
        const double a = std::fmod(epCalcAngle(&m), 360.0);
        return a > 180.0 ? a - 360.0 : a <= -180.0 ? a + 360.0 : a;
    };
    const double before = pageAngle();

    ASSERT_TRUE(agent.SetActiveTool(1100, 1));
    ASSERT_TRUE(box->IsFocused());
    EXPECT_EQ(rotation->GetFocusObj(), box);
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);
    EXPECT_NEAR(pageAngle() - before, -30.0, 0.05) << "the page's transform turns";
    // The box's top edge stands level on the screen.
    Gdiplus::Matrix m;
    box->GetMatrix(&m);
    Gdiplus::PointF edge[2] = {{(float)frame.left, (float)frame.top}, {(float)frame.right, (float)frame.top}};
    m.TransformPoints(edge, 2);
    const POINT a = agent.DocToClient(POINT{(LONG)edge[0].X, (LONG)edge[0].Y}, -1);
    const POINT b = agent.DocToClient(POINT{(LONG)edge[1].X, (LONG)edge[1].Y}, -1);
    EXPECT_GT(b.x - a.x, 10);
    EXPECT_LE(std::abs(a.y - b.y), 2);

    // The same focus again: no transition.
    double start = Now();
    EXPECT_EQ(agent.UpdateFocusObject(0, 0), 0);
    EXPECT_LT(Now() - start, 0.5);
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);

    // The focus goes to the page layer, which never turns. While an undo step is open the
    // page rotation does not even take the new focus over.
    agent.SetActiveTool(0, 1);
    esCanvas* layer = box->GetFixedCanvas();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(layer->SetFocus());
    ASSERT_TRUE(agent.OnBeginModify(1));
    EXPECT_EQ(agent.UpdateFocusObject(0, 0), 0);
    EXPECT_EQ(rotation->GetFocusObj(), box);
    EXPECT_NEAR(rotation->GetAngle(), -30.0f, 0.01f);
    agent.OnEndModify(0, 0);
    // Then the page stands upright as before.
    start = Now();
    EXPECT_EQ(agent.UpdateFocusObject(0, 0), 1);
    EXPECT_GE(Now() - start, 0.5) << "the turn back is animated";
    EXPECT_NEAR(rotation->GetAngle(), 0.0f, 0.01f);
    EXPECT_TRUE(rotation->IsIdentity());
    EXPECT_NEAR(pageAngle(), before, 0.05);
}

// ---------------------------------------------------------------- the rubber band

TEST_F(Zooming, TheRubberBandInvertsItsRectangleAndTakesItAwayAgain)
{
    agent.RedrawNow();
    session.PumpUntilIdle();
    const ui::Image before = session.Snapshot(hwnd);
    ASSERT_TRUE(before.valid());
    const POINT a = agent.ClientToDoc(POINT{60, 50}, -1), b = agent.ClientToDoc(POINT{260, 170}, -1);
    RECT out{};
    agent.TrackRubberRect(&out, a, 0, nullptr);
    EXPECT_EQ(::GetCapture(), hwnd);
    const RECT moved = agent.TrackRubberRect(&out, b, 1, nullptr);
    EXPECT_EQ(moved.left, a.x);
    EXPECT_EQ(moved.top, a.y);
    EXPECT_EQ(moved.right, b.x);
    EXPECT_EQ(moved.bottom, b.y);
    EXPECT_EQ(out.right, b.x);
    const ui::Image drawn = session.Snapshot(hwnd);
    RECT window;
    ::GetWindowRect(hwnd, &window);
    POINT origin{0, 0};
    ::ClientToScreen(hwnd, &origin);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    // Along the band's left edge some pixels changed; inside it none did.
    int changedEdge = 0, changedInside = 0;
    for (int y = 55; y < 165; y++)
    {
        changedEdge += drawn.Pixel(60 + dx, y + dy) != before.Pixel(60 + dx, y + dy);
        changedInside += drawn.Pixel(160 + dx, y + dy) != before.Pixel(160 + dx, y + dy);
    }
    EXPECT_GT(changedEdge, 20);
    EXPECT_EQ(changedInside, 0);
    agent.TrackRubberRect(&out, b, 2, nullptr);
    EXPECT_NE(::GetCapture(), hwnd);
    const ui::Image after = session.Snapshot(hwnd);
    int left = 0;
    for (int y = 55; y < 165; y++) left += after.Pixel(60 + dx, y + dy) != before.Pixel(60 + dx, y + dy);
    EXPECT_EQ(left, 0) << "the band is gone";
}

// ---------------------------------------------------------------- edit handles and Space

namespace
{
// A path of three pieces round a triangle whose end comes back to its start, on the box.
esShapePath* MakeTriangle(esCanvas* box)
{
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(zPoint(0, 0), zPoint(1000, 0)), 1);
    path->AddSegObject(new esSegGon(zPoint(1000, 0), zPoint(1000, 1000)), 1);
    path->AddSegObject(new esSegGon(zPoint(1000, 1000), zPoint(0, 0)), 1);
    box->AddItem(path, 1);
    return path;
}
} // namespace

TEST_F(Nudging, HandleStatesTellWhetherTheSelectedHandleConnectsOrBreaks)
{
    for (int q = 0; q < 5; q++) EXPECT_EQ(agent.GetAcmeConnectState(q), 0) << "no handles: " << q;
    esShapePath* path = MakeTriangle(box);
    box->SetSelObj(path, 3);
    box->SetFocus();
    ASSERT_NE(box->GetAcmeList(), nullptr);
    path->RecalcLayout();
    // Handles are picked in the box's own coordinates.
    const zPoint start(0, 0), corner(1000, 0);
    // The start and the end together: the path can be closed there.
    ASSERT_EQ(box->SelectAcmeByPoint(start, 1, 0), 1);
    EXPECT_EQ(agent.GetAcmeConnectState(0), 1);
    EXPECT_EQ(agent.GetAcmeConnectState(1), 1);
    EXPECT_EQ(agent.GetAcmeConnectState(2), 1);
    EXPECT_EQ(agent.GetAcmeConnectState(3), 0);
    EXPECT_EQ(agent.GetAcmeConnectState(4), 0);
    // A corner inside the path: it can be broken, not connected.
    ASSERT_EQ(box->SelectAcmeByPoint(corner, 1, 0), 1);
    EXPECT_EQ(agent.GetAcmeConnectState(1), 0);
    EXPECT_EQ(agent.GetAcmeConnectState(3), 1);
}

TEST_F(Nudging, SpaceAloneOnASelectedShapeOpensItsStyleAndWithAVertexSelectedItDoesNot)
{
    esShapePath* path = MakeTriangle(box);
    box->SetSelObj(path, 3);
    box->SetFocus();
    int opened = 0;
    session.OnModal(IDD_EPDLGOBJPROPERTY, [&](HWND) {
        opened++;
        session.Click(IDCANCEL);
    });
    session.Advance(1000);
    session.Key(VK_SPACE);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_EQ(opened, 1);

    path->RecalcLayout();
    ASSERT_EQ(box->SelectAcmeByPoint(zPoint(0, 0), 1, 0), 1);
    session.Advance(1000);
    session.Key(VK_SPACE);
    session.PumpUntilIdle();
    EXPECT_EQ(opened, 1) << "a selected handle is the point dialog's";
}

// ---------------------------------------------------------------- shape edits

TEST_F(Nudging, AnEditedDimensionRecordsTheItemItGotSoThatOneUndoTakesItAway)
{
    auto* shape = new esShapeDime();
    auto* dim = new esHDim();
    auto* row = new esMainHL(0, zPoint(1000, 0));
    dim->AddNew(row);
    shape->Insert(dim, nullptr, 0);
    box->AddItem(shape, 1);
    row->m_box.Initialize(agent.GetStyleSheet());

    // The dimension's active item is the old row with an item after it: nothing was added.
    auto* item = new esHL(zPoint(3000, 0));
    ASSERT_EQ(row->AddNewHL(item), 1);
    item->m_box.Initialize(agent.GetStyleSheet());
    dim->m_pActive = row;
    // An edited symbol asks for its texts; OK with the value it shows keeps them.
    session.OnModal(IDD_BZTEXT, [&](HWND) { session.Click(IDOK); });
    agent.OnShapeEdited(shape);
    session.ExpectModalsDone();
    agent.UndoRedo(1);
    EXPECT_EQ(row->m_pChainNext, item) << "an item the edit did not add stays";

    // The child creation made the new last item active.
    dim->m_pActive = item;
    session.OnModal(IDD_BZTEXT, [&](HWND) { session.Click(IDOK); });
    agent.OnShapeEdited(shape);
    session.ExpectModalsDone();
    agent.UndoRedo(1);
    EXPECT_EQ(row->m_pChainNext, nullptr);
}

namespace
{
// A page whose mark-up cannot be written: the save throws halfway through the document.
struct UnwritablePage : canvastest::CanvasPage
{
    void OnSave(ndSheet*, ndNode*, DWORD) override { throw std::runtime_error("unwritable"); }
};
} // namespace

TEST_F(Zooming, ASaveThatThrowsLeavesTheOldFileAsItWas)
{
    testsupport::TempDir dir("zoomsavethrow");
    const zwstr path(dir.Path("doc.eml").c_str());
    ASSERT_EQ(agent.SaveDocumentToFile(path, 0), 1);
    const std::string good = dir.Read("doc.eml");
    ASSERT_FALSE(good.empty());
    doc->get_ppl()->Add(new UnwritablePage);
    EXPECT_EQ(agent.SaveDocumentToFile(path, 0), 0);
    EXPECT_EQ(dir.Read("doc.eml"), good);
}

TEST_F(Nudging, BackspaceOpensTheSelectedFormulaForEditingWithTheCaretAtItsEnd)
{
    auto* holder = new esShapeHolder();
    auto* seg = new esSegFormulaBox(zPoint(1000, 1000));
    holder->SetSeg(seg);
    box->AddItem(holder, 1);
    // Without a formula selected Backspace opens nothing.
    session.Key(VK_BACK);
    EXPECT_EQ(agent.GetTUI(ES_TUI_FORMULA), nullptr);

    box->SetSelObj(holder, 3);
    box->SetFocus();
    session.Key(VK_BACK);
    esTextUI* ui = agent.GetTUI(ES_TUI_FORMULA);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetFB(), seg->GetFormula());
    esTextLine* line = seg->GetFormula()->GetFirst();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(ui->caret().Pos(), line->last().Pos());
}

TEST(ZoomCursor, TheZoomRectangleShowsTheProgramsMagnifierWithItsHotSpotInTheLens)
{
    HCURSOR magnifier = epUIViewAgent::GetZoomCursor();
    ASSERT_NE(magnifier, nullptr);
    EXPECT_EQ(PlatformCursorId(magnifier), 0u) << "the program's own, no system cursor";
    PLATFORM_ICON_PIXELS p{};
    ASSERT_TRUE(PlatformGetIconPixels(magnifier, &p));
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
    EXPECT_EQ(p.hotspot.x, 12);
    EXPECT_EQ(p.hotspot.y, 12);
    EXPECT_EQ(p.argb[0], 0u) << "the corner is clear";
    EXPECT_EQ(p.argb[12 * 32 + 12 + 8] >> 24, 0xFFu) << "the rim is opaque";
    EXPECT_LT(p.argb[12 * 32 + 12] >> 24, 0xFFu) << "the glass lets the page through";
    EXPECT_EQ(p.argb[26 * 32 + 26] >> 24, 0xFFu) << "the handle";
}
