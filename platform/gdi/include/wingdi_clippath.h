#pragma once
// Clipping to a GDI path: the closed path of a device context (BeginPath ... EndPath) as a
// region of the pixels whose centres it holds under the context's fill mode (alternate: nested
// figures leave rings). Included where it is used, beside <windows.h>.
#include "wingdi_path.h"

// The region (the caller deletes it); the path is dropped. Null without a closed path.
HRGN WINAPI PathToRegion(HDC hdc);
// Combines the clip with that region in the mode (RGN_AND, RGN_COPY...); the path is dropped.
// FALSE without a closed path.
BOOL WINAPI SelectClipPath(HDC hdc, int mode);
