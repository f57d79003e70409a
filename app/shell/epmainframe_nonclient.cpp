// The main frame's non-client area: while its caption band draws the title and window buttons,
// the frame implementation sizes the client area, answers activation and paints the border;
// otherwise the system's caption and frame stay as they are.
#include "app/shell/epmainframe.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframeimpl.h"

BOOL epMainFrame::CaptionBandReplacesCaption()
{
    xBaseDockingBar* band = GetFrameImpl()->GetCaptionBar();
    return band && band->IsReplaceFrameCaption();
}

LRESULT epMainFrame::OnMainFrameNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    xFrameImpl* impl = GetFrameImpl();
    // Only the parameter-block form; the plain rectangle form stays the system's.
    if (wParam && lParam && (impl->IsFullScreen() || CaptionBandReplacesCaption()) &&
        impl->OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)))
        return 0;
    return Default();
}

LRESULT epMainFrame::OnMainFrameNcActivate(WPARAM wParam, LPARAM)
{
    // The framework's activation bookkeeping first; the border then shows the new state.
    const LRESULT result = Default();
    xFrameImpl* impl = GetFrameImpl();
    if (CaptionBandReplacesCaption() && impl->OnNcActivate((BOOL)wParam)) impl->DrawBorder(TRUE);
    return result;
}

LRESULT epMainFrame::OnMainFrameNcPaint(WPARAM, LPARAM)
{
    // The visual manager draws no border on a minimised or maximised window.
    if (!CaptionBandReplacesCaption() || ::IsIconic(m_hWnd) || ::IsZoomed(m_hWnd)) return Default();
    GetFrameImpl()->DrawBorder(FALSE);
    return 0;
}
