// The backup manager dialog.
#include "app/dialogs/page/epdlgbackupmanager.h"
#include "platform/user/include/user_dlgtext.h"

#include "document/core/ephost.h"

namespace
{
const PLATFORM_DLGITEM kBackupManagerItems[] = {
    {WC_LISTVIEWW, IDC_BACKUP_LIST, nullptr, 7, 7, 306, 120, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 0},
    {u"Button", IDC_BACKUP_RESTORE, u"&Restore", 152, 134, 76, 14, WS_TABSTOP | BS_PUSHBUTTON, 0},
    {u"Button", IDOK, u"Cl&ose", 237, 134, 76, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};
const PLATFORM_DLGTEMPLATE kBackupManagerTemplate = {
    u"Backup Management", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 320, 155, nullptr, 0, kBackupManagerItems,
    (int)(sizeof kBackupManagerItems / sizeof kBackupManagerItems[0])};
PLATFORM_CATALOGUE_DIALOG(kBackupManagerTemplate);
constexpr INT_PTR kBackupManagerRestore = 6;
} // namespace

BEGIN_MESSAGE_MAP(epDlgBackupManager, CDialog)
ON_BN_CLICKED(IDC_BACKUP_RESTORE, OnRestore)
END_MESSAGE_MAP()

epDlgBackupManager::epDlgBackupManager(CWnd* parent)
{
    InitModalIndirect(&kBackupManagerTemplate, parent);
}

BOOL epDlgBackupManager::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_BACKUP_LIST, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, u"Title", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, u"Backup file", LVCFMT_LEFT, 350);
    // Only backups that can still be opened are offered.
    for (epBackItem& item : epReadBackupList())
        if (epFileExist(item.m_strBackupFile, 0)) m_items.push_back(item);
    for (int i = 0; i < (int)m_items.size(); ++i)
    {
        m_list.InsertItem(i, m_items[(size_t)i].m_strTitle);
        m_list.SetItemText(i, 1, m_items[(size_t)i].m_strBackupFile);
        m_list.SetItemData(i, (DWORD_PTR)i);
        m_list.SetCheck(i, TRUE);
    }
    return TRUE;
}

void epDlgBackupManager::OnRestore()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
    {
        const size_t i = (size_t)m_list.GetItemData(row);
        if (i < m_items.size() && m_list.GetCheck(row) && epFileExist(m_items[i].m_strBackupFile, 0))
            m_items[i].m_nSelect = 1;
    }
    EndDialog(kBackupManagerRestore);
}
