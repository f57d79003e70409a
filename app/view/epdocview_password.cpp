// The document password command: the password dialog over the document's current password; a
// changed password goes to the document, which then counts as changed.
#include "app/view/epdocview.h"

#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esdocument.h"
#include "ui/frame/xmdiframewnd.h"

void epDocView::OnDocPassword()
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || m_agent.IsEmbedded()) return;
    // The file menu gives way to the document first.
    if (epMainFrame* main = m_agent.GetMainFrame()) main->SetShowMode(eShowRestore);
    zwstr current;
    doc->GetPassword(current);
    epDlgPassword dialog(current, m_agent.GetMainFrame());
    const INT_PTR answer = m_agent.DoModal(&dialog, FALSE);
    if (answer == IDOK && zwstr((LPCWSTR)dialog.GetNewPassword()) != current)
    {
        doc->SetPassword(dialog.GetNewPassword().IsEmpty() ? nullptr : (LPCWSTR)dialog.GetNewPassword());
        doc->NotifyDocumentChange(0);
    }
    // The copy of the old password goes as the dialog's do.
    for (int i = 0; i < current.GetLength(); i++) current.SetAt(i, 0);
}
