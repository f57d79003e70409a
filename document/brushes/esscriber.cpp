#include "document/brushes/esscriber.h"

#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"

#include <vector>

esScriber::esScriber(int width, POINT* points, BYTE* types, UINT count, WORD startCap, WORD endCap, int,
                     int option)
    : m_nWidth(width), m_pPoints(points), m_pTypes(types), m_nCount(count), m_wStartCap(startCap),
      m_wEndCap(endCap), m_nOption(option)
{
}

void esScriber::Draw(esRender* render, eg_graphics::egPen* pen, int closed)
{
    if (!render || !pen || m_nCount < 2 || !m_pPoints || !m_pTypes) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    std::vector<Gdiplus::Point> pts(m_nCount);
    for (UINT i = 0; i < m_nCount; i++) pts[i] = Gdiplus::Point(m_pPoints[i].x, m_pPoints[i].y);
    eg_graphics::egPath path;
    path.AddPathLines(pts.data(), m_pTypes, (int)m_nCount);
    if (closed) path.CloseFigure();
    g->DrawPath(pen, &path);
}

void esScriber::Load(elfPathGeometry* geometry, int closed)
{
    if (geometry) geometry->AddPathEx(m_pPoints, m_pTypes, (int)m_nCount, closed);
}

const float* esScriber::GetPenDash(int style, int& count)
{
    // Rows padded to six values; the length of each style comes from its row number.
    static const float patterns[14][6] = {
        {1, 2},           {1, 4},
        {4, 3},           {8, 3.3f},
        {12, 3.6f},       {16, 4},
        {10, 3, 2, 3},    {20, 3.5f, 2.5f, 3.5f},
        {40, 4, 3, 4},    {80, 4.5f, 3.5f, 4.5f},
        {160, 5, 4, 5},   {20, 3, 2, 3, 2, 3},
        {40, 4, 3, 4, 3, 4}, {80, 5, 4, 5, 4, 5},
    };
    if (style < 1 || style > 14)
    {
        count = 0;
        return nullptr;
    }
    count = style <= 6 ? 2 : style <= 11 ? 4 : 6;
    return patterns[style - 1];
}

void esScriber::SetPenDash(eg_graphics::egPen* pen, int style)
{
    if (!pen) return;
    int count = 0;
    const float* pattern = GetPenDash(style, count);
    if (pattern)
        pen->SetDashPattern(pattern, count);
    else
        pen->SetDashStyle(Gdiplus::DashStyleSolid);
}

int esLineCap::IsInsetCap(WORD, WORD)
{
    return 0;
}
