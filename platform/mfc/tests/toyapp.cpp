// The toy multiple-document program the frame, document, view and printing tests share.
#include "platform/mfc/tests/toyapp.h"
#include "testsupport/testsupport.h"

#include <filesystem>

namespace toy
{

// Gives a small MDI program whose handlers record what reaches them, so tests can check routing,
// printing and preview. View, document, child frame, main frame and application pass the shared
// command and its update to Take and TakeUpdate, which consult and fill the one log held here.
// InitInstance builds the program: strings, registry key, document template, then the shown main
// frame. The log is a function static that outlives any one application object, so entries stay
// until a caller assigns a fresh RouteLog.
RouteLog& Route()
{
    static RouteLog log;
    return log;
}

namespace
{
// The result drives ON_COMMAND_EX routing: FALSE sends the command on to the next target, TRUE
// ends it. With kView disabled and kDocument enabled, the view logs nothing and the document adds
// one entry.
BOOL Take(Target t)
{
    if (!Route().enabled[t]) return FALSE;
    Route().commands.push_back(t);
    return TRUE;
}

void TakeUpdate(Target t, CCmdUI* ui)
{
    if (!Route().enabled[t])
    {
        // An update handler returns no value, so without this call the command would count as
        // handled here and no later target would see it.
        ui->ContinueRouting();
        return;
    }
    Route().updates.push_back(t);
    ui->Enable(TRUE);
}
} // namespace

IMPLEMENT_DYNCREATE(CToyDoc, CDocument)
IMPLEMENT_DYNCREATE(CToyView, CView)
IMPLEMENT_DYNCREATE(CToyChild, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CToyMain, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CToyDoc, CDocument)
ON_COMMAND_EX(kRouteCommand, OnRoute)
ON_UPDATE_COMMAND_UI(kRouteCommand, OnUpdateRoute)
ON_UPDATE_COMMAND_UI(kStateCommand, OnUpdateState)
END_MESSAGE_MAP()

void CToyDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

BOOL CToyDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument()) return FALSE;
    m_text = u"new";
    return TRUE;
}

BOOL CToyDoc::OnRoute(UINT)
{
    return Take(kDocument);
}

void CToyDoc::OnUpdateRoute(CCmdUI* ui)
{
    TakeUpdate(kDocument, ui);
}

void CToyDoc::OnUpdateState(CCmdUI* ui)
{
    ui->SetCheck(m_state);
}

BEGIN_MESSAGE_MAP(CToyView, CView)
ON_COMMAND_EX(kRouteCommand, OnRoute)
ON_UPDATE_COMMAND_UI(kRouteCommand, OnUpdateRoute)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

void CToyView::OnDraw(CDC* dc)
{
    CRect r(0, 0, 10, 10);
    dc->FillSolidRect(r, RGB(0, 0, 255));
}

BOOL CToyView::OnPreparePrinting(CPrintInfo* info)
{
    // The page range has to be set before DoPreparePrinting, which uses it for the print dialog
    // and the job.
    info->SetMaxPage((UINT)GetDocument()->m_pages);
    return DoPreparePrinting(info);
}

void CToyView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // Preview draws pages too, as often as it repaints, so only real printing is logged.
    if (!info->m_bPreview)
    {
        m_printed.push_back(info->m_nCurPage);
        Route().pagesPrinted++;
        CFrameWnd* frame = GetParentFrame();
        if (frame && frame->IsWindowVisible()) Route().printedWhileShown++;
    }
    // A black band across the page, lower for each page number.
    CRect r(info->m_rectDraw.left, (int)info->m_nCurPage * 100, info->m_rectDraw.right, (int)info->m_nCurPage * 100 + 50);
    // Page 2, for example, gets its band from y 200 to 250, so the position tells which page was
    // drawn.
    dc->FillSolidRect(r, RGB(0, 0, 0));
}

BOOL CToyView::OnRoute(UINT)
{
    return Take(kView);
}

void CToyView::OnUpdateRoute(CCmdUI* ui)
{
    TakeUpdate(kView, ui);
}

BEGIN_MESSAGE_MAP(CToyChild, CMDIChildWnd)
ON_COMMAND_EX(kRouteCommand, OnRoute)
ON_UPDATE_COMMAND_UI(kRouteCommand, OnUpdateRoute)
END_MESSAGE_MAP()

BOOL CToyChild::OnRoute(UINT)
{
    return Take(kChildFrame);
}

void CToyChild::OnUpdateRoute(CCmdUI* ui)
{
    TakeUpdate(kChildFrame, ui);
}

BEGIN_MESSAGE_MAP(CToyMain, CMDIFrameWnd)
ON_COMMAND_EX(kRouteCommand, OnRoute)
ON_UPDATE_COMMAND_UI(kRouteCommand, OnUpdateRoute)
ON_MESSAGE(WM_SETMESSAGESTRING, OnMessageString)
END_MESSAGE_MAP()

BOOL CToyMain::OnRoute(UINT)
{
    return Take(kMainFrame);
}

void CToyMain::OnUpdateRoute(CCmdUI* ui)
{
    TakeUpdate(kMainFrame, ui);
}

LRESULT CToyMain::OnMessageString(WPARAM id, LPARAM text)
{
    m_messageIds.push_back((UINT)id);
    return CMDIFrameWnd::OnSetMessageString(id, text);
}

void CToyMain::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    m_previewModes.push_back(preview);
    CMDIFrameWnd::OnSetPreviewMode(preview, state);
}

BEGIN_MESSAGE_MAP(CToyApp, CWinApp)
ON_COMMAND_EX(kRouteCommand, OnRoute)
ON_UPDATE_COMMAND_UI(kRouteCommand, OnUpdateRoute)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
END_MESSAGE_MAP()

BOOL CToyApp::OnRoute(UINT)
{
    return Take(kApplication);
}

void CToyApp::OnUpdateRoute(CCmdUI* ui)
{
    TakeUpdate(kApplication, ui);
}

BOOL CToyApp::InitInstance()
{
    // The strings come first because the template and LoadFrame look theirs up by id.
    RegisterResources();
    SetRegistryKey(u"Toys");
    // Reads the recent file list, up to four entries, from under the key set just before.
    LoadStdProfileSettings(4);
    // The application owns the template from here on and deletes it.
    AddDocTemplate(new CMultiDocTemplate(kTemplateId, RUNTIME_CLASS(CToyDoc), RUNTIME_CLASS(CToyChild),
                                         RUNTIME_CLASS(CToyView)));
    auto* main = new CToyMain;
    if (!main->LoadFrame(kMainFrameId)) return FALSE;
    m_pMainWnd = main;
    main->ShowWindow(SW_SHOW);
    main->UpdateWindow();
    return TRUE;
}

void RegisterResources()
{
    // Static because the registered strings must outlive this call; the count passed below has to
    // match the entries.
    static const PlatformString strings[] = {
        {kMainFrameId, u"Toy Editor"},
        {kTemplateId, u"\nToy\nToy\nToy Files (*.toy)\n.toy\nToy.Document\nToy Document"},
    };
    PlatformRegisterStrings(nullptr, LANGID_ENGLISH_US, strings, 2);
}

std::u16string CopyTestData(const std::string& folder, const std::string& name)
{
    std::filesystem::path to = std::filesystem::path(folder) / name;
    // An existing copy is replaced; a missing source or folder throws filesystem_error.
    std::filesystem::copy_file(std::filesystem::path(VARNICA_TESTDATA) / "mfc" / name, to,
                               std::filesystem::copy_options::overwrite_existing);
    return testsupport::U16(to.string());
}

} // namespace toy
