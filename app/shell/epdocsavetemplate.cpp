// Save as template: the document is written, without its password, into a ".tpl" file of a
// category folder the template dialog chose. The document keeps its own path and title.
#include "app/shell/epdoc.h"

#include "app/dialogs/page/print/epdlgcheckpwd.h"
#include "app/dialogs/page/epdlgsaveastemplate.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/esmd5.h"

namespace
{
constexpr int kSaveTemplate = 2;
constexpr WORD kIdsTemplateSaved = 3141;
constexpr WORD kIdsTemplatePassword = 3804;
} // namespace

void epDoc::OnSaveAsTemplate()
{
    if (IsEmbedded() || IsInPlaceActive() || !m_pDocument) return;
    epMainFrame* frame = GetMainFrame();
    if (frame) frame->CheckRecoverShowMode();

    zwstr password;
    m_pDocument->GetPassword(password);
    if (!password.IsEmpty())
    {
        // Only the one who knows the password takes its document out without it.
        if (esMsgBox(kIdsTemplatePassword, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
        DWORD digest[4] = {};
        esMd5(password).GetDigestKey(digest);
        epDlgCheckPwd check(digest, frame);
        if (RunModalDialog(&check) != IDOK) return;
    }
    m_pDocument->CheckOleClose();

    epDlgSaveAsTemplate dialog(frame);
    dialog.SetDescription(m_pDocument->GetDocText(ES_DOC_ACCOUNT));
    if (RunModalDialog(&dialog) != IDOK || dialog.GetPath().IsEmpty()) return;

    m_pDocument->SetDocText(ES_DOC_ACCOUNT, dialog.GetDescription());
    m_pDocument->SetPassword(nullptr);
    const BOOL saved = SaveWithCode(dialog.GetPath(), kSaveTemplate);
    m_pDocument->SetPassword(password.IsEmpty() ? nullptr : password.GetString());
    if (saved) esMsgBox(kIdsTemplateSaved, MB_ICONINFORMATION);
}
