#pragma once
// The multiple-document client: the "MDIClient" class, a child of the frame that holds the
// document windows (MDI children), activates one of them at a time, keeps them maximised
// together, and cycles through them. A frame passes what it does not handle to DefFrameProcW,
// a child to DefMDIChildProcW, which keep the client informed.
//
// Children are made by WM_MDICREATE (never by CreateWindowExW directly): their CREATESTRUCT's
// lpCreateParams is the MDICREATESTRUCTW, whose lParam carries the caller's data. Activation
// sends WM_MDIACTIVATE to the child losing it and to the one gaining it (wParam the one losing,
// lParam the one gaining). There are no menus here, so the window menu is never changed.
#include "platform/user/include/winwnd.h"

#define WM_CHILDACTIVATE 0x0022
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_MDIREFRESHMENU 0x0234

#define WS_EX_MDICHILD 0x00000040L
#define MDIS_ALLCHILDSTYLES 0x0001
#define MDITILE_VERTICAL 0x0000
#define MDITILE_HORIZONTAL 0x0001

#define WC_MDICLIENTW u"MDIClient"

// The client's creation data (CREATESTRUCT::lpCreateParams). The window menu is kept but
// unused; children get control ids from idFirstChild on.
struct CLIENTCREATESTRUCT
{
    HANDLE hWindowMenu;
    UINT idFirstChild;
};
typedef CLIENTCREATESTRUCT* LPCLIENTCREATESTRUCT;

struct MDICREATESTRUCTW
{
    LPCWSTR szClass;
    LPCWSTR szTitle;
    HANDLE hOwner;
    int x, y, cx, cy; // CW_USEDEFAULT: the client's next cascade place and size
    DWORD style;
    LPARAM lParam;
};
typedef MDICREATESTRUCTW* LPMDICREATESTRUCTW;
#define MDICREATESTRUCT MDICREATESTRUCTW

// The frame's default: WM_SIZE fills the frame's client area with the client window, the focus
// goes on to the client (and from there to the active child).
LRESULT WINAPI DefFrameProcW(HWND frame, HWND client, UINT msg, WPARAM wParam, LPARAM lParam);
// The child's default: a click or WM_CHILDACTIVATE activates it, its destruction lets the
// client activate the next child.
LRESULT WINAPI DefMDIChildProcW(HWND child, UINT msg, WPARAM wParam, LPARAM lParam);
// Ctrl+F6 (next child) and Ctrl+F4 (close the active child) for the client; TRUE when used.
BOOL WINAPI TranslateMDISysAccel(HWND client, LPMSG msg);
#define DefFrameProc DefFrameProcW
#define DefMDIChildProc DefMDIChildProcW
