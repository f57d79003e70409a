#pragma once
// What the resource panel learns of a drag out of a view: its kind, kept for the panel's drop
// handling (the panel keeps no dragged item names of its own yet, so there are none to clear).
#include <windows.h>

void epSetResourceDragKind(int kind);
int epGetResourceDragKind();
