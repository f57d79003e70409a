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

// ---------------------------------------------------------------- one document's backup
// The document classes call these; the numbers are the documents' m_nBackupNo.

// The number the next document's first backup takes: 1 at start, raised past every number
// given out or restored.
extern int epNextBackupNo;
// The backup file of the number: backup folder + "bk55_<n>.tmp"; empty without a folder.
zwstr epGetBackupFilePath(int number);
// One document's part of a backup pass: writes its backup (numbering it first when it has no
// number yet) when it changed, or always with force, and stores its entry into the list when
// its backup file exists afterwards. FALSE for an untouched, embedded or in-place active
// document, a homework template being filled in, or when no backup file exists.
BOOL epBackupDocumentTo(epDoc* doc, const zwstr& folder, zStream& list, BOOL force);
// Deletes the document's backup file, keeping its number: a later backup reuses the name. The
// document calls it when it is saved normally and when it closes.
void epDeleteBackupFile(epDoc* doc);
// A document restored from a backup takes the backup's number and counts as changed.
void epSetRestoredBackupNo(epDoc* doc, int number);
