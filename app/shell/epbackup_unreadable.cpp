// A backup the restore cannot read: named to the user, its file left where it is.
#include "app/shell/epbackup.h"

#include "app/shell/epdoc.h"
#include "document/core/eshelper.h"

namespace
{
constexpr WORD kIdsBackupUnreadable = 2216;
} // namespace

BOOL epIsBackupReadable(const epBackItem& item)
{
    // A backup is always a document of the program; anything else is damage, never text.
    return epGetFileKind(item.m_strBackupFile) == 1;
}

void epReportUnreadableBackup(const epBackItem& item)
{
    eString format(kIdsBackupUnreadable);
    if (format.IsEmpty()) return;
    zwstr text;
    text.Format(format, (LPCWSTR)item.m_strTitle, (LPCWSTR)item.m_strBackupFile);
    esMsgBox(text, MB_ICONWARNING);
}
