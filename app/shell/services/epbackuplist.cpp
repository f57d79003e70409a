// The backup list's record and the reading of its file.
#include "app/shell/services/epbackuplist.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "document/core/ephost.h"

namespace epbackuplist
{
// Reads records until one ends the list; the damage of a broken list ends it too, and so do a
// string past its cap and the entry past the list's cap.
void ReadItems(zStream& in, std::vector<epBackItem>& out)
{
    try
    {
        while (out.size() < EP_BACKUP_LIST_MAX_ENTRIES)
        {
            epBackItem item;
            item.Serialize(in);
            if (item.m_nBackupNo <= 0) break;
            if (item.m_strTitle.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
                item.m_strBackupFile.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
                item.m_strPathName.GetLength() > EP_BACKUP_LIST_MAX_STRING ||
                item.m_strOpenedPath.GetLength() > EP_BACKUP_LIST_MAX_STRING)
                break;
            out.push_back(item);
        }
    }
    catch (int)
    {
    }
}

// The entries of the list file; none when it is missing or of another version.
std::vector<epBackItem> ReadList(const zwstr& path)
{
    std::vector<epBackItem> items;
    if (path.IsEmpty() || !epFileExist(path, 0)) return items;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return items;
    zArchive in(&file, 1);
    return epReadBackupListStream(in);
}
} // namespace epbackuplist

// ---------------------------------------------------------------- the list

epBackItem::epBackItem(int number, const zwstr& title, const zwstr& backupFile, const zwstr& pathName,
                       const zwstr& openedPath)
    : m_nBackupNo(number), m_strTitle(title), m_strBackupFile(backupFile), m_strPathName(pathName),
      m_strOpenedPath(openedPath)
{
}

void epBackItem::Serialize(zStream& ar)
{
    if (ar.IsStoring())
    {
        ar << m_nBackupNo << m_strTitle << m_strBackupFile << m_strPathName << m_strOpenedPath;
        return;
    }
    ar >> m_nBackupNo;
    if (m_nBackupNo > 0) ar >> m_strTitle >> m_strBackupFile >> m_strPathName >> m_strOpenedPath;
}

zwstr epGetBackupListPath()
{
    zwstr folder;
    if (!epGetBackupPath(folder)) return zwstr();
    return folder + (LPCWSTR)GetBackupListFileName();
}

std::vector<epBackItem> epReadBackupList()
{
    return epReadBackupListFile(epGetBackupListPath());
}

int epGetMaxBackupNo()
{
    int highest = 0;
    for (const epBackItem& item : epReadBackupList())
        if (item.m_nBackupNo > highest && epIsOwnBackupFile(item) && epFileExist(item.m_strBackupFile, 0))
            highest = item.m_nBackupNo;
    return highest;
}

bool epIsOwnBackupFile(const epBackItem& item)
{
    if (item.m_nBackupNo <= 0) return false;
    zwstr folder;
    if (!epGetBackupPath(folder)) return false;
    return item.m_strBackupFile == folder + (LPCWSTR)GetBackupFileName(item.m_nBackupNo);
}

std::vector<epBackItem> epReadBackupListFile(const zwstr& path)
{
    return epbackuplist::ReadList(path);
}

std::vector<epBackItem> epReadBackupListStream(zStream& in)
{
    std::vector<epBackItem> items;
    DWORD version = 0;
    try
    {
        in >> version;
    }
    catch (int)
    {
        return items;
    }
    if (version == EP_BACKUP_LIST_VERSION) epbackuplist::ReadItems(in, items);
    return items;
}
