#pragma once
// Ours, not a Windows call: the idle work and the message handling of a thread's message loop,
// so that code which pumps a queue by itself (the UI test driver, nested loops) runs the
// framework's idle work and hands each message the framework's pre-translation as the
// framework's own loop does. The framework's application object installs both on its thread.
#include "wintypes.h"

struct MSG;

// Called with 0, 1, 2... while it answers TRUE (more to do) and the queue stays empty.
typedef BOOL(CALLBACK* PLATFORM_IDLE_PROC)(LONG count, void* context);

// Installs the calling thread's idle work (null removes it). The context is borrowed: it must
// outlive the installation.
void PlatformSetIdleProc(PLATFORM_IDLE_PROC proc, void* context);
// Runs the calling thread's idle work once with `count`; FALSE when there is none or it is done.
BOOL PlatformRunIdle(LONG count);

// What the thread's loop does with a message it removed from the queue: pre-translation
// (accelerators, dialog keys, the windows' own filters), then TranslateMessage and
// DispatchMessageW unless that consumed it.
typedef void(CALLBACK* PLATFORM_LOOP_MESSAGE_PROC)(MSG* msg, void* context);

// Installs the calling thread's message handling (null removes it). The context is borrowed: it
// must outlive the installation.
void PlatformSetLoopMessageProc(PLATFORM_LOOP_MESSAGE_PROC proc, void* context);
// Hands the message to the calling thread's message handling; FALSE when there is none (the
// message is untouched: translating and dispatching it is the caller's).
BOOL PlatformRunLoopMessage(MSG* msg);
