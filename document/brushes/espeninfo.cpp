/*
 * Stores a pen description as three 32-bit values and turns it into drawing pens. Caps and dash
 * are decoded from the style word on each call, so a changed style shows in the next pen made.
 * CreatePen settles colour and width first, through the render if there is one, then applies the
 * automatic thinning, the dash and the caps. CreateSolidPen takes the same colour but leaves the
 * style word out.
 */
#include "document/brushes/espeninfo.h"

#include "base/zarchive.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "graphics/render/egresource.h"

const int esPenInfo::pen_widths[17] = {1, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300, -1};

namespace
{
// A cap field (already shifted to 0..15) as a line cap; a field that names no cap leaves the end
// without an anchor.
Gdiplus::LineCap PenInfoCap(DWORD field)
{
    switch (field)
    {
    case 1:
        return Gdiplus::LineCapSquare;
    case 2:
        return Gdiplus::LineCapRound;
    case 3:
        return Gdiplus::LineCapTriangle;
    default:
        return Gdiplus::LineCapNoAnchor;
    }
}

// Thins a dashed line when the style asks for the automatic width.
const DWORD kPenAutoWidth = 0x10000;
} // namespace

void esPenInfo::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_crColor);
        ar.WriteDWord(m_dwStyle);
        ar.WriteDWord((DWORD)m_nWidth);
        return;
    }
    m_crColor = ar.ReadDWord();
    m_dwStyle = ar.ReadDWord();
    // Read back as signed, so the bits written through the DWORD cast return the same width.
    m_nWidth = ar.ReadInt32();
}

Gdiplus::LineCap esPenInfo::GetStarCap() const
{
    return PenInfoCap((m_dwStyle >> 8) & 0xF);
}

Gdiplus::LineCap esPenInfo::GetEndCap() const
{
    return PenInfoCap((m_dwStyle >> 12) & 0xF);
}

Gdiplus::DashCap esPenInfo::GetDashCap() const
{
    const DWORD start = (m_dwStyle >> 8) & 0xF, end = (m_dwStyle >> 12) & 0xF;
    // A dash has one cap shape for both its ends, so differing fields, such as round and triangle,
    // fall back to flat.
    if (start == 2 && end == 2) return Gdiplus::DashCapRound;
    if (start == 3 && end == 3) return Gdiplus::DashCapTriangle;
    return Gdiplus::DashCapFlat;
}

int esPenInfo::get_pen_width(int index)
{
    // Index 3 gives 20 * 4 = 80, the default width. The limit of 16 keeps the end mark -1 from
    // becoming a width.
    return index >= 0 && index < 16 ? pen_widths[index] * 4 : 1;
}

eg_graphics::egPen* esPenInfo::CreatePen(esRender* render, WORD noStartCap, WORD noEndCap) const
{
    DWORD colour = m_crColor;
    float width = (float)m_nWidth;
    if (render)
    {
        colour = render->MakeSolidColor(m_crColor, 255);
        // Observe mode draws hairlines unless the tool flag keeps the widths.
        if (render->IsObserveMode() && !render->IsToolMode())
            width = render->GetPixelSize();
        else
            width = render->GetPenWidth(width);
    }
    const int dash = (int)(m_dwStyle & 0xFF);
    const bool autoWidth = dash && (m_dwStyle & kPenAutoWidth);
    // Thinning follows the render's conversion, so it also applies to the observe mode hairline; a
    // width of 90 becomes about 60.
    if (autoWidth) width *= 0.667f;
    auto* pen = new eg_graphics::egPen(colour, width);
    if (dash)
    {
        esScriber::SetPenDash(pen, dash);
        if (autoWidth) pen->SetAsAutoWidthMode();
    }
    // With both cap fields 0 the pen keeps the caps it was created with, and the two arrow words
    // have no effect.
    if (m_dwStyle & 0xFF00)
        pen->SetLineCap((noStartCap & 0xFF) ? Gdiplus::LineCapNoAnchor : GetStarCap(),
                        (noEndCap & 0xFF) ? Gdiplus::LineCapNoAnchor : GetEndCap(), GetDashCap());
    return pen;
}

eg_graphics::egPen* esPenInfo::CreateSolidPen(esRender* render) const
{
    DWORD colour = m_crColor;
    float width = (float)m_nWidth;
    if (render)
    {
        colour = render->MakeSolidColor(m_crColor, 255);
        // Unlike CreatePen, this does not ask for the tool mode: observe mode alone sets the width
        // to 0.
        if (render->IsObserveMode()) width = 0;
    }
    return new eg_graphics::egPen(colour, width);
}
