#pragma once
// <windows.h>: the one umbrella over the platform stand-ins, for the code above the platform layer.
// It gathers exactly these, from the stand-in that provides each (link the `windows` target to see it):
//   platform/win32   base types, error codes, text and code pages, synchronisation, system queries,
//                    files, memory, time, threads, module resources, the registry, INI files
//                    (winprofile.h), the system colours, the clipboard, the user-side queries, the
//                    input-focus state, our diagnostics line (windiag.h), our atomic save (winsave.h)
//                    and the thread's idle work (winidle.h);
//   platform/user    windows, classes, message queues, timers and painting (winwnd.h), keyboard
//                    and mouse input, activation and the caret (wininput.h), the input method
//                    under imm32's names (winimm.h), accelerator translation (winaccel.h), the
//                    standard controls (winctrl.h), dialogs and the dialog manager (windlg.h), the MDI client
//                    (winmdi.h), the file dialogs (wincommdlg.h), the
//                    common controls and image lists (wincommctl.h), dropped files (shellapi.h),
//                    finding windows and the single-instance hand-over (winfindwnd.h), the theme
//                    stand-in (uxtheme.h);
//   platform/gdi     device contexts, GDI objects, bitmaps and DIB sections, metafiles, gradient
//                    fills and the system colours' brushes (wingdi_fill.h), classic 3-D frames
//                    (wingdi_frame.h).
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
#include "winreg.h"
#include "winprofile.h"
#include "winsyscolor.h"
#include "winclipfmt.h"
#include "winicon.h"
#include "windiag.h"
#include "winsave.h"
#include "winsound.h"
#include "wingdi.h"
#include "wingdi_metafile.h"
#include "wingdi_fill.h"
#include "wingdi_frame.h"
#include "winwnd.h"
#include "wininput.h"
#include "winimm.h"
#include "winaccel.h"
#include "winidle.h"
#include "winctrl.h"
#include "windlg.h"
#include "winmdi.h"
#include "wincommdlg.h"
#include "wincommctl.h"
#include "shellapi.h"
#include "winfindwnd.h"
#include "uxtheme.h"
// Display modes of the screen.
#include "windisplay.h"
