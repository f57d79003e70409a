// The reference line style dialog.
#include "app/dialogs/page/epdlggulinestyle.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const WCHAR* const kGuideStyleStyles[] = {u"Solid", u"Dot", u"Dash", u"Dash-dot", u"Dash-dot-dot"};
constexpr int kGuideStyleStyleCount = 5;

#include "app/dialogs/page/epdlggulinestyle.dlg.h"

void RegisterGuideStyleTemplate()
{
    epRegisterDialogTemplate(IDD_GUIDE_STYLE, kGuideStyleTemplate);
}
} // namespace

epDlgGulineStyle::epDlgGulineStyle(CWnd* parent) : epModalDialog(IDD_GUIDE_STYLE, parent)
{
    RegisterGuideStyleTemplate();
}

BOOL epDlgGulineStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    CheckDlgButton(IDC_GUIDE_LOCK, m_bLock ? BST_CHECKED : BST_UNCHECKED);
    for (const WCHAR* name : kGuideStyleStyles) SendDlgItemMessage(IDC_GUIDE_LINE_STYLE, CB_ADDSTRING, 0, (LPARAM)name);
    SendDlgItemMessage(IDC_GUIDE_LINE_STYLE, CB_SETCURSEL, m_nStyle >= 0 && m_nStyle < kGuideStyleStyleCount ? m_nStyle : 0, 0);
    return TRUE;
}

void epDlgGulineStyle::OnOK()
{
    const int index = (int)SendDlgItemMessage(IDC_GUIDE_LINE_STYLE, CB_GETCURSEL, 0, 0);
    if (index >= 0 && index < kGuideStyleStyleCount) m_nStyle = index;
    m_bLock = IsDlgButtonChecked(IDC_GUIDE_LOCK) == BST_CHECKED;
    EndDialog(IDOK);
}
