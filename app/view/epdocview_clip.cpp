// The document view's text mouse: a press on text hands the caret and the drag to the agent,
// a double click selects the word under the caret the press put there; and the Copy, Cut and
// Paste commands.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "app/view/epcmdui.h"
#include "app/view/epgcmdui.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"

namespace
{
// Tools from this id up take the press for themselves.
const int kClipViewFirstMouseTool = 10;
// Every kind of edit controller.
const UINT kClipViewAnyOwner = 31;
// The controller's conditions of Cut and Copy: something is selected.
const UINT kClipViewCutCode = 24;
const UINT kClipViewCopyCode = 25;
} // namespace

BOOL epDocView::OnDocLButtonDown(UINT flags, POINT docPt, POINT clientPt)
{
    if (epView::OnDocLButtonDown(flags, docPt, clientPt)) return TRUE;
    esTextUI* ui = m_agent.GetTUI(kClipViewAnyOwner);
    if (!ui || ui->IsLocked() || m_agent.GetActiveTool() > kClipViewFirstMouseTool) return FALSE;
    return m_agent.DragSelectText(docPt.x, docPt.y, flags) ? TRUE : FALSE;
}

BOOL epDocView::OnDocLButtonDblClk(UINT flags, POINT docPt, POINT clientPt)
{
    // The release that follows is no click of its own.
    epUIViewAgent::LastMouseEvent().tick = 0;
    if (epView::OnDocLButtonDblClk(flags, docPt, clientPt)) return TRUE;
    if (m_agent.GetActiveTool() >= kClipViewFirstMouseTool) return TRUE;
    esTextUI* ui = m_agent.GetTUI(kClipViewAnyOwner);
    // The text keeps its controller while a shape of the page's drawing is selected: a double
    // click on that shape is the drawing's.
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!ui) return OnCanvasDblClk(docPt);
    if (canvas && canvas->GetActive() && OnCanvasDblClk(docPt)) return TRUE;
    // In the row margin the double click takes the paragraph (or the table), else the word.
    tag_TABLELINE line{};
    const int margin =
        ui->HitTest(zPoint(docPt.x, docPt.y), &line, m_agent.GetActiveGPage(), m_agent.GetZoom(), 0) == ES_HIT_ROW_MARGIN;
    return m_agent.SelectWordAtCaret(margin) ? TRUE : FALSE;
}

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
