// The main frame's window lookup, its stack of modal dialogs and its tooltip window.
#include "ui/frame/xmdiframewnd.h"
#include "ui/controls/xwndtooltip.h"

IMPLEMENT_DYNAMIC(xMDIFrameWnd, CMDIFrameWnd)

xMDIFrameWnd::~xMDIFrameWnd()
{
    delete m_pToolTip;
}

xMDIFrameWnd* xMDIFrameWnd::GetMainFrame(CWnd* wnd)
{
    for (HWND h = wnd ? wnd->GetSafeHwnd() : nullptr; h; h = ::GetParent(h))
        if (auto* frame = DYNAMIC_DOWNCAST(xMDIFrameWnd, CWnd::FromHandlePermanent(h))) return frame;
    CWinApp* app = AfxGetApp();
    return app ? DYNAMIC_DOWNCAST(xMDIFrameWnd, app->m_pMainWnd) : nullptr;
}

int xMDIFrameWnd::PushDialog(CDialog* dialog)
{
    m_dialogs.push_back(dialog);
    return 1;
}

void xMDIFrameWnd::PopupDialog(CDialog*)
{
    if (!m_dialogs.empty()) m_dialogs.pop_back();
}
