#pragma once
// The document lock: a weak writer/reader lock that lets background workers (thumbnails, the
// outline) read the model while the user-interface thread is not rebuilding it.
//
// It is weak on purpose: it knows no thread identity, writers nest across threads (the count
// only goes further negative), and a reader never waits longer than 1 ms: a refused worker
// skips its pass. Until construction() the lock is inert and grants everything; after it,
// readers are refused until the first write hold has ended; dissolution() makes it inert again
// and releases every waiting writer.
//
// Count: 0 free, negative a write hold of that nesting depth, positive the number of readers.
// A reader and a writer never hold at once: a writer whose wait ends while a reader got in
// waits again until the readers have left.
#include <windows.h>
#include <atomic>
#include "base/zlock.h"
#include "base/znocopy.h"

class esBaseDoc;

class esDocMutex : public zSection
{
public:
    esDocMutex();
    // The lock is one per document and is never copied.
    Z_NO_COPY(esDocMutex);
    ~esDocMutex() override;

    // Creates the two events and opens the lock for writers (only while nothing is held);
    // returns IsLiving().
    int construction();
    // Releases the waiting writers and destroys the two events: the lock is inert again.
    void dissolution();

    // The tag identifies the caller; the lock ignores it.
    int begin_production(int tag);
    // 1 when the count is 0 afterwards.
    int end_production(int tag);
    int begin_consumption(int tag);
    // 1 when the count is 0 afterwards.
    int end_consumption(int tag);

    // w != 0: a writer holds; w == 0: a reader holds.
    int is_safety(int w) const;
    // As is_safety, and also while the event of that side does not exist.
    int is_safety_ex(int w) const;
    int is_producing() const { return m_nCount.load() < 0 ? 1 : 0; }
    int IsLiving() const { return (m_hWrite.load() && m_hRead.load()) ? 1 : 0; }
    int GetCount() const { return m_nCount.load(); }

private:
    // Manual-reset; signalled while no reader holds. Null is "none".
    std::atomic<HANDLE> m_hWrite;
    // Manual-reset; signalled while readers may enter. Null is "none".
    std::atomic<HANDLE> m_hRead;
    std::atomic<int> m_nCount;
    // Writers inside their wait on the write event.
    std::atomic<int> m_nWaiting;
};

// What both guards keep: the borrowed document, the tag of their hold and whether they got it.
// A copy would end the hold twice.
class esDocHold
{
public:
    Z_NO_COPY(esDocHold);
    int IsLocked() const { return m_bLocked; }

protected:
    esDocHold(esBaseDoc* doc, int tag, int locked) : m_nTag(tag), m_bLocked(locked), m_pDoc(doc) {}
    ~esDocHold() = default;

    int m_nTag;
    int m_bLocked;
    esBaseDoc* m_pDoc;
};

// Writer guard: takes a write hold for its lifetime. The document must not be null.
class esProduct : public esDocHold
{
public:
    esProduct(esBaseDoc* doc, int tag);
    ~esProduct();
};

// Reader guard: a null document grants without touching any lock.
class esConsumpt : public esDocHold
{
public:
    esConsumpt(esBaseDoc* doc, int tag);
    ~esConsumpt();
};
