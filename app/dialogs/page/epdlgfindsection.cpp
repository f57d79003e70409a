// The page pane's find box.
#include "app/dialogs/page/epdlgfindsection.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kFindSectionItems[] = {
    {u"Static", -1, u"节的名称:", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_FINDSECTION_NAME, nullptr, 50, 7, 120, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDC_FINDSECTION_CASE, u"区分大小写", 7, 26, 80, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_FINDSECTION_WIDTH, u"区分全角半角", 7, 39, 80, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDC_FINDSECTION_FUZZY, u"模糊查找", 7, 52, 80, 10, WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Button", IDOK, u"查找下一个", 120, 26, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"关闭", 120, 44, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kFindSectionTemplate = {
    u"查找", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 177, 67, nullptr, 0, kFindSectionItems,
    (int)(sizeof kFindSectionItems / sizeof kFindSectionItems[0])};
PLATFORM_CATALOGUE_DIALOG(kFindSectionTemplate);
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
