// The document tab's context menu: the file's own entries only for a document that has its
// file, "close the others" only beside another document window, then the document commands.
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "document/core/ephost.h"
#include "document/doc/espagelist.h"
#include "ui/frame/xchildwnd.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
constexpr UINT kCopyPath = 34970;
constexpr UINT kShowInFolder = 34969;
constexpr UINT kCloseOthers = 34971;

// Whether the window next to the child, either way, is another document window.
bool HasSiblingDocumentWindow(xChildWnd* child)
{
    for (UINT direction : {(UINT)GW_HWNDNEXT, (UINT)GW_HWNDPREV})
        for (HWND w = ::GetWindow(child->GetSafeHwnd(), direction); w; w = ::GetWindow(w, direction))
            if (dynamic_cast<xChildWnd*>(CWnd::FromHandlePermanent(w))) return true;
    return false;
}

void Add(xPopupMenuPanel* menu, std::initializer_list<UINT> ids)
{
    for (UINT id : ids)
        if (id == 0)
            menu->InsertSeparator();
        else
            menu->AddButton(id, 0, 0, 0);
}
} // namespace

xPopupMenuPanel* epMainFrame::BuildTabMenu(xChildWnd* child)
{
    auto* doc = child ? dynamic_cast<epDoc*>(child->GetActiveDocument()) : nullptr;
    if (!doc) return nullptr;
    auto* menu = new xPopupMenuPanel(nullptr, TRUE);
    const CString path = doc->GetPathName();
    if (!path.IsEmpty() && epFileExist(zwstr((LPCWSTR)path), 0)) Add(menu, {kCopyPath, kShowInFolder});
    if (HasSiblingDocumentWindow(child)) Add(menu, {kCloseOthers});
    Add(menu, {5323, 0, 683, 682, 681, 0});
    esPageList* pages = doc->GetDocument() ? doc->GetDocument()->get_ppl() : nullptr;
    if (pages && pages->IsHasInkTrance()) Add(menu, {34678, 0});
    Add(menu, {34901, 34839, 34837, 0, 553, 752});
    for (UINT i = 0; i < 3; ++i)
        Add(menu, {0, 1701 + 3 * i, 1702 + 3 * i, 1703 + 3 * i});
    Add(menu, {0, 34930});
    return menu;
}

void epMainFrame::OnTabMenu(xChildWnd* child)
{
    xPopupMenuPanel* menu = BuildTabMenu(child);
    if (!menu) return;
    POINT at = {};
    ::GetCursorPos(&at);
    ShowPopupPanel(menu, at);
}
