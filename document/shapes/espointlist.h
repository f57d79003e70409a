#pragma once
// The points of a polyline the user is drawing with the mouse, with the not-xor rubber band that
// shows it: drawing the same step twice erases it, so every drawn state is drawn once more before
// it changes. Each point has a type: 0 begins a figure (a press), 1 draws a line to it (a drag).
//
// The arrays are owned and grow in blocks of 512 entries; the list is not copyable.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"

namespace eg_gui
{
class GDC;
}

class esPointList
{
public:
    esPointList() = default;
    ~esPointList() { RemoveAllItems(); }
    Z_NO_COPY(esPointList);

    // Points closer than this to the previous one only move the last step (0: none merged).
    void SetWuca(int tolerance) { m_dWuca = tolerance; }
    // Appends pt (type 0 with newFigure, else 1); a last step of the same type shorter than the
    // tolerance is moved to pt instead, and a repeat of the last point is dropped.
    void AddPoint(zPoint pt, int newFigure);
    // Owned here; the caller copies them.
    POINT* GetPts() const { return m_pPoints; }
    BYTE* GetPtType() const { return m_pTypes; }
    int GetPtsCount() const { return m_nCount; }
    // The newest step, its previously drawn state erased first; nothing below two points.
    void DrawLastLine(eg_gui::GDC* dc);
    // The line from the last point to pt; drawn again it goes away.
    void DrawTmpLine(eg_gui::GDC* dc, zPoint pt);
    void RemoveAllItems();

private:
    // Owned (new[]); m_nCapacity entries each.
    POINT* m_pPoints = nullptr;
    BYTE* m_pTypes = nullptr;
    int m_nCapacity = 0;
    int m_nCount = 0;
    double m_dWuca = 0;
    int m_bLastDrawn = 0;
    POINT m_ptLastDrawn{0, 0};
};
