// Threads on POSIX threads. A thread handle is a kernel object that turns signalled when the
// thread's routine returns; the thread itself runs detached and owns its state jointly with the
// handle, so closing the handle never disturbs the thread.
#include "winthread.h"
#include "winerror.h"
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// The thread and its handle each hold a shared_ptr to this state, so whichever lets go last frees
// it. Writes to tid and started happen under startLock, ended and exitCode change under the wait
// lock, and priority and affinity are atomics because any thread holding the handle may set them.
// start and parameter are filled in before the thread exists and are not changed afterwards.
struct ThreadState
{
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID parameter = nullptr;
    DWORD tid = 0;
    bool ended = false; // under the platform's wait lock
    DWORD exitCode = STILL_ACTIVE;
    std::atomic<int> priority{THREAD_PRIORITY_NORMAL};
    // Zero means no mask was recorded, as for threads not made by CreateThread;
    // SetThreadAffinityMask then reports the process mask as the previous one.
    std::atomic<DWORD_PTR> affinity{0};
    // Start-up hand-shake: the creator waits until the thread has its id.
    std::mutex startLock;
    std::condition_variable startCond;
    bool started = false;
};

class ThreadObject : public PlatformKernelObject
{
public:
    explicit ThreadObject(std::shared_ptr<ThreadState> s) : state(std::move(s)) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled(DWORD) const override { return state->ended; }
    BOOL Acquire(DWORD) override { return FALSE; }

    std::shared_ptr<ThreadState> state;
};

// The state of the calling thread: its own for threads made here, else one per thread.
thread_local std::shared_ptr<ThreadState> t_self;

// Builds a state on first use for a thread that CreateThread did not make, such as the main
// thread, so the pseudo handle works there too. Such a state never becomes ended, since only
// ThreadMain sets that flag.
std::shared_ptr<ThreadState> Self()
{
    if (!t_self)
    {
        t_self = std::make_shared<ThreadState>();
        t_self->tid = PlatformCurrentThreadId();
    }
    return t_self;
}

HANDLE const kCurrentThread = (HANDLE)(LONG_PTR)-2;
HANDLE const kCurrentProcess = (HANDLE)(LONG_PTR)-1;

// Returns a shared reference, so the state outlives a later close of the handle. A kernel object
// of another kind fails the cast and gives an empty pointer, which callers must test for.
std::shared_ptr<ThreadState> StateOf(HANDLE thread)
{
    if (thread == kCurrentThread) return Self();
    auto* t = dynamic_cast<ThreadObject*>(PlatformKernelObjectFromHandle(thread));
    return t ? t->state : nullptr;
}

std::atomic<DWORD_PTR> g_processMaskOverride{0};

DWORD_PTR SystemProcessMask()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    DWORD_PTR mask = 0;
    // Bit i stands for processor i, so processors 0, 1 and 3 give 0xB. Processors from 64 upwards
    // do not fit in the mask and are left out.
    for (int i = 0; i < 64; i++)
        if (CPU_ISSET(i, &set)) mask |= (DWORD_PTR)1 << i;
    // The result is never zero, because ProcessMask and its callers use zero to mean "not set".
    return mask ? mask : 1;
}

DWORD_PTR ProcessMask()
{
    DWORD_PTR m = g_processMaskOverride.load();
    return m ? m : SystemProcessMask();
}

// Nice values run the other way: priority 1 becomes -5 and -2 becomes 10. The two extremes are
// handled first because the multiplication would leave the nice range, as with -15 giving 75.
int NiceOf(int priority)
{
    if (priority <= THREAD_PRIORITY_IDLE) return 19;
    if (priority >= THREAD_PRIORITY_TIME_CRITICAL) return -20;
    return -5 * priority;
}

void* ThreadMain(void* arg)
{
    // Once pthread_create succeeds, the heap-allocated shared_ptr belongs to this thread, which
    // copies it and deletes the carrier.
    std::shared_ptr<ThreadState> state(*(std::shared_ptr<ThreadState>*)arg);
    delete (std::shared_ptr<ThreadState>*)arg;
    // Makes GetCurrentThread's pseudo handle lead to the same state as the creator's real handle.
    t_self = state;
    {
        std::lock_guard<std::mutex> g(state->startLock);
        state->tid = PlatformCurrentThreadId();
        state->started = true;
    }
    state->startCond.notify_all();
    // Runs with no lock held, so the routine may call any function here, including ones that take
    // the wait lock.
    DWORD code = state->start(state->parameter);
    PlatformWaitLockEnter();
    // The code and the flag change in one hold of the lock, so whoever sees ended also sees the
    // final code. Waiters are notified only afterwards; woken earlier, they could find the thread
    // still running and go back to waiting.
    state->exitCode = code;
    state->ended = true;
    PlatformWaitLockLeave();
    PlatformWaitNotify();
    t_self.reset();
    return nullptr;
}
} // namespace

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD threadId)
{
    if (!start)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (flags & CREATE_SUSPENDED)
    {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto state = std::make_shared<ThreadState>();
    state->start = start;
    state->parameter = parameter;
    state->affinity = ProcessMask();
    // The handle is made before the thread, so running out of memory here leaves no running thread
    // to undo.
    auto* handle = new (std::nothrow) ThreadObject(state);
    if (!handle)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    // A size below PTHREAD_STACK_MIN would be refused, so small requests are raised to it. Zero
    // keeps the default size.
    if (stackSize) pthread_attr_setstacksize(&attr, std::max<SIZE_T>(stackSize, PTHREAD_STACK_MIN));
    auto* arg = new std::shared_ptr<ThreadState>(state);
    pthread_t pt;
    int r = pthread_create(&pt, &attr, ThreadMain, arg);
    pthread_attr_destroy(&attr);
    if (r != 0)
    {
        // The thread never ran, so the carrier still belongs to this function.
        delete arg;
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::unique_lock<std::mutex> g(state->startLock);
        // Without this wait the id could still be 0 when it is handed out. The predicate also
        // covers a thread that signalled before the wait began.
        state->startCond.wait(g, [&] { return state->started; });
    }
    if (threadId) *threadId = state->tid;
    return handle;
}

BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    auto s = StateOf(thread);
    if (!s || !exitCode)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A thread asking about itself gets STILL_ACTIVE, as ended is set only after its routine
    // returns. A routine that returns 259 itself looks the same as a running one.
    PlatformWaitLockEnter();
    *exitCode = s->ended ? s->exitCode : STILL_ACTIVE;
    PlatformWaitLockLeave();
    return TRUE;
}

DWORD WINAPI GetThreadId(HANDLE thread)
{
    auto s = StateOf(thread);
    if (!s)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> g(s->startLock);
    return s->tid;
}

DWORD WINAPI GetCurrentThreadId()
{
    return PlatformCurrentThreadId();
}

HANDLE WINAPI GetCurrentThread()
{
    return kCurrentThread;
}

DWORD WINAPI GetCurrentProcessId()
{
    return (DWORD)getpid();
}

HANDLE WINAPI GetCurrentProcess()
{
    return kCurrentProcess;
}

BOOL WINAPI SetThreadPriority(HANDLE thread, int priority)
{
    auto s = StateOf(thread);
    if (!s)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Accepts -2 to 2 and the two extremes, -15 and 15; a value between, such as 5, is refused.
    bool valid = (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST) ||
                 priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL;
    if (!valid)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    s->priority = priority;
    DWORD tid;
    {
        std::lock_guard<std::mutex> g(s->startLock);
        tid = s->tid;
    }
    // Raising a thread above the process may be refused; the value is recorded anyway. The
    // wait lock keeps the thread from being reported ended (and its id reused) meanwhile.
    PlatformWaitLockEnter();
    // On Linux, PRIO_PROCESS with a thread id changes that one thread, not the whole process.
    if (!s->ended && tid) setpriority(PRIO_PROCESS, (id_t)tid, NiceOf(priority));
    PlatformWaitLockLeave();
    return TRUE;
}

int WINAPI GetThreadPriority(HANDLE thread)
{
    auto s = StateOf(thread);
    if (!s)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return THREAD_PRIORITY_ERROR_RETURN;
    }
    return s->priority;
}

// The system mask is OR-ed with the process mask, so the process mask stays a subset of it even
// when an override names processors this machine lacks.
BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask)
{
    if (process != kCurrentProcess || !processMask || !systemMask)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *processMask = ProcessMask();
    *systemMask = *processMask | SystemProcessMask();
    return TRUE;
}

DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask)
{
    auto s = StateOf(thread);
    if (!s)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    DWORD_PTR process = ProcessMask();
    // Any bit outside the process mask fails the whole call: with a process mask of 0xF, 0x13
    // leaves 0x10 over and is refused.
    if (mask == 0 || (mask & ~process) != 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < 64; i++)
        if (mask & ((DWORD_PTR)1 << i)) CPU_SET(i, &set);
    DWORD tid;
    {
        std::lock_guard<std::mutex> g(s->startLock);
        tid = s->tid;
    }
    // Under a modelled process mask the processors may not exist here; the mask is kept.
    PlatformWaitLockEnter();
    // An ended thread counts as applied without a system call, because its id may already belong
    // to another thread.
    bool applied = s->ended || !tid || sched_setaffinity((pid_t)tid, sizeof set, &set) == 0;
    PlatformWaitLockLeave();
    if (!applied && g_processMaskOverride.load() == 0)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD_PTR previous = s->affinity.exchange(mask);
    return previous ? previous : process;
}

// Zero removes the override and returns ProcessMask to the system's answer.
void PlatformSetProcessAffinityMaskForTest(DWORD_PTR mask)
{
    g_processMaskOverride = mask;
}

HRESULT WINAPI SetThreadDescription(HANDLE thread, PCWSTR description)
{
    auto s = StateOf(thread);
    if (!s || !description) return E_INVALIDARG;
    std::string name;
    // Linux keeps at most 15 bytes of a thread name. Each character is encoded whole before its
    // size is tested, so a two-byte character arriving after 14 bytes is dropped, not split.
    for (const WCHAR* p = description; *p && name.size() < 15; p++)
    {
        char32_t c = *p;
        // Each surrogate half becomes its own question mark, so a pair yields two.
        if (c >= 0xD800 && c < 0xE000) c = u'?';
        std::string piece;
        if (c < 0x80)
            piece = (char)c;
        else if (c < 0x800)
        {
            // For example, U+00E9 becomes C3 A9.
            piece += (char)(0xC0 | (c >> 6));
            piece += (char)(0x80 | (c & 0x3F));
        }
        else
        {
            piece += (char)(0xE0 | (c >> 12));
            piece += (char)(0x80 | ((c >> 6) & 0x3F));
            piece += (char)(0x80 | (c & 0x3F));
        }
        if (name.size() + piece.size() > 15) break;
        name += piece;
    }
    DWORD tid;
    {
        std::lock_guard<std::mutex> g(s->startLock);
        tid = s->tid;
    }
    // Through the thread's comm file, which simply fails once the thread has ended.
    std::string comm = "/proc/self/task/" + std::to_string(tid) + "/comm";
    FILE* f = fopen(comm.c_str(), "w");
    if (!f) return E_FAIL;
    bool ok = fputs(name.c_str(), f) >= 0;
    // The text is buffered, so a refused write may show up only at fclose. The call stands on the
    // left of && so that the file is closed even after fputs failed.
    ok = fclose(f) == 0 && ok;
    return ok ? S_OK : E_FAIL;
}
