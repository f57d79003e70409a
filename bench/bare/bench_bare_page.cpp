// The start-up benchmark's yardstick, as a program of its own: a bare top-level window that
// paints one page-sized white rectangle, on the same screen choice and platform libraries as
// the program. With PLUMERA_FIRST_PAINT_FD set to an open descriptor it writes its processor time
// there once nothing is left to paint and quits, as the program's own hook does.
#include <windows.h>

#include "platform/x11/include/x11_backend.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace
{
// An A4 page at 96 dpi.
constexpr int kBarePageWidth = 794;
constexpr int kBarePageHeight = 1123;

LRESULT CALLBACK BarePageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
    {
        ::PostQuitMessage(0);
        return 0;
    }
    if (msg != WM_PAINT) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(hwnd, &ps);
    RECT page{0, 0, kBarePageWidth, kBarePageHeight};
    ::FillRect(dc, &page, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::EndPaint(hwnd, &ps);
    return 0;
}
} // namespace

int main()
{
    PlatformUseDisplay();
    int probe = -1;
    if (const char* fd = std::getenv("PLUMERA_FIRST_PAINT_FD")) probe = std::atoi(fd);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &BarePageProc;
    wc.lpszClassName = u"BenchBarePage";
    if (!::RegisterClassExW(&wc)) return 1;
    HWND hwnd = ::CreateWindowExW(0, u"BenchBarePage", u"page", WS_POPUP, 0, 0, kBarePageWidth, kBarePageHeight,
                                  nullptr, nullptr, nullptr, nullptr);
    if (!hwnd) return 1;
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT) return 0;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // Nothing left to paint.
    if (probe > 2)
    {
        timespec cpu{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        const int64_t used = (int64_t)cpu.tv_sec * 1000000000 + cpu.tv_nsec;
        (void)!::write(probe, &used, sizeof used);
        ::close(probe);
    }
    ::DestroyWindow(hwnd);
    return 0;
}
