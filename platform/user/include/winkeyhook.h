#pragma once
// The key record of a low-level keyboard hook. No desktop-wide hook exists here (see
// WH_KEYBOARD_LL in winwnd.h): a program that filters its own keys builds the record from the
// key message, so that code written for the hook reads the same. Included by name, not through
// windows.h.
#include "platform/win32/include/wintypes.h"

typedef struct tagKBDLLHOOKSTRUCT
{
    DWORD vkCode;
    DWORD scanCode;
    DWORD flags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
} KBDLLHOOKSTRUCT, *PKBDLLHOOKSTRUCT;

#define LLKHF_EXTENDED 0x01
#define LLKHF_ALTDOWN 0x20
#define LLKHF_UP 0x80
