// The X11 screen against a real server: CTest runs these under xvfb-run (X11Server.SuitesUnderXvfb),
// which sets VARNICA_XVFB; elsewhere they skip rather than touch the desktop they run on. The
// test plays the other X client (XTest typing, an XDND source, XGetImage) on a second connection.
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "platform/user/include/winoutsidedrag.h"
#include "platform/user/include/winsyscolorchange.h"
#include "platform/x11/include/x11_backend.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include "platform/x11/tests/x11_pump.h"

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <chrono>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

extern char** environ;

namespace
{

#define NEED_SERVER()                                                                                        \
    if (!getenv("VARNICA_XVFB") || !PlatformUseDisplay())                                                    \
    GTEST_SKIP() << "needs the private Xvfb of X11Server.SuitesUnderXvfb"

// The test's own connection, as another client of the server.
class Peer
{
public:
    Peer() : m_dpy(XOpenDisplay(nullptr)) {}
    ~Peer()
    {
        if (m_dpy) XCloseDisplay(m_dpy);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    Display* operator*() const { return m_dpy; }

private:
    Display* m_dpy;
};

// Presses and releases a key through XTest, with Shift around it when asked.
void Tap(Display* d, KeySym sym, bool shift)
{
    KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L), code = XKeysymToKeycode(d, sym);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, 0);
    XTestFakeKeyEvent(d, code, True, 0);
    XTestFakeKeyEvent(d, code, False, 0);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, 0);
}

using x11test::PumpUntil;

// This process's environment without the variables starting with `drop`, plus `add`: for
// posix_spawn, the strings live in `keep`.
std::vector<char*> Environment(std::vector<std::string>& keep, const char* drop, const char* add)
{
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, drop, strlen(drop)) != 0) keep.push_back(*e);
    keep.push_back(add);
    std::vector<char*> envp;
    for (auto& e : keep)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    return envp;
}

std::vector<ui::Spied> g_log;
// The WM_ACTIVATEAPP messages, apart from the log (they reach every top-level window).
std::vector<ui::Spied> g_activations;
// The WM_SYSCOLORCHANGE messages, apart from the log.
std::vector<HWND> g_colourChanges;
// What the composition messages carried: the composition strings shown and the results.
std::vector<std::u16string> g_compositions;
std::u16string g_results;

std::u16string CompositionString(HWND hwnd, DWORD part)
{
    HIMC c = ImmGetContext(hwnd);
    LONG bytes = ImmGetCompositionStringW(c, part, nullptr, 0);
    std::u16string text(bytes > 0 ? (size_t)bytes / 2 : 0, u'\0');
    if (bytes > 0) ImmGetCompositionStringW(c, part, text.data(), (DWORD)bytes);
    ImmReleaseContext(hwnd, c);
    return text;
}

// Colours its client area by control id and logs keys, characters and drops.
LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    static const COLORREF colours[] = {RGB(250, 250, 250), RGB(200, 30, 30), RGB(30, 60, 200),
                                       RGB(20, 160, 60)};
    switch (msg)
    {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_DROPFILES:
    case WM_DISPLAYCHANGE:
    case WM_LBUTTONDOWN:
    case WM_MOUSEWHEEL:
        g_log.push_back(ui::Spied{hwnd, msg, wParam, lParam});
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        g_log.push_back(ui::Spied{hwnd, msg, wParam, lParam});
        return 0;
    case WM_ACTIVATEAPP:
        g_activations.push_back(ui::Spied{hwnd, msg, wParam, lParam});
        return 0;
    case WM_SYSCOLORCHANGE:
        g_colourChanges.push_back(hwnd);
        return 0;
    case WM_IME_COMPOSITION:
        g_log.push_back(ui::Spied{hwnd, msg, wParam, lParam});
        if (lParam & GCS_COMPSTR) g_compositions.push_back(CompositionString(hwnd, GCS_COMPSTR));
        if (lParam & GCS_RESULTSTR) g_results += CompositionString(hwnd, GCS_RESULTSTR);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        HBRUSH b = CreateSolidBrush(colours[GetDlgCtrlID(hwnd) & 3]);
        FillRect(dc, &rc, b);
        DeleteObject(b);
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 4, 4, u"Ab", 2);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* LogClass()
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &LogProc;
        wc.lpszClassName = u"X11TestLog";
        RegisterClassExW(&wc);
        registered = true;
    }
    return u"X11TestLog";
}

// A 300 x 200 top-level window with two children, shown and painted.
HWND MakeWindow(POINT at)
{
    g_log.clear();
    HWND top = CreateWindowExW(0, LogClass(), u"x11 test", WS_POPUP, at.x, at.y, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
    CreateWindowExW(0, LogClass(), nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 120, 80, top, (HMENU)1, nullptr,
                    nullptr);
    CreateWindowExW(0, LogClass(), nullptr, WS_CHILD | WS_VISIBLE, 150, 60, 130, 120, top, (HMENU)2, nullptr,
                    nullptr);
    ShowWindow(top, SW_SHOW);
    UpdateWindow(top);
    return top;
}

// Every pixel of the X window equals the window layer's own picture of it.
void ExpectServerShows(HWND top, ui::Session& session)
{
    ui::Image expected = session.Snapshot(top);
    Peer peer;
    XSync(*peer, False);
    XImage* got = XGetImage(*peer, PlatformX11WindowOf(top), 0, 0, 300, 200, AllPlanes, ZPixmap);
    ASSERT_NE(got, nullptr);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if ((XGetPixel(got, x, y) & 0xFFFFFF) != (expected.Pixel(x, y) & 0xFFFFFF)) ++differing;
    XDestroyImage(got);
    EXPECT_EQ(differing, 0);
    expected.SavePng(testsupport::OutputDir() + "/x11_window.png");
}

TEST(X11Server, TheServerShowsTheWindowsOwnPixelsThroughEitherPath)
{
    NEED_SERVER();
    ui::Session session;
    HWND top = MakeWindow({40, 40});
    session.PumpUntilIdle();
    EXPECT_TRUE(PlatformX11PresentedThroughShm(top)) << "Xvfb attaches shared memory";
    ExpectServerShows(top, session);

    PlatformX11ForcePlainImages(TRUE);
    InvalidateRect(top, nullptr, TRUE);
    session.PumpUntilIdle();
    EXPECT_FALSE(PlatformX11PresentedThroughShm(top));
    ExpectServerShows(top, session);
    PlatformX11ForcePlainImages(FALSE);

    // A screen read sees the same pixels where the window lies.
    ui::Image expected = session.Snapshot(top);
    cairo_surface_t* screen = PlatformX11ReadScreen(RECT{40, 40, 340, 240});
    ASSERT_NE(screen, nullptr);
    cairo_surface_flush(screen);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(screen));
    int stride = cairo_image_surface_get_stride(screen) / 4;
    EXPECT_EQ(px[15 * stride + 15] & 0xFFFFFF, expected.Pixel(15, 15) & 0xFFFFFF);
    EXPECT_EQ(px[150 * stride + 200] & 0xFFFFFF, expected.Pixel(200, 150) & 0xFFFFFF);
    cairo_surface_destroy(screen);

    // So does a copy from the screen's device context.
    testsupport::DibSurface copy(300, 200);
    HDC screenDc = GetDC(nullptr);
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 300, 200, screenDc, 40, 40, SRCCOPY));
    ReleaseDC(nullptr, screenDc);
    int differing = 0;
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 300; x += 7)
            if ((copy.Pixel(x, y) & 0xFFFFFF) != (expected.Pixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
}

// The colour the server shows at a screen point (0xRRGGBB).
uint32_t ServerPixel(int x, int y)
{
    cairo_surface_t* screen = PlatformX11ReadScreen(RECT{x, y, x + 1, y + 1});
    if (!screen) return 0xFFFFFFFFu;
    cairo_surface_flush(screen);
    const uint32_t px = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(screen)) & 0xFFFFFF;
    cairo_surface_destroy(screen);
    return px;
}

// A pop-up of a CS_SAVEBITS class keeps what the server showed under it before it appeared,
// another client's window among it, while the server itself now shows the pop-up there.
TEST(X11Server, APopUpKeepsWhatAnotherClientShowedUnderIt)
{
    NEED_SERVER();
    ui::Session session;
    Peer peer;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x3366CC;
    ::Window other = XCreateWindow(*peer, DefaultRootWindow(*peer), 500, 300, 200, 150, 0, CopyFromParent,
                                   InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(*peer, other);
    XSync(*peer, False);
    ASSERT_TRUE(PumpUntil([] { return ServerPixel(560, 350) == 0x3366CC; })) << "the other client's window shows";

    WNDCLASSW wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"X11SaveBitsPopUp";
    wc.hbrBackground = CreateSolidBrush(RGB(200, 0, 0));
    RegisterClassW(&wc);
    HWND popup = CreateWindowExW(WS_EX_TOPMOST, u"X11SaveBitsPopUp", nullptr, WS_POPUP, 540, 330, 100, 80, nullptr,
                                 nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(popup);
    ASSERT_TRUE(PumpUntil([] { return ServerPixel(560, 350) == 0xC80000; })) << "the pop-up shows over it";

    const RECT under = {540, 330, 640, 410};
    HBITMAP bits = PlatformCopySavedBits(popup, &under);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bits);
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0x33, 0x66, 0xCC)) << "the other client's window, as it lay there";
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bits);
    DestroyWindow(popup);
    XDestroyWindow(*peer, other);
    XSync(*peer, False);
}

// A scroll moves the window's pixels on the server by a copy of its own (nothing of the moved
// part is sent again), the uncovered strip is painted and sent, and the server then shows
// exactly the window layer's picture, both ways and through either image path.
TEST(X11Server, AScrollIsCopiedOnTheServerAndOnlyTheStripIsSent)
{
    NEED_SERVER();
    ui::Session session;
    HWND top = MakeWindow({60, 300});
    session.PumpUntilIdle();
    ExpectServerShows(top, session);
    const RECT client{0, 0, 300, 200};
    for (int plain = 0; plain < 2; ++plain)
    {
        PlatformX11ForcePlainImages(plain ? TRUE : FALSE);
        for (int dy : {-30, 45})
        {
            const unsigned before = PlatformX11MovesCopied();
            ASSERT_TRUE(ScrollWindow(top, 0, dy, &client, &client));
            EXPECT_EQ(PlatformX11MovesCopied(), before + 1) << "moved by the server, dy " << dy;
            session.PumpUntilIdle();
            ExpectServerShows(top, session);
        }
    }
    PlatformX11ForcePlainImages(FALSE);
    DestroyWindow(top);
}

// The colour the server shows at a point of the window, as another client reads it.
DWORD ServerPixel(HWND top, int x, int y)
{
    Peer peer;
    XSync(*peer, False);
    XImage* got = XGetImage(*peer, PlatformX11WindowOf(top), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!got) return 0xFFFFFFFFu;
    DWORD pixel = XGetPixel(got, 0, 0) & 0xFFFFFF;
    XDestroyImage(got);
    return pixel;
}

// What the window layer paints is on the server before its loop next waits: every read here
// follows only peeks (the session's pump), never a wait that would handle the server's events.
// A frame shown after its child and grandchild were made in it while hidden (a program opened
// with a document) shows all three, though both clip their children; a paint through GetDC
// outside WM_PAINT and the caret's blinks show as they happen.
TEST(X11Server, EveryPaintReachesTheServerBeforeTheLoopWaits)
{
    NEED_SERVER();
    ui::Session session;
    HWND frame = CreateWindowExW(0, LogClass(), u"frame", WS_POPUP | WS_CLIPCHILDREN, 1300, 700, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, LogClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 200, 150,
                                 frame, (HMENU)1, nullptr, nullptr);
    HWND grandchild = CreateWindowExW(0, LogClass(), nullptr, WS_CHILD | WS_VISIBLE, 20, 20, 100, 80, child,
                                      (HMENU)2, nullptr, nullptr);
    ASSERT_NE(grandchild, nullptr);
    ShowWindow(frame, SW_SHOW);
    session.PumpUntilIdle();
    const DWORD frameColour = 0xFAFAFA, red = 0xC81E1E, blue = 0x1E3CC8;
    EXPECT_EQ(ServerPixel(frame, 250, 180), frameColour);
    EXPECT_EQ(ServerPixel(frame, 180, 140), red) << "the child";
    EXPECT_EQ(ServerPixel(frame, 100, 90), blue) << "the grandchild";
    ExpectServerShows(frame, session);

    // Drawn through GetDC: on the server at ReleaseDC, with no pump at all.
    HDC dc = GetDC(grandchild);
    RECT square{40, 40, 60, 60};
    HBRUSH green = CreateSolidBrush(RGB(20, 160, 60));
    FillRect(dc, &square, green);
    DeleteObject(green);
    ReleaseDC(grandchild, dc);
    EXPECT_EQ(ServerPixel(frame, 30 + 50, 30 + 50), 0x14A03Cu);

    // The caret inverts the grandchild's blue where it stands, and blinks on the program clock.
    ASSERT_TRUE(CreateCaret(grandchild, nullptr, 2, 10));
    SetCaretPos(70, 10);
    ShowCaret(grandchild);
    session.PumpUntilIdle();
    const DWORD lit = ~blue & 0xFFFFFF;
    EXPECT_EQ(ServerPixel(frame, 30 + 70, 30 + 15), lit);
    session.Advance(GetCaretBlinkTime());
    EXPECT_EQ(ServerPixel(frame, 30 + 70, 30 + 15), blue) << "blinked off";
    session.Advance(GetCaretBlinkTime());
    EXPECT_EQ(ServerPixel(frame, 30 + 70, 30 + 15), lit) << "blinked on";
    DestroyCaret();
    DestroyWindow(frame);
}

// SetParent moves a window between the screen and a parent: made top-level it gets its own X
// window and shows its paint there; made a child again it leaves the screen and shows in its
// parent's X window.
TEST(X11Server, AWindowReparentedToOrFromTheDesktopShowsWhereItNowLies)
{
    NEED_SERVER();
    ui::Session session;
    HWND frame = CreateWindowExW(0, LogClass(), u"frame", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 1300, 700, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, LogClass(), nullptr, WS_CHILD | WS_VISIBLE, 1000, 700, 200, 150, frame, (HMENU)1,
                                 nullptr, nullptr);
    session.PumpUntilIdle();
    const DWORD frameColour = 0xFAFAFA, red = 0xC81E1E;

    SetParent(child, nullptr);
    session.PumpUntilIdle();
    ASSERT_NE(PlatformX11WindowOf(child), 0ul);
    EXPECT_EQ(ServerPixel(child, 100, 100), red);

    SetWindowPos(child, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetParent(child, frame);
    session.PumpUntilIdle();
    EXPECT_EQ(PlatformX11WindowOf(child), 0ul);
    EXPECT_EQ(ServerPixel(frame, 100, 100), red);
    EXPECT_EQ(ServerPixel(frame, 250, 180), frameColour);
    DestroyWindow(frame);
}

TEST(X11Server, TypedKeysArriveWithTextAndSetOneScanCodes)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 40});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    auto tap = [&](KeySym sym, bool shift) { Tap(*peer, sym, shift); };
    tap(XK_a, true);
    tap(XK_b, false);
    tap(XK_1, false);
    tap(XK_Return, false);
    tap(XK_Right, false);
    XSync(*peer, False);
    auto sawRight = []
    {
        for (const auto& s : g_log)
            if (s.msg == WM_KEYDOWN && s.wParam == VK_RIGHT) return true;
        return false;
    };
    ASSERT_TRUE(PumpUntil(sawRight));

    std::u16string typed;
    LPARAM returnKey = 0, rightKey = 0;
    for (const auto& s : g_log)
    {
        if (s.msg == WM_CHAR) typed += (char16_t)s.wParam;
        if (s.msg == WM_KEYDOWN && s.wParam == VK_RETURN) returnKey = s.lParam;
        if (s.msg == WM_KEYDOWN && s.wParam == VK_RIGHT) rightKey = s.lParam;
    }
    EXPECT_EQ(typed, u"Ab1\r");
    EXPECT_EQ((returnKey >> 16) & 0xFF, 0x1C);
    EXPECT_EQ((returnKey >> 24) & 1, 0);
    EXPECT_EQ((rightKey >> 16) & 0xFF, 0x4D);
    EXPECT_EQ((rightKey >> 24) & 1, 1);
    DestroyWindow(top);
}

// A loop that waits for a release reads the keys and buttons as the server has them now: a
// release the program never handled still reads as up.
TEST(X11Server, TheAsynchronousKeyStateIsTheServersOwn)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 40});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    const KeyCode alt = XKeysymToKeycode(*peer, XK_Alt_L), q = XKeysymToKeycode(*peer, XK_q);
    XTestFakeKeyEvent(*peer, alt, True, 0);
    XTestFakeKeyEvent(*peer, q, True, 0);
    XTestFakeButtonEvent(*peer, 2, True, 0);
    XSync(*peer, False);
    // Nothing pumped yet: the window layer has seen none of it.
    EXPECT_NE(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState('Q') & 0x8000, 0);
    EXPECT_NE(GetAsyncKeyState(VK_MBUTTON) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
    // (With Alt held, Q arrives as a system key.)
    PumpUntil([] { return false; }, 200);
    XTestFakeButtonEvent(*peer, 2, False, 0);
    XTestFakeKeyEvent(*peer, q, False, 0);
    XTestFakeKeyEvent(*peer, alt, False, 0);
    XSync(*peer, False);
    // Released on the server, not yet handled here.
    EXPECT_EQ(GetAsyncKeyState(VK_MENU) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState('Q') & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_MBUTTON) & 0x8000, 0);
    PumpUntil([] { return false; }, 200);
    DestroyWindow(top);
}

// A held key repeats as presses of a key that was already down (bit 30 of lParam, 0x4000 of
// the flags word), with no releases between them.
TEST(X11Server, AHeldKeyRepeatsAsPressesOfAKeyAlreadyDown)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 40});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XkbSetAutoRepeatRate(*peer, XkbUseCoreKbd, 100, 30);
    XAutoRepeatOn(*peer);
    XSync(*peer, False);
    const KeyCode w = XKeysymToKeycode(*peer, XK_w);
    // Presses of a key already down are repeats, as the server's own repeat makes them.
    XTestFakeKeyEvent(*peer, w, True, 0);
    XTestFakeKeyEvent(*peer, w, True, 0);
    XTestFakeKeyEvent(*peer, w, True, 0);
    XSync(*peer, False);
    auto downs = [] {
        int n = 0;
        for (const auto& s : g_log)
            if (s.msg == WM_KEYDOWN && s.wParam == 'W') n++;
        return n;
    };
    const bool repeated = PumpUntil([&] { return downs() >= 3; }, 3000);
    XTestFakeKeyEvent(*peer, w, False, 0);
    XSync(*peer, False);
    PumpUntil([] { return false; }, 100);
    if (!repeated)
    {
        DestroyWindow(top);
        GTEST_SKIP() << "the server does not repeat held keys";
    }
    int first = 0;
    for (const auto& s : g_log)
        if (s.msg == WM_KEYDOWN && s.wParam == 'W')
        {
            EXPECT_EQ((s.lParam >> 30) & 1, first++ ? 1 : 0);
        }
    DestroyWindow(top);
}

LPARAM g_editReturn = 0;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK EditSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) g_editReturn = lParam;
    return CallWindowProcW(g_editProc, hwnd, msg, wParam, lParam);
}

TEST(X11Server, KeysTypedIntoAnEditBecomeItsText)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 40});
    HWND edit = CreateWindowExW(0, u"Edit", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 100, 200, 24, top,
                                (HMENU)5, nullptr, nullptr);
    g_editProc = (WNDPROC)SetWindowLongPtrW(edit, GWLP_WNDPROC, (LONG_PTR)&EditSpy);
    g_editReturn = 0;
    SetFocus(edit);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    Tap(*peer, XK_a, true);
    Tap(*peer, XK_b, false);
    Tap(*peer, XK_1, false);
    Tap(*peer, XK_Return, false);
    XSync(*peer, False);
    ASSERT_TRUE(PumpUntil([] { return g_editReturn != 0; }));
    WCHAR text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_EQ(std::u16string(text), u"Ab1");
    EXPECT_EQ((g_editReturn >> 16) & 0xFF, 0x1C);
    DestroyWindow(top);
}

TEST(X11Server, TheCursorShownIsTheOneSetDrawnOrTheSystems)
{
    NEED_SERVER();
    HWND top = MakeWindow({600, 500});
    PumpUntil([] { return false; }, 50);
    Peer peer;
    XWarpPointer(*peer, None, DefaultRootWindow(*peer), 0, 0, 0, 0, 700, 600);
    XSync(*peer, False);
    int base = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(*peer, &base, &error));
    // The program's own connection sends the change: the server shows it once it has read it,
    // which another client's round trip does not wait for.
    auto shownWhen = [&](const std::function<bool(const XFixesCursorImage&)>& done)
    {
        XFixesCursorImage* image = nullptr;
        for (int i = 0; i < 200; ++i)
        {
            XSync(*peer, False);
            if (image) XFree(image);
            image = XFixesGetCursorImage(*peer);
            if (!image || done(*image)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return image;
    };
    // A drawn cursor of our own: 5 x 3 of opaque red, hot spot (4, 2).
    std::vector<DWORD> red(15, 0xFFFF0000);
    HCURSOR ours = PlatformCreateIconFromPixels(FALSE, 5, 3, POINT{4, 2}, red.data());
    SetCursor(ours);
    XFixesCursorImage* image = shownWhen([](const XFixesCursorImage& c) { return c.width == 5 && c.height == 3; });
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->xhot, 4);
    EXPECT_EQ(image->yhot, 2);
    EXPECT_EQ((DWORD)image->pixels[7], 0xFFFF0000u);
    XFree(image);
    // A system cursor is the server's own shape, a different picture.
    SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
    image = shownWhen([](const XFixesCursorImage& c) { return !(c.width == 5 && c.height == 3); });
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->width == 5 && image->height == 3);
    XFree(image);
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    DestroyCursor(ours);
    DestroyWindow(top);
}

// The atoms of the window's _NET_WM_STATE, as names.
std::vector<std::string> States(Display* d, Window xw)
{
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    XGetWindowProperty(d, xw, XInternAtom(d, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM, &type, &format, &items,
                       &after, &data);
    for (unsigned long i = 0; data && i < items; ++i)
    {
        char* n = XGetAtomName(d, (Atom)reinterpret_cast<long*>(data)[i]);
        names.push_back(n);
        XFree(n);
    }
    if (data) XFree(data);
    return names;
}

// The next client message of the type sent to the root, as the window manager would see it,
// within the time.
bool NextRootMessage(Display* d, const char* type, XClientMessageEvent& out, int ms = 3000)
{
    Atom wanted = XInternAtom(d, type, False);
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        while (XPending(d) > 0)
        {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == ClientMessage && ev.xclient.message_type == wanted)
            {
                out = ev.xclient;
                return true;
            }
        }
        PumpUntil([] { return false; }, 20);
    }
    return false;
}

TEST(X11Server, WindowStatesAndRequestsReachTheWindowManager)
{
    NEED_SERVER();
    Peer wm; // watches the root as a window manager does
    XSelectInput(*wm, DefaultRootWindow(*wm), SubstructureNotifyMask);
    Atom moveResize = XInternAtom(*wm, "_NET_WM_MOVERESIZE", False);
    XChangeProperty(*wm, DefaultRootWindow(*wm), XInternAtom(*wm, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&moveResize), 1);
    XSync(*wm, False);

    // A dialog whose owner is disabled is modal; a captionless popup over the monitor is full-screen.
    HWND owner = MakeWindow({40, 300});
    EnableWindow(owner, FALSE);
    HWND dialog = CreateWindowExW(0, LogClass(), u"dialog", WS_POPUP | WS_CAPTION, 100, 350, 200, 100, owner,
                                  nullptr, nullptr, nullptr);
    ShowWindow(dialog, SW_SHOW);
    HWND full = CreateWindowExW(0, LogClass(), u"full", WS_POPUP, 0, 0, 1920, 1080, nullptr, nullptr, nullptr,
                                nullptr);
    ShowWindow(full, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    XSync(*wm, False);
    std::vector<std::string> modal{"_NET_WM_STATE_MODAL"}, fullscreen{"_NET_WM_STATE_FULLSCREEN"};
    EXPECT_EQ(States(*wm, PlatformX11WindowOf(dialog)), modal);
    EXPECT_EQ(States(*wm, PlatformX11WindowOf(full)), fullscreen);
    EXPECT_TRUE(States(*wm, PlatformX11WindowOf(owner)).empty());
    DestroyWindow(full);
    DestroyWindow(dialog);
    EnableWindow(owner, TRUE);

    // Activation asks the window manager to activate the window.
    HWND other = MakeWindow({500, 300});
    while (XPending(*wm) > 0)
    {
        XEvent skipped;
        XNextEvent(*wm, &skipped);
    }
    SetActiveWindow(owner);
    XClientMessageEvent m{};
    ASSERT_TRUE(NextRootMessage(*wm, "_NET_ACTIVE_WINDOW", m));
    EXPECT_EQ(m.window, PlatformX11WindowOf(owner));
    EXPECT_EQ(m.data.l[0], 1) << "asked by an application";

    // A press on the caption hands the move to the window manager, at the press's screen point,
    // while the button is held (here on the bare desktop, away from the windows).
    XTestFakeMotionEvent(*wm, -1, 1910, 1070, CurrentTime);
    XTestFakeButtonEvent(*wm, Button1, True, CurrentTime);
    XSync(*wm, False);
    SendMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(90, 310));
    ASSERT_TRUE(NextRootMessage(*wm, "_NET_WM_MOVERESIZE", m));
    EXPECT_EQ(m.window, PlatformX11WindowOf(owner));
    EXPECT_EQ(m.data.l[0], 90);
    EXPECT_EQ(m.data.l[1], 310);
    EXPECT_EQ(m.data.l[2], 8) << "moving";
    SendMessageW(owner, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(339, 499));
    ASSERT_TRUE(NextRootMessage(*wm, "_NET_WM_MOVERESIZE", m));
    EXPECT_EQ(m.data.l[2], 4) << "sizing by the bottom-right corner";
    // A drawn caption's top edge sizes from the top.
    SendMessageW(owner, WM_NCLBUTTONDOWN, HTTOP, MAKELPARAM(90, 301));
    ASSERT_TRUE(NextRootMessage(*wm, "_NET_WM_MOVERESIZE", m));
    EXPECT_EQ(m.data.l[2], 1) << "sizing by the top edge";
    XTestFakeButtonEvent(*wm, Button1, False, CurrentTime);
    XSync(*wm, False);
    PumpUntil([] { return false; }, 50);
    // A click already over asks for no move: the window manager would wait for a release that
    // came before it heard of the move, and keep the pointer.
    SendMessageW(owner, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(90, 310));
    EXPECT_FALSE(NextRootMessage(*wm, "_NET_WM_MOVERESIZE", m, 300));

    // Where the window manager puts the window, the window layer follows.
    XMoveWindow(*wm, PlatformX11WindowOf(owner), 70, 320);
    XSync(*wm, False);
    RECT r{};
    EXPECT_TRUE(PumpUntil([&] { return GetWindowRect(owner, &r) && r.left == 70 && r.top == 320; }, 3000));
    EXPECT_EQ(r.right - r.left, 300);

    XDeleteProperty(*wm, DefaultRootWindow(*wm), XInternAtom(*wm, "_NET_SUPPORTED", False));
    XSync(*wm, False);
    DestroyWindow(other);
    DestroyWindow(owner);
}

// The window's _NET_WM_WINDOW_OPACITY (-1 when it has none).
long long Opacity(Display* d, Window xw)
{
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, xw, XInternAtom(d, "_NET_WM_WINDOW_OPACITY", False), 0, 1, False, XA_CARDINAL, &type,
                       &format, &items, &after, &data);
    // Xlib hands 32-bit items over in longs, sign-extended.
    long long value = data && items == 1 ? (long long)(reinterpret_cast<long*>(data)[0] & 0xFFFFFFFFL) : -1;
    if (data) XFree(data);
    return value;
}

// The window's _NET_WM_NAME.
std::string NetName(Display* d, Window xw)
{
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, xw, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                       XInternAtom(d, "UTF8_STRING", False), &type, &format, &items, &after, &data);
    std::string name(reinterpret_cast<char*>(data), data ? items : 0);
    if (data) XFree(data);
    return name;
}

// A window's text property as UTF-8 (WM_NAME, WM_ICON_NAME, WM_CLIENT_MACHINE), whatever
// encoding it was stored in.
std::string TextProperty(Display* d, Window xw, Atom property)
{
    XTextProperty text{};
    std::string out;
    if (!XGetTextProperty(d, xw, &text, property) || !text.value) return out;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(d, &text, &list, &count) >= Success && count > 0) out = list[0];
    if (list) XFreeStringList(list);
    XFree(text.value);
    return out;
}

// A 32-bit property's items (longs on the client side).
std::vector<long> LongsOf(Display* d, Window xw, const char* name)
{
    Atom type;
    int format;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(d, xw, XInternAtom(d, name, False), 0, 1 << 16, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success &&
        data && format == 32)
        out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + items);
    if (data) XFree(data);
    return out;
}

// A class with the icon, whose windows log their system commands and closes.
std::vector<UINT> g_closing;
LRESULT CALLBACK ClosingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SYSCOMMAND) g_closing.push_back((UINT)(wParam & 0xFFF0));
    if (msg == WM_CLOSE)
    {
        g_closing.push_back(WM_CLOSE);
        return 0; // kept, so that the test decides when it goes
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* IconClass(HICON icon)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ClosingProc;
    wc.lpszClassName = u"X11TestIcon";
    wc.hIcon = icon;
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassExW(&wc);
    return u"X11TestIcon";
}

// What a desktop reads of a program's top-level window: its names (kept as the text changes, in
// Latin-1 or compound text for WM_NAME), its class, process, machine, protocols, input hint and
// icon.
TEST(X11Server, ATopLevelWindowTellsTheDesktopItsNamesClassProcessAndIcon)
{
    NEED_SERVER();
    // A 2 x 2 icon, premultiplied: opaque red, half-transparent green, clear, opaque white.
    const DWORD pixels[] = {0xFFFF0000u, 0x80008000u, 0x00000000u, 0xFFFFFFFFu};
    HICON icon = PlatformCreateIconFromPixels(TRUE, 2, 2, POINT{0, 0}, pixels);
    ASSERT_NE(icon, nullptr);
    PlatformX11SetClassHint("plumera", "Varnica");
    HWND top = CreateWindowExW(0, IconClass(icon), u"Varnica - [第 1 课.qrd]", WS_OVERLAPPEDWINDOW, 60, 60, 400, 300,
                               nullptr, nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    Peer desk;
    const Window xw = PlatformX11WindowOf(top);
    ASSERT_NE(xw, 0u);
    XSync(*desk, False);

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(*desk, xw, &hint));
    EXPECT_STREQ(hint.res_name, "plumera");
    EXPECT_STREQ(hint.res_class, "Varnica");
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(TextProperty(*desk, xw, XA_WM_NAME), "Varnica - [第 1 课.qrd]");
    EXPECT_EQ(TextProperty(*desk, xw, XA_WM_ICON_NAME), "Varnica - [第 1 课.qrd]");
    EXPECT_EQ(NetName(*desk, xw), "Varnica - [第 1 课.qrd]");
    EXPECT_EQ(LongsOf(*desk, xw, "_NET_WM_PID"), std::vector<long>{(long)getpid()});
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(TextProperty(*desk, xw, XA_WM_CLIENT_MACHINE), host) << "the machine the process id is of";
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(*desk, xw, &protocols, &count));
    std::vector<Atom> got(protocols, protocols + count);
    XFree(protocols);
    EXPECT_EQ(got, (std::vector<Atom>{XInternAtom(*desk, "WM_DELETE_WINDOW", False),
                                      XInternAtom(*desk, "_NET_WM_PING", False)}));
    XWMHints* wmHints = XGetWMHints(*desk, xw);
    ASSERT_NE(wmHints, nullptr);
    EXPECT_TRUE((wmHints->flags & InputHint) && wmHints->input) << "the window takes the keyboard";
    XFree(wmHints);
    // The icon in straight alpha, as the property holds it.
    // (Xlib hands the 32-bit items over sign-extended.)
    const std::vector<long> expected{2, 2, (long)(int)0xFFFF0000u, (long)(int)0x8000FF00u, 0, (long)(int)0xFFFFFFFFu};
    EXPECT_EQ(LongsOf(*desk, xw, "_NET_WM_ICON"), expected);

    // A new text renames the window for the old readers too.
    SetWindowTextW(top, u"Varnica");
    EXPECT_TRUE(PumpUntil([&] { return TextProperty(*desk, xw, XA_WM_NAME) == "Varnica"; }, 2000));
    EXPECT_EQ(NetName(*desk, xw), "Varnica");
    DestroyWindow(top);

    // Without a class hint of the program's, its file name names the class.
    PlatformX11SetClassHint(nullptr, nullptr);
    HWND plain = MakeWindow({60, 60});
    XSync(*desk, False);
    ASSERT_TRUE(XGetClassHint(*desk, PlatformX11WindowOf(plain), &hint));
    EXPECT_STREQ(hint.res_name, program_invocation_short_name);
    EXPECT_EQ(hint.res_class[0], (char)toupper(program_invocation_short_name[0]));
    EXPECT_STREQ(hint.res_class + 1, program_invocation_short_name + 1);
    XFree(hint.res_name);
    XFree(hint.res_class);
    DestroyWindow(plain);
    DestroyIcon(icon);
}

// A window manager's ping comes back to the root at once; its close request reaches the window
// as the close button's system command, then WM_CLOSE.
TEST(X11Server, PingsAreAnsweredAndTheWindowManagersCloseGoesTheCloseButtonsRoad)
{
    NEED_SERVER();
    Peer wm;
    XSelectInput(*wm, DefaultRootWindow(*wm), SubstructureNotifyMask);
    HWND top = CreateWindowExW(0, IconClass(nullptr), u"pinged", WS_OVERLAPPEDWINDOW, 80, 80, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    const Window xw = PlatformX11WindowOf(top);
    const Atom protocols = XInternAtom(*wm, "WM_PROTOCOLS", False);
    auto send = [&](const char* protocol, long time)
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = xw;
        ev.xclient.message_type = protocols;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = (long)XInternAtom(*wm, protocol, False);
        ev.xclient.data.l[1] = time;
        ev.xclient.data.l[2] = (long)xw;
        XSendEvent(*wm, xw, False, NoEventMask, &ev);
        XSync(*wm, False);
    };
    send("_NET_WM_PING", 4321);
    XClientMessageEvent m{};
    ASSERT_TRUE(NextRootMessage(*wm, "WM_PROTOCOLS", m));
    EXPECT_EQ(m.window, DefaultRootWindow(*wm)) << "the answer goes to the root";
    EXPECT_EQ((Atom)m.data.l[0], XInternAtom(*wm, "_NET_WM_PING", False));
    EXPECT_EQ(m.data.l[1], 4321) << "with the ping's own time";
    EXPECT_EQ((Window)m.data.l[2], xw);

    g_closing.clear();
    send("WM_DELETE_WINDOW", 0);
    EXPECT_TRUE(PumpUntil([] { return g_closing.size() >= 2; }, 3000));
    EXPECT_EQ(g_closing, (std::vector<UINT>{SC_CLOSE, WM_CLOSE}));
    DestroyWindow(top);
}

// Maximising and minimising are asked of a window manager that does them (the place of a
// maximised window is then its to give); without one the window takes the work area itself.
// What the window manager does to the window's WM_STATE, the window layer follows.
TEST(X11Server, MaximisingAndMinimisingAreAskedOfTheWindowManager)
{
    NEED_SERVER();
    Peer wm;
    XSelectInput(*wm, DefaultRootWindow(*wm), SubstructureNotifyMask);
    const Window root = DefaultRootWindow(*wm);
    const Atom supported = XInternAtom(*wm, "_NET_SUPPORTED", False);
    Atom features[] = {XInternAtom(*wm, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                       XInternAtom(*wm, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(*wm, root, supported, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(features), 2);
    // The selection a window manager holds while it runs.
    const Atom manager = XInternAtom(*wm, "WM_S0", False);
    Window holder = XCreateSimpleWindow(*wm, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(*wm, manager, holder, CurrentTime);
    XSync(*wm, False);
    HWND top = CreateWindowExW(0, IconClass(nullptr), u"zoomed", WS_OVERLAPPEDWINDOW, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    ShowWindow(top, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    const Window xw = PlatformX11WindowOf(top);
    auto geometry = [&]
    {
        XWindowAttributes a{};
        XSync(*wm, False);
        XGetWindowAttributes(*wm, xw, &a);
        return RECT{a.x, a.y, a.x + a.width, a.y + a.height};
    };
    auto drain = [&]
    {
        while (XPending(*wm) > 0)
        {
            XEvent skipped;
            XNextEvent(*wm, &skipped);
        }
    };
    drain();
    auto expectState = [&](long action, const char* state)
    {
        XClientMessageEvent m{};
        ASSERT_TRUE(NextRootMessage(*wm, "_NET_WM_STATE", m)) << state;
        EXPECT_EQ(m.window, xw);
        EXPECT_EQ(m.data.l[0], action) << state << " (0 removes, 1 adds)";
        EXPECT_EQ((Atom)m.data.l[1], XInternAtom(*wm, state, False));
    };
    const RECT before = geometry();
    SendMessageW(top, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    expectState(1, "_NET_WM_STATE_MAXIMIZED_VERT");
    expectState(1, "_NET_WM_STATE_MAXIMIZED_HORZ");
    RECT now = geometry();
    EXPECT_EQ(0, memcmp(&now, &before, sizeof now)) << "the window manager places a maximised window";
    SendMessageW(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    expectState(0, "_NET_WM_STATE_MAXIMIZED_VERT");
    expectState(0, "_NET_WM_STATE_MAXIMIZED_HORZ");

    // Minimising: WM_CHANGE_STATE to the root, asking for the iconic state.
    SendMessageW(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    XClientMessageEvent m{};
    ASSERT_TRUE(NextRootMessage(*wm, "WM_CHANGE_STATE", m));
    EXPECT_EQ(m.window, xw);
    EXPECT_EQ(m.data.l[0], IconicState);
    // The window manager's WM_STATE: restored from the task bar, the window layer restores too;
    // iconified by the window manager, it is minimised.
    const Atom wmState = XInternAtom(*wm, "WM_STATE", False);
    auto setState = [&](long state)
    {
        long value[2] = {state, 0};
        XChangeProperty(*wm, xw, wmState, wmState, 32, PropModeReplace, reinterpret_cast<unsigned char*>(value), 2);
        XSync(*wm, False);
    };
    setState(IconicState);
    setState(NormalState);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(top); }, 3000)) << "restored by the window manager";
    setState(IconicState);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(top) != FALSE; }, 3000)) << "iconified by the window manager";
    ShowWindow(top, SW_RESTORE);
    PumpUntil([] { return false; }, 50);

    // No window manager: minimising leaves the window as it is (none could give it back), and
    // maximising covers the work area, the borders past the edges.
    XDeleteProperty(*wm, root, supported);
    XSetSelectionOwner(*wm, manager, None, CurrentTime);
    XDestroyWindow(*wm, holder);
    XSync(*wm, False);
    SendMessageW(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(top); }, 3000)) << "minimised with nothing to restore it";
    EXPECT_FALSE(NextRootMessage(*wm, "WM_CHANGE_STATE", m, 200));
    SendMessageW(top, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    PumpUntil([] { return false; }, 50);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(PumpUntil([&] { return geometry().right - geometry().left >= work.right - work.left; }, 3000));
    now = geometry();
    EXPECT_LE(now.left, work.left);
    EXPECT_GE(now.right, work.right);
    DestroyWindow(top);
}

TEST(X11Server, ChangesOfAShownWindowsStatesAndOpacityReachTheWindowManager)
{
    NEED_SERVER();
    Peer wm;
    XSelectInput(*wm, DefaultRootWindow(*wm), SubstructureNotifyMask);
    XSync(*wm, False);

    // Opacity is the window's own property, set before and after it is shown; opaque has none.
    HWND layered = CreateWindowExW(WS_EX_LAYERED, LogClass(), u"splash", WS_POPUP, 600, 100, 200, 100, nullptr,
                                   nullptr, nullptr, nullptr);
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    ShowWindow(layered, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    Window lx = PlatformX11WindowOf(layered);
    EXPECT_EQ(Opacity(*wm, lx), 128LL * 0xFFFFFFFFLL / 255);
    struct
    {
        BYTE alpha;
        long long property;
    } opacities[] = {{255, -1}, {0, 0}, {64, 64LL * 0xFFFFFFFFLL / 255}};
    for (const auto& o : opacities)
    {
        ASSERT_TRUE(SetLayeredWindowAttributes(layered, 0, o.alpha, LWA_ALPHA));
        // Our request and the peer's read travel on two connections: the read may come first.
        PumpUntil([&] { return Opacity(*wm, lx) == o.property; }, 2000);
        EXPECT_EQ(Opacity(*wm, lx), o.property) << (int)o.alpha;
    }
    DestroyWindow(layered);

    // States that change while the window is shown are asked of the window manager.
    HWND owner = MakeWindow({40, 300});
    HWND dialog = CreateWindowExW(0, LogClass(), u"dialog", WS_POPUP | WS_CAPTION, 100, 350, 200, 100, owner,
                                  nullptr, nullptr, nullptr);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    HWND popup = CreateWindowExW(0, LogClass(), u"popup", WS_POPUP, 700, 300, 300, 200, nullptr, nullptr, nullptr,
                                 nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    PumpUntil([] { return false; }, 50);
    XSync(*wm, False);
    EXPECT_TRUE(States(*wm, PlatformX11WindowOf(dialog)).empty());
    while (XPending(*wm) > 0)
    {
        XEvent skipped;
        XNextEvent(*wm, &skipped);
    }
    auto expectState = [&](HWND hwnd, long action, const char* state)
    {
        XClientMessageEvent m{};
        ASSERT_TRUE(NextRootMessage(*wm, "_NET_WM_STATE", m)) << state;
        EXPECT_EQ(m.window, PlatformX11WindowOf(hwnd)) << state;
        EXPECT_EQ(m.data.l[0], action) << state << " (0 removes, 1 adds)";
        EXPECT_EQ((Atom)m.data.l[1], XInternAtom(*wm, state, False)) << state;
    };
    EnableWindow(owner, FALSE);
    expectState(dialog, 1, "_NET_WM_STATE_MODAL");
    EnableWindow(owner, TRUE);
    expectState(dialog, 0, "_NET_WM_STATE_MODAL");
    SetWindowPos(popup, nullptr, 0, 0, 1920, 1080, SWP_NOZORDER | SWP_NOACTIVATE);
    expectState(popup, 1, "_NET_WM_STATE_FULLSCREEN");
    SetWindowPos(popup, nullptr, 700, 300, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    expectState(popup, 0, "_NET_WM_STATE_FULLSCREEN");
    SetWindowLongW(popup, GWL_EXSTYLE, WS_EX_TOPMOST);
    expectState(popup, 1, "_NET_WM_STATE_ABOVE");
    // A new text is the window's new name.
    EXPECT_EQ(NetName(*wm, PlatformX11WindowOf(dialog)), "dialog");
    SetWindowTextW(dialog, u"第 2 题");
    PumpUntil([&] { return NetName(*wm, PlatformX11WindowOf(dialog)) == "第 2 题"; }, 2000);
    EXPECT_EQ(NetName(*wm, PlatformX11WindowOf(dialog)), "第 2 题");
    DestroyWindow(popup);
    DestroyWindow(dialog);
    DestroyWindow(owner);
}

// The input method serves a window only while it has the X focus and its focus window a context.
TEST(X11Server, TheInputMethodLeavesAWindowThatLosesFocusOrItsContext)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 300});
    HWND other = MakeWindow({800, 300});
    HWND child = GetDlgItem(top, 1);
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    EXPECT_TRUE(PumpUntil([&] { return PlatformX11InputMethodFocused(top) != FALSE; }, 3000));

    HIMC himc = ImmAssociateContext(top, nullptr);
    EXPECT_NE(himc, nullptr);
    EXPECT_FALSE(PlatformX11InputMethodFocused(top)) << "a detached context";
    ImmAssociateContext(top, himc);
    EXPECT_TRUE(PlatformX11InputMethodFocused(top));

    // Focus on a child without a context, then back on the window with one.
    HIMC childContext = ImmAssociateContext(child, nullptr);
    SetFocus(child);
    EXPECT_FALSE(PlatformX11InputMethodFocused(top));
    SetFocus(top);
    EXPECT_TRUE(PlatformX11InputMethodFocused(top));
    ImmAssociateContext(child, childContext);

    // The X focus goes to another window.
    XSetInputFocus(*peer, PlatformX11WindowOf(other), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    EXPECT_TRUE(PumpUntil([&] { return PlatformX11InputMethodFocused(top) == FALSE; }, 3000));
    EXPECT_FALSE(PlatformX11InputMethodFocused(other)) << "the window layer's focus is not in it yet";
    SetFocus(other);
    EXPECT_TRUE(PumpUntil([&] { return PlatformX11InputMethodFocused(other) != FALSE; }, 3000));
    DestroyWindow(other);
    DestroyWindow(top);
}

// An input method's server killed while keys and a cancel are still on their way: nothing waits
// for its answer, the keys arrive plain and the method counts as gone.
TEST(X11Server, AnInputMethodServerThatDiesLeavesTheKeysPlainAndNothingWaits)
{
    NEED_SERVER();
    const char* modifiers = getenv("XMODIFIERS");
    if (!modifiers || strcmp(modifiers, "@im=uim") != 0) GTEST_SKIP() << "XMODIFIERS is not @im=uim";
    if (access("/usr/bin/uim-xim", X_OK) != 0) GTEST_SKIP() << "uim-xim is not installed";
    HWND top = MakeWindow({400, 300});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    pid_t im = testsupport::Spawn({"/usr/bin/uim-xim", "--engine=py"}, "LC_ALL=C.UTF-8");
    ASSERT_NE(im, 0);
    if (!PumpUntil([] { return PlatformX11InputMethodOpen() != FALSE; }, 10000))
    {
        kill(im, SIGKILL);
        waitpid(im, nullptr, 0);
        DestroyWindow(top);
        GTEST_SKIP() << "uim-xim started but never served the display";
    }
    ASSERT_TRUE(PumpUntil([&] { return PlatformX11InputMethodFocused(top) != FALSE; }, 3000));
    PumpUntil([] { return false; }, 200); // the context's focus reaches the server

    // A hang is a failure, not a stuck run.
    std::atomic<bool> finished{false};
    std::thread watchdog(
        [&]
        {
            for (int i = 0; i < 300 && !finished; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (finished) return;
            fprintf(stderr, "a call waited on the dead input method\n");
            fflush(stderr);
            _exit(1);
        });

    // Keys queued before the server goes, a composition the program then cancels.
    g_log.clear();
    for (KeySym k : {XK_a, XK_b})
        Tap(*peer, k, false);
    XSync(*peer, False);
    Atom selection = XInternAtom(*peer, "@server=uim", False);
    kill(im, SIGKILL);
    waitpid(im, nullptr, 0);
    for (int i = 0; i < 100 && XGetSelectionOwner(*peer, selection) != None; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PLATFORM_IME_STEP step;
    step.composition = u"x";
    PlatformInjectImeKey('X', step);
    PumpUntil([] { return false; }, 50);
    HIMC himc = ImmGetContext(top);
    ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    ImmReleaseContext(top, himc);
    SetFocus(nullptr);
    SetFocus(top);
    auto typed = []
    {
        std::u16string t;
        for (const auto& s : g_log)
            if (s.msg == WM_CHAR) t += (char16_t)s.wParam;
        return t;
    };
    EXPECT_TRUE(PumpUntil([&] { return typed() == u"ab"; }, 3000)) << testsupport::U8(typed());
    EXPECT_TRUE(PumpUntil([] { return PlatformX11InputMethodOpen() == FALSE; }, 3000));
    EXPECT_TRUE(PlatformX11InputMethodFocused(top)) << "keys go to the window without a method";
    // Keys typed after it went arrive too, and the window goes without waiting.
    g_log.clear();
    Tap(*peer, XK_c, false);
    XSync(*peer, False);
    EXPECT_TRUE(PumpUntil([&] { return typed() == u"c"; }, 3000)) << testsupport::U8(typed());
    DestroyWindow(top);
    PumpUntil([] { return false; }, 100);
    finished = true;
    watchdog.join();
}

// How many of `windows` were told WM_ACTIVATEAPP with `active` since the log was cleared.
int Told(std::initializer_list<HWND> windows, BOOL active)
{
    int n = 0;
    for (const auto& s : g_activations)
        for (HWND w : windows)
            if (s.hwnd == w && (BOOL)s.wParam == active) ++n;
    return n;
}

TEST(X11Server, TheProgramsWindowsHearWhenItGainsOrLosesTheXFocus)
{
    NEED_SERVER();
    HWND a = MakeWindow({40, 40});
    HWND b = MakeWindow({400, 40});
    Peer peer;
    // The pointer away from both: focus on the root would otherwise pass to the window under it.
    XWarpPointer(*peer, None, DefaultRootWindow(*peer), 0, 0, 0, 0, 1500, 950);
    // Another client's window, where the focus goes when the user leaves the program.
    Window elsewhere = XCreateSimpleWindow(*peer, DefaultRootWindow(*peer), 900, 600, 50, 50, 0, 0, 0);
    XMapWindow(*peer, elsewhere);
    XSync(*peer, False);
    auto focus = [&](Window xw)
    {
        XSetInputFocus(*peer, xw, RevertToParent, CurrentTime);
        XSync(*peer, False);
    };
    // Start from a program without the focus, whatever the tests before left.
    focus(PlatformX11WindowOf(a));
    PumpUntil([] { return false; }, 100);
    focus(elsewhere);
    PumpUntil([] { return false; }, 100);
    g_activations.clear();

    focus(PlatformX11WindowOf(a));
    EXPECT_TRUE(PumpUntil([&] { return Told({a, b}, TRUE) == 2; }, 3000)) << "every top-level window is told";
    // Moving between the program's own windows is no news.
    focus(PlatformX11WindowOf(b));
    PumpUntil([] { return false; }, 200);
    focus(PlatformX11WindowOf(a));
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Told({a, b}, TRUE), 2);
    EXPECT_EQ(Told({a, b}, FALSE), 0);

    focus(elsewhere);
    EXPECT_TRUE(PumpUntil([&] { return Told({a, b}, FALSE) == 2; }, 3000));
    focus(PlatformX11WindowOf(b));
    EXPECT_TRUE(PumpUntil([&] { return Told({a, b}, TRUE) == 4; }, 3000));

    // The focused window going away takes the focus out of the program.
    DestroyWindow(b);
    EXPECT_TRUE(PumpUntil([&] { return Told({a}, FALSE) == 2; }, 3000));
    EXPECT_EQ(Told({a}, TRUE), 2);
    XDestroyWindow(*peer, elsewhere);
    XSync(*peer, False);
    DestroyWindow(a);
}

TEST(X11Server, ButtonsAndWheelNotchesArriveAsMouseMessages)
{
    NEED_SERVER();
    HWND top = MakeWindow({700, 300});
    SetFocus(top);
    Peer peer;
    XTestFakeMotionEvent(*peer, -1, 700 + 50, 300 + 120, 0);
    XTestFakeButtonEvent(*peer, Button1, True, 0);
    XTestFakeButtonEvent(*peer, Button1, False, 0);
    // Buttons 4 and 5 are one wheel notch up and down.
    for (unsigned b : {Button4, Button5})
    {
        XTestFakeButtonEvent(*peer, b, True, 0);
        XTestFakeButtonEvent(*peer, b, False, 0);
    }
    XSync(*peer, False);
    std::vector<const ui::Spied*> wheel, clicks;
    auto collect = [&]
    {
        wheel.clear();
        clicks.clear();
        for (const auto& s : g_log)
            (s.msg == WM_MOUSEWHEEL ? wheel : clicks).push_back(&s);
        return wheel.size() == 2;
    };
    ASSERT_TRUE(PumpUntil(collect));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]->hwnd, top) << "the point lies outside both children";
    EXPECT_EQ(clicks[0]->lParam, MAKELPARAM(50, 120));
    EXPECT_EQ((short)HIWORD(wheel[0]->wParam), 120);
    EXPECT_EQ((short)HIWORD(wheel[1]->wParam), -120);
    DestroyWindow(top);
}

// Plays an XDND source on its own connection: enter, position over (x, y), drop, then serves
// the uri list and reports whether the target said it took the drop.
struct DndSource
{
    std::string list;
    Window target;
    POINT at;
    bool statusAccepted = false;
    bool finishedAccepted = false;
    bool finished = false;
    const char* type = "text/uri-list"; // the one type offered

    void Run()
    {
        Peer peer;
        Display* d = *peer;
        Window src = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        Atom selection = XInternAtom(d, "XdndSelection", False), uri = XInternAtom(d, type, False),
             copy = XInternAtom(d, "XdndActionCopy", False);
        XSetSelectionOwner(d, selection, src, CurrentTime);
        auto send = [&](const char* type, long l1, long l2, long l3, long l4)
        {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = target;
            e.xclient.message_type = XInternAtom(d, type, False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = (long)src;
            e.xclient.data.l[1] = l1;
            e.xclient.data.l[2] = l2;
            e.xclient.data.l[3] = l3;
            e.xclient.data.l[4] = l4;
            XSendEvent(d, target, False, NoEventMask, &e);
            XFlush(d);
        };
        send("XdndEnter", 5L << 24, (long)uri, 0, 0);
        send("XdndPosition", 0, (at.x << 16) | at.y, CurrentTime, (long)copy);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool dropped = false;
        while (!finished && std::chrono::steady_clock::now() < end)
        {
            if (!XPending(d))
            {
                pollfd pf{ConnectionNumber(d), POLLIN, 0};
                poll(&pf, 1, 50);
                continue;
            }
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == XInternAtom(d, "XdndStatus", False))
            {
                statusAccepted = e.xclient.data.l[1] & 1;
                if (!dropped) send("XdndDrop", 0, CurrentTime, 0, 0);
                dropped = true;
            }
            else if (e.type == ClientMessage &&
                     e.xclient.message_type == XInternAtom(d, "XdndFinished", False))
            {
                finishedAccepted = e.xclient.data.l[1] & 1;
                finished = true;
            }
            else if (e.type == SelectionRequest)
            {
                XSelectionRequestEvent& r = e.xselectionrequest;
                XChangeProperty(d, r.requestor, r.property, uri, 8, PropModeReplace,
                                (const unsigned char*)list.data(), (int)list.size());
                XEvent n{};
                n.xselection.type = SelectionNotify;
                n.xselection.requestor = r.requestor;
                n.xselection.selection = r.selection;
                n.xselection.target = r.target;
                n.xselection.property = r.property;
                n.xselection.time = r.time;
                XSendEvent(d, r.requestor, False, NoEventMask, &n);
                XFlush(d);
            }
        }
        XDestroyWindow(d, src);
    }
};

TEST(X11Server, DroppedUriListsGiveOnlyTheLocalFiles)
{
    NEED_SERVER();
    HWND top = MakeWindow({40, 300});
    HWND child = GetDlgItem(top, 2);
    DragAcceptFiles(child, TRUE);

    DndSource source{
        "file:///home/u/a%20b.qrd\r\nhttp://x\r\n", PlatformX11WindowOf(top), {40 + 200, 300 + 100}};
    std::thread t(&DndSource::Run, &source);
    auto dropped = []
    {
        for (const auto& s : g_log)
            if (s.msg == WM_DROPFILES) return true;
        return false;
    };
    bool got = PumpUntil(dropped);
    t.join();
    ASSERT_TRUE(got);
    const ui::Spied& drop = g_log.back();
    EXPECT_EQ(drop.hwnd, child);
    HDROP h = (HDROP)drop.wParam;
    ASSERT_EQ(DragQueryFileW(h, 0xFFFFFFFF, nullptr, 0), 1u);
    WCHAR file[64];
    DragQueryFileW(h, 0, file, 64);
    EXPECT_EQ(std::u16string(file), u"/home/u/a b.qrd");
    POINT p{};
    EXPECT_TRUE(DragQueryPoint(h, &p));
    EXPECT_EQ(p.x, 200 - 150);
    DragFinish(h);
    EXPECT_TRUE(source.statusAccepted);
    EXPECT_TRUE(source.finishedAccepted);

    // Over a window that takes no files the same drag is refused.
    g_log.clear();
    DndSource refused{"file:///tmp/x\r\n", PlatformX11WindowOf(top), {40 + 20, 300 + 20}};
    std::thread t2(&DndSource::Run, &refused);
    PumpUntil([&] { return false; }, 300);
    t2.join();
    EXPECT_FALSE(refused.statusAccepted);
    EXPECT_FALSE(refused.finishedAccepted);
    EXPECT_FALSE(dropped());
    DestroyWindow(top);
}

// What the in-process drop target heard of another program's text drag.
struct TextDragLog
{
    std::vector<POINT> overs;
    int leaves = 0;
    std::vector<std::u16string> drops;
    RECT accepting{}; // screen points where the target answers copy
};
TextDragLog g_textDrag;

const PlatformOutsideTextDrag kLoggingTextDrag{
    [](POINT p, DWORD) -> DWORD
    {
        g_textDrag.overs.push_back(p);
        const RECT& r = g_textDrag.accepting;
        return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom ? 1u : 0u;
    },
    [] { g_textDrag.leaves++; },
    [](POINT, const char16_t* text, size_t count) -> DWORD
    {
        g_textDrag.drops.emplace_back(text, count);
        return 1;
    },
};

// A text source (and no file list) asks the in-process target with its point; the text it
// drops is read whole, strict UTF-8 and at most 4 MiB, or refused and the target told to leave.
TEST(X11Server, DraggedTextGoesToTheInProcessTargetBoundedAndValid)
{
    NEED_SERVER();
    HWND top = MakeWindow({40, 300});
    PlatformSetOutsideTextDrag(&kLoggingTextDrag);
    const RECT accepting{40 + 150, 300, 40 + 300, 300 + 200};
    struct Case
    {
        const char* type;
        std::string bytes;
        POINT at;
        bool status, finished;
        std::u16string dropped;
    } cases[] = {
        {"UTF8_STRING", "h\xC3\xA9llo \xF0\x9F\x98\x80", {240, 400}, true, true, u"h\u00e9llo \U0001F600"},
        {"text/plain;charset=utf-8", "word", {240, 400}, true, true, u"word"},
        {"text/plain", std::string("two\0", 4), {240, 400}, true, true, u"two"},
        {"UTF8_STRING", "word", {60, 320}, false, false, u""},         // the target refuses there
        {"UTF8_STRING", "bad \xC3\x28", {240, 400}, true, false, u""}, // invalid UTF-8
        {"UTF8_STRING", "\xC0\xAF", {240, 400}, true, false, u""},     // overlong
        {"UTF8_STRING", "\xED\xA0\x80", {240, 400}, true, false, u""}, // a surrogate
        {"UTF8_STRING", "cut \xE2\x82", {240, 400}, true, false, u""},  // truncated
        {"UTF8_STRING", std::string((4u << 20) + 1, 'a'), {240, 400}, true, false, u""}, // past the cap
        {"STRING", "latin", {240, 400}, false, false, u""},             // no text type we read
    };
    for (const Case& c : cases)
    {
        g_textDrag = TextDragLog{};
        g_textDrag.accepting = accepting;
        DndSource source{c.bytes, PlatformX11WindowOf(top), c.at};
        source.type = c.type;
        std::thread t(&DndSource::Run, &source);
        PumpUntil([&] { return source.finished; }, 6000);
        t.join();
        SCOPED_TRACE(std::string(c.type) + " " + c.bytes.substr(0, 12));
        ASSERT_TRUE(source.finished);
        EXPECT_EQ(source.statusAccepted, c.status);
        EXPECT_EQ(source.finishedAccepted, c.finished);
        const bool asked = std::string(c.type) != "STRING";
        ASSERT_EQ(g_textDrag.overs.size(), asked ? 1u : 0u);
        if (asked)
        {
            EXPECT_EQ(g_textDrag.overs[0].x, c.at.x);
        }
        if (c.finished)
        {
            ASSERT_EQ(g_textDrag.drops.size(), 1u);
            EXPECT_EQ(g_textDrag.drops[0], c.dropped);
            EXPECT_EQ(g_textDrag.leaves, 0);
        }
        else
        {
            EXPECT_TRUE(g_textDrag.drops.empty());
            EXPECT_EQ(g_textDrag.leaves, asked ? 1 : 0);
        }
    }
    PlatformSetOutsideTextDrag(nullptr);
    DestroyWindow(top);
}

// The server's XRandR modes, one per size, at 32 bits; the present one among them.
TEST(X11Server, DisplayModesComeFromTheServerOncePerSize)
{
    NEED_SERVER();
    HWND top = MakeWindow({40, 40});
    DEVMODEW now{};
    now.dmSize = sizeof now;
    ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &now));
    EXPECT_EQ(1920u, now.dmPelsWidth);
    EXPECT_EQ(1080u, now.dmPelsHeight);
    bool present = false;
    std::vector<std::pair<DWORD, DWORD>> sizes;
    DEVMODEW m{};
    m.dmSize = sizeof m;
    for (DWORD i = 0; EnumDisplaySettingsW(nullptr, i, &m); i++)
    {
        EXPECT_EQ(32u, m.dmBitsPerPel);
        const std::pair<DWORD, DWORD> size{m.dmPelsWidth, m.dmPelsHeight};
        EXPECT_EQ(sizes.end(), std::find(sizes.begin(), sizes.end(), size)) << "one mode per size";
        sizes.push_back(size);
        present = present || (size.first == 1920 && size.second == 1080);
    }
    EXPECT_TRUE(present) << "the screen's own size is a mode";
    EXPECT_EQ(DISP_CHANGE_FAILED, ChangeDisplaySettingsW(&now, 0)) << "the screen is never switched";
    DestroyWindow(top);
}

TEST(X11Server, MonitorsComeFromTheServer)
{
    NEED_SERVER();
    HWND top = MakeWindow({40, 40});
    ASSERT_EQ(PlatformGetMonitorCount(), 1);
    EXPECT_EQ(PlatformGetPrimaryDpi(), 96u);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi));
    EXPECT_EQ(mi.rcMonitor.right - mi.rcMonitor.left, 1920);
    EXPECT_EQ(mi.rcMonitor.bottom - mi.rcMonitor.top, 1080);

    // A second monitor over the right half of the screen.
    Peer peer;
    XRRMonitorInfo* m = XRRAllocateMonitor(*peer, 0);
    m->name = XInternAtom(*peer, "VARNICA-TEST", False);
    m->x = 960;
    m->width = 960;
    m->height = 1080;
    m->mwidth = 254;
    m->mheight = 286;
    XRRSetMonitor(*peer, DefaultRootWindow(*peer), m);
    XSync(*peer, False);
    // The server sends no event for a monitor a client sets: whoever sets it says so.
    PlatformX11RefreshMonitors();
    EXPECT_EQ(PlatformGetMonitorCount(), 2);
    auto told = []
    {
        for (const auto& s : g_log)
            if (s.msg == WM_DISPLAYCHANGE) return true;
        return false;
    };
    EXPECT_TRUE(PumpUntil(told, 2000));
    EXPECT_EQ(g_log.back().lParam, MAKELPARAM(1920, 1080)) << "the primary monitor stays first";

    XRRDeleteMonitor(*peer, DefaultRootWindow(*peer), m->name);
    XFree(m);
    XSync(*peer, False);
    PlatformX11RefreshMonitors();
    EXPECT_EQ(PlatformGetMonitorCount(), 1);
    DestroyWindow(top);
}

bool Committed()
{
    if (g_results.empty()) return false;
    for (const auto& s : g_log)
        if (s.msg == WM_IME_ENDCOMPOSITION) return true;
    return false;
}

// The messages of one composition that ended with a result: start, compositions, the result, end.
void ExpectComposedResult(const std::u16string& result)
{
    std::vector<UINT> order;
    for (const auto& s : g_log)
        if (s.msg == WM_IME_STARTCOMPOSITION || s.msg == WM_IME_ENDCOMPOSITION ||
            (s.msg == WM_IME_COMPOSITION && (s.lParam & GCS_RESULTSTR)))
            order.push_back(s.msg);
    std::string seen;
    for (const auto& s : g_log)
        seen += std::to_string(s.msg) + "/" + std::to_string(s.lParam) + " ";
    ASSERT_GE(order.size(), 3u) << seen;
    EXPECT_EQ(order.front(), (UINT)WM_IME_STARTCOMPOSITION);
    EXPECT_EQ(order[order.size() - 2], (UINT)WM_IME_COMPOSITION);
    EXPECT_EQ(order.back(), (UINT)WM_IME_ENDCOMPOSITION);
    EXPECT_FALSE(g_compositions.empty());
    EXPECT_NE(g_results.find(result), std::u16string::npos) << testsupport::U8(g_results);
}

// ---------------------------------------------------------------- the clipboard

// Another X client on the clipboard: it owns CLIPBOARD with fixed data (answering on a thread
// of its own, by INCR when the data is large) or reads what the owner offers.
class ClipboardPeer
{
public:
    ClipboardPeer() : m_dpy(XOpenDisplay(nullptr))
    {
        m_win = XCreateSimpleWindow(m_dpy, DefaultRootWindow(m_dpy), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(m_dpy, m_win, PropertyChangeMask);
        m_clipboard = XInternAtom(m_dpy, "CLIPBOARD", False);
        m_property = XInternAtom(m_dpy, "PEER_DATA", False);
        m_incr = XInternAtom(m_dpy, "INCR", False);
    }
    ~ClipboardPeer()
    {
        m_stop = true;
        if (m_server.joinable()) m_server.join();
        XCloseDisplay(m_dpy);
    }
    ClipboardPeer(const ClipboardPeer&) = delete;
    ClipboardPeer& operator=(const ClipboardPeer&) = delete;

    // Owns CLIPBOARD offering `data` as `target`; a silent owner never answers.
    void Own(const char* target, std::string data, bool silent = false)
    {
        m_target = XInternAtom(m_dpy, target, False);
        m_data = std::move(data);
        m_silent = silent;
        XSetSelectionOwner(m_dpy, m_clipboard, m_win, CurrentTime);
        XSync(m_dpy, False);
        m_server = std::thread([this] { Serve(); });
    }

    // What the owner gives as `target` (the names of atoms for TARGETS), following INCR.
    std::string Read(const char* target)
    {
        XConvertSelection(m_dpy, m_clipboard, XInternAtom(m_dpy, target, False), m_property, m_win, CurrentTime);
        XFlush(m_dpy);
        XEvent ev;
        if (!Next(SelectionNotify, ev) || ev.xselection.property == None) return "(refused)";
        Atom type;
        std::string got = Take(&type);
        if (type == XA_ATOM)
        {
            std::string names;
            const long* atoms = reinterpret_cast<const long*>(got.data());
            for (size_t i = 0; i < got.size() / sizeof(long); ++i)
            {
                char* n = XGetAtomName(m_dpy, (Atom)atoms[i]);
                names += std::string(n) + " ";
                XFree(n);
            }
            return names;
        }
        if (type != m_incr) return got;
        ++incrReads;
        std::string all;
        for (;;)
        {
            do
                if (!Next(PropertyNotify, ev)) return "(stalled)";
            while (ev.xproperty.state != PropertyNewValue);
            std::string piece = Take(&type);
            if (piece.empty()) return all;
            all += piece;
        }
    }

    int incrReads = 0;
    std::atomic<int> incrServed{0};

private:
    bool Next(int type, XEvent& ev)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;)
        {
            while (XPending(m_dpy) > 0)
            {
                XNextEvent(m_dpy, &ev);
                if (ev.type == type) return true;
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd = {ConnectionNumber(m_dpy), POLLIN, 0};
            poll(&fd, 1, (int)left.count());
        }
    }

    std::string Take(Atom* type)
    {
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_dpy, m_win, m_property, 0, 1 << 24, True, AnyPropertyType, type, &format, &items,
                           &after, &data);
        size_t unit = format == 32 ? sizeof(long) : format == 16 ? 2 : 1;
        std::string got(reinterpret_cast<char*>(data), data ? items * unit : 0);
        if (data) XFree(data);
        return got;
    }

    // Answers requests until stopped; pieces of 64 KiB when the data is larger.
    void Serve()
    {
        const size_t chunk = 64 * 1024;
        Window incrTo = 0;
        Atom incrProperty = 0;
        size_t offset = 0;
        while (!m_stop)
        {
            pollfd fd = {ConnectionNumber(m_dpy), POLLIN, 0};
            if (XPending(m_dpy) == 0 && poll(&fd, 1, 20) <= 0) continue;
            XEvent ev;
            XNextEvent(m_dpy, &ev);
            if (ev.type == PropertyNotify && ev.xproperty.window == incrTo && ev.xproperty.atom == incrProperty &&
                ev.xproperty.state == PropertyDelete)
            {
                size_t n = std::min(chunk, m_data.size() - offset);
                XChangeProperty(m_dpy, incrTo, incrProperty, m_target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_data.data() + offset), (int)n);
                offset += n;
                if (n == 0) incrTo = 0;
                XFlush(m_dpy);
                continue;
            }
            if (ev.type != SelectionRequest || m_silent) continue;
            XSelectionRequestEvent& req = ev.xselectionrequest;
            XSelectionEvent reply{SelectionNotify, 0, True, m_dpy, req.requestor, req.selection, req.target,
                                  req.property, req.time};
            if (req.target == XInternAtom(m_dpy, "TARGETS", False))
            {
                Atom list[] = {m_target};
                XChangeProperty(m_dpy, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(list), 1);
            }
            else if (req.target == m_target && m_data.size() > chunk)
            {
                XSelectInput(m_dpy, req.requestor, PropertyChangeMask);
                long size = (long)m_data.size();
                XChangeProperty(m_dpy, req.requestor, req.property, m_incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
                incrTo = req.requestor;
                incrProperty = req.property;
                offset = 0;
                ++incrServed;
            }
            else if (req.target == m_target)
                XChangeProperty(m_dpy, req.requestor, req.property, m_target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_data.data()), (int)m_data.size());
            else
                reply.property = None;
            XSendEvent(m_dpy, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(m_dpy);
        }
    }

    Display* m_dpy;
    Window m_win;
    Atom m_clipboard, m_property, m_incr, m_target = 0;
    std::string m_data;
    bool m_silent = false;
    std::atomic<bool> m_stop{false};
    std::thread m_server;
};

void PutOnClipboard(UINT format, const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(format, block);
    CloseClipboard();
}

void PutText(const std::u16string& text)
{
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * 2);
}

// The clipboard's bytes in the format (without its terminator for text); "(null)" without data.
std::string FromClipboard(UINT format)
{
    if (!OpenClipboard(nullptr)) return "(not open)";
    HANDLE h = GetClipboardData(format);
    std::string got = "(null)";
    if (h)
    {
        const char* p = static_cast<const char*>(GlobalLock(h));
        got.assign(p, GlobalSize(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return got;
}

std::u16string TextFromClipboard()
{
    std::string bytes = FromClipboard(CF_UNICODETEXT);
    if (bytes == "(null)") return u"(null)";
    std::u16string text(bytes.size() / 2, u'\0');
    memcpy(text.data(), bytes.data(), text.size() * 2);
    return text.substr(0, text.find(u'\0'));
}

int g_drawClipboard = 0;
LRESULT CALLBACK ViewerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DRAWCLIPBOARD) ++g_drawClipboard;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

TEST(X11Server, ClipboardTextReachesAnotherClientAndComesBack)
{
    NEED_SERVER();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ViewerProc;
    wc.lpszClassName = u"X11ClipViewer";
    RegisterClassW(&wc);
    HWND viewer = CreateWindowExW(0, u"X11ClipViewer", nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    HWND next = SetClipboardViewer(viewer);

    PutText(u"中文 text");
    {
        ClipboardPeer reader;
        EXPECT_NE(reader.Read("TARGETS").find("UTF8_STRING"), std::string::npos);
        EXPECT_EQ(reader.Read("UTF8_STRING"), "中文 text");
        EXPECT_EQ(reader.Read("text/plain;charset=utf-8"), "中文 text");
        EXPECT_EQ(reader.Read("image/png"), "(refused)");
    }
    // Another owner's text replaces ours, and the viewer hears of the new owner.
    ClipboardPeer owner;
    int seen = g_drawClipboard;
    owner.Own("UTF8_STRING", "back 中文");
    EXPECT_TRUE(PumpUntil([&] { return g_drawClipboard > seen; }, 3000));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(TextFromClipboard(), u"back 中文");
    EXPECT_EQ(FromClipboard(CF_TEXT), std::string("back \xD6\xD0\xCE\xC4", 9) + '\0') << "CF_TEXT in GBK";
    ChangeClipboardChain(viewer, next);
    DestroyWindow(viewer);
}

TEST(X11Server, ClipboardDataOfAMegabyteMovesByIncrBothWays)
{
    NEED_SERVER();
    std::string big(1 << 20, 'x');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = (char)('a' + (i * 7 + i / 4096) % 26);
    std::u16string wide(big.begin(), big.end());
    PutText(wide);
    {
        ClipboardPeer reader;
        EXPECT_EQ(reader.Read("UTF8_STRING"), big);
        EXPECT_EQ(reader.incrReads, 1);
    }
    ClipboardPeer owner;
    std::reverse(big.begin(), big.end());
    owner.Own("UTF8_STRING", big);
    EXPECT_EQ(TextFromClipboard(), std::u16string(big.begin(), big.end()));
    EXPECT_EQ(owner.incrServed.load(), 1);
}

TEST(X11Server, ASilentClipboardOwnerGivesNothingAfterTheBound)
{
    NEED_SERVER();
    PlatformX11SetClipboardBound(300);
    ClipboardPeer owner;
    owner.Own("UTF8_STRING", "never sent", true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(TextFromClipboard(), u"(null)");
    auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    PlatformX11SetClipboardBound(2000);
    EXPECT_GE(took.count(), 300);
    EXPECT_LT(took.count(), 2000);
}

// The other process of ClipboardPrivateFormatsPassBetweenTwoOfOurProcesses: it puts a private
// format on the clipboard, says so on its standard output and serves until it is stopped.
TEST(X11Server, ClipboardPrivateFormatOwnerProcess)
{
    if (!getenv("VARNICA_CLIPBOARD_CHILD")) GTEST_SKIP() << "run by ClipboardPrivateFormatsPassBetweenTwoOfOurProcesses";
    ASSERT_TRUE(PlatformUseDisplay());
    const BYTE bytes[] = {1, 2, 0, 255, 'q'};
    PutOnClipboard(RegisterClipboardFormatW(u"Plumera Question"), bytes, sizeof bytes);
    printf("ready\n");
    fflush(stdout);
    PumpUntil([] { return false; }, 20000);
}

TEST(X11Server, ClipboardPrivateFormatsPassBetweenTwoOfOurProcesses)
{
    NEED_SERVER();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> env;
    std::vector<char*> envp = Environment(env, "VARNICA_CLIPBOARD_CHILD=", "VARNICA_CLIPBOARD_CHILD=1");
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=X11Server.ClipboardPrivateFormatOwnerProcess";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    pollfd fd = {out[0], POLLIN, 0};
    while (said.find("ready") == std::string::npos && poll(&fd, 1, 10000) > 0)
    {
        char buffer[256];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, (size_t)n);
    }
    close(out[0]);
    ASSERT_NE(said.find("ready"), std::string::npos) << said;

    UINT question = RegisterClipboardFormatW(u"Plumera Question");
    EXPECT_TRUE(IsClipboardFormatAvailable(question));
    EXPECT_EQ(FromClipboard(question), std::string("\x01\x02\x00\xFFq", 5));
    EXPECT_EQ(FromClipboard(CF_UNICODETEXT), "(null)");
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

// Started by AProgramWhoseServerGoesAwayEnds on a server of its own: a window repainted all the
// time (a paint holds the screen's lock while it talks to the server) until the server goes.
TEST(X11Server, ServerLossChildProcess)
{
    if (!getenv("VARNICA_SERVER_LOSS_CHILD")) GTEST_SKIP() << "run by AProgramWhoseServerGoesAwayEnds";
    ASSERT_TRUE(PlatformUseDisplay());
    HWND top = MakeWindow({20, 20});
    printf("ready\n");
    fflush(stdout);
    PumpUntil(
        [&]
        {
            InvalidateRect(top, nullptr, TRUE);
            UpdateWindow(top);
            return false;
        },
        20000);
}

// A program whose X server goes away (the session ends, the server dies) ends at once, with a
// failure status: it neither waits for ever on its own screen's lock nor lives on.
TEST(X11Server, AProgramWhoseServerGoesAwayEnds)
{
    NEED_SERVER();
    // A server of the test's own, which it takes away; it writes its display number.
    int number[2];
    ASSERT_EQ(pipe(number), 0);
    std::string fdText = std::to_string(number[1]);
    std::string xvfb = "Xvfb", displayfd = "-displayfd", screenArg = "-screen", zero = "0",
                size = "640x480x24", nolisten = "-nolisten", tcp = "tcp";
    char* serverArgv[] = {xvfb.data(), displayfd.data(), fdText.data(), screenArg.data(), zero.data(),
                          size.data(), nolisten.data(),  tcp.data(),    nullptr};
    pid_t server = 0;
    ASSERT_EQ(posix_spawnp(&server, "Xvfb", nullptr, nullptr, serverArgv, environ), 0);
    close(number[1]);
    std::string display;
    pollfd nfd = {number[0], POLLIN, 0};
    while (display.find('\n') == std::string::npos && poll(&nfd, 1, 10000) > 0)
    {
        char buffer[32];
        const ssize_t n = read(number[0], buffer, sizeof buffer);
        if (n <= 0) break;
        display.append(buffer, (size_t)n);
    }
    close(number[0]);
    ASSERT_NE(display.find('\n'), std::string::npos) << "Xvfb gave no display number";
    display.erase(display.find('\n'));

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, "DISPLAY=", 8) != 0 && strncmp(*e, "VARNICA_SERVER_LOSS_CHILD=", 26) != 0)
            env.push_back(*e);
    env.push_back("DISPLAY=:" + display);
    env.push_back("VARNICA_SERVER_LOSS_CHILD=1");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = "/proc/self/exe", filter = "--gtest_filter=X11Server.ServerLossChildProcess";
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    pollfd fd = {out[0], POLLIN, 0};
    while (said.find("ready") == std::string::npos && poll(&fd, 1, 10000) > 0)
    {
        char buffer[256];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, (size_t)n);
    }
    close(out[0]);
    const bool ready = said.find("ready") != std::string::npos;

    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 100 && ended == 0; ++i)
    {
        ended = waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ended == 0)
    {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(ready) << said;
    ASSERT_EQ(ended, child) << "the program lived on for ten seconds after its server went away";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "status " << status;
}

// The resource library's symbols go out under names of their own, and come back from another
// owner under them.
TEST(X11Server, LibrarySymbolsTravelAsTheirOwnTargets)
{
    NEED_SERVER();
    const BYTE bytes[] = {0x44, 0x37, 0x08, 0x00, 0x02};
    const UINT graphics = RegisterClipboardFormatW(u"YRK Graphics");
    const UINT text = RegisterClipboardFormatW(u"YRK Text");
    PutOnClipboard(graphics, bytes, sizeof bytes);
    {
        ClipboardPeer reader;
        EXPECT_NE(reader.Read("TARGETS").find("application/x-plumera-graphics"), std::string::npos);
        EXPECT_EQ(reader.Read("application/x-plumera-graphics"), std::string("\x44\x37\x08\x00\x02", 5));
    }
    ClipboardPeer owner;
    owner.Own("application/x-plumera-text", std::string("\x45\x37", 2));
    EXPECT_TRUE(PumpUntil([&] { return IsClipboardFormatAvailable(text); }, 3000));
    EXPECT_EQ(FromClipboard(text).substr(0, 2), std::string("\x45\x37", 2));
}

TEST(X11Server, ClipboardEnhancedMetafilesGoAsImageXEmfAndComeBack)
{
    NEED_SERVER();
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Rectangle(recorder, 0, 0, 40, 30);
    HENHMETAFILE emf = CloseEnhMetaFile(recorder);
    ASSERT_NE(emf, nullptr);
    std::string bytes(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, (UINT)bytes.size(), reinterpret_cast<BYTE*>(bytes.data()));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, emf), (HANDLE)emf);
    CloseClipboard();
    {
        ClipboardPeer reader;
        EXPECT_NE(reader.Read("TARGETS").find("image/x-emf"), std::string::npos);
        EXPECT_EQ(reader.Read("image/x-emf"), bytes);
        // Programs that know no metafiles take the picture played at 96 dpi as a PNG file.
        EXPECT_NE(reader.Read("TARGETS").find("image/png"), std::string::npos);
        const std::string png = reader.Read("image/png");
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
        auto be32 = [&](size_t at) {
            return (UINT)(BYTE)png[at] << 24 | (UINT)(BYTE)png[at + 1] << 16 | (UINT)(BYTE)png[at + 2] << 8 |
                   (UINT)(BYTE)png[at + 3];
        };
        ENHMETAHEADER head{};
        GetEnhMetaFileHeader(emf, sizeof head, &head);
        EXPECT_EQ(be32(16), (UINT)((head.rclFrame.right - head.rclFrame.left) * 96 / 2540)) << "width";
        EXPECT_EQ(be32(20), (UINT)((head.rclFrame.bottom - head.rclFrame.top) * 96 / 2540)) << "height";
        EXPECT_GE(be32(16), 30u);
    }

    // Another client's metafile arrives as a metafile of the same bytes; ours went with the change.
    auto fromClipboard = []
    {
        std::string got = "(null)";
        if (!OpenClipboard(nullptr)) return got;
        if (auto h = (HENHMETAFILE)GetClipboardData(CF_ENHMETAFILE))
        {
            got.assign(GetEnhMetaFileBits(h, 0, nullptr), '\0');
            GetEnhMetaFileBits(h, (UINT)got.size(), reinterpret_cast<BYTE*>(got.data()));
        }
        CloseClipboard();
        return got;
    };
    {
        ClipboardPeer owner;
        owner.Own("image/x-emf", bytes);
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
        EXPECT_EQ(fromClipboard(), bytes);
        EXPECT_EQ(GetEnhMetaFileBits(emf, 0, nullptr), 0u) << "the clipboard deleted the metafile it owned";
    }
    // Bytes that are no metafile give none.
    ClipboardPeer damaged;
    damaged.Own("image/x-emf", std::string(200, 'x'));
    EXPECT_EQ(fromClipboard(), "(null)");
}

// Where the server's input method cannot compose on the spot it draws over the spot: the
// program no longer draws the composition, the composition window goes to the caret in the
// program's font, the conversion state is kept for the window, and the input language is the
// method's locale's.
TEST(X11Server, WithoutOnTheSpotTheInputMethodDrawsOverTheSpotAtTheCaret)
{
    NEED_SERVER();
    const char* modifiers = getenv("XMODIFIERS");
    if (!modifiers || strcmp(modifiers, "@im=uim") != 0) GTEST_SKIP() << "XMODIFIERS is not @im=uim";
    if (access("/usr/bin/uim-xim", X_OK) != 0) GTEST_SKIP() << "uim-xim is not installed";
    const char* locale = setlocale(LC_CTYPE, nullptr);
    const std::string ctype = locale ? locale : "";
    const WORD before = LOWORD((ULONG_PTR)GetKeyboardLayout(0));
    PlatformSetInputLanguage(0x0409);
    PlatformX11RefuseOnTheSpot(TRUE);
    HWND top = MakeWindow({400, 300});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    pid_t im = testsupport::Spawn({"/usr/bin/uim-xim", "--engine=py"}, "LC_ALL=C.UTF-8");
    // Whatever fails, the window, the server and the settings go at the end.
    struct Stop
    {
        std::function<void()> f;
        ~Stop() { f(); }
    } stop{[&]
           {
               DestroyWindow(top);
               if (im)
               {
                   kill(im, SIGTERM);
                   waitpid(im, nullptr, 0);
               }
               PumpUntil([] { return !PlatformX11InputMethodOpen(); }, 2000);
               PlatformX11RefuseOnTheSpot(FALSE);
               PlatformSetInputLanguage(before);
           }};
    ASSERT_NE(im, 0);
    if (!PumpUntil([] { return PlatformX11InputMethodOpen() != FALSE; }, 10000))
        GTEST_SKIP() << "uim-xim started but never served the display";
    ASSERT_TRUE(PumpUntil([&] { return PlatformX11InputMethodFocused(top) != FALSE; }, 3000));
    EXPECT_EQ(PLATFORM_X11_PREEDIT_OVER_THE_SPOT, PlatformX11PreeditStyle());
    HKL layout = GetKeyboardLayout(0);
    const WORD language = PlatformLanguageOfLocale(ctype.c_str());
    if (language)
    {
        PumpUntil([&] { return LOWORD((ULONG_PTR)GetKeyboardLayout(0)) == language; }, 2000);
        layout = GetKeyboardLayout(0);
        EXPECT_EQ(language, LOWORD((ULONG_PTR)layout)) << "the language of " << ctype;
    }
    if (ImmIsIME(layout))
    {
        EXPECT_EQ(0u, ImmGetProperty(layout, IGP_PROPERTY) & IME_PROP_AT_CARET);
    }

    // The composition window at the program's point, then wherever the caret goes.
    HIMC himc = ImmGetContext(top);
    COMPOSITIONFORM form{CFS_POINT, {30, 40}, {}};
    ASSERT_TRUE(ImmSetCompositionWindow(himc, &form));
    POINT spot{};
    ASSERT_TRUE(PlatformX11PreeditSpot(top, &spot));
    EXPECT_EQ(30, spot.x);
    EXPECT_EQ(40, spot.y);
    HWND child = GetDlgItem(top, 1);
    CreateCaret(child, nullptr, 1, 12);
    SetCaretPos(5, 6);
    ASSERT_TRUE(PlatformX11PreeditSpot(top, &spot));
    EXPECT_EQ(15, spot.x) << "a child's caret in the top-level window's coordinates";
    EXPECT_EQ(16, spot.y);
    // A caret far outside stops at the edge of the spot's range instead of wrapping round.
    SetCaretPos(40000, -40000);
    ASSERT_TRUE(PlatformX11PreeditSpot(top, &spot));
    EXPECT_EQ(32767, spot.x);
    EXPECT_EQ(-32768, spot.y);
    DestroyCaret();

    // The font set from the composition's font, set again only when the font changes.
    LOGFONTW font{};
    font.lfHeight = -30;
    std::copy_n(u"\u5B8B\u4F53", 3, font.lfFaceName);
    ASSERT_TRUE(ImmSetCompositionFontW(himc, &font));
    const std::string names = PlatformX11PreeditFontNames(top);
    EXPECT_EQ(PlatformX11FontSetNames(font), names);
    EXPECT_NE(std::string::npos, names.find("--30-")) << names;
    font.lfHeight = -18;
    ASSERT_TRUE(ImmSetCompositionFontW(himc, &font));
    EXPECT_NE(std::string::npos, PlatformX11PreeditFontNames(top).find("--18-"));

    // Open and native converts; closed or alphanumeric types plainly.
    struct Case
    {
        BOOL open;
        DWORD conversion;
        int converting;
    };
    const Case cases[] = {{FALSE, IME_CMODE_NATIVE, 0},
                          {TRUE, IME_CMODE_NATIVE | IME_CMODE_SYMBOL, 1},
                          {TRUE, IME_CMODE_ALPHANUMERIC, 0},
                          {TRUE, IME_CMODE_NATIVE, 1}};
    for (const Case& c : cases)
    {
        ImmSetOpenStatus(himc, c.open);
        ImmSetConversionStatus(himc, c.conversion, IME_SMODE_NONE);
        EXPECT_EQ(c.converting, PlatformX11PreeditState(top)) << c.open << " " << c.conversion;
        EXPECT_EQ(c.open, ImmGetOpenStatus(himc));
    }
    ImmReleaseContext(top, himc);

    // Composed over the spot, the text arrives typed: the window sees no composition.
    g_log.clear();
    g_compositions.clear();
    auto tap = [&](KeySym sym, bool shift)
    {
        Tap(*peer, sym, shift);
        XSync(*peer, False);
        PumpUntil([] { return false; }, 50);
    };
    tap(XK_space, true);
    for (KeySym k : {XK_z, XK_h, XK_o, XK_n, XK_g})
        tap(k, false);
    tap(XK_Return, false);
    auto typed = []
    {
        std::u16string t;
        for (const auto& l : g_log)
            if (l.msg == WM_CHAR) t += (char16_t)l.wParam;
        return t;
    };
    PumpUntil([&] { return typed().find(u'\u4E2D') != std::u16string::npos; }, 5000);
    EXPECT_NE(std::u16string::npos, typed().find(u'\u4E2D')) << testsupport::U8(typed());
    EXPECT_TRUE(g_compositions.empty()) << "the input method drew the composition itself";
}

// Last in the suite: the input method it starts is stopped again at its end. It starts while a
// window already has the focus, which it must serve at once; a window made later is served too.
TEST(X11Server, TheInputMethodComposesOnTheSpotAndCommits)
{
    NEED_SERVER();
    HWND top = MakeWindow({400, 300});
    SetFocus(top);
    Peer peer;
    XSetInputFocus(*peer, PlatformX11WindowOf(top), RevertToPointerRoot, CurrentTime);
    XSync(*peer, False);
    PumpUntil([&] { return PlatformX11InputMethodFocused(top) != FALSE; }, 3000);

    std::string reason;
    pid_t im = 0;
    const char* modifiers = getenv("XMODIFIERS");
    if (!modifiers || strcmp(modifiers, "@im=uim") != 0)
        reason = "XMODIFIERS is not @im=uim";
    else if (access("/usr/bin/uim-xim", X_OK) != 0)
        reason = "uim-xim is not installed";
    else
    {
        im = testsupport::Spawn({"/usr/bin/uim-xim", "--engine=py"}, "LC_ALL=C.UTF-8");
        if (!im)
            reason = "uim-xim did not start";
        else if (!PumpUntil([] { return PlatformX11InputMethodOpen() != FALSE; }, 10000))
            reason = "uim-xim started but never served the display";
    }

    g_compositions.clear();
    g_results.clear();
    if (reason.empty())
    {
        EXPECT_TRUE(PlatformX11InputMethodFocused(top)) << "the input context of the window with the focus";
        auto tap = [&](KeySym sym, bool shift)
        {
            Tap(*peer, sym, shift);
            XSync(*peer, False);
            PumpUntil([] { return false; }, 50);
        };
        // Types "zhong" with the input method switched on and commits the first candidate.
        auto compose = [&]
        {
            g_compositions.clear();
            g_results.clear();
            tap(XK_space, true); // the input method's on key
            for (KeySym k : {XK_z, XK_h, XK_o, XK_n, XK_g})
                tap(k, false);
            tap(XK_Return, false);
            return PumpUntil(&Committed, 5000);
        };
        // No change of focus since the input method appeared.
        bool late = compose();
        if (late) ExpectComposedResult(u"\u4E2D");

        HWND later = MakeWindow({800, 300});
        SetFocus(later);
        XSetInputFocus(*peer, PlatformX11WindowOf(later), RevertToPointerRoot, CurrentTime);
        XSync(*peer, False);
        PumpUntil([&] { return PlatformX11InputMethodFocused(later) != FALSE; }, 3000);
        PumpUntil([] { return false; }, 100); // the focus reaches the input context
        bool fresh = compose();
        if (fresh)
        {
            ExpectComposedResult(u"\u4E2D");
            // A detached context takes the window off the input method: keys arrive plain.
            HIMC himc = ImmAssociateContext(later, nullptr);
            g_compositions.clear();
            for (KeySym k : {XK_z, XK_h})
                tap(k, false);
            EXPECT_TRUE(g_compositions.empty()) << "composed without a context";
            ImmAssociateContext(later, himc);

            // A composition the program takes away is dropped by the input method too: the next
            // keys start afresh and the dropped text is never committed. Taking the context
            // away may also switch the input method off; its on key brings it back.
            size_t wanted = 0;
            // Every key of the run shown: a composition at least as long as the keys.
            auto shown = [&] { return !g_compositions.empty() && g_compositions.back().size() >= wanted; };
            auto composeKeys = [&](std::initializer_list<KeySym> keys)
            {
                wanted = keys.size();
                PumpUntil([] { return false; }, 100);
                g_compositions.clear();
                for (KeySym k : keys)
                    tap(k, false);
                if (PumpUntil(shown, 2000)) return;
                for (size_t i = 0; i < keys.size(); ++i)
                    tap(XK_BackSpace, false);
                tap(XK_space, true);
                PumpUntil([] { return false; }, 200);
                g_compositions.clear();
                for (KeySym k : keys)
                    tap(k, false);
                PumpUntil(shown, 5000);
            };
            g_results.clear();
            composeKeys({XK_z, XK_h});
            ASSERT_FALSE(g_compositions.empty()) << "composing again with the context back";
            const std::u16string dropped = g_compositions.back();
            g_compositions.clear();
            ImmAssociateContext(later, ImmAssociateContext(later, nullptr));
            PumpUntil([] { return false; }, 500);
            EXPECT_EQ(CompositionString(later, GCS_COMPSTR), u"");
            for (const std::u16string& c : g_compositions)
                EXPECT_NE(c.rfind(dropped, 0), 0u) << "the dropped text was shown again";
            composeKeys({XK_a});
            ASSERT_FALSE(g_compositions.empty());
            EXPECT_EQ(g_compositions.back().rfind(dropped, 0), std::u16string::npos)
                << "the dropped text came back: " << testsupport::U8(g_compositions.back());
            tap(XK_Escape, false);
            EXPECT_EQ(g_results.find(dropped), std::u16string::npos) << testsupport::U8(g_results);
        }
        if (late || fresh)
        {
            EXPECT_TRUE(late) << "the window focused before the input method started";
            EXPECT_TRUE(fresh) << "the window made while the input method ran";
        }
        else
            reason = "uim-xim composed nothing";
        DestroyWindow(later);
    }
    // The windows and their input contexts go while the input method still answers.
    DestroyWindow(top);
    if (im)
    {
        kill(im, SIGTERM);
        waitpid(im, nullptr, 0);
        PumpUntil([] { return !PlatformX11InputMethodOpen(); }, 2000);
    }
    if (reason.empty()) return;
    // The window layer's side of the same composition, through the injected road.
    top = MakeWindow({400, 300});
    SetFocus(top);
    g_compositions.clear();
    g_results.clear();
    PLATFORM_IME_STEP z, zh, result;
    z.composition = u"z";
    zh.composition = u"zhong";
    result.result = u"\u4E2D";
    PlatformInjectImeKey('Z', z);
    PlatformInjectImeKey('G', zh);
    PlatformInjectImeKey(VK_RETURN, result);
    PumpUntil(&Committed, 2000);
    ExpectComposedResult(u"\u4E2D");
    DestroyWindow(top);
    GTEST_SKIP() << "the XIM server could not be used (" << reason
                 << "); the injected composition ran instead";
}

// A confined pointer stays inside its rectangle on the server too, whoever moves it, with or
// without a capture, until it is freed.
TEST(X11Server, AConfinedPointerStaysInsideOnTheServer)
{
    NEED_SERVER();
    HWND top = MakeWindow({600, 500});
    PumpUntil([] { return false; }, 50);
    Peer peer;
    auto warpedTo = [&](int x, int y, const std::function<bool(int, int)>& done)
    {
        Window root = 0, child = 0;
        int rx = -1, ry = -1, wx = 0, wy = 0;
        unsigned int mask = 0;
        for (int i = 0; i < 200; ++i)
        {
            XWarpPointer(*peer, None, DefaultRootWindow(*peer), 0, 0, 0, 0, x, y);
            XSync(*peer, False);
            XQueryPointer(*peer, DefaultRootWindow(*peer), &root, &child, &rx, &ry, &wx, &wy, &mask);
            if (done(rx, ry)) break;
            PumpUntil([] { return false; }, 10);
        }
        return POINT{rx, ry};
    };
    const RECT box{100, 120, 200, 150};
    auto inside = [&](int x, int y) { return x >= box.left && x < box.right && y >= box.top && y < box.bottom; };
    ASSERT_TRUE(ClipCursor(&box));
    POINT at = warpedTo(900, 900, inside);
    EXPECT_EQ(at.x, 199);
    EXPECT_EQ(at.y, 149);
    at = warpedTo(10, 10, [&](int x, int y) { return inside(x, y) && x == 100; });
    EXPECT_EQ(at.x, 100);
    EXPECT_EQ(at.y, 120);
    // A capture taken and released while confined keeps the confinement.
    SetCapture(top);
    at = warpedTo(900, 10, [&](int x, int y) { return inside(x, y) && x == 199; });
    EXPECT_TRUE(inside(at.x, at.y)) << at.x << "," << at.y;
    ReleaseCapture();
    PumpUntil([] { return false; }, 30);
    at = warpedTo(10, 900, [&](int x, int y) { return inside(x, y) && x == 100 && y == 149; });
    EXPECT_TRUE(inside(at.x, at.y)) << at.x << "," << at.y;
    ClipCursor(nullptr);
    at = warpedTo(900, 900, [](int x, int y) { return x == 900 && y == 900; });
    EXPECT_EQ(at.x, 900);
    EXPECT_EQ(at.y, 900);
    DestroyWindow(top);
}

// The desktop's look changing tells every top-level window (and no child) that the system
// colours changed: new X resources on the root, a settings manager that starts, and a change
// of its settings. Other properties of the root are no news.
TEST(X11Server, TheDesktopsResourcesOrSettingsChangingTellTheTopLevelWindows)
{
    NEED_SERVER();
    HWND a = MakeWindow({40, 40});
    HWND b = MakeWindow({400, 40});
    Peer peer;
    Display* d = *peer;
    const Window root = DefaultRootWindow(d);
    PumpUntil([] { return false; }, 100);
    g_colourChanges.clear();
    auto told = [&](int each)
    {
        return PumpUntil(
            [&]
            {
                const auto n = [&](HWND w) { return (int)std::count(g_colourChanges.begin(), g_colourChanges.end(), w); };
                return n(a) == each && n(b) == each && (int)g_colourChanges.size() == 2 * each;
            },
            3000);
    };
    const Atom resources = XInternAtom(d, "RESOURCE_MANAGER", False);
    const char* rdb = "*background:\tgrey70\n";
    XChangeProperty(d, root, resources, XA_STRING, 8, PropModeReplace, (const unsigned char*)rdb, (int)strlen(rdb));
    XSync(d, False);
    EXPECT_TRUE(told(1)) << "new resources";

    char name[32];
    std::snprintf(name, sizeof name, "_XSETTINGS_S%d", DefaultScreen(d));
    const Atom selection = XInternAtom(d, name, False);
    const Window manager = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, selection, manager, CurrentTime);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = root;
    ev.xclient.message_type = XInternAtom(d, "MANAGER", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = CurrentTime;
    ev.xclient.data.l[1] = (long)selection;
    ev.xclient.data.l[2] = (long)manager;
    XSendEvent(d, root, False, StructureNotifyMask, &ev);
    XSync(d, False);
    EXPECT_TRUE(told(2)) << "a settings manager started";
    // Its settings (an empty list: byte order, serial, count) change.
    const unsigned char settings[12] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    XChangeProperty(d, manager, XInternAtom(d, "_XSETTINGS_SETTINGS", False),
                    XInternAtom(d, "_XSETTINGS_SETTINGS", False), 8, PropModeReplace, settings, 12);
    XSync(d, False);
    EXPECT_TRUE(told(3)) << "the settings changed";

    const Atom other = XInternAtom(d, "VARNICA_TEST_OTHER", False);
    XChangeProperty(d, root, other, XA_STRING, 8, PropModeReplace, (const unsigned char*)"x", 1);
    XSync(d, False);
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(g_colourChanges.size(), 6u) << "another property of the root";

    XDeleteProperty(d, root, other);
    XDeleteProperty(d, root, resources);
    XDestroyWindow(d, manager);
    XSync(d, False);
    PumpUntil([] { return false; }, 100);
    DestroyWindow(a);
    DestroyWindow(b);
}

} // namespace
