#pragma once
// A text page that holds a canvas list, as pages will once their canvases are stored: the
// document and the view tests reach canvases through it.
#include "document/canvas/escanvas.h"
#include "document/doc/esdocpage.h"

namespace canvastest
{
class CanvasPage : public esTextPage
{
public:
    // The list starts with the page's own canvas, focused.
    CanvasPage() { canvases.Initialize(this); }
    esCanvasList* GetCanvasList() override { return &canvases; }
    esCanvasList canvases;
};
} // namespace canvastest
