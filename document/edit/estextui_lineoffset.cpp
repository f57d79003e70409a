// Line spacing from the Home tab: one step wider or narrower, or a value, for the selected
// paragraphs; a caret or selection in a formula box changes that box's line offset instead.
#include "document/edit/estextui.h"

#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kLineSpacingGroup = 0x5100;
const WORD kLineSpacingValue = 0x5104;
const WORD kLineSpacingUp = 0x5118;
const WORD kLineSpacingDown = 0x5119;
// The paragraph bag parts of the toolbar steps and of the dialog's values.
const DWORD kLineSpacingToolbarPart = 1;
const DWORD kLineSpacingDialogPart = 2;

esEquBox* LineSpacingFormulaBox(esTextLine* line)
{
    esObject* box = line ? line->GetOwnBox() : nullptr;
    return box && box->isKindOf(esEquBox::ID()) ? static_cast<esEquBox*>(box) : nullptr;
}
} // namespace

// Each paragraph of the selection takes the bag; without one the formula box at the caret is
// changed by formula. The layout is pending when anything was recorded.
void esTextUI::ApplyLineOffsetBag(esPropManager* bag, DWORD part, const std::function<void(esEquBox*)>& formula)
{
    esUndo* undo = esObject::GetUndo();
    const DWORD point = undo ? (DWORD)undo->GetPoint() : 0;
    int paras = 0;
    EnumSelParas([&](esPara* para) {
        para->SaveProp(bag, part);
        paras++;
        return 0;
    });
    if (!paras)
        if (esEquBox* box = LineSpacingFormulaBox(GetCaretOwner())) formula(box);
    AfterParaChange(point);
}

void esTextUI::OnAdjustLineOffset(int up)
{
    if (!m_pOwner || !m_pSheet) return;
    esPropManager bag(m_pSheet);
    esPropGroup* group = bag.GetPropGroup(kLineSpacingGroup, nullptr);
    group->UpdateItem(up ? kLineSpacingUp : kLineSpacingDown, 0, 1);
    ApplyLineOffsetBag(&bag, kLineSpacingToolbarPart, [up](esEquBox* box) { box->OnAdjustLineOffset(up); });
}

void esTextUI::OnSetLineOffset(int value)
{
    if (!m_pOwner || !m_pSheet) return;
    esPropManager bag(m_pSheet);
    esPropGroup* group = bag.GetPropGroup(kLineSpacingGroup, nullptr);
    group->UpdateItem(kLineSpacingValue, value, 1);
    esStyleSheet* sheet = m_pSheet;
    ApplyLineOffsetBag(&bag, kLineSpacingDialogPart, [sheet, value](esEquBox* box) { box->OnSetLineOffset(sheet, value); });
}
