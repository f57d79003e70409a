#pragma once
// The text box: the paragraph box behind the text of text-box segments and slide placeholders.
// It lays itself out in one column of its own width inside its holder's rectangle (growing
// taller when the text needs it), draws and loads that column at its text area's corner, and
// turns the content box of a filled placeholder back into a plain text box when an undo step is
// committed.
//
// Stored after the paragraph box: BYTE kind (bit 7: paragraph models follow), WORD horizontal
// and WORD vertical margin, then the models.
#include <windows.h>
#include "document/tables/estable.h"

// The type code of a text box, which is also the edit controller's owner type for one.
const WORD ES_BOX_TEXTBOX = 7;
// Type codes of a placeholder segment: empty (showing its prompt) and filled.
const WORD ES_SEG_PLACEHOLDER_EMPTY = 0xAFFF;
const WORD ES_SEG_PLACEHOLDER_FILLED = 0xA008;

class esTextUI;
class esParaModelBox;
class esFont;
class esRender;
class elfPage;
class elfSubject;

class esTextBox : public esParaBox
{
public:
    esTextBox() { m_wType = ES_BOX_TEXTBOX; }
    // A controller still editing the box lets it go first.
    ~esTextBox() override;
    ES_TEXT_IDENTITY(esTextBox)

    // A first paragraph when there is none; the text area becomes the rectangle (normalised).
    void Initialize(const RECT& rect, esStyleSheet* sheet);
    // A modified box fits its holder (the holder's bounds less the margins), lays out, grows
    // to its first column and, with a divisor, moves the rows down by the spare height over it
    // (2 centres, 1 bottom-aligns). Nothing for a box that is not modified.
    void RecalcLayout(int divisor, int autoWidth);
    // The first column at the text area's corner; nothing before a layout. While the render's
    // edit controller edits this box and prompt is set, an empty box (one paragraph without
    // characters) shows only its prompt (estextbox_prompt.cpp).
    void OnDraw(esRender* render, int prompt);
    // The prompt of an empty box in grey: application string 3366 for kind 1, else 3367, one
    // line of the first paragraph's font centred in the first column's height, aligned as the
    // box's line flags (0x10 centre, 0x20 far) and the paragraph's alignment say.
    void DrawString_ForEmpty(esRender* render);
    // One paragraph without characters.
    int IsEmptyBox() const;
    // The first column into the scene at the text area's corner.
    void Load(elfPage* page, elfSubject* subject);
    // 1 when the first column's rectangle, moved to the text area, contains pt.
    int HitTest(zPoint pt) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void CopyFrom(const esObject* other, esStyleExchanger* exchanger) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;

    // The placeholder kind: selects the prompt of an empty box.
    BYTE GetKind() const { return m_btKind; }
    void SetKind(BYTE kind) { m_btKind = kind; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // The per-level formatting of a placeholder, owned; null without.
    esParaModelBox* GetParaModels() const { return m_pModels; }
    void SetParaModels(esParaModelBox* models);

    // The edit controller while the box is edited (borrowed; set by the controller).
    void SetUI(esTextUI* ui) { m_pUI = ui; }
    esTextUI* GetUI() const { return m_pUI; }
    // The caret at pt (page coordinates) clamped into the text area, on the nearest laid-out
    // row; a modified box leaves the caret as it is. A null caret is made here and belongs to
    // the caller.
    esCaret* HitTestCaret(zPoint pt, esCaret* caret);

    // The text area enlarged by the margins.
    RECT GetBounds() const;
    // Called when the document commits an undo step: the content box of an empty placeholder
    // that received content makes the placeholder a plain text box. 0 while the box holds a
    // single empty paragraph, or when its parent is no empty placeholder.
    int CheckHolderToObject();
    // The text area's width.
    int GetSpacing() const override { return m_nWidth; }

    // Per-level fonts of a placeholder (estextbox_fontstyles.cpp): every paragraph whose style
    // level has a 1 in levels (8 bytes) takes the masked font members, in the open history.
    void SetFontStyles(const BYTE* levels, const esFont* font, DWORD mask, esStyleSheet* sheet);

    // Inner margins left/right and top/bottom.
    WORD m_wHorzMargin = 400;
    WORD m_wVertMargin = 200;
    // The text area.
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    void LayoutBox(int autoWidth);

    esTextUI* m_pUI = nullptr;
    BYTE m_btKind = 0;
    esStyleSheet* m_pSheet = nullptr;
    esParaModelBox* m_pModels = nullptr;
};
