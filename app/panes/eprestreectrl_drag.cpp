// The resource tree's transfers: copying items and library files to the clipboard, pasting
// and dropping data into libraries and folders, and dragging items within the tree and out of
// it. Pasted and dropped bytes come from other programs and from library files of any origin:
// they are read from bounded blocks and stored only when the reader accepts them.
#include "app/panes/eprestreectrl.h"

#include <afxole.h>
#include <shellapi.h>

#include <cstring>
#include <memory>

#include "app/dialogs/text/eptextdataconverter.h"
#include "app/panes/epstorage.h"
#include "app/panes/epsymbollist.h"
#include "app/panes/epwndrestip.h"
#include "app/panes/epwndtoolbox.h"
#include "base/zbytes.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/esobject.h"
#include "document/core/essettings.h"
#include "ui/controls/xzfile.h"
#include "ui/frame/xmdiframewnd.h"

namespace
{
const WORD kDtNoClipboard = 2005;
const WORD kDtNoData = 2006;
const WORD kDtDefaultName = 2011;
const UINT kDtInsertText = 4763;
const int kDtRoot = 1;
const int kDtLibrary = 2;
const int kDtFolder = 3;
// The DROPFILES header: pFiles, pt.x, pt.y, fNC, fWide.
const DWORD kDtDropFilesHeader = 20;

zwstr DtString(WORD number)
{
    const WCHAR* text = esHelper::LoadAppString(number);
    zwstr out = text ? zwstr(text) : zwstr();
    // Table texts may carry a prompt before their first line feed.
    const int feed = out.Find(u'\n');
    return feed >= 0 ? out.Mid((unsigned)(feed + 1), (unsigned)(out.GetLength() - feed - 1)) : out;
}

void DtPutDWord(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i) p[i] = (BYTE)(v >> (8 * i));
}

HGLOBAL DtGlobalCopy(const void* bytes, size_t size)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size ? size : 1);
    void* to = block ? ::GlobalLock(block) : nullptr;
    if (!to)
    {
        if (block) ::GlobalFree(block);
        return nullptr;
    }
    if (size) std::memcpy(to, bytes, size);
    ::GlobalUnlock(block);
    return block;
}

// The payload's bytes in a global block the caller owns (the clipboard or a data source takes it).
HGLOBAL DtBlockOf(zSharedMemory* data)
{
    const LONG length = data ? data->GetLength() : 0;
    if (length <= 0) return nullptr;
    std::vector<BYTE> bytes((size_t)length);
    data->Seek(0, 0);
    data->Read(bytes.data(), (unsigned)length);
    data->Seek(0, 0);
    return DtGlobalCopy(bytes.data(), bytes.size());
}

// A press waits this long for its release; a release already queued means a click.
bool DtReleaseQueued(HWND window, UINT release, DWORD waitMs)
{
    ::Sleep(waitMs);
    MSG msg;
    return ::PeekMessage(&msg, window, release, release, PM_NOREMOVE) != 0;
}
} // namespace

// ---------------------------------------------------------------- the drag source record

epResDragSource& epResDragSource::Current()
{
    static epResDragSource record;
    return record;
}

void epResDragSource::Clear(BYTE kind)
{
    Current() = epResDragSource();
    Current().kind = kind;
}

int epResTreeCtrl::dropEffect = 0;
HTREEITEM epResTreeCtrl::lastExpanded = nullptr;

// ---------------------------------------------------------------- CF_HDROP

std::vector<BYTE> epMakeDropFiles(const WCHAR* list, int chars)
{
    if (!list || chars < 0) chars = 0;
    std::vector<BYTE> bytes((size_t)chars * 2 + 28, 0);
    DtPutDWord(&bytes[0], kDtDropFilesHeader);
    DtPutDWord(&bytes[16], 1); // fWide
    for (int i = 0; i < chars; ++i)
    {
        bytes[kDtDropFilesHeader + 2 * (size_t)i] = (BYTE)(list[i] & 0xFF);
        bytes[kDtDropFilesHeader + 2 * (size_t)i + 1] = (BYTE)(list[i] >> 8);
    }
    return bytes;
}

BOOL epReadDropFiles(const void* block, size_t size, std::vector<zwstr>& files)
{
    files.clear();
    const auto* bytes = static_cast<const BYTE*>(block);
    if (!bytes || size < kDtDropFilesHeader) return FALSE;
    const DWORD start = zDWordAt(bytes);
    const DWORD wide = zDWordAt(bytes + 16);
    // Only wide lists: narrow names would need a code page the sender never named.
    if (start < kDtDropFilesHeader || start >= size || !wide || (size - start) % 2 != 0) return FALSE;
    std::vector<zwstr> names;
    size_t at = start;
    for (;;)
    {
        if (at + 2 > size) return FALSE; // the list must end with an empty name inside the block
        zwstr name;
        while (at + 2 <= size)
        {
            const WCHAR c = (WCHAR)zWordAt(bytes + at);
            at += 2;
            if (!c) break;
            name += c;
            if (at + 2 > size) return FALSE; // a name that runs off the block's end
        }
        if (name.IsEmpty()) break;
        if ((int)names.size() >= kMaxDropFiles) return FALSE;
        names.push_back(name);
    }
    files = std::move(names);
    return TRUE;
}

BOOL epResTreeCtrl::PutFilesOnClipboard(const WCHAR* list, int chars, BOOL copy)
{
    const UINT effectFormat = ::RegisterClipboardFormat(u"Preferred DropEffect");
    BYTE effect[4];
    DtPutDWord(effect, copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE);
    const std::vector<BYTE> drop = epMakeDropFiles(list, chars);
    HGLOBAL effectBlock = DtGlobalCopy(effect, sizeof effect);
    HGLOBAL dropBlock = DtGlobalCopy(drop.data(), drop.size());
    if (!effectBlock || !dropBlock || !::OpenClipboard(nullptr))
    {
        if (effectBlock) ::GlobalFree(effectBlock);
        if (dropBlock) ::GlobalFree(dropBlock);
        return FALSE;
    }
    ::EmptyClipboard();
    ::SetClipboardData(CF_HDROP, dropBlock);
    ::SetClipboardData(effectFormat, effectBlock);
    ::CloseClipboard();
    return TRUE;
}

BOOL epResTreeCtrl::PasteFiles(HTREEITEM root)
{
    if (GetItemKind(root) != kDtRoot || IsReadOnly(root)) return FALSE;
    std::vector<zwstr> files;
    if (!::OpenClipboard(m_hWnd)) return FALSE;
    if (HANDLE data = ::GetClipboardData(CF_HDROP))
    {
        const void* bytes = ::GlobalLock(data);
        if (bytes) epReadDropFiles(bytes, ::GlobalSize(data), files);
        if (bytes) ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    BOOL added = FALSE;
    for (const zwstr& path : files)
    {
        // Only library files join a root; anything else the file manager copied is ignored.
        if (epStorage::GetLibraryName(path).IsEmpty()) continue;
        SelectItem(root);
        added |= AddLibraryToSelectedRoot(path);
    }
    return added;
}

// ---------------------------------------------------------------- copy and paste

UINT epResTreeCtrl::FormatOfKind(int kind)
{
    switch (kind)
    {
    case 4:
        return esSetting::YGK_Grap;
    case 5:
        return esSetting::YGK_Text;
    case 6:
        return esSetting::YGK_Symbols;
    default:
        return 0;
    }
}

UINT epResTreeCtrl::GetTransferFormat(COleDataObject* data)
{
    for (UINT format : {esSetting::YGK_Text, esSetting::YGK_Grap, esSetting::YGK_Symbols})
    {
        if (!format) continue;
        const BOOL offered = data ? data->IsDataAvailable((CLIPFORMAT)format) : ::IsClipboardFormatAvailable(format);
        if (offered) return format;
    }
    return 0;
}

void epResTreeCtrl::OnCopy()
{
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    if (!selection || kind == kDtFolder) return;
    if (kind == kDtLibrary)
    {
        epLibFile* library = GetLibraryEntry(selection);
        if (library && xzFileExist(library->path, 1))
            PutFilesOnClipboard(library->path, library->path.GetLength() + 1, TRUE);
        return;
    }
    if (kind <= kDtRoot)
    {
        std::vector<WCHAR> list;
        for (HTREEITEM child = GetChildItem(selection); child; child = GetNextSiblingItem(child))
        {
            epLibFile* library = GetLibraryEntry(child);
            if (!library) continue;
            // One missing file keeps the whole root off the clipboard.
            if (!xzFileExist(library->path, 1)) return;
            const WCHAR* p = library->path.GetString();
            list.insert(list.end(), p, p + library->path.GetLength());
            list.push_back(0);
        }
        if (!list.empty()) PutFilesOnClipboard(list.data(), (int)list.size(), TRUE);
        return;
    }
    if (!::OpenClipboard(m_hWnd))
    {
        esMsgBox(DtString(kDtNoClipboard), MB_ICONINFORMATION);
        return;
    }
    std::unique_ptr<zSharedMemory> data(ReadItemData(selection));
    if (HGLOBAL block = DtBlockOf(data.get()))
    {
        ::EmptyClipboard();
        if (!::SetClipboardData(FormatOfKind(kind), block)) ::GlobalFree(block);
    }
    ::CloseClipboard();
}

void epResTreeCtrl::OnPaste()
{
    HTREEITEM selection = GetSelectedItem();
    const int kind = GetItemKind(selection);
    if (kind <= kDtRoot && selection && ::IsClipboardFormatAvailable(CF_HDROP))
    {
        PasteFiles(selection);
        return;
    }
    if (kind != kDtLibrary && kind != kDtFolder) return;
    const UINT format = GetTransferFormat(nullptr);
    if (!format) return;
    if (!::OpenClipboard(m_hWnd))
    {
        esMsgBox(DtString(kDtNoClipboard), MB_ICONINFORMATION);
        return;
    }
    HANDLE data = ::GetClipboardData(format);
    std::unique_ptr<zSharedMemory> copy(data ? zSharedMemory::CopyFrom(data) : nullptr);
    ::CloseClipboard();
    if (!data)
    {
        esMsgBox(DtString(kDtNoData), MB_ICONINFORMATION);
        return;
    }
    if (copy) StoreData(zwstr(), selection, copy.get(), FALSE);
}

BOOL epResTreeCtrl::StoreData(const zwstr& given, HTREEITEM folder, zSharedMemory* buffer, BOOL startEdit)
{
    const int folderKind = GetItemKind(folder);
    if (!buffer || (folderKind != kDtLibrary && folderKind != kDtFolder) || IsReadOnly(folder)) return FALSE;
    const LONG length = buffer->GetLength();
    if (length < 5) return FALSE;
    std::vector<BYTE> bytes((size_t)length);
    buffer->Seek(0, 0);
    if (!buffer->Read(bytes.data(), (unsigned)length)) return FALSE;
    buffer->Seek(0, 0);
    const BYTE dataKind = bytes[0] & 0x3F;
    const DWORD version = zDWordAt(&bytes[1]);
    zwstr name = given.IsEmpty() ? DtString(kDtDefaultName) : given;
    std::unique_ptr<zSharedMemory> stored;
    if (dataKind == 21 || dataKind == 37)
    {
        if (!esObject::IsCanRead(version, 1)) return FALSE;
        epTextDataConverter converter;
        if (!converter.Read(bytes.data(), bytes.size())) return FALSE;
        stored.reset(converter.WriteText());
        if (!stored) return FALSE;
    }
    else if (dataKind > 3)
    {
        // Drawings and symbol groups are stored only when the symbol reader takes them, so a
        // damaged block never becomes an item that fails on every preview.
        if (dataKind == 6)
        {
            epSymbolList group;
            zMemory view;
            view.Attach(bytes.data(), (unsigned)bytes.size());
            BOOL read = FALSE;
            try
            {
                zArchive ar(&view, 1);
                ar.ReadByte();
                const DWORD v = ar.ReadDWord();
                if (esObject::IsCanRead(v, 1))
                {
                    group.Serialize(ar, v);
                    read = TRUE;
                }
            }
            catch (...)
            {
                read = FALSE;
            }
            view.Detach();
            if (!read) return FALSE;
        }
        else
        {
            if (!esObject::IsCanRead(version, 1)) return FALSE;
            if (dataKind == 4 && !std::unique_ptr<epSymbolList>(epSymbolList::FromBytes(bytes.data(), bytes.size())))
                return FALSE;
        }
        stored = std::make_unique<zSharedMemory>(256u);
        stored->Write(bytes.data(), (unsigned)bytes.size());
    }
    else
        return FALSE;
    BOOL written = FALSE;
    {
        epStorage storage;
        storage.SetAccessMode(STGM_READWRITE);
        IStorage* parent = OpenItemStorage(folder, storage, FALSE);
        if (!parent) return FALSE;
        name = MakeUniqueElementName(parent, name);
        written = storage.WriteNewStream(parent, name, stored.get());
    }
    if (!written) return FALSE;
    const int itemKind = (dataKind == 21 || dataKind == 37) ? 5 : dataKind;
    HTREEITEM item = InsertChildItem(folder, itemKind, name, FALSE);
    if (item && startEdit)
    {
        SetFocus();
        EditLabel(item);
    }
    return TRUE;
}

// ---------------------------------------------------------------- drop rules

int epResTreeCtrl::GetDropRule(HTREEITEM source, HTREEITEM target) const
{
    if (!source || !target || source == target || IsReadOnly(target)) return 0;
    if (readOnlyRoot && GetRootOf(target) == readOnlyRoot) return 0;
    const int sourceKind = GetItemKind(source);
    const int targetKind = GetItemKind(target);
    // Nothing goes into its own subtree: the storage call could only fail there.
    for (HTREEITEM up = GetParentItem(target); up; up = GetParentItem(up))
        if (up == source) return 0;
    BOOL sameParent = FALSE;
    if (sourceKind > kDtLibrary)
        sameParent = GetParentItem(source) == target;
    else if (GetParentItem(source) == target)
        return 0;
    const bool allowed = (sourceKind == kDtLibrary && targetKind <= kDtRoot) ||
                         (sourceKind >= kDtFolder && (targetKind == kDtLibrary || targetKind == kDtFolder));
    if (!allowed) return 0;
    return (IsReadOnly(source) || sameParent) ? 1 : 2;
}

// ---------------------------------------------------------------- dragging out

void epResTreeCtrl::DoDrag(HTREEITEM item, BOOL leftButton)
{
    dragSource = item;
    dropItem = nullptr;
    SelectItem(item);
    HideTip();
    SetTimer(kDragTimer, kDragTimerMs, nullptr);
    const int kind = GetItemKind(item);
    std::unique_ptr<zSharedMemory> data;
    if (kind > kDtFolder)
    {
        data.reset(ReadItemData(item));
        if (!data)
        {
            KillTimer(kDragTimer);
            return;
        }
    }
    dragMode = leftButton ? 1 : 2;
    epResItemRef ref;
    GetItemRef(item, ref);
    epResDragSource& record = epResDragSource::Current();
    record.kind = ref.kind;
    record.file = ref.file;
    record.folder = ref.folder;
    record.name = ref.name;
    record.index = 0;
    record.text = zwstr((LPCWSTR)GetItemText(item));
    {
        COleDataSource source;
        if (data)
            if (HGLOBAL block = DtBlockOf(data.get())) source.CacheGlobalData((CLIPFORMAT)FormatOfKind(kind), block);
        source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    }
    dragMode = 0;
    SelectDropTarget(nullptr);
    KillTimer(kDragTimer);
}

void epResTreeCtrl::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    auto* info = reinterpret_cast<NMTREEVIEWW*>(header);
    HTREEITEM item = info->itemNew.hItem;
    if (GetItemKind(item) < kDtLibrary) return;
    if (DtReleaseQueued(m_hWnd, WM_LBUTTONUP, kDragWaitMs)) return;
    HideTip();
    hoverItem = nullptr;
    tipsEnabled = 0;
    DoDrag(item, TRUE);
    tipsEnabled = 1;
}

void epResTreeCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    UINT where = 0;
    HTREEITEM hit = HitTest(point, &where);
    if (!hit || hit != GetSelectedItem())
    {
        epTreeCtrl::OnRButtonDown(flags, point);
        return;
    }
    // Roots never drag. A release already queued makes it a click. Either way the tree's own
    // handling brings the menu, which the window layer asks for on the press.
    if (GetItemKind(hit) <= kDtRoot || DtReleaseQueued(m_hWnd, WM_RBUTTONUP, kDragWaitMs))
    {
        epTreeCtrl::OnRButtonDown(flags, point);
        return;
    }
    DoDrag(hit, FALSE);
}

// ---------------------------------------------------------------- dropping

void epResTreeCtrl::FinishDrop(BOOL copy)
{
    if (!dropItem || !dragSource) return;
    if (GetItemKind(dragSource) == kDtLibrary)
        MoveLibrary(copy);
    else
        MoveElement(copy);
    dragSource = dropItem = nullptr;
}

void epResTreeCtrl::MoveLibrary(BOOL copy)
{
    epLibFile* source = GetLibraryEntry(dragSource);
    epResRoot* targetRoot = dropItem ? reinterpret_cast<epResRoot*>(GetItemData(dropItem)) : nullptr;
    if (!source || !targetRoot) return;
    zwstr path = source->path;
    if (copy)
    {
        path = CompactCopy(source->path);
        if (path.IsEmpty()) return;
    }
    HTREEITEM item = InsertLibrary(path, dropItem, TVI_LAST);
    if (!item) return;
    SetItemData(item, (DWORD_PTR)targetRoot->NewLibrary(path, item));
    if (!copy)
    {
        HTREEITEM oldRoot = GetParentItem(dragSource);
        if (auto* root = oldRoot ? reinterpret_cast<epResRoot*>(GetItemData(oldRoot)) : nullptr) root->RemoveLibrary(source);
        DeleteItem(dragSource);
    }
    Expand(dropItem, TVE_EXPAND);
    SelectItem(item);
    roots.Save();
}

void epResTreeCtrl::MoveElement(BOOL copy)
{
    if (!copy && !CanDelete(dragSource)) copy = TRUE;
    const zwstr sourceName((LPCWSTR)GetItemText(dragSource));
    const zwstr newName = MakeUniqueName(sourceName, dropItem);
    zWstrList sourceNames;
    HTREEITEM sourceLibrary = GetItemPath(sourceNames, dragSource);
    epLibFile* sourceFile = GetLibraryEntry(dragSource);
    epLibFile* targetFile = GetLibraryEntry(dropItem);
    if (!sourceLibrary || !sourceFile || !targetFile || sourceNames.IsEmpty()) return;
    sourceNames.RemoveTail();
    zWstrList targetNames;
    GetItemPath(targetNames, dropItem);
    BOOL moved = FALSE;
    {
        epStorage from;
        from.SetAccessMode(STGM_READWRITE);
        if (!from.SetPath(sourceFile->path)) return;
        IStorage* parent = from.OpenChain(sourceNames);
        if (!parent) return;
        epStorage to;
        to.SetAccessMode(STGM_READWRITE);
        if (!to.SetPath(targetFile->path)) return;
        const bool sameFile = GetLibraryItem(dragSource) == GetLibraryItem(dropItem);
        IStorage* target = sameFile ? to.OpenChainFrom(targetNames, sourceNames, from) : to.OpenChain(targetNames);
        if (!target) return;
        moved = SUCCEEDED(parent->MoveElementTo(sourceName, target, newName, copy ? STGMOVE_COPY : STGMOVE_MOVE));
        to.Close();
        from.Close();
    }
    if (!moved) return;
    const BOOL hasChildren = ItemHasChildren(dragSource);
    HTREEITEM newItem = InsertChildItem(dropItem, GetItemKind(dragSource), newName, hasChildren);
    if (!copy)
    {
        epResItemRef oldRef, newRef;
        GetItemRef(dragSource, oldRef);
        HTREEITEM formerParent = GetParentItem(dragSource);
        DeleteItem(dragSource);
        UpdateFolderImage(formerParent);
        if (newItem && GetItemRef(newItem, newRef)) NotifyToolBox(oldRef, &newRef);
    }
    if (newItem) SelectItem(newItem);
}

void epResTreeCtrl::DropExternalData(COleDataObject* data, UINT format)
{
    SelectDropTarget(nullptr);
    KillTimer(kDragTimer);
    const int kind = GetItemKind(dropItem);
    if (dropItem && data)
    {
        SelectItem(dropItem);
        if (kind == kDtLibrary || kind == kDtFolder)
        {
            std::unique_ptr<CFile> file(data->GetFileData((CLIPFORMAT)format));
            HGLOBAL block = data->GetGlobalData((CLIPFORMAT)format);
            if (block)
            {
                std::unique_ptr<zSharedMemory> memory(zSharedMemory::CopyFrom(block));
                ::GlobalFree(block);
                if (memory) StoreData(epResDragSource::Current().text, dropItem, memory.get(), TRUE);
            }
        }
    }
    dragSource = dropItem = nullptr;
}

DROPEFFECT epResTreeCtrl::DragOverAt(CPoint point)
{
    UINT where = 0;
    HTREEITEM hit = HitTest(point, &where);
    if (!hit)
    {
        dropItem = nullptr;
        dropEffect = 0;
        return 0;
    }
    if (hit != dropItem)
    {
        dwellTicks = 0;
        dropItem = hit;
        SelectDropTarget(hit);
        const int kind = GetItemKind(hit);
        if (IsReadOnly(hit))
            dropEffect = 0;
        else if (dragMode > 0)
            dropEffect = GetDropRule(dragSource, hit);
        else
            dropEffect = (kind == kDtLibrary || kind == kDtFolder) ? 1 : 0;
    }
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    const int zone = height <= 40 ? height / 2 : 20;
    const bool upper = height <= 20 ? true : point.y < client.top + zone;
    const bool lower = height > 20 && point.y >= client.bottom - zone;
    if (upper)
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    else if (lower)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    return (DROPEFFECT)dropEffect;
}

void epResTreeCtrl::OnDwellTick()
{
    if (dwellTicks <= 1)
    {
        ++dwellTicks;
        return;
    }
    if (dropItem && dropItem != lastExpanded)
    {
        lastExpanded = dropItem;
        if (GetItemState(dropItem, TVIS_DROPHILITED) & TVIS_DROPHILITED) Expand(dropItem, TVE_EXPAND);
    }
}

LRESULT epResTreeCtrl::OnDragEnterMsg(WPARAM, LPARAM)
{
    SetTimer(kDragTimer, kDragTimerMs, nullptr);
    return 1;
}

LRESULT epResTreeCtrl::OnDragOverMsg(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<epOleDropInfo*>(wParam);
    if (!info) return 0;
    // Data from outside counts only in a format the tree stores.
    if (dragMode <= 0 && !GetTransferFormat(info->pDataObject)) return 0;
    return DragOverAt(info->point);
}

LRESULT epResTreeCtrl::OnDropMsg(WPARAM wParam, LPARAM)
{
    auto* info = reinterpret_cast<epOleDropInfo*>(wParam);
    if (dragMode <= 0)
    {
        if (const UINT format = info ? GetTransferFormat(info->pDataObject) : 0)
            DropExternalData(info->pDataObject, format);
        return 1;
    }
    if (!dragSource || !dropItem) return 0;
    const int rule = GetDropRule(dragSource, dropItem);
    if (!rule) return 0;
    if (dragMode == 1)
    {
        FinishDrop(rule == 1);
        return 1;
    }
    CRect rect;
    GetItemRect(dropItem, &rect, TRUE);
    CPoint centre = rect.CenterPoint();
    ClientToScreen(&centre);
    ShowContextMenu(centre, TRUE);
    return 1;
}

LRESULT epResTreeCtrl::OnDragLeaveMsg(WPARAM, LPARAM)
{
    dropItem = nullptr;
    SelectDropTarget(nullptr);
    KillTimer(kDragTimer);
    return 0;
}

void epResTreeCtrl::OnDropCopy()
{
    FinishDrop(TRUE);
}

void epResTreeCtrl::OnDropMove()
{
    if (dragSource && dropItem && CanDelete(dragSource) && GetDropRule(dragSource, dropItem) == 2) FinishDrop(FALSE);
}

// ---------------------------------------------------------------- double click

void epResTreeCtrl::OnDoubleClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    HTREEITEM selection = GetSelectedItem();
    if (!selection) return;
    dragSource = selection;
    dropItem = nullptr;
    SelectItem(selection);
    if (GetItemKind(selection) != 5) return;
    HideTip();
    hoverItem = nullptr;
    InsertTextIntoView(selection);
    *result = 1;
}

void epResTreeCtrl::InsertTextIntoView(HTREEITEM item)
{
    CView* view = nullptr;
    for (CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr; frame && !view; frame = frame->GetParentFrame())
        if (auto* mdi = dynamic_cast<xMDIFrameWnd*>(frame))
            if (CMDIChildWnd* child = mdi->MDIGetActive()) view = child->GetActiveView();
    if (!view || GetItemKind(item) != 5) return;
    std::unique_ptr<zSharedMemory> data(ReadItemData(item));
    HGLOBAL block = DtBlockOf(data.get());
    if (!block) return;
    epDoEvent(-1);
    view->SendMessage(kDtInsertText, (WPARAM)block, 0);
    view->Invalidate(FALSE);
    epDoEvent(-1);
    ::GlobalFree(block);
}

// ---------------------------------------------------------------- the tool box

void epResTreeCtrl::OnToToolBox()
{
    HTREEITEM selection = GetSelectedItem();
    epResItemRef ref;
    if (GetItemKind(selection) != 6 || !toolBox || !toolBox->GetSafeHwnd() || !GetItemRef(selection, ref)) return;
    toolBox->AddLibrary(ref);
}

void epResTreeCtrl::NotifyToolBox(const epResItemRef& old, const epResItemRef* now)
{
    // Only libraries, folders and symbol groups name tool box groups.
    if (!toolBox || !toolBox->GetSafeHwnd() || (old.kind != 2 && old.kind != 3 && old.kind != 6)) return;
    toolBox->OnLibraryChanged(old, now);
}
