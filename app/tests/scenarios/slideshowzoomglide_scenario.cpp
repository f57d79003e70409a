// A teacher plays a document and zooms into its first line with Ctrl and the wheel: the page
// does not jump to the new size but glides there, swelling past it on the way and settling on
// it, with the line staying under the pointer. The line's width is read from the screen, a
// band of rows through its middle at a time, while the glide runs: a frame on the way shows the line
// wider than before and than at the end, and the end shows it wider than before.
#include "app/tests/scenarios/scenario.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/shell/epdocument.h"
#include "app/slideshow/epplayview.h"
#include "base/zlock.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpagefocalizer.h"

using scenario::Scenario;

namespace
{
bool Dark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50;
}

// The dark pixels of the shot within the area, as their bounding box; empty when none.
RECT DarkBox(const ui::Image& shot, const RECT& area)
{
    const scenario::Ink ink = scenario::InkWhere(shot, area, Dark);
    return ink.dark ? ink.box : RECT{0, 0, 0, 0};
}

// The screen's edges are left out: the window's frame line is dark.
const int kEdge = 8;

// From the first dark pixel of rows [top, bottom) to the last: the line's width where the rows
// cross it. A band, not one row: one row may pass through the open side of a letter at one
// size and through its bar at the next, which changes the span by more than a notch does.
int DarkSpan(const ui::Image& band, int top, int bottom)
{
    return scenario::InkWhere(band, RECT{kEdge, top, band.width() - kEdge, bottom}, Dark).width();
}

// The program's manual clock moved on a millisecond at a time while it lives.
class RunningClock
{
public:
    RunningClock()
        : m_thread([this] {
              while (m_running.load())
              {
                  PlatformClockAdvance(1);
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~RunningClock()
    {
        m_running.store(false);
        m_thread.join();
    }

private:
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

// The play window's wheel handled under the stage lock, the clock moved on a millisecond before
// the lock is let go: a frame that waited for the lock then comes in a later millisecond than
// the glide's setup, as it does on a user's clock, and not in the setup's own, which would end
// the glide at once. The test's clock stands still between the ticker's steps, so that under
// load every notch's first frame could otherwise come in its millisecond.
class WheelThenTick
{
public:
    WheelThenTick(HWND window, epPlayView* play) : m_window(window)
    {
        s_stage = &play->GetStage()->GetStageLock();
        s_wheels = 0;
        s_proc = (WNDPROC)::SetWindowLongPtrW(window, GWLP_WNDPROC, (LONG_PTR)&Route);
    }
    ~WheelThenTick()
    {
        if (::IsWindow(m_window)) ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, (LONG_PTR)s_proc);
    }
    WheelThenTick(const WheelThenTick&) = delete;
    WheelThenTick& operator=(const WheelThenTick&) = delete;
    // How many wheel messages came through.
    static int Wheels() { return s_wheels; }

private:
    static LRESULT CALLBACK Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_MOUSEWHEEL) return ::CallWindowProcW(s_proc, hwnd, message, wParam, lParam);
        zSectionLocker lock(s_stage);
        ++s_wheels;
        const LRESULT result = ::CallWindowProcW(s_proc, hwnd, message, wParam, lParam);
        PlatformClockAdvance(1);
        return result;
    }

    HWND m_window;
    static inline WNDPROC s_proc = nullptr;
    static inline zSection* s_stage = nullptr;
    static inline int s_wheels = 0;
};

bool Gliding(epPlayView* play)
{
    elfPPage* page = play->GetActivePage();
    return page && page->GetFocalizer()->IsBusy();
}
} // namespace

TEST_F(Scenario, SlideshowZoomGlide)
{
    ASSERT_TRUE(Start());
    epDocument* document = NewPagedDocument(2);
    ASSERT_NE(document, nullptr);
    session.PumpUntilIdle();

    epPlayView* const play = StartShow();
    ASSERT_NE(play, nullptr) << "no show started";
    const HWND show = play->m_hWnd;
    const RECT placed = WindowRectOf(show);
    const LONG width = placed.right - placed.left, height = placed.bottom - placed.top;

    // The first line, "First page", in the upper half of the screen.
    RECT line{0, 0, 0, 0};
    EXPECT_TRUE(WaitUntil(
        [&] {
            line = DarkBox(Shot("zoomglide-first-page", show), RECT{kEdge, kEdge, width - kEdge, height / 2});
            // (a screen not drawn yet is dark all over)
            return line.right - line.left > 20 && line.right - line.left < width / 2 &&
                   line.bottom - line.top < height / 8;
        },
        10000))
        << "the first line is not on the screen";
    ASSERT_GT(line.right - line.left, 20);
    const POINT at{(line.left + line.right) / 2, (line.top + line.bottom) / 2};
    elfLamp* lamp = play->GetStage()->GetCurLamp();
    const zRect onView = lamp->GetPageRectOnView();
    ASSERT_GT(onView.Width(), 0);
    const zPoint pageAt = lamp->VtoP(at);

    // A band of rows of the screen about the line's middle, as the screen shows it: on the X11
    // screen read from the server alone, so that many reads fall within the glide.
    const int half = std::max(2, (int)(line.bottom - line.top) / 4);
    auto row = [&]() {
        if (session.Road())
        {
            const ui::Image read(session.Road()->ReadScreen(
                RECT{placed.left, placed.top + at.y - half, placed.right, placed.top + at.y + half + 1}));
            return read.valid() ? DarkSpan(read, 0, 2 * half + 1) : -1;
        }
        const ui::Image shot = session.SurfaceSnapshot(show);
        return shot.valid() ? DarkSpan(shot, at.y - half, at.y + half + 1) : -1;
    };
    const int before = row();
    ASSERT_GT(before, 20) << "line " << line.left << "," << line.top << "-" << line.right << "," << line.bottom;

    // A notch with Ctrl at the line. The glide's first frame may come in the very millisecond
    // of the notch on the program clock, which ends it at once (the wheel's handling moves the
    // clock on to make that rare): then another notch shows it.
    // The test's clock moves only as the threads sleep, so that the frames after a notch would
    // often all come in its millisecond; while the notches glide it runs on by itself instead,
    // a millisecond at a time, as a user's clock does.
    const WheelThenTick wheelThenTick(show, play);
    auto ticker = std::make_unique<RunningClock>();
    int start = before, end = before, widest = 0;
    for (int notch = 0; notch < 8 && widest <= end + std::max(4, end / 10); ++notch)
    {
        start = end;
        widest = 0;
        session.KeyDown(VK_CONTROL);
        session.Wheel(show, at, WHEEL_DELTA);
        session.KeyUp(VK_CONTROL);
        int settled = 0;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const int span = row();
                widest = std::max(widest, span);
                settled = !Gliding(play) && span == end ? settled + 1 : 0;
                end = span;
                return settled >= 5;
            },
            15000))
            << "the glide did not settle";
    }
    ticker.reset();
    EXPECT_GT(WheelThenTick::Wheels(), 0) << "the wheel did not reach the play window";
    Shot("zoomglide-settled", show);
    EXPECT_GT(end, start + std::max(2, start / 40)) << "the line is no wider after the notch: " << start << " then " << end;
    EXPECT_GT(widest, end + std::max(4, end / 10))
        << "no frame on the way differs from both ends: " << start << ", at most " << widest << ", then " << end;
    EXPECT_GT(play->GetActivePage()->GetScale(), 1.05f);
    EXPECT_EQ(0, play->GetActivePage()->GetPPage()) << "the wheel turned the page";

    // The line stays under the pointer: the page point there is the one that was.
    const zPoint stays = lamp->VtoP(at);
    EXPECT_LE(std::abs(stays.x - pageAt.x) + std::abs(stays.y - pageAt.y), 4 * std::max(1.0f, 1000.0f / onView.Width()))
        << "the page point under the pointer moved";

    EndShow();
}
