// The home tab's first-line and hanging indent toggles: one toolbar item for the selected
// paragraphs, which the first of them turns into the state all of them take; one undo step.
#include "app/view/epdocview.h"

#include "app/shell/epcommandids.h"
#include "document/core/esprop.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"

namespace
{
constexpr UINT kIndentTextMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr int kUndoFirstLineIndent = 645;
constexpr int kUndoHangingIndent = 646;
constexpr WORD kItemFirstLineToggle = 0x5110;
constexpr WORD kItemHangingToggle = 0x5111;
constexpr DWORD kFamilyToolbar = 1;
} // namespace

void epDocView::OnIndentToggle(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kIndentTextMask);
    if (!ui) return;
    const bool hanging = id == epcmd::kHangingIndent;
    epViewModify step(&m_agent, hanging ? kUndoHangingIndent : kUndoFirstLineIndent);
    if (!step) return;
    esPropManager bag(m_agent.GetStyleSheet());
    bag.GetPropGroup(ES_PROP_PARAGRAPH, nullptr)->UpdateItem(hanging ? kItemHangingToggle : kItemFirstLineToggle, 0, 1);
    ui->SaveProp(&bag, kFamilyToolbar);
    if (step.End(1, 0)) ui->UpdateSelInfo(1, 1);
    m_agent.UpdateCaret(1, 0);
}
