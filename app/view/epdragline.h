#pragma once
// The dotted guide line the ruler, table-line and guide drags draw across the view while they
// last: drawn inverted (R2_NOTXORPEN) on the agent's window, so drawing it twice removes it.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

class epUIViewAgent;

// A line between the two points of the device context drawn inverted (R2_NOTXORPEN) with a pen
// of the style and colour: drawing it again takes it away.
void epInvertLine(HDC hdc, POINT from, POINT to, int penStyle, COLORREF colour);

class epDragLine
{
public:
    // The agent is borrowed.
    explicit epDragLine(epUIViewAgent* agent) : m_pAgent(agent) {}
    Z_NO_COPY(epDragLine);
    ~epDragLine() { Erase(); }

    // Erases the drawn line and draws the one between the two client points.
    void Move(int x1, int y1, int x2, int y2);
    void Erase();
    // The line through client point (x, y) along the matrix's x axis (horizontal) or its y
    // axis, clipped to rect; erased when it misses rect.
    void MoveThrough(const RECT& rect, int horizontal, int x, int y, const Gdiplus::Matrix* matrix);
    int IsDrawn() const { return m_bDrawn; }
    POINT GetFrom() const { return m_from; }
    POINT GetTo() const { return m_to; }

private:
    void Invert();

    epUIViewAgent* m_pAgent;
    POINT m_from{0, 0}, m_to{0, 0};
    int m_bDrawn = 0;
};
