// The right button's release in the document view: it finishes the running tool, or shows the
// context menu that fits what is active (the entries come from the agent's menu lists).
#include "app/view/epdocview.h"

#include <afxole.h>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewmenu.h"
#include "app/shell/epmainframe.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The creation loop's tool: a shape kind is armed.
const int kMenuCreationTool = 0x8000000;
// The edit modes that are no temporary mode.
const DWORD kMenuPlainModes = 0xF;
} // namespace

BOOL epDocView::OnDocRButtonUp(UINT flags, POINT docPt, POINT clientPt)
{
    if (epView::OnDocRButtonUp(flags, docPt, clientPt)) return TRUE;
    if (!m_agent.GetEditMode(kMenuPlainModes))
    {
        m_agent.SetEditMode(0);
        RefreshView();
        SendMessage(WM_SETCURSOR, 0, 0);
        return TRUE;
    }
    epMainFrame* main = GetMainFrame();
    if (!main) return FALSE;
    POINT screen = clientPt;
    ClientToScreen(&screen);
    if (const int tool = m_agent.GetActiveTool())
    {
        if (tool == kMenuCreationTool)
        {
            POINT at = docPt;
            m_agent.CreateShapeLoop(at, (int)flags, WM_RBUTTONUP);
        }
        else
        {
            m_agent.SetActiveTool(0, 0);
            ::ReleaseCapture();
            RefreshView();
        }
        return TRUE;
    }
    ::ReleaseCapture();
    std::vector<UINT> entries;
    esDocument* doc = m_agent.GetDocument();
    // The text keeps its controller while a shape of the page's drawing is selected: the
    // drawing's menu is the one for that selection.
    esCanvas* canvas = m_agent.GetActiveCanvas();
    const bool selection = canvas && canvas->GetActive();
    if (doc && doc->IsProjectMode())
        entries = epViewMenu::ProjectEntries(&m_agent);
    else if (m_agent.GetTUI(ES_TUI_ANY) && !selection)
        return FALSE;
    else if (!m_agent.GetEditMode(EP_EDIT_NORMAL))
    {
        const int tool = m_agent.GetActiveTool();
        m_agent.CancelTool();
        if (tool != m_agent.GetActiveTool()) RefreshView();
        return FALSE;
    }
    else
        entries = epViewMenu::CanvasMenuFor(&m_agent);
    xPopupMenuPanel* panel = epViewMenu::MakePanel(main, entries);
    if (!panel) return FALSE;
    main->ShowPopupPanel(panel, screen);
    return TRUE;
}
