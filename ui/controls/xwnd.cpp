// The framework's window base.
#include "ui/controls/xwnd.h"

IMPLEMENT_DYNAMIC(xWnd, CWnd)

BEGIN_MESSAGE_MAP(xWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void xWnd::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}
