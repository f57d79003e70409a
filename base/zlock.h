#pragma once
// Locks: the lazily created recursive section, its scope guard, the mutex wrapper, the
// two-party turn-taking hand-over, and the recursive lock behind an opaque handle.
#include <windows.h>
#include <atomic>
#include "base/znocopy.h"

// A recursive in-process lock whose operating-system object is created on first entry.
// A live lock is never copied: copying gives a new, unentered section.
class zSection
{
public:
    zSection();
    zSection(const zSection&);
    zSection& operator=(const zSection&);
    virtual ~zSection();

    // Blocks until the calling thread holds the section (at once for its holder). Returns
    // without holding it when the lock object cannot be created.
    void Enter();
    // 1 when the caller now holds the section; 0 when another thread does or the lock object
    // cannot be created. Never blocks.
    int TryEnter();
    // Releases one level; ignored from a thread that does not hold the section.
    void Leave();
    int IsEntered() const;
    DWORD GetOwnThreadID() const;
    int IsValid() const;

protected:
    // 1 when the lock object exists (made now if needed), 0 when it could not be made.
    int CreateLock();

    std::atomic<CRITICAL_SECTION*> m_pSection;
    int m_nEnterCount;
    std::atomic<DWORD> m_dwOwner;
};

// Holds a section for its lifetime (or until Unlock).
class zSectionLocker
{
public:
    explicit zSectionLocker(zSection* section);
    ~zSectionLocker();
    Z_NO_COPY(zSectionLocker);
    void Unlock();

private:
    zSection* m_pSection;
};

// An unnamed operating-system mutex, recursive for its owner.
class zMutex
{
public:
    zMutex();
    Z_NO_COPY(zMutex);
    virtual ~zMutex();

    // 1 when the caller now owns the mutex; 0 after a time-out (or without a handle), and the
    // caller must then not Leave.
    int Enter(DWORD milliseconds = INFINITE);
    void Leave();

private:
    HANDLE m_hMutex;
};

// Strict turn-taking between one producer and one consumer, production first. Either party
// ends the hand-over with dissolution, which releases a party that waits for its turn.
class zSociety
{
public:
    zSociety();
    Z_NO_COPY(zSociety);
    virtual ~zSociety();

    // Forms a dissolved society and gives the producer the first turn; nothing when formed.
    void construction();
    // Dissolves a formed society and wakes whoever waits; nothing when dissolved.
    void dissolution();
    int is_dissolutioned();
    // Waits for the producer's turn: 1 when it came, 0 when the society is or becomes dissolved.
    int begin_production();
    // Hands the turn to the consumer; 1.
    int end_production();
    int begin_consumption();
    int end_consumption();

private:
    struct State;
    State* m_pState;
};

// The same recursive in-process lock as zSection, behind an opaque handle. zApiCreateMutex
// gives null when out of memory; the other functions ignore a null handle.
typedef void* zMutexHandle;
zMutexHandle zApiCreateMutex();
void zApiEnterMutex(zMutexHandle handle);
int zApiTryEnterMutex(zMutexHandle handle);
void zApiLeaveMutex(zMutexHandle handle);
void zApiCloseMutex(zMutexHandle handle);
