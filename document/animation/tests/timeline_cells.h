#pragma once
// The time line's cell size fixed for the life of a test, so that its drawing is measured in
// known pixels.
#include "base/znocopy.h"
#include "document/core/espagerender.h"

namespace animtest
{
// Cells 10 pixels wide, rows 20 high, the painter's own sizes put back afterwards.
struct Cells
{
    int w = esFramePainter::m_cxBoxWidth, h = esFramePainter::m_cyBoxHeight;
    Cells()
    {
        esFramePainter::m_cxBoxWidth = 10;
        esFramePainter::m_cyBoxHeight = 20;
    }
    ~Cells()
    {
        esFramePainter::m_cxBoxWidth = w;
        esFramePainter::m_cyBoxHeight = h;
    }
    Z_NO_COPY(Cells);
};
} // namespace animtest
