// The view-transform dialog.
#include "app/dialogs/shape/epdlgviewmode.h"

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kViewModeItems[] = {
    {u"Static", -1, u"&From", 7, 9, 40, 10, 0, 0},
    {u"ComboBox", IDC_VIEWMODE_FROM, nullptr, 50, 7, 80, 100, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0},
    {u"Static", -1, u"&To", 7, 27, 40, 10, 0, 0},
    {u"ComboBox", IDC_VIEWMODE_TO, nullptr, 50, 25, 80, 100, WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0},
    {u"Button", IDOK, u"OK", 140, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 140, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kViewModeTemplate = {
    u"View Transform", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 197, 46, nullptr, 0,
    kViewModeItems,    (int)(sizeof kViewModeItems / sizeof kViewModeItems[0])};
PLATFORM_CATALOGUE_DIALOG(kViewModeTemplate);

void RegisterViewModeTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPDLGVIEWMODE), &kViewModeTemplate, sizeof kViewModeTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

// The seven view names, tab-ended, in choice order.
const UINT kViewModeNames = 2601;
const int kViewModeChoices = 7;
} // namespace

epDlgViewMode::epDlgViewMode(CWnd* parent) : xDialog(IDD_EPDLGVIEWMODE, parent)
{
    RegisterViewModeTemplate();
}

DWORD epDlgViewMode::CodeOf(int choice)
{
    static const DWORD kCodes[kViewModeChoices] = {0, 16, 32, 1, 2, 4, 8};
    return choice >= 0 && choice < kViewModeChoices ? kCodes[choice] : 0;
}

BOOL epDlgViewMode::OnInitDialog()
{
    xDialog::OnInitDialog();
    LoadComboboxStrings(IDC_VIEWMODE_FROM, kViewModeNames, m_nFrom, kViewModeChoices);
    LoadComboboxStrings(IDC_VIEWMODE_TO, kViewModeNames, m_nTo, kViewModeChoices);
    return TRUE;
}

void epDlgViewMode::OnOK()
{
    const auto chosen = [this](int id) {
        const LRESULT i = ::SendDlgItemMessageW(GetSafeHwnd(), id, CB_GETCURSEL, 0, 0);
        return i >= 0 && i < kViewModeChoices ? (int)i : 0;
    };
    m_nFrom = chosen(IDC_VIEWMODE_FROM);
    m_nTo = chosen(IDC_VIEWMODE_TO);
    EndDialog(IDOK);
}
