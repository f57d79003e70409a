#pragma once
// The text box segment (esSegTextBox, 0xA004): a holder rectangle that owns a rich-text box, its
// content box, laid out in the rectangle less the box's margins. A box whose text needs more room
// grows taller; the outline, the hit area and the frame follow the box's bounds, and the resize
// handles move the box's bounds, not the stored corners.
//
// The placeholder (0xAFFF empty, 0xA008 filled) is a text box segment too; its prompt is the
// holder's own box. A placeholder whose shape holds no text kind gets no content box.
//
// Stored after the holder: a 16-bit box code, then the content box when the code is 7 (0 without
// one; a null sheet's box writes the code itself). Any other code is damaged data: reading it
// raises the memory exception rather than misreading the rest of the stream.
#include <windows.h>

#include <functional>
#include "base/znocopy.h"
#include "document/segments/essegholder.h"

class esTextBox;

// The type code of a text box segment.
const WORD ES_SEG_TEXTBOX = 0xA004;
// Hit kinds inside a text box: the box without text under the point, and its text area.
const int ES_HIT_TEXTBOX = 25;
const int ES_HIT_TEXTAREA = 27;

class esPara;

class esSegTextBox : public esSegHolder
{
public:
    esSegTextBox() { m_wType = ES_SEG_TEXTBOX; }
    explicit esSegTextBox(const RECT* r) : esSegHolder(r) { m_wType = ES_SEG_TEXTBOX; }
    // Both corners at pt, with the code (0xA004, or 0xAFFF / 0xA008 for a placeholder).
    esSegTextBox(const zPoint& pt, WORD code) : esSegHolder(pt, code) {}
    // Deletes the content box.
    ~esSegTextBox() override;
    Z_NO_COPY(esSegTextBox);

    ZOBJECT_IDENTITY_DECL(esSegTextBox);

    // The holder's styles, then the content box's.
    void CollectStyles(esStyleSheet* sheet) const override;
    // The holder part, then a deep copy of the source's content box.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // Both boxes lay out again, then the segment's own records.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The content box first; a change it reports marks the segment changed.
    int OnMessage(esMessage* msg, DWORD pass) override;
    // Handles move the content box's bounds, written back into the corners.
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // A text box (or a placeholder whose shape holds a text kind) gets its content box.
    void OnCreate(esStyleSheet* sheet) override;
    // The corners' undo snapshot; nothing without a content box.
    void unMPSave(zArchive& ar) override;
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // 7 on the outline; inside 8 without a box, 25 with one, 27 on its text (never with flag).
    int HitTest(esHitTest* test, int flag) override;
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    void ResetObjectPostion(tag_HOLDERPOSITION* pos, esUndo* undo) override;

    // A content box of the kind over the normalised rectangle (made when there is none).
    void CreateTextBox(esStyleSheet* sheet, BYTE kind);
    // The content box, owned; null without one.
    esTextBox* GetTextBox() const { return m_pTextBox; }
    // The paragraphs a holder's segment carries: a text box's (0xA004, 0xA008) through its
    // box; 0 for other segments and for a box-less one. The first non-zero visit stops the walk.
    static int EnumParagraphsOf(esObject* seg, esStyleSheet* sheet, const std::function<int(esPara*)>& fn,
                                DWORD flags);
    // Takes the box over as the content box (the segment becomes its parent); the previous one
    // is deleted.
    void SetTextBox(esTextBox* box);

protected:
    void Build(int flag) override;
    // Draws one box (the content box, or the placeholder's prompt) in the segment's space.
    void DrawContent(esRender* render, esTextBox* box, const Gdiplus::Matrix* m, int hint);
    // Both boxes marked for layout.
    void MarkBoxes();

    esTextBox* m_pTextBox = nullptr;
};
