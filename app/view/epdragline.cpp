// The guide line of the drags, inverted so that a second drawing takes it away.
#include "app/view/epdragline.h"

#include <afxwin.h>

#include "app/agents/epuiviewagent.h"
#include "app/view/epwindow.h"

void epDragLine::Invert()
{
    epWindow* wnd = m_pAgent ? m_pAgent->GetWindow() : nullptr;
    if (!wnd) return;
    const POINT from = m_from, to = m_to;
    wnd->DrawInClientDC([from, to](CDC* dc) {
        HDC hdc = dc->GetSafeHdc();
        HPEN pen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        HGDIOBJ old = ::SelectObject(hdc, pen);
        const int rop = ::SetROP2(hdc, R2_NOTXORPEN);
        ::MoveToEx(hdc, from.x, from.y, nullptr);
        ::LineTo(hdc, to.x, to.y);
        ::SetROP2(hdc, rop);
        ::SelectObject(hdc, old);
        ::DeleteObject(pen);
    });
}

void epDragLine::Move(int x1, int y1, int x2, int y2)
{
    Erase();
    m_from = POINT{x1, y1};
    m_to = POINT{x2, y2};
    Invert();
    m_bDrawn = 1;
}

void epDragLine::Erase()
{
    if (!m_bDrawn) return;
    Invert();
    m_bDrawn = 0;
}
