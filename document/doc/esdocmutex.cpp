// The document lock and its two guards.
#include "document/doc/esdocmutex.h"
#include <thread>
#include "document/doc/esbasedoc.h"

namespace
{
// A reader waits this long for the read event, then skips its pass.
const DWORD kReaderWaitMs = 1;
} // namespace

esDocMutex::esDocMutex() : m_hWrite(nullptr), m_hRead(nullptr), m_nCount(0), m_nWaiting(0) {}

esDocMutex::~esDocMutex()
{
    dissolution();
}

int esDocMutex::construction()
{
    if (m_nCount.load() == 0)
    {
        zSectionLocker lock(this);
        if (!m_hWrite.load()) m_hWrite = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        if (!m_hRead.load()) m_hRead = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        // Writers may start; readers wait for the first write to end.
        if (HANDLE w = m_hWrite.load()) SetEvent(w);
    }
    return IsLiving();
}

void esDocMutex::dissolution()
{
    HANDLE events[2];
    {
        zSectionLocker lock(this);
        events[0] = m_hWrite.exchange(nullptr);
        events[1] = m_hRead.exchange(nullptr);
        // Signalled rather than pulsed: a writer that is just about to wait is released as
        // surely as one already waiting; later requests see the lock inert.
        for (HANDLE h : events)
            if (h) SetEvent(h);
    }
    // Closing destroys an event at once, so it waits for the writers still inside their wait
    // (readers wait only while holding the section, which they have left by now).
    while (m_nWaiting.load() > 0)
        std::this_thread::yield();
    for (HANDLE h : events)
        if (h) CloseHandle(h);
}

int esDocMutex::begin_production(int)
{
    if (!m_hWrite.load()) return 1;
    Enter();
    if (HANDLE r = m_hRead.load()) ResetEvent(r);
    if (m_nCount.load() < 0)
    {
        m_nCount--;
        Leave();
        return 1;
    }
    for (;;)
    {
        HANDLE w = m_hWrite.load();
        if (!w)
        {
            Leave();
            return 1;
        }
        // Counted before the section is left, so that dissolution keeps the event until the
        // wait is over.
        m_nWaiting++;
        Leave();
        const DWORD waited = WaitForSingleObject(w, INFINITE);
        m_nWaiting--;
        if (waited == WAIT_FAILED) return 0;
        Enter();
        // A reader that got in between the signal and this point must leave first.
        if (m_nCount.load() <= 0 || !m_hWrite.load())
        {
            m_nCount = m_nCount.load() <= 0 ? m_nCount.load() - 1 : m_nCount.load();
            break;
        }
    }
    Leave();
    return 1;
}

int esDocMutex::end_production(int)
{
    if (!m_hWrite.load()) return m_nCount.load() == 0 ? 1 : 0;
    Enter();
    if (m_nCount.load() < 0 && ++m_nCount == 0)
        if (HANDLE r = m_hRead.load()) SetEvent(r);
    int result = m_nCount.load() == 0 ? 1 : 0;
    Leave();
    return result;
}

int esDocMutex::begin_consumption(int)
{
    if (!m_hRead.load()) return 1;
    // Fast path: a writer holds, no waiting.
    if (m_nCount.load() < 0) return 0;
    zSectionLocker lock(this);
    if (m_nCount.load() < 0) return 0;
    HANDLE r = m_hRead.load();
    if (!r) return 1;
    // The section stays held during this short wait, so no writer slips in meanwhile.
    if (WaitForSingleObject(r, kReaderWaitMs) != WAIT_OBJECT_0) return 0;
    m_nCount++;
    if (HANDLE w = m_hWrite.load()) ResetEvent(w);
    return 1;
}

int esDocMutex::end_consumption(int)
{
    if (!m_hWrite.load()) return m_nCount.load() == 0 ? 1 : 0;
    Enter();
    if (m_nCount.load() > 0 && --m_nCount == 0)
        if (HANDLE w = m_hWrite.load()) SetEvent(w);
    int result = m_nCount.load() == 0 ? 1 : 0;
    Leave();
    return result;
}

int esDocMutex::is_safety(int w) const
{
    return w ? (m_nCount.load() < 0 ? 1 : 0) : (m_nCount.load() > 0 ? 1 : 0);
}

int esDocMutex::is_safety_ex(int w) const
{
    if (w) return (m_nCount.load() < 0 || !m_hWrite.load()) ? 1 : 0;
    return (m_nCount.load() > 0 || !m_hRead.load()) ? 1 : 0;
}

// ---------------------------------------------------------------- guards

esProduct::esProduct(esBaseDoc* doc, int tag) : esDocHold(doc, tag, 0)
{
    m_bLocked = m_pDoc->BeginProduction(tag);
}

esProduct::~esProduct()
{
    if (m_bLocked) m_pDoc->EndProduction(m_nTag);
}

esConsumpt::esConsumpt(esBaseDoc* doc, int tag) : esDocHold(doc, tag, 1)
{
    if (m_pDoc) m_bLocked = m_pDoc->BeginConsumption(tag);
}

esConsumpt::~esConsumpt()
{
    if (m_pDoc && m_bLocked) m_pDoc->EndConsumption(m_nTag);
}
