#pragma once
// The system commands (WM_SYSCOMMAND's wParam) and what a top-level window's caption carries.
// The low four bits of a system command are the system's own: compare `wParam & 0xFFF0`. A
// caption press asks SC_MOVE or SC_SIZE with the hit-test code (or sizing edge) in them.
// Included by name, not through windows.h, so that few units see it.
#include "platform/win32/include/wintypes.h"

#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// The sizing edges SC_SIZE carries in its low bits.
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8

// Our own (not a platform API): the caption's buttons of a top-level window with that
// style, extended style and window width, in window coordinates, right to left (close, then
// maximise or restore, then minimise): how many there are (at most 3). `hits` gets each
// button's hit-test code (HTCLOSE, HTMAXBUTTON, HTMINBUTTON). A window with WS_SYSMENU in its
// caption has a close button; WS_MINIMIZEBOX or WS_MAXIMIZEBOX add the other two (a tool
// window has none of them).
int PlatformCaptionButtons(DWORD style, DWORD exStyle, int windowWidth, RECT rects[3], LONG_PTR hits[3]);
