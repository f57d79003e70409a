#pragma once
// GDI+ stand-in over cairo, FreeType, HarfBuzz, fontconfig and the picture codecs.
// The classes (Gdiplus::Graphics, Pen, Brush...) and the flat Gdip* functions over them.
#include <windows.h>

#include "gdiplus_types.h"
#include "gdiplus_matrix.h"
#include "gdiplus_path.h"
#include "gdiplus_brush.h"
#include "gdiplus_image.h"
#include "gdiplus_text.h"
#include "gdiplus_graphics.h"
#include "gdiplus_flat.h"
