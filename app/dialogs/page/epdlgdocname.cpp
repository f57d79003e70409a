// The document title dialog.
#include "app/dialogs/page/epdlgdocname.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kDocNameItems[] = {
    {u"Static", -1, u"Document &title", 7, 9, 60, 10, 0, 0},
    {u"Edit", IDC_DOCNAME_TITLE, nullptr, 70, 7, 150, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"OK", 116, 28, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 170, 28, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kDocNameTemplate = {
    u"Document Title", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 227, 49, nullptr, 0, kDocNameItems,
    (int)(sizeof kDocNameItems / sizeof kDocNameItems[0])};
PLATFORM_CATALOGUE_DIALOG(kDocNameTemplate);
} // namespace

epDlgDocName::epDlgDocName(CWnd* parent) : xDialog(IDD_DOCNAME, parent)
{
    InitModalIndirect(&kDocNameTemplate, parent);
}

void epDlgDocName::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_DOCNAME_TITLE, title);
}

void epDlgDocName::OnOK()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}
