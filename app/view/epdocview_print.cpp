// Printing from the document view: the document's papers are built by its print manager,
// the printer and the print settings come from the program's print dialog (the built-in PDF
// printer unless the user chose another), and each printed page draws one paper.
#include "app/view/epdocview.h"

#include <afxdlgs.h>

#include "app/shell/epapp.h"

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"

namespace
{
// The document's papers for the chosen range; FALSE when there is no paper to print.
BOOL PreparePapers(esDocument* doc, esPageList* list, esVolume* volume, CPrintInfo* info)
{
    esPrintLog* log = doc->GetPrintLog();
    const int active = volume->IsValid() ? volume->VPageToPPage(volume->GetActiveVPage()) : 0;
    log->CheckPageRange(1, list->GetPaperCount(), active + 1);
    esPrintManager* manager = doc->GetPrintManager();
    manager->BuildPrintPage(log);
    const int count = manager->GetPaperCount();
    if (count <= 0) return FALSE;
    info->SetMinPage(1);
    info->SetMaxPage((UINT)count);
    info->m_pPD->m_pd.nToPage = (WORD)count;
    info->m_nCurPage = 1;
    info->m_nNumPreviewPages = 1;
    return TRUE;
}
} // namespace

BOOL epDocView::OnPreparePrinting(CPrintInfo* info)
{
    // The keep-print-settings flag: set by the print dialog's Preview and the preview's Print,
    // taken by this preparation only.
    const BOOL keepSettings = epTakePrintFromPreview();

    esDocument* doc = m_agent.GetDocument();
    esPageList* list = m_agent.GetPageList();
    if (!doc || !list) return FALSE;
    // Without the flag the range goes back to all pages before the dialog shows it.
    list->CreatePrintPages(keepSettings ? 0 : 1);
    // The dialogs' sheet pictures and the automatic orientation follow the current section.
    if (esDocPage* section = list->GetPage(-1)) doc->GetPrintLog()->SetMasterPage(section->GetMstPage());
    info->SetMinPage(1);
    info->SetMaxPage((UINT)list->GetPaperCount());
    PRINTDLGW& pd = info->m_pPD->m_pd;
    pd.nFromPage = (WORD)info->GetMinPage();
    pd.nToPage = (WORD)info->GetMaxPage();

    // A direct print and an embedded document's print without a prompt take the application's
    // printer as it is; so does a host that is not the program's own application.
    auto* program = dynamic_cast<epApp*>(AfxGetApp());
    if (program && !info->m_bDirect && !info->m_bDocObject)
    {
        if (program->RunPrintDialog(info, doc->GetPrintLog()) != IDOK) return FALSE;
    }
    CWinApp* app = AfxGetApp();
    if (!pd.hDC)
    {
        if (!app) return FALSE;
        if (!app->GetPrinterDeviceDefaults(&pd))
        {
            if (!info->m_bDirect || app->DoPrintDialog(info->m_pPD) != IDOK) return FALSE;
        }
        if (!pd.hDC && !info->m_pPD->CreatePrinterDC()) return FALSE;
    }

    if (!PreparePapers(doc, list, m_agent.GetVolume(), info)) return FALSE;
    if (app) app->m_nNumPreviewPages = info->m_nNumPreviewPages;
    if (!info->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC)) AfxThrowInvalidArgException();
    return TRUE;
}

void epDocView::OnPrint(CDC* dc, CPrintInfo* info)
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || !dc) return;
    const int saved = dc->SaveDC();
    doc->GetPrintManager()->PrintPaper(dc->m_hDC, doc, (int)info->m_nCurPage - 1);
    dc->RestoreDC(saved);
}

void epDocView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    if (esDocument* doc = m_agent.GetDocument()) doc->GetPrintManager()->Clear();
    epView::OnEndPrinting(dc, info);
}
