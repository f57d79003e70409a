// The document's page setup command: the page setup dialog over a bag of the current page's
// settings, applied as one undo step to the scope the user chose, after which every view of the
// document lays its pages out again and shows the active page.
#include "app/shell/epdoc.h"

#include <memory>

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "app/view/epdocview.h"
#include "document/core/esprop.h"

namespace
{
// The undo step of a page setup change.
constexpr int kPageSetupStep = 307;
} // namespace

void epDoc::OnPageProperties()
{
    if (IsEmbedded() || IsInPlaceActive() || m_pDocument->IsHomeWork(0)) return;
    auto manager = std::make_unique<esPropManager>(m_pDocument->GetStyleSheet());
    if (!m_pDocument->GetCurrentPageInfo(manager.get())) return;
    epDlgPageProp dialog(manager.get(), GetMainFrame());
    if (RunModalDialog(&dialog) != IDOK) return;
    if (!m_pDocument->OnBeginModify(kPageSetupStep)) return;
    m_pDocument->SetDocPageInfo(manager.get(), dialog.m_nScope);
    if (!m_pDocument->OnEndModify(1, 0)) return;
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<epDocView*>(GetNextView(pos)))
        {
            view->GetAgent()->ScrollPageIntoView(1);
            // The page changed its shape: what lay beside the old one is drawn again too.
            ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
        }
}

void epDoc::OnUpdatePageProperties(CCmdUI* ui)
{
    ui->Enable(!m_pDocument->IsProjectEnable() && !IsEmbedded() && !IsInPlaceActive() &&
               !m_pDocument->IsHomeWork(0));
}
