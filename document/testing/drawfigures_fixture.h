#pragma once
// The plain figures drawing tests build their cases from: a line shape round a rectangle or
// along a straight line, a rectangle group of one such member, an open or closed polyline path,
// and a drawing page's canvas list to put them on; the shapes a box holds, counted.
#include <windows.h>

#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "base/zgeometry.h"
#include "document/segments/essegline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

namespace shapetest
{
// A line shape whose segment is the rectangle r; the caller owns it.
inline esShapeLine* RectLine(RECT r)
{
    auto* line = new esShapeLine();
    line->Insert(new esSegRect(&r), nullptr, 0);
    return line;
}

// A line shape whose segment is the straight line from a to b; the caller owns it.
inline esShapeLine* StraightLine(zPoint a, zPoint b)
{
    auto* line = new esShapeLine();
    line->Insert(new esSegLine(a, b, nullptr), nullptr, 0);
    return line;
}

// A rectangle group holding one rectangle line shape, laid out; the caller owns it.
inline esShapeGroup* RectGroup(RECT r)
{
    auto* group = new esShapeGroup();
    group->SetRectObject();
    group->Append(RectLine(r));
    group->RecalcLayout();
    return group;
}

// A path of one polyline through the points, closed when asked; the caller owns it.
inline esShapePath* PolylinePath(const std::vector<POINT>& pts, bool closed = false)
{
    std::vector<BYTE> types(pts.size(), 1);
    types[0] = 0;
    if (closed) types.back() |= 0x80;
    return new esShapePath(pts.data(), types.data(), (int)pts.size());
}

// A path of the points and their types, laid out.
inline std::unique_ptr<esShapePath> PathOf(std::vector<POINT> pts, std::vector<BYTE> types)
{
    auto path = std::make_unique<esShapePath>(pts.data(), types.data(), (int)pts.size());
    path->RecalcLayout();
    return path;
}

// How many shapes the box holds; 0 for no box.
inline int ChildCount(const esShapeBox* box)
{
    int n = 0;
    for (esShapeBase* s = box ? box->GetFirstChild() : nullptr; s; s = s->GetNext())
        n++;
    return n;
}

// A drawing page's canvas list (no owner) and its page layer, which holds the shapes.
struct LayerPage
{
    esCanvasList list;
    esCanvas* layer = nullptr;
    LayerPage()
    {
        list.Initialize(nullptr);
        layer = list.GetFirst();
    }
};
} // namespace shapetest
