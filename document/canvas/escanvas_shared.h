#pragma once
// What several of the canvas's own sources share: a transform taken into the plane of a view
// mode, how far a box held alone on a canvas reaches below the canvas's baseline, and the
// blocks of whole numbers its undo records carry.
#include <windows.h>
#include <gdiplus.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include "base/zgeometry.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapebase.h"

// op conjugated by the view mode's matrix about centre, so that it acts in the view's plane.
inline void esInViewPlane(Gdiplus::Matrix& op, DWORD viewMode, POINT centre)
{
    if (!viewMode) return;
    esMatrix view;
    view.SetViewMode(viewMode, zPoint(centre));
    esMatrix inverse;
    inverse.SetViewMode(viewMode, zPoint(centre));
    if (inverse.IsInvertible()) inverse.Invert();
    Gdiplus::Matrix result;
    result.Multiply(&inverse, Gdiplus::MatrixOrderAppend);
    result.Multiply(&op, Gdiplus::MatrixOrderAppend);
    result.Multiply(&view, Gdiplus::MatrixOrderAppend);
    Gdiplus::REAL e[6];
    result.GetElements(e);
    op.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
}

// The distance from the bottom of shape (a w x h box drawn through seg's matrix, its baseline
// base above its bottom) to the bottom of canvas's outline (flag) or solid rectangle, plus the
// box's descent; -1 for a baseline outside the box.
inline int esBoxDescent(esCanvas* canvas, esShapeBase* shape, esSeg* seg, int w, int h, int base, int flag)
{
    if (base <= 0 || base >= h) return -1;
    Gdiplus::Point pts[5] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {w / 2, h - base}};
    seg->GetMatrix()->TransformPoints(pts, 5);
    int bottom = pts[0].Y;
    for (int i = 1; i < 4; i++)
        bottom = std::max(bottom, (int)pts[i].Y);
    const int descent = bottom - pts[4].Y;
    const zRect& canvasRect = flag ? canvas->GetOutlineRect() : canvas->GetSolidRect(1);
    return canvasRect.bottom - shape->GetSolidRect(1).bottom - canvas->offy() + descent;
}

// A malloc'ed block of the values, as the history frees its records' data; size its bytes.
inline void* esIntUndoBlock(std::initializer_list<int32_t> values, int& size)
{
    size = (int)(values.size() * sizeof(int32_t));
    auto* block = static_cast<int32_t*>(std::malloc((size_t)size));
    int i = 0;
    for (int32_t v : values) block[i++] = v;
    return block;
}
