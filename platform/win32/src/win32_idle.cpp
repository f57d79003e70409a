// The calling thread's idle work.
#include "winidle.h"

namespace
{
struct IdleWork
{
    PLATFORM_IDLE_PROC proc = nullptr;
    void* context = nullptr;
};
thread_local IdleWork t_idle;
} // namespace

void PlatformSetIdleProc(PLATFORM_IDLE_PROC proc, void* context)
{
    t_idle = IdleWork{proc, context};
}

BOOL PlatformRunIdle(LONG count)
{
    return t_idle.proc ? t_idle.proc(count, t_idle.context) : FALSE;
}
