#pragma once
// The rows of the visual manager's picture sheet: one painter each, drawn into a cell of the
// given size in every style. Add a painter by adding a row to vmsheet_rows.cpp.
#include <windows.h>
#include <functional>
#include <vector>
#include "base/zgeometry.h"

class CDC;
class xVisualManager;

namespace vmsheet
{
struct Painter
{
    const char* name;
    int width, height;
    // Paints into rect (the cell, less its margin) on a white cell.
    std::function<void(xVisualManager* vm, CDC* dc, const zRect& rect)> paint;
};

const std::vector<Painter>& Painters();
} // namespace vmsheet
