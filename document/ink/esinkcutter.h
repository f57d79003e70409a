#pragma once
// How the page's ink is cut by the eraser: the scene's layer keeps the scripts and their steps,
// and reaches the geometry kernel, a floor above it, through this cutter, which the ink side
// registers at load time. Closed outlines (pen ink) lose the eraser's region by the kernel's
// difference; open ones (the line tools' strokes) are cut at the eraser's edges and keep the
// pieces outside it. The same conversions carry the eraser's own area into the kernel.
#include <windows.h>

#include "document/scene/elftabula.h"

class esShapePath;
class wqLbcList;

class esInkCutter : public elfInkCutter
{
public:
    int Cut(const elfScript& script, esGraphObject& eraser, elfOutline& rest) const override;
    int Touches(const elfScript& script, esGraphObject& eraser) const override;

    // The figures of a path in the scripts' form (each segment's first point joins the figure
    // when it repeats the point before).
    static elfOutline OutlineOf(const esShapePath& path);
    // A script's points and their kinds as they are.
    static elfOutline OutlineOf(const elfScript& script);
    // The outline's figures into an operand of the kernel, each closed with close.
    static void Load(wqLbcList& list, const elfOutline& outline, int close);
    // Even-odd: p lies inside the outline's figures taken as polygons.
    static int IsInside(const elfOutline& outline, POINT p);
    // 1 when the edge from a to b crosses the ray from p to the right, by IsInside's rule.
    static int CrossesRightOf(POINT a, POINT b, POINT p);
};
