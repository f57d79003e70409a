// The selection's clean-up and revision commands (blank runs, punctuation, vectors) and its
// character count.
#include "document/edit/estextui.h"

#include "document/style/eskinsoku.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esselitem.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

namespace
{
const UINT kReviseCommandPunctuation = 681;
const UINT kReviseCommandVectors = 682;
const WORD kReviseCountAll = 15;
} // namespace

// Adds up what each line reports for its part of the selection. Without a sheet or a selection
// nothing is touched and 0 comes back.
UINT esTextUI::RemoveSpaceCharacters(UINT kinds)
{
    if (!m_pSheet || !m_selector.first()) return 0;
    UINT count = 0;
    // The caret follows the text of its own line.
    m_selector.EnumSelLineEx([&](const eRange& range, esCaret* at) {
        if (esTextLine* line = range.GetLine1()) count += (UINT)line->RemoveSpaceChar(m_pSheet, range, kinds, at);
        return 0;
    });
    UpdateActiveFont(2);
    return count;
}

int esTextUI::OnReviseContents(UINT command, UINT option)
{
    if (!m_pSheet || !m_selector.first()) return 0;
    // Other commands are turned away before the walk, so inside it the else branch can only mean
    // the vector command.
    if (command != kReviseCommandPunctuation && command != kReviseCommandVectors) return 0;
    int count = 0;
    // The option reaches only the vector conversion, and the caret is passed only to the
    // punctuation pass. A range without a line is passed over and does not end the walk.
    m_selector.EnumSelLineEx([&](const eRange& range, esCaret* at) {
        esTextLine* line = range.GetLine1();
        if (!line) return 0;
        if (command == kReviseCommandPunctuation)
            count += line->Punctuation(m_pSheet, range, 0, at);
        else
            count += line->ConvertVector(m_pSheet, range, option);
        return 0;
    });
    UpdateActiveFont(2);
    return count;
}

// The return value tells only whether there was a selection to count, 1 or 0; the figures are left
// in info. It is not cleared here, so a caller that reuses one must see to its contents first.
int esTextUI::CountCharacters(esCharInfo* info)
{
    if (!info || !m_selector.first()) return 0;
    m_selector.EnumSelLine([&](const eRange& range) {
        if (esTextLine* line = range.GetLine1()) line->CountCharacters(info, kReviseCountAll, range);
        return 0;
    });
    return 1;
}
