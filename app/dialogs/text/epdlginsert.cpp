// The number and date insert dialogs.
#include "app/dialogs/text/epdlginsert.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kInNumberItems[] = {
    {u"Static", -1, u"&Number", 7, 9, 40, 10, 0, 0},
    {u"Edit", IDC_INNUMBER_TEXT, nullptr, 50, 7, 100, 13, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {u"Button", IDOK, u"OK", 160, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 160, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kInNumberTemplate = {
    u"Insert Number", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,     0, 0, 0, 217, 46, nullptr, 0,
    kInNumberItems,   (int)(sizeof kInNumberItems / sizeof kInNumberItems[0])};
PLATFORM_CATALOGUE_DIALOG(kInNumberTemplate);

const PLATFORM_DLGITEM kInDateItems[] = {
    {u"ListBox", IDC_INDATE_LIST, nullptr, 7, 7, 150, 100, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
     0},
    {u"Button", IDOK, u"OK", 165, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 165, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kInDateTemplate = {
    u"Insert Date", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 222, 114, nullptr, 0,
    kInDateItems,   (int)(sizeof kInDateItems / sizeof kInDateItems[0])};
PLATFORM_CATALOGUE_DIALOG(kInDateTemplate);

void RegisterInsertTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_INNUMBER), &kInNumberTemplate, sizeof kInNumberTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_INDATE), &kInDateTemplate, sizeof kInDateTemplate}};
    PlatformRegisterResources(nullptr, kResources, 2);
}
} // namespace

epDlgInNumber::epDlgInNumber(const zwstr& text, CWnd* parent) : xDialog(IDD_INNUMBER, parent), m_strText(text)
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
    WCHAR text[1024] = {};
    ::GetDlgItemTextW(GetSafeHwnd(), IDC_INNUMBER_TEXT, text, 1024);
    m_strText = text;
    EndDialog(IDOK);
}

epDlgInDate::epDlgInDate(const std::vector<zwstr>& forms, CWnd* parent)
    : xDialog(IDD_INDATE, parent), m_forms(forms)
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
    const LRESULT chosen = ::SendDlgItemMessageW(GetSafeHwnd(), IDC_INDATE_LIST, LB_GETCURSEL, 0, 0);
    m_strText = chosen >= 0 && (size_t)chosen < m_forms.size() ? m_forms[(size_t)chosen] : zwstr();
    EndDialog(IDOK);
}
