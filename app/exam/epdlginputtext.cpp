// The text input dialog.
#include "app/exam/epdlginputtext.h"
#include "platform/user/include/user_dlgtext.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"

namespace
{
const PLATFORM_DLGITEM kInputTextItems[] = {
    {u"Static", IDC_INPUTTEXT_PROMPT, u"새로운 이름:", 7, 9, 160, 10, 0, 0},
    {u"Edit", IDC_INPUTTEXT_TEXT, nullptr, 7, 21, 160, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"확인", 63, 42, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"취소", 117, 42, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kInputTextTemplate = {
    u"이름 바꾸기", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 174, 63, nullptr, 0, kInputTextItems,
    (int)(sizeof kInputTextItems / sizeof kInputTextItems[0])};
PLATFORM_CATALOGUE_DIALOG(kInputTextTemplate);
} // namespace

epDlgInputText::epDlgInputText(CWnd* parent) : xDialog(IDD_INPUTTEXT, parent)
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
