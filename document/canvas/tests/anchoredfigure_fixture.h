#pragma once
// Canvases anchored in text for the canvas tests: the owner that makes a canvas list a text
// page's (type 0x2001), and one canvas on such a list held by an anchor.
#include <memory>

#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/tables/esintext.h"

struct TextPageOwner : esObject
{
    TextPageOwner() { m_wType = 0x2001; }
};

// A w x h canvas of the kind on a text page's list, anchored; the list owns the canvas.
template <class Canvas = esCanvas> struct AnchoredFigure
{
    AnchoredFigure(int w, int h)
    {
        list.Initialize(&owner);
        figure = new Canvas(w, h);
        list.Append(figure);
        anchor->SetCanvas(figure);
    }
    std::unique_ptr<esCvsAnchor> anchor = std::make_unique<esCvsAnchor>();
    TextPageOwner owner;
    esCanvasList list;
    Canvas* figure = nullptr;
};
