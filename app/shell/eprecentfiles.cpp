// The start page's records of the recent files: what each file's times say, and the list
// cleared of files that are gone.
#include "app/shell/epapp.h"

#include "app/shell/eprecentdategroups.h"
#include "document/core/ephost.h"

namespace
{
SYSTEMTIME RecentLocalTime(const FILETIME& utc)
{
    FILETIME local{};
    SYSTEMTIME out{};
    if (::FileTimeToLocalFileTime(&utc, &local)) ::FileTimeToSystemTime(&local, &out);
    return out;
}

// A record of the file, or null when it cannot be opened or its times read.
epRecentFile* RecentRecordOf(const CString& path)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    FILETIME created{}, accessed{}, written{};
    const BOOL read = ::GetFileTime(file, &created, &accessed, &written);
    ::CloseHandle(file);
    if (!read) return nullptr;
    auto* record = new epRecentFile;
    WCHAR title[MAX_PATH] = {};
    record->m_strTitle = AfxGetFileTitle(path, title, MAX_PATH) == 0 ? zwstr(title) : zwstr((LPCWSTR)path);
    record->m_strPath = (LPCWSTR)path;
    record->m_created = RecentLocalTime(created);
    // The open touches the last access (AddToRecentFileList): that is the time of use.
    record->m_accessed = RecentLocalTime(accessed);
    return record;
}
} // namespace

CRecentFileList* epApp::FillRecentRecords(epRecentDateGroups* groups)
{
    if (!groups || !m_pRecentFileList) return m_pRecentFileList;
    for (int i = m_pRecentFileList->GetSize() - 1; i >= 0; --i)
    {
        const CString path = (*m_pRecentFileList)[i];
        if (path.IsEmpty()) continue;
        if (!epFileExist(path, 0))
        {
            m_pRecentFileList->Remove(i);
            continue;
        }
        if (epRecentFile* record = RecentRecordOf(path)) groups->Insert(record);
    }
    return m_pRecentFileList;
}
