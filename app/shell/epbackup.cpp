// Automatic backups: one document's backup, and the application's
// backup pass and document finder.
#include "app/shell/epbackup.h"
#include "app/shell/epapp.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epuifunc.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include "document/core/ephost.h"
#include "document/doc/eshomework.h"

#include <winsave.h>

#include <algorithm>

int epDoc::m_nNextBackupNo = 1;

namespace
{
// An automatic backup's save code.
constexpr int kBackupSaveCode = 4;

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

// ---------------------------------------------------------------- one document

zwstr epGetBackupFilePath(int number)
{
    zwstr folder;
    if (!epGetBackupPath(folder)) return zwstr();
    return folder + (LPCWSTR)GetBackupFileName(number);
}

BOOL epDoc::BackupTo(const zwstr& folder, zStream& list, BOOL force)
{
    if (!m_pDocument) return FALSE;
    if ((m_dwState & 1) || IsEmbedded() || IsInPlaceActive()) return FALSE;
    // A homework template being filled in: the student's copy is saved by its own road.
    if (esHomework* homework = m_pDocument->GetHomeWorkInfo())
        if (homework->m_strName.IsEmpty()) return FALSE;

    zwstr file;
    if (m_nBackupNo > 0)
        file = folder + (LPCWSTR)GetBackupFileName(m_nBackupNo);
    else
    {
        do
        {
            m_nBackupNo = m_nNextBackupNo++;
            file = folder + (LPCWSTR)GetBackupFileName(m_nBackupNo);
        } while (epFileExist(file, 0));
    }

    // Since the last backup when there is one, else since the last save.
    const BOOL exists = epFileExist(file, 0);
    if (force || m_pDocument->IsChanged(exists ? 1 : 0))
        if (SaveWithCode(file, kBackupSaveCode)) m_pDocument->SetSavePoint(0);

    if (!epFileExist(file, 0)) return FALSE;
    epBackItem item(m_nBackupNo, zwstr((LPCWSTR)GetTitle()), file, zwstr((LPCWSTR)GetPathName()), m_strOpenedPath);
    item.Serialize(list);
    return TRUE;
}

void epDoc::DeleteBackupFile()
{
    if (m_nBackupNo <= 0) return;
    const zwstr file = epGetBackupFilePath(m_nBackupNo);
    if (!file.IsEmpty() && epFileExist(file, 0)) ::DeleteFileW(file);
}

void epDoc::SetRestoredBackupNo(int number)
{
    m_nBackupNo = number;
    if (m_nNextBackupNo <= number) m_nNextBackupNo = number + 1;
    if (m_pDocument) m_pDocument->NotifyDocumentChange(number);
    SetModifiedFlag(TRUE);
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
    // The interval starts again now, whatever the pass achieves, for the timer of every main
    // frame: each would otherwise start a pass of its own.
    const DWORD now = zApiGetTickCount();
    frame->m_dwLastBackupTime = now;
    for (CFrameWnd* other : m_frames)
        if (auto* main = dynamic_cast<epMainFrame*>(other)) main->m_dwLastBackupTime = now;

    zMemory block(4096);
    zArchive list(&block, 0);
    int count = 0;
    try
    {
        list << EP_BACKUP_LIST_VERSION;
        // The entries of closed documents whose backups survive; an open document writes its own.
        for (epBackItem& item : epReadBackupListFile(folder + (LPCWSTR)GetBackupListFileName()))
        {
            if (FindOpenDocument(item.m_nBackupNo, u"") || !epIsOwnBackupFile(item) ||
                !epFileExist(item.m_strBackupFile, 0))
                continue;
            item.Serialize(list);
            ++count;
        }
        for (epDoc* doc : FirstTemplateDocuments(this))
        {
            if (doc->IsEmbedded() || doc->IsInPlaceActive()) continue;
            doc->BackupTo(folder, list, force);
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
