// The right button's release in the document view: it finishes the running tool, or shows the
// context menu that fits what is active (the entries come from the agent's menu lists, the
// captions and pictures from the command-to-button table, the states from the view's update
// handlers once the menu is shown).
#include "app/view/epdocview.h"

#include <afxole.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewmenu.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epcmdui.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// The creation loop's tool: a shape kind is armed.
const int kMenuCreationTool = 0x8000000;
// The cutting line and the outline tool, finished by the release.
const int kMenuPolylineTool = 953;
const int kMenuAreaTool = 1082;
// The edit modes that are no temporary mode.
const DWORD kMenuPlainModes = 0xF;
// Besides the cell colour button, the entry the frame builds itself: the cell alignment sub-menu.
const UINT kMenuCellAlign = 9864;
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
    if (m_agent.IsInPlaceActive())
    {
        // Inside another program's window only the clipboard is offered: the container owns
        // the rest of the commands.
        ::ReleaseCapture();
        xPopupMenuPanel* panel = MakeContextMenu(main, {57635, 57634, 57637});
        if (panel) main->ShowPopupPanel(panel, screen);
        return TRUE;
    }
    if (const int tool = m_agent.GetActiveTool())
    {
        POINT at = docPt;
        if (tool == kMenuPolylineTool)
            m_agent.DrawPolyline(at, 2);
        else if (tool == kMenuAreaTool)
            m_agent.DrawArea(at, -1);
        else if (tool == kMenuCreationTool)
            m_agent.CreateShapeLoop(at, (int)flags, WM_RBUTTONUP);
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
    {
        // The table properties' update handler decides whether the entry is offered at all.
        epCmdUI correct(epcmd::kTableProperties, 0, 0);
        correct.DoUpdate(this, FALSE);
        entries = epViewMenu::TextEntries(&m_agent, correct.GetEnabled());
    }
    else if (!m_agent.GetEditMode(EP_EDIT_NORMAL))
    {
        const int tool = m_agent.GetActiveTool();
        m_agent.CancelTool();
        if (tool != m_agent.GetActiveTool()) RefreshView();
        return FALSE;
    }
    else
        entries = epViewMenu::CanvasMenuFor(&m_agent);
    xPopupMenuPanel* panel = MakeContextMenu(main, entries);
    if (!panel) return FALSE;
    main->ShowPopupPanel(panel, screen);
    return TRUE;
}

xPopupMenuPanel* epDocView::MakeContextMenu(epMainFrame* main, const std::vector<UINT>& entries)
{
    return epViewMenu::MakePanel(main, entries,
                                 [main](xPopupMenuPanel* menu, UINT id)
                                 {
                                     if (id == epcmd::kCellFill)
                                         return AddColorPickerButton(main, menu, id, FALSE);
                                     // A canvas in text opens the same layout menu as the ribbon.
                                     if (id != kMenuCellAlign && id != epcmd::kCanvasProperties) return 0;
                                     xPopupMenuPanel* sub = menu->AddPopupMenuButton(id, 128);
                                     if (!sub) return 0;
                                     const std::vector<UINT> entries = id == kMenuCellAlign
                                                                           ? epViewMenu::CellAlignEntries()
                                                                           : epViewMenu::CanvasLayoutEntries();
                                     for (UINT entry : epViewMenu::Shown(entries))
                                     {
                                         if (entry)
                                             sub->AddButton(entry, 0);
                                         else
                                             sub->InsertSeparator();
                                     }
                                     return 1;
                                 });
}
