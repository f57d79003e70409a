// Moving and sizing a window that draws its own caption on a bare X server (no window manager
// to hand the move to): the pointer is pressed, moved and released through XTest, keys are typed
// through it, and where the window stands is read from the X server. Runs under the private Xvfb
// of X11Server.SuitesUnderXvfb, as the other X11Server suites do.
#include "platform/testing/captionband.h"
#include "platform/testing/uidriver.h"
#include "platform/x11/include/x11_backend.h"

#include <windows.h>

#include "platform/x11/tests/x11_pump.h"

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <vector>

namespace
{

const int kTopEdge = 3;

// A caption band: hands its presses to its top-level window as a drawn caption does (its top
// rows size the window from the top edge) and keeps its releases, moves and keys to itself.
LRESULT CALLBACK BandProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_LBUTTONDOWN:
        return uitest::HandCaptionPressOn(hwnd, lParam, kTopEdge);
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LPCWSTR Register(LPCWSTR name, WNDPROC proc)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassExW(&wc);
    return name;
}

using x11test::PumpUntil;

struct XRect
{
    int x, y, width, height;
    bool operator==(const XRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

void PrintTo(const XRect& r, std::ostream* os)
{
    *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}

class X11ServerMoveSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!getenv("VARNICA_XVFB") || !PlatformUseDisplay())
            GTEST_SKIP() << "needs the private Xvfb of X11Server.SuitesUnderXvfb";
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        static LPCWSTR band = Register(u"X11MoveSizeBand", &BandProc);
        static LPCWSTR plain = Register(u"X11MoveSizeFrame", &DefWindowProcW);
        frame = CreateWindowExW(0, plain, u"frame", WS_POPUP | WS_SYSMENU | WS_MAXIMIZEBOX, kStart.x,
                                kStart.y, kStart.width, kStart.height, nullptr, nullptr, nullptr, nullptr);
        bandWnd = CreateWindowExW(0, band, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, kStart.width, 30, frame,
                                  nullptr, nullptr, nullptr);
        ShowWindow(frame, SW_SHOW);
        UpdateWindow(frame);
        xw = PlatformX11WindowOf(frame);
        ASSERT_TRUE(PumpUntil([&] { return Viewable() && Where() == kStart; }));
    }
    void TearDown() override
    {
        if (dpy)
        {
            XTestFakeButtonEvent(dpy, Button1, False, CurrentTime);
            XSync(dpy, False);
            XCloseDisplay(dpy);
        }
        if (IsWindow(frame)) DestroyWindow(frame);
        PumpUntil([] { return false; }, 30);
        PlatformResetInput();
    }
    bool Viewable()
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(dpy, xw, &a) && a.map_state == IsViewable;
    }
    // The window's place and size as the X server has them.
    XRect Where()
    {
        XSync(dpy, False);
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        XGetGeometry(dpy, xw, &root, &x, &y, &w, &h, &border, &depth);
        XTranslateCoordinates(dpy, xw, root, 0, 0, &x, &y, &child);
        return XRect{x, y, (int)w, (int)h};
    }
    void MovePointer(int x, int y)
    {
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        XSync(dpy, False);
    }
    void Button(bool down)
    {
        XTestFakeButtonEvent(dpy, Button1, down ? True : False, CurrentTime);
        XSync(dpy, False);
    }
    void Tap(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(dpy, sym);
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XSync(dpy, False);
    }
    // Presses at the point and waits until the window layer holds the drag.
    void Press(int x, int y)
    {
        MovePointer(x, y);
        Button(true);
        ASSERT_TRUE(PumpUntil([&] { return GetCapture() == frame; })) << "the press starts a drag";
    }
    // Moves the pointer to the point and waits until the window layer has seen it there.
    void MoveAndSettle(int x, int y)
    {
        MovePointer(x, y);
        PumpUntil(
            [&]
            {
                POINT p{};
                GetCursorPos(&p);
                return p.x == x && p.y == y;
            },
            2000);
    }
    static constexpr XRect kStart{300, 200, 500, 320};
    Display* dpy = nullptr;
    HWND frame = nullptr;
    HWND bandWnd = nullptr;
    Window xw = 0;
};

} // namespace

// A drag that starts in the band's middle moves the X window by the drag; one that starts on its
// top edge moves that edge only; the release ends it, and the pointer's later moves leave the
// window where it is.
TEST_F(X11ServerMoveSize, ADragFromTheBandMovesOrSizesTheWindowOnTheServer)
{
    struct Case
    {
        const char* what;
        int pressY; // below the window's top
        int dx, dy;
        XRect expected;
    };
    const Case cases[] = {
        {"moving", 15, 70, 40, {370, 240, 500, 320}},
        {"sizing from the top", 1, 30, -60, {300, 140, 500, 380}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetWindowPos(frame, nullptr, kStart.x, kStart.y, kStart.width, kStart.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ASSERT_TRUE(PumpUntil([&] { return Where() == kStart; }));
        const int x = kStart.x + 200, y = kStart.y + c.pressY;
        Press(x, y);
        MovePointer(x + c.dx / 2, y + c.dy / 2);
        MovePointer(x + c.dx, y + c.dy);
        EXPECT_TRUE(PumpUntil([&] { return Where() == c.expected; }))
            << "got " << ::testing::PrintToString(Where());
        Button(false);
        EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; })) << "the release ends the drag";
        MoveAndSettle(x + c.dx + 40, y + c.dy + 30);
        EXPECT_EQ(Where(), c.expected) << "after the release";
    }
}

// Escape in the middle of a drag puts the window back where it was, even while another client's
// window has the keyboard focus; the button's release then moves nothing.
TEST_F(X11ServerMoveSize, EscapePutsTheWindowBackOnTheServer)
{
    // Another client's window holds the X focus, as after a click on it without a window manager.
    Window other = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 1200, 700, 100, 100, 0, 0, 0xFFFFFF);
    XSelectInput(dpy, other, StructureNotifyMask);
    XMapWindow(dpy, other);
    XEvent ev;
    do
        XNextEvent(dpy, &ev);
    while (ev.type != MapNotify);
    XSetInputFocus(dpy, other, RevertToPointerRoot, CurrentTime);
    XSync(dpy, False);

    const int x = kStart.x + 200, y = kStart.y + 15;
    Press(x, y);
    MovePointer(x + 90, y + 60);
    ASSERT_TRUE(PumpUntil([&] { return Where().x == kStart.x + 90; }));
    Tap(XK_Escape);
    EXPECT_TRUE(PumpUntil([&] { return Where() == kStart; })) << "got " << ::testing::PrintToString(Where());
    EXPECT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
    MoveAndSettle(x + 150, y + 120);
    Button(false);
    MoveAndSettle(x + 160, y + 130);
    EXPECT_EQ(Where(), kStart) << "after the release";
    // The keyboard went back where it was.
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy, &focus, &revert);
    EXPECT_EQ(focus, other);
    XDestroyWindow(dpy, other);
    XSync(dpy, False);
}

// When the capture goes to another window mid-drag the window stays where the drag put it, the
// pointer's later moves leave it there, and the keyboard is free again for other clients.
TEST_F(X11ServerMoveSize, LosingTheCaptureEndsTheDragAndGivesTheKeyboardBack)
{
    const int x = kStart.x + 200, y = kStart.y + 15;
    Press(x, y);
    MovePointer(x + 50, y + 20);
    const XRect moved{kStart.x + 50, kStart.y + 20, kStart.width, kStart.height};
    ASSERT_TRUE(PumpUntil([&] { return Where() == moved; }));
    SetCapture(bandWnd);
    MoveAndSettle(x + 120, y + 90);
    EXPECT_EQ(Where(), moved);
    const Window root = DefaultRootWindow(dpy);
    EXPECT_EQ(GrabSuccess, XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime));
    XUngrabKeyboard(dpy, CurrentTime);
    ReleaseCapture();
    Button(false);
    MoveAndSettle(x + 130, y + 100);
    EXPECT_EQ(Where(), moved);
    // The program's ungrab reaches the server after its own queue is pumped; on a loaded machine
    // that can take a moment, so the free pointer is waited for, not sampled once.
    EXPECT_TRUE(PumpUntil([&] {
        return XGrabPointer(dpy, root, False, 0, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess;
    })) << "the pointer is free too";
    XUngrabPointer(dpy, CurrentTime);
    XSync(dpy, False);
}

// A loop that only peeks at its queue while the button is held (the polling drag loops do: they
// never sleep) still sees the pointer move on the server: each peek takes in what the display
// has ready.
TEST_F(X11ServerMoveSize, ALoopThatOnlyPeeksSeesThePointerMove)
{
    MoveAndSettle(kStart.x + 100, kStart.y + 100);
    Button(true);
    MovePointer(kStart.x + 180, kStart.y + 140);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    POINT seen{};
    while (std::chrono::steady_clock::now() < end)
    {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        GetCursorPos(&seen);
        if (seen.x == kStart.x + 180 && seen.y == kStart.y + 140) break;
    }
    EXPECT_EQ(seen.x, kStart.x + 180);
    EXPECT_EQ(seen.y, kStart.y + 140);
    Button(false);
}
