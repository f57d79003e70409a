#pragma once
// Bitmap resources: the user side's LoadBitmapW over the module resource table.
#include "wingdi.h"

// A device-dependent bitmap made from the module's RT_BITMAP resource (a packed DIB: header,
// colour table, rows); null when the module has no such resource or its bytes are not a DIB
// this stand-in reads. The caller deletes the bitmap.
HBITMAP WINAPI LoadBitmapW(HINSTANCE instance, LPCWSTR name);
