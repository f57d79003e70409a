// The document's PDF export command: the options dialog, the file name, the export with its
// progress, and the viewer afterwards.
#include "app/shell/epdoc.h"

#include <shellapi.h>
#include <wintime.h>

#include "app/exam/epdlgexportpdf.h"
#include "app/shell/epdocument.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/epframeservice.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/edit/estextui.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"

namespace
{
const WORD kIdsPdfProgress = 3833;
// The longest name the selected text may propose.
const int kPdfNameLength = 254;
} // namespace

// Leaving either dialog without confirming ends the command before ExportPdf is reached, but a
// document title changed by then stays changed.
void epDoc::OnExportPdf()
{
    if (!m_pDocument || m_pDocument->GetStyleSheet()->IsLocked()) return;
    epMainFrame* frame = GetMainFrame();
    if (frame) frame->CheckRecoverShowMode();

    // Copied before the dialog runs, so that the comparison after it can tell whether the
    // document's title changed meanwhile.
    const zwstr title = m_pDocument->GetDocText(ES_DOC_TITLE);
    epDlgExportPDF dialog(m_pDocument, frame);
    if (RunModalDialog(&dialog) != IDOK) return;
    if (title != m_pDocument->GetDocText(ES_DOC_TITLE)) UpdateDocTitle();
    // The pointer comes from the dialog, which therefore has to stay alive until ExportPdf
    // returns.
    const DWORD* ranges = dialog.GetPageRanges();
    if (!ranges) return;

    zwstr proposal;
    if (esTextUI* tui = m_pDocument->GetTUI(31)) proposal = tui->GetSngleSelString();
    // Only selected text is cut: 300 selected characters become the first 254, before the
    // extension is set. The path or title used when nothing is selected keeps its full length.
    if (proposal.GetLength() > kPdfNameLength) proposal = zwstr((const WCHAR*)proposal, kPdfNameLength);
    if (proposal.IsEmpty()) proposal = GetPathName().IsEmpty() ? (LPCWSTR)GetTitle() : (LPCWSTR)GetPathName();
    proposal = zwstr(ReplaceExtension(proposal, u".pdf"));

    CString path;
    if (!epAskSavePath(u".pdf", proposal, u"Portable document format(*.pdf)|*.pdf|", frame, path)) return;

    // With a colour scheme the dialog's value is looked up through it; without one it goes to the
    // export as it is.
    DWORD colour = dialog.m_color;
    if (esColorScheme* scheme = m_pDocument->GetColorScheme(-1)) colour = scheme->GetColor(colour);

    BOOL written = FALSE;
    {
        // The block ends the wait cursor and the progress display before the viewer is started.
        CWaitCursor wait;
        epProgress progress(esHelper::LoadAppString(kIdsPdfProgress));
        written =
            m_pDocument->ExportPdf(path, dialog.m_title, dialog.m_subject, dialog.m_author, dialog.m_keywords,
                                   dialog.m_nQuality, dialog.GetOutlineFlags(), colour, ranges, &progress);
    }
    // The desktop's viewer is a program of its own: never started while a test drives the UI.
    if (written && dialog.m_bOpenAfter && !PlatformClockIsManual())
    {
        // The result of the start is ignored: without a viewer the exported file simply stays
        // where it was saved.
        SHELLEXECUTEINFOW info{};
        info.cbSize = sizeof info;
        info.lpVerb = u"open";
        info.lpFile = path;
        info.nShow = SW_SHOWMAXIMIZED;
        ::ShellExecuteExW(&info);
    }
}

void epDoc::OnUpdateExportPdf(CCmdUI* ui)
{
    // Only embedding greys the command; the style sheet's lock is tested in OnExportPdf itself.
    ui->Enable(!IsEmbedded());
}
