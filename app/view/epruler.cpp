#include "app/view/epruler.h"

#include "base/zsystem.h"

int epRuler::m_nWidth = 0;

epRuler::epRuler(epUIAgent* agent) : m_pAgent(agent), m_rcArea(0, 0, 0, 0), m_rcExtent(0, 0, 0, 0), m_dWidthRatio(1.0)
{
    // Odd, so that the strip has a middle pixel for the markers' tips.
    if (m_nWidth == 0) m_nWidth = zPixel(22) / 2 * 2 + 1;
}
