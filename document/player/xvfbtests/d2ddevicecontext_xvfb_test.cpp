// The window device context against a real X server: CTest runs this under xvfb-run
// (PlayerXvfb.PresentedFramesReachTheServer), which sets VARNICA_XVFB; elsewhere it skips rather
// than touch the desktop it runs on.
#include "platform/testing/uidriver.h"
#include "platform/x11/include/x11_backend.h"

#include <windows.h>

#include "document/player/direct2d/d2ddevicecontext.h"

// Before Xlib, whose None and Bool macros would meet gtest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace
{
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, message, w, l);
}

// The server's pixel of the window, as another client reads it.
unsigned long ServerPixel(HWND top, int x, int y)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0xDEADBEEF;
    XSync(d, False);
    XImage* got = XGetImage(d, PlatformX11WindowOf(top), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long p = got ? XGetPixel(got, 0, 0) & 0xFFFFFF : 0xDEADBEEF;
    if (got) XDestroyImage(got);
    XCloseDisplay(d);
    return p;
}
} // namespace

TEST(PlayerXvfb, PresentedFramesReachTheServer)
{
    if (!std::getenv("VARNICA_XVFB") || !PlatformUseDisplay())
        GTEST_SKIP() << "needs the private Xvfb of PlayerXvfb.PresentedFramesReachTheServer";
    ui::Session session;
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = u"PlayerXvfbTest";
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(0, u"PlayerXvfbTest", u"", WS_POPUP | WS_VISIBLE, 20, 20, 160, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_TRUE(w);
    session.PumpUntilIdle();
    D2DDeviceContext dc;
    ASSERT_EQ(1, dc.Create(w, 96));
    dc.Resize(1);
    for (DWORD colour : {0xFFFF0000u, 0xFF00FF00u})
    {
        ASSERT_EQ(1, dc.BeginDraw());
        dc.Clear(D2DColorF(colour));
        ASSERT_EQ(1, dc.EndDraw());
        dc.Present();
        session.PumpUntilIdle();
        PlatformX11Sync();
        EXPECT_EQ(colour & 0xFFFFFF, ServerPixel(w, 80, 50)) << std::hex << colour;
        EXPECT_EQ(colour & 0xFFFFFF, ServerPixel(w, 0, 0)) << std::hex << colour;
    }
    dc.Destroy();
    DestroyWindow(w);
}
