#pragma once
// The backup list: its record and the reading of its file, which the backup pass writes and the
// backup manager and the start read (epbackup.h has the pass).
//
// The list file: the version word 0x02000837, records of number > 0 (epBackItem), then a 32-bit
// 0. A list of another version counts as empty.
#include <vector>

#include "base/zstring.h"

class zStream;

constexpr DWORD EP_BACKUP_LIST_VERSION = 0x02000837;
// What a read keeps at most: entries, and characters of one string (an entry with a longer one
// ends the list as damage would).
constexpr size_t EP_BACKUP_LIST_MAX_ENTRIES = 1024;
constexpr int EP_BACKUP_LIST_MAX_STRING = 32768;

// One entry of the backup list.
class epBackItem
{
public:
    epBackItem() = default;
    epBackItem(int number, const zwstr& title, const zwstr& backupFile, const zwstr& pathName,
               const zwstr& openedPath);

    // Storing writes the number and the four strings; loading reads the strings only after a
    // number above 0 (0 or less ends the list). A damaged list raises the memory exception.
    void Serialize(zStream& ar);

    int m_nBackupNo = -1;
    int m_nSelect = 0; // the backup manager's tick, not stored
    zwstr m_strTitle;
    zwstr m_strBackupFile;
    zwstr m_strPathName;
    zwstr m_strOpenedPath;
};

// The list file in the backup folder; empty without a backup folder.
zwstr epGetBackupListPath();
// The list's entries in order; none when the file is missing or of another version. A damaged
// list gives the entries before the damage.
std::vector<epBackItem> epReadBackupList();
// The entries of the list file at path, the same way.
std::vector<epBackItem> epReadBackupListFile(const zwstr& path);
// The entries of a list in a stream, from its version word on, the same way.
std::vector<epBackItem> epReadBackupListStream(zStream& in);
// The highest number among the entries whose own backup file exists, or 0.
int epGetMaxBackupNo();
// Whether the entry's backup file is the one its number names in the backup folder: only such a
// file may be opened or deleted, as the list is a file anyone may change.
bool epIsOwnBackupFile(const epBackItem& item);
