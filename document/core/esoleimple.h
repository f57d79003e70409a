#pragma once
// The interface through which OLE objects of the model reach the host program's OLE items. The
// host derives from it and registers one instance; an item is an opaque pointer that the host
// hands out and the OLE object keeps. The interface holds no data.
#include <windows.h>

class zArchive;
class zOleDoc;
class esOleObject;
class esImageSheetrmation;
struct IStorage;
namespace Gdiplus
{
class Metafile;
}

class esOleImple
{
public:
    esOleImple() {}
    esOleImple(const esOleImple&) {}
    esOleImple(esOleImple&&) {}
    esOleImple& operator=(const esOleImple&) { return *this; }
    virtual ~esOleImple() {}

    virtual int GetBaseline(void* item) = 0;
    virtual int GetType(void* item) = 0;
    // Deletes the item; the host clears the OLE object's item with esOleObject::OnOleDeleted.
    virtual void Delete(void* item) = 0;
    virtual int IsOpen(void* item) = 0;
    virtual void Close(void* item) = 0;
    // Not called by the library.
    virtual void Reserved(void* item) = 0;
    virtual SIZE GetSize(void* item) = 0;
    // A new item for the object from a storage; null on failure.
    virtual void* CreateFromStorage(esOleObject* object, IStorage* storage, esImageSheetrmation* images,
                                    zOleDoc* doc) = 0;
    virtual void Write(void* item, zArchive& ar) = 0;
    virtual void* Read(esOleObject* object, zArchive& ar) = 0;
    // A metafile picture of the item or null; state points to a 32-bit value of the object.
    virtual Gdiplus::Metafile* GetMetafile(void* item, DWORD* state) = 0;
    // The item's bytes (the caller frees them with free) and their count.
    virtual BYTE* GetData(void* item, int& size) = 0;
    virtual esOleObject* Clone(esOleObject* object, zOleDoc* doc) = 0;
    // A new item made from data; null unless the host overrides it (the object keeps its item).
    virtual void* CreateFromData(esOleObject* object, void* item, void* data, int size);
};
