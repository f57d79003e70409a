// The guide line of the drags, inverted so that a second drawing takes it away.
#include "app/view/epdragline.h"

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/view/epwindow.h"
#include "base/zsystem.h"
#include "document/geometry/esgraph.h"

void epInvertLine(HDC hdc, POINT from, POINT to, int penStyle, COLORREF colour)
{
    HPEN pen = ::CreatePen(penStyle, 0, colour);
    HGDIOBJ old = ::SelectObject(hdc, pen);
    // With a black pen this mode turns each pixel into its complement, so the second pass restores
    // it. The old mode and pen go back before the pen is deleted.
    const int rop = ::SetROP2(hdc, R2_NOTXORPEN);
    ::MoveToEx(hdc, from.x, from.y, nullptr);
    ::LineTo(hdc, to.x, to.y);
    ::SetROP2(hdc, rop);
    ::SelectObject(hdc, old);
    ::DeleteObject(pen);
}

// Leaves m_bDrawn alone; Move and Erase keep it in step with the screen.
void epDragLine::Invert()
{
    epWindow* wnd = m_pAgent ? m_pAgent->GetWindow() : nullptr;
    if (!wnd) return;
    const POINT from = m_from, to = m_to;
    wnd->DrawInClientDC([from, to](CDC* dc)
                        { epInvertLine(dc->GetSafeHdc(), from, to, PS_DOT, RGB(0, 0, 0)); });
}

void epDragLine::Move(int x1, int y1, int x2, int y2)
{
    // Must come before the points change, since erasing redraws the old line.
    Erase();
    m_from = POINT{x1, y1};
    m_to = POINT{x2, y2};
    Invert();
    m_bDrawn = 1;
}

void epDragLine::Erase()
{
    // Without this test, erasing an undrawn line would draw it.
    if (!m_bDrawn) return;
    Invert();
    m_bDrawn = 0;
}

void epDragLine::MoveThrough(const RECT& rect, int horizontal, int x, int y, const Gdiplus::Matrix* matrix)
{
    Gdiplus::REAL e[6] = {1, 0, 0, 1, 0, 0};
    if (matrix) matrix->GetElements(e);
    // The first two elements are the matrix's x axis, the next two its y axis; the translation is
    // left out because x and y are already client coordinates.
    const float dx = horizontal ? e[0] : e[2], dy = horizontal ? e[1] : e[3];
    if (dx == 0 && dy == 0)
    {
        Erase();
        return;
    }
    // Without a matrix, a horizontal line through (40, 30) gets (1040, 30) as its second point.
    const Gdiplus::PointF a((float)x, (float)y), b((float)x + dx * 1000, (float)y + dy * 1000);
    const Gdiplus::RectF r((float)rect.left, (float)rect.top, (float)(rect.right - rect.left),
                           (float)(rect.bottom - rect.top));
    Gdiplus::PointF p1, p2;
    if (!esGraph::GetLineFormRect(a, b, r, p1, p2))
    {
        Erase();
        return;
    }
    Move(zFtoL(p1.X), zFtoL(p1.Y), zFtoL(p2.X), zFtoL(p2.Y));
}
