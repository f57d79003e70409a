// The document view's Copy, Cut and Paste commands.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "app/shell/services/epcmdui.h"
#include "app/shell/services/epgcmdui.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"

namespace
{
// Every kind of edit controller.
const UINT kClipViewAnyOwner = 31;
// The controller's conditions of Cut and Copy: something is selected.
const UINT kClipViewCutCode = 24;
const UINT kClipViewCopyCode = 25;
} // namespace

// ---------------------------------------------------------------- the clipboard commands

void epDocView::OnEditCopy()
{
    m_agent.Copy(0);
}

void epDocView::OnEditCut()
{
    if (m_agent.Copy(0)) m_agent.DeleteSelection();
}

void epDocView::OnEditPaste()
{
    m_agent.Paste(0, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
}

void epDocView::UpdateClipboardState(CCmdUI* cmdUI, UINT code)
{
    if (DisableInProjectMode(cmdUI)) return;
    if (!m_agent.GetDocument())
    {
        cmdUI->Enable(FALSE);
        return;
    }
    // Without a text the drawing's own rule decides; the element is left as the routing made it.
    esTextUI* ui = m_agent.GetTUI(kClipViewAnyOwner);
    if (!ui) return;
    epGCmdUI element(cmdUI);
    ui->UpdateCommandUI(&element, code);
}

void epDocView::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    UpdateClipboardState(cmdUI, kClipViewCopyCode);
}

void epDocView::OnUpdateEditCut(CCmdUI* cmdUI)
{
    UpdateClipboardState(cmdUI, kClipViewCutCode);
}

void epDocView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    SetCmdUIFromWord(cmdUI, (UINT)m_agent.CanPaste(0));
}

// ---------------------------------------------------------------- paste's second form, delete and
// the paragraph picture

void epDocView::OnPasteText()
{
    m_agent.Paste(0, 1);
}

void epDocView::OnMarkupPaste()
{
    m_agent.InsertMarkup();
}

void epDocView::OnUpdatePasteSpecial(CCmdUI* cmdUI)
{
    SetCmdUIFromWord(cmdUI, (UINT)m_agent.CanPaste(1));
}

void epDocView::OnEditDelete()
{
    if (m_agent.IsProjectMode()) return;
    m_agent.SetEditMode(1);
    m_agent.DeleteSelection();
}

void epDocView::OnCopyParagraphAsPicture()
{
    m_agent.CopyParagraphAsPicture(0);
}

void epDocView::OnUpdateCopyParagraphAsPicture(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CopyParagraphAsPicture(1) ? TRUE : FALSE);
}
