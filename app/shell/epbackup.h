#pragma once
// Automatic backups. At intervals (the main frame's timer 933) each open document writes a
// backup copy of itself into the data folder "Backup" under a number it keeps for its life, and
// the application rewrites one list file, "BkList55.lst", that names every backup still worth
// offering after a crash: the entries of closed documents whose backup files survive, then the
// open documents' own. The next start reads the list to offer recovery.
//
// The list file: the version word 0x02000837, records of number > 0 (epBackItem), then a 32-bit
// 0. A list of another version counts as empty. The list is replaced whole through the
// platform's atomic save, so a crash mid-write leaves the previous list.
//
// User-interface thread only; the documents are not locked.
#include "app/shell/services/epbackuplist.h"
#include "base/zstring.h"

class epDoc;
class zStream;

// One document's backup: epDoc::BackupTo, DeleteBackupFile, SetRestoredBackupNo, CloseRestored
// and the counter epDoc::m_nNextBackupNo (epdoc.h).

// The backup file of the number: backup folder + "bk55_<n>.tmp"; empty without a folder.
zwstr epGetBackupFilePath(int number);

// Whether the entry's backup file holds a document of the program (the restore opens nothing
// else); and the warning that names an entry whose backup cannot be read.
BOOL epIsBackupReadable(const epBackItem& item);
void epReportUnreadableBackup(const epBackItem& item);
