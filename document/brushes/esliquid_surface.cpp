// The liquid's surface patterns: random dashes from the liquid's own generator (never the
// process-wide one, which other drawings and threads share) and a hatch in the line colour.
#include "document/brushes/esliquid.h"

#include "document/core/espainter.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>

namespace
{
// The linear congruential sequence of the classic C run-time: a stored seed keeps its dashes.
struct SurfaceSequence
{
    explicit SurfaceSequence(unsigned seed) : x(seed) {}
    int Next()
    {
        x = x * 214013u + 2531011u;
        return (int)((x >> 16) & 0x7FFF);
    }
    unsigned x;
};

constexpr int kSurfaceDashes = 2;
constexpr int kSurfaceHatch = 3;
constexpr int kLastHatchStyle = 53;

int SurfaceMode(DWORD style)
{
    return (int)((style >> 8) & 0xFF);
}
} // namespace

std::vector<esLiquid::Dash> esLiquid::SurfaceDashes(DWORD style, const RECT& liquid)
{
    std::vector<Dash> dashes;
    const int d = (int)(style >> 24);
    if (!d) return dashes;
    const LONG spacing = d * 40, longest = d * 120;
    unsigned seed = (style & 0xFF) * 1000u + 1u;
    for (LONG y = liquid.top + spacing; y < liquid.bottom; y += spacing)
    {
        SurfaceSequence random(seed++);
        for (LONG x = liquid.left; x < liquid.right;)
        {
            const LONG r = random.Next() % longest + spacing;
            if (r % 3 == 0) dashes.push_back(Dash{y, x, x + r});
            x += r;
        }
    }
    return dashes;
}

int esLiquid::SurfaceHatchStyle(DWORD style)
{
    const int hatch = (int)(style & 0xFF);
    return hatch > kLastHatchStyle ? 3 : hatch;
}

int esLiquid::BandAllowsPattern(DWORD style, const RECT& liquid)
{
    const LONG b = (LONG)((style >> 16) & 0xFF);
    if (b < 2) return 1;
    return b * 80 < liquid.right - liquid.left && b * 80 < liquid.bottom - liquid.top ? 1 : 0;
}

void esLiquid::DrawSurface(esPainter* painter, eg_graphics::egGraphics* g, const RECT& liquid, DWORD colour,
                           DWORD style)
{
    const int mode = SurfaceMode(style);
    if (mode == kSurfaceHatch)
    {
        eg_graphics::egHatchBrush hatch((Gdiplus::HatchStyle)SurfaceHatchStyle(style), colour, 0);
        g->FillRectangle(&hatch, Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left,
                                               liquid.bottom - liquid.top));
        return;
    }
    if (mode != kSurfaceDashes) return;
    // One pixel in logical units, at least 50 units.
    const float width = (float)std::max(50, painter->GetLPM(1, 0.01f));
    eg_graphics::egPen pen(colour, width);
    for (const Dash& dash : SurfaceDashes(style, liquid))
        g->DrawLine(&pen, (int)dash.x0, (int)dash.y, (int)std::min(dash.x1, liquid.right), (int)dash.y);
}

void esLiquid::PaintLiquid(esPainter* painter, eg_graphics::egPath& vessel, const RECT& liquid, DWORD line,
                           DWORD fill, DWORD style, float lineWidth)
{
    eg_graphics::egGraphics* g = painter ? painter->GetGraphics(3) : nullptr;
    if (!g || liquid.bottom <= liquid.top) return;
    const UINT state = g->Save();
    g->SetClip(&vessel);
    if (fill)
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(fill)};
        g->FillRectangle(&brush, Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left,
                                               liquid.bottom - liquid.top));
    }
    if (line && BandAllowsPattern(style, liquid)) DrawSurface(painter, g, liquid, line, style);
    if (line)
    {
        eg_graphics::egPen pen(line, lineWidth);
        g->DrawLine(&pen, (int)liquid.left, (int)liquid.top, (int)liquid.right, (int)liquid.top);
    }
    g->Restore(state);
}
