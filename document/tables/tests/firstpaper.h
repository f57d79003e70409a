#pragma once
// A document's first paper drawn as the page view draws it, for the table tests that read its
// pixels.
#include <gdiplus.h>
#include <memory>
#include "document/core/epgeometry.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagedraw.h"
#include "document/doc/espagelist.h"
#include "graphics/render/eggraphics.h"

namespace tablepic
{
// The pages laid out and the first paper drawn on white at 96 dpi, zoom 100, into a 793 x 1122
// bitmap; none when there is no paper.
inline std::unique_ptr<Gdiplus::Bitmap> DrawnFirstPaper(esDocument& doc)
{
    doc.get_ppl()->RecalcLayoutPages();
    float sx, sy;
    epCalcScaleXY(sx, sy, 96, 96, 100);
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(793, 1122, Gdiplus::PixelFormat32bppARGB);
    eg_graphics::egGraphics graphics(bitmap.get(), 1, 1);
    esPageRender render(&graphics, doc.GetStyleSheet(), sx, sy);
    const tag_EPPAPER* paper = doc.get_ppl()->GetPaper(0);
    if (!paper) return nullptr;
    graphics.BeginDraw();
    const UINT state = graphics.Save();
    graphics.TranslateTransform((float)-paper->rcPaper.left, (float)-paper->rcPaper.top);
    graphics.Clear(Gdiplus::Color(0xFFFFFFFF));
    esPageDrawInfo info(0, nullptr);
    doc.get_ppl()->OnDrawPage(&render, &info);
    graphics.Restore(state);
    graphics.EndDraw();
    return bitmap;
}
} // namespace tablepic
