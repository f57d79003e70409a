// The OLE object service over the program's client items.
#include "app/shell/epoleimple.h"

#include <afxole.h>
#include <gdiplus.h>

#include "app/shell/services/epoleitem.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/canvas/esoleobject.h"
#include "document/core/zoledoc.h"

namespace
{
// The extent of an item that is not there, in document units.
const LONG kOleNoItemExtent = 8000;

epOleItem* OleItemOf(void* item)
{
    return static_cast<epOleItem*>(item);
}

COleDocument* OleContainerOf(zOleDoc* host)
{
    return host ? dynamic_cast<COleDocument*>(host->GetDocument()) : nullptr;
}

// A new item in the container read from the record; the exception of a damaged one passes on,
// the item gone.
epOleItem* ReadOleItem(esOleObject* owner, zArchive& ar, COleDocument* container)
{
    auto* item = new epOleItem(container);
    try
    {
        item->SerializeItem(ar);
    }
    catch (...)
    {
        delete item;
        throw;
    }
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

int epOleImple::GetBaseLine(void* item)
{
    return item ? OleItemOf(item)->ReadMathTypeBaseLine() : -1;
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

void* epOleImple::CreateFromStorage(esOleObject* object, IStorage* storage, esImageSheetrmation* images, zOleDoc* doc)
{
    auto* item = new epOleItem(OleContainerOf(doc));
    if (!item->CreateFromStorageWithPicture(storage, images))
    {
        delete item;
        return nullptr;
    }
    item->SetOwner(object);
    return item;
}

void epOleImple::SaveItem(void* item, zArchive& ar)
{
    if (item) OleItemOf(item)->SerializeItem(ar);
}

void* epOleImple::LoadItem(esOleObject* object, zArchive& ar)
{
    return ReadOleItem(object, ar, OleContainerOf(ar.GetOleDoc()));
}

Gdiplus::Metafile* epOleImple::GetMetafile(void* item, DWORD*)
{
    if (!item) return nullptr;
    Gdiplus::Metafile* picture = OleItemOf(item)->GetEmfPicture();
    return picture ? picture : OleItemOf(item)->DrawToPicture();
}

BYTE* epOleImple::GetData(void* item, int* size)
{
    if (size) *size = 0;
    if (!item) return nullptr;
    zMemory block(4096);
    {
        zArchive ar(&block, 0);
        OleItemOf(item)->SerializeItem(ar);
    }
    if (size) *size = (int)block.GetLength();
    return block.Detach();
}

esOleObject* epOleImple::CloneItem(esOleObject* object, zOleDoc* doc)
{
    epOleItem* source = object ? OleItemOf(object->GetOleItem()) : nullptr;
    epOleItem* item = source ? source->CloneInto(doc) : nullptr;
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
