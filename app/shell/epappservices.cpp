// Small services of the application object to frames, panes and views: the user-interface
// change told to every main frame, the notice to the active view, the test of the program's
// own OLE class, the font combos' filling and the process's instance text.
#include "app/shell/epapp.h"
#include "app/shell/services/epuifunc.h"
#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "ui/controls/xfontcombobox.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xmdiframewnd.h"

#include <cstring>

#include "ole2.h"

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

int epApp::OnLoadFonts(xFontComboBoxEx* box)
{
    esFontList* list = esSetting::m_pFontList;
    if (!box || !list || !box->CheckModifier(list->GetModifier())) return FALSE;
    box->ResetContent();
    auto add = [box](esFontItem* item)
    {
        const int row = box->AddString((const WCHAR*)item->GetDisplayName());
        if (row >= 0) box->SetItemDataPtr(row, item);
    };
    const int recent = list->GetRecentFontCount();
    for (int i = 0; i < recent; ++i)
        if (esFontItem* item = list->GetRecentFont(i)) add(item);
    box->SetRecentFontCount(recent);
    for (esFontItem* item = list->GetFirstItem(); item; item = item->m_pNext)
        add(item);
    xFontComboBoxEx::SetFontList(list);
    zUI::UpdateCommandUI(1);
    return TRUE;
}

const CString& epApp::GetInstanceId()
{
    static const CString id = []
    {
        CString text;
        GUID guid{};
        if (SUCCEEDED(CoCreateGuid(&guid)))
            text.Format(u"%08X-%04X%04X-%02X%02X%02X%02X", (unsigned)guid.Data1, guid.Data2, guid.Data3,
                        guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3]);
        return text;
    }();
    return id;
}
