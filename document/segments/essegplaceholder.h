#pragma once
// The placeholder segment: the text box segment of a page-layout region that shows a grey prompt
// until the user types into it. Empty it has the type code 0xAFFF; once its content box holds
// text it becomes a plain text box segment (0xA008), which undo data 0xF2F9 toggles back.
//
// The placeholder a view highlights is kept per owner (the agent of a view), so that the pointer
// over a placeholder in one view never lights it in another. The owner and the holder are
// borrowed; the owner clears its entry (a null holder) when it leaves, and a placeholder that
// goes away clears every entry naming it.
#include <windows.h>
#include "document/segments/essegtextbox.h"

class esObject;
class esHitTest;
class esStyleSheet;

// Undo data of a placeholder: toggles between empty and filled (no data).
const WORD ES_UNDO_PLACEHOLDER_FILL = 0xF2F9;

class esSegPlaceHolder : public esSegTextBox
{
public:
    // An empty placeholder (0xAFFF) without boxes.
    esSegPlaceHolder();
    // An empty placeholder over the rectangle.
    explicit esSegPlaceHolder(const RECT* r);
    // Both corners at the point, with the code (0xAFFF, or 0xA008 for a text-box placeholder).
    esSegPlaceHolder(const zPoint& pt, WORD code);
    // Deletes the prompt box and forgets the placeholder wherever it is highlighted.
    ~esSegPlaceHolder() override;

    static const WCHAR classid_esSegPlaceHolder[];
    static const WCHAR* ID() { return classid_esSegPlaceHolder; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The segment family answers its base's name.
    const WCHAR* className() const override { return esSegTextBox::ID(); }

    // 0xF2F9 toggles the type code (0xAFFF to 0xA008, anything else to 0xAFFF) and hands the same
    // block back, so that redo toggles again; other codes go to the text box segment.
    void* Undata(WORD& code, void* data, int& size) override;

    // The content box received content: the segment becomes a plain text box segment (0xA008).
    void MarkFilled();

    // Takes the box over as the prompt box (the holder's own box, drawn grey while the content
    // box is not edited); the previous one is deleted.
    void SetHolderBox(esTextBox* box);

    // A new placeholder for a document page made from this layout placeholder: a copy whose
    // content box (when there is one) becomes its prompt, with a fresh content box of the same
    // kind. The caller owns it.
    esSegPlaceHolder* CreateForeHolder(esStyleSheet* sheet);
    // The icon under the test point, as last drawn: kind 5 with this segment and the icon's
    // index; 0 when no icons were drawn, the holding shape offers no content kind or none is hit.
    int HitTestHolders(esHitTest* test);

    // The highlighted placeholder of the owner, or null.
    static esObject* GetActiveHolder(void* owner);
    // The item type the owner's highlighted placeholder was lit with; -1 without one.
    static int GetActiveHolderType(void* owner);
    // The content kind (one of the bits 0x100 to 0x2000 of the hold type) of icon index, in the
    // grid's order; 0 when the holding shape offers fewer kinds.
    DWORD GetItemKind(int index) const;
    // Highlights the holder (null: none) of the type (-1: any) for the owner; non-zero when that
    // changed, with the rectangle to repaint in rect (the old holder's, when given) unless null.
    static int SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect);

protected:
    // Columns and rows of the icon grid of cells of the size in the solid rectangle, for the
    // content kinds (bits 8 to 13) of the hold type; the number of icons the grid holds.
    int CalcColsAndRows(int size, int& cols, int& rows, DWORD hold);
    // The hold type of the holding shape; 0 when the parent is no holder shape.
    DWORD HolderKinds() const;

    // Side of one icon cell in logical units as the editing view last drew them; 0 for none.
    int m_nItemSize = 0;
};
