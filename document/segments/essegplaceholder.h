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
#include <vector>
#include "document/segments/essegtextbox.h"

class esObject;
class esHitTest;
class esStyleSheet;
namespace Gdiplus
{
class Image;
}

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
    // Filled (0xA008): the text box's drawing. Empty: nothing unless the render asks for
    // placeholders (mode flag 0x2000); then the icon grid under the boxes and the frame, or the
    // boxes and the frame alone when no grid fits (essegplaceholder_draw.cpp).
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;

    // The content box received content: the segment becomes a plain text box segment (0xA008).
    void MarkFilled();
    // Its content box received content: MarkFilled (recorded as 0xF2F9), and the holding shape
    // takes the flags of a holder of content.
    int FillPlaceholder(esTextBox* box, esUndo* undo) override;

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
    // The position of a content kind among the kinds offered (the icon's cell); -1 when the
    // kind is not offered.
    int GetKindIndex(DWORD kind) const;
    // Highlights the icon of the content kind type (-1: none) of holder (null: none) for the
    // owner. 0 when owner, holder and type are already the owner's (rect untouched). Otherwise
    // rect (unless null) is the page area to repaint: the new icon's cell united with the cell
    // the owner lit before, or either alone; 1 when it holds an area.
    static int SetActiveHolder(void* owner, esObject* holder, int type, RECT* rect);
    // The cell of icon index as last drawn (page coordinates); 0 when the holding shape offers
    // no kind or the grid holds no such icon.
    int GetItemRect(RECT* rect, int index);

protected:
    // Columns and rows of the icon grid of cells of the size in the solid rectangle, for the
    // content kinds (bits 8 to 13) of the hold type; the number of icons the grid holds.
    int CalcColsAndRows(int size, int& cols, int& rows, DWORD hold);
    // The hold type of the holding shape; 0 when the parent is no holder shape.
    DWORD HolderKinds() const;
    // The grid's origin, centred in the solid rectangle, for the cell size and the grid.
    POINT GridOrigin(int size, int cols, int rows);
    // The icons under the boxes, the lit one over them; 0 when no grid fits.
    int DrawProc1(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m);
    // The prompt in grey while the content box is not edited, else the content; then the frame.
    void DrawProc2(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m);
    // The icon strip's cell of a kind into a grid cell at the alpha.
    void DrawIcon(esRender* render, Gdiplus::Image* strip, int kindBit, int cell, int cols, POINT origin,
                  int size, BYTE alpha, const Gdiplus::Matrix* m);
    // A page copy's fresh content box takes the layout's paragraph models, the prompt's flag
    // word and its first paragraph's style index, leading, spacing and margin.
    void TakePromptFormat(esSegPlaceHolder* made, esStyleSheet* sheet);
    // The owners whose lit placeholder is this one.
    static std::vector<void*> ActiveOwners(const esObject* holder);
    // Whether some owner lights this placeholder's icon of the kind.
    bool IsLit(DWORD kind) const;

    // Side of one icon cell in logical units as the editing view last drew them; 0 for none.
    int m_nItemSize = 0;
};
