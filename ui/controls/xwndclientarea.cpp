// The MDI client's painting through the visual manager: the client area and the border around it.
#include "ui/controls/xwndclientarea.h"

#include "base/zgeometry.h"
#include "ui/controls/xvisualmanager.h"

IMPLEMENT_DYNAMIC(xWndClientArea, CWnd)

BEGIN_MESSAGE_MAP(xWndClientArea, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_MESSAGE(WM_NCPAINT, OnNcPaintMessage)
END_MESSAGE_MAP()

// Painting covers every pixel: nothing is erased first, so nothing flickers.
BOOL xWndClientArea::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void xWndClientArea::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.GetSafeHdc()) return;
    zRect client;
    GetClientRect(&client);
    client.InflateRect(2, 2);
    xVisualManager::GetInstance()->OnFillBackground(&dc, &client, 4, 0);
}

LRESULT xWndClientArea::OnNcPaintMessage(WPARAM, LPARAM)
{
    CWindowDC dc(this);
    HDC hdc = dc.GetSafeHdc();
    if (!hdc) return 0;
    zRect window, client;
    GetWindowRect(&window);
    ScreenToClient(&window);
    GetClientRect(&client);
    // Both relative to the window's top-left corner, where the window DC has its origin.
    const int dx = -window.left, dy = -window.top;
    window.OffsetRect(dx, dy);
    client.OffsetRect(dx, dy);
    const int saved = ::SaveDC(hdc);
    ::ExcludeClipRect(hdc, client.left, client.top, client.right, client.bottom);
    xVisualManager::GetInstance()->OnFillBackground(&dc, &window, 4, 0);
    ::RestoreDC(hdc, saved);
    return 0;
}
