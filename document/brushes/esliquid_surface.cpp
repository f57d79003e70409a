// The liquid's surface patterns: random dashes from the liquid's own generator (never the
// process-wide one, which other drawings and threads share) and a hatch in the line colour.
#include "document/brushes/esliquid.h"

#include "document/core/epdraw.h"
#include "document/core/esdtimg.h"
#include "document/core/esimgsrcscope.h"
#include "document/core/espainter.h"
#include "document/core/esrender.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <memory>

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

constexpr int kSurfaceStrokes = 1;
constexpr int kSurfaceDashes = 2;
constexpr int kSurfaceHatch = 3;
constexpr int kLastHatchStyle = 53;
// Tiles grow with density and zoom: their edge stays within this many pixels, the brush's
// transform scaling the smaller tile back to the same logical size.
constexpr int kLargestStrokeTile = 2048;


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

float esLiquid::SurfacePenWidth(esPainter* painter)
{
    return (float)std::max(50, painter->GetLPM(1, 0.01f));
}

int esLiquid::StrokeTileSide(DWORD style, float pixelsPerUnit)
{
    const int d = (int)(style >> 24);
    const double side = (double)d * 80.0 * (double)pixelsPerUnit;
    if (!d || !(side >= 3.5)) return 0;
    return side + 0.5 >= kLargestStrokeTile ? kLargestStrokeTile : (int)(side + 0.5);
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

void esLiquid::DrawSurface(esPainter* render, eg_graphics::egGraphics* g, const RECT& liquid, DWORD style,
                           DWORD colour)
{
    const int mode = SurfaceMode(style);
    if (mode == kSurfaceHatch)
    {
        eg_graphics::egHatchBrush hatch((Gdiplus::HatchStyle)SurfaceHatchStyle(style), colour, 0);
        // The hatch starts at the liquid's corner, wherever the page is scrolled.
        Gdiplus::Point corner(liquid.left, liquid.top);
        g->WorldToPage(&corner, 1);
        g->SetRenderingOrigin(corner.X, corner.Y);
        g->FillRectangle(&hatch, Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left,
                                               liquid.bottom - liquid.top));
        // Other hatches start at the page's corner.
        g->SetRenderingOrigin(0, 0);
        return;
    }
    if (mode == kSurfaceStrokes)
    {
        DrawStrokeTiles(render, g, liquid, style, colour);
        return;
    }
    if (mode != kSurfaceDashes) return;
    eg_graphics::egPen pen(colour, SurfacePenWidth(render));
    for (const Dash& dash : SurfaceDashes(style, liquid))
        g->DrawLine(&pen, (int)dash.x0, (int)dash.y, (int)std::min(dash.x1, liquid.right), (int)dash.y);
}

void esLiquid::DrawStrokeTiles(esPainter* render, eg_graphics::egGraphics* g, const RECT& liquid, DWORD style,
                               DWORD colour)
{
    const int d = (int)(style >> 24);
    if (!d) return;
    const float pixels = render->GetScaleX();
    const int side = StrokeTileSide(style, pixels);
    if (!side) return;
    // The pattern pen, drawn in the tile's pixels.
    const float width = SurfacePenWidth(render) * (float)side / ((float)d * 80.0f);
    Gdiplus::Pen pen(Gdiplus::Color(colour), width);
    Gdiplus::Rect cellRect(0, 0, side, side);
    std::unique_ptr<Gdiplus::Bitmap> tile(CreateBmp(cellRect, &pen));
    if (!tile) return;
    eg_graphics::egPath area;
    area.AddRectangle(Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left, liquid.bottom - liquid.top));
    // Back to logical units: the tile covers d x 80 units whatever its pixel size.
    const float k = (float)d * 80.0f / (float)side;
    const Gdiplus::Matrix placement(k, 0, 0, k, (float)liquid.left, (float)liquid.top);
    if (!render->IsPdfDevice())
    {
        eg_graphics::egTextureBrush brush(tile.get());
        brush.SetTransform(&placement);
        g->FillPath(&brush, &area);
        return;
    }
    // The PDF writer has no cell of its own for the stroke pattern (its pattern fill would cover
    // the liquid with the line colour): the tile goes in as a picture of its own, which the
    // writer embeds by its stored form.
    // PNG keeps the tile's transparency between the strokes.
    GUID png = Gdiplus::ImageFormatPNG;
    esDtImg* stored = esDtImg::FromImage(tile.release(), png);
    if (!stored) return;
    stored->AddRef();
    if (Gdiplus::Image* picture = stored->GetImage())
    {
        eg_graphics::egTextureBrush brush(picture);
        brush.SetTransform(&placement);
        esImageSourceScope registered(render->GetImgManager(), picture, eg_gi::egImgSrc(stored));
        g->FillPath(&brush, &area);
    }
    stored->Release();
}
