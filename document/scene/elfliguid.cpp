// The scene's liquid item.
#include "document/scene/elfliguid.h"

#include "document/brushes/esliquid.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpathbuild.h"
#include "graphics/render/eggraphics.h"

#include <vector>

namespace
{
// These values are compared with bits 8 to 15 of the style word. A mode outside the four draws no
// pattern, because DrawSurface returns at its last test.
constexpr int kLiquidNoPattern = 4;
constexpr int kLiquidHatch = 3;
constexpr int kLiquidDashes = 2;
constexpr int kLiquidBubbles = 1;
// The program's own hatch pattern of the bubble tiles.
constexpr unsigned char kBubblePattern = 22;
constexpr float kSurfaceWidth = 50.0f;

// A path geometry of the dashes as open figures; null without a dash or a factory.
ID2D1PathGeometry* DashGeometry(D2DRenderTarget* target, const std::vector<esLiquid::Dash>& dashes)
{
    // Leaving here means the caller gets null and creates no brush for an empty drawing.
    if (dashes.empty()) return nullptr;
    return ElfBuildPath(target, [&](ID2D1GeometrySink* sink) {
        for (const esLiquid::Dash& d : dashes)
        {
            // Each dash is its own open, hollow figure, so no stroke joins the end of one dash to
            // the start of the next.
            sink->BeginFigure(D2D1_POINT_2F{(FLOAT)d.x0, (FLOAT)d.y}, D2D1_FIGURE_BEGIN_HOLLOW);
            sink->AddLine(D2D1_POINT_2F{(FLOAT)d.x1, (FLOAT)d.y});
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
        }
        return true;
    });
}

// The region the pattern is confined to with a band: the vessel outline widened by 40 units
// per band step, plus the liquid rectangle as one more figure, filled alternately. Null when
// the outline cannot be widened.
ID2D1PathGeometry* BandGeometry(D2DRenderTarget* target, ID2D1Geometry* vessel, int band, const D2D1_RECT_F& r)
{
    return ElfBuildPath(target, [&](ID2D1GeometrySink* sink) {
        const D2D1_MATRIX_3X2_F identity{1, 0, 0, 1, 0, 0};
        // Widen takes a full stroke width centred on the outline: band 2 gives 80 units, which
        // reach 40 units to each side of the wall.
        const HRESULT widened = vessel->Widen(40.0f * (FLOAT)band, nullptr, &identity, 0.25f, sink);
        sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
        const D2D1_POINT_2F corners[3] = {{r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
        // Under the alternate rule a point inside both the widened outline and this rectangle is
        // counted twice and drops out, which leaves the liquid without a strip along the wall.
        sink->BeginFigure(D2D1_POINT_2F{r.left, r.top}, D2D1_FIGURE_BEGIN_FILLED);
        sink->AddLines(corners, 3);
        sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        return widened >= 0;
    });
}
} // namespace

elfLiguid::elfLiguid(DWORD lineColour, DWORD fillColour, WORD level, DWORD style, const RECT& vessel)
    : elfAttribute(218), m_crLine(lineColour), m_crFill(fillColour), m_wLevel(level), m_dwStyle(style), m_rect(vessel)
{
    // Only the top moves. A vessel from 1000 to 3000 at level 250 gets a liquid 500 high, so the
    // top becomes 2500.
    m_rect.top = m_rect.bottom - LevelHeight(vessel.bottom - vessel.top, level);
}

LONG elfLiguid::LevelHeight(LONG vesselHeight, WORD level)
{
    if (level == 0) return 0;
    return (LONG)((float)vesselHeight * ((float)level / 1000.0f));
}

void elfLiguid::Draw(elfPage* page, esPainter* painter, eg_graphics::egPath& vessel, DWORD opacity, DWORD replacement)
{
    // Level 0 ends here too, since its height of 0 puts the top on the bottom.
    if (!page || !painter || m_rect.bottom <= m_rect.top) return;
    // A stored colour of 0 means that part is absent. It stays 0 and is not resolved by the page,
    // so the later tests can skip it.
    const DWORD line = m_crLine ? page->toARGB(m_crLine, opacity, replacement) : 0;
    const DWORD fill = m_crFill ? page->toARGB(m_crFill, opacity, replacement) : 0;
    esLiquid::PaintLiquid(painter, line, fill, m_dwStyle, vessel, m_rect);
}

void elfLiguid::Draw(elfPPage* page, D2DRenderTarget* target, ID2D1Geometry* vessel, DWORD opacity,
                     DWORD replacement)
{
    if (!page || !target || !target->GetRenderTarget() || !vessel || m_rect.bottom <= m_rect.top) return;
    const DWORD line = m_crLine ? page->toARGB(m_crLine, opacity, replacement) : 0;
    const DWORD fill = m_crFill ? page->toARGB(m_crFill, opacity, replacement) : 0;
    const D2D1_RECT_F r{(FLOAT)m_rect.left, (FLOAT)m_rect.top, (FLOAT)m_rect.right, (FLOAT)m_rect.bottom};
    D2DLayer clip;
    // Nothing has been pushed yet, so this is the last point where the method may return without a
    // PopLayer.
    if (!clip.Create(target)) return;
    target->PushLayer(vessel, clip);
    if (fill) target->FillRect(fill, D2DRectF(r.left, r.top, r.right, r.bottom));
    // Style 0x02030100, for example, holds mode 1, band 3 and size 2, in bits 8 to 15, 16 to 23
    // and 24 to 31.
    const int mode = (int)((m_dwStyle >> 8) & 0xFF);
    if (line && mode != kLiquidNoPattern && esLiquid::BandAllowsPattern(m_dwStyle, m_rect))
    {
        const int band = (int)((m_dwStyle >> 16) & 0xFF);
        // Bands 0 and 1 need no region of their own: the vessel clip alone bounds the pattern.
        if (band < 2)
            DrawSurface(target, r, line);
        else if (ID2D1PathGeometry* region = BandGeometry(target, vessel, band, r))
        {
            D2DLayer banded;
            if (banded.Create(target))
            {
                // This layer nests inside the vessel clip and must be popped before it, as layers
                // come off in reverse order.
                target->PushLayer(region, banded);
                DrawSurface(target, r, line);
                target->PopLayer();
            }
            // The region is owned here and is released even when the second layer could not be
            // created.
            region->Release();
        }
    }
    // Drawn last, so it covers the pattern. The line is centred on the top edge, with 25 units
    // above and 25 below, and the vessel clip cuts its ends at the wall.
    if (line) target->DrawLine(line, kSurfaceWidth, r.left, r.top, r.right, r.top);
    target->PopLayer();
}

void elfLiguid::DrawSurface(D2DRenderTarget* target, const D2D1_RECT_F& r, DWORD line) const
{
    const int mode = (int)((m_dwStyle >> 8) & 0xFF);
    const int size = (int)(m_dwStyle >> 24);
    if (mode == kLiquidHatch)
    {
        D2DHatchBrush hatch;
        if (hatch.Create(target, (unsigned char)esLiquid::SurfaceHatchStyle(m_dwStyle), line, 0) && hatch.GetBrush())
            target->FillRectangle(hatch.GetBrush(), &r);
        return;
    }
    if (mode == kLiquidBubbles)
    {
        D2DHatchBrushEx bubbles;
        // Size 0 draws no bubbles; size 2 passes 150 to the brush.
        if (size && bubbles.Create(target, kBubblePattern, line, 0, 75 * size, kSurfaceWidth) && bubbles.GetBrush())
            target->FillRectangle(bubbles.GetBrush(), &r);
        return;
    }
    if (mode != kLiquidDashes) return;
    // The same dashes as the editor's drawing: the liquid's own generator from the stored seed.
    ID2D1PathGeometry* dashes = DashGeometry(target, esLiquid::SurfaceDashes(m_dwStyle, m_rect));
    if (!dashes) return;
    if (ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(line)))
    {
        target->DrawGeometry(dashes, brush, kSurfaceWidth, nullptr);
        brush->Release();
    }
    // The geometry is released whether or not the brush could be made.
    dashes->Release();
}
