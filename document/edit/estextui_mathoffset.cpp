// The math-offset switch of the text at the caret turned over: through the equation box that
// holds the caret line, else through the paragraphs' own property exchange.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kAsianGroup = 0x5400;
const WORD kMathOffsetItem = 0x5404;
// The equation box's scope for its spacing switch, and the paragraph dialog's.
const DWORD kEquBoxScope = 512;
const DWORD kParaScope = 2;

// The item set to value and marked changed; 0 when the bag offers no such item.
int SetSwitch(esPropManager& bag, int value)
{
    esPropGroup* group = bag.FindGroup(kAsianGroup);
    if (!group || !group->Find(kMathOffsetItem)) return 0;
    return group->UpdateItem(kMathOffsetItem, value, 1) ? 1 : 0;
}
} // namespace

void esTextUI::OnEnableMathOffset()
{
    esTextLine* line = caret().Owner();
    if (!line || !m_pSheet) return;
    const int mode = line->GetOffsetMode(m_pSheet);
    if (mode < 0) return;
    const int value = mode == 0 ? 1 : 0;
    if (esObject* box = line->GetAboveObject(esEquBox::ID()))
    {
        esPropManager bag(m_pSheet);
        box->LoadProp(&bag, kEquBoxScope);
        if (SetSwitch(bag, value)) box->SaveProp(&bag, kEquBoxScope);
    }
    else if (line->GetAboveObject((WORD)ES_TYPE_PARA))
    {
        esPropManager bag(m_pSheet);
        LoadProp(&bag, kParaScope);
        if (SetSwitch(bag, value)) SaveProp(&bag, kParaScope);
    }
}
