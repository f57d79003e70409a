// The calling thread's idle work and message handling.
#include "winidle.h"

namespace
{
template <typename Proc> struct Installed
{
    Proc proc = nullptr;
    void* context = nullptr;
};
// Each thread has its own slots, so no lock is needed, and a proc set on one thread is not seen by
// another.
thread_local Installed<PLATFORM_IDLE_PROC> t_idle;
thread_local Installed<PLATFORM_LOOP_MESSAGE_PROC> t_loopMessage;
} // namespace

void PlatformSetIdleProc(PLATFORM_IDLE_PROC proc, void* context)
{
    // Replaces the earlier pair whole; a null proc uninstalls it.
    t_idle = {proc, context};
}

BOOL PlatformRunIdle(LONG count)
{
    return t_idle.proc ? t_idle.proc(count, t_idle.context) : FALSE;
}

void PlatformSetLoopMessageProc(PLATFORM_LOOP_MESSAGE_PROC proc, void* context)
{
    t_loopMessage = {proc, context};
}

BOOL PlatformRunLoopMessage(MSG* msg)
{
    if (!t_loopMessage.proc) return FALSE;
    t_loopMessage.proc(msg, t_loopMessage.context);
    // TRUE means only that a proc was installed and called, whatever it did with the message.
    return TRUE;
}
