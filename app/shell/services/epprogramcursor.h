#pragma once
// The program's numbered cursors (drawn from their pictures at build time) for the windows that
// stand below the document view: the view's layer, which keeps the cursor set, hands its loader
// over when it loads. User-interface thread only.
#include <windows.h>

using epCursorLoader = HCURSOR (*)(int id);

void epSetProgramCursorLoader(epCursorLoader loader);
// The numbered cursor; the standard arrow without a loader or without that picture.
HCURSOR epLoadProgramCursor(int id);
