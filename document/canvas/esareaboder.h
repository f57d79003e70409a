#pragma once
// The scratch border of the tool that draws or reshapes a canvas's outline. While the user drags,
// the view keeps one esAreaBoder, adds and moves its points and draws them as a rubber band with
// not-xor pens on the window's device context, so that drawing the same state twice erases it:
// every draw of an old state must be matched by the same draw before the state changes.
//
// The border is a free polygon (kind 2) or a rectangle (any other kind: four corners, where
// corners 0 and 1 share their x, 1 and 2 their y, 2 and 3 their x, 3 and 0 their y; handles 4 to
// 7 are the edges 0-1, 1-2, 2-3 and 3-0). The point array always has room for one point more than
// the count: drawing writes the closing point there.
//
// The points are owned (new[]/delete[]); the object is not copyable.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace eg_gui
{
class GDC;
}

class esAreaBoder
{
public:
    esAreaBoder() = default;
    ~esAreaBoder() { Clear(); }
    Z_NO_COPY(esAreaBoder);

    // Frees the points; count, kind and the last handle become 0.
    void Clear();
    // Takes the array (new[], room for count + 1 points) in place of the old one.
    void SetInfo(POINT* points, int count, int kind);
    // The points, still owned here; null without any.
    POINT* GetBorderPts(int& count, int& kind) const
    {
        count = m_nCount;
        kind = m_nKind;
        return m_pPoints;
    }
    // The last handle touched: its index after SetPointAndDraw, -1 after MovePointsAndDraw, -2
    // after AddNewPoint.
    int GetEditType() const { return m_nLast; }
    int GetCount() const { return m_nCount; }
    int GetKind() const { return m_nKind; }

    // The polyline of the points, open (count points) or closed (count + 1) with the pen and
    // raster operation selected in the device context.
    void Draw(eg_gui::GDC* gdc, int open);
    // 1 when the click lies within tolerance of the first point of a polygon of more than three
    // points: it closes the polygon. Otherwise (and not a query) p is added: the first click
    // makes two points, the fixed first and the moving end; 0.
    int AddNewPoint(zPoint p, int tolerance, int query);
    // The end point follows the pointer as a dotted rubber band; the first point gets a marker of
    // markSize pixels drawn in device pixels, the device context left in pixel mapping.
    void MoveLastPoint(eg_gui::GDC* gdc, zPoint p, int markSize);
    void DelLastPoint();
    // flags 0x2 erases the old state (draws it again), 0x1 draws the new one.
    void MovePointsAndDraw(eg_gui::GDC* gdc, int dx, int dy, DWORD flags);
    void SetPointAndDraw(eg_gui::GDC* gdc, int handle, zPoint p, DWORD flags);
    // p snapped on each axis to the nearest of its neighbours closer than range. A negative index
    // is the last point; a negative range places a new point (neighbours: the point before index
    // and the first; two points needed), a positive one reshapes a polygon (the points around
    // index; four needed). Too few points: p unchanged.
    POINT AlignmentPoint(zPoint p, int index, int range) const;

private:
    // Runs draw with the grey solid pen in not-xor mode, putting the pen and mode back.
    template <class Fn> void WithPen(eg_gui::GDC* gdc, int dotted, Fn draw);

    // Owned; room for m_nCount + 1 points.
    POINT* m_pPoints = nullptr;
    int m_nLast = 0;
    int m_nCount = 0;
    int m_nKind = 0;
};
