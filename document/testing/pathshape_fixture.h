#pragma once
// A path shape through given points, for the tests that draw paths and canvases by pixels.
#include <memory>
#include <vector>
#include "document/shapes/esshapepath.h"

namespace pathtest
{
// A path through the points, closed or open, with the pen's colour and width, laid out.
inline std::unique_ptr<esShapePath> PathThrough(std::vector<POINT> pts, bool closed, DWORD pen, int width)
{
    std::vector<BYTE> types(pts.size(), 1);
    types[0] = 0;
    if (closed) types.back() |= 0x80;
    auto path = std::make_unique<esShapePath>(pts.data(), types.data(), (int)pts.size());
    path->GetPenInfo()->m_crColor = pen;
    path->GetPenInfo()->m_nWidth = width;
    path->RecalcLayout();
    return path;
}
} // namespace pathtest
