// The Space-chord key filter of the user-interface thread.
#include "app/shell/epkeyfilter.h"
#include "app/view/epdocview.h"

namespace
{
HHOOK g_filter = nullptr;
// Space went down with no modifier while a document view had the focus, and is not up yet.
int g_spaceHeld = 0;

// The focused window when it is a document view.
CWnd* FocusedDocView()
{
    CWnd* focus = CWnd::FromHandlePermanent(::GetFocus());
    return focus && focus->IsKindOf(RUNTIME_CLASS(epDocView)) ? focus : nullptr;
}

bool Held(int key)
{
    return (::GetAsyncKeyState(key) & 0x8000) != 0;
}

// The view's own key handling, straight from the filter: the key never reaches the view's
// window as a message, so nothing else (the window's own procedure, a subclass) sees it.
void ForwardToView(CWnd* view, WPARAM message, const KBDLLHOOKSTRUCT* k)
{
    static_cast<epDocView*>(view)->ForwardHookKey((UINT)message, k);
}

bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// Every message the thread takes from its queue: key messages go through the chord decision.
LRESULT CALLBACK KeyFilterProc(int code, WPARAM removed, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // A message only looked at comes again when it is taken.
    if (code == HC_ACTION && (removed & PM_REMOVE) && msg && IsKeyMessage(msg->message))
    {
        KBDLLHOOKSTRUCT record{};
        record.vkCode = (DWORD)msg->wParam;
        record.scanCode = (DWORD)((msg->lParam >> 16) & 0xFF);
        record.flags = ((msg->lParam >> 24) & 1 ? LLKHF_EXTENDED : 0) | ((msg->lParam >> 29) & 1 ? LLKHF_ALTDOWN : 0) |
                       ((msg->lParam >> 31) & 1 ? LLKHF_UP : 0);
        record.time = msg->time;
        if (KeyHookProc(HC_ACTION, msg->message, (LPARAM)&record))
        {
            msg->message = WM_NULL;
            msg->wParam = 0;
            msg->lParam = 0;
        }
    }
    return CallNextHookEx(g_filter, code, removed, lParam);
}
} // namespace

LRESULT CALLBACK KeyHookProc(int code, WPARAM message, LPARAM record)
{
    const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(record);
    if (code != HC_ACTION || !k || k->vkCode < 0x20) return 0;
    if (k->vkCode == VK_SPACE)
    {
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        g_spaceHeld = down && !Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU) && FocusedDocView() ? 1 : 0;
        return 0;
    }
    if (!g_spaceHeld) return 0;
    CWnd* view = FocusedDocView();
    if (!view)
    {
        g_spaceHeld = 0;
        return 0;
    }
    ForwardToView(view, message, k);
    return 1;
}

BOOL epInstallKeyFilter()
{
    if (!g_filter) g_filter = ::SetWindowsHookExW(WH_GETMESSAGE, KeyFilterProc, nullptr, ::GetCurrentThreadId());
    return g_filter != nullptr;
}

BOOL epRemoveKeyFilter()
{
    if (g_filter && ::UnhookWindowsHookEx(g_filter)) g_filter = nullptr;
    if (!g_filter) g_spaceHeld = 0;
    return g_filter == nullptr;
}

BOOL epIsKeyFilterInstalled()
{
    return g_filter != nullptr;
}
