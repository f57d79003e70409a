// The record the shape-tool commands leave in the agent: which command armed the creation,
// and the parameter the creator takes with the pen.
#include "app/agents/epuiviewagent.h"

#include "document/canvas/escanvas.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapecreator.h"

void epUIViewAgent::SetCreationCommand(UINT id)
{
    m_nCreationCommand = (m_nActiveTool & 0x8000000) ? id : 0;
}

UINT epUIViewAgent::GetCreationCommand() const
{
    return m_nCreationCommand;
}

void epUIViewAgent::SetToolParam(int param)
{
    m_nCreateParam = param;
}

int epUIViewAgent::GetToolParam() const
{
    return m_nCreateParam;
}

int epUIViewAgent::CanCreateKind(int kind)
{
    switch (kind)
    {
    // Labels, engineering symbols, formula boxes, picture stamps and user symbols go their own
    // roads through dialogs and placements; axes are made by their dialog at the pressed point.
    case 0x600D:
    case 0x8805:
    case 0xA002:
    case 0xA010:
    case 0xB002:
    case 0x5006: return 1;
    default: return esShapeCreator::MakesFigure((WORD)kind);
    }
}

void epUIViewAgent::SelectTool(int tool, int clearSelection)
{
    SetEditMode(0);
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || GetActiveTool() == tool)
    {
        SetActiveTool(0, 0);
        return;
    }
    if (!SetActiveTool(tool, 0) || !canvas->GetActive()) return;
    bool changed = false;
    if (clearSelection)
    {
        const int before = canvas->State() ? canvas->State()->GetCount() : 0;
        canvas->SetSelObj(nullptr, 3);
        changed = before != (canvas->State() ? canvas->State()->GetCount() : 0);
    }
    if (esAcmeList* handles = canvas->GetAcmeList())
        if (handles->Clear()) changed = true;
    if (changed) Invalidate();
}
