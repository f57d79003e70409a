// Small services of the application object to frames, panes and views: the user-interface
// change told to every main frame, the notice to the active view, and the test of the
// program's own OLE class.
#include "app/shell/epapp.h"
#include "app/shell/epuifunc.h"
#include "document/core/eshelper.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"

#include <cstring>

namespace
{
constexpr WORD kIdsOwnObject = 2303;
} // namespace

void epBaseApp::BroadcastUiChange()
{
    xVisualManager::GetInstance()->SaveStae();
    // A copy: a frame's redraw may not change the registry, but nothing here relies on it.
    const std::vector<CFrameWnd*> frames = m_frames;
    for (CFrameWnd* frame : frames)
        if (auto* mdi = dynamic_cast<xMDIFrameWnd*>(frame)) mdi->OnUserInterfaceChange();
}

void epBaseApp::NotifyActiveView()
{
    if (CView* view = epGetActiveView(m_pMainWnd)) view->SendMessage(EPM_VIEWNOTIFY, 0, 0);
}

BOOL epBaseApp::IsOwnObjectClass(REFCLSID clsid)
{
    if (std::memcmp(&clsid, &EP_GRAPHICS_SERVER_CLSID, sizeof(CLSID)) != 0) return FALSE;
    esMsgBox(kIdsOwnObject, MB_ICONINFORMATION);
    return TRUE;
}
