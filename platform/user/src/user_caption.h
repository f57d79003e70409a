#pragma once
// Internals of a top-level window's caption: its buttons (drawn, hit-tested, pressed), the
// system commands they and the keyboard ask for, and moving or sizing a window by the mouse
// where the screen's window manager does not.
//
// A press on a button or the start of a move tracks the mouse on the window's own thread: the
// window takes the capture, and the raw mouse input goes to the tracking (never to the window's
// procedure) until the left button comes up; Escape puts a moved or sized window back, and the
// capture going elsewhere leaves it where it stands. Nothing waits in a loop of its own, so a
// caller that injects the press and the release apart sees the same as a user.
#include "platform/user/src/user_internal.h"

namespace user
{
// The frame and caption metrics of a style, as the non-client area lays them out.
int FrameWidth(DWORD style, DWORD exStyle);
int CaptionHeight(DWORD exStyle);
bool HasCaption(DWORD style);

// The caption's buttons of a window whose caption is drawn: each with its glyph, the one
// being pressed sunken.
void DrawCaptionButtons(HWND hwnd, HDC hdc, DWORD style, DWORD exStyle, int windowWidth);
// The button under a point in window coordinates (0 when none).
LRESULT CaptionButtonAt(DWORD style, DWORD exStyle, int windowWidth, POINT inWindow);

// What DefWindowProc hands over: WM_SYSCOMMAND; a left press or double click in the non-client area; a
// system key (Alt+F4 asks the top-level window to close). TRUE when the message was theirs.
LRESULT SysCommand(HWND hwnd, WPARAM command, LPARAM lParam);
bool NcLeftPress(HWND hwnd, WPARAM hit, LPARAM screen, bool doubleClick);
bool SysKeyDown(HWND hwnd, WPARAM key, LPARAM lParam);

// Raw mouse input on its owner's thread while a caption press or a move is tracked: TRUE
// when the tracking took it (the message is then dropped).
bool TrackCaptionInput(const MSG& m);
// A key as it leaves the thread's queue: Escape ends a move or size and puts the window back
// (TRUE: the key was the tracking's and is dropped).
bool TrackCaptionKey(const MSG& m);
// The window lost the capture (DefWindowProc's WM_CAPTURECHANGED): its tracking ends there.
void TrackCaptureChanged(HWND hwnd);
// The same for a move or a left release the window layer made into a message before the
// tracking began (the input of a quick click is cooked together): DefWindowProc passes them.
bool TrackCookedInput(HWND hwnd, UINT message, LPARAM lParam);
} // namespace user
