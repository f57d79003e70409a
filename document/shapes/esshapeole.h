#pragma once
// The canvas shape that shows another program's embedded object (an esOleObject). This share
// holds what closing an object's edit needs: the object, owned, and the edit period from
// OnOpen to OnClose, whose snapshot of the item's bytes becomes one undo record when the edit
// changed the item. Geometry, drawing, storage and copies come with the shape family.
#include <windows.h>
#include "document/core/esobject.h"

class esOleObject;

// Undo data of an OLE shape: the item's bytes before an edit period.
const WORD ES_UNDO_OLE_DATA = 0x05FF;
// Type code of the OLE shape.
const WORD ES_SHAPE_OLE = 0x3700;

class esShapeOle : public esObject
{
public:
    // Takes the object (null for none); the object's shape becomes this one.
    explicit esShapeOle(esOleObject* ole = nullptr);
    // DeleteOleItem.
    ~esShapeOle() override;
    esShapeOle(const esShapeOle&) = delete;
    esShapeOle& operator=(const esShapeOle&) = delete;

    static const WCHAR classid_esShapeOle[];
    static const WCHAR* ID() { return classid_esShapeOle; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // 0x05FF puts the recorded bytes back as the item and returns the replaced bytes for the
    // other direction; other codes go to the object.
    void* Undata(WORD& code, void* data, int& size) override;

    // The object and its item go, and the snapshot is freed.
    void DeleteOleItem();
    esOleObject* GetOleObj() const { return m_pOle; }
    // 1 while an edit period's snapshot is held.
    int IsModifying() const { return m_pOpenData ? 1 : 0; }
    // An edit of the object begins: the item's bytes are kept (once per period).
    void OnOpen();
    // The edit ends. With an open history, a changed item records its old bytes (0x05FF) and
    // marks the shape modified; an unchanged one records nothing. Without a snapshot the shape
    // is only marked modified.
    void OnClose();

private:
    void FreeSnapshot();

    esOleObject* m_pOle = nullptr; // owned
    int m_openDataLen = 0;
    BYTE* m_pOpenData = nullptr; // malloc block; null outside an edit period
};
