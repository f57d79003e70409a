// A full-screen slideshow started from the editor: its window is a top-level window of its own
// over the whole monitor of the main frame, above the frame and with the keyboard focus, while it
// stays the document frame's view; however the show ends, that window goes and the focus is back
// in the editor view, where typed text lands.
#include "app/tests/docfixture.h"

#include <afxole.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/slideshow/epplayview.h"
#include "app/tests/appfixture.h"
#include "app/view/epdocview.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "ui/controls/xprofile.h"

namespace
{
class FullScreenShow : public doctest::DocFixture
{
};

RECT MonitorOf(HWND hwnd)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ::GetMonitorInfoW(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcMonitor;
}

bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
} // namespace

TEST_F(FullScreenShow, TheShowCoversTheFramesMonitorAboveItAndEveryEndGivesTheEditorBackItsFocus)
{
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_NE(doc, nullptr);
    // The frame keeps a place of its own, away from the monitor's corner.
    ::SetWindowPos(hwnd, nullptr, 40, 30, 1100, 700, SWP_NOZORDER);
    session.PumpUntilIdle();
    const RECT monitor = MonitorOf(hwnd);
    ASSERT_GT(monitor.right - monitor.left, 0);

    // Each way a user ends a show: Escape, the show's menu entry (which sends the end command to
    // the view), the player's own end after the last page, and a close asked of the show's
    // window (Alt+F4).
    const struct
    {
        const char* how;
        std::function<void(epPlayView*)> end;
    } ends[] = {
        {"Escape", [&](epPlayView*) { session.Key(VK_ESCAPE); }},
        {"the menu's end", [&](epPlayView* play) { play->SendMessage(WM_COMMAND, 34787, 0); }},
        {"the player's end", [&](epPlayView* play) { play->GetPlayWindow()->EndShow(); }},
        {"a close of the window", [&](epPlayView* play) { play->PostMessage(WM_CLOSE); }},
    };
    for (const auto& e : ends)
    {
        SCOPED_TRACE(e.how);
        view->SetFocus();
        // F5's command, as the main frame's keys send it.
        frame->SendMessage(WM_COMMAND, 34778, 0);
        session.PumpUntilIdle();
        auto* play = dynamic_cast<epPlayView*>(child->GetActiveView());
        ASSERT_NE(play, nullptr) << "no show started";
        const HWND show = play->GetSafeHwnd();
        // The player runs on its own thread: its first page comes in its time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!play->GetActivePage() && std::chrono::steady_clock::now() < deadline)
        {
            session.PumpUntilIdle();
            std::this_thread::yield();
        }
        ASSERT_NE(play->GetActivePage(), nullptr) << "the show plays nothing";
        EXPECT_EQ(show, ::GetAncestor(show, GA_ROOT)) << "the show plays inside another window";
        RECT placed{};
        ::GetWindowRect(show, &placed);
        EXPECT_TRUE(Same(placed, monitor)) << placed.left << "," << placed.top << " " << placed.right << ","
                                           << placed.bottom;
        EXPECT_TRUE(::IsWindowVisible(show));
        // Above the frame: the frame's caption corner and the middle of the monitor are the show's.
        EXPECT_EQ(show, ::WindowFromPoint(POINT{monitor.left + 60, monitor.top + 10}));
        EXPECT_EQ(show, ::WindowFromPoint(POINT{(monitor.left + monitor.right) / 2, (monitor.top + monitor.bottom) / 2}));
        EXPECT_EQ(show, ::GetFocus());
        EXPECT_EQ(show, ::GetActiveWindow());
        // Still the document frame's view: commands and keys take that frame's road, and the
        // idle updates of the main window's views reach it.
        EXPECT_EQ(child, play->GetParentFrame());
        EXPECT_EQ(hwnd, ::GetAncestor(show, GA_ROOTOWNER));
        EXPECT_EQ(1, doc->IsPlaying());

        e.end(play);
        session.PumpUntilIdle();
        // The player's thread stops before its window goes: on a busy machine that takes its time.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::IsWindow(show) && std::chrono::steady_clock::now() < gone)
        {
            session.PumpUntilIdle();
            std::this_thread::yield();
        }
        EXPECT_FALSE(::IsWindow(show)) << "the show's window stays";
        EXPECT_EQ(0, doc->IsPlaying());
        EXPECT_EQ(view, child->GetActiveView());
        EXPECT_EQ(view->GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(hwnd, ::GetActiveWindow());
        EXPECT_NE(eShowPresentation, frame->GetShowMode());
        RECT back{};
        ::GetWindowRect(hwnd, &back);
        EXPECT_TRUE(Same(back, RECT{40, 30, 1140, 730})) << "the frame is not where it was";
    }
    // Typed text lands in the editor.
    session.Type(u"q");
    session.PumpUntilIdle();
    std::u16string text;
    doc->EnumParagraphs(
        [&](esPara* para) {
            for (int i = 0; i < para->length(); i++)
                text += para->GetAt(i);
            return 0;
        },
        0);
    EXPECT_NE(std::u16string::npos, text.find(u'q')) << "the typed key did not reach the document";
}

// The show goes to the monitor the frame is on, whole when the show hides the task bar (the
// option the frame follows too) and else the monitor's work area.
TEST_F(FullScreenShow, TheShowTakesTheFramesOwnMonitorWholeOrItsWorkAreaAsTheOptionSays)
{
    const PLATFORM_MONITOR monitors[2] = {
        {RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, 96},
        {RECT{1920, 0, 3200, 1024}, RECT{1920, 24, 3200, 1024}, 96},
    };
    PlatformSetMonitors(monitors, 2);
    // The headless screen comes back however the test ends.
    struct HeadlessAgain
    {
        ~HeadlessAgain() { PlatformSetMonitors(nullptr, 0); }
    } again;
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    const struct
    {
        const char* what;
        POINT frameAt;
        int options;
        RECT expected;
    } cases[] = {
        {"first monitor, task bar hidden", {40, 30}, 0xFE8013, monitors[0].rcMonitor},
        {"second monitor, task bar hidden", {2000, 60}, 0xFE8013, monitors[1].rcMonitor},
        {"second monitor, task bar in sight", {2000, 60}, 0xFE8003, monitors[1].rcWork},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        xProfile().WriteInt(u"Settings", u"PlayOptions", c.options);
        ::SetWindowPos(hwnd, nullptr, c.frameAt.x, c.frameAt.y, 1000, 700, SWP_NOZORDER);
        session.PumpUntilIdle();
        view->SetFocus();
        frame->SendMessage(WM_COMMAND, 34778, 0);
        session.PumpUntilIdle();
        auto* play = dynamic_cast<epPlayView*>(child->GetActiveView());
        ASSERT_NE(play, nullptr) << "no show started";
        RECT placed{};
        ::GetWindowRect(play->GetSafeHwnd(), &placed);
        EXPECT_TRUE(Same(placed, c.expected)) << placed.left << "," << placed.top << " " << placed.right << ","
                                              << placed.bottom;
        play->ExitPlay();
        session.PumpUntilIdle();
        ASSERT_EQ(view, child->GetActiveView());
    }
}

// F5's command plays from the first page and Shift+F5's from the current one; while the document
// is edited in place inside a container no show starts, and nothing is said.
TEST_F(FullScreenShow, TheFirstCommandPlaysFromPageOneTheOtherFromTheCurrentAndNoneStartsInPlace)
{
    epDocView* view = NewProgramEditor();
    ASSERT_NE(view, nullptr);
    CFrameWnd* child = view->GetParentFrame();
    esDocument* doc = view->GetAgent()->GetDocument();
    ASSERT_NE(doc, nullptr);
    esPageList* list = doc->get_ppl();
    for (int i = 0; i < 2; ++i)
        list->Add(esPageList::MakeDocPage(0x2002));
    doc->AdjustLayoutPages(1);
    ASSERT_EQ(list->GetPaperCount(), 3);
    const struct
    {
        UINT command;
        int start;
    } rows[] = {{34779, 2}, {34778, 0}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.command);
        list->SetActiveGPage(list->PPageToGPage(2), 0);
        view->SetFocus();
        frame->SendMessage(WM_COMMAND, r.command, 0);
        session.PumpUntilIdle();
        auto* play = dynamic_cast<epPlayView*>(child->GetActiveView());
        ASSERT_NE(play, nullptr) << "no show started";
        ASSERT_NE(play->GetStage(), nullptr);
        EXPECT_EQ(play->GetStage()->GetStartPage(), r.start);
        // The player's thread shows its first page in its time; the show then ends from its menu.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!play->GetActivePage() && std::chrono::steady_clock::now() < deadline)
        {
            session.PumpUntilIdle();
            std::this_thread::yield();
        }
        play->SendMessage(WM_COMMAND, 34787, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(0, doc->IsPlaying());
        ASSERT_EQ(view, child->GetActiveView());
    }

    // In place: the server document has an in-place frame.
    auto* server = dynamic_cast<COleServerDoc*>(view->GetDocument());
    ASSERT_NE(server, nullptr);
    COleIPFrameWnd inPlace;
    server->m_pInPlaceFrame = &inPlace;
    apptest::RecordingDialogs dialogs;
    for (UINT command : {34778u, 34779u})
    {
        frame->SendMessage(WM_COMMAND, command, 0);
        session.PumpUntilIdle();
        EXPECT_EQ(view, child->GetActiveView()) << command;
        EXPECT_EQ(0, doc->IsPlaying()) << command;
    }
    EXPECT_TRUE(dialogs.shown.empty());
    server->m_pInPlaceFrame = nullptr;
}
