#pragma once
// An embedded object of another program, as the document library keeps it: an opaque item
// handle that only the host understands, and the item's picture cached for drawing. Every
// operation on the item goes to the host's hook (esOleImple), which the host installs once;
// without a hook, or without an item, nothing happens and the queries answer 0 (the baseline
// -1).
//
// The cached picture is shared by digest (esOleImg) and reference counted: the object holds one
// reference until the item's view changes (OnChange), the item is replaced (Reset) or the
// object goes; a clone shares it.
#include <windows.h>
#include "base/znocopy.h"

class esOleImple;
class esShapeOle;
class esOleImg;
class esRender;
class esStyleSheet;
class esImageSheetrmation;
class elfPage;
class elfSubject;
class zArchive;
class zOleDoc;
struct IStorage;

class esOleObject
{
public:
    // The item handle (null for none); no picture yet, no shape.
    explicit esOleObject(void* item);
    // The shape (if any) forgets the object; the cached picture is released. The item stays:
    // Delete removes it.
    virtual ~esOleObject();
    Z_NO_COPY(esOleObject);

    // The hook is borrowed: the host removes it (null) before it goes away.
    static void SetOleImple(esOleImple* imple) { m_pOleImple = imple; }
    static esOleImple* GetOleImple() { return m_pOleImple; }

    void* GetOleItem() const { return m_pItem; }
    // The shape that shows the object; null when none. Borrowed: the shape owns the object.
    esShapeOle* GetParent() const { return m_pShape; }
    void SetParent(esShapeOle* shape) { m_pShape = shape; }

    // Forwarded to the hook with the item.
    int IsOpen();
    // Closes the item in its server, saving it when it changed.
    void Close();
    int GetType();
    int GetBaseLine();
    // The item's natural size in document units; 0 x 0 without a hook.
    SIZE GetSize();
    // The item's record (the caller frees it with free()) and its length; null and 0 without
    // an item or a hook.
    BYTE* GetData(int& size);
    // 1 when both objects give records of the same length and bytes; an object without item
    // equals nothing.
    int IsEqual(esOleObject* other);
    // The item becomes one the host makes from the storage; 1 when it made one.
    int CreateFromStorage(IStorage* storage, esImageSheetrmation* images, zOleDoc* doc);
    // The host's record of the item (storing: SaveItem; loading: the item becomes LoadItem's).
    // Without a hook the record cannot be written or its end found: the memory exception.
    void Serialize(zArchive& ar, esStyleSheet* sheet);
    // A new object with a copy of the item in the OLE document, sharing the cached picture;
    // null when the host makes none.
    esOleObject* Clone(zOleDoc* doc);
    // Puts an item made from the bytes in place of the current one and hands back the old
    // item's bytes (the undo record of the other direction; size becomes their length). Without
    // an item, or when the host makes none from the bytes, the given block comes back unchanged.
    void* Reset(void* data, int& size);
    // Deletes the item through the host (which clears it with OnOleDeleted); then the object
    // itself when self. Without a hook the item is left to its host.
    void Delete(int self);
    // The item's view changed: the cached picture goes, the next draw asks the host again.
    void OnChange();
    // The host deleted the item: the object stays, without one.
    void OnOleDeleted() { m_pItem = nullptr; }

    // The picture stretched into rect; nothing without one.
    void Draw(esRender* render, RECT* rect);
    // A bitmap brush of the picture stretched over rect, added to the subject; 0 without a
    // picture, 1.
    int Load(elfPage* page, elfSubject* subject, RECT* rect);
    // The cached picture, without asking the host; null when none is cached.
    esOleImg* GetCachedImage() const { return m_pPicture; }

protected:
    // The cached picture, made from the host's metafile when none is cached yet; null when the
    // host gives none.
    esOleImg* GetSafeImage();

private:
    // Drops the cached picture's reference.
    void ReleasePicture();

    static esOleImple* m_pOleImple;
    void* m_pItem;
    // Written by the host when it hands out the picture; not read here.
    DWORD m_pictInfo = 0;
    esOleImg* m_pPicture = nullptr; // one reference held
    esShapeOle* m_pShape = nullptr;
};
