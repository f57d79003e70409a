#pragma once
// The slideshow's frame clock: 30 frames a second in microseconds of the PC clock.
//
// The Player thread ticks it once per frame and learns how long the Renderer thread must wait
// before presenting; the Renderer thread takes that wait. Play time never runs backwards: a
// clock that steps back counts as one interval, and a stall does not make animations jump (the
// start time moves forward by the lateness). The stamper locks itself; SetPending only tries the
// lock, so that a render never blocks on a tick.
#include <wintypes.h>

#include "base/zlock.h"
#include "base/znocopy.h"

class esTimeStamper : public zSection
{
public:
    static constexpr INT64 kInterval = 33333;

    esTimeStamper() = default;
    Z_NO_COPY(esTimeStamper);

    // The elapsed play time in microseconds; never decreases.
    INT64 Now();
    // Nothing scheduled; the next frame is due now.
    void Reset();
    // Schedules the next frame: bit 0 a rendered frame was pending, bit 1 an ink-only tick.
    int Tick(int writing);
    // -2 (a rendered frame waits for its present slot) or -1, when the lock is free.
    void SetPending(int pending);
    // The wait in milliseconds (then nothing is scheduled), or -1 / -2 unchanged.
    INT64 TakeWait();
    // A millisecond clock that moves one frame per tick.
    INT64 NowMs();

    INT64 GetWait();
    INT64 GetNextFrameTime();

    // Ours, for tests: where the readings come from (null: the PC clock).
    typedef INT64 (*ClockSource)();
    static void SetClockSource(ClockSource source);

private:
    INT64 Read();

    INT64 m_nInterval = kInterval;
    INT64 m_nNextFrame = 0;
    INT64 m_nWait = -1;
    INT64 m_nStart = -1;
    INT64 m_nElapsed = 0;
};
