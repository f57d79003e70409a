// The text input dialog.
#include "app/exam/epdlginputtext.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"

namespace
{
#include "app/exam/epdlginputtext.dlg.h"
} // namespace

epDlgInputText::epDlgInputText(CWnd* parent) : epModalDialog(IDD_INPUTTEXT, parent)
{
    InitModalIndirect(&kInputTextTemplate, parent);
}

BOOL epDlgInputText::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Enter and Escape end the dialog as usual.
    blockEndDialog = FALSE;
    if (!caption.IsEmpty()) SetWindowText(caption);
    if (!prompt.IsEmpty()) SetDlgItemText(IDC_INPUTTEXT_PROMPT, prompt);
    SendDlgItemMessage(IDC_INPUTTEXT_TEXT, EM_LIMITTEXT, kMaxChars, 0);
    UpdateData(FALSE);
    return TRUE;
}

void epDlgInputText::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_INPUTTEXT_TEXT, text);
}

void epDlgInputText::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // The name is judged as typed (a trailing blank cannot end a file name); the check answers 0
    // for a usable name and a reason code otherwise.
    const zwstr name((const WCHAR*)text);
    if (zApiCheckFilename(name) != 0)
    {
        esMsgBox(kIdsBadName, MB_ICONINFORMATION);
        SetFocusTo(IDC_INPUTTEXT_TEXT);
        return;
    }
    EndDialog(IDOK);
}
