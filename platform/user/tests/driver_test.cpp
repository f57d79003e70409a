// The caret on the program clock and the UI test driver itself: snapshots with children, the
// bounded pump, message-box answers, finding windows, spying, dragging, and a session that
// leaves nothing behind.
#include "platform/testing/uidriver.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <mutex>

using spy::Entry;

namespace
{

// Drives windows through a ui::Session and checks the pixels, messages and message-box answers
// that come back. The session puts the program clock under manual control, so the caret test steps
// time with Advance instead of waiting. The Driver fixture gives each of its tests a session of
// its own, while the spy log and answers live outside it and have to be cleared around every test.
// The last test makes its session in an inner block, to look at what remains once it is gone.
const DWORD kBlack = 0xFF000000u;
const DWORD kWhite = 0xFFFFFFFFu;
// Snapshot pixels are alpha, red, green, blue from the top byte down; the RGB macro used for the
// brush below keeps red in the lowest byte.
const DWORD kRed = 0xFFFF0000u;

LPCWSTR RedClass()
{
    // A class name can be registered once per process, and several tests ask for this one. The
    // brush belongs to the class after registration, so nobody here deletes it.
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       WNDCLASSW wc{};
                       wc.lpfnWndProc = &DefWindowProcW;
                       wc.lpszClassName = u"RedChild";
                       wc.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
                       RegisterClassW(&wc);
                   });
    return u"RedChild";
}

class Driver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers().clear();
    }
    // Runs before the session member is destroyed, so no test's handler is still in place when the
    // session takes its windows down.
    void TearDown() override { spy::Answers().clear(); }
    HWND Shown(int cx = 200, int cy = 100) { return spy::Shown(300, 200, cx, cy); }
    ui::Session session;
};

} // namespace

TEST_F(Driver, SnapshotHoldsTheChildrenExactly)
{
    HWND top = Shown(200, 100);
    HWND child = CreateWindowExW(0, RedClass(), u"", WS_CHILD | WS_VISIBLE, 50, 20, 40, 30, top, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(nullptr, child);
    ui::Image image = session.Snapshot(top);
    ASSERT_EQ(200, image.width());
    ASSERT_EQ(100, image.height());
    image.SavePng(testsupport::OutputDir() + "/uidriver_snapshot.png");
    EXPECT_EQ(40 * 30, image.Count(kRed));
    // The right and bottom edges are exclusive: 50 + 40 = 90 and 20 + 30 = 50. With the same count
    // over the whole image, no red lies outside the child.
    EXPECT_EQ(40 * 30, image.Count(kRed, 50, 20, 90, 50));
    EXPECT_EQ(200 * 100 - 40 * 30, image.Count(kWhite));
    ui::Image part = session.Snapshot(child);
    EXPECT_EQ(40 * 30, part.Count(kRed));
}

// The caret shows where it was put, blinks every 530 ms of the program clock, and painting
// under it leaves no trace.
TEST_F(Driver, CaretBlinksOnTheProgramClockAndPaintingLeavesNoTrace)
{
    HWND w = Shown();
    ASSERT_TRUE(CreateCaret(w, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(20, 10));
    ASSERT_TRUE(ShowCaret(w));
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(20, p.x);
    EXPECT_EQ(10, p.y);
    EXPECT_EQ(530u, GetCaretBlinkTime());

    const int lit = 2 * 10;
    EXPECT_EQ(lit, session.Snapshot(w).Count(kBlack, 20, 10, 22, 20));
    // The caret starts lit, so odd phases are dark: off at 530 ms, lit at 1060, off at 1590, lit
    // at 2120.
    for (int phase = 1; phase <= 4; ++phase)
    {
        session.Advance(530);
        EXPECT_EQ(phase % 2 ? 0 : lit, session.Snapshot(w).Count(kBlack)) << "phase " << phase;
    }
    session.Advance(529);
    EXPECT_EQ(lit, session.Snapshot(w).Count(kBlack)) << "not yet";

    // Painted while shown: hidden for the paint, shown again after it, once.
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_EQ(lit, session.Snapshot(w).Count(kBlack));
    // Completes the 530 ms begun with the 529 above, which shows that the paint in between did not
    // restart the blink period.
    session.Advance(1);
    EXPECT_EQ(0, session.Snapshot(w).Count(kBlack)) << "no trace of the caret under the paint";

    // Hiding counts: as many shows as hides.
    session.Advance(530);
    // The advance before this brought the lit phase back, so a dark snapshot now comes from hiding
    // and not from blinking. Two hides and one show leave one hide outstanding; the second show
    // clears it.
    HideCaret(w);
    HideCaret(w);
    ShowCaret(w);
    EXPECT_EQ(0, session.Snapshot(w).Count(kBlack));
    ShowCaret(w);
    EXPECT_EQ(lit, session.Snapshot(w).Count(kBlack));
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(0, session.Snapshot(w).Count(kBlack));
    EXPECT_FALSE(ShowCaret(w)) << "no caret any more";

    // Width 0 is one pixel.
    ASSERT_TRUE(CreateCaret(w, nullptr, 0, 10));
    ShowCaret(w);
    EXPECT_EQ(10, session.Snapshot(w).Count(kBlack));
    DestroyWindow(w);
    EXPECT_FALSE(SetCaretPos(1, 1)) << "the caret dies with its window";
}

TEST_F(Driver, PumpUntilIdleFailsForAWindowThatNeverValidates)
{
    HWND w = Shown();
    // Answering without BeginPaint leaves the update region in place, so WM_PAINT comes again and
    // again until the pump reaches its limit and throws.
    spy::Answers()[WM_PAINT] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    InvalidateRect(w, nullptr, FALSE);
    EXPECT_THROW(session.PumpUntilIdle(100), ui::NotIdle);
    spy::Answers().clear();
    // With the handler gone the window validates itself: the first pump still has work to do, the
    // second finds none.
    EXPECT_GE(session.PumpUntilIdle(), 1);
    EXPECT_EQ(0, session.PumpUntilIdle());
}

TEST_F(Driver, MessageBoxesAreAnsweredInOrderThenByDefault)
{
    HWND w = Shown();
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(IDNO, MessageBoxW(w, u"Save changes?", u"t", MB_YESNO));
    // The one queued answer is used up, so this box takes its default button, Yes.
    EXPECT_EQ(IDYES, MessageBoxW(w, u"Again?", u"t", MB_YESNO | MB_DEFBUTTON1));
    std::vector<std::u16string> texts = {u"Save changes?", u"Again?"};
    EXPECT_EQ(texts, session.MessageBoxTexts());
}

TEST_F(Driver, FindSpyAndDrag)
{
    HWND top = Shown();
    SetWindowTextW(top, u"named");
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top, 0, 42);
    EXPECT_EQ(top, session.Find(u"spy", u"named"));
    EXPECT_EQ(nullptr, session.Find(u"spy", u"other"));
    EXPECT_EQ(child, session.Find(top, 42));

    // This class uses DefWindowProcW, which takes no capture on a button press, so the drag below
    // can leave the window.
    HWND plain = CreateWindowExW(0, RedClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ui::Spy watch(plain);
    // Each of the 4 steps moves by (30, 10): x goes 10, 40, 70, 100, 130. The window is 100 wide
    // and x = 100 is already outside, which leaves three moves.
    session.Drag(plain, POINT{10, 10}, POINT{130, 50}, 4);
    std::vector<ui::Spied> moves = watch.Filtered({WM_MOUSEMOVE});
    ASSERT_EQ(3u, moves.size()) << "the start and two steps lie inside; without capture the rest go elsewhere";
    EXPECT_TRUE(moves.back().wParam & MK_LBUTTON);
    std::vector<ui::Spied> up = watch.Filtered({WM_LBUTTONUP});
    EXPECT_TRUE(up.empty()) << "released outside the window without capture";
    std::vector<UINT> down = watch.Messages({WM_LBUTTONDOWN});
    EXPECT_EQ(1u, down.size());
}

// A session restores the real clock and takes its windows and answers with it.
TEST(DriverSession, LeavesNothingBehind)
{
    HWND w;
    {
        ui::Session session(5000);
        EXPECT_TRUE(PlatformClockIsManual());
        EXPECT_EQ(5000u, GetTickCount());
        w = spy::Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
        // The key stays down and the message below stays unread, so the checks after the block
        // have something the session must clear.
        PlatformInjectKey(WM_KEYDOWN, VK_SHIFT, 0);
        PostMessageW(w, WM_USER, 0, 0);
    }
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(PlatformClockIsManual());
    // The high bit tells whether the key is down now.
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    MSG m;
    EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
}
