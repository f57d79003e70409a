#pragma once
// The 32-bit DIB most of the program draws into and reads back: BI_RGB, B, G, R, A bytes a
// pixel, rows top-down unless asked otherwise (a top-down section is drawn on in place).
#include "wingdi.h"

// The header of a 32-bit BI_RGB DIB of that size, for CreateDIBSection, GetDIBits or
// StretchDIBits; top-down unless `topDown` is FALSE.
BITMAPINFO GdiInfo32(int width, int height, BOOL topDown = TRUE);
// A 32-bit DIB section of that size (zeroed) for `hdc` (null: the screen), top-down unless
// `topDown` is FALSE; its memory in *bits when given. Null when none can be made.
HBITMAP GdiCreateDib32(int width, int height, void** bits = nullptr, HDC hdc = nullptr, BOOL topDown = TRUE);
