// The frame clock.
#include "document/player/estimestamper.h"

#include <atomic>

#include "base/ztime.h"

namespace
{
// Turns readings of a microsecond clock into play time and a wait before each frame. Now measures
// from m_nStart, Tick compares that time with m_nNextFrame and leaves the wait in m_nWait, and
// TakeWait hands it over once. m_nWait doubles as a state: -1 is nothing scheduled, -2 a pending
// frame. Reset and Tick call Now with the lock already held, so the section must be re-entrant.
std::atomic<esTimeStamper::ClockSource> g_source{nullptr};
}

void esTimeStamper::SetClockSource(ClockSource source)
{
    g_source.store(source);
}

INT64 esTimeStamper::Read()
{
    ClockSource source = g_source.load();
    return source ? source() : zApiGetPcTimeUS();
}

INT64 esTimeStamper::Now()
{
    zSectionLocker lock(this);
    const INT64 now = Read();
    if (m_nStart < 0)
    {
        m_nStart = now;
        m_nElapsed = 0;
        return 0;
    }
    const INT64 elapsed = now - m_nStart;
    if (elapsed >= m_nElapsed)
        m_nElapsed = elapsed;
    else
    {
        // The clock went back: count one interval and start again from here.
        m_nElapsed += m_nInterval;
        // Shifting the start makes the next reading continue from the new elapsed time instead of
        // falling into this branch again.
        m_nStart = now - m_nElapsed;
    }
    return m_nElapsed;
}

void esTimeStamper::Reset()
{
    zSectionLocker lock(this);
    m_nWait = -1;
    m_nNextFrame = Now();
}

int esTimeStamper::Tick(int writing)
{
    zSectionLocker lock(this);
    const int pending = m_nWait == -2 ? 1 : 0;
    const INT64 now = Now();
    m_nWait = m_nNextFrame - now;
    int inkOnly = 0;
    if (m_nWait < 0)
        m_nWait = 0;
    else if (writing && m_nWait >= m_nInterval / 2)
    {
        // With the frame due at 33333 and now at 10000, the wait of 23333 becomes 6667;
        // m_nNextFrame stays, so the full frame keeps its slot.
        m_nWait -= m_nInterval / 2;
        inkOnly = 2;
    }
    if (!inkOnly)
    {
        // Due at 33333 but ticked at 50000: the start moves by 16667, elapsed returns to 33333 and
        // the next frame is due at 66666.
        if (now > m_nNextFrame)
        {
            // Late: animation time continues from the scheduled frame, not from the wall.
            m_nStart += now - m_nNextFrame;
            m_nElapsed = m_nNextFrame;
        }
        m_nNextFrame += m_nInterval;
    }
    return pending | inkOnly;
}

void esTimeStamper::SetPending(int pending)
{
    // When the lock is taken the mark is dropped and m_nWait keeps its value.
    if (!TryEnter()) return;
    m_nWait = pending ? -2 : -1;
    Leave();
}

INT64 esTimeStamper::TakeWait()
{
    zSectionLocker lock(this);
    const INT64 wait = m_nWait;
    if (wait < 0) return wait;
    m_nWait = -1;
    return wait / 1000;
}

INT64 esTimeStamper::NowMs()
{
    zSectionLocker lock(this);
    return (m_nNextFrame + m_nStart) / 1000;
}

INT64 esTimeStamper::GetWait()
{
    zSectionLocker lock(this);
    return m_nWait;
}

INT64 esTimeStamper::GetNextFrameTime()
{
    zSectionLocker lock(this);
    return m_nNextFrame;
}
