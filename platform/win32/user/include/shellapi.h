#pragma once
// Files dropped on a window from outside the program: DragAcceptFiles marks the window
// (WS_EX_ACCEPTFILES), a drop arrives as WM_DROPFILES with an HDROP that the window reads
// with DragQueryFileW and gives back with DragFinish. W names only.
#include "wintypes.h"
#include "winuser.h"

#include <string>
#include <vector>

#define WM_DROPFILES 0x0233
#define WS_EX_ACCEPTFILES 0x00000010L

DECLARE_HANDLE(HDROP);

void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFFFFFF: the number of files. Otherwise copies the file's path (cut to the
// buffer, always terminated) and returns its length without the terminator; with a null
// buffer, only the length. 0 for an unknown drop or index.
UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
#define DragQueryFile DragQueryFileW
// Where the drop happened, in the window's client coordinates; TRUE when in its client area.
BOOL WINAPI DragQueryPoint(HDROP drop, POINT* point);
void WINAPI DragFinish(HDROP drop);

// Ours: a drop for WM_DROPFILES, owned by whoever receives the message (DragFinish frees it).
HDROP PlatformCreateDrop(const std::vector<std::u16string>& files, POINT clientPoint, BOOL inClient);
// Ours: the window that takes files dropped at a screen point: the window there or its
// nearest ancestor marked with DragAcceptFiles (null when none is).
HWND PlatformDropTargetAt(POINT screen);
