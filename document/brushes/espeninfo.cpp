#include "document/brushes/espeninfo.h"

#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "graphics/render/egresource.h"

const int esPenInfo::pen_widths[17] = {1, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, -1};

namespace
{
Gdiplus::LineCap PenInfoCap(DWORD kind)
{
    switch (kind)
    {
    case 1:
        return Gdiplus::LineCapSquare;
    case 2:
        return Gdiplus::LineCapRound;
    case 3:
        return Gdiplus::LineCapTriangle;
    default:
        return Gdiplus::LineCapFlat;
    }
}
} // namespace

eg_graphics::egPen* esPenInfo::CreatePen(esRender* render, WORD startCap, WORD endCap) const
{
    const DWORD colour = render ? render->GetColor(m_crColor) : m_crColor;
    const float width = render ? render->GetPenWidth(m_fWidth) : m_fWidth;
    auto* pen = new eg_graphics::egPen(colour, width);
    const int dash = (int)(m_dwStyle & 0xFF);
    if (dash) esScriber::SetPenDash(pen, dash);
    const DWORD caps = (m_dwStyle >> 8) & 0xFF;
    if (caps)
    {
        const Gdiplus::LineCap cap = PenInfoCap(caps);
        pen->SetLineCap((startCap & 0xFF) ? Gdiplus::LineCapFlat : cap, (endCap & 0xFF) ? Gdiplus::LineCapFlat : cap,
                        Gdiplus::DashCapFlat);
    }
    return pen;
}
