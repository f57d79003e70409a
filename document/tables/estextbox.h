#pragma once
// The text box: the paragraph box behind the text of text-box segments and slide placeholders.
// This share holds what the document needs of it when an undo step is committed: turning the
// content box of a filled placeholder back into a plain text box. Its geometry fields give its
// bounds; layout, drawing and editing come with the tables area.
#include <windows.h>
#include "document/tables/estable.h"

// The type code of a text box, which is also the edit controller's owner type for one.
const WORD ES_BOX_TEXTBOX = 7;
// Type codes of a placeholder segment: empty (showing its prompt) and filled.
const WORD ES_SEG_PLACEHOLDER_EMPTY = 0xAFFF;
const WORD ES_SEG_PLACEHOLDER_FILLED = 0xA008;

class esTextUI;

class esTextBox : public esParaBox
{
public:
    esTextBox() { m_wType = ES_BOX_TEXTBOX; }
    // A controller still editing the box lets it go first.
    ~esTextBox() override;
    ES_TEXT_IDENTITY(esTextBox)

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

    // Inner margins left/right and top/bottom.
    WORD m_wHorzMargin = 400;
    WORD m_wVertMargin = 200;
    // The text area.
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;

private:
    esTextUI* m_pUI = nullptr;
};
