#pragma once
// The framework's free `wq` helpers that do not draw: file tests with optional information
// boxes, path splitting, file-name checks, the Gregorian calendar, plane geometry, the system
// version word, the drop-button width and the registered top-level frame.
//
// Paths are Windows paths; both '\' and '/' separate folders, since the program's paths come
// from stored documents (backslashes) as well as from this system (slashes). The file tests
// never raise; their messages are information boxes shown only when the caller asks.
// Everything here runs on the user-interface thread.
#include <afxwin.h>
#include "base/zstring.h"

// 1 when the path's status can be read, else 0 (message 2533 when asked).
int wqFileExist(const WCHAR* path, BOOL showMessage);
// 1 for a read-only file and for a path whose status cannot be read (so a caller about to
// write treats it as not writable); message 2534 only for an existing read-only file.
int wqFileReadOnly(const WCHAR* path, BOOL showMessage);
// 1 when the file was deleted; else 0 (message 2536 when asked).
int wqFileDelete(const WCHAR* path, BOOL showMessage);
// Renames folder + oldName to folder + newName (joined as they stand; names may carry their
// extensions): 0 done, 1 no source, 2 the target exists (also when it appears meanwhile: nothing
// is ever replaced), 3 a new name that would leave the folder (a separator, "." or "..": nothing
// moves) or a target missing afterwards. Other failures of the rename raise CFileException.
DWORD wqFileRename(const WCHAR* folder, const WCHAR* oldName, const WCHAR* newName);
// 1 when the name is usable as a base name (no extension, under 256 characters); a name with a
// forbidden character shows message 2540 when asked.
int wqIsValidFileName(const WCHAR* name, BOOL showMessage);
// Everything up to and including the last separator; empty when there is none.
zwstr wqGetPath(const WCHAR* path);
// 1 with the folder (separator included) and the name; 0 with both untouched without a separator.
int wqGetPathAndFileName(const WCHAR* path, zwstr& folder, zwstr& name);

// Days in the month; 0 for a year outside 1..9999 or a month outside 1..12.
int wqMonthDays(int year, int month);
// 1 (Sunday) to 7 (Saturday); 0 for an invalid date.
int wqWeekDay(int year, int month, int day);

// Radians in [0, 2*pi): the turn that brings the ray centre->first onto centre->second.
double wqGetAngle(POINT centre, POINT first, POINT second);
// The point turned by `angle` about the centre, each coordinate truncated toward zero.
void wqRotate(double angle, POINT centre, POINT point, POINT* out);
// 1 when the point lies inside the polygon (even-odd, a ray towards larger x); 0 for fewer
// than three vertices.
int wqIsPtInGon(POINT point, const POINT* vertices, int count);

// (major << 16) | minor of the running system, worked out once.
DWORD wqGetWinVersion();
// The width of a drop button: the scroll-thumb height plus one border.
int wqGetComboBoxWidth();
// The drop button of an edit field in screen coordinates: the window's right end, a drop button
// wide, inside a border of 2 above, below and on the right.
RECT wqGetDropButtonRect(const CWnd* wnd);

// The registered frame when one is set, else the window's own top-level frame (null for none).
CFrameWnd* wqGetTopLevelFrame(const CWnd* wnd);
// Registers the frame (borrowed; null clears it).
void wqSetTopLevelFrame(CFrameWnd* frame);
