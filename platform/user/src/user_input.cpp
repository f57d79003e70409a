// Keyboard and mouse input: the entry from the screen (and from SendInput), the two key
// states, the making of mouse messages at retrieval, translation of keys into characters, and
// mouse tracking.
#include "platform/user/src/user_caption.h"
#include "platform/user/src/user_winbar.h"
#include "platform/user/src/user_internal.h"
#include "winerror.h"
#include "winsys.h"
#include "wintime.h"

#include <algorithm>
#include <mutex>
#include <cstdlib>

namespace user
{

namespace
{

// The one keyboard layout (US): set-1 scan codes, extended keys, characters without and with
// Shift.
struct KeyInfo
{
    BYTE vk;
    BYTE scan;
    bool extended;
    char16_t plain;
    char16_t shifted;
};

constexpr KeyInfo kKeys[] = {
    {VK_ESCAPE, 0x01, false, 0x1B, 0x1B}, {'1', 0x02, false, u'1', u'!'},  {'2', 0x03, false, u'2', u'@'},
    {'3', 0x04, false, u'3', u'#'},       {'4', 0x05, false, u'4', u'$'},  {'5', 0x06, false, u'5', u'%'},
    {'6', 0x07, false, u'6', u'^'},       {'7', 0x08, false, u'7', u'&'},  {'8', 0x09, false, u'8', u'*'},
    {'9', 0x0A, false, u'9', u'('},       {'0', 0x0B, false, u'0', u')'},  {VK_OEM_MINUS, 0x0C, false, u'-', u'_'},
    {VK_OEM_PLUS, 0x0D, false, u'=', u'+'}, {VK_BACK, 0x0E, false, 0x08, 0x08}, {VK_TAB, 0x0F, false, 0x09, 0x09},
    {'Q', 0x10, false, u'q', u'Q'},       {'W', 0x11, false, u'w', u'W'},  {'E', 0x12, false, u'e', u'E'},
    {'R', 0x13, false, u'r', u'R'},       {'T', 0x14, false, u't', u'T'},  {'Y', 0x15, false, u'y', u'Y'},
    {'U', 0x16, false, u'u', u'U'},       {'I', 0x17, false, u'i', u'I'},  {'O', 0x18, false, u'o', u'O'},
    {'P', 0x19, false, u'p', u'P'},       {VK_OEM_4, 0x1A, false, u'[', u'{'}, {VK_OEM_6, 0x1B, false, u']', u'}'},
    {VK_RETURN, 0x1C, false, 0x0D, 0x0D}, {VK_CONTROL, 0x1D, false, 0, 0}, {'A', 0x1E, false, u'a', u'A'},
    {'S', 0x1F, false, u's', u'S'},       {'D', 0x20, false, u'd', u'D'},  {'F', 0x21, false, u'f', u'F'},
    {'G', 0x22, false, u'g', u'G'},       {'H', 0x23, false, u'h', u'H'},  {'J', 0x24, false, u'j', u'J'},
    {'K', 0x25, false, u'k', u'K'},       {'L', 0x26, false, u'l', u'L'},  {VK_OEM_1, 0x27, false, u';', u':'},
    {VK_OEM_7, 0x28, false, u'\'', u'"'}, {VK_OEM_3, 0x29, false, u'`', u'~'}, {VK_SHIFT, 0x2A, false, 0, 0},
    {VK_OEM_5, 0x2B, false, u'\\', u'|'}, {'Z', 0x2C, false, u'z', u'Z'},  {'X', 0x2D, false, u'x', u'X'},
    {'C', 0x2E, false, u'c', u'C'},       {'V', 0x2F, false, u'v', u'V'},  {'B', 0x30, false, u'b', u'B'},
    {'N', 0x31, false, u'n', u'N'},       {'M', 0x32, false, u'm', u'M'},  {VK_OEM_COMMA, 0x33, false, u',', u'<'},
    {VK_OEM_PERIOD, 0x34, false, u'.', u'>'}, {VK_OEM_2, 0x35, false, u'/', u'?'}, {VK_RSHIFT, 0x36, false, 0, 0},
    {VK_MULTIPLY, 0x37, false, u'*', u'*'}, {VK_MENU, 0x38, false, 0, 0},  {VK_SPACE, 0x39, false, u' ', u' '},
    {VK_CAPITAL, 0x3A, false, 0, 0},      {VK_F1, 0x3B, false, 0, 0},      {VK_F2, 0x3C, false, 0, 0},
    {VK_F3, 0x3D, false, 0, 0},           {VK_F4, 0x3E, false, 0, 0},      {VK_F5, 0x3F, false, 0, 0},
    {VK_F6, 0x40, false, 0, 0},           {VK_F7, 0x41, false, 0, 0},      {VK_F8, 0x42, false, 0, 0},
    {VK_F9, 0x43, false, 0, 0},           {VK_F10, 0x44, false, 0, 0},     {VK_NUMLOCK, 0x45, false, 0, 0},
    {VK_SCROLL, 0x46, false, 0, 0},       {VK_NUMPAD0 + 7, 0x47, false, u'7', u'7'},
    {VK_NUMPAD0 + 8, 0x48, false, u'8', u'8'}, {VK_NUMPAD0 + 9, 0x49, false, u'9', u'9'},
    {VK_SUBTRACT, 0x4A, false, u'-', u'-'}, {VK_NUMPAD0 + 4, 0x4B, false, u'4', u'4'},
    {VK_NUMPAD0 + 5, 0x4C, false, u'5', u'5'}, {VK_NUMPAD0 + 6, 0x4D, false, u'6', u'6'},
    {VK_ADD, 0x4E, false, u'+', u'+'},    {VK_NUMPAD0 + 1, 0x4F, false, u'1', u'1'},
    {VK_NUMPAD0 + 2, 0x50, false, u'2', u'2'}, {VK_NUMPAD0 + 3, 0x51, false, u'3', u'3'},
    {VK_NUMPAD0, 0x52, false, u'0', u'0'}, {VK_DECIMAL, 0x53, false, u'.', u'.'}, {VK_F11, 0x57, false, 0, 0},
    {VK_F12, 0x58, false, 0, 0},          {VK_RCONTROL, 0x1D, true, 0, 0}, {VK_RMENU, 0x38, true, 0, 0},
    {VK_DIVIDE, 0x35, true, u'/', u'/'},  {VK_HOME, 0x47, true, 0, 0},     {VK_UP, 0x48, true, 0, 0},
    {VK_PRIOR, 0x49, true, 0, 0},         {VK_LEFT, 0x4B, true, 0, 0},     {VK_RIGHT, 0x4D, true, 0, 0},
    {VK_END, 0x4F, true, 0, 0},           {VK_DOWN, 0x50, true, 0, 0},     {VK_NEXT, 0x51, true, 0, 0},
    {VK_INSERT, 0x52, true, 0, 0},        {VK_DELETE, 0x53, true, 0, 0},   {VK_LWIN, 0x5B, true, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0},          {VK_APPS, 0x5D, true, 0, 0},
};

const KeyInfo* KeyOf(UINT vk)
{
    for (const KeyInfo& k : kKeys)
        if (k.vk == vk) return &k;
    return nullptr;
}

bool Down(const BYTE* keys, UINT vk)
{
    return (keys[vk & 0xFF] & 0x80) != 0;
}

bool AsyncDown(UINT vk)
{
    return (S().asyncKeys[vk & 0xFF].load(std::memory_order_relaxed) & 0x80) != 0;
}

// The MK_* flags of the injected state.
WORD AsyncMouseKeys()
{
    WORD mk = 0;
    if (AsyncDown(VK_LBUTTON)) mk |= MK_LBUTTON;
    if (AsyncDown(VK_RBUTTON)) mk |= MK_RBUTTON;
    if (AsyncDown(VK_MBUTTON)) mk |= MK_MBUTTON;
    if (AsyncDown(VK_SHIFT)) mk |= MK_SHIFT;
    if (AsyncDown(VK_CONTROL)) mk |= MK_CONTROL;
    return mk;
}

void SetAsync(UINT vk, bool down)
{
    std::atomic<BYTE>& k = S().asyncKeys[vk & 0xFF];
    if (down)
        k.fetch_or(0x81, std::memory_order_relaxed);
    else
        k.fetch_and(0x01, std::memory_order_relaxed);
}

// The left or right key behind a generic modifier.
UINT Sided(UINT vk, UINT scan, bool extended)
{
    switch (vk)
    {
    case VK_SHIFT:
        return scan == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
        return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
        return extended ? VK_RMENU : VK_LMENU;
    }
    return 0;
}

// The generic modifier of a sided one, as messages carry it.
UINT Generic(UINT vk, UINT* scan, bool* extended)
{
    switch (vk)
    {
    case VK_LSHIFT:
        return VK_SHIFT;
    case VK_RSHIFT:
        *scan = 0x36;
        return VK_SHIFT;
    case VK_LCONTROL:
        return VK_CONTROL;
    case VK_RCONTROL:
        *extended = true;
        return VK_CONTROL;
    case VK_LMENU:
        return VK_MENU;
    case VK_RMENU:
        *extended = true;
        return VK_MENU;
    }
    return vk;
}

void SetSync(BYTE* keys, UINT vk, bool down)
{
    BYTE& k = keys[vk & 0xFF];
    if (down)
    {
        if (!(k & 0x80)) k ^= 0x01; // the toggle flips on each press, not on repeats
        k |= 0x80;
    }
    else
        k &= (BYTE)~0x80;
}

// The character a key makes with this key state, as the layout gives it (0 for none).
WCHAR LayoutChar(UINT vk, const BYTE* keys)
{
    const KeyInfo* k = KeyOf(vk);
    if (!k || !k->plain) return 0;
    bool ctrl = Down(keys, VK_CONTROL), alt = Down(keys, VK_MENU);
    bool letter = vk >= 'A' && vk <= 'Z';
    if (ctrl && !alt)
    {
        if (letter) return (WCHAR)(vk - 'A' + 1);
        return vk == VK_RETURN ? 0x0A : vk == VK_BACK ? 0x7F : vk == VK_ESCAPE || vk == VK_SPACE ? k->plain : 0;
    }
    if (ctrl && alt) return 0;
    bool shift = Down(keys, VK_SHIFT);
    if (letter && (keys[VK_CAPITAL] & 0x01)) shift = !shift;
    return shift ? k->shifted : k->plain;
}

bool IsKeyMessage(UINT m)
{
    return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

bool IsPress(UINT m)
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN;
}

// The button key of a mouse message and whether it goes down (0 for moves and the wheel).
UINT ButtonOf(UINT m, bool* down)
{
    if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK) m = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    *down = m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK ||
            m == WM_MBUTTONDOWN || m == WM_MBUTTONDBLCLK;
    switch (m)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return VK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return VK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return VK_MBUTTON;
    }
    return 0;
}

// The queue of a window that may take input: enabled, and so are its ancestors.
std::shared_ptr<Queue> InputQueueOf(HWND hwnd)
{
    std::lock_guard<std::mutex> g(S().lock);
    for (Window* w = Find(hwnd); w; w = IsTopLevel(w) ? nullptr : Find(w->parent))
        if (w->style & WS_DISABLED) return nullptr;
    Window* w = Find(hwnd);
    return w ? w->queue : nullptr;
}

// Adds input for the queue's owner; a mouse move replaces a move still waiting right before it.
void Deliver(const std::shared_ptr<Queue>& q, const MSG& msg)
{
    if (msg.message == WM_MOUSEMOVE && q.get() == t_own && !q->input.empty() &&
        !(q->pending.load(std::memory_order_acquire) & kInput))
    {
        MSG& last = q->input[q->input.size() - 1];
        if (last.message == WM_MOUSEMOVE && last.hwnd == msg.hwnd && (last.lPrivate & kRawMouse) &&
            !(last.lPrivate & kCooking))
        {
            last = msg;
            return;
        }
    }
    {
        std::lock_guard<std::mutex> g(q->lock);
        if (!q->alive) return;
        if (msg.message == WM_MOUSEMOVE && !q->inputIn.empty())
        {
            MSG& last = q->inputIn.back();
            if (last.message == WM_MOUSEMOVE && last.hwnd == msg.hwnd)
            {
                last = msg;
                return;
            }
        }
        q->inputIn.push_back(msg);
        q->pending.fetch_or(kInput, std::memory_order_acq_rel);
    }
    q->Wake();
}

std::atomic<DWORD> g_inputSeq{1};

// Win32's defaults: the pointer hovers after resting 400 ms within a 4 x 4 pixel box.
const DWORD kHoverTime = 400;
const LONG kHoverBox = 4;

// Lock held.
void StopHover()
{
    S().hovering = nullptr;
    S().anyHover.store(false, std::memory_order_relaxed);
}

// A move restarts the hover time when it leaves the box, and ends hovering off the window.
// Lock held.
void HoverMoved(HWND under, POINT screen)
{
    State& s = S();
    if (!s.hovering) return;
    if (under != s.hovering)
        StopHover();
    else if (std::abs(screen.x - s.hoverPt.x) > kHoverBox / 2 || std::abs(screen.y - s.hoverPt.y) > kHoverBox / 2)
    {
        s.hoverPt = screen;
        s.hoverStart = GetTickCount64();
    }
}

// The focus window of the foreground thread, or its active window (whose keys are then
// WM_SYSKEY*); null without a foreground window.
HWND KeyTarget(bool* noFocus)
{
    *noFocus = false;
    HWND foreground = GetForegroundWindow();
    if (!foreground) return nullptr;
    DWORD tid = GetWindowThreadProcessId(foreground, nullptr);
    if (HWND focus = PlatformGetThreadFocus(tid)) return focus;
    *noFocus = true;
    HWND active = PlatformGetThreadActive(tid);
    return active ? active : foreground;
}

// Makes one raw mouse event into its message; false when it is dropped.
bool Cook(Queue& q, MSG& m)
{
    HWND hwnd = m.hwnd;
    if (!FindOwn(hwnd)) return false;
    // A caption button held or a window moved by hand takes the mouse until the release.
    if (TrackCaptionInput(m) || TrackWindowBarInput(m)) return false;
    POINT screen = m.pt;
    UINT msg = m.message;
    // The window is chosen now, as the event is taken: a capture taken or let go by the
    // messages before it decides, else the window under the pointer (of this thread only).
    HWND now = GetCapture();
    if (HWND chosen = now ? now : WindowFromPoint(screen); chosen && chosen != hwnd && FindOwn(chosen))
        hwnd = m.hwnd = chosen;
    bool captured = now == hwnd;
    LRESULT hit = HTCLIENT;
    // A capture takes everything as client input, without asking.
    if (!captured) hit = Send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // A window that lets the mouse through (a group box, a static without SS_NOTIFY) hands it
    // to the window beneath it of the same thread.
    std::vector<HWND> through;
    while (hit == HTTRANSPARENT && IsWindow(hwnd))
    {
        through.push_back(hwnd);
        HWND below = WindowFromPointSkipping(screen, through);
        if (!below || !FindOwn(below)) return false;
        hwnd = m.hwnd = below;
        hit = Send(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    if (!IsWindow(hwnd) || hit == HTNOWHERE || hit == HTERROR) return false;
    if (IsPress(msg) && !captured)
    {
        HWND top = GetAncestor(hwnd, GA_ROOT);
        if (top && top != GetActiveWindow())
        {
            LRESULT r = Send(hwnd, WM_MOUSEACTIVATE, (WPARAM)top, MAKELPARAM(hit, msg));
            if (r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT)
                ActivateTop(top, WA_CLICKACTIVE);
            if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT || !IsWindow(hwnd)) return false;
        }
    }
    if (!captured) Send(hwnd, WM_SETCURSOR, (WPARAM)hwnd, MAKELPARAM(hit, msg));
    if (!IsWindow(hwnd)) return false;
    if (IsPress(msg))
    {
        LastClick& last = q.lastClick;
        int boxX = GetSystemMetrics(SM_CXDOUBLECLK) / 2, boxY = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
        bool again = last.message == msg && last.hwnd == hwnd &&
                     m.time - last.time <= S().doubleClickTime.load(std::memory_order_relaxed) &&
                     std::abs(screen.x - last.pt.x) <= boxX && std::abs(screen.y - last.pt.y) <= boxY;
        bool classWants = hit == HTCLIENT ? (GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS) != 0 : true;
        if (again && classWants)
        {
            msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
            last = LastClick{}; // a third press starts over
        }
        else
            last = LastClick{msg, hwnd, m.time, screen};
    }
    if (hit != HTCLIENT)
    {
        m.message = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        m.wParam = (WPARAM)hit;
        m.lParam = MAKELPARAM(screen.x, screen.y);
    }
    else
    {
        POINT client = screen;
        ScreenToClient(hwnd, &client);
        m.message = msg;
        m.lParam = MAKELPARAM(client.x, client.y);
    }
    m.lPrivate = 0;
    return true;
}

} // namespace

UINT ScanOf(UINT vk, bool* extended)
{
    const KeyInfo* k = KeyOf(vk);
    if (extended) *extended = k && k->extended;
    return k ? k->scan : 0;
}

BOOL InjectKey(UINT vk, bool up, bool extended, DWORD mark, UINT scan)
{
    vk &= 0xFF;
    bool knownExtended = false;
    UINT known = ScanOf(vk, &knownExtended);
    if (!scan) scan = known;
    extended = extended || knownExtended;
    UINT messageKey = Generic(vk, &scan, &extended);
    UINT realKey = (mark & kImeKey) ? ImeKeyOf(mark) : messageKey;
    bool wasDown = AsyncDown(realKey);
    // The asynchronous state follows injection at once: generic and sided keys together.
    SetAsync(realKey, !up);
    if (UINT side = Sided(realKey, scan, extended)) SetAsync(side, !up);

    bool noFocus = false;
    HWND target = KeyTarget(&noFocus);
    if (!target) return FALSE;
    std::shared_ptr<Queue> q = InputQueueOf(target);
    if (!q) return FALSE;
    bool alt = AsyncDown(VK_MENU);
    bool ctrl = AsyncDown(VK_CONTROL);
    // Alt's own release is still a system key.
    bool sys = noFocus || ((alt || realKey == VK_MENU) && !ctrl) || realKey == VK_F10;
    UINT message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
    // Repeat count 1, scan code, extended, context (Alt held), previous state, transition.
    LPARAM lParam = 1 | ((LPARAM)(scan & 0xFF) << 16) | (extended ? (1 << 24) : 0);
    if (alt && !ctrl && !noFocus) lParam |= (LPARAM)1 << 29;
    if (up || wasDown) lParam |= (LPARAM)1 << 30;
    if (up) lParam |= (LPARAM)1u << 31;
    lParam = (LPARAM)(DWORD)lParam;
    WPARAM wParam = (mark & kImeKey) && !up ? VK_PROCESSKEY : messageKey;
    Deliver(q, MSG{target, message, wParam, lParam, GetTickCount(), CursorPos(), mark});
    return TRUE;
}

void CookInput(Queue& q, bool all)
{
    for (;;)
    {
        size_t i = 0;
        while (i < q.input.size() && (!(q.input[i].lPrivate & kRawMouse) || (q.input[i].lPrivate & kCooking)))
            ++i;
        if (i == q.input.size()) return;
        // One at a time: a message made before (or any input ahead) is taken first.
        if (!all && i > 0) return;
        q.input[i].lPrivate |= kCooking;
        DWORD tag = q.input[i].lPrivate;
        MSG m = q.input[i];
        bool keep = Cook(q, m);
        // The procedures called may have run a loop that took input: find the event again.
        for (size_t j = 0; j < q.input.size(); ++j)
            if (q.input[j].lPrivate == tag)
            {
                if (keep)
                    q.input[j] = m;
                else
                    q.input.erase(j);
                break;
            }
    }
}

void HoverTick()
{
    HWND hwnd = nullptr;
    POINT at{};
    {
        std::lock_guard<std::mutex> g(S().lock);
        State& s = S();
        if (!s.hovering || GetTickCount64() - s.hoverStart < s.hoverTime) return;
        Window* w = Find(s.hovering);
        if (!w || w->tid != t_ownTid) return;
        hwnd = s.hovering;
        POINT o = ClientOrigin(w);
        at = {s.hoverPt.x - o.x, s.hoverPt.y - o.y};
        StopHover(); // one WM_MOUSEHOVER per request
    }
    PostMessageW(hwnd, WM_MOUSEHOVER, AsyncMouseKeys(), MAKELPARAM(at.x, at.y));
}

void InputRetrieved(Queue& q, const MSG& m)
{
    if (IsKeyMessage(m.message))
    {
        if (m.message != WM_KEYDOWN && m.message != WM_KEYUP && m.message != WM_SYSKEYDOWN &&
            m.message != WM_SYSKEYUP)
            return;
        bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        UINT vk = (UINT)m.wParam & 0xFF;
        if (vk == VK_PROCESSKEY && (m.lPrivate & kImeKey))
        {
            vk = ImeKeyOf(m.lPrivate);
            q.imeKey = vk;
        }
        SetSync(q.keys, vk, down);
        if (UINT side = Sided(vk, (UINT)(m.lParam >> 16) & 0xFF, (m.lParam >> 24) & 1)) SetSync(q.keys, side, down);
        return;
    }
    bool down = false;
    if (UINT button = ButtonOf(m.message, &down))
        SetSync(q.keys, button, down);
    else if (m.message == WM_MOUSEMOVE || m.message == WM_MOUSEWHEEL)
    {
        // Moves carry the buttons: the state catches up with presses another window took.
        WORD mk = LOWORD(m.wParam);
        SetSync(q.keys, VK_LBUTTON, mk & MK_LBUTTON);
        SetSync(q.keys, VK_RBUTTON, mk & MK_RBUTTON);
        SetSync(q.keys, VK_MBUTTON, mk & MK_MBUTTON);
    }
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------- entry from the screen

BOOL PlatformInjectKey(UINT message, UINT virtualKey, WCHAR character)
{
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    return InjectKey(virtualKey, up, false, up ? 0 : (DWORD)character);
}

BOOL PlatformInjectKeyScan(UINT message, UINT virtualKey, WCHAR character, UINT scan, BOOL extended)
{
    bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
    return InjectKey(virtualKey, up, extended != FALSE, up ? 0 : (DWORD)character, scan);
}

void PlatformInjectAppActivation(BOOL active)
{
    std::vector<HWND> tops;
    {
        std::lock_guard<std::mutex> g(S().lock);
        tops = S().topLevels;
    }
    for (HWND w : tops) PostMessageW(w, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// ---------------------------------------------------------------- confining the pointer

namespace
{
std::mutex g_clipLock;
bool g_clipped = false;
RECT g_clip{0, 0, 0, 0};

POINT ClampToClip(POINT p)
{
    std::lock_guard<std::mutex> g(g_clipLock);
    if (!g_clipped) return p;
    p.x = std::max(g_clip.left, std::min(p.x, g_clip.right - 1));
    p.y = std::max(g_clip.top, std::min(p.y, g_clip.bottom - 1));
    return p;
}
} // namespace

BOOL WINAPI ClipCursor(const RECT* rect)
{
    if (!rect)
    {
        {
            std::lock_guard<std::mutex> g(g_clipLock);
            g_clipped = false;
        }
        Backend().ConfinePointer(nullptr);
        return TRUE;
    }
    RECT r = *rect;
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    // An empty rectangle still holds the pointer on its corner.
    if (r.right == r.left) ++r.right;
    if (r.bottom == r.top) ++r.bottom;
    {
        std::lock_guard<std::mutex> g(g_clipLock);
        g_clip = r;
        g_clipped = true;
    }
    Backend().ConfinePointer(&r);
    const POINT now = CursorPos(), inside = ClampToClip(now);
    if (inside.x != now.x || inside.y != now.y) SetCursorPos(inside.x, inside.y);
    return TRUE;
}

BOOL WINAPI GetClipCursor(RECT* rect)
{
    if (!rect) return FALSE;
    std::lock_guard<std::mutex> g(g_clipLock);
    if (g_clipped)
        *rect = g_clip;
    else
        *rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

BOOL PlatformInjectMouse(UINT message, POINT screen, WPARAM keys)
{
    screen = ClampToClip(screen);
    StoreCursorPos(screen);
    bool down = false;
    if (UINT button = ButtonOf(message, &down)) SetAsync(button, down);
    HWND under = WindowFromPoint(screen);
    HWND left = nullptr;
    {
        std::lock_guard<std::mutex> g(S().lock);
        if (S().tracking && S().tracking != under)
        {
            left = S().tracking;
            S().tracking = nullptr;
        }
        if (message == WM_MOUSEMOVE) HoverMoved(under, screen);
    }
    if (left) PostMessageW(left, WM_MOUSELEAVE, 0, 0);

    HWND target = nullptr;
    if (message == WM_MOUSEWHEEL)
    {
        bool noFocus;
        target = KeyTarget(&noFocus);
    }
    else
        target = GetCapture() ? GetCapture() : under;
    if (!target) return FALSE;
    std::shared_ptr<Queue> q = InputQueueOf(target);
    if (!q) return FALSE;
    WORD mk = LOWORD(keys) | AsyncMouseKeys();
    WPARAM wParam = MAKEWPARAM(mk, HIWORD(keys));
    // The wheel is complete now (screen position); the rest is made when retrieved.
    if (message == WM_MOUSEWHEEL)
        Deliver(q, MSG{target, message, wParam, MAKELPARAM(screen.x, screen.y), GetTickCount(), screen, 0});
    else
        Deliver(q, MSG{target, message, wParam, 0, GetTickCount(), screen,
                       kRawMouse | (g_inputSeq.fetch_add(1, std::memory_order_relaxed) & kMarkMask)});
    return TRUE;
}

// ---------------------------------------------------------------- key state

SHORT WINAPI GetKeyState(int virtualKey)
{
    BYTE k = OwnQueue().keys[virtualKey & 0xFF];
    return (SHORT)(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

BOOL WINAPI GetKeyboardState(PBYTE keyState)
{
    if (!keyState) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::copy_n(OwnQueue().keys, 256, keyState);
    return TRUE;
}

BOOL WINAPI SetKeyboardState(const BYTE* keyState)
{
    if (!keyState) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::copy_n(keyState, 256, OwnQueue().keys);
    return TRUE;
}

SHORT WINAPI GetAsyncKeyState(int virtualKey)
{
    std::atomic<BYTE>& k = S().asyncKeys[virtualKey & 0xFF];
    BYTE v = k.fetch_and(0x80, std::memory_order_relaxed);
    // A screen with a key map of its own answers for the keys as they are now.
    const int now = Backend().KeyStateNow(virtualKey & 0xFF);
    const bool down = now >= 0 ? now != 0 : (v & 0x80) != 0;
    return (SHORT)((down ? 0x8000 : 0) | (v & 0x01));
}

SHORT PlatformInjectedKeyState(int virtualKey)
{
    const BYTE v = S().asyncKeys[virtualKey & 0xFF].load(std::memory_order_relaxed);
    return (SHORT)(((v & 0x80) ? 0x8000 : 0) | (v & 0x01));
}

UINT WINAPI MapVirtualKeyW(UINT code, UINT mapType)
{
    switch (mapType)
    {
    case MAPVK_VK_TO_VSC:
        return ScanOf(code, nullptr);
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        for (const KeyInfo& k : kKeys)
            if (k.scan == code && !k.extended)
            {
                if (mapType == MAPVK_VSC_TO_VK && (k.vk == VK_RSHIFT)) return VK_SHIFT;
                if (mapType == MAPVK_VSC_TO_VK_EX && (k.vk == VK_SHIFT)) return VK_LSHIFT;
                if (mapType == MAPVK_VSC_TO_VK_EX && (k.vk == VK_CONTROL)) return VK_LCONTROL;
                if (mapType == MAPVK_VSC_TO_VK_EX && (k.vk == VK_MENU)) return VK_LMENU;
                return k.vk;
            }
        return 0;
    case MAPVK_VK_TO_CHAR:
    {
        const KeyInfo* k = KeyOf(code);
        if (!k) return 0;
        return code >= 'A' && code <= 'Z' ? code : k->plain;
    }
    }
    return 0;
}

SHORT WINAPI VkKeyScanW(WCHAR ch)
{
    if (!ch) return -1;
    for (const KeyInfo& k : kKeys)
    {
        // The main block's keys first: the keypad's digits come later in the table.
        if (k.plain == ch) return (SHORT)k.vk;
        if (k.shifted == ch && k.shifted != k.plain) return (SHORT)(0x0100 | k.vk);
    }
    if (ch >= 1 && ch <= 26) return (SHORT)(0x0200 | ('A' + ch - 1)); // Ctrl+letter
    return -1;
}

HKL WINAPI GetKeyboardLayout(DWORD)
{
    const ULONG_PTR language = ImeLanguage();
    return (HKL)(language | (language << 16));
}

// ---------------------------------------------------------------- translation

BOOL WINAPI TranslateMessage(const MSG* msg)
{
    if (!msg) return FALSE;
    switch (msg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    {
        if (msg->wParam == VK_PROCESSKEY && (msg->lPrivate & kImeKey))
        {
            ImeTranslate(*msg);
            return TRUE;
        }
        // The character the screen's layout gave travels with the key; without one the key
        // state the thread holds decides, as a layout would.
        WCHAR ch = (WCHAR)(msg->lPrivate & 0xFFFF);
        if (!ch && msg->wParam != VK_PACKET) ch = LayoutChar((UINT)msg->wParam, OwnQueue().keys);
        if (ch)
            PostMessageW(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, (WPARAM)ch, msg->lParam);
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- SendInput and friends

UINT WINAPI SendInput(UINT count, LPINPUT inputs, int cbSize)
{
    if (cbSize != (int)sizeof(INPUT) || (!inputs && count)) return Fail(ERROR_INVALID_PARAMETER, 0u);
    UINT done = 0;
    for (UINT i = 0; i < count; ++i)
    {
        const INPUT& in = inputs[i];
        if (in.type == INPUT_KEYBOARD)
        {
            const KEYBDINPUT& k = in.ki;
            bool up = (k.dwFlags & KEYEVENTF_KEYUP) != 0;
            if (k.dwFlags & KEYEVENTF_UNICODE)
                InjectKey(VK_PACKET, up, false, up ? 0 : k.wScan, 0);
            else
            {
                UINT vk = k.wVk;
                if ((k.dwFlags & KEYEVENTF_SCANCODE) && k.wScan)
                    vk = MapVirtualKeyW(k.wScan, MAPVK_VSC_TO_VK);
                InjectKey(vk, up, (k.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0, 0, k.wScan & 0xFF);
            }
        }
        else if (in.type == INPUT_MOUSE)
        {
            const MOUSEINPUT& m = in.mi;
            POINT p = CursorPos();
            if (m.dwFlags & MOUSEEVENTF_MOVE)
            {
                if (m.dwFlags & MOUSEEVENTF_ABSOLUTE)
                {
                    // 0..65535 span the primary screen.
                    p.x = (LONG)(((long long)m.dx * GetSystemMetrics(SM_CXSCREEN) + 32768) / 65536);
                    p.y = (LONG)(((long long)m.dy * GetSystemMetrics(SM_CYSCREEN) + 32768) / 65536);
                }
                else
                {
                    p.x += m.dx;
                    p.y += m.dy;
                }
                PlatformInjectMouse(WM_MOUSEMOVE, p, 0);
            }
            static const struct
            {
                DWORD flag;
                UINT message;
            } buttons[] = {{MOUSEEVENTF_LEFTDOWN, WM_LBUTTONDOWN},     {MOUSEEVENTF_LEFTUP, WM_LBUTTONUP},
                           {MOUSEEVENTF_RIGHTDOWN, WM_RBUTTONDOWN},   {MOUSEEVENTF_RIGHTUP, WM_RBUTTONUP},
                           {MOUSEEVENTF_MIDDLEDOWN, WM_MBUTTONDOWN}, {MOUSEEVENTF_MIDDLEUP, WM_MBUTTONUP}};
            for (const auto& b : buttons)
                if (m.dwFlags & b.flag) PlatformInjectMouse(b.message, p, 0);
            if (m.dwFlags & MOUSEEVENTF_WHEEL) PlatformInjectMouse(WM_MOUSEWHEEL, p, MAKEWPARAM(0, (WORD)m.mouseData));
        }
        else
            continue;
        ++done;
    }
    return done;
}

void WINAPI keybd_event(BYTE virtualKey, BYTE scan, DWORD flags, ULONG_PTR extraInfo)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki = KEYBDINPUT{virtualKey, scan, flags, 0, extraInfo};
    SendInput(1, &in, sizeof in);
}

void WINAPI mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD data, ULONG_PTR extraInfo)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi = MOUSEINPUT{(LONG)dx, (LONG)dy, data, flags, 0, extraInfo};
    SendInput(1, &in, sizeof in);
}

// ---------------------------------------------------------------- mouse

UINT WINAPI GetDoubleClickTime()
{
    return S().doubleClickTime.load(std::memory_order_relaxed);
}

BOOL WINAPI SetDoubleClickTime(UINT ms)
{
    S().doubleClickTime.store(ms ? ms : 500, std::memory_order_relaxed);
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y)
{
    const POINT p = ClampToClip(POINT{x, y});
    Backend().WarpPointer(p);
    PlatformInjectMouse(WM_MOUSEMOVE, p, 0);
    return TRUE;
}

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
    if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    State& s = S();
    if (track->dwFlags & TME_QUERY)
    {
        std::lock_guard<std::mutex> g(s.lock);
        track->hwndTrack = s.tracking ? s.tracking : s.hovering;
        track->dwFlags = (s.tracking ? TME_LEAVE : 0) | (s.hovering ? TME_HOVER : 0);
        track->dwHoverTime = s.hovering ? s.hoverTime : 0;
        return TRUE;
    }
    if (!IsWindow(track->hwndTrack)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    POINT pos = CursorPos();
    bool over = WindowFromPoint(pos) == track->hwndTrack;
    bool leave = (track->dwFlags & TME_LEAVE) != 0, hover = (track->dwFlags & TME_HOVER) != 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (track->dwFlags & TME_CANCEL)
        {
            if (leave && s.tracking == track->hwndTrack) s.tracking = nullptr;
            if (hover && s.hovering == track->hwndTrack) StopHover();
            return TRUE;
        }
        if (leave && over) s.tracking = track->hwndTrack;
        if (hover && over)
        {
            s.hovering = track->hwndTrack;
            s.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? kHoverTime : track->dwHoverTime;
            s.hoverStart = GetTickCount64();
            s.hoverPt = pos;
            s.anyHover.store(true, std::memory_order_relaxed);
        }
    }
    // Not over the window: it has already left.
    if (leave && !over) PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return TRUE;
}

void PlatformResetInput()
{
    for (auto& k : S().asyncKeys)
        k.store(0, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> g(S().lock);
        S().tracking = nullptr;
        StopHover();
    }
    Queue& q = OwnQueue();
    std::fill(std::begin(q.keys), std::end(q.keys), (BYTE)0);
    q.lastClick = LastClick{};
    q.imeKey = 0;
}
