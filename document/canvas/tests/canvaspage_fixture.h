#pragma once
// A drawing page with one canvas for the path-operation tests: lines added, shapes selected,
// undo identifiers given as the first record would give them, and the shapes in their order.
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/drawingpage_fixture.h"

// A closed square path with its top left corner at (x, y), not yet on a canvas.
inline esShapePath* SquarePath(int x, int y, int side)
{
    return shapetest::PolylinePath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}},
                                   true);
}

struct CanvasPathPage : estest::DrawingCanvasPage
{
    using DrawingCanvasPage::Line;
    // An open black line 20 wide.
    esShapePath* Line(POINT a, POINT b)
    {
        std::vector<POINT> pts{a, b};
        std::vector<BYTE> types{0, 1};
        auto* s = new esShapePath(pts.data(), types.data(), 2);
        s->GetPenInfo()->m_crColor = 0xFF000000;
        s->GetPenInfo()->m_nWidth = 20;
        Layer()->AddItem(s, 1);
        return s;
    }
    void Select(std::vector<esShapeBase*> shapes)
    {
        Layer()->SetSelObj(shapes.front(), 3);
        for (size_t i = 1; i < shapes.size(); i++) Layer()->SetSelObj(shapes[i], 4);
    }
    // A square filled grey with an outline 20 wide of the given colour.
    esShapePath* Square(int x, int y, int side, DWORD pen = 0xFFFF0000)
    {
        esShapePath* s = SquarePath(x, y, side);
        s->GetPenInfo()->m_crColor = pen;
        s->GetPenInfo()->m_nWidth = 20;
        s->SetSolidBrush(0xFF808080);
        Layer()->AddItem(s, 1);
        return s;
    }
    // The number of selected shapes.
    int Selected()
    {
        int n = 0;
        for (esShapeBase* s = Layer()->GetFirstChild(); s; s = s->GetNext())
            n += s->m_nObjKey ? 1 : 0;
        return n;
    }
};
