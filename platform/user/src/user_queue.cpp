// Message queues: posting, sending within and across threads, retrieval in Win32's order,
// dispatching, hooks, timers, and the end of a thread's queue and windows.
#include "platform/user/src/user_caption.h"
#include "platform/user/src/user_instance.h"
#include "platform/user/src/user_internal.h"
#include "winerror.h"
#include "winsync.h"
#include "wintime.h"

#include <algorithm>

namespace user
{

// The library is linked, never loaded late: its thread data sits in the static block, so each
// read is one offset from the thread pointer instead of a call (posting reads it per message).
thread_local constinit DWORD t_ownTid __attribute__((tls_model("initial-exec"))) = 0;
// Other code in this file reads this as the test for "my own queue": PostTo takes its lock-free
// path when the target's address equals it. OwnQueueShared sets it and the ThreadQueue destructor
// clears it.
thread_local constinit Queue* t_own __attribute__((tls_model("initial-exec"))) = nullptr;
constinit StateHolder g_state;

namespace
{

// The cap covers messages already drained plus those still in the inbox, so 9,990 drained and 10
// waiting already refuse the next post.
const size_t kMaxPosted = 10000;

void ThreadEnded(const std::shared_ptr<Queue>& q);

// The calling thread's queue; its end takes the thread's windows and queue with it.
struct ThreadQueue
{
    // Shared rather than plain ownership, because a sender or poster on another thread may still
    // hold the queue when this thread ends.
    std::shared_ptr<Queue> q;
    ~ThreadQueue()
    {
        if (q)
        {
            // Cleared before ThreadEnded runs, so that PostTo no longer takes its unlocked path
            // for a queue that is being torn down.
            t_own = nullptr;
            t_ownTid = 0;
            ThreadEnded(q);
        }
    }
};
thread_local ThreadQueue t_queue __attribute__((tls_model("initial-exec")));

// A hook with thread id 0 applies to every thread, any other only to the thread it names.
bool Applies(const Hook& h, int type, DWORD tid)
{
    return h.type == type && (h.tid == 0 || h.tid == tid);
}

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
    // A pair of zeros means no filter at all. Otherwise both ends are included, so 0x100 to 0x101
    // passes exactly those two messages, and a minimum above the maximum passes none.
    return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

bool Matches(const MSG& m, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // The handle -1 asks for thread messages only, those without a window. A null handle accepts
    // every message, with or without a window.
    if (hwnd == (HWND)(LONG_PTR)-1)
    {
        if (m.hwnd) return false;
    }
    else if (hwnd && m.hwnd != hwnd)
        return false;
    return InRange(m.message, filterMin, filterMax);
}

// Finds the oldest match and copies it out, erasing it only on request. Entries that are passed
// over keep their place, so a filtered retrieval does not disturb the order of the rest.
bool Take(MsgRing& list, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, MSG& out)
{
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Raw mouse events are not messages yet.
        if ((list[i].lPrivate & kRawMouse) || !Matches(list[i], hwnd, filterMin, filterMax)) continue;
        out = list[i];
        if (remove) list.erase(i);
        return true;
    }
    return false;
}

// Moves what other threads posted and what input arrived into the owner's lists.
void Drain(Queue& q)
{
    // The lists posted and input belong to the owning thread and are used without a lock, while
    // inbox and inputIn are shared and need this one. Only the owner may therefore call this.
    std::lock_guard<std::mutex> g(q.lock);
    for (MSG& m : q.inbox)
        q.posted.push_back(m);
    q.inbox.clear();
    for (MSG& m : q.inputIn)
        q.input.push_back(m);
    q.inputIn.clear();
    // Cleared while the lock is still held: a poster sets its bit under the same lock, so a
    // message added after this drain raises the bit again and cannot go unnoticed.
    q.pending.fetch_and(~(unsigned)(kInbox | kInput), std::memory_order_acq_rel);
    // Posters on other threads cannot read the size of posted, so this copy of it lets them apply
    // the limit. Updating it under the lock makes moved messages count once, neither twice nor not
    // at all.
    q.ownCount.store(q.posted.size(), std::memory_order_relaxed);
}

MSG Make(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{hwnd, message, wParam, lParam, PlatformCoarseTickCount(), CursorPos(), 0};
}

BOOL PostTo(Queue& q, const MSG& m)
{
    if (&q == t_own)
    {
        // What other threads posted earlier is moved in first, so that this message lands behind
        // it and arrival order holds.
        if (q.pending.load(std::memory_order_acquire) & kInbox) Drain(q);
        if (q.posted.size() >= kMaxPosted) return Fail(ERROR_NOT_ENOUGH_QUOTA, FALSE);
        q.posted.push_back(m);
        // No wake follows on this path, since the thread that would be woken is the one running
        // here.
        q.ownCount.store(q.posted.size(), std::memory_order_relaxed);
        return TRUE;
    }
    {
        std::lock_guard<std::mutex> g(q.lock);
        // ThreadEnded clears this flag under the same lock, so a caller still holding the shared
        // pointer cannot add to a queue whose thread is gone.
        if (!q.alive) return Fail(ERROR_INVALID_THREAD_ID, FALSE);
        if (q.inbox.size() + q.ownCount.load(std::memory_order_relaxed) >= kMaxPosted)
            return Fail(ERROR_NOT_ENOUGH_QUOTA, FALSE);
        q.inbox.push_back(m);
        q.pending.fetch_or(kInbox, std::memory_order_acq_rel);
    }
    q.Wake();
    return TRUE;
}

// Hands back a copy, so that broadcasts can post or send to each window without holding the global
// lock.
std::vector<HWND> TopLevelWindows()
{
    std::lock_guard<std::mutex> g(S().lock);
    return S().topLevels;
}

LRESULT SendCross(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The shared pointer keeps the target queue valid after the global lock is released, even if
    // its thread ends in the meantime.
    std::shared_ptr<Queue> target;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return 0;
        target = w->queue;
    }
    // Must come before t_queue.q is read below: a thread that never used a queue gets one here,
    // and without it there would be no sender to wake.
    Queue& self = OwnQueue();
    auto sm = std::make_shared<SentMessage>();
    sm->msg = Make(hwnd, msg, wParam, lParam);
    sm->sender = t_queue.q;
    {
        std::lock_guard<std::mutex> g(target->lock);
        // Tested under the lock that ThreadEnded holds when it clears the flag and takes the list.
        // A request is thus either refused here or found there and answered with 0, and the sender
        // never waits on a dead thread.
        if (!target->alive) return 0;
        target->sent.push_back(sm);
        target->pending.fetch_or(kSent, std::memory_order_acq_rel);
    }
    target->Wake();
    // Sends to this thread are served while it waits, so that two threads sending to each
    // other both go on.
    while (!sm->done.load(std::memory_order_acquire))
    {
        // After serving, the loop goes back to test done before it sleeps, because the procedures
        // just run may have taken long enough for the answer to arrive.
        if (ServeSends(self)) continue;
        if (sm->done.load(std::memory_order_acquire)) break;
        self.waiter->Wait(INFINITE);
    }
    // The answering thread writes result before it sets done with release order, so the acquire
    // load that ended the loop makes this read see the final value.
    return sm->result;
}

// The first window of the thread that needs painting, parents before children, in z-order.
// Lock held.
HWND FindPaint(Window* w, DWORD tid, HWND filter)
{
    // A hidden window ends the search for its whole subtree, so a visible child of a hidden parent
    // gets no paint message.
    if (!(w->style & WS_VISIBLE)) return nullptr;
    // Windows of other threads are never returned but are still searched through, since a child
    // can belong to this thread while its parent does not.
    if (w->tid == tid && w->update && (!filter || filter == w->hwnd)) return w->hwnd;
    for (HWND c : w->children)
        if (Window* cw = Find(c))
            if (HWND found = FindPaint(cw, tid, filter)) return found;
    return nullptr;
}

// Builds a WM_PAINT on demand instead of queueing one. It changes no state, so the same window is
// reported again as long as its update mark stands.
bool TakePaint(Queue& q, HWND hwnd, UINT filterMin, UINT filterMax, MSG& out)
{
    // The count is tested first so that a queue with nothing to paint does not take the global
    // lock on each look.
    if (q.paintCount.load(std::memory_order_acquire) <= 0 || !InRange(WM_PAINT, filterMin, filterMax) ||
        hwnd == (HWND)(LONG_PTR)-1)
        return false;
    std::lock_guard<std::mutex> g(S().lock);
    for (HWND t : S().topLevels)
        if (Window* w = Find(t))
            if (HWND found = FindPaint(w, q.tid, hwnd))
            {
                out = MSG{found, WM_PAINT, 0, 0, GetTickCount(), CursorPos(), 0};
                return true;
            }
    return false;
}

bool TakeTimer(Queue& q, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, MSG& out)
{
    if (q.timers.empty() || !InRange(WM_TIMER, filterMin, filterMax)) return false;
    ULONGLONG now = GetTickCount64();
    Timer* best = nullptr;
    // Among the timers that are due the one waiting longest wins. With now at 1000 and timers due
    // at 990 and 970, the second is taken; on a tie the earlier entry in the list stays.
    for (Timer& t : q.timers)
    {
        if (t.due > now) continue;
        if (hwnd == (HWND)(LONG_PTR)-1 ? t.hwnd != nullptr : (hwnd && t.hwnd != hwnd)) continue;
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return false;
    // The callback travels in lParam, where DispatchMessageW reads it back and compares it with
    // the timer list.
    out = MSG{best->hwnd, WM_TIMER, best->id, (LPARAM)best->proc, (DWORD)now, CursorPos(), 0};
    // One WM_TIMER at a time: the next is due an elapse after this one is taken.
    if (remove) best->due = now + best->elapse;
    return true;
}

// What Peek finds, without the message hook.
bool Look(Queue& q, MSG& out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove)
{
    // A hover that came due is posted, so it is found below.
    if (S().anyHover.load(std::memory_order_relaxed)) HoverTick();
    unsigned pending = q.pending.load(std::memory_order_acquire);
    if (pending)
    {
        if (pending & kSent) ServeSends(q);
        // The flags are read anew because serving sends runs window procedures, during which more
        // posts and input can arrive.
        if (q.pending.load(std::memory_order_acquire) & (kInbox | kInput)) Drain(q);
    }
    if (!q.posted.empty())
    {
        // The common case first: the oldest message is the one asked for.
        if (Matches(q.posted.front(), hwnd, filterMin, filterMax))
        {
            out = q.posted.front();
            if (remove)
            {
                q.posted.pop_front();
                q.ownCount.store(q.posted.size(), std::memory_order_relaxed);
            }
            return true;
        }
        // Reached when the front message fails the filter; the whole list is then searched, oldest
        // first.
        if (Take(q.posted, hwnd, filterMin, filterMax, remove, out))
        {
            q.ownCount.store(q.posted.size(), std::memory_order_relaxed);
            return true;
        }
    }
    // Input is made into messages one event at a time, as it is taken; a filter that passes the
    // first over has the rest made at once.
    for (bool all : {false, true})
    {
        // Input is considered only once no posted message matches, so posted messages go ahead of
        // keys and mouse events even when the input came earlier.
        if (q.input.empty()) break;
        CookInput(q, all);
        // A message that TrackCaptionKey uses up is already off the list, so the loop goes on to
        // the next one instead of returning it.
        while (Take(q.input, hwnd, filterMin, filterMax, remove, out))
        {
            // Only looking must leave the input state alone, so InputRetrieved and the caption
            // tracking run for removed messages only.
            if (!remove) return true;
            InputRetrieved(q, out);
            // A window moved or sized by the mouse takes Escape first, as a move loop would.
            if (!TrackCaptionKey(out)) return true;
        }
    }
    // The quit flag is looked at after posted messages and input, so those that pass the filter
    // are delivered before WM_QUIT. It stays set until a removing call takes it.
    if (q.quit && InRange(WM_QUIT, filterMin, filterMax))
    {
        out = MSG{nullptr, WM_QUIT, (WPARAM)q.quitCode, 0, GetTickCount(), CursorPos(), 0};
        if (remove) q.quit = false;
        return true;
    }
    // Painting comes after everything queued, and timers come last, so a steady stream of either
    // cannot hold back posts, input or quit.
    if (TakePaint(q, hwnd, filterMin, filterMax, out)) return true;
    if (q.caret.hwnd) CaretTick(q);
    return TakeTimer(q, hwnd, filterMin, filterMax, remove, out);
}

void ThreadEnded(const std::shared_ptr<Queue>& q)
{
    // The thread's windows die without messages: no procedure runs on a thread that is ending.
    std::vector<Window*> gone;
    {
        std::lock_guard<std::mutex> g(S().lock);
        State& s = S();
        for (uint32_t i = 0; i < s.slotCount; ++i)
        {
            // The handle table is split into chunks of State::kChunk slots: the quotient picks the
            // chunk and the remainder the slot in it.
            Slot& slot = s.chunks[i / State::kChunk].load()[i % State::kChunk];
            if (!slot.handle.load()) continue;
            Window* w = slot.window.load();
            if (w && w->tid == q->tid) gone.push_back(w);
        }
        for (Window* w : gone)
        {
            // A child owned by another thread outlives its parent here, so its pointer is cleared
            // before the parent can be deleted.
            for (HWND c : w->children)
                if (Window* cw = Find(c); cw && cw->tid != q->tid) cw->parent = nullptr;
            std::vector<HWND>& list = Siblings(w);
            list.erase(std::remove(list.begin(), list.end(), w->hwnd), list.end());
        }
        for (Window* w : gone)
        {
            ForgetPaint(w);
            if (s.capture == w->hwnd) s.capture = nullptr;
            --w->cls->windows;
            w->dead = true;
        }
        // A loop of its own after the unlinking, because Find above resolves children by handle
        // and needs the handles of all the dying windows to be still in place.
        for (Window* w : gone)
            ReleaseHandle(w->hwnd);
        // Only hooks bound to this very thread go; those with thread id 0 stay. The count drops
        // with each removal so that it keeps matching the list, which PeekMessageW relies on to
        // skip the hook call.
        s.hooks.erase(std::remove_if(s.hooks.begin(), s.hooks.end(),
                                     [&](const Hook& h)
                                     {
                                         bool mine = h.tid == q->tid;
                                         if (mine) s.hookCount.fetch_sub(1);
                                         return mine;
                                     }),
                      s.hooks.end());
        s.queues.erase(std::remove(s.queues.begin(), s.queues.end(), q), s.queues.end());
    }
    // These calls run after the global lock is released. The windows are already unlinked and
    // their handles released, so the list gathered above is what still leads to them here.
    for (Window* w : gone)
    {
        PlatformUnregisterWindow(w->hwnd);
        ImeWindowGone(w->hwnd);
        InstanceWindowGone(w->hwnd);
        if (IsTopLevel(w)) Backend().WindowChanged(w->hwnd, w->window, FALSE);
        // A pinned window is left allocated, already marked dead, because something still holds a
        // pointer to it.
        if (w->pins == 0) delete w;
    }
    std::deque<std::shared_ptr<SentMessage>> unanswered;
    {
        std::lock_guard<std::mutex> g(q->lock);
        // Set in the same locked step that empties the sent list, so no request can slip in
        // between and remain unanswered.
        q->alive = false;
        unanswered.swap(q->sent);
    }
    // Each sender is blocked in SendCross until done is set. Result is written first, then done,
    // then the wake, so that a woken sender finds both in place.
    for (auto& sm : unanswered)
    {
        sm->result = 0;
        sm->done.store(true, std::memory_order_release);
        sm->sender->Wake();
    }
    PlatformForgetThreadInput(q->tid);
}

} // namespace

Queue::Queue(DWORD t) : tid(t), waiter(Backend().CreateWaiter()) {}

void Queue::Wake()
{
    waiter->Wake();
}

// Creates the queue on the thread's first need of one; OwnQueueShared sets t_own, which makes the
// dereference valid.
Queue& OwnQueueSlow()
{
    OwnQueueShared();
    return *t_own;
}

std::shared_ptr<Queue> OwnQueueShared()
{
    if (!t_queue.q)
    {
        // Runs before the Queue is made, because its constructor already asks the backend for a
        // waiter.
        InstallProviders();
        auto q = std::make_shared<Queue>(PlatformCurrentThreadId());
        std::lock_guard<std::mutex> g(S().lock);
        // From here on other threads can find the queue through QueueOf. The list and the thread's
        // own pointer share ownership, and ThreadEnded removes the list's part.
        S().queues.push_back(q);
        t_queue.q = q;
        t_own = q.get();
        t_ownTid = q->tid;
    }
    return t_queue.q;
}

// The caller must hold the global lock, as PostThreadMessageW does. The result is null for a
// thread that has not made a queue yet or has ended.
std::shared_ptr<Queue> QueueOf(DWORD tid)
{
    for (auto& q : S().queues)
        if (q->tid == tid) return q;
    return nullptr;
}

// Answers waiting requests oldest first until none is left, and tells whether there was at least
// one, which SendCross uses to decide whether to test its own request again.
bool ServeSends(Queue& q)
{
    bool served = false;
    for (;;)
    {
        std::shared_ptr<SentMessage> sm;
        {
            std::lock_guard<std::mutex> g(q.lock);
            if (q.sent.empty())
            {
                // Cleared only when the list is seen empty under the lock, so a request added
                // later sets the bit again.
                q.pending.fetch_and(~(unsigned)kSent, std::memory_order_acq_rel);
                return served;
            }
            sm = q.sent.front();
            // Taken off the list before the lock is dropped: the procedure may wait in a send of
            // its own and serve this queue again, and must not meet the same request twice.
            q.sent.pop_front();
        }
        served = true;
        LRESULT result = 0;
        // If the window is gone by now the result stays 0, but the request is still completed so
        // that its sender goes on.
        if (Window* w = FindOwn(sm->msg.hwnd))
        {
            // A counter rather than a flag, since a procedure that sends to another thread can
            // serve a further request while it waits.
            ++q.inSend;
            result = CallProc(w, sm->msg.message, sm->msg.wParam, sm->msg.lParam, true);
            --q.inSend;
        }
        sm->result = result;
        sm->done.store(true, std::memory_order_release);
        sm->sender->Wake();
    }
}

// Returning does not promise a message, only that it is time to look again, so callers run it in a
// loop.
void WaitForWork(Queue& q)
{
    DWORD timeout = INFINITE;
    // A manual clock moves only when told, and its move wakes every queue; the real clock's
    // next due timer or caret blink bounds the wait.
    if ((!q.timers.empty() || q.caret.hwnd) && !PlatformClockIsManual())
    {
        ULONGLONG now = GetTickCount64(), next = q.caret.hwnd ? CaretTick(q) : ~0ull;
        // The nearest event sets the time-out: with now at 5000 and timers due at 5200 and 5030,
        // the wait lasts at most 30 ms.
        for (const Timer& t : q.timers)
            next = std::min(next, t.due);
        if (next == ~0ull) next = now + 0x7FFFFFFF;
        // Something is already due, so the caller should look at once instead of sleeping.
        if (next <= now) return;
        timeout = (DWORD)std::min<ULONGLONG>(next - now, 0x7FFFFFFF);
    }
    q.waiter->Wait(timeout);
}

// The timer list has no lock, so this must run on the thread that owns the queue.
void KillWindowTimers(Queue& q, HWND hwnd)
{
    q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                   q.timers.end());
}

// Can be called from any thread. Input goes to a list apart from posted messages, so that Look can
// rank the two; input for an ended thread is dropped.
void QueueInput(const std::shared_ptr<Queue>& q, const MSG& msg)
{
    {
        std::lock_guard<std::mutex> g(q->lock);
        if (!q->alive) return;
        q->inputIn.push_back(msg);
        q->pending.fetch_or(kInput, std::memory_order_acq_rel);
    }
    q->Wake();
}

void WakeAllQueues()
{
    std::lock_guard<std::mutex> g(S().lock);
    for (auto& q : S().queues)
        q->Wake();
}

// Runs only the newest hook that applies; older ones are reached when that hook calls
// CallNextHookEx. With no hook the result is 0.
LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC first = nullptr;
    {
        DWORD tid = PlatformCurrentThreadId();
        std::lock_guard<std::mutex> g(S().lock);
        for (const Hook& h : S().hooks)
            if (Applies(h, type, tid))
            {
                first = h.proc;
                break;
            }
    }
    // Called without the lock, because the hook may itself set, remove or chain hooks, and each of
    // those takes the same non-recursive mutex.
    return first ? first(code, wParam, lParam) : 0;
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A window of the calling thread is called directly, with no queue involved; anything else, an
    // invalid handle included, goes to SendCross.
    if (Window* w = FindOwn(hwnd)) return CallProc(w, msg, wParam, lParam, true);
    return SendCross(hwnd, msg, wParam, lParam);
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------- posting and sending

BOOL WINAPI PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!hwnd) return PostThreadMessageW(PlatformCurrentThreadId(), msg, wParam, lParam);
    if (hwnd == HWND_BROADCAST)
    {
        // Each window is posted to separately and failures are ignored, so one window that has
        // vanished or has a full queue does not stop the broadcast.
        for (HWND t : TopLevelWindows())
            PostMessageW(t, msg, wParam, lParam);
        return TRUE;
    }
    // For a window of this thread the queue is at hand, which spares the global lock and the
    // lookup.
    if (FindOwn(hwnd)) return PostTo(OwnQueue(), Make(hwnd, msg, wParam, lParam));
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Window* w = FindChecked(hwnd);
        if (!w) return FALSE;
        q = w->queue;
    }
    return PostTo(*q, Make(hwnd, msg, wParam, lParam));
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (threadId == PlatformCurrentThreadId()) return PostTo(OwnQueue(), Make(nullptr, msg, wParam, lParam));
    std::shared_ptr<Queue> q;
    {
        std::lock_guard<std::mutex> g(S().lock);
        q = QueueOf(threadId);
    }
    // A thread that has not yet used a queue cannot be posted to from outside; only the thread
    // itself creates its queue.
    if (!q) return Fail(ERROR_INVALID_THREAD_ID, FALSE);
    return PostTo(*q, Make(nullptr, msg, wParam, lParam));
}

void WINAPI PostQuitMessage(int exitCode)
{
    Queue& q = OwnQueue();
    // Quit is a flag and not a queued message, so two calls before retrieval give a single WM_QUIT
    // carrying the later code.
    q.quit = true;
    q.quitCode = exitCode;
}

LRESULT WINAPI SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == HWND_BROADCAST)
    {
        // The windows are sent to one after another, and each send to another thread waits for its
        // answer before the next begins.
        for (HWND t : TopLevelWindows())
            Send(t, msg, wParam, lParam);
        return 0;
    }
    return Send(hwnd, msg, wParam, lParam);
}

BOOL WINAPI InSendMessage()
{
    // Only ServeSends raises the counter, so a message the thread sent to its own window does not
    // count.
    return OwnQueue().inSend > 0 ? TRUE : FALSE;
}

// ---------------------------------------------------------------- retrieval

BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (!msg) return Fail(ERROR_INVALID_PARAMETER, FALSE);
    if (hwnd && hwnd != (HWND)(LONG_PTR)-1 && !IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    Queue& q = OwnQueue();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!Look(q, *msg, hwnd, filterMin, filterMax, remove))
    {
        // Nothing queued: what the display has ready comes in first, as it does for a thread
        // that waits.
        if (q.waiter) q.waiter->Poll();
        if (!Look(q, *msg, hwnd, filterMin, filterMax, remove)) return FALSE;
    }
    // The count is read without the lock, so that retrieval costs no lock while no hook is
    // installed.
    if (S().hookCount.load(std::memory_order_acquire) > 0)
        CallHooks(WH_GETMESSAGE, HC_ACTION, removeFlags & PM_REMOVE, (LPARAM)msg);
    // Recorded after the hook, which gets a pointer to the message and may have changed it.
    // Peeking without removal updates these values too.
    q.lastTime = msg->time;
    q.lastPos = msg->pt;
    return TRUE;
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    // Failure is -1 rather than FALSE, so that a caller can tell it from WM_QUIT.
    if (!msg) return Fail(ERROR_INVALID_PARAMETER, (BOOL)-1);
    if (hwnd && hwnd != (HWND)(LONG_PTR)-1 && !IsWindow(hwnd)) return Fail(ERROR_INVALID_WINDOW_HANDLE, (BOOL)-1);
    Queue& q = OwnQueue();
    while (!PeekMessageW(msg, hwnd, filterMin, filterMax, PM_REMOVE))
        WaitForWork(q);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI WaitMessage()
{
    Queue& q = OwnQueue();
    MSG m;
    // Looks without removing, so the message is still there for the next retrieval. A request from
    // another thread is served inside Look but does not end the wait by itself.
    while (!Look(q, m, nullptr, 0, 0, false))
        WaitForWork(q);
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg)
{
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam)
    {
        // Only a callback this thread set is called: a posted WM_TIMER can carry any value.
        Queue& q = OwnQueue();
        TIMERPROC proc = (TIMERPROC)msg->lParam;
        // Window, id and callback must all match a timer still in the list, so a message whose
        // timer was killed after retrieval does nothing.
        for (const Timer& t : q.timers)
            if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc)
            {
                // The loop is left right after the call, since the callback may set or kill timers
                // and thereby invalidate the reference it iterates with.
                proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
                return 0;
            }
        return 0;
    }
    if (!msg->hwnd) return 0;
    Window* w = FindOwn(msg->hwnd);
    if (!w) return Fail(ERROR_INVALID_WINDOW_HANDLE, (LRESULT)0);
    return CallProc(w, msg->message, msg->wParam, msg->lParam, false);
}

namespace
{
// The QS_* kinds of what the queue holds now.
DWORD QueueKinds(Queue& q)
{
    // Other threads' posts and input are moved in first, or the lists examined below would miss
    // them.
    if (q.pending.load(std::memory_order_acquire) & (kInbox | kInput)) Drain(q);
    DWORD now = 0;
    if (!q.posted.empty()) now |= QS_POSTMESSAGE;
    for (size_t i = 0; i < q.input.size(); ++i)
    {
        const MSG& m = q.input[i];
        // Input that is neither a key nor a move is reported as a mouse button.
        now |= (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ? QS_KEY
               : m.message == WM_MOUSEMOVE                           ? QS_MOUSEMOVE
                                                                     : QS_MOUSEBUTTON;
    }
    if (q.paintCount.load() > 0) now |= QS_PAINT;
    ULONGLONG tick = GetTickCount64();
    for (const Timer& t : q.timers)
        if (t.due <= tick) now |= QS_TIMER;
    if (q.pending.load() & kSent) now |= QS_SENDMESSAGE;
    return now;
}
} // namespace

DWORD WINAPI GetQueueStatus(UINT flags)
{
    Queue& q = OwnQueue();
    DWORD now = QueueKinds(q);
    DWORD fresh = now & ~q.seenStatus;
    q.seenStatus = now;
    // The high word holds what is queued now, the low word what was absent at the previous call.
    // If QS_KEY (0x01) was seen before and QS_TIMER (0x10) has joined it, all flags give
    // 0x00110010.
    return ((now & flags) << 16) | (fresh & flags);
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD wakeMask)
{
    // Waiting on handles is refused; only the message part with a time-out is carried out.
    if (count) return Fail(ERROR_INVALID_PARAMETER, (DWORD)WAIT_FAILED);
    Queue& q = OwnQueue();
    ULONGLONG deadline = milliseconds == INFINITE ? ~0ull : GetTickCount64() + milliseconds;
    for (;;)
    {
        ServeSends(q);
        if (QueueKinds(q) & wakeMask) return WAIT_OBJECT_0;
        ULONGLONG now = GetTickCount64();
        // Tested after the queue, so a time-out of 0 still checks once for work before giving up.
        if (now >= deadline) return WAIT_TIMEOUT;
        if (PlatformClockIsManual() && milliseconds != INFINITE)
        {
            // Moves the manual clock to the time-out, or to a timer due before it.
            ULONGLONG until = deadline;
            // With now at 100, the deadline at 600 and a timer due at 250, the clock moves by 150.
            // The maximum with now keeps the difference from going below zero.
            if (wakeMask & QS_TIMER)
                for (const Timer& t : q.timers)
                    until = std::min(until, std::max(t.due, now));
            Sleep((DWORD)(until - now));
        }
        else
            q.waiter->Wait(PlatformClockIsManual() ? INFINITE : (DWORD)std::min<ULONGLONG>(deadline - now, 0x7FFFFFFF));
    }
}

DWORD WINAPI GetMessageTime()
{
    return OwnQueue().lastTime;
}

DWORD WINAPI GetMessagePos()
{
    POINT p = OwnQueue().lastPos;
    // Each coordinate is cut to 16 bits, x in the low word: (-5, 10) gives 0x000AFFFB, so callers
    // must read the halves as signed to get negative positions back.
    return (DWORD)MAKELONG((WORD)(SHORT)p.x, (WORD)(SHORT)p.y);
}

// ---------------------------------------------------------------- timers

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    // A timer lives in its owner's unlocked list, so only the window's own thread may set one; a
    // valid window of another thread gives a different error than an invalid handle.
    if (hwnd && !FindOwn(hwnd))
        return Fail(IsWindow(hwnd) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE, (UINT_PTR)0);
    Queue& q = OwnQueue();
    // An interval below the minimum of 10 ms is raised to it, so asking for 1 gives 10.
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    ULONGLONG due = GetTickCount64() + elapse;
    // Setting an existing timer again restarts it in place instead of adding a second one. A
    // request with neither window nor id never matches, so it makes a new timer.
    for (Timer& t : q.timers)
        if (t.hwnd == hwnd && t.id == id && (hwnd || id))
        {
            t.elapse = elapse;
            t.due = due;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    if (!hwnd)
    {
        std::lock_guard<std::mutex> g(S().lock);
        // The id passed for a new windowless timer is replaced by one from a counter shared by all
        // threads, hence the lock; the caller must keep the returned value to kill it.
        id = S().nextThreadTimer++;
    }
    q.timers.push_back(Timer{hwnd, id, elapse, due, proc});
    // Zero means failure, so a window timer with id 0 reports 1.
    return hwnd ? (id ? id : 1) : id;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id)
{
    Queue& q = OwnQueue();
    // Only the calling thread's list is searched, so a timer of another thread is reported as not
    // found.
    for (auto it = q.timers.begin(); it != q.timers.end(); ++it)
        if (it->hwnd == hwnd && it->id == id)
        {
            q.timers.erase(it);
            return TRUE;
        }
    return Fail(ERROR_INVALID_PARAMETER, FALSE);
}

// ---------------------------------------------------------------- hooks

HHOOK WINAPI SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId)
{
    if (!proc || (idHook != WH_GETMESSAGE && idHook != WH_CALLWNDPROC && idHook != WH_CBT &&
                  idHook != WH_CALLWNDPROCRET && idHook != WH_MSGFILTER))
        return Fail(ERROR_INVALID_PARAMETER, (HHOOK) nullptr);
    std::lock_guard<std::mutex> g(S().lock);
    // The set low bit pattern keeps the handle from being null whatever the counter holds: a
    // counter of 5 gives 0x58.
    HHOOK h = reinterpret_cast<HHOOK>((S().nextHook++ << 4) | 0x8);
    // The newest hook is called first.
    S().hooks.insert(S().hooks.begin(), Hook{h, idHook, proc, threadId});
    S().hookCount.fetch_add(1);
    return h;
}

BOOL WINAPI UnhookWindowsHookEx(HHOOK hook)
{
    std::lock_guard<std::mutex> g(S().lock);
    auto& list = S().hooks;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->handle == hook)
        {
            list.erase(it);
            // Lowered under the same lock as the removal, in step with the list.
            S().hookCount.fetch_sub(1);
            return TRUE;
        }
    return Fail(ERROR_INVALID_HOOK_HANDLE, FALSE);
}

LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    HOOKPROC next = nullptr;
    {
        DWORD tid = PlatformCurrentThreadId();
        std::lock_guard<std::mutex> g(S().lock);
        auto& list = S().hooks;
        // The handle marks where in the list to go on. If it is unknown, for instance because the
        // hook was removed while running, the chain ends with 0.
        auto it = std::find_if(list.begin(), list.end(), [&](const Hook& h) { return h.handle == hook; });
        if (it == list.end()) return 0;
        int type = it->type;
        // Goes on toward older hooks, skipping other types and hooks bound to other threads.
        for (++it; it != list.end(); ++it)
            if (Applies(*it, type, tid))
            {
                next = it->proc;
                break;
            }
    }
    return next ? next(code, wParam, lParam) : 0;
}
