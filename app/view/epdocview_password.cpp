// The document password command: the password dialog over the document's current password; a
// changed password goes to the document, which then counts as changed. With Shift, Ctrl and Alt
// held it writes the document's object data to a chosen file instead.
#include "app/view/epdocview.h"

#include <afxdlgs.h>

#include "app/dialogs/page/print/epdlgpassword.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "app/shell/epmainframe.h"
#include "document/doc/esdocument.h"
#include "ui/frame/xmdiframewnd.h"

void epDocView::OnDocPassword()
{
    esDocument* doc = m_agent.GetDocument();
    if (doc && IsKeyDown(VK_SHIFT) && IsKeyDown(VK_CONTROL) && IsKeyDown(VK_MENU))
    {
        CFileDialog ask(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"*.dt|*.dt|",
                        (CWnd*)m_agent.GetMainFrame());
        if (RunModalDialog(&ask) == IDOK) doc->SaveForObData((LPCWSTR)ask.GetPathName());
        return;
    }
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
