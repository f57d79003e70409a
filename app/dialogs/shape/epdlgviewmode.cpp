// The view point dialog.
#include "app/dialogs/shape/epdlgviewmode.h"

#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
constexpr DWORD kViewFirst = WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON;
constexpr DWORD kViewNext = BS_AUTORADIOBUTTON;

// Each group's buttons in index order, so that the arrow keys walk the list as it reads.
const PLATFORM_DLGITEM kViewModeItems[] = {
    {u"Button", -1, u"Source View Point", 7, 5, 120, 108, BS_GROUPBOX, 0},
    {u"Button", 5016, u"Front", 14, 17, 108, 10, kViewFirst, 0},
    {u"Button", 5024, u"Oblique vertical", 14, 30, 108, 10, kViewNext, 0},
    {u"Button", 5025, u"Oblique side", 14, 43, 108, 10, kViewNext, 0},
    {u"Button", 5017, u"Isometric vertical (Right)", 14, 56, 108, 10, kViewNext, 0},
    {u"Button", 5164, u"Isometric vertical (Left)", 14, 69, 108, 10, kViewNext, 0},
    {u"Button", 5018, u"Isometric right", 14, 82, 108, 10, kViewNext, 0},
    {u"Button", 5019, u"Isometric left", 14, 95, 108, 10, kViewNext, 0},
    {u"Button", -1, u"Destination View Point", 134, 5, 120, 108, BS_GROUPBOX, 0},
    {u"Button", 5020, u"Front", 141, 17, 108, 10, kViewFirst, 0},
    {u"Button", 5026, u"Oblique vertical", 141, 30, 108, 10, kViewNext, 0},
    {u"Button", 5027, u"Oblique side", 141, 43, 108, 10, kViewNext, 0},
    {u"Button", 5021, u"Isometric vertical (Right)", 141, 56, 108, 10, kViewNext, 0},
    {u"Button", 5163, u"Isometric vertical (Left)", 141, 69, 108, 10, kViewNext, 0},
    {u"Button", 5022, u"Isometric right", 141, 82, 108, 10, kViewNext, 0},
    {u"Button", 5023, u"Isometric left", 141, 95, 108, 10, kViewNext, 0},
    {u"Button", IDOK, u"&OK", 261, 7, 50, 14, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"&Cancel", 261, 25, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kViewModeTemplate = {
    u"Change View Point", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 318, 120, u"MS Shell Dlg", 8,
    kViewModeItems, (int)(sizeof kViewModeItems / sizeof kViewModeItems[0])};
PLATFORM_CATALOGUE_DIALOG(kViewModeTemplate);

void RegisterViewModeTemplate()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_EPDLGVIEWMODE), &kViewModeTemplate, sizeof kViewModeTemplate}};
    PlatformRegisterResources(nullptr, kResources, 1);
}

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
    blockEndDialog = FALSE;
    m_nFrom = m_nTo = 0;
    ::CheckDlgButton(GetSafeHwnd(), kViewSourceIds[0], BST_CHECKED);
    ::CheckDlgButton(GetSafeHwnd(), kViewTargetIds[0], BST_CHECKED);
    return TRUE;
}

int epDlgViewMode::Chosen(const int* ids) const
{
    for (int i = 0; i < kViewModeChoices; i++)
        if (::IsDlgButtonChecked(GetSafeHwnd(), ids[i]) == BST_CHECKED) return i;
    return 0;
}

void epDlgViewMode::OnOK()
{
    m_nFrom = Chosen(kViewSourceIds);
    m_nTo = Chosen(kViewTargetIds);
    if (m_nFrom == m_nTo)
    {
        esMsgBox((WORD)IDS_VIEWMODE_SAME, MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
