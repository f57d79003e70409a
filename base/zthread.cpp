// Worker threads, the thread manager and their stop rules.
#include "base/zthread.h"
#include <windows.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
// Fields shared between an owner and its worker are read and written whole, atomically.
template <class T> T Load(const T& field)
{
    return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
}
template <class T> void Store(T& field, T value)
{
    __atomic_store_n(&field, value, __ATOMIC_RELEASE);
}

HANDLE const kNone = INVALID_HANDLE_VALUE;

void Report(const char* what, DWORD ms)
{
    PlatformDiagnostic("tamrix", "%s did not stop within %u ms; it is left to finish on its own", what,
                       (unsigned)ms);
}
} // namespace

// ---------------------------------------------------------------- free functions

HANDLE zApiCreateThread(DWORD (*proc)(void*), void* param)
{
    return CreateThread(nullptr, 0, proc, param, 0, nullptr);
}

int zApiTerminateThread(HANDLE thread, DWORD ms)
{
    if (!thread || thread == kNone) return 0;
    DWORD r = WaitForSingleObject(thread, ms);
    if (r == WAIT_TIMEOUT) Report("a worker thread", ms);
    CloseHandle(thread);
    return r == WAIT_OBJECT_0 ? 1 : 0;
}

// ---------------------------------------------------------------- zThread

zThread::zThread(zThreadProc fn, void* data)
    : m_hThread(kNone), m_hExit(kNone), m_hWake(kNone), m_dwPendingAffinity(0), m_pData(data),
      m_nPriority(-1), m_pfnProc(fn), m_hWakeOwned(kNone), m_dwWorkerId(0)
{
}

zThread::~zThread()
{
    Exit();
    // A worker that ended by itself may still be in its clean-up, which runs under the
    // section; the section must not go before the worker has left it.
    Enter();
    Leave();
}

DWORD zThread::MainProc(void* self)
{
    return static_cast<zThread*>(self)->MainLoop();
}

DWORD zThread::MainLoop()
{
    Store(m_dwWorkerId, GetCurrentThreadId());
    // Run stores the thread handle under the section; wait for that before testing it.
    Enter();
    Leave();
    if (Load(m_hThread) != kNone && Load(m_hExit) == kNone)
    {
        Enter();
        if (m_hWakeOwned == kNone)
        {
            HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
            m_hWakeOwned = wake ? wake : kNone;
            if (Load(m_hExit) == kNone) Store(m_hWake, m_hWakeOwned);
        }
        Leave();
        while (IsContinue())
        {
            zThreadProc fn = Load(m_pfnProc);
            void* data = Load(m_pData);
            if (!fn || fn(data) != 0) break;
        }
    }
    Enter();
    HANDLE self = Load(m_hThread);
    Store(m_hThread, kNone);
    if (self != kNone) CloseHandle(self);
    Store(m_hWake, kNone);
    if (m_hWakeOwned != kNone)
    {
        CloseHandle(m_hWakeOwned);
        m_hWakeOwned = kNone;
    }
    Store(m_dwWorkerId, (DWORD)0);
    HANDLE exitEvent = Load(m_hExit);
    if (exitEvent != kNone)
    {
        Store(m_hExit, kNone);
        SetEvent(exitEvent);
    }
    // Nothing of this object is touched after the section is left: Exit may destroy it then.
    Leave();
    return 0;
}

void zThread::Run()
{
    if (!Load(m_pfnProc) || Load(m_hExit) != kNone) return;
    if (Load(m_hThread) != kNone)
    {
        WakeUp();
        return;
    }
    Enter();
    HANDLE h = zApiCreateThread(MainProc, this);
    Store(m_hThread, h ? h : kNone);
    if (h)
    {
        if (m_dwPendingAffinity != 0)
        {
            SetThreadAffinityMask(h, m_dwPendingAffinity);
            m_dwPendingAffinity = 0;
        }
        if (m_nPriority != -1) SetThreadPriority(h, m_nPriority);
    }
    Leave();
}

int zThread::WakeUp()
{
    // Under the section, so that the worker cannot close the event in between.
    Enter();
    HANDLE wake = Load(m_hWake);
    int r = wake != kNone && SetEvent(wake) ? 1 : 0;
    Leave();
    return r;
}

int zThread::TakeSleep(DWORD ms)
{
    // Only the worker waits here, and only the worker closes the event.
    HANDLE wake = Load(m_hWake);
    if (wake == kNone) return 0;
    return WaitForSingleObject(wake, ms) == WAIT_OBJECT_0 ? 1 : 0;
}

int zThread::IsContinue()
{
    return Load(m_hExit) == kNone && Load(m_hWake) != kNone ? 1 : 0;
}

int zThread::IsValid()
{
    return Load(m_hThread) != kNone ? 1 : 0;
}

void zThread::Exit()
{
    if (Load(m_hExit) != kNone || Load(m_hThread) == kNone) return;
    if (Load(m_dwWorkerId) == GetCurrentThreadId())
    {
        // From the user function: end the loop after this pass; the worker cleans up itself.
        HANDLE wake = Load(m_hWake);
        Store(m_hWake, kNone);
        if (wake != kNone) SetEvent(wake);
        return;
    }
    HANDLE exitEvent = kNone;
    Enter();
    if (Load(m_hThread) != kNone && Load(m_hExit) == kNone)
    {
        HANDLE e = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (e)
        {
            exitEvent = e;
            Store(m_hExit, e);
            // Ends a TakeSleep in progress and turns IsContinue false.
            HANDLE wake = Load(m_hWake);
            Store(m_hWake, kNone);
            if (wake != kNone) SetEvent(wake);
        }
    }
    Leave();
    if (exitEvent == kNone) return;
    while (Load(m_hExit) == exitEvent)
    {
        DWORD r = WaitForSingleObject(exitEvent, 50);
        if (r != WAIT_TIMEOUT) break;
    }
    // The worker signals while it holds the section: once it can be entered, the worker is done
    // with this object.
    Enter();
    Leave();
    CloseHandle(exitEvent);
}

void zThread::SetThreadName(const zwstr& name)
{
    m_strName = name;
}

void zThread::SetPriority(int priority)
{
    m_nPriority = priority;
    Enter();
    HANDLE h = Load(m_hThread);
    if (h != kNone) SetThreadPriority(h, priority);
    Leave();
}

DWORD zThread::SetAffinityMask(DWORD mask)
{
    if (mask == 0)
    {
        DWORD_PTR process = 0, system = 0;
        GetProcessAffinityMask(GetCurrentProcess(), &process, &system);
        if ((DWORD)process == 0) process = 1;
        mask = (DWORD)process & (~(DWORD)process + 1);
    }
    Enter();
    HANDLE h = Load(m_hThread);
    DWORD result = 0;
    if (h == kNone)
        m_dwPendingAffinity = mask;
    else
    {
        m_dwPendingAffinity = 0;
        result = (DWORD)SetThreadAffinityMask(h, mask);
    }
    Leave();
    return result;
}

int zThread::ResetThreadParameter(void* data)
{
    if (Load(m_pData) == data) return 0;
    Store(m_pData, data);
    return 1;
}

int zThread::ResetThreadParameter(zThreadProc fn, void* data)
{
    if (Load(m_pfnProc) == fn && Load(m_pData) == data) return 0;
    Store(m_pfnProc, fn);
    Store(m_pData, data);
    return 1;
}

// ---------------------------------------------------------------- zBaseData

zBaseData::zBaseData(unsigned slot)
    : m_hThread(kNone), m_bStop(0), m_hRun(kNone), m_hDone(kNone), m_nSlot(slot)
{
}

zBaseData::~zBaseData() = default;

void zBaseData::Run()
{
    if (m_hRun != kNone) SetEvent(m_hRun);
}

void zBaseData::WaitForComplete(DWORD ms)
{
    if (m_hDone != kNone) WaitForSingleObject(m_hDone, ms);
}

// ---------------------------------------------------------------- zThreadManager

zThreadManager::zThreadManager() : m_nCount(0), m_phDone(nullptr), m_ppData(nullptr), m_pComplete(nullptr) {}

zThreadManager::~zThreadManager()
{
    CleanAll();
}

int zThreadManager::Initialize(unsigned n)
{
    if (m_nCount != 0 || n == 0) return 0;
    m_phDone = (HANDLE*)malloc(sizeof(HANDLE) * n);
    m_ppData = (zBaseData**)calloc(n, sizeof(zBaseData*));
    if (!m_phDone || !m_ppData)
    {
        free(m_phDone);
        free(m_ppData);
        m_phDone = nullptr;
        m_ppData = nullptr;
        return 0;
    }
    for (unsigned i = 0; i < n; i++)
        m_phDone[i] = kNone;
    m_nCount = n;
    return 1;
}

DWORD zThreadManager::ThreadProc(void* p)
{
    auto* data = static_cast<zBaseData*>(p);
    if (!data) return 1;
    do
    {
        SetEvent(data->m_hDone);
        WaitForSingleObject(data->m_hRun, INFINITE);
        if (__atomic_load_n(&data->m_bStop, __ATOMIC_ACQUIRE)) break;
        data->DoWork();
    } while (!__atomic_load_n(&data->m_bStop, __ATOMIC_ACQUIRE));
    return 0;
}

void zThreadManager::CreateThread(zBaseData* data)
{
    if (!data || data->m_nSlot >= m_nCount) return;
    unsigned slot = data->m_nSlot;
    ShoutDownThread((int)slot);
    HANDLE run = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    data->m_hRun = run ? run : kNone;
    data->m_hDone = done ? done : kNone;
    m_ppData[slot] = data;
    m_phDone[slot] = data->m_hDone;
    HANDLE thread = run && done ? zApiCreateThread(ThreadProc, data) : nullptr;
    data->m_hThread = thread ? thread : kNone;
}

void zThreadManager::RunsAll()
{
    for (unsigned i = 0; i < m_nCount; i++)
        if (m_ppData[i]) m_ppData[i]->Run();
}

void zThreadManager::WaitForAllComplete(DWORD ms)
{
    // One slot after another, with what is left of the time: no limit on the number of slots.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    unsigned taken = 0;
    bool all = true;
    for (; taken < m_nCount; taken++)
    {
        HANDLE done = m_phDone[taken];
        if (done == kNone) continue;
        DWORD wait = INFINITE;
        if (ms != INFINITE)
        {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            wait = left.count() > 0 ? (DWORD)left.count() : 0;
        }
        if (WaitForSingleObject(done, wait) != WAIT_OBJECT_0)
        {
            all = false;
            break;
        }
    }
    if (!all)
    {
        // A wait for all takes none of the signals unless it takes them all: give back the ones
        // already taken.
        for (unsigned i = 0; i < taken; i++)
            if (m_phDone[i] != kNone) SetEvent(m_phDone[i]);
        return;
    }
    if (m_pComplete) m_pComplete->OnAllComplete();
}

zBaseData* zThreadManager::GetThreadAt(unsigned slot) const
{
    return slot < m_nCount ? m_ppData[slot] : nullptr;
}

void zThreadManager::SetCompleteProcessor(zProcessComplete* processor)
{
    if (processor != m_pComplete) delete m_pComplete;
    m_pComplete = processor;
}

void zThreadManager::ShoutDownThread(int slot)
{
    if (slot < 0 || (unsigned)slot >= m_nCount || !m_ppData[slot]) return;
    zBaseData* data = m_ppData[slot];
    __atomic_store_n(&data->m_bStop, 1, __ATOMIC_RELEASE);
    bool stopped = true;
    if (data->m_hRun != kNone) SetEvent(data->m_hRun);
    if (data->m_hThread != kNone) stopped = zApiTerminateThread(data->m_hThread, 10000) != 0;
    data->m_hThread = kNone;
    m_ppData[slot] = nullptr;
    m_phDone[slot] = kNone;
    if (!stopped)
    {
        // The worker still runs its pass over the item and its events: leave them to it.
        return;
    }
    if (data->m_hRun != kNone) CloseHandle(data->m_hRun);
    if (data->m_hDone != kNone) CloseHandle(data->m_hDone);
    data->m_hRun = data->m_hDone = kNone;
    delete data;
}

void zThreadManager::CleanAll()
{
    for (unsigned i = 0; i < m_nCount; i++)
        ShoutDownThread((int)i);
    free(m_phDone);
    free(m_ppData);
    m_phDone = nullptr;
    m_ppData = nullptr;
    delete m_pComplete;
    m_pComplete = nullptr;
    m_nCount = 0;
}

// ---------------------------------------------------------------- zTaskManager

zTaskManager::zTaskManager(unsigned capacity) : zArray<std::thread*>(capacity) {}

zTaskManager::~zTaskManager()
{
    WaitingAll(nullptr);
}

LONG zTaskManager::WaitingAll(const WCHAR*)
{
    DWORD start = GetTickCount();
    for (unsigned i = 0; i < GetCount(); i++)
    {
        std::thread** slot = GetPointer(i);
        std::thread* t = *slot;
        if (!t) continue;
        *slot = nullptr;
        if (t->joinable()) t->join();
        delete t;
    }
    Clear();
    return (LONG)(GetTickCount() - start);
}
