#pragma once
// The edge style tests' drawings are made of shapes given by their points, pen and brush.
#include "document/brushes/esbrush.h"
#include "document/dimensions/esedgegraph.h"

namespace edgeshape
{
// A shape of count points, closed or open, outlined in colour with the pen's style and width and
// filled with brush (null for none); the caller owns it.
inline etShape* Shape(const POINT* points, const BYTE* types, int count, bool closed, DWORD colour, WORD style,
                      WORD width, esBrush* brush)
{
    auto* shape = new etShape;
    shape->AddPoints(points, types, count, 0);
    if (closed) shape->EndGeometry(1);
    shape->SetAttribut(colour, style, width, brush);
    return shape;
}
} // namespace edgeshape
