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

void esScriber::SetPenDash(eg_graphics::egPen* pen, int style)
{
    if (!pen) return;
    pen->SetDashStyle(style >= 0 && style <= 4 ? (Gdiplus::DashStyle)style : Gdiplus::DashStyleSolid);
}

int esLineCap::IsInsetCap(WORD, WORD)
{
    return 0;
}
