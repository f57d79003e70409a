#pragma once
// Global and local memory: fixed blocks and movable blocks behind handles, the form in which
// the clipboard and OLE hand data over.
#include "wintypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// A fixed block's handle is its address; a movable block's handle is not, and GlobalLock
// gives the address. Every function checks the handle: a handle that is not a live block
// fails (ERROR_INVALID_HANDLE) instead of touching memory. A block of 0 bytes is valid and
// locks to null, as on Windows.
HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes);
// Resizes keeping the contents (GMEM_ZEROINIT clears what grows). A movable block may move;
// a fixed block moves only with GMEM_MOVEABLE, and returns the new handle. With GMEM_MODIFY
// only the flags change. Null on failure, the old block untouched.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT flags);
// Null when freed; the handle itself on failure.
HGLOBAL WINAPI GlobalFree(HGLOBAL handle);
LPVOID WINAPI GlobalLock(HGLOBAL handle);
// TRUE while the block is still locked after this call; FALSE with NO_ERROR when the last
// lock was released, FALSE with ERROR_NOT_LOCKED when it was not locked.
BOOL WINAPI GlobalUnlock(HGLOBAL handle);
// The block's size (0 for a bad handle).
SIZE_T WINAPI GlobalSize(HGLOBAL handle);
// The lock count in the low byte; GMEM_INVALID_HANDLE for a bad handle.
UINT WINAPI GlobalFlags(HGLOBAL handle);
// The handle of the block that holds the address (GlobalLock's result or a fixed block).
HGLOBAL WINAPI GlobalHandle(LPCVOID memory);

// The local heap is the same heap.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL WINAPI LocalReAlloc(HLOCAL handle, SIZE_T bytes, UINT flags);
HLOCAL WINAPI LocalFree(HLOCAL handle);
LPVOID WINAPI LocalLock(HLOCAL handle);
BOOL WINAPI LocalUnlock(HLOCAL handle);
SIZE_T WINAPI LocalSize(HLOCAL handle);
