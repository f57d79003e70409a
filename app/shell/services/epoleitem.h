#pragma once
// The program's client item: another program's object placed in a document, held in the MFC
// container document and reached by the library's OLE object through the object service. Here
// the least the document needs of it: the extents it keeps, the back link to the library object
// (told when the item goes) and the object it holds, which learns the container's names.
#include <afxole.h>

class esOleObject;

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

    // Extents in document units (four per HIMETRIC unit): the icon's, and the content's for
    // every other aspect.
    SIZE m_sizeIcon{0, 0};
    SIZE m_sizeContent{0, 0};
    // The library object that holds this item; borrowed, null until set.
    esOleObject* m_pOwner = nullptr;
};
