/*
 * Base window that turns pointer messages into hover calls and sends notifications to the parent.
 * The first move requests a leave notice, each move calls the derived class's HoverAt, and the
 * leave calls HoverOff and clears the request. CreateCells must run first, as it stores the id
 * that Notify sends.
 */
#include "app/dialogs/text/epsymbolcellswnd.h"

BEGIN_MESSAGE_MAP(epSymbolCellsWnd, CWnd)
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL epSymbolCellsWnd::CreateCells(const RECT& rect, CWnd* parent, UINT id, DWORD style, BOOL noActivate)
{
    m_bNoActivate = noActivate;
    m_nId = id;
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", style, rect, parent, id);
}

void epSymbolCellsWnd::Notify(UINT code)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nId, code), (LPARAM)m_hWnd);
}

BOOL epSymbolCellsWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void epSymbolCellsWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bTracking)
    {
        // The leave is reported without holding the pointer.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        // If the request fails the flag stays clear, and the next move tries again.
        m_bTracking = ::TrackMouseEvent(&track);
    }
    HoverAt(point);
}

void epSymbolCellsWnd::OnMouseLeave()
{
    m_bTracking = FALSE;
    HoverOff();
}

int epSymbolCellsWnd::OnMouseActivate(CWnd* top, UINT hit, UINT message)
{
    if (m_bNoActivate) return MA_NOACTIVATE;
    return CWnd::OnMouseActivate(top, hit, message);
}
