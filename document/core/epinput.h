#pragma once
// Input polling, waiting and easing for long-running and interactive code: a drag that wants to
// know whether the mouse moved, a slideshow step that waits for a click or a touch, frame-exact
// delays on the performance counter, easing curves for animations, snapping to a grid step and
// the calendar questions of date fields.
//
// Everything here belongs to the thread whose message queue it looks at. The message-pump
// switch of epDoEvent and the position epMonitorMouseState remembers are process-wide and meant
// for the user-interface thread only. Polls yield the processor between looks; epDelayFrame
// spins on purpose.
#include <windows.h>

// ---------------------------------------------------------------- message queue and input

// Mode 1 switches the pump on (for good) and returns 1. Any other mode pumps every pending
// message of the thread while the pump is on (1), and does nothing before that (0).
int epDoEvent(int mode);
// Looks for a pending mouse-button message without removing it.
void epRemoveMouseMessage();
// Polls up to 200 ms for a pending message of a kind (0 left button, 1 touch, 2 pointer):
// 1 as soon as one is pending (it stays in the queue), else 0.
int epPeekPointerMessage(int kind);
// Polls up to timeout ms for a pending mouse-button message, or a non-client button message when
// nonClient is set; 1 when one is pending.
int epPeekMouseMessage(DWORD timeout, int nonClient);
// Polls up to timeout ms for any pending mouse message and returns its number, 0 for none.
UINT epPeekMouseMessageEx(DWORD timeout);
// One step of a loop that follows the mouse while vkey is held: 0 released (one pending mouse
// message is taken away), 1 moved, 2 not moved (after a short wait, or a pump when pump is set).
// vkey 0 starts over: the next step with the key held counts as a move.
UINT epMonitorMouseState(UINT vkey, int pump);
// Shift, Ctrl and Alt as drag-and-drop key-state bits: 4, 8 and 0x20.
UINT GetMouseFlags();
// 0x8000 while the key is down, else 0.
int IsKeyDown(int vkey);
// Moves the focus to the next control with a Tab press to the program's own focus window;
// nothing while Shift is down. Nothing reaches other programs.
void NextFocus();
// The width of a drop-down button: the scroll thumb's height plus 3.
int epGetComboBoxWidth();

// ---------------------------------------------------------------- clock and waiting

INT64 epGetCurQuadPart();
// Seconds since an arbitrary origin.
double epGetCurrentMoment();
// Sleeps until `seconds` after the counter value start (0: now), ending within the last
// millisecond, and returns the counter value read last.
INT64 epDelay(double seconds, INT64 start);
// Spins until the frame number since start (frames of frameTime seconds) exceeds frame, and
// returns that frame number.
int epDelayFrame(double frameTime, INT64 start, int frame);

// ---------------------------------------------------------------- easing, rounding, calendar

// 1 - (1 - t)^3: a fast start and a slow end (t is not clamped).
float epQuickToSlow(float t);
// t clamped to [0, 1]; the cosine ease-in-out with cosine set, else the cubic one.
float epSlowQuickSlow(float t, int cosine);
// The height at t of a jump arc between the levels a and b.
float epGetJumpScale(float a, float b, float t);
// v / step to the nearest integer, ties toward zero, for either sign of step. A zero step gives 0;
// a quotient beyond the int range gives the nearest end of it.
int epRound(double v, double step);
// Days of the month; 0 for a year outside 1 to 9999 or a month outside 1 to 12.
int epMonthDays(int year, int month);
// 1 Sunday to 7 Saturday; 0 for a date that does not exist.
int epWeekDay(int year, int month, int day);
