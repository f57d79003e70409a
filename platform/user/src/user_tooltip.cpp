// "tooltips_class32": tools are windows or rectangles of windows; mouse messages relayed to the
// tooltip (TTM_RELAYEVENT, or by itself for TTF_SUBCLASS tools) start the initial delay, after
// which the tip shows near the pointer until the automatic-pop delay ends or the pointer leaves.
// The delays run on window timers, so on the program clock. A TTF_TRACK tool's tip is shown and
// moved by its owner (TTM_TRACKACTIVATE, TTM_TRACKPOSITION) instead.
#include "platform/user/src/user_ctl_internal.h"
#include "winsys.h"

#include <algorithm>
#include <map>

namespace user
{
namespace ctl
{
namespace tooltip
{

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;

struct Tool
{
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::u16string text;
    bool callback = false;
    LPARAM param = 0;
};

struct TipState : Base
{
    std::vector<Tool> tools;
    bool active = true;
    int current = -1; // the tool under the pointer, or the tracked tool
    bool shown = false;
    bool tracking = false; // `current` is a TTF_TRACK tool its owner showed
    POINT trackAt{};       // TTM_TRACKPOSITION's point, on the screen
    UINT initial = 500, autopop = 5000, reshow = 100;
    int maxWidth = -1;
};

// Tool windows subclassed for TTF_SUBCLASS: which tooltip hears them, and their own procedure.
struct Relay
{
    HWND tip;
    WNDPROC proc;
};
std::map<HWND, Relay>& Relays()
{
    static thread_local std::map<HWND, Relay> relays;
    return relays;
}

HWND ToolWindow(const Tool& t)
{
    return (t.flags & TTF_IDISHWND) ? (HWND)t.id : t.hwnd;
}

int FindTool(TipState* s, HWND hwnd, UINT_PTR id)
{
    for (int i = 0; i < (int)s->tools.size(); ++i)
        if (s->tools[(size_t)i].hwnd == hwnd && s->tools[(size_t)i].id == id) return i;
    return -1;
}

// The tool under a point of `hwnd`'s client area.
int ToolAt(TipState* s, HWND hwnd, POINT pt)
{
    for (int i = 0; i < (int)s->tools.size(); ++i)
    {
        const Tool& t = s->tools[(size_t)i];
        if (ToolWindow(t) != hwnd) continue;
        if (t.flags & TTF_IDISHWND) return i;
        if (pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top && pt.y < t.rect.bottom) return i;
    }
    return -1;
}

std::u16string TextOfTool(HWND tip, const Tool& t)
{
    if (!t.callback) return t.text;
    NMTTDISPINFOW nm{};
    nm.hdr.hwndFrom = tip;
    nm.hdr.idFrom = t.id;
    nm.hdr.code = TTN_GETDISPINFOW;
    nm.lParam = t.param;
    nm.uFlags = t.flags;
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, (LPARAM)&nm);
    if (nm.lpszText && nm.lpszText != LPSTR_TEXTCALLBACKW) return nm.lpszText;
    return nm.szText;
}

void Pop(HWND tip, TipState* s)
{
    KillTimer(tip, kShowTimer);
    KillTimer(tip, kPopTimer);
    if (!s->shown) return;
    s->shown = false;
    ShowWindow(tip, SW_HIDE);
    if (s->current >= 0)
    {
        const Tool& t = s->tools[(size_t)s->current];
        NMHDR hdr{tip, t.id, TTN_POP};
        SendMessageW(t.hwnd, WM_NOTIFY, t.id, (LPARAM)&hdr);
    }
}

// Where a tracked tip of that size goes: at the track point, kept on the screen unless absolute.
POINT TrackPlace(const TipState* s, const Tool& t, SIZE size)
{
    POINT at = s->trackAt;
    if (t.flags & TTF_ABSOLUTE) return at;
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    at.x = std::max(0, std::min((int)at.x, cx - (int)size.cx));
    at.y = std::max(0, std::min((int)at.y, cy - (int)size.cy));
    return at;
}

void Show(HWND tip, TipState* s)
{
    if (s->current < 0 || !s->active) return;
    const Tool& t = s->tools[(size_t)s->current];
    std::u16string text = TextOfTool(tip, t);
    if (text.empty()) return;
    SetWindowTextW(tip, text.c_str());
    HDC dc = GetDC(tip);
    HGDIOBJ old = SelectObject(dc, s->font ? (HGDIOBJ)s->font : GetStockObject(DEFAULT_GUI_FONT));
    RECT r{0, 0, s->maxWidth > 0 ? s->maxWidth : 4000, 0};
    DrawTextW(dc, text.c_str(), (int)text.size(), &r, DT_CALCRECT | (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, old);
    ReleaseDC(tip, dc);
    SIZE size{r.right + 8, r.bottom + 6};
    POINT at{};
    if (s->tracking) at = TrackPlace(s, t, size);
    else
    {
        GetCursorPos(&at);
        at.y += 20;
    }
    NMHDR hdr{tip, t.id, TTN_SHOW};
    s->shown = true;
    SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SendMessageW(t.hwnd, WM_NOTIFY, t.id, (LPARAM)&hdr);
    // A tracked tip stays until its owner ends it.
    if (!s->tracking) SetTimer(tip, kPopTimer, s->autopop, nullptr);
}

void EndTracking(HWND tip, TipState* s)
{
    if (!s->tracking) return;
    Pop(tip, s);
    s->tracking = false;
    s->current = -1;
}

void Relayed(HWND tip, TipState* s, const MSG& m)
{
    if (s->tracking) return; // the owner places a tracked tip, not the pointer
    switch (m.message)
    {
    case WM_MOUSEMOVE:
    {
        int i = ToolAt(s, m.hwnd, POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
        if (i == s->current) return;
        bool wasShown = s->shown;
        Pop(tip, s);
        s->current = i;
        // Moving from one shown tip to the next waits only the reshow delay.
        if (i >= 0 && s->active) SetTimer(tip, kShowTimer, wasShown ? s->reshow : s->initial, nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSELEAVE:
        Pop(tip, s);
        if (m.message == WM_MOUSELEAVE) s->current = -1;
        return;
    default:
        return;
    }
}

LRESULT CALLBACK RelayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = Relays().find(hwnd);
    if (it == Relays().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    Relay relay = it->second;
    if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_MOUSELEAVE)
    {
        MSG m{hwnd, msg, wParam, lParam, 0, {}, 0};
        if (IsWindow(relay.tip)) SendMessageW(relay.tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
    }
    if (msg == WM_NCDESTROY)
    {
        Relays().erase(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, (LONG_PTR)relay.proc);
    }
    return CallWindowProcW(relay.proc, hwnd, msg, wParam, lParam);
}

void Unrelay(HWND tip, HWND tool)
{
    auto it = Relays().find(tool);
    if (it == Relays().end() || it->second.tip != tip) return;
    if ((WNDPROC)GetWindowLongPtrW(tool, GWLP_WNDPROC) == &RelayProc)
        SetWindowLongPtrW(tool, GWLP_WNDPROC, (LONG_PTR)it->second.proc);
    Relays().erase(it);
}

LRESULT TipProc(HWND hwnd, TipState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case TTM_ADDTOOLW:
    {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (!info || info->cbSize < TTTOOLINFOW_V2_SIZE - sizeof(LPARAM)) return FALSE;
        if (FindTool(s, info->hwnd, info->uId) >= 0) return FALSE;
        Tool t;
        t.flags = info->uFlags;
        t.hwnd = info->hwnd;
        t.id = info->uId;
        t.rect = info->rect;
        t.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
        if (!t.callback && info->lpszText && IS_INTRESOURCE(info->lpszText) == 0) t.text = info->lpszText;
        if (info->cbSize >= TTTOOLINFOW_V2_SIZE) t.param = info->lParam;
        s->tools.push_back(t);
        HWND w = ToolWindow(t);
        if ((t.flags & TTF_SUBCLASS) && IsWindow(w) && !Relays().count(w))
            Relays()[w] = Relay{hwnd, (WNDPROC)SetWindowLongPtrW(w, GWLP_WNDPROC, (LONG_PTR)&RelayProc)};
        return TRUE;
    }
    case TTM_DELTOOLW:
    {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        int i = info ? FindTool(s, info->hwnd, info->uId) : -1;
        if (i < 0) return 0;
        if (i == s->current)
        {
            Pop(hwnd, s);
            s->current = -1;
            s->tracking = false;
        }
        else if (i < s->current)
            --s->current;
        HWND w = ToolWindow(s->tools[(size_t)i]);
        s->tools.erase(s->tools.begin() + i);
        bool stillUsed = std::any_of(s->tools.begin(), s->tools.end(), [&](const Tool& t) { return ToolWindow(t) == w; });
        if (!stillUsed) Unrelay(hwnd, w);
        return 0;
    }
    case TTM_NEWTOOLRECTW:
    {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        int i = info ? FindTool(s, info->hwnd, info->uId) : -1;
        if (i >= 0) s->tools[(size_t)i].rect = info->rect;
        return 0;
    }
    case TTM_UPDATETIPTEXTW:
    {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        int i = info ? FindTool(s, info->hwnd, info->uId) : -1;
        if (i < 0) return 0;
        Tool& t = s->tools[(size_t)i];
        t.callback = info->lpszText == LPSTR_TEXTCALLBACKW;
        t.text = !t.callback && info->lpszText ? info->lpszText : u"";
        if (s->shown && i == s->current) Show(hwnd, s);
        return 0;
    }
    case TTM_GETTEXTW:
    {
        auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
        int i = info ? FindTool(s, info->hwnd, info->uId) : -1;
        if (i < 0 || !info->lpszText) return 0;
        std::u16string text = TextOfTool(hwnd, s->tools[(size_t)i]);
        size_t room = wParam ? (size_t)wParam : 80;
        size_t n = std::min(text.size(), room - 1);
        std::copy_n(text.data(), n, info->lpszText);
        info->lpszText[n] = 0;
        return (LRESULT)n;
    }
    case TTM_GETTOOLCOUNT:
        return (LRESULT)s->tools.size();
    case TTM_RELAYEVENT:
        if (lParam) Relayed(hwnd, s, *reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_TRACKACTIVATE:
    {
        auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        int i = info ? FindTool(s, info->hwnd, info->uId) : -1;
        if (!wParam)
        {
            if (i < 0 || i == s->current) EndTracking(hwnd, s);
            return 0;
        }
        if (i < 0 || !(s->tools[(size_t)i].flags & TTF_TRACK)) return 0;
        EndTracking(hwnd, s);
        Pop(hwnd, s); // a hover tip gives way
        s->current = i;
        s->tracking = true;
        Show(hwnd, s);
        return 0;
    }
    case TTM_TRACKPOSITION:
        s->trackAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (s->tracking && s->shown)
        {
            RECT r{};
            GetWindowRect(hwnd, &r);
            SIZE size{r.right - r.left, r.bottom - r.top};
            POINT at = TrackPlace(s, s->tools[(size_t)s->current], size);
            SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return 0;
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        if (!s->active) Pop(hwnd, s);
        return 0;
    case TTM_POP:
        Pop(hwnd, s);
        return 0;
    case TTM_SETDELAYTIME:
    {
        int ms = (int)(SHORT)LOWORD(lParam);
        bool automatic = ms < 0;
        if (automatic) ms = 500;
        switch (wParam)
        {
        case TTDT_AUTOMATIC:
            s->initial = (UINT)ms;
            s->autopop = (UINT)ms * 10;
            s->reshow = (UINT)ms / 5;
            break;
        case TTDT_INITIAL:
            s->initial = (UINT)ms;
            break;
        case TTDT_AUTOPOP:
            s->autopop = automatic ? 5000u : (UINT)ms;
            break;
        case TTDT_RESHOW:
            s->reshow = automatic ? 100u : (UINT)ms;
            break;
        default:
            break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam == TTDT_AUTOPOP ? s->autopop : wParam == TTDT_RESHOW ? s->reshow : s->initial;
    case TTM_SETMAXTIPWIDTH:
    {
        int old = s->maxWidth;
        s->maxWidth = (int)lParam;
        return old;
    }
    case WM_TIMER:
        if (wParam == kShowTimer)
        {
            KillTimer(hwnd, kShowTimer);
            Show(hwnd, s);
        }
        else if (wParam == kPopTimer)
            Pop(hwnd, s);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_DESTROY:
        for (const Tool& t : s->tools)
            Unrelay(hwnd, ToolWindow(t));
        break;
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        RECT r = p.client();
        FillSys(p.dc(), r, COLOR_INFOBK);
        FrameSys(p.dc(), r, COLOR_INFOTEXT);
        Text(p.dc(), TextOf(hwnd), RECT{4, 3, r.right - 4, r.bottom - 3},
             (s->maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | ((StyleOf(hwnd) & TTS_NOPREFIX) ? DT_NOPREFIX : 0),
             COLOR_INFOTEXT);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace tooltip

void RegisterTooltip()
{
    RegisterControlClass(TOOLTIPS_CLASSW, &ControlProc<tooltip::TipState, &tooltip::TipProc>, CS_SAVEBITS, 0);
}

} // namespace ctl
} // namespace user
