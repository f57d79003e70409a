// Closing a document the restore flow opened from a backup.
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"

void epDoc::CloseRestored(BOOL keep)
{
    // Without a number the close deletes no backup file.
    if (keep) m_nBackupNo = 0;
    // At the save point the close asks nothing.
    if (m_pDocument) m_pDocument->SetSavePoint(1);
    SetModifiedFlag(TRUE);
    OnCloseDocument();
}
