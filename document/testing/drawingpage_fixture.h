#pragma once
// A drawing page with its canvas list, for the tests of the canvas and of the shapes on it:
// the page's own canvas, undo identifiers handed out and the shapes in their order.
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/testing/undoids_fixture.h"

namespace estest
{
// A drawing page: its list is of the drawing kind and has its page canvas.
struct DrawingPageOwner : public esObject
{
    DrawingPageOwner() { m_wType = 0x2002; }
};

struct DrawingCanvasPage
{
    DrawingPageOwner owner;
    esCanvasList list;
    DrawingCanvasPage() { list.Initialize(&owner); }
    esCanvas* Layer() { return list.GetFirst(); }

    // Undo identifiers for the canvas and all it holds.
    void Identify() { IdentifyCanvas(Layer()); }
    std::vector<esShapeBase*> Order()
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = Layer()->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
};
} // namespace estest
