// The document view's print preview: the paper of the document goes to the application's
// printer settings, then the program's preview takes over the main frame, which shows its
// preview mode.
#include "app/view/epdocview.h"

#include <afxprint.h>

#include "app/dialogs/page/print/xprintpreview.h"
#include "app/shell/epapp.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esdocument.h"

namespace
{
// The preview's bar, and the framework's message when the preview cannot start.
constexpr UINT kPreviewBar = AFX_IDD_PREVIEW_TOOLBAR;
constexpr UINT kPreviewFailed = 61705;
} // namespace

void epDocView::OnPrintPreview()
{
    if (auto* app = dynamic_cast<epApp*>(AfxGetApp()))
        if (esDocument* doc = m_agent.GetDocument()) app->SetPrinterPaper(doc->GetPrintLog());
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(kPreviewBar, this, RUNTIME_CLASS(xPrintPreview), state))
    {
        // DoPrintPreview has let the state go.
        AfxMessageBox(kPreviewFailed);
        return;
    }
    auto* main = dynamic_cast<epMainFrame*>(AfxGetMainWnd());
    if (!main) return;
    main->SetShowMode(SHOWMODE_PREVIEW);
    if (auto* preview = dynamic_cast<xPrintPreview*>(main->GetActiveView())) preview->HideFrameClient(main);
}
