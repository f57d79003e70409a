// The view's new-section commands (a page of the command's kind after the current page) and
// the new-page, document properties and header and footer dialogs.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "document/doc/esdocpage.h"

namespace
{
WORD SectionKind(UINT id)
{
    switch (id)
    {
    case EP_ID_INSERT_SECTION_FIRST:
        return ES_KIND_WRITING;
    case EP_ID_INSERT_SECTION_FIRST + 1:
        return ES_KIND_TABULAR;
    default:
        return ES_KIND_DRAWING;
    }
}
} // namespace

void epDocView::OnInsertSection(UINT id)
{
    if (GetAgent()->CanInsertSection()) GetAgent()->InsertSection(SectionKind(id));
}

void epDocView::OnUpdateInsertSection(CCmdUI* cmdUI)
{
    if (cmdUI) cmdUI->Enable(GetAgent()->CanInsertSection());
}

void epDocView::OnHeaderFooter()
{
    GetAgent()->EditHeaderFooter();
}

void epDocView::OnUpdateHeaderFooter(CCmdUI* cmdUI)
{
    if (cmdUI) cmdUI->Enable(GetAgent()->CanEditHeaderFooter());
}

void epDocView::OnDocProperties()
{
    GetAgent()->EditDocProperties();
}

void epDocView::OnUpdateDocProperties(CCmdUI* cmdUI)
{
    if (cmdUI) cmdUI->Enable(GetAgent()->CanEditDocProperties());
}

void epDocView::OnNewPage()
{
    if (GetAgent()->CanInsertSection()) GetAgent()->InsertPageByDialog();
}
