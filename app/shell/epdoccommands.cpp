// The document's own commands: its title, the table vertical-line switch, showing its file in
// the file manager and copying its path; and closing an embedded object's edit.
#include "app/shell/epdoc.h"

#include <shellapi.h>

#include <cstring>

#include "app/agents/epuiagent.h"
#include "app/view/epdocview.h"
#include "app/dialogs/page/epdlgdocname.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "document/shapes/esshapeole.h"
#include "ui/controls/wqhelpers.h"

namespace
{
// The undo step of an embedded object's finished edit.
constexpr int kCloseOleStep = 969;
} // namespace

void epDoc::OnDocName()
{
    epDlgDocName dialog(GetMainFrame());
    dialog.title = m_strTitle;
    if (RunModalDialog(&dialog, TRUE) != IDOK) return;
    // The library tells this document its new title back.
    m_pDocument->SetTitle(dialog.title);
}

void epDoc::OnUpdateDocName(CCmdUI* ui)
{
    ui->Enable(!m_pDocument->IsHomeWork(0) && !IsEmbedded() && !IsInPlaceActive());
}

void epDoc::OnTableVertLine()
{
    m_pDocument->OnShowTableVertLine();
}

void epDoc::OnUpdateTableVertLine(CCmdUI* ui)
{
    ui->SetCheck((m_pDocument->GetDocFlags() & ES_DOC_VERT_LINES) ? 0 : 1);
}

void epDoc::OnShowInFolder()
{
    CString path = GetDocPath();
    if (path.IsEmpty() || !wqFileExist(path, FALSE)) return;
    // The path is one quoted argument, so no name can add arguments of its own.
    std::u16string parameters = u"/e,/select, " + PlatformJoinCommandLine({std::u16string((LPCWSTR)path)});
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpVerb = u"open";
    info.lpFile = u"explorer";
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOW;
    ::ShellExecuteExW(&info);
}

void epDoc::OnCopyPath()
{
    CString path = GetDocPath();
    epMainFrame* frame = GetMainFrame();
    if (path.IsEmpty() || !wqFileExist(path, FALSE) || !frame) return;
    if (!::OpenClipboard(frame->GetSafeHwnd())) return;
    if (::EmptyClipboard())
    {
        const size_t bytes = ((size_t)path.GetLength() + 1) * sizeof(WCHAR);
        if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, bytes))
        {
            if (void* data = ::GlobalLock(block))
            {
                std::memcpy(data, (LPCWSTR)path, bytes);
                ::GlobalUnlock(block);
                // The clipboard owns the block once it took it.
                if (!::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
            }
            else
            {
                ::GlobalFree(block);
            }
        }
    }
    ::CloseClipboard();
}

// ---------------------------------------------------------------- small services

BOOL epDoc::ReserveItemNumber(DWORD n)
{
    if (n < m_dwNextItemNumber) return FALSE;
    m_dwNextItemNumber = n + 1;
    return TRUE;
}

DWORD epDoc::TestDocFlags(DWORD mask) const
{
    return m_pDocument->GetHeaderFlags() & mask;
}

void epDoc::ModifyTextStyles(DWORD mask, const esFontSheet* sheet)
{
    m_pDocument->ModifyTextStyles(mask, sheet);
}

void epDoc::RefreshOtherViews(CView* view)
{
    // The editor views are the windows of the document's agents.
    m_pDocument->ForEachAgent([view](epUIAgent* agent) {
        if (static_cast<CView*>(agent->GetView()) == view || !agent->GetView()) return;
        agent->SetActiveTool(0, 0);
        agent->InvalidateRect(nullptr);
    });
}

void epDoc::CloseOleShape(esShapeOle* shape)
{
    if (!shape) return;
    if (shape->IsModifying() && m_pDocument->OnBeginModify(kCloseOleStep))
    {
        shape->OnClose();
        m_pDocument->OnEndModify(1, 0);
        return;
    }
    shape->OnClose();
}
