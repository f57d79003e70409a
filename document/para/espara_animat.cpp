// The paragraph's default animation in the bag of the animation pane: the three effect switches
// (stored inverted in the mark word) and the batch mode.
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"

namespace
{
const WORD kAnimGroup = 0x5100;
const WORD kAnimFirstSwitch = 0x5151;
const WORD kAnimBatch = 0x5154;
const WORD kAnimBatchMask = 0x00F0;
} // namespace

void esPara::GetDefAnimatSettings(esPropManager& bag) const
{
    esPropGroup* group = bag.GetPropGroup(kAnimGroup, const_cast<esPara*>(this));
    for (int bit = 0; bit < 3; ++bit)
        group->AddItem((WORD)(kAnimFirstSwitch + bit), (int)((m_wMark >> bit) & 1) ^ 1);
    group->AddItem(kAnimBatch, (int)((m_wMark & kAnimBatchMask) >> 4));
}

void esPara::SetDefAnimatSettings(esPropManager& bag)
{
    esPropGroup* group = bag.FindGroup(kAnimGroup);
    if (!group) return;
    WORD mark = m_wMark;
    for (int bit = 0; bit < 3; ++bit)
    {
        esPropItem* item = group->Find((WORD)(kAnimFirstSwitch + bit));
        if (!item || !item->IsModified()) continue;
        const WORD mask = (WORD)(1u << bit);
        mark = item->GetIntValue() ? (WORD)(mark & ~mask) : (WORD)(mark | mask);
    }
    // Without the first effect there are no batches to play.
    if (mark & 1)
        mark &= (WORD)~kAnimBatchMask;
    else if (esPropItem* batch = group->Find(kAnimBatch); batch && batch->IsModified())
        mark = (WORD)((mark & ~kAnimBatchMask) | ((batch->GetIntValue() & 0xF) << 4));
    if (mark == m_wMark) return;
    if (esUndo* undo = GetUndo()) undo->Rec_UShort(this, ES_PARA_MARK_WORD, m_wMark);
    m_wMark = mark;
}
