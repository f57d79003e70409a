// The backup manager dialog and the start-up scan of the backup list.
#include "app/dialogs/page/print/epdlgbackupmanager.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <string>

#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "ui/controls/xddx.h"
#include "ui/controls/xprofile.h"

namespace
{
#include "app/dialogs/page/print/epdlgbackupmanager.dlg.h"

void RegisterBackupManagerTemplate()
{
    epRegisterDialogTemplate(IDD_BACKUP_MANAGER, kBackupManagerTemplate);
}

constexpr WORD kIdsTitle = 2032;
constexpr WORD kIdsBackupFile = 2033;
constexpr WORD kIdsState = 2034;
constexpr WORD kIdsOpen = 2035;
constexpr WORD kIdsClosed = 2036;
constexpr WORD kIdsBackedUp = 2212;
constexpr WORD kIdsListDamaged = 2215;
constexpr WORD kIdsDeleteChosen = 2261;
constexpr WORD kIdsRestoreOpen = 2262;
constexpr WORD kIdsDocumentPath = 2264;
constexpr DWORD kOptionAutoBackup = 0x1;

// A length of pixels at 96 DPI on this screen.
int Scaled(int pixels)
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ::ReleaseDC(nullptr, screen);
    return pixels * (dpi > 0 ? dpi : 96) / 96;
}

} // namespace

zwstr epDlgBackupManager::CountText(WORD id, int n)
{
    const std::u16string text = ((const zwstr&)eString(id)).GetString();
    const std::string digits = std::to_string(n);
    const std::u16string number(digits.begin(), digits.end());
    size_t at = text.find(u"%d");
    if (at == std::u16string::npos) at = text.find(u"%s");
    if (at == std::u16string::npos) return zwstr(text.c_str());
    return zwstr((text.substr(0, at) + number + text.substr(at + 2)).c_str());
}

BEGIN_MESSAGE_MAP(epDlgBackupManager, xDialog)
ON_BN_CLICKED(IDC_BACKUP_AUTO, OnAutoClicked)
ON_BN_CLICKED(IDOK, OnCloseButton)
ON_BN_CLICKED(IDC_BACKUP_DELETE, OnDelete)
ON_BN_CLICKED(IDC_BACKUP_REBACKUP, OnBackupAll)
ON_BN_CLICKED(IDC_BACKUP_RESTORE, OnRestore)
ON_BN_CLICKED(IDC_BACKUP_SELECTALL, OnSelectAll)
ON_BN_CLICKED(IDC_BACKUP_CANCELALL, OnCancelAll)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_BACKUP_LIST, OnItemChanged)
END_MESSAGE_MAP()

epDlgBackupManager::epDlgBackupManager(CWnd* parent) : xDialog(IDD_BACKUP_MANAGER, parent)
{
    RegisterBackupManagerTemplate();
}

void epDlgBackupManager::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // Attaching the numeric edit also checks it when the dialog saves.
    DDX_ControlEx(dx, IDC_BACKUP_INTERVAL, m_interval);
    DDX_Control(dx, IDC_BACKUP_LIST, m_list);
}

BOOL epDlgBackupManager::OnInitDialog()
{
    m_interval.Format(kMinInterval, kMaxInterval, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    m_interval.SetValue(esSetting::m_Options.BackupTimeOffset / kMsPerMinute);
    m_bAutoBackup = (esSetting::m_Options.Options1 & kOptionAutoBackup) ? TRUE : FALSE;
    CheckDlgButton(IDC_BACKUP_AUTO, m_bAutoBackup ? BST_CHECKED : BST_UNCHECKED);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    m_list.InsertColumn(0, eString(kIdsTitle), LVCFMT_CENTER, 100);
    m_list.InsertColumn(1, eString(kIdsState), LVCFMT_LEFT, Scaled(60));
    m_list.InsertColumn(2, eString(kIdsBackupFile), LVCFMT_LEFT, Scaled(350));
    m_list.InsertColumn(3, eString(kIdsDocumentPath), LVCFMT_LEFT, 0);
    ReadList();
    TickAll(TRUE);
    EnableDlgItem(IDC_BACKUP_REBACKUP, m_fnBackupAll ? TRUE : FALSE);
    return TRUE;
}

void epDlgBackupManager::ReadList()
{
    m_items.clear();
    m_list.DeleteAllItems();
    // The reading ends quietly at the damage of a broken list: the rows read so far stay.
    for (epBackItem& item : epReadBackupList())
    {
        if (!epIsOwnBackupFile(item) || !epFileExist(item.m_strBackupFile, 0)) continue;
        const int row = (int)m_items.size();
        const bool open = m_fnIsOpen && m_fnIsOpen(item);
        m_items.push_back(item);
        m_list.InsertItem(row, item.m_strTitle);
        m_list.SetItemText(row, 1, eString(open ? kIdsOpen : kIdsClosed));
        m_list.SetItemText(row, 2, item.m_strBackupFile);
        m_list.SetItemText(row, 3, item.m_strPathName);
        m_list.SetItemData(row, (DWORD_PTR)row);
    }
}

int epDlgBackupManager::TickedCount()
{
    int ticked = 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetCheck(row)) ++ticked;
    return ticked;
}

void epDlgBackupManager::ApplyEnabling()
{
    EnableDlgItem(IDC_BACKUP_INTERVAL_LABEL, m_bAutoBackup);
    EnableDlgItem(IDC_BACKUP_INTERVAL, m_bAutoBackup);
    const BOOL ticked = TickedCount() > 0;
    EnableDlgItem(IDC_BACKUP_RESTORE, ticked);
    EnableDlgItem(IDC_BACKUP_DELETE, ticked);
}

void epDlgBackupManager::TickAll(BOOL on)
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetCheck(row, on);
    ApplyEnabling();
}

void epDlgBackupManager::OnItemChanged(NMHDR*, LRESULT* result)
{
    ApplyEnabling();
    if (result) *result = 0;
}

void epDlgBackupManager::OnAutoClicked()
{
    m_bAutoBackup = IsDlgButtonChecked(IDC_BACKUP_AUTO) == BST_CHECKED;
    ApplyEnabling();
}

void epDlgBackupManager::OnCloseButton()
{
    m_bAutoBackup = IsDlgButtonChecked(IDC_BACKUP_AUTO) == BST_CHECKED;
    int minutes = 0;
    // An interval outside 1 to 60 keeps the dialog open with the edit's message.
    if (!m_interval.UpdateData(TRUE) || !m_interval.GetNumValue(minutes)) return;
    tag_OPTIONS& options = esSetting::m_Options;
    options.BackupTimeOffset = (DWORD)minutes * kMsPerMinute;
    options.Options1 = m_bAutoBackup ? (options.Options1 | kOptionAutoBackup) : (options.Options1 & ~kOptionAutoBackup);
    xProfile profile;
    profile.WriteInt(u"Options", u"Options1", (int)options.Options1);
    profile.WriteInt(u"Options", u"BackupTimeOffset", (int)options.BackupTimeOffset);
    EndDialog(IDOK);
}

void epDlgBackupManager::OnDelete()
{
    const int ticked = TickedCount();
    if (ticked == 0) return;
    if (esMsgBox(CountText(kIdsDeleteChosen, ticked), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
    {
        if (!m_list.GetCheck(row)) continue;
        const size_t i = (size_t)m_list.GetItemData(row);
        if (i >= m_items.size() || !epIsOwnBackupFile(m_items[i])) continue;
        const zwstr& file = m_items[i].m_strBackupFile;
        if (!epFileExist(file, 0) || !::DeleteFileW(file)) continue;
        m_list.DeleteItem(row);
    }
    ApplyEnabling();
    if (m_list.GetItemCount() == 0) OnCloseButton();
}

void epDlgBackupManager::OnBackupAll()
{
    if (!m_fnBackupAll || !m_fnBackupAll()) return;
    ReadList();
    TickAll(TRUE);
    esMsgBox(kIdsBackedUp, MB_OK);
}

void epDlgBackupManager::OnRestore()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
    {
        const size_t i = (size_t)m_list.GetItemData(row);
        if (i >= m_items.size() || !m_list.GetCheck(row)) continue;
        epBackItem& item = m_items[i];
        const bool open = zwstr((LPCWSTR)m_list.GetItemText(row, 1)) == zwstr(eString(kIdsOpen)) || (m_fnIsOpen && m_fnIsOpen(item));
        if (open && esMsgBox(CountText(kIdsRestoreOpen, row + 1), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) continue;
        if (epIsOwnBackupFile(item) && epFileExist(item.m_strBackupFile, 0)) item.m_nSelect = 1;
    }
    EndDialog(EP_BACKUP_MANAGER_RESTORE);
}

int epScanHighestBackupNo()
{
    const zwstr path = epGetBackupListPath();
    if (path.IsEmpty() || !epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1) || file.GetLength() <= 4) return 0;
    zArchive in(&file, 1);
    int highest = 0;
    try
    {
        DWORD version = 0;
        in >> version;
        if (version != EP_BACKUP_LIST_VERSION) return 0;
        for (size_t read = 0; read < EP_BACKUP_LIST_MAX_ENTRIES; ++read)
        {
            epBackItem item;
            item.Serialize(in);
            if (item.m_nBackupNo <= 0) break;
            if (item.m_nBackupNo > highest && epIsOwnBackupFile(item) && epFileExist(item.m_strBackupFile, 0))
                highest = item.m_nBackupNo;
        }
    }
    catch (int)
    {
        return esMsgBox(kIdsListDamaged, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK ? highest : -1;
    }
    return highest;
}
