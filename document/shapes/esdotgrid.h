#pragma once
// The background dot grid of a view: a tile of dots repeated over the visible area. This share
// is the grid as a view owns it; building and drawing the tile join with the grid's drawing.
#include <windows.h>

class esDotGrid
{
public:
    esDotGrid() = default;
    esDotGrid(const esDotGrid&) = delete;
    esDotGrid& operator=(const esDotGrid&) = delete;
    ~esDotGrid() = default;
};
