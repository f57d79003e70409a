#pragma once
// A numbering frame for the tests and benchmarks that number rows in one: by default a 2200 x
// 1000 box, outlined and filled green, its body at 1200..1700 and the number at (600, 800) on the
// base line 800, designed for text 1000 high (font size 708, scale 1).
#include "document/brushes/esbrush.h"
#include "document/dimensions/esedgegraph.h"
#include "document/dimensions/esedgestyle.h"

namespace layouttest
{
const DWORD kFrameFill = 0xFF40A040;

// A frame's measures: its width (it is 1000 high), its outline's width, its fill, the number's x
// and its body.
struct FrameMeasures
{
    int width, pen;
    DWORD fill;
    int numberX, bodyLeft, bodyRight;
};
const FrameMeasures kNumberFrame{2200, 30, kFrameFill, 600, 1200, 1700};

// A new frame template with the option word; the caller owns it (a sheet does once it takes it).
inline esEdgeStyle* FramedEdgeStyle(WORD option, const FrameMeasures& m = kNumberFrame)
{
    auto* style = new esEdgeStyle;
    auto* box = new etShape;
    const POINT points[] = {{0, 0}, {m.width, 0}, {m.width, 1000}, {0, 1000}};
    const BYTE types[] = {0, 1, 1, 0x81};
    box->AddPoints(points, types, 4, 0);
    box->SetAttribut(0xFF000000, 0, m.pen, new esSolidBrush(m.fill, 255));
    style->Append(box);
    style->RecalcRect();
    style->m_rcEdge.SetRect(0, 0, m.width, 1000);
    style->m_wOption = option;
    style->m_nFontSize = 708;
    style->m_wBulletLimit = 100;
    style->m_ptBullet = POINT{m.numberX, 800};
    style->m_nBaseY = 800;
    style->m_nX1 = m.bodyLeft;
    style->m_nX2 = m.bodyRight;
    return style;
}
} // namespace layouttest
