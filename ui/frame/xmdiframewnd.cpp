// The main frame's window lookup and its stack of modal dialogs.
#include "ui/frame/xmdiframewnd.h"

IMPLEMENT_DYNAMIC(xMDIFrameWnd, CWnd)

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
