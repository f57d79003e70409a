// Windows: creation and destruction order, dead handles, classes, window words, subclassing,
// hooks, and the default procedure's non-client answers.
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using spy::Entry;

namespace
{
class Windows : public spy::Fixture
{
protected:
    HWND Make(DWORD style, HWND parent = nullptr, int x = 0, int y = 0, int cx = 100, int cy = 80, DWORD ex = 0)
    {
        HWND w = spy::Create(style, x, y, cx, cy, parent, ex);
        if (w && !parent) made.push_back(w);
        return w;
    }
};
} // namespace

// The creation road: what a child and an overlapped window receive, in this order.
TEST_F(Windows, CreationSendsItsMessagesInWin32Order)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(nullptr, top);
    std::vector<Entry> overlapped = {{top, WM_GETMINMAXINFO}, {top, WM_NCCREATE}, {top, WM_NCCALCSIZE},
                                     {top, WM_CREATE},        {top, WM_SIZE},     {top, WM_MOVE}};
    EXPECT_EQ(overlapped, spy::Filtered());

    spy::Log().clear();
    HWND child = Make(WS_CHILD, top, 5, 6, 40, 30);
    ASSERT_NE(nullptr, child);
    std::vector<Entry> hiddenChild = {{child, WM_NCCREATE}, {child, WM_NCCALCSIZE}, {child, WM_CREATE},
                                      {child, WM_SIZE},     {child, WM_MOVE},       {top, WM_PARENTNOTIFY}};
    EXPECT_EQ(hiddenChild, spy::Filtered());
    const Entry& notify = spy::Log().back();
    EXPECT_EQ(WM_CREATE, LOWORD(notify.wParam));
    EXPECT_EQ((LPARAM)child, notify.lParam);

    // WM_SIZE and WM_MOVE carry the client size and position.
    const Entry& size = spy::Log()[3];
    EXPECT_EQ(40, LOWORD(size.lParam));
    EXPECT_EQ(30, HIWORD(size.lParam));
    EXPECT_EQ(MAKELPARAM(5, 6), spy::Log()[4].lParam);

    spy::Log().clear();
    Make(WS_CHILD, top, 0, 0, 10, 10, WS_EX_NOPARENTNOTIFY);
    EXPECT_TRUE(spy::Filtered({WM_PARENTNOTIFY}).empty());
}

TEST_F(Windows, CreationFailsWhenTheProcedureRefuses)
{
    // WM_CREATE answering -1 destroys the window again: it still gets WM_DESTROY and, last,
    // WM_NCDESTROY.
    spy::Answers()[WM_CREATE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return -1; };
    EXPECT_EQ(nullptr, Make(WS_OVERLAPPED));
    ASSERT_FALSE(spy::Log().empty());
    EXPECT_EQ((UINT)WM_NCDESTROY, spy::Log().back().msg);
    HWND gone = spy::Log().back().hwnd;
    EXPECT_FALSE(IsWindow(gone));

    // WM_NCCREATE answering FALSE: no WM_CREATE at all.
    spy::Log().clear();
    spy::Answers().clear();
    spy::Answers()[WM_NCCREATE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return FALSE; };
    EXPECT_EQ(nullptr, Make(WS_POPUP));
    EXPECT_TRUE(spy::Filtered({WM_CREATE}).empty());
    EXPECT_EQ((UINT)WM_NCDESTROY, spy::Log().back().msg);

    // Bad classes and parents.
    SetLastError(0);
    EXPECT_EQ(nullptr, CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ((DWORD)ERROR_CLASS_DOES_NOT_EXIST, GetLastError());
    EXPECT_EQ(nullptr, spy::Create(WS_CHILD, 0, 0, 1, 1, nullptr));
    EXPECT_EQ((DWORD)ERROR_INVALID_WINDOW_HANDLE, GetLastError());
}

// Destruction: owned windows first, the parent hears of it, WM_DESTROY goes down the tree and
// WM_NCDESTROY comes back up.
TEST_F(Windows, DestructionOrder)
{
    HWND top = Make(WS_OVERLAPPED);
    HWND c1 = Make(WS_CHILD, top);
    HWND g = Make(WS_CHILD, c1);
    HWND c2 = Make(WS_CHILD, top);
    HWND owned = Make(WS_POPUP, top);
    ASSERT_TRUE(top && c1 && g && c2 && owned);
    EXPECT_EQ(top, GetWindow(owned, GW_OWNER));
    EXPECT_EQ(top, GetParent(owned)); // a popup's parent is its owner

    spy::Log().clear();
    ASSERT_TRUE(DestroyWindow(c1));
    std::vector<Entry> child = {{top, WM_PARENTNOTIFY}, {c1, WM_DESTROY}, {g, WM_DESTROY}, {g, WM_NCDESTROY},
                                {c1, WM_NCDESTROY}};
    EXPECT_EQ(child, spy::Filtered());
    EXPECT_EQ(WM_DESTROY, LOWORD(spy::Log()[0].wParam));

    HWND c3 = Make(WS_CHILD, c2);
    spy::Log().clear();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<Entry> tree = {{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {top, WM_DESTROY},
                               {c2, WM_DESTROY},    {c3, WM_DESTROY},      {c3, WM_NCDESTROY},
                               {c2, WM_NCDESTROY},  {top, WM_NCDESTROY}};
    EXPECT_EQ(tree, spy::Filtered());
    for (HWND w : {top, c1, g, c2, c3, owned})
        EXPECT_FALSE(IsWindow(w));
}

TEST_F(Windows, DeadHandleStaysDeadAfterItsSlotIsReused)
{
    HWND first = Make(WS_POPUP);
    ASSERT_TRUE(DestroyWindow(first));
    HWND second = Make(WS_POPUP);
    ASSERT_NE(nullptr, second);
    // The same slot (low half of the handle), another generation.
    EXPECT_EQ((uintptr_t)first & 0xFFFFFFFFu, (uintptr_t)second & 0xFFFFFFFFu);
    EXPECT_NE(first, second);

    SetLastError(0);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(0, GetWindowLongPtrW(first, GWLP_USERDATA));
    EXPECT_EQ((DWORD)ERROR_INVALID_WINDOW_HANDLE, GetLastError());
    EXPECT_FALSE(PostMessageW(first, WM_USER, 0, 0));
    spy::Log().clear();
    EXPECT_EQ(0, SendMessageW(first, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_TRUE(spy::Log().empty()); // nothing reached the window now in that slot
    EXPECT_EQ(0u, GetWindowThreadProcessId(first, nullptr));
    EXPECT_NE(0u, GetWindowThreadProcessId(second, nullptr));
}

TEST_F(Windows, WindowDestroyedInItsOwnHandlerStaysReadableUntilItReturns)
{
    HWND w = Make(WS_POPUP);
    std::u16string seen;
    spy::Answers()[WM_USER] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        EXPECT_TRUE(DestroyWindow(hwnd));
        EXPECT_FALSE(IsWindow(hwnd));
        // The dead handle fails cleanly inside the handler too.
        EXPECT_EQ(0, GetWindowTextLengthW(hwnd));
        return 7;
    };
    PostMessageW(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(7, DispatchMessageW(&m));
    EXPECT_EQ(7, SendMessageW(Make(WS_POPUP), WM_USER, 0, 0));
}

TEST_F(Windows, ClassesAreRegisteredOnceAndFoundWithoutRegardToCase)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"Plain Class";
    ATOM atom = RegisterClassW(&wc);
    ASSERT_NE(0, atom);
    EXPECT_EQ(0, RegisterClassW(&wc));
    EXPECT_EQ((DWORD)ERROR_CLASS_ALREADY_EXISTS, GetLastError());
    wc.lpfnWndProc = nullptr;
    wc.lpszClassName = u"Other";
    EXPECT_EQ(0, RegisterClassW(&wc));

    HWND w = CreateWindowExW(0, u"PLAIN CLASS", u"Title", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, w);
    HWND byAtom = CreateWindowExW(0, MAKEINTRESOURCEW(atom), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(nullptr, byAtom);
    WCHAR name[32];
    EXPECT_EQ(11, GetClassNameW(byAtom, name, 32));
    EXPECT_EQ(std::u16string(u"Plain Class"), name);

    EXPECT_FALSE(UnregisterClassW(u"plain class", nullptr));
    EXPECT_EQ((DWORD)ERROR_CLASS_HAS_WINDOWS, GetLastError());
    DestroyWindow(w);
    DestroyWindow(byAtom);
    EXPECT_TRUE(UnregisterClassW(u"plain class", nullptr));
    EXPECT_FALSE(UnregisterClassW(u"plain class", nullptr));
}

TEST_F(Windows, TextsWordsAndTree)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW);
    HWND a = spy::Create(WS_CHILD, 0, 0, 10, 10, top, 0, 101);
    HWND b = spy::Create(WS_CHILD, 0, 0, 10, 10, top, 0, 102);

    WCHAR text[16];
    EXPECT_EQ(3, GetWindowTextW(top, text, 16));
    EXPECT_EQ(std::u16string(u"spy"), text);
    EXPECT_TRUE(SetWindowTextW(top, u"A longer title"));
    EXPECT_EQ(14, GetWindowTextLengthW(top));
    EXPECT_EQ(5, GetWindowTextW(top, text, 6)); // cut to the buffer, terminated
    EXPECT_EQ(std::u16string(u"A lon"), text);

    // GWLP_USERDATA and the extra bytes hold whole pointers.
    LONG_PTR big = (LONG_PTR)0x123456789ABCLL;
    EXPECT_EQ(0, SetWindowLongPtrW(top, GWLP_USERDATA, big));
    EXPECT_EQ(big, GetWindowLongPtrW(top, GWL_USERDATA));
    EXPECT_EQ(0, SetWindowLongPtrW(top, 8, big));
    EXPECT_EQ(big, GetWindowLongPtrW(top, 8));
    EXPECT_EQ(0, GetWindowLongPtrW(top, 9)); // past the 16 extra bytes
    EXPECT_EQ((DWORD)ERROR_INVALID_INDEX, GetLastError());
    EXPECT_EQ(WS_CAPTION, GetWindowLongW(top, GWL_STYLE) & WS_CAPTION);

    // Children keep creation order from the top of the z-order; ids find them.
    EXPECT_EQ(a, GetWindow(top, GW_CHILD));
    EXPECT_EQ(b, GetWindow(a, GW_HWNDNEXT));
    EXPECT_EQ(nullptr, GetWindow(b, GW_HWNDNEXT));
    EXPECT_EQ(b, GetDlgItem(top, 102));
    EXPECT_EQ(101, GetDlgCtrlID(a));
    EXPECT_TRUE(IsChild(top, b));
    EXPECT_EQ(top, GetAncestor(b, GA_ROOT));
    ASSERT_TRUE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_EQ(b, GetWindow(top, GW_CHILD));
}

TEST_F(Windows, PositionsAndNonClientAreaFollowTheStyles)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 50, 400, 300);
    RECT r, c;
    ASSERT_TRUE(GetWindowRect(top, &r));
    EXPECT_EQ(100, r.left);
    EXPECT_EQ(50, r.top);
    EXPECT_EQ(500, r.right);
    ASSERT_TRUE(GetClientRect(top, &c));
    RECT adjusted = c;
    AdjustWindowRectEx(&adjusted, GetWindowLongW(top, GWL_STYLE), FALSE, GetWindowLongW(top, GWL_EXSTYLE));
    EXPECT_EQ(400, adjusted.right - adjusted.left);
    EXPECT_EQ(300, adjusted.bottom - adjusted.top);

    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    HWND child = Make(WS_CHILD | WS_VISIBLE | WS_BORDER, top, 10, 20, 50, 40);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(origin.x + 11, p.x); // the border takes a pixel
    EXPECT_EQ(origin.y + 21, p.y);
    ScreenToClient(child, &p);
    EXPECT_EQ(0, p.x);

    // Hit tests, from the styles.
    struct
    {
        POINT at;
        LRESULT hit;
    } cases[] = {
        {{origin.x + 5, origin.y + 5}, HTCLIENT}, {{101, 51}, HTTOPLEFT},    {{300, 51}, HTTOP},
        {{300, origin.y - 5}, HTCAPTION},         {{499, 200}, HTRIGHT},     {{600, 200}, HTNOWHERE},
        {{499, 349}, HTBOTTOMRIGHT},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.hit, SendMessageW(top, WM_NCHITTEST, 0, MAKELPARAM(k.at.x, k.at.y))) << k.at.x << "," << k.at.y;

    // Moving sends the position messages; the default procedure turns them into WM_SIZE/WM_MOVE.
    spy::Log().clear();
    ASSERT_TRUE(MoveWindow(child, 30, 20, 60, 40, TRUE));
    std::vector<Entry> moved = {{child, WM_WINDOWPOSCHANGING}, {child, WM_NCCALCSIZE},
                                {child, WM_WINDOWPOSCHANGED},  {child, WM_SIZE},
                                {child, WM_MOVE}};
    EXPECT_EQ(moved, spy::Filtered({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
    EXPECT_EQ(child, WindowFromPoint(POINT{origin.x + 40, origin.y + 30}));
    EXPECT_EQ(top, WindowFromPoint(POINT{origin.x + 2, origin.y + 2}));
}

namespace
{
WNDPROC g_original = nullptr;
std::vector<UINT> g_subclassed;

LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    g_subclassed.push_back(msg);
    return CallWindowProcW(g_original, hwnd, msg, wParam, lParam);
}
} // namespace

// A replaced procedure sees every kind of message: sent, posted, input, and the synthesised
// WM_PAINT and WM_TIMER; the original still gets them through CallWindowProc.
TEST_F(Windows, SubclassedProcedureSeesEveryMessage)
{
    PlatformClockSetManual(1000);
    HWND w = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
    spy::Pump();
    SetFocus(w);
    g_subclassed.clear();
    g_original = (WNDPROC)SetWindowLongPtrW(w, GWLP_WNDPROC, (LONG_PTR)&Subclass);
    ASSERT_EQ(&spy::Proc, g_original);
    EXPECT_EQ((LONG_PTR)&Subclass, GetWindowLongPtrW(w, GWLP_WNDPROC));

    spy::Log().clear();
    SendMessageW(w, WM_USER + 1, 0, 0);
    SetWindowTextW(w, u"sent");
    PostMessageW(w, WM_USER + 2, 0, 0);
    ASSERT_TRUE(PlatformInjectKey(WM_KEYDOWN, 'A', u'a'));
    InvalidateRect(w, nullptr, FALSE);
    SetTimer(w, 9, 100, nullptr);
    PlatformClockAdvance(100);
    spy::Pump();
    KillTimer(w, 9);
    PlatformClockSetReal();

    const std::vector<UINT> table = {WM_USER + 1, WM_SETTEXT, WM_USER + 2, WM_KEYDOWN, WM_CHAR, WM_PAINT, WM_TIMER};
    for (UINT msg : table)
    {
        EXPECT_NE(g_subclassed.end(), std::find(g_subclassed.begin(), g_subclassed.end(), msg)) << msg;
        EXPECT_FALSE(spy::Filtered({msg}).empty()) << msg;
    }
    EXPECT_EQ(g_subclassed.size(), spy::Log().size());
}

namespace
{
std::vector<std::pair<int, UINT>> g_hooked;
HHOOK g_cbt, g_call, g_ret, g_get;
bool g_vetoCreate = false;

LRESULT CALLBACK Cbt(int code, WPARAM wParam, LPARAM lParam)
{
    g_hooked.emplace_back(WH_CBT, (UINT)code);
    if (code == HCBT_CREATEWND && g_vetoCreate) return 1;
    return CallNextHookEx(g_cbt, code, wParam, lParam);
}
LRESULT CALLBACK CallWnd(int code, WPARAM wParam, LPARAM lParam)
{
    g_hooked.emplace_back(WH_CALLWNDPROC, reinterpret_cast<CWPSTRUCT*>(lParam)->message);
    return CallNextHookEx(g_call, code, wParam, lParam);
}
LRESULT CALLBACK CallWndRet(int code, WPARAM wParam, LPARAM lParam)
{
    auto* r = reinterpret_cast<CWPRETSTRUCT*>(lParam);
    if (r->message == WM_USER + 1) g_hooked.emplace_back(WH_CALLWNDPROCRET, (UINT)r->lResult);
    return CallNextHookEx(g_ret, code, wParam, lParam);
}
LRESULT CALLBACK GetMsg(int code, WPARAM wParam, LPARAM lParam)
{
    auto* m = reinterpret_cast<MSG*>(lParam);
    g_hooked.emplace_back(WH_GETMESSAGE, m->message);
    // The hook may change the message before the caller sees it.
    if (m->message == WM_USER + 2) m->wParam = 99;
    return CallNextHookEx(g_get, code, wParam, lParam);
}
} // namespace

TEST_F(Windows, ProcessHooksSeeCreationSendsAndRetrieval)
{
    g_hooked.clear();
    DWORD self = GetCurrentThreadId();
    g_cbt = SetWindowsHookExW(WH_CBT, &Cbt, nullptr, self);
    g_call = SetWindowsHookExW(WH_CALLWNDPROC, &CallWnd, nullptr, 0);
    g_ret = SetWindowsHookExW(WH_CALLWNDPROCRET, &CallWndRet, nullptr, 0);
    g_get = SetWindowsHookExW(WH_GETMESSAGE, &GetMsg, nullptr, 0);
    ASSERT_TRUE(g_cbt && g_call && g_ret && g_get);

    HWND w = Make(WS_POPUP);
    ASSERT_NE(nullptr, w);
    ASSERT_FALSE(g_hooked.empty());
    EXPECT_EQ(std::make_pair((int)WH_CBT, (UINT)HCBT_CREATEWND), g_hooked.front());

    g_hooked.clear();
    spy::Answers()[WM_USER + 1] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 42; };
    SendMessageW(w, WM_USER + 1, 0, 0);
    std::vector<std::pair<int, UINT>> sent = {{WH_CALLWNDPROC, WM_USER + 1}, {WH_CALLWNDPROCRET, 42}};
    EXPECT_EQ(sent, g_hooked);

    g_hooked.clear();
    PostMessageW(w, WM_USER + 2, 1, 0);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(99u, m.wParam);
    DispatchMessageW(&m); // dispatched, not sent: no call hooks
    std::vector<std::pair<int, UINT>> got = {{WH_GETMESSAGE, WM_USER + 2}};
    EXPECT_EQ(got, g_hooked);

    g_vetoCreate = true;
    EXPECT_EQ(nullptr, Make(WS_POPUP));
    g_vetoCreate = false;

    for (HHOOK h : {g_cbt, g_call, g_ret, g_get})
        EXPECT_TRUE(UnhookWindowsHookEx(h));
    EXPECT_FALSE(UnhookWindowsHookEx(g_cbt));
    g_hooked.clear();
    SendMessageW(w, WM_USER + 1, 0, 0);
    EXPECT_TRUE(g_hooked.empty());
}

TEST_F(Windows, ShowWindowAndCloseFollowWin32)
{
    HWND w = Make(WS_OVERLAPPEDWINDOW);
    EXPECT_FALSE(IsWindowVisible(w));
    spy::Log().clear();
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(w, GetForegroundWindow());
    std::vector<Entry> shown = {{w, WM_SHOWWINDOW}, {w, WM_WINDOWPOSCHANGING}, {w, WM_WINDOWPOSCHANGED}};
    EXPECT_EQ(shown, spy::Filtered({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    EXPECT_TRUE(ShowWindow(w, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(w));

    ShowWindow(w, SW_MAXIMIZE);
    RECT work, c;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetClientRect(w, &c);
    EXPECT_EQ(work.right - work.left, c.right);
    ShowWindow(w, SW_RESTORE);
    GetClientRect(w, &c);
    EXPECT_LT(c.right, work.right - work.left);

    // The default WM_CLOSE destroys the window; the message box owner check sees it gone.
    SendMessageW(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(0, MessageBoxW(w, u"t", u"c", MB_OK));
    EXPECT_EQ((DWORD)ERROR_INVALID_WINDOW_HANDLE, GetLastError());
}

// A layered top-level window keeps its opacity; other windows and bad flags are refused.
TEST_F(Windows, LayeredWindowsKeepTheirOpacity)
{
    HWND plain = Make(WS_POPUP);
    HWND layered = Make(WS_POPUP, nullptr, 0, 0, 100, 80, WS_EX_LAYERED);
    HWND child = Make(WS_CHILD, layered);
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 1;
    EXPECT_FALSE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags)) << "nothing set yet";

    struct
    {
        HWND hwnd;
        DWORD flags;
    } refused[] = {{plain, LWA_ALPHA}, {child, LWA_ALPHA}, {layered, 0}, {layered, 0x10}};
    for (const auto& r : refused)
    {
        SetLastError(0);
        EXPECT_FALSE(SetLayeredWindowAttributes(r.hwnd, 0, 128, r.flags)) << r.flags;
        EXPECT_EQ((DWORD)ERROR_INVALID_PARAMETER, GetLastError()) << r.flags;
    }

    ASSERT_TRUE(SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    ASSERT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(128, alpha);
    EXPECT_EQ((DWORD)LWA_ALPHA, flags);
    EXPECT_EQ((COLORREF)0, key);
    EXPECT_TRUE(GetLayeredWindowAttributes(layered, nullptr, nullptr, nullptr));

    // Without the style the values are not the window's any more.
    SetWindowLongW(layered, GWL_EXSTYLE, 0);
    EXPECT_FALSE(GetLayeredWindowAttributes(layered, nullptr, &alpha, nullptr));
}

// A deferred batch moves its windows in order when it ends; an invalid window ends the batch.
TEST_F(Windows, DeferredPositionsApplyWhenTheBatchEnds)
{
    HWND top = Make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 100);
    HWND a = Make(WS_CHILD | WS_VISIBLE, top, 0, 0, 10, 10);
    HWND b = Make(WS_CHILD | WS_VISIBLE, top, 0, 0, 10, 10);
    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_NE(nullptr, batch);
    batch = DeferWindowPos(batch, a, nullptr, 5, 6, 20, 30, SWP_NOZORDER);
    batch = DeferWindowPos(batch, b, nullptr, 50, 60, 70, 30, SWP_NOZORDER);
    RECT r;
    GetWindowRect(a, &r);
    EXPECT_EQ(10, r.right - r.left); // nothing moves before the end
    EXPECT_TRUE(EndDeferWindowPos(batch));
    GetWindowRect(a, &r);
    EXPECT_EQ(5, r.left);
    EXPECT_EQ(6, r.top);
    EXPECT_EQ(25, r.right);
    EXPECT_EQ(36, r.bottom);
    GetWindowRect(b, &r);
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(90, r.bottom);

    batch = BeginDeferWindowPos(1);
    EXPECT_EQ(nullptr, DeferWindowPos(batch, (HWND)0x7777, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(EndDeferWindowPos(nullptr));
}
