// The formula correction of the selected lines: each line the selection touches is tidied whole
// (spaces and breaks out of formulas, templates that no longer serve taken apart) and then its
// brackets around tall content become delimiter pairs.
#include "document/edit/estextui.h"

#include "document/tables/esselitem.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

int esTextUI::CorrectionFormulas()
{
    const eSS state = m_selector.GetState();
    // A caret alone has no lines to correct, and several separate items are not one formula.
    if (state == ES_SS_CARET || state == ES_SS_MULTI || !m_pSheet) return 1;
    m_selector.EnumSelLineEx([&](const eRange& range, esCaret*) {
        esTextLine* line = range.GetLine1();
        if (!line) return 0;
        line->Correction(m_pSheet, 0, 0);
        // New pairs are made in the math typing mode, as typed formulas are.
        m_pSheet->SetFontMode(ES_FMODE_MATH);
        line->CorrectBrackets(m_pSheet, 0, 0);
        m_pSheet->SetFontMode(ES_FMODE_PLAIN);
        return 0;
    });
    // The caret stands at a selection end; a line that became shorter must not leave it behind
    // its end.
    esCaret kept(caret());
    if (kept.Owner() && kept.Normalize()) m_selector.ResetCaret(kept);
    UpdateActiveFont(2);
    return 1;
}
