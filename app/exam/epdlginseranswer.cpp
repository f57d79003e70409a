// The answer-insertion dialog.
#include "app/exam/epdlginseranswer.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"


namespace
{
#include "app/exam/epdlginseranswer.dlg.h"
// Offers three radio buttons and turns the chosen one into an index, set on opening and read back
// on OK; the loops need the three control ids to be consecutive.
constexpr int kInserChoices = 3;

void RegisterInserTemplate()
{
    epRegisterDialogTemplate(IDD_INSERANSWER, kInserTemplate);
}
} // namespace

epDlgInserAnswer::epDlgInserAnswer(CWnd* parent) : epModalDialog(IDD_INSERANSWER, parent)
{
    RegisterInserTemplate();
}

BOOL epDlgInserAnswer::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    for (int i = 0; i < kInserChoices; i++)
        CheckDlgButton(IDC_INSERANSWER_ANSWERS + i, i == m_nIndex ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void epDlgInserAnswer::OnOK()
{
    // If no button is checked, m_nIndex keeps its earlier value.
    for (int i = 0; i < kInserChoices; i++)
        if (IsDlgButtonChecked(IDC_INSERANSWER_ANSWERS + i) == BST_CHECKED) m_nIndex = i;
    EndDialog(IDOK);
}
