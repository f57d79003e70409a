#pragma once
// Locks on arbitrary addresses, for the few model objects that several threads touch (the
// slideshow's ink and play threads against the user-interface thread), without a lock in every
// object. One process-wide manager keeps a recursive section per address that is held or waited
// for at the moment: made on first use, deleted when the last holder lets go.
//
// An amulet is a counted token an object hands to other threads, so that they can learn, under
// the owner's lock, whether the object is still alive: the owner calls Unregister before it
// dies, and Unregister waits for every thread that is between Enter and Leave.
//
// Lock order: the manager's section, then an entry's section; an acquisition enters the entry
// only after it has left the manager, so threads waiting for different addresses never block
// each other. No locker is copyable: an acquisition is released exactly once, by its locker.
#include <windows.h>
#include <atomic>
#include "base/zlock.h"
#include "base/znocopy.h"

class esLockerManager;

// One locked (or waited-for) address. Owned by its manager's list.
struct esLockerEntry
{
    zSection section; // held by the thread that owns the address
    esLockerEntry* next = nullptr;
    esLockerEntry* prev = nullptr;
    void* key = nullptr; // never dereferenced
    int count = 0;       // acquisitions not yet released, holders and waiters together
    esLockerManager* manager = nullptr;
};

class esLockerManager
{
public:
    esLockerManager() = default;
    Z_NO_COPY(esLockerManager);
    // Deletes the entries still listed (the library is going away; nobody may wait on them).
    ~esLockerManager();

    // Blocks until the calling thread holds `key` (re-entrant for its holder) and returns the
    // entry to release; key must not be null.
    esLockerEntry* Acquire(void* key);
    // Releases one acquisition; the entry is deleted with its last one.
    void Release(esLockerEntry* entry);
    // Acquisitions of `key` not yet released (0 when it has no entry); for diagnostics.
    int GetCount(void* key);

private:
    zSection m_section; // guards the list
    esLockerEntry* m_pHead = nullptr;
    esLockerEntry* m_pTail = nullptr;
};

class esSafeLocker
{
public:
    esSafeLocker() = default;
    // Acquires key unless it is null.
    explicit esSafeLocker(void* key);
    virtual ~esSafeLocker();
    // Copies would release one acquisition twice: hold one locker per acquisition instead.
    Z_NO_COPY(esSafeLocker);

    // 0 for a null key; 1 without doing anything while the locker holds an entry (whatever its
    // key); otherwise acquires key (blocking while another thread holds it) and returns 1.
    int Lock(void* key);
    // Releases what the locker holds; afterwards it holds nothing.
    void Unlock();

    static esLockerManager m_manager;

protected:
    esLockerEntry* m_pEntry = nullptr;
};

class esAmulet
{
public:
    // A new amulet for owner with one reference, the caller's.
    static esAmulet* Register(void* owner);
    Z_NO_COPY(esAmulet);

    void AddRef();
    // Deletes the amulet with its last reference.
    void Release();
    // The owner, null after Unregister.
    void* GetOwner() const { return m_pOwner.load(std::memory_order_acquire); }
    // Called by the owner as it goes away: waits for the threads between Enter and Leave,
    // forgets the owner and releases the owner's reference.
    void Unregister();

private:
    explicit esAmulet(void* owner) : m_pOwner(owner) {}
    ~esAmulet() = default;

    std::atomic<void*> m_pOwner;
    std::atomic<int> m_nRef{1};
};

// Holds the owner of an amulet alive between Enter and Leave. The amulet is borrowed: the caller
// keeps a reference for the locker's lifetime; the locker does not count.
class esAmuletLocker : public esSafeLocker
{
public:
    explicit esAmuletLocker(esAmulet* amulet) : m_pAmulet(amulet) {}

    // 1 when the owner is alive and now locked (at once while the locker already holds);
    // 0, with nothing held, without an amulet or after its Unregister.
    int Enter();
    void Leave() { Unlock(); }

private:
    esAmulet* m_pAmulet;
};

// Adopts one reference of an amulet that the caller already holds, and releases it at the end
// (before the lock, if any, is released).
class esScopedAmulet : public esSafeLocker
{
public:
    explicit esScopedAmulet(esAmulet* amulet) : m_pAmulet(amulet) {}
    ~esScopedAmulet() override;

    // The amulet's owner, null without an amulet or after its Unregister.
    void* GetOwner() const { return m_pAmulet ? m_pAmulet->GetOwner() : nullptr; }

private:
    esAmulet* m_pAmulet;
};
