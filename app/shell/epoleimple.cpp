// The OLE object service over the program's client items.
#include "app/shell/epoleimple.h"

#include <afxole.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/canvas/esoleobject.h"
#include "document/core/zoledoc.h"

namespace
{
const DWORD kOleRecordVersion = 256;
const DWORD kOleAdviseContent = 1; // DVASPECT_CONTENT
// The extent of an item that is not there, in document units.
const LONG kOleNoItemExtent = 8000;
// A stored object larger than this is no record of ours.
const DWORD kOleMaxStorage = 256u * 1024 * 1024;
const size_t kOleReadPiece = 64 * 1024;

epOleItem* OleItemOf(void* item)
{
    return static_cast<epOleItem*>(item);
}

COleDocument* OleContainerOf(zOleDoc* host)
{
    return host ? dynamic_cast<COleDocument*>(host->GetDocument()) : nullptr;
}

void WriteOleItem(epOleItem* item, zArchive& ar)
{
    std::vector<BYTE> storage;
    if (HGLOBAL block = item->PlatformGetObjectBlock())
    {
        const auto* p = static_cast<const BYTE*>(::GlobalLock(block));
        storage.assign(p, p + ::GlobalSize(block));
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    ar << (DWORD)kOleRecordVersion << (DWORD)0 << (DWORD)kOleAdviseContent << (WORD)0 << (DWORD)item->GetDrawAspect();
    ar << (DWORD)storage.size();
    if (!storage.empty() && ar.Write(storage.data(), (DWORD)storage.size()) != (LONG)storage.size())
        zApiThrowMemoryException();
    ar << (int)item->m_sizeContent.cx << (int)item->m_sizeContent.cy << (int)item->m_sizeIcon.cx
       << (int)item->m_sizeIcon.cy;
}

// A new item in the container read from the record; the memory exception for a damaged one,
// the item gone.
epOleItem* ReadOleItem(esOleObject* owner, zArchive& ar, COleDocument* container)
{
    if (ar.ReadDWord() != kOleRecordVersion) zApiThrowMemoryException();
    ar.ReadDWord(); // item number: the container numbers its items itself
    ar.ReadDWord(); // advise aspects
    ar.ReadWord();  // moniker: objects here are never linked
    const DWORD aspect = ar.ReadDWord();
    const DWORD length = ar.ReadDWord();
    if (length > kOleMaxStorage) zApiThrowMemoryException();
    // Taken as the bytes arrive: a length far beyond the record fails on the short read before
    // much is allocated.
    std::vector<BYTE> storage;
    while (storage.size() < length)
    {
        const size_t piece = std::min<size_t>(length - storage.size(), kOleReadPiece);
        const size_t had = storage.size();
        storage.resize(had + piece);
        if (ar.Read(storage.data() + had, (DWORD)piece) != (LONG)piece) zApiThrowMemoryException();
    }
    SIZE content{0, 0}, icon{0, 0};
    content.cx = ar.ReadInt32();
    content.cy = ar.ReadInt32();
    icon.cx = ar.ReadInt32();
    icon.cy = ar.ReadInt32();
    auto* item = new epOleItem(container);
    if (length && !item->PlatformSetObject(storage.data(), storage.size()))
    {
        delete item;
        zApiThrowMemoryException();
    }
    item->m_nDrawAspect = aspect;
    item->m_sizeContent = content;
    item->m_sizeIcon = icon;
    item->SetOwner(owner);
    return item;
}
// The record read over the caller's bytes, which are neither copied nor freed.
epOleItem* ReadOleItemFromBytes(esOleObject* owner, void* data, int size, COleDocument* container)
{
    zMemory block;
    block.Attach(static_cast<unsigned char*>(data), (unsigned)size);
    epOleItem* item = nullptr;
    try
    {
        zArchive ar(&block, 1);
        item = ReadOleItem(owner, ar, container);
    }
    catch (...)
    {
        block.Detach();
        throw;
    }
    block.Detach();
    return item;
}
} // namespace

epOleImple::epOleImple()
{
    esOleObject::SetOleImple(this);
}

epOleImple::~epOleImple()
{
    if (esOleObject::GetOleImple() == this) esOleObject::SetOleImple(nullptr);
}

int epOleImple::GetBaseLine(void*)
{
    return -1;
}

int epOleImple::GetType(void* item)
{
    return item && OleItemOf(item)->m_lpObject ? 2 : 0;
}

void epOleImple::DeleteItem(void* item)
{
    // The item's destructor tells its owner (OnOleDeleted).
    delete OleItemOf(item);
}

int epOleImple::IsOpen(void*)
{
    return 0;
}

void epOleImple::CloseItem(void*) {}

int epOleImple::QueryItem(void* item)
{
    return item && !OleItemOf(item)->m_lpObject ? 1 : 0;
}

void epOleImple::GetExtent(SIZE* out, void* item)
{
    if (!out) return;
    *out = item ? OleItemOf(item)->GetStoredExtent() : SIZE{kOleNoItemExtent, kOleNoItemExtent};
}

void* epOleImple::CreateFromStorage(esOleObject*, IStorage*, esImageSheetrmation*, zOleDoc*)
{
    return nullptr;
}

void epOleImple::SaveItem(void* item, zArchive& ar)
{
    if (item) WriteOleItem(OleItemOf(item), ar);
}

void* epOleImple::LoadItem(esOleObject* object, zArchive& ar)
{
    return ReadOleItem(object, ar, OleContainerOf(ar.GetOleDoc()));
}

Gdiplus::Metafile* epOleImple::GetMetafile(void* item, DWORD*)
{
    HENHMETAFILE emf = item ? OleItemOf(item)->PlatformGetPicture() : nullptr;
    return emf ? new Gdiplus::Metafile(emf, TRUE) : nullptr;
}

BYTE* epOleImple::GetData(void* item, int* size)
{
    if (size) *size = 0;
    if (!item) return nullptr;
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        WriteOleItem(OleItemOf(item), ar);
    }
    if (size) *size = (int)block.GetLength();
    return block.Detach();
}

esOleObject* epOleImple::CloneItem(esOleObject* object, zOleDoc* doc)
{
    epOleItem* source = object ? OleItemOf(object->GetOleItem()) : nullptr;
    if (!source) return nullptr;
    int size = 0;
    BYTE* record = GetData(source, &size);
    epOleItem* item = nullptr;
    try
    {
        item = ReadOleItemFromBytes(nullptr, record, size, OleContainerOf(doc));
    }
    catch (int)
    {
    }
    std::free(record);
    if (!item) return nullptr;
    auto* clone = new esOleObject(item);
    item->SetOwner(clone);
    return clone;
}

void* epOleImple::CreateFromData(esOleObject* object, void* item, void* data, int size)
{
    if (!item || !data || size <= 0) return nullptr;
    return ReadOleItemFromBytes(object, data, size, OleItemOf(item)->GetDocument());
}
