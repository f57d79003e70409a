// Printing from the document view: the document's papers are built by its print manager,
// the printer and the print settings come from the program's print dialog (the built-in PDF
// printer unless the user chose another), and each printed page draws one paper.
#include "app/view/epdocview.h"

#include <afxdlgs.h>

#include "app/shell/epapp.h"
#include "app/shell/epdocument.h"

#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"

namespace
{
// The program's library document behind the agent (null for another kind).
epDocument* PrintDocument(esDocument* doc)
{
    return dynamic_cast<epDocument*>(doc);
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

    epDocument* printed = PrintDocument(doc);
    if (!printed || !printed->PreparePrinting(info)) return FALSE;
    if (app) app->m_nNumPreviewPages = info->m_nNumPreviewPages;
    if (!info->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC)) AfxThrowInvalidArgException();
    return TRUE;
}

void epDocView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Only the printer's context is prepared here; the screen's mapping is the agent's.
    if (!dc || !info || !dc->IsPrinting()) return;
    if (epDocument* doc = PrintDocument(m_agent.GetDocument())) doc->PrepareDC(dc, info);
}

void epDocView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    epView::OnBeginPrinting(dc, info);
}

void epDocView::OnPrint(CDC* dc, CPrintInfo* info)
{
    epDocument* doc = PrintDocument(m_agent.GetDocument());
    if (!doc || !dc || !info) return;
    const int saved = dc->SaveDC();
    doc->PrintPaper(dc, info);
    dc->RestoreDC(saved);
}

void epDocView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    // The papers go before the framework's own clearing up.
    if (epDocument* doc = PrintDocument(m_agent.GetDocument())) doc->EndPrinting();
    epView::OnEndPrinting(dc, info);
}
