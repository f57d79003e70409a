// The application's own commands (New, Open, the dimension style manager, the common objects)
// and how a path becomes an open document: the start page is left first, a missing file is told,
// the opened file joins the recent list and gets the frame's dimension switch.
#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/epdlgoleobjects.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epframeservice.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/services/epoleobjlist.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/dimensions/esdimitem.h"
#include "document/edit/estextui.h"
#include "ui/controls/wqhelpers.h"

#include <afxdlgs.h>

namespace
{
// The open dialog's filter; its fallback while the string tables have no text for it.
constexpr WORD kIdsOpenFilter = 2314;
const WCHAR kOpenFilterFallback[] = u"Documents (*.qrd)|*.qrd|All files (*.*)|*.*||";

epMainFrame* AppCommandsMainFrame()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<epMainFrame*>(app->m_pMainWnd) : nullptr;
}

CDocTemplate* AppCommandsFirstTemplate()
{
    CWinApp* app = AfxGetApp();
    if (!app) return nullptr;
    POSITION pos = app->GetFirstDocTemplatePosition();
    return pos ? app->GetNextDocTemplate(pos) : nullptr;
}

// The tab panel the frame brings forward for a new document of the kind.
UINT AppCommandsKindPanel(int kind)
{
    return kind == 1 ? 9823 : kind == 2 ? 9824 : 9820;
}

// The folder of the active document's file, where the open dialog starts; empty while no
// document is active or it has no file yet (the dialog then starts where the last one ended,
// else in the user's documents).
CString AppCommandsActiveFolder(epMainFrame* main)
{
    CMDIChildWnd* child = main ? main->MDIGetActive() : nullptr;
    auto* doc = child ? dynamic_cast<epDoc*>(child->GetActiveDocument()) : nullptr;
    if (!doc) return CString();
    const CString path = doc->GetDocPath();
    const int cut = epLastPathSeparator(path);
    if (cut < 0) return CString();
    return cut == 0 ? path.Left(1) : path.Left(cut);
}

void AppCommandsGiveDimenSwitch(epMainFrame* main, epDoc* doc)
{
    if (!main || !doc || !main->GetDimenSwitch()) return;
    if (esDocument* d = doc->GetDocument())
        if (esTextUI* ui = d->GetTextUI()) ui->SetDimenSwitch(main->GetDimenSwitch());
}
} // namespace

void epApp::OnFileNew()
{
    epMainFrame* main = AppCommandsMainFrame();
    if (!main) return;
    main->CheckRecoverShowMode();
    epDoc::m_nNewDocKind = 0;
    epDlgDocType dialog(main);
    if (RunModalDialog(&dialog) != IDOK) return;
    if (dialog.GetSelection() == -1)
    {
        // A template opens as a new, untitled document made from it.
        CString path;
        dialog.GetTemplatePath(path);
        OpenFile(path);
        return;
    }
    if (dialog.GetSelection() < 0) return;
    CDocTemplate* tmpl = AppCommandsFirstTemplate();
    if (!tmpl) return;
    main->LeaveStartPage();
    epDoc::m_nNewDocKind = dialog.GetSelection();
    esBaseDoc::m_szNewPageSize = dialog.GetPageSize();
    auto* doc = dynamic_cast<epDoc*>(tmpl->OpenDocumentFile(nullptr, TRUE));
    if (!doc) return;
    if (esDocument* d = doc->GetDocument()) dialog.FillPrintInfo(d->GetPrintLog());
    main->EnumTabPanel(AppCommandsKindPanel(dialog.GetSelection()));
}

void epApp::OnFileOpen()
{
    epMainFrame* main = AppCommandsMainFrame();
    if (!main) return;
    main->CheckRecoverShowMode();
    epDoEvent(-1);
    eString filter(kIdsOpenFilter);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       filter.IsEmpty() ? kOpenFilterFallback : filter.GetString(), main);
    dialog.m_ofn.nFilterIndex = 0;
    const CString folder = AppCommandsActiveFolder(main);
    if (!folder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = folder;
    if (RunModalDialog(&dialog) != IDOK) return;
    OpenDocumentFile(dialog.GetPathName(), TRUE);
}

CDocument* epApp::OpenDocumentFile(LPCWSTR path)
{
    return OpenDocumentFile(path, TRUE);
}

CDocument* epApp::OpenDocumentFile(LPCWSTR path, BOOL addToRecent)
{
    if (auto* frame = dynamic_cast<xMDIFrameWnd*>(m_pMainWnd))
        if (frame->IsModalDlgOpened()) return nullptr;
    if (epMainFrame* main = AppCommandsMainFrame()) main->LeaveStartPage();
    return OpenDocumentFileEx(path, addToRecent);
}

CDocument* epApp::OpenDocumentFileEx(LPCWSTR path, BOOL addToRecent)
{
    if (!path || !wqFileExist(path, TRUE)) return nullptr;
    // A document window made under the start page would be laid out in no room at all.
    if (epMainFrame* main = AppCommandsMainFrame()) main->LeaveStartPage();
    CDocument* opened = nullptr;
    try
    {
        opened = CWinApp::OpenDocumentFile(path, FALSE);
    }
    catch (CException* e)
    {
        e->Delete();
    }
    if (auto* doc = dynamic_cast<epDoc*>(opened))
    {
        if (addToRecent) AddToRecentFileList(path);
        AppCommandsGiveDimenSwitch(AppCommandsMainFrame(), doc);
    }
    return opened;
}

CDocument* epApp::OpenFile(LPCWSTR path)
{
    epMainFrame* main = AppCommandsMainFrame();
    CDocTemplate* tmpl = AppCommandsFirstTemplate();
    if (!main || !tmpl || !path || !wqFileExist(path, TRUE)) return nullptr;
    main->LeaveStartPage();
    epDoc* doc = nullptr;
    try
    {
        doc = dynamic_cast<epDoc*>(tmpl->OpenDocumentFile(path, TRUE));
    }
    catch (CException* e)
    {
        e->Delete();
    }
    if (!doc) return nullptr;
    doc->OnNewFromTemplate();
    AppCommandsGiveDimenSwitch(main, doc);
    main->UpdateDocTabs();
    return doc;
}

CDocument* epApp::NewDocumentOfKind(int kind, int width, int height)
{
    epMainFrame* main = AppCommandsMainFrame();
    CDocTemplate* tmpl = AppCommandsFirstTemplate();
    if (!main || !tmpl) return nullptr;
    main->LeaveStartPage();
    epDoc::m_nNewDocKind = kind;
    esBaseDoc::m_szNewPageSize = SIZE{width, height};
    CDocument* made = tmpl->OpenDocumentFile(nullptr, TRUE);
    if (auto* doc = dynamic_cast<epDoc*>(made))
    {
        main->EnumTabPanel(AppCommandsKindPanel(kind));
        AppCommandsGiveDimenSwitch(main, doc);
    }
    return made;
}

void epApp::OnDimStyleManager()
{
    if (!m_pDimManager) return;
    epDlgBzManager dialog(m_pDimManager, m_pMainWnd);
    RunModalDialog(&dialog);
}

void epApp::OnUpdateDimStyleManager(CCmdUI* ui)
{
    ui->Enable(m_pDimManager && m_pDimManager->GetCount() > 0);
}

void epApp::OnOleObjects()
{
    epOleObjList* list = GetOleObjList();
    if (!list) return;
    epDlgOleObjects dialog(list, m_pMainWnd);
    dialog.m_isOwnClass = [this](REFCLSID clsid) { return IsOwnObjectClass(clsid) != FALSE; };
    RunModalDialog(&dialog);
    if (list->TakeModified()) list->Save();
}

void epApp::AddToRecentFileList(LPCWSTR path)
{
    if (!path || !epFileExist(path, 0)) return;
    if (m_pRecentFileList)
    {
        m_pRecentFileList->Add(path, GetAppID());
        m_pRecentFileList->WriteList();
    }
    // The start page orders recent files by their last access: opening one is an access.
    HANDLE file = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    FILETIME creation{}, access{}, write{};
    if (::GetFileTime(file, &creation, &access, &write))
    {
        SYSTEMTIME now{};
        ::GetSystemTime(&now);
        FILETIME stamp{};
        if (::SystemTimeToFileTime(&now, &stamp)) ::SetFileTime(file, nullptr, &stamp, nullptr);
    }
    ::CloseHandle(file);
}
