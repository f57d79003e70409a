// Windows: the handle table, classes, creation and destruction, window words, the tree of
// parents, owners and z-order, texts.
#include "platform/user/src/user_instance.h"
#include "platform/user/src/user_internal.h"
#include "winerror.h"
#include "winsync.h"

#include <algorithm>
#include <cstring>

namespace user
{

// Keeps the process's windows: a slot table that turns handles into Window objects, the registered
// classes, and the tree of parents, owners and sibling order. CreateWindowExW fills in a Window,
// publishes its handle and runs the creation messages; DestroyWindow sends WM_DESTROY downwards
// and then frees children before parents. Shared data is guarded by the one state lock, which is
// not held while window procedures or hooks run, since they call back into these functions. A
// thread finds its own windows without the lock through FindOwn, and a Pin keeps the object alive
// across calls that may destroy the window. The object's drawing resources go when it is deleted.
Window::~Window()
{
    if (update) cairo_region_destroy(update);
    if (surface) cairo_surface_destroy(surface);
    if (shape) cairo_region_destroy(shape);
    if (shapeRgn) DeleteObject(shapeRgn);
}

// Free marks a window dead while holding its own Pin, so the object is deleted when the outermost
// Pin on the stack goes. Code further up the stack can still read its Window pointer after a
// callback has destroyed the window.
Pin::~Pin()
{
    if (--m_w->pins == 0 && m_w->dead) delete m_w;
}

namespace
{

// Handle value: the generation in the high half, the slot index + 1 above four clear bits, so
// that no handle equals HWND_BROADCAST or the small and negative HWND_* values.
uint64_t Encode(uint32_t index, uint64_t generation)
{
    // Slot 2 in generation 5 gives 0x0000000500000030.
    return (generation << 32) | ((uint64_t)(index + 1) << 4);
}

Slot* SlotOf(HWND hwnd)
{
    uint64_t v = (uint64_t)(uintptr_t)hwnd;
    uint64_t low = v & 0xFFFFFFFFu;
    // Any of the four low bits set, or a zero low half, cannot come from Encode. This rejects null
    // and the special small and negative handles before the table is touched.
    if ((low & 0xF) || low == 0) return nullptr;
    uint64_t index = (low >> 4) - 1;
    if (index >= State::kChunk * State::kChunks) return nullptr;
    // Pairs with the release store in Allocate, so a thread reading without the lock sees the
    // chunk's slots constructed. The generation is not checked here; Find and FindOwn compare the
    // whole handle.
    Slot* chunk = S().chunks[index / State::kChunk].load(std::memory_order_acquire);
    return chunk ? &chunk[index % State::kChunk] : nullptr;
}

// Lock held.
HWND Allocate(Window* w, DWORD tid)
{
    // Freed slots are used again before new ones are taken. Null means that the table is full.
    State& s = S();
    uint32_t index;
    if (!s.freeSlots.empty())
    {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    else
    {
        if (s.slotCount >= State::kChunk * State::kChunks) return nullptr;
        index = s.slotCount++;
        if (index % State::kChunk == 0 && !s.chunks[index / State::kChunk].load())
            s.chunks[index / State::kChunk].store(new Slot[State::kChunk], std::memory_order_release);
    }
    Slot& slot = s.chunks[index / State::kChunk].load()[index % State::kChunk];
    // A reused slot gets a new generation, so old handles to it no longer match.
    uint64_t value = Encode(index, ++slot.generation);
    HWND hwnd = reinterpret_cast<HWND>((uintptr_t)value);
    w->hwnd = hwnd;
    // Published last: a reader that sees the handle sees its owner and window.
    slot.owner.store(tid, std::memory_order_release);
    slot.window.store(w, std::memory_order_release);
    slot.handle.store(value, std::memory_order_release);
    return hwnd;
}

} // namespace

namespace
{
// The calling thread's last own window found: posting to and dispatching for one window in a
// row finds it at once. A window dies only on its own thread, which forgets it here first.
thread_local constinit HWND t_lastHwnd __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local constinit Window* t_lastWindow __attribute__((tls_model("initial-exec"))) = nullptr;
} // namespace

void ReleaseHandle(HWND hwnd)
{
    // The cached handle must go first, or FindOwn would keep returning a window that is about to
    // be deleted. Because the cache is per thread, this has to run on the window's own thread, and
    // with the lock held for the free list.
    if (t_lastHwnd == hwnd) t_lastHwnd = nullptr;
    Slot* slot = SlotOf(hwnd);
    if (!slot) return;
    // The handle is cleared before the window pointer, so a reader in FindOwn that meets the empty
    // pointer fails its second comparison.
    slot->handle.store(0, std::memory_order_release);
    slot->window.store(nullptr, std::memory_order_release);
    uint64_t index = (((uint64_t)(uintptr_t)hwnd & 0xFFFFFFFFu) >> 4) - 1;
    S().freeSlots.push_back((uint32_t)index);
}

namespace
{

// Ignores case for the letters a to z alone; other characters must match exactly. Both names must
// end together, so "Edit" matches "EDIT" but not "Edit2".
bool SameName(const std::u16string& a, LPCWSTR b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
    {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') x = (char16_t)(x - 32);
        if (y >= u'a' && y <= u'z') y = (char16_t)(y - 32);
        if (x != y) return false;
    }
    return i == a.size() && !b[i];
}

// Lock held.
std::shared_ptr<Class> FindClass(LPCWSTR name)
{
    // A name may be an atom in pointer form, which must not be read as a string; IS_INTRESOURCE
    // decides which comparison is used.
    if (!name) return nullptr;
    for (auto& c : S().classes)
        if (IS_INTRESOURCE(name) ? c->atom == (ATOM)(ULONG_PTR)name : SameName(c->name, name)) return c;
    return nullptr;
}

void Unlink(Window* w)
{
    // Siblings picks the list from the window's style and parent, so this must run before either
    // changes. The caller holds the lock.
    std::vector<HWND>& list = Siblings(w);
    list.erase(std::remove(list.begin(), list.end(), w->hwnd), list.end());
}

void NotifyParent(Window* w, UINT event)
{
    HWND parent = nullptr;
    LONG_PTR id = 0;
    {
        // The parent and id are copied under the lock and the message is sent after it is
        // released, because the parent's procedure may call functions that take it.
        std::lock_guard<std::mutex> g(S().lock);
        if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
        parent = w->parent;
        id = w->id;
    }
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(event, (WORD)id), (LPARAM)w->hwnd);
}

void SendDestroy(HWND hwnd)
{
    Window* w = FindOwn(hwnd);
    if (!w) return;
    Pin pin(w);
    // The parent hears WM_DESTROY before its children do, the reverse of the order in Free.
    CallProc(w, WM_DESTROY, 0, 0, true);
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> g(S().lock);
        // A copy, since handlers may create or destroy children meanwhile. A child that is already
        // gone, or that belongs to another thread, fails FindOwn and is skipped.
        children = w->children;
    }
    for (HWND c : children)
        SendDestroy(c);
}

// Children first, then the window: WM_NCDESTROY, then the handle dies.
void Free(HWND hwnd)
{
    Window* w = FindOwn(hwnd);
    if (!w) return;
    Pin pin(w);
    std::vector<HWND> children;
    {
        std::lock_guard<std::mutex> g(S().lock);
        children = w->children;
    }
    for (HWND c : children)
        Free(c);
    // The handle still works during WM_NCDESTROY, so the procedure can use its window words one
    // last time.
    CallProc(w, WM_NCDESTROY, 0, 0, true);
    {
        std::lock_guard<std::mutex> g(S().lock);
        // Children another thread made are orphaned with the window.
        for (HWND c : w->children)
            if (Window* cw = Find(c)) cw->parent = nullptr;
        Unlink(w);
        ReleaseHandle(hwnd);
        ForgetPaint(w);
        if (S().capture == hwnd) S().capture = nullptr;
        // UnregisterClassW refuses a class while this count is above zero.
        --w->cls->windows;
        // Set while pin is still held, so the cleanup below can go on using w.
        w->dead = true;
    }
    KillWindowTimers(*w->queue, hwnd);
    CaretWindowGone(*w->queue, hwnd);
    ImeWindowGone(hwnd);
    InstanceWindowGone(hwnd);
    PlatformUnregisterWindow(hwnd);
    DropSavedBits(hwnd);
    if (IsTopLevel(w)) Backend().WindowChanged(hwnd, w->window, FALSE);
}

ATOM Register(const WNDCLASSEXW& wc)
{
    if (!wc.lpfnWndProc || !wc.lpszClassName || wc.cbWndExtra < 0 || wc.cbClsExtra < 0 ||
        (!IS_INTRESOURCE(wc.lpszClassName) && !wc.lpszClassName[0]))
        return Fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    std::lock_guard<std::mutex> g(S().lock);
    // Checked under the same lock as the insertion, so two threads cannot both register one name.
    if (FindClass(wc.lpszClassName)) return Fail(ERROR_CLASS_ALREADY_EXISTS, (ATOM)0);
    auto c = std::make_shared<Class>();
    if (IS_INTRESOURCE(wc.lpszClassName))
        c->atom = (ATOM)(ULONG_PTR)wc.lpszClassName;
    else
    {
        c->name = wc.lpszClassName;
        c->atom = S().nextAtom++;
    }
    c->wc = wc;
    // These pointers belong to the caller and may not outlive the call. The name is kept as a copy
    // in c->name; the menu name is not kept.
    c->wc.lpszClassName = nullptr;
    c->wc.lpszMenuName = nullptr;
    S().classes.push_back(c);
    return c->atom;
}

} // namespace

// The caller holds the lock, which supplies the ordering that the relaxed loads leave out. For
// another thread's window the result must not be used after unlocking, since that thread may
// delete it.
Window* Find(HWND hwnd)
{
    Slot* slot = SlotOf(hwnd);
    if (!slot || slot->handle.load(std::memory_order_relaxed) != (uint64_t)(uintptr_t)hwnd) return nullptr;
    return slot->window.load(std::memory_order_relaxed);
}

Window* FindOwn(HWND hwnd)
{
    // The null test matters because an empty cache also holds null.
    if (hwnd && hwnd == t_lastHwnd) return t_lastWindow;
    DWORD self = t_ownTid;
    if (!self) return nullptr;
    Slot* slot = SlotOf(hwnd);
    if (!slot) return nullptr;
    uint64_t v = (uint64_t)(uintptr_t)hwnd;
    // Compared before and after the owner and window are read. If the slot is freed and reused in
    // between, the generation differs and the second comparison fails.
    if (slot->handle.load(std::memory_order_acquire) != v) return nullptr;
    DWORD owner = slot->owner.load(std::memory_order_acquire);
    Window* w = slot->window.load(std::memory_order_acquire);
    // Read again: the owner and window read between two equal readings belong to this handle.
    if (slot->handle.load(std::memory_order_acquire) != v || owner != self) return nullptr;
    t_lastHwnd = hwnd;
    t_lastWindow = w;
    return w;
}

Window* FindChecked(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w ? w : Fail(ERROR_INVALID_WINDOW_HANDLE, (Window*)nullptr);
}

Window* FindOwnChecked(HWND hwnd)
{
    Window* w = FindOwn(hwnd);
    return w ? w : Fail(ERROR_INVALID_WINDOW_HANDLE, (Window*)nullptr);
}

bool IsTopLevel(const Window* w)
{
    return !(w->style & WS_CHILD);
}

Window* TopOf(Window* w)
{
    // The result is null when a parent on the way no longer exists, as for a child orphaned by
    // Free.
    while (w && !IsTopLevel(w))
        w = Find(w->parent);
    return w;
}

// A window is visible when it and each ancestor up to its top-level window have WS_VISIBLE; a
// broken parent chain counts as hidden.
bool Visible(const Window* w)
{
    while (w)
    {
        if (!(w->style & WS_VISIBLE)) return false;
        if (IsTopLevel(w)) return true;
        w = Find(w->parent);
    }
    return false;
}

// The list runs from the top of the z-order to the bottom. A child whose parent is gone falls back
// to the top-level list. The reference is good just while the lock is held.
std::vector<HWND>& Siblings(Window* w)
{
    if (!IsTopLevel(w))
        if (Window* p = Find(w->parent)) return p->children;
    return S().topLevels;
}

LRESULT CallProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool sent)
{
    HWND hwnd = w->hwnd;
    // Decided once, so a hook installed or removed during the call cannot receive one half of the
    // before and after pair.
    bool hooks = sent && S().hookCount.load(std::memory_order_acquire) > 0;
    if (hooks)
    {
        CWPSTRUCT c{lParam, wParam, msg, hwnd};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, OwnQueue().inSend > 0, (LPARAM)&c);
    }
    // The procedure may destroy its own window; the Pin keeps w until the call is back.
    Pin pin(w);
    WNDPROC proc = w->proc.load(std::memory_order_acquire);
    LRESULT result = proc ? proc(hwnd, msg, wParam, lParam) : 0;
    if (hooks)
    {
        CWPRETSTRUCT c{result, lParam, wParam, msg, hwnd};
        CallHooks(WH_CALLWNDPROCRET, HC_ACTION, OwnQueue().inSend > 0, (LPARAM)&c);
    }
    return result;
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------- classes

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc)
{
    if (!wc) return Fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,       wc->lpfnWndProc,   wc->cbClsExtra,
                   wc->cbWndExtra,      wc->hInstance,   wc->hIcon,         wc->hCursor,
                   wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return Register(ex);
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc)
{
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) return Fail(ERROR_INVALID_PARAMETER, (ATOM)0);
    return Register(*wc);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    std::lock_guard<std::mutex> g(S().lock);
    auto c = FindClass(className);
    if (!c) return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    // Windows keep using their class's data, so a class in use stays registered.
    if (c->windows > 0) return Fail(ERROR_CLASS_HAS_WINDOWS, FALSE);
    auto& list = S().classes;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    return TRUE;
}

BOOL WINAPI GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc)
{
    if (!wc) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    std::lock_guard<std::mutex> g(S().lock);
    auto c = FindClass(className);
    if (!c) return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    *wc = c->wc;
    // The stored pointer was cleared at registration, so the caller gets back the name or atom it
    // asked with.
    wc->lpszClassName = className;
    return TRUE;
}

BOOL WINAPI GetClassInfoW(HINSTANCE instance, LPCWSTR className, WNDCLASSW* wc)
{
    if (!wc) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    WNDCLASSEXW ex{};
    if (!GetClassInfoExW(instance, className, &ex)) return FALSE;
    *wc = WNDCLASSW{};
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = ex.lpszMenuName;
    wc->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int WINAPI GetClassNameW(HWND hwnd, LPWSTR name, int maxCount)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w || !name || maxCount <= 0) return 0;
    // maxCount includes the terminator: "Button" with room for 4 becomes "But" and returns 3. A
    // class registered by atom has an empty name and gives 0.
    int n = std::min((int)w->cls->name.size(), maxCount - 1);
    std::copy_n(w->cls->name.data(), n, name);
    name[n] = 0;
    return n;
}

ULONG_PTR WINAPI GetClassLongPtrW(HWND hwnd, int index)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return 0;
    const WNDCLASSEXW& wc = w->cls->wc;
    switch (index)
    {
    case GCLP_HBRBACKGROUND:
        return (ULONG_PTR)wc.hbrBackground;
    case GCLP_HCURSOR:
        return (ULONG_PTR)wc.hCursor;
    case GCLP_WNDPROC:
        return (ULONG_PTR)wc.lpfnWndProc;
    case GCL_STYLE:
        return wc.style;
    }
    return Fail(ERROR_INVALID_INDEX, (ULONG_PTR)0);
}

ULONG_PTR WINAPI SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return 0;
    WNDCLASSEXW& wc = w->cls->wc;
    ULONG_PTR old;
    switch (index)
    {
    case GCLP_HBRBACKGROUND:
        old = (ULONG_PTR)wc.hbrBackground;
        wc.hbrBackground = (HBRUSH)value;
        return old;
    case GCLP_HCURSOR:
        old = (ULONG_PTR)wc.hCursor;
        wc.hCursor = (HCURSOR)value;
        return old;
    case GCLP_WNDPROC:
        old = (ULONG_PTR)wc.lpfnWndProc;
        // Affects windows created from now on; existing ones hold their own copy in w->proc.
        wc.lpfnWndProc = (WNDPROC)value;
        return old;
    case GCL_STYLE:
        old = wc.style;
        wc.style = (UINT)value;
        return old;
    }
    return Fail(ERROR_INVALID_INDEX, (ULONG_PTR)0);
}

// ---------------------------------------------------------------- creation and destruction

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    InstallProviders();
    std::shared_ptr<Queue> queue = OwnQueueShared();
    DWORD tid = PlatformCurrentThreadId();
    bool child = (style & WS_CHILD) != 0;
    Window* w = new Window;
    // CREATESTRUCTW lists height before width and y before x. The values are the caller's for now
    // and are replaced once defaults and forced styles are settled.
    CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, (LONG)style, windowName, className, exStyle};
    {
        std::lock_guard<std::mutex> g(S().lock);
        std::shared_ptr<Class> cls = FindClass(className);
        if (!cls)
        {
            delete w;
            return Fail(ERROR_CLASS_DOES_NOT_EXIST, (HWND) nullptr);
        }
        // HWND_MESSAGE is a marker rather than a handle in the table, so it is not looked up.
        Window* p = parent && parent != HWND_MESSAGE ? Find(parent) : nullptr;
        if (child && !p)
        {
            delete w;
            return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
        }
        if (!child && parent && parent != HWND_MESSAGE)
        {
            if (!p)
            {
                delete w;
                return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
            }
            // The owner is the top-level window around the given parent: naming a button makes its
            // dialog the owner.
            w->owner = TopOf(p)->hwnd;
        }
        if (!child && !(style & WS_POPUP))
        {
            // Overlapped windows always have a caption.
            style |= WS_CAPTION | WS_CLIPSIBLINGS;
            exStyle |= WS_EX_WINDOWEDGE;
        }
        if (child)
        {
            // A default x replaces y too, and a default width replaces the height, whatever the
            // caller passed for them.
            if (x == CW_USEDEFAULT) x = y = 0;
            if (width == CW_USEDEFAULT) width = height = 0;
        }
        else
        {
            if (x == CW_USEDEFAULT) x = y = 26;
            if (width == CW_USEDEFAULT)
            {
                width = 1280;
                height = 720;
            }
        }
        w->tid = tid;
        w->queue = queue;
        w->cls = cls;
        w->proc.store(cls->wc.lpfnWndProc);
        // The window starts hidden even if WS_VISIBLE was asked for. The local style keeps the
        // flag, and ShowWindow acts on it at the end.
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        w->parent = child ? p->hwnd : nullptr;
        // For a child the menu argument carries the control id.
        w->id = child ? (LONG_PTR)menu : 0;
        w->instance = instance;
        w->extra.assign((size_t)cls->wc.cbWndExtra, 0);
        // Negative sizes become zero, so the rectangle is never inverted here.
        w->window = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w->client = w->window;
        // Done once the fields are filled in, because from here on the handle can be found.
        if (!Allocate(w, tid))
        {
            delete w;
            return Fail(ERROR_NOT_ENOUGH_MEMORY, (HWND) nullptr);
        }
        ++cls->windows;
        if (child)
            p->children.push_back(w->hwnd); // new children go to the bottom, as in dialogs
        else
            S().topLevels.insert(S().topLevels.begin(), w->hwnd);
        cs.style = (LONG)style;
        cs.dwExStyle = exStyle;
        cs.x = x;
        cs.y = y;
        cs.cx = width;
        cs.cy = height;
    }
    HWND hwnd = w->hwnd;
    PlatformRegisterWindowThread(hwnd, tid);
    // Every message below can destroy the window. The Pin keeps w readable, and the IsWindow
    // checks notice that the handle has died.
    Pin pin(w);

    if (S().hookCount.load() > 0)
    {
        CBT_CREATEWNDW cbt{&cs, HWND_TOP};
        // A nonzero answer from the hook refuses the window before it has had any message of its
        // own from here.
        if (CallHooks(WH_CBT, HCBT_CREATEWND, (WPARAM)hwnd, (LPARAM)&cbt))
        {
            Free(hwnd);
            return nullptr;
        }
    }
    if (!child && ((style & WS_THICKFRAME) || !(style & WS_POPUP)))
    {
        MINMAXINFO mm{};
        int frame = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXPADDEDBORDER);
        mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXVIRTUALSCREEN) + 2 * frame,
                             GetSystemMetrics(SM_CYVIRTUALSCREEN) + 2 * frame};
        mm.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
        mm.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
        CallProc(w, WM_GETMINMAXINFO, 0, (LPARAM)&mm, true);
        if (!IsWindow(hwnd)) return nullptr;
        std::lock_guard<std::mutex> g(S().lock);
        // std::clamp needs its lower bound not above its upper, and the window may answer with
        // limits that cross. With a minimum of 500 and a maximum of 300 both bounds become 300, so
        // the maximum wins.
        LONG cx = std::clamp(Width(w->window), std::min(mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x), mm.ptMaxTrackSize.x);
        LONG cy = std::clamp(Height(w->window), std::min(mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y), mm.ptMaxTrackSize.y);
        w->window.right = w->window.left + cx;
        w->window.bottom = w->window.top + cy;
        cs.cx = cx;
        cs.cy = cy;
    }
    if (!CallProc(w, WM_NCCREATE, 0, (LPARAM)&cs, true))
    {
        // Free alone: a window that refuses WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY.
        Free(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd)) return nullptr;
    RECT r;
    {
        std::lock_guard<std::mutex> g(S().lock);
        r = w->window;
    }
    // The rectangle goes in as the window's and comes back as the client area. It is a local copy
    // because the lock cannot be held during the call.
    CallProc(w, WM_NCCALCSIZE, FALSE, (LPARAM)&r, true);
    {
        std::lock_guard<std::mutex> g(S().lock);
        w->client = r;
    }
    if (CallProc(w, WM_CREATE, 0, (LPARAM)&cs, true) == -1)
    {
        // By now the window has been through WM_NCCREATE, so it takes the full way out, with
        // WM_DESTROY and its owned windows.
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd)) return nullptr;
    {
        RECT c;
        {
            std::lock_guard<std::mutex> g(S().lock);
            c = w->client;
        }
        CallProc(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(c), Height(c)), true);
        CallProc(w, WM_MOVE, 0, MAKELPARAM(c.left, c.top), true);
    }
    NotifyParent(w, WM_CREATE);
    if (!IsWindow(hwnd)) return nullptr;
    if (!child) InstanceWindowCreated(hwnd);
    if (!child && parent != HWND_MESSAGE)
    {
        // A top-level window's pixels are made with it rather than at its first paint: a program
        // builds its windows and then, as often as not, waits for its data before it shows them.
        std::lock_guard<std::mutex> g(S().lock);
        // A message handled earlier may already have led to a surface, and an empty window gets
        // none.
        if (!w->surface && Width(w->window) > 0 && Height(w->window) > 0)
            w->surface = Backend().CreateSurface(hwnd, Width(w->window), Height(w->window));
    }
    if (style & WS_VISIBLE)
    {
        int cmd = (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
        ShowWindow(hwnd, cmd);
    }
    // Showing the window runs its code once more, so it may be gone by now.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = FindOwn(hwnd);
    if (!w)
    {
        std::lock_guard<std::mutex> g(S().lock);
        // Windows can be destroyed only by the thread that made them; the error tells a foreign
        // window from a dead handle.
        return Fail(Find(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE, FALSE);
    }
    Pin pin(w);
    {
        std::lock_guard<std::mutex> g(S().lock);
        // A second call from within the destruction, for example from a WM_DESTROY handler,
        // succeeds without starting it again.
        if (w->destroying) return TRUE;
    }
    // Asked before destroying is set, so a window that the hook keeps can still be destroyed
    // later.
    if (S().hookCount.load() > 0 && CallHooks(WH_CBT, HCBT_DESTROYWND, (WPARAM)hwnd, 0)) return FALSE;
    {
        std::lock_guard<std::mutex> g(S().lock);
        w->destroying = true;
    }
    // Owned windows go first, entirely.
    std::vector<HWND> owned;
    {
        std::lock_guard<std::mutex> g(S().lock);
        // Collected first, because each destruction changes the top-level list. Windows owned from
        // another thread are left out, as this thread cannot destroy them.
        for (HWND t : S().topLevels)
            if (Window* o = Find(t); o && o->owner == hwnd && o->tid == w->tid) owned.push_back(t);
    }
    for (HWND o : owned)
        DestroyWindow(o);
    NotifyParent(w, WM_DESTROY);
    // The window's own flag is enough, so a child inside a hidden parent is hidden as well.
    if (IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendDestroy(hwnd);
    Free(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd)
{
    // A thread's own window is found without the lock. Otherwise the lock is taken here, so
    // callers must not hold it.
    if (FindOwn(hwnd)) return TRUE;
    std::lock_guard<std::mutex> g(S().lock);
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    return w && Visible(w) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    BOOL wasDisabled;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
        // Nothing to do when the state already matches: enabling an enabled window compares FALSE
        // with FALSE and returns without sending WM_ENABLE.
        if (wasDisabled == !enable) return wasDisabled;
        if (enable)
            w->style &= ~WS_DISABLED;
        else
            w->style |= WS_DISABLED;
    }
    // The windows it owns may have become modal or stopped being so.
    if (GetAncestor(hwnd, GA_ROOT) == hwnd) Backend().StateChanged(hwnd);
    // A disabled window does not keep the keyboard focus; it is given up before WM_ENABLE is sent.
    if (!enable && GetFocus() == hwnd) SetFocus(nullptr);
    Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        // At least one of the two flags must be given and no others, on a top-level window that
        // already has WS_EX_LAYERED.
        if (!IsTopLevel(w) || !(w->exStyle & WS_EX_LAYERED) || !flags || (flags & ~(DWORD)(LWA_ALPHA | LWA_COLORKEY)))
            return Fail(ERROR_INVALID_PARAMETER, FALSE);
        w->layeredKey = key;
        w->layeredAlpha = alpha;
        w->layeredFlags = flags;
    }
    Backend().StateChanged(hwnd);
    return TRUE;
}

BOOL WINAPI GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return FALSE;
    // Zero flags mean that no attributes have been set yet, since the setter refuses zero.
    if (!IsTopLevel(w) || !(w->exStyle & WS_EX_LAYERED) || !w->layeredFlags) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (key) *key = w->layeredKey;
    if (alpha) *alpha = w->layeredAlpha;
    if (flags) *flags = w->layeredFlags;
    return TRUE;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = Find(hwnd);
    // Looks at ancestors at any depth but stops at the top-level window, so an owner does not
    // count as a parent. A window is not its own child.
    while (w && !IsTopLevel(w))
    {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND WINAPI GetParent(HWND hwnd)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    // An overlapped window reports null even when it has an owner.
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI SetParent(HWND child, HWND newParent)
{
    HWND old;
    bool wasTop, nowTop, shown;
    RECT place;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(child);
        if (!w) return nullptr;
        Window* p = newParent ? FindChecked(newParent) : nullptr;
        if (newParent && !p) return nullptr;
        // Walks up from the new parent; meeting w there would put the window inside itself or one
        // of its own descendants.
        for (Window* a = p; a; a = IsTopLevel(a) ? nullptr : Find(a->parent))
            if (a == w) return Fail(ERROR_INVALID_PARAMETER, (HWND) nullptr);
        old = (w->style & WS_CHILD) ? w->parent : nullptr;
        wasTop = IsTopLevel(w);
        // Read while the old style and parent still stand, since Visible follows both.
        bool visible = Visible(w);
        Unlink(w);
        // What the window covered in its old parent shows again there.
        if (Window* was = old ? Find(old) : nullptr; was && visible)
        {
            cairo_rectangle_int_t r{w->window.left, w->window.top, Width(w->window), Height(w->window)};
            cairo_region_t* area = cairo_region_create_rectangle(&r);
            InvalidateLocked(was, area, true, Reach::All, false);
            cairo_region_destroy(area);
        }
        ForgetPaint(w);
        // The window keeps its coordinates, now relative to the new parent's client area.
        if (p)
        {
            w->style = (w->style | WS_CHILD) & ~WS_POPUP;
            w->parent = p->hwnd;
            p->children.insert(p->children.begin(), child);
        }
        else
        {
            w->style &= ~WS_CHILD;
            w->parent = nullptr;
            S().topLevels.insert(S().topLevels.begin(), child);
        }
        // In its new place the window and all it holds paint afresh, or, out of sight, not at all.
        shown = Visible(w);
        if (shown)
            InvalidateLocked(w, nullptr, true, Reach::All, true);
        else
            ValidateSubtreeLocked(w);
        nowTop = IsTopLevel(w);
        place = w->window;
    }
    // A window that became top-level shows on the screen by itself from now on; one that became a
    // child leaves it, its pixels now in its new top-level window's.
    if (wasTop != nowTop) Backend().WindowChanged(child, place, nowTop && shown ? TRUE : FALSE);
    // A window that was top-level had the desktop as its parent, so null is left to mean failure.
    return old ? old : GetDesktopWindow();
}

HWND WINAPI GetDesktopWindow()
{
    // The desktop is not a window of this table; a fixed handle no table entry has.
    return reinterpret_cast<HWND>((uintptr_t)0x10010);
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_OWNER) return w->owner;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    std::vector<HWND>& list = Siblings(w);
    // The position within the siblings gives the z-order: next is the window below, previous the
    // one above, and null marks either end.
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd)
    {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it != list.end() && it + 1 != list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != list.begin() && it != list.end() ? *(it - 1) : nullptr;
    }
    return Fail(ERROR_INVALID_PARAMETER, (HWND) nullptr);
}

HWND WINAPI GetTopWindow(HWND hwnd)
{
    if (!hwnd)
    {
        std::lock_guard<std::mutex> g(S().lock);
        return S().topLevels.empty() ? nullptr : S().topLevels.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return nullptr;
    switch (flags)
    {
    case GA_PARENT:
        // Unlike GetParent, this names the desktop rather than the owner for a top-level window.
        return IsTopLevel(w) ? GetDesktopWindow() : w->parent;
    case GA_ROOT:
        return TopOf(w)->hwnd;
    case GA_ROOTOWNER:
    {
        Window* r = TopOf(w);
        // Goes from owner to owner, taking the top-level window each time, and stops where an
        // owner no longer exists.
        while (r->owner)
            if (Window* o = Find(r->owner))
                r = TopOf(o);
            else
                break;
        return r->hwnd;
    }
    }
    return nullptr;
}

// ---------------------------------------------------------------- window words

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return 0;
    switch (index)
    {
    case GWLP_WNDPROC:
        return (LONG_PTR)w->proc.load();
    case GWLP_HINSTANCE:
        return (LONG_PTR)w->instance;
    case GWLP_HWNDPARENT:
        return (LONG_PTR)((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWL_STYLE:
        // The cast to LONG sign-extends, so a style with WS_POPUP comes back as a negative 64-bit
        // value; callers cast it to DWORD to test bits.
        return (LONG)w->style;
    case GWL_EXSTYLE:
        return (LONG)w->exStyle;
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_ID:
        return w->id;
    }
    // The whole value must fit: with 16 extra bytes, index 8 is the last that works. The index
    // need not be aligned, so the bytes are copied.
    if (index < 0 || (size_t)index + sizeof(LONG_PTR) > w->extra.size()) return Fail(ERROR_INVALID_INDEX, (LONG_PTR)0);
    LONG_PTR v;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    // Handled apart from the other indexes because the backend is told of the change after the
    // lock is released.
    if (index == GWL_STYLE || index == GWL_EXSTYLE)
    {
        LONG_PTR old;
        bool top;
        {
            std::lock_guard<std::mutex> g(S().lock);
            Window* w = FindChecked(hwnd);
            if (!w) return 0;
            top = IsTopLevel(w);
            if (index == GWL_STYLE)
            {
                old = (LONG)w->style;
                // The visible flag belongs to ShowWindow.
                w->style = ((DWORD)value & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
            }
            else
            {
                old = (LONG)w->exStyle;
                w->exStyle = (DWORD)value;
            }
        }
        // A screen that shows the window's states learns them again.
        if (top) Backend().StateChanged(hwnd);
        return old;
    }
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    if (!w) return 0;
    LONG_PTR old;
    switch (index)
    {
    case GWLP_WNDPROC:
        if (!value) return Fail(ERROR_INVALID_PARAMETER, (LONG_PTR)0);
        // Exchanged in one step, so the returned procedure is exactly the one replaced; a subclass
        // chains to it through CallWindowProcW.
        return (LONG_PTR)w->proc.exchange((WNDPROC)value, std::memory_order_acq_rel);
    case GWLP_HINSTANCE:
        old = (LONG_PTR)w->instance;
        w->instance = (HINSTANCE)value;
        return old;
    case GWLP_HWNDPARENT:
        // A child's parent is changed through SetParent, which also moves it between lists.
        if (w->style & WS_CHILD) return Fail(ERROR_INVALID_PARAMETER, (LONG_PTR)0);
        old = (LONG_PTR)w->owner;
        w->owner = (HWND)value;
        return old;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        return old;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        return old;
    }
    if (index < 0 || (size_t)index + sizeof(LONG_PTR) > w->extra.size()) return Fail(ERROR_INVALID_INDEX, (LONG_PTR)0);
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

LONG WINAPI GetWindowLongW(HWND hwnd, int index)
{
    // Extra bytes are read four at a time here: of 16 bytes, index 12 works, while the
    // pointer-sized call would need 20. Negative indexes go to that call and are cut to 32 bits.
    if (index >= 0)
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return 0;
        if ((size_t)index + sizeof(LONG) > w->extra.size()) return Fail(ERROR_INVALID_INDEX, (LONG)0);
        LONG v;
        std::memcpy(&v, w->extra.data() + index, sizeof v);
        return v;
    }
    return (LONG)GetWindowLongPtrW(hwnd, index);
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value)
{
    if (index >= 0)
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return 0;
        // Just these four bytes change, so a neighbouring value in the extra bytes is kept.
        if ((size_t)index + sizeof(LONG) > w->extra.size()) return Fail(ERROR_INVALID_INDEX, (LONG)0);
        LONG old;
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        return old;
    }
    return (LONG)SetWindowLongPtrW(hwnd, index, value);
}

int WINAPI GetDlgCtrlID(HWND hwnd)
{
    return (int)GetWindowLongPtrW(hwnd, GWLP_ID);
}

HWND WINAPI GetDlgItem(HWND parent, int id)
{
    std::lock_guard<std::mutex> g(S().lock);
    Window* p = FindChecked(parent);
    if (!p) return nullptr;
    // Searches direct children from the top of the z-order; with duplicate ids the first one wins.
    for (HWND c : p->children)
        if (Window* w = Find(c); w && w->id == id) return c;
    return Fail(ERROR_INVALID_WINDOW_HANDLE, (HWND) nullptr);
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc) return 0;
    Window* w = FindOwn(hwnd);
    if (!w) return proc(hwnd, msg, wParam, lParam);
    // Holds a window of this thread through the procedure, which may destroy it. Without one, the
    // procedure is called as it is.
    Pin pin(w);
    return proc(hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------- texts

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text)
{
    if (!IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    return Send(hwnd, WM_SETTEXT, 0, (LPARAM)text) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR text, int maxCount)
{
    if (!text || maxCount <= 0) return 0;
    // The thread's own window is asked by message, so a procedure that handles WM_GETTEXT itself
    // is respected.
    if (FindOwn(hwnd)) return (int)Send(hwnd, WM_GETTEXT, (WPARAM)maxCount, (LPARAM)text);
    // Another thread's window: its text is read without disturbing its thread.
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    // Emptied before the check, so the caller gets a terminated string even when the handle is
    // bad.
    text[0] = 0;
    if (!w) return 0;
    // Room is kept for the terminator, so a buffer of 1 receives an empty string.
    int n = std::min((int)w->text.size(), maxCount - 1);
    std::copy_n(w->text.data(), n, text);
    text[n] = 0;
    return n;
}

int WINAPI GetWindowTextLengthW(HWND hwnd)
{
    // Follows the same split as GetWindowTextW, so length and text come from the same source.
    if (FindOwn(hwnd)) return (int)Send(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::lock_guard<std::mutex> g(S().lock);
    Window* w = FindChecked(hwnd);
    return w ? (int)w->text.size() : 0;
}
