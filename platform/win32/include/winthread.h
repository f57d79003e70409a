#pragma once
// Threads and processes as the program sees them: creation, ids, priority and affinity.
// A thread handle is a kernel object (winsync.h) that is signalled when the thread ends, so
// WaitForSingleObject on it waits for the end; CloseHandle never stops the thread. There is no
// TerminateThread: threads of this program stop cooperatively.
#include "wintypes.h"
#include "winsync.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);
typedef LPTHREAD_START_ROUTINE PTHREAD_START_ROUTINE;
typedef DWORD_PTR* PDWORD_PTR;

#define CREATE_SUSPENDED 0x00000004
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x00010000
#define STILL_ACTIVE 259

#define THREAD_PRIORITY_IDLE (-15)
#define THREAD_PRIORITY_LOWEST (-2)
#define THREAD_PRIORITY_BELOW_NORMAL (-1)
#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1
#define THREAD_PRIORITY_HIGHEST 2
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// Starts the thread at once (CREATE_SUSPENDED is refused with ERROR_NOT_SUPPORTED). A stack
// size of 0 takes the default. threadId, when given, receives the new thread's id.
HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                           LPVOID parameter, DWORD flags, LPDWORD threadId);
// STILL_ACTIVE while it runs, then the routine's result.
BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD WINAPI GetThreadId(HANDLE thread);
DWORD WINAPI GetCurrentThreadId();
// A pseudo handle that means the calling thread where a thread is asked for (it is not a
// kernel object and need not be closed).
HANDLE WINAPI GetCurrentThread();
DWORD WINAPI GetCurrentProcessId();
// A pseudo handle that means the calling process.
HANDLE WINAPI GetCurrentProcess();

// Priorities are recorded per thread and mapped onto the thread's nice value where the system
// allows it; a refused change of scheduling still records the value (the program only ever
// reads back what it set). THREAD_PRIORITY_ERROR_RETURN for a handle that is not a thread.
BOOL WINAPI SetThreadPriority(HANDLE thread, int priority);
int WINAPI GetThreadPriority(HANDLE thread);

// Affinity masks name logical processors 0-63. The process mask is the calling process's
// allowed processors; PlatformSetProcessAffinityMaskForTest replaces what that reports (0
// restores the system's answer), so that tests can model other machines.
BOOL WINAPI GetProcessAffinityMask(HANDLE process, PDWORD_PTR processMask, PDWORD_PTR systemMask);
// The thread's previous mask, or 0 on failure (an empty mask, or processors outside the
// process's mask: ERROR_INVALID_PARAMETER).
DWORD_PTR WINAPI SetThreadAffinityMask(HANDLE thread, DWORD_PTR mask);
void PlatformSetProcessAffinityMaskForTest(DWORD_PTR mask);

// Hands the name to the system (the first 15 bytes of its UTF-8 form) for debuggers.
HRESULT WINAPI SetThreadDescription(HANDLE thread, PCWSTR description);
