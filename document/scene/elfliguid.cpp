// The scene's liquid item: the liquid rectangle drawn inside its vessel in both paths.
#include "document/scene/elfliguid.h"

#include <d2d1.h>

#include <algorithm>

#include "document/brushes/esliquid.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The surface pattern kinds of the style's second byte.
constexpr int kBubbles = 1, kDashes = 2, kHatch = 3, kNoPattern = 4;
// Widths in page units: the surface line and the dashes, the bubbles' pen.
constexpr float kSurfaceLine = 50.0f;
constexpr int kBubblePattern = 22;
constexpr int kLargestBubbleTile = 4096;

int PatternKind(DWORD style)
{
    return (int)((style >> 8) & 0xFF);
}
} // namespace

elfLiguid::elfLiguid(DWORD lineColour, DWORD fillColour, WORD level, DWORD style, const RECT& vessel)
    : elfAttribute(218), m_crLine(lineColour), m_crFill(fillColour), m_wLevel(level), m_dwStyle(style), m_rect(vessel)
{
    m_rect.top = m_rect.bottom - LevelHeight(vessel.bottom - vessel.top, level);
}

LONG elfLiguid::LevelHeight(LONG vesselHeight, WORD level)
{
    if (level == 0) return 0;
    return (LONG)((float)vesselHeight * ((float)level / 1000.0f));
}

void elfLiguid::Draw(elfPage* page, esPainter* painter, eg_graphics::egPath& vessel, DWORD opacity, DWORD)
{
    if (!page || !painter || m_rect.bottom <= m_rect.top) return;
    const DWORD line = m_crLine ? page->toARGB(m_crLine, opacity) : 0;
    const DWORD fill = m_crFill ? page->toARGB(m_crFill, opacity) : 0;
    esLiquid::PaintLiquid(painter, vessel, m_rect, line, fill, m_dwStyle, kSurfaceLine);
}

void elfLiguid::Draw(elfPPage* page, D2DRenderTarget* target, ID2D1Geometry* vessel, DWORD opacity, DWORD)
{
    if (!page || !target || !vessel || m_rect.bottom <= m_rect.top) return;
    const DWORD surface = m_crLine ? page->toARGB(m_crLine, opacity) : 0;
    const DWORD fill = m_crFill ? page->toARGB(m_crFill, opacity) : 0;
    const D2D_RECT_F r{(float)m_rect.left, (float)m_rect.top, (float)m_rect.right, (float)m_rect.bottom};
    D2DLayer clip;
    // Without the vessel's clip the liquid would run over the walls: nothing is drawn.
    if (!clip.Create(target)) return;
    target->PushLayer(vessel, clip);
    if (fill) target->FillRect(fill, D2DRectF(r.left, r.top, r.right, r.bottom));
    if (surface && PatternKind(m_dwStyle) != kNoPattern)
    {
        const int band = (int)((m_dwStyle >> 16) & 0xFF);
        if (band <= 1) DrawPattern(target, r, surface);
        else if (r.right - r.left > 80.0f * band && r.bottom - r.top > 80.0f * band)
            DrawBandedPattern(target, vessel, r, surface, band);
    }
    if (surface) target->DrawLine(surface, kSurfaceLine, r.left, r.top, r.right, r.top);
    target->PopLayer();
}

void elfLiguid::DrawBandedPattern(D2DRenderTarget* target, ID2D1Geometry* vessel, const D2D_RECT_F& r,
                                  DWORD surface, int band) const
{
    D2DGeometry banded;
    ID2D1GeometrySink* sink = banded.BeginPath(target->GetDevice());
    if (!sink) return;
    if (FAILED(vessel->Widen(40.0f * band, nullptr, nullptr, 0.25f, sink)))
    {
        banded.EndPath(nullptr);
        sink->Release();
        return;
    }
    sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
    sink->BeginFigure(D2D1_POINT_2F{r.left, r.top}, D2D1_FIGURE_BEGIN_FILLED);
    const D2D1_POINT_2F corners[3] = {{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    sink->AddLines(corners, 3);
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    banded.EndPath(sink);
    D2DLayer layer;
    if (!banded.IsValid() || !layer.Create(target)) return;
    target->PushLayer(banded, layer);
    DrawPattern(target, r, surface);
    target->PopLayer();
}

void elfLiguid::DrawPattern(D2DRenderTarget* target, const D2D_RECT_F& r, DWORD surface) const
{
    const int kind = PatternKind(m_dwStyle);
    const int size = (int)(m_dwStyle >> 24);
    if (kind == kHatch)
    {
        D2DHatchBrush hatch;
        if (hatch.Create(target, (unsigned char)esLiquid::SurfaceHatchStyle(m_dwStyle), surface, 0) &&
            hatch.GetBrush())
            target->FillRectangle(hatch.GetBrush(), &r);
        return;
    }
    if (kind == kBubbles)
    {
        if (!size) return;
        D2DHatchBrushEx bubbles;
        // The stored size byte would ask for a tile of up to 19125 pixels a side (gigabytes):
        // the side stays within what a hatch tile may take.
        const int side = std::min(75 * size, kLargestBubbleTile);
        if (!bubbles.Create(target, kBubblePattern, surface, 0, side, kSurfaceLine) || !bubbles.GetBrush())
            return;
        bubbles.SetTransfrom(D2DMatrix());
        target->FillRectangle(bubbles.GetBrush(), &r);
        return;
    }
    if (kind != kDashes) return;
    const RECT area{(LONG)r.left, (LONG)r.top, (LONG)r.right, (LONG)r.bottom};
    const std::vector<esLiquid::Dash> dashes = esLiquid::SurfaceDashes(m_dwStyle, area);
    if (dashes.empty()) return;
    D2DGeometry lines;
    ID2D1GeometrySink* sink = lines.BeginPath(target->GetDevice());
    if (!sink) return;
    for (const esLiquid::Dash& d : dashes)
    {
        sink->BeginFigure(D2D1_POINT_2F{(float)d.x0, (float)d.y}, D2D1_FIGURE_BEGIN_HOLLOW);
        sink->AddLine(D2D1_POINT_2F{(float)d.x1, (float)d.y});
        sink->EndFigure(D2D1_FIGURE_END_OPEN);
    }
    lines.EndPath(sink);
    if (!lines.IsValid() || !target->GetRenderTarget()) return;
    D2DSolidBrush ink;
    const D3DCOLORVALUE c{(float)((surface >> 16) & 0xFF) / 255.0f, (float)((surface >> 8) & 0xFF) / 255.0f,
                          (float)(surface & 0xFF) / 255.0f, (float)(surface >> 24) / 255.0f};
    if (!ink.Create(target, c) || !ink.GetBrush()) return;
    target->DrawGeometry(lines.GetGeometry(), ink.GetBrush(), kSurfaceLine, nullptr);
}
