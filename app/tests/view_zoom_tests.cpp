// The view's zoom by every road and its keys: the zoom rule and the steps, fitting, the wheel's
// continuous zoom with held keys on the manual clock, the animated transition between two view
// states, and the keys that page, zoom and nudge, on a document of twenty writing pages.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxframe.h>
#include <afxview.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/core/essettings.h"
#include "document/para/espara.h"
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

// One editor view on a document of writing pages at zoom 100, its keys routed to the agent.
class Zooming : public ::testing::Test
{
protected:
    explicit Zooming(int pages = 20)
    {
        doc->InitFirstPage(ES_KIND_WRITING);
        for (int i = 1; i < pages; i++)
            doc->get_ppl()->Add(esPageList::CreatePage(ES_TYPE_TEXTPAGE));
        doc->AdjustLayoutPages(1);
        view = viewtest::MakeView(0);
        hwnd = view->GetSafeHwnd();
        agent.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent.SetZoom(100);
        agent.LayoutPages();
        g_agent = &agent;
        g_commands.clear();
        g_viewProc = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Route);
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

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    epDocView* view = nullptr;
    HWND hwnd = nullptr;
    // Destroyed first: it leaves the document's list before the document goes.
    epUIViewAgent agent;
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
    const double start = Now();
    agent.WheelZoomLoop(1);
    EXPECT_LT(Now() - start, 0.2);
    EXPECT_EQ(agent.GetZoom(), 100);
    EXPECT_EQ(agent.GetMouseLock(), 0);

    session.KeyDown(VK_MENU);
    session.KeyDown(VK_ESCAPE);
    ::PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    const double again = Now();
    agent.WheelZoomLoop(1);
    EXPECT_LT(Now() - again, 0.2);
    EXPECT_EQ(agent.GetZoom(), 100);
    EXPECT_EQ(agent.GetMouseLock(), 0);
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
        doc->get_ppl()->RecalcLayoutPages();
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
class EditingKeys : public ::testing::Test
{
protected:
    EditingKeys()
    {
        body.LayOutIn(doc, column);
        view = viewtest::MakeView(0);
        hwnd = view->GetSafeHwnd();
        agent.Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        agent.SetZoom(100);
        agent.LayoutPages();
        g_agent = &agent;
        g_commands.clear();
        g_viewProc = (WNDPROC)::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)&Route);
        ui = doc->GetTextUI();
        ui->SetTextUI(&body);
        ui->EraseModifyFlags(0);
        ui->CancelSel(ePos(body.First(), 1, ES_TRIM_NORMAL));
        ui->m_keyTimes = KEY_TIMES();
        ::SetFocus(hwnd);
        session.PumpUntilIdle();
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

    ui::Session session;
    viewtest::HeldDocument held;
    epDocument* doc = held.doc;
    viewtest::BodyTable body{u"abc", u"second"};
    layouttest::LineColumn column{400000};
    DWORD savedOptions = esSetting::m_Options.Options1;
    epDocView* view = nullptr;
    HWND hwnd = nullptr;
    esTextUI* ui = nullptr;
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
    session.Advance(1000);
    agent.OnKeyDown(VK_SPACE, 1, 0);
    ASSERT_EQ(ui->m_keyTimes.nSpaceState, 2);
    session.Advance(150);
    agent.OnKeyUp(VK_SPACE, 1, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(First(), u"abc ");

    const int mode = ui->GetInputMode();
    session.Advance(1000);
    agent.OnKeyDown(VK_SPACE, 1, 0);
    ASSERT_EQ(ui->m_keyTimes.nSpaceState, 2);
    session.Advance(250);
    agent.OnKeyUp(VK_SPACE, 1, 0);
    session.PumpUntilIdle();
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
