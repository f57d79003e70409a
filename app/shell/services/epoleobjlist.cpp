// The insertable OLE class list and its file.
#include "app/shell/services/epoleobjlist.h"

#include <afxctrls.h>
#include <winsave.h>

#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zmemoryarchive.h"
#include "base/zchain.h"
#include "document/core/eshelper.h"
#include "document/core/ephost.h"
#include "document/layout/eslinkedrun.h"
#include "ui/controls/xprofile.h"

namespace
{
const DWORD kOleListVersion = 1;
const WCHAR kOleListFile[] = u"OleObjs.lst";
const WCHAR kOleListActiveMark[] = u" (Alt+O)";
// The system text of a failure is cut to this many characters.
const UINT kOleListMaxErrorChars = 512;

// The file failure's system text, shown for information.
void ShowFileFailure(LONG osError, const zwstr& path)
{
    CFileException failure(CFileException::OsErrorToException(osError), osError, path);
    WCHAR text[kOleListMaxErrorChars + 1] = {};
    if (!failure.GetErrorMessage(text, kOleListMaxErrorChars + 1)) return;
    esMsgBox(text, MB_ICONINFORMATION);
}

// One archive string that must carry the UTF-16 mark and stay within the cap; FALSE for any
// other. The units are read only once the length is known to be small.
BOOL ReadListString(zStream& in, zwstr& out)
{
    if (in.ReadByte() != 0xFF || in.ReadWord() != 0xFFFE) return FALSE;
    DWORD length = in.ReadByte();
    if (length == 0xFF)
    {
        length = in.ReadWord();
        if (length == 0xFFFF) length = in.ReadDWord();
    }
    if (length > epOleObjList::kMaxChars) return FALSE;
    std::vector<WCHAR> units(length);
    if (length && in.Read(units.data(), length * sizeof(WCHAR)) != (LONG)(length * sizeof(WCHAR))) return FALSE;
    out = zwstr(units.data(), (int)length);
    return TRUE;
}
} // namespace

void epOleObjList::Init()
{
    RemoveAll();
    m_bModified = FALSE;
}

zwstr epOleObjList::GetFilePath()
{
    zwstr folder = epGetDataPath(u"Prodata", 1);
    if (folder.IsEmpty()) return zwstr();
    return folder + kOleListFile;
}

BOOL epOleObjList::ReadFrom(zStream& in)
{
    try
    {
        const DWORD version = in.ReadDWord();
        const DWORD count = in.ReadDWord();
        if (version != kOleListVersion || count == 0) return TRUE;
        if (count > kMaxEntries) return FALSE;
        for (DWORD i = 0; i < count; i++)
        {
            // Held until complete: a read cut short throws past it.
            auto entry = std::make_unique<epOleObjEntry>();
            if (!ReadListString(in, entry->name) || !ReadListString(in, entry->clsid)) return FALSE;
            Append(entry.release());
        }
    }
    catch (int)
    {
        return FALSE; // cut short: what was read stays
    }
    return TRUE;
}

void epOleObjList::WriteTo(zStream& out) const
{
    out << (DWORD)kOleListVersion << (DWORD)GetCount();
    for (const epOleObjEntry* e = m_pHead; e; e = e->next) out << e->name << e->clsid;
}

void epOleObjList::Load()
{
    const zwstr path = GetFilePath();
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1))
    {
        ShowFileFailure((LONG)::GetLastError(), path);
        return;
    }
    {
        zArchive in(&file, 1);
        ReadFrom(in);
    }
    m_bModified = FALSE;
}

void epOleObjList::Save()
{
    const zwstr path = GetFilePath();
    if (path.IsEmpty()) return;
    zMemory block;
    // A name too long to store: the old file stays.
    if (!zWriteToMemory(block, [this](zArchive& out) { WriteTo(out); })) return;
    if (!PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()))
        ShowFileFailure((LONG)::GetLastError(), path);
}

epOleObjEntry* epOleObjList::GetActiveClass() const
{
    const WCHAR* active = xProfile().GetString(u"Settings", u"ActiveClsid", u"");
    const zwstr wanted = active ? active : u"";
    if (wanted.IsEmpty()) return nullptr;
    for (epOleObjEntry* e = m_pHead; e; e = e->next)
        if (e->clsid == wanted.GetString()) return e;
    return nullptr;
}

void epOleObjList::FillListBox(CListBox* box) const
{
    if (!box) return;
    const epOleObjEntry* active = GetActiveClass();
    for (epOleObjEntry* e = m_pHead; e; e = e->next)
    {
        zwstr line = e->name;
        if (e == active) line += kOleListActiveMark;
        const int at = box->AddString(line);
        if (at >= 0) box->SetItemData(at, (DWORD_PTR)e);
    }
}

int epOleObjList::GetCount() const
{
    int n = 0;
    for (const epOleObjEntry* e = m_pHead; e; e = e->next) n++;
    return n;
}

void epOleObjList::Append(epOleObjEntry* entry)
{
    if (!entry) return;
    esLinkAppend(m_pHead, m_pTail, entry, &epOleObjEntry::next);
    m_bModified = TRUE;
}

void epOleObjList::Remove(epOleObjEntry* entry)
{
    if (!zChain<epOleObjEntry>{&epOleObjEntry::next, m_pHead, m_pTail}.Unlink(entry)) return;
    delete entry;
    m_bModified = TRUE;
}

void epOleObjList::RemoveAll()
{
    esDeleteRun(m_pHead, &epOleObjEntry::next);
    m_pTail = nullptr;
}

BOOL epOleObjList::TakeModified()
{
    const BOOL modified = m_bModified;
    m_bModified = FALSE;
    return modified;
}
