// The main frame's non-client area: while its caption band draws the title and window buttons,
// the frame implementation sizes the client area, answers activation and paints the border;
// otherwise the system's caption and frame stay as they are.
#include "app/shell/epmainframe.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframeimpl.h"

#include <unordered_map>

namespace
{
// Per frame window: whether the last sizing of its non-client area was the frame's own.
std::unordered_map<HWND, bool>& OwnNonClientSizing()
{
    static std::unordered_map<HWND, bool> sized;
    return sized;
}
} // namespace

BOOL epMainFrame::CaptionBandReplacesCaption()
{
    xBaseDockingBar* band = GetFrameImpl()->GetCaptionBar();
    return band && band->IsReplaceFrameCaption();
}

LRESULT epMainFrame::OnMainFrameNcCalcSize(WPARAM wParam, LPARAM lParam)
{
    xFrameImpl* impl = GetFrameImpl();
    const bool own = impl->IsFullScreen() || CaptionBandReplacesCaption();
    // Only the parameter-block form; the plain rectangle form stays the system's.
    if (wParam && lParam) OwnNonClientSizing()[m_hWnd] = own;
    if (wParam && lParam && own && impl->OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam))) return 0;
    return Default();
}

void epMainFrame::SyncFrameBorder()
{
    if (!::IsWindow(m_hWnd)) return;
    const bool own = GetFrameImpl()->IsFullScreen() || CaptionBandReplacesCaption();
    auto known = OwnNonClientSizing().find(m_hWnd);
    if (known != OwnNonClientSizing().end() && known->second == own) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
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
