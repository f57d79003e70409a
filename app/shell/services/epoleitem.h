#pragma once
// The program's client item: another program's object placed in a document, held in the MFC
// container document and reached by the library's OLE object through the object service. No
// other program serves objects here: an item holds the object its program left behind (its
// stored bytes and cached picture, oleembed.h), or one an in-process server made.
//
// Its record inside the program's documents, all little-endian: version DWORD 256, the item
// number, the advise aspects (read and ignored), the moniker flag WORD, the draw aspect, the
// length and bytes of the item's storage (here the platform's block of the stored object), then
// the content and the icon extents (two 32-bit values each). A damaged record raises the memory
// exception and leaves the item without an object.
#include <afxole.h>

class esImageSheetrmation;
class mtEquation;
class esOleObject;
struct IStorage;
class zStream;
class zOleDoc;
namespace Gdiplus
{
class Metafile;
}

class epOleItem : public COleClientItem
{
    DECLARE_DYNAMIC(epOleItem)
public:
    explicit epOleItem(COleDocument* container = nullptr) : COleClientItem(container) {}
    // The library object forgets the item first.
    ~epOleItem() override;

    void SetOwner(esOleObject* owner) { m_pOwner = owner; }
    // The extent of the item's draw aspect: the icon's while shown as an icon, else the
    // content's.
    SIZE GetStoredExtent() const;
    void SetStoredExtent(int cx, int cy);
    // The object's extent, in document units, becomes the stored one, and the owner's shape
    // takes it; the container's views are updated. FALSE when the object tells no extent.
    BOOL UpdateExtent();

    // Writes or reads the record above, by the stream's direction. Reading restores the item
    // number, draw aspect and moniker flag and moves the container's next number past the item's.
    virtual void SerializeItem(zStream& ar);
    // Completes a creation or a load: FALSE (the object released) for a failed one; the object
    // learns the host names only when the item has a container.
    BOOL FinishCreate(HRESULT sc);
    // A new object of the class for the insert commands: a picture-caching creation first, a
    // drawn one when the object gives no enhanced metafile. FALSE when no server makes it.
    BOOL CreateNewWithEmf(REFCLSID clsid);
    // A copy in the host's container (none without a host) with this item's number, aspect,
    // moniker flag and extents; null, nothing left behind, when this item has no object.
    epOleItem* CloneInto(zOleDoc* host);
    // The object's enhanced-metafile picture, the caller's; null without one.
    Gdiplus::Metafile* GetEmfPicture() const;
    // A picture recorded by drawing the item into its content extent (a quarter of it in
    // HIMETRIC), the caller's; null when there is nothing to record on. An object without a
    // cached picture gives an empty picture of that size.
    Gdiplus::Metafile* DrawToPicture() const;
    // Only in a program document: the object another program left in the storage, kept whole
    // (its class id and every element, saved as the storage's image) and shown with the picture,
    // whose handle the item takes over. FALSE, the item without an object, for another
    // container, a storage that cannot be read, or a picture of another format or no size.
    BOOL CreateFromStorageWithPicture(IStorage* storage, esImageSheetrmation* picture);
    // The MathType equation hidden in the comments of the object's picture, read from its
    // Windows-metafile form, the caller's; null without a picture or a complete equation.
    mtEquation* ReadMathTypeEquation() const;
    // The base line that picture's MathType data records (document units); -1 without one.
    int ReadMathTypeBaseLine() const;

    // Extents in document units (four per HIMETRIC unit): the icon's, and the content's for
    // every other aspect.
    SIZE m_sizeIcon{0, 0};
    SIZE m_sizeContent{0, 0};
    // The library object that holds this item; borrowed, null until set.
    esOleObject* m_pOwner = nullptr;
    // Kept as read so that a record reads back as it was; no object here is ever linked.
    WORD m_bMoniker = 0;

private:
    void WriteRecord(zStream& ar);
    void ReadRecord(zStream& ar);
    // The container notes the number as used, so that new items get fresh ones.
    void NoteItemNumber();
};
