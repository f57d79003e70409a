/*
 * Messages to a spy window reach Proc, which logs them and then takes the result from a registered
 * answer or DefWindowProcW. A window's procedure runs on the thread that created it, so answers
 * must be set and the log read on that thread. Creating a window already sends messages, so
 * answers meant for those must be set before Create.
 */
#include "spy.h"

#include <algorithm>
#include <mutex>

namespace spy
{

std::vector<Entry>& Log()
{
    static thread_local std::vector<Entry> log;
    return log;
}

std::map<UINT, Answer>& Answers()
{
    static thread_local std::map<UINT, Answer> answers;
    return answers;
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Logged before handling, so messages sent from inside an answer follow the one that caused
    // them.
    Log().push_back(Entry{hwnd, msg, wParam, lParam});
    auto it = Answers().find(msg);
    // The answer runs in place in the map, so it must not erase its own entry.
    if (it != Answers().end()) return it->second(hwnd, msg, wParam, lParam);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LPCWSTR ClassName()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       WNDCLASSW wc{};
                       wc.lpfnWndProc = &Proc;
                       wc.lpszClassName = u"Spy";
                       wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
                       wc.cbWndExtra = 16;
                       RegisterClassW(&wc);
                   });
    return u"Spy";
}

HWND Create(DWORD style, int x, int y, int cx, int cy, HWND parent, DWORD exStyle, int id)
{
    return CreateWindowExW(exStyle, ClassName(), u"spy", style, x, y, cx, cy, parent,
                           reinterpret_cast<HMENU>((INT_PTR)id), nullptr, nullptr);
}

HWND Shown(int x, int y, int cx, int cy, LPCWSTR className)
{
    HWND w = CreateWindowExW(0, className ? className : ClassName(), u"shown", WS_POPUP | WS_VISIBLE, x, y, cx, cy,
                             nullptr, nullptr, nullptr, nullptr);
    Pump();
    // Cleared only after pumping, or creation and activation messages would remain.
    Log().clear();
    return w;
}

std::vector<Entry> Filtered(const std::vector<UINT>& only)
{
    std::vector<Entry> out;
    for (const Entry& e : Log())
        if (only.empty() || std::find(only.begin(), only.end(), e.msg) != only.end()) out.push_back(e);
    return out;
}

int Pump()
{
    int n = 0;
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE))
    {
        // WM_QUIT is removed and not counted; pumping goes on to the messages behind it.
        if (m.message == WM_QUIT) continue;
        TranslateMessage(&m);
        DispatchMessageW(&m);
        ++n;
    }
    return n;
}

} // namespace spy
