/*
 * Makes locks on demand: an entry is found or created and counted under the manager's section,
 * then entered with that section released. A locker keeps one acquisition in m_pEntry until Unlock
 * or its destructor. An amulet locks on its own address, so Enter and Unregister exclude each
 * other across threads.
 */
#include "document/core/eslocker.h"

#include "base/zlinks.h"

namespace
{
// The manager's list of entries, from its ends.
zLinks<esLockerEntry> EntryLinks(esLockerEntry*& head, esLockerEntry*& tail)
{
    return {&esLockerEntry::next, &esLockerEntry::prev, head, tail};
}
} // namespace

esLockerManager::~esLockerManager()
{
    esLockerEntry* e = m_pHead;
    while (e)
    {
        esLockerEntry* next = e->next;
        if (e->manager == this) delete e;
        e = next;
    }
    m_pHead = m_pTail = nullptr;
}

esLockerEntry* esLockerManager::Acquire(void* key)
{
    esLockerEntry* entry;
    {
        zSectionLocker lock(&m_section);
        entry = m_pHead;
        while (entry && entry->key != key)
            entry = entry->next;
        if (!entry)
        {
            entry = new esLockerEntry;
            entry->key = key;
            entry->manager = this;
            EntryLinks(m_pHead, m_pTail).AtTail(entry);
        }
        // Counted before the wait, so that the holder's release cannot delete the entry
        // under a waiter.
        entry->count++;
    }
    // Waiting here with the manager's section held would deadlock, because the holder needs that
    // section in Release to let go.
    entry->section.Enter();
    return entry;
}

void esLockerManager::Release(esLockerEntry* entry)
{
    zSectionLocker lock(&m_section);
    entry->section.Leave();
    // With one holder and one waiter the count goes from 2 to 1 and the entry stays for the
    // waiter; the waiter's own release brings it to 0 and deletes it.
    if (--entry->count > 0) return;
    EntryLinks(m_pHead, m_pTail).Unlink(entry);
    entry->next = entry->prev = nullptr;
    entry->manager = nullptr;
    delete entry;
}

int esLockerManager::GetCount(void* key)
{
    zSectionLocker lock(&m_section);
    for (esLockerEntry* e = m_pHead; e; e = e->next)
        if (e->key == key) return e->count;
    return 0;
}

esSafeLocker::esSafeLocker(void* key)
{
    Lock(key);
}

esSafeLocker::~esSafeLocker()
{
    Unlock();
}

int esSafeLocker::Lock(void* key)
{
    if (!key) return 0;
    if (m_pEntry) return 1;
    m_pEntry = m_manager.Acquire(key);
    return 1;
}

void esSafeLocker::Unlock()
{
    if (!m_pEntry) return;
    esLockerEntry* entry = m_pEntry;
    m_pEntry = nullptr;
    entry->manager->Release(entry);
}

esAmulet* esAmulet::Register(void* owner)
{
    return new esAmulet(owner);
}

void esAmulet::AddRef()
{
    m_nRef.fetch_add(1, std::memory_order_relaxed);
}

void esAmulet::Release()
{
    // The acquire-release order lets the deleting thread see what the others wrote before they
    // dropped their references.
    if (m_nRef.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void esAmulet::Unregister()
{
    esSafeLocker locker(this);
    m_pOwner.store(nullptr, std::memory_order_release);
    // The amulet's address stays a valid key after the owner's reference goes: it is never
    // dereferenced.
    Release();
}

int esAmuletLocker::Enter()
{
    if (!m_pAmulet) return 0;
    if (m_pEntry) return 1;
    Lock(m_pAmulet);
    // Tested only under the lock: tested earlier, the owner could unregister and die before the
    // lock was taken.
    if (m_pAmulet->GetOwner()) return 1;
    Unlock();
    return 0;
}

esScopedAmulet::~esScopedAmulet()
{
    if (m_pAmulet) m_pAmulet->Release();
}
