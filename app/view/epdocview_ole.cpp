// Inserting other programs' objects into the document: the Insert Object dialog (32784), the
// class the user made active (2089, Alt+O) and the classes the toolbar buttons carry
// (2090-2099). All end in one operation that creates the item, places its shape on the active
// page and opens the object.
#include "app/view/epdocview.h"

#include <afxodlgs.h>
#include <afxole.h>
#include <objbase.h>

#include "app/shell/epapp.h"
#include "app/shell/services/epoleobjlist.h"
#include "app/shell/services/epoleitem.h"
#include "document/core/eshelper.h"
#include "document/core/epinput.h"
#include "ui/frame/xbtninfo.h"

namespace
{
constexpr DWORD kInsertObjectFlags = IOF_SELECTCREATENEW | IOF_DISABLELINK | IOF_DISABLEDISPLAYASICON;
// The object could not be created.
constexpr WORD kIdsOleCreateFailed = 2460;

epOleObjList* AppOleObjList()
{
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    return app ? app->GetOleObjList() : nullptr;
}
} // namespace

void epDocView::OnInsertObject()
{
    epDoEvent(-1);
    COleInsertDialog dialog(kInsertObjectFlags, AfxGetMainWnd());
    if (epOleObjList* list = AppOleObjList())
        for (epOleObjEntry* e = list->GetHead(); e; e = e->next)
        {
            CLSID clsid{};
            if (SUCCEEDED(::CLSIDFromString(e->clsid, &clsid))) dialog.PlatformAddClass(e->name, clsid);
        }
    if (m_agent.DoModal(&dialog, 0) != IDOK || dialog.GetSelectionType() != COleInsertDialog::createNewItem) return;
    InsertOleObject(dialog.GetClassID(), 0);
}

void epDocView::OnInsertObjectClass(UINT id)
{
    xBtnInfo* info = xBtnInfoList::Find(id);
    if (!info) return;
    zwstr text;
    if (id == EP_ID_INSERT_ACTIVE_OBJECT)
    {
        epOleObjList* list = AppOleObjList();
        epOleObjEntry* entry = list ? list->GetActiveClass() : nullptr;
        if (!entry) return;
        text = entry->clsid;
    }
    else
        text = info->m_tip;
    CLSID clsid{};
    if (FAILED(::CLSIDFromString(text, &clsid))) return;
    InsertOleObject(clsid, 0);
}

int epDocView::InsertOleObject(REFCLSID clsid, int activate)
{
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    if (app && app->IsOwnObjectClass(clsid)) return 0;
    BeginWaitCursor();
    auto* container = dynamic_cast<COleDocument*>(GetDocument());
    auto* item = new epOleItem(container);
    int inserted = 0;
    if (!item->CreateNewWithEmf(clsid))
    {
        item->Delete(TRUE);
        esMsgBox(kIdsOleCreateFailed, MB_ICONINFORMATION);
    }
    else
    {
        item->UpdateExtent();
        // The agent deletes an item it refuses.
        if (m_agent.InsertOleItem(item))
        {
            inserted = 1;
            item->DoVerb(activate ? OLEIVERB_SHOW : OLEIVERB_OPEN, this);
        }
    }
    EndWaitCursor();
    return inserted;
}
