// The status bar's stored state.
#include "ui/frame/xstatusbar.h"

void xStatusBar::ShowProgress(LPCWSTR text, int percent)
{
    m_strProgress = text ? text : u"";
    m_nProgress = percent;
    Redraw();
}

void xStatusBar::SetPaneText(int index, LPCWSTR text, BOOL redraw)
{
    m_panes[index] = text ? text : u"";
    if (redraw) Redraw();
}

CString xStatusBar::GetPaneText(int index) const
{
    auto it = m_panes.find(index);
    return it == m_panes.end() ? CString() : it->second;
}

void xStatusBar::SetScale(int percent)
{
    m_nScale = percent;
    Redraw();
}

void xStatusBar::Redraw()
{
    if (m_hWnd) Invalidate(FALSE);
}
