// The default animation manager's list files and resets: save as, reset to the program's
// default list, to a file or to nothing, and the merge all resets share.
#include "app/slideshow/epanimatmanager.h"
#include "base/znocopy.h"

#include <afxdlgs.h>
#include <winsave.h>

#include "app/slideshow/epdlgstartframe.h"
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

// The first thing in every list file, compared whole and with case on reading; a changed text
// would make the lists already saved unreadable.
const WCHAR kAnimatListHeader[] = u"VarnicaAutoAnimatList";

namespace
{
const WORD kIdsAalFilter = 7217, kIdsAalTitle = 7219, kIdsAalWriteFailed = 7221, kIdsAalDamaged = 7222,
           kIdsAalCannotOpen = 7223, kIdsAalFileName = 7224, kIdsAalRefused = 3803,
           kIdsReadOnly = 2534;
const WCHAR kAalSaved[] = u"动画列表已保存。";
// Stands where the next item's state word would be. SaveToFile writes only 0 or 1 there, so the
// two cannot be confused.
const WORD kAalEnd = 0xFFFF;

zwstr AalString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    return zwstr(text ? text : u"");
}

// The sheet reads the file's version while its items load (a read pass of the sheet), and the
// current one afterwards, however the reading ends. A sheet already in a pass keeps its own.
class SheetVersionScope
{
public:
    explicit SheetVersionScope(esStyleSheet* sheet) : m_pSheet(sheet) {}
    // Ends only a pass that Set itself began, also when an exception leaves the reader.
    ~SheetVersionScope()
    {
        if (m_bOpen) m_pSheet->EndSerilize();
    }
    Z_NO_COPY(SheetVersionScope);
    void Set(DWORD version)
    {
        // Called once the version has been read and accepted. Without a sheet, or when
        // BeginSerilize refuses, m_bOpen stays false and the destructor does nothing.
        if (m_pSheet && !m_bOpen) m_bOpen = m_pSheet->BeginSerilize(kAalReadPass, version) != 0;
    }

private:
    // Reading a data copy.
    static const int kAalReadPass = 2;
    esStyleSheet* m_pSheet;
    bool m_bOpen = false;
};
} // namespace

// Answers 1 for a list read to its end mark, 0 for a wrong header or a version that cannot be
// read, and -1 when an int is thrown on the way. The order is header, version, expanded-group
// mask, options, then pairs of state and item up to 0xFFFF; SaveToFile must write the same. After
// -1 the list may hold part of the file, so callers should read into a list of their own.
int epReadAnimatList(zBaseBuffer* file, esRoleList* list, esStyleSheet* sheet, int showMessage)
{
    if (!file || !list) return 0;
    SheetVersionScope scope(sheet);
    try
    {
        zArchive ar(file, 1);
        zwstr header;
        ar >> header;
        if (header.Compare(kAnimatListHeader) != 0) return 0;
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, showMessage)) return 0;
        scope.Set(version);
        const WORD mask = ar.ReadWord();
        const WORD flags = ar.ReadWord();
        // Only the low word is the mask: flags of 0x00030005 with a mask of 0x0012 become
        // 0x00030012.
        list->m_dwFlags = (list->m_dwFlags & 0xFFFF0000u) | mask;
        list->m_wOptions = flags;
        for (;;)
        {
            const WORD state = ar.ReadWord();
            if (state == kAalEnd) break;
            esRoleItem* item = new esRoleItem();
            // In the list before it is read, so that an item whose reading throws is not left
            // without a holder.
            list->Append(item);
            item->Serialize(ar, sheet);
            // Set after Serialize, so the state word of the file has the last say; a word other
            // than 1 counts as unticked.
            item->SetSelstte(state == 1 ? 1 : 0);
        }
        return 1;
    }
    catch (int)
    {
        return -1;
    }
}

// Saves what the dialog shows, not what the document holds: the items are the edited copies and
// the mask comes from the tree. All of it is first built in memory, so an exception while writing
// the items never touches the file on disk.
void epAnimatManager::SaveToFile(const WCHAR* path)
{
    zMemory block;
    esRoleList* list = m_pSheet ? m_pSheet->GetRoleList() : nullptr;
    try
    {
        zArchive ar(&block, 0);
        ar << zwstr(kAnimatListHeader);
        ar.WriteDWord(kAnimatListVersion);
        ar.WriteWord(GetExpandedMask());
        ar.WriteWord(list ? list->m_wOptions : 0);
        for (unsigned i = 0; i < m_items.GetCount(); i++)
        {
            epAniItem* entry = m_items[i];
            // Deleted entries are kept only so that OnOK can remove their document items; they do
            // not belong in a file.
            if (entry->state == kAniDeleted) continue;
            ar.WriteWord(entry->state == 1 ? 1 : 0);
            entry->editItem->Serialize(ar, m_pSheet);
        }
        ar.WriteWord(kAalEnd);
    }
    catch (int)
    {
        esMsgBox(kIdsAalWriteFailed, MB_ICONINFORMATION);
        return;
    }
    // The file is replaced whole or not at all: a failed save never leaves half a list.
    block.Seek(0, z_seek(0));
    const void* bytes = block.Lock();
    if (!PlatformAtomicSaveFile(path, bytes, (size_t)block.GetLength()))
    {
        esMsgBox(kIdsAalCannotOpen, MB_ICONINFORMATION);
        return;
    }
    esMsgBox(PlatformDialogText(kAalSaved), MB_ICONINFORMATION);
}

void epAnimatManager::OnSaveAs()
{
    const zwstr filter = AalString(kIdsAalFilter), name = AalString(kIdsAalFileName), title = AalString(kIdsAalTitle);
    CFileDialog dialog(FALSE, u".aal", (const WCHAR*)name,
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, (const WCHAR*)filter, this);
    // The dialog structure keeps only the pointer, so the title string must live until DoModal
    // returns.
    dialog.m_ofn.lpstrTitle = (const WCHAR*)title;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const DWORD attributes = ::GetFileAttributesW(path);
    // The invalid value has all bits set, the read-only bit among them, so without the first test
    // every new file name would be taken for a read-only file.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    {
        // A read-only list is kept, and the user hears why nothing was saved.
        esMsgBox(kIdsReadOnly, MB_ICONINFORMATION);
        return;
    }
    SaveToFile(path);
}

int epAnimatManager::ReadFile(const WCHAR* path)
{
    // The file goes into a list apart, and the entries are replaced only after a complete read; a
    // refused or damaged file leaves the dialog as it was.
    esRoleList read(m_pSheet);
    zFile file;
    // Stays 0 when the file does not open, which ends in the same message as a file that is no
    // list.
    int result = 0;
    if (file.Open(path, zFile::modeRead, 1)) result = epReadAnimatList(&file, &read, m_pSheet, 1);
    file.Close();
    if (result == 1)
    {
        MergeList(&read);
        return 1;
    }
    esMsgBox(result < 0 ? kIdsAalDamaged : kIdsAalRefused, MB_ICONINFORMATION);
    return 0;
}

void epAnimatManager::LoadFromFile()
{
    const zwstr filter = AalString(kIdsAalFilter);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER,
                       (const WCHAR*)filter, this);
    if (dialog.DoModal() != IDOK) return;
    ReadFile(dialog.GetPathName());
}

// Leaves the tree without a root and with its notifications off, so RebuildTree must follow, as it
// does in both callers. The document's list is only read here.
void epAnimatManager::ClearAll()
{
    m_tree.SetNotify(false);
    m_tree.DeleteAllItems();
    // The keys of both maps are tree handles, which are worthless once the items are gone.
    m_nodes.RemoveAllItems();
    m_groups.RemoveAllItems();
    m_hRoot = nullptr;
    DeleteAllEntries();
    // Every document item marked deleted, so that OK removes what no reset revives.
    if (esRoleList* list = m_pSheet ? m_pSheet->GetRoleList() : nullptr)
        for (esRoleItem* item = list->GetHead(); item; item = item->Next())
            AddEntry(item->Clone(), item, kAniDeleted);
}

// Replaces the entries by the given list while keeping the link to document items with an equal
// role. For a document of A and B and a list of A, A and C, the first A revives its entry, the
// second A and C become new ones, and B stays deleted until OnOK removes it. A null list leaves
// everything deleted.
void epAnimatManager::MergeList(const esRoleList* list)
{
    // Counted after ClearAll and before new entries are added, so the search below covers the
    // document's entries alone.
    const unsigned documentEntries = (ClearAll(), m_items.GetCount());
    for (esRoleItem* item = list ? list->GetHead() : nullptr; item; item = item->Next())
    {
        epAniItem* revived = nullptr;
        for (unsigned i = 0; i < documentEntries && !revived; i++)
        {
            epAniItem* entry = m_items[i];
            esRole* mine = entry->editItem->GetRole();
            // A revived entry is no longer marked deleted, so each can be taken by one item of the
            // list only.
            if (entry->state == kAniDeleted && mine && item->GetRole() && mine->IsEqual(item->GetRole())) revived = entry;
        }
        if (revived)
        {
            revived->editItem->Reset(revived->editItem->GetRole()->Clone(), item->GetName(), item->GetType(),
                                     item->GetFlags());
            // Equal roles may still come with another type, and the sort code decides the group in
            // the tree.
            revived->code = AnimSortCode(item->GetType());
            revived->state = (WORD)revived->editItem->GetSelState();
            continue;
        }
        esRoleItem* copy = item->Clone();
        AddEntry(copy, nullptr, (WORD)copy->GetSelState());
    }
    RebuildTree(list ? (WORD)list->m_dwFlags : 0);
}

void epAnimatManager::OnReset()
{
    epDlgResetAnilist dialog(this);
    if (dialog.DoModal() == IDOK)
    {
        switch (dialog.GetChoice())
        {
        case epDlgResetAnilist::kReloadDefault:
        {
            esGlobalSheet* global = esStyleSheet::GetGlobalSheet();
            // Without a global sheet nothing is cleared and the present entries stay.
            if (esStyleSheet* sheet = global ? global->GetStyleSheet() : nullptr) MergeList(sheet->GetRoleList());
            break;
        }
        case epDlgResetAnilist::kFromFile:
            LoadFromFile();
            break;
        case epDlgResetAnilist::kClearAll:
            ClearAll();
            RebuildTree(0);
            break;
        default:
            break;
        }
    }
    // Runs after a cancel too, which is harmless: it only reads the entries and the selection.
    UpdateButtons();
}
