#pragma once
// The OLE object service: how the document library's OLE objects reach the program's client
// items (an item handle is an epOleItem*). One program-wide instance registers itself with the
// library when built and removes itself when destroyed.
//
// An item's record, inside the library's own records, is the item's own (epoleitem.h); a
// damaged record raises the memory exception, which passes to the library's reader.
#include "document/core/esoleimple.h"

class epOleImple : public esOleImple
{
public:
    epOleImple();
    ~epOleImple() override;

    // The base line the MathType data in the item's picture records; -1 without an item or one.
    int GetBaseLine(void* item) override;
    // 2 (embedded) with an object, 0 without an item or object.
    int GetType(void* item) override;
    void DeleteItem(void* item) override;
    // No program opens the objects here: never open, nothing to close.
    int IsOpen(void* item) override;
    void CloseItem(void* item) override;
    // 1 for an item without object.
    int QueryItem(void* item) override;
    // The stored extent; 8000 x 8000 without an item.
    void GetExtent(SIZE* out, void* item) override;
    // An item in the host's document keeping the storage's object, shown with the picture
    // (epOleItem::CreateFromStorageWithPicture); null, nothing left, when that fails.
    void* CreateFromStorage(esOleObject* object, IStorage* storage, esImageSheetrmation* images, zOleDoc* doc) override;
    void SaveItem(void* item, zArchive& ar) override;
    void* LoadItem(esOleObject* object, zArchive& ar) override;
    // The picture the object was stored with, else one drawn of the item; null without an item.
    Gdiplus::Metafile* GetMetafile(void* item, DWORD* info) override;
    BYTE* GetData(void* item, int* size) override;
    // A new object holding a copy of the item in the host's container; null when the object's
    // item is gone or has no object.
    esOleObject* CloneItem(esOleObject* object, zOleDoc* doc) override;
    void* CreateFromData(esOleObject* object, void* item, void* data, int size) override;
};
