// The colour scheme command of the view: the dialog previews on the active page while it runs;
// OK enters the chosen scheme into the style sheet and recolours the master pages.
#include "app/view/epdocview.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/esstylesheet.h"

namespace
{
// The preview scheme is cleared however the dialog ends.
struct PreviewScope
{
    esDocument* doc;
    ~PreviewScope() { doc->SetCurPageScheme(nullptr); }
};
} // namespace

void epDocView::OnColourScheme()
{
    esDocument* doc = m_agent.GetDocument();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    esPageList* pages = m_agent.GetPageList();
    esDocPage* page = pages ? pages->GetActivePage() : nullptr;
    if (!doc || !sheet || !page || doc->IsProjectMode()) return;
    epDlgColorScheme dialog(&sheet->m_colorSheet, page->GetMstPage(), (CWnd*)m_agent.GetMainFrame());
    {
        PreviewScope scope{doc};
        doc->SetCurPageScheme(dialog.GetColorScheme());
        if (m_agent.DoModal(&dialog, FALSE) == IDOK)
        {
            const int index = sheet->m_colorSheet.GetIndex(dialog.GetColorScheme()->Clone());
            WORD count = 0;
            const WORD* indexes = dialog.GetSchemeIndexes(count);
            if (index >= 0) doc->ResetColorScheme((WORD)index, dialog.GetApplyTo(), indexes, count);
        }
    }
    RefreshView();
}
