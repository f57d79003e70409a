// The options dialog: automatic backup and its interval.
#include "app/dialogs/page/epdlgoptions.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/essettings.h"

namespace
{
constexpr DWORD kAutoBackupBit = 1;
constexpr int kMinuteMs = 60000;
constexpr int kLongestIntervalMinutes = 600;

const PLATFORM_DLGITEM kOptionsItems[] = {
    {u"Button", IDC_OPTIONS_AUTOBACKUP, u"&Back up open documents automatically", 7, 7, 200, 12,
     WS_TABSTOP | BS_AUTOCHECKBOX, 0},
    {u"Static", -1, u"Every (&minutes)", 19, 24, 70, 10, 0, 0},
    {u"Edit", IDC_OPTIONS_BACKUPMINUTES, nullptr, 92, 22, 40, 13, WS_TABSTOP | WS_BORDER | ES_NUMBER, 0},
    {u"Button", IDOK, u"OK", 100, 44, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {u"Button", IDCANCEL, u"Cancel", 154, 44, 50, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kOptionsTemplate = {
    u"Options", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 211, 65, nullptr, 0, kOptionsItems,
    (int)(sizeof kOptionsItems / sizeof kOptionsItems[0])};
PLATFORM_CATALOGUE_DIALOG(kOptionsTemplate);
} // namespace

epDlgOptions::epDlgOptions(tag_OPTIONS* options, CWnd* parent) : xDialog(IDD_OPTIONS, parent), m_pOptions(options)
{
    InitModalIndirect(&kOptionsTemplate, parent);
}

void epDlgOptions::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate) return;
    CheckDlgButton(IDC_OPTIONS_AUTOBACKUP, (m_pOptions->Options1 & kAutoBackupBit) ? BST_CHECKED : BST_UNCHECKED);
    int minutes = (int)(m_pOptions->BackupTimeOffset / kMinuteMs);
    DDX_Text(dx, IDC_OPTIONS_BACKUPMINUTES, minutes);
}

void epDlgOptions::OnOK()
{
    BOOL ok = FALSE;
    const UINT minutes = GetDlgItemInt(IDC_OPTIONS_BACKUPMINUTES, &ok, FALSE);
    if (!ok || minutes < 1 || minutes > (UINT)kLongestIntervalMinutes)
    {
        GetDlgItem(IDC_OPTIONS_BACKUPMINUTES)->SetFocus();
        return;
    }
    if (IsDlgButtonChecked(IDC_OPTIONS_AUTOBACKUP) == BST_CHECKED)
        m_pOptions->Options1 |= kAutoBackupBit;
    else
        m_pOptions->Options1 &= ~kAutoBackupBit;
    m_pOptions->BackupTimeOffset = minutes * kMinuteMs;
    EndDialog(IDOK);
}
