#pragma once
// Ours, not a Windows call: the idle work of a thread's message loop, so that code which pumps
// a queue by itself (the UI test driver, nested loops) can run the framework's idle work as the
// framework's own loop does. The framework's application object installs it on its thread.
#include "wintypes.h"

// Called with 0, 1, 2... while it answers TRUE (more to do) and the queue stays empty.
typedef BOOL(CALLBACK* PLATFORM_IDLE_PROC)(LONG count, void* context);

// Installs the calling thread's idle work (null removes it). The context is borrowed: it must
// outlive the installation.
void PlatformSetIdleProc(PLATFORM_IDLE_PROC proc, void* context);
// Runs the calling thread's idle work once with `count`; FALSE when there is none or it is done.
BOOL PlatformRunIdle(LONG count);
