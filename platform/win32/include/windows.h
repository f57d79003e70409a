#pragma once
// The Windows services this program stands on, as provided by the platform layer.
#include "wintypes.h"
#include "wintext.h"
#include "winsync.h"
#include "winsys.h"
#include "winfile.h"
#include "winmem.h"
#include "wintime.h"
#include "winthread.h"
#include "winuser.h"
