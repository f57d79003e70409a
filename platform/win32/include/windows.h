#pragma once
// The Windows services this program stands on, as provided by the platform layer.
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
#include "winclipfmt.h"
#include "winfocus.h"
#include "winresource.h"
// GDI is its own stand-in (platform/gdi); present for every library above the platform.
#if __has_include("wingdi.h")
#include "wingdi.h"
#endif
