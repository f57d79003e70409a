#pragma once
// Synchronisation: critical sections, kernel objects (events, mutexes) and their waits,
// and the interlocked operations.
#include "wintypes.h"
#include <pthread.h>

// ---------------------------------------------------------------- security attributes

// Accepted where Win32 takes them; the platform keeps no access-control lists, so only
// the inheritable-handle flag is read (and ignored: no child processes inherit handles).
struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* PSECURITY_ATTRIBUTES;

// ---------------------------------------------------------------- critical sections

// A recursive in-process lock. Initialised by InitializeCriticalSection, released by
// DeleteCriticalSection; it must not be copied while initialised.
struct CRITICAL_SECTION
{
    pthread_mutex_t mutex;
};
typedef CRITICAL_SECTION* LPCRITICAL_SECTION;
typedef CRITICAL_SECTION* PCRITICAL_SECTION;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION cs);
// The spin count has no meaning here; always succeeds.
BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD spinCount);
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION cs);
// TRUE when the caller now holds the section (also when it already held it).
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION cs);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION cs);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION cs);

// ---------------------------------------------------------------- kernel objects

// Every HANDLE the platform hands out for a kernel object (event, mutex, thread, file...)
// points at one of these. CloseHandle closes the handle and deletes the object, unless a wait
// (or a change of state) under way on another thread still holds it: then the last of those to
// finish deletes it, as a closed handle leaves the object to its waiters on the real platform.
// Waitable kinds override the two signal hooks, which the wait functions call while holding the
// platform's wait lock; a kind whose state changes outside those hooks (a thread that ends)
// changes it between PlatformWaitLockEnter and PlatformWaitLockLeave and then calls
// PlatformWaitNotify.
class PlatformKernelObject
{
public:
    PlatformKernelObject();
    virtual ~PlatformKernelObject();
    PlatformKernelObject(const PlatformKernelObject&) = delete;
    PlatformKernelObject& operator=(const PlatformKernelObject&) = delete;

    // False for objects that cannot be waited for (WaitFor... then fails).
    virtual bool IsWaitable() const { return false; }
    // Whether a wait by the given thread would be satisfied now.
    virtual bool IsSignaled(DWORD threadId) const
    {
        (void)threadId;
        return false;
    }
    // The side effect of a satisfied wait (an auto-reset event resets, a mutex is taken).
    // Returns TRUE when the wait is satisfied by an abandoned mutex.
    virtual BOOL Acquire(DWORD threadId)
    {
        (void)threadId;
        return FALSE;
    }

    // Threads blocked in a wait on this object (read and changed under the wait lock).
    int waiters = 0;

private:
    friend class PlatformKernelHold;
    // The open handle's hold plus one per use under way; the object goes with the last. Both
    // are read and changed under the platform's handle registry lock.
    int m_holds = 1;
    bool m_closed = false;
};

// The live kernel object behind a handle, or null for a closed, foreign or pseudo handle.
// The caller must make sure the object is not closed while it uses it.
PlatformKernelObject* PlatformKernelObjectFromHandle(HANDLE handle);
// The lock under which every waitable object's state is read and changed.
void PlatformWaitLockEnter();
void PlatformWaitLockLeave();
// Wakes every waiter to re-test its objects; call after a state change, lock released.
void PlatformWaitNotify();
// The id the wait functions use for the calling thread: the kernel's thread id, which is
// also what GetCurrentThreadId gives.
DWORD PlatformCurrentThreadId();

// Closes an event, mutex or any other kernel object handle; FALSE (ERROR_INVALID_HANDLE)
// for a handle that is not open.
BOOL WINAPI CloseHandle(HANDLE handle);

// Events. Named events are not shared between processes here: a name is ignored.
HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                           LPCWSTR name);
#define CreateEvent CreateEventW
BOOL WINAPI SetEvent(HANDLE event);
BOOL WINAPI ResetEvent(HANDLE event);
// Releases the waiters present at the call (one for an auto-reset event, all for a manual
// one) and leaves the event unsignalled.
BOOL WINAPI PulseEvent(HANDLE event);

// Mutexes: recursive for their owner; a mutex whose owner thread ended is abandoned and
// the next wait that takes it reports WAIT_ABANDONED. Names are ignored, as for events.
HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
#define CreateMutex CreateMutexW
// FALSE (ERROR_NOT_OWNER) when the caller does not own the mutex.
BOOL WINAPI ReleaseMutex(HANDLE mutex);

#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_ABANDONED_0 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFFu
#define MAXIMUM_WAIT_OBJECTS 64

// Waits in real time (these are operating-system waits, not timers of the program clock).
DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// With waitAll, returns only when every object is signalled at once, and then acquires them
// all together; otherwise the first signalled object (lowest index) is acquired.
DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// ---------------------------------------------------------------- interlocked operations

// Sequentially consistent, as on Windows. Each returns what Win32 returns.
inline LONG InterlockedIncrement(LONG volatile* target)
{
    return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}
inline LONG InterlockedDecrement(LONG volatile* target)
{
    return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}
// The old value.
inline LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// The old value.
inline LONG InterlockedExchangeAdd(LONG volatile* target, LONG value)
{
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
// The old value; the exchange happens only when it equaled comparand.
inline LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
inline PVOID InterlockedExchangePointer(PVOID volatile* target, PVOID value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* target, PVOID exchange, PVOID comparand)
{
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
