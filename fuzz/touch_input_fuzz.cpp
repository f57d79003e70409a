// Random bytes read as a stream of pointer samples (ids, positions, flags and times as a touch
// screen, a pen or the mouse may send them), passed through the input filter and fed to a
// gesture core the way the player feeds its touchable objects, with a frame's computation after
// each. Nothing may crash, run away or leave the filter's store beyond its slots; every sample
// the filter answers with is its own copy or the one given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "document/player/touch/escorebase.h"
#include "document/player/touch/esinputfilter.h"

namespace
{
// 12 bytes a sample: id (a small range, so that contacts meet again), x, y, flags, time step.
TOUCHPOINT SampleOf(const uint8_t* p, DWORD& clock)
{
    TOUCHPOINT s{};
    s.id = p[0] == 0xFF ? (DWORD)-1 : p[0] % 20;
    int16_t x, y;
    std::memcpy(&x, p + 1, 2);
    std::memcpy(&y, p + 3, 2);
    s.x = (float)x * 0.75f;
    s.y = (float)y * 0.75f;
    uint16_t flags;
    std::memcpy(&flags, p + 5, 2);
    s.flags = flags & 0x2F13;
    // Times mostly step forward, sometimes back, as several clocks do.
    const int step = (int)(int8_t)p[7];
    clock += (DWORD)step;
    s.time = clock;
    s.cx = (float)p[8];
    s.cy = (float)p[9];
    return s;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    esInputFilter::SetSharedEcho(0);
    esInputFilter filter;
    esCoreBase core;
    DWORD clock = 5000;
    for (size_t at = 0; at + 12 <= size; at += 12)
    {
        const TOUCHPOINT s = SampleOf(data + at, clock);
        const TOUCHPOINT* got = filter.OnInput(s);
        if (filter.GetCount() < 0 || filter.GetCount() > esInputFilter::kSlots) abort();
        // The core also takes what the filter drops: the scene feeds raw contacts to objects.
        const TOUCHPOINT& use = (data[at + 10] & 1) && got ? *got : s;
        switch (use.flags & 0xF00)
        {
        case 0x200: core.DownEvent(use); break;
        case 0x100: core.MoveEvent(use); break;
        case 0x300: core.UpEvent(use); break;
        default: break;
        }
        if (core.GetTochPointCount() > esCoreBase::kMaxContacts) abort();
        if (data[at + 11] & 1) core.CheckMovement();
        esObjTransfrom& moment = core.GetMoment();
        if (data[at + 11] & 2) moment.Start(1500, 1, 1);
        (void)moment.GetProgress();
        Gdiplus::Matrix m;
        moment.ApplyToMatrix(m, 0.5f, data[at + 11] & 4);
    }
    return 0;
}
