// The "epMiniBox" window: the child window of dialogs that holds a box agent and hands it its
// messages. Dialogs name the class in their templates; the box's text is read and set with
// WM_GETTEXT and WM_SETTEXT, so that a dialog needs nothing of the agent.
#include <afxwin.h>

#include <algorithm>

#include "app/agents/epuiboxagent.h"
#include "app/view/epmfcwnd.h"
#include "document/edit/estextui.h"

namespace
{
// The window object of one box: the framework window the agent's window interface wraps, and
// the agent itself.
class epMiniBoxWnd : public CWnd
{
public:
    epUIBoxAgent m_agent;
};

epMiniBoxWnd* MiniBoxOf(HWND hwnd)
{
    return static_cast<epMiniBoxWnd*>(reinterpret_cast<CWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
}

LRESULT MiniBoxCreate(HWND hwnd)
{
    auto* wnd = new epMiniBoxWnd;
    if (!wnd->Attach(hwnd))
    {
        delete wnd;
        return FALSE;
    }
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<CWnd*>(wnd)));
    RECT client{};
    ::GetClientRect(hwnd, &client);
    wnd->m_agent.Attach(new epMFCWnd(wnd), client, EP_VIEW_BOX);
    return TRUE;
}

LRESULT MiniBoxGetText(epUIBoxAgent& agent, WPARAM size, LPARAM buffer)
{
    const zwstr text = agent.GetBoxText();
    if (!buffer) return text.GetLength();
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!size) return 0;
    const int n = std::min<int>(text.GetLength(), (int)size - 1);
    for (int i = 0; i < n; i++) out[i] = text[i];
    out[n] = 0;
    return n;
}

LRESULT CALLBACK MiniBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE && !MiniBoxCreate(hwnd)) return FALSE;
    epMiniBoxWnd* wnd = MiniBoxOf(hwnd);
    if (!wnd) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    epUIBoxAgent& agent = wnd->m_agent;
    switch (msg)
    {
    case WM_PAINT:
        agent.OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        // Typing keys are the box's; Tab and Enter stay the dialog's, which selects the whole
        // text when the box takes the focus from it.
        return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    case EM_SETSEL:
        return agent.SelectBoxText((int)(INT_PTR)wParam, (int)lParam);
    case WM_SETFOCUS:
        agent.OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        agent.OnKillFocus();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (::GetFocus() != hwnd) ::SetFocus(hwnd);
        agent.OnLButtonDown((UINT)wParam, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_KEYDOWN:
        agent.OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_KEYUP:
        agent.OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_CHAR:
        agent.OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case EPM_FLUSHCHARS:
        return agent.FlushTypedChars();
    case WM_PASTE:
        if (const UINT format = agent.GetPasteFormat(0)) return agent.PasteFormat(format, 0);
        return 0;
    case WM_GETTEXTLENGTH:
        return agent.GetBoxText().GetLength();
    case WM_GETTEXT:
        return MiniBoxGetText(agent, wParam, lParam);
    case WM_SETTEXT:
        return agent.SetBoxText(zwstr(lParam ? reinterpret_cast<const WCHAR*>(lParam) : u""));
    case WM_NCDESTROY:
    {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        const LRESULT r = ::DefWindowProcW(hwnd, msg, wParam, lParam);
        wnd->Detach();
        delete wnd;
        return r;
    }
    default:
        break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}
} // namespace

namespace
{
// The class exists as soon as the library is loaded: any dialog template may name it.
const int g_nMiniBoxClass = epUIBoxAgent::RegisterMiniBoxClass();
} // namespace

epUIBoxAgent* epUIBoxAgent::FromMiniBox(HWND hwnd)
{
    WCHAR name[16] = {};
    if (!hwnd || !::GetClassNameW(hwnd, name, 16) || zwstr(name) != kMiniBoxClass) return nullptr;
    epMiniBoxWnd* wnd = MiniBoxOf(hwnd);
    return wnd ? &wnd->m_agent : nullptr;
}

int epUIBoxAgent::RegisterMiniBoxClass()
{
    // Classes are found by name: the module registers its class without an instance.
    HINSTANCE instance = nullptr;
    WNDCLASSW wc{};
    if (::GetClassInfoW(instance, kMiniBoxClass, &wc)) return 1;
    // Every press is a press: the controller tells a double click by itself.
    wc.style = 0;
    wc.lpfnWndProc = MiniBoxProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
    wc.lpszClassName = kMiniBoxClass;
    return ::RegisterClassW(&wc) ? 1 : 0;
}
