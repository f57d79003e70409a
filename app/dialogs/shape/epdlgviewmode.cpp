// The view point dialog.
#include "app/dialogs/shape/epdlgviewmode.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// With this style Windows clears the other buttons of a group on a click, which suits Chosen's
// search for one checked button.
constexpr DWORD kViewNext = BS_AUTORADIOBUTTON;

// Each group's buttons in index order, so that the arrow keys walk the list as it reads.
#include "app/dialogs/shape/epdlgviewmode.dlg.h"

void RegisterViewModeTemplate()
{
    epRegisterDialogTemplate(IDD_EPDLGVIEWMODE, kViewModeTemplate);
}

// Must match the length of both id arrays, which Chosen reads up to this count.
const int kViewModeChoices = 7;
} // namespace

epDlgViewMode::epDlgViewMode(CWnd* parent) : epModalDialog(IDD_EPDLGVIEWMODE, parent)
{
    RegisterViewModeTemplate();
}

DWORD epDlgViewMode::CodeOf(int choice)
{
    // Same order as the id arrays: source button 5017 is at index 3 and so means code 1.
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
    // No checked button counts as the first view.
    return 0;
}

void epDlgViewMode::OnOK()
{
    m_nFrom = Chosen(kViewSourceIds);
    m_nTo = Chosen(kViewTargetIds);
    // The codes are all different, so comparing indices is enough. The members are already set
    // when equal views are refused; read them only after IDOK.
    if (m_nFrom == m_nTo)
    {
        esMsgBox((WORD)IDS_VIEWMODE_SAME, MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}
