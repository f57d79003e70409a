// The frame's hit test on its own border strip.
#include "ui/frame/xmdiframewnd.h"

LRESULT xMDIFrameWnd::OnNcHitTest(CPoint point)
{
    if (UINT hit = m_impl.NcHitTest(POINT{point.x, point.y})) return hit;
    return CMDIFrameWnd::OnNcHitTest(point);
}
