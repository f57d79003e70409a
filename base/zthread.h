#pragma once
// Work on other threads: zThread (a looping worker that sleeps until woken), zThreadManager
// (fixed worker slots that run a work item once per start signal) and zTaskManager (running
// standard threads that are joined together).
//
// Threads of this library are never killed: they stop cooperatively and are joined. A worker
// that does not stop within the time it is given is reported on the standard error stream and
// left to finish on its own.
#include <thread>
#include <wintypes.h>
#include "base/zarray.h"
#include "base/zlock.h"
#include "base/znocopy.h"
#include "base/zstring.h"

typedef DWORD (*zThreadProc)(void* data);

// A looping worker. The user function is called with the user data once per pass until it
// returns non-zero or the owner calls Exit; between passes it may wait in TakeSleep until
// WakeUp. The section guards the hand-over between the worker's clean-up and Exit.
class zThread : public zSection
{
public:
    zThread(zThreadProc fn = nullptr, void* data = nullptr);
    Z_NO_COPY(zThread);
    // Stops and waits for a running worker.
    ~zThread() override;

    // Starts the worker, or wakes it when it runs. Nothing without a user function or while an
    // exit is in progress.
    void Run();
    // 1 when the wake event was signalled.
    int WakeUp();
    // For the user function: waits up to ms (INFINITE: no limit) to be woken; 1 woken, 0 on
    // time-out or without a wake event.
    int TakeSleep(DWORD ms);
    // 1 while no exit is requested and the worker's loop runs.
    int IsContinue();
    // 1 while a worker thread exists.
    int IsValid();
    // Asks the worker to stop and waits until it has cleaned up. From the worker itself it only
    // asks (the loop ends after the current pass).
    void Exit();
    void SetThreadName(const zwstr& name);
    void SetPriority(int priority);
    // 0 picks the lowest processor of the process's mask. Without a thread the mask is kept for
    // Run and the result is 0; with one, the thread's previous mask (0 on failure).
    DWORD SetAffinityMask(DWORD mask);
    // 0 when unchanged, else 1.
    int ResetThreadParameter(void* data);
    int ResetThreadParameter(zThreadProc fn, void* data);

    static DWORD MainProc(void* self);

protected:
    DWORD MainLoop();

    HANDLE m_hThread;
    HANDLE m_hExit;
    HANDLE m_hWake;
    DWORD m_dwPendingAffinity;
    void* m_pData;
    int m_nPriority;
    zwstr m_strName;
    zThreadProc m_pfnProc;

private:
    // The wake event as created by the worker, which alone closes it: Exit only clears the
    // field, so that no wait is ever left on a closed event.
    HANDLE m_hWakeOwned;
    // The worker's thread id, for Exit called from the user function.
    DWORD m_dwWorkerId;
};

// One work item of a zThreadManager slot.
class zBaseData
{
public:
    explicit zBaseData(unsigned slot);
    Z_NO_COPY(zBaseData);
    virtual ~zBaseData();
    // The work of one pass, on the slot's worker.
    virtual void DoWork() = 0;

    // Starts one pass (nothing without a run event).
    void Run();
    // Waits up to ms for the worker to be idle (at once without a done event).
    void WaitForComplete(DWORD ms);
    unsigned GetSlot() const { return m_nSlot; }

    HANDLE m_hThread;
    volatile int m_bStop;
    HANDLE m_hRun;
    HANDLE m_hDone;
    unsigned m_nSlot;
};

// Called after a wait in which every slot completed.
class zProcessComplete
{
public:
    virtual ~zProcessComplete() = default;
    virtual void OnAllComplete() = 0;
};

// A fixed set of slots, each with one worker that runs its item once per Run.
class zThreadManager
{
public:
    zThreadManager();
    Z_NO_COPY(zThreadManager);
    ~zThreadManager();

    // 0 when already initialised or n is 0; else n empty slots and 1.
    int Initialize(unsigned n);
    // Puts the item into its slot (owned from then on) and starts its worker; ignored (the
    // item not taken) when its slot is not below the slot count.
    void CreateThread(zBaseData* data);
    // Every slot must hold an item.
    void RunsAll();
    // Waits up to ms until every slot's worker is idle; when all are, calls the completion
    // processor. Any number of slots.
    void WaitForAllComplete(DWORD ms);
    zBaseData* GetThreadAt(unsigned slot) const;
    unsigned GetThreadCount() const { return m_nCount; }
    void SetCompleteProcessor(zProcessComplete* processor);
    zProcessComplete* GetCompleteProcessor() const { return m_pComplete; }
    void CleanAll();

protected:
    static DWORD ThreadProc(void* data);
    // Stops the slot's worker (waiting up to 10 s, then reporting and leaving it) and deletes
    // its item.
    void ShoutDownThread(int slot);

    unsigned m_nCount;
    HANDLE* m_phDone;
    zBaseData** m_ppData;
    zProcessComplete* m_pComplete;
};

// An owning array of running standard threads.
class zTaskManager : public zArray<std::thread*>
{
public:
    explicit zTaskManager(unsigned capacity = 10);
    Z_NO_COPY(zTaskManager);
    ~zTaskManager() override;

    // Joins and deletes every thread; the milliseconds it took. The label is not used.
    LONG WaitingAll(const WCHAR* label);
};

// Starts a thread at once; null on failure.
HANDLE zApiCreateThread(DWORD (*proc)(void*), void* param);
// Waits up to ms for the thread to end, then closes the handle. A thread that has not ended is
// reported and left running (never terminated). 1 when it had ended.
int zApiTerminateThread(HANDLE thread, DWORD ms);
