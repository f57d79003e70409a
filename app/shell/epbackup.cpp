// Automatic backups: the list record and file, one document's backup, and the application's
// backup pass and document finder.
#include "app/shell/epbackup.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/epuifunc.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include "document/core/ephost.h"
#include "document/doc/eshomework.h"

#include <winsave.h>

#include <algorithm>

int epNextBackupNo = 1;

namespace
{
// An automatic backup's save code.
constexpr int kBackupSaveCode = 4;

// Reads records until one ends the list; the damage of a broken list ends it too.
void ReadItems(zStream& in, std::vector<epBackItem>& out)
{
    try
    {
        for (;;)
        {
            epBackItem item;
            item.Serialize(in);
            if (item.m_nBackupNo <= 0) break;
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
    DWORD version = 0;
    try
    {
        in >> version;
    }
    catch (int)
    {
        return items;
    }
    if (version == EP_BACKUP_LIST_VERSION) ReadItems(in, items);
    return items;
}

// The open program documents of the first document template, in order.
std::vector<epDoc*> FirstTemplateDocuments(CWinApp* app)
{
    std::vector<epDoc*> docs;
    CDocManager* manager = app ? app->m_pDocManager : nullptr;
    if (!manager) return docs;
    POSITION tp = manager->GetFirstDocTemplatePosition();
    CDocTemplate* tmpl = tp ? manager->GetNextDocTemplate(tp) : nullptr;
    for (POSITION p = tmpl ? tmpl->GetFirstDocPosition() : nullptr; p;)
        if (auto* doc = dynamic_cast<epDoc*>(tmpl->GetNextDoc(p))) docs.push_back(doc);
    return docs;
}
} // namespace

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
    return ReadList(epGetBackupListPath());
}

int epGetMaxBackupNo()
{
    int highest = 0;
    for (const epBackItem& item : epReadBackupList())
        if (item.m_nBackupNo > highest && epFileExist(item.m_strBackupFile, 0)) highest = item.m_nBackupNo;
    return highest;
}

// ---------------------------------------------------------------- one document

zwstr epGetBackupFilePath(int number)
{
    zwstr folder;
    if (!epGetBackupPath(folder)) return zwstr();
    return folder + (LPCWSTR)GetBackupFileName(number);
}

BOOL epBackupDocumentTo(epDoc* doc, const zwstr& folder, zStream& list, BOOL force)
{
    if (!doc || !doc->m_pDocument) return FALSE;
    if ((doc->m_dwState & 1) || doc->IsEmbedded() || doc->IsInPlaceActive()) return FALSE;
    // A homework template being filled in: the student's copy is saved by its own road.
    if (esHomework* homework = doc->m_pDocument->GetHomeWorkInfo())
        if (homework->m_strName.IsEmpty()) return FALSE;

    zwstr file;
    if (doc->m_nBackupNo > 0)
        file = folder + (LPCWSTR)GetBackupFileName(doc->m_nBackupNo);
    else
    {
        do
        {
            doc->m_nBackupNo = epNextBackupNo++;
            file = folder + (LPCWSTR)GetBackupFileName(doc->m_nBackupNo);
        } while (epFileExist(file, 0));
    }

    // Since the last backup when there is one, else since the last save.
    const BOOL exists = epFileExist(file, 0);
    if (force || doc->m_pDocument->IsChanged(exists ? 1 : 0))
        if (doc->SaveWithCode(file, kBackupSaveCode)) doc->m_pDocument->SetSavePoint(0);

    if (!epFileExist(file, 0)) return FALSE;
    epBackItem item(doc->m_nBackupNo, zwstr((LPCWSTR)doc->GetTitle()), file, zwstr((LPCWSTR)doc->GetPathName()),
                    doc->m_strOpenedPath);
    item.Serialize(list);
    return TRUE;
}

void epDeleteBackupFile(epDoc* doc)
{
    if (!doc || doc->m_nBackupNo <= 0) return;
    const zwstr file = epGetBackupFilePath(doc->m_nBackupNo);
    if (!file.IsEmpty() && epFileExist(file, 0)) ::DeleteFileW(file);
}

void epSetRestoredBackupNo(epDoc* doc, int number)
{
    if (!doc) return;
    doc->m_nBackupNo = number;
    if (epNextBackupNo <= number) epNextBackupNo = number + 1;
    if (doc->m_pDocument) doc->m_pDocument->NotifyDocumentChange(number);
    doc->SetModifiedFlag(TRUE);
}

// ---------------------------------------------------------------- the application's pass

epDoc* epApp::FindOpenDocument(int number, const WCHAR* path)
{
    if (!dynamic_cast<epMainFrame*>(m_pMainWnd)) return nullptr;
    const bool byPath = path && path[0];
    for (epDoc* doc : FirstTemplateDocuments(this))
    {
        if (doc->m_nBackupNo == number) return doc;
        if (byPath && doc->GetPathName().CollateNoCase(path) == 0) return doc;
    }
    return nullptr;
}

BOOL epApp::BackupDocuments(BOOL force)
{
    auto* frame = dynamic_cast<epMainFrame*>(m_pMainWnd);
    if (!frame) return FALSE;
    zwstr folder;
    if (!epGetBackupPath(folder)) return FALSE;
    // The interval starts again now, whatever the pass achieves.
    frame->m_dwLastBackupTime = zApiGetTickCount();

    zMemory block(4096);
    zArchive list(&block, 0);
    int count = 0;
    try
    {
        list << EP_BACKUP_LIST_VERSION;
        // The entries of closed documents whose backups survive; an open document writes its own.
        for (epBackItem& item : ReadList(folder + (LPCWSTR)GetBackupListFileName()))
        {
            if (FindOpenDocument(item.m_nBackupNo, u"") || !epFileExist(item.m_strBackupFile, 0)) continue;
            item.Serialize(list);
            ++count;
        }
        for (epDoc* doc : FirstTemplateDocuments(this))
        {
            if (doc->IsEmbedded() || doc->IsInPlaceActive()) continue;
            epBackupDocumentTo(doc, folder, list, force);
            ++count;
        }
        list << 0;
        list.Close();
    }
    catch (int)
    {
        return FALSE;
    }
    if (count < 1) return FALSE;

    PlatformAtomicSave save;
    const zwstr path = folder + (LPCWSTR)GetBackupListFileName();
    return save.Begin(path) && save.Write(block.GetData(), (size_t)block.GetLength()) && save.Commit();
}
