// The input-focus state: focus, active and foreground windows per thread.
#include "winfocus.h"
#include "winerror.h"
#include "winsync.h"
#include "winthread.h"
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// A thread's own input state. While threads are attached, the state they share is that of the
// member activated last (by SetFocus, or as the target of an attachment); the others keep theirs
// for when they are detached again.
struct ThreadInput
{
    HWND focus = nullptr;
    HWND active = nullptr;
    uint64_t activated = 0;
};

struct FocusState
{
    std::mutex lock;
    std::unordered_map<HWND, DWORD> windows;
    std::unordered_map<DWORD, ThreadInput> threads;
    // Attachments per (idAttach, idAttachTo), counted so that nested pairs undo one at a time.
    std::map<std::pair<DWORD, DWORD>, unsigned> attachments;
    HWND foreground = nullptr;
    uint64_t clock = 0;
    std::atomic<const PLATFORM_FOCUS_HOOKS*> hooks{nullptr};
};

// Never destroyed: windows may still be unregistered while the process shuts down.
FocusState& State()
{
    static FocusState* state = new FocusState;
    return *state;
}

// The threads that share tid's input state (tid first). Lock held.
std::vector<DWORD> Group(FocusState& s, DWORD tid)
{
    std::vector<DWORD> group{tid};
    for (size_t i = 0; i < group.size(); ++i)
    {
        for (const auto& [pair, count] : s.attachments)
        {
            DWORD other = 0;
            if (pair.first == group[i])
                other = pair.second;
            else if (pair.second == group[i])
                other = pair.first;
            else
                continue;
            bool known = false;
            for (DWORD t : group)
                known = known || t == other;
            if (!known) group.push_back(other);
        }
    }
    return group;
}

// The member whose input state the group uses. Lock held.
DWORD ActiveThread(FocusState& s, const std::vector<DWORD>& group)
{
    DWORD active = group.front();
    uint64_t best = 0;
    for (DWORD t : group)
    {
        auto it = s.threads.find(t);
        if (it != s.threads.end() && it->second.activated > best)
        {
            best = it->second.activated;
            active = t;
        }
    }
    return active;
}

void Activate(FocusState& s, DWORD tid)
{
    s.threads[tid].activated = ++s.clock;
}

// Takes the focus away from a window that is going or changing hands. Lock held.
void DropFocus(FocusState& s, HWND hwnd, DWORD owner)
{
    auto it = s.threads.find(owner);
    if (it == s.threads.end()) return;
    if (it->second.focus == hwnd) it->second.focus = nullptr;
    if (it->second.active == hwnd) it->second.active = nullptr;
}

DWORD ChangeFocus(FocusState& s, DWORD self, HWND hwnd, HWND* previousOut);
} // namespace

HWND WINAPI GetForegroundWindow()
{
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.foreground;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd)
{
    FocusState& s = State();
    bool known;
    {
        std::lock_guard<std::mutex> g(s.lock);
        known = hwnd && s.windows.count(hwnd);
        if (known) s.foreground = hwnd;
    }
    if (!known)
    {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const PLATFORM_FOCUS_HOOKS* hooks = s.hooks.load(std::memory_order_acquire);
    if (hooks && hooks->foreground) hooks->foreground(hwnd);
    return TRUE;
}

HWND WINAPI GetFocus()
{
    return PlatformGetThreadFocus(PlatformCurrentThreadId());
}

namespace
{
// One field of the input state the thread shares with those attached to it.
HWND SharedInput(DWORD tid, HWND ThreadInput::*field)
{
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.threads.find(ActiveThread(s, Group(s, tid)));
    return it == s.threads.end() ? nullptr : it->second.*field;
}
} // namespace

HWND PlatformGetThreadFocus(DWORD self)
{
    return SharedInput(self, &ThreadInput::focus);
}

HWND WINAPI SetFocus(HWND hwnd)
{
    DWORD self = PlatformCurrentThreadId();
    FocusState& s = State();
    const PLATFORM_FOCUS_HOOKS* hooks = s.hooks.load(std::memory_order_acquire);
    if (hwnd && hooks && hooks->allowFocus)
    {
        bool known;
        {
            std::lock_guard<std::mutex> g(s.lock);
            known = s.windows.count(hwnd) != 0;
        }
        if (known && !hooks->allowFocus(hwnd)) return nullptr;
    }
    HWND previous = nullptr;
    DWORD error = ChangeFocus(s, self, hwnd, &previous);
    if (error)
    {
        SetLastError(error);
        return nullptr;
    }
    if (previous != hwnd && hooks && hooks->focusChanged) hooks->focusChanged(previous, hwnd);
    return previous;
}

namespace
{
// Moves the focus of the caller's input state; 0 or the error. Takes the lock.
DWORD ChangeFocus(FocusState& s, DWORD self, HWND hwnd, HWND* previousOut)
{
    DWORD error = 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        std::vector<DWORD> group = Group(s, self);
        DWORD active = ActiveThread(s, group);
        ThreadInput& current = s.threads[active];
        HWND previous = current.focus;
        *previousOut = previous;
        if (!hwnd)
        {
            current.focus = nullptr;
            return 0;
        }
        auto w = s.windows.find(hwnd);
        if (w == s.windows.end())
        {
            error = ERROR_INVALID_WINDOW_HANDLE;
        }
        else
        {
            DWORD owner = w->second;
            bool shared = false;
            for (DWORD t : group)
                shared = shared || t == owner;
            if (!shared)
            {
                error = ERROR_ACCESS_DENIED;
            }
            else
            {
                // The window that had the focus loses it, also for when the group splits.
                current.focus = nullptr;
                s.threads[owner].focus = hwnd;
                Activate(s, owner);
                return 0;
            }
        }
    }
    return error;
}
} // namespace

BOOL WINAPI AttachThreadInput(DWORD idAttach, DWORD idAttachTo, BOOL fAttach)
{
    if (idAttach == 0 || idAttachTo == 0 || idAttach == idAttachTo)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    FocusState& s = State();
    {
        std::lock_guard<std::mutex> g(s.lock);
        auto key = std::make_pair(idAttach, idAttachTo);
        if (fAttach)
        {
            // The joined group takes on the state idAttachTo was using.
            DWORD target = ActiveThread(s, Group(s, idAttachTo));
            ++s.attachments[key];
            Activate(s, target);
            return TRUE;
        }
        auto it = s.attachments.find(key);
        if (it != s.attachments.end())
        {
            if (--it->second == 0) s.attachments.erase(it);
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD pid)
{
    DWORD tid = 0;
    {
        FocusState& s = State();
        std::lock_guard<std::mutex> g(s.lock);
        auto it = s.windows.find(hwnd);
        if (it != s.windows.end()) tid = it->second;
    }
    if (pid) *pid = tid ? GetCurrentProcessId() : 0;
    if (!tid) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return tid;
}

BOOL PlatformRegisterWindowThread(HWND hwnd, DWORD threadId)
{
    if (!hwnd || !threadId) return FALSE;
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.windows.find(hwnd);
    if (it != s.windows.end() && it->second != threadId) DropFocus(s, hwnd, it->second);
    s.windows[hwnd] = threadId;
    return TRUE;
}

void PlatformUnregisterWindow(HWND hwnd)
{
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.windows.find(hwnd);
    if (it == s.windows.end()) return;
    DropFocus(s, hwnd, it->second);
    if (s.foreground == hwnd) s.foreground = nullptr;
    s.windows.erase(it);
}

HWND PlatformGetThreadActive(DWORD threadId)
{
    return SharedInput(threadId, &ThreadInput::active);
}

HWND PlatformSetThreadActive(HWND hwnd)
{
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto w = s.windows.find(hwnd);
    if (w == s.windows.end()) return nullptr;
    std::vector<DWORD> group = Group(s, w->second);
    ThreadInput& current = s.threads[ActiveThread(s, group)];
    HWND previous = current.active;
    // One active window per input state, kept by the member the window belongs to.
    for (DWORD t : group)
        if (auto it = s.threads.find(t); it != s.threads.end()) it->second.active = nullptr;
    s.threads[w->second].active = hwnd;
    return previous;
}

void PlatformSetFocusHooks(const PLATFORM_FOCUS_HOOKS* hooks)
{
    State().hooks.store(hooks, std::memory_order_release);
}

void PlatformForgetThreadInput(DWORD threadId)
{
    FocusState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.threads.erase(threadId);
    for (auto it = s.attachments.begin(); it != s.attachments.end();)
    {
        if (it->first.first == threadId || it->first.second == threadId)
            it = s.attachments.erase(it);
        else
            ++it;
    }
}
