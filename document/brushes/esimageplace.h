#pragma once
// Picture placement shared by the canvas's picture handle and the picture brushes.
#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"

class esDtImg;

// Size in document units (400 a millimetre) at the picture's resolution (96 dpi when it has
// none); 4000 x 4000 without a picture.
zSize esPictureLogicalSize(esDtImg* picture);
// Places the picture in a frame by fit 1 fill, 2 fit, 3 left, 4 right, 5 top, 6 bottom, 7 actual
// size (the pixel size with pixelSize, else the logical size): src in picture pixels, dest
// narrowed. 0, nothing changed, for another fit, an empty frame or no picture.
int esPicturePlace(esDtImg* picture, Gdiplus::RectF& dest, Gdiplus::RectF& src, int fit, int pixelSize);
// The part r of a bitmap as a new picture (reference count 0) in the picture's format; the
// picture itself when r, clamped to it, is all of it, empty, or for a metafile.
esDtImg* esPictureClip(esDtImg* picture, const RECT* r);
