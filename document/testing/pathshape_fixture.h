#pragma once
// A path shape through given points, for the tests that draw paths and canvases by pixels.
#include <memory>
#include <vector>
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"

namespace pathtest
{
// A path through the points, closed or open, with the pen's colour and width, laid out.
inline std::unique_ptr<esShapePath> PathThrough(std::vector<POINT> pts, bool closed, DWORD pen, int width)
{
    auto path = std::unique_ptr<esShapePath>(shapetest::PolylinePath(pts, closed));
    path->GetPenInfo()->m_crColor = pen;
    path->GetPenInfo()->m_nWidth = width;
    path->RecalcLayout();
    return path;
}
} // namespace pathtest
