#pragma once
// A drawing page with its canvas list, for the tests of the canvas and of the shapes on it:
// the page's own canvas, undo identifiers handed out and the shapes in their order.
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/esstore_fixture.h"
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

    // An open path of one polyline through the points, with the default pen.
    esShapePath* Line(std::vector<POINT> pts)
    {
        esShapePath* s = shapetest::PolylinePath(pts);
        Layer()->AddItem(s, 1);
        return s;
    }
    // Undo identifiers for the canvas and all it holds.
    void Identify() { IdentifyCanvas(Layer()); }
    // The canvas's bytes once everything on it has its identifier: what an undo must give back.
    std::vector<BYTE> IdentifiedBytes()
    {
        Identify();
        return StoreBytes(*Layer());
    }
    std::vector<esShapeBase*> Order()
    {
        std::vector<esShapeBase*> out;
        for (esShapeBase* s = Layer()->GetFirstChild(); s; s = s->GetNext()) out.push_back(s);
        return out;
    }
};
} // namespace estest
