// The home tab's line spacing: wider and tighter steps, and the preset offsets of its menu.
// Successive steps link into one undo step.
#include "app/view/epdocview.h"

#include "document/edit/estextui.h"

namespace
{
constexpr UINT kStepTextMask = 31;
constexpr UINT kPresetTextMask = 23;
constexpr int kUndoLineOffset = 102;
constexpr int kPresetOffsets[] = {0, 100, 125, 150, 175, 200, 250};
} // namespace

void epDocView::OnLineOffsetStep(UINT id)
{
    if (m_agent.IsProjectMode()) return;
    esTextUI* ui = m_agent.GetTUI(kStepTextMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoLineOffset);
    if (!step) return;
    ui->OnAdjustLineOffset(id == EP_ID_LINE_OFFSET_WIDER ? 1 : 0);
    step.End(1, 2);
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnLineOffsetPreset(UINT id)
{
    if (m_agent.IsProjectMode() || id < EP_ID_LINE_OFFSET_PRESET_FIRST || id > EP_ID_LINE_OFFSET_PRESET_LAST) return;
    esTextUI* ui = m_agent.GetTUI(kPresetTextMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoLineOffset);
    if (!step) return;
    ui->OnSetLineOffset(kPresetOffsets[id - EP_ID_LINE_OFFSET_PRESET_FIRST]);
    step.End(1, 2);
    m_agent.UpdateCaret(1, 0);
}

void epDocView::OnUpdateLineOffset(CCmdUI* cmdUI)
{
    cmdUI->Enable(!m_agent.IsProjectMode() && m_agent.GetTUI(kStepTextMask) != nullptr);
}
