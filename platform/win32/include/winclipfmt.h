#pragma once
// The clipboard: registered format names, and one in-process clipboard shared by every thread.
//
// The clipboard owns what it is given: SetClipboardData takes a GlobalAlloc block and frees it
// when the data is replaced or emptied, and GetClipboardData lends blocks that stay the
// clipboard's. Text moves between CF_UNICODETEXT and CF_TEXT: asking for the one that was not
// put there converts the other, CF_TEXT in the ANSI code page (GetACP). A display back end that
// bridges the screen's clipboard does so behind the store, not here.
#include "wintypes.h"

// The format number of name: from 0xC000 up, the same for every name that differs only in
// case; 0 for a null or empty name (ERROR_INVALID_PARAMETER) or when the range is used up.
UINT WINAPI RegisterClipboardFormatW(LPCWSTR formatName);
#define RegisterClipboardFormat RegisterClipboardFormatW
// Window message names share the numbers of the registered formats, as on Windows.
inline UINT WINAPI RegisterWindowMessageW(LPCWSTR name)
{
    return RegisterClipboardFormatW(name);
}
#define RegisterWindowMessage RegisterWindowMessageW
// The name of a registered format (its length), 0 for a standard or unknown format.
int WINAPI GetClipboardFormatNameW(UINT format, LPWSTR name, int maxCount);
#define GetClipboardFormatName GetClipboardFormatNameW

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_DIBV5 17

#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

// One thread at a time has the clipboard open: FALSE (ERROR_ACCESS_DENIED) while another thread
// has it. hwnd (may be null) becomes the owner on EmptyClipboard.
BOOL WINAPI OpenClipboard(HWND hwnd);
BOOL WINAPI CloseClipboard();
// Frees every block and makes the opener's window the owner; FALSE (ERROR_CLIPBOARD_NOT_OPEN)
// when the calling thread has not opened the clipboard.
BOOL WINAPI EmptyClipboard();
// Takes ownership of the block and returns it; null (ERROR_CLIPBOARD_NOT_OPEN) when not open,
// (ERROR_INVALID_PARAMETER) for a null block or format 0: data rendered later is not offered
// here. The caller must not free or use the block afterwards.
HANDLE WINAPI SetClipboardData(UINT format, HANDLE data);
// The clipboard's block for the format (borrowed; valid until the clipboard changes), null when
// absent or not open.
HANDLE WINAPI GetClipboardData(UINT format);
BOOL WINAPI IsClipboardFormatAvailable(UINT format);
int WINAPI CountClipboardFormats();
// The format after `format` (0 starts), in the order they were set; 0 after the last.
UINT WINAPI EnumClipboardFormats(UINT format);
HWND WINAPI GetClipboardOwner();
HWND WINAPI GetOpenClipboardWindow();
// Grows by one on every change of the contents.
DWORD WINAPI GetClipboardSequenceNumber();

// ---------------------------------------------------------------- viewers (the window layer's)

#define WM_DRAWCLIPBOARD 0x0308
#define WM_CHANGECBCHAIN 0x030D
#define WM_CLIPBOARDUPDATE 0x031D

// The viewer chain: the newest viewer gets WM_DRAWCLIPBOARD (sent) after each change of the
// contents, in this process or by another client of the screen, and passes it on to the viewer
// SetClipboardViewer returned to it. Returns the viewer that was first before.
HWND WINAPI SetClipboardViewer(HWND viewer);
HWND WINAPI GetClipboardViewer();
// Takes `remove` out of the chain: the first viewer gets WM_CHANGECBCHAIN (remove, next) unless
// `remove` was first, in which case `next` becomes first.
BOOL WINAPI ChangeClipboardChain(HWND remove, HWND next);
// Listeners get WM_CLIPBOARDUPDATE (posted) after each change; FALSE for a dead window or one
// that listens already.
BOOL WINAPI AddClipboardFormatListener(HWND hwnd);
BOOL WINAPI RemoveClipboardFormatListener(HWND hwnd);
