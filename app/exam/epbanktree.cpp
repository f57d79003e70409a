#include "app/exam/epbanktree.h"

#include <winsave.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zchain.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "platform/user/include/user_dlgtext.h"

// ---------------------------------------------------------------- node data

const WCHAR epBankNode::classid_epBankNode[] = u"epBankNode";
ZOBJECT_IDENTITY(epBankNode, xItemData)
const WCHAR epBankCaption::classid_epBankCaption[] = u"epBankCaption";
ZOBJECT_IDENTITY(epBankCaption, epBankNode)
const WCHAR epBankData::classid_epBankData[] = u"epBankData";
ZOBJECT_IDENTITY(epBankData, epBankNode)
const WCHAR epBankRoot::classid_epBankRoot[] = u"epBankRoot";
ZOBJECT_IDENTITY(epBankRoot, epBankData)

int epBankData::Compare(const xItemData* other) const
{
    if (!other || !other->isKindOf(epBankData::ID())) return 0;
    const esQItem* a = m_pItem.get();
    const esQItem* b = static_cast<const epBankData*>(other)->GetItem();
    if (a->m_nType != b->m_nType) return a->m_nType - b->m_nType;
    return a->m_nSerial - b->m_nSerial;
}

int epBankData::GetNodeKind() const
{
    if (m_pItem->m_nIID < 0) return 2;
    if (m_pItem->m_nIID > 0) return 5;
    return 3;
}

// ---------------------------------------------------------------- bank lists

namespace
{
// A list entry is absolute when it starts at the file system's root or holds a drive.
int IsAbsolute(const zwstr& path)
{
    return (path.GetLength() > 0 && path.GetAt(0) == u'/') || path.Find(u":\\") >= 0;
}

// Stored paths are names of files, never control text.
int IsSoundPath(const zwstr& path)
{
    if (path.IsEmpty()) return 0;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path.GetAt((unsigned)i) < 0x20) return 0;
    return 1;
}

zwstr Upper(zwstr text)
{
    text.MakeUpper();
    return text;
}

// The smallest stored string: marker byte, marker word and a one-byte length.
const LONG kMinStoredString = 4;
} // namespace

epSourceList::epSourceList(const zwstr& folder, const zwstr& fileName) : m_strFolder(folder), m_strFileName(fileName) {}

epSourceList::~epSourceList()
{
    Clear();
}

epSourceFile* epSourceList::Find(const zwstr& path) const
{
    for (epSourceFile* e = m_pHead; e; e = e->m_pNext)
        if (e->m_strPath.CompareNoCase(path.GetString()) == 0) return e;
    return nullptr;
}

int epSourceList::Add(epSourceFile* entry)
{
    if (!entry || Find(entry->m_strPath)) return 0;
    entry->m_pOwner = this;
    zChain<epSourceFile>{&epSourceFile::m_pNext, m_pHead, m_pTail}.Append(entry);
    return 1;
}

int epSourceList::Remove(epSourceFile* entry)
{
    epSourceFile* before = nullptr;
    for (epSourceFile* e = m_pHead; e; before = e, e = e->m_pNext)
    {
        if (e != entry) continue;
        if (before)
            before->m_pNext = e->m_pNext;
        else
            m_pHead = e->m_pNext;
        if (m_pTail == e) m_pTail = before;
        delete e;
        return 1;
    }
    return 0;
}

void epSourceList::Clear()
{
    zChain<epSourceFile>{&epSourceFile::m_pNext, m_pHead, m_pTail}.DeleteAll();
}

int epSourceList::GetCount() const
{
    int n = 0;
    for (epSourceFile* e = m_pHead; e; e = e->m_pNext)
        ++n;
    return n;
}

const zwstr& epSourceList::GetDataFolder()
{
    if (!m_bDataFolderKnown)
    {
        m_strDataFolder = epGetDataPath(m_strFolder.GetString(), 1);
        m_bDataFolderKnown = !m_strDataFolder.IsEmpty();
    }
    return m_strDataFolder;
}

zwstr epSourceList::GetListPath()
{
    const zwstr& folder = GetDataFolder();
    if (folder.IsEmpty()) return zwstr();
    return folder + m_strFileName;
}

void epSourceList::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
        Write(ar);
    else
        Read(ar);
}

void epSourceList::Write(zArchive& ar)
{
    const zwstr prefix = Upper(GetDataFolder());
    ar.WriteDWord((DWORD)GetCount());
    for (epSourceFile* e = m_pHead; e; e = e->m_pNext)
    {
        zwstr path = Upper(e->m_strPath);
        if (!prefix.IsEmpty() && path.Find(prefix.GetString()) == 0)
            path = path.Mid((unsigned)prefix.GetLength(), (unsigned)(path.GetLength() - prefix.GetLength()));
        ar << path;
    }
}

void epSourceList::Read(zArchive& ar)
{
    const zwstr prefix = Upper(GetDataFolder());
    zBaseBuffer* store = ar.GetBufferObj();
    const DWORD count = ar.ReadDWord();
    const LONG left = store ? store->GetLength() - ar.GetPosition() : 0;
    if (left < 0 || count > (DWORD)(left / kMinStoredString)) zApiThrowMemoryException();
    std::vector<zwstr> paths;
    paths.reserve(count);
    for (DWORD i = 0; i < count; ++i)
    {
        zwstr path;
        ar >> path;
        if (!IsSoundPath(path)) zApiThrowMemoryException();
        path.MakeUpper();
        if (!IsAbsolute(path)) path = prefix + path;
        paths.push_back(path);
    }
    // Only a whole list replaces what was there; a file missing today is skipped silently.
    Clear();
    for (const zwstr& path : paths)
    {
        if (!epFileExist(path.GetString(), 0)) continue;
        auto* entry = new epSourceFile(path);
        if (!Add(entry)) delete entry;
    }
}

void epSourceList::Load()
{
    Clear();
    const zwstr path = GetListPath();
    if (path.IsEmpty()) return;
    zFile file;
    if (!file.Open(path.GetString(), zFile::modeRead, 1)) return;
    const LONG length = file.GetLength();
    // A list of some thousands of paths is a few hundred kilobytes; anything far larger is
    // not a list file.
    if (length <= 0 || length > (64 << 20)) return;
    zMemory bytes;
    bytes.SetSize((unsigned)length);
    if (file.Read(bytes.GetData(), (unsigned)length) != 1) return;
    file.Close();
    try
    {
        zArchive ar(&bytes, 1);
        Serialize(ar);
    }
    catch (int)
    {
        Clear();
    }
}

int epSourceList::Save()
{
    const zwstr path = GetListPath();
    if (path.IsEmpty()) return 0;
    zMemory bytes;
    try
    {
        zArchive ar(&bytes, 0);
        Serialize(ar);
    }
    catch (int)
    {
        return 0;
    }
    PlatformAtomicSave save;
    if (!save.Begin(path.GetString())) return 0;
    if (!save.Write(bytes.GetData(), (size_t)bytes.GetLength())) return 0;
    return save.Commit() ? 1 : 0;
}

void epSourceList::LoadAndFilter(const std::function<int(epSourceFile*)>& accept)
{
    Load();
    if (!accept) return;
    // Only the list in memory loses a refused entry; the file keeps it until the next Save.
    for (epSourceFile* e = m_pHead; e;)
    {
        epSourceFile* next = e->m_pNext;
        if (!accept(e)) Remove(e);
        e = next;
    }
}

// ---------------------------------------------------------------- the tree

xTree& epGetBankTree()
{
    static xTree tree;
    return tree;
}

namespace
{
xTreeItem* AddCaption(xTreeView* view, const WCHAR* text, int group, int image)
{
    auto* caption = new epBankCaption(text, group);
    auto* item = new xTreeItem(caption->GetText().GetString());
    item->SetData(caption);
    item->SetCaptionItem(1);
    item->SetImageIndex1(image);
    item->NotifyItemLoaded();
    return view->InsertItem(item);
}
} // namespace

void FillBankTree(xTreeView* view, epSourceList& privateList, epSourceList& localList)
{
    if (!view) return;
    if (view->GetTree()->IsEmpty())
    {
        AddCaption(view, PlatformDialogText(u"试题中心"), -1, kBankImageCentre);
        AddCaption(view, PlatformDialogText(u"我的在线题库"), -2, kBankImageOnline);
        privateList.LoadAndFilter([view](epSourceFile* e) { return AddBankRoot(view, e, kBankImagePrivate) != nullptr; });
        AddCaption(view, PlatformDialogText(u"本地题库"), -3, kBankImageLocalCaption);
        localList.LoadAndFilter([view](epSourceFile* e) { return AddBankRoot(view, e, kBankImageLocal) != nullptr; });
        view->Sort(nullptr);
    }
    view->Update();
}

xTreeItem* AddBankRoot(xTreeView* view, epSourceFile* entry, int image)
{
    if (!view || !entry) return nullptr;
    esQBank bank(entry->GetPath());
    if (!bank.Open(1)) return nullptr;
    BANK_INFO info;
    if (!bank.GetBankInfo(&info)) return nullptr;
    auto* qitem = new esQItem();
    qitem->m_strTitle = info.strName;
    auto* root = new epBankRoot(qitem, info.nUserID, entry);
    auto* item = new xTreeItem(info.strName.GetString());
    item->SetImageIndex1(image);
    item->SetData(root);
    if (info.nSubjects == 0) item->NotifyItemLoaded();
    item = view->InsertItem(item);
    view->Sort(nullptr);
    view->SelectItem(item);
    view->Update();
    return item;
}

void SetItemIcon(xTreeView*, xTreeItem* item)
{
    epBankData* data = GetBankData(item);
    if (!data) return;
    const esQItem* q = data->GetItem();
    if (q->m_nID == 0)
        item->SetImageIndex1(kBankImageLocal);
    else if (q->m_nID < 0)
        return;
    else if (q->isSubject())
        item->SetImageIndex1(kBankImageSubject);
    else if (q->isExam())
        item->SetImageIndex1(kBankImageQuestion);
    else if (q->isFolder())
        item->SetImageIndex1(kBankImageFolder);
}

xTreeItem* AddChildItem(xTreeView* view, xTreeItem* parent, esQItem* qitem)
{
    if (!view || !parent || !qitem) return nullptr;
    auto* data = new epBankData(qitem);
    auto* item = new xTreeItem(qitem->GetTitle().GetString());
    item->SetData(data);
    SetItemIcon(view, item);
    if (qitem->m_nChildren == 0) item->NotifyItemLoaded();
    return view->InsertItem(item, parent);
}

int LoadChildren(xTreeView* view, xTreeItem* item)
{
    epBankData* data = GetBankData(item);
    if (!view || !data || data->GetItem()->m_nID < 0) return 0;
    std::unique_ptr<esQBank> bank = OpenBankOf(item);
    if (!bank->Open(1)) return 0;
    // The old children go with deletion notices to every view; the item keeps its own marks.
    if (item->HasChildren()) item->Reset();
    bank->LoadItems(data->GetItem()->m_nID, [&](std::unique_ptr<esQItem>& child) { AddChildItem(view, item, child.release()); });
    bank->Close();
    item->NotifyItemLoaded();
    item->Sort();
    return 1;
}

epBankCaption* GetBankCaption(const xTreeItem* item)
{
    xItemData* d = item ? item->GetItemData() : nullptr;
    return d && d->isKindOf(epBankCaption::ID()) ? static_cast<epBankCaption*>(d) : nullptr;
}

epBankData* GetBankData(const xTreeItem* item)
{
    xItemData* d = item ? item->GetItemData() : nullptr;
    return d && d->isKindOf(epBankData::ID()) ? static_cast<epBankData*>(d) : nullptr;
}

epBankRoot* GetBankRoot(const xTreeItem* item)
{
    xItemData* d = item ? item->GetItemData() : nullptr;
    return d && d->isKindOf(epBankRoot::ID()) ? static_cast<epBankRoot*>(d) : nullptr;
}

zwstr GetBankFilePath(const xTreeItem* item)
{
    if (!item) return zwstr();
    epBankRoot* root = GetBankRoot(const_cast<xTreeItem*>(item)->GetRoot());
    if (!root || !root->GetEntry()) return zwstr();
    return root->GetEntry()->GetPath();
}

std::unique_ptr<esQBank> OpenBankOf(const xTreeItem* item)
{
    return std::make_unique<esQBank>(GetBankFilePath(item));
}

esQItem* GetBankItem(xTreeView* view, xTreeItem* item)
{
    if (!item && view) item = view->GetSelectedItem();
    epBankData* data = GetBankData(item);
    return data ? data->GetItem() : nullptr;
}

esQItem* FindBankItem(const xTreePath& path, std::unique_ptr<esQBank>& bank)
{
    if (!path.IsValid()) return nullptr;
    xItem* node = epGetBankTree().GetItem(path);
    xItemData* d = node ? node->GetItemData() : nullptr;
    epBankData* data = d && d->isKindOf(epBankData::ID()) ? static_cast<epBankData*>(d) : nullptr;
    if (!data || data->GetItem()->m_nID <= 0) return nullptr;
    xItemData* r = node->GetRoot()->GetItemData();
    epBankRoot* root = r && r->isKindOf(epBankRoot::ID()) ? static_cast<epBankRoot*>(r) : nullptr;
    if (!root || !root->GetEntry()) return nullptr;
    const zwstr file = root->GetEntry()->GetPath();
    if (!epFileExist(file.GetString(), 1)) return nullptr;
    bank = std::make_unique<esQBank>();
    if (!bank->Open(file)) return nullptr;
    return data->GetItem();
}

int CountExamsAt(const xTreePath& path)
{
    std::unique_ptr<esQBank> bank;
    esQItem* item = FindBankItem(path, bank);
    if (!item) return 0;
    const int n = bank->GetNumberOfExamContained(item);
    bank->Close();
    return n;
}

int ReadExamData(esExamList& list, const void* data, size_t size)
{
    // Blocks come from any program: a size no question list reaches is refused unread.
    if (!data || size < 6 || size > kMaxExamDataBlock) return 0;
    zMemory block;
    block.CopyFrom(data, (unsigned)size);
    try
    {
        zArchive ar(&block, 1);
        if (ar.ReadDWord() != 0x4D415845) return 0;
        const WORD count = ar.ReadWord();
        // Every entry takes at least its paragraph count.
        if ((size_t)count * 2 > size - 6) return 0;
        for (WORD i = 0; i < count; ++i)
        {
            const WORD paragraphs = ar.ReadWord();
            // 0 marks a paragraph of the selection that heads no question.
            if (paragraphs == 0) continue;
            esExamItem* item = list.Append(new esExamItem());
            if (!item->LoadFromData(ar, paragraphs)) return 0;
        }
        return 1;
    }
    catch (int)
    {
        return 0;
    }
}

int ReadExamData(esExamList& list, HGLOBAL data)
{
    if (!data) return 0;
    const SIZE_T size = ::GlobalSize(data);
    const void* bytes = ::GlobalLock(data);
    const int read = bytes ? ReadExamData(list, bytes, (size_t)size) : 0;
    if (bytes) ::GlobalUnlock(data);
    return read;
}

int epCountTreeExams(const xTreePath& path)
{
    return path.IsValid() ? CountExamsAt(path) : 0;
}

int ReadExamsAt(esExamList& list, const xTreePath& path)
{
    std::unique_ptr<esQBank> bank;
    esQItem* item = FindBankItem(path, bank);
    if (item)
    {
        // A question that does not load leaves those read before it in the list.
        try
        {
            bank->GetExam(item, &list);
        }
        catch (int)
        {
        }
        bank->Close();
    }
    return list.IsEmpty() ? 0 : 1;
}

int epLoadTreeExams(esExamList* list, const xTreePath& path)
{
    return list ? ReadExamsAt(*list, path) : 0;
}

int epReadExamList(esExamList* list, zBaseMemory* memory)
{
    if (!list || !memory) return 0;
    const LONG size = memory->GetLength();
    void* data = memory->Lock();
    const int read = data && size > 0 ? ReadExamData(*list, data, (size_t)size) : 0;
    memory->Unlock();
    return read;
}
