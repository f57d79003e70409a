// The update rules of the drawing tools and the object commands the agent runs: the creation
// rule of the shape tools, the bond tools and their kin.
#include "app/view/epdocview.h"

#include <afxwin.h>

#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/shell/services/epgcmdui.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"

namespace
{
const int kAgentCmdCreatingFlag = 0x8000000;
} // namespace

void epDocView::UpdateCreationRule(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esPageList* list = m_agent.GetPageList();
    esCanvas* canvas = list ? list->GetActiveCanvas(0) : nullptr;
    if (canvas && canvas->IsInvisiable())
    {
        cmdUI->Enable(FALSE);
        return;
    }
    const UINT id = cmdUI->m_nID;
    const int normal = m_agent.GetEditMode(1) ? 1 : 0;
    if (id == 33389)
    {
        cmdUI->Enable(!m_agent.IsEmbedded() && normal);
        return;
    }
    if (!normal)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    if (esTextUI* ui = m_agent.GetTUI(31))
        if (!ui->GetTopTable(-1, nullptr) || ui->GetSelState())
        {
            cmdUI->Enable(FALSE);
            return;
        }
    int check = 0;
    if ((m_agent.GetActiveTool() & kAgentCmdCreatingFlag) && m_agent.GetCreationCommand() == id)
        check = id == 1552 ? (m_agent.GetToolParam() | 0x80) : 1;
    cmdUI->SetCheck(check);
    cmdUI->Enable(TRUE);
}

int epDocView::ToolMakesItsShape(UINT id)
{
    // The chemical formula box button is the formula-box tool.
    if (id == 1474) id = 1654;
    // The curve tool's kind waits for its dialog: any of the three will do.
    if (id == 1518)
        return epUIViewAgent::CanCreateKind(0x4712) || epUIViewAgent::CanCreateKind(0x4713) ||
               epUIViewAgent::CanCreateKind(0x4714);
    const int kind = ToolKindOf(id, nullptr, nullptr);
    // A tool without a kind stays offered: it still ends a running tool that creates nothing.
    return !kind || epUIViewAgent::CanCreateKind(kind);
}

void epDocView::OnEditControl()
{
    if (RefuseEdit()) return;
    if (m_agent.EditActiveControl()) RefreshView();
}

void epDocView::OnUpdateToolCommand(CCmdUI* cmdUI)
{
    UpdateCreationRule(cmdUI);
    // A tool whose press would make nothing is not offered.
    if (!ToolMakesItsShape(cmdUI->m_nID)) cmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- the agent's mouse tools

namespace
{
// Command and tool of each of the agent's mouse tools.
int AgentToolOf(UINT id)
{
    switch (id)
    {
    case 33313: return 960; // add control points
    case 33320: return 959; // edit handles
    case 33383: return 956; // the eraser
    case 33372: return 957; // clip
    default: return 0;
    }
}
} // namespace

void epDocView::OnSelectAgentTool(UINT id)
{
    const int tool = AgentToolOf(id);
    // Only the eraser's press and the clip tool's click are served by the view so far; the others
    // would arm a dead tool.
    if (tool != EP_TOOL_ERASER && tool != EP_TOOL_CLIP) return;
    m_agent.SelectTool(tool, 0);
}

void epDocView::OnUpdateHandleTool(CCmdUI* cmdUI)
{
    // The handle tools' presses (959, 960) are not served yet: never offered while inert.
    cmdUI->Enable(FALSE);
}

void epDocView::OnUpdatePathTool(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetFirstChild() || !m_agent.GetEditMode(1))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    // The scissors cut any path of the canvas, selected or not.
    if (cmdUI->m_nID != EP_ID_START_ERASER)
    {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(m_agent.GetActiveTool() == EP_TOOL_CLIP ? 1 : 0);
        return;
    }
    esShapeBase* active = canvas->GetActive();
    if (!active || !active->Is(ES_TYPE_SHAPE_PATH))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_agent.GetActiveTool() == EP_TOOL_ERASER ? 1 : 0);
}

// ---------------------------------------------------------------- creation tools of other families

void epDocView::OnBondTool(UINT id)
{
    const int ring = id >= 1179 ? 1 : 0;
    if (!m_agent.BeginCreateBond((int)id - (ring ? 1179 : 1161), ring)) return;
    m_agent.SetCreationCommand(id);
}

void epDocView::OnChemFormulaTool()
{
    OnToolCommand(1654);
}

// ---------------------------------------------------------------- inserts

void epDocView::OnInsertPictureFile(UINT id)
{
    if (esDtImg* picture = m_agent.ChooseImageFile()) m_agent.InsertImage(picture, id == 33393);
}

void epDocView::OnInsertCanvasAtCaret()
{
    m_agent.InsertCanvas();
}

WORD epDocView::MediaKindOf(UINT id)
{
    switch (id)
    {
    case 33404: return 0xA030;
    case 33405:
    case 33406: return 0xA040;
    case 33407: return 0xA100;
    default: return 0; // 33403 and 33408
    }
}

void epDocView::OnInsertMedia(UINT id)
{
    if (const WORD kind = MediaKindOf(id)) m_agent.InsertMediaObject(kind);
}

int epDocView::InsertPicture(Gdiplus::Image* image)
{
    esDtImg* picture = esDtImg::FromImage(image);
    return picture ? m_agent.InsertImage(picture, 1) : 0;
}

void epDocView::OnUpdateInsertObject(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    const UINT id = cmdUI->m_nID;
    int code = 0;
    UINT mask = 0;
    if (id == 33395)
        code = 15, mask = 1;
    else if (id == 33393 || MediaKindOf(id))
        code = 16, mask = 23;
    else if (id == 33394)
    {
        UpdateCreationRule(cmdUI);
        return;
    }
    // 33403 and 33408 have no kind.
    if (!code)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    esTextUI* ui = m_agent.GetTUI(mask);
    if (code == 16 && !ui)
    {
        UpdateCreationRule(cmdUI);
        return;
    }
    if (ui && ui->IsAbleToInput(1))
    {
        epGCmdUI element(cmdUI);
        ui->UpdateCommandUI(&element, (UINT)code);
        return;
    }
    cmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- the format brush

void epDocView::OnFormatBrush()
{
    m_agent.StartFormatBrush();
}

void epDocView::OnUpdateFormatBrush(CCmdUI* cmdUI)
{
    const DWORD word = m_agent.CanStartFormatBrush();
    cmdUI->Enable((word & 1) ? TRUE : FALSE);
    cmdUI->SetCheck((int)((word >> 1) & 3));
}

// ---------------------------------------------------------------- item templates

void epDocView::OnMakeItemTemplate()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!canvas || !sheet) return;
    esColorScheme* scheme = m_agent.GetDocument() ? m_agent.GetDocument()->GetColorScheme(-1) : nullptr;
    epMakeItemTemplate(canvas, sheet, scheme, this);
}

// ---------------------------------------------------------------- bookmarks

void epDocView::OnConvertMathType()
{
    if (RefuseEdit()) return;
    m_agent.ConvertMathTypeObject();
}

void epDocView::OnBookmarks()
{
    m_agent.EditBookmarks();
}

void epDocView::OnInputCompletion()
{
    m_agent.ShowCompletionForCommand();
}

void epDocView::OnUpdateInputCompletion(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.GetTUI(ES_TUI_ANY) ? TRUE : FALSE);
}

void epDocView::OnUpdateBookmarks(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CanEditBookmarks() ? TRUE : FALSE);
}
