#pragma once
// The pointer's shape as the X server shows it (XFixes), for scenarios that judge the cursor.
// Xlib stays out of this header.
#include <cstdint>
#include <vector>

namespace scenario
{
struct PointerShape
{
    int width = 0, height = 0, xhot = 0, yhot = 0;
    std::vector<uint32_t> argb;
    bool operator==(const PointerShape&) const = default;
};

// The shape the server of DISPLAY shows now; false without a server or the extension. The
// library is found at run time: the scenarios link no more of X than XTest needs.
bool ReadServerPointer(PointerShape& shape);
} // namespace scenario
