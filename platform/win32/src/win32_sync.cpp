// Critical sections over recursive pthread mutexes; events and mutexes as kernel objects whose
// state lives under one process-wide wait lock, so that a wait on several objects at once
// tests and acquires them together.
#include "wintypes.h"
#include "winerror.h"
#include "winsync.h"
#include "winthread.h"
#include "winsys.h"
#include "wintext.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_set>
#include <unistd.h>
#include <vector>

namespace
{

// Both are leaked on purpose: handles may be closed by static destructors of any library.
std::mutex& RegistryLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}
std::unordered_set<PlatformKernelObject*>& Registry()
{
    static auto* set = new std::unordered_set<PlatformKernelObject*>;
    return *set;
}
std::mutex& WaitLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}
std::condition_variable& WaitChanged()
{
    static auto* cv = new std::condition_variable;
    return *cv;
}

} // namespace

// A use of the object behind a handle under way (a wait, a change of state): while it lasts,
// CloseHandle closes only the handle and the object stays; the last hold to go deletes it.
class PlatformKernelHold
{
public:
    // Empty for a handle that is not open.
    explicit PlatformKernelHold(HANDLE handle) : m_object(nullptr)
    {
        std::lock_guard<std::mutex> lock(RegistryLock());
        m_object = OpenLocked(handle);
        if (m_object) m_object->m_holds++;
    }
    PlatformKernelHold(PlatformKernelHold&& other) noexcept : m_object(other.m_object)
    {
        other.m_object = nullptr;
    }
    PlatformKernelHold(const PlatformKernelHold&) = delete;
    PlatformKernelHold& operator=(const PlatformKernelHold&) = delete;
    ~PlatformKernelHold() { Drop(m_object); }

    PlatformKernelObject* get() const { return m_object; }

    // The open object behind handle; null for a closed, foreign or pseudo handle. The caller
    // holds the registry lock.
    static PlatformKernelObject* OpenLocked(HANDLE handle)
    {
        auto* o = static_cast<PlatformKernelObject*>(handle);
        if (!handle || handle == INVALID_HANDLE_VALUE || !Registry().count(o) || o->m_closed) return nullptr;
        return o;
    }
    // Closes the handle, giving up its hold; false when it is not open.
    static bool Close(HANDLE handle)
    {
        PlatformKernelObject* o;
        {
            std::lock_guard<std::mutex> lock(RegistryLock());
            o = OpenLocked(handle);
            if (!o) return false;
            // Marked first, so that no second CloseHandle, lookup or hold reaches it.
            o->m_closed = true;
        }
        Drop(o);
        return true;
    }

private:
    static void Drop(PlatformKernelObject* o)
    {
        if (!o) return;
        {
            std::lock_guard<std::mutex> lock(RegistryLock());
            if (--o->m_holds > 0) return;
            // Out of the registry under the same lock, so that no walk of it meets the object
            // while it is destroyed; the destructor erases again, which is harmless.
            Registry().erase(o);
        }
        delete o;
    }

    PlatformKernelObject* m_object;
};

namespace
{

class EventObject : public PlatformKernelObject
{
public:
    EventObject(bool manual, bool initial) : m_manual(manual), m_signaled(initial) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled(DWORD) const override { return m_signaled || m_pulses > 0; }
    BOOL Acquire(DWORD) override
    {
        if (m_signaled)
        {
            if (!m_manual) m_signaled = false;
        }
        else if (m_pulses > 0)
            m_pulses--;
        return FALSE;
    }
    void Set() { m_signaled = true; }
    void Reset() { m_signaled = false; }
    // Releases the waiters present now: one for an auto-reset event, every one for a manual one.
    void Pulse()
    {
        m_signaled = false;
        m_pulses = m_manual ? waiters : (waiters > 0 ? 1 : 0);
    }
    // A waiter gave up: pulses never outnumber the waiters left to take them.
    void WaiterLeft()
    {
        if (m_pulses > waiters) m_pulses = waiters;
    }

private:
    bool m_manual;
    bool m_signaled;
    int m_pulses = 0;
};

class MutexObject : public PlatformKernelObject
{
public:
    explicit MutexObject(DWORD owner) : m_owner(owner), m_count(owner ? 1 : 0) {}
    bool IsWaitable() const override { return true; }
    bool IsSignaled(DWORD tid) const override { return m_owner == 0 || m_owner == tid; }
    BOOL Acquire(DWORD tid) override
    {
        if (m_owner == tid)
        {
            m_count++;
            return FALSE;
        }
        m_owner = tid;
        m_count = 1;
        BOOL abandoned = m_abandoned;
        m_abandoned = false;
        return abandoned;
    }
    bool Release(DWORD tid)
    {
        if (m_owner != tid || tid == 0) return false;
        if (--m_count == 0) m_owner = 0;
        return true;
    }
    // The owner thread ended without releasing.
    void AbandonIfOwnedBy(DWORD tid)
    {
        if (m_owner == tid)
        {
            m_owner = 0;
            m_count = 0;
            m_abandoned = true;
        }
    }

private:
    DWORD m_owner;
    int m_count;
    bool m_abandoned = false;
};

// Marks the mutexes a thread still owns as abandoned when the thread ends.
struct MutexOwnerWatch
{
    bool armed = false;
    ~MutexOwnerWatch()
    {
        if (!armed) return;
        DWORD tid = PlatformCurrentThreadId();
        std::vector<PlatformKernelObject*> objects;
        {
            std::lock_guard<std::mutex> reg(RegistryLock());
            std::lock_guard<std::mutex> wait(WaitLock());
            for (PlatformKernelObject* o : Registry())
                if (auto* m = dynamic_cast<MutexObject*>(o)) m->AbandonIfOwnedBy(tid);
        }
        WaitChanged().notify_all();
    }
};
thread_local MutexOwnerWatch t_mutexWatch;

// The object of kind K behind a held handle; null when the handle is not open or of another kind.
template <class K> K* HeldAs(const PlatformKernelHold& hold)
{
    return dynamic_cast<K*>(hold.get());
}

} // namespace

// ---------------------------------------------------------------- critical sections

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&cs->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION cs, DWORD)
{
    InitializeCriticalSection(cs);
    return TRUE;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_lock(&cs->mutex);
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION cs)
{
    return pthread_mutex_trylock(&cs->mutex) == 0;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_unlock(&cs->mutex);
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION cs)
{
    pthread_mutex_destroy(&cs->mutex);
}

// ---------------------------------------------------------------- kernel objects

PlatformKernelObject::PlatformKernelObject()
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    Registry().insert(this);
}

PlatformKernelObject::~PlatformKernelObject()
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    Registry().erase(this);
}

PlatformKernelObject* PlatformKernelObjectFromHandle(HANDLE handle)
{
    std::lock_guard<std::mutex> lock(RegistryLock());
    return PlatformKernelHold::OpenLocked(handle);
}

void PlatformWaitLockEnter()
{
    WaitLock().lock();
}

void PlatformWaitLockLeave()
{
    WaitLock().unlock();
}

void PlatformWaitNotify()
{
    WaitChanged().notify_all();
}

DWORD PlatformCurrentThreadId()
{
    // Every lock asks for this: the id lives in the static TLS block (the library is loaded at
    // start, never later), constant-initialised, so the read is one load without a guard.
    static thread_local DWORD id __attribute__((tls_model("initial-exec"))) = 0;
    if (!id) id = (DWORD)gettid();
    return id;
}

BOOL WINAPI CloseHandle(HANDLE handle)
{
    // A wait under way on another thread keeps the object until it returns.
    if (!PlatformKernelHold::Close(handle))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

HANDLE WINAPI CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR)
{
    return new (std::nothrow) EventObject(manualReset != FALSE, initialState != FALSE);
}

static BOOL ChangeEvent(HANDLE event, void (*change)(EventObject*))
{
    PlatformKernelHold hold(event);
    EventObject* e = HeldAs<EventObject>(hold);
    if (!e)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        change(e);
    }
    WaitChanged().notify_all();
    return TRUE;
}

BOOL WINAPI SetEvent(HANDLE event)
{
    return ChangeEvent(event, [](EventObject* e) { e->Set(); });
}

BOOL WINAPI ResetEvent(HANDLE event)
{
    return ChangeEvent(event, [](EventObject* e) { e->Reset(); });
}

BOOL WINAPI PulseEvent(HANDLE event)
{
    return ChangeEvent(event, [](EventObject* e) { e->Pulse(); });
}

HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR)
{
    DWORD tid = PlatformCurrentThreadId();
    if (initialOwner) t_mutexWatch.armed = true;
    return new (std::nothrow) MutexObject(initialOwner ? tid : 0);
}

BOOL WINAPI ReleaseMutex(HANDLE mutex)
{
    PlatformKernelHold hold(mutex);
    MutexObject* m = HeldAs<MutexObject>(hold);
    if (!m)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool released;
    {
        std::lock_guard<std::mutex> lock(WaitLock());
        released = m->Release(PlatformCurrentThreadId());
    }
    if (!released)
    {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    WaitChanged().notify_all();
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WINAPI WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    // Held for the whole wait: a CloseHandle on another thread leaves the objects to it.
    std::vector<PlatformKernelHold> holds;
    holds.reserve(count);
    std::vector<PlatformKernelObject*> objects(count);
    for (DWORD i = 0; i < count; i++)
    {
        holds.emplace_back(handles[i]);
        objects[i] = holds.back().get();
        if (!objects[i] || !objects[i]->IsWaitable())
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        for (DWORD j = 0; waitAll && j < i; j++)
            if (objects[j] == objects[i])
            {
                SetLastError(ERROR_INVALID_PARAMETER);
                return WAIT_FAILED;
            }
    }
    DWORD tid = PlatformCurrentThreadId();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    bool counted = false;
    DWORD result = WAIT_TIMEOUT;
    bool tookMutex = false;

    std::unique_lock<std::mutex> lock(WaitLock());
    for (;;)
    {
        bool done = false;
        if (waitAll)
        {
            bool all = true;
            for (auto* o : objects)
                all = all && o->IsSignaled(tid);
            if (all)
            {
                result = WAIT_OBJECT_0;
                for (DWORD i = 0; i < count; i++)
                {
                    tookMutex = tookMutex || dynamic_cast<MutexObject*>(objects[i]);
                    if (objects[i]->Acquire(tid) && result == WAIT_OBJECT_0) result = WAIT_ABANDONED_0 + i;
                }
                done = true;
            }
        }
        else
        {
            for (DWORD i = 0; i < count && !done; i++)
                if (objects[i]->IsSignaled(tid))
                {
                    tookMutex = dynamic_cast<MutexObject*>(objects[i]) != nullptr;
                    result = (objects[i]->Acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
                    done = true;
                }
        }
        if (done || milliseconds == 0) break;
        if (!counted)
        {
            for (auto* o : objects)
                o->waiters++;
            counted = true;
        }
        if (milliseconds == INFINITE)
            WaitChanged().wait(lock);
        else if (WaitChanged().wait_until(lock, deadline) == std::cv_status::timeout &&
                 std::chrono::steady_clock::now() >= deadline)
        {
            // One last look: the state may have changed right at the deadline.
            milliseconds = 0;
        }
    }
    if (counted)
        for (auto* o : objects)
        {
            o->waiters--;
            if (auto* e = dynamic_cast<EventObject*>(o)) e->WaiterLeft();
        }
    lock.unlock();
    if (tookMutex) t_mutexWatch.armed = true;
    return result;
}
