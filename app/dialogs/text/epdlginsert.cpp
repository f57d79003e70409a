// The number and date insert dialogs.
#include "app/dialogs/text/epdlginsert.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/text/epdlginsert.dlg.h"

// Two small dialogs fill one control when they open and read it back into m_strText on OK, which
// the caller then gets. Both constructors register the templates, so these exist before the dialog
// is run.
void RegisterInsertTemplates()
{
    epRegisterDialogTemplates({{IDD_INNUMBER, kInNumberTemplate}, {IDD_INDATE, kInDateTemplate}});
}
} // namespace

epDlgInNumber::epDlgInNumber(const zwstr& text, CWnd* parent) : epModalDialog(IDD_INNUMBER, parent), m_strText(text)
{
    RegisterInsertTemplates();
}

BOOL epDlgInNumber::OnInitDialog()
{
    xDialog::OnInitDialog();
    SetDlgItemText(IDC_INNUMBER_TEXT, m_strText.GetString());
    return TRUE;
}

void epDlgInNumber::OnOK()
{
    // The buffer holds 1023 characters and the terminator; GetDlgItemTextW cuts a longer text to
    // fit.
    WCHAR text[1024] = {};
    ::GetDlgItemTextW(GetSafeHwnd(), IDC_INNUMBER_TEXT, text, 1024);
    m_strText = text;
    EndDialog(IDOK);
}

epDlgInDate::epDlgInDate(const std::vector<zwstr>& forms, CWnd* parent)
    : epModalDialog(IDD_INDATE, parent), m_forms(forms)
{
    RegisterInsertTemplates();
}

BOOL epDlgInDate::OnInitDialog()
{
    xDialog::OnInitDialog();
    HWND list = ::GetDlgItem(GetSafeHwnd(), IDC_INDATE_LIST);
    for (const zwstr& form : m_forms)
        ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)form.GetString());
    if (!m_forms.empty()) ::SendMessageW(list, LB_SETCURSEL, 0, 0);
    return TRUE;
}

void epDlgInDate::OnOK()
{
    // The list position is used as the index into m_forms, so the list must keep the order of
    // adding. With no selection LB_GETCURSEL answers -1 and the text becomes empty.
    const LRESULT chosen = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_INDATE_LIST, LB_GETCURSEL, 0, 0);
    m_strText = chosen >= 0 && (size_t)chosen < m_forms.size() ? m_forms[(size_t)chosen] : zwstr();
    EndDialog(IDOK);
}
