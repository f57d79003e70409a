#pragma once
// The canvas shape that shows another program's embedded object (an esOleObject, owned) in a
// rectangle segment (esSegRectEx, owned). It scales the rectangle against the item's natural
// size, draws the item's cached picture, tracks each period of editing in the object's server
// for undo, and puts the object into documents, copies and the slideshow scene.
//
// An edit period runs from OnOpen to OnClose: the item's record is kept when it begins and, when
// it ends with an open history and the item changed, goes to the history (0x05FF on the shape;
// the old rectangle size as 0x05FE on the segment when that changed too). The snapshot comes
// from the host as a malloc block, which the history frees with free() like all its blocks.
//
// Stored after the line shape's record (type 0x3700, the rectangle segment, the pen): the
// host's record of the item (esOleObject::Serialize). A record whose segment is no rectangle
// by corner and size is damaged: reading it raises the memory exception.
#include <windows.h>
#include "base/zgeometry.h"
#include "document/shapes/esshapeline.h"

class esOleObject;
class esSegRectEx;

// Undo data of an OLE shape: the item's record before an edit period.
const WORD ES_UNDO_OLE_DATA = 0x05FF;

class esShapeOle : public esShapeLine
{
public:
    // No object, scales 1.0, opening size 0 x 0; the shape is closed (0x1000). Used for reading.
    esShapeOle();
    // Takes the object (its shape becomes this one; null for none), scales 1.0; the segment a
    // rectangle from at of the object's natural size; flags 0x4000087 and an invisible pen.
    esShapeOle(zPoint at, esOleObject* ole);
    // DeleteOleItem.
    ~esShapeOle() override;

    ZOBJECT_IDENTITY_DECL(esShapeOle);

    // The line shape's copy; the source's object is cloned into the exchanger's OLE document
    // and becomes this shape's. The shape is closed.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 0x05FF puts the recorded bytes back as the item and returns the replaced bytes for the
    // other direction; other codes go to the shape base.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The line shape's equality, and both objects' records equal; 0 without an object.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // A subject over the rectangle with the pen and the object's picture; the parent without an
    // object.
    elfSubject* Load(elfPage* page, elfSubject* parent) override;
    // An open object closes when the shape stops leading the selection.
    void OnActive(int active) override;

    // The object and its item go, and the snapshot is freed.
    void DeleteOleItem();
    esOleObject* GetOleObj() const { return m_pOle; }
    // Called by the object as it goes: the shape holds it no longer.
    void ForgetOle(const esOleObject* ole)
    {
        if (m_pOle == ole) m_pOle = nullptr;
    }
    // 1 while an edit period's snapshot is held.
    int IsModifying() const { return m_pOpenData ? 1 : 0; }
    // Resize(the rectangle's size, 0).
    void Resize();
    // apply 0: the scales become size over the item's natural size (1.0 on an axis where that
    // is 0). Else the rectangle takes size times the scales, each rounded half up.
    void Resize(zSize size, int apply);
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }
    // An edit of the object begins: the item's record and the rectangle's size are kept (once
    // per period).
    void OnOpen();
    // The edit ends. With an open history, a changed item records its old record (0x05FF) and
    // marks the shape modified, and a changed rectangle its old size (0x05FE, on the segment);
    // an unchanged one records nothing. Without a snapshot the shape is only marked modified.
    void OnClose();

protected:
    // The picture in the rectangle (grown by one device pixel at its right and bottom) under
    // the segment's matrix, then the pen.
    void Render(esRender* render) override;

private:
    // The segment when it is the rectangle the shape shows; null otherwise.
    esSegRectEx* GetRectSeg() const;
    // The object becomes the shape's (the one held before is deleted with its item).
    void AttachOle(esOleObject* ole);
    void FreeSnapshot();

    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    zSize m_openSize{0, 0};
    esOleObject* m_pOle = nullptr; // owned
    int m_openDataLen = 0;
    BYTE* m_pOpenData = nullptr; // malloc block; null outside an edit period
};
