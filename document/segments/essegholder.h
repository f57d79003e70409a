#pragma once
// The holder segment (esSegHolder): the rectangle that holds a picture, photo frame, video
// poster, table or text box. It is the rectangle segment with what every holder shares: eight
// resize handles whose corners keep the aspect unless Ctrl is held, the dashed drag preview, the
// pen or focus frame, the hit kinds that tell the border from the inside, the position record
// through which the holding shape moves one holder's place onto another, and an optional text
// box of its own.
//
// The factory makes no plain holder: each subclass carries its own type code (0xA010 picture,
// 0xA100 photo, 0xA030 video, 0xA001 table, 0xA004 text box, 0xAFFF and 0xA008 placeholder).
//
// Stored after the rectangle's record: a 16-bit box code, then the box when the code is 7 (0
// when there is none; a null sheet's box writes the code itself). Files before 1.6.7.11 end with
// the rectangle. Any other code is damaged data: skipping it would misread the rest of the
// stream, so reading raises the memory exception.
#include "document/segments/essegrect.h"
#include "document/text/estextholder.h"

class esTextBox;

// Undo data code of the holder's matrix (the six elements).
const int ES_UNDO_HOLDER_MATRIX = 2;
// The type codes whose inside is content (a picture, photo frame or video), the table and the
// empty placeholder.
const WORD ES_SEG_HOLDER_IMAGE = 0xA010;
const WORD ES_SEG_HOLDER_PHOTO = 0xA100;
const WORD ES_SEG_HOLDER_VIDEO = 0xA030;
const WORD ES_SEG_HOLDER_TABLE = 0xA001;
const WORD ES_SEG_HOLDER_PROMPT = 0xAFFF;
// Selection kind of the inside of a picture, photo frame or video.
const int ES_HIT_CONTENT = 10;

// A holder's place: its two stored corners and the six elements of its matrix (m11, m12, m21,
// m22, dx, dy). Made with new by GetHoldInfo; the caller deletes it.
struct tag_HOLDERPOSITION
{
    POINT ptFirst;
    POINT ptSecond;
    float fMatrix[6];
};

class esSegHolder : public esSegRect, public esTextHolder
{
public:
    esSegHolder() : m_pHolderBox(nullptr) {}
    // Both corners at pt, with the code.
    esSegHolder(const zPoint& pt, WORD code) : esSegRect(pt, code), m_pHolderBox(nullptr) {}
    // The corners (left, top) and (right, bottom), as the rectangle makes them.
    explicit esSegHolder(const RECT* r) : esSegRect(r), m_pHolderBox(nullptr) {}
    // Deletes the holder's box.
    ~esSegHolder() override;

    ZOBJECT_IDENTITY_DECL(esSegHolder);

    // The box's styles; the rectangle has none.
    void CollectStyles(esStyleSheet* sheet) const override;
    // A holder publishes nothing of the rectangle; its subclasses publish their own.
    void LoadProp(esPropManager*, DWORD) override {}
    void SaveProp(esPropManager*, DWORD) override {}
    // The rectangle, then a copy of the source holder's box (replacing the one held) when the
    // source has one.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Corners 0 to 3 keep the locked aspect unless Ctrl (flag 8) is held or nothing is locked;
    // a free drag records the new aspect.
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // Without parameters the dashed drag preview; with a visible pen the outline; with an
    // invisible one the focus frame in edit mode (not in a group, not for a table).
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // ES_HIT_OUTLINE on the outline; inside it ES_HIT_CONTENT for a picture, photo or video and
    // ES_HIT_INSIDE for the others. 0 before the outline is built.
    int HitTest(esHitTest* test, int) override;
    // The eight handles, corners first, then the middles of the left, right, top and bottom
    // edges, each coded 0xD0620000 | index (0xC4620000 | index for the empty placeholder).
    int GetCtlPts(esVertexList* list, int) override;
    // The rectangle of the stored corners under the pen, as one polygon.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    // Moves the holder to the record's place: only what differs changes, each change recorded
    // when a history is given (the corners under ES_UNDO_SEG_VERTEX, the matrix under code 2).
    virtual void ResetObjectPostion(tag_HOLDERPOSITION* pos, esUndo* undo);

    // The stored corners normalised, deflated by dx and dy (negative values inflate); local.
    zRect GetBounds(long dx, long dy) const;
    // A held text box fills GetBounds(0, 0).
    int GetHeldBounds(zRect& r) const override
    {
        r = GetBounds(0, 0);
        return 1;
    }
    // A new record of the present place; the caller deletes it.
    tag_HOLDERPOSITION* GetHoldInfo() const;
    // The holder's own box (a placeholder's prompt); owned, may be null.
    esTextBox* GetHolderBox() const { return m_pHolderBox; }

protected:
    // Replaces the box in slot by a copy of from, parented to this segment (nothing when from is null).
    void ReplaceBox(esTextBox*& slot, const esTextBox* from, esStyleExchanger* exchanger);
    // Stores the slot's box after its code word (0 for none), or reads one into the slot.
    void SerializeBox(zArchive& ar, esStyleSheet* sheet, WORD flags, esTextBox*& slot);

    esTextBox* m_pHolderBox;
};
