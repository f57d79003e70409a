// The lazily created recursive section, its guard and the mutex wrapper.
#include "base/zlock.h"

#include <condition_variable>
#include <mutex>
#include <new>

// ---------------------------------------------------------------- zSection

zSection::zSection() : m_pSection(nullptr), m_nEnterCount(0), m_dwOwner(0) {}

zSection::zSection(const zSection&) : zSection() {}

zSection& zSection::operator=(const zSection&)
{
    // Each section keeps its own lock object and state.
    return *this;
}

zSection::~zSection()
{
    CRITICAL_SECTION* cs = m_pSection.load(std::memory_order_acquire);
    if (cs)
    {
        DeleteCriticalSection(cs);
        delete cs;
    }
}

int zSection::CreateLock()
{
    if (m_pSection.load(std::memory_order_acquire)) return 1;
    // The first thread to publish its lock object wins; a loser drops its own. No process-wide
    // mutex: a kernel wait per section created cost every document open and close.
    CRITICAL_SECTION* cs = new (std::nothrow) CRITICAL_SECTION;
    if (!cs) return m_pSection.load(std::memory_order_acquire) ? 1 : 0;
    InitializeCriticalSection(cs);
    CRITICAL_SECTION* expected = nullptr;
    if (!m_pSection.compare_exchange_strong(expected, cs, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        DeleteCriticalSection(cs);
        delete cs;
    }
    return 1;
}

void zSection::Enter()
{
    if (!CreateLock()) return;
    EnterCriticalSection(m_pSection.load(std::memory_order_acquire));
    if (m_nEnterCount++ == 0) m_dwOwner.store(PlatformCurrentThreadId(), std::memory_order_relaxed);
}

int zSection::TryEnter()
{
    if (!CreateLock()) return 0;
    if (!TryEnterCriticalSection(m_pSection.load(std::memory_order_acquire))) return 0;
    if (m_nEnterCount++ == 0) m_dwOwner.store(PlatformCurrentThreadId(), std::memory_order_relaxed);
    return 1;
}

void zSection::Leave()
{
    CRITICAL_SECTION* cs = m_pSection.load(std::memory_order_acquire);
    if (!cs || m_dwOwner.load(std::memory_order_relaxed) != PlatformCurrentThreadId()) return;
    if (--m_nEnterCount == 0) m_dwOwner.store(0, std::memory_order_relaxed);
    LeaveCriticalSection(cs);
}

int zSection::IsEntered() const
{
    return m_dwOwner.load(std::memory_order_relaxed) == PlatformCurrentThreadId();
}

DWORD zSection::GetOwnThreadID() const
{
    return m_dwOwner.load(std::memory_order_relaxed);
}

int zSection::IsValid() const
{
    return m_pSection.load(std::memory_order_acquire) != nullptr;
}

// ---------------------------------------------------------------- zSectionLocker

zSectionLocker::zSectionLocker(zSection* section) : m_pSection(section)
{
    if (m_pSection) m_pSection->Enter();
}

zSectionLocker::~zSectionLocker()
{
    if (m_pSection) m_pSection->Leave();
}

void zSectionLocker::Unlock()
{
    if (m_pSection)
    {
        m_pSection->Leave();
        m_pSection = nullptr;
    }
}

// ---------------------------------------------------------------- zMutex

zMutex::zMutex() : m_hMutex(CreateMutexW(nullptr, FALSE, nullptr)) {}

zMutex::~zMutex()
{
    if (m_hMutex)
    {
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
}

int zMutex::Enter(DWORD milliseconds)
{
    if (!m_hMutex) return 0;
    DWORD r = WaitForSingleObject(m_hMutex, milliseconds);
    // An abandoned mutex is owned all the same.
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

void zMutex::Leave()
{
    if (m_hMutex) ReleaseMutex(m_hMutex);
}

// ---------------------------------------------------------------- zSociety

// The turn signals are flags tested under the mutex in the wait predicate, so neither a
// dissolution nor a turn that comes before its party starts waiting is ever lost.
struct zSociety::State
{
    std::mutex mutex;
    std::condition_variable changed;
    bool dissolved = true;
    bool production = false;
    bool consumption = false;
};

zSociety::zSociety() : m_pState(new State) {}

zSociety::~zSociety()
{
    delete m_pState;
}

void zSociety::construction()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        if (!m_pState->dissolved) return;
        m_pState->dissolved = false;
        m_pState->consumption = false;
        m_pState->production = true;
    }
    m_pState->changed.notify_all();
}

void zSociety::dissolution()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        if (m_pState->dissolved) return;
        m_pState->dissolved = true;
    }
    m_pState->changed.notify_all();
}

int zSociety::is_dissolutioned()
{
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    return m_pState->dissolved ? 1 : 0;
}

static int BeginTurn(std::mutex& mutex, std::condition_variable& changed, const bool& dissolved, bool& turn)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (dissolved) return 0;
    changed.wait(lock, [&] { return turn || dissolved; });
    if (dissolved) return 0;
    turn = false;
    return 1;
}

static int EndTurn(std::mutex& mutex, std::condition_variable& changed, bool& mine, bool& other)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        mine = false;
        other = true;
    }
    changed.notify_all();
    return 1;
}

int zSociety::begin_production()
{
    return BeginTurn(m_pState->mutex, m_pState->changed, m_pState->dissolved, m_pState->production);
}

int zSociety::end_production()
{
    return EndTurn(m_pState->mutex, m_pState->changed, m_pState->production, m_pState->consumption);
}

int zSociety::begin_consumption()
{
    return BeginTurn(m_pState->mutex, m_pState->changed, m_pState->dissolved, m_pState->consumption);
}

int zSociety::end_consumption()
{
    return EndTurn(m_pState->mutex, m_pState->changed, m_pState->consumption, m_pState->production);
}

// ---------------------------------------------------------------- opaque lock handles

zMutexHandle zApiCreateMutex()
{
    CRITICAL_SECTION* cs = new (std::nothrow) CRITICAL_SECTION;
    if (cs) InitializeCriticalSection(cs);
    return cs;
}

void zApiEnterMutex(zMutexHandle handle)
{
    if (handle) EnterCriticalSection(static_cast<CRITICAL_SECTION*>(handle));
}

int zApiTryEnterMutex(zMutexHandle handle)
{
    return handle && TryEnterCriticalSection(static_cast<CRITICAL_SECTION*>(handle)) ? 1 : 0;
}

void zApiLeaveMutex(zMutexHandle handle)
{
    if (handle) LeaveCriticalSection(static_cast<CRITICAL_SECTION*>(handle));
}

void zApiCloseMutex(zMutexHandle handle)
{
    if (!handle) return;
    auto* cs = static_cast<CRITICAL_SECTION*>(handle);
    DeleteCriticalSection(cs);
    delete cs;
}
