// The main frame's automatic-backup timer and the restore of backups left by an earlier run.
#include "app/dialogs/page/print/epdlgbackupmanager.h"
#include "app/shell/epapp.h"
#include "app/shell/epbackup.h"
#include "app/shell/epdoc.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "base/ztime.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"

namespace
{
// Polls for due backups on a timer and leads the user through reopening backup files an earlier
// run left behind. ArmBackupTimer starts or stops the poll according to the option, and
// OnMainFrameTimer compares the ticks since the last backup with the configured offset.
// RestoreBackups stops the poll, shows the backup dialog until something is restored or the user
// leaves it, then arms the poll again.
constexpr UINT kBackupTickMs = 5000;
constexpr WORD kIdsRestored = 2207;
constexpr WORD kIdsRestoreFailed = 2215;
constexpr INT_PTR kRestoreChosen = 6; // IDYES
} // namespace

// Needs an existing window, otherwise it returns 0. Setting an id that is already running replaces
// that timer, so repeated calls leave one timer with a fresh period.
UINT_PTR epMainFrame::ArmBackupTimer()
{
    if (!::IsWindow(m_hWnd)) return 0;
    if (esSetting::options1(1)) return SetTimer(EP_BACKUP_TIMER, kBackupTickMs, nullptr);
    return KillTimer(EP_BACKUP_TIMER);
}

void epMainFrame::OnMainFrameTimer(UINT_PTR id)
{
    if (id == EP_BACKUP_TIMER)
    {
        // Compared as a signed difference, so that the tick count's wrap does not stop backups.
        const LONG elapsed = (LONG)(zApiGetTickCount() - m_dwLastBackupTime);
        auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
        // The comparison is strict and made once per tick: with an offset of 60000, a poll at
        // exactly 60000 does nothing and the one at 65000 starts the backup.
        if (elapsed > (LONG)esSetting::m_Options.BackupTimeOffset && app) app->BackupDocuments(0);
    }
    else if (id == EP_CAPTURE_TIMER)
        OnCaptureTimer();
    xMDIFrameWnd::OnTimer(id);
}

BOOL epMainFrame::RestoreBackups(BOOL startup)
{
    if (startup)
    {
        // -1: the list was damaged and the user gave up on it.
        const int highest = epScanHighestBackupNo();
        // New numbers start above the highest one found: 7 gives 8, while 0 and -1 both give 1.
        epDoc::m_nNextBackupNo = (highest > 0 ? highest : 0) + 1;
        if (highest <= 0)
        {
            ArmBackupTimer();
            return FALSE;
        }
    }
    // No backup runs while the user decides.
    KillTimer(EP_BACKUP_TIMER);
    BOOL restoredAny = FALSE;
    // A pass that restores nothing comes back to a newly built dialog.
    for (;;)
    {
        epDlgBackupManager dialog(this);
        auto* owner = dynamic_cast<epBaseApp*>(AfxGetApp());
        if (owner)
        {
            dialog.m_fnIsOpen = [owner](const epBackItem& item)
            { return owner->FindOpenDocument(item.m_nBackupNo, item.m_strPathName) != nullptr; };
            dialog.m_fnBackupAll = [owner] { return owner->BackupDocuments(TRUE); };
        }
        if (RunModalDialog(&dialog) != kRestoreChosen) break;
        int count = 0;
        if (auto* app = dynamic_cast<epBaseApp*>(AfxGetApp()))
        {
            try
            {
                for (const epBackItem& item : dialog.m_items)
                {
                    if (!item.m_nSelect || !epIsOwnBackupFile(item) || !epFileExist(item.m_strBackupFile, 0))
                        continue;
                    if (!epIsBackupReadable(item))
                    {
                        epReportUnreadableBackup(item);
                        continue;
                    }
                    // Looked up before opening, because the open may return this same document,
                    // which then keeps its path and number.
                    epDoc* previous = app->FindOpenDocument(item.m_nBackupNo, u"");
                    // Its window gets the frame's room, not the start page's none.
                    LeaveStartPage();
                    auto* restored = dynamic_cast<epDoc*>(
                        app->m_pDocManager ? app->m_pDocManager->OpenDocumentFile(item.m_strBackupFile, FALSE)
                                           : nullptr);
                    if (!restored) epReportUnreadableBackup(item);
                    if (!restored || restored == previous) continue;
                    // The document was opened from the backup file, so it gets its original path
                    // back.
                    restored->SetDocPath(item.m_strPathName);
                    restored->m_strOpenedPath = item.m_strOpenedPath;
                    restored->SetRestoredBackupNo(item.m_nBackupNo);
                    // The number moves to the restored document, so the two do not both hold it.
                    if (previous) previous->SetRestoredBackupNo(0);
                    ++count;
                }
            }
            catch (CException* e)
            {
                // The exception ends this pass, but documents restored before it stay counted and
                // are still reported below.
                e->Delete();
                esMsgBox(kIdsRestoreFailed, MB_ICONINFORMATION);
            }
        }
        if (count > 0)
        {
            esMsgBox(epDlgBackupManager::CountText(kIdsRestored, count), MB_ICONINFORMATION);
            restoredAny = TRUE;
            break;
        }
    }
    ArmBackupTimer();
    return restoredAny;
}

// Passing FALSE skips the scan and the renumbering, so the dialog appears even when there are no
// backups.
void epMainFrame::OnBackupManager()
{
    CheckRecoverShowMode();
    RestoreBackups(FALSE);
}
