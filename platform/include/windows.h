#pragma once
// <windows.h>: the one umbrella over the platform stand-ins, for the code above the platform layer.
// It gathers exactly these, from the stand-in that provides each (link the `windows` target to see it):
//   platform/win32   base types, error codes, text and code pages, synchronisation, system queries,
//                    files, memory, time, threads, module resources, the system colours, clipboard format names, the
//                    user-side queries, the input-focus state, our diagnostics line (windiag.h) and
//                    our atomic save (winsave.h);
//   platform/win32/user  windows, classes, message queues, timers and painting (winwnd.h), keyboard
//                    and mouse input, activation and the caret (wininput.h), the input method
//                    under imm32's names (winimm.h), dropped files (shellapi.h), finding windows
//                    and the single-instance hand-over (winfindwnd.h);
//   platform/gdi     device contexts, GDI objects, bitmaps and DIB sections, metafiles.
// A stand-in gathered here includes the narrow headers (wintypes.h, wingdi.h...) it needs, so that
// it never depends on itself or on a later one through this header.
#include "wintypes.h"
#include "winerror.h"
#include "wintext.h"
#include "winsync.h"
#include "winsys.h"
#include "winfile.h"
#include "winmem.h"
#include "wintime.h"
#include "winthread.h"
#include "winuser.h"
#include "winfocus.h"
#include "winresource.h"
#include "winsyscolor.h"
#include "winclipfmt.h"
#include "windiag.h"
#include "winsave.h"
#include "wingdi.h"
#include "wingdi_metafile.h"
#include "winwnd.h"
#include "wininput.h"
#include "winimm.h"
#include "shellapi.h"
#include "winfindwnd.h"
