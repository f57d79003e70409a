// The framework's scroll bar.
#include "ui/controls/xscrollbar.h"

IMPLEMENT_DYNAMIC(xScrollBar, CScrollBar)

int xScrollBar::OnScroll(int code)
{
    if (!m_hWnd) return 0;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(&info, SIF_ALL);
    int pos = info.nPos;
    switch (code)
    {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= (int)info.nPage; break;
    case SB_PAGEDOWN: pos += (int)info.nPage; break;
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    default: break;
    }
    SetScrollPos(pos, TRUE);
    return GetScrollPos();
}
