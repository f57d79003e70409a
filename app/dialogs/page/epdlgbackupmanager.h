#pragma once
// The backup manager (dialog 1758) as far as the main frame's restore flow needs it: the
// backups of the list whose files still exist, one row each with a tick (every row ticked at
// first); Restore marks the ticked rows' entries and ends with 6, Close ends with IDOK. The
// settings, deletion and re-backup of the full dialog are not here yet.
#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "app/shell/services/epbackuplist.h"

constexpr UINT IDD_BACKUP_MANAGER = 1758;
constexpr int IDC_BACKUP_LIST = 5114;
constexpr int IDC_BACKUP_RESTORE = 5586;

class epDlgBackupManager : public CDialog
{
public:
    explicit epDlgBackupManager(CWnd* parent);

    BOOL OnInitDialog() override;

    // The entries shown, in list order; after 6 the restore mark (m_nSelect) of each chosen one
    // whose backup file exists is set.
    std::vector<epBackItem> m_items;

protected:
    afx_msg void OnRestore();
    DECLARE_MESSAGE_MAP()

    CListCtrl m_list;
};
