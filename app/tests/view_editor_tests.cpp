// The editor view through the UI driver: painting waits for the first erase, the right-button
// gestures (hold for pan, left click for natural size, rubber band past 10 pixels), the wheel's
// acceleration and Ctrl+wheel's zoom steps, the zoom commands and their check marks, the thumb
// at -1, the ruler marks, the view type, touch, and the zoom rule.
#include <gtest/gtest.h>

#include <afxcmdui.h>

#include <cstdlib>

#include "app/shell/epdocument.h"
#include "app/tests/docfixture.h"
#include "app/tests/viewfixture.h"
#include "app/view/epruler.h"
#include "app/view/epview.h"
#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/core/epinput.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "platform/user/include/user_backend.h"
#include "ui/frame/xstatusbar.h"

// An editor view that counts its drawings and fills its client, so that a test sees whether
// and when the view drew.
class CountingView : public epView
{
    DECLARE_DYNCREATE(CountingView)
public:
    void OnDraw(CDC* dc) override
    {
        draws++;
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(250, 250, 250));
    }
    using epView::OnScroll;
    int draws = 0;
};
IMPLEMENT_DYNCREATE(CountingView, epView)

namespace
{
POINT ToScreen(HWND hwnd, POINT client)
{
    ::ClientToScreen(hwnd, &client);
    return client;
}

class EditorView : public doctest::DocFixture
{
protected:
    EditorView()
    {
        views = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CountingView));
        app.AddDocTemplate(views);
        doc = dynamic_cast<epDoc*>(views->OpenDocumentFile(nullptr));
        session.PumpUntilIdle();
        if (doc)
        {
            POSITION pos = doc->GetFirstViewPosition();
            view = dynamic_cast<CountingView*>(doc->GetNextView(pos));
        }
        if (view)
        {
            agent = view->GetAgent();
            wnd = view->GetSafeHwnd();
            view->SetFocus();
            session.PumpUntilIdle();
        }
    }
    ~EditorView() override
    {
        for (POSITION p = views->GetFirstDocPosition(); p;)
            views->GetNextDoc(p)->SetModifiedFlag(FALSE);
        ReleaseButtons();
    }
    // The document's first page as `papers` papers, laid out in the view.
    void MakePapers(int papers)
    {
        esPageList* list = doc->GetDocument()->get_ppl();
        static_cast<esTextPage*>(list->GetFirstPage())->SetPageCount(papers);
        list->SetModifiedFlags(1);
        doc->GetDocument()->AdjustLayoutPages(1);
        ASSERT_EQ(list->GetPaperCount(), papers);
        agent->LayoutPages();
        session.PumpUntilIdle();
    }
    // Presses and releases at a client point of the view, as the driver's gestures do but one
    // at a time, so that a test can hold a button across others.
    void Mouse(UINT message, POINT client)
    {
        PlatformInjectMouse(message, ToScreen(wnd, client), 0);
        session.PumpUntilIdle();
    }
    void ReleaseButtons()
    {
        if (!::IsWindow(wnd)) return;
        for (UINT up : {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP})
            PlatformInjectMouse(up, ToScreen(wnd, POINT{5, 5}), 0);
        session.PumpUntilIdle();
    }
    int Check(UINT id) { return viewtest::UpdateOf(view, id).checked; }
    DWORD TempMode() { return agent->GetEditMode(EP_EDIT_TEMPORARY); }

    epDocTemplate* views = nullptr;
    epDoc* doc = nullptr;
    CountingView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    HWND wnd = nullptr;
};

// Pixels that differ between two snapshots of the same window.
int Differences(const ui::Image& a, const ui::Image& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); y++)
        for (int x = 0; x < a.width(); x++)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}
} // namespace

// ---------------------------------------------------------------- creation and painting

TEST_F(EditorView, TheInitialUpdateAttachesTheAgentOnceToTheDocument)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(agent->GetViewKind(), EP_VIEW_DOCUMENT);
    EXPECT_EQ(agent->GetDocument(), doc->GetDocument());
    EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CountingView");
    EXPECT_STREQ(RUNTIME_CLASS(epView)->m_lpszClassName, "epView");
    EXPECT_STREQ(RUNTIME_CLASS(epBaseView)->m_lpszClassName, "epBaseView");
    EXPECT_EQ(RUNTIME_CLASS(epView)->m_wSchema, 0xFFFFu);
    view->OnInitialUpdate();
    EXPECT_EQ(agent->GetViewKind(), EP_VIEW_DOCUMENT) << "a second update changes nothing";
    EXPECT_EQ(view->GetTotalSize(), CSize(100, 100)) << "until the agent lays the pages out";
}

TEST_F(EditorView, NothingIsDrawnBeforeTheFirstEraseAndEverythingAfter)
{
    ASSERT_NE(view, nullptr);
    agent->SetFirstErased(0);
    view->draws = 0;
    ::InvalidateRect(wnd, nullptr, FALSE);
    ::UpdateWindow(wnd);
    EXPECT_EQ(view->draws, 0);
    ::InvalidateRect(wnd, nullptr, TRUE);
    ::UpdateWindow(wnd);
    EXPECT_TRUE(agent->IsFirstErased());
    EXPECT_EQ(view->draws, 1);
    ::InvalidateRect(wnd, nullptr, FALSE);
    ::UpdateWindow(wnd);
    EXPECT_EQ(view->draws, 2) << "once opened, painting needs no erase";
}

TEST_F(EditorView, AThumbAtMinusOneRepaintsWithoutMoving)
{
    ASSERT_NE(view, nullptr);
    MakePapers(3);
    view->OnScroll(MAKEWORD(0xFF, SB_THUMBPOSITION), 40);
    session.PumpUntilIdle();
    ASSERT_EQ(view->GetScrollPos(SB_VERT), 40);
    view->draws = 0;
    EXPECT_TRUE(view->OnScroll(MAKEWORD(0xFF, SB_THUMBTRACK), (UINT)-1));
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 40);
    EXPECT_EQ(view->draws, 1) << "painted at once, not later";
    EXPECT_FALSE(view->OnScroll(MAKEWORD(0xFF, SB_THUMBTRACK), 40)) << "no move, no scroll";
    EXPECT_TRUE(view->OnScroll(MAKEWORD(0xFF, SB_TOP), 0));
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 0);
}

// ---------------------------------------------------------------- the right button

TEST_F(EditorView, ARightPressHeldLongerThan300MsEntersPanModeAndASecondClickLeavesIt)
{
    ASSERT_NE(view, nullptr);
    const POINT at{200, 150};
    Mouse(WM_RBUTTONDOWN, at);
    session.Advance(300);
    Mouse(WM_RBUTTONUP, at);
    EXPECT_EQ(TempMode(), 0u) << "300 ms is a click";

    // Presses a second apart: a quick second press would be a double click.
    session.Advance(1000);
    Mouse(WM_RBUTTONDOWN, at);
    session.Advance(301);
    Mouse(WM_RBUTTONUP, at);
    EXPECT_EQ(TempMode(), 0x1000u);
    EXPECT_EQ(Check(33324), 1);

    ::SetCursor(nullptr);
    session.Advance(1000);
    Mouse(WM_RBUTTONDOWN, at);
    Mouse(WM_RBUTTONUP, at);
    EXPECT_EQ(TempMode(), 0u);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(Check(33324), 0);
}

TEST_F(EditorView, ALeftClickWhileTheRightButtonIsHeldReturnsToNaturalSize)
{
    ASSERT_NE(view, nullptr);
    agent->SetZoomCommand(200);
    const POINT at{200, 150};
    Mouse(WM_RBUTTONDOWN, at);
    Mouse(WM_LBUTTONDOWN, at);
    Mouse(WM_LBUTTONUP, at);
    EXPECT_EQ(agent->GetZoom(), 100);
    session.Advance(1000);
    Mouse(WM_RBUTTONUP, at);
    EXPECT_EQ(TempMode(), 0u) << "the right press was spent on the zoom";
}

TEST_F(EditorView, TheRightButtonRubberBandStartsOnlyPastTenPixelsOnBothAxes)
{
    ASSERT_NE(view, nullptr);
    const auto& last = epUIViewAgent::LastMouseEvent();
    Mouse(WM_RBUTTONDOWN, POINT{100, 100});
    ASSERT_NE(last.tick, 0u);
    Mouse(WM_MOUSEMOVE, POINT{130, 110});
    EXPECT_NE(last.tick, 0u) << "10 pixels down is not past 10";
    Mouse(WM_MOUSEMOVE, POINT{110, 130});
    EXPECT_NE(last.tick, 0u);
    Mouse(WM_MOUSEMOVE, POINT{111, 111});
    EXPECT_EQ(last.tick, 0u) << "the band took the press";
    session.Advance(1000);
    Mouse(WM_RBUTTONUP, POINT{111, 111});
    EXPECT_EQ(TempMode(), 0u) << "a spent press is no hold";
}

TEST_F(EditorView, TemporaryModeCommandsToggleAndTakeTheLeftPress)
{
    ASSERT_NE(view, nullptr);
    struct Row
    {
        UINT command;
        DWORD mode;
    };
    // Each command switches its own mode on, then off again.
    for (const Row& r : {Row{33324, 0x1000}, Row{33436, 0x2000}, Row{33318, 0x4000}})
    {
        ui::Spy spy(wnd);
        view->SendMessage(WM_COMMAND, r.command);
        EXPECT_EQ(TempMode(), r.mode) << r.command;
        EXPECT_EQ(Check(r.command), 1) << r.command;
        EXPECT_EQ(spy.Messages({WM_SETCURSOR}).size(), 1u) << r.command;
        EXPECT_TRUE(view->OnDocLButtonDown(0, POINT{0, 0}, POINT{10, 10})) << r.command;
        EXPECT_TRUE(view->OnDocLButtonUp(0, POINT{0, 0}, POINT{10, 10})) << r.command;
        EXPECT_TRUE(view->OnDocLButtonDblClk(0, POINT{0, 0}, POINT{10, 10})) << r.command;
        view->SendMessage(WM_COMMAND, r.command);
        EXPECT_EQ(TempMode(), 0u) << r.command;
    }
    EXPECT_FALSE(view->OnDocLButtonDown(0, POINT{0, 0}, POINT{10, 10}));
    EXPECT_FALSE(view->OnDocLButtonUp(0, POINT{0, 0}, POINT{10, 10}));
    EXPECT_FALSE(view->OnDocRButtonDown(0, POINT{0, 0}, POINT{10, 10}));
}

// ---------------------------------------------------------------- the wheel

TEST_F(EditorView, WheelNotchesCloseTogetherScrollFurtherByThePaperCount)
{
    ASSERT_NE(view, nullptr);
    MakePapers(3);
    ASSERT_EQ(view->GetScrollPos(SB_VERT), 0);
    session.Advance(1000);
    session.Wheel(wnd, POINT{200, 150}, -WHEEL_DELTA);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 20);
    session.Advance(100);
    session.Wheel(wnd, POINT{200, 150}, -WHEEL_DELTA);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 70) << "20 + (200 - 100) * 20 * 3 / 200";
    session.Advance(1000);
    session.Wheel(wnd, POINT{200, 150}, WHEEL_DELTA);
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 50);
}

TEST_F(EditorView, AnEditThatKeepsThePapersKeepsTheirLayoutAndARealChangeRelaysThemOnce)
{
    ASSERT_NE(view, nullptr);
    MakePapers(3);
    esBaseDoc* document = doc->GetDocument();
    esPageList* list = document->get_ppl();
    int low = 0, high = 0;
    view->GetScrollRange(SB_VERT, &low, &high);
    const int threePapers = high;
    RECT pending;
    ASSERT_FALSE(::GetUpdateRect(wnd, &pending, FALSE));

    // Typing marks the document changed but leaves every paper as it was.
    const int before = agent->GetPaperLayoutCount();
    list->SetModifiedFlags(1);
    document->NotifyDocumentChange(0);
    EXPECT_EQ(agent->GetPaperLayoutCount(), before);
    EXPECT_FALSE(::GetUpdateRect(wnd, &pending, FALSE)) << "nothing to repaint for the layout";

    // A fourth paper: laid out once for the edit, and the scroll range follows.
    static_cast<esTextPage*>(list->GetFirstPage())->SetPageCount(4);
    list->SetModifiedFlags(1);
    document->NotifyDocumentChange(0);
    ASSERT_EQ(list->GetPaperCount(), 4);
    EXPECT_EQ(agent->GetPaperLayoutCount(), before + 1);
    view->GetScrollRange(SB_VERT, &low, &high);
    EXPECT_GT(high, threePapers);
    const SIZE last = agent->GetVolume()->GetPageOffset(3);
    EXPECT_GT(last.cy, agent->GetVolume()->GetPageOffset(2).cy) << "the new paper below the others";

    // Zoom and the client size are the layout's too.
    agent->SetZoomValue(50);
    CRect laidOut;
    view->GetClientRect(&laidOut);
    agent->LayoutPages();
    EXPECT_EQ(agent->GetPaperLayoutCount(), before + 2);
    // Unchanged inputs keep the layout; a layout that showed or hid a scroll bar changed the
    // client, which lays out once more.
    CRect afterLayout;
    view->GetClientRect(&afterLayout);
    const int clientChanged = afterLayout.Size() != laidOut.Size() ? 1 : 0;
    agent->RelayoutKeepCenter(1);
    EXPECT_EQ(agent->GetPaperLayoutCount(), before + 2 + clientChanged);
    agent->RelayoutKeepCenter(1);
    EXPECT_EQ(agent->GetPaperLayoutCount(), before + 2 + clientChanged) << "and then keeps it";
    CRect client;
    view->GetClientRect(&client);
    view->SetWindowPos(nullptr, 0, 0, client.Width() + 40, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    session.PumpUntilIdle();
    EXPECT_GT(agent->GetPaperLayoutCount(), before + 2);
}

TEST_F(EditorView, CtrlWheelStepsByOneUpTo50ThenByFiveAndFasterWhenQuick)
{
    ASSERT_NE(view, nullptr);
    struct Row
    {
        int from;
        int delta;
        int to;
    };
    // Notches a second apart: one per cent while the result stays at 50 or below, five above.
    const Row rows[] = {{40, WHEEL_DELTA, 41}, {50, -WHEEL_DELTA, 49}, {50, WHEEL_DELTA, 55},
                        {55, -WHEEL_DELTA, 50}, {100, WHEEL_DELTA, 105}, {10, -WHEEL_DELTA, 10}};
    // A plain notch first: its millisecond stamp lies far behind any counter value.
    session.Wheel(wnd, POINT{200, 150}, -WHEEL_DELTA);
    session.KeyDown(VK_CONTROL);
    for (const Row& r : rows)
    {
        agent->SetZoomValue(r.from);
        session.Advance(1000);
        session.Wheel(wnd, POINT{200, 150}, r.delta);
        EXPECT_EQ(agent->GetZoom(), r.to) << r.from << " " << r.delta;
    }
    // Quick notches: 10 ms apart counts as 20 ms, a third of the zoom.
    agent->SetZoomValue(300);
    session.Advance(10);
    session.Wheel(wnd, POINT{200, 150}, WHEEL_DELTA);
    EXPECT_EQ(agent->GetZoom(), 400);
    session.KeyUp(VK_CONTROL);
}

// With Alt held a notch starts the continuous zoom: it goes on every pass while Alt reads as
// held, and a release that never arrives ends it a minute after the last turn.
TEST_F(EditorView, AltWheelZoomsOnUntilTheReleaseOrAMinuteWithoutATurn)
{
    ASSERT_NE(view, nullptr);
    agent->SetZoomValue(100);
    session.KeyDown(VK_MENU);
    const DWORD start = ::GetTickCount();
    session.Wheel(wnd, POINT{200, 150}, WHEEL_DELTA);
    const DWORD took = ::GetTickCount() - start;
    EXPECT_EQ(agent->GetZoom(), epUIViewAgent::GetMaxZoom());
    EXPECT_GE(took, 60000u);
    EXPECT_LT(took, 61000u);
    EXPECT_EQ(agent->GetMouseLock(), 0);
    EXPECT_NE(::GetCapture(), wnd);
    session.KeyUp(VK_MENU);

    // Without Alt the same notch scrolls.
    const int zoom = agent->GetZoom();
    session.Wheel(wnd, POINT{200, 150}, -WHEEL_DELTA);
    EXPECT_EQ(agent->GetZoom(), zoom);
}

// ---------------------------------------------------------------- commands

TEST_F(EditorView, ZoomCommandsSetTheScreenScaledPercentAndCheckThePlainOne)
{
    ASSERT_NE(view, nullptr);
    const int percents[] = {10, 25, 50, 75, 100, 150, 200, 400, 600, 800, 1000};
    for (UINT id = 32901; id <= 32911; id++)
    {
        view->SendMessage(WM_COMMAND, id);
        EXPECT_EQ(agent->GetZoom(), percents[id - 32901]) << id;
        EXPECT_EQ(Check(id), 1) << id;
    }
    zApiSetDIP(144);
    view->SendMessage(WM_COMMAND, 32905);
    zApiSetDIP(0);
    EXPECT_EQ(agent->GetZoom(), 150);
    EXPECT_EQ(Check(32905), 0);
    EXPECT_EQ(Check(32906), 1);
}

TEST_F(EditorView, TheZoomCommandShowsItsPercentOfTheNaturalSizeInTheStatusBar)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(frame, nullptr);
    // The frame's own status bar, as the frame's services see it.
    auto* bar = dynamic_cast<xStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    zApiSetDIP(144);
    agent->SetZoomCommand(300);
    EXPECT_EQ(bar->GetScale(), 200);
    agent->StepZoom(1);
    EXPECT_EQ(agent->GetZoom(), 400);
    EXPECT_EQ(bar->GetScale(), 267);
    zApiSetDIP(0);
    agent->SetZoomCommand(150);
    EXPECT_EQ(bar->GetScale(), 150 * 96 / zApiGetDIP());
}

// The transition lets other messages run between its frames: a view closed meanwhile (and its
// agent with it) ends the transition, and nothing of the view is used after that. The message
// pump it needs is switched on for good, so the case runs in a process of its own.
TEST_F(EditorView, ATransitionStopsWhenItsViewIsClosedMeanwhile)
{
    ASSERT_NE(view, nullptr);
    epUIViewAgent::ViewState from{};
    agent->CaptureViewState(from);
    epUIViewAgent::ViewState to = from;
    to.zoom = 200;
    to.angle = 45.0f;
    HWND child = view->GetParentFrame()->GetSafeHwnd();
    EXPECT_EXIT(
        {
            epDoEvent(1);
            ::PostMessageW(child, WM_CLOSE, 0, 0);
            const DWORD start = ::GetTickCount();
            const int animated = agent->AnimateViewTransition(from, to);
            const DWORD took = ::GetTickCount() - start;
            std::_Exit(animated == 0 && took < 100 && !::IsWindow(wnd) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(EditorView, FineHitAndRulerCommandsToggleWithTheirCheckMarks)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Check(33449), 0);
    view->SendMessage(WM_COMMAND, 33449);
    EXPECT_TRUE(agent->GetFineHit());
    EXPECT_EQ(Check(33449), 1);

    // The client's offset in the window, with the ruler strip and without it.
    auto offset = [&]
    {
        CRect window, client;
        view->GetWindowRect(&window);
        view->GetClientRect(&client);
        view->ClientToScreen(&client);
        return CPoint(client.left - window.left, client.top - window.top);
    };
    EXPECT_EQ(Check(33426), 1);
    const CPoint with = offset();
    view->SendMessage(WM_COMMAND, 33426);
    EXPECT_EQ(Check(33426), 0);
    const CPoint without = offset();
    EXPECT_EQ(with.x - without.x, epRuler::GetWidth()) << "the ruler strip left of the client, gone at once";
    EXPECT_EQ(with.y - without.y, epRuler::GetWidth());
}

TEST_F(EditorView, UndoAndRedoAreDisabledWithNothingToUndo)
{
    ASSERT_NE(view, nullptr);
    for (UINT id : {33029u, 33031u}) EXPECT_FALSE(viewtest::UpdateOf(view, id).enabled) << id;
}

// ---------------------------------------------------------------- ruler marks and view type

TEST_F(EditorView, RulerMarksDrawnTwiceLeaveThePixelsAsTheyWere)
{
    ASSERT_NE(view, nullptr);
    agent->SetActiveTool(0x8000001, 1);
    session.PumpUntilIdle();
    const POINT doc = agent->ClientToDoc(POINT{60, 40}, -1);
    ui::Image before = session.Snapshot(wnd);
    view->DrawRulerMarks(doc.x, doc.y, 3);
    ui::Image marked = session.Snapshot(wnd);
    EXPECT_GT(Differences(before, marked), 0);
    EXPECT_EQ(agent->GetRulerMarks(), 3u);
    view->DrawRulerMarks(doc.x, doc.y, 3);
    EXPECT_EQ(Differences(marked, session.Snapshot(wnd)), 0) << "the old marks went, the new stand where they were";
    view->DrawRulerMarks(0, 0, 0);
    EXPECT_EQ(Differences(before, session.Snapshot(wnd)), 0);
    EXPECT_EQ(agent->GetRulerMarks(), 0u);
}

TEST_F(EditorView, SetViewTypeSwitchesOnlyToAnotherType)
{
    ASSERT_NE(view, nullptr);
    const int type = doc->GetDocument()->GetViewType();
    ASSERT_NE(type, 0);
    EXPECT_EQ(view->SetViewType(type, 0), 0);
    EXPECT_EQ(doc->GetDocument()->GetViewType(), type);
    const int other = type == ES_HDR_SINGLE_PAGE ? ES_HDR_ENTIRE_PAGE : ES_HDR_SINGLE_PAGE;
    EXPECT_EQ(view->SetViewType(other, 0), 1);
    EXPECT_EQ(doc->GetDocument()->GetViewType(), other);
    EXPECT_EQ((int)esVisualManager::m_viewType, other == ES_HDR_SINGLE_PAGE ? 0 : 1);

    // Leaving the single-page view switches the animation project off; entering it keeps it.
    esDocument* lib = doc->GetDocument();
    const int single = ES_HDR_SINGLE_PAGE, entire = ES_HDR_ENTIRE_PAGE;
    if (lib->GetViewType() != single) { ASSERT_EQ(view->SetViewType(single, 0), 1); }
    lib->EnableProject(1);
    EXPECT_EQ(view->SetViewType(entire, 0), 1);
    EXPECT_EQ(lib->IsProjectEnable(), 0);
    lib->EnableProject(1);
    EXPECT_EQ(view->SetViewType(single, 0), 1);
    EXPECT_EQ(lib->IsProjectEnable(), 1);
    lib->EnableProject(0);
}

// ---------------------------------------------------------------- touch and pen

TEST_F(EditorView, TouchIsTakenAndPenMadeMouseMessagesAreIgnoredOnTouchScreens)
{
    ASSERT_NE(view, nullptr);
    TOUCHINPUT contact{};
    contact.dwFlags = TOUCHEVENTF_DOWN;
    EXPECT_EQ(PlatformSendTouchInput(wnd, &contact, 1), 0);
    auto& last = epUIViewAgent::LastMouseEvent();
    last = epUIViewAgent::MouseEvent{};
    epView::SetTouchPointCount(3);
    PlatformSetMessageExtraInfo((LPARAM)0xFF515701);
    EXPECT_FALSE(view->IsMouseInput());
    Mouse(WM_RBUTTONDOWN, POINT{50, 50});
    EXPECT_EQ(last.message, 0u) << "a pen's press is not recorded";
    PlatformSetMessageExtraInfo(0);
    EXPECT_TRUE(view->IsMouseInput());
    Mouse(WM_RBUTTONUP, POINT{50, 50});
    epView::SetTouchPointCount(1);
}

// ---------------------------------------------------------------- the zoom rule

TEST(ViewZoomRule, MagnitudeAtLeastTenFivesAboveFiftyAndCapped)
{
    struct Row
    {
        int in;
        int out;
    };
    const Row rows[] = {{-30, 30}, {7, 10}, {10, 10}, {50, 50}, {52, 50}, {57, 55}, {2500, 2500}, {99999, 2500}};
    for (const Row& r : rows)
        EXPECT_EQ(epUIViewAgent::ClampViewZoom(r.in), r.out) << r.in;
}
