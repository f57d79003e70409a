// The slideshow's view: starting and stopping a show.
#include "app/slideshow/epplayview.h"

IMPLEMENT_DYNCREATE(epPlayView, CView)

void epPlayView::StartShow(int, BOOL topMost)
{
    CWaitCursor wait;
    m_bTopMost = topMost;
    m_bPlaying = TRUE;
}

void epPlayView::EndShow()
{
    if (!m_bPlaying) return;
    m_bPlaying = FALSE;
    m_bTopMost = FALSE;
    ++m_nStops;
}
