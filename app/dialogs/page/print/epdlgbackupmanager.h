#pragma once
// The backup manager (dialog 1758): the backups of the list whose files still exist, one ticked
// row each with the title, whether the document is open now, the backup file and the document's
// path; the automatic backup switch and its interval in minutes. Restore marks the ticked rows'
// entries and ends with 6; Delete removes the ticked rows' backup files; Re-backup all backs up
// every open document at once; Close (or Enter) stores the settings and ends with IDOK; the close
// box ends with IDCANCEL and Escape does nothing.
//
// Only a backup file that the entry's number names in the backup folder is listed, opened or
// deleted: the list is a file anyone may change, and a path taken from it as it stands could
// name any file.
#include <afxwin.h>
#include <afxcmn.h>

#include <functional>
#include <vector>

#include "app/shell/services/epbackuplist.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xnumedit.h"

constexpr UINT IDD_BACKUP_MANAGER = 1758;
constexpr int IDC_BACKUP_LIST = 5114;
constexpr int IDC_BACKUP_RESTORE = 5586;
constexpr int IDC_BACKUP_DELETE = 5587;
constexpr int IDC_BACKUP_REBACKUP = 5588;
constexpr int IDC_BACKUP_SELECTALL = 5589;
constexpr int IDC_BACKUP_CANCELALL = 5590;
constexpr int IDC_BACKUP_AUTO = 5046;
constexpr int IDC_BACKUP_INTERVAL = 5000;
constexpr int IDC_BACKUP_INTERVAL_LABEL = 5327;
// The answer of Restore.
constexpr INT_PTR EP_BACKUP_MANAGER_RESTORE = 6;

class epDlgBackupManager : public xDialog
{
public:
    explicit epDlgBackupManager(CWnd* parent);
    // The language-table text with its first %d (or %s) replaced by the number: never handed to
    // a formatter that would trust its conversions.
    static zwstr CountText(WORD id, int n);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Enter: the Close action.
    void OnOK() override { OnCloseButton(); }

    // The interval's limits in minutes and the milliseconds of one.
    static constexpr int kMinInterval = 1;
    static constexpr int kMaxInterval = 60;
    static constexpr DWORD kMsPerMinute = 60000;

    // Whether the document of an entry is open now (by its number or its path); the caller's
    // answer, none when unset.
    std::function<bool(const epBackItem&)> m_fnIsOpen;
    // Backs up every open document now, forced; TRUE on success. Unset: the button is disabled.
    std::function<BOOL()> m_fnBackupAll;

    // The entries shown, in list order; after 6 the restore mark (m_nSelect) of each chosen one
    // whose backup file exists is set.
    std::vector<epBackItem> m_items;
    BOOL m_bAutoBackup = TRUE;
    xNumEdit m_interval;
    CListCtrl m_list;

protected:
    afx_msg void OnAutoClicked();
    afx_msg void OnCloseButton();
    afx_msg void OnDelete();
    afx_msg void OnBackupAll();
    afx_msg void OnRestore();
    afx_msg void OnSelectAll() { TickAll(TRUE); }
    afx_msg void OnCancelAll() { TickAll(FALSE); }
    afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void ReadList();
    void ApplyEnabling();
    void TickAll(BOOL on);
    int TickedCount();
};

// The highest backup number in use at start-up: 0 without a list (or one of 4 bytes or less),
// else the highest number whose own backup file exists. A damaged list asks message 2215: OK
// answers the highest found so far, Cancel -1.
int epScanHighestBackupNo();
