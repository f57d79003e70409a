// The page pane's find box.
#include "app/dialogs/page/epdlgfindsection.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
#include "app/dialogs/page/epdlgfindsection.dlg.h"
} // namespace

epDlgFindSection::epDlgFindSection(CWnd* ownerWnd) : xDialog(IDD_FINDSECTION, ownerWnd), owner(ownerWnd) {}

BOOL epDlgFindSection::Create(CWnd* parent)
{
    return CreateIndirect(&kFindSectionTemplate, parent);
}

BOOL epDlgFindSection::OnInitDialog()
{
    xDialog::OnInitDialog();
    UpdateData(FALSE);
    SetFocusTo(IDC_FINDSECTION_NAME);
    return FALSE;
}

void epDlgFindSection::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_FINDSECTION_CASE, matchCase);
    DDX_Check(dx, IDC_FINDSECTION_WIDTH, matchWidth);
    DDX_Check(dx, IDC_FINDSECTION_FUZZY, fuzzy);
    DDX_Text(dx, IDC_FINDSECTION_NAME, name);
}

WORD epDlgFindSection::GetFlags() const
{
    return (WORD)((matchCase ? 1 : 0) | (matchWidth ? 2 : 0) | (fuzzy ? 0x10 : 0));
}

void epDlgFindSection::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (auto* pane = dynamic_cast<epSectionSearch*>(owner)) pane->FindPageByName(name, GetFlags());
}

void epDlgFindSection::OnCancel()
{
    DestroyWindow();
}

void epDlgFindSection::PostNcDestroy()
{
    xDialog::PostNcDestroy();
    if (auto* pane = dynamic_cast<epSectionSearch*>(owner)) pane->ClearFindDialog();
    delete this;
}
