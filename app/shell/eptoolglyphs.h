#pragma once
// The drawing tools' own small pictures, for the line and rectangle tools while no icon set
// gives them one: without a picture their toolbar buttons, which show no caption, would be
// blank. Drawn once in the button image list's grid (16 x 16 cells), in the dark grey of the
// icon sets' line art; the list recolours them for the current style like every set.
//
// EpBindToolGlyphs registers the set with the framework's image list (which owns and deletes it
// at clean-up) and gives the two commands' descriptions its pictures; a description that already
// has a small picture keeps it. User-interface thread only.
#include <windows.h>

// The commands that received a picture (0, 1 or 2); -1 when the set could not be registered.
int EpBindToolGlyphs();
