// The player's image documents (the toolbar's button atlas and the cursor pictures) painted
// into pixels: page 0's fixed canvas at a hundredth of its size, every path through one
// callback, pure-red pens and fills of the atlas turned into a glowing face colour, and the six
// button backgrounds shaded into the atlas's first row. Installed for the player when the
// library loads.
#include <gdiplus.h>

#include <memory>

#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/core/epdraw.h"
#include "document/core/esfigure.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/player/estoolimageatlas.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// Compared with the colour the render resolves, alpha included, so a near red such as 0xFFFE0000
// is painted as it stands.
constexpr DWORD kPureRed = 0xFFFF0000;

// The glow around a red stroke or fill: four wide strokes fading outwards, then the opaque face.
void Glow(eg_graphics::egGraphics& g, eg_graphics::egPath* path, DWORD face, float base)
{
    // Alpha sits in the top byte, so the subtraction below leaves the face's RGB alone and gives
    // the passes alphas 0x10, 0x0B, 0x06 and 0x01. The step after the last wraps round to a nearly
    // opaque 0xFC that no pass uses; a fifth pass would need a smaller step.
    DWORD glow = (face & 0xFFFFFF) | 0x10000000;
    for (int i = 1; i <= 4; ++i)
    {
        // Widths are in page units: with a base of 200 the strokes are 600, 1000, 1400 and 1800
        // wide, half of that on each side of the path. The narrower strokes lie within the wider
        // ones, so the tint builds up towards the path.
        eg_graphics::egPen pen(glow, 400.0f * i + base);
        pen.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        pen.SetLineJoin(Gdiplus::LineJoinRound);
        g.DrawPath(&pen, path);
        glow -= 0x05000000;
    }
}

// Fills before it strokes, so an outline stays on top of its fill. Either the brush or the pen may
// be null, and the red test is made for each separately.
void PaintPath(eg_graphics::egGraphics& g, esIconRender& render, esMoldPath* mold, esPenInfo* pen, esBrush* brush,
               const esImageDocRequest& request)
{
    eg_graphics::egPath* path = mold ? mold->GetPath() : nullptr;
    if (!path) return;
    const DWORD opaqueFace = (request.face & 0xFFFFFF) | 0xFF000000;
    // Null for a missing brush as well as for one of another kind; the latter paints itself
    // through FillPath even in the atlas.
    auto* solid = dynamic_cast<esSolidBrush*>(brush);
    if (brush)
    {
        if (request.atlas && solid && render.GetColor(solid->GetColor()) == kPureRed)
        {
            Glow(g, path, request.face, 200.0f);
            eg_graphics::egSolidBrush face{Gdiplus::Color(opaqueFace)};
            g.FillPath(&face, path);
        }
        else
            brush->FillPath(&render, nullptr, *path, 0);
    }
    if (!pen || !pen->IsVisible()) return;
    if (request.atlas && render.GetColor(pen->m_crColor) == kPureRed)
    {
        Glow(g, path, request.face, (float)pen->m_nWidth);
        eg_graphics::egPen face(opaqueFace, (float)pen->m_nWidth);
        face.SetLineCap(Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
        face.SetLineJoin(Gdiplus::LineJoinRound);
        g.DrawPath(&face, path);
        // Leaves here so that the red pen itself is not drawn over the face colour.
        return;
    }
    std::unique_ptr<eg_graphics::egPen> usual(pen->CreatePen(&render, 0, 0));
    if (usual) g.DrawPath(usual.get(), path);
}

// The six shaded button backgrounds in row 0, columns 0 to 5.
void PaintButtons(eg_graphics::egGraphics& g, int width, int height, const esImageDocRequest& request)
{
    // Integer division keeps the cells on whole pixels: a width of 330 gives columns of 41, and
    // the 2 pixels left over at the right belong to no column.
    const float cw = (float)(width / 8), ch = (float)(height / 5);
    static const float kPositions[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int k = 0; k < 6; ++k)
    {
        const Gdiplus::RectF cell(k * cw, 0, cw, ch);
        DWORD colours[5];
        esButtonGradient(request.buttons[k], request.shade, colours);
        eg_graphics::egPathGradientBrush brush(eg_gi::egGradientRadial, cell);
        brush.SetInterpolationColors(colours, kPositions, 5);
        brush.SetCenterColor((request.buttons[k] & 0xFFFFFF) | 0xFF000000);
        // Runs after the page's paths, so a background covers what they left inside its ellipse;
        // the corners of the cell keep theirs.
        g.FillEllipse(&brush, cell);
    }
}

// Returns 1 with the picture in out. Each return of 0 comes before out is first written, so the
// caller's picture is then unchanged.
int RenderImageDoc(const WCHAR* path, const esImageDocRequest& request, esImageDocPicture& out)
{
    // Owns the page, master and canvas used below, so it has to outlive the drawing.
    std::unique_ptr<esDocument> doc(path ? esDocument::FromFile_(path) : nullptr);
    esDocPage* page = doc && doc->get_ppl() ? doc->get_ppl()->GetFirstPage() : nullptr;
    esMstPage* master = page ? page->GetMstPage() : nullptr;
    auto* drawing = dynamic_cast<esGrapPage*>(page);
    esCanvas* canvas = drawing ? drawing->GetFixedCanvas() : nullptr;
    if (!master || !canvas) return 0;
    const SIZE client = master->GetPageClientSize();
    // A client width of 25600 gives 256 pixels. A side under 100 units comes to 0 and is refused,
    // as is one above 8192 pixels.
    const int width = client.cx / 100, height = client.cy / 100;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return 0;
    std::unique_ptr<Gdiplus::Bitmap> image(epCreateBitmat(width, height, Gdiplus::PixelFormat32bppPARGB));
    if (!image) return 0;
    {
        // Lives in its own block so that it is destroyed before LockBits needs the bitmap.
        eg_graphics::egGraphics g(image.get(), 1, 1);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.Clear(Gdiplus::Color(request.atlas ? 0x00000000 : 0x00FFFFFF));
        esIconRender render(&g, doc->GetStyleSheet(), 0.01f, 0.01f);
        canvas->DrawForInternal(&render, [&](esMoldPath* mold, esPenInfo* pen, esBrush* brush, Gdiplus::Matrix*) {
            PaintPath(g, render, mold, pen, brush, request);
        });
        // The backgrounds are laid out in pixels, not in the page's units.
        g.ResetTransform();
        if (request.atlas) PaintButtons(g, width, height, request);
    }
    Gdiplus::BitmapData data{};
    const Gdiplus::Rect all(0, 0, width, height);
    if (image->LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return 0;
    out.width = width;
    out.height = height;
    out.pixels.resize((size_t)width * (size_t)height);
    for (int y = 0; y < height; ++y)
    {
        // Rows are stepped by the stride in bytes, while the output is packed with row y starting
        // at y * width.
        const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(data.Scan0) + (size_t)y * data.Stride);
        std::copy(row, row + width, out.pixels.begin() + (size_t)y * width);
    }
    image->UnlockBits(&data);
    return 1;
}

// The comma expression makes the call during static initialisation; the constant's value, 0,
// serves nothing else.
[[maybe_unused]] const int kImageDocRendererInstalled = (esSetImageDocRenderer(&RenderImageDoc), 0);
} // namespace
