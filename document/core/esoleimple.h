#pragma once
// The interface through which OLE objects of the model reach the host program's OLE items. The
// host derives from it and registers one instance (esOleObject::SetOleImple); an item is an
// opaque pointer that the host hands out and the OLE object keeps. The library itself never
// calls OLE: the host owns the client items, their storages and their rendering. The interface
// holds no data.
//
// The item's record (SaveItem, LoadItem, GetData, CreateFromData) is the host's own format; the
// library only stores it inside its records and compares or keeps such blocks as raw bytes.
#include <windows.h>

class zArchive;
class zOleDoc;
class esOleObject;
struct IStorage;
namespace Gdiplus
{
class Metafile;
}

// The picture an object made from a storage is shown with: its clipboard format (CF_BITMAP,
// CF_METAFILEPICT or CF_ENHMETAFILE) and handle. The item made takes the handle over, which then
// becomes null; a refused format leaves it the caller's.
class esImageSheetrmation
{
public:
    WORD cfFormat = 0;
    HANDLE hPicture = nullptr;
};

class esOleImple
{
public:
    esOleImple() {}
    esOleImple(const esOleImple&) {}
    esOleImple(esOleImple&&) {}
    esOleImple& operator=(const esOleImple&) { return *this; }
    virtual ~esOleImple() {}

    // The item's text baseline.
    virtual int GetBaseLine(void* item) = 0;
    virtual int GetType(void* item) = 0;
    // Deletes the item; the host then clears the OLE object's item (esOleObject::OnOleDeleted).
    virtual void DeleteItem(void* item) = 0;
    // 1 while the item is open in its server.
    virtual int IsOpen(void* item) = 0;
    // Closes the item, saving it when it changed.
    virtual void CloseItem(void* item) = 0;
    // A further item query; the library does not call it.
    virtual int QueryItem(void* item) = 0;
    // The item's natural size in document units.
    virtual void GetExtent(SIZE* out, void* item) = 0;
    // A new item made from an OLE storage, bound to the object; null on failure.
    virtual void* CreateFromStorage(esOleObject* object, IStorage* storage, esImageSheetrmation* images,
                                    zOleDoc* doc) = 0;
    // Writes the item's own record.
    virtual void SaveItem(void* item, zArchive& ar) = 0;
    // Reads that record into a new item bound to the object.
    virtual void* LoadItem(esOleObject* object, zArchive& ar) = 0;
    // The item's picture, which the caller takes over; null when there is none. info points to
    // a 32-bit value of the object the host may write.
    virtual Gdiplus::Metafile* GetMetafile(void* item, DWORD* info) = 0;
    // The item's record as a block that free() releases (the caller's), its length in size.
    virtual BYTE* GetData(void* item, int* size) = 0;
    // A new object with a copy of the item in the given OLE document; null when none is made.
    virtual esOleObject* CloneItem(esOleObject* object, zOleDoc* doc) = 0;
    // A new item built from a block that GetData gave; null unless the host overrides it (the
    // object then keeps its item).
    virtual void* CreateFromData(esOleObject* object, void* item, void* data, int size);
};
