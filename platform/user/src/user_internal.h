#pragma once
// Internals of the window layer: the handle table, windows, classes, per-thread queues.
//
// Locking: one process-wide lock (State::lock) guards the handle table, every window's fields,
// the classes, the hooks and the timers' owners. A window's procedure pointer is atomic, and a
// window can die only on its own thread, so the owning thread finds its own windows without
// the lock (posting to and dispatching for its own windows is the hot road). No lock is held
// while a procedure or hook runs.
//
// A queue's posted messages are split in two: the owner's own list, touched without a lock,
// and an inbox that other threads fill under the queue's lock. The owner moves the inbox into
// its list before it posts or looks, so messages keep the order in which they were posted.
#include "platform/user/include/user_backend.h"
#include "platform/user/include/winimm.h"
#include "platform/user/include/wininput.h"
#include "platform/user/include/winwnd.h"
#include "winerror.h"
#include "winfocus.h"
#include "winsys.h"
#include "wintime.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace user
{

struct Queue;

struct Class
{
    std::u16string name; // as registered; compared without regard to case
    ATOM atom = 0;
    WNDCLASSEXW wc{};    // lpszClassName and lpszMenuName are not kept
    int windows = 0;     // live windows of the class
};

struct Window
{
    HWND hwnd = nullptr;
    DWORD tid = 0;
    std::shared_ptr<Queue> queue;
    std::shared_ptr<Class> cls;
    std::atomic<WNDPROC> proc{nullptr};
    DWORD style = 0;
    DWORD exStyle = 0;
    // SetLayeredWindowAttributes' values (flags 0: never set).
    DWORD layeredKey = 0;
    BYTE layeredAlpha = 255;
    DWORD layeredFlags = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children; // z-order, topmost first
    RECT window{};              // in the parent's client coordinates (screen for top-level windows)
    RECT client{};              // the same coordinates
    RECT restore{};             // the window rectangle before it was maximized or minimized
    std::u16string text;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance = nullptr;
    std::vector<BYTE> extra;
    // Painting, in client coordinates; null when nothing is invalid.
    cairo_region_t* update = nullptr;
    bool erase = false;
    bool ncpaint = false;
    bool destroying = false;     // DestroyWindow has begun
    cairo_surface_t* surface = nullptr; // top-level windows, made on first use
    // SetWindowRgn's shape in window coordinates (owned, with the handle it came from); null
    // for the whole rectangle.
    cairo_region_t* shape = nullptr;
    HRGN shapeRgn = nullptr;
    // Owner thread only: procedure frames on the stack that use this window, and whether it
    // is gone from the table (it is freed when both say so).
    int pins = 0;
    bool dead = false;
    ~Window();
};

// Keeps a window's memory alive across calls out to procedures. Owner thread only.
class Pin
{
public:
    explicit Pin(Window* w) : m_w(w) { ++m_w->pins; }
    ~Pin();
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

private:
    Window* m_w;
};

// The owner's posted and input lists: a ring that doubles when full and never gives memory
// back, so that a steady flow of messages allocates nothing.
class MsgRing
{
public:
    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    MSG& front() { return m_buf[m_head]; }
    MSG& operator[](size_t i) { return m_buf[(m_head + i) & m_mask]; }
    void push_back(const MSG& m)
    {
        if (m_count == m_buf.size()) Grow();
        m_buf[(m_head + m_count) & m_mask] = m;
        ++m_count;
    }
    void pop_front()
    {
        m_head = (m_head + 1) & m_mask;
        --m_count;
    }
    // Removes the i-th message, keeping the order of the others.
    void erase(size_t i)
    {
        for (size_t j = i; j + 1 < m_count; ++j)
            (*this)[j] = (*this)[j + 1];
        --m_count;
    }

private:
    void Grow()
    {
        std::vector<MSG> bigger(m_buf.empty() ? 64 : m_buf.size() * 2);
        for (size_t i = 0; i < m_count; ++i)
            bigger[i] = (*this)[i];
        m_buf.swap(bigger);
        m_mask = m_buf.size() - 1;
        m_head = 0;
    }
    std::vector<MSG> m_buf; // a power of two long
    size_t m_mask = 0;      // its length - 1, kept to spare the hot road a division
    size_t m_head = 0;
    size_t m_count = 0;
};

struct SentMessage
{
    MSG msg{};
    LRESULT result = 0;
    std::atomic<bool> done{false};
    std::shared_ptr<Queue> sender;
};

struct Timer
{
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    ULONGLONG due;
    TIMERPROC proc;
};

// The thread's caret, in its window's client coordinates.
struct Caret
{
    HWND hwnd = nullptr;     // null: the thread has no caret
    HBITMAP bitmap = nullptr; // null: solid; (HBITMAP)1: grey
    int width = 0;
    int height = 0;
    POINT pos{};
    int hidden = 1;          // ShowCaret calls still needed
    int painting = 0;        // BeginPaint of its window without EndPaint yet
    bool drawn = false;      // its pixels are inverted now
    ULONGLONG blinkStart = 0; // the program clock when the last visible phase began
};

// Where the thread's last press was, for double clicks.
struct LastClick
{
    UINT message = 0;
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT pt{};
};

// MSG::lPrivate of input: a key's character (low 16 bits), or one of these marks.
const DWORD kRawMouse = 0x80000000u; // a mouse event not yet made into its message
const DWORD kCooking = 0x40000000u;  // ... being made now
const DWORD kImeKey = 0x20000000u;   // a composition key; the low bits name its step
const DWORD kMarkMask = 0x1FFFFFFFu;

enum Pending : unsigned
{
    kInbox = 1,
    kSent = 2,
    kInput = 4,
};

struct Queue
{
    explicit Queue(DWORD t);
    DWORD tid;
    std::unique_ptr<PlatformWaiter> waiter;
    std::atomic<unsigned> pending{0};
    std::atomic<int> paintCount{0}; // the thread's windows with an update region
    std::atomic<size_t> ownCount{0}; // mirror of posted.size() for other threads' quota check

    std::mutex lock; // guards what follows, up to `alive`
    std::deque<MSG> inbox;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::deque<MSG> inputIn;
    bool alive = true;

    // Owner thread only.
    MsgRing posted;
    MsgRing input;
    std::vector<Timer> timers;
    bool quit = false;
    int quitCode = 0;
    int inSend = 0;
    DWORD lastTime = 0;
    POINT lastPos{};
    DWORD seenStatus = 0; // QS_* bits GetQueueStatus already reported
    BYTE keys[256] = {};  // the key state as of the input retrieved last
    LastClick lastClick;
    UINT imeKey = 0;      // the key behind the last VK_PROCESSKEY retrieved
    DWORD inputSeq = 0;
    Caret caret;

    void Wake();
};

struct Slot
{
    std::atomic<uint64_t> handle{0};
    std::atomic<DWORD> owner{0};
    std::atomic<Window*> window{nullptr};
    uint64_t generation = 0; // under State::lock
};

struct Hook
{
    HHOOK handle;
    int type;
    HOOKPROC proc;
    DWORD tid; // 0: every thread
};

struct State
{
    std::mutex lock;
    static constexpr size_t kChunk = 1024;
    static constexpr size_t kChunks = 1024;
    std::atomic<Slot*> chunks[kChunks] = {};
    uint32_t slotCount = 0;
    std::vector<uint32_t> freeSlots;
    std::vector<std::shared_ptr<Class>> classes;
    ATOM nextAtom = 0xC000;
    std::vector<HWND> topLevels; // z-order, topmost first
    std::vector<std::shared_ptr<Queue>> queues;
    std::vector<Hook> hooks;
    std::atomic<int> hookCount{0};
    uintptr_t nextHook = 1;
    HWND capture = nullptr;
    std::atomic<uint64_t> cursor{0}; // the last pointer position input brought, packed
    // The asynchronous key state: down (0x80) as injected, and pressed since last asked (0x01).
    std::atomic<BYTE> asyncKeys[256] = {};
    HWND tracking = nullptr; // TrackMouseEvent's window for WM_MOUSELEAVE
    // TrackMouseEvent's window for WM_MOUSEHOVER: the pointer has rested since hoverStart
    // within the hover box around hoverPt (screen).
    HWND hovering = nullptr;
    DWORD hoverTime = 0;
    ULONGLONG hoverStart = 0;
    POINT hoverPt{};
    std::atomic<bool> anyHover{false}; // mirror of hovering != null, for the hot road
    std::atomic<UINT> doubleClickTime{500};
    std::atomic<UINT> caretBlinkTime{530};
    UINT_PTR nextThreadTimer = 1;
};

// Width and height of a rectangle.
inline LONG Width(const RECT& r)
{
    return r.right - r.left;
}
inline LONG Height(const RECT& r)
{
    return r.bottom - r.top;
}

// Built before any code runs and never destroyed (threads may still end after main returns),
// so that the hot road reads it without a guard.
union StateHolder
{
    State state;
    constexpr StateHolder() : state() {}
    ~StateHolder() {}
};
extern constinit StateHolder g_state;

inline State& S()
{
    return g_state.state;
}

inline POINT CursorPos()
{
    uint64_t v = S().cursor.load(std::memory_order_relaxed);
    return POINT{(LONG)(uint32_t)(v >> 32), (LONG)(uint32_t)v};
}
inline void StoreCursorPos(POINT p)
{
    S().cursor.store(((uint64_t)(uint32_t)p.x << 32) | (uint32_t)p.y, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- handles (user_window.cpp)

// The window of a handle, or null. Lock held.
Window* Find(HWND hwnd);
// The calling thread's own window of a handle, or null; without the lock.
Window* FindOwn(HWND hwnd);
// Sets ERROR_INVALID_WINDOW_HANDLE and returns null when the handle is dead.
Window* FindChecked(HWND hwnd);
// Frees the handle's slot for reuse; the handle stays dead. Lock held.
void ReleaseHandle(HWND hwnd);
Window* FindOwnChecked(HWND hwnd);
bool IsTopLevel(const Window* w);
// WindowFromPoint, passing over the windows to skip (and their children): the window beneath
// them, where the mouse goes when they answer HTTRANSPARENT.
HWND WindowFromPointSkipping(POINT point, const std::vector<HWND>& skip);
// The window's top-level ancestor (itself for a top-level window). Lock held.
Window* TopOf(Window* w);
// The window's visible flag and its ancestors'. Lock held.
bool Visible(const Window* w);
// Screen position of the parent's client origin (0, 0 for top-level windows), and of the
// window's own client origin. Lock held.
POINT ParentOrigin(Window* w);
POINT ClientOrigin(Window* w);

// Calls the window's procedure on the owning thread; a sent message (not a dispatched one) has
// the call hooks around it.
LRESULT CallProc(Window* w, UINT msg, WPARAM wParam, LPARAM lParam, bool sent);
// Sends on the owning thread, or marshals to it.
LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------- queues (user_queue.cpp)

// The calling thread's id and queue once it has one (0 and null before): only then can it own
// windows. Plain copies of the owning pointer, read on the hot road.
extern thread_local constinit DWORD t_ownTid __attribute__((tls_model("initial-exec")));
extern thread_local constinit Queue* t_own __attribute__((tls_model("initial-exec")));
// The calling thread's queue, made on first use.
Queue& OwnQueueSlow();
inline Queue& OwnQueue()
{
    Queue* q = t_own;
    return q ? *q : OwnQueueSlow();
}
std::shared_ptr<Queue> OwnQueueShared();
// The queue of a thread that has one, or null. Lock held.
std::shared_ptr<Queue> QueueOf(DWORD tid);
// Calls the hooks of that type for the calling thread; 0 without any.
LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam);
// Serves sends addressed to the calling thread; true when it served any.
bool ServeSends(Queue& q);
// Waits until something arrives for the queue or the next timer is due.
void WaitForWork(Queue& q);
// Wakes every thread waiting for its queue (the manual clock moved).
void WakeAllQueues();
// Removes the window's timers (on its destruction).
void KillWindowTimers(Queue& q, HWND hwnd);
// Input from the back end, for the queue's owner.
void QueueInput(const std::shared_ptr<Queue>& q, const MSG& msg);

// ---------------------------------------------------------------- input (user_input.cpp)

// Makes the raw mouse events waiting in the owner's input list into their messages (hit test,
// cursor, activation, double clicks), in order: all of them, or (all false) only those at the
// head of the list, so that each event is aimed as it is taken, after the messages before it
// ran. Owner thread.
void CookInput(Queue& q, bool all);
// Posts WM_MOUSEHOVER to the thread's hover-tracked window once the pointer has rested long
// enough on the program clock.
void HoverTick();
// The thread's key state follows a key or mouse message it retrieved from its input.
void InputRetrieved(Queue& q, const MSG& m);
// Queues a key for the focus window (the active window as WM_SYSKEY*, without one); `mark` is
// the character or kImeKey with its step. FALSE when no window takes it.
BOOL InjectKey(UINT virtualKey, bool up, bool extended, DWORD mark, UINT scan = 0);
// The set-1 scan code of a key (0 when it has none) and whether it is an extended key.
UINT ScanOf(UINT virtualKey, bool* extended);
// Installs the focus hooks of the input-focus state (once).
void InstallFocusHooks();
// Activates a top-level window of the calling thread with WM_NCACTIVATE / WM_ACTIVATE.
HWND ActivateTop(HWND top, WORD how);

// ---------------------------------------------------------------- caret (user_caret.cpp)

// Blinks the thread's caret on the program clock; the next change's time (~0 when none).
ULONGLONG CaretTick(Queue& q);
// The caret hides while its window paints.
void CaretPaintBegin(HWND hwnd);
void CaretPaintEnd(HWND hwnd);
void CaretWindowGone(Queue& q, HWND hwnd);
// The caret is off while the pixels of its window (or of an ancestor's) move; a caret of the
// scrolled window itself that meets `area` (client coordinates) moves by (dx, dy) with them.
void CaretScrollBegin(HWND scrolled);
void CaretScrollEnd(HWND scrolled, int dx, int dy, const RECT& area);

// ---------------------------------------------------------------- input method (user_ime.cpp)

// TranslateMessage of a composition key: applies its step and posts its messages.
void ImeTranslate(const MSG& m);
// The key behind a composition key's mark.
UINT ImeKeyOf(DWORD mark);
// The default window procedure's part: results become WM_IME_CHARs, those WM_CHARs.
bool ImeDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void ImeWindowGone(HWND hwnd);
// The focus went to this window: the screen's input method takes the status its context was set to.
void ImeFocusMoved(HWND gained);
// The screen's input language (a language identifier).
WORD ImeLanguage();

// ---------------------------------------------------------------- painting (user_paint.cpp)

// Inverts the pixels of the rectangle (client coordinates) that `lit` chooses (all when null),
// within the window's visible part, on its top-level surface, and presents them.
void InvertClientPixels(HWND hwnd, const RECT& rect, bool (*lit)(const Caret&, int x, int y), const Caret* caret);

// The descendants an invalidation reaches where the region covers them. Whether a window clips
// its children decides only whether it paints over them, not whether they are painted:
// InvalidateRect's rule (Unclipped) goes down, level by level, through the windows that do not
// clip; showing, moving or re-parenting a window uncovers all of it (All, as RDW_ALLCHILDREN).
enum class Reach
{
    Self,
    Unclipped,
    All,
};

// Adds a client-coordinate region (null: the whole client area) to the update region of a
// visible window and of the descendants it reaches. Lock held.
void InvalidateLocked(Window* w, const cairo_region_t* region, bool erase, Reach children, bool frame);
void ValidateLocked(Window* w, const cairo_region_t* region);
// A window that stopped being visible, with all it holds: none of them has painting due. Lock held.
void ValidateSubtreeLocked(Window* w);
// Drops the update region and the surface of a dying window. Lock held.
void ForgetPaint(Window* w);
// The window-DC seam for GDI and the monitors' window-rectangle seam.
void InstallProviders();

// ---------------------------------------------------------------- dialogs (user_ctlbase.cpp)

// Registers the dialog and control classes and shows message boxes as dialogs from now on.
void InstallDialogs();

// ---------------------------------------------------------------- back end (user_backend.cpp)

PlatformUserBackend& Backend();

// ---------------------------------------------------------------- saved bits (user_savebits.cpp)

// The top-level window was just shown at screenRect (not yet on the screen) and its class saves
// bits: the screen under it is kept. Lock not held.
void SaveBitsUnder(HWND topLevel, const RECT& screenRect);
// The window was hidden, moved or destroyed: what lay under it is no longer known.
void DropSavedBits(HWND topLevel);

// ---------------------------------------------------------------- window procedure defaults

// The non-client insets (left, top, right, bottom) the styles give.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The window's z-ordered sibling list (the top-level list for top-level windows). Lock held.
std::vector<HWND>& Siblings(Window* w);

// ---------------------------------------------------------------- 32-bit pixels (icons, image lists)

// The bitmap's pixels as 32-bit BGRA rows, top row first; empty for a bad bitmap.
std::vector<DWORD> PixelsOf(HBITMAP bitmap, int& width, int& height);
// A new 32-bit top-down DIB section holding width x height pixels; null on failure.
HBITMAP DibOf(const DWORD* pixels, int width, int height);

// Sets the calling thread's last error and returns `result`.
template <typename T> T Fail(DWORD error, T result)
{
    SetLastError(error);
    return result;
}

} // namespace user
