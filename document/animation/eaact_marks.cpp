// The acts' marks over the page while their roles are edited: each animated object's corners
// for this paint, and its role number in a circle of its kind's colour.
#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>

#include "base/zsystem.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tagent.h"
#include "document/core/epgeometry.h"
#include "document/core/eptext.h"
#include "document/core/esobject.h"
#include "document/core/espainter.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The circle's colour by the kind of the animated object.
DWORD NumberColour(const esObject* obj)
{
    // Without an object the type counts as 0, which no case matches, so the number gets the
    // default blue.
    switch (obj ? obj->type() : 0)
    {
    case 0x0004:
        return 0xFF7F38BA;
    case 0x0080:
        return 0xFFFF7F7F;
    case 0x2020:
        return 0xFF7F7F7F;
    case 0x3008:
        return 0xFF3FAF3F;
    default:
        return 0xFF3F3FFF;
    }
}

// The library's default font in bold, read once.
const LOGFONTW& NumberFont()
{
    static const LOGFONTW font = [] {
        LOGFONTW lf{};
        GetDefLogFont(&lf, 0);
        lf.lfWeight = FW_BOLD;
        return lf;
    }();
    return font;
}

// The point at is the circle's centre, already in the pixels of g; nothing here transforms it.
void DrawNumber(Gdiplus::Graphics* g, POINT at, WORD number, DWORD colour)
{
    const int r = zPixel(10);
    const Gdiplus::Color rim(colour);
    // The fill keeps the rim's colour but replaces its alpha: 0xFF7F38BA gives 0xAF7F38BA, so the
    // page shows through inside an opaque rim.
    const Gdiplus::Color fill((colour & 0x00FFFFFF) | 0xAF000000);
    Gdiplus::SolidBrush brush(fill);
    Gdiplus::Pen pen(rim, 1.0f);
    g->FillEllipse(&brush, at.x - r, at.y - r, 2 * r, 2 * r);
    g->DrawEllipse(&pen, at.x - r, at.y - r, 2 * r, 2 * r);
    WCHAR text[8];
    char digits[8];
    const int n = std::snprintf(digits, sizeof digits, "%d", (int)number);
    // Copies the terminating zero too. A WORD has at most five digits (65535), so both buffers of
    // eight hold it.
    for (int i = 0; i <= n && i < 8; i++)
        text[i] = (WCHAR)digits[i];
    const LOGFONTW& lf = NumberFont();
    // A LOGFONT height may be negative, so -12 becomes 12 pixels; a height of 0 falls back to the
    // circle's radius.
    Gdiplus::Font font(lf.lfFaceName, (Gdiplus::REAL)(lf.lfHeight ? std::abs(lf.lfHeight) : r), Gdiplus::FontStyleBold,
                       Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // The circle's box grown by r on each side, a tenth of r lower.
    const Gdiplus::RectF box((Gdiplus::REAL)(at.x - 2 * r), (Gdiplus::REAL)(at.y - 2 * r + r / 10),
                             (Gdiplus::REAL)(4 * r), (Gdiplus::REAL)(4 * r));
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFFFFFFFF));
    g->DrawString(text, n, &font, box, &format, &white);
}
} // namespace

int eaAct::OnPrePaint(esPainter* painter)
{
    // The id kept from the last call makes a second call in the same paint return 0 and leave the
    // corners as they are.
    if (!painter || painter->GetPaintID() == m_wPaintId || !m_pAgent) return 0;
    m_wPaintId = painter->GetPaintID();
    RECT b;
    m_pAgent->GetRectB(&b);
    GetPointsForRect(&b, m_corners);
    Gdiplus::Matrix inner;
    m_pAgent->GetMatrixB(inner);
    Gdiplus::Point q[4];
    for (int i = 0; i < 4; i++)
        q[i] = Gdiplus::Point(m_corners[i].x, m_corners[i].y);
    // The order matters: the agent's matrix B first takes the corners out of its inner rectangle,
    // and only then can the graphics turn them into device pixels.
    inner.TransformPoints(q, 4);
    if (eg_graphics::egGraphics* g = painter->GetGraphics(0)) g->WorldToPage(q, 4);
    for (int i = 0; i < 4; i++)
        m_corners[i] = POINT{q[i].X, q[i].Y};
    return 1;
}

void eaAct::DrawRoleItemIndexs(Gdiplus::Graphics* g, const Gdiplus::Matrix& m, const esColorScheme* scheme,
                               WORD paintId)
{
    if (!g) return;
    Gdiplus::Matrix work;
    const Gdiplus::REAL* e = m.Elements();
    work.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (eaActor* actor = GetActor())
    {
        // An act with an actor that was not prepared under this paint id ends the walk here, so
        // its children are left out too. An act without an actor skips this test and passes on to
        // its children.
        if (paintId && paintId != m_wPaintId) return;
        POINT at = m_corners[0];
        if (paintId && actor->IsStyled(4))
        {
            const DWORD c = scheme ? scheme->GetColor(actor->Get_ARGB_Color()) : actor->Get_ARGB_Color();
            // Half transparent, so that the object stays visible under the hatching and the
            // outline.
            const Gdiplus::Color half((c & 0x00FFFFFF) | 0x7F000000);
            Gdiplus::Point poly[4];
            for (int i = 0; i < 4; i++)
                poly[i] = Gdiplus::Point(m_corners[i].x, m_corners[i].y);
            Gdiplus::HatchBrush hatch((Gdiplus::HatchStyle)51, half, Gdiplus::Color(0));
            g->FillPolygon(&hatch, poly, 4);
            Gdiplus::Pen outline(half, 2.0f);
            outline.SetLineJoin(Gdiplus::LineJoinRound);
            g->DrawPolygon(&outline, poly, 4);
        }
        // Without a paint id the kept corners may be stale or never set, so the place comes from
        // the act's rectangle and is mapped by the matrix. The corners used otherwise are already
        // device pixels and must not be mapped again.
        if (!paintId)
        {
            Gdiplus::Point p(GetNumberDisplayPostion().x, GetNumberDisplayPostion().y);
            work.TransformPoints(&p, 1);
            at = POINT{p.X, p.Y};
        }
        DrawNumber(g, at, m_wRoleNumber, NumberColour(GetOwnObj()));
    }
    // A hidden act or a package has drawn its own number by now; only its children are held back.
    if (!IsVisible() || IsPackage()) return;
    for (eaAct* child : m_children)
        if (!child->isKindOf(eaActDiv::ID())) child->DrawRoleItemIndexs(g, work, scheme, paintId);
}
