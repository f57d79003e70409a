// The array-copy dialog.
#include "app/dialogs/shape/epdlgarray.h"

#include <algorithm>

#include "platform/user/include/user_dlgtext.h"

namespace
{
const PLATFORM_DLGITEM kArrayItems[] = {
    {u"Static", -1, u"&Across", 7, 9, 50, 10, 0, 0},
    {u"Edit", IDC_ARRAY_COLUMNS, nullptr, 60, 7, 40, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Static", -1, u"&Down", 7, 27, 50, 10, 0, 0},
    {u"Edit", IDC_ARRAY_ROWS, nullptr, 60, 25, 40, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Static", -1, u"&Spacing across", 7, 45, 50, 10, 0, 0},
    {u"Edit", IDC_ARRAY_HSPACE, nullptr, 60, 43, 40, 13, WS_TABSTOP | WS_BORDER, 0},
    {u"Static", -1, u"S&pacing down", 7, 63, 50, 10, 0, 0},
    {u"Edit", IDC_ARRAY_VSPACE, nullptr, 60, 61, 40, 13, WS_TABSTOP | WS_BORDER, 0},
    {u"Button", IDOK, u"OK", 110, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 110, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kArrayTemplate = {
    u"Array Copies", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 167, 82, nullptr, 0,
    kArrayItems,     (int)(sizeof kArrayItems / sizeof kArrayItems[0])};
PLATFORM_CATALOGUE_DIALOG(kArrayTemplate);

void RegisterArrayTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPDLGARRAY), &kArrayTemplate, sizeof kArrayTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

const int kArrayMaxCount = 100;
} // namespace

epDlgArray::epDlgArray(CWnd* parent) : xDialog(IDD_EPDLGARRAY, parent)
{
    RegisterArrayTemplate();
}

BOOL epDlgArray::OnInitDialog()
{
    xDialog::OnInitDialog();
    SetDlgItemInt(IDC_ARRAY_COLUMNS, (UINT)m_nColumns, FALSE);
    SetDlgItemInt(IDC_ARRAY_ROWS, (UINT)m_nRows, FALSE);
    SetDlgItemInt(IDC_ARRAY_HSPACE, 0, TRUE);
    SetDlgItemInt(IDC_ARRAY_VSPACE, 0, TRUE);
    return TRUE;
}

void epDlgArray::OnOK()
{
    const auto read = [this](int id, BOOL isSigned) {
        BOOL ok = FALSE;
        const int v = (int)::GetDlgItemInt(GetSafeHwnd(), id, &ok, isSigned);
        return ok ? v : 0;
    };
    m_nColumns = std::clamp(read(IDC_ARRAY_COLUMNS, FALSE), 0, kArrayMaxCount);
    m_nRows = std::clamp(read(IDC_ARRAY_ROWS, FALSE), 0, kArrayMaxCount);
    m_nHSpacing = 4 * std::clamp(read(IDC_ARRAY_HSPACE, TRUE), -20000, 20000);
    m_nVSpacing = 4 * std::clamp(read(IDC_ARRAY_VSPACE, TRUE), -20000, 20000);
    EndDialog(IDOK);
}
