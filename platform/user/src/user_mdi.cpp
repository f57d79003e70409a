// "MDIClient": the document windows of a multiple-document frame. The client keeps its children
// in activation order (the active one first), so that the next and previous child and the one
// to activate when the active child goes are all read from one list.
#include "platform/user/src/user_ctl_internal.h"
#include "platform/user/include/winmdi.h"

#include <algorithm>

namespace user
{
namespace ctl
{
namespace mdi
{

// Ours: a child tells its client it is going (sent from DefMDIChildProcW's WM_DESTROY).
constexpr UINT kChildGone = WM_USER + 0x1F0;
// Offset in pixels, across and down, between one cascaded child and the next; used for default
// places in Create and by Arrange.
constexpr int kCascadeStep = 24;

// Shared by all the client's messages. Activate sets the active child and puts it at the front of
// the list, so a change of active child should go through it; the kChildGone step clears the field
// first and then calls it.
struct ClientState : Base
{
    std::vector<HWND> children; // activation order, the active child first
    HWND active = nullptr;
    bool maximized = false;     // children are shown filling the client
    // The control id for the next child. It starts at the frame's idFirstChild and goes up with
    // every creation attempt.
    UINT nextId = 0;
    int cascade = 0;
    std::vector<std::pair<HWND, RECT>> restored; // children's places before maximising
};

// Drops handles whose windows are gone. It leaves the active field alone, which is why Active
// checks that one itself.
void Prune(ClientState* s)
{
    std::erase_if(s->children, [](HWND h) { return !IsWindow(h); });
}

HWND Active(ClientState* s)
{
    Prune(s);
    if (s->active && !IsWindow(s->active)) s->active = nullptr;
    return s->active;
}

RECT ClientRect(HWND client)
{
    RECT r{};
    GetClientRect(client, &r);
    return r;
}

void Maximize(HWND client, ClientState* s, HWND child)
{
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates, but a child is placed in its parent's, so the
    // two corners are converted before they are kept.
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    auto it = std::find_if(s->restored.begin(), s->restored.end(), [&](auto& p) { return p.first == child; });
    // The place is saved only on the way from normal to maximised. WM_SIZE calls this again for a
    // child that already fills the client, and saving then would lose the size to go back to.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_MAXIMIZE))
    {
        if (it == s->restored.end())
            s->restored.emplace_back(child, r);
        else
            it->second = r;
    }
    SetWindowLongW(child, GWL_STYLE, GetWindowLongW(child, GWL_STYLE) | WS_MAXIMIZE);
    RECT c = ClientRect(client);
    SetWindowPos(child, nullptr, c.left, c.top, c.right - c.left, c.bottom - c.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Restore(ClientState* s, HWND child)
{
    // Children that are not maximised are left alone, so Arrange can call this for every child.
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_MAXIMIZE)) return;
    SetWindowLongW(child, GWL_STYLE, GetWindowLongW(child, GWL_STYLE) & ~WS_MAXIMIZE);
    auto it = std::find_if(s->restored.begin(), s->restored.end(), [&](auto& p) { return p.first == child; });
    // With no saved place the child loses the style but keeps its present size.
    if (it == s->restored.end()) return;
    RECT r = it->second;
    SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Activate(HWND client, ClientState* s, HWND child)
{
    HWND old = Active(s);
    // Nothing to switch: the child is already active, or is not in the list. Null gets past this
    // test when a child is active, and then leaves the client with no active child.
    if (child == old || (child && std::find(s->children.begin(), s->children.end(), child) == s->children.end()))
    {
        // The focus is left alone when it is already inside the child, so clicking an active
        // document does not take it from the control being used there.
        if (child && GetFocus() != child && !IsChild(child, GetFocus())) SetFocus(child);
        return;
    }
    if (child)
    {
        std::erase(s->children, child);
        s->children.insert(s->children.begin(), child);
    }
    // Set before any message goes out. Showing or raising a child can send WM_MDIACTIVATE back
    // here through DefMDIChildProcW, and that nested call then finds the child active and returns
    // early.
    s->active = child;
    if (old)
    {
        // The old child is told first. Both children get the same pair: the one losing in wParam,
        // the one gaining in lParam.
        SendMessageW(old, WM_NCACTIVATE, FALSE, 0);
        SendMessageW(old, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
    }
    if (!child) return;
    // Maximised children stay maximised as one: the new one takes the whole client.
    if (s->maximized)
    {
        if (old) Restore(s, old);
        Maximize(client, s, child);
    }
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!IsWindowVisible(child)) ShowWindow(child, SW_SHOWNA);
    SendMessageW(child, WM_NCACTIVATE, TRUE, 0);
    SendMessageW(child, WM_MDIACTIVATE, (WPARAM)old, (LPARAM)child);
    SetFocus(child);
}

HWND Create(HWND client, ClientState* s, const MDICREATESTRUCTW* mcs)
{
    if (!mcs || !mcs->szClass) return nullptr;
    RECT c = ClientRect(client);
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    // One default coordinate is enough for both to come from the cascade.
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT)
    {
        x = y = s->cascade;
        // Wraps at half the client height: for a height of 400 the places run 0, 24 up to 192, and
        // then (192 + 24) % 200 = 16.
        s->cascade = (s->cascade + kCascadeStep) % std::max(kCascadeStep, (c.bottom - c.top) / 2);
    }
    if (cx == CW_USEDEFAULT || cy == CW_USEDEFAULT)
    {
        // Three quarters of the client, so 800 by 600 gives 600 by 450, but never under 100 by 80.
        cx = std::max(100, (c.right - c.left) * 3 / 4);
        cy = std::max(80, (c.bottom - c.top) * 3 / 4);
    }
    DWORD style = mcs->style;
    if (!(GetWindowLongW(client, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    bool maximize = (style & WS_MAXIMIZE) != 0 || s->maximized;
    // The child is created hidden and at its normal size even when it is to be maximised. Maximize
    // saves a place only while WS_MAXIMIZE is not yet set, so leaving the style in would lose the
    // size to restore.
    style = (style & ~(WS_POPUP | WS_MAXIMIZE | WS_VISIBLE)) | WS_CHILD | WS_CLIPSIBLINGS;
    UINT id = s->nextId++;
    HWND child = CreateWindowExW(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                                 (HMENU)(UINT_PTR)id, (HINSTANCE)mcs->hOwner,
                                 const_cast<MDICREATESTRUCTW*>(mcs));
    if (!child) return nullptr;
    // Must come before Activate, which does not activate a child missing from the list. Activate
    // then moves it to the front.
    s->children.push_back(child);
    if (maximize) s->maximized = true;
    ShowWindow(child, SW_SHOWNA);
    Activate(client, s, child);
    // The child's own handlers run during activation and may destroy it, so the handle is checked
    // before it is returned.
    return IsWindow(child) ? child : nullptr;
}

// The child after `from` (or the last one, for the previous): WM_MDINEXT moves the child it
// leaves to the back, so that repeated steps visit every child once before returning.
HWND Next(ClientState* s, HWND from, bool previous)
{
    Prune(s);
    if (s->children.size() < 2) return nullptr;
    auto it = std::find(s->children.begin(), s->children.end(), from ? from : Active(s));
    if (it == s->children.end()) return nullptr;
    // The child left last sits at the back, so this undoes a forward step: from A, B, C the next
    // gives B, C, A, and the previous then gives A, B, C.
    if (previous) return s->children.back();
    return *(it + 1 == s->children.end() ? s->children.begin() : it + 1);
}

void Arrange(HWND client, ClientState* s, bool tile)
{
    Prune(s);
    if (s->children.empty()) return;
    // Every child goes back to normal first, so none keeps WS_MAXIMIZE while it is given a smaller
    // place.
    if (s->maximized)
    {
        for (HWND h : s->children)
            Restore(s, h);
        s->maximized = false;
    }
    RECT c = ClientRect(client);
    int n = (int)s->children.size();
    for (int i = 0; i < n; i++)
    {
        HWND h = s->children[(size_t)(n - 1 - i)]; // the active one ends on top of the cascade
        if (tile)
        {
            // Side by side in equal columns, the active child rightmost. The division rounds down:
            // three children in 1000 pixels get 333 each and one pixel is left over.
            int w = (c.right - c.left) / n;
            SetWindowPos(h, nullptr, c.left + i * w, c.top, w, c.bottom - c.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
        {
            SetWindowPos(h, nullptr, i * kCascadeStep, i * kCascadeStep, (c.right - c.left) * 3 / 4,
                         (c.bottom - c.top) * 3 / 4, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

LRESULT ClientProc(HWND hwnd, ClientState* s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* ccs = cs ? static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        s->nextId = ccs ? ccs->idFirstChild : 0;
        return 0;
    }
    case WM_MDICREATE:
        return (LRESULT)Create(hwnd, s, reinterpret_cast<const MDICREATESTRUCTW*>(lParam));
    case WM_MDIDESTROY:
        // Only direct children of this client are destroyed; any other handle is ignored.
        if (IsWindow((HWND)wParam) && GetParent((HWND)wParam) == hwnd) DestroyWindow((HWND)wParam);
        return 0;
    case kChildGone:
    {
        HWND gone = (HWND)wParam;
        // The child is still handling its WM_DESTROY at this point, so it is removed by handle and
        // not left to Prune, which looks only for windows that are already gone.
        std::erase(s->children, gone);
        std::erase_if(s->restored, [&](auto& p) { return p.first == gone; });
        Prune(s);
        if (s->children.empty()) s->maximized = false;
        if (s->active == gone)
        {
            // Cleared first, so that Activate sees no old child and sends no deactivation messages
            // to the window being destroyed.
            s->active = nullptr;
            if (!s->children.empty()) Activate(hwnd, s, s->children.front());
        }
        return 0;
    }
    case WM_MDIACTIVATE:
        Activate(hwnd, s, (HWND)wParam);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = s->maximized && Active(s) ? TRUE : FALSE;
        return (LRESULT)Active(s);
    case WM_MDINEXT:
    {
        HWND next = Next(s, (HWND)wParam, lParam != 0);
        if (next)
        {
            // Read before Activate, which replaces the active child.
            HWND from = wParam ? (HWND)wParam : Active(s);
            Activate(hwnd, s, next);
            // The child left moves to the back, so that repeated steps visit every child.
            if (!lParam && from)
            {
                std::erase(s->children, from);
                s->children.push_back(from);
            }
        }
        return 0;
    }
    case WM_MDIMAXIMIZE:
        if (IsWindow((HWND)wParam))
        {
            s->maximized = true;
            Activate(hwnd, s, (HWND)wParam);
            // Activate maximises only when the active child changes, so a child that is already
            // active needs this call. After a real switch it merely repeats the placement, as the
            // saved place is not overwritten.
            Maximize(hwnd, s, (HWND)wParam);
        }
        return 0;
    case WM_MDIRESTORE:
        if (IsWindow((HWND)wParam))
        {
            Restore(s, (HWND)wParam);
            s->maximized = false;
        }
        return 0;
    case WM_MDICASCADE:
    case WM_MDITILE:
        Arrange(hwnd, s, msg == WM_MDITILE);
        return 1;
    case WM_MDIICONARRANGE:
    case WM_MDISETMENU:
    case WM_MDIREFRESHMENU:
        return 0;
    case WM_SIZE:
        // A maximised child has to follow the client's new size; the message then still goes on to
        // the default handling.
        if (s->maximized)
            if (HWND a = Active(s)) Maximize(hwnd, s, a);
        break;
    case WM_SETFOCUS:
        if (HWND a = Active(s)) SetFocus(a);
        return 0;
    case WM_PAINT:
    {
        Painter p(hwnd, s->font);
        FillSys(p.dc(), p.client(), COLOR_APPWORKSPACE);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

} // namespace mdi

void RegisterMdiClient()
{
    RegisterControlClass(WC_MDICLIENTW, &ControlProc<mdi::ClientState, &mdi::ClientProc>, 0, 0);
}

} // namespace ctl
} // namespace user

LRESULT WINAPI DefFrameProcW(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (client && IsWindow(client))
    {
        switch (msg)
        {
        case WM_SIZE:
        {
            RECT r{};
            GetClientRect(frame, &r);
            // The client takes the whole frame area. A frame with tool bars or a status bar has to
            // place the client itself and not pass WM_SIZE on to here.
            MoveWindow(client, 0, 0, r.right, r.bottom, TRUE);
            return 0;
        }
        case WM_SETFOCUS:
            SetFocus(client);
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcW(frame, msg, wParam, lParam);
}

LRESULT WINAPI DefMDIChildProcW(HWND child, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND client = GetParent(child);
    switch (msg)
    {
    case WM_CHILDACTIVATE:
        if (client) SendMessageW(client, WM_MDIACTIVATE, (WPARAM)child, 0);
        return 0;
    case WM_MOUSEACTIVATE:
    {
        // The default answer is taken before activation and returned, since it decides whether the
        // click itself is passed on.
        LRESULT r = DefWindowProcW(child, msg, wParam, lParam);
        if (client) SendMessageW(client, WM_MDIACTIVATE, (WPARAM)child, 0);
        return r;
    }
    case WM_DESTROY:
        // Tells the client while the handle is still good, so it can forget the child and activate
        // another; the default handling follows.
        if (client && IsWindow(client)) SendMessageW(client, user::ctl::mdi::kChildGone, (WPARAM)child, 0);
        break;
    default:
        break;
    }
    return DefWindowProcW(child, msg, wParam, lParam);
}

BOOL WINAPI TranslateMDISysAccel(HWND client, LPMSG msg)
{
    // TRUE means the key was used here, and the message loop should then neither translate nor
    // dispatch it.
    if (!client || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    if (!(GetKeyState(VK_CONTROL) & 0x8000)) return FALSE;
    if (msg->wParam == VK_F6)
    {
        // Ctrl+F6 goes to the next child; with Shift, a non-zero lParam asks for the previous one.
        SendMessageW(client, WM_MDINEXT, 0, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0);
        return TRUE;
    }
    if (msg->wParam == VK_F4)
    {
        HWND active = (HWND)SendMessageW(client, WM_MDIGETACTIVE, 0, 0);
        // Posted and not sent, so the child closes from the message loop after this call has
        // returned. Ctrl+F4 counts as used even when no child is active.
        if (active) PostMessageW(active, WM_CLOSE, 0, 0);
        return TRUE;
    }
    return FALSE;
}
