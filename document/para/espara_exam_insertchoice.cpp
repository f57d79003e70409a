// A paragraph that a choice label now opens becomes a choice paragraph.
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esstylesheet.h"

namespace
{
// The mode choice paragraphs are completed under.
const WORD kInsertChoiceMode = 8;
} // namespace

void esPara::OnInsertChoice(esStyleSheet* sheet)
{
    if (!sheet || !IsChoosePara(sheet)) return;
    ESCOMPOS word = m_compos;
    if (!word.SetAsChoice()) return;
    OnComposChange(word, sheet, m_pUndo, kInsertChoiceMode);
}
